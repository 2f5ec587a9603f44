#pragma once

// Dialog templates as data: our own resource script. A template gives a dialog's size in dialog
// units, its font, caption and styles, and its controls in tab order. Templates are written
// with named fields ({.id = ..., .kind = ..., .x = ...}); a field left out keeps its default
// (every field has one, so that leaving one out is not taken for a mistake).

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kNoControlId = -1;  // a control nobody addresses (labels, lines, pictures)
inline constexpr int kIdOk = 1;          // the command of Enter and of an "OK" button
inline constexpr int kIdCancel = 2;      // the command of Escape, the close box and "Cancel"

enum class ControlKind {
    kStaticText,
    kEdit,
    kPushButton,
    kDefaultPushButton,
    kPicture,           // a bitmap from the image table (resource = image id)
    kIcon,              // an icon from the image table (resource = image id)
    kEtchedHorizontal,  // a sunken separator line
    kProgressBar,
};

// Control style bits.
namespace control_style {
inline constexpr uint32_t kReadOnly = 0x01;     // edit: the user cannot type
inline constexpr uint32_t kAutoHScroll = 0x02;  // edit: scrolls horizontally
inline constexpr uint32_t kNoTabStop = 0x04;    // not reached with the Tab key
inline constexpr uint32_t kSmooth = 0x08;       // progress bar: a continuous bar, no blocks
inline constexpr uint32_t kCenterImage = 0x10;  // static text: centred vertically
inline constexpr uint32_t kCenter = 0x20;       // static text: centred horizontally
inline constexpr uint32_t kRight = 0x40;        // static text: aligned to the right
}  // namespace control_style

// Dialog style bits.
namespace dialog_style {
inline constexpr uint32_t kCaption = 0x001;
inline constexpr uint32_t kSystemMenu = 0x002;  // with it the close box
inline constexpr uint32_t kModalFrame = 0x004;
inline constexpr uint32_t kAppWindow = 0x008;   // listed in the task bar
inline constexpr uint32_t kVisible = 0x010;     // shown when created
inline constexpr uint32_t kCentre = 0x020;      // centred when created
inline constexpr uint32_t kToolWindow = 0x040;  // small caption, no task-bar button
inline constexpr uint32_t kPopup = 0x080;
}  // namespace dialog_style

struct ControlTemplate {
    int id = kNoControlId;
    ControlKind kind = ControlKind::kStaticText;
    std::string text{};
    int x = 0;  // position and size in dialog units
    int y = 0;
    int width = 0;
    int height = 0;
    uint32_t style = 0;  // control_style bits
    int resource = 0;    // image id of a picture or icon
};

// Whether controls of this kind draw a text, and so have a font.
bool DrawsText(ControlKind kind);

struct DialogTemplate {
    int id = 0;
    int width = 0;  // dialog units
    int height = 0;
    std::string fontName{};
    int fontPoints = 8;
    std::string caption{};
    uint32_t style = 0;  // dialog_style bits
    std::vector<ControlTemplate> controls{};

    // The control with this id, or none (kNoControlId never matches).
    const ControlTemplate* FindControl(int controlId) const;
};

}  // namespace platform

#pragma once

// What a conversion shows and asks: its messages, its progress steps and the wait cursor. The
// dialog program answers with message boxes, the progress dialog and the application's wait
// cursor; the command line with standard error, a terminal progress bar and a prompt.

#include <cstdint>
#include <string>

#include "platform/message_box.h"

enum class ConversionMessageId {
    kInputNotFound,  // "W2B file not found!"
    kReplaceOutput,  // "Output file exists! Replace?" (Yes / No)
    kCannotRead,     // "Cannot read W2B file!"
    kNoVoices,       // "No voices found in W2B file!"
    kCannotCreate,   // "Cannot create ANS file!"
    kCannotWrite,    // "Cannot write ANS file!"
    kConverted,      // "ANS file was generated successfully!"
};

struct ConversionMessage {
    ConversionMessageId id;
    const char* text;
    const char* caption;  // always "Convert"
    platform::MessageIcon icon;
    platform::MessageButtons buttons;
};

// The text, caption, icon and buttons of each message.
const ConversionMessage& GetConversionMessage(ConversionMessageId id);

class CConversionUi {
  public:
    virtual ~CConversionUi() = default;

    // Shows a message and waits for its answer: kYes or kNo for kYesNo buttons, kOk otherwise.
    virtual platform::MessageAnswer ShowMessage(const ConversionMessage& message) = 0;

    // The wait cursor, on from just before the progress opens to the very end (through the final
    // message).
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // The progress window's life: opened (constructed, not yet shown) before SetRange, closed
    // (destroyed, the main window enabled again) after the final message, or before the message
    // when writing failed and "Done!" is not shown.
    virtual void OpenProgress() = 0;
    virtual void CloseProgress() = 0;

    // The progress steps of the progress dialog: the bar's range; a caption and text shown with
    // the bar (a `delayMs` above 0 means the work is done: the bar stands full and the window
    // hides itself after that many milliseconds); whether the window is still up; one step.
    virtual void SetRange(int32_t steps) = 0;
    virtual void Show(const std::string& caption, const std::string& text, int32_t delayMs) = 0;
    virtual bool IsRunning() = 0;
    virtual void StepIt() = 0;
};

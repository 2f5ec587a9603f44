#pragma once

// Resource ids of the dialog program: dialog templates, controls and images.

namespace resource {

inline constexpr int kIconMain = 128;      // the application icon
inline constexpr int kBitmapBanner = 130;  // 356 x 80 pixels, across the top of the main dialog

inline constexpr int kDialogAbout = 100;
inline constexpr int kDialogMain = 102;
inline constexpr int kDialogProgress = 148;

// Main dialog.
inline constexpr int kEditInput = 1000;
inline constexpr int kButtonBrowseInput = 1001;
inline constexpr int kButtonConvert = 1002;
inline constexpr int kButtonAbout = 1003;
inline constexpr int kEditOutput = 1004;
inline constexpr int kButtonBrowseOutput = 1005;

// Progress dialog.
inline constexpr int kProgressBar = 1002;
inline constexpr int kProgressText = 1039;

// About dialog.
inline constexpr int kAboutSupportLink = 1019;
inline constexpr int kAboutUpdateLink = 1030;
inline constexpr int kAboutNameVersion = 1069;

}  // namespace resource

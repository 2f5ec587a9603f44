#pragma once

// The program's pictures, drawn in code: the banner (130) and the application icon (128).

#include "platform/images.h"

inline constexpr int kBannerWidth = 356;
inline constexpr int kBannerHeight = 80;
inline constexpr int kIconSize = 32;

platform::Bitmap PaintBanner();
platform::Bitmap PaintAppIcon();
// Registers both under their resource ids.
void RegisterTarrowImages();

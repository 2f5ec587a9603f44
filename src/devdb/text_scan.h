#pragma once

// Small scanners shared by the INI parser and the bank-definition reader. They read only within
// the given view and never overflow: numbers beyond the 32-bit range saturate at its ends.

#include <cstdint>
#include <optional>
#include <string_view>

// Blank, TAB, LF, VT, FF or CR.
bool IsWhiteSpace(char c);

// The text without white space at either end.
std::string_view TrimWhiteSpace(std::string_view text);

// An optional sign and then digits of `base` (10 or 16, either letter case) from the start of
// `text`, up to the first other character. None when no digit follows the sign.
std::optional<int32_t> ScanInteger(std::string_view text, int base);

// The integer of a text as the INI grammar reads it: leading white space skipped, an optional
// sign, decimal digits; 0 when there are none.
int32_t IntegerOfText(std::string_view text);

#pragma once

// The SysEx template language: a short text in which letters stand for the device's identity,
// for arguments, a byte count and a checksum, expanded into hex text.
//
//   N first   wrap the result in "F0 <manufacturer>" ... "F7"     n   device number, "%X"
//   N else    dropped; the next character is taken literally     M   model ID text
//   #d        byte count of the last %s in d groups of 7 bits     Xd  checksum from byte d
//   %s        text argument     %Bd / %bd / %nd  integer argument in d bytes / 7-bit / 4-bit groups
//   %x        any other selector: nothing, no argument            else the character itself

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The device identity a template reads.
struct SysExIdentity {
    int32_t manufacturerId = 0;
    std::string_view modelIdText;  // copied verbatim, e.g. "5C"
    int32_t deviceNumber = 0;
};

// One template argument: an integer for %B, %b and %n, a text for %s. A token whose argument is
// missing or of the other kind takes 0 or empty text; the argument is still used up.
using SysExArgument = std::variant<int32_t, std::string_view>;

// "F0 " and the manufacturer ID as "%02X".
std::string SysExHeaderText(int32_t manufacturerId);
// "F7".
std::string SysExTailText();

// Expands a template step by step: the walk over it leaves placeholders for the count and the
// checksum, which are filled in once it ends, and blank runs are collapsed last. Never fails and
// never reads beyond the template or the arguments: a malformed template (a trailing %, N, X or
// #, or a width that is not a digit) yields what its well-formed characters give.
std::string ExpandSysExTemplate(const SysExIdentity& identity, std::string_view sysexTemplate,
                                std::span<const SysExArgument> arguments);

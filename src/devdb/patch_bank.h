#pragma once

// A bank of up to 128 named programs, read from the device database and from its cache file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "devdb/bank_address.h"

class CIniDocument;
class CIniSection;

class CPatchBank : public CBankAddress {
  public:
    static constexpr int32_t kProgramCount = 128;
    // The name of a program whose name is not known.
    static constexpr std::string_view kUnknownName = "---";
    // The name of a program whose name was given as empty text.
    static constexpr std::string_view kBlankName = " ";

    // An unset address with 128 empty names.
    CPatchBank() = default;

    // Reads MSB, LSB and list name from one entry text of a bank-definition section, whose size
    // and hex flag are given. Fields that cannot be read keep their values.
    //   no comma: the whole text is the list name;
    //   size 1:   "lsb,list" (MSB 0);
    //   size 2:   "msb,lsb,list", or "hhhh,list" where hhhh is a 14-bit hex value
    //             (MSB = bits 7..13, LSB = bits 0..6) whatever `hex` says.
    // Numbers are decimal, or hexadecimal when `hex` is non-zero; empty pieces are skipped.
    void ParseDefinition(std::string_view text, int32_t size, int32_t hex);

    // Count 128, every name empty.
    void ResetNames();

    // Count = the section's total within 1..128; names 0..count-1 become "---", then each entry
    // at the first count list positions with an index in 0..127 sets the name at its index (" "
    // for empty text).
    void FillFromSection(const CIniSection& section);

    // ResetNames, then the names from the section named by the list name. True when that section
    // exists and count equals its number of entries; without it every name is "---".
    bool FillFromDocument(const CIniDocument& document);

    // The name of a program, or empty text outside 0..count-1.
    std::string GetName(int32_t program) const;

    // Stores a name when 0 <= program < count; otherwise does nothing.
    void SetName(int32_t program, std::string_view text);

    // The number of programs in use, 1..128.
    int32_t count() const { return count_; }

    // Fills a freshly constructed section from the bank: own name = list name, total = count,
    // entries (name of p, p) for p in 0..count-1.
    void ToSection(CIniSection& section) const;

    // "<dataFolder>/<bank number as %04X>.ini" ("FFFFFFFF.ini" for an address that is not valid);
    // empty text when `dataFolder` is empty, for then there is no place for cache files.
    std::string CachePath(const std::string& dataFolder) const;

    // Replaces the cache file with the bank's current names as one section. The new file is
    // written beside the old one and renamed over it, so a save that fails keeps the old file.
    // True when the new file is in place.
    bool SaveCache(const std::string& dataFolder) const;

    // FillFromDocument from the cache file when it can be opened; otherwise the names stay.
    // True when the file was read.
    bool LoadCache(const std::string& dataFolder);

  private:
    std::array<std::string, kProgramCount> names_{};
    int32_t count_ = kProgramCount;
};

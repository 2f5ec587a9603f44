#pragma once

// An INI document in the device-definition dialect: sections by name, each with header keys and
// numbered entries, filled from embedded text or from a text file.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "devdb/ini_section.h"

class CIniDocument {
  public:
    // Ordered by byte-wise comparison of the names; at most one section per name.
    using SectionMap = std::map<std::string, std::unique_ptr<CIniSection>, std::less<>>;

    // The largest file LoadFromFile reads. The files it reads are bank caches, 128 short names
    // in a few KB; a MiB leaves room for any hand-edited one and keeps a hostile one to a
    // moment's reading and a few tens of MB.
    static constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;
    // How many entries the "Total" lines of one document may reserve room for, all sections
    // together: three times what the embedded database declares, 768 KiB of entries. Entries
    // beyond it are still kept; their room is found as they come.
    static constexpr std::size_t kReservableEntries = std::size_t{1} << 15;

    CIniDocument() = default;
    virtual ~CIniDocument();
    CIniDocument(const CIniDocument&) = delete;
    CIniDocument& operator=(const CIniDocument&) = delete;

    // Stores `section` under `name`, destroying a section already stored there. A null section
    // is ignored.
    virtual void AddSection(const std::string& name, std::unique_ptr<CIniSection> section);

    // Destroys the section of that name; false when there was none.
    bool RemoveSection(std::string_view name);

    // The section of that name (exact, case-sensitive), or none. Borrowed: valid until the
    // section is replaced, removed or the document destroyed.
    CIniSection* FindSection(std::string_view name);
    const CIniSection* FindSection(std::string_view name) const;

    // Destroys every section, holding the document's lock.
    void Clear();

    // Parses the embedded resource of type "INI" and this id, up to its first NUL byte, into the
    // document. A missing resource adds nothing.
    void LoadFromResource(int id);

    // Parses a text file into the document. False when `path` is empty or names no regular file,
    // when the file is larger than kMaxFileSize or cannot be read; the document is then
    // unchanged. True otherwise, whether or not anything was read.
    bool LoadFromFile(const std::string& path);

    // Parses one line. `current` is the section that entry lines go to, borrowed and kept by the
    // caller's loop (none at the start of a load); a header line replaces it.
    void ParseLine(CIniSection*& current, std::string_view line);

    const SectionMap& sections() const { return sections_; }

  private:
    SectionMap sections_;
    // What "Total" lines may still reserve in this document.
    std::size_t reservableEntries_ = kReservableEntries;
    std::mutex lock_;
};

#pragma once

// The device-definition document: an INI document whose sections know the name they were added
// under.

#include "devdb/ini_document.h"

class CIniDatabase : public CIniDocument {
  public:
    // Copies `name` into the section's own name, then stores it as the base does.
    void AddSection(const std::string& name, std::unique_ptr<CIniSection> section) override;
};

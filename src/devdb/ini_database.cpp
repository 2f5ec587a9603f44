/*
 * Names a section before its ownership passes to the base class.
 */
#include "devdb/ini_database.h"

void CIniDatabase::AddSection(const std::string& name, std::unique_ptr<CIniSection> section) {
    if (section) {
        section->ownName = name;
    }
    CIniDocument::AddSection(name, std::move(section));
}

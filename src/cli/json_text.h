#pragma once

// Pieces of JSON text for the machine-readable listing.

#include <string>
#include <string_view>

// `text` as a JSON string, quotes included. Control characters are escaped; other bytes pass
// through as they are.
std::string JsonString(std::string_view text);

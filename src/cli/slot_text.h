#pragma once

// Texts about messages and slots shared by the listing and the conversion's messages.

#include <cstdint>
#include <string>

// A message address as its three bytes: "20 05 00".
std::string AddressText(int32_t address);

// The warning about a slot that copies a voice whose checksum is wrong, without a line end.
std::string WrongChecksumText(int32_t slot);

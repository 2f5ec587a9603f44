#pragma once

// The descriptor of one instrument parameter, passed by value.

#include <cstdint>
#include <string>

struct CParameterInfo {
    std::string name;                         // the parameter's name; not read by the system
    int32_t nibbles = 0;                      // non-zero: the value travels in groups of 4 bits
    int32_t isSigned = 0;                     // non-zero: biased by half its range
    int32_t groups = 0;                       // groups the value occupies in a message
    int32_t baseAddress = -1;                 // address of the parameter's block
    int32_t offset = 0;                       // offset within the block
    const int32_t* baseAddressRef = nullptr;  // borrowed; when set, replaces baseAddress

    // (baseAddressRef set ? *baseAddressRef : baseAddress) + offset, wrapping like the
    // instrument's 32-bit arithmetic.
    int32_t MessageAddress() const;

    // The value as the groups a parameter-change message carries, biased when signed.
    std::string ValueText(int32_t value) const;
};

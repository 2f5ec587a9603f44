#pragma once

// The product names of the system's MIDI devices of one direction, in device-number order, read
// once at construction.

#include <string>
#include <vector>

enum class MidiPortDirection { kInput, kOutput };

class CMidiPortNameList {
  public:
    // A device whose capabilities cannot be read is listed with an empty name.
    explicit CMidiPortNameList(MidiPortDirection direction);
    virtual ~CMidiPortNameList() = default;

    const std::vector<std::string>& names() const { return names_; }
    std::size_t size() const { return names_.size(); }

  private:
    std::vector<std::string> names_;
};

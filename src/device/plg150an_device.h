#pragma once

// The Yamaha PLG150-AN plug-in board: identity, data folder, embedded definitions, voice banks
// and four parameter blocks that mirror parameter edits.

#include <array>

#include "device/midi_device.h"

class CPlg150AnDevice : public CMidiDevice {
  public:
    // The embedded definition database.
    static constexpr int kDatabaseResourceId = 150;
    // Parameter block 1: a bulk dump of 12 data bytes for this address.
    static constexpr int32_t kBlock1Address = 0x000800;
    static constexpr const char* kBlock1Data = "00 00 00 00 00 00 00 24 29 2A 2B 2C";

    // Sets up identity and data folder, loads the definitions, fills block 1 and builds the
    // voice banks; opens no port and sends nothing.
    CPlg150AnDevice();

    std::string BuildParameterRequest(const CParameterInfo& param) override;
    std::string BuildParameterChange(const CParameterInfo& param, int32_t value) override;
    // Replays the four blocks to the listeners as if they had arrived from the instrument.
    void RequestParameter(const CParameterInfo& param) override;
    // Sends the change, then mirrors its value bytes into blocks 3, 2 and 4 when one of them
    // holds the parameter's block, rewriting the block's checksum after each stored byte; bytes
    // beyond a block's payload are skipped and leave the block as it was.
    void SetParameter(const CParameterInfo& param, int32_t value, bool echo) override;
    // Rebuilds the voice banks only.
    void ReloadBanks() override;
    std::unique_ptr<CSysExMessage> CreateMessage(const uint8_t* bytes,
                                                 int32_t count) const override;
    int32_t QueryPair(int32_t first, int32_t second) override;

    // Blocks 1 to 4 at positions 0 to 3.
    std::array<CSysExMessage, 4> blocks;
};

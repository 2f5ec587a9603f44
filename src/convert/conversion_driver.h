#pragma once

// One conversion of a W2B file into an ANS file, from checking the paths to reporting the outcome,
// shared by the dialog program and the command line.

#include <string>

#include "convert/ans_conversion.h"
#include "convert/conversion_ui.h"
#include "device/midi_device.h"

enum class ConversionOutcome {
    kConverted,      // the output holds the converted bank
    kInputNotFound,  // empty input path or nothing under it
    kDeclined,       // the output exists and the answer was No
    kCannotRead,     // the input exists but cannot be read
    kNoVoices,       // no usable voice at any slot address
    kCannotCreate,   // the temporary output file cannot be created
    kCannotWrite,    // writing, closing or renaming failed; any old output is unchanged
};

struct ConversionResult {
    ConversionOutcome outcome = ConversionOutcome::kInputNotFound;
    SlotCounts counts;  // filled when the bank was converted
};

// Converts `inputPath` into `outputPath`, showing and asking through `ui`. Nothing is written
// unless every byte reaches the output; the input is read in full first, so both paths may name
// the same file.
ConversionResult RunConversion(CConversionUi& ui, const CMidiDevice& device,
                               const std::string& inputPath, const std::string& outputPath);

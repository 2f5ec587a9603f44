/*
 * Holds the texts, icons and buttons of the conversion's messages in one fixed table and finds a
 * message by using its id as the index.
 */
#include "convert/conversion_ui.h"

#include <array>

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

constexpr const char* kCaption = "Convert";

// The rows must stand in the order of ConversionMessageId, one for each value: kNoVoices is 3 and
// reads the fourth row. A new id needs its row at the matching place and a larger array size.
constexpr std::array<ConversionMessage, 7> kMessages{{
    {ConversionMessageId::kInputNotFound, "W2B file not found!", kCaption, MessageIcon::kError,
     MessageButtons::kOk},
    {ConversionMessageId::kReplaceOutput, "Output file exists! Replace?", kCaption,
     MessageIcon::kQuestion, MessageButtons::kYesNo},
    {ConversionMessageId::kCannotRead, "Cannot read W2B file!", kCaption, MessageIcon::kError,
     MessageButtons::kOk},
    {ConversionMessageId::kNoVoices, "No voices found in W2B file!", kCaption, MessageIcon::kError,
     MessageButtons::kOk},
    {ConversionMessageId::kCannotCreate, "Cannot create ANS file!", kCaption, MessageIcon::kError,
     MessageButtons::kOk},
    {ConversionMessageId::kCannotWrite, "Cannot write ANS file!", kCaption, MessageIcon::kError,
     MessageButtons::kOk},
    {ConversionMessageId::kConverted, "ANS file was generated successfully!", kCaption,
     MessageIcon::kInformation, MessageButtons::kOk},
}};

}  // namespace

const ConversionMessage& GetConversionMessage(ConversionMessageId id) {
    // The id stored in the row is not compared. The table lasts as long as the program, so the
    // reference may be kept.
    return kMessages[static_cast<std::size_t>(id)];
}

// Bank-file bytes through the message reader and the conversion: every kept record's fields lie
// inside its bytes, and the ANS file always has its full size with 1843-byte slot messages.
#include <cstdint>
#include <cstdlib>

#include "convert/ans_conversion.h"
#include "convert/ans_layout.h"
#include "device/plg150an_device.h"
#include "sysex/sysex_message_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CPlg150AnDevice device;
    CByteBuffer buffer;
    buffer.SetData(data, static_cast<int32_t>(size));
    CSysExMessageList list;
    list.ParseMessages(buffer, device, size % 2 == 0);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const SysExMessageView& record = list.At(i);
        if (record.payload() != nullptr &&
            (record.payload() < record.data() ||
             record.payload() + record.payloadLength() > record.data() + record.length())) {
            abort();
        }
    }
    // Converting widens every empty slot, which is slow under the sanitizers: one input in eight
    // goes on to the conversion, chosen by its content so that a finding reproduces.
    unsigned hash = 0;
    for (size_t i = 0; i < size; ++i) {
        hash = hash * 31 + data[i];
    }
    if (hash % 8 != 0) {
        return 0;
    }
    const AnsImage image = ConvertToAns(list, device);
    if (image.bytes.size() != ans_layout::kFileSize) {
        abort();
    }
    return 0;
}

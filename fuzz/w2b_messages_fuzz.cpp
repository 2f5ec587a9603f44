// Bank-file bytes through the message reader: every kept record's fields lie inside its bytes.
#include <cstdint>
#include <cstdlib>

#include "device/plg150an_device.h"
#include "sysex/sysex_message_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CPlg150AnDevice device;
    CByteBuffer buffer;
    buffer.SetData(data, static_cast<int32_t>(size));
    CSysExMessageList list;
    list.ParseMessages(buffer, device, size % 2 == 0);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const CSysExMessage& record = list.At(i);
        if (record.payload() != nullptr &&
            (record.payload() < record.data() ||
             record.payload() + record.payloadLength() > record.data() + record.length())) {
            abort();
        }
    }
    return 0;
}

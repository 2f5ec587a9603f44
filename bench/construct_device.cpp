// Constructs the PLG150-AN device once and exits: the program that bench/device_instructions.sh
// counts instructions of with callgrind, a figure that does not depend on the machine's load.
#include "device/plg150an_device.h"

int main() {
    const CPlg150AnDevice device;
    return device.voiceBanks.TotalNames() == 384 ? 0 : 1;
}

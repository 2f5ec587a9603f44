/*
 * Counts the processors in the process's affinity mask, falling back to the system's count when
 * the mask is unavailable or zero.
 */
#include <windows.h>

#include <bit>

#include "platform/processors.h"

namespace platform {

int ProcessorCount() {
    DWORD_PTR allowed = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system) && allowed != 0) {
        // One bit stands for one allowed processor: a mask of binary 1011 gives 3.
        return std::popcount(static_cast<unsigned long long>(allowed));
    }
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? static_cast<int>(info.dwNumberOfProcessors) : 1;
}

}  // namespace platform

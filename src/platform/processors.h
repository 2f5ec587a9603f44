#pragma once

// How much work can run at once.

namespace platform {

// The processors this process may run on (at least 1).
int ProcessorCount();

}  // namespace platform

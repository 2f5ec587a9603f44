/*
 * Reports errno under the generic category, so its codes match std::errc.
 */
#include <cerrno>

#include "platform/file_error.h"

namespace platform {

std::error_code LastSystemError() {
    return {errno, std::generic_category()};
}

}  // namespace platform

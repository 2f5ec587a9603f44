# Turns one file into a C++ source that defines the table of built-in resources read by
# platform::FindResource. Run as a script:
#   cmake -DRESOURCE_TYPE=INI -DRESOURCE_ID=150 -DINPUT=<file> -DOUTPUT=<source> -P embed_resources.cmake
# The bytes are embedded exactly as they stand in the file; nothing is read at run time.

foreach(required RESOURCE_TYPE RESOURCE_ID INPUT OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "embed_resources.cmake: ${required} is not set")
    endif()
endforeach()
if(NOT RESOURCE_ID MATCHES "^[0-9]+$")
    message(FATAL_ERROR "embed_resources.cmake: RESOURCE_ID must be a decimal number")
endif()
if(NOT RESOURCE_TYPE MATCHES "^[A-Za-z0-9_]+$")
    message(FATAL_ERROR "embed_resources.cmake: RESOURCE_TYPE must be letters, digits or _")
endif()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR byteCount "${hexLength} / 2")

# Sixteen bytes to a line: a line break after every 32 hex digits, then "0x" and "," around
# every byte.
string(REPEAT "[0-9a-f]" 32 lineOfDigits)
string(REGEX REPLACE "(${lineOfDigits})" "\\1\n" lines "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${lines}")

get_filename_component(inputName "${INPUT}" NAME)
set(source "// Generated from ${inputName} by cmake/embed_resources.cmake; edit the input, not this file.
#include \"platform/resource_table.h\"

namespace platform {

namespace {

// One extra zero byte keeps the text NUL-terminated; it is not counted in the size.
const unsigned char kResourceBytes[] = {
${bytes}0x00};

}  // namespace

const Resource kBuiltInResources[] = {
    {\"${RESOURCE_TYPE}\", ${RESOURCE_ID}, kResourceBytes, ${byteCount}},
};
const std::size_t kBuiltInResourceCount = sizeof kBuiltInResources / sizeof kBuiltInResources[0];

}  // namespace platform
")

file(WRITE "${OUTPUT}" "${source}")

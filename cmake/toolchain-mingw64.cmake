# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread needs). Used by the "windows" preset: cmake --preset windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARROW_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARROW_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARROW_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TARROW_MINGW_PREFIX}-windres)

# Headers and libraries come from the MinGW sysroot alone, never from the build machine's
# /usr/include or /usr/lib; programs (windres, python3) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TARROW_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program links the compiler's runtime statically, so it runs without any DLL but the
# system's own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

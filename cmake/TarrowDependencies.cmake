# The libraries Tarrow builds on, each found directly from its header and library so that a
# partial installation (FLTK's CMake files without fluid, say) does not matter. A missing one
# stops configure with one line naming its Debian package; tools/install-deps installs them all.

# Stops configure: "<what> not found: install the Debian package <package>", after an optional
# hint of another way out.
function(tarrow_missing what package)
    if(ARGC GREATER 2)
        message(NOTICE "${ARGV2}")
    endif()
    message(FATAL_ERROR "${what} not found: install the Debian package ${package}")
endfunction()

# Tarrow::FLTK, the dialog program's window system.
function(tarrow_find_fltk)
    find_path(TARROW_FLTK_INCLUDE_DIR FL/Fl.H)
    find_library(TARROW_FLTK_LIBRARY fltk)
    if(NOT TARROW_FLTK_INCLUDE_DIR OR NOT TARROW_FLTK_LIBRARY)
        tarrow_missing("FLTK" "libfltk1.3-dev"
                       "-DTARROW_BUILD_GUI=OFF builds tarrow-convert without the dialog and FLTK.")
    endif()
    find_package(X11 QUIET)
    if(NOT X11_FOUND)
        tarrow_missing("Xlib" "libx11-dev")
    endif()
    add_library(Tarrow::FLTK INTERFACE IMPORTED GLOBAL)
    target_include_directories(Tarrow::FLTK SYSTEM INTERFACE ${TARROW_FLTK_INCLUDE_DIR})
    target_link_libraries(Tarrow::FLTK INTERFACE ${TARROW_FLTK_LIBRARY} X11::X11)
endfunction()

# Tarrow::RtMidi, the MIDI backend.
function(tarrow_find_rtmidi)
    find_path(TARROW_RTMIDI_INCLUDE_DIR RtMidi.h PATH_SUFFIXES rtmidi)
    find_library(TARROW_RTMIDI_LIBRARY rtmidi)
    if(NOT TARROW_RTMIDI_INCLUDE_DIR OR NOT TARROW_RTMIDI_LIBRARY)
        tarrow_missing("RtMidi" "librtmidi-dev")
    endif()
    add_library(Tarrow::RtMidi INTERFACE IMPORTED GLOBAL)
    target_include_directories(Tarrow::RtMidi SYSTEM INTERFACE ${TARROW_RTMIDI_INCLUDE_DIR})
    target_link_libraries(Tarrow::RtMidi INTERFACE ${TARROW_RTMIDI_LIBRARY})
    # JACK's own library, to ask whether a server runs and to keep its messages off stderr.
    find_path(TARROW_JACK_INCLUDE_DIR jack/jack.h)
    find_library(TARROW_JACK_LIBRARY jack)
    if(NOT TARROW_JACK_INCLUDE_DIR OR NOT TARROW_JACK_LIBRARY)
        tarrow_missing("JACK" "libjack-jackd2-dev")
    endif()
    add_library(Tarrow::Jack INTERFACE IMPORTED GLOBAL)
    target_include_directories(Tarrow::Jack SYSTEM INTERFACE ${TARROW_JACK_INCLUDE_DIR})
    target_link_libraries(Tarrow::Jack INTERFACE ${TARROW_JACK_LIBRARY})
endfunction()

# CLI11::CLI11, tarrow-convert's option parser (header only). A cross build sees the build
# machine's CLI11 headers through a folder that holds them alone, never all of /usr/include.
function(tarrow_find_cli11)
    if(CMAKE_CROSSCOMPILING)
        set(headers /usr/include/CLI)
        if(NOT EXISTS ${headers}/CLI.hpp)
            tarrow_missing("CLI11" "libcli11-dev")
        endif()
        set(folder ${CMAKE_BINARY_DIR}/cli11-include)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${headers} ${folder}/CLI SYMBOLIC)
        add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
        target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${folder})
        return()
    endif()
    find_package(CLI11 CONFIG QUIET)
    if(NOT TARGET CLI11::CLI11)
        tarrow_missing("CLI11" "libcli11-dev")
    endif()
endfunction()

# GTest::gtest and GTest::gtest_main for the tests. A cross build compiles them from Debian's
# GoogleTest sources with the cross compiler.
function(tarrow_find_gtest)
    if(CMAKE_CROSSCOMPILING)
        set(sources /usr/src/googletest)
        if(NOT EXISTS ${sources}/CMakeLists.txt)
            tarrow_missing("GoogleTest's sources" "googletest")
        endif()
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
        # It defines GTest::gtest and GTest::gtest_main itself.
        add_subdirectory(${sources} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
        return()
    endif()
    find_package(GTest QUIET)
    if(NOT TARGET GTest::gtest OR NOT TARGET GTest::gtest_main)
        tarrow_missing("GoogleTest" "libgtest-dev" "-DTARROW_BUILD_TESTS=OFF builds without the tests.")
    endif()
endfunction()

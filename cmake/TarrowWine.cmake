# Running the cross-built Windows programs on the build machine: every target runs under
# build-win/wine-run, which starts Wine quietly in a prefix of the build folder's own (made on its
# first use, once however many tests start at the same time). WINEPREFIX, when set, names another.
find_program(TARROW_WINE wine)
if(NOT TARROW_WINE)
    tarrow_missing("Wine" "wine")
endif()
set(TARROW_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

# Test programs are asked for their tests when ctest runs (under Wine), not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

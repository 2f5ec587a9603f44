# tarrow_use_fast_allocator(<target>): links an executable with tcmalloc's minimal allocator when
# it is installed (Debian: libtcmalloc-minimal4). A bank conversion makes hundreds of allocations
# of about 2 KB, just above the sizes glibc's malloc keeps in its per-thread cache; tcmalloc
# serves those from size classes and halves the in-memory conversion of a bank. Sanitizer and
# fuzz builds keep the sanitizers' allocator.
option(TARROW_TCMALLOC "Link the programs and benchmarks with tcmalloc_minimal when found" ON)

if(TARROW_TCMALLOC AND NOT TARROW_SANITIZE AND NOT TARROW_BUILD_FUZZ)
    find_library(TARROW_TCMALLOC_LIBRARY NAMES tcmalloc_minimal libtcmalloc_minimal.so.4)
endif()

function(tarrow_use_fast_allocator target)
    if(TARROW_TCMALLOC_LIBRARY)
        # Nothing calls it by name, so keep the linker from dropping it as unneeded.
        target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed"
                              ${TARROW_TCMALLOC_LIBRARY} "-Wl,--pop-state")
    endif()
endfunction()

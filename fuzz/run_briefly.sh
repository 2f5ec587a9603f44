#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a short while over its seed corpus.
# FUZZ_SECONDS sets the time per target (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARROW_BUILD_FUZZ=ON -DTARROW_BUILD_TESTS=OFF -DTARROW_BUILD_BENCH=OFF -DTARROW_BUILD_GUI=OFF
cmake --build build-fuzz -j"$(nproc)"
for target in build-fuzz/fuzz/fuzz_*; do
    name=$(basename "$target" | sed 's/^fuzz_//')
    work=build-fuzz/corpus/$name
    artifacts=build-fuzz/artifacts/$name/
    mkdir -p "$work" "$artifacts"
    echo "-- $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$work" "fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1; then
        tail -40 "build-fuzz/$name.log"
        echo "fuzzer finding in $name: see $artifacts"
        exit 1
    fi
    grep -E '^stat::number_of_executed_units' "build-fuzz/$name.log"
done

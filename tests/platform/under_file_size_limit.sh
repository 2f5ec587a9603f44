#!/bin/sh
# Runs a Windows test program under Wine with a file-size limit of KIB kibibytes: a write beyond
# it fails, as on a full disk (SIGXFSZ is ignored, so the write returns an error instead).
#   under_file_size_limit.sh WINE_RUN WINE_PREFIX KIB PROGRAM ARGUMENTS...
# The Wine prefix and server are made first and without the limit, since they write files of
# their own.
wine_run=$1 prefix=$2 kib=$3
shift 3
"$wine_run" "$1" --gtest_list_tests >/dev/null || exit 1
WINEPREFIX=${WINEPREFIX:-$prefix} wineserver -p10 2>/dev/null
trap '' XFSZ
ulimit -f "$kib" || exit 1
TARROW_FILE_SIZE_LIMIT_KIB=$kib exec "$wine_run" "$@"

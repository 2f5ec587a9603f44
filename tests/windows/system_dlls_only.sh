#!/bin/sh
# A Windows program imports only DLLs of the system: none of the compiler's runtime (libstdc++,
# libgcc, libwinpthread) and none of ours, so that it runs from a bare folder.
#   system_dlls_only.sh OBJDUMP PROGRAM.exe
dlls=$("$1" -p "$2" | sed -n 's/^[[:space:]]*DLL Name: //p') || exit 1
echo "$2 imports:" $dlls
[ -n "$dlls" ] || exit 1
for dll in $dlls; do
    case $(echo "$dll" | tr 'A-Z' 'a-z') in
        kernel32.dll | user32.dll | gdi32.dll | shell32.dll | advapi32.dll | comdlg32.dll | \
            comctl32.dll | winmm.dll | ole32.dll | msvcrt.dll | shlwapi.dll | uxtheme.dll) ;;
        *) echo "not a system DLL: $dll"; exit 1 ;;
    esac
done

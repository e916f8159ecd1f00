#!/usr/bin/env bash
# Checks the Windows program as the compiler and the linker left it: ASLR with high entropy and
# DEP on, no DLL beyond Windows' own, and, where SOURCE_DATE_EPOCH is set, that time in the header
# instead of the time of the build; and in the objects of the program's own libraries, calls to
# the stack protector's check and to fortified functions (__memcpy_chk and the like), which the
# compiler writes only where the flags reached it. (Their support, libssp, is linked in either
# way, so the program's file alone cannot tell.)
# Arguments: objdump and nm for Windows programs, the program, then its libraries.
set -euo pipefail
objdump=$1
nm=$2
program=$3
shift 3

headers=$("$objdump" -p "$program")
status=0

for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -q -w "$flag" <<<"$headers" || { echo "DllCharacteristics lacks $flag"; status=1; }
done

# What the compiler calls where its flags reached it, and the flag.
calls=$("$nm" --undefined-only "$@" 2>/dev/null | awk '{print $NF}' | sort -u)
while read -r symbol flag; do
    grep -q -x -E "$symbol" <<<"$calls" ||
        { echo "no object of the program's libraries calls $symbol: built without $flag"; status=1; }
done <<'EOF'
__stack_chk_fail            -fstack-protector-strong
__[a-z0-9]+_chk             -D_FORTIFY_SOURCE=2
EOF
echo "fortified calls: $(grep -x -E '__[a-z0-9]+_chk' <<<"$calls" | tr '\n' ' ')"

# Windows' own libraries, as the program and its widget set use them.
windows_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|shlwapi|ole32|oleaut32|oleacc|imm32|msimg32|uxtheme|xmllite|msvcrt|api-ms-win-[a-z0-9-]+)\.dll$'
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
echo "imports: $(tr '\n' ' ' <<<"$dlls")"
while read -r dll; do
    grep -q -i -E "$windows_dlls" <<<"$dll" || { echo "imports $dll, not Windows' own"; status=1; }
done <<<"$dlls"

if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    # objdump and date both read the time in the local time zone.
    stamp=$(sed -n 's/^Time\/Date[[:space:]]*//p' <<<"$headers")
    [ "$(LC_ALL=C date -d "$stamp" +%s)" = "$SOURCE_DATE_EPOCH" ] \
        || { echo "the header's time is $stamp, not SOURCE_DATE_EPOCH's"; status=1; }
fi

[ $status -eq 0 ] && echo "hardened: high-entropy ASLR, DEP, stack protector, fortified functions; Windows' DLLs only"
exit $status

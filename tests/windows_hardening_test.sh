#!/usr/bin/env bash
# Checks the Windows program as the linker left it: ASLR with high entropy and DEP on, the stack
# protector's support linked in (its message is in the program only when some function is
# protected), no DLL beyond Windows' own, and, where SOURCE_DATE_EPOCH is set, that time in the
# header instead of the time of the build.
# Arguments: objdump for Windows programs, the program.
set -euo pipefail
objdump=$1
program=$2

headers=$("$objdump" -p "$program")
status=0

for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -q -w "$flag" <<<"$headers" || { echo "DllCharacteristics lacks $flag"; status=1; }
done

grep -q -a -F 'stack smashing detected' "$program" \
    || { echo "no stack protector: its support (libssp) is not in the program"; status=1; }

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

[ $status -eq 0 ] && echo "hardened: high-entropy ASLR, DEP, stack protector; Windows' DLLs only"
exit $status

#!/usr/bin/env bash
# Builds the Debian package from the source package (debian/, as scripts/package does) under
# umask 077 and with no display, checks it with lintian, unpacks it into a scratch folder (the
# machine's installed packages stay as they are) and runs the unpacked program under the
# end-to-end tests. Arguments: the end-to-end test program.
set -euo pipefail
e2e=$1
. "$(dirname "$0")/../../scripts/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Whoever builds, with whatever umask, the package's folders are 755 and its files 644 (the
# program 755); its own tests (dh_auto_test) run without a display, as on a build daemon.
(umask 077 && unset DISPLAY WAYLAND_DISPLAY XAUTHORITY && build_deb "$work/package") \
    || { echo "the package was not built"; exit 1; }
debs=("$work"/package/vorlix-server_*_amd64.deb)
deb=${debs[0]}
changes=("$work"/package/vorlix-server_*_amd64.changes)
[ -f "$deb" ] || { echo "no package was made"; exit 1; }
echo "made $(basename "$deb")"
grep -E -q 'tst_core/.* Passed' "$work/package/build.log" \
    || { echo "the build ran no headless tests"; exit 1; }

# Debian's own checker, on both packages (the program's and its debug symbols'): no error and no
# warning, and among its notes none of missing hardening.
report=$(lintian -I --fail-on error,warning "${changes[0]}" 2>/dev/null) || { echo "$report"; exit 1; }
[ -z "$report" ] || echo "$report"
if grep -q 'hardening-' <<<"$report"; then echo "lintian finds hardening missing"; exit 1; fi

modes=$(dpkg-deb -c "$deb" | awk '{ print $1, $6 }')
odd=$(grep -v -E '^(drwxr-xr-x .*/|-rw-r--r-- .*[^/]|-rwxr-xr-x \./usr/bin/.*)$' <<<"$modes" || true)
[ -z "$odd" ] || { echo "permissions other than 755 and 644:"; echo "$odd"; exit 1; }

# The libraries it runs on, and nothing of the development packages.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q 'libqt6widgets6' <<<"$depends" || { echo "Depends lacks Qt Widgets"; exit 1; }
if grep -q -- '-dev' <<<"$depends"; then echo "Depends names a development package"; exit 1; fi

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/Vorlix_Server_Project

# Hardened as Debian builds its packages (stack protector, fortified functions, read-only
# relocations bound at start, PIE), and no RPATH or RUNPATH: the system's library paths come
# first. Control-flow protection: Debian 12's C start files (crt1.o, crti.o) are built without it,
# so the linker marks no program as protected, its own /usr/bin/ls included, and hardening-check
# says "no" for every one; the program's functions carry it all the same, each beginning with
# endbr64 (the start files bring two).
hardening-check --nocfprotection "$program" || { echo "hardening-check fails"; exit 1; }
branch_targets=$(objdump -d "$program" | grep -c -w endbr64 || true)
echo "endbr64 at $branch_targets branch targets"
[ "$branch_targets" -ge 100 ] || { echo "the program's functions lack control-flow protection"; exit 1; }
if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then echo "the program has a search path"; exit 1; fi
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/Vorlix_Server_Project.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "the manual page renders with warnings: $warnings"; exit 1; }

# Both windows with the board, and closing the server window ends it with status 0.
VORLIX_SERVER_PROGRAM="$program" "$e2e" startUp closingServerEndsProgram

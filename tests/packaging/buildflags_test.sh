#!/usr/bin/env bash
# The compiler and linker flags of the program as each kind of builder configures it
# (cmake/buildflags.cmake, debian/rules): configured only, in a scratch copy of the sources, and
# read from CMake's compile commands and link line. In every row no flag comes twice on either
# line; each row names the flags that must be there and those that must not. Arguments: none.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
tar -C "$source" --exclude=./.git --exclude=./build --exclude='./build-*' -c . | tar -C "$work/src" -x

hardening="-fstack-protector-strong -D_FORTIFY_SOURCE=2 -fstack-clash-protection -fcf-protection"
# Columns: the row's name; how it is configured (rules: debian/rules as dpkg-buildpackage runs it;
# otherwise cmake's arguments); the environment; the flags that must be there, compiling or
# linking; the flags that must not.
rows=(
    "debhelper, the package's own hardening|rules||-O2 $hardening -Wl,-z,relro -Wl,-z,now|-O3"
    "debhelper, the builder's hardening=-all|rules|DEB_BUILD_MAINT_OPTIONS=hardening=-all|-O2|$hardening -Wl,-z,now"
    "debhelper, the builder's own CXXFLAGS|rules|DEB_CXXFLAGS_APPEND=-fno-omit-frame-pointer|-O2 -fno-omit-frame-pointer $hardening|"
    "build type None, no flags given|-DCMAKE_BUILD_TYPE=None||-O2 -g $hardening -Wl,-z,now|"
    "no build type, no flags given|||-O2 $hardening -Wl,-z,now|"
    "Release|-DCMAKE_BUILD_TYPE=Release||-O3 $hardening -Wl,-z,now|-O2 -g"
    "Debug|-DCMAKE_BUILD_TYPE=Debug||-g -fstack-protector-strong|-O2 -D_FORTIFY_SOURCE=2"
    "CXXFLAGS given|-DCMAKE_BUILD_TYPE=None|CXXFLAGS=-O1|-O1 -fstack-clash-protection|-O2 -fstack-protector-strong"
    "hardening=-all given to cmake|-DCMAKE_BUILD_TYPE=None|DEB_BUILD_MAINT_OPTIONS=hardening=-all|-O2|$hardening"
    "hardening off in CMake|-DCMAKE_BUILD_TYPE=Release -DVORLIX_HARDEN=OFF||-O3|$hardening"
)

# The flags of the compile line and of the link line (which repeats the compiler's), one a line,
# each after the name of its line.
flags_of() {
    local build=$1
    python3 - "$build" <<'PY'
import json, shlex, sys
build = sys.argv[1]
commands = json.load(open(f"{build}/compile_commands.json"))
compile = next(c["command"] for c in commands if c["file"].endswith("/server/main.cpp"))
link = open(f"{build}/server/CMakeFiles/Vorlix_Server_Project.dir/link.txt").read()
for kind, line in (("compile", compile), ("link", link)):
    for word in shlex.split(line):
        if word.startswith(("-f", "-O", "-g", "-D_FORTIFY", "-W", "-specs", "-pie", "-no-pie")):
            print(kind, word)
PY
}

status=0
for row in "${rows[@]}"; do
    IFS='|' read -r name how environment wanted unwanted <<<"$row"
    rm -rf "$work/src/obj-"* "$work/build"
    log=$work/configure.log
    if [ "$how" = rules ]; then
        build=$work/src/obj-$(dpkg-architecture -q DEB_HOST_GNU_TYPE)
        (cd "$work/src" && env -u CXXFLAGS -u CPPFLAGS -u LDFLAGS -u DEB_BUILD_MAINT_OPTIONS \
            CMAKE_EXPORT_COMPILE_COMMANDS=ON $environment debian/rules override_dh_auto_configure) \
            >"$log" 2>&1 || { cat "$log"; echo "FAIL $name: not configured"; status=1; continue; }
    else
        build=$work/build
        # shellcheck disable=SC2086
        env -u CXXFLAGS -u CPPFLAGS -u LDFLAGS -u DEB_BUILD_MAINT_OPTIONS $environment \
            cmake -S "$work/src" -B "$build" -DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
            $how >"$log" 2>&1 || { cat "$log"; echo "FAIL $name: not configured"; status=1; continue; }
    fi
    flags=$(flags_of "$build")
    twice=$(sort <<<"$flags" | uniq -d | tr '\n' ' ')
    missing="" present=""
    for flag in $wanted; do grep -q -E -- " $flag\$" <<<"$flags" || missing+="$flag "; done
    for flag in $unwanted; do grep -q -E -- " $flag\$" <<<"$flags" && present+="$flag "; done
    if [ -z "$twice$missing$present" ]; then
        echo "ok   $name"
    else
        echo "FAIL $name:${twice:+ twice: $twice}${missing:+ missing: $missing}${present:+ unwanted: $present}"
        echo "     flags: $(tr '\n' ' ' <<<"$flags")"
        status=1
    fi
done

exit $status

#!/usr/bin/env bash
# The version, written once in project() (the top CMakeLists.txt), wherever a user reads it.
# First, debian/changelog, which Debian's tools read the package's version from, names the same
# version in its latest entry. Then a scratch copy of the sources is set to another version, with
# a changelog entry of another date, configured (Linux, and Windows where MinGW-w64 is here) and
# its documents built: the manual page, the metainfo's release, the manifest, and the Windows
# packages' settings, from which CPack names the installer and the zip and writes the uninstall
# entry's version, must carry that version and date. Arguments: the project's version.
set -euo pipefail
version=$1
source=$(cd "$(dirname "$0")/../.." && pwd -P)
status=0
fail() { echo "FAIL $*"; status=1; }

changelog=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "$changelog" = "$version" ] \
    || fail "debian/changelog's latest entry is $changelog, the project's version $version"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
tar -C "$source" --exclude=./.git --exclude=./build --exclude='./build-*' -c . | tar -C "$work/src" -x
other=4.2.7
sed -i -E "s/^(project\\(Vorlix_Server VERSION )[0-9.]+/\\1$other/" "$work/src/CMakeLists.txt"
grep -q "VERSION $other " "$work/src/CMakeLists.txt" || { echo "FAIL: project() not found"; exit 1; }
{
    printf 'vorlix-server (%s) unstable; urgency=medium\n\n  * Another release.\n\n' "$other"
    printf ' -- Vorlix developers <developers@vorlix.org>  Sat, 2 Jan 2027 12:00:00 +0000\n\n'
    cat "$source/debian/changelog"
} >"$work/src/debian/changelog.new"
mv "$work/src/debian/changelog.new" "$work/src/debian/changelog"

cmake -S "$work/src" -B "$work/linux" -DBUILD_TESTING=OFF >"$work/linux.log" 2>&1 \
    || { cat "$work/linux.log"; exit 1; }
cmake --build "$work/linux" --target documents >>"$work/linux.log" 2>&1 || { cat "$work/linux.log"; exit 1; }
packaging=$work/linux/packaging

# Columns: what it is; the text it holds (a command's output); what it must hold.
rows=(
    "manual page|zcat $packaging/Vorlix_Server_Project.1.gz|^\\.TH VORLIX_SERVER_PROJECT 1 2027-01-02 \"vorlix-server $other\""
    "metainfo's release|cat $packaging/org.vorlix.server.metainfo.xml|<release version=\"$other\" date=\"2027-01-02\"/>"
    "manifest|cat $packaging/Vorlix_Server_Project.manifest|name=\"Vorlix.Server\" version=\"$other.0\""
)
if command -v x86_64-w64-mingw32-g++ >/dev/null; then
    cmake -S "$work/src" -B "$work/windows" -DCMAKE_TOOLCHAIN_FILE="$work/src/cmake/mingw-w64-x86_64.cmake" \
        -DVORLIX_WIDGETSET=win32 -DBUILD_TESTING=OFF >"$work/windows.log" 2>&1 \
        || { cat "$work/windows.log"; exit 1; }
    cpack=$work/windows/CPackConfig.cmake
    rows+=(
        "Windows manifest|cat $work/windows/packaging/Vorlix_Server_Project.manifest|name=\"Vorlix.Server\" version=\"$other.0\""
        "installer and zip names|cat $cpack|set\\(CPACK_PACKAGE_FILE_NAME \"vorlix-server-$other-win64\"\\)"
        "uninstall entry's version|cat $cpack|set\\(CPACK_PACKAGE_VERSION \"$other\"\\)"
    )
else
    echo "skipped the Windows rows: no MinGW-w64 (package g++-mingw-w64-x86-64-win32)"
fi

for row in "${rows[@]}"; do
    IFS='|' read -r what command pattern <<<"$row"
    if $command | grep -q -E -- "$pattern"; then
        echo "ok   $what: $other"
    else
        fail "$what does not hold /$pattern/"
    fi
done
exit $status

#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that it is a complete, valid desktop
# installation. Arguments: the build folder.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.vorlix.server
expected=(
    bin/Vorlix_Server_Project
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man1/Vorlix_Server_Project.1.gz
    share/doc/vorlix-server/copyright
)
for size in 256 128 64 48 32 16; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
status=0
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || { echo "missing: $file"; status=1; }
done
[ -x "$prefix/bin/Vorlix_Server_Project" ] || { echo "not executable: bin/Vorlix_Server_Project"; status=1; }
for size in 256 128 64 48 32 16; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "$size x $size, 8-bit/color RGBA" \
        || { echo "wrong icon at ${size}x${size}"; status=1; }
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || status=1
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" || status=1

[ $status -eq 0 ] && echo "installation complete and valid"
exit $status

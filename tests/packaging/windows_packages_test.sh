#!/usr/bin/env bash
# The Windows packages as builders with other settings make them, from the build's CPack
# configuration at one SOURCE_DATE_EPOCH:
# - the portable zip, made in the time zones UTC and Pacific/Auckland (13 hours apart), the same
#   bytes; it holds one folder with the program, README.txt and LICENSE.txt, the texts in Windows'
#   line ends, every entry at SOURCE_DATE_EPOCH in UTC (a zip's times have no time zone: UTC is
#   what they mean);
# - the installer, made in the C locale and in a Turkish one (tr_TR.UTF-8, made here with
#   localedef), where makensis's own case folding would stop it, the same bytes.
# Arguments: the CPack configuration (CPackConfig.cmake of the Windows build).
set -euo pipefail
config=$1
for tool in cpack unzip zipinfo cmp localedef; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# At the time the build was made with: cpack builds the tree first, and another time would link
# the program anew under the tests that follow. Without one, 2026-01-01 12:00:00 UTC.
epoch=$(cat "$(dirname "$config")/packaging/source-date-epoch" 2>/dev/null) || epoch=
export SOURCE_DATE_EPOCH=${epoch:-1767268800}
zips=()
for zone in UTC Pacific/Auckland; do
    out=$work/${zone//\//-}
    TZ=$zone timeout 300 cpack -G ZIP --config "$config" -B "$out" >/dev/null ||
        fail "cpack failed in the time zone $zone"
    zips+=("$(ls "$out"/*.zip)")
done
cmp "${zips[@]}" || fail "the zips made in UTC and in Pacific/Auckland differ"
zip=${zips[0]}
name=$(basename "$zip" .zip)

[ "$(zipinfo -1 "$zip" | sort | tr '\n' ' ')" = \
  "$name/LICENSE.txt $name/README.txt $name/Vorlix_Server_Project.exe " ] ||
    fail "the zip holds $(zipinfo -1 "$zip" | tr '\n' ' ')"
for text in README.txt LICENSE.txt; do
    lines=$(unzip -p "$zip" "$name/$text" | wc -l)
    [ "$lines" -gt 0 ] && [ "$(unzip -p "$zip" "$name/$text" | grep -c $'\r$')" -eq "$lines" ] ||
        fail "$text has lines without Windows' line end"
done
stamp=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" +%Y%m%d.%H%M%S)
times=$(TZ=UTC zipinfo -T "$zip" | awk '/^-/ {print $7}' | sort -u)
[ "$times" = "$stamp" ] || fail "the zip's entries are at $(tr '\n' ' ' <<<"$times")UTC, not $stamp"
echo "the same zip in UTC and in Pacific/Auckland; $name/ holds the program, README.txt and LICENSE.txt, at $stamp UTC"

# A Turkish locale of its own, wherever this machine has none.
mkdir -p "$work/locales"
localedef -i tr_TR -f UTF-8 "$work/locales/tr_TR.UTF-8" 2>/dev/null || [ -d "$work/locales/tr_TR.UTF-8" ] ||
    fail "localedef could not make tr_TR.UTF-8 (package locales)"
installers=()
for locale in C tr_TR.UTF-8; do
    out=$work/nsis-$locale
    LOCPATH=$work/locales LC_ALL=$locale LANG=$locale timeout 300 cpack -G NSIS --config "$config" -B "$out" \
        >"$work/cpack.log" 2>&1 || { tail -n 5 "$work/cpack.log"; fail "cpack failed in the locale $locale"; }
    installers+=("$(ls "$out"/*.exe)")
done
cmp "${installers[@]}" || fail "the installers made in the C locale and in tr_TR.UTF-8 differ"
echo "PASS: the same zip in UTC and in Pacific/Auckland, the same installer in the C locale and in tr_TR.UTF-8"

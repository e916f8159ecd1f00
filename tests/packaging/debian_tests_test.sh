#!/usr/bin/env bash
# What debian/rules runs as the package's own tests (dh_auto_test): the headless build's tests,
# and under DEB_BUILD_OPTIONS=nocheck nothing, not even their build. The rules run through dh's
# build sequence over a stand-in project of one test, which builds in no time; the program's own
# build and tests are the package test's. Arguments: none.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Columns: DEB_BUILD_OPTIONS; whether the headless build's tests run.
rows=(
    "|yes"
    "nocheck|no"
    "parallel=2 nocheck|no"
    "parallel=2|yes"
)
status=0
for row in "${rows[@]}"; do
    IFS='|' read -r options runs <<<"$row"
    rm -rf "$work/src"
    mkdir "$work/src"
    cp -a "$source/debian" "$work/src/"
    # The stand-in: its one test names the widget set it was configured for.
    cat >"$work/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(stand_in NONE)
set(VORLIX_WIDGETSET qt CACHE STRING "")
include(CTest)
add_test(NAME stand_in_${VORLIX_WIDGETSET} COMMAND true)
CMAKE
    log=$work/build.log
    (cd "$work/src" && DEB_BUILD_OPTIONS=$options dh build) >"$log" 2>&1 \
        || { cat "$log"; echo "FAIL '$options': the build sequence failed"; status=1; continue; }
    tested=no built=no
    grep -q 'stand_in_headless .*Passed' "$log" && tested=yes
    [ -e "$work/src/debian/build-headless" ] && built=yes
    if [ "$tested" = "$runs" ] && [ "$built" = "$runs" ]; then
        echo "ok   DEB_BUILD_OPTIONS='$options': headless tests built and run: $runs"
    else
        echo "FAIL DEB_BUILD_OPTIONS='$options': headless tests built: $built, run: $tested;" \
             "expected $runs"
        cat "$log"
        status=1
    fi
done
exit $status

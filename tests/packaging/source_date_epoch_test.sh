#!/usr/bin/env bash
# The time the builds write (scripts/lib.sh's export_source_date_epoch) for each way the sources
# reach a builder: the project's own checkout or a work tree of it gives its last commit's time;
# a source archive gives the fixed time, alone or unpacked inside another repository's work tree
# (whose commits are not the project's); a time given from outside stays. Arguments: none.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.org GIT_COMMITTER_NAME=test \
    GIT_COMMITTER_EMAIL=test@example.org GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
fixed=1767225600

# A commit of the project at a time of its own, and another repository's at another time.
commit() { (cd "$1" && git add -A && GIT_COMMITTER_DATE=@$2 git commit -q -m "at $2"); }
mkdir -p "$work/project/scripts" "$work/other"
cp "$source/scripts/lib.sh" "$work/project/scripts/"
git -C "$work/project" init -q && commit "$work/project" 1760000000
git -C "$work/project" worktree add -q "$work/project-worktree"
git -C "$work/other" init -q && echo other >"$work/other/file" && commit "$work/other" 1700000000
mkdir -p "$work/other/vendor/vorlix" "$work/alone"
git -C "$work/project" archive HEAD | tar -x -C "$work/other/vendor/vorlix"
git -C "$work/project" archive HEAD | tar -x -C "$work/alone"

# Columns: the case; the source folder; SOURCE_DATE_EPOCH given from outside; the time expected.
rows=(
    "the project's own checkout|$work/project||1760000000"
    "a work tree of the checkout|$work/project-worktree||1760000000"
    "an archive inside another work tree|$work/other/vendor/vorlix||$fixed"
    "an archive alone|$work/alone||$fixed"
    "given from outside|$work/other/vendor/vorlix|1234567890|1234567890"
)
status=0
for row in "${rows[@]}"; do
    IFS='|' read -r name folder given expected <<<"$row"
    got=$(cd / && env -u SOURCE_DATE_EPOCH ${given:+SOURCE_DATE_EPOCH=$given} bash -c \
        '. "$1/scripts/lib.sh" && export_source_date_epoch && echo "$SOURCE_DATE_EPOCH"' _ "$folder")
    if [ "$got" = "$expected" ]; then
        echo "ok   $name: $got"
    else
        echo "FAIL $name: $got, expected $expected"
        status=1
    fi
done
exit $status

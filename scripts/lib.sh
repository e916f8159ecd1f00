# What the scripts share; sourced, not run.

# Installs, from Debian's packages, those of the packages named that this machine lacks. Needs
# root only when something is missing; without it, names what is missing and how to install it,
# and ends the script with status 1. A first argument --no-install-recommends leaves out the
# packages they recommend (for tools of which one command is used).
install_missing() {
    local package missing=() options=()
    if [ "${1:-}" = --no-install-recommends ]; then
        options+=("$1")
        shift
    fi
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}. Run this as root, or: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}" >/dev/null
}

# Exports SOURCE_DATE_EPOCH, the time that the builds and packages write wherever they would write
# the time of building (archives' file times, the Windows program's header, Qt's resources), so
# that two builds of one commit are the same bytes: the commit's time where the source folder is
# the top of its own git checkout, else a fixed time. A source archive unpacked inside another
# repository's work tree is no checkout of its own: git would answer with that repository's last
# commit. One given from outside stays, as distributions give their own.
export_source_date_epoch() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        local source top
        source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
        top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null) || top=
        if [ -n "$top" ] && [ "$(cd "$top" && pwd -P)" = "$source" ]; then
            SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct 2>/dev/null) || SOURCE_DATE_EPOCH=
        fi
        # Outside a checkout of its own (a source archive): 2026-01-01 00:00:00 UTC.
        [ -n "${SOURCE_DATE_EPOCH:-}" ] || SOURCE_DATE_EPOCH=1767225600
    fi
    export SOURCE_DATE_EPOCH
}

# Builds the Debian package from the source folder (debian/, with dpkg-buildpackage) into the
# folder given, which receives what dpkg-buildpackage writes: vorlix-server_<version>_amd64.deb,
# its debug symbols' package, .buildinfo and .changes. dpkg-buildpackage writes them beside the
# source folder, so it builds a copy of the sources made in that folder (without the build folders
# and git's), removed afterwards. The builder's DEB_BUILD_OPTIONS and DEB_BUILD_MAINT_OPTIONS are
# passed on (without parallel=N, as many jobs as there are cores); SOURCE_DATE_EPOCH is exported
# first. dpkg-buildpackage's output goes to build.log there.
build_deb() {
    local out=$1 source version copy
    source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
    export_source_date_epoch
    case " ${DEB_BUILD_OPTIONS:-} " in
    *" parallel="*) ;;
    *) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" ;;
    esac
    version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
    mkdir -p "$out"
    out=$(cd "$out" && pwd -P)
    copy=$out/vorlix-server-$version
    rm -rf "$copy"
    mkdir "$copy"
    tar -C "$source" --exclude=./.git --exclude=./build --exclude='./build-*' -c . | tar -C "$copy" -x
    (cd "$copy" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 \
        || { tail -n 60 "$out/build.log" >&2; echo "dpkg-buildpackage failed: $out/build.log" >&2; return 1; }
    rm -rf "$copy"
}

# Makes the C library's locales named (de_DE.UTF-8, ...) where this machine lacks them, as a
# desktop in that language has them: Wine takes a Windows program's user language from them (with
# no such locale, LANG=de_DE.UTF-8 gives English). Needs root only when one is missing.
generate_locales() {
    local name missing=()
    for name in "$@"; do
        # locale -a writes UTF-8 as utf8.
        locale -a 2>/dev/null | grep -qx "${name%.UTF-8}.utf8" || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    install_missing locales
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing locales: ${missing[*]}. Run this as root, or enable them in /etc/locale.gen and run locale-gen" >&2
        exit 1
    fi
    echo "Generating the locales ${missing[*]}"
    for name in "${missing[@]}"; do
        if grep -q "^# *$name UTF-8\$" /etc/locale.gen; then
            sed -i "s/^# *$name UTF-8\$/$name UTF-8/" /etc/locale.gen
        else
            grep -q "^$name UTF-8\$" /etc/locale.gen || echo "$name UTF-8" >> /etc/locale.gen
        fi
    done
    locale-gen >/dev/null
}

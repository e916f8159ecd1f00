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
# that two builds of one commit are the same bytes: the commit's time in a git checkout, else a
# fixed time. One given from outside stays, as distributions give their own.
export_source_date_epoch() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")/.." log -1 --format=%ct 2>/dev/null) \
            || SOURCE_DATE_EPOCH=
        # Outside a git checkout (a source archive): 2026-01-01 00:00:00 UTC.
        [ -n "$SOURCE_DATE_EPOCH" ] || SOURCE_DATE_EPOCH=1767225600
    fi
    export SOURCE_DATE_EPOCH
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

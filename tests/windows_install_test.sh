#!/usr/bin/env bash
# Installs the Windows installer under Wine, in a Wine prefix of its own on a private X server with
# openbox, and checks what a user of Windows would meet: the program in Program Files\Vorlix Server,
# the Start menu entry, the uninstaller registered with Windows, each of them once when installed
# twice; the installed program starts with both windows; while it runs, the silent uninstaller and
# installer end with exit code 2 and change nothing, and the uninstaller run as a person does asks
# for the program to be closed: Cancel changes nothing, Retry once it is closed uninstalls; the
# program ends with status 0 when its server window is closed through the window manager; and the
# uninstaller, as a person runs it or silently, leaves nothing of the program's: no file, no Start
# menu entry, no registry key (HKLM\Software\Vorlix included).
# Argument: the installer (default: build-windows/package/vorlix-server-1.0-win64.exe).
# Needs wine, Xvfb, openbox, xdotool and xprop; wmctrl if there (else openbox's Alt+F4 closes).
set -euo pipefail

installer=${1:-$(dirname "$0")/../build-windows/package/vorlix-server-1.0-win64.exe}
[ -f "$installer" ] || { echo "no installer at $installer (scripts/package-windows makes it)"; exit 1; }
installer=$(realpath "$installer")

for tool in wine wineboot wineserver winepath Xvfb openbox xdotool xprop strings; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 1; }
done

work=$(mktemp -d)
pids=()
program_pid=
cleanup() {
    set +e
    if [ -d "$WINEPREFIX" ]; then timeout 30 wineserver -k >/dev/null 2>&1; fi
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Everything Wine writes stays in the scratch folder: the prefix, and a home of its own; Wine makes
# no menu entries or file associations on the host's desktop (winemenubuilder), and neither Mono nor
# Gecko is offered.
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME=$work/home
mkdir -p "$HOME"

# Waits until the command given succeeds, at most $1 seconds.
wait_for() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}
fail() { echo "FAIL: $*"; exit 1; }

start=$SECONDS

# A private X server, its display number chosen by itself, and openbox on it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
wait_for 20 grep -q '[0-9]' "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(tr -dc 0-9 <"$work/display")
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_for 20 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    fail "openbox did not start"

timeout 180 wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the prefix"
timeout 60 wineserver -w || fail "the prefix's start-up did not end"
echo "prefix made after $((SECONDS - start)) s"

folder="$WINEPREFIX/drive_c/Program Files/Vorlix Server"
windows_folder='C:\Program Files\Vorlix Server'
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorlix Server'
vendor_key='HKLM\Software\Vorlix'
programs="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"

installed_files() { (cd "$folder" 2>/dev/null && find . -type f | sort | tr '\n' ' '); }
# The Start menu entries that start the installed program.
program_shortcuts() {
    find "$WINEPREFIX/drive_c" -path '*/Start Menu/*' -name '*.lnk' -print0 2>/dev/null |
        while IFS= read -r -d '' link; do
            if strings -a "$link" | grep -qi '^C:\\Program Files\\Vorlix Server\\Vorlix_Server_Project.exe$'; then
                echo "$link"
            fi
        done
}
registered() { timeout 60 wine reg query "$1" >/dev/null 2>&1; }
# How many programs named "Vorlix Server" Windows lists as installed.
registrations() {
    timeout 60 wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | grep -c 'DisplayName *REG_SZ *Vorlix Server$' || true
}
# What the installation is: its files with their times, its registration, its Start menu entries
# and its own key.
installation() {
    (cd "$folder" 2>/dev/null && find . -type f -printf '%p %s %T@\n' | sort)
    timeout 60 wine reg query "$key" 2>/dev/null | tr -d '\r'
    timeout 60 wine reg query "$vendor_key" /s 2>/dev/null | tr -d '\r'
    program_shortcuts
}

# Installed once: what is where.
check_installed() {
    [ "$(installed_files)" = "./Uninstall.exe ./Vorlix_Server_Project.exe " ] ||
        fail "the install folder holds $(installed_files)"
    shortcuts=$(program_shortcuts)
    [ -n "$shortcuts" ] || fail "no Start menu entry starts the program"
    [ "$(wc -l <<<"$shortcuts")" -eq 1 ] || fail "Start menu entries: $shortcuts"
    [ "$(basename "$shortcuts")" = "Vorlix Server.lnk" ] || fail "the Start menu entry is $shortcuts"
    registration=$(timeout 60 wine reg query "$key" 2>/dev/null | tr -d '\r') ||
        fail "no uninstall registration ($key)"
    grep -q 'DisplayName.*REG_SZ.*Vorlix Server' <<<"$registration" || fail "the registration has no DisplayName"
    grep -q 'UninstallString.*Vorlix Server\\Uninstall.exe' <<<"$registration" ||
        fail "the registration has no UninstallString"
    [ "$(registrations)" -eq 1 ] || fail "Windows lists $(registrations) programs named Vorlix Server"
}

# The silent install, and again over it.
timeout 120 wine "$installer" /S || fail "the installer failed (status $?)"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_installed
echo "installed: $(installed_files)"
echo "Start menu entry: ${shortcuts#"$WINEPREFIX/"}"
echo "uninstall registration: $key"
grep REG_ <<<"$registration" | sed 's/^ */  /'
timeout 120 wine "$installer" /S || fail "the second install failed (status $?)"
timeout 60 wineserver -w || fail "the second installer's processes did not end"
check_installed
echo "installed again over it: one program, one Start menu entry, one registration"

# The installed program: both windows mapped.
timeout 300 wine "$windows_folder\\Vorlix_Server_Project.exe" &
program_pid=$!
mapped() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_for 60 mapped Vorlix_Server_Form || fail "the server window was not shown"
wait_for 20 mapped Trace || fail "the Trace window was not shown"
echo "both windows shown after $((SECONDS - start)) s"
server=$(xdotool search --onlyvisible --name '^Vorlix_Server_Form$' | head -n 1)
before=$(installation)

# While it runs, silently: the uninstaller, waited for in place (_?=), and the installer over it
# end with exit code 2 and change nothing. NSIS takes the folder after "_?=" as it stands on the
# command line, where Wine would quote a name with spaces: its short name has none.
short_folder=$(timeout 60 winepath -s "$windows_folder" | tr -d '\r')
status=0
timeout 60 wine "$short_folder\\Uninstall.exe" /S "_?=$short_folder" || status=$?
[ "$status" -eq 2 ] || fail "the uninstaller ended with status $status while the program ran"
[ "$(installation)" = "$before" ] || fail "the uninstaller changed the installation while the program ran"
echo "uninstalling silently while the program runs: status 2, nothing changed"
status=0
timeout 120 wine "$installer" /S || status=$?
[ "$status" -eq 2 ] || fail "the installer ended with status $status while the program ran"
[ "$(installation)" = "$before" ] || fail "the installer changed the installation while the program ran"
echo "installing silently over the running program: status 2, nothing changed"

# The server window closed through the window manager, which Wine turns into WM_CLOSE (xdotool's
# windowclose would destroy the X window without asking the program).
close_server() {
    if command -v wmctrl >/dev/null; then
        wmctrl -i -c "$(printf '0x%x' "$server")"                 # _NET_CLOSE_WINDOW
    else
        timeout 20 xdotool windowactivate --sync "$server" key alt+F4   # openbox: WM_DELETE_WINDOW
    fi
}
running() { kill -0 "$program_pid" 2>/dev/null; }

# As a person uninstalls: the uninstaller's window, and the message box it opens over it.
uninstaller_window() { uninstaller_windows | grep -v DIALOG | cut -d' ' -f1 | head -n 1 | grep .; }
message_box() { uninstaller_windows | grep DIALOG | cut -d' ' -f1 | head -n 1 | grep .; }
uninstaller_windows() {
    for window in $(xdotool search --onlyvisible --name '^Vorlix Server Uninstall' 2>/dev/null); do
        echo "$window $(xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null)"
    done
}
press() { timeout 20 xdotool windowactivate --sync "$1" key "$2"; }
shown() { "$@" >/dev/null; }
# Its "Close", once it has finished and enabled it.
close_uninstaller() {
    wait_for 30 eval '! shown uninstaller_window || { press "$(uninstaller_window)" Return; false; }'
}
# Starts the uninstaller, confirms, and waits for it to ask for the program to be closed.
uninstall_while_running() {
    timeout 60 wine "$windows_folder\\Uninstall.exe" || fail "the uninstaller failed (status $?)"
    wait_for 60 shown uninstaller_window || fail "the uninstaller's window was not shown"
    # Its confirmation page's "Uninstall", until the message box shows: a key pressed before the
    # page is ready is lost, and one that reaches the message box is a Retry, which asks again.
    wait_for 30 eval 'shown message_box || { press "$(uninstaller_window)" Return; false; }' ||
        fail "the uninstaller did not ask for the program to be closed"
}

# Cancel: nothing changed; the uninstaller's window closes.
uninstall_while_running
press "$(message_box)" Escape
wait_for 30 eval '! shown message_box' || fail "the message box did not close on Cancel"
[ "$(installation)" = "$before" ] || fail "the uninstaller changed the installation on Cancel"
close_uninstaller || fail "the uninstaller did not end after Cancel"
echo "uninstalling while the program runs, Cancel: nothing changed"

# Retry once the program is closed: uninstalled.
uninstall_while_running
close_server
wait_for 30 eval '! running' || fail "the program did not end when its server window was closed"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "the program ended with status 0"
press "$(message_box)" Return           # "Retry"
empty() { [ -z "$(find "$folder" -type f 2>/dev/null)" ]; }
wait_for 30 empty || fail "the uninstaller left $(installed_files)"
close_uninstaller || fail "the uninstaller did not end"

# Nothing of the program's is left.
check_uninstalled() {
    wait_for 30 empty || fail "the uninstaller left $(installed_files)"
    wait_for 30 eval '! registered "$key"' || fail "the uninstall registration is still there"
    ! registered "$vendor_key" || fail "the uninstaller left $vendor_key"
    ! registered 'HKCU\Software\Vorlix' || fail "the uninstaller left HKCU\\Software\\Vorlix"
    [ -z "$(program_shortcuts)" ] || fail "the Start menu entry is still there"
    [ ! -e "$programs/Vorlix Server" ] || fail "the Start menu folder Vorlix Server is still there"
    [ ! -e "$folder" ] || echo "note: the (empty) install folder remains"
}
check_uninstalled
echo "uninstalled, Retry once the program was closed: no file, no Start menu entry, no registration, nothing under HKLM\\Software"
timeout 60 wineserver -w || fail "the program's or the uninstaller's processes did not end"

# Installed again and uninstalled silently. NSIS's uninstaller copies itself to the temporary
# folder, starts the copy and returns at once: wait for the copy, then for its effect.
timeout 120 wine "$installer" /S || fail "the installer failed (status $?)"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_installed
timeout 60 wine "$windows_folder\\Uninstall.exe" /S || fail "the uninstaller failed (status $?)"
timeout 60 wineserver -w || fail "the uninstaller's processes did not end"
check_uninstalled
echo "installed again, uninstalled silently: nothing left"
echo "PASS in $((SECONDS - start)) s"

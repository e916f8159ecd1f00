#!/usr/bin/env bash
# Installs the Windows installer under Wine, in a Wine prefix of its own on a private X server with
# openbox, and checks what a user of Windows would meet: the program in Program Files\Vorlix Server,
# the Start menu entry, the uninstaller registered with Windows; the installed program starts with
# both windows and ends with status 0 when its server window is closed through the window manager;
# the uninstaller leaves nothing in the install folder and removes its registration.
# Argument: the installer (default: build-windows/package/vorlix-server-1.0-win64.exe).
# Needs wine, Xvfb, openbox, xdotool and xprop; wmctrl if there (else openbox's Alt+F4 closes).
set -euo pipefail

installer=${1:-$(dirname "$0")/../build-windows/package/vorlix-server-1.0-win64.exe}
[ -f "$installer" ] || { echo "no installer at $installer (scripts/package-windows makes it)"; exit 1; }
installer=$(realpath "$installer")

for tool in wine wineboot wineserver Xvfb openbox xdotool xprop strings; do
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

# The silent install.
timeout 120 wine "$installer" /S || fail "the installer failed (status $?)"
timeout 60 wineserver -w || fail "the installer's processes did not end"
folder="$WINEPREFIX/drive_c/Program Files/Vorlix Server"
[ -f "$folder/Vorlix_Server_Project.exe" ] || fail "no program in $folder"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller in $folder"
installed=$(cd "$folder" && find . -type f | sort | tr '\n' ' ')
[ "$installed" = "./Uninstall.exe ./Vorlix_Server_Project.exe " ] ||
    fail "the install folder holds $installed"
echo "installed: $installed"

shortcut=$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -name 'Vorlix Server.lnk' -print -quit)
[ -n "$shortcut" ] || fail "no Start menu entry \"Vorlix Server\""
# Its target (ANSI in the link's LinkInfo): the program, whose first icon is the entry's icon.
strings -a "$shortcut" | grep -qi '^C:\\Program Files\\Vorlix Server\\Vorlix_Server_Project.exe$' ||
    fail "the Start menu entry does not start the installed program"
echo "Start menu entry: ${shortcut#"$WINEPREFIX/"}"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorlix Server'
registration=$(timeout 60 wine reg query "$key" 2>/dev/null | tr -d '\r') ||
    fail "no uninstall registration ($key)"
grep -q 'DisplayName.*REG_SZ.*Vorlix Server' <<<"$registration" || fail "the registration has no DisplayName"
grep -q 'UninstallString.*Vorlix Server\\Uninstall.exe' <<<"$registration" ||
    fail "the registration has no UninstallString"
echo "uninstall registration: $key"
grep REG_ <<<"$registration" | sed 's/^ */  /'

# The installed program: both windows mapped, then the server window closed through openbox.
timeout 60 wine "C:\\Program Files\\Vorlix Server\\Vorlix_Server_Project.exe" &
program_pid=$!
mapped() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_for 60 mapped Vorlix_Server_Form || fail "the server window was not shown"
wait_for 20 mapped Trace || fail "the Trace window was not shown"
echo "both windows shown after $((SECONDS - start)) s"
server=$(xdotool search --onlyvisible --name '^Vorlix_Server_Form$' | head -n 1)
# Through the window manager, which Wine turns into WM_CLOSE (xdotool's windowclose would destroy
# the X window without asking the program).
if command -v wmctrl >/dev/null; then
    wmctrl -i -c "$(printf '0x%x' "$server")"                 # _NET_CLOSE_WINDOW
else
    timeout 20 xdotool windowactivate --sync "$server" key alt+F4   # openbox: WM_DELETE_WINDOW
fi
running() { kill -0 "$program_pid" 2>/dev/null; }
wait_for 30 eval '! running' || fail "the program did not end when its server window was closed"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "the program ended with status 0"
timeout 60 wineserver -w || fail "the program's processes did not end"

# The silent uninstall. NSIS's uninstaller copies itself to the temporary folder, starts the copy
# and returns at once: wait for the copy, then for its effect.
timeout 60 wine "C:\\Program Files\\Vorlix Server\\Uninstall.exe" /S ||
    fail "the uninstaller failed (status $?)"
timeout 60 wineserver -w || fail "the uninstaller's processes did not end"
empty() { [ -z "$(find "$folder" -type f 2>/dev/null)" ]; }
wait_for 30 empty || fail "the uninstaller left $(cd "$folder" && find . -type f | tr '\n' ' ')"
unregistered() { ! timeout 60 wine reg query "$key" >/dev/null 2>&1; }
wait_for 30 unregistered || fail "the uninstall registration is still there"
[ ! -e "$shortcut" ] || fail "the Start menu entry is still there"
[ ! -e "$folder" ] || echo "note: the (empty) install folder remains"
echo "uninstalled: no file left, registration and Start menu entry gone"
echo "PASS in $((SECONDS - start)) s"

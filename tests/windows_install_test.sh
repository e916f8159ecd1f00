#!/usr/bin/env bash
# Installs the Windows installer under Wine, in a Wine prefix of its own on a private X server with
# openbox, and checks what a user of Windows would meet: the program in Program Files\Vorlix Server,
# the Start menu entry, the uninstaller registered with Windows, each of them once when installed
# twice; the installed program starts with both windows; while it runs, the silent uninstaller and
# installer end with exit code 2 and change nothing, and the uninstaller run as a person does asks
# for the program to be closed: Cancel changes nothing, Retry once it is closed uninstalls; the
# program ends with status 0 when its server window is closed through the window manager; and the
# uninstaller, as a person runs it or silently, leaves nothing of the program's: no file, no Start
# menu entry, no registry key (HKLM\Software\Vorlix included), and no copy of the uninstaller in
# the temporary folder.
# Then one installation wherever it is: an earlier version installed into C:\Other Place (/D=), the
# current one installed over it silently and then as a person accepting every page, stays there
# (one folder, one entry, the current version); installed with /D= into another folder, it removes
# the first; the registered silent uninstall, run as written, waits, ends with status 0 and leaves
# nothing, with a folder that holds a space.
# Arguments: the installer (default: build-windows/package/vorlix-server-1.0-win64.exe) and the
# CPack configuration that made it (default: CPackConfig.cmake beside its package folder), from
# which an installer of an earlier version is made.
# Needs wine, Xvfb, openbox, xdotool, xprop and cpack with makensis; wmctrl if there (else openbox's
# Alt+F4 closes).
set -euo pipefail

installer=${1:-$(dirname "$0")/../build-windows/package/vorlix-server-1.0-win64.exe}
[ -f "$installer" ] || { echo "no installer at $installer (scripts/package-windows makes it)"; exit 1; }
installer=$(realpath "$installer")
cpack_config=${2:-$(dirname "$installer")/../CPackConfig.cmake}
[ -f "$cpack_config" ] || { echo "no CPack configuration at $cpack_config"; exit 1; }
cpack_config=$(realpath "$cpack_config")

for tool in wine wineboot wineserver winepath Xvfb openbox xdotool xprop strings cpack makensis; do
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

# The installation looked at: its folder, here and as Windows names it.
at() {
    windows_folder=$1
    folder=$(timeout 60 winepath -u "$windows_folder" | tr -d '\r')
}
at 'C:\Program Files\Vorlix Server'
default_folder=$folder

# The temporary folder, where NSIS's uninstaller puts the copy of itself that it hands over to:
# what is in it before an uninstall is all that may be there after.
temp=$(timeout 60 winepath -u "$(timeout 60 wine cmd /c echo %TEMP% | tr -d '\r')" | tr -d '\r')
[ -d "$temp" ] || fail "no temporary folder ($temp)"
temp_entries() { (cd "$temp" && find . -mindepth 1 -maxdepth 1 | sort); }
temp_left() { comm -13 <(echo "$temp_before") <(temp_entries); }

# Runs a Windows command line as written, through a batch file, which waits for the program:
# installers and uninstallers take /D= and _?= only unquoted and last, where Wine would quote an
# argument with a space. Its status is the program's.
verbatim() {
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$WINEPREFIX/drive_c/vorlix-run.cmd"
    timeout 180 wine cmd /c 'C:\vorlix-run.cmd'
}
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorlix Server'
vendor_key='HKLM\Software\Vorlix'
programs="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"

installed_files() { (cd "$folder" 2>/dev/null && find . -type f | sort | tr '\n' ' '); }
# The Start menu entries that start the installed program.
program_shortcuts() {
    find "$WINEPREFIX/drive_c" -path '*/Start Menu/*' -name '*.lnk' -print0 2>/dev/null |
        while IFS= read -r -d '' link; do
            if strings -a "$link" | grep -qiFx "$windows_folder\\Vorlix_Server_Project.exe"; then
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
    registration=$(timeout 60 wine reg query "$key" 2>/dev/null | tr -d '\r' | tr -s ' ') ||
        fail "no uninstall registration ($key)"
    grep -q 'DisplayName.*REG_SZ.*Vorlix Server' <<<"$registration" || fail "the registration has no DisplayName"
    grep -qF "UninstallString REG_SZ \"$windows_folder\\Uninstall.exe\"" <<<"$registration" ||
        fail "the registration has no UninstallString for $windows_folder"
    grep -qFx " InstallLocation REG_SZ $windows_folder" <<<"$registration" ||
        fail "the registration has no InstallLocation $windows_folder"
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

# Cancel: nothing changed; the uninstaller's window closes, and its copy goes.
temp_before=$(temp_entries)
uninstall_while_running
press "$(message_box)" Escape
wait_for 30 eval '! shown message_box' || fail "the message box did not close on Cancel"
[ "$(installation)" = "$before" ] || fail "the uninstaller changed the installation on Cancel"
close_uninstaller || fail "the uninstaller did not end after Cancel"
wait_for 30 eval '[ -z "$(temp_left)" ]' ||
    fail "the uninstaller left in the temporary folder after Cancel: $(temp_left)"
echo "uninstalling while the program runs, Cancel: nothing changed, nothing left in the temporary folder"

# Retry once the program is closed: uninstalled.
uninstall_while_running
close_server
wait_for 30 eval '! running' || fail "the program did not end when its server window was closed"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "the program ended with status 0"
temp_before=$(temp_entries)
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
    wait_for 30 eval '[ ! -e "$folder" ]' || fail "the uninstaller left the folder $folder"
    wait_for 30 eval '[ -z "$(temp_left)" ]' ||
        fail "the uninstaller left in the temporary folder: $(temp_left)"
}
check_uninstalled
echo "uninstalled, Retry once the program was closed: no file, no Start menu entry, no registration, nothing under HKLM\\Software"
timeout 60 wineserver -w || fail "the program's or the uninstaller's processes did not end"

# Installed again and uninstalled silently. NSIS's uninstaller copies itself to the temporary
# folder, starts the copy and returns at once: wait for the copy, then for its effect.
timeout 120 wine "$installer" /S || fail "the installer failed (status $?)"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_installed
temp_before=$(temp_entries)
timeout 60 wine "$windows_folder\\Uninstall.exe" /S || fail "the uninstaller failed (status $?)"
timeout 60 wineserver -w || fail "the uninstaller's processes did not end"
check_uninstalled
echo "installed again, uninstalled silently: nothing left"

# One installation wherever it is. The installers are run from the prefix's C: drive.
mkdir -p "$WINEPREFIX/drive_c/installers"
cp "$installer" "$WINEPREFIX/drive_c/installers/current.exe"
# An earlier version: the same package under another version number.
(cd "$work" && timeout 300 cpack -G NSIS --config "$cpack_config" -B "$work/earlier" -R 0.9 \
    -D CPACK_PACKAGE_FILE_NAME=vorlix-server-0.9-win64 >/dev/null) ||
    fail "cpack could not make an earlier version's installer"
cp "$work/earlier/vorlix-server-0.9-win64.exe" "$WINEPREFIX/drive_c/installers/earlier.exe"
version() { timeout 60 wine reg query "$key" /v DisplayVersion 2>/dev/null | tr -d '\r' | awk '/DisplayVersion/ {print $3}'; }
# The installation is in $windows_folder alone, of the version given.
check_only_here() {
    check_installed
    [ "$(version)" = "$1" ] || fail "the registered version is $(version), not $1"
    local here=$folder
    for other in "$default_folder" "$other_place"; do
        [ "$other" = "$here" ] || [ ! -e "$other" ] || fail "$other is there too: $(ls -A "$other")"
    done
}

at 'C:\Other Place'
other_place=$folder
verbatim 'C:\installers\earlier.exe /S /D=C:\Other Place' || fail "the earlier installer failed (status $?)"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_only_here 0.9
echo "the earlier version installed into C:\\Other Place"

timeout 120 wine 'C:\installers\current.exe' /S || fail "the installer failed (status $?)"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_only_here 1.0
echo "the current version installed silently over it: in C:\\Other Place alone, one entry, version 1.0"

# As a person installs: Return on every page (welcome, licence, folder, Start menu folder, finish)
# accepts what it offers.
timeout 120 wine 'C:\installers\current.exe' &
setup_pid=$!
setup_window() { xdotool search --onlyvisible --name '^Vorlix Server Setup' 2>/dev/null | head -n 1 | grep .; }
wait_for 60 shown setup_window || fail "the installer's window was not shown"
wait_for 120 eval '! kill -0 $setup_pid 2>/dev/null || { press "$(setup_window)" Return 2>/dev/null; sleep 0.5; false; }' ||
    fail "the installer did not end on Return at every page"
wait "$setup_pid" || fail "the installer ended with status $?"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_only_here 1.0
echo "installed again accepting every page: the folder offered was C:\\Other Place"

# Given another folder, the installer removes the installation it finds first.
at 'C:\Program Files\Vorlix Server'
verbatim 'C:\installers\current.exe /S /D=C:\Program Files\Vorlix Server' ||
    fail "the installer failed (status $?)"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_only_here 1.0
echo "installed with /D= into another folder: the first installation removed, one entry"

# The silent uninstall as the registration gives it, folder with a space and all: it waits (the
# program and the entry are gone when it returns), ends with status 0, and leaves nothing.
quiet=$(timeout 60 wine reg query "$key" /v QuietUninstallString 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
[ "$quiet" = "\"$windows_folder\\Uninstall.exe\" /S _?=$windows_folder" ] ||
    fail "the registered silent uninstall is: $quiet"
temp_before=$(temp_entries)
verbatim "$quiet" || fail "the silent uninstall ended with status $?"
[ ! -e "$folder/Vorlix_Server_Project.exe" ] || fail "the silent uninstall returned before it was done"
! registered "$key" || fail "the silent uninstall returned before its entry was gone"
check_uninstalled
echo "uninstalled with the registered silent command: waited, status 0, nothing left"
echo "PASS in $((SECONDS - start)) s"

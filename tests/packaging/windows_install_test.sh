#!/usr/bin/env bash
# Installs the Windows installer under Wine, in a Wine prefix of its own on a private X server with
# openbox, and checks what a user of Windows would meet: its manifest DPI-aware and asking for the
# rights the user has; for everyone (silently, as Wine's user is an administrator), the program
# with its read-me and licence in Program Files\Vorlix Server, the Start menu entry, the uninstaller
# registered with Windows with its size, each of them once when installed twice; the installed program starts with both windows; while it runs, the silent uninstaller and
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
# nothing, with a folder that holds a space. The finish page's "Run Vorlix Server" starts it.
# Then for the user alone (/CurrentUser): in %LOCALAPPDATA%\Programs, registered in HKCU, installed
# and uninstalled with HKLM\Software exported the same before and after; a folder and a TEMP with
# accents, uninstalled in place and through the copy in TEMP, leave nothing in either; one
# installer at a time (a second gives up with status 2 and makes nothing, or says so on its
# pages), and two started at once make one installation; installing elsewhere while the program
# runs, which its old installation's uninstaller refuses, and an earlier version over the
# current one, run silently, end with status 2, change nothing and make no folder.
# Arguments: the installer (default: build-windows/package/vorlix-server-1.0-win64.exe) and the
# CPack configuration that made it (default: CPackConfig.cmake beside its package folder), from
# which an installer of an earlier version is made.
# Needs wine, Xvfb, openbox, xdotool, xprop and cpack with makensis; wmctrl if there (else openbox's
# Alt+F4 closes).
set -euo pipefail

installer=${1:-$(dirname "$0")/../../build-windows/package/vorlix-server-1.0-win64.exe}
[ -f "$installer" ] || { echo "no installer at $installer (scripts/package-windows makes it)"; exit 1; }
installer=$(realpath "$installer")
cpack_config=${2:-$(dirname "$installer")/../CPackConfig.cmake}
[ -f "$cpack_config" ] || { echo "no CPack configuration at $cpack_config"; exit 1; }
cpack_config=$(realpath "$cpack_config")
# The installer's version, and an earlier one, made from the same configuration.
current=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$cpack_config")
[ -n "$current" ] || { echo "no CPACK_PACKAGE_VERSION in $cpack_config"; exit 1; }
earlier=0.1

for tool in wine wineboot wineserver winepath Xvfb openbox xdotool xprop strings cpack makensis; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 1; }
done

# The installer's manifest: drawn at the display's scale (Wine stretches no program that is not,
# so only the manifest can show it here), and run with the rights the user has, an administrator's
# for everyone, anyone's for themselves.
for entry in '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>' \
             '<requestedExecutionLevel level="highestAvailable" uiAccess="false"/>'; do
    grep -a -q -F "$entry" "$installer" || { echo "FAIL: the installer's manifest lacks $entry"; exit 1; }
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
# Folder names with accents pass between here and Wine in UTF-8.
export LC_ALL=C.UTF-8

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
# The registry of the installation looked at: HKLM for everyone's, HKCU for the user's own.
for_whom() {
    root=$1
    key="$root\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorlix Server"
    vendor_key="$root\Software\Vorlix"
}
for_whom HKLM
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
    timeout 60 wine reg query "$root\Software\Microsoft\Windows\CurrentVersion\Uninstall" /s 2>/dev/null |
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
    [ "$(installed_files)" = "./LICENSE.txt ./README.txt ./Uninstall.exe ./Vorlix_Server_Project.exe " ] ||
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
    # Apps & features' size, in KiB: at least the program's.
    size=$(sed -n 's/^ EstimatedSize REG_DWORD 0x\([0-9a-f]*\)$/\1/p' <<<"$registration")
    [ -n "$size" ] || fail "the registration has no EstimatedSize"
    [ $((16#$size)) -ge $(($(stat -c %s "$folder/Vorlix_Server_Project.exe") / 1024)) ] ||
        fail "the registration's EstimatedSize is $((16#$size)) KiB, less than the program"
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
    ! registered 'HKLM\Software\Vorlix' || fail "the uninstaller left HKLM\\Software\\Vorlix"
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
(cd "$work" && timeout 300 cpack -G NSIS --config "$cpack_config" -B "$work/earlier" -R $earlier \
    -D CPACK_PACKAGE_FILE_NAME=vorlix-server-$earlier-win64 >/dev/null) ||
    fail "cpack could not make an earlier version's installer"
cp "$work/earlier/vorlix-server-$earlier-win64.exe" "$WINEPREFIX/drive_c/installers/earlier.exe"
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
check_only_here $earlier
echo "the earlier version installed into C:\\Other Place"

timeout 120 wine 'C:\installers\current.exe' /S || fail "the installer failed (status $?)"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_only_here $current
echo "the current version installed silently over it: in C:\\Other Place alone, one entry, version $current"

# As a person installs: Return on every page (welcome, licence, for whom, folder, finish) accepts
# what it offers, "Run Vorlix Server" on the finish page included, which starts the program.
timeout 120 wine 'C:\installers\current.exe' &
setup_pid=$!
setup_window() { xdotool search --onlyvisible --name '^Vorlix Server Setup' 2>/dev/null | head -n 1 | grep .; }
wait_for 60 shown setup_window || fail "the installer's window was not shown"
wait_for 120 eval '! kill -0 $setup_pid 2>/dev/null || { press "$(setup_window)" Return 2>/dev/null; sleep 0.5; false; }' ||
    fail "the installer did not end on Return at every page"
wait "$setup_pid" || fail "the installer ended with status $?"
wait_for 60 mapped Vorlix_Server_Form || fail "the finish page's Run Vorlix Server started no program"
server=$(xdotool search --onlyvisible --name '^Vorlix_Server_Form$' | head -n 1)
close_server
wait_for 30 eval '! mapped Vorlix_Server_Form' || fail "the program started by the finish page did not end"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_only_here $current
echo "installed again accepting every page: the folder offered was C:\\Other Place; the finish page ran the program"

# Given another folder, the installer removes the installation it finds first.
at 'C:\Program Files\Vorlix Server'
verbatim 'C:\installers\current.exe /S /D=C:\Program Files\Vorlix Server' ||
    fail "the installer failed (status $?)"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_only_here $current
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

# Runs the installer given with the arguments given and expects it to give up: status 2, the
# installation as it was ($before), and no folder made where it was told to install (/D=, last).
gives_up() {
    local what=$1 target=; shift
    local last=${*: -1}
    case $last in /D=*) target=$(timeout 60 winepath -u "${last#/D=}" | tr -d '\r') ;; esac
    status=0
    # (Waited for by wine; not by wineserver -w, which would wait for an installer still running.)
    timeout 120 wine "$@" || status=$?
    [ "$status" -eq 2 ] || fail "$what: the installer ended with status $status"
    [ "$(installation)" = "$before" ] || fail "$what: the installer changed the installation"
    [ -z "$target" ] || [ ! -e "$target" ] || fail "$what: the installer made $target ($(ls -A "$target"))"
}
elsewhere=$(timeout 60 winepath -u 'C:\Elsewhere' | tr -d '\r')

# For the user alone: in %LOCALAPPDATA%\Programs, registered in HKCU, the user's own Start menu,
# installed and uninstalled silently without a change anywhere in HKLM.
hklm() {
    rm -f "$WINEPREFIX/drive_c/hklm.reg"
    timeout 120 wine reg export 'HKLM\Software' 'C:\hklm.reg' /y >/dev/null 2>&1 || fail "reg export failed"
    iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/hklm.reg" | tr -d '\r' | grep -v '^$'
}
hklm_changes() { diff <(echo "$hklm_before") <(hklm) | head -n 20; }
hklm_before=$(hklm)
[ -z "$(hklm_changes)" ] || fail "HKLM changes by itself: $(hklm_changes)"
local_app_data=$(timeout 60 wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')
for_whom HKCU
at "$local_app_data\\Programs\\Vorlix Server"
timeout 120 wine 'C:\installers\current.exe' /S /CurrentUser || fail "the installer for the user failed (status $?)"
timeout 60 wineserver -w || fail "the installer's processes did not end"
check_installed
[ "${shortcuts#*/Start Menu/}" != "$shortcuts" ] && [ "${shortcuts#"$programs"}" = "$shortcuts" ] ||
    fail "the user's Start menu entry is in the Start menu of all users: $shortcuts"
[ -z "$(hklm_changes)" ] || fail "installing for the user alone changed HKLM: $(hklm_changes)"
echo "installed for the user alone: in $windows_folder, registered in HKCU, HKLM untouched"
quiet=$(timeout 60 wine reg query "$key" /v QuietUninstallString 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
[ "$quiet" = "\"$windows_folder\\Uninstall.exe\" /S _?=$windows_folder" ] ||
    fail "the user's registered silent uninstall is: $quiet"
temp_before=$(temp_entries)
verbatim "$quiet" || fail "the user's silent uninstall ended with status $?"
check_uninstalled
[ -z "$(hklm_changes)" ] || fail "uninstalling for the user alone changed HKLM: $(hklm_changes)"
echo "uninstalled for the user alone: nothing left, HKLM untouched"
for_whom HKLM

# A folder and a temporary folder with accents, which a script of the uninstaller's, read by cmd
# in another code page than it was written in, would not find: uninstalled in place with the
# registered silent command, and handed over to a copy in the temporary folder, nothing left.
old_temp=$(timeout 60 wine cmd /c echo %TEMP% | tr -d '\r')
set_temp() {
    for variable in TEMP TMP; do
        timeout 60 wine reg add 'HKCU\Environment' /v "$variable" /t REG_SZ /d "$1" /f >/dev/null 2>&1 ||
            fail "could not set $variable"
    done
    temp=$(timeout 60 winepath -u "$1" | tr -d '\r')
    mkdir -p "$temp"
}
set_temp 'C:\Tëmp_Vörlix'
# (cmd writes the ANSI code page.)
[ "$(timeout 60 wine cmd /c echo %TEMP% | tr -d '\r' | iconv -f CP1252 -t UTF-8)" = 'C:\Tëmp_Vörlix' ] ||
    fail "TEMP is not C:\\Tëmp_Vörlix"
at 'C:\Vörlix_Tëst'
for road in "in place" "handed over"; do
    temp_before=$(temp_entries)
    timeout 120 wine 'C:\installers\current.exe' /S '/D=C:\Vörlix_Tëst' || fail "the installer failed (status $?)"
    timeout 60 wineserver -w || fail "the installer's processes did not end"
    [ "$(installed_files)" = "./LICENSE.txt ./README.txt ./Uninstall.exe ./Vorlix_Server_Project.exe " ] ||
        fail "$windows_folder holds $(installed_files)"
    if [ "$road" = "in place" ]; then
        # As the registration writes it; the folder has no space, so Wine passes it as it is.
        timeout 120 wine "$windows_folder\\Uninstall.exe" /S "_?=$windows_folder" || fail "the silent uninstall ended with status $?"
    else
        timeout 120 wine "$windows_folder\\Uninstall.exe" /S || fail "the uninstaller ended with status $?"
    fi
    timeout 60 wineserver -w || fail "the uninstaller's processes did not end"
    check_uninstalled
    echo "uninstalled from $windows_folder ($road) with TEMP in C:\\Tëmp_Vörlix: nothing left"
done
set_temp "$old_temp"

# One installer at a time. While one shows its pages, another, silent, gives up with status 2 and
# makes nothing; one with its pages says that Setup is already running.
at 'C:\Program Files\Vorlix Server'
before=$(installation)
timeout 300 wine 'C:\installers\current.exe' &
first_pid=$!
wait_for 60 shown setup_window || fail "the first installer's window was not shown"
gives_up "a second installer while the first shows its pages" 'C:\installers\current.exe' /S '/D=C:\Elsewhere'
# A message box, unowned before the installer's own window shows, has the installer's title: it is
# whichever window of that title the first installer's pages were not.
setup_windows() { xdotool search --onlyvisible --name '^Vorlix Server Setup$' 2>/dev/null | sort; }
first_windows=$(setup_windows)
setup_message() { comm -13 <(echo "$first_windows") <(setup_windows) | head -n 1 | grep .; }
timeout 120 wine 'C:\installers\current.exe' &
second_pid=$!
wait_for 60 shown setup_message || fail "the second installer did not say that Setup is already running"
press "$(setup_message)" Return
status=0
wait "$second_pid" || status=$?
[ "$status" -eq 2 ] || fail "the second installer ended with status $status"
echo "a second installer while one runs: status 2, nothing made; with its pages, it says so"
# The first cancelled: Escape, and Yes to the question whether to quit.
wait_for 60 eval '! kill -0 $first_pid 2>/dev/null || { press "$(setup_message || setup_window)" "$(shown setup_message && echo Return || echo Escape)" 2>/dev/null; sleep 0.5; false; }' ||
    fail "the first installer did not end when cancelled"
wait "$first_pid" || true
timeout 60 wineserver -w || fail "the installers' processes did not end"
[ "$(installation)" = "$before" ] || fail "the cancelled installer changed something"

# Two started at once, into two folders: one installation, one entry.
second=$(timeout 60 winepath -u 'C:\Second' | tr -d '\r')
timeout 120 wine 'C:\installers\current.exe' /S '/D=C:\Elsewhere' &
first_pid=$!
timeout 120 wine 'C:\installers\current.exe' /S '/D=C:\Second' &
second_pid=$!
statuses=""
for pid in $first_pid $second_pid; do
    status=0
    wait "$pid" || status=$?
    statuses+=" $status"
done
timeout 60 wineserver -w || fail "the installers' processes did not end"
[ "$statuses" = " 0 2" ] || [ "$statuses" = " 2 0" ] || [ "$statuses" = " 0 0" ] ||
    fail "two installers at once ended with statuses$statuses"
if [ -e "$elsewhere" ]; then at 'C:\Elsewhere'; else at 'C:\Second'; fi
check_installed
[ ! -e "$elsewhere" ] || [ ! -e "$second" ] || fail "two installers at once made two folders"
echo "two installers at once (statuses$statuses): one installation, in $windows_folder, one entry"

# Installing elsewhere while the installed program runs: the old installation's uninstaller gives
# up, and so does the installer, with status 2, making nothing.
timeout 300 wine "$windows_folder\\Vorlix_Server_Project.exe" &
program_pid=$!
wait_for 60 mapped Vorlix_Server_Form || fail "the server window was not shown"
server=$(xdotool search --onlyvisible --name '^Vorlix_Server_Form$' | head -n 1)
before=$(installation)
gives_up "installing elsewhere while the program runs" 'C:\installers\current.exe' /S '/D=C:\Third'
echo "installing elsewhere while the program runs: status 2, its installation as it was, no new folder"
close_server
wait "$program_pid" || fail "the program ended with status $?"
program_pid=

# An older version over a newer one: asked, and so refused silently, with status 2, making
# nothing.
gives_up "the earlier version over the current one" 'C:\installers\earlier.exe' /S
gives_up "the earlier version over the current one elsewhere" 'C:\installers\earlier.exe' /S '/D=C:\Third'
[ "$(version)" = "$current" ] || fail "the registered version is $(version) after a refused downgrade"
echo "the earlier version silently over the current one: refused with status 2, nothing changed"

verbatim "\"$windows_folder\\Uninstall.exe\" /S _?=$windows_folder" || fail "the silent uninstall ended with status $?"
temp_before=$(temp_entries)
check_uninstalled
echo "PASS in $((SECONDS - start)) s"

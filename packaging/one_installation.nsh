; One installation, and nothing left once it is uninstalled.
;
; The installer records its folder (${VORLIX_INSTALL_KEY} in HKLM or HKCU, as install_scope.nsh
; chose); a later run, of this version or another, offers that folder on its directory page, and a
; silent run without /D= installs there. Given another folder (/D=, or chosen on the page), it
; first removes the installation it finds, through that installation's own uninstaller, so that
; one installation and one entry remain. An older version over a newer one asks first.
;
; NSIS's uninstaller cannot remove its own file while it runs: run as a person runs it, it hands
; over to a copy of itself in the temporary folder; run in place (_?=<folder>), it stays in its
; folder. Either way it ends by starting a small hidden script that waits for it to end, then
; removes its file, its folder if empty, and itself.

!include LogicLib.nsh
!include WordFunc.nsh

; VORLIX_INSTALL_KEY and VORLIX_UNINSTALL_KEY are defined by CMake.

; A newer version installed: the user is asked whether to replace it; a silent run refuses, with
; status 2, changing nothing.
Function VorlixNoSilentDowngrade
  ReadRegStr $0 SHCTX "${VORLIX_UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 == ""
    Return
  ${EndIf}
  ${VersionCompare} $0 "${VERSION}" $1
  ${If} $1 != 1
    Return
  ${EndIf}
  ${If} ${Cmd} `MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "Vorlix Server $0 is installed, a newer version than this one (${VERSION}).$\n$\nReplace it with the older version ${VERSION}?" /SD IDNO IDNO`
    SetErrorLevel 2
    Abort "Vorlix Server $0 is newer than ${VERSION}: nothing was changed."
  ${EndIf}
FunctionEnd

; The installation folder that another run recorded, other than $INSTDIR, is uninstalled.
Function VorlixOneInstallation
  ReadRegStr $0 SHCTX "${VORLIX_INSTALL_KEY}" ""
  ${If} $0 == ""
  ${OrIf} $0 == $INSTDIR
  ${OrIfNot} ${FileExists} "$0\Uninstall.exe"
    Return
  ${EndIf}
  DetailPrint "Removing the installation in $0"
  ; Waited for in place; status 2 if its program runs, which changes nothing.
  ClearErrors
  ExecWait '"$0\Uninstall.exe" /S _?=$0' $1
  ${If} ${Errors}
  ${OrIf} $1 != 0
    SetErrorLevel 2
    Abort "The installation in $0 could not be removed: nothing was changed."
  ${EndIf}
  ; It has ended: its own file can go now.
  Delete "$0\Uninstall.exe"
  RMDir "$0"
FunctionEnd

; The folder, for the next run; and the uninstall entry that Apps & features shows, which says
; where the installation is, how large, and how to uninstall it silently and wait: in place, with
; _?= last and the folder after it unquoted (NSIS takes the rest of the command line as it stands;
; quoted, it is not recognised and the uninstaller hands over and returns).
Function VorlixRecordInstallation
  WriteRegStr SHCTX "${VORLIX_INSTALL_KEY}" "" "$INSTDIR"
  WriteRegStr SHCTX "${VORLIX_UNINSTALL_KEY}" "DisplayName" "${VORLIX_DISPLAY_NAME}"
  WriteRegStr SHCTX "${VORLIX_UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${VORLIX_UNINSTALL_KEY}" "Publisher" "${VORLIX_PUBLISHER}"
  WriteRegStr SHCTX "${VORLIX_UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${VORLIX_PROGRAM_FILE}"
  WriteRegStr SHCTX "${VORLIX_UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${VORLIX_UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${VORLIX_UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${VORLIX_UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${VORLIX_UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as the files packed add up.
  SectionGetSize 0 $0
  WriteRegDWORD SHCTX "${VORLIX_UNINSTALL_KEY}" "EstimatedSize" $0
FunctionEnd

; The uninstaller's own file and folder, removed once it has ended: always when it has uninstalled;
; when it has not (given up, or cancelled), only a hand-over copy, not the installation's own.
Function un.onUninstSuccess
  Call un.VorlixRemoveUninstaller
FunctionEnd

Function un.onUninstFailed
  Call un.VorlixRemoveHandOverCopy
FunctionEnd

!define MUI_CUSTOMFUNCTION_UNABORT un.VorlixRemoveHandOverCopy

Function un.VorlixRemoveHandOverCopy
  ${If} $EXEDIR != $INSTDIR
    Call un.VorlixRemoveUninstaller
  ${EndIf}
FunctionEnd

Function un.VorlixRemoveUninstaller
  GetTempFileName $0
  Delete $0
  StrCpy $0 "$0.cmd"
  FileOpen $1 $0 w
  ; The script names no path: FileWrite writes the ANSI code page and cmd reads a script in the
  ; OEM one, so a folder such as C:\Vörlix would not survive. The uninstaller (%1) and its folder
  ; (%2) come as arguments, which reach cmd as they are; the script's own path (%0), likewise.
  ; From its own folder: a folder that is the current one cannot be removed.
  FileWrite $1 '@echo off$\r$\ncd /d "%~dp0"$\r$\nset tries=0$\r$\n:again$\r$\n'
  FileWrite $1 'del /F /Q "%~1" >nul 2>&1$\r$\n'
  FileWrite $1 'if not exist "%~1" goto gone$\r$\n'
  FileWrite $1 "set /a tries+=1$\r$\nif %tries% geq 120 goto gone$\r$\n"
  FileWrite $1 "ping -n 2 127.0.0.1 >nul$\r$\ngoto again$\r$\n:gone$\r$\n"
  FileWrite $1 'rmdir "%~2" >nul 2>&1$\r$\ndel "%~f0"$\r$\n'
  FileClose $1
  ; Started in the temporary folder, not in the one to remove.
  SetOutPath $TEMP
  ExecShell "open" "$0" '"$EXEPATH" "$EXEDIR"' SW_HIDE
FunctionEnd

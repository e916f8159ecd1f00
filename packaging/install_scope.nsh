; For whom the program is installed, as Windows users expect to choose:
;   for me:       %LOCALAPPDATA%\Programs\Vorlix Server, registered in HKCU, the user's own Start
;                 menu; no administrator needed, and nothing in HKLM read or written;
;   for everyone: Program Files\Vorlix Server, registered in HKLM, the Start menu of all users;
;                 only an administrator's installer may.
; Silently: /CurrentUser or /AllUsers (before /D=, which comes last). Without either, the scope of
; the installation already there, else for everyone where the installer may, else for me.

!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

; 1: for everyone; 0: for me.
Var VorlixAllUsers
Var VorlixMayInstallForAll
; 1 when /D= gave the folder, which the choice then leaves as it is.
Var VorlixFolderGiven
Var VorlixForMe
Var VorlixForEveryone

Function VorlixChooseScope
  ; No InstallDir: $INSTDIR holds a folder here only when /D= gave one.
  ${If} $INSTDIR == ""
    StrCpy $VorlixFolderGiven 0
  ${Else}
    StrCpy $VorlixFolderGiven 1
  ${EndIf}
  StrCpy $VorlixMayInstallForAll 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $VorlixMayInstallForAll 1
  ${EndIf}

  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/CurrentUser" $2
  ${IfNot} ${Errors}
    StrCpy $VorlixAllUsers 0
  ${Else}
    ClearErrors
    ${GetOptions} $1 "/AllUsers" $2
    ${IfNot} ${Errors}
      StrCpy $VorlixAllUsers 1
    ${Else}
      ReadRegStr $0 HKCU "${VORLIX_INSTALL_KEY}" ""
      ${If} $0 != ""
        StrCpy $VorlixAllUsers 0
      ${Else}
        StrCpy $VorlixAllUsers $VorlixMayInstallForAll
      ${EndIf}
    ${EndIf}
  ${EndIf}

  ${If} $VorlixAllUsers = 1
  ${AndIf} $VorlixMayInstallForAll = 0
    MessageBox MB_OK|MB_ICONSTOP "Installing Vorlix Server for everyone needs an administrator.$\n$\nRun the installer as an administrator, or install it for yourself alone." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Call VorlixApplyScope
FunctionEnd

; The shell folders and SHCTX of the scope chosen, and its folder: the one its installation was
; recorded in, else the scope's usual one.
Function VorlixApplyScope
  ${If} $VorlixAllUsers = 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ${If} $VorlixFolderGiven = 1
    Return
  ${EndIf}
  ReadRegStr $INSTDIR SHCTX "${VORLIX_INSTALL_KEY}" ""
  ${If} $INSTDIR != ""
    Return
  ${EndIf}
  ${If} $VorlixAllUsers = 1
    StrCpy $INSTDIR "$PROGRAMFILES64\${VORLIX_FOLDER_NAME}"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${VORLIX_FOLDER_NAME}"
  ${EndIf}
FunctionEnd

Function VorlixScopePage
  !insertmacro MUI_HEADER_TEXT "Choose Users" "Choose for whom to install Vorlix Server."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "Install Vorlix Server for yourself alone, or for everyone who uses this computer."
  Pop $0
  ${NSD_CreateRadioButton} 10u 32u -10u 12u "For &me only (no administrator rights needed)"
  Pop $VorlixForMe
  ${NSD_CreateRadioButton} 10u 50u -10u 12u "For &everyone who uses this computer (needs an administrator)"
  Pop $VorlixForEveryone
  ${If} $VorlixMayInstallForAll = 0
    EnableWindow $VorlixForEveryone 0
  ${EndIf}
  ${If} $VorlixAllUsers = 1
    ${NSD_Check} $VorlixForEveryone
  ${Else}
    ${NSD_Check} $VorlixForMe
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function VorlixScopePageLeave
  ${NSD_GetState} $VorlixForEveryone $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $VorlixAllUsers 1
  ${Else}
    StrCpy $VorlixAllUsers 0
  ${EndIf}
  Call VorlixApplyScope
FunctionEnd

; The uninstaller's scope is the one whose record names its folder: the user's, else everyone's.
Function un.VorlixFindScope
  ReadRegStr $0 HKCU "${VORLIX_INSTALL_KEY}" ""
  ${If} $0 != ""
    ; The folder as _?= gave it may be written in short names.
    System::Call 'kernel32::GetLongPathNameW(w r0, w .r1, i ${NSIS_MAX_STRLEN}) i .r3'
    System::Call 'kernel32::GetLongPathNameW(w "$INSTDIR", w .r2, i ${NSIS_MAX_STRLEN}) i .r3'
    ${If} $1 == $2
    ${AndIf} $1 != ""
      SetShellVarContext current
      Return
    ${EndIf}
  ${EndIf}
  SetShellVarContext all
FunctionEnd

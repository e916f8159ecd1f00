; Installing over the program or uninstalling it while it runs: Windows keeps a running program's
; file locked, so it could be neither replaced nor removed, and an uninstaller going on regardless
; would leave the program behind without its uninstall entry. So the installer and the uninstaller
; first make sure that the installed program is not running, by its file: they ask the user to
; close it (Retry) or give up (Cancel). A silent run gives up at once. Giving up leaves the
; installation as it was and ends with exit code 2 (an uninstaller's, when waited for with
; _?=<folder>: otherwise it hands over to a copy of itself and returns at once).

!include LogicLib.nsh

; The installed program: VORLIX_PROGRAM_FILE, its file name, is defined by CMake.
!define VORLIX_PROGRAM "$INSTDIR\${VORLIX_PROGRAM_FILE}"

!macro VorlixAskToClose
  ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Vorlix Server is running.$\n$\nClose it, then choose Retry, or choose Cancel to leave it as it is." /SD IDCANCEL IDCANCEL`
    SetErrorLevel 2
    Abort "Vorlix Server is running: nothing was changed."
  ${EndIf}
!macroend

; Before the files are written: the program's file can be opened for writing.
Function VorlixProgramClosed
  ${Do}
    ${IfNot} ${FileExists} "${VORLIX_PROGRAM}"
      Return
    ${EndIf}
    ClearErrors
    FileOpen $0 "${VORLIX_PROGRAM}" a
    ${IfNot} ${Errors}
      FileClose $0
      Return
    ${EndIf}
    !insertmacro VorlixAskToClose
  ${Loop}
FunctionEnd

; Before anything is removed: the program's file goes first, or nothing does.
Function un.VorlixRemoveProgram
  ${Do}
    ClearErrors
    Delete "${VORLIX_PROGRAM}"
    ${IfNot} ${Errors}
      Return
    ${EndIf}
    !insertmacro VorlixAskToClose
  ${Loop}
FunctionEnd

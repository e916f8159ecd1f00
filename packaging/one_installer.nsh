; One installer at a time: two run at once, into two folders, would each find no installation
; elsewhere and make two. The first holds a named mutex until it ends; a second one, of any
; version and for either scope, says so and ends with status 2, having changed nothing.

!include LogicLib.nsh

!define VORLIX_SETUP_MUTEX "Global\Vorlix Server Setup"
!define VORLIX_ERROR_ALREADY_EXISTS 183

Function VorlixOnlyInstaller
  ; The handle stays open until the installer ends, which releases it.
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${VORLIX_SETUP_MUTEX}") p .r0 ?e'
  Pop $1
  ${If} $0 P= 0
  ${OrIf} $1 = ${VORLIX_ERROR_ALREADY_EXISTS}
    MessageBox MB_OK|MB_ICONEXCLAMATION "Vorlix Server Setup is already running.$\n$\nFinish it, then run this one again if you still need to." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

; SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The installer for Windows: the program for every user of the computer, a
; Start-menu entry, an uninstaller in "Apps & Features". Run with /S it asks
; nothing (for rolling out to a whole computer room); /D=folder, given last,
; chooses another folder.
; makensis -DVERSION=… -DSTAGE=folder -DICON=file.ico -DOUTFILE=setup.exe
; A 64-bit installer for a 64-bit program: it also runs where Windows has no
; 32-bit subsystem.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define PRODUCT "Raumabbildungen"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The lesson files: "*.raum" opens with the program, shown with its icon.
!define LESSON_TYPE "Raumabbildungen.Lektion"
!define SHCNE_ASSOCCHANGED 0x08000000

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "Software\${PRODUCT}" "InstallDir"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installation von ${PRODUCT}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "2026 Raumabbildungen contributors, GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\raumabbildungen.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LIESMICH.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\Lizenzen\Raumabbildungen-GPL-3.0-or-later.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Programm"
  SetOutPath "$INSTDIR"
  File "${STAGE}\raumabbildungen.exe"
  File "${STAGE}\LIESMICH.txt"
  SetOutPath "$INSTDIR\Lizenzen"
  File "${STAGE}\Lizenzen\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\raumabbildungen.exe" "" \
    "$INSTDIR\raumabbildungen.exe" 0 SW_SHOWNORMAL "" "Abbildungen im Raum: Spiegelungen, Streckungen, Drehungen"

  WriteRegStr HKLM "Software\${PRODUCT}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Raumabbildungen-Team"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\raumabbildungen.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  WriteRegStr HKLM "Software\Classes\.raum" "" "${LESSON_TYPE}"
  WriteRegStr HKLM "Software\Classes\.raum" "Content Type" "application/x-raumabbildungen-lektion"
  WriteRegStr HKLM "Software\Classes\${LESSON_TYPE}" "" "Lektion von ${PRODUCT}"
  WriteRegStr HKLM "Software\Classes\${LESSON_TYPE}\DefaultIcon" "" "$INSTDIR\raumabbildungen.exe,0"
  WriteRegStr HKLM "Software\Classes\${LESSON_TYPE}\shell\open\command" "" '"$INSTDIR\raumabbildungen.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\raumabbildungen.exe"
  Delete "$INSTDIR\LIESMICH.txt"
  Delete "$INSTDIR\Lizenzen\*.txt"
  RMDir "$INSTDIR\Lizenzen"
  Delete "$INSTDIR\Deinstallieren.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${PRODUCT}"
  DeleteRegKey HKLM "Software\Classes\${LESSON_TYPE}"
  ; ".raum" only while it still names the lessons: another program may
  ; have taken it since.
  ReadRegStr $0 HKLM "Software\Classes\.raum" ""
  StrCmp $0 "${LESSON_TYPE}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.raum"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

; The Windows installer of 青鸾片台, in Simplified Chinese (English on a Windows whose language is not
; Chinese): the licences, for all users (Program Files, with administrator rights) or for the current
; user only (%LOCALAPPDATA%\Programs, without them), a Start-menu entry and a desktop shortcut if chosen,
; "run now" at the end, and an uninstaller listed under the system's installed programs.
;
; The installer writes the list of the files and folders it made into uninstall.lst; the uninstaller
; removes exactly those (and folders only when empty), so that other files in the chosen folder stay.
; A file of that name that the installer did not put there is overwritten only when the user agrees. A
; running copy of the program is noticed before anything is changed, and the user asked to close it.
; Without the portable marker the program keeps its settings under %APPDATA%\pianta and its cache in
; %LOCALAPPDATA%\pianta\cache; the uninstaller asks whether to remove them too (the settings stay unless
; chosen; /RemoveSettings chooses them for a silent uninstall).
;
; makensis -INPUTCHARSET UTF8 -DVERSION=x.y -DFILES=folder -DFILE_LIST=files.nsh -DLICENSE_TEXT=licence.txt
;          -DOUTFILE=setup.exe -DICON=pianta.ico pianta.nsi
; FILE_LIST (written by windows-pack.sh) defines PiantaFolders and PiantaFiles, which call
; PiantaFolder / PiantaFile with each path relative to FILES, and PiantaFoldersDeepestFirst.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all

!define APPNAME "青鸾片台"
!define PUBLISHER "The Pianta developers"
!define HOMEPAGE "https://pianta.github.io/"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\pianta"
!define FILE_LIST_NAME "uninstall.lst"

; For all users or for the current user: administrator rights are asked for when the user has them, and
; the choice is offered on a page of its own (and on the command line: /AllUsers, /CurrentUser).
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "pianta"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include "${FILE_LIST}"

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${APPNAME} ${VERSION}"

; setup.exe's version resource: what Explorer's properties and the system's installed programs show.
VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${APPNAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${APPNAME} ${VERSION} 安装程序"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=0 "OriginalFilename" "pianta-${VERSION}-setup.exe"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE_TEXT}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\pianta.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one a Windows in another language gets.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString SectionProgram ${LANG_SIMPCHINESE} "${APPNAME}（必需）"
LangString SectionProgram ${LANG_ENGLISH} "${APPNAME} (required)"
LangString SectionStartMenu ${LANG_SIMPCHINESE} "开始菜单项"
LangString SectionStartMenu ${LANG_ENGLISH} "Start-menu entry"
LangString SectionDesktop ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString SectionDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString SectionUnSettings ${LANG_SIMPCHINESE} "设置和记录（config.ini、搜索历史、标记）"
LangString SectionUnSettings ${LANG_ENGLISH} "Settings (config.ini, search history, marks)"
LangString SectionUnCache ${LANG_SIMPCHINESE} "缓存（网页、海报）"
LangString SectionUnCache ${LANG_ENGLISH} "Cache (pages, posters)"
LangString Running ${LANG_SIMPCHINESE} "${APPNAME}正在运行（$R9 正在使用中）。$\r$\n$\r$\n请先退出程序（托盘图标菜单中的“退出”），然后点“重试”。"
LangString Running ${LANG_ENGLISH} "${APPNAME} is running ($R9 is in use).$\r$\n$\r$\nPlease quit it (Exit in the tray icon's menu), then choose Retry."
LangString NotOurs ${LANG_SIMPCHINESE} "安装文件夹中已有下列文件，它们不是本安装程序安装的：$\r$\n$R8$\r$\n覆盖这些文件吗？选“否”可另选一个文件夹。"
LangString NotOurs ${LANG_ENGLISH} "The folder already holds these files, which this installer did not put there:$\r$\n$R8$\r$\nOverwrite them? Choose No to choose another folder."
LangString NotOursSilent ${LANG_SIMPCHINESE} "安装文件夹中已有不是本安装程序安装的同名文件，未安装。"
LangString NotOursSilent ${LANG_ENGLISH} "The folder holds files of the same names that this installer did not put there: nothing was installed."
LangString OldVersionFailed ${LANG_SIMPCHINESE} "无法卸载安装文件夹中的旧版本，未安装。"
LangString OldVersionFailed ${LANG_ENGLISH} "The earlier version in the folder could not be uninstalled: nothing was installed."

Var FileList
Var Conflicts

Function .onInit
  ; MultiUser chooses the folder of the install mode: a folder given with /D stays the folder.
  StrCpy $R0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $R0 != ""
    StrCpy $INSTDIR $R0
  ${EndIf}
  ; Chinese on a Windows in any Chinese language (primary language 0x04), else English.
  System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
  IntOp $0 $0 & 0x3FF
  ${If} $0 = 4
    StrCpy $LANGUAGE ${LANG_SIMPCHINESE}
  ${Else}
    StrCpy $LANGUAGE ${LANG_ENGLISH}
  ${EndIf}
FunctionEnd


; Waits, asking the user, until FILE (in $R9) can be opened for writing: a running program holds its
; .exe and DLLs. Cancel ends the installer or uninstaller before anything is changed.
!macro WaitUntilFree UN
Function ${UN}WaitUntilFree
  ${Do}
    ${IfNot} ${FileExists} "$R9"
      Return
    ${EndIf}
    ClearErrors
    FileOpen $0 "$R9" a
    ${IfNot} ${Errors}
      FileClose $0
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 3
    Quit
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro WaitUntilFree ""
!insertmacro WaitUntilFree "un."

; The files this installer would write that are already in the folder and are not from an install of
; this program there: in $R8, one a line; empty when none.
!macro CheckNotOurs PATH
  ${If} ${FileExists} "$INSTDIR\${PATH}"
    StrCpy $R8 "$R8${PATH}$\r$\n"
  ${EndIf}
!macroend
!macro CheckRunning PATH
  StrCpy $R9 "$INSTDIR\${PATH}"
  Call WaitUntilFree
!macroend

Function FindConflicts
  StrCpy $R8 ""
  ; An earlier install of this program there is uninstalled first: its files are its own.
  ${If} ${FileExists} "$INSTDIR\${FILE_LIST_NAME}"
  ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
    Return
  ${EndIf}
  ; One from before the list was written: the uninstall entry names the folder.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
  ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
    Return
  ${EndIf}
  !define PiantaFile CheckNotOurs
  !insertmacro PiantaFiles
  !undef PiantaFile
FunctionEnd

Function CheckFolder
  Call FindConflicts
  ${If} $R8 != ""
    MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(NotOurs)" IDYES +2
    Abort
    StrCpy $Conflicts "accepted"
  ${EndIf}
FunctionEnd

!macro InstallFolder PATH
  CreateDirectory "$INSTDIR\${PATH}"
!macroend
!macro RecordFolder PATH
  FileWrite $FileList "D ${PATH}$\r$\n"
!macroend
!macro InstallFile PATH
  File "/oname=$INSTDIR\${PATH}" "${FILES}\${PATH}"
  FileWrite $FileList "F ${PATH}$\r$\n"
!macroend

Section "$(SectionProgram)" SectionProgram
  SectionIn RO
  ; A running copy holds the files of an earlier install.
  !define PiantaFile CheckRunning
  !insertmacro PiantaFiles
  !undef PiantaFile
  ; An earlier install of this program in the folder is uninstalled first (the settings and the cache
  ; stay), so that files it had and this version has not do not stay behind.
  ${If} ${FileExists} "$INSTDIR\${FILE_LIST_NAME}"
  ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
    CopyFiles /SILENT "$INSTDIR\uninstall.exe" "$PLUGINSDIR\old-uninstall.exe"
    ExecWait '"$PLUGINSDIR\old-uninstall.exe" /S /Upgrade _?=$INSTDIR' $0
    ${If} $0 != 0
      MessageBox MB_OK|MB_ICONSTOP "$(OldVersionFailed)" /SD IDOK
      SetErrorLevel 4
      Quit
    ${EndIf}
  ${EndIf}
  ${If} $Conflicts != "accepted"
    Call FindConflicts
    ${If} $R8 != ""
      ${IfNot} ${Silent}
        MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(NotOurs)" IDYES accepted
      ${EndIf}
      MessageBox MB_OK|MB_ICONSTOP "$(NotOursSilent)" /SD IDOK
      SetErrorLevel 5
      Quit
      accepted:
    ${EndIf}
  ${EndIf}

  CreateDirectory "$INSTDIR"
  ClearErrors
  FileOpen $FileList "$INSTDIR\${FILE_LIST_NAME}" w
  ${If} ${Errors}
    Abort
  ${EndIf}
  FileWrite $FileList "M $MultiUser.InstallMode$\r$\n"
  !define PiantaFolder InstallFolder
  !insertmacro PiantaFolders
  !undef PiantaFolder
  !define PiantaFile InstallFile
  !insertmacro PiantaFiles
  !undef PiantaFile
  !define PiantaFolder RecordFolder
  !insertmacro PiantaFoldersDeepestFirst
  !undef PiantaFolder
  FileClose $FileList
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APPNAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pianta.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "$(SectionStartMenu)" SectionStartMenu
  CreateShortCut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\pianta.exe"
SectionEnd

Section "$(SectionDesktop)" SectionDesktop
  CreateShortCut "$DESKTOP\${APPNAME}.lnk" "$INSTDIR\pianta.exe"
SectionEnd

; The uninstaller: the files and folders uninstall.lst names, each a path inside the install folder.
Var Line
Var Kind
Var Path

; Reads the next entry of the open list $FileList into $Kind ("F" a file, "D" a folder, "M" the install
; mode, "?" one refused) and $Path; $Kind is empty at the list's end.
Function un.ReadEntry
  StrCpy $Kind ""
  ClearErrors
  FileRead $FileList $Line
  IfErrors 0 +2
    Return
  ; The line without its CR LF.
  ${Do}
    StrCpy $0 $Line 1 -1
    ${If} $0 == "$\r"
    ${OrIf} $0 == "$\n"
      StrCpy $Line $Line -1
    ${Else}
      ${ExitDo}
    ${EndIf}
  ${Loop}
  StrCpy $Kind $Line 1
  StrCpy $Path $Line "" 2
  ; Nothing outside the install folder: no drive, no parent folder, no leading separator.
  StrCpy $0 $Path 1
  ${UnStrStr} $1 $Path ":"
  ${UnStrStr} $2 $Path ".."
  ${If} $Path == ""
  ${OrIf} $0 == "\"
  ${OrIf} $0 == "/"
  ${OrIf} $1 != ""
  ${OrIf} $2 != ""
    StrCpy $Kind "?"
  ${EndIf}
FunctionEnd

Section "un.$(SectionProgram)" SectionUnProgram
  SectionIn RO
  ClearErrors
  FileOpen $FileList "$INSTDIR\${FILE_LIST_NAME}" r
  ${If} ${Errors}
    ; Not an install this uninstaller knows: nothing is removed from the folder.
    Goto entries
  ${EndIf}
  ; First, while nothing is changed yet: a running copy holds its files.
  ${Do}
    Call un.ReadEntry
    ${If} $Kind == ""
      ${ExitDo}
    ${EndIf}
    ${If} $Kind == "F"
      StrCpy $R9 "$INSTDIR\$Path"
      Call un.WaitUntilFree
    ${EndIf}
  ${Loop}
  FileSeek $FileList 0 SET
  ${Do}
    Call un.ReadEntry
    ${If} $Kind == ""
      ${ExitDo}
    ${EndIf}
    ${If} $Kind == "F"
      Delete "$INSTDIR\$Path"
    ${ElseIf} $Kind == "D"
      ; Only when empty: a folder the user keeps files in stays with them.
      RMDir "$INSTDIR\$Path"
    ${EndIf}
  ${Loop}
  FileClose $FileList
  Delete "$INSTDIR\${FILE_LIST_NAME}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  entries:
  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  Delete "$DESKTOP\${APPNAME}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; The user's own files: those of the user who uninstalls.
Section /o "un.$(SectionUnSettings)" SectionUnSettings
  SetShellVarContext current
  RMDir /r "$APPDATA\pianta"
  ${If} $MultiUser.InstallMode == "AllUsers"
    SetShellVarContext all
  ${EndIf}
SectionEnd

Section "un.$(SectionUnCache)" SectionUnCache
  SetShellVarContext current
  RMDir /r "$LOCALAPPDATA\pianta\cache"
  RMDir "$LOCALAPPDATA\pianta"
  ; Where earlier versions kept it.
  RMDir /r "$LOCALAPPDATA\cache\pianta"
  RMDir "$LOCALAPPDATA\cache"
  ${If} $MultiUser.InstallMode == "AllUsers"
    SetShellVarContext all
  ${EndIf}
SectionEnd

; After the sections: it selects one of them.
Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
  IntOp $0 $0 & 0x3FF
  ${If} $0 = 4
    StrCpy $LANGUAGE ${LANG_SIMPCHINESE}
  ${Else}
    StrCpy $LANGUAGE ${LANG_ENGLISH}
  ${EndIf}
  ${un.GetParameters} $0
  ClearErrors
  ${un.GetOptions} $0 "/RemoveSettings" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionUnSettings}
  ${EndIf}
  ; Run by the installer of a newer version: the user's settings and cache stay.
  ClearErrors
  ${un.GetOptions} $0 "/Upgrade" $1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SectionUnSettings}
    !insertmacro UnselectSection ${SectionUnCache}
  ${EndIf}
FunctionEnd

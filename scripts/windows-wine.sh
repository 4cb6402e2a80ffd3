# Sourced by the Windows scripts before they run anything under Wine: quiet, without the Mono and Gecko
# installers, and without Wine's menu builder, which would otherwise write .desktop entries, menus and
# icons for every program a prefix "installs" into the real home folder (~/.local/share, ~/.config/menus),
# pointing at prefixes that are deleted afterwards. Without Wine's debugger a crash ends the program at
# once, after Wine's one-line report, instead of leaving it waiting in the debugger.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"

# Makes a new prefix in $WINEPREFIX, with folders of its own (wine_own_folders).
wine_new_prefix() {
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  wine_own_folders
}

# Wine links a prefix's Desktop, Documents, Downloads, Music, Pictures and Videos (the user's and the
# public ones) to the real home folder: they become folders of the prefix, so that what a program puts
# on its desktop (a shortcut) stays in the prefix.
wine_own_folders() {
  local link
  for link in "$WINEPREFIX/drive_c/users/$(id -un)"/* "$WINEPREFIX/drive_c/users/Public"/*; do
    [ -L "$link" ] || continue
    rm "$link"
    mkdir "$link"
  done
}

# The folders of the home folder where Wine's menu builder writes.
wine_menu_folders=("$HOME/.local/share/applications" "$HOME/.local/share/desktop-directories"
                   "$HOME/.local/share/icons" "$HOME/.local/share/mime" "$HOME/.config/menus")

# Fails, naming them, when files of Wine's menu builder, or shortcuts, appeared in the home folder after
# STAMP_FILE was made.
#   check_no_wine_menu_entries STAMP_FILE
check_no_wine_menu_entries() {
  local made
  # Its entries are under applications/wine/, its menus and folders named wine-*, its icons named
  # <4 hex digits>_<program>.<index>.png.
  made=$(find "${wine_menu_folders[@]}" -newer "$1" -regextype posix-extended \( -path '*/applications/wine/*' \
    -o -name 'wine-*' -o -regex '.*/[0-9A-F]{4}_[^/]*\.[0-9]+\.(png|xpm)' \) 2>/dev/null || true)
  # And what a program would have put on a desktop linked to the home folder.
  made+=$(find "$HOME" -maxdepth 1 -newer "$1" -name '*.lnk' 2>/dev/null || true)
  if [ -n "$made" ]; then
    echo "Wine wrote menu entries into the home folder:" >&2
    echo "$made" >&2
    return 1
  fi
}

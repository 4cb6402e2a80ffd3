#!/usr/bin/env bash
# A first run of the zip's pianta.exe under Wine, as a user makes it, on the X display it is given
# (windows-try.sh runs it inside xvfb-run): the start-up explanation is closed, the first-run settings
# page filled in and saved, the page closed and the first category chosen; a screenshot of the listing is
# kept. The checks of what the run left behind are windows-try.sh's.
#   windows-try-session.sh PIANTA_EXE SITE SCREENSHOT
set -euo pipefail
exe=$1
site=$2
screenshot=$3

# How long the window may take to appear, and how long a listing may take to come.
appear_seconds=60
listing_seconds=10

wine "$exe" --site "$site" --forum "$site" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# The main window (Wine gives each of its X windows the window's title; the visible one is the main
# window, as the preview is not open).
window=$(timeout "$appear_seconds" xdotool search --sync --onlyvisible --name '^青鸾片台$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y: the window's top left on the screen
# Places in the window at its first size (836 x 455), as the program lays out its first-run page.
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.5; }
choose_second() { click "$1" "$2"; xdotool key Down Return; sleep 0.5; }

sleep 7                 # the start is over and the explanation's countdown has ended
click 350 40            # an empty place: the window takes the input
click 343 300           # the explanation's 关闭
click 116 103           # 透明度
xdotool type 200
choose_second 120 135   # 字体颜色
choose_second 120 167   # 显示模式
choose_second 128 199   # 云播接口
click 260 199           # 贴边隐藏 off: the window stays where it is
click 620 128           # 保存
sleep 1
click 653 77            # the settings page's close button
choose_second 755 44    # 分类列表: the first category
sleep "$listing_seconds"
import -window root "$screenshot"
kill -0 $pid

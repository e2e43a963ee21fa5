#!/usr/bin/env bash
# mailora end to end in a real Calc window on an X server of the test's own: a small workbook,
# the stand-in as the online service, sign in, 우편번호검색, the summary, the cells saved.
# Usage: desktopEndToEnd.sh MAILORA STANDIN BOOK_DIR EXAMPLE_XLSX [SHOTS_DIR]
set -euo pipefail
mailora=$1 standin=$2 book=$3 example=$4 shots=${5:-}
work=$(mktemp -d)
pids=()
cleanup() {
  # Only processes this script started, by the ids it recorded, the last started first: mailora
  # stops its office while the X server still runs. One that does not end in time is killed.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    p=${pids[i]}
    kill "$p" 2>/dev/null || continue
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.2; done
    kill -KILL "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
shot() { [ -n "$shots" ] && { mkdir -p "$shots"; import -window root "$shots/$1.png"; } || true; }

# The X server, on the display it picks (read up to the newline: it writes the number first).
exec 3< <(Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp -noreset 2>/dev/null)
pids+=($!)
read -r -t 20 display <&3 || fail "Xvfb did not start (Debian package xvfb)"
export DISPLAY=":$display"
# A window manager, so that windows are placed and framed as on a desktop (Debian openbox).
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

# The stand-in on a free port; its first line names it. A small delay keeps the progress window up.
"$standin" --port 0 --data "$book" --delay 400 >"$work/standin.out" 2>"$work/standin.log" &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/standin.out" && break; sleep 0.2; done
site=$(sed -n 's/^listening on \(http:[^ ]*\).*/\1/p' "$work/standin.out")
[ -n "$site" ] || fail "the stand-in did not start: $(cat "$work/standin.log")"

# The workbook: the example list as an OpenDocument file, so that saving asks nothing.
soffice -env:UserInstallation="file://$work/convert-profile" --headless --convert-to ods \
  --outdir "$work" "$example" >/dev/null 2>&1
list="$work/$(basename "${example%.*}").ods"
[ -f "$list" ] || fail "could not make the workbook"
cp "$list" "$work/before.ods"

export MAILORA_SITE_URL="$site" MAILORA_CONFIG_DIR="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_CACHE_HOME="$work/cache" MAILORA_DATA_DIR="$work/book" DBUS_SESSION_BUS_ADDRESS=disabled:
"$mailora" "$list" >"$work/mailora.log" 2>&1 &
mailora_pid=$!
pids+=($mailora_pid)

window() {  # waits for a window whose name matches and prints its id
  for _ in $(seq "${2:-150}"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
click() {  # window, x, y from its right/bottom edge when negative
  read -r w h < <(xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p')
  local x=$2 y=$3
  [ "$x" -lt 0 ] && x=$((w + x))
  [ "$y" -lt 0 ] && y=$((h + y))
  xdotool mousemove --window "$1" "$x" "$y" click 1
}

main=$(window '^Mailora 8.1 — LibreOffice Calc$' 300) || fail "no main window: $(cat "$work/mailora.log")"
calc=$(window ' - LibreOffice Calc$' 300) || fail "no Calc window"
sleep 2
shot main-beside-calc
# An ordinary window beside Calc's, on the screen, not held above other applications.
geometry() { xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p;s/.*Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p' | tr '\n' ' '; echo; }
read -r mx my mw mh < <(geometry "$main")
read -r cx cy cw ch < <(geometry "$calc")
echo "main window at $mx,$my ${mw}x$mh; Calc at $cx,$cy ${cw}x$ch"
[ "$mx" -ge 0 ] && [ "$my" -ge 0 ] && [ $((mx + mw)) -le 1600 ] && [ $((my + mh)) -le 1000 ] ||
  fail "the main window is not wholly on the screen"
if command -v openbox >/dev/null; then
  [ "$mx" -ge $((cx + cw)) ] || fail "the main window covers Calc's window"
fi
xprop -id "$main" _NET_WM_STATE | grep -q ABOVE && fail "the main window stays above other windows"
# 우편번호검색. Start-up (the office opening the workbook) may still be running on a busy machine,
# and a click that arrives before the window takes input is lost: click again until the login
# dialog shows.
login=""
for _ in $(seq 12); do
  click "$main" 60 20
  login=$(window '^로그인$' 50) && break
done
[ -n "$login" ] || fail "no login dialog: $(cat "$work/mailora.log")"
xdotool windowfocus --sync "$login"
sleep 0.5
# The focus starts in the id box: typing goes there, Tab leads to the password.
xdotool type --delay 50 demo
xdotool key Tab
xdotool type --delay 50 demo
shot login
click "$login" -50 60  # 확 인
consent=$(window '서비스 이용동의') || fail "no consent question: $(cat "$work/standin.log")"
click "$consent" -150 -25  # Yes
progress=$(window '^http://127' 50) && shot progress || echo "the progress window was not caught"
summary=$(window '^검색결과' 300) || fail "no summary"
title=$(xdotool getwindowname "$summary")
shot summary
echo "summary: $title"
[[ "$title" == "검색결과 (검색성공률 : "*"%)" ]] || fail "unexpected summary title: $title"
grep -q 'POST /addr2015.php 200' "$work/standin.log" || fail "no address batch reached the stand-in"
click "$summary" -60 -25  # OK

# A double-click on an address cell left yellow opens the candidates window on that row; Escape
# closes it. The cell is found on a picture of Calc's window: the first yellow (6) fill from the
# top, its middle.
calc=$(window ' - LibreOffice Calc$') || fail "no Calc window"
sleep 1
import -window "$calc" "$work/calc.png"
yellow=$(convert "$work/calc.png" -fill black +opaque '#FFFF00' -fill white -opaque '#FFFF00' \
  -morphology Erode Square:3 -define connected-components:verbose=true \
  -connected-components 4 null: 2>/dev/null |
  awk '$NF ~ /255,255,255|gray\(255\)|white/ { split($3, c, ","); split($2, g, "[x+]");
       if (g[1] >= 20 && g[2] >= 8) print c[2], c[1] }' | sort -n | head -1 || true)
[ -n "$yellow" ] || fail "no yellow address cell to be seen in Calc's window"
read -r yy yx <<<"$yellow"
xdotool mousemove --window "$calc" "${yx%.*}" "${yy%.*}" click --repeat 2 --delay 120 1
candidates=$(window '^우편번호 후보$' 100) || fail "a double-click on a yellow address cell opened no candidates window"
shot candidates-from-double-click
xdotool windowactivate --sync "$candidates" key Escape
for _ in $(seq 50); do xdotool search --onlyvisible --name '^우편번호 후보$' >/dev/null 2>&1 || break; sleep 0.2; done
xdotool search --onlyvisible --name '^우편번호 후보$' >/dev/null 2>&1 && fail "Escape left the candidates window open"

# Save in Calc (Ctrl+S) and read the cells back from the file.
calc=$(window ' - LibreOffice Calc$') || fail "no Calc window"
xdotool windowfocus --sync "$calc" key ctrl+s
sleep 3
content=$(unzip -p "$list" content.xml)
# The list holds two postcodes before the run; the run writes one for most of its 26 addresses,
# the road-name ones (five digits) from the service among them.
before=$(unzip -p "$work/before.ods" content.xml | grep -oE '>[0-9]{3}-[0-9]{3}<|>[0-9]{5}<' | wc -l)
after=$(grep -oE '>[0-9]{3}-[0-9]{3}<|>[0-9]{5}<' <<<"$content" | wc -l)
echo "postcodes in the workbook: $before before, $after after"
[ "$after" -ge $((before + 15)) ] || fail "the run wrote too few postcodes ($before before, $after after)"
grep -qE '>0[0-9]{4}<' <<<"$content" || fail "no road-name postcode from the service was written"
# The status heading explains the status values in its note.
grep -q '다시 읽어 찾음' <<<"$content" || fail "the status heading has no note explaining 6, 8 and 15"

# The user closes the list's window in Calc (saved, so Calc asks nothing): the next command says
# so in Korean and offers to open the list again; 예 brings it back.
xdotool windowactivate --sync "$calc" key ctrl+w
for _ in $(seq 50); do xdotool search --onlyvisible --name ' - LibreOffice Calc$' >/dev/null 2>&1 || break; sleep 0.2; done
click "$main" 60 20
closed=""
for _ in $(seq 100); do
  closed=$(xdotool search --onlyvisible --name '^Mailora 8.1 — LibreOffice Calc$' 2>/dev/null | grep -vx "$main" | head -1 || true)
  [ -n "$closed" ] && break
  sleep 0.2
done
[ -n "$closed" ] || fail "closing Calc's window was not told: $(cat "$work/mailora.log")"
shot calc-closed
xdotool windowactivate --sync "$closed" key Return
window ' - LibreOffice Calc$' 150 >/dev/null || fail "the list did not open again"
kill -0 "$mailora_pid" 2>/dev/null || fail "mailora ended after the list was opened again"
grep -q "LibreOffice has gone away\|cellsuno" "$work/mailora.log" && fail "an English host error was shown"

kill -TERM "$mailora_pid"
for _ in $(seq 100); do kill -0 "$mailora_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$mailora_pid" 2>/dev/null && fail "mailora did not end on SIGTERM"
pgrep -f "UserInstallation=file://$work/cache" >/dev/null && fail "the office outlived mailora"
echo "PASS"

#!/usr/bin/env bash
# Takes the README's screenshots of the whole main window (menu, tab strip, banner area, status
# bar) on Xvfb with a window manager, over a small sample book. Needs a build (./scripts/setup);
# installs Xvfb, openbox, xdotool and ImageMagick when missing. Writes docs/screenshots/*.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
need=()
for pkg in xvfb openbox xdotool imagemagick x11-utils firebird3.0-utils; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

work=$(mktemp -d)
xvfb_pid=""; wm_pid=""; app_pid=""
trap 'kill $app_pid $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
cp build/bin/MiniApps_006_RedPacket "$work/"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
printf '[Vendor]\nFilesRootUrl=http://127.0.0.1:9\nClientRootUrl=http://127.0.0.1:9\n' >"$work/Vendor.ini"

display=:93
Xvfb "$display" -screen 0 1400x860x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -e /tmp/.X11-unix/X93 ] && break; sleep 0.1; done
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

run_program() {
  env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    "$work/MiniApps_006_RedPacket" >"$work/out.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 1 100); do
    xdotool search --name '红包礼金管理' >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 2
}
close_program() {
  kill -TERM "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
}

# The first start makes the book; the sample gifts go in while it is closed.
run_program
close_program
FIREBIRD_LOCK="$work/fblock" isql-fb -q -user SYSDBA "$work/mini006.fdb" -i tools/screenshots/sample_book.sql

run_program
window=$(xdotool search --name '红包礼金管理' | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
# "收发红包" on "今年", then "亲朋好友" (its tab is the second of the strip).
import -frame -window "$window" docs/screenshots/records.png
xdotool mousemove --window "$window" 122 104 click 1
sleep 2
import -frame -window "$window" docs/screenshots/friends.png
# "人情往来" (the third tab) with all friends' sums.
xdotool mousemove --window "$window" 194 104 click 1
sleep 2
import -frame -window "$window" docs/screenshots/ledger.png
# Back to "收发红包": "收红包" (Ctrl+1) proposes the friend of the current record, and the record
# dialog shows that friend's history under the friend.
xdotool mousemove --window "$window" 50 104 click 1
sleep 1
xdotool key --window "$window" ctrl+1
sleep 2
dialog=$(xdotool search --name '^收红包$' | head -1)
import -frame -window "$dialog" docs/screenshots/record_history.png
xdotool key Escape
sleep 1
close_program
echo "screenshots written to docs/screenshots/"

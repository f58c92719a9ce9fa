#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed gift-money book from there:
# the launcher, icon and metainfo are in place, and the program starts, keeps its data and
# backs up on exit.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for f in bin/MiniApps_006_RedPacket \
         share/applications/miniapps-006-redpacket.desktop \
         share/icons/hicolor/scalable/apps/miniapps-006-redpacket.svg \
         share/metainfo/miniapps-006-redpacket.metainfo.xml; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
grep -q '^Categories=Office;Finance;$' "$prefix/share/applications/miniapps-006-redpacket.desktop"

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen \
  "$prefix/bin/MiniApps_006_RedPacket" >"$work/out.log" 2>&1 &
pid=$!
for _ in $(seq 1 60); do
  [ -f "$prefix/bin/mini006.fdb" ] && break
  sleep 0.5
done
sleep 3
kill -0 "$pid" || { echo "the installed program ended early"; cat "$work/out.log"; exit 1; }
kill -TERM "$pid"
wait "$pid" || { echo "the installed program did not end cleanly"; cat "$work/out.log"; exit 1; }

grep -q '^LaunchCount=1' "$prefix/bin/Options.ini" || { echo "no launch counted"; exit 1; }
find "$work/home/我的数据库备份" -name '*.bak' | grep -q . || { echo "no exit backup"; exit 1; }
echo "installed program ran from $prefix"

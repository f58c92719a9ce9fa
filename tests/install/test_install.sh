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

# The launcher, icons and metainfo of each program: <desktop id> <executable> <categories>.
check_desktop_entry() {
  local id=$1 exe=$2 categories=$3
  for f in bin/$exe \
           share/applications/$id.desktop \
           share/icons/hicolor/scalable/apps/$id.svg \
           share/metainfo/$id.metainfo.xml; do
    [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
  done
  for size in 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    file_info=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(d[:8]==b"\x89PNG\r\n\x1a\n", *struct.unpack(">II", d[16:24]))' "$png")
    [ "$file_info" = "True $size $size" ] || { echo "icon $png is not a ${size}x${size} PNG: $file_info"; exit 1; }
  done
  grep -q "^Categories=$categories\$" "$prefix/share/applications/$id.desktop"
  grep -q "^Icon=$id\$" "$prefix/share/applications/$id.desktop"
  grep -q "^Exec=$exe\$" "$prefix/share/applications/$id.desktop"
  desktop-file-validate "$prefix/share/applications/$id.desktop"
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 \
    || { echo "appstreamcli validate failed for $id"; cat "$work/appstream.log"; exit 1; }
}
check_desktop_entry example.lancheng.MiniApps006RedPacket MiniApps_006_RedPacket 'Office;Finance;'
check_desktop_entry example.lancheng.MiniApps001Sum MiniApps_001_Sum 'Utility;Calculator;'
check_desktop_entry example.lancheng.MiniApps002SayMoney MiniApps_002_SayMoney 'Office;Finance;'
check_desktop_entry example.lancheng.MiniApps004PrimarySchoolMath MiniApps_004_PrimarySchoolMath 'Education;Math;'
check_desktop_entry example.lancheng.MiniApps005WxExpress MiniApps_005_WxExpress 'Office;'

mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
# One run of the installed program: started by the given command (ending in env), it makes or
# opens its book in the data folder, and a terminating signal closes it in order: the launch is
# counted and the book backed up under the home folder.
run_book() {
  local label=$1 data=$2 home=$3 runtime=$4
  shift 4
  rm -f "$data/Options.ini"
  "$@" HOME="$home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/MiniApps_006_RedPacket" >"$work/out.log" 2>&1 &
  pid=$!
  # Up once it holds its book open (the options are written only at the end).
  for _ in $(seq 1 120); do
    ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "$data/mini006.fdb" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.25
  done
  # The window is shown and the closing signals taken again right after the book is open;
  # nothing outside tells that moment, so a wait that a loaded machine also makes.
  sleep 3
  kill -0 "$pid" || { echo "the installed program ended early ($label)"; cat "$work/out.log"; exit 1; }
  kill -TERM "$pid"
  wait "$pid" || { echo "the installed program did not end cleanly ($label)"; cat "$work/out.log"; exit 1; }
  [ -f "$data/mini006.fdb" ] || { echo "no book in $data ($label)"; exit 1; }
  grep -q '^LaunchCount=1' "$data/Options.ini" || { echo "no launch counted ($label)"; exit 1; }
  find "$home/我的数据库备份" -name '*.bak' | grep -q . \
    || { echo "no exit backup ($label)"; cat "$work/out.log"; ls -laR "$home" | head -40; exit 1; }
}
# Started without any locale in the environment (as from a bare session), then with a Chinese
# UTF-8 locale named that this system does not have: either way the backups' Chinese folder
# names must still reach the database engine.
mkdir -p "$work/home" "$work/home2"
run_book "no locale" "$prefix/bin" "$work/home" "$work/runtime" env -u LC_ALL -u LC_CTYPE -u LANG
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  run_book "a locale that is not installed" "$prefix/bin" "$work/home2" "$work/runtime" \
    env -u LC_ALL -u LC_CTYPE LANG=zh_CN.UTF-8
fi
echo "installed program ran from $prefix"

# Installed system-wide (a folder the user cannot write), the data go to the user's data folder.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  chmod -R a+rX "$work"
  user_home=$work/user-home
  user_runtime=$work/user-runtime
  mkdir -p "$user_home" "$user_runtime"
  chown nobody "$user_home" "$user_runtime"
  chmod 700 "$user_runtime"
  data=$user_home/.local/share/LanCheng/MiniApps_006_RedPacket
  run_book "an ordinary user" "$data" "$user_home" "$user_runtime" \
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env
  echo "an ordinary user keeps the data in $data"
fi

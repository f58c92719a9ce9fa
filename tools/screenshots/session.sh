# Sourced by the take_*.sh scripts: one program copied into a temporary folder (its data, home
# and runtime folders there, the vendor's site unreachable so the web areas stay blank), on an
# Xvfb display of its own with a window manager.
#   screenshot_tools                   installs Xvfb, openbox, xdotool, ImageMagick when missing
#   screenshot_session <exe> <:N> <WxH>
#   run_program <window title> [VAR=value ...]   starts it, returns once its window is up
#   close_program                      closes it as a session end would (SIGTERM)
# The scripts run from the top of the repository with a build in build/.

screenshot_tools() {
  local need=() pkg sudo=""
  for pkg in xvfb openbox xdotool imagemagick x11-utils firebird3.0-utils; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need+=("$pkg")
  done
  [ ${#need[@]} -eq 0 ] && return
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
}

screenshot_session() {
  local display=$2 size=$3
  program=$1
  work=$(mktemp -d)
  xvfb_pid=""; wm_pid=""; app_pid=""
  trap 'kill $app_pid $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
  cp "build/bin/$program" "$work/"
  mkdir -p "$work/home" "$work/runtime" docs/screenshots
  chmod 700 "$work/runtime"
  printf '[Vendor]\nFilesRootUrl=http://127.0.0.1:9\nClientRootUrl=http://127.0.0.1:9\n' >"$work/Vendor.ini"
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY=$display
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 1
}

run_program() {
  local title=$1
  shift
  env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "$@" \
    "$work/$program" >"$work/out.log" 2>&1 &
  app_pid=$!
  [ -n "$title" ] || return 0
  for _ in $(seq 1 100); do
    xdotool search --name "$title" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 2
}

close_program() {
  kill -TERM "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
}

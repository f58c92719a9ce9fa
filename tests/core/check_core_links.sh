#!/usr/bin/env bash
# The tests of the core run without any window library: none of the given programs loads
# Qt Gui, Widgets, Quick, OpenGL or WebEngine, or the library of the whole system.
set -euo pipefail
status=0
for program in "$@"; do
  libraries=$(ldd "$program")
  if grep -E 'libQt6(Gui|Widgets|Quick|OpenGL|WebEngine)|libminiapps\.so' <<<"$libraries"; then
    echo "$(basename "$program") loads a window library"
    status=1
  fi
done
exit "$status"

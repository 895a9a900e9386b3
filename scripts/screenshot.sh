#!/usr/bin/env bash
# Makes the README's picture of the main window (docs/main-window.png, or the file given): builds
# the program, starts it on a new database under a virtual display, answers its first start, logs
# in and photographs the screen. VANTORA_SCREEN sets the display's size (default 1366x768).
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
  vantora_install_packages test  # xvfb, xauth, xdotool and imagemagick among them
  vantora_install_npm
  vantora_build_program
  out="$(realpath -m "${1:-$VANTORA_ROOT/docs/main-window.png}")"
  mkdir -p "$(dirname "$out")"
  exec xvfb-run -a -s "-screen 0 ${VANTORA_SCREEN:-1366x768}x24" \
    bash "${BASH_SOURCE[0]}" --inside "$VANTORA_RUN_BUILD/src/app/vantora" "$out"
fi

# Under the virtual display: $2 is the program, $3 the picture to write.
program="$2"
out="$3"
data="$(mktemp -d /tmp/vantora-shot.XXXXXX)"
export QT_QPA_PLATFORM=xcb
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
"$program" --data-dir "$data" >"$data/program.log" 2>&1 &
pid=$!
finish() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$data"
}
trap finish EXIT

# Waits for a window whose title matches, then for the program to settle.
window() { timeout 60 xdotool search --sync --onlyvisible --name "$1" >/dev/null; sleep 1; }
typed() { xdotool type --delay 20 "$1"; }
next() { xdotool key Tab; }

window "^Vantora$"  # what the start did to the new database
xdotool key Return
window "^First Start$"
typed "Al-Noor Traders"; next
typed "Nadeem Akhtar"; next
typed "12 Mall Road, Lahore"; next
typed "0300-1234567"; next
typed "first-login"; next
typed "first-login"; next
typed "admin-only"; next
typed "admin-only"
xdotool key Return Return
window "^VANTORA SYSTEM$"  # the login window, the password box ready
typed "first-login"
xdotool key Return
window "^Vantora Installment System"
sleep 8  # the dashboard draws its charts
import -window root "$out"
echo "Wrote $out"

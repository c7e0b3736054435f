#!/usr/bin/env bash
# Takes docs/menu.png: the main menu in a real xterm of 80 x 25 on a virtual X display, in a UTF-8
# locale with a font that has the box characters, in 24-bit colour.
#
#   docs/make_screenshot.sh [PROGRAM]     (default: build/release/src/tivora, built by scripts/run)
#
# Needs the Debian packages xterm, xvfb, x11-utils, imagemagick and fonts-dejavu-core; the tests
# do not need them.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/src/tivora}")
output=docs/menu.png

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# A display number that no X server uses yet.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

LC_ALL=C.UTF-8 xterm -u8 -T tivora -geometry 80x25 -b 10 -bg black -fg '#AAAAAA' \
  -fa 'DejaVu Sans Mono' -fs 13 -xrm 'XTerm*cursorBlink: false' -xrm 'XTerm*forceBoxChars: true' \
  -e env TERM=xterm-256color COLORTERM=truecolor "$program" &
pids+=($!)

# The window, then the menu in it: the picture holds its colours and stops changing once the
# program waits for its key.
window=""
for _ in $(seq 100); do
  window=$(xwininfo -name tivora 2>/dev/null | awk '/Window id:/ { print $4 }') && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the xterm window did not appear" >&2; exit 1; }
previous=""
for _ in $(seq 50); do
  sleep 0.2
  colours=$(import -window "$window" png:- | identify -format '%k' -)
  current=$(import -window "$window" rgb:- | md5sum)
  [ "$colours" -gt 4 ] && [ "$current" = "$previous" ] && break
  previous=$current
done

import -window "$window" "$output"
echo "wrote $output ($(identify -format '%w x %h' "$output"))"

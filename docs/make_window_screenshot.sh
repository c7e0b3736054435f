#!/usr/bin/env bash
# Takes docs/window.png: the window program's main menu, captured from a virtual X display at
# scale 1 (720 x 400, the picture pixel for pixel).
#
#   docs/make_window_screenshot.sh [PROGRAM]   (default: build/release/src/tivora-window, built
#                                               by scripts/run-window)
#
# Needs the Debian packages xvfb, xdotool, x11-apps and python3, as the window's tests do.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/src/tivora-window}")
output=docs/window.png

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to descriptor 3.
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null)
pids+=($!)
read -r -u 3 number
export DISPLAY=":$number"

TIVORA_WINDOW_SCALE=1 SDL_AUDIODRIVER=dummy "$program" &
pids+=($!)
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^TIVORA$' | head -n 1)
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }

# The menu is drawn with the window's first frame, and nothing blinks there.
sleep 0.5
timeout 5 xwd -silent -id "$window" | python3 -c '
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, "tests/window")
import xwd_image
width, height, rgb = xwd_image.read_xwd(sys.stdin.buffer.read())
xwd_image.write_png(sys.argv[1], width, height, rgb)
print("wrote %s (%d x %d)" % (sys.argv[1], width, height))
' "$output"

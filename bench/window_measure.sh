#!/usr/bin/env bash
# The window under a virtual 1366x768 screen: its title and size, and the CPU the
# game uses while its window is shown, then hidden (unmapped: a virtual display has
# no window manager to minimise to), then shown again, each beside the whole
# machine's busy time over the same seconds, since the machine may be shared.
# Needs xvfb-run, xdotool and xwininfo.
#   bash bench/window_measure.sh build/release/zorvane [SECONDS]
set -euo pipefail
export GAME="$(realpath "$1")" SECS="${2:-10}" TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
cat >"$TMP/run.sh" <<'IN'
set -eu
SDL_AUDIODRIVER=dummy "$GAME" --save-dir "$TMP/save" >/dev/null 2>&1 &
pid=$!
w=
for _ in $(seq 50); do w=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true); [ -n "$w" ] && break; sleep 0.2; done
[ -n "$w" ] || { echo "no window"; exit 1; }
sleep 3
echo "title: $(xdotool getwindowname "$w")"
xwininfo -id "$w" | sed -n 's/^ *\(Width\|Height\): */\1 /p' | tr '\n' ' '; echo
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
busy() { awk '/^cpu /{print $2 + $3 + $4}' /proc/stat; }
measure() {
  local t0 b0 t1 b1; t0=$(ticks); b0=$(busy); sleep "$SECS"; t1=$(ticks); b1=$(busy)
  awk -v n="$1" -v t=$((t1 - t0)) -v b=$((b1 - b0)) -v s="$SECS" \
    'BEGIN { printf "%s: the game %.1f %% of a core; the whole machine busy %.0f %% of a core\n", n, t / s, b / s }'
}
measure shown
xdotool windowunmap "$w"; sleep 1
measure hidden
xdotool windowmap "$w"; sleep 1
measure "shown again"
kill "$pid"; wait "$pid" 2>/dev/null || true
IN
xvfb-run -a -s "-screen 0 1366x768x24" bash "$TMP/run.sh"

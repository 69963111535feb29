#!/bin/bash
# Memory of a run over time: mem_soak.sh OUT [EVERY_SECONDS] -- COMMAND...
# Starts COMMAND, and every EVERY_SECONDS (default 5) appends one line to OUT:
#   seconds-since-start VmRSS VmHWM RssAnon RssFile (kB, from /proc/PID/status)
# and at the end the process's smaps_rollup and its ten largest mappings by Rss, taken
# just before it exits (the last sample). Run the game in a window under xvfb-run, e.g.
#   python3 tests/replays/make_touch_script.py soak 100000 7 > soak.txt
#   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1200x2000x24" \
#     bench/mem_soak.sh mem.txt 5 -- build/release/zorvane --seed 7 --frames 100000 --dev \
#     --input soak.txt --save-dir "$(mktemp -d)"
set -u
out=$1
shift
every=5
if [ "${1:-}" != "--" ]; then
    every=$1
    shift
fi
[ "${1:-}" = "--" ] && shift
"$@" > "$out.log" 2>&1 &
pid=$!
start=$(date +%s)
: > "$out"
last_smaps=""
while kill -0 "$pid" 2> /dev/null; do
    line=$(awk '/^(VmRSS|VmHWM|RssAnon|RssFile):/ {printf "%s %s ", $1, $2}' "/proc/$pid/status" 2> /dev/null)
    [ -n "$line" ] && echo "$(($(date +%s) - start)) $line" >> "$out"
    # Kept from the last sample, since the process may be gone by the next.
    last_smaps=$(cat "/proc/$pid/smaps_rollup" 2> /dev/null
        awk '/^[0-9a-f]+-[0-9a-f]+ / {name = $6 == "" ? "[anon]" : $6} /^Rss:/ {rss[name] += $2}
             END {for (n in rss) printf "%8d kB %s\n", rss[n], n}' "/proc/$pid/smaps" 2> /dev/null | sort -rn | head -12)
    sleep "$every"
done
wait "$pid"
rc=$?
{
    echo "# exit $rc after $(($(date +%s) - start)) s; last smaps:"
    echo "$last_smaps"
} >> "$out"

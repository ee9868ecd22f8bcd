#!/usr/bin/env bash
# Starts the client on a copy of a client folder without a frame limit, sends
# it a signal once its start-up is through, and checks that it shuts down the
# normal way: exit code 0, the options saved after the signal, no box shown.
# Headless, it also checks that the idle run sleeps between its frames.
#   morvania_signal_test.sh <morvania> <work folder> <template folder> <headless|window> <TERM|INT>
set -u

program="$1"
work="$2"
template="$3"
mode="$4"
signal="$5"
# Generous limits: the sanitizer build starts slowly on a busy machine.
start_limit=120
end_limit=120

rm -rf "$work"
mkdir -p "$work"
cp -r "$template" "$work/client"
# A client run on the template folder (scripts/run.sh uses the same one) left
# the folder the start-up makes last: the copy starts without it.
rm -rf "$work/client/Navigationdata"
options=(--data-dir "$work/client")
if [ "$mode" = headless ]; then
    options=(--headless "${options[@]}")
fi

"$program" "${options[@]}" 1mor1 2>"$work/stderr.txt" &
pid=$!

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The navigation data folder is made as the last step before the game's loop.
waited=0
while [ ! -d "$work/client/Navigationdata" ] && kill -0 "$pid" 2>/dev/null && [ "$waited" -lt "$start_limit" ]; do
    sleep 1
    waited=$((waited + 1))
done
if [ ! -d "$work/client/Navigationdata" ]; then
    fail "the start-up did not finish within $start_limit s"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cat "$work/stderr.txt"
    exit 1
fi

# An idle headless run sleeps between its frames: over two seconds it uses
# less than half a core (a run that draws every frame with the software
# rasteriser used more than a whole one).
if [ "$mode" = headless ]; then
    sleep 2
    cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    ticks_per_second=$(getconf CLK_TCK)
    before=$(cpu_ticks)
    start=$(date +%s%N)
    sleep 2
    after=$(cpu_ticks)
    end=$(date +%s%N)
    cpu_ms=$(((after - before) * 1000 / ticks_per_second))
    wall_ms=$(((end - start) / 1000000))
    [ $((cpu_ms * 2)) -lt "$wall_ms" ] || fail "the idle run used $cpu_ms ms of CPU time in $wall_ms ms"
fi

touch "$work/signal-sent"
kill -"$signal" "$pid"
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt "$end_limit" ]; do
    sleep 1
    waited=$((waited + 1))
done
if kill -0 "$pid" 2>/dev/null; then
    fail "still running $end_limit s after SIG$signal"
    kill -KILL "$pid" 2>/dev/null
fi
wait "$pid"
code=$?

[ "$code" -eq 0 ] || fail "exit code $code after SIG$signal, expected 0"
[ "$work/client/SaveData/OptionInfo.lua" -nt "$work/signal-sent" ] || fail "the options were not saved on the way out"
if grep -qF -- "[message box]" "$work/stderr.txt"; then fail "message boxes were shown"; fi

if [ "$failures" -ne 0 ]; then
    echo "--- error output ---"
    cat "$work/stderr.txt"
fi
exit "$failures"

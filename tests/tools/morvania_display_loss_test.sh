#!/usr/bin/env bash
# Starts the client in a window on an X server of its own, takes the display
# away once the start-up is through, and checks that the client ends by
# itself within a bounded time: a message on standard error, the options
# saved after the loss, and the display-loss exit code (3).
#   morvania_display_loss_test.sh <morvania> <work folder> <template folder> <loss>
# The loss:
#   server       the X server ends
#   connection   the client's connection is killed (XKillClient, what a
#                window manager does to a window it ends by force)
#   window       the window is destroyed from outside while the X server and
#                the connection stay
#   term-window  SIGTERM starts the normal shut-down and the window is
#                destroyed from outside during it; exit code 0 is right too
#                when the shut-down got through before the loss showed
# Ends with 77 (skipped) where Xvfb or xdotool is missing.
set -u

program="$1"
work="$2"
template="$3"
loss="$4"

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
# Generous limits: the sanitizer build starts slowly on a busy machine.
start_limit=120
end_limit=60

rm -rf "$work"
mkdir -p "$work"
cp -r "$template" "$work/client"
# A client run on the template folder (scripts/run.sh uses the same one) left
# the folder the start-up makes last: the copy starts without it.
rm -rf "$work/client/Navigationdata"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The X server picks a free display number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
xvfb=$!
waited=0
while [ ! -s "$work/display" ] && [ "$waited" -lt 600 ]; do
    sleep 0.1
    waited=$((waited + 1))
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: the X server did not start"
    cat "$work/xvfb.txt"
    kill -KILL "$xvfb" 2>/dev/null
    exit 1
fi
display=":$(tr -d '\n' <"$work/display")"

DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$program" --data-dir "$work/client" 1mor1 2>"$work/stderr.txt" &
pid=$!

# The navigation data folder is made as the last step before the game's loop.
waited=0
while [ ! -d "$work/client/Navigationdata" ] && kill -0 "$pid" 2>/dev/null && [ "$waited" -lt "$start_limit" ]; do
    sleep 1
    waited=$((waited + 1))
done
if [ ! -d "$work/client/Navigationdata" ]; then
    echo "FAIL: the start-up did not finish within $start_limit s"
    kill -KILL "$pid" "$xvfb" 2>/dev/null
    wait "$pid" 2>/dev/null
    cat "$work/stderr.txt"
    exit 1
fi
sleep 1

window=$(DISPLAY="$display" timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name . 2>"$work/xdotool.txt" |
    head -n 1)
[ -n "$window" ] || fail "xdotool found no window of the client: $(cat "$work/xdotool.txt")"

touch "$work/display-lost"
case "$loss" in
    server) kill -KILL "$xvfb" ;;
    connection) DISPLAY="$display" xdotool windowkill "$window" ;;
    window) DISPLAY="$display" xdotool windowclose "$window" ;;
    term-window)
        kill -TERM "$pid"
        DISPLAY="$display" xdotool windowclose "$window"
        ;;
esac

waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt "$end_limit" ]; do
    sleep 1
    waited=$((waited + 1))
done
if kill -0 "$pid" 2>/dev/null; then
    fail "still running $end_limit s after the display was lost"
    kill -KILL "$pid" 2>/dev/null
fi
wait "$pid"
code=$?
kill -KILL "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null

if [ "$loss" = term-window ] && [ "$code" -eq 0 ]; then
    : # the normal shut-down got through first
else
    [ "$code" -eq 3 ] || fail "exit code $code after the display was lost, expected 3"
    grep -qF "; the client ends." "$work/stderr.txt" || fail "no message on standard error"
fi
[ "$work/client/SaveData/OptionInfo.lua" -nt "$work/display-lost" ] || fail "the options were not saved"

if [ "$failures" -ne 0 ]; then
    echo "--- error output ---"
    cat "$work/stderr.txt"
fi
exit "$failures"

#!/usr/bin/env bash
# The demo server start of scripts/run.sh (scripts/demo-server.sh): on a
# taken preferred port the server takes a free one, the run client-info file
# of the client folder names it (the folder's own client-info file stays as
# it was), and the client started with "/account:" on that file reaches the
# server there. On a free preferred port the server takes that one.
#   demo_server_port_test.sh <morvania-server> <morvania> <sample folder> <work folder>
set -u

server="$1"
client="$2"
sample="$3"
work="$4"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/demo-server.sh"

rm -rf "$work"
mkdir -p "$work"
cp -r "$sample" "$work/client"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A listener that holds a port for the length of the test.
python3 -c '
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
time.sleep(120)
' >"$work/taken" &
holder=$!
for _ in $(seq 100); do [ -s "$work/taken" ] && break; sleep 0.05; done
taken="$(cat "$work/taken")"

if start_demo_server "$server" "$work/server.log" "$taken" $$ 2>"$work/start.txt"; then
    port="$DEMO_SERVER_PORT"
    [ "$port" != "$taken" ] && [ "$port" -gt 0 ] || fail "the server took port $port, the taken one was $taken"
    grep -q "account server port $port," "$work/server.log" || fail "the server's log does not name port $port"
    grep -q "port $taken is taken" "$work/start.txt" || fail "the start does not say that port $taken is taken"

    write_run_client_info "$work/client" "$port" || fail "the run client-info file was not written"
    grep -q "<port>$port</port>" "$work/client/data/$RUN_CLIENT_INFO" ||
        fail "$RUN_CLIENT_INFO does not name port $port"
    cmp -s "$sample/data/vclientinfo.xml" "$work/client/data/vclientinfo.xml" ||
        fail "the folder's own client-info file changed"

    # The client logs in with a launch token at start, to the account
    # server its client-info file names.
    "$client" --headless --data-dir "$work/client" --frames 300 "-t:token demo" 1mor1 \
        "/account:$RUN_CLIENT_INFO" >"$work/client.txt" 2>&1
    grep -q "account server received 0x0825" "$work/server.log" ||
        fail "the client's login did not reach the server on port $port"
    kill "$DEMO_SERVER_PID" 2>/dev/null
    wait "$DEMO_SERVER_PID" 2>/dev/null
else
    fail "the server did not start beside the taken port: $(cat "$work/start.txt")"
fi
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null

# A free preferred port is the one taken.
free="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
if start_demo_server "$server" "$work/server2.log" "$free" $$ 2>"$work/start2.txt"; then
    [ "$DEMO_SERVER_PORT" = "$free" ] || fail "the server took port $DEMO_SERVER_PORT, not the free $free"
    kill "$DEMO_SERVER_PID" 2>/dev/null
    wait "$DEMO_SERVER_PID" 2>/dev/null
else
    fail "the server did not start on the free port $free: $(cat "$work/start2.txt")"
fi

if [ "$failures" -ne 0 ]; then
    echo "--- server log ---"
    cat "$work/server.log"
    echo "--- client output ---"
    cat "$work/client.txt" 2>/dev/null | tail -20
    exit 1
fi
echo "ok"

#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it.
#   scripts/run.sh                            the sample client folder and its demo server
#   scripts/run.sh [morvania options...]      e.g. scripts/run.sh --data-dir ~/client 1mor1
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release

bash scripts/install-deps.sh
cmake --preset release >/dev/null

if [ $# -gt 0 ]; then
  cmake --build --preset release --parallel "$(nproc)" --target morvania
  exec "$build/src/morvania" "$@"
fi

# Without arguments: the sample client folder that the build writes, served
# by the demo server on 127.0.0.1: on port 6900 (the port of the folder's
# client-info file) when it is free, else on a free port. The client reads a
# client-info file that names the port taken. The server watches this
# script's process, which becomes the client (exec keeps the process id):
# when the client ends, the server ends too.
cmake --build --preset release --parallel "$(nproc)" --target morvania morvania-sample-client morvania-server

server_log="$build/morvania-server.log"
source scripts/demo-server.sh
start_demo_server "$build/tools/morvania-server" "$server_log" 6900 $$ || exit 1
port="$DEMO_SERVER_PORT"
if ! write_run_client_info "$build/sample-client" "$port"; then
  kill "$DEMO_SERVER_PID" 2>/dev/null || true
  exit 1
fi

# A machine without a sound device (a container, a virtual display) plays
# the sound into SDL's silent driver; the client ends at start-up when it
# finds no audio system at all.
if [ ! -e /dev/snd ] && [ -z "${SDL_AUDIODRIVER:-}" ]; then
  export SDL_AUDIODRIVER=dummy
  echo "run.sh: no sound device found; the sound is silent."
fi

echo "run.sh: the demo server listens on 127.0.0.1:$port (log: $server_log)."
if [ "$port" != 6900 ]; then
  echo "run.sh: a second client: $build/src/morvania --data-dir $build/sample-client 1mor1 /account:$RUN_CLIENT_INFO"
fi
"$build/tools/morvania-server" --help | grep "^Log in" | sed 's/^/run.sh: /' || true
exec "$build/src/morvania" --data-dir "$build/sample-client" 1mor1 "/account:$RUN_CLIENT_INFO"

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
# by the demo server on 127.0.0.1 at the port of the folder's client-info
# file. The server watches this script's process, which becomes the client
# (exec keeps the process id): when the client ends, the server ends too.
cmake --build --preset release --parallel "$(nproc)" --target morvania morvania-sample-client morvania-server

port=6900
server_log="$build/morvania-server.log"
port_file="$(mktemp)"
trap 'rm -f "$port_file"' EXIT
"$build/tools/morvania-server" --account-port "$port" --port-file "$port_file" --log "$server_log" \
  --parent $$ &
server=$!

# The server writes the port file once it listens.
for _ in $(seq 100); do
  [ -s "$port_file" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "run.sh: the demo server did not start (is port $port in use?); its log: $server_log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$port_file" ]; then
  echo "run.sh: the demo server did not start listening; its log: $server_log" >&2
  kill "$server" 2>/dev/null || true
  exit 1
fi
rm -f "$port_file"
trap - EXIT

# A machine without a sound device (a container, a virtual display) plays
# the sound into SDL's silent driver; the client ends at start-up when it
# finds no audio system at all.
if [ ! -e /dev/snd ] && [ -z "${SDL_AUDIODRIVER:-}" ]; then
  export SDL_AUDIODRIVER=dummy
  echo "run.sh: no sound device found; the sound is silent."
fi

echo "run.sh: the demo server listens on 127.0.0.1:$port (log: $server_log)."
"$build/tools/morvania-server" --help | grep "^Log in" | sed 's/^/run.sh: /' || true
exec "$build/src/morvania" --data-dir "$build/sample-client" 1mor1

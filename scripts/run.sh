#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it.
#   scripts/run.sh                            the sample client folder (no game data needed)
#   scripts/run.sh [morvania options...]      e.g. scripts/run.sh --data-dir ~/client 1mor1
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target morvania morvania-sample-client
if [ $# -eq 0 ]; then
  # Without arguments the client starts with the main launch token on the
  # sample client folder that the build writes (the committed sample scripts
  # and pictures drawn by the sample data generator); the build keeps what the
  # client saved there.
  set -- --data-dir build/release/sample-client 1mor1
fi
exec build/release/src/morvania "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it.
#   scripts/run.sh [morvania options...]      e.g. scripts/run.sh --data-dir ~/client
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target morvania
exec build/release/src/morvania "$@"

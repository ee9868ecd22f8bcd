#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it.
#   scripts/run.sh                            the sample client folder (no game data needed)
#   scripts/run.sh [morvania options...]      e.g. scripts/run.sh --data-dir ~/client 1mor1
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target morvania
if [ $# -eq 0 ]; then
  # Without arguments the client starts on the sample client folder, copied
  # once into the build folder so that its saved settings stay out of the
  # source tree, with the main launch token.
  sample=build/sample-client
  [ -d "$sample" ] || cp -r tools/sample-client "$sample"
  set -- --data-dir "$sample" 1mor1
fi
exec build/release/src/morvania "$@"

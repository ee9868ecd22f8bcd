#!/usr/bin/env bash
# Installs what is missing, builds Morvania and runs every test.
#   scripts/test.sh [preset]        preset: dev (default), release or ci
# Extra arguments after the preset go to ctest (for example -R Frame).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-dev}"
shift || true

bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)" "$@"

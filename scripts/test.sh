#!/usr/bin/env bash
# Installs what is missing, builds Morvania and runs every test.
#   scripts/test.sh [preset]        preset: dev (default), release or ci
# Extra arguments after the preset go to ctest (for example -R Frame).
# At the end it lists the ten slowest tests, the time of the build and the
# time of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-dev}"
shift || true

bash scripts/install-deps.sh
build_started=$(date +%s)
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
build_finished=$(date +%s)

log="build/$preset/ctest-output.txt"
started=$(date +%s)
status=0
# One test more than there are cores: the end-to-end scenarios spend half
# their time waiting on the clock, and the extra test fills it.
ctest --preset "$preset" --parallel "$(($(nproc) + 1))" "$@" 2>&1 | tee "$log" || status=$?
finished=$(date +%s)

# ctest prints one line per finished test: "  3/40 Test  #7: name ....   Passed   1.23 sec".
echo
echo "The ten slowest tests:"
sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$log" |
  sort -rn | head -n 10 | awk '{ printf "  %8.2f s  %s\n", $1, $2 }'
echo "The build took $((build_finished - build_started)) s; the tests took $((finished - started)) s in all."
exit "$status"

#!/usr/bin/env bash
# Runs a command and checks both how it ends and what it says: its exit code
# must be EXPECTED_CODE and its output (standard and error output together)
# must match the extended regular expression REGEX.
#   expect_output.sh EXPECTED_CODE REGEX -- COMMAND [ARGUMENTS...]
set -u

if [ "$#" -lt 4 ] || [ "$3" != "--" ]; then
    echo "usage: expect_output.sh EXPECTED_CODE REGEX -- COMMAND [ARGUMENTS...]" >&2
    exit 2
fi
expected_code="$1"
regex="$2"
shift 3

output="$("$@" 2>&1)"
code=$?

failures=0
if [ "$code" -ne "$expected_code" ]; then
    echo "FAIL: exit code $code, expected $expected_code"
    failures=$((failures + 1))
fi
if ! grep -qE -e "$regex" <<<"$output"; then
    echo "FAIL: the output does not match '$regex'"
    failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
    echo "--- output ---"
    echo "$output"
fi
exit "$failures"

#!/usr/bin/env bash
# Starts the client on a new client folder (one that holds only an empty data
# folder, the least a client folder holds, or a copy of a template such as the
# sample client) and checks how it ends: its exit code, a text
# its error output must hold, and that no message box was shown.
#   morvania_start_test.sh <morvania> <work folder> <template folder or ""> <headless|window>
#                          <exit code> <error text or ""> [arguments...]
set -u

program="$1"
work="$2"
template="$3"
mode="$4"
expected_code="$5"
expected_text="$6"
shift 6

rm -rf "$work"
mkdir -p "$work"
if [ -n "$template" ]; then
    cp -r "$template" "$work/client"
else
    mkdir -p "$work/client/data"
fi

options=(--data-dir "$work/client")
if [ "$mode" = headless ]; then
    options=(--headless "${options[@]}")
fi
"$program" "${options[@]}" "$@" 2>"$work/stderr.txt"
code=$?

failures=0
if [ "$code" -ne "$expected_code" ]; then
    echo "FAIL: exit code $code, expected $expected_code"
    failures=$((failures + 1))
fi
if [ -n "$expected_text" ] && ! grep -qF -- "$expected_text" "$work/stderr.txt"; then
    echo "FAIL: the error output does not hold '$expected_text'"
    failures=$((failures + 1))
fi
# A client folder made to start cleanly shows no box at all.
if [ -n "$template" ] && grep -qF -- "[message box]" "$work/stderr.txt"; then
    echo "FAIL: message boxes were shown"
    failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
    echo "--- error output ---"
    cat "$work/stderr.txt"
fi
exit "$failures"

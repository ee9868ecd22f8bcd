#!/usr/bin/env bash
# Starts the client on a copy of a client folder whose saved option file ends
# with the given option line, and checks through morvania_start_test.sh that
# it ends with the given code, that its error output holds the given text and
# that no box was shown.
#   morvania_saved_options_test.sh <morvania> <work folder> <template folder> <headless|window>
#                                  <option line> <exit code> <error text> [arguments...]
set -u

program="$1"
work="$2"
template="$3"
mode="$4"
option_line="$5"
expected_code="$6"
expected_text="$7"
shift 7

rm -rf "$work"
mkdir -p "$work"
cp -r "$template" "$work/template"
printf '%s\r\n' "$option_line" >>"$work/template/SaveData/OptionInfo.lua"
exec bash "$(dirname "$0")/morvania_start_test.sh" "$program" "$work/run" "$work/template" "$mode" \
    "$expected_code" "$expected_text" "$@"

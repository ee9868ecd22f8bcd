#!/usr/bin/env bash
# Starts the client, with a launch token, on what is not a client folder (an
# empty folder, a plain file) and checks that it is refused at once: exit
# code 1, one message that says what a client folder holds and how to run the
# sample, no box, and nothing made in the folder or beside the file.
#   morvania_client_folder_test.sh <morvania> <work folder>
set -u

program="$1"
work="$2"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs the client on $1 headless and checks the refusal; $2 names the case.
expect_refusal() {
    local target="$1" name="$2"
    "$program" --headless --data-dir "$target" 1mor1 2>"$work/$name-stderr.txt"
    local code=$?
    [ "$code" -eq 1 ] || fail "$name: exit code $code, expected 1"
    grep -qF "is not a client folder" "$work/$name-stderr.txt" || fail "$name: no refusal"
    grep -qF "data.vrk" "$work/$name-stderr.txt" || fail "$name: the message does not say what a client folder holds"
    grep -qF "scripts/run.sh" "$work/$name-stderr.txt" || fail "$name: the message does not say how to run the sample"
    # It names the sample folder the build wrote, never the committed template
    # (which lacks the pictures and which a run would write into).
    grep -qF -- "--data-dir $built_sample 1mor1" "$work/$name-stderr.txt" ||
        fail "$name: the message does not name the built sample folder $built_sample"
    if grep -qF "tools/sample-client" "$work/$name-stderr.txt"; then fail "$name: the message names the template folder"; fi
    local messages
    messages=$(grep -c "^morvania: " "$work/$name-stderr.txt")
    [ "$messages" -eq 1 ] || fail "$name: $messages messages, expected one"
    if grep -qF -- "[message box]" "$work/$name-stderr.txt"; then fail "$name: a message box was shown"; fi
}

# The build writes the sample folder beside the program's folder.
built_sample="$(cd "$(dirname "$program")/.." && pwd)/sample-client"

rm -rf "$work"
mkdir -p "$work/empty/client" "$work/file"

expect_refusal "$work/empty/client" empty
[ -z "$(find "$work/empty/client" -mindepth 1)" ] || fail "empty: something was made in the folder"

echo "not a folder" >"$work/file/client"
expect_refusal "$work/file/client" file
[ "$(cat "$work/file/client")" = "not a folder" ] || fail "file: the file was changed"
[ "$(ls -A "$work/file")" = client ] || fail "file: something was made beside the file"

if [ "$failures" -ne 0 ]; then
    for output in "$work"/*-stderr.txt; do
        echo "--- $output ---"
        cat "$output"
    done
    exit 1
fi
echo "morvania client folder: all checks passed"

#!/usr/bin/env bash
# Drives morvania-vrk the way a person would: packs a folder in every layout,
# lists and extracts the archive and compares what comes back; checks that
# extraction never writes outside its folder and that bad input fails.
#   morvania_vrk_test.sh <morvania-vrk> <source folder to pack> <work folder>
set -u

vrk="$1"
source_folder="$2"
work="$3"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"

# Round trips: layout, version, flags.
for config in "1 0x100 0" "1 0x101 5" "1 0x103 3" "2 0x200 1" "2 0x2FF 6" "2 0x200 4"; do
    read -r layout version flags <<<"$config"
    case="$version-flags$flags"
    archive="$work/$case.vrk"
    out="$work/$case-out"
    "$vrk" pack "$archive" --layout "$layout" --version "$version" --flags "$flags" "$source_folder" \
        || { fail "$case: pack"; continue; }
    listing=$("$vrk" list "$archive") || fail "$case: list"
    grep -q "version $version" <<<"$listing" || fail "$case: listing does not name version $version"
    "$vrk" extract "$archive" "$out" || fail "$case: extract"
    # Every file comes back with its bytes under its name as packed.
    while IFS= read -r -d '' file; do
        relative="${file#"$source_folder"/}"
        cmp -s "$file" "$out/$relative" || fail "$case: $relative differs after the round trip"
    done < <(find "$source_folder" -type f -print0)
done

# Names that climb out of the folder or carry a drive letter are refused on
# extraction; the other entries are still written, and the exit code says so.
hostile="$work/hostile"
mkdir -p "$hostile/in"
touch "$hostile/in/..\\escaped.txt" "$hostile/in/c:drive.txt"
echo good >"$hostile/in/good.txt"
"$vrk" pack "$hostile/h.vrk" --layout 2 "$hostile/in" || fail "hostile: pack"
if "$vrk" extract "$hostile/h.vrk" "$hostile/out"; then fail "hostile: extract reported success"; fi
[ -f "$hostile/out/good.txt" ] || fail "hostile: the safe entry was not extracted"
[ ! -e "$hostile/escaped.txt" ] || fail "hostile: an entry escaped the output folder"
[ -z "$(find "$hostile/out" -name '*drive*')" ] || fail "hostile: a drive-letter name was written"

# A double-byte name whose trail byte is an upper-case letter ("\x81\x41" in
# code page 949) and upper-case letters are listed and extracted as stored;
# the lowered lookup key would turn the character into another one. Names
# given to extract are found in any case.
names="$work/names"
mkdir -p "$names/in/Sub"
echo trail >"$names/in/Sub/갂.TXT"
"$vrk" pack "$names/n.vrk" --layout 2 "$names/in" || fail "names: pack"
listing=$("$vrk" list "$names/n.vrk") || fail "names: list"
grep -qF 'Sub\갂.TXT' <<<"$listing" || fail "names: the stored name is not listed: $listing"
"$vrk" extract "$names/n.vrk" "$names/out" || fail "names: extract"
cmp -s "$names/in/Sub/갂.TXT" "$names/out/Sub/갂.TXT" || fail "names: not extracted under the stored name"
"$vrk" extract "$names/n.vrk" "$names/one" 'SUB\갂.txt' || fail "names: extract by name in another case"
[ -f "$names/one/Sub/갂.TXT" ] || fail "names: the entry found by name was not written as stored"

# A control byte in a name is escaped when listed and refused on extraction;
# the other entries are still written.
control="$work/control"
mkdir -p "$control/in"
echo bell >"$control/in/a"$'\a'"b.txt"
echo fine >"$control/in/fine.txt"
"$vrk" pack "$control/c.vrk" --layout 2 "$control/in" || fail "control: pack"
listing=$("$vrk" list "$control/c.vrk") || fail "control: list"
grep -qF 'a\x07b.txt' <<<"$listing" || fail "control: the control byte is not escaped in the listing"
if grep -q $'\a' <<<"$listing"; then fail "control: a control byte reached the output"; fi
if "$vrk" extract "$control/c.vrk" "$control/out" 2>"$control/stderr.txt"; then
    fail "control: extract reported success"
fi
grep -qF 'a\x07b.txt' "$control/stderr.txt" || fail "control: the refusal does not name the entry escaped"
[ -f "$control/out/fine.txt" ] || fail "control: the other entry was not extracted"
[ "$(ls "$control/out")" = fine.txt ] || fail "control: a name with a control byte was written"

# Links already in the output folder are not followed: a file link is
# replaced by the extracted file, a folder link refuses its entries.
links="$work/links"
mkdir -p "$links/in/dir" "$links/out" "$links/outside-dir"
echo new >"$links/in/file.txt"
echo below >"$links/in/dir/below.txt"
echo keep >"$links/outside.txt"
ln -s "$links/outside.txt" "$links/out/file.txt"
ln -s "$links/outside-dir" "$links/out/dir"
"$vrk" pack "$links/l.vrk" --layout 2 "$links/in" || fail "links: pack"
if "$vrk" extract "$links/l.vrk" "$links/out" 2>/dev/null; then fail "links: extract through a folder link succeeded"; fi
[ "$(cat "$links/outside.txt")" = keep ] || fail "links: a file was written through a link"
[ -z "$(ls -A "$links/outside-dir")" ] || fail "links: a file was written through a folder link"
[ ! -L "$links/out/file.txt" ] && cmp -s "$links/in/file.txt" "$links/out/file.txt" \
    || fail "links: the file link was not replaced by the extracted file"

# What is not a regular file is refused, at once (a FIFO is not waited on).
mkfifo "$work/fifo.vrk"
for special in "$work" /dev/zero "$work/fifo.vrk"; do
    for command in list extract; do
        arguments=("$special")
        [ "$command" = extract ] && arguments+=("$work/special-out")
        if timeout 20 "$vrk" "$command" "${arguments[@]}" 2>"$work/special.txt"; then
            fail "$command $special reported success"
        fi
        grep -qF "is not a regular file" "$work/special.txt" || fail "$command $special: no clear refusal"
    done
done

# Bad input fails with a non-zero exit.
if "$vrk" list "$source_folder/CMakeLists.txt" 2>/dev/null; then fail "a non-archive was listed"; fi
if "$vrk" pack "$work/bad.vrk" --layout 3 "$source_folder" 2>/dev/null; then fail "layout 3 was packed"; fi
if "$vrk" pack "$work/bad.vrk" --layout 1 --version 0x200 "$source_folder" 2>/dev/null; then
    fail "a layout-2 version was packed as layout 1"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "morvania-vrk: all checks passed"

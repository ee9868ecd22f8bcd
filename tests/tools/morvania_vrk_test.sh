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
    # Every file comes back with its bytes; names come back lower-cased.
    while IFS= read -r -d '' file; do
        relative="${file#"$source_folder"/}"
        lowered=$(tr '[:upper:]' '[:lower:]' <<<"$relative")
        cmp -s "$file" "$out/$lowered" || fail "$case: $relative differs after the round trip"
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

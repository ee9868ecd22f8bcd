#!/usr/bin/env bash
# Drives morvania-map the way a person would: builds small client folders
# with the sample map (packed and loose), draws them and checks the PNG that
# comes out; checks that a missing or damaged map and a bad command line fail
# with a clear message.
#   morvania_map_test.sh <morvania-map> <morvania-sample-map> <work folder>
set -u

map_tool="$1"
sample_map="$2"
work="$3"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

png_pixels="$(dirname "$0")/png_pixels.py"

# Prints "WIDTH HEIGHT DRAWN COLOURS" for the PNG the tool wrote.
png_summary() {
    python3 "$png_pixels" summary "$1"
}

# Draws a client folder's sample map and checks the picture.
check_drawing() {
    local label="$1" folder="$2"
    local output="$work/$label.png"
    "$map_tool" "$folder" sample.rsw "$output" --size 200x150 --frames 2 || { fail "$label: the map was not drawn"; return; }
    [ -s "$output" ] || { fail "$label: no PNG was written"; return; }
    local summary width height drawn colours
    summary=$(png_summary "$output") || { fail "$label: the output is not a readable PNG"; return; }
    read -r width height drawn colours <<<"$summary"
    if [ "$width" != 200 ] || [ "$height" != 150 ]; then
        fail "$label: the picture is ${width}x${height}, not 200x150"
    fi
    [ "$drawn" -ge 30 ] || fail "$label: only $drawn% of the picture was drawn on"
    [ "$colours" -ge 8 ] || fail "$label: the picture holds only $colours colours"
}

rm -rf "$work"
mkdir -p "$work"

"$map_tool" --help | grep -q "morvania-map CLIENT_FOLDER MAP.rsw OUTPUT.png" || fail "--help does not show the usage"

# The same map packed into data.vrk and as loose files.
"$sample_map" "$work/packed" 40 40 60 || fail "the packed sample map was not written"
check_drawing packed "$work/packed"
"$sample_map" "$work/loose" 40 40 60 --loose || fail "the loose sample map was not written"
check_drawing loose "$work/loose"

# An effect launched on the player at the centre: the magic floor's spinning
# discs (drawn with a glow written as their first picture) light the middle
# of the picture.
python3 - "$work/loose/data/texture/effect/hero_011.tga" "$work/loose/data/texture/effect/ring_blue.tga" <<'PYTHON'
import os, struct, sys
size = 32
os.makedirs(os.path.dirname(sys.argv[1]), exist_ok=True)
rows = []
for y in range(size):
    for x in range(size):
        d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5 / 16
        v = max(0, int(255 * (1 - d)))
        rows.append(bytes((v, v, v, v)))
header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, size, size, 32, 8)
for path in sys.argv[1:]:
    open(path, "wb").write(header + b"".join(rows))
PYTHON
"$map_tool" "$work/loose" sample.rsw "$work/plain.png" --size 200x150 --frames 3 --distance 60 2>/dev/null ||
    fail "the map without an effect was not drawn"
"$map_tool" "$work/loose" sample.rsw "$work/effect.png" --size 200x150 --frames 3 --distance 60 --effect 1025 \
    2>/dev/null || fail "the map with the magic floor was not drawn"
lit=$(python3 "$png_pixels" brighter "$work/plain.png" "$work/effect.png")
[ "${lit:-0}" -ge 5 ] || fail "the magic floor lit only ${lit:-0}% of the middle of the picture"
# A primitive launched by a skill effect on the player: the cone stands over
# the middle of the picture.
"$map_tool" "$work/loose" sample.rsw "$work/plain-far.png" --size 200x150 --frames 30 --distance 150 \
    2>/dev/null || fail "the map without a primitive was not drawn"
"$map_tool" "$work/loose" sample.rsw "$work/cone.png" --size 200x150 --frames 30 --distance 150 --prim 13 \
    2>/dev/null || fail "the map with the cone primitive was not drawn"
lit=$(python3 "$png_pixels" brighter "$work/plain-far.png" "$work/cone.png")
[ "${lit:-0}" -ge 5 ] || fail "the cone primitive lit only ${lit:-0}% of the middle of the picture"
message=$("$map_tool" "$work/loose" sample.rsw "$work/unknown-effect.png" --effect 1 2>&1)
[ $? -eq 1 ] || fail "an effect id without a class did not give exit status 1"
grep -q "effect 1 cannot be launched" <<<"$message" || fail "an effect that cannot start was not reported: $message"
[ ! -e "$work/unknown-effect.png" ] || fail "a picture was written for an effect that cannot start"

# A map that is not there, a damaged world file and a missing client folder
# fail with exit status 1, a message and no picture.
message=$("$map_tool" "$work/packed" nowhere.rsw "$work/missing.png" 2>&1)
[ $? -eq 1 ] || fail "a missing map did not give exit status 1"
grep -q "nowhere.rsw is not in the client folder" <<<"$message" || fail "a missing map was not named: $message"
[ ! -e "$work/missing.png" ] || fail "a picture was written for a missing map"

mkdir -p "$work/damaged/data"
printf 'VRSW\002\000 not a world' >"$work/damaged/data/broken.rsw"
"$map_tool" "$work/damaged" broken.rsw "$work/broken.png" 2>/dev/null
[ $? -eq 1 ] || fail "a damaged world file did not give exit status 1"
[ ! -e "$work/broken.png" ] || fail "a picture was written for a damaged map"

# A map whose ground mesh is missing: the load fails after its error box.
cp -r "$work/loose" "$work/no-ground"
rm "$work/no-ground/data/sample.gnd"
message=$("$map_tool" "$work/no-ground" sample.rsw "$work/no-ground.png" 2>&1)
[ $? -eq 1 ] || fail "a map without its ground did not give exit status 1"
grep -q "sample.rsw could not be loaded" <<<"$message" || fail "a failed load was not reported: $message"
[ ! -e "$work/no-ground.png" ] || fail "a picture was written for a map without its ground"

"$map_tool" "$work/no-such-folder" sample.rsw "$work/nofolder.png" 2>/dev/null
[ $? -eq 1 ] || fail "a missing client folder did not give exit status 1"

# A bad command line gives exit status 2.
for arguments in "--size 0x10" "--size 20" "--frames 0" "--frames x" "--effect -1" "--effect 60001" \
    "--effect x" "--distance 5" "--distance far" "--prim 174" "--prim -1" "--prim x"; do
    # shellcheck disable=SC2086
    "$map_tool" "$work/packed" sample.rsw "$work/bad.png" $arguments 2>/dev/null
    [ $? -eq 2 ] || fail "'$arguments' was not refused"
done
"$map_tool" "$work/packed" sample.rsw 2>/dev/null
[ $? -eq 2 ] || fail "a missing output name was not refused"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "morvania-map: all checks passed"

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

# Prints "WIDTH HEIGHT DRAWN COLOURS" for an 8-bit RGB or RGBA PNG: its size,
# the share (0-100) of pixels that are not the black the screen is cleared
# to, and how many different colours it holds.
png_summary() {
    python3 - "$1" <<'PYTHON'
import struct, sys, zlib

data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("not a PNG file")
position, idat = 8, b""
while position < len(data):
    length, kind = struct.unpack(">I4s", data[position:position + 8])
    body = data[position + 8:position + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    position += 12 + length
channels = {2: 3, 6: 4}[colour_type]
if depth != 8:
    sys.exit("unexpected bit depth")
raw = zlib.decompress(idat)
stride = width * channels
previous = bytearray(stride)
pixels = []
for y in range(height):
    start = y * (stride + 1)
    kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up = previous[i]
        corner = previous[i - channels] if i >= channels else 0
        if kind == 1:
            line[i] = (line[i] + left) & 0xFF
        elif kind == 2:
            line[i] = (line[i] + up) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            best = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
            line[i] = (line[i] + best) & 0xFF
    pixels += [tuple(line[x * channels:x * channels + 3]) for x in range(width)]
    previous = line
drawn = sum(1 for pixel in pixels if pixel != (0, 0, 0))
print(width, height, drawn * 100 // len(pixels), len(set(pixels)))
PYTHON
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
for arguments in "--size 0x10" "--size 20" "--frames 0" "--frames x"; do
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

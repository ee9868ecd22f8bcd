#!/usr/bin/env bash
# Checks the sample data generator: what it writes (login pictures, the
# sample map, sprites) loads through the game's own loaders (morvania-dump),
# two runs write the same bytes, a run
# over an existing folder keeps what the client saved there and mends its own
# files, and a missing template folder is an error.
#   morvania_sample_data_test.sh <morvania-sample-data> <morvania-dump> <template folder> <work folder>
set -u

generator="$1"
dump="$2"
template="$3"
work="$4"

rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

"$generator" "$template" "$work/a" || fail "the first run ended with $?"
"$generator" "$template" "$work/b" || fail "the second run ended with $?"
diff -r "$work/a" "$work/b" >/dev/null || fail "two runs wrote different folders"
diff -r "$template" "$work/a" | grep -q "^Only in $template" && fail "a template file was not copied"

sprites="$work/a/data/sprite"
interface="$work/a/data/texture/유저인터페이스"
for n in 1 2 3 4; do
    for name in "T_R$n.tga" "T_테입$n.tga" "T_배경1-$n.bmp" "T_배경2-$n.bmp" "T_배경3-$n.bmp"; do
        [ -f "$interface/$name" ] || fail "$name was not written"
    done
done
for button in bt_close bt_join bt_start bt_close2; do
    for face in normal over press; do
        [ -f "$interface/login_interface/${button}_$face.bmp" ] || fail "${button}_$face.bmp was not written"
    done
done
for name in btn_dropdown_out.bmp btn_dropdown_over.bmp btn_dropdown_press.bmp checkbox_on.bmp checkbox_off.bmp; do
    [ -f "$interface/login_interface/$name" ] || fail "$name was not written"
done

# Every sprite and action file, and one picture of each kind, through the
# game's loaders (the client's start tests load them all): a cursor for every
# cursor type, ten digits, backdrop tiles without alpha, marks with alpha.
expect_dump() {
    local file="$1"
    shift
    "$dump" "$file" >"$work/dump.txt" 2>&1 || fail "$file does not load: $(cat "$work/dump.txt")"
    for line in "$@"; do
        grep -qx -- "$line" "$work/dump.txt" || fail "$file: no line '$line'"
    done
}
expect_dump "$sprites/cursors.act" "actions: 14" "      position: 0 0"
expect_dump "$sprites/cursors.spr" "indexed images: 1"
expect_dump "$sprites/이팩트/숫자.act" "actions: 10"
expect_dump "$sprites/이팩트/숫자.spr" "indexed images: 10"
expect_dump "$sprites/shadow.act" "actions: 1"
expect_dump "$sprites/shadow.spr" "true colour images: 1"
expect_dump "$interface/T_배경2-3.bmp" "size: 256 x 256" "alpha: no"
expect_dump "$interface/T_테입1.tga" "alpha: yes"
expect_dump "$interface/T_R1.tga" "size: 128 x 128" "alpha: yes"
expect_dump "$interface/T_R3.tga" "size: 128 x 64"
expect_dump "$interface/T_GameGrade.tga" "size: 64 x 64"
expect_dump "$interface/T_zu성인.tga" "size: 128 x 64"
expect_dump "$interface/login_interface/bg_login.tga" "size: 301 x 132" "alpha: yes"
expect_dump "$interface/login_interface/bt_start_press.bmp" "size: 96 x 48"

# The sample world: the map (water in the valleys, models, the ambient
# sound), its attribute grid, character, NPC and monster sprites with every
# direction of every action, and a body's layer order.
data="$work/a/data"
expect_dump "$data/sample.rsw" "water: level 6 type 0 animation speed 3" "models: 12" "sounds: 1"
expect_dump "$data/sample.gat" "size: 80 x 80"
expect_dump "$sprites/인간족/몸통/남/초보자_남.act" "actions: 104"
expect_dump "$sprites/인간족/몸통/여/검사_여.spr" "indexed images: 32"
expect_dump "$sprites/인간족/머리통/여/2_여.act" "actions: 104"
expect_dump "$sprites/npc/sample_guide.act" "actions: 104"
expect_dump "$sprites/몬스터/sample_slime.spr" "indexed images: 32"
expect_dump "$data/imf/검사_여.imf" "layers: 2"
expect_dump "$interface/select_character_ver3/bg_back1.tga" "alpha: yes"
# One text a line for every message id, the connection failure among them.
[ "$(grep -c '#' "$data/msgStringTable.txt")" -eq 3809 ] || fail "the message table does not hold 3809 texts"
sed -n 2p "$data/msgStringTable.txt" | grep -q "^Cannot connect to the server.#" || fail "message 1 is not the connection failure"
# The demo server's login refusals (messages 3 and 4) have texts, not only their codes.
sed -n 4p "$data/msgStringTable.txt" | grep -q "^[^#]" || fail "message 3 (refused) has no text"
sed -n 5p "$data/msgStringTable.txt" | grep -q "^[^#]" || fail "message 4 (wrong password) has no text"

# A run over a folder the client has used: saved settings and other files
# stay, a damaged generated file is written again.
sleep 1
echo "-- saved by the client" >>"$work/a/SaveData/OptionInfo.lua"
saved=$(cat "$work/a/SaveData/OptionInfo.lua")
mkdir -p "$work/a/Replay"
echo "replay" >"$work/a/Replay/own.mrf"
: >"$sprites/cursors.spr"
"$generator" "$template" "$work/a" || fail "the run over a used folder ended with $?"
[ "$(cat "$work/a/SaveData/OptionInfo.lua")" = "$saved" ] || fail "the saved settings were overwritten"
[ -f "$work/a/Replay/own.mrf" ] || fail "a file of the client was removed"
cmp -s "$sprites/cursors.spr" "$work/b/data/sprite/cursors.spr" || fail "the damaged sprite was not written again"

"$generator" "$work/no-such-template" "$work/c" 2>"$work/error.txt"
code=$?
[ "$code" -eq 1 ] || fail "a missing template folder ended with $code, expected 1"
grep -q "cannot read the template folder" "$work/error.txt" || fail "no message for the missing template folder"

exit "$failures"

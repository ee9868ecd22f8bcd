#pragma once

// The goods of the sample world's styling shop, shared by the folder's
// generator (which writes them into the shop's data script) and the sample
// server (which prices and applies a purchase by them). Header only.

#include <array>
#include <cstdint>

namespace sample_world {

// One goods table of the shop: its key, its goods in order and the zido
// price of each of them.
struct StylingTable {
    const char* key;
    std::array<int32_t, 4> goods;
    int32_t count;
    int32_t zido;
};

// The kinds of change, in the order of the purchase request's fields.
inline constexpr std::array<StylingTable, 7> kStylingTables = {{
    {"HeadPalette", {1, 2, 3, 4}, 4, 200},
    {"HeadStyle", {1, 2, 3, 4}, 4, 500},
    {"BodyPalette", {0, 1, 2, 0}, 3, 300},
    {"TopAccessory", {}, 0, 0},
    {"MidAccessory", {}, 0, 0},
    {"BottomAccessory", {}, 0, 0},
    {"BodyStyle", {0, 1, 0, 0}, 2, 1000},
}};

// The hair colours the shop sells, one palette file per hair number and sex:
// the head's main colour of each.
inline constexpr std::array<uint32_t, 4> kHairColours = {0xC83C3C, 0x3C64C8, 0x3CA050, 0x303030};
// Hair numbers that have palette files (the heads' numbers, 1 .. 12).
inline constexpr int32_t kHairNumbers = 12;
// The clothes colours the shop sells above the jobs' own (palettes 1 and
// below are the job's default): the body's main colour of palette 2.
inline constexpr int32_t kFirstClothesPalette = 2;
inline constexpr std::array<uint32_t, 1> kClothesColours = {0xE08020};

}  // namespace sample_world

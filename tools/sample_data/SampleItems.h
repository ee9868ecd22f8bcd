#pragma once

// The items of the sample world, shared by the folder's generator (which
// writes their names, descriptions, tables and pictures) and the sample
// server (which fills the characters' bags, answers their use, wear, drop
// and pick-up, and leaves items on the ground). Header only: constants.

#include <array>
#include <cstdint>

#include "sample_data/SampleWorld.h"

namespace sample_world {

// Item types as the item packets carry them.
inline constexpr uint8_t kHealingItem = 0;
inline constexpr uint8_t kEtcItem = 3;
inline constexpr uint8_t kArmourItem = 4;
inline constexpr uint8_t kWeaponItem = 5;
inline constexpr uint8_t kCardItem = 6;

// Equip location bits.
inline constexpr uint32_t kRightHand = 0x0002;
inline constexpr uint32_t kBody = 0x0010;
inline constexpr uint32_t kUpperHead = 0x0100;

// One kind of item: its id, the names and pictures the client shows, and
// what the server needs to play it.
struct SampleItemKind {
    int32_t id;
    const char* name;
    // The resource name: the item's icon, picture and ground sprite files.
    const char* resName;
    uint8_t type;
    // Where it can be worn (0: not wearable).
    uint32_t location;
    // The card slots it has.
    int32_t slotCount;
    // In tenths, as the weight status carries it.
    int32_t weight;
    // HP a use gives back (0: not usable).
    int32_t heal;
    // The look number of a worn item (the weapon's sprite).
    uint16_t look;
    // What a shop asks for one (it pays half of it back).
    int32_t price;
    // The picture's main colour (0xRRGGBB) and its letter.
    uint32_t colour;
    char letter;
    // Two lines of description.
    const char* description[2];
};

inline constexpr int32_t kRedTonicId = 501;
inline constexpr int32_t kAppleId = 512;
inline constexpr int32_t kIronDaggerId = 1201;
inline constexpr int32_t kLinenTunicId = 2301;
inline constexpr int32_t kFeltCapId = 2220;
inline constexpr int32_t kSlimeCardId = 4001;
inline constexpr int32_t kJournalId = 7001;
// The pet eggs (SamplePets.h): a slime pup's and the egg it evolves into.
inline constexpr int32_t kSlimeEggId = 9001;
inline constexpr int32_t kGreatSlimeEggId = 9002;
// Used, it lists the pet eggs its holder may hatch.
inline constexpr int32_t kIncubatorId = 643;
// Used, it opens the lapine box window (SampleCashShop.h has its recipe).
inline constexpr int32_t kLapineBoxId = 12150;

inline constexpr std::array<SampleItemKind, 11> kSampleItems = {{
    {kRedTonicId, "Red Tonic", "red_tonic", kHealingItem, 0, 0, 70, 30, 0, 50, 0xD03030, 'T',
     {"A bitter red drink that closes small wounds.", "Restores 30 HP."}},
    {kAppleId, "Apple", "apple", kHealingItem, 0, 0, 20, 10, 0, 16, 0x40B040, 'A',
     {"A crisp apple from the meadow.", "Restores 10 HP."}},
    {kIronDaggerId, "Iron Dagger", "iron_dagger", kWeaponItem, kRightHand, 3, 400, 0, 1, 600, 0x9090A0, 'D',
     {"A short blade of plain iron.", "Attack 17. Weight 40."}},
    {kLinenTunicId, "Linen Tunic", "linen_tunic", kArmourItem, kBody, 1, 100, 0, 0, 200, 0xC8B080, 'L',
     {"A tunic of rough linen.", "Defence 1. Weight 10."}},
    {kFeltCapId, "Felt Cap", "felt_cap", kArmourItem, kUpperHead, 0, 50, 0, 0, 120, 0x5070C0, 'C',
     {"A soft cap against the wind.", "Defence 1. Weight 5."}},
    {kSlimeCardId, "Slime Card", "slime_card", kCardItem, 0, 0, 10, 0, 0, 40, 0x30A0D0, 'S',
     {"A card with a slime drawn on it.", "Compound it into a weapon: HP + 50."}},
    {kJournalId, "Traveller's Journal", "journal", kEtcItem, 0, 0, 30, 0, 0, 10, 0x805030, 'J',
     {"A worn journal full of road notes.", "Open it from its description to read."}},
    {kSlimeEggId, "Slime Egg", "slime_egg", kEtcItem, 0, 0, 30, 0, 0, 200, 0x60C060, 'E',
     {"A soft egg that a slime pup sleeps in.", "Hatch it to bring the pup along."}},
    {kGreatSlimeEggId, "Great Slime Egg", "great_slime_egg", kEtcItem, 0, 0, 40, 0, 0, 800, 0x3C8C3C, 'G',
     {"The egg of a grown slime.", "A slime pup that evolves returns to it."}},
    {kIncubatorId, "Pet Incubator", "pet_incubator", kHealingItem, 0, 0, 30, 0, 0, 100, 0xE0A040, 'I',
     {"A warm box that wakes a sleeping pet.", "Use it to choose an egg to hatch."}},
    {kLapineBoxId, "Lapine Box", "lapine_box", kHealingItem, 0, 0, 20, 0, 0, 120, 0xE070B0, 'B',
     {"A box that turns two apples into a tonic.", "Use it and put the apples in."}},
}};

// The word a compounded slime card puts before the item's name.
inline constexpr const char* kSlimeCardPrefix = "Sticky";
// The illustration name of the slime card.
inline constexpr const char* kSlimeCardIllustration = "slime_card";

// The journal's text, in the book file "book/<id>.txt": its first line
// gives the page colour.
inline constexpr const char* kJournalText =
    "%7A4A20\r\n"
    "Day one. The meadow south of the gate is full of slimes; they are slow but they do not give up.\r\n"
    "Day two. A red tonic closes a cut in a breath. Keep three of them in the bag.\r\n"
    "Day three. The guide by the well knows every road of the region.\r\n";

// The kind of `id`; nothing for an id the sample world does not know.
inline constexpr const SampleItemKind* FindSampleItem(int32_t id) {
    for (const SampleItemKind& kind : kSampleItems) {
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

// What a demo character carries at its first map entry: the kind, the count
// and whether it is worn.
struct StartingItem {
    int32_t id;
    int32_t count;
    bool worn;
};

inline constexpr std::array<StartingItem, 6> kStartingItems = {{
    {kRedTonicId, 5, false},
    {kIronDaggerId, 1, false},
    {kLinenTunicId, 1, true},
    {kFeltCapId, 1, false},
    {kSlimeCardId, 1, false},
    {kJournalId, 1, false},
}};

// The cart the demo account's characters pull from their first map entry
// (the other players have none): what lies in it, the stock of their
// vending shops.
struct CartItem {
    int32_t id;
    int32_t count;
};

inline constexpr std::array<CartItem, 4> kDemoCartItems = {{
    {kAppleId, 10},
    {kRedTonicId, 4},
    {kIronDaggerId, 1},
    {kJournalId, 2},
}};

// An item the server places on the ground at start, a few cells from the
// spawn point (the monsters' drops come on top).
inline constexpr int32_t kStartGroundItemId = kAppleId;
inline constexpr int32_t kStartGroundItemCount = 3;
inline constexpr int32_t kStartGroundCellX = kSpawnCellX + 2;
inline constexpr int32_t kStartGroundCellY = kSpawnCellY + 1;

}  // namespace sample_world

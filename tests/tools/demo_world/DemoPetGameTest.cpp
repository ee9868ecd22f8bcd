// Alder's pet over real loopback sockets: the egg and incubator he gets,
// the egg list, hatching, feeding with and without food, renaming once,
// going back into the egg and evolving with and without what it needs.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DemoTwoPlayers.h"
#include "mode/packets/GameRequestPackets.h"
#include "sample_data/SampleItems.h"
#include "sample_data/SamplePets.h"
#include "server/DemoPetGame.h"

namespace {

namespace req = gamerequest;
using Game = demo_server::DemoPetGame;

constexpr int32_t kPetSlimeEgg = sample_world::kSlimeEggId;
constexpr int32_t kPetGreatEgg = sample_world::kGreatSlimeEggId;
constexpr int32_t kPetApple = sample_world::kAppleId;

// The index is cast to the packet's unsigned field, so the -1 of AlderIndexOf would go out as
// 65535. The account is Alder's, so this builder serves his requests alone.
DemoBytes UseItem(int16_t index) {
    return req::BuildUseItem(static_cast<uint16_t>(index), kDemoAlderAccount);
}
DemoBytes Hatch(int16_t index) { return req::BuildU16(req::kPetHatch, static_cast<uint16_t>(index)); }
// The tests use command 1 to feed the pet and 3 to send it back into its egg.
DemoBytes PetCommand(uint8_t command) { return req::BuildByte(req::kPetCommand, command); }
DemoBytes Rename(const std::string& name) { return *req::BuildName(req::kPetRename, name); }
// 0x09FB: the evolved egg and the (index, count) pairs of the materials.
DemoBytes Evolve(int32_t eggId, const std::vector<std::pair<int16_t, int16_t>>& pairs) {
    // Eight bytes of id, length and egg id, then 4 for each pair: two materials give 16. The
    // length's high byte is fixed at 0, so the packet must stay below 256 bytes, which allows 61
    // pairs.
    DemoBytes packet = {0xFB, 0x09, static_cast<uint8_t>(8 + 4 * pairs.size()), 0};
    // Writes the egg id in four bytes, low byte first.
    for (int shift = 0; shift < 32; shift += 8) packet.push_back(static_cast<uint8_t>(eggId >> shift));
    for (const auto& [index, count] : pairs) {
        packet.insert(packet.end(), {static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8),
                                     static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)});
    }
    return packet;
}

// One 0x01A4: kind, actor id, value.
struct PetInfo {
    uint8_t kind;
    uint32_t actorId;
    uint32_t value;
    bool operator==(const PetInfo&) const = default;
};

// Collects the packets in the order they came, since feeding sends fullness before intimacy. In
// the tests below kind 1 carries intimacy, kind 2 fullness, and kind 6 is 1 when the pet comes out
// and 0 when it goes back.
std::vector<PetInfo> PetInfos(const std::vector<DemoBytes>& packets) {
    std::vector<PetInfo> infos;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x01A4)) {
        // Id, kind, actor id and value: 2 + 1 + 4 + 4.
        EXPECT_EQ(packet.size(), 11u);
        infos.push_back({packet[2], DemoPacketU32(packet, 3), DemoPacketU32(packet, 7)});
    }
    return infos;
}

// One 0x01A2: name, renamed flag, fullness, intimacy, class.
struct PetStatus {
    std::string name;
    uint8_t renamed;
    uint16_t fullness;
    uint16_t intimacy;
    uint16_t petClass;
    bool operator==(const PetStatus&) const = default;
};

// Expects exactly one status among the packets. The level and accessory are the same in all tests,
// so they are checked here and left out of the result.
PetStatus OnlyStatus(const std::vector<DemoBytes>& packets) {
    const std::vector<DemoBytes> statuses = DemoPacketsWith(packets, 0x01A2);
    EXPECT_EQ(statuses.size(), 1u);
    // The zeroed status has an empty name, which matches no expected one, so a missing packet
    // fails the caller's comparison too.
    if (statuses.empty()) return {};
    const DemoBytes& packet = statuses[0];
    EXPECT_EQ(packet.size(), 37u);
    EXPECT_EQ(DemoPacketU16(packet, 27), 1u);  // level
    EXPECT_EQ(DemoPacketU16(packet, 33), 0u);  // no accessory
    return {DemoPacketText(packet, 2, 24), packet[26], DemoPacketU16(packet, 29), DemoPacketU16(packet, 31),
            DemoPacketU16(packet, 35)};
}

// The stand packets 0x0078 of `packets` as (object type, id, job, x, y).
struct Stand {
    uint8_t objectType;
    uint32_t id;
    uint16_t job;
    int32_t x;
    int32_t y;
    bool operator==(const Stand&) const = default;
};

std::vector<Stand> Stands(const std::vector<DemoBytes>& packets) {
    std::vector<Stand> stands;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0078)) {
        // The packed cell at 47: x in 10 bits, y in the next 10.
        const int32_t x = packet[47] << 2 | packet[48] >> 6;
        // The lower 6 bits of byte 48 are the top of y and the upper 4 bits of byte 49 its end.
        // Bytes 25, 0x43 and 0x20 give x = 25 * 4 + 1 = 101 and y = 3 * 16 + 2 = 50.
        const int32_t y = (packet[48] & 0x3F) << 4 | packet[49] >> 4;
        stands.push_back({packet[2], DemoPacketU32(packet, 3), DemoPacketU16(packet, 15), x, y});
    }
    return stands;
}

// Each pair is the result, 1 for fed and 0 for no food, and the food's item id, which is sent in
// both cases.
std::vector<std::pair<uint8_t, uint32_t>> FeedResults(const std::vector<DemoBytes>& packets) {
    std::vector<std::pair<uint8_t, uint32_t>> results;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x01A3)) {
        EXPECT_EQ(packet.size(), 7u);
        results.emplace_back(packet[2], DemoPacketU32(packet, 3));
    }
    return results;
}

// Gathers the notice kinds of refused evolutions; an empty vector means that no refusal was sent.
std::vector<uint32_t> PetNotices(const std::vector<DemoBytes>& packets) {
    std::vector<uint32_t> kinds;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x09FC)) kinds.push_back(DemoPacketU32(packet, 2));
    return kinds;
}

class DemoPetGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        // Added before Alder enters, because the pet game hands out the egg and the incubator when
        // an owner's map is loaded.
        m_server.AddMapGame(&m_pets);
        EnterBoth();
    }

    // The index of the first stack of `itemId` in Alder's bag; -1 when none.
    int16_t AlderIndexOf(int32_t itemId) const {
        // The bag is dereferenced, so Alder must have one by now. Indexes are looked up anew at
        // each use, because giving and taking items changes what is in the bag.
        for (const demo_server::DemoBagItem& item : *m_items.Bag(kDemoAlderAccount)) {
            if (item.itemId == itemId) return item.index;
        }
        return -1;
    }

    // Alder opens the egg list and hatches the egg; what he got.
    std::vector<DemoBytes> HatchAlderPet() {
        // The packets of the egg list are dropped; the caller gets those of the hatching, with the
        // stand, the pet's values and its status.
        Answers(m_alder, UseItem(AlderIndexOf(sample_world::kIncubatorId)));
        return Answers(m_alder, Hatch(AlderIndexOf(kPetSlimeEgg)));
    }

    void GiveAlder(int32_t itemId, int32_t count) {
        // The item game's packets go to an empty lambda instead of Alder's socket, so they do not
        // mix with the answers a test counts.
        m_items.Give(kDemoAlderAccount, itemId, count, [](const DemoBytes&) {});
    }

    // The owner list pairs a character name with an egg. Corwin is not in it, which makes him the
    // player without a pet.
    Game m_pets{m_server, m_items, {{"Alder", kPetSlimeEgg}}, Logger()};
};

TEST_F(DemoPetGameTest, OnlyTheOwnerGetsAnEggAndAnIncubatorAndKeepsTheMaterials) {
    // No request was sent yet: the egg and the incubator came with entering the map in SetUp.
    EXPECT_EQ(CountOf(kDemoAlderAccount, kPetSlimeEgg), 1);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kIncubatorId), 1);
    // A new bag already holds more than the evolution needs.
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kSlimeCardId), 1);
    EXPECT_EQ(CountOf(kDemoCorwinAccount, kPetSlimeEgg), 0);
    EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kIncubatorId), 0);
    // PetOf gives null for a player without a pet, so the tests check it before they look into
    // one.
    EXPECT_EQ(m_pets.PetOf(kDemoCorwinAccount), nullptr);
}

TEST_F(DemoPetGameTest, AnOwnerWhoseBagLacksTheMaterialsGetsThem) {
    // This test makes its own item and pet games and calls them directly. That lets it empty the
    // bag before the pet game sees the owner, which the fixture's games have already passed.
    demo_server::DemoItemGame items{m_server, m_players, Logger()};
    // Corwin's bag loses its card before the pet game hears him come in.
    items.Take(kDemoCorwinAccount, kDemoCardIndex, 1, false, [](const DemoBytes&) {});
    // Of the 5 tonics of a new bag 1 is left, fewer than the 2 the evolution needs.
    items.Take(kDemoCorwinAccount, kDemoTonicIndex, 4, false, [](const DemoBytes&) {});
    Game pets{m_server, items, {{"Corwin", kPetSlimeEgg}}, Logger()};
    // Stands in for Corwin's client reporting that its map is loaded.
    pets.OnMapLoaded(kDemoCorwinAccount, [](const DemoBytes&) {});
    int32_t tonics = 0;
    int32_t cards = 0;
    // Adds up all stacks, so the result does not depend on whether given items join a stack or
    // start a new one.
    for (const demo_server::DemoBagItem& item : *items.Bag(kDemoCorwinAccount)) {
        if (item.itemId == sample_world::kRedTonicId) tonics += item.count;
        if (item.itemId == sample_world::kSlimeCardId) cards += item.count;
    }
    // Filled up to 2, not given 2 more: 1 + 2 would be 3.
    EXPECT_EQ(tonics, 2);
    EXPECT_EQ(cards, 1);
}

TEST_F(DemoPetGameTest, TheIncubatorListsTheEggAndHatchingBringsThePetOutBesideAlder) {
    const int16_t eggIndex = AlderIndexOf(kPetSlimeEgg);
    const std::vector<DemoBytes> listed = Answers(m_alder, UseItem(AlderIndexOf(sample_world::kIncubatorId)));
    EXPECT_EQ(DemoPacketIds(listed), (std::vector<uint16_t>{0x01A6}));
    const std::vector<DemoBytes> lists = DemoPacketsWith(listed, 0x01A6);
    ASSERT_EQ(lists.size(), 1u);
    // Length 6 is the 4-byte head and one 16-bit index. The high byte is written as 0, so the
    // egg's index must be below 256.
    EXPECT_EQ(lists[0], (DemoBytes{0xA6, 0x01, 6, 0, static_cast<uint8_t>(eggIndex), 0}));

    const std::vector<DemoBytes> hatched = Answers(m_alder, Hatch(eggIndex));
    const std::vector<Stand> stands = Stands(hatched);
    ASSERT_EQ(stands.size(), 1u);
    const uint32_t actorId = stands[0].id;
    // The actor id is taken from the packet itself, as the test cannot know it beforehand. The
    // rest is fixed: type 7, class 1002 and the cell to the right of Alder's.
    EXPECT_EQ(stands[0], (Stand{7, actorId, 1002, sample_world::kSpawnCellX + 1, sample_world::kSpawnCellY}));
    // Both packets must name the actor that the stand has just introduced.
    EXPECT_EQ(PetInfos(hatched), (std::vector<PetInfo>{{0, actorId, 0}, {6, actorId, 1}}));
    EXPECT_EQ(OnlyStatus(hatched), (PetStatus{"Slime Pup", 0, 50, 850, 1002}));
    // The stand comes before the packets that name the actor.
    EXPECT_EQ(DemoPacketIds(hatched).front(), 0x0078);
    // Corwin sees the same actor on the same cell.
    EXPECT_EQ(Stands(Pending(m_corwin)), stands);

    // The pet is out: the incubator lists nothing and the egg hatches no more.
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, UseItem(AlderIndexOf(sample_world::kIncubatorId)))).empty());
    // The egg is still in the bag, so the refusal comes from the pet being out.
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, Hatch(eggIndex))).empty());
}

TEST_F(DemoPetGameTest, WhatIsNotTheEggDoesNotHatch) {
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, Hatch(kDemoTonicIndex))).empty());
    // An index that no stack of the bag has.
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, Hatch(999))).empty());
    // Corwin has no pet and no incubator.
    EXPECT_TRUE(DemoPacketIds(Answers(m_corwin, Hatch(AlderIndexOf(kPetSlimeEgg)))).empty());
    // Stops the test on null, since the next line looks into the pet.
    ASSERT_NE(m_pets.PetOf(kDemoAlderAccount), nullptr);
    EXPECT_FALSE(m_pets.PetOf(kDemoAlderAccount)->out);
}

TEST_F(DemoPetGameTest, FeedingEatsAnAppleOrFailsWithoutOne) {
    const uint32_t actorId = Stands(HatchAlderPet()).at(0).id;

    // No apple has been given yet, so feeding fails: the result names the missing food, and no
    // fullness or intimacy packet follows.
    const std::vector<DemoBytes> hungry = Answers(m_alder, PetCommand(1));
    EXPECT_EQ(FeedResults(hungry), (std::vector<std::pair<uint8_t, uint32_t>>{{0, kPetApple}}));
    EXPECT_TRUE(PetInfos(hungry).empty());

    // Two apples, so that the count of 1 at the end shows a single one eaten.
    GiveAlder(kPetApple, 2);
    const int16_t appleIndex = AlderIndexOf(kPetApple);
    const std::vector<DemoBytes> fed = Answers(m_alder, PetCommand(1));
    // The apple goes, then fullness, the result and intimacy.
    EXPECT_EQ(DemoPacketIds(fed), (std::vector<uint16_t>{0x00AF, 0x00B0, 0x01A4, 0x01A3, 0x01A4}));
    const std::vector<DemoBytes> lowered = DemoPacketsWith(fed, 0x00AF);
    ASSERT_EQ(lowered.size(), 1u);
    EXPECT_EQ(DemoPacketU16(lowered[0], 2), static_cast<uint16_t>(appleIndex));
    EXPECT_EQ(DemoPacketU16(lowered[0], 4), 1u);
    // A meal adds 20 to fullness and 25 to intimacy: 50 becomes 70 and 850 becomes 875.
    EXPECT_EQ(PetInfos(fed), (std::vector<PetInfo>{{2, actorId, 70}, {1, actorId, 875}}));
    EXPECT_EQ(FeedResults(fed), (std::vector<std::pair<uint8_t, uint32_t>>{{1, kPetApple}}));
    EXPECT_EQ(CountOf(kDemoAlderAccount, kPetApple), 1);
}

TEST_F(DemoPetGameTest, FullnessAndIntimacyStopAtTheirMost) {
    HatchAlderPet();
    GiveAlder(kPetApple, 10);
    // Fullness goes 50, 70, 90 and would then be 110, so it stops at 100 on the third meal. At 25
    // a meal, intimacy would pass 1000 well before the tenth.
    for (int meal = 0; meal < 10; ++meal) Answers(m_alder, PetCommand(1));
    ASSERT_NE(m_pets.PetOf(kDemoAlderAccount), nullptr);
    EXPECT_EQ(m_pets.PetOf(kDemoAlderAccount)->fullness, 100);
    EXPECT_EQ(m_pets.PetOf(kDemoAlderAccount)->intimacy, 1000);
    // All ten apples are gone, so a full pet still eats.
    EXPECT_EQ(CountOf(kDemoAlderAccount, kPetApple), 0);
}

TEST_F(DemoPetGameTest, ThePetIsRenamedOnce) {
    HatchAlderPet();
    // The flag turns to 1 with the new name; the other values stay.
    EXPECT_EQ(OnlyStatus(Answers(m_alder, Rename("Mochi"))), (PetStatus{"Mochi", 1, 50, 850, 1002}));
    // A second rename is refused: the status gives the kept name back.
    EXPECT_EQ(OnlyStatus(Answers(m_alder, Rename("Blob"))), (PetStatus{"Mochi", 1, 50, 850, 1002}));
    EXPECT_EQ(m_pets.PetOf(kDemoAlderAccount)->name, "Mochi");
}

TEST_F(DemoPetGameTest, ANameThatFillsItsWholeFieldOrNoNameIsRefused) {
    HatchAlderPet();
    const std::string full(24, 'x');
    // The name field has 24 bytes and needs a closing zero, so 23 characters are the most. The
    // answer gives the old name back with the flag still 0.
    EXPECT_EQ(OnlyStatus(Answers(m_alder, Rename(full))), (PetStatus{"Slime Pup", 0, 50, 850, 1002}));
    EXPECT_EQ(OnlyStatus(Answers(m_alder, Rename(""))), (PetStatus{"Slime Pup", 0, 50, 850, 1002}));
    // The refusals used no rename up.
    EXPECT_EQ(OnlyStatus(Answers(m_alder, Rename(std::string(23, 'y')))).name, std::string(23, 'y'));
}

TEST_F(DemoPetGameTest, ReturningToTheEggTakesTheActorAwayUntilItHatchesAgain) {
    const uint32_t actorId = Stands(HatchAlderPet()).at(0).id;
    // Drops the hatching Corwin saw, so that the next read holds the pet's going.
    Pending(m_corwin);
    const std::vector<DemoBytes> closed = Answers(m_alder, PetCommand(3));
    const std::vector<DemoBytes> vanished = DemoPacketsWith(closed, 0x0080);
    ASSERT_EQ(vanished.size(), 1u);
    EXPECT_EQ(DemoPacketU32(vanished[0], 2), actorId);
    // Kind 6 with value 0 tells that the pet is back in its egg, the opposite of the 1 sent when
    // it hatched.
    EXPECT_EQ(PetInfos(closed), (std::vector<PetInfo>{{6, actorId, 0}}));
    EXPECT_EQ(DemoPacketsWith(Pending(m_corwin), 0x0080).size(), 1u);

    // With the pet in its egg, commands do nothing.
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, PetCommand(1))).empty());
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, PetCommand(3))).empty());
    // It hatches again with its actor.
    EXPECT_EQ(Stands(HatchAlderPet()).at(0).id, actorId);
}

TEST_F(DemoPetGameTest, OnlyALoyalPetEvolves) {
    HatchAlderPet();
    // Both materials are offered in full, so the unfed pet's intimacy of 850 is what stops it.
    const std::vector<DemoBytes> refused =
        Answers(m_alder, Evolve(kPetGreatEgg, {{kDemoTonicIndex, 2}, {kDemoCardIndex, 1}}));
    EXPECT_EQ(PetNotices(refused), (std::vector<uint32_t>{Game::kNoticeNotLoyal}));
    // The refusal comes before anything is taken: the tonics and the egg are all there.
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);
    EXPECT_EQ(CountOf(kDemoAlderAccount, kPetSlimeEgg), 1);
}

TEST_F(DemoPetGameTest, EvolutionWithoutTheMaterialsIsRefusedAndTakesNothing) {
    HatchAlderPet();
    GiveAlder(kPetApple, 2);
    Answers(m_alder, PetCommand(1));
    Answers(m_alder, PetCommand(1));  // intimacy 900: loyal
    m_items.Take(kDemoAlderAccount, kDemoCardIndex, 1, false, [](const DemoBytes&) {});

    // The pet is loyal by now and the tonics suffice, so the missing card is the reason. The
    // notice is therefore another one than for a pet that is not loyal.
    const std::vector<DemoBytes> refused = Answers(m_alder, Evolve(kPetGreatEgg, {{kDemoTonicIndex, 2}}));
    EXPECT_EQ(PetNotices(refused), (std::vector<uint32_t>{Game::kNoticeMaterialsShort}));
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);
    EXPECT_EQ(CountOf(kDemoAlderAccount, kPetSlimeEgg), 1);
    // The pet still belongs to the first egg, so it was not half evolved.
    EXPECT_EQ(m_pets.PetOf(kDemoAlderAccount)->eggId, kPetSlimeEgg);
}

TEST_F(DemoPetGameTest, EvolutionUsesTheMaterialsAndBringsTheEvolvedPetOut) {
    // Kept to show that the evolved pet comes out as another actor.
    const uint32_t pupId = Stands(HatchAlderPet()).at(0).id;
    GiveAlder(kPetApple, 2);
    // Two meals bring fullness from 50 to 90 and intimacy from 850 to 900, enough to evolve. The
    // same numbers must show up on the evolved pet.
    Answers(m_alder, PetCommand(1));
    Answers(m_alder, PetCommand(1));
    // A new name, so that the status after the evolution can prove that name and renamed flag are
    // carried over.
    Answers(m_alder, Rename("Mochi"));
    Pending(m_corwin);

    // Into an egg the recipe does not name: nothing happens.
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, Evolve(kPetSlimeEgg, {{kDemoTonicIndex, 2}}))).empty());

    const std::vector<DemoBytes> evolved =
        Answers(m_alder, Evolve(kPetGreatEgg, {{kDemoTonicIndex, 2}, {kDemoCardIndex, 1}}));
    EXPECT_TRUE(PetNotices(evolved).empty());
    // The recipe takes two of the 5 tonics and the one card.
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 3);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kSlimeCardId), 0);
    // The old egg is exchanged for the evolved one, so the bag holds one pet egg as before.
    EXPECT_EQ(CountOf(kDemoAlderAccount, kPetSlimeEgg), 0);
    EXPECT_EQ(CountOf(kDemoAlderAccount, kPetGreatEgg), 1);
    EXPECT_EQ(DemoPacketsWith(evolved, 0x0A37).size(), 1u);  // the new egg comes into the bag

    const std::vector<DemoBytes> vanished = DemoPacketsWith(evolved, 0x0080);
    // The first pet's actor must go as the new one comes, or two pets would stand beside Alder.
    ASSERT_EQ(vanished.size(), 1u);
    EXPECT_EQ(DemoPacketU32(vanished[0], 2), pupId);
    const std::vector<Stand> stands = Stands(evolved);
    ASSERT_EQ(stands.size(), 1u);
    EXPECT_NE(stands[0].id, pupId);
    EXPECT_EQ(stands[0].job, sample_world::kGreatSlimeClass);
    // Unlike a hatching, the evolution sends no kind 6, and the one packet names the new actor.
    EXPECT_EQ(PetInfos(evolved), (std::vector<PetInfo>{{0, stands[0].id, 0}}));
    // The evolved pet keeps its name, fullness and intimacy.
    EXPECT_EQ(OnlyStatus(evolved), (PetStatus{"Mochi", 1, 90, 900, 1003}));
    // Corwin sees the evolved pet with the same actor id, class and cell as Alder does.
    EXPECT_EQ(Stands(Pending(m_corwin)), stands);

    // The evolved pet goes back into the evolved egg and hatches from it.
    Answers(m_alder, PetCommand(3));
    // The index is looked up for the evolved egg, since the old one has left the bag. The
    // incubator is not used first here: a pet in its egg hatches without the list being opened.
    EXPECT_EQ(Stands(Answers(m_alder, Hatch(AlderIndexOf(kPetGreatEgg)))).size(), 1u);
}

}  // namespace

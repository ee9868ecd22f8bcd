/*
 * Feeds pet, homunculus, mercenary and fourth-companion packets to a connected game mode and
 * checks what they leave in the global client state, the global companion records, the chat log
 * and the messages that actor probes receive. Small builder functions write the packets by byte
 * offset, so the numbers in the tests can be traced back to a field. The fixture installs a
 * message table whose texts name their own ids and a chat window that logs what it is sent, which
 * lets printed output be compared as strings. State and records are global and outlive a test, so
 * they are reset around every test and between the cases of several loops. The last two tests
 * leave the connection aside: one calls handlers with a shortened length, the other compares the
 * handler list with the dispatch table.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ActorPacketHarness.h"
#include "PacketHandlerTestSupport.h"
#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "app/CompanionRecords.h"
#include "data/CSkillInfo.h"
#include "data/ItemRecord.h"
#include "framework/CLanguage.h"
#include "mode/PacketDispatchTable.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "support/ScopedLanguageSettings.h"
#include "support/ScriptedRandom.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/item/UIItemCollectionWnd.h"
#include "ui/windows/item/UIPetEggListWnd.h"

namespace {

using actorpackettest::ActorProbe;
using actorpackettest::ConnectedActorPacketFixture;
using actorpackettest::PacketBytes;

// The four actor ids differ, so an id stored for the wrong kind of companion shows up as a wrong
// number.
constexpr int32_t kPetActorId = 110000;
constexpr int32_t kHomunActorId = 120000;
constexpr int32_t kMercActorId = 130000;
constexpr int32_t kElementalActorId = 140000;
// The inventory position and the item id are kept far apart, so a mix-up of the two fails a
// comparison.
constexpr int32_t kEggIndex = 5;
constexpr int32_t kEggItemId = 9001;

// The chat window as the window manager feeds it: "text|colour" per line,
// with "second:" before the lines of its second list.
class CompanionChatWnd : public UIWindow {
public:
    // The log is borrowed: it must outlive the window, which keeps only the pointer.
    explicit CompanionChatWnd(std::vector<std::string>* log) : m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        // Other window messages leave no entry, so tests can compare the log exactly, including
        // that it is empty.
        if (message != UINewChatWnd::kMsgAddLine && message != UINewChatWnd::kMsgAddSecondLine) return 0;
        std::ostringstream line;
        if (message == UINewChatWnd::kMsgAddSecondLine) line << "second:";
        // a1 carries a pointer to null-terminated text, copied here before the call returns. The
        // colour is written in hex without prefix or padding, so text M1018 in colour 0xff is
        // logged as "M1018|ff".
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2;
        m_log->push_back(line.str());
        return 0;
    }

private:
    std::vector<std::string>* m_log;
};

// Text i reads "M<i>"; the feeding texts take their values.
std::string CompanionMessageTable() {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        // The two texts for a successful feeding take an item name and a count, the failure text
        // only the name. The space before %s is why tests look for "M2578 " with a trailing blank:
        // it keeps a longer number from matching.
        if (id == 2578 || id == 3281) text += " %s %d";
        if (id == 591) text += " %s";
        table += text + "#\r\n";
    }
    return table;
}

// Counts bytes, not characters, so it can split a double-byte character, which the test on full
// names depends on. A shorter text comes back whole.
std::string Name24(const std::string& text) { return text.substr(0, 24); }

// The name takes bytes 2 to 25, the flag byte 26, and five 16-bit values fill 27 to 36, which
// gives the 37 bytes. A name longer than 24 bytes would run into the flag, hence Name24.
PacketBytes PetStatus(const std::string& name, uint8_t nameChanged, int32_t level, int32_t fullness,
                      int32_t intimacy, int32_t accessory, int32_t petClass) {
    return PacketBytes(0x01A2, 37)
        .Text(2, Name24(name))
        .U8(26, nameChanged)
        .U16(27, static_cast<uint32_t>(level))
        .U16(29, static_cast<uint32_t>(fullness))
        .U16(31, static_cast<uint32_t>(intimacy))
        .U16(33, static_cast<uint32_t>(accessory))
        .U16(35, static_cast<uint32_t>(petClass));
}

// Kind, actor id and value are packed without padding: 2 + 1 + 4 + 4 = 11 bytes. What the value
// means depends on the kind.
PacketBytes PetInfo(uint8_t kind, int32_t actorId, int32_t value) {
    return PacketBytes(0x01A4, 11).U8(2, kind).U32(3, static_cast<uint32_t>(actorId)).U32(7, static_cast<uint32_t>(value));
}

// Like PetInfo, but the kind sits at 3 and byte 2 is not set here, so every later field moves by
// one and the packet has 12 bytes.
PacketBytes HomunInfo(uint8_t kind, int32_t actorId, int32_t value) {
    return PacketBytes(0x0230, 12).U8(3, kind).U32(4, static_cast<uint32_t>(actorId)).U32(8, static_cast<uint32_t>(value));
}

// Serves the homunculus (0x07DB), the mercenary (0x02A2) and the fourth companion (0x081E). It
// names no actor, so the handlers depend on what the client state already holds.
PacketBytes KindValue(uint16_t id, uint16_t kind, int32_t value) {
    return PacketBytes(id, 8).U16(2, kind).U32(4, static_cast<uint32_t>(value));
}

// Shared by pet feeding (0x01A3) and homunculus feeding (0x022F). It carries no count, so a count
// in the printed line has to come from the inventory.
PacketBytes Feed(uint16_t id, uint8_t success, int32_t itemId) {
    return PacketBytes(id, 7).U8(2, success).U32(3, static_cast<uint32_t>(itemId));
}

// The homunculus status in the older layout, values by their offsets.
PacketBytes HomunStatusOld(int32_t fullness) {
    // Hit points are 16-bit in this layout, at 53 and 55.
    PacketBytes packet(0x022E, 73);
    packet.Text(2, "Lif").U8(26, 1).U16(27, 12).U16(29, static_cast<uint32_t>(fullness)).U16(31, 250);
    // This 32-bit value pushes the eight status values to 37; the newer layout starts them at 33.
    packet.U32(33, 77);
    // Writes 10 to 17 at offsets 37 to 51. The first seven end up in m_status and the eighth, 17,
    // in m_motion.
    for (uint32_t n = 0; n < 8; ++n) packet.U16(37 + 2 * n, 10 + n);
    packet.U16(53, 300).U16(55, 400).U16(57, 50).U16(59, 60).U32(61, 1000).U32(65, 5000).U16(69, 3).U16(71, 2);
    return packet;
}

// The newer layout: 32-bit hit points, no value at 33.
PacketBytes HomunStatusNew(int32_t fullness) {
    // Dropping the four bytes at 33 pays for the two wider hit point fields, so both layouts are
    // 73 bytes long and agree again from offset 57 on. The length alone cannot tell them apart;
    // the packet id does.
    PacketBytes packet(0x0B2F, 73);
    packet.Text(2, "Amistr").U8(26, 0).U16(27, 40).U16(29, static_cast<uint32_t>(fullness)).U16(31, 900);
    for (uint32_t n = 0; n < 8; ++n) packet.U16(33 + 2 * n, 20 + n);
    // Must follow the loop, which has just written 20 here. Read as a signed 16-bit number, 0xFFFE
    // is -2.
    packet.U16(33, 0xFFFE);  // a negative first status value
    // 70000 and 80000 exceed 65535, so a handler that read 16 bits here would store other numbers.
    packet.U32(49, 70000).U32(53, 80000).U16(57, 51).U16(59, 61).U32(61, 1001).U32(65, 5001).U16(69, 4).U16(71, 1);
    return packet;
}

PacketBytes MercenaryStatus(int32_t actorId) {
    PacketBytes packet(0x029B, 80);
    packet.U32(2, static_cast<uint32_t>(actorId));
    // Fills offsets 6 to 21 with 100 to 107; the 24-byte name follows at 22. As with the
    // homunculus, the eighth value is the motion.
    for (uint32_t n = 0; n < 8; ++n) packet.U16(6 + 2 * n, 100 + n);
    packet.Text(22, "Archer").U16(46, 7).U32(48, 900).U32(52, 1000).U32(56, 40).U32(60, 50).U32(64, 1800);
    // 0xFFF6 is -10 as a signed 16-bit number, which checks that the faith value keeps its sign.
    packet.U16(68, 0xFFF6).U32(70, 3).U32(74, 12).U16(78, 9);
    return packet;
}

class CompanionPacketsTest : public ConnectedActorPacketFixture {
protected:
    void SetUp() override {
        ConnectedActorPacketFixture::SetUp();
        // The file has to be in place before LoadMsgStringTable reads it.
        WriteDataFile("msgStringTable.txt", CompanionMessageTable());
        LoadMsgStringTable();
        // Takes the pending lines and discards them before the logging window is registered, so
        // that a test starts with its own lines only.
        g_windowMgr.TakePendingChatLines();
        // The window writes into m_lines and is handed to the window manager; the fixture keeps no
        // pointer to it and does not delete it.
        auto* chat = new CompanionChatWnd(&m_lines);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, chat);
        g_windowMgr.AddWindow(chat);
        ResetCompanions();
    }

    // Loads an empty message table so the "M<i>" texts do not stay behind for other tests. This
    // happens before the base class tears down, while its data files can still be written.
    void TearDown() override {
        ResetCompanions();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        ConnectedActorPacketFixture::TearDown();
    }

    // Puts records and state back to "no companion", with -1 as the absent id. Loops call it
    // between cases so that a value left by one case cannot satisfy the next.
    static void ResetCompanions() {
        g_petRecord = ClientPetRecord{};
        g_homunRecord = HomunRecord{};
        g_mercenaryRecord = MercenaryRecord{};
        CClientState& state = GetClientState();
        state.m_petId = -1;
        state.m_homunId = -1;
        state.m_mercenaryId = -1;
        state.m_companionUnitId = -1;
        state.m_homunPresent = 0;
        state.m_mercenaryPresent = 0;
        state.m_petFullness = 0;
        state.m_petIntimacy = 0;
        state.m_fourthUnitHp = state.m_fourthUnitMaxHp = state.m_fourthUnitSp = state.m_fourthUnitMaxSp = 0;
        state.m_homunAiStatus = {};
        state.m_mercenaryAiStatus = {};
        state.m_homunFeedValue = 0;
        state.m_homunSkillPoints = 0;
        // Job 0 does not ride. The test of the hungry pet warning sets a riding job, which must
        // not carry over.
        state.m_job = 0;
        state.m_petName.clear();
        state.ClearMercenarySkills();
        // Some tests expect an item count of 0 or a printed count of 0, so no item may survive
        // from an earlier test.
        state.ClearInventoryAndEquipment();
    }

    // One packet through the connection and the game's dispatch table.
    void Send(const PacketBytes& packet) { Receive({packet}); }

    // Returns the lines logged since the previous call and empties the log. The vector object
    // stays the same one, so the window's pointer to it remains valid.
    std::vector<std::string> TakeLines() { return std::exchange(m_lines, {}); }

    static std::vector<int32_t> MessagesOf(const ActorProbe& probe) { return probe.MessageIds(); }

    // Filled by CompanionChatWnd through its pointer.
    std::vector<std::string> m_lines;
};

// ---- The pet ----

TEST_F(CompanionPacketsTest, PetStatusStoresThePlayersPetAndRemembersThePreviousFullness) {
    // Two packets are needed: the first stores fullness 50, and the second, with 45, moves that 50
    // into previousFullness. The accessory goes from 10013 to 0 to show that zero is stored too.
    Send(PetStatus("Po%sring", 1, 12, 50, 300, 10013, 1002));
    Send(PetStatus("Po%sring", 1, 13, 45, 310, 0, 1002));
    const CClientState& state = GetClientState();
    EXPECT_EQ(state.m_petName, "Po%sring");  // a percent sign is kept as it is
    EXPECT_EQ(g_petRecord.nameChanged, 1);
    EXPECT_EQ(g_petRecord.level, 13);
    EXPECT_EQ(g_petRecord.fullness, 45);
    EXPECT_EQ(g_petRecord.previousFullness, 50);
    EXPECT_EQ(state.m_petFullness, 45);
    EXPECT_EQ(g_petRecord.intimacy, 310);
    EXPECT_EQ(state.m_petIntimacy, 310);
    EXPECT_EQ(g_petRecord.accessory, 0);
    EXPECT_EQ(g_petRecord.petClass, 1002);
}

TEST_F(CompanionPacketsTest, AnotherPlayersPetFillsTheDescriptionWindowAndLeavesThePlayersPetAlone) {
    // The level 10005 marks the pet as another player's and is shown as 10005 - 10000 = 5.
    Send(PetStatus("Lunatic", 1, 10005, 40, 250, 10013, 1063));
    // The handler has to have opened the window. The cast gives null if there is none or if it is
    // of another class, and the assertion then ends the test before the pointer is used.
    auto* description = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(UIItemCollectionWnd::kWindowId));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->m_petLevel, 5);
    EXPECT_EQ(description->m_petFullness, 40);
    EXPECT_EQ(description->m_petIntimacy, 250);
    EXPECT_EQ(description->m_petAccessory, 10013);
    EXPECT_EQ(description->m_petNameChanged, 1u);
    EXPECT_EQ(description->m_petName, "Lunatic");
    EXPECT_TRUE(GetClientState().m_petName.empty());
    // Level 0 and class -1 are the values of a fresh record: nothing of the other pet may reach
    // it.
    EXPECT_EQ(g_petRecord.level, 0);
    EXPECT_EQ(g_petRecord.petClass, -1);
}

TEST_F(CompanionPacketsTest, AFullPetNameIsCutBeforeADoubleByteCharacterThatDoesNotFit) {
    // The code page is a global setting. The checks below are all EXPECT, which continue after a
    // failure, so the line that restores it is reached.
    const uint32_t savedCodePage = GetLanguageSettings().codePage;
    // In code page 949 the byte 0xB0 starts a two-byte character. Alone as byte 24 it has no
    // second half and is dropped, leaving 23 bytes; followed by 0xA1 in bytes 23 and 24 it is
    // complete and stays.
    GetLanguageSettings().codePage = 949;
    // 23 single bytes and the lead byte of a double-byte character.
    const std::string name = std::string(23, 'a') + "\xB0";
    Send(PetStatus(name, 0, 1, 10, 10, 0, 1002));
    EXPECT_EQ(GetClientState().m_petName, std::string(23, 'a'));
    // A name that fills the field with whole characters is kept whole.
    const std::string whole = std::string(22, 'b') + "\xB0\xA1";
    Send(PetStatus(whole, 0, 1, 10, 10, 0, 1002));
    EXPECT_EQ(GetClientState().m_petName, whole);
    GetLanguageSettings().codePage = savedCodePage;
}

TEST_F(CompanionPacketsTest, PetIdOfAnActorInViewTakesItsJobRefreshesItsGaugeAndMarksItAPet) {
    ActorProbe* pet = AddProbe(kPetActorId, 1002);
    Send(PetInfo(0, kPetActorId, 0));
    EXPECT_EQ(GetClientState().m_petId, kPetActorId);
    EXPECT_EQ(g_petRecord.petClass, 1002);
    // Message 34 is the gauge refresh that the fullness and fourth-companion tests count as well;
    // object type 7 is the pet mark.
    EXPECT_EQ(MessagesOf(*pet), std::vector<int32_t>{34});
    EXPECT_EQ(pet->m_objectType, 7);
}

TEST_F(CompanionPacketsTest, PetIdOfAnActorOutOfViewStoresTheIdOnly) {
    Send(PetInfo(0, kPetActorId, 0));
    EXPECT_EQ(GetClientState().m_petId, kPetActorId);
    // The class is taken from the actor's job, so without an actor it keeps the reset value -1.
    EXPECT_EQ(g_petRecord.petClass, -1);
}

TEST_F(CompanionPacketsTest, PetFullnessKeepsThePreviousOneAndRefreshesTheGauge) {
    ActorProbe* pet = AddProbe(kPetActorId, 1002);
    // The first packet supplies the earlier fullness, 70, that the second must preserve. Both
    // refresh the gauge, hence two messages.
    Send(PetInfo(2, kPetActorId, 70));
    Send(PetInfo(2, kPetActorId, 65));
    EXPECT_EQ(g_petRecord.fullness, 65);
    EXPECT_EQ(g_petRecord.previousFullness, 70);
    EXPECT_EQ(GetClientState().m_petFullness, 65);
    EXPECT_EQ(MessagesOf(*pet), (std::vector<int32_t>{34, 34}));
}

TEST_F(CompanionPacketsTest, ARidersHungryPetWarnsOnlyBelowThirtyFullness) {
    struct Case {
        int32_t fullness;
        int32_t intimacy;
        bool warns;
    };
    // The cases pin two limits: fullness 29 warns and 30 does not, and at fullness 29 an intimacy
    // of 99 warns while 100 does not.
    const Case cases[] = {{29, 99, true}, {30, 99, false}, {29, 100, false}};
    GetClientState().m_job = 4051;
    for (const Case& c : cases) {
        // Packs both inputs into one number for the failure output: 29 and 99 give 29099.
        SCOPED_TRACE(c.fullness * 1000 + c.intimacy);
        // Set directly, since kind 1 carries the intimacy only and the handler compares it along
        // with the fullness already stored.
        g_petRecord.fullness = c.fullness;
        Send(PetInfo(1, kPetActorId, c.intimacy));
        EXPECT_EQ(g_petRecord.intimacy, c.intimacy);
        const std::vector<std::string> expected =
            c.warns ? std::vector<std::string>{"M1188|3232ff"} : std::vector<std::string>{};
        EXPECT_EQ(TakeLines(), expected);
    }
    // Not riding: no warning.
    GetClientState().m_job = 0;
    // Fullness 10 with intimacy 50 lies below both limits, so the job alone accounts for the
    // silence.
    g_petRecord.fullness = 10;
    Send(PetInfo(1, kPetActorId, 50));
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(CompanionPacketsTest, PetAccessoryAndPerformanceNeedTheActor) {
    // Nothing is stored while no actor has this id; the same packet is repeated below once the
    // probe exists.
    Send(PetInfo(3, kPetActorId, 10013));
    EXPECT_EQ(g_petRecord.accessory, 0);
    ActorProbe* pet = AddProbe(kPetActorId, 1002);
    Send(PetInfo(3, kPetActorId, 10013));
    EXPECT_EQ(g_petRecord.accessory, 10013);
    // Value 0 must be stored like any other, which removes the accessory.
    Send(PetInfo(3, kPetActorId, 0));
    EXPECT_EQ(g_petRecord.accessory, 0);
    Send(PetInfo(4, kPetActorId, 3));
    EXPECT_EQ(pet->m_petAction, 3);
}

TEST_F(CompanionPacketsTest, PetBackInItsEggClearsTheEggsMarkAndTheEggIndex) {
    CClientState& state = GetClientState();
    ITEM_RECORD egg;
    egg.m_index = kEggIndex;
    egg.SetItemId(kEggItemId);
    egg.m_count = 1;
    // The mark on the egg that the returning pet has to clear; the record's eggItemIndex says
    // which item it is.
    egg.m_damaged = 1;
    state.AddItem(egg, false);
    g_petRecord.eggItemIndex = kEggIndex;
    Send(PetInfo(6, kPetActorId, 0));
    EXPECT_EQ(state.GetItemByIndex(kEggIndex).m_damaged, 0);
    // The count stays 1: the held item is changed, not added a second time.
    EXPECT_EQ(state.GetItemByIndex(kEggIndex).m_count, 1);
    EXPECT_EQ(g_petRecord.eggItemIndex, -1);
}

TEST_F(CompanionPacketsTest, PetBackInItsEggWithoutItsEggInTheInventoryAddsNoItem) {
    CClientState& state = GetClientState();
    g_petRecord.eggItemIndex = kEggIndex;
    Send(PetInfo(6, kPetActorId, 0));
    // The index points at an item that is not held. The handler must not create an empty entry
    // under it.
    EXPECT_FALSE(state.HasItemIndex(kEggIndex));
    EXPECT_EQ(state.GetItemCount(), 0);
}

// The egg window lists the eggs of the indexes the inventory holds, in the
// order the packet names them.
TEST_F(CompanionPacketsTest, TheEggListFillsTheEggWindowWithTheHeldEggs) {
    // The packet sent below states its own length, 10, which after the four header bytes leaves
    // (10 - 4) / 2 = 3 indexes.
    CClientState& state = GetClientState();
    for (const int32_t index : {kEggIndex, kEggIndex + 1}) {
        ITEM_RECORD egg;
        egg.m_index = index;
        // The id depends on the index, 9006 for index 5 and 9007 for index 6, so an entry shows
        // which item it was copied from.
        egg.SetItemId(kEggItemId + index);
        egg.m_count = 1;
        state.AddItem(egg, false);
    }
    // Indexes 6, 40 (not held) and 5.
    Send(PacketBytes(0x01A6, 10).U16(2, 10).U16(4, kEggIndex + 1).U16(6, 40).U16(8, kEggIndex));
    auto* window = dynamic_cast<UIPetEggListWnd*>(g_windowMgr.GetWindow(UIPetEggListWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    // Index 40 is skipped without leaving a gap. The size is asserted because the lines below
    // index into the vector.
    ASSERT_EQ(window->m_entries.size(), 2u);
    EXPECT_EQ(window->m_entries[0].m_index, kEggIndex + 1);
    EXPECT_EQ(ItemIdOf(window->m_entries[0]), kEggItemId + kEggIndex + 1);
    EXPECT_EQ(window->m_entries[1].m_index, kEggIndex);
    EXPECT_EQ(ItemIdOf(window->m_entries[1]), kEggItemId + kEggIndex);
}

TEST_F(CompanionPacketsTest, HatchingWithTheEggListClosedChangesNothing) {
    CClientState& state = GetClientState();
    ITEM_RECORD egg;
    egg.m_index = kEggIndex;
    egg.SetItemId(kEggItemId);
    egg.m_count = 1;
    state.AddItem(egg, false);
    // Kind 6 with value 1 is the hatching; value 0, used above, is the return to the egg. With no
    // egg list open there is no chosen egg to mark.
    Send(PetInfo(6, kPetActorId, 1));
    EXPECT_EQ(state.GetItemByIndex(kEggIndex).m_damaged, 0);
    // 0 is the default of a fresh record, whereas a pet back in its egg leaves -1.
    EXPECT_EQ(g_petRecord.eggItemIndex, 0);
}

TEST_F(CompanionPacketsTest, PetSpeechDigitsPickALineOfThePetTalkTable) {
    // Service type 1 keeps the table names as they are.
    testkit::ScopedLanguageSettings language{0, 1, false};
    // Declared before the services that point to it, so it is destroyed after them.
    testkit::ScriptedRandom random{1};
    testkit::ScopedServices randomService{platform::Services{.random = &random}};
    CClientState& state = GetClientState();
    WriteDataFile("PetTalkTable.xml",
                  "<monster_talk_table><Blobby><full><feeding>yum</feeding></full></Blobby></monster_talk_table>");
    state.LoadTalkTables();
    CLuaBridge bridge;
    bridge.Init();
    // The returned name must equal the element name in the talk table above, since that is how pet
    // number 1 finds its lines.
    ASSERT_EQ(luaL_dostring(bridge.GetState(), "function GetPetName(c) if c == 1 then return 'Blobby' end end"), 0);
    // The bridge is local while the state is global, so the former pointer is put back before the
    // test ends.
    CLuaBridge* savedLua = state.m_luaState;
    state.m_luaState = &bridge;
    state.m_petId = kPetActorId;
    state.m_petName = "Momo";
    ActorProbe* pet = AddProbe(kPetActorId, 1002);
    // Pet 1, fullness level 3 ("full"), talk kind 0 ("feeding"), last digit 1.
    Send(PacketBytes(0x01AA, 10).U32(2, kPetActorId).U32(6, 1301));
    ASSERT_EQ(MessagesOf(*pet), std::vector<int32_t>{7});
    // Checks the end of the text only; what precedes the spoken line is not pinned here. The chat
    // line below must repeat the whole text.
    EXPECT_EQ(pet->text.substr(pet->text.size() - 3), "yum");
    EXPECT_EQ(TakeLines(), std::vector<std::string>{pet->text + "|fafafa"});
    // While a chat-hiding option is on, only the pet says it.
    state.m_chatHideOptions[1] = 1;
    Send(PacketBytes(0x01AA, 10).U32(2, kPetActorId).U32(6, 1301));
    EXPECT_EQ(MessagesOf(*pet), (std::vector<int32_t>{7, 7}));
    EXPECT_TRUE(TakeLines().empty());
    // A kind the table does not have says nothing.
    Send(PacketBytes(0x01AA, 10).U32(2, kPetActorId).U32(6, 1311));
    // The probe's messages add up over the test, so a count still at 2 means this packet added
    // none. In 1311 the third digit, 1, asks for a talk kind other than "feeding", the only one in
    // the table.
    EXPECT_EQ(MessagesOf(*pet).size(), 2u);
    state.m_chatHideOptions[1] = 0;
    state.m_luaState = savedLua;
}

// ---- Feeding ----

TEST_F(CompanionPacketsTest, PetFedPrintsTheCountHeldAndTalks) {
    CClientState& state = GetClientState();
    ITEM_RECORD food;
    food.m_index = 9;
    food.SetItemId(537);
    food.m_count = 4;
    food.m_identified = 1;
    state.AddItem(food, false);
    Send(Feed(0x01A3, 1, 537));
    const std::vector<std::string> lines = TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with start 0 matches at the beginning only. The item name between the id and the count
    // is left unchecked.
    EXPECT_EQ(lines[0].rfind("M2578 "), 0u);
    // The 4 is the amount held in the inventory, printed in colour ffff64.
    EXPECT_NE(lines[0].find(" 4|ffff64"), std::string::npos) << lines[0];
    size_t talks = 0;
    // Counts the pet talk requests alone, so other messages sent to the mode do not matter.
    for (const auto& message : m_mode.modeMessages) talks += message.message == CGameMode::kMsgPetTalk ? 1 : 0;
    EXPECT_EQ(talks, 2u);
}

TEST_F(CompanionPacketsTest, PetFedWithAnItemNoLongerHeldPrintsCountZero) {
    Send(Feed(0x01A3, 1, 537));
    const std::vector<std::string> lines = TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    // The line is still printed when the item is gone, with 0 as its count.
    EXPECT_NE(lines[0].find(" 0|ffff64"), std::string::npos) << lines[0];
}

TEST_F(CompanionPacketsTest, HomunculusFedStartsItsFeedingMotion) {
    Send(Feed(0x022F, 1, 537));
    // The value that starts the motion; a failed feeding leaves it at 0, as the next test checks.
    EXPECT_EQ(GetClientState().m_homunFeedValue, 29);
    const std::vector<std::string> lines = TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("M3281 "), 0u);
}

TEST_F(CompanionPacketsTest, FailedHomunculusFeedingPrintsBothLinesAndSaddensItWhenInView) {
    // No actor is in view yet, so this first pass checks the two lines by themselves.
    Send(Feed(0x022F, 0, 537));
    std::vector<std::string> lines = TakeLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("M591 "), 0u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 7), "|1e1ef5");
    // The second chat list receives the same text and colour as the first.
    EXPECT_EQ(lines[1], "second:" + lines[0]);
    EXPECT_EQ(GetClientState().m_homunFeedValue, 0);

    ActorProbe* homun = AddProbe(kHomunActorId, 6001);
    GetClientState().m_homunId = kHomunActorId;
    Send(Feed(0x022F, 0, 537));
    size_t feedLines = 0;
    // Uses find, not a prefix test, because the line of the second list begins with "second:".
    for (const std::string& line : TakeLines()) feedLines += line.find("M591 ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(feedLines, 2u);
    ASSERT_EQ(homun->messages.size(), 1u);
    // Message 21 with value 4 is the sad reaction, sent to the actor whose id is m_homunId.
    EXPECT_EQ(homun->messages[0].message, 21);
    EXPECT_EQ(homun->messages[0].value1, 4);
}

// ---- The homunculus ----

TEST_F(CompanionPacketsTest, HomunculusSingleValues) {
    ActorProbe* homun = AddProbe(kHomunActorId, 6001);
    (void)homun;
    CClientState& state = GetClientState();
    // Kind 0 names the homunculus. Its job, 6001, comes from the probe and goes to both the record
    // and the AI status.
    Send(HomunInfo(0, kHomunActorId, 0));
    EXPECT_EQ(state.m_homunId, kHomunActorId);
    EXPECT_EQ(state.m_homunPresent, 1);
    EXPECT_EQ(g_homunRecord.m_classId, 6001);
    EXPECT_EQ(state.m_homunAiStatus.job, 6001);
    Send(HomunInfo(1, kHomunActorId, 700));
    EXPECT_EQ(g_homunRecord.m_intimacy, 700);
    // Without the account right the values are stored but not printed.
    Send(HomunInfo(2, kHomunActorId, 40));
    EXPECT_EQ(g_homunRecord.m_fullness, 40);
    EXPECT_TRUE(TakeLines().empty());
    Send(HomunInfo(3, kHomunActorId, 2));
    EXPECT_EQ(g_homunRecord.m_look, 2);
    // Sent after a non-zero look, so that a handler ignoring 0 would leave 2 behind.
    Send(HomunInfo(3, kHomunActorId, 0));
    EXPECT_EQ(g_homunRecord.m_look, 0);
}

TEST_F(CompanionPacketsTest, HomunculusIdOutOfViewLeavesItAbsent) {
    Send(HomunInfo(0, kHomunActorId, 0));
    EXPECT_EQ(GetClientState().m_homunId, kHomunActorId);
    // The id is kept, but presence needs the actor; the look packet that follows has no actor
    // either and is ignored.
    EXPECT_EQ(GetClientState().m_homunPresent, 0);
    Send(HomunInfo(3, kHomunActorId, 2));
    EXPECT_EQ(g_homunRecord.m_look, 0);
}

TEST_F(CompanionPacketsTest, HomunculusValueByKind) {
    struct Case {
        uint16_t kind;
        int32_t hp;
        int32_t sp;
        int32_t exp;
    };
    // Kinds 5 and 7 reach both the record and the AI status, kind 1 the experience. Kind 6 is the
    // negative case: it changes none of the checked fields, although the mercenary packet uses 6
    // for its maximum.
    const Case cases[] = {{5, 250, 0, 0}, {7, 0, 250, 0}, {1, 0, 0, 250}, {6, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetCompanions();
        Send(KindValue(0x07DB, c.kind, 250));
        EXPECT_EQ(g_homunRecord.m_gauge1, c.hp);
        EXPECT_EQ(GetClientState().m_homunAiStatus.hp, c.hp);
        EXPECT_EQ(g_homunRecord.m_gauge2, c.sp);
        EXPECT_EQ(GetClientState().m_homunAiStatus.sp, c.sp);
        EXPECT_EQ(g_homunRecord.m_exp, c.exp);
    }
}

TEST_F(CompanionPacketsTest, HomunculusStatusOlderLayout) {
    Send(HomunStatusOld(50));
    const HomunRecord& homun = g_homunRecord;
    const CClientState& state = GetClientState();
    EXPECT_EQ(homun.m_name, "Lif");
    EXPECT_EQ(homun.m_flags, 1);
    EXPECT_EQ(homun.m_level, 12);
    EXPECT_EQ(homun.m_fullness, 50);
    EXPECT_EQ(homun.m_intimacy, 250);
    EXPECT_EQ(homun.m_value33, 77);
    EXPECT_EQ(homun.m_status, (std::array<int32_t, 7>{10, 11, 12, 13, 14, 15, 16}));
    // The last of the eight values, 10 + 7.
    EXPECT_EQ(homun.m_motion, 17);
    EXPECT_EQ(homun.m_gauge1, 300);
    EXPECT_EQ(homun.m_gauge1Max, 400);
    EXPECT_EQ(homun.m_gauge2, 50);
    EXPECT_EQ(homun.m_gauge2Max, 60);
    EXPECT_EQ(state.m_homunAiStatus.maxHp, 400);
    EXPECT_EQ(state.m_homunAiStatus.maxSp, 60);
    EXPECT_EQ(homun.m_exp, 1000);
    EXPECT_EQ(homun.m_expMax, 5000);
    EXPECT_EQ(state.m_homunSkillPoints, 3);
    EXPECT_EQ(state.m_homunAiStatus.attackRange, 2);
    // Fullness 50 is not hungry, so no warning is printed.
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(CompanionPacketsTest, HomunculusStatusNewerLayout) {
    // Preset so that a handler that wrote this field for the newer layout would be noticed.
    g_homunRecord.m_value33 = 5;
    Send(HomunStatusNew(50));
    const HomunRecord& homun = g_homunRecord;
    EXPECT_EQ(homun.m_name, "Amistr");
    EXPECT_EQ(homun.m_level, 40);
    EXPECT_EQ(homun.m_intimacy, 900);
    EXPECT_EQ(homun.m_value33, 5);  // not in this layout
    EXPECT_EQ(homun.m_status, (std::array<int32_t, 7>{-2, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(homun.m_motion, 27);
    EXPECT_EQ(homun.m_gauge1, 70000);
    EXPECT_EQ(homun.m_gauge1Max, 80000);
    EXPECT_EQ(homun.m_gauge2, 51);
    EXPECT_EQ(homun.m_gauge2Max, 61);
    EXPECT_EQ(homun.m_exp, 1001);
    EXPECT_EQ(homun.m_expMax, 5001);
    EXPECT_EQ(GetClientState().m_homunSkillPoints, 4);
    EXPECT_EQ(GetClientState().m_homunAiStatus.attackRange, 1);
}

TEST_F(CompanionPacketsTest, AHungryHomunculusWarnsOncePerFullnessStep) {
    // The first packet changes the fullness to 5 and warns; the second repeats it and stays
    // silent. Then 1 warns again, while 4 does not although it is a change. The two layouts are
    // mixed on purpose: both compare with the same stored fullness.
    Send(HomunStatusOld(5));
    Send(HomunStatusOld(5));
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"M1018|ff"});
    Send(HomunStatusNew(1));
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"M1018|ff"});
    Send(HomunStatusOld(4));
    EXPECT_TRUE(TakeLines().empty());
}

// ---- The mercenary ----

TEST_F(CompanionPacketsTest, MercenaryStatusStoresTheWholeRecord) {
    CClientState& state = GetClientState();
    CSkillInfo skill;
    // A skill left from an earlier mercenary. The status packet must clear it, which the lookup
    // after the packet checks.
    skill.m_id = 8201;
    state.AddMercenarySkill(skill, false);
    ASSERT_EQ(state.GetMercenarySkillByOrder(0).m_id, 8201);
    // The packet carries no class; 6017 is taken from this actor.
    AddProbe(kMercActorId, 6017);
    Send(MercenaryStatus(kMercActorId));
    const MercenaryRecord& merc = g_mercenaryRecord;
    EXPECT_NE(state.GetMercenarySkillByOrder(0).m_id, 8201);
    EXPECT_EQ(state.m_mercenaryId, kMercActorId);
    EXPECT_EQ(state.m_mercenaryPresent, 1);
    EXPECT_EQ(merc.m_classId, 6017);
    EXPECT_EQ(merc.m_status, (std::array<int32_t, 7>{100, 101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(merc.m_motion, 107);
    EXPECT_EQ(merc.m_name, "Archer");
    EXPECT_EQ(merc.m_level, 7);
    EXPECT_EQ(merc.m_gauge1, 900);
    EXPECT_EQ(merc.m_gauge1Max, 1000);
    EXPECT_EQ(merc.m_gauge2, 40);
    EXPECT_EQ(merc.m_gauge2Max, 50);
    EXPECT_EQ(state.m_mercenaryAiStatus.hp, 900);
    EXPECT_EQ(merc.m_expiryTime, 1800u);
    EXPECT_EQ(merc.m_faith, -10);
    EXPECT_EQ(merc.m_summonCount, 3);
    EXPECT_EQ(merc.m_killCount, 12);
    EXPECT_EQ(state.m_mercenaryAiStatus.attackRange, 9);
}

TEST_F(CompanionPacketsTest, MercenaryStatusOutOfViewKeepsThePreviousJob) {
    g_mercenaryRecord.m_classId = 6020;
    Send(MercenaryStatus(kMercActorId));
    EXPECT_EQ(g_mercenaryRecord.m_classId, 6020);
    // Unlike the homunculus, the mercenary counts as present even when its actor is out of view.
    EXPECT_EQ(GetClientState().m_mercenaryPresent, 1);
}

TEST_F(CompanionPacketsTest, MercenaryValueBeforeItsStatusIsIgnored) {
    // The reset left m_mercenaryPresent at 0, and the value is dropped for that reason.
    Send(KindValue(0x02A2, 5, 800));
    EXPECT_EQ(g_mercenaryRecord.m_gauge1, 0);
}

TEST_F(CompanionPacketsTest, MercenaryValueByKind) {
    struct Case {
        uint16_t kind;
        // A pointer to member lets one loop check different fields. Where it is null, the value
        // belongs in m_status at index.
        int32_t MercenaryRecord::*field;
        int32_t index;  // into m_status when field is null
    };
    const Case cases[] = {
        {5, &MercenaryRecord::m_gauge1, -1},      {6, &MercenaryRecord::m_gauge1Max, -1},
        {7, &MercenaryRecord::m_gauge2, -1},      {8, &MercenaryRecord::m_gauge2Max, -1},
        {41, nullptr, 0},                         {49, nullptr, 2},
        {165, nullptr, 6},                        {53, &MercenaryRecord::m_motion, -1},
        {190, &MercenaryRecord::m_faith, -1},     {189, &MercenaryRecord::m_killCount, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetCompanions();
        // Stands for an earlier status packet; without it the value would be ignored, as in the
        // test above.
        GetClientState().m_mercenaryPresent = 1;
        // The same 4321 is sent for every kind, so the reset at the top of the loop is what keeps
        // an earlier case from passing a later one.
        Send(KindValue(0x02A2, c.kind, 4321));
        const int32_t stored = c.field != nullptr ? g_mercenaryRecord.*c.field : g_mercenaryRecord.m_status[c.index];
        EXPECT_EQ(stored, 4321);
    }
    // Any other kind stores nothing.
    ResetCompanions();
    GetClientState().m_mercenaryPresent = 1;
    Send(KindValue(0x02A2, 42, 4321));
    // A default record gives the untouched status values to compare with.
    const MercenaryRecord untouched;
    EXPECT_EQ(g_mercenaryRecord.m_status, untouched.m_status);
    EXPECT_EQ(g_mercenaryRecord.m_gauge1, 0);
    EXPECT_EQ(g_mercenaryRecord.m_faith, 0);
    EXPECT_EQ(g_mercenaryRecord.m_killCount, 0);
}

// ---- The fourth companion ----

TEST_F(CompanionPacketsTest, FourthCompanionStatusAndValues) {
    CClientState& state = GetClientState();
    Send(KindValue(0x081E, 5, 10));  // no companion yet: ignored
    EXPECT_EQ(state.m_fourthUnitHp, 0);
    // Added after the ignored packet, so the probe's message list starts with the status packet.
    ActorProbe* unit = AddProbe(kElementalActorId, 2114);
    Send(PacketBytes(0x081D, 22).U32(2, kElementalActorId).U32(6, 500).U32(10, 600).U32(14, 70).U32(18, 80));
    EXPECT_EQ(state.m_companionUnitId, kElementalActorId);
    EXPECT_EQ(state.m_fourthUnitHp, 500);
    EXPECT_EQ(state.m_fourthUnitMaxHp, 600);
    EXPECT_EQ(state.m_fourthUnitSp, 70);
    EXPECT_EQ(state.m_fourthUnitMaxSp, 80);
    // Kinds 7 and 8 mean the same as for the mercenary: the second gauge and its maximum.
    Send(KindValue(0x081E, 7, 65));
    EXPECT_EQ(state.m_fourthUnitSp, 65);
    Send(KindValue(0x081E, 8, 90));
    EXPECT_EQ(state.m_fourthUnitMaxSp, 90);
    // Kind 9 stores nothing and still refreshes the gauge.
    Send(KindValue(0x081E, 9, 1));
    EXPECT_EQ(state.m_fourthUnitHp, 500);
    EXPECT_EQ(state.m_fourthUnitMaxHp, 600);
    EXPECT_EQ(state.m_fourthUnitSp, 65);
    EXPECT_EQ(state.m_fourthUnitMaxSp, 90);
    // One refresh for the status packet and one for each of the three values after it.
    EXPECT_EQ(MessagesOf(*unit), (std::vector<int32_t>{34, 34, 34, 34}));
}

// ---- Damaged packets ----

TEST_F(CompanionPacketsTest, ACutShortPacketIsDroppedAndChangesNothing) {
    // The homunculus packets carry fullness 5, which would print the hunger warning if one were
    // handled in part; the other values are non-zero where the checks below look for them.
    const PacketBytes packets[] = {
        PetStatus("Poring", 0, 12, 50, 300, 0, 1002),
        PetInfo(0, kPetActorId, 0),
        Feed(0x01A3, 1, 537),
        Feed(0x022F, 1, 537),
        HomunStatusOld(5),
        HomunStatusNew(5),
        HomunInfo(0, kHomunActorId, 0),
        KindValue(0x07DB, 5, 250),
        MercenaryStatus(kMercActorId),
        KindValue(0x02A2, 5, 800),
        PacketBytes(0x081D, 22).U32(2, kElementalActorId).U32(6, 500),
        KindValue(0x081E, 5, 10),
    };
    for (const PacketBytes& packet : packets) {
        const int32_t length = static_cast<int32_t>(packet.bytes.size());
        // A length of 2 leaves just the packet id; length - 1 misses a single byte, the closest a
        // packet can come to being complete.
        for (const int32_t cut : {2, length - 1}) {
            // The id is stored low byte first: 0xA2 and 0x01 give 0x01A2, shown as 418.
            SCOPED_TRACE(std::to_string(packet.bytes[0] | (packet.bytes[1] << 8)) + " cut to " + std::to_string(cut));
            ResetCompanions();
            // Makes the mercenary and the fourth companion known, so their value packets are
            // stopped by the length check and not by the rule that ignores unknown companions.
            GetClientState().m_mercenaryPresent = 1;
            GetClientState().m_companionUnitId = kElementalActorId;
            const int32_t before = m_mode.GetDroppedPacketCount();
            // Passes all the bytes but a shorter length, so the handler has to judge by the length
            // it is given.
            packethandlertest::CallPacketHandler(m_mode, packet.bytes, cut);
            // The packet has to be counted as dropped exactly once.
            EXPECT_EQ(m_mode.GetDroppedPacketCount(), before + 1);
            const CClientState& state = GetClientState();
            EXPECT_TRUE(state.m_petName.empty());
            EXPECT_EQ(state.m_petId, -1);
            EXPECT_EQ(state.m_homunId, -1);
            EXPECT_EQ(state.m_homunFeedValue, 0);
            EXPECT_TRUE(g_homunRecord.m_name.empty());
            EXPECT_EQ(g_homunRecord.m_gauge1, 0);
            EXPECT_EQ(g_mercenaryRecord.m_gauge1, 0);
            EXPECT_EQ(state.m_mercenaryId, -1);
            EXPECT_EQ(state.m_fourthUnitHp, 0);
            EXPECT_TRUE(TakeLines().empty());
        }
    }
}

TEST_F(CompanionPacketsTest, EveryCompanionIdIsDispatchedToItsHandler) {
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    // An id that is missing from the table, or bound there to a different handler, fails here with
    // its number in the trace.
    for (const PacketHandlerEntry& entry : CompanionPacketHandlers()) {
        SCOPED_TRACE(entry.id);
        const PacketDispatchEntry& dispatched = table.Find(entry.id);
        EXPECT_EQ(dispatched.kind, PacketEntryKind::Handler);
        EXPECT_TRUE(dispatched.handler == entry.handler);
    }
}

}  // namespace

/*
 * Calls the CGameMode helpers that keep small pieces of state (windows over actors, pending names,
 * ground item ids, mini-map marks, the drag record) and reads the result from the mode's members
 * or from the windows it talked to. Texts such as m825 name the message that was chosen, so an
 * expectation shows which branch ran. A drag is begun first and then inspected through
 * m_dragItemInfo, which the next drag overwrites. The window manager, the font table and the
 * client state are process-wide, so a test's changes there have to be undone in TearDown or in the
 * test itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "3dlib/CFontTable.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "data/CBarterMarketItemMgr.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "data/ItemRecord.h"
#include "data/QuestInfoEntry.h"
#include "mode/CGameMode.h"
#include "packets/LoginPacketTestSupport.h"
#include "support/FakeTextRasterizer.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIActorMarker.h"

namespace {

// A game mode that notes the messages 140 it sends itself.
class NameWaitGameMode : public CGameMode {
public:
    struct NameMessage {
        std::string name;
        intptr_t value = 0;
    };
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        // The text arrives as a pointer in an integer argument; storing it as a std::string copies
        // it, so the note stays readable after the sender's buffer is gone.
        if (message == kFirstUpperMessage) names.push_back({reinterpret_cast<const char*>(value1), value2});
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    std::vector<NameMessage> names;
};

class OperationsTest : public logintest::MessageTableTest {
protected:
    // GoogleTest runs this before the fixture's members are destroyed, so the fake rasterizer is
    // still installed while the windows and the font table go. The client state fields set by
    // these tests are put back by hand, because the next test sees the same object.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        CFontTable::DestroyInstance();
        CClientState& state = GetClientState();
        state.m_aid = 0;
        state.m_itemList.clear();
        state.m_equipItems = {};
        state.m_extraEquipIndex = 0;
        MessageTableTest::TearDown();
    }
    // A shown window registered under `id`.
    static UIWindow& OpenPlainWindow(int32_t id) {
        // The caller gets a reference and must not delete it; the window is left to the manager,
        // which TearDown empties.
        auto* window = new UIWindow();
        g_windowMgr.AddWindow(window);
        g_windowMgr.RegisterWindow(id, window);
        return *window;
    }

    // Declaration order matters: the services hold the rasterizer's address, so the rasterizer has
    // to be built first and destroyed after them. The mode comes last and lives entirely within
    // their scope.
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    CGameMode m_mode;
};

// Builds a record whose price, sale price, type and index all differ, so a drag that mixes up two
// of these fields fails the comparison.
ITEM_RECORD OperationsItem(int32_t index, int32_t itemId) {
    ITEM_RECORD item;
    item.m_index = index;
    item.SetItemId(itemId);
    item.m_count = 4;
    item.m_price = 100;
    item.m_salePrice = 80;
    item.m_type = 5;
    item.m_identified = 1;
    // The second card ends up in drag slots 4 to 7, lowest byte first: slot 4 reads 0x01 and slot
    // 7 reads 0x04.
    item.m_cards[1] = 0x04030201;
    item.m_optionCount = 1;
    // The drag joins the first two numbers into one value with the second in the upper half:
    // 0x0102 and 0x0304 give 0x03040102. The 9 is carried separately as the parameter.
    item.m_options[0] = {0x0102, 0x0304, 9};
    return item;
}

// Bits of m_effectState with the values 2, 4 and 64; one of them alone is enough to suppress both
// windows for an ordinary player.
constexpr uint32_t kOperationsHiddenState = 1u << 1;
constexpr uint32_t kOperationsCloakedState = 1u << 2;
constexpr uint32_t kOperationsInvisibleState = 1u << 6;

TEST_F(OperationsTest, EmblemWindowIsMadeOnceAndToldItsActor) {
    CGameActor actor;
    actor.m_id = 5001;
    m_mode.MakeActorEmblemWnd(&actor, 77, 3);
    auto* emblem = dynamic_cast<UIEmblemWnd*>(actor.m_emblemWnd);
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->m_actorId, 5001);
    EXPECT_EQ(emblem->m_guildId, 77);
    EXPECT_EQ(m_mode.m_emblemWnds, std::vector<UIWindow*>{emblem});

    // The actor already has a window, so the call changes nothing: the guild stays 77 although 78
    // is passed, and the list does not get a second entry.
    m_mode.MakeActorEmblemWnd(&actor, 78, 3);
    EXPECT_EQ(actor.m_emblemWnd, emblem);
    EXPECT_EQ(emblem->m_guildId, 77);
    EXPECT_EQ(m_mode.m_emblemWnds, std::vector<UIWindow*>{emblem});

    m_mode.ForgetEmblemWnd(emblem);
    EXPECT_TRUE(m_mode.m_emblemWnds.empty());
    // A null actor must be accepted and must not add an entry.
    m_mode.MakeActorEmblemWnd(nullptr, 1, 1);
    EXPECT_TRUE(m_mode.m_emblemWnds.empty());
}

TEST_F(OperationsTest, HiddenAndAdministratorActorsGetNoMarks) {
    for (const uint32_t state :
         {kOperationsHiddenState, kOperationsCloakedState, kOperationsInvisibleState}) {
        // Adds the state's value to a failure message, since the three rounds share the same
        // expectations.
        SCOPED_TRACE(state);
        CGameActor hidden;
        hidden.m_id = 5002;
        hidden.m_effectState = state;
        m_mode.MakeActorEmblemWnd(&hidden, 1, 1);
        m_mode.MakeActorWordWnd(&hidden);
        EXPECT_EQ(hidden.m_emblemWnd, nullptr);
        EXPECT_EQ(hidden.m_wordWnd, nullptr);
    }

    // An administrator sees the emblems of hidden actors, but never a word
    // window; an administrator's own actor shows neither.
    GetClientInfo().adminAids = {700, 5004};
    // The player becomes 700, one of the two listed administrators, so the emblem rule for hidden
    // actors changes from here on.
    GetClientState().m_aid = 700;
    CGameActor hidden;
    hidden.m_id = 5002;
    hidden.m_effectState = kOperationsHiddenState;
    m_mode.MakeActorEmblemWnd(&hidden, 1, 1);
    m_mode.MakeActorWordWnd(&hidden);
    EXPECT_NE(hidden.m_emblemWnd, nullptr);
    EXPECT_EQ(hidden.m_wordWnd, nullptr);

    CGameActor administrator;
    administrator.m_id = 5004;
    m_mode.MakeActorEmblemWnd(&administrator, 1, 1);
    m_mode.MakeActorWordWnd(&administrator);
    EXPECT_EQ(administrator.m_emblemWnd, nullptr);
    EXPECT_EQ(administrator.m_wordWnd, nullptr);
    // TearDown does not reset this list, so it is emptied here. The line is reached even after a
    // failure, because EXPECT does not leave the test.
    GetClientInfo().adminAids.clear();
}

TEST_F(OperationsTest, WordWindowIsMadeOnceAndToldItsActor) {
    CGameActor actor;
    actor.m_id = 5003;
    m_mode.MakeActorWordWnd(&actor);
    auto* word = dynamic_cast<UIWordDisplayWnd*>(actor.m_wordWnd);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->m_actorId, 5003);
    m_mode.MakeActorWordWnd(&actor);
    EXPECT_EQ(actor.m_wordWnd, word);
    m_mode.MakeActorWordWnd(nullptr);
}

TEST_F(OperationsTest, PendingNameRunsMessage140OnceWithTheKeptValue) {
    NameWaitGameMode mode;
    mode.m_pendingNameIds = {{10, 1}, {11, 0}};
    // Id 12 is not waiting, so no message may be sent for it.
    mode.ResolvePendingName(12, "Nobody");
    mode.ResolvePendingName(10, "Alda");
    // The first answer took id 10 off the waiting list, so the repeated one finds nothing and
    // sends no second message.
    mode.ResolvePendingName(10, "Alda");
    ASSERT_EQ(mode.names.size(), 1u);
    EXPECT_EQ(mode.names[0].name, "Alda");
    EXPECT_EQ(mode.names[0].value, 1);
    EXPECT_EQ(mode.m_pendingNameIds, (std::map<int32_t, intptr_t>{{11, 0}}));
}

TEST_F(OperationsTest, ListUpkeepRemovesOnlyTheNamedEntry) {
    // Id 4 occurs twice and both go in one call, while 9 and 7 keep their order; removing the
    // absent 100 does nothing.
    m_mode.m_groundItemIds = {4, 9, 4, 7};
    m_mode.RemoveGroundItemId(4);
    m_mode.RemoveGroundItemId(100);
    EXPECT_EQ(m_mode.m_groundItemIds, (std::vector<int32_t>{9, 7}));

    m_mode.m_miniMapMarks[3] = {1, 2, 0, 0xFF00FF00, 0};
    // Index 255 is the entry that would be lost if the bad indexes were cut to 8 bits: 511 and -1
    // both become 255 that way.
    m_mode.m_miniMapMarks[255] = {5, 6, 1, 0xFF0000FF, 0};
    m_mode.RemoveMiniMapMark(3);
    m_mode.RemoveMiniMapMark(511);  // not an 8-bit index: leaves 255 alone
    m_mode.RemoveMiniMapMark(-1);
    ASSERT_EQ(m_mode.m_miniMapMarks.count(255), 1u);
    EXPECT_EQ(m_mode.m_miniMapMarks.count(3), 0u);
}

TEST_F(OperationsTest, UserCountBandsFollowTheUnsigned16BitCount) {
    // The rows stand on both sides of the limits: 1000, 6000 and 10000 still belong to the lower
    // band, and 1001, 6001 and 10001 to the next.
    const std::pair<int32_t, const char*> rows[] = {
        {0, "m825"},     {1000, "m825"},  {1001, "m826"},  {3000, "m826"},  {6000, "m827"}, {6001, "m828"},
        {10000, "m828"}, {10001, "m829"}, {65535, "m829"}, {65536, "m825"},  // 65536 is 0 as 16 bits
        {-1, "m829"},                                                        // 0xFFFF
    };
    for (const auto& [count, text] : rows) EXPECT_EQ(CGameMode::UserCountBandText(count), text) << count;
}

TEST_F(OperationsTest, HuntLineShowsTheCountOrTheDoneText) {
    QuestInfoEntry entry;
    entry.huntCount = 2;
    std::strcpy(entry.hunts[0].monsterName, "Spore");
    entry.hunts[0].currentCount = 3;
    entry.hunts[0].requiredCount = 10;
    std::strcpy(entry.hunts[1].monsterName, "Willow");
    entry.hunts[1].currentCount = 5;
    entry.hunts[1].requiredCount = 5;
    // This hunt has a name but lies beyond huntCount, so index 2 must give an empty line: the
    // count decides, not the contents.
    std::strcpy(entry.hunts[2].monsterName, "Unused");
    const std::pair<int32_t, const char*> rows[] = {
        {0, "Spore [ 3 / 10 ]"},
        {1, "Willow [ m2030 ]"},
        {2, ""},
        {-1, ""},
    };
    for (const auto& [index, line] : rows) EXPECT_EQ(CGameMode::MakeHuntLine(entry, index), line) << index;
}

TEST_F(OperationsTest, ItemDragFillsTheRecordOnlyForARealItem) {
    // Window 15 has to be open before the drag starts, since the test expects BeginItemDrag to
    // hide it.
    UIWindow& countWindow = OpenPlainWindow(15);
    m_mode.BeginItemDrag(1, OperationsItem(7, 1201), 3, -1);
    const DragRecord& drag = m_mode.m_dragItemInfo;
    // The 7 is the item's index, 3 and -1 are the last two arguments of the call, and 100, 80 and
    // 5 are the price, sale price and type.
    EXPECT_EQ(drag.values, (std::array<int32_t, 8>{1, 7, 3, -1, 100, 80, 5, 1}));
    EXPECT_EQ(drag.Kind(), DragRecord::kItemDrag);
    EXPECT_EQ(drag.IdText(), "1201");
    EXPECT_EQ(drag.extraFlag, 1);
    EXPECT_EQ(drag.slots[4], 0x01);
    EXPECT_EQ(drag.slots[7], 0x04);
    EXPECT_EQ(drag.optionCount, 1);
    EXPECT_EQ(drag.options[0].value, 0x03040102);
    EXPECT_EQ(drag.options[0].param, 9);
    EXPECT_EQ(m_mode.GetCursorType(), CGameMode::kDragCursor);
    EXPECT_EQ(countWindow.m_isShown, 0);

    // An empty record ends what was dragged before and starts nothing.
    m_mode.BeginItemDrag(1, ITEM_RECORD(), 3, -1);
    EXPECT_EQ(m_mode.m_dragItemInfo.values, (std::array<int32_t, 8>{}));
    EXPECT_TRUE(m_mode.m_dragItemInfo.IdText().empty());
}

TEST_F(OperationsTest, BarterAndSkillDragsKeepTheirOwnKeys) {
    BarterItemEntry barter;
    barter.itemIdText = "501";
    barter.shopIndex = 12;
    m_mode.BeginBarterItemDrag(31, barter, 2, -1);
    EXPECT_EQ(m_mode.m_dragItemInfo.Source(), 31);
    EXPECT_EQ(m_mode.m_dragItemInfo.Count(), 2);
    EXPECT_EQ(m_mode.m_dragItemInfo.shopIndex, 12);
    EXPECT_EQ(m_mode.m_dragItemInfo.IdText(), "501");

    ExpandedBarterItemEntry expanded;
    expanded.itemIdText = "502";
    expanded.shopIndex = 13;
    expanded.refine = 7;
    m_mode.BeginExpandedBarterItemDrag(32, expanded, 1, -1);
    EXPECT_EQ(m_mode.m_dragItemInfo.shopIndex, 13);
    EXPECT_EQ(m_mode.m_dragItemInfo.refine, 7);

    m_mode.BeginSkillDrag(8, 28, "AL_HEAL", 5, -1);
    const DragRecord& skill = m_mode.m_dragItemInfo;
    EXPECT_EQ(skill.Kind(), DragRecord::kSkillDrag);
    EXPECT_EQ(skill.Source(), 8);
    EXPECT_EQ(skill.SkillId(), 28);
    EXPECT_EQ(skill.SkillLevel(), 5);
    EXPECT_EQ(skill.texts[2], "AL_HEAL");
    // The skill drag must not inherit the shop index 13 of the barter drag before it; -1 means
    // that there is none.
    EXPECT_EQ(skill.shopIndex, -1);
    EXPECT_EQ(m_mode.GetCursorType(), CGameMode::kDragCursor);
}

TEST_F(OperationsTest, DragSourceIgnoresTheNoValueMark) {
    m_mode.SetDragSource(4, 9);
    // The -1 rejects the whole pair, so the 5 is not stored either and {4, 9} stays.
    m_mode.SetDragSource(5, -1);
    EXPECT_EQ(m_mode.m_dragSource, (std::pair<int32_t, int32_t>{4, 9}));
}

TEST_F(OperationsTest, EquipmentDragsNameTheWornItem) {
    // The worn item has id 2301 and the dragged record 1201, so the text tells which one was used.
    // Sources 2 and 24 take the last argument as an index into the worn items, source 1 uses the
    // record itself, and 99 is outside the array and gives an empty text.
    GetClientState().m_equipItems[3] = OperationsItem(40, 2301);
    const std::tuple<int32_t, int32_t, const char*> rows[] = {
        {2, 3, "2301"},
        {24, 3, "2301"},
        {1, 3, "1201"},
        {2, 99, ""},
    };
    for (const auto& [source, aux, idText] : rows) {
        m_mode.BeginItemDrag(source, OperationsItem(7, 1201), 1, aux);
        EXPECT_EQ(m_mode.GetDragItemIdText(), idText) << source << " " << aux;
    }
}

TEST_F(OperationsTest, TheReservedExtraEquipmentCannotBeDragged) {
    CClientState& state = GetClientState();
    // Both items are in the inventory, but only index 7 is the reserved one, so dragging index 8
    // is the control case.
    state.m_itemList = {OperationsItem(7, 1201), OperationsItem(8, 1202)};
    state.m_extraEquipIndex = 7;
    m_mode.BeginItemDrag(1, OperationsItem(8, 1202), 1, -1);
    EXPECT_FALSE(m_mode.CheckReservedDrag(m_mode.m_dragItemInfo));

    m_mode.BeginItemDrag(1, OperationsItem(7, 1201), 1, -1);
    EXPECT_TRUE(m_mode.CheckReservedDrag(m_mode.m_dragItemInfo));
    std::vector<std::string> boxes;
    for (UIWindow* window : g_windowMgr.GetWindowList())
        if (auto* box = dynamic_cast<UIMessageBox*>(window)) boxes.push_back(box->m_shownText);
    // Exactly one box is expected, so the check of the unreserved item before it must have stayed
    // silent.
    EXPECT_EQ(boxes, std::vector<std::string>{"m657"});

    // Not reserved once it has left the inventory.
    state.m_itemList.clear();
    EXPECT_FALSE(m_mode.CheckReservedDrag(m_mode.m_dragItemInfo));
}

TEST_F(OperationsTest, QuestMarksWithAnIconGoToTheMiniMap) {
    m_mode.m_questNpcMarks = {{30, {5, 6, 1, 2}}, {10, {7, 8, 3, 4}}, {20, {1, 1, 1, 0}}};
    m_mode.SendQuestMarksToMiniMap();  // no mini-map: nothing, no crash
    // The log starts after the first call, so it holds just what the second call sends.
    testkit::RecordingWindows windows;
    windows.Open(273);
    m_mode.SendQuestMarksToMiniMap();
    std::vector<std::array<intptr_t, 5>> sent;
    for (const auto& received : windows.log.messages) {
        sent.push_back({received.message, received.values[0], received.values[1], received.values[2],
                        received.values[3]});
    }
    // The marks go out in ascending key order, 10 before 30, and the last two numbers of a mark
    // are sent before its first two: {7, 8, 3, 4} becomes 3, 4, 7, 8. Mark 20 ends in 0 and is
    // left out.
    const std::vector<std::array<intptr_t, 5>> expected{{470, 3, 4, 7, 8}, {470, 1, 2, 5, 6}};
    EXPECT_EQ(sent, expected);
}

}  // namespace

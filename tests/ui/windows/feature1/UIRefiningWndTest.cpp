/*
 * Takes the refining window through its states: 0 with an empty slot, 1 with an item and its
 * materials, 2 while the process picture runs, and 3 to 6 for the four results, from which Return
 * or Again leads on. Server answers arrive either as packets through the real handler or by direct
 * calls of OnRefineItemInfo() and SetState(). Time comes from a manual clock, so pictures and
 * temporary notices move on only when a test advances it and then calls OnProcess(). The order of
 * calls matters: a material can be chosen only after information was offered, a request needs a
 * chosen material, and information that comes during state 2 is held back until the picture ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../../mode/PacketHandlerTestSupport.h"
#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TestPacketWriter.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/UIRefiningControls.h"
#include "ui/windows/feature1/UIRefiningWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// Inventory of the refining tests.
constexpr int32_t kRefineWeaponIndex = 5;
constexpr int32_t kRefineWeaponId = 1201;
// This item is put into the inventory as not identified, which is the one thing that makes the
// window refuse it.
constexpr int32_t kRefineUnidentifiedIndex = 6;
constexpr int32_t kRefineOreIndex = 20;
constexpr int32_t kRefineOreId = 984;       // rate below 100 shows hint 2988
constexpr int32_t kRefineMissingOreId = 985;  // not in the inventory
// Just one of these is held, so a need of 1 can be met and a need of 2 cannot.
constexpr int32_t kRefineCatalystIndex = 21;
constexpr int32_t kRefineExtraId = 6635;

// One offered material: the item, the success rate in percent and the price of the attempt.
struct RefineTestMaterial {
    int32_t itemId;
    uint8_t rate;
    int32_t cost;
};

// The material entries as the server sends them (9 bytes each).
std::vector<uint8_t> RefineEntries(const std::vector<RefineTestMaterial>& materials) {
    // The writer begins with a two-byte packet id. OnRefineItemInfo() expects bare entries, so the
    // id written here is cut off again below; left in, it would shift every field by two bytes.
    testkit::TestPacketWriter writer(0);
    for (const RefineTestMaterial& m : materials)
        writer.U32(static_cast<uint32_t>(m.itemId)).U8(m.rate).U32(static_cast<uint32_t>(m.cost));
    std::vector<uint8_t> bytes = writer.Bytes();
    bytes.erase(bytes.begin(), bytes.begin() + 2);
    return bytes;
}

class UIRefiningWndTest : public BasicWindowTest {
protected:
    UIRefiningWndTest() {
        // Both names are set to the same text, so a test sees "Sword" whether or not the item is
        // identified.
        for (const auto& [id, name] : {std::pair{kRefineWeaponId, "Sword"}, std::pair{1202, "Axe"},
                                       std::pair{kRefineOreId, "Ore"}, std::pair{kRefineMissingOreId, "Gem"},
                                       std::pair{kRefineExtraId, "Catalyst"}}) {
            ITEM_DESC desc;
            desc.identifiedDisplayName = name;
            desc.unidentifiedDisplayName = name;
            SetItemDesc(id, desc);
        }
        AddInventoryItem(kRefineWeaponIndex, kRefineWeaponId, 1, true);
        AddInventoryItem(kRefineUnidentifiedIndex, 1202, 1, false);
        AddInventoryItem(kRefineOreIndex, kRefineOreId, 2, true);
        AddInventoryItem(kRefineCatalystIndex, kRefineExtraId, 1, true);
        // Enough for the costs used in these tests; the test about too little money lowers it.
        GetClientState().m_money = 10000;
        // Drops chat lines left from the setup, so that later checks do not meet them.
        g_windowMgr.TakePendingChatLines();
    }
    // Item descriptions are global and outlast the fixture, so they are cleared for the tests that
    // follow.
    ~UIRefiningWndTest() override { ClearItemDescs(); }

    static void AddInventoryItem(int32_t index, int32_t id, int32_t count, bool identified) {
        ITEM_RECORD item;
        item.SetItemId(id);
        item.m_index = index;
        item.m_count = count;
        item.m_identified = identified ? 1 : 0;
        item.m_type = 4;
        GetClientState().AddItem(item, false);
    }

    UIRefiningWnd* OpenRefining() {
        // Gives null if the manager makes no window of this type, hence the ASSERT_NE after each
        // call.
        return dynamic_cast<UIRefiningWnd*>(g_windowMgr.MakeWindow(UIRefiningWnd::kWindowId));
    }

    // An inventory drag of `index` dropped at the window point (x, y).
    static void DropInventoryItem(UIRefiningWnd& window, int32_t index, int32_t x, int32_t y) {
        DragRecord drag;
        // The first value tells where the drag began: 1 is the inventory, while the refining
        // slot's own drags use 28. The second is the item's inventory index.
        drag.values[0] = 1;
        drag.values[1] = index;
        window.OnDrop(x, y, &drag);
    }

    // The window in state 1 with the weapon and these materials offered.
    static void OfferWeapon(UIRefiningWnd& window, const std::vector<RefineTestMaterial>& materials,
                            int32_t extraNeeded = 0) {
        // The bytes live only until this helper returns, while tests read the materials
        // afterwards, so the window has to keep its own copy.
        const std::vector<uint8_t> entries = RefineEntries(materials);
        window.OnRefineItemInfo(kRefineWeaponIndex, static_cast<int32_t>(materials.size()), entries.data(),
                                extraNeeded);
    }

    // Clicks (left release) on material position `position`.
    static void ClickPosition(UIRefiningWnd& window, int32_t position) {
        // Aims 20 pixels into a position, well away from the gaps: position 0 is clicked at x = 31
        // and position 4 at x = 227.
        window.OnLBtnUp(11 + 49 * position + 20, 80);
    }

    // Frames of OnProcess, `ms` apart on the clock.
    void RunFrames(UIRefiningWnd& window, int32_t frames, double ms = 101) {
        // A step advances the clock first and then runs one OnProcess(). The default of 101 ms is
        // just over the frame time, as exactly 100 ms does not yet count as a frame.
        for (int32_t i = 0; i < frames; ++i) {
            m_clock.AdvanceMilliseconds(ms);
            window.OnProcess();
        }
    }

    // Runs the process picture to its end after the server's result.
    void FinishProcess(UIRefiningWnd& window) { RunFrames(window, 14); }

    // Returns everything sent since the test began and does not empty the list, so later checks
    // count on from the earlier packets.
    std::vector<std::vector<uint8_t>> Sent() { return m_server.SentPackets(); }

    // The clock must be declared before the service that holds its address: members are built in
    // this order and destroyed in reverse, so the clock outlives its user.
    testkit::ManualClock m_clock{10'000'000, 5000};
    testkit::ScopedServices m_clockService{platform::Services{.clock = &m_clock}};
};

TEST_F(UIRefiningWndTest, Packet0AA0OpensTheWindowCentredWithOnlyTheDisabledRefineButton) {
    RunInGameMode([&] {
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        ASSERT_NE(mode, nullptr);
        // The packet is just its id, 0x0AA0 with the low byte first, and the window opens without
        // further data.
        packethandlertest::CallPacketHandler(*mode, {0xA0, 0x0A}, 2);
    });
    auto* window = dynamic_cast<UIRefiningWnd*>(g_windowMgr.GetWindow(UIRefiningWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 264);
    EXPECT_EQ(window->m_height, 346);
    // Centred on the 800 by 600 screen: x = 268 and y = 127.
    EXPECT_EQ(window->m_x, (800 - 264) / 2);
    EXPECT_EQ(window->m_y, (600 - 346) / 2);
    EXPECT_EQ(window->GetState(), 0);
    // 7 means that no result is waiting; the real ones are stored as 3 to 6.
    EXPECT_EQ(window->GetPendingResult(), 7);
    EXPECT_EQ(window->GetSelected(), -1);
    EXPECT_NE(window->GetRefineButton()->m_isShown, 0);
    EXPECT_TRUE(window->GetRefineButton()->m_disabled);
    EXPECT_EQ(window->GetReturnButton()->m_isShown, 0);
    EXPECT_EQ(window->GetAgainButton()->m_isShown, 0);
    EXPECT_EQ(window->GetRefineButton()->m_x, 84);
    EXPECT_EQ(window->GetRefineButton()->m_y, 262);
    EXPECT_EQ(window->GetNotice()->m_x, 6);
    EXPECT_EQ(window->GetNotice()->m_y, 322);
}

TEST_F(UIRefiningWndTest, ADropOnTheItemBoxOffersOnlyIdentifiedItems) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    // Outside the item box (109..155, 201..247): nothing is sent.
    DropInventoryItem(*window, kRefineWeaponIndex, 108, 220);
    DropInventoryItem(*window, kRefineWeaponIndex, 130, 248);
    EXPECT_TRUE(Sent().empty());
    // The box's corners offer the item with 0x0AA1.
    DropInventoryItem(*window, kRefineWeaponIndex, 109, 201);
    // Both corners count as inside, so the box is 47 pixels wide and high.
    DropInventoryItem(*window, kRefineWeaponIndex, 155, 247);
    // The request holds the inventory index 5 as two bytes, low byte first, and not the item id.
    const std::vector<std::vector<uint8_t>> offered = {{0xA1, 0x0A, 5, 0}, {0xA1, 0x0A, 5, 0}};
    EXPECT_EQ(Sent(), offered);
    // An unidentified item is refused with message 2970, highlighted.
    DropInventoryItem(*window, kRefineUnidentifiedIndex, 130, 220);
    // Still the two packets from before: the refusal is made by the window itself, without asking
    // the server.
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(window->GetNotice()->m_text, M(2970));
    EXPECT_TRUE(window->GetNotice()->m_highlight);
}

TEST_F(UIRefiningWndTest, ItemInformationFillsTheSlotAndTheMaterialList) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}, {kRefineMissingOreId, 100, 800}}, 1);
    EXPECT_EQ(window->GetState(), 1);
    EXPECT_EQ(window->GetSlotItem().m_index, kRefineWeaponIndex);
    EXPECT_EQ(window->GetSlotItem().m_nameText, "Sword");
    // A material the player does not hold is listed all the same; stock matters only when one is
    // chosen.
    ASSERT_EQ(window->GetMaterials().size(), 2u);
    EXPECT_EQ(window->GetMaterials()[0].itemId, kRefineOreId);
    EXPECT_EQ(window->GetMaterials()[0].rate, 90);
    EXPECT_EQ(window->GetMaterials()[0].cost, 500);
    EXPECT_EQ(window->GetMaterials()[1].itemId, kRefineMissingOreId);
    EXPECT_EQ(window->GetMaterials()[1].cost, 800);
    EXPECT_EQ(window->GetExtraNeeded(), 1);
    // New information never picks a material by itself, so the refine button stays disabled until
    // the player does.
    EXPECT_EQ(window->GetSelected(), -1);
    EXPECT_TRUE(window->GetRefineButton()->m_disabled);
}

TEST_F(UIRefiningWndTest, InformationWithoutItemOrMaterialsLeavesTheSlotAndWarns) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    const std::vector<uint8_t> entries = RefineEntries({{kRefineOreId, 90, 500}});
    // Index -1 is how the information says that there is no item.
    window->OnRefineItemInfo(-1, 1, entries.data(), 0);
    EXPECT_EQ(window->GetState(), 0);
    EXPECT_EQ(window->GetNotice()->m_text, M(2970));
    // A valid item with a count of 0 must be refused as well, even though the entry bytes are
    // there; the slot stays at index 0.
    window->OnRefineItemInfo(kRefineWeaponIndex, 0, entries.data(), 0);
    EXPECT_EQ(window->GetState(), 0);
    EXPECT_EQ(window->GetSlotItem().m_index, 0);
    // An index the inventory does not hold changes nothing.
    window->OnRefineItemInfo(99, 1, entries.data(), 0);
    EXPECT_EQ(window->GetState(), 0);
    EXPECT_TRUE(window->GetMaterials().empty());
    // The warning is temporary: after 3000 ms the (empty) steady text is back.
    m_clock.AdvanceMilliseconds(3001);
    window->OnProcess();
    EXPECT_EQ(window->GetNotice()->m_text, "");
}

// Positions are 47 pixels wide from x = 11 with 2-pixel gaps, y 55..107.
TEST_F(UIRefiningWndTest, MaterialPositionsHaveGapsBetweenThem) {
    struct Case {
        int32_t x;
        int32_t y;
        int32_t position;
    };
    // A position is (x - 11) / 49 with a remainder below 47. x = 57 has remainder 46 and is still
    // position 0, 58 and 59 fall into the gap, and 60 starts position 1. x = 253 is the last pixel
    // of position 4, since 242 = 4 * 49 + 46.
    const Case cases[] = {{10, 80, -1}, {11, 80, 0},  {57, 80, 0},  {58, 80, -1}, {59, 80, -1},
                          {60, 80, 1},  {106, 80, 1}, {107, 80, -1}, {109, 80, 2}, {207, 80, 4},
                          {253, 80, 4}, {254, 80, -1}, {30, 54, -1},  {30, 55, 0},  {30, 107, 0},
                          {30, 108, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(UIRefiningWnd::RefiningMaterialSlotAt(c.x, c.y), c.position) << c.x << "," << c.y;
}

TEST_F(UIRefiningWndTest, ChoosingAMaterialNeedsStockAndEnablesTheRefineButton) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}, {kRefineMissingOreId, 100, 800}});
    // None of the second material in the inventory: nothing changes.
    ClickPosition(*window, 1);
    EXPECT_EQ(window->GetSelected(), -1);
    // The button's enabled state is worked out in OnProcess(), so one call is needed before it can
    // be checked, here and after the valid choice below.
    window->OnProcess();
    EXPECT_TRUE(window->GetRefineButton()->m_disabled);
    // The gap between the positions selects nothing.
    window->OnLBtnUp(58, 80);
    EXPECT_EQ(window->GetSelected(), -1);

    ClickPosition(*window, 0);
    EXPECT_EQ(window->GetSelected(), 0);
    // Choosing a material hands its cost to the button.
    EXPECT_EQ(window->GetRefineButton()->m_cost, 500);
    // Rate 90 of item 984: the steady hint 2988.
    EXPECT_EQ(window->GetNotice()->m_text, M(2988));
    EXPECT_FALSE(window->GetNotice()->m_highlight);
    window->OnProcess();
    EXPECT_FALSE(window->GetRefineButton()->m_disabled);
}

TEST_F(UIRefiningWndTest, TheFifthPositionTogglesTheExtraMaterialOnlyWhenNeededAndHeld) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}}, 1);
    // With fewer than five materials the last position serves the extra material instead of the
    // list.
    ClickPosition(*window, 4);
    EXPECT_TRUE(window->UsesExtraMaterial());
    EXPECT_EQ(window->GetNotice()->m_text, M(2967));
    ClickPosition(*window, 4);
    EXPECT_FALSE(window->UsesExtraMaterial());
    EXPECT_EQ(window->GetNotice()->m_text, "");

    // A need of 2 with one catalyst held: message 2969 and no toggle.
    OfferWeapon(*window, {{kRefineOreId, 90, 500}}, 2);
    ClickPosition(*window, 4);
    EXPECT_FALSE(window->UsesExtraMaterial());
    EXPECT_EQ(window->GetNotice()->m_text, M(2969));
    EXPECT_TRUE(window->GetNotice()->m_highlight);

    // With five materials position 4 is the fifth material.
    OfferWeapon(*window, {{kRefineMissingOreId, 100, 1},
                          {kRefineMissingOreId, 100, 2},
                          {kRefineMissingOreId, 100, 3},
                          {kRefineMissingOreId, 100, 4},
                          {kRefineOreId, 100, 5}},
                1);
    ClickPosition(*window, 4);
    EXPECT_EQ(window->GetSelected(), 4);
    EXPECT_FALSE(window->UsesExtraMaterial());
}

TEST_F(UIRefiningWndTest, TheRefineRequestCarriesSlotMaterialAndExtraFlagOnce) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}}, 1);
    // Without a selection nothing is sent.
    Press(*window, UIRefiningWnd::kRefineButtonId);
    EXPECT_TRUE(Sent().empty());
    ClickPosition(*window, 0);
    ClickPosition(*window, 4);
    Press(*window, UIRefiningWnd::kRefineButtonId);
    // A second press while the first is pending is ignored.
    Press(*window, UIRefiningWnd::kRefineButtonId);
    // Index 5 in two bytes, then item id 984 = 0x03D8 in four bytes as D8 03 00 00, then 1 for the
    // extra material, each value low byte first.
    const std::vector<std::vector<uint8_t>> expected = {{0xA3, 0x0A, 5, 0, 0xD8, 0x03, 0, 0, 1}};
    EXPECT_EQ(Sent(), expected);
    // This mark is what makes the second press do nothing; it goes when the result picture begins.
    EXPECT_TRUE(window->IsRequestPending());
}

TEST_F(UIRefiningWndTest, TooLittleMoneyRefusesTheRequest) {
    // One less than the cost of 500, the largest amount that must still be refused.
    GetClientState().m_money = 499;
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 100, 500}});
    ClickPosition(*window, 0);
    Press(*window, UIRefiningWnd::kRefineButtonId);
    EXPECT_TRUE(Sent().empty());
    // A refused press must not leave a request pending, as that would block the next try.
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_EQ(window->GetNotice()->m_text, M(2968));
    EXPECT_TRUE(window->GetNotice()->m_highlight);
}

// The success result through the real dispatch: the process picture runs 14
// frames of 100 ms, then the success state keeps the item for another try.
TEST_F(UIRefiningWndTest, ASuccessResultPlaysTheProcessThenOffersReturnAndAgain) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}});
    ClickPosition(*window, 0);
    Press(*window, UIRefiningWnd::kRefineButtonId);
    RunInGameMode([&] {
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        ASSERT_NE(mode, nullptr);
        // Result 0, item 5, refine level 1.
        packethandlertest::CallPacketHandler(*mode, {0x88, 0x01, 0, 0, 5, 0, 1, 0}, 8);
    });
    // The result is stored at once but not shown: the window goes to state 2 and keeps the coming
    // state, 3 plus result 0, until the picture is over.
    EXPECT_EQ(window->GetState(), 2);
    EXPECT_EQ(window->GetPendingResult(), 3);
    EXPECT_TRUE(window->GetRefineButton()->m_disabled);
    // The server's updated information arrives during the picture.
    OfferWeapon(*window, {{kRefineOreId, 80, 600}});
    // The old cost is still there, so information that arrives during the picture is kept aside
    // and does not change the list being shown.
    EXPECT_EQ(window->GetMaterials()[0].cost, 500);

    // 100 ms is not enough for a frame; the 14th frame ends the picture.
    m_clock.AdvanceMilliseconds(100);
    window->OnProcess();
    EXPECT_EQ(window->GetFrame(), 0);
    // Frames 1 to 13 leave the window in state 2. The step after them ends the picture, starts
    // state 3 at frame 0 and brings in the information kept aside.
    RunFrames(*window, 13);
    EXPECT_EQ(window->GetState(), 2);
    EXPECT_EQ(window->GetFrame(), 13);
    RunFrames(*window, 1);
    EXPECT_EQ(window->GetState(), 3);
    EXPECT_EQ(window->GetFrame(), 0);
    EXPECT_EQ(window->GetMaterials()[0].cost, 600);
    // The chosen material is in the new list too, so the selection survives and Again can be
    // pressed at once.
    EXPECT_EQ(window->GetSelected(), 0);
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_EQ(window->GetRefineButton()->m_isShown, 0);
    EXPECT_NE(window->GetReturnButton()->m_isShown, 0);
    EXPECT_NE(window->GetAgainButton()->m_isShown, 0);
    EXPECT_FALSE(window->GetAgainButton()->m_disabled);
    EXPECT_TRUE(window->GetReturnButton()->m_success);
    EXPECT_TRUE(window->GetAgainButton()->m_success);
    EXPECT_EQ(window->GetAgainButton()->m_cost, 500);
    EXPECT_EQ(window->GetAgainButton()->m_rate, 80);
    const auto lines = g_windowMgr.TakePendingChatLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, M(498));
    EXPECT_EQ(lines.back().colour, 0xFFFF00u);

    // The success picture runs 17 frames, then loops from 13.
    RunFrames(*window, 17);
    EXPECT_EQ(window->GetFrame(), 13);

    // Again sends the next request for the same item.
    Press(*window, UIRefiningWnd::kAgainButtonId);
    ASSERT_EQ(Sent().size(), 2u);
    // The same index and material as in the first request; the last byte is 0 because no extra
    // material was chosen.
    EXPECT_EQ(Sent()[1], (std::vector<uint8_t>{0xA3, 0x0A, 5, 0, 0xD8, 0x03, 0, 0, 0}));
}

// Result 1 (the item broke): again disabled, return empties the slot;
// results 2 and 3 keep the item.
TEST_F(UIRefiningWndTest, FailureResultsDecideWhatReturnDoes) {
    struct Case {
        int32_t result;
        int32_t state;
        int32_t chatMessage;
        bool againDisabled;
        int32_t stateAfterReturn;
    };
    // Each state is the result plus 3. Result 1 is the only one whose Return ends in state 0 with
    // an empty slot; the others go back to state 1 with the weapon still in place.
    const Case cases[] = {{1, 4, 499, true, 0}, {2, 5, 1537, false, 1}, {3, 6, 499, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Each case starts with a new window, so no state or selection carries over from the last
        // one.
        g_windowMgr.RemoveAllWindows();
        UIRefiningWnd* window = OpenRefining();
        ASSERT_NE(window, nullptr);
        OfferWeapon(*window, {{kRefineOreId, 90, 500}});
        ClickPosition(*window, 0);
        Press(*window, UIRefiningWnd::kRefineButtonId);
        // Puts the window where the result packet would: the process picture running, with the
        // result's state waiting.
        window->SetState(2, 3 + c.result);
        // For a broken item no new information is offered, and that leaves Again without anything
        // to work on.
        if (c.result != 1) OfferWeapon(*window, {{kRefineOreId, 90, 500}});
        // Empties the queue before the picture ends, so that the last line read afterwards must
        // come from this result.
        g_windowMgr.TakePendingChatLines();
        FinishProcess(*window);
        EXPECT_EQ(window->GetState(), c.state);
        EXPECT_FALSE(window->GetReturnButton()->m_success);
        EXPECT_EQ(window->GetAgainButton()->m_disabled, c.againDisabled);
        const auto lines = g_windowMgr.TakePendingChatLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text, M(c.chatMessage));
        // The failure picture runs 20 frames, then loops from 18.
        RunFrames(*window, 20);
        // 20 steps from frame 0 land on 18, from where the last frames repeat.
        EXPECT_EQ(window->GetFrame(), 18);
        Press(*window, UIRefiningWnd::kReturnButtonId);
        EXPECT_EQ(window->GetState(), c.stateAfterReturn);
        // Return always drops the chosen material, even when the item stays in the slot.
        EXPECT_EQ(window->GetSelected(), -1);
        EXPECT_EQ(window->GetSlotItem().m_index, c.stateAfterReturn == 0 ? 0 : kRefineWeaponIndex);
    }
}

TEST_F(UIRefiningWndTest, AChangedMaterialListAfterAResultDropsTheSelection) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}});
    ClickPosition(*window, 0);
    Press(*window, UIRefiningWnd::kRefineButtonId);
    window->SetState(2, 5);
    // The new list replaces item 984 with 985 at the same rate and cost. The item id alone
    // differs, so that is what decides whether the selection can stay.
    OfferWeapon(*window, {{kRefineMissingOreId, 90, 500}});
    FinishProcess(*window);
    EXPECT_EQ(window->GetSelected(), -1);
    EXPECT_EQ(window->GetNotice()->m_text, M(3242));
    EXPECT_TRUE(window->GetAgainButton()->m_disabled);
}

TEST_F(UIRefiningWndTest, InformationForAnotherItemDuringTheProcessIsDropped) {
    // A second weapon with the same item id but another index: the window has to tell items apart
    // by inventory index, or it would take this information for its own.
    AddInventoryItem(7, kRefineWeaponId, 1, true);
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}});
    ClickPosition(*window, 0);
    Press(*window, UIRefiningWnd::kRefineButtonId);
    window->SetState(2, 5);
    const std::vector<uint8_t> entries = RefineEntries({{kRefineOreId, 90, 700}});
    window->OnRefineItemInfo(7, 1, entries.data(), 0);
    FinishProcess(*window);
    // Nothing came for the slot item: the list is empty afterwards.
    EXPECT_TRUE(window->GetMaterials().empty());
    EXPECT_EQ(window->GetNotice()->m_text, M(2970));
    EXPECT_TRUE(window->GetAgainButton()->m_disabled);
}

// Each result uses the information that came with it: a second result
// without fresh information leaves no materials to choose from.
TEST_F(UIRefiningWndTest, AResultWithoutFreshInformationDoesNotReuseTheLastOne) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}});
    ClickPosition(*window, 0);
    Press(*window, UIRefiningWnd::kRefineButtonId);
    // 6 is the state of result 3, where the item stays in the slot. The information that follows
    // belongs to this first result.
    window->SetState(2, 6);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}});
    FinishProcess(*window);
    EXPECT_EQ(window->GetMaterials().size(), 1u);
    EXPECT_EQ(window->GetSlotItem().m_index, kRefineWeaponIndex);

    // The second round is given no information on purpose. Material data left over from the first
    // round would show up here as a list of one.
    Press(*window, UIRefiningWnd::kAgainButtonId);
    window->SetState(2, 6);
    FinishProcess(*window);
    EXPECT_TRUE(window->GetMaterials().empty());
    // The item itself stays, since this result does not destroy it; only the materials are gone,
    // and with them the use of Again.
    EXPECT_EQ(window->GetSlotItem().m_index, kRefineWeaponIndex);
    EXPECT_EQ(window->GetNotice()->m_text, M(2970));
    EXPECT_TRUE(window->GetAgainButton()->m_disabled);
}

// The slot item dragged onto the inventory window goes back: the slot empties
// and nothing is sent.
TEST_F(UIRefiningWndTest, DroppingTheSlotItemOnTheInventoryEmptiesTheSlot) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}});
    // Window 8 is the inventory. It receives the drop and has to make the refining window give up
    // its item.
    UIWindow* inventory = g_windowMgr.MakeWindow(8);
    ASSERT_NE(inventory, nullptr);
    RunInGameMode([&] {
        DragRecord drag;
        // 28 marks a drag that began in the refining slot, and the second value is the index of
        // the item it holds.
        drag.values[0] = 28;
        drag.values[1] = kRefineWeaponIndex;
        inventory->OnDrop(10, 40, &drag);
    });
    EXPECT_EQ(window->GetState(), 0);
    EXPECT_EQ(window->GetSlotItem().m_index, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(UIRefiningWndTest, AResultOutsideZeroToThreeOrTooShortLeavesTheWindowAlone) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}});
    RunInGameMode([&] {
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        ASSERT_NE(mode, nullptr);
        // 4 is the first value past the known results. The next packet holds FFFF, which lies
        // outside the range whether it is read as signed or unsigned.
        packethandlertest::CallPacketHandler(*mode, {0x88, 0x01, 4, 0, 5, 0, 1, 0}, 8);
        packethandlertest::CallPacketHandler(*mode, {0x88, 0x01, 0xFF, 0xFF, 5, 0, 1, 0}, 8);
        // A valid result, but the length is given as 7 where the packet has 8 bytes, so it must be
        // ignored before its fields are used.
        packethandlertest::CallPacketHandler(*mode, {0x88, 0x01, 0, 0, 5, 0, 1, 0}, 7);
    });
    EXPECT_EQ(window->GetState(), 1);
    // Still 7, so not even the waiting result was touched by the three packets.
    EXPECT_EQ(window->GetPendingResult(), 7);
}

TEST_F(UIRefiningWndTest, ClosingSendsTheCloseRequestAndRemovesTheWindow) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    Press(*window, UIRefiningWnd::kCloseId);
    const std::vector<std::vector<uint8_t>> expected = {{0xA4, 0x0A}};
    EXPECT_EQ(Sent(), expected);
    // The window is looked up by id again because the old pointer must not be used after closing.
    EXPECT_EQ(g_windowMgr.GetWindow(UIRefiningWnd::kWindowId), nullptr);
}

TEST_F(UIRefiningWndTest, ADoubleClickOnTheItemBoxEmptiesTheSlot) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}}, 1);
    // The point lies inside the item box, which covers 109 to 155 and 201 to 247.
    window->OnLBtnDblClk(130, 220);
    EXPECT_EQ(window->GetState(), 0);
    EXPECT_EQ(window->GetSlotItem().m_index, 0);
    EXPECT_TRUE(window->GetMaterials().empty());
    // The need for the extra material was 1 and has to go with the item, or it would apply to the
    // next one.
    EXPECT_EQ(window->GetExtraNeeded(), 0);
}

// The texts of state 1: the rate line at y = 31 ("m2974 90%" measured whole,
// the label from its left, the percentage ending at its right), the
// amounts under the materials at y = 107 and the item name at y = 246.
TEST_F(UIRefiningWndTest, TheReadyPictureShowsRateAmountsAndName) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    OfferWeapon(*window, {{kRefineOreId, 90, 500}, {kRefineMissingOreId, 100, 800}});
    ClickPosition(*window, 0);
    const std::vector<std::string> draws = DrawnTexts(*window);
    const int32_t whole = WidthOf(M(2974) + " 90%");
    // Both parts of the line are placed from the width of the whole: the label starts at t, and
    // the percentage is set so that it ends at t + whole.
    const int32_t t = (264 - whole) / 2;
    EXPECT_TRUE(Has(draws, At(M(2974), t, 31, "422B1F"))) << ::testing::PrintToString(draws);
    EXPECT_TRUE(Has(draws, At("90%", t + whole - WidthOf("90%"), 31, "DE612A")));
    EXPECT_TRUE(Has(draws, At("Sword", (264 - WidthOf("Sword")) / 2, 246, "462117")));
    // "2/1" centred in 48 pixels from x = 10; "0/1" of the missing one in red from x = 59.
    EXPECT_TRUE(Has(draws, At("2", 10 + (48 - WidthOf("2/1")) / 2, 107, "000000")));
    // Colour strings put blue first, so 2E15CA is the red of an amount that is too small. The cell
    // of position 1 begins 49 pixels further on, at 59.
    EXPECT_TRUE(Has(draws, At("0", 59 + (48 - WidthOf("0/1")) / 2, 107, "2E15CA")));
}

TEST_F(UIRefiningWndTest, TheNoticeRevertsToItsSteadyTextOnceAndCentresItsLines) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    UIRefining_Notice& notice = *window->GetNotice();
    // A duration of 0 makes the text steady; any other duration makes it temporary and leaves the
    // steady text waiting behind it.
    notice.SetNotice("steady", 0, false);
    notice.SetNotice("first", 3000, true);
    m_clock.AdvanceMilliseconds(1000);
    // The second warning replaces the first and starts its own 3000 ms, so it ends at 4000 and not
    // at 3000.
    notice.SetNotice("second", 3000, true);
    // Now at 3500 ms: past the end of the first warning but before that of the second. A timer
    // left over from "first" would show here.
    m_clock.AdvanceMilliseconds(2500);
    notice.OnProcess();
    EXPECT_EQ(notice.m_text, "second");
    // At 4001 ms the notice goes back to "steady" and not to "first", so a temporary text is never
    // kept as the one to return to.
    m_clock.AdvanceMilliseconds(501);
    notice.OnProcess();
    EXPECT_EQ(notice.m_text, "steady");
    EXPECT_FALSE(notice.m_highlight);
    // 0 means that no return is due, so later calls of OnProcess() leave the steady text alone.
    EXPECT_EQ(notice.m_revertTime, 0u);
    EXPECT_NE(notice.m_isShown, 0);

    // A hidden notice shows its temporary text and hides again afterwards.
    notice.SetShow(0);
    notice.SetNotice("warn", 100, true);
    EXPECT_NE(notice.m_isShown, 0);
    m_clock.AdvanceMilliseconds(101);
    notice.OnProcess();
    EXPECT_EQ(notice.m_isShown, 0);
    notice.SetShow(1);

    // One line on the 22-pixel notice: y = (22 - 11) / 2 = 5, after the icon.
    notice.SetNotice("warn", 0, true);
    std::vector<std::string> draws = DrawnTexts(notice);
    EXPECT_TRUE(Has(draws, At("warn", 18, 5, "2E15CA")));
}

TEST_F(UIRefiningWndTest, TheAgainButtonShowsRateAndCostOnlyWhileEnabled) {
    UIRefiningWnd* window = OpenRefining();
    ASSERT_NE(window, nullptr);
    UIRefining_BtnAgain& again = *window->GetAgainButton();
    // The button is tested on its own, with a size and values set by hand, so no refining round is
    // needed to bring it up.
    again.SetActive(true);
    // The width of 100 gives the centre for the expected x positions below.
    again.Resize(100, 50);
    again.m_cost = 500;
    again.m_rate = 90;
    std::vector<std::string> draws = DrawnTexts(again);
    EXPECT_TRUE(Has(draws, At(M(3241), (100 - WidthOf(M(3241))) / 2, 9, "3E1B12")));
    EXPECT_TRUE(Has(draws, At("500", (100 - WidthOf("500")) / 2, 38, "FFFFFF")));
    // Disabled, the button has only its label to show, so the label moves down from y = 9 to y =
    // 14 and takes another colour while the cost disappears.
    again.m_disabled = true;
    draws = DrawnTexts(again);
    EXPECT_TRUE(Has(draws, At(M(3241), (100 - WidthOf(M(3241))) / 2, 14, "6F4333")));
    EXPECT_FALSE(HasText(draws, "500"));
}

}  // namespace

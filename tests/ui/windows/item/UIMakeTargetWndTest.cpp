#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../ModeCallLog.h"
#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIMakeTargetProcessWnd.h"
#include "ui/windows/item/UIMakeTargetResultWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// Inventory indexes of the fixture's items.
constexpr int32_t kMakeIronIndex = 10;       // item 1000, five pieces
constexpr int32_t kMakeFireStoneIndex = 11;  // item 994, two pieces
constexpr int32_t kMakeWindStoneIndex = 12;  // item 995, one piece
constexpr int32_t kMakePotionIndex = 13;     // item 501, not a material
constexpr int32_t kMakeMissingIndex = 99;    // not in the inventory
// The target the fixture makes: "Hammer", listed with two material lines.
constexpr int32_t kMakeHammerId = 1001;

class UIMakeTargetWndTest : public BasicWindowTest {
protected:
    UIMakeTargetWndTest() {
        for (const char* name : {"btn_ok", "btn_cancel"}) {
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
                WriteInterfaceBitmap(std::string(name) + suffix, 42, 20, 0xFF808080);
        }
        WriteInterfaceBitmap("basic_interface/btnbar_right2.bmp", 12, 21, 0xFF404040);
        WriteInterfaceBitmap("basic_interface/itemwin_mid.bmp", 32, 32, kSlotColour);
        WriteDataFile("MetalProcessItemList.txt", "1001\r\nIron x 3\r\nFire stone x 1\r\n");
        LoadItemTables();
        ITEM_DESC hammer;
        hammer.identifiedDisplayName = "Hammer";
        SetItemDesc(kMakeHammerId, hammer);
        AddInventory(kMakeIronIndex, 1000, 5);
        AddInventory(kMakeFireStoneIndex, 994, 2);
        AddInventory(kMakeWindStoneIndex, 995, 1);
        AddInventory(kMakePotionIndex, 501, 3);
    }
    ~UIMakeTargetWndTest() override { ClearItemDescs(); }

    static constexpr uint32_t kSlotColour = 0xFF00C000;

    static void AddInventory(int32_t index, int32_t itemId, int32_t count) {
        ITEM_RECORD item;
        item.SetItemId(itemId);
        item.m_index = index;
        item.m_count = count;
        item.m_identified = 1;
        GetClientState().AddItem(item, false);
    }
    // The pieces of an inventory index (0 when it is gone).
    static int32_t Pieces(int32_t index) {
        return GetClientState().HasItemIndex(index) ? GetClientState().GetItemByIndex(index).m_count : 0;
    }
    // The process window made by the window manager with its target.
    static UIMakeTargetProcessWnd* OpenProcess(int32_t target) {
        auto* window = dynamic_cast<UIMakeTargetProcessWnd*>(g_windowMgr.MakeWindow(80));
        if (window != nullptr) window->SendMsg(nullptr, UIMakeTargetProcessWnd::kMsgSetTarget, target);
        return window;
    }
    static void DropFromInventory(UIMakeTargetProcessWnd& window, int32_t index) {
        DragRecord drag;
        drag.values[0] = 1;
        drag.values[1] = index;
        drag.values[2] = 1;
        window.OnDrop(10, 100, &drag);
    }
    // The item ids in the three slots, 0 for an empty slot.
    static std::array<int32_t, 3> SlotIds(const UIMakeTargetProcessWnd& window) {
        std::array<int32_t, 3> ids{};
        for (size_t i = 0; i < 3; ++i)
            ids[i] = window.m_materials[i].m_index != 0 ? ItemIdOf(window.m_materials[i]) : 0;
        return ids;
    }
    // Keeps a copy of the three records message 130 points at, when it is sent.
    static void KeepMaterialsOf130(uitest::ModeCallLog& log, std::vector<ITEM_RECORD>& kept) {
        log.answer = [&log, &kept](int message) -> intptr_t {
            if (message == UIMakeTargetProcessWnd::kModeMsgMakeItem && log.calls.back().a2 != 0) {
                const auto* records = reinterpret_cast<const ITEM_RECORD*>(log.calls.back().a2);
                kept.assign(records, records + 3);
            }
            return 0;
        };
    }
};

TEST_F(UIMakeTargetWndTest, TheFactoryMakesBothWindowsAtTheirPlaceWithTheirButtons) {
    // x = 185 + (800 - 640) / 2, y = 300 * 600 / 480 - 60.
    UIMakeTargetProcessWnd* process = OpenProcess(kMakeHammerId);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->m_x, 265);
    EXPECT_EQ(process->m_y, 315);
    EXPECT_EQ(process->m_width, 280);
    EXPECT_EQ(process->m_height, 150);
    EXPECT_EQ(process->m_defPushId, 169);
    std::map<int32_t, std::pair<int32_t, int32_t>> buttons;
    for (const UIWindow* child : process->GetChildren()) buttons[child->m_id] = {child->m_x, child->m_y};
    EXPECT_EQ(buttons[169], std::make_pair(189, 126));
    EXPECT_EQ(buttons[170], std::make_pair(234, 126));

    auto* result = dynamic_cast<UIMakeTargetResultWnd*>(g_windowMgr.MakeWindow(81));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_x, 265);
    EXPECT_EQ(result->m_y, 315);
    EXPECT_EQ(result->m_height, 120);
    ASSERT_EQ(result->GetChildren().size(), 1u);
    EXPECT_EQ(result->GetChildren().front()->m_id, 169);
    EXPECT_EQ(result->GetChildren().front()->m_x, 189);
    EXPECT_EQ(result->GetChildren().front()->m_y, 96);
}

struct MakeDropCase {
    const char* name;
    std::vector<int32_t> drops;  // inventory indexes, in order
    std::array<int32_t, 3> slots;
    std::map<int32_t, int32_t> pieces;  // inventory index -> pieces left
};

// Only 1000 and 994..997 are taken, one piece each, into the first empty
// slot; a second stone of 994..997 and a fourth material are refused; every
// drop ends the drag.
TEST_F(UIMakeTargetWndTest, DropsFromTheInventoryFillTheFirstEmptySlotWithPermittedMaterials) {
    const MakeDropCase cases[] = {
        {"three irons", {10, 10, 10}, {1000, 1000, 1000}, {{10, 2}}},
        {"a fourth is refused", {10, 10, 10, 11}, {1000, 1000, 1000}, {{10, 2}, {11, 2}}},
        {"a second stone is refused", {11, 12}, {994, 0, 0}, {{11, 1}, {12, 1}}},
        {"a stone beside irons is taken", {10, 10, 12}, {1000, 1000, 995}, {{10, 3}, {12, 0}}},
        {"not a material", {13}, {0, 0, 0}, {{13, 3}}},
        {"not in the inventory", {99}, {0, 0, 0}, {}},
        {"the last piece is gone", {12, 12}, {995, 0, 0}, {{12, 0}}},
    };
    for (const MakeDropCase& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::ModeCallLog log;
        uitest::ModeCallLog::Run(MODE_GAME, log, [this, &c] {
            UIMakeTargetProcessWnd* window = OpenProcess(kMakeHammerId);
            ASSERT_NE(window, nullptr);
            for (int32_t index : c.drops) DropFromInventory(*window, index);
            EXPECT_EQ(SlotIds(*window), c.slots);
            for (const ITEM_RECORD& slot : window->m_materials) {
                if (slot.m_index != 0) {
                    EXPECT_EQ(slot.m_count, 1);
                }
            }
            for (const auto& [index, count] : c.pieces) EXPECT_EQ(Pieces(index), count) << index;
            // Leave the inventory as it was for the next case.
            window->SendMsg(nullptr, kWndMsgCommand, UIMakeTargetProcessWnd::kCancelButtonId);
        });
        const std::vector<int> messages = log.Messages();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), 18), static_cast<long>(c.drops.size()));
        EXPECT_EQ(Pieces(kMakeIronIndex), 5);
        EXPECT_EQ(Pieces(kMakeFireStoneIndex), 2);
        EXPECT_EQ(Pieces(kMakeWindStoneIndex), 1);
    }
}

// Message 75 searches from slot 2 down; an emptied slot is the next one filled.
TEST_F(UIMakeTargetWndTest, TakingBackEmptiesTheHighestMatchingSlotAndTheGapIsFilledNext) {
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        UIMakeTargetProcessWnd* window = OpenProcess(kMakeHammerId);
        ASSERT_NE(window, nullptr);
        const auto giveBack = [window](const std::string& idText) {
            window->SendMsg(nullptr, UIMakeTargetProcessWnd::kMsgGiveBackMaterial,
                            reinterpret_cast<intptr_t>(idText.c_str()));
        };
        for (int32_t index : {kMakeIronIndex, kMakeFireStoneIndex, kMakeIronIndex})
            DropFromInventory(*window, index);
        ASSERT_EQ(SlotIds(*window), (std::array<int32_t, 3>{1000, 994, 1000}));
        EXPECT_EQ(Pieces(kMakeIronIndex), 3);

        giveBack("994");
        EXPECT_EQ(SlotIds(*window), (std::array<int32_t, 3>{1000, 0, 1000}));
        EXPECT_EQ(Pieces(kMakeFireStoneIndex), 2);
        // Slots 0 and 2 hold irons: 995 goes to slot 1 (no stone is held now).
        DropFromInventory(*window, kMakeWindStoneIndex);
        EXPECT_EQ(SlotIds(*window), (std::array<int32_t, 3>{1000, 995, 1000}));

        giveBack("1000");
        EXPECT_EQ(SlotIds(*window), (std::array<int32_t, 3>{1000, 995, 0}));
        EXPECT_EQ(Pieces(kMakeIronIndex), 4);
        // An id no slot holds changes nothing.
        giveBack("501");
        EXPECT_EQ(SlotIds(*window), (std::array<int32_t, 3>{1000, 995, 0}));
        EXPECT_EQ(Pieces(kMakePotionIndex), 3);
    });
}

TEST_F(UIMakeTargetWndTest, OkSendsTheTargetWithTheMaterialsAndClosesLeavingThemOutOfTheInventory) {
    uitest::ModeCallLog log;
    std::vector<ITEM_RECORD> sent;
    KeepMaterialsOf130(log, sent);
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        UIMakeTargetProcessWnd* window = OpenProcess(kMakeHammerId);
        ASSERT_NE(window, nullptr);
        DropFromInventory(*window, kMakeIronIndex);
        DropFromInventory(*window, kMakeFireStoneIndex);
        window->SendMsg(nullptr, kWndMsgCommand, UIMakeTargetProcessWnd::kOkButtonId);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(80));
    });
    ASSERT_EQ(log.Messages(), (std::vector<int>{18, 18, 130}));
    EXPECT_EQ(log.calls[2].a1, kMakeHammerId);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(ItemIdOf(sent[0]), 1000);
    EXPECT_EQ(sent[0].m_index, kMakeIronIndex);
    EXPECT_EQ(sent[0].m_count, 1);
    EXPECT_EQ(ItemIdOf(sent[1]), 994);
    EXPECT_EQ(sent[2].m_index, 0);
    // The pieces went with the request, also after the window is gone.
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(Pieces(kMakeIronIndex), 4);
    EXPECT_EQ(Pieces(kMakeFireStoneIndex), 1);
}

TEST_F(UIMakeTargetWndTest, CancelSendsZeroGivesEveryMaterialBackAndCloses) {
    uitest::ModeCallLog log;
    std::vector<ITEM_RECORD> sent;
    KeepMaterialsOf130(log, sent);
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        UIMakeTargetProcessWnd* window = OpenProcess(kMakeHammerId);
        ASSERT_NE(window, nullptr);
        DropFromInventory(*window, kMakeIronIndex);
        DropFromInventory(*window, kMakeWindStoneIndex);
        EXPECT_EQ(Pieces(kMakeWindStoneIndex), 0);
        window->SendMsg(nullptr, kWndMsgCommand, UIMakeTargetProcessWnd::kCancelButtonId);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(80));
    });
    ASSERT_EQ(log.Messages(), (std::vector<int>{18, 18, 130}));
    EXPECT_EQ(log.calls[2].a1, 0);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(ItemIdOf(sent[0]), 1000);
    EXPECT_EQ(ItemIdOf(sent[1]), 995);
    EXPECT_EQ(Pieces(kMakeIronIndex), 5);
    EXPECT_EQ(Pieces(kMakeWindStoneIndex), 1);
}

// Closed another way, the window gives its pieces back rather than lose them
// from the client's inventory.
TEST_F(UIMakeTargetWndTest, ClosingWithoutOkOrCancelGivesTheMaterialsBack) {
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        UIMakeTargetProcessWnd* window = OpenProcess(kMakeHammerId);
        ASSERT_NE(window, nullptr);
        DropFromInventory(*window, kMakeIronIndex);
        DropFromInventory(*window, kMakeIronIndex);
    });
    EXPECT_EQ(Pieces(kMakeIronIndex), 3);
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(Pieces(kMakeIronIndex), 5);
}

// Targets 994..1000 have no slots: drops are ignored without ending the
// drag, presses drag the window, OK still sends the empty records.
TEST_F(UIMakeTargetWndTest, ATargetWithoutSlotsIgnoresDropsAndPressesButStillMakes) {
    uitest::ModeCallLog log;
    std::vector<ITEM_RECORD> sent;
    KeepMaterialsOf130(log, sent);
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        UIMakeTargetProcessWnd* window = OpenProcess(999);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->HasMaterialSlots());
        DropFromInventory(*window, kMakeIronIndex);
        EXPECT_EQ(SlotIds(*window), (std::array<int32_t, 3>{0, 0, 0}));
        EXPECT_EQ(window->GetSlotItemAt(10, 100), -1);
        window->OnLBtnDown(10, 100);
        window->OnLBtnUp(10, 100);
        window->SendMsg(nullptr, kWndMsgCommand, UIMakeTargetProcessWnd::kOkButtonId);
    });
    ASSERT_EQ(log.Messages(), (std::vector<int>{130}));
    EXPECT_EQ(log.calls[0].a1, 999);
    ASSERT_EQ(sent.size(), 3u);
    for (const ITEM_RECORD& record : sent) EXPECT_EQ(record.m_index, 0);
    EXPECT_EQ(Pieces(kMakeIronIndex), 5);
    // The edges of the range have no slots; their neighbours do.
    for (const auto& [target, slots] :
         std::vector<std::pair<int32_t, bool>>{{993, true}, {994, false}, {1000, false}, {1001, true}}) {
        UIMakeTargetProcessWnd window;
        window.m_targetItemId = target;
        EXPECT_EQ(window.HasMaterialSlots(), slots) << target;
    }
}

// The slot cells: height - 56 < y < height - 32 and x within 4..34, 36..66,
// 68..98. A filled slot asks for its item to be taken up; an empty one lets
// the press drag the window.
TEST_F(UIMakeTargetWndTest, APressOnAFilledSlotTakesItsMaterialUp) {
    UIMakeTargetProcessWnd* window = OpenProcess(kMakeHammerId);
    ASSERT_NE(window, nullptr);
    const struct {
        int32_t x, y, slot;
    } points[] = {{4, 95, 0},   {34, 117, 0}, {35, 100, -1}, {36, 100, 1}, {66, 100, 1},
                  {68, 100, 2}, {98, 100, 2}, {99, 100, -1}, {10, 94, -1}, {10, 118, -1}};
    for (const auto& point : points)
        EXPECT_EQ(window->GetSlotItemAt(point.x, point.y), point.slot) << point.x << "," << point.y;

    uitest::ModeCallLog log;
    log.describe = [](int message, int32_t&) {
        return message == 134 ? uitest::ModeCallLog::Pointee::kText : uitest::ModeCallLog::Pointee::kNone;
    };
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        auto* process = dynamic_cast<UIMakeTargetProcessWnd*>(g_windowMgr.GetWindow(80));
        ASSERT_NE(process, nullptr);
        DropFromInventory(*process, kMakeFireStoneIndex);
        process->OnLBtnDown(50, 100);  // slot 1, empty: no request
        process->OnLBtnUp(50, 100);
        process->OnLBtnDown(20, 100);  // slot 0
        process->OnLBtnUp(20, 100);
    });
    ASSERT_EQ(log.Messages(), (std::vector<int>{18, 134}));
    EXPECT_EQ(log.calls[1].text, "994");
}

// Through the real game mode: the taken-up material becomes its item drag.
TEST_F(UIMakeTargetWndTest, TheGameModeStartsTheMaterialDragOfAPressedSlot) {
    RunInGameMode([this] {
        UIMakeTargetProcessWnd* window = OpenProcess(kMakeHammerId);
        ASSERT_NE(window, nullptr);
        DropFromInventory(*window, kMakeIronIndex);
        window->OnLBtnDown(20, 100);
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->m_dragItemInfo.IdText(), "1000");
        EXPECT_EQ(mode->m_dragItemInfo.values[7], 14);
        window->OnLBtnUp(20, 100);
    });
}

TEST_F(UIMakeTargetWndTest, TheSaveDataKeepsTheTargetAndARestoreTakesOnlyAFourByteTarget) {
    UIMakeTargetProcessWnd* window = OpenProcess(kMakeHammerId);
    ASSERT_NE(window, nullptr);
    const std::vector<uint8_t> expected = {0xF0, 0x55, 0, 0, 0, 0,                    // 22000, length 0
                                           0xF2, 0x55, 4, 0, 0, 0, 0xE9, 0x03, 0, 0,  // 22002, 1001
                                           0xF1, 0x55, 0, 0, 0, 0};                   // 22001, length 0
    EXPECT_EQ(window->GetSaveData(), expected);

    const auto restore = [window](std::vector<uint8_t> bytes) {
        window->m_targetItemId = 7;
        window->SendMsg(nullptr, UIMakeTargetProcessWnd::kMsgRestore,
                        reinterpret_cast<intptr_t>(bytes.data()), static_cast<intptr_t>(bytes.size()));
        return window->m_targetItemId;
    };
    EXPECT_EQ(restore(expected), kMakeHammerId);
    // An unknown block before the target is skipped.
    EXPECT_EQ(restore({0xF0, 0x55, 0,    0,    0, 0, 0x10, 0x27, 2,    0,    0, 0,
                       9,    9,    0xF2, 0x55, 4, 0, 0,    0,    0xE8, 0x03, 0, 0}),
              1000);
    // A target block of 8 bytes, one cut short, one after the end block, a
    // wrong first tag: nothing is taken.
    EXPECT_EQ(restore({0xF0, 0x55, 0, 0, 0, 0, 0xF2, 0x55, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), 7);
    EXPECT_EQ(restore({0xF0, 0x55, 0, 0, 0, 0, 0xF2, 0x55, 4, 0, 0, 0, 0xE8, 0x03}), 7);
    EXPECT_EQ(
        restore({0xF0, 0x55, 0, 0, 0, 0, 0xF1, 0x55, 0, 0, 0, 0, 0xF2, 0x55, 4, 0, 0, 0, 0xE8, 0x03, 0, 0}),
        7);
    EXPECT_EQ(restore({0xF2, 0x55, 4, 0, 0, 0, 0xE8, 0x03, 0, 0}), 7);
}

// Name at (16, 2) and (16, 22), each followed by its message (black with a
// white shadow one pixel down and right); the material lines from y 42 in
// steps of 20; the slot cells at (4 + 32i, 150 - 21 - 32).
TEST_F(UIMakeTargetWndTest, TheProcessWindowDrawsTheTargetItsLinesAndTheSlots) {
    UIMakeTargetProcessWnd* window = OpenProcess(kMakeHammerId);
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*window);
    const int32_t after = 16 + WidthOf("Hammer");
    EXPECT_TRUE(Has(draws, At("Hammer", 16, 2)));
    EXPECT_TRUE(Has(draws, At(M(426), after, 2)));
    EXPECT_TRUE(Has(draws, At(M(426), after + 1, 3, "FFFFFF")));
    EXPECT_TRUE(Has(draws, At("Hammer", 16, 22)));
    EXPECT_TRUE(Has(draws, At(M(427), after, 22)));
    EXPECT_TRUE(Has(draws, At("Iron x 3", 16, 42)));
    EXPECT_TRUE(Has(draws, At("Fire stone x 1", 16, 62)));
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Pixel(*window, 4 + 32 * i, 97) & 0xFFFFFF, kSlotColour & 0xFFFFFF) << i;
        EXPECT_EQ(Pixel(*window, 35 + 32 * i, 128) & 0xFFFFFF, kSlotColour & 0xFFFFFF) << i;
    }
    EXPECT_NE(Pixel(*window, 4, 96) & 0xFFFFFF, kSlotColour & 0xFFFFFF);
    EXPECT_NE(Pixel(*window, 100, 97) & 0xFFFFFF, kSlotColour & 0xFFFFFF);

    // Target 999 draws no slot cells.
    window->SendMsg(nullptr, UIMakeTargetProcessWnd::kMsgSetTarget, 999);
    Draw(*window);
    EXPECT_NE(Pixel(*window, 4, 97) & 0xFFFFFF, kSlotColour & 0xFFFFFF);
}

// The result window: 429 and 431 after a success, 428 and 430 otherwise; a
// later failure report keeps the success texts; any button closes it.
TEST_F(UIMakeTargetWndTest, TheResultWindowShowsTheOutcomeAndClosesOnItsButton) {
    auto* window = dynamic_cast<UIMakeTargetResultWnd*>(g_windowMgr.MakeWindow(81));
    ASSERT_NE(window, nullptr);
    const int32_t after = 16 + WidthOf("Hammer");
    window->SendMsg(nullptr, UIMakeTargetResultWnd::kMsgSetResult, kMakeHammerId, 0);
    std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At("Hammer", 16, 2)));
    EXPECT_TRUE(Has(draws, At(M(428), after, 2)));
    EXPECT_TRUE(Has(draws, At("Hammer", 16, 42)));
    EXPECT_TRUE(Has(draws, At(M(430), after, 42)));
    EXPECT_FALSE(HasText(draws, M(429)));

    window->SendMsg(nullptr, UIMakeTargetResultWnd::kMsgSetResult, kMakeHammerId, 1);
    draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At(M(429), after, 2)));
    EXPECT_TRUE(Has(draws, At(M(431), after, 42)));
    EXPECT_TRUE(Has(draws, At(M(431), after + 1, 43, "FFFFFF")));

    window->SendMsg(nullptr, UIMakeTargetResultWnd::kMsgSetResult, 1000, 0);
    EXPECT_EQ(window->m_targetItemId, 1000);
    draws = DrawnTexts(*window);
    EXPECT_TRUE(HasText(draws, M(429)));
    EXPECT_TRUE(HasText(draws, M(431)));
    EXPECT_FALSE(HasText(draws, M(428)));

    window->SendMsg(nullptr, kWndMsgCommand, 169);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(81));
}

}  // namespace

/*
 * Runs the repair (107), refine (111) and make-target (79) lists through the same steps, since
 * they share one base class for rows, buttons and saved state. A test opens a list through the
 * window manager, adds a sword and a bow by message, then presses a button or sends a key message
 * and compares the requests recorded by ModeCallLog. The lists differ in how a row is added, in
 * what OK and Cancel send, and in the size of a saved row. The last tests feed saved bytes back
 * in, both intact and damaged.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../ModeCallLog.h"
#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIListBox.h"
#include "ui/windows/item/UIItemRepairWnd.h"
#include "ui/windows/item/UIMakeTargetListWnd.h"
#include "ui/windows/item/UIWeaponRefineWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// The names come from the fixture, which registers "Sword" and "Bow" under these ids, so the tests
// need no item tables.
constexpr int32_t kChoiceSwordId = 1101;
constexpr int32_t kChoiceBowId = 1701;

// A repair-list entry as the server sends it: index, item id, then 17 bytes
// that the window hands back untouched.
UIItemRepairWnd::Entry ChoiceRepairEntry(int16_t index, int32_t itemId, uint8_t fill) {
    UIItemRepairWnd::Entry entry{};
    // The fill comes first because the next lines overwrite bytes 0 to 5; the other way round it
    // would wipe out index and id.
    entry.fill(fill);
    // Low byte first: index 5 becomes 05 00.
    entry[0] = static_cast<uint8_t>(index & 0xFF);
    entry[1] = static_cast<uint8_t>((index >> 8) & 0xFF);
    // Four bytes, low byte first: id 1101 is 0x44D and becomes 4D 04 00 00.
    for (int shift = 0; shift < 4; ++shift) entry[2 + shift] = static_cast<uint8_t>((itemId >> (8 * shift)) & 0xFF);
    return entry;
}

// The button of `window` with control id `id` (the list box shares OK's id).
UIBitmapButton* ChoiceButtonWithId(const UIWindow& window, int32_t id) {
    for (UIWindow* child : window.GetChildren()) {
        // The cast skips the list box, which answers to id 169 as well; comparing ids alone could
        // return it instead of OK.
        auto* button = dynamic_cast<UIBitmapButton*>(child);
        if (button != nullptr && button->m_id == id) return button;
    }
    return nullptr;
}

// Stands in for the make-target process window: notes "message:a1".
class ChoiceProcessRecordingWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        // Keeps the order of arrival, so a test can compare the whole sequence; message 40 with
        // item 1101 becomes "40:1101".
        messages.push_back(std::to_string(message) + ":" + std::to_string(a1));
        return 0;
    }
    std::vector<std::string> messages;
};

class UIItemChoiceListWndTest : public BasicWindowTest {
protected:
    UIItemChoiceListWndTest() {
        // Written before any list is opened, so the buttons find their pictures. A width of 42
        // fits the layout: OK at 189 ends at 231, short of Cancel at 234.
        for (const char* name : {"btn_ok", "btn_cancel"}) {
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
                WriteInterfaceBitmap(std::string(name) + suffix, 42, 20, 0xFF808080);
        }
        NameChoiceItem(kChoiceSwordId, "Sword");
        NameChoiceItem(kChoiceBowId, "Bow");
    }
    // The descriptions are set through a free function and live outside the fixture, so they would
    // otherwise carry over into the next test.
    ~UIItemChoiceListWndTest() override { ClearItemDescs(); }

    static void NameChoiceItem(int32_t id, const char* name) {
        ITEM_DESC desc;
        desc.identifiedDisplayName = name;
        SetItemDesc(id, desc);
    }

    // Also used to fetch a list that is already open, because making an open id returns the
    // existing window.
    static UIItemChoiceListWnd* OpenChoiceList(int32_t id) {
        return dynamic_cast<UIItemChoiceListWnd*>(g_windowMgr.MakeWindow(id));
    }

    // The repair entries of every repair test: the sword at index 5, the bow
    // at index 9.
    std::array<UIItemRepairWnd::Entry, 2> m_repairEntries = {ChoiceRepairEntry(5, kChoiceSwordId, 0xA1),
                                                             ChoiceRepairEntry(9, kChoiceBowId, 0xB2)};

    // Adds the sword and the bow in the way each list's packet handler does.
    void FillChoiceList(UIWindow& window, int32_t id) {
        // The repair list takes a pointer to a whole entry, the other two take item id and
        // inventory index as two numbers. The entries are fixture members, so the pointers stay
        // valid for the whole test.
        if (id == UIItemRepairWnd::kWindowId) {
            for (const UIItemRepairWnd::Entry& entry : m_repairEntries)
                window.SendMsg(nullptr, UIItemChoiceListWnd::kMsgAddRow, reinterpret_cast<intptr_t>(entry.data()));
        } else {
            window.SendMsg(nullptr, UIItemChoiceListWnd::kMsgAddRow, kChoiceSwordId, 5);
            window.SendMsg(nullptr, UIItemChoiceListWnd::kMsgAddRow, kChoiceBowId, 9);
        }
    }
};

// 280 x 150 at x = 185 + (800 - 640) / 2 and y = 300 x 600 / 480 - 60; the
// list at (12, 22) over 256 x 95 in grey 240, OK at (189, 126) and Cancel at
// (234, 126).
TEST_F(UIItemChoiceListWndTest, TheFactoryMakesEachListWithItsListAndButtons) {
    for (const int32_t id : {107, 111, 79}) {
        UIItemChoiceListWnd* window = OpenChoiceList(id);
        ASSERT_NE(window, nullptr) << id;
        EXPECT_EQ(window->m_width, 280);
        EXPECT_EQ(window->m_height, 150);
        EXPECT_EQ(window->m_x, 265);
        // 300 x 600 / 480 is 375, less 60 gives 315.
        EXPECT_EQ(window->m_y, 315);
        ASSERT_NE(window->m_listBox, nullptr);
        EXPECT_EQ(window->m_listBox->m_x, 12);
        EXPECT_EQ(window->m_listBox->m_y, 22);
        EXPECT_EQ(window->m_listBox->m_width, 256);
        EXPECT_EQ(window->m_listBox->m_height, 95);
        EXPECT_EQ(window->m_listBox->m_backColorR, 240);
        EXPECT_EQ(window->m_listBox->m_id, 169);
        UIBitmapButton* ok = ChoiceButtonWithId(*window, 169);
        UIBitmapButton* cancel = ChoiceButtonWithId(*window, 170);
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(ok->m_x, 189);
        EXPECT_EQ(ok->m_y, 126);
        EXPECT_EQ(cancel->m_x, 234);
        EXPECT_EQ(cancel->m_y, 126);
        // A second make of an open id answers the open window.
        EXPECT_EQ(OpenChoiceList(id), window);
        // Closes this list so that the next round starts with none open.
        g_windowMgr.DeleteWindow(id);
    }
}

TEST_F(UIItemChoiceListWndTest, RowsShowTheIdentifiedItemNamesUnderTheTitle) {
    struct Case {
        int32_t id;
        // A message number, turned into the expected text by M.
        int32_t title;
    };
    for (const Case& c : {Case{107, 812}, Case{111, 910}, Case{79, 425}}) {
        UIItemChoiceListWnd* window = OpenChoiceList(c.id);
        ASSERT_NE(window, nullptr);
        FillChoiceList(*window, c.id);
        EXPECT_EQ(window->m_listBox->m_items, (std::vector<std::string>{"Sword", "Bow"})) << c.id;
        // Ids are kept in the same order as the visible rows, so a selected row number also finds
        // its id.
        EXPECT_EQ(window->m_itemIds, (std::vector<int32_t>{kChoiceSwordId, kChoiceBowId}));
        const std::vector<std::string> draws = DrawnTexts(*window);
        EXPECT_TRUE(HasText(draws, M(c.title))) << c.id;
        EXPECT_TRUE(HasText(draws, "Sword")) << c.id;
        EXPECT_TRUE(HasText(draws, "Bow")) << c.id;
        g_windowMgr.DeleteWindow(c.id);
    }
}

TEST_F(UIItemChoiceListWndTest, OkOnTheSecondRowSendsEachListsRequestAndCloses) {
    uitest::ModeCallLog log;
    // Tells the log how to treat the argument. The repair message carries a pointer, read as five
    // 32-bit values (20 of the entry's 23 bytes); the others carry plain numbers that must not be
    // followed as addresses.
    log.describe = [](int message, int32_t& count) {
        count = 5;
        return message == UIItemRepairWnd::kModeMsgRepair ? uitest::ModeCallLog::Pointee::kValues
                                                          : uitest::ModeCallLog::Pointee::kNone;
    };
    // Set before OK is pressed, because the job decides whether list 79 sends a request or opens
    // the process window.
    GetClientState().m_job = 4060;
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        for (const int32_t id : {107, 111, 79}) {
            UIItemChoiceListWnd* window = OpenChoiceList(id);
            ASSERT_NE(window, nullptr);
            FillChoiceList(*window, id);
            // Rows count from 0, so 1 is the bow.
            window->m_listBox->m_selected = 1;
            Press(*window, UIItemChoiceListWnd::kOkId);
            EXPECT_FALSE(g_windowMgr.IsWindowOpen(id)) << id;
        }
    });
    // One request for each list, in the order of the loop: repair, refine, make target.
    ASSERT_EQ(log.calls.size(), 3u);
    // The repair request points at the bow's entry as the server sent it.
    EXPECT_EQ(log.calls[0].message, 174);
    std::array<int32_t, 5> bowWords{};
    // Copied rather than cast, since the entry is a plain byte array with no promise of 32-bit
    // alignment.
    std::memcpy(bowWords.data(), m_repairEntries[1].data(), sizeof bowWords);
    EXPECT_EQ(log.calls[0].values, std::vector<int32_t>(bowWords.begin(), bowWords.end()));
    // The refine request carries the bow's inventory index.
    EXPECT_EQ(log.calls[1].message, 182);
    EXPECT_EQ(log.calls[1].a1, 9);
    // Job 4060 asks for the bow directly, with the material records, and no
    // process window opens.
    EXPECT_EQ(log.calls[2].message, 130);
    // List 79 sends the item id here, unlike the refine list, which sends the inventory index.
    EXPECT_EQ(log.calls[2].a1, kChoiceBowId);
    EXPECT_NE(log.calls[2].a2, 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIMakeTargetListWnd::kProcessWindowId));
}

TEST_F(UIItemChoiceListWndTest, CancelAndOkOnAnEmptyListSendTheCancelRequest) {
    struct Case {
        int32_t id;
        int32_t button;
        bool filled;
        // The complete sequence expected; an empty one means that the list closes without telling
        // the mode.
        std::vector<int> messages;
        intptr_t a1;
    };
    // A cancel is a normal request with a special first argument: -1 for repair and refine, 0 for
    // make target. OK on an empty repair or refine list counts as a cancel.
    const std::vector<Case> cases = {
        {107, UIItemChoiceListWnd::kCancelId, true, {174}, -1},
        {111, UIItemChoiceListWnd::kCancelId, true, {182}, -1},
        {79, UIItemChoiceListWnd::kCancelId, true, {130}, 0},
        {107, UIItemChoiceListWnd::kOkId, false, {174}, -1},
        {111, UIItemChoiceListWnd::kOkId, false, {182}, -1},
        // An empty make-target list closes without a request.
        {79, UIItemChoiceListWnd::kOkId, false, {}, 0},
    };
    for (const Case& c : cases) {
        uitest::ModeCallLog log;
        uitest::ModeCallLog::Run(MODE_GAME, log, [this, &c] {
            UIItemChoiceListWnd* window = OpenChoiceList(c.id);
            ASSERT_NE(window, nullptr);
            if (c.filled) FillChoiceList(*window, c.id);
            Press(*window, c.button);
            EXPECT_FALSE(g_windowMgr.IsWindowOpen(c.id)) << c.id << " " << c.button;
        });
        // Compares the whole sequence, so a second, unwanted request fails as well.
        EXPECT_EQ(log.Messages(), c.messages) << c.id << " " << c.button;
        // The make-target case with OK on an empty list logs nothing, so there is no first call to
        // look at.
        if (!log.calls.empty()) {
            EXPECT_EQ(log.calls[0].a1, c.a1) << c.id;
        }
    }
}

TEST_F(UIItemChoiceListWndTest, OkWithRowsButNoSelectionKeepsTheListOpen) {
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        for (const int32_t id : {107, 111, 79}) {
            UIItemChoiceListWnd* window = OpenChoiceList(id);
            ASSERT_NE(window, nullptr);
            FillChoiceList(*window, id);
            // -1 stands for no selected row. With rows present OK then does nothing, whereas on an
            // empty list it closes the window.
            window->m_listBox->m_selected = -1;
            Press(*window, UIItemChoiceListWnd::kOkId);
            EXPECT_TRUE(g_windowMgr.IsWindowOpen(id)) << id;
        }
    });
    EXPECT_TRUE(log.calls.empty());
}

// Double-clicking a row and Enter both act as OK.
TEST_F(UIItemChoiceListWndTest, DoubleClickAndEnterChooseLikeOk) {
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        UIItemChoiceListWnd* refine = OpenChoiceList(111);
        ASSERT_NE(refine, nullptr);
        FillChoiceList(*refine, 111);
        refine->m_listBox->m_selected = 1;
        // The row is selected beforehand, and the index 9 logged below shows that the bow in row 1
        // was the one sent.
        refine->m_listBox->OnLBtnDblClk(10, 20);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(111));

        // The first list is closed, so the pointer is replaced before it is used again.
        refine = OpenChoiceList(111);
        ASSERT_NE(refine, nullptr);
        FillChoiceList(*refine, 111);
        // Row 0 this time, so that the two requests can be told apart: index 5 after index 9.
        refine->m_listBox->m_selected = 0;
        refine->SendMsg(nullptr, kWndMsgEnter);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(111));
    });
    ASSERT_EQ(log.Messages(), (std::vector<int>{182, 182}));
    EXPECT_EQ(log.calls[0].a1, 9);
    EXPECT_EQ(log.calls[1].a1, 5);
}

// Any job but the three direct makers goes on to window 80, placed where the
// list was, with the chosen item.
TEST_F(UIItemChoiceListWndTest, OtherJobsOpenTheProcessWindowWithTheChosenItem) {
    auto* process = new ChoiceProcessRecordingWnd();
    // Registered under the process window's id before OK is pressed, so that the list reaches this
    // recorder by that id.
    g_windowMgr.RegisterWindow(UIMakeTargetListWnd::kProcessWindowId, process);
    g_windowMgr.AddWindow(process);
    GetClientState().m_job = 10;
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [this, process] {
        UIItemChoiceListWnd* window = OpenChoiceList(79);
        ASSERT_NE(window, nullptr);
        // Away from the default (265, 315), so that the position check below proves a copy of the
        // list's current place.
        window->Move(100, 60);
        FillChoiceList(*window, 79);
        window->m_listBox->m_selected = 0;
        Press(*window, UIItemChoiceListWnd::kOkId);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(79));
        // One message only, with the sword's item id and not its index 5.
        EXPECT_EQ(process->messages, std::vector<std::string>{"40:1101"});
        EXPECT_EQ(process->m_x, 100);
        EXPECT_EQ(process->m_y, 60);
    });
    // The request is not sent at this point; only the process window has been told.
    EXPECT_TRUE(log.calls.empty());
}

// Saved state: 6 + 29 per repair entry + 6 bytes; restoring rebuilds the rows
// in order.
TEST_F(UIItemChoiceListWndTest, SavedStateRebuildsTheSameRows) {
    struct Case {
        int32_t id;
        size_t savedSize;
        uint16_t openTag;
    };
    // Each block has a 6-byte head, a 2-byte tag and a 4-byte length. A repair row adds 23 bytes
    // (29), a refine row 8 (14) and a make-target row 4 (10). For repair that makes 6 + 2 x 29 + 6
    // = 70.
    for (const Case& c : {Case{107, 70, 22150}, Case{111, 6 + 2 * 14 + 6, 22200}, Case{79, 6 + 2 * 10 + 6, 22050}}) {
        UIItemChoiceListWnd* window = OpenChoiceList(c.id);
        ASSERT_NE(window, nullptr);
        FillChoiceList(*window, c.id);
        const std::vector<uint8_t> saved = window->GetSaveData();
        EXPECT_EQ(saved.size(), c.savedSize) << c.id;
        ASSERT_GE(saved.size(), 2u);
        // The tag is stored low byte first: 22150 is 0x5686, saved as 86 56.
        EXPECT_EQ(saved[0] | saved[1] << 8, c.openTag);
        // Copied before the window is deleted, to be compared with the restored one.
        const std::vector<int32_t> indexes = window->m_itemIndexes;
        g_windowMgr.DeleteWindow(c.id);

        UIItemChoiceListWnd* restored = OpenChoiceList(c.id);
        ASSERT_NE(restored, nullptr);
        restored->SendMsg(nullptr, UIItemChoiceListWnd::kMsgRestore, reinterpret_cast<intptr_t>(saved.data()),
                          static_cast<intptr_t>(saved.size()));
        EXPECT_EQ(restored->m_itemIds, (std::vector<int32_t>{kChoiceSwordId, kChoiceBowId})) << c.id;
        EXPECT_EQ(restored->m_itemIndexes, indexes) << c.id;
        EXPECT_EQ(restored->m_listBox->m_items, (std::vector<std::string>{"Sword", "Bow"})) << c.id;
        // Saving again must give identical bytes, which also covers what the row checks above
        // leave out, such as the 17 extra bytes of a repair entry.
        EXPECT_EQ(restored->GetSaveData(), saved) << c.id;
        g_windowMgr.DeleteWindow(c.id);
    }
}

TEST_F(UIItemChoiceListWndTest, DamagedSavedStateAddsNoWrongRow) {
    // Cast to the concrete type because m_entries is checked below.
    auto* window = dynamic_cast<UIItemRepairWnd*>(OpenChoiceList(107));
    ASSERT_NE(window, nullptr);
    // Builds one block by hand: tag and payload length, both low byte first, then the payload. A
    // sword row starts 88 56 17 00 00 00, for tag 22152 and 23 bytes.
    const auto block = [](uint16_t tag, std::vector<uint8_t> payload) {
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(tag & 0xFF), static_cast<uint8_t>(tag >> 8)};
        const auto size = static_cast<uint32_t>(payload.size());
        for (int shift = 0; shift < 4; ++shift) bytes.push_back(static_cast<uint8_t>((size >> (8 * shift)) & 0xFF));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    };
    const std::vector<uint8_t> sword(m_repairEntries[0].begin(), m_repairEntries[0].end());
    // One byte more than a valid row, so the length in the block's head is 24 and matches its
    // payload; only the row size is wrong.
    std::vector<uint8_t> tooLong = sword;
    tooLong.push_back(0x77);
    const auto join = [](std::vector<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> bytes;
        for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
        return bytes;
    };
    const std::vector<std::vector<uint8_t>> damaged = {
        // The first tag is not the opening one.
        join({block(22152, sword), block(22151, {})}),
        // Row blocks of the wrong size, and a row after the closing block.
        join({block(22150, {}), block(22152, tooLong), block(22152, {1, 2, 3}), block(22151, {}),
              block(22152, sword)}),
        // A row block whose length runs past the bytes.
        [&] {
            // The row's head still announces 23 bytes while 22 are left.
            std::vector<uint8_t> bytes = join({block(22150, {}), block(22152, sword)});
            bytes.resize(bytes.size() - 1);
            return bytes;
        }(),
    };
    // All three go to the same window, and the emptiness checks follow the last one. The vectors
    // stay alive during each call because the message carries only a pointer and a size.
    for (const std::vector<uint8_t>& bytes : damaged) {
        window->SendMsg(nullptr, UIItemChoiceListWnd::kMsgRestore, reinterpret_cast<intptr_t>(bytes.data()),
                        static_cast<intptr_t>(bytes.size()));
    }
    EXPECT_TRUE(window->m_itemIds.empty());
    EXPECT_TRUE(window->m_entries.empty());
    EXPECT_TRUE(window->m_listBox->m_items.empty());
}

// Messages 18 and 19 move the list's selection.
TEST_F(UIItemChoiceListWndTest, SelectionUpAndDownReachTheListBox) {
    UIItemChoiceListWnd* window = OpenChoiceList(111);
    ASSERT_NE(window, nullptr);
    FillChoiceList(*window, 111);
    window->m_listBox->m_selected = 0;
    // Starts from row 0 so that a step down and a step up both have a row to land on.
    window->SendMsg(nullptr, UIItemChoiceListWnd::kMsgSelectDown);
    EXPECT_EQ(window->m_listBox->m_selected, 1);
    window->SendMsg(nullptr, UIItemChoiceListWnd::kMsgSelectUp);
    EXPECT_EQ(window->m_listBox->m_selected, 0);
}

}  // namespace

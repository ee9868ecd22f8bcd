/*
 * Exercises the shop choice, the trade request and the other yes/no dialogs: the text they show,
 * the mode calls and packets their answers cause, and what their snapshots save and restore. Most
 * tests open a dialog by its number within RunInGame, fill it with its own message, answer it by
 * click or key, and then read the recorded calls. Recorded calls, sent packets, client state and
 * window layout are shared state, so tests clear them, count from a starting point or put them
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TradeWindowTestSupport.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "mode/CGameMode.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/windows/basic/TaggedBlock.h"
#include "ui/windows/basic/UIChooseSellBuyWnd.h"
#include "ui/windows/basic/UIExchangeAcceptWnd.h"
#include "ui/windows/basic/UIRequestAcceptWnds.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

using itemwndtest::ItemModeCall;
using tradewndtest::Call;
using windowtest::M;

class UITradeDialogsTest : public tradewndtest::TradeWindowTest {
protected:
    // The bytes of tagged blocks one after the other.
    static std::vector<uint8_t> Blocks(const std::vector<std::pair<uint16_t, std::string>>& blocks) {
        // Blocks keep the order given, which matters because a snapshot is recognised by the tag
        // it opens with. The payload is copied byte by byte, so it may hold control characters
        // such as 0x0A.
        std::vector<uint8_t> bytes;
        for (const auto& [tag, payload] : blocks) {
            const std::vector<uint8_t> block =
                MakeTaggedBlock(tag, std::vector<uint8_t>(payload.begin(), payload.end()));
            bytes.insert(bytes.end(), block.begin(), block.end());
        }
        return bytes;
    }
    // Message 123 carries the address and the length of the bytes, which stay the caller's. A
    // temporary from Blocks lives until the full call expression ends, so it can be passed
    // directly.
    static void Restore(UIWindow& window, const std::vector<uint8_t>& bytes) {
        window.SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(bytes.data()), static_cast<intptr_t>(bytes.size()));
    }
};

// ---- shop choice ----

struct ShopChoiceCase {
    const char* name;
    std::function<void(UITradeDialogsTest&, UIChooseSellBuyWnd&)> answer;
    // The mode calls expected, in order; an empty list means that the answer must cause none.
    std::vector<ItemModeCall> requests;
    // Registered and shown differ: after buy or sell the window is hidden but still known to the
    // window manager, while cancel removes it.
    bool registered;
    bool shown;
    bool listsCleared;
};

TEST_F(UITradeDialogsTest, TheShopChoiceBuysSellsOrLeavesAndEscapeAnswersNothing) {
    constexpr int32_t kNpc = 110234;
    // Buttons 209, 208 and 170 lead to calls 38, 37 and 40. The first two carry the NPC, cancel
    // carries nothing, and Enter acts as button 209.
    const std::vector<ShopChoiceCase> cases = {
        {"buy", [](UITradeDialogsTest& t, UIChooseSellBuyWnd& w) { t.ClickButton(w, 209); }, {Call(38, kNpc)},
         true, false, true},
        {"Enter buys", [](UITradeDialogsTest&, UIChooseSellBuyWnd& w) { w.SendMsg(nullptr, kWndMsgEnter); },
         {Call(38, kNpc)}, true, false, true},
        {"sell", [](UITradeDialogsTest& t, UIChooseSellBuyWnd& w) { t.ClickButton(w, 208); }, {Call(37, kNpc)},
         true, false, true},
        {"cancel", [](UITradeDialogsTest& t, UIChooseSellBuyWnd& w) { t.ClickButton(w, 170); }, {Call(40)},
         false, false, true},
        {"Escape", [](UITradeDialogsTest&, UIChooseSellBuyWnd& w) { w.SendMsg(nullptr, kWndMsgEscape); }, {},
         true, true, false},
    };
    for (const ShopChoiceCase& c : cases) {
        m_calls.clear();
        bool registered = false;
        bool shown = false;
        // Starts at -1 so that a run cut short by a failed assertion is not taken for cleared
        // lists, which count 0.
        int32_t shopCount = -1;
        int32_t dealPackets = 0;
        RunInGame([&] {
            // One item goes into the shop lists first; without it, lists that were cleared and
            // lists left alone would look the same.
            GetClientState().AddShopItemById(Item(-1, 501, 0, 2));
            // Packets of earlier cases may still be in the record, so the case is judged by the
            // difference between two counts.
            const size_t packetsBefore = PacketsWithId(0x00C5).size();
            auto* window = dynamic_cast<UIChooseSellBuyWnd*>(g_windowMgr.MakeWindow(25));
            ASSERT_NE(window, nullptr);
            window->SendMsg(nullptr, UIChooseSellBuyWnd::kMsgSetNpc, kNpc);
            c.answer(*this, *window);
            registered = g_windowMgr.GetWindow(25) != nullptr;
            // The window is read only if it is still registered, because cancel may have destroyed
            // it.
            shown = registered && window->m_isShown != 0;
            shopCount = GetClientState().GetShopItemCountById("501");
            dealPackets = static_cast<int32_t>(PacketsWithId(0x00C5).size() - packetsBefore);
            g_windowMgr.RemoveAllWindows();
        });
        // Asks for at least one call even when none is expected. A request for zero calls would
        // give an empty list and pass whatever was sent.
        EXPECT_EQ(FirstRequests(std::max<size_t>(c.requests.size(), 1)), c.requests) << c.name;
        EXPECT_EQ(registered, c.registered) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(shopCount == 0, c.listsCleared) << c.name;
        // Buying and selling reach the server as the NPC deal request.
        EXPECT_EQ(dealPackets, c.requests.size() == 1 && c.requests[0].message != 40 ? 1 : 0) << c.name;
        // Escape leaves the item in the lists, so they are emptied here before the next case adds
        // its own.
        GetClientState().ClearShopItemLists();
    }
}

TEST_F(UITradeDialogsTest, AHiddenShopChoiceOnlyRecordsClicks) {
    RunInGame([&] {
        auto* window = dynamic_cast<UIChooseSellBuyWnd*>(g_windowMgr.MakeWindow(25));
        ASSERT_NE(window, nullptr);
        // The first click buys, which hides the window and keeps it registered, as the case table
        // above shows.
        window->SendMsg(nullptr, kWndMsgCommand, 209);
        // Drops the call made by that first click, so anything recorded from here on comes from
        // the hidden window.
        m_calls.clear();
        window->SendMsg(nullptr, kWndMsgCommand, 208);
        window->SendMsg(nullptr, kWndMsgCommand, 170);
        EXPECT_TRUE(m_calls.empty());
        // Cancel would remove a visible window; on a hidden one it must have no effect.
        EXPECT_NE(g_windowMgr.GetWindow(25), nullptr);
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UITradeDialogsTest, RestoringTheShopChoicePreparesTheConversationAndClosesTheShopWindows) {
    RunInGame([&] {
        auto* window = dynamic_cast<UIChooseSellBuyWnd*>(g_windowMgr.MakeWindow(25));
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UIChooseSellBuyWnd::kMsgSetNpc, 77);
        const std::vector<uint8_t> snapshot = window->GetSaveData();
        // The snapshot is an opening and a closing tag with nothing between them. The NPC 77 is
        // not saved, which is why restoring it further down sets the target to 0.
        EXPECT_EQ(snapshot, Blocks({{20850, ""}, {20851, ""}}));

        // A snapshot of another window changes nothing.
        g_windowMgr.MakeWindow(22);
        // Opens with tag 21650, which belongs to the trade request, so the window must reject it
        // before it touches the target, the conversation or the shop windows.
        Restore(*window, Blocks({{21650, ""}, {20851, ""}}));
        EXPECT_EQ(window->m_targetId, 77);
        EXPECT_EQ(GameMode().m_npcDialogActive, 0);
        EXPECT_NE(g_windowMgr.GetWindow(22), nullptr);

        Restore(*window, snapshot);
        EXPECT_EQ(window->m_targetId, 0);
        EXPECT_EQ(GameMode().m_npcDialogActive, 1);
        EXPECT_EQ(g_windowMgr.GetWindow(22), nullptr);
        g_windowMgr.RemoveAllWindows();
    });
}

// ---- trade request ----

TEST_F(UITradeDialogsTest, TheTradeRequestShowsTheRequesterLineOnlyForANumberAndALevelUpTo99) {
    // The letters stand for distinct digits.
    std::string letters;
    for (int32_t digit = 0; digit <= 9; ++digit) {
        // Checked first because the expected lines below are built with DigitLetter too: if two
        // digits shared a letter, a wrong number could still give the expected text.
        EXPECT_EQ(letters.find(DigitLetter(digit)), std::string::npos) << digit;
        letters += DigitLetter(digit);
    }
    // Builds the expected code from separate digits, so no letter is written into the test.
    auto code = [](const std::vector<int32_t>& digits) {
        std::string text;
        for (const int32_t digit : digits) text += DigitLetter(digit);
        return text;
    };
    struct Case {
        int32_t number;
        int32_t level;
        int32_t serviceType;
        std::vector<std::string> lines;
    };
    const std::string first = "(Alice)" + M(93);
    // The second line needs a number other than 0 and a level from 1 to 99. Service type 12 writes
    // "Nv." for "Lv.", and type 6 leaves out the number. Zeros inside a number keep their letters,
    // as in 1000203, but leading ones are dropped: 7 gives a single letter.
    const std::vector<Case> cases = {
        {0, 50, 0, {first}},
        {1000203, 100, 0, {first}},
        {1000203, 0, 0, {first}},
        {1000203, 55, 0, {first, "PN : " + code({1, 0, 0, 0, 2, 0, 3}) + "     Lv.55"}},
        {1000203, 55, 12, {first, "PN : " + code({1, 0, 0, 0, 2, 0, 3}) + "     Nv.55"}},
        {1000203, 55, 6, {first, "     Lv.55"}},
        {7, 1, 0, {first, "PN : " + code({7}) + "     Lv.1"}},
        // The hundred-millions place holds 12: no letter, the rest follows.
        {1234567891, 99, 0, {first, "PN : " + code({3, 4, 5, 6, 7, 8, 9, 1}) + "     Lv.99"}},
    };
    for (const Case& c : cases) {
        // Set before message 50 arrives, since that message builds the lines and their wording
        // depends on the service type.
        GetClientState().m_serviceType = c.serviceType;
        auto* window = dynamic_cast<UIExchangeAcceptWnd*>(g_windowMgr.MakeWindow(32));
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, 50, reinterpret_cast<intptr_t>("Alice"), c.number, c.level);
        EXPECT_EQ(Lines(window->m_textViewer), c.lines) << c.number << " " << c.level << " " << c.serviceType;
        g_windowMgr.RemoveAllWindows();
    }
    // The client state outlives this test, so the service type goes back to 0.
    GetClientState().m_serviceType = 0;
}

struct TradeAnswerCase {
    const char* name;
    std::function<void(UITradeDialogsTest&, UIExchangeAcceptWnd&)> answer;
    int32_t packetAnswer;  // -1: nothing sent
};

TEST_F(UITradeDialogsTest, YesAcceptsNoRefusesAndBothReachTheServer) {
    // Enter gives the same answer as the yes button, 3, and no gives 4. Escape sends nothing and
    // leaves the request open.
    const std::vector<TradeAnswerCase> cases = {
        {"yes", [](UITradeDialogsTest& t, UIExchangeAcceptWnd& w) { t.ClickButton(w, 169); }, 3},
        {"Enter", [](UITradeDialogsTest&, UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, kWndMsgEnter); }, 3},
        {"no", [](UITradeDialogsTest& t, UIExchangeAcceptWnd& w) { t.ClickButton(w, 170); }, 4},
        {"Escape", [](UITradeDialogsTest&, UIExchangeAcceptWnd& w) { w.SendMsg(nullptr, kWndMsgEscape); }, -1},
    };
    for (const TradeAnswerCase& c : cases) {
        m_calls.clear();
        bool registered = true;
        std::vector<std::vector<uint8_t>> answers;
        RunInGame([&] {
            const size_t answersBefore = PacketsWithId(0x00E6).size();
            auto* window = dynamic_cast<UIExchangeAcceptWnd*>(g_windowMgr.MakeWindow(32));
            ASSERT_NE(window, nullptr);
            window->SendMsg(nullptr, 50, reinterpret_cast<intptr_t>("Alice"), 0, 0);
            c.answer(*this, *window);
            registered = g_windowMgr.GetWindow(32) != nullptr;
            answers = PacketsWithId(0x00E6);
            // Removes the packets that were there before this case: with two earlier answers, the
            // first two entries go and the new one becomes entry 0.
            answers.erase(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(answersBefore));
            g_windowMgr.RemoveAllWindows();
        });
        // The window closes exactly when an answer goes out, so a single field gives both
        // expectations.
        EXPECT_EQ(registered, c.packetAnswer < 0) << c.name;
        if (c.packetAnswer < 0) {
            EXPECT_TRUE(answers.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(answers.size(), 1u) << c.name;
        // Two bytes of packet id, then the answer in the third.
        ASSERT_EQ(answers[0].size(), 3u) << c.name;
        EXPECT_EQ(answers[0][2], c.packetAnswer) << c.name;
    }
}

TEST_F(UITradeDialogsTest, TheTradeRequestOpensAtItsSavedPlaceOrAtTheDefaultAndSavesWhereItWas) {
    // A reference to the live layout record, so what the window writes there can be read without
    // fetching it again.
    WindowPlacement& record = g_windowMgr.GetWindowLayout().exchangeAcceptWnd;
    // Off the 800 x 600 screen: the default place.
    record.SetRect({600, 100, 280, 120});
    // The saved rectangle ends at x 600 + 280 = 880, beyond the screen's 800, so the window opens
    // at (200, 200) and writes that place back into the record.
    UIWindow* window = g_windowMgr.MakeWindow(32);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 200);
    EXPECT_EQ(window->m_y, 200);
    EXPECT_EQ(record.Rect(), (PlacementRect{200, 200, 280, 120}));
    window->Move(310, 150);
    g_windowMgr.DeleteWindow(32);
    // The record is read after a frame has passed, when the deleted window has been removed and
    // its last place saved.
    NextFrame();
    EXPECT_EQ(record.Rect(), (PlacementRect{310, 150, 280, 120}));

    // Now the saved rectangle ends at x 310 + 280 = 590 and fits, so the window opens where it was
    // left.
    window = g_windowMgr.MakeWindow(32);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 310);
    EXPECT_EQ(window->m_y, 150);
}

TEST_F(UITradeDialogsTest, ARestoredTradeRequestShowsItsFirstLineAndNamesThePartner) {
    RunInGame([&] {
        auto* window = dynamic_cast<UIExchangeAcceptWnd*>(g_windowMgr.MakeWindow(32));
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, 50, reinterpret_cast<intptr_t>("Alice"), 1000203, 55);
        const std::vector<uint8_t> snapshot = window->GetSaveData();
        // The name is saved but the number and the level are not, so a restored request shows its
        // first line alone even though this one had two.
        EXPECT_EQ(snapshot, Blocks({{21650, ""}, {21652, "Alice"}, {21651, ""}}));

        auto* restored = dynamic_cast<UIExchangeAcceptWnd*>(g_windowMgr.MakeWindow(32));
        // A different name is set after the snapshot was taken, so the "Alice" expected below has
        // to come from the restored bytes.
        window->SendMsg(nullptr, 50, reinterpret_cast<intptr_t>("Zed"), 0, 0);
        Restore(*restored, snapshot);
        EXPECT_EQ(Lines(restored->m_textViewer), std::vector<std::string>{"(Alice)" + M(93)});
        EXPECT_EQ(GameMode().m_tradePartnerName, "Alice");

        // A name record longer than the restore buffer is cut to 259 bytes.
        const std::string longName(300, 'n');
        Restore(*restored, Blocks({{21650, ""}, {21652, longName}, {21651, ""}}));
        EXPECT_EQ(GameMode().m_tradePartnerName, std::string(259, 'n'));

        // A record that runs past the end, or another window's snapshot,
        // changes nothing.
        std::vector<uint8_t> cut = Blocks({{21650, ""}, {21652, "Mallory"}});
        // The name record still announces the seven bytes of "Mallory", but only four of them are
        // left.
        cut.resize(cut.size() - 3);
        Restore(*restored, cut);
        Restore(*restored, Blocks({{21750, ""}, {21652, "Mallory"}, {21651, ""}}));
        // The name from the previous restore must survive both attempts: a snapshot is either
        // accepted or leaves the partner alone.
        EXPECT_EQ(GameMode().m_tradePartnerName, std::string(259, 'n'));
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UITradeDialogsTest, TheDialogsDrawTheMessageBoxAndPlaceTheirButtonsAndViewer) {
    // As large as the dialogs themselves, so one copy must cover the whole window; the pixels near
    // two opposite corners check this.
    WriteInterfaceBitmap("win_msgbox.bmp", 280, 120, 0x3060A0);
    struct Case {
        int32_t windowId;
        std::vector<std::pair<int32_t, int32_t>> buttons;  // id, x; all at y 96
        int32_t defaultButton;
        std::string text;
    };
    // Buttons stand 45 pixels apart and end at x 234, so a dialog with two of them leaves the
    // place at 144 empty.
    const std::vector<Case> cases = {
        {25, {{209, 144}, {208, 189}, {170, 234}}, 209, M(92)},
        {32, {{169, 189}, {170, 234}}, 169, "deal"},
        {35, {{169, 189}, {170, 234}}, 169, "deal"},
    };
    for (const Case& c : cases) {
        // One cast serves all three windows, since the trade and party requests also are
        // UIChooseSellBuyWnd objects; this gives access to the shared viewer and default button.
        auto* dialog = dynamic_cast<UIChooseSellBuyWnd*>(g_windowMgr.MakeWindow(c.windowId));
        ASSERT_NE(dialog, nullptr) << c.windowId;
        EXPECT_EQ(dialog->m_width, 280);
        EXPECT_EQ(dialog->m_height, 120);
        EXPECT_EQ(dialog->m_defPushId, c.defaultButton) << c.windowId;
        for (const auto& [id, x] : c.buttons) {
            // The id is copied into a variable of the lambda's own, because not every language
            // version lets a structured binding be captured directly.
            const auto found = std::find_if(dialog->GetChildren().begin(), dialog->GetChildren().end(),
                                            [id = id](const UIWindow* child) { return child->m_id == id; });
            ASSERT_NE(found, dialog->GetChildren().end()) << c.windowId << " " << id;
            EXPECT_EQ((*found)->m_x, x) << c.windowId << " " << id;
            EXPECT_EQ((*found)->m_y, 96) << c.windowId << " " << id;
        }
        const UITextViewer* viewer = dialog->m_textViewer;
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->m_x, 10);
        EXPECT_EQ(viewer->m_y, 22);
        EXPECT_EQ(viewer->m_width, 260);
        EXPECT_EQ(viewer->m_height, 65);
        EXPECT_EQ(viewer->m_colour, 0xFF000000u | GetColorChipGdi(2, 2));
        EXPECT_EQ(Lines(viewer), std::vector<std::string>{c.text}) << c.windowId;
        Draw(*dialog);
        EXPECT_TRUE(SameColour(Pixel(*dialog, 5, 5), 0x3060A0)) << c.windowId;
        EXPECT_TRUE(SameColour(Pixel(*dialog, 275, 115), 0x3060A0)) << c.windowId;
        g_windowMgr.RemoveAllWindows();
        // Lets the removed dialog go completely before the next window is made.
        NextFrame();
    }
}

// ---- the other request dialogs ----

struct RequestCase {
    int32_t windowId;
    std::function<void(UIWindow&)> fill;
    std::vector<std::string> lines;
    // The calls expected after each answer; empty means that the mode must hear nothing.
    std::vector<ItemModeCall> onYes;
    std::vector<ItemModeCall> onNo;
};

TEST_F(UITradeDialogsTest, EachRequestDialogShowsItsQuestionAndAnswersYesAndNo) {
    // Message arguments are integers, so the text travels as an address. The cases pass string
    // literals, whose storage lasts for the whole program.
    auto text = [](const char* value) { return reinterpret_cast<intptr_t>(value); };
    // Several dialogs send one call for both answers and tell them apart by a last value of 1 or
    // 0. Window 119 picks its question by the number it is given: 10 shows message 1263 and 3
    // shows 1028. Window 138 causes no mode call even on yes, because it sends its packet itself,
    // as a later test checks.
    const std::vector<RequestCase> cases = {
        {35, [&](UIWindow& w) { w.SendMsg(nullptr, 56, 7, text("Pals")); }, {"(Pals)" + M(94)},
         {Call(60, 7, 1)}, {Call(60, 7, 0)}},
        {70, [&](UIWindow& w) { w.SendMsg(nullptr, 73, 8, text("Lions")); }, {"(Lions)" + M(377)},
         {Call(114, 8, 1)}, {Call(114, 8, 0)}},
        {72, [&](UIWindow& w) { w.SendMsg(nullptr, 74, 12, text("Bears")); }, {"(Bears)" + M(393)},
         {Call(120, 12, 1)}, {Call(120, 12, 0)}},
        {104, [&](UIWindow& w) { w.SendMsg(nullptr, 90, 9, text("Romeo")); }, {"(Romeo)" + M(737)},
         {Call(167, 9, 1)}, {Call(167, 9, 0)}},
        // Yes on the first adoption step only opens the second.
        {105, [&](UIWindow& w) { w.SendMsg(nullptr, 91, 10, text("Dad")); }, {"(Dad)" + M(794)}, {},
         {Call(173, 10, 0)}},
        {110, [&](UIWindow& w) { w.SendMsg(nullptr, 91, 10); }, {M(2965)}, {Call(173, 10, 1)},
         {Call(173, 10, 0)}},
        {109, [&](UIWindow& w) { w.SendMsg(nullptr, 95, 11, 12, text("Pal")); }, {"(Pal) asks"},
         {Call(175, 11, 12)}, {Call(175, 11, 12)}},
        {119, [&](UIWindow& w) { w.SendMsg(nullptr, 91, 10); }, {M(1263)}, {Call(190, 10)}, {}},
        {119, [&](UIWindow& w) { w.SendMsg(nullptr, 91, 3); }, {M(1028)}, {Call(190, 3)}, {}},
        {138, [&](UIWindow& w) { w.SendMsg(nullptr, 91, 5, 0x20); }, {M(1327)}, {}, {}},
        {163, [&](UIWindow& w) { w.SendMsg(nullptr, 91, 0x1FF); }, {M(1584)}, {Call(266)}, {}},
    };
    for (const RequestCase& c : cases) {
        // Each answer closes the dialog, so yes and no need a run and a window of their own.
        for (const bool yes : {true, false}) {
            m_calls.clear();
            std::vector<std::string> lines;
            // Both flags start at the failing value, so a run that stops early cannot pass.
            bool registered = true;
            bool escapeAnswered = true;
            RunInGame([&] {
                UIWindow* window = g_windowMgr.MakeWindow(c.windowId);
                auto* dialog = dynamic_cast<UIExchangeAcceptWnd*>(window);
                ASSERT_NE(dialog, nullptr) << c.windowId;
                c.fill(*window);
                lines = Lines(dialog->m_textViewer);
                // Escape is tried before the real answer. It must neither close the dialog nor
                // cause a call, which leaves the same window ready to be answered.
                window->SendMsg(nullptr, kWndMsgEscape);
                escapeAnswered = !m_calls.empty() || g_windowMgr.GetWindow(c.windowId) == nullptr;
                if (yes) {
                    // Yes goes through the default button with Enter, while no is a real click.
                    window->SendMsg(nullptr, kWndMsgEnter);
                } else {
                    ClickButton(*window, 170);
                }
                registered = g_windowMgr.GetWindow(c.windowId) != nullptr;
                g_windowMgr.RemoveAllWindows();
            });
            const std::string label = std::to_string(c.windowId) + (yes ? " yes" : " no");
            EXPECT_EQ(lines, c.lines) << label;
            EXPECT_FALSE(escapeAnswered) << label;
            EXPECT_FALSE(registered) << label;
            const std::vector<ItemModeCall>& expected = yes ? c.onYes : c.onNo;
            EXPECT_EQ(FirstRequests(std::max<size_t>(expected.size(), 1)), expected) << label;
        }
    }
}

TEST_F(UITradeDialogsTest, YesOnTheFirstAdoptionStepOpensTheSecondWithTheRequestId) {
    RunInGame([&] {
        UIWindow* first = g_windowMgr.MakeWindow(105);
        ASSERT_NE(first, nullptr);
        first->SendMsg(nullptr, 91, 44, reinterpret_cast<intptr_t>("Dad"));
        ClickButton(*first, 169);
        // The test sends nothing to window 110, so the id 44 found in it was handed on by the
        // first step.
        auto* second = dynamic_cast<UIBabyAcceptWnd2*>(g_windowMgr.GetWindow(110));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->m_targetId, 44);
        EXPECT_EQ(g_windowMgr.GetWindow(105), nullptr);
        ClickButton(*second, 169);
        // The first recorded call is the one from the second step, which shows that yes on the
        // first step sent nothing.
        EXPECT_EQ(FirstRequests(1), (std::vector<ItemModeCall>{Call(173, 44, 1)}));
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UITradeDialogsTest, TheGuildInvitationMasksTheGuildNameAndItsYesClosesTheGuildWindows) {
    // The word must be in the filter before message 73 arrives, because the dialog masks the name
    // when it is filled: "rudeguild" becomes "****guild".
    CMannerFilter::GetInstance().AddWord("rude");
    RunInGame([&] {
        // The three guild windows are opened first, so that their absence after yes means
        // something.
        for (const int32_t id : {212, 213, 214}) g_windowMgr.MakeWindow(id);
        auto* window = dynamic_cast<UIJoinGuildAcceptWnd*>(g_windowMgr.MakeWindow(70));
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, 73, 8, reinterpret_cast<intptr_t>("rudeguild"));
        EXPECT_EQ(Lines(window->m_textViewer), std::vector<std::string>{"(****guild)" + M(377)});
        // The snapshot holds the masked name, so a restored dialog shows the asterisks as well.
        EXPECT_EQ(window->GetSaveData(), Blocks({{21800, ""}, {21802, "****guild"}, {21801, ""}}));
        ClickButton(*window, 169);
        for (const int32_t id : {212, 213, 214}) EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr) << id;
        g_windowMgr.RemoveAllWindows();
    });
    // The filter is shared by the whole process; a word left in it would mask text in other tests.
    CMannerFilter::GetInstance().ClearWords();
}

TEST_F(UITradeDialogsTest, TheBindOnEquipYesSendsTheEquipRequestItself) {
    RunInGame([&] {
        UIWindow* window = g_windowMgr.MakeWindow(138);
        ASSERT_NE(window, nullptr);
        // The item number 0x10005 is wider than 16 bits on purpose: the packet keeps its low half,
        // 5.
        window->SendMsg(nullptr, 91, 0x10005, 0x20);
        ClickButton(*window, 169);
        const std::vector<std::vector<uint8_t>> sent = PacketsWithId(0x0998);
        ASSERT_EQ(sent.size(), 1u);
        // Lowest byte first: the packet id 0x0998, the item number as two bytes, then 0x20 as four
        // bytes.
        EXPECT_EQ(sent[0], (std::vector<uint8_t>{0x98, 0x09, 0x05, 0x00, 0x20, 0x00, 0x00, 0x00}));
        EXPECT_EQ(g_windowMgr.GetWindow(138), nullptr);
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UITradeDialogsTest, TheCompositionYesClosesTheExchangeWindowsAndEmptiesTheShopLists) {
    RunInGame([&] {
        // An item in the shop lists and two open exchange windows give the yes answer something to
        // clear and to close.
        GetClientState().AddShopItemById(Item(-1, 501, 0, 2));
        for (const int32_t id : {160, 161}) g_windowMgr.MakeWindow(id);
        UIWindow* window = g_windowMgr.MakeWindow(163);
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, 91, 1);
        ClickButton(*window, 169);
        EXPECT_EQ(g_windowMgr.GetWindow(160), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(161), nullptr);
        EXPECT_EQ(GetClientState().GetShopItemCountById("501"), 0);
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UITradeDialogsTest, RequestDialogsRestoreTheirSnapshots) {
    struct Case {
        int32_t windowId;
        std::vector<uint8_t> snapshot;
        std::vector<std::string> lines;
    };
    // In these snapshots the opening tag is followed by the text under that tag plus 2 and closed
    // by the tag plus 1, as in 21750, 21752, 21751. Window 119 saves a kind byte instead of a
    // name: 0x0A is 10, which selects message 1263.
    const std::vector<Case> cases = {
        {35, Blocks({{21750, ""}, {21752, "Pals"}, {21751, ""}}), {"(Pals)" + M(94)}},
        {70, Blocks({{21800, ""}, {21802, "Lions"}, {21801, ""}}), {"(Lions)" + M(377)}},
        {105, Blocks({{21500, ""}, {21502, "Dad"}, {21501, ""}}), {"(Dad)" + M(794)}},
        {109, Blocks({{21600, ""}, {21602, "Pal"}, {21601, ""}}), {"(Pal) asks"}},
        {119, Blocks({{21700, ""}, {21702, std::string(1, '\x0A')}, {21701, ""}}), {M(1263)}},
        // A kind record longer than its byte keeps its first byte.
        {119, Blocks({{21700, ""}, {21702, "\x0A\x05\x07"}, {21701, ""}}), {M(1263)}},
    };
    for (const Case& c : cases) {
        UIWindow* window = g_windowMgr.MakeWindow(c.windowId);
        auto* dialog = dynamic_cast<UIExchangeAcceptWnd*>(window);
        ASSERT_NE(dialog, nullptr) << c.windowId;
        // The dialog is restored without having been filled first, so its lines come from the
        // snapshot alone.
        Restore(*window, c.snapshot);
        EXPECT_EQ(Lines(dialog->m_textViewer), c.lines) << c.windowId;
        g_windowMgr.RemoveAllWindows();
    }
}

}  // namespace

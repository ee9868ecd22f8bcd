/*
 * Drives the mail inbox window with presses, clicks, window messages and server packets, and
 * checks what it draws, what it sends and what it leaves in the shared mail store. A typical test
 * fills Store() by hand, opens the window through OpenListed(), acts on it and compares TakeSent()
 * with exact packet bytes. Row controls take their content from drawing, so a Draw() belongs
 * between a change of the store or page and a look at a row. Actions that raise a confirmation box
 * run inside RunWithAnswer(), which supplies the answer, and packet dispatch runs inside
 * RunInGameMode(). The store outlives a window, so loops over cases clear it before they fill it
 * again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../../mode/PacketHandlerTestSupport.h"
#include "MailWindowTestSupport.h"
#include "mode/CGameMode.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/feature1/UIQuoroInboxWnd.h"

namespace {

using mailwindowtest::MailModeRequest;
using mailwindowtest::MailReceiveRequest;
using windowtest::M;
using InboxBytes = std::vector<uint8_t>;

// The tests join these flags with |, so one mail can carry both kinds of attachment at once.
constexpr uint8_t kInboxZido = CQuoroSystemMgr::kZidoAttached;
constexpr uint8_t kInboxItems = CQuoroSystemMgr::kItemsAttached;

// The open and refresh requests: {u16 id, i64 smallest id of tab 0, of tab
// 2, of tab 1}.
InboxBytes MailboxRequest(uint16_t id, int64_t tab0, int64_t tab2, int64_t tab1) {
    // The id goes out low byte first: 0x0AC0 becomes C0 0A.
    InboxBytes bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    // The wire order is tab 0, tab 2, tab 1, not the numeric order, so swapping the last two would
    // still give 26 bytes but the wrong request.
    for (int64_t value : {tab0, tab2, tab1}) {
        // Eight bytes per id, lowest first. Ids are signed, and the cast to unsigned before the
        // shift keeps the bit pattern of a negative one: -7 gives F9 followed by seven FF bytes.
        for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> shift));
    }
    return bytes;
}

// Adds to the general mail fixture a message table with readable formats, a way past the waiting
// state, and short helpers for ticking rows and feeding packets.
class UIQuoroInboxWndTest : public mailwindowtest::MailWindowTest {
protected:
    UIQuoroInboxWndTest() {
        // The file has to exist before LoadMsgStringTable() reads it. Messages with %d or %s get
        // real formats here so that the tests can write out the finished text, for example "59
        // min" or "delete all of ...?".
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{2850, "%d min"}, {2851, "%d h"}, {2852, "%d d"},
                                                        {3590, "delete all of %s?"}, {3594, "take all of %s?"}}));
        LoadMsgStringTable();
    }

    // The inbox with the list received (the server's answer is the packet
    // handlers' affair; here the store is filled by hand).
    UIQuoroInboxWnd* OpenListed() {
        // Opening clears m_listReceived and puts the window into its waiting state, so the flag
        // can be set only after this call; setting it earlier would have no effect.
        auto* inbox = Open<UIQuoroInboxWnd>();
        if (inbox == nullptr) return nullptr;
        Store().m_listReceived = true;
        // The reset message makes the window take up the filled store, and the drawing after it
        // gives the row controls their captions and ids.
        inbox->SendMsg(nullptr, UIQuoroInboxWnd::kMsgListReset);
        Draw(*inbox);
        // Throws away the request sent on opening, so that a test's first TakeSent() holds just
        // what its own actions caused.
        TakeSent();
        return inbox;
    }

    // Twelve mails of tab 0 with ids 101 to 112.
    static void StoreTwelve() {
        // Ids are inserted upwards but listed downwards, so with six rows to a page, page 0 holds
        // 112 to 107 and page 1 holds 106 to 101.
        for (int64_t id = 101; id <= 112; ++id) Store().InsertMail(0, id, Mail("mail " + std::to_string(id)));
    }

    // Sets the box state directly instead of clicking. Tests that use it press the "selected"
    // button ids by name and so do not depend on the bottom buttons having switched over.
    static void Tick(UIQuoroInboxWnd& inbox, int32_t row) {
        inbox.GetRowCheck(row)->SetCheck(1);
    }

    static void Dispatch(const InboxBytes& packet) {
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        // ASSERT_NE leaves only this helper, not the calling test, and needs a void function. The
        // cast yields null unless a game mode is running, which is why callers wrap this in
        // RunInGameMode().
        ASSERT_NE(mode, nullptr);
        packethandlertest::CallPacketHandler(*mode, packet, static_cast<int32_t>(packet.size()));
    }
};

// Covers the window from opening to closing without any answer from the server, the one stretch
// that OpenListed() skips for the other tests.
TEST_F(UIQuoroInboxWndTest, OpeningAsksForTheListWithTheSmallestIdsOfTabsZeroTwoOneAndWaits) {
    Store().InsertMail(0, 40, Mail("a"));
    Store().InsertMail(0, 31, Mail("b"));
    // Negative ids are valid and count as smaller: of -7 and 3 the request must carry -7.
    Store().InsertMail(1, -7, Mail("c"));
    Store().InsertMail(1, 3, Mail("d"));
    // Set to true on purpose, so that the later check proves that opening clears it and not that
    // it was false all along.
    Store().m_listReceived = true;
    auto* inbox = Open<UIQuoroInboxWnd>();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->m_width, 309);
    EXPECT_EQ(inbox->m_height, 416);
    // On the 800 by 600 screen x is shifted by half the extra width, 100 + 80 = 180, while y is
    // scaled, 100 * 600 / 480 = 125.
    EXPECT_EQ(inbox->m_x, 100 + (800 - 640) / 2);
    EXPECT_EQ(inbox->m_y, 100 * 600 / 480);
    // Tab 2 holds no mail, and an empty tab is sent as id 0.
    EXPECT_EQ(TakeSent(), std::vector<InboxBytes>{MailboxRequest(0x0AC0, 31, 0, -7)});
    EXPECT_FALSE(Store().m_listReceived);

    // Waiting: the notice is drawn, and only the close button works.
    const std::vector<std::string> draws = DrawnTexts(*inbox);
    EXPECT_TRUE(HasText(draws, M(3191)));
    EXPECT_FALSE(inbox->GetRowCheck(0)->m_isShown);
    // Refresh, Enter in the search edit and Escape are tried one after the other; one check
    // afterwards covers them, since none may send a packet.
    Press(*inbox, UIQuoroInboxWnd::kRefreshId);
    inbox->SendMsg(inbox->GetSearchEdit(), kWndMsgEnter);
    inbox->SendMsg(nullptr, kWndMsgEscape);
    EXPECT_TRUE(TakeSent().empty());
    Press(*inbox, kCloseButtonId);
    // Closing sends a two-byte packet that holds nothing but the id 0x09E9, low byte first.
    EXPECT_EQ(TakeSent(), (std::vector<InboxBytes>{InboxBytes{0xE9, 0x09}}));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIQuoroInboxWnd::kWindowId));
}

TEST_F(UIQuoroInboxWndTest, WhileTheComposeOrContentsWindowIsOpenEvenCloseDoesNothing) {
    auto* inbox = OpenListed();
    ASSERT_NE(inbox, nullptr);
    // These are the window ids under which the compose and contents windows are looked up. A bare
    // UIWindow will do, because the inbox has to react to the id being open and not to the
    // window's contents.
    for (int32_t other : {264, 265}) {
        // The window is handed to the manager and taken away again with DeleteWindow(), so each id
        // is tried on its own.
        auto* window = new UIWindow();
        g_windowMgr.RegisterWindow(other, window);
        g_windowMgr.AddWindow(window);
        Press(*inbox, kCloseButtonId);
        EXPECT_TRUE(TakeSent().empty());
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIQuoroInboxWnd::kWindowId));
        g_windowMgr.DeleteWindow(other);
        // Drops whatever removing the other window may have sent, so it cannot show up in the next
        // round's check.
        TakeSent();
    }
}

TEST_F(UIQuoroInboxWndTest, RowsShowTheirMailIdsTextsAndADeletedMailAsDeleted) {
    QUORO_MAIL_INFO read = Mail("Hello", 0, "Alder");
    read.m_readFlag = 1;
    Store().InsertMail(0, 9, read);
    Store().InsertMail(0, 5, Mail("Old", 0, "Bryn"));
    // The "<NR>" prefix marks a mail that takes no reply. It is cut from the shown title, so the
    // row reads "Notice", and the sender gets no tooltip.
    Store().InsertMail(0, -3, Mail("<NR>Notice", 0, "System"));
    auto* inbox = OpenListed();
    ASSERT_NE(inbox, nullptr);
    // Deleted while the inbox is open (opening purges deleted mail).
    Store().FindMail(0, 5)->m_deleted = true;
    // The rows still hold what OpenListed() drew, so the deletion shows only after another
    // drawing.
    Draw(*inbox);

    // Newest first: 9, 5, then -3 (signed order).
    EXPECT_EQ(inbox->GetRowCheck(0)->m_extraValue, 9);
    EXPECT_EQ(inbox->GetTitleButton(0)->m_caption, "Hello");
    // A read mail has a grey title; the unread notice in row 2 keeps colour 0.
    EXPECT_EQ(inbox->GetTitleButton(0)->m_textColour, 0xC8C8C8u);
    EXPECT_EQ(inbox->GetTitleButton(0)->m_linkParam, 9);
    EXPECT_EQ(inbox->GetSenderButton(0)->m_caption, "Alder");
    EXPECT_TRUE(inbox->GetSenderButton(0)->m_isShown);

    // A deleted mail keeps its row until the next purge, but its id is replaced by -1 in both the
    // check box and the title link, and its sender is hidden.
    EXPECT_EQ(inbox->GetRowCheck(1)->m_extraValue, -1);
    EXPECT_EQ(inbox->GetTitleButton(1)->m_caption, M(2907));
    EXPECT_EQ(inbox->GetTitleButton(1)->m_linkParam, -1);
    EXPECT_FALSE(inbox->GetSenderButton(1)->m_isShown);

    EXPECT_EQ(inbox->GetTitleButton(2)->m_caption, "Notice");
    EXPECT_EQ(inbox->GetTitleButton(2)->m_textColour, 0u);
    EXPECT_EQ(inbox->GetSenderButton(2)->m_toolTip, "");
    EXPECT_EQ(inbox->GetSenderButton(0)->m_toolTip, M(2701));

    // Rows past the end of the list are hidden instead of being left with stale texts.
    for (int32_t row = 3; row < UIQuoroInboxWnd::kRowCount; ++row) {
        EXPECT_FALSE(inbox->GetRowCheck(row)->m_isShown) << row;
        EXPECT_FALSE(inbox->GetTitleButton(row)->m_isShown) << row;
    }
}

// The icons are bitmaps and leave no text behind, so this test reads single pixels of the drawn
// window.
TEST_F(UIQuoroInboxWndTest, TheRowIconsFollowTheReadStateTabAndAttachments) {
    struct Case {
        int32_t tab;
        uint8_t read;
        uint8_t flags;
        uint32_t status;
        uint32_t attachment;  // 0: none
    };
    // Both attachments together have a picture of their own, not two icons side by side. In the
    // last case the unread mail on tab 2 shows the returned icon, so there the tab decides and not
    // the read flag.
    const Case cases[] = {
        {0, 0, 0, kStatusReceived, 0},
        {0, 1, kInboxZido, kStatusRead, kIconZido},
        {0, 0, kInboxItems, kStatusReceived, kIconItem},
        {0, 1, kInboxZido | kInboxItems, kStatusRead, kIconZidoAndItem},
        {2, 0, kInboxItems, kStatusReturned, kIconItem},
    };
    for (const Case& c : cases) {
        Store().Clear();
        QUORO_MAIL_INFO mail = Mail("t", c.flags);
        mail.m_readFlag = c.read;
        Store().InsertMail(c.tab, 1, mail);
        // Has to be set before the window opens, because the list shown is that of the store's
        // current tab.
        Store().m_currentTab = static_cast<uint8_t>(c.tab);
        auto* inbox = OpenListed();
        ASSERT_NE(inbox, nullptr);
        Draw(*inbox);
        // Row 1 is empty: only the background.
        EXPECT_EQ(Pixel(*inbox, 40, 124 + 44 + 2), kBackground);
        EXPECT_EQ(Pixel(*inbox, 40, 126), c.status) << c.tab << " " << int(c.flags);
        EXPECT_EQ(Pixel(*inbox, 225, 130), c.attachment != 0 ? c.attachment : kBackground) << int(c.flags);
        // The second probe checks the mark that appears beside the icon for any attachment,
        // whichever kind it is.
        EXPECT_EQ(Pixel(*inbox, 245, 147), c.attachment != 0 ? kShadowOn : kBackground) << int(c.flags);
        // Without this the next round would meet a window that is still open instead of a freshly
        // opened one.
        g_windowMgr.DeleteWindow(UIQuoroInboxWnd::kWindowId);
    }
}

TEST_F(UIQuoroInboxWndTest, TheRemainingTimeIsShownInDaysHoursOrMinutesAndAnExpiredMailGoes) {
    struct Case {
        int32_t secondsLeft;
        std::string text;
    };
    // The values sit on both sides of each change of unit, and division rounds down: 59 s is 0
    // min, 3599 s is 59 min, 3600 s is already 1 h, 86399 s is 23 h and two days plus 5 s is 2 d.
    const Case cases[] = {
        {100, "1 min"}, {59, "0 min"}, {3599, "59 min"}, {3600, "1 h"}, {86399, "23 h"}, {2 * 86400 + 5, "2 d"},
    };
    for (const Case& c : cases) {
        Store().Clear();
        Store().InsertMail(0, 1, Mail("t", 0, "A", c.secondsLeft));
        auto* inbox = OpenListed();
        ASSERT_NE(inbox, nullptr);
        EXPECT_TRUE(Has(DrawnTexts(*inbox), At(c.text, 260, 130, "0A0AE9"))) << c.secondsLeft;
        g_windowMgr.DeleteWindow(UIQuoroInboxWnd::kWindowId);
    }

    // A returned mail shows its label and the time in grey.
    Store().Clear();
    // 7200 seconds give "2 h". A returned mail needs two lines, so the label sits at y = 125 and
    // the time at 138 instead of a single line at 130.
    Store().InsertMail(2, 1, Mail("t", 0, "A", 7200));
    Store().m_currentTab = 2;
    auto* inbox = OpenListed();
    ASSERT_NE(inbox, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*inbox);
    EXPECT_TRUE(Has(draws, At(M(2853), 260, 125, "666673")));
    EXPECT_TRUE(Has(draws, At("2 h", 260, 138, "666673")));
    g_windowMgr.DeleteWindow(UIQuoroInboxWnd::kWindowId);

    // Expired: gone from the store at its first drawing; the next mail
    // moves up in the drawing after.
    Store().Clear();
    Store().m_currentTab = 0;
    Store().InsertMail(0, 9, Mail("late", 0, "A", 10));
    Store().InsertMail(0, 8, Mail("kept"));
    inbox = OpenListed();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->GetTitleButton(0)->m_caption, "late");
    // Ten seconds of life and exactly ten seconds passed: a remaining time of zero already counts
    // as expired.
    m_clock.AdvanceMilliseconds(10'000);
    // This drawing finds the expired mail and removes it, which is why a second one is needed
    // before row 0 shows the next mail.
    Draw(*inbox);
    EXPECT_EQ(Store().FindMail(0, 9), nullptr);
    Draw(*inbox);
    EXPECT_EQ(inbox->GetTitleButton(0)->m_caption, "kept");
    EXPECT_FALSE(inbox->GetTitleButton(1)->m_isShown);
}

TEST_F(UIQuoroInboxWndTest, PagesTurnWhileANextRowExistsAndNeverBelowZero) {
    StoreTwelve();
    auto* inbox = OpenListed();
    ASSERT_NE(inbox, nullptr);
    // Previous on page 0 has to leave the page at 0, as a negative page would point in front of
    // the list.
    Press(*inbox, UIQuoroInboxWnd::kPreviousId);
    EXPECT_EQ(inbox->GetPage(), 0);
    // Six rows fit on a page, so the first row of page 1 is number 6, and 6 < 12 lets the page
    // turn.
    Press(*inbox, UIQuoroInboxWnd::kNextId);
    EXPECT_EQ(inbox->GetPage(), 1);
    Draw(*inbox);
    EXPECT_EQ(inbox->GetTitleButton(0)->m_caption, "mail 106");
    EXPECT_EQ(inbox->GetTitleButton(5)->m_caption, "mail 101");
    // 12 is not less than 12.
    Press(*inbox, UIQuoroInboxWnd::kNextId);
    EXPECT_EQ(inbox->GetPage(), 1);
    Press(*inbox, UIQuoroInboxWnd::kPreviousId);
    EXPECT_EQ(inbox->GetPage(), 0);
}

TEST_F(UIQuoroInboxWndTest, TabOneCannotBeChosenAndTabTwoOrTheResultTabSwitchTheList) {
    Store().InsertMail(1, 4, Mail("tab one"));
    Store().InsertMail(2, 6, Mail("returned"));
    // Tab 1 can be current only by setting the store directly, since its button refuses clicks.
    Store().m_currentTab = 1;
    auto* inbox = OpenListed();
    ASSERT_NE(inbox, nullptr);
    // With the store on tab 1 the tab 0 button is checked and tab 1 listed.
    EXPECT_EQ(inbox->GetTabButton(0)->m_state, 1);
    EXPECT_EQ(inbox->GetTitleButton(0)->m_caption, "tab one");
    // Click() takes screen coordinates, so the window's origin is added to the button's own, plus
    // 5 pixels to land inside it.
    Click(inbox->m_x + inbox->GetTabButton(1)->m_x + 5, inbox->m_y + inbox->GetTabButton(1)->m_y + 5);
    EXPECT_EQ(inbox->GetTabButton(1)->m_state, 0);
    EXPECT_EQ(Store().m_currentTab, 1);

    Click(inbox->m_x + inbox->GetTabButton(2)->m_x + 5, inbox->m_y + inbox->GetTabButton(2)->m_y + 5);
    EXPECT_EQ(Store().m_currentTab, 2);
    EXPECT_EQ(inbox->GetTabButton(2)->m_state, 1);
    EXPECT_EQ(inbox->GetTabButton(0)->m_state, 0);
    Draw(*inbox);
    EXPECT_EQ(inbox->GetTitleButton(0)->m_caption, "returned");

    // Button 3 stands for the search result. Choosing it changes the window's mode but leaves the
    // store's current tab at 2, so the two must not be treated as one value.
    inbox->SendMsg(inbox->GetTabButton(3), kWndMsgCommand, UIQuoroInboxWnd::kRadioId, 0);
    EXPECT_TRUE(inbox->IsSearchMode());
    EXPECT_EQ(Store().m_currentTab, 2);
    // Choosing an ordinary tab does both: it ends search mode and sets the store's current tab.
    inbox->SendMsg(inbox->GetTabButton(0), kWndMsgCommand, UIQuoroInboxWnd::kRadioId, 0);
    EXPECT_FALSE(inbox->IsSearchMode());
    EXPECT_EQ(Store().m_currentTab, 0);
}

// The delete and receive buttons are one control each with a changing id and caption, so the id
// tells which action a press will start.
TEST_F(UIQuoroInboxWndTest, TickingARowTurnsTheBottomButtonsToTheirSelectionModes) {
    StoreTwelve();
    auto* inbox = OpenListed();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->GetDeleteButton()->m_id, UIQuoroInboxWnd::kDeleteAllId);
    EXPECT_EQ(inbox->GetDeleteButton()->m_caption, M(3589));
    // A real click on the row's box.
    UICheckBox* box = inbox->GetRowCheck(2);
    // Goes through the normal mouse path instead of Tick(), because the buttons have to change in
    // answer to the click itself.
    Click(inbox->m_x + box->m_x + 3, inbox->m_y + box->m_y + 3);
    EXPECT_EQ(box->m_state, 1);
    EXPECT_EQ(inbox->GetDeleteButton()->m_id, UIQuoroInboxWnd::kDeleteSelectedId);
    EXPECT_EQ(inbox->GetDeleteButton()->m_caption, M(3588));
    EXPECT_EQ(inbox->GetReceiveButton()->m_id, UIQuoroInboxWnd::kReceiveSelectedId);
    EXPECT_EQ(inbox->GetReceiveButton()->m_caption, M(3591));
    // Turning the page clears the selection and the captions.
    Press(*inbox, UIQuoroInboxWnd::kNextId);
    EXPECT_EQ(box->m_state, 0);
    EXPECT_EQ(inbox->GetReceiveButton()->m_id, UIQuoroInboxWnd::kReceiveAllId);
    EXPECT_EQ(inbox->GetReceiveButton()->m_caption, M(3592));
}

TEST_F(UIQuoroInboxWndTest, DeletingTheSelectionSkipsMailWithAttachmentsAndSaysSoOnce) {
    Store().InsertMail(0, 20, Mail("plain"));
    Store().InsertMail(0, 19, Mail("items", kInboxItems));
    Store().InsertMail(0, 18, Mail("also plain"));
    RunWithAnswer(kAnswerYes, [&] {
        auto* inbox = OpenListed();
        ASSERT_NE(inbox, nullptr);
        // Rows 0 and 1 are ids 20 and 19. Id 18 could be deleted too, but it is not ticked and so
        // must not be sent.
        Tick(*inbox, 0);
        Tick(*inbox, 1);
        Press(*inbox, UIQuoroInboxWnd::kDeleteSelectedId);
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{M(2854)});
        EXPECT_EQ(TakeSent(), std::vector<InboxBytes>{MailModeRequest(0x09F5, 20, 0)});
        // One line of chat tells that something was left out; the skipped mail gets no request of
        // its own.
        EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(2612)});
        // Both ticks go, also that of the skipped mail, and with no selection left the button
        // returns to its "all" id.
        EXPECT_EQ(inbox->GetRowCheck(0)->m_state, 0);
        EXPECT_EQ(inbox->GetRowCheck(1)->m_state, 0);
        EXPECT_EQ(inbox->GetDeleteButton()->m_id, UIQuoroInboxWnd::kDeleteAllId);
        // The store changes only with the server's answer.
        EXPECT_FALSE(Store().FindMail(0, 20)->m_deleted);
    });
}

TEST_F(UIQuoroInboxWndTest, ADeclinedConfirmationChangesNothing) {
    // The attachment gives the receive buttons something to ask for, so the absence of receive
    // requests is due to the declined box.
    Store().InsertMail(0, 20, Mail("plain", kInboxZido));
    RunWithAnswer(kAnswerNo, [&] {
        auto* inbox = OpenListed();
        ASSERT_NE(inbox, nullptr);
        Tick(*inbox, 0);
        for (int32_t id : {UIQuoroInboxWnd::kDeleteSelectedId, UIQuoroInboxWnd::kReceiveSelectedId}) {
            Press(*inbox, id);
            // A declined box must keep the tick, so the user can try again without choosing anew.
            EXPECT_EQ(inbox->GetRowCheck(0)->m_state, 1);
        }
        Press(*inbox, UIQuoroInboxWnd::kDeleteAllId);
        Press(*inbox, UIQuoroInboxWnd::kReceiveAllId);
        // Two presses in the loop and two after it: every one of the four actions asks first.
        EXPECT_EQ(m_boxTexts.size(), 4u);
        EXPECT_TRUE(TakeSent().empty());
        EXPECT_TRUE(ChatTexts().empty());
    });
}

TEST_F(UIQuoroInboxWndTest, DeleteAllSendsEveryMailWithoutAttachmentsAndKeepsTheOthers) {
    struct Case {
        // Index 0 belongs to id 3, so the flags are read with 3 - id; id 1 takes index 2.
        std::vector<uint8_t> flags;  // ids 3, 2, 1
        std::vector<int64_t> deleted;
        bool noted;
    };
    // In the second case 3 and 1 go, 2 stays for its zido and the note appears. In the third,
    // kNoReply is a flag but no attachment, so all three mails are deleted and nothing is noted.
    const Case cases[] = {
        {{kInboxItems, kInboxZido, kInboxZido | kInboxItems}, {}, true},
        {{0, kInboxZido, 0}, {3, 1}, true},
        {{0, 0, CQuoroSystemMgr::kNoReply}, {3, 2, 1}, false},
    };
    for (const Case& c : cases) {
        Store().Clear();
        for (int64_t id = 3; id >= 1; --id) Store().InsertMail(0, id, Mail("m", c.flags[static_cast<size_t>(3 - id)]));
        // The recorded box texts belong to the fixture and would otherwise pile up from case to
        // case.
        m_boxTexts.clear();
        RunWithAnswer(kAnswerYes, [&] {
            auto* inbox = OpenListed();
            ASSERT_NE(inbox, nullptr);
            Press(*inbox, UIQuoroInboxWnd::kDeleteAllId);
            // The format of message 3590 is filled with the tab's name, message 3547 for tab 0.
            EXPECT_EQ(m_boxTexts, std::vector<std::string>{"delete all of " + M(3547) + "?"});
            std::vector<InboxBytes> expected;
            for (int64_t id : c.deleted) expected.push_back(MailModeRequest(0x09F5, id, 0));
            EXPECT_EQ(TakeSent(), expected);
            EXPECT_EQ(ChatTexts().size(), c.noted ? 1u : 0u);
        });
    }
}

TEST_F(UIQuoroInboxWndTest, ReceivingAskesForItemsBeforeZidoAndAnEmptyListSendsNothing) {
    Store().InsertMail(0, 7, Mail("both", kInboxZido | kInboxItems));
    Store().InsertMail(0, 6, Mail("zido", kInboxZido));
    Store().InsertMail(0, 5, Mail("none"));
    RunWithAnswer(kAnswerYes, [&] {
        auto* inbox = OpenListed();
        ASSERT_NE(inbox, nullptr);
        Tick(*inbox, 0);
        Tick(*inbox, 2);
        Press(*inbox, UIQuoroInboxWnd::kReceiveSelectedId);
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{M(3593)});
        // Mail 7 has both attachments and gets two requests, 0x09F3 for the items and then 0x09F1
        // for the zido. Mail 5 was ticked too but has nothing to take, so it adds none.
        EXPECT_EQ(TakeSent(), (std::vector<InboxBytes>{MailReceiveRequest(0x09F3, 7, 0),
                                                       MailReceiveRequest(0x09F1, 7, 0)}));
        EXPECT_EQ(inbox->GetRowCheck(0)->m_state, 0);

        Press(*inbox, UIQuoroInboxWnd::kReceiveAllId);
        // Mail 7 is asked for again: the store still lists its attachments, because no server
        // answer has arrived to clear them.
        EXPECT_EQ(TakeSent(), (std::vector<InboxBytes>{MailReceiveRequest(0x09F3, 7, 0),
                                                       MailReceiveRequest(0x09F1, 7, 0),
                                                       MailReceiveRequest(0x09F1, 6, 0)}));
        // An empty tab: asked, nothing sent.
        inbox->SendMsg(inbox->GetTabButton(2), kWndMsgCommand, UIQuoroInboxWnd::kRadioId, 0);
        m_boxTexts.clear();
        Press(*inbox, UIQuoroInboxWnd::kReceiveAllId);
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{"take all of " + M(3548) + "?"});
        EXPECT_TRUE(TakeSent().empty());
    });
}

// The last two arguments of Mail() here are the seconds left and the mail's time. The times are
// chosen so that their order differs from both the id order and the tab order.
TEST_F(UIQuoroInboxWndTest, SearchFindsMailOfAllTabsLargerTimeFirstAndEnterSearchesToo) {
    Store().InsertMail(0, 30, Mail("Red tonic", 0, "Alder", 86400, 100));
    Store().InsertMail(1, 31, Mail("tonic again", 0, "Corwin", 86400, 300));
    Store().InsertMail(2, 32, Mail("Returned tonic", kInboxItems, "Bryn", 86400, 200));
    Store().InsertMail(0, 33, Mail("Hello", 0, "Alder", 86400, 400));
    auto* inbox = OpenListed();
    ASSERT_NE(inbox, nullptr);

    inbox->GetSearchEdit()->SetText("tonic");
    Press(*inbox, UIQuoroInboxWnd::kSearchId);
    EXPECT_TRUE(inbox->IsSearchMode());
    EXPECT_EQ(inbox->GetTabButton(3)->m_state, 1);
    std::vector<std::pair<int32_t, int64_t>> found;
    for (const QUORO_MAIL_REF& ref : inbox->GetSearchResult()) found.emplace_back(ref.tab, ref.mailId);
    // Times 300, 200 and 100 give ids 31, 32 and 30, from tabs 1, 2 and 0. Each entry keeps its
    // tab because an id is looked up within a tab. "Hello" has the largest time but does not
    // match.
    EXPECT_EQ(found, (std::vector<std::pair<int32_t, int64_t>>{{1, 31}, {2, 32}, {0, 30}}));
    Draw(*inbox);
    EXPECT_EQ(inbox->GetTitleButton(0)->m_caption, "tonic again");
    EXPECT_EQ(inbox->GetTitleButton(2)->m_caption, "Red tonic");

    // Case matters; by sender with Enter in the edit.
    inbox->SendMsg(inbox->GetSearchRadio(1), kWndMsgCommand, UIQuoroInboxWnd::kRadioId, UIQuoroInboxWnd::kSearchId);
    EXPECT_EQ(inbox->GetSearchRadio(0)->m_state, 0);
    EXPECT_EQ(inbox->GetSearchRadio(1)->m_state, 1);
    inbox->GetSearchEdit()->SetText("alder");
    inbox->SendMsg(inbox->GetSearchEdit(), kWndMsgEnter);
    EXPECT_TRUE(inbox->GetSearchResult().empty());
    inbox->GetSearchEdit()->SetText("Alder");
    inbox->SendMsg(inbox->GetSearchEdit(), kWndMsgEnter);
    ASSERT_EQ(inbox->GetSearchResult().size(), 2u);
    // Both mails from "Alder" match; 33 with time 400 comes before 30 with time 100.
    EXPECT_EQ(inbox->GetSearchResult()[0].mailId, 33);

    // An empty text lists every mail.
    inbox->GetSearchEdit()->SetText("");
    Press(*inbox, UIQuoroInboxWnd::kSearchId);
    EXPECT_EQ(inbox->GetSearchResult().size(), 4u);
}

TEST_F(UIQuoroInboxWndTest, BulkActionsOnSearchRowsUseEachMailsOwnTab) {
    Store().InsertMail(1, 31, Mail("tonic", kInboxItems, "A", 86400, 300));
    Store().InsertMail(0, 30, Mail("tonic", 0, "A", 86400, 100));
    RunWithAnswer(kAnswerYes, [&] {
        auto* inbox = OpenListed();
        ASSERT_NE(inbox, nullptr);
        inbox->GetSearchEdit()->SetText("tonic");
        Press(*inbox, UIQuoroInboxWnd::kSearchId);
        Draw(*inbox);
        Tick(*inbox, 0);
        Tick(*inbox, 1);
        Press(*inbox, UIQuoroInboxWnd::kReceiveSelectedId);
        // The store is on tab 0, yet the request names tab 1, where mail 31 lies. Mail 30 has no
        // attachments and sends nothing.
        EXPECT_EQ(TakeSent(), std::vector<InboxBytes>{MailReceiveRequest(0x09F3, 31, 1)});
        // Receiving cleared the ticks, so both are set again before deleting.
        Tick(*inbox, 0);
        Tick(*inbox, 1);
        Press(*inbox, UIQuoroInboxWnd::kDeleteSelectedId);
        // Now it is the other way round: 30 is deleted on its tab 0, and 31 is skipped for its
        // items with one line of chat.
        EXPECT_EQ(TakeSent(), std::vector<InboxBytes>{MailModeRequest(0x09F5, 30, 0)});
        EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(2612)});
        // A title click reads with the store's current tab.
        inbox->SendMsg(inbox->GetTitleButton(0), UITextButton::kMsgLeftClick, UIQuoroInboxWnd::kTitleId, 31);
        EXPECT_EQ(TakeSent(), std::vector<InboxBytes>{MailModeRequest(0x09EA, 31, 0)});
    });
}

TEST_F(UIQuoroInboxWndTest, ASenderClickAnswersOnlyMailThatTakesAnAnswer) {
    Store().InsertMail(0, 4, Mail("hi", 0, "Alder"));
    Store().InsertMail(0, 3, Mail("no", CQuoroSystemMgr::kNoReply, "Bryn"));
    Store().InsertMail(0, 2, Mail("<NR>news", 0, "Cid"));
    Store().InsertMail(0, 1, Mail("anon", 0, ""));
    RunWithAnswer(kAnswerYes, [&] {
        auto* inbox = OpenListed();
        ASSERT_NE(inbox, nullptr);
        // Four reasons to refuse: 3 carries the no-reply flag, 2 has the "<NR>" title, 1 has an
        // empty sender, and 99 is not in the store at all.
        for (int64_t id : {3, 2, 1, 99}) {
            inbox->SendMsg(nullptr, UITextButton::kMsgLeftClick, UIQuoroInboxWnd::kSenderId, id);
            EXPECT_TRUE(TakeSent().empty()) << id;
        }
        // A real click on row 0's sender: the game mode asks for the compose
        // window with the name.
        UITextButton* sender = inbox->GetSenderButton(0);
        Click(inbox->m_x + sender->m_x + 2, inbox->m_y + sender->m_y + 2);
        const std::vector<InboxBytes> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        // Puts the id together from its two bytes, low byte first: 08 0A reads as 0x0A08.
        EXPECT_EQ(sent[0][0] | sent[0][1] << 8, 0x0A08);
        // The name starts right after the id and is read up to its first zero byte.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data() + 2)), "Alder");
    });
}

TEST_F(UIQuoroInboxWndTest, RefreshPurgesDisablesTheButtonsAndTheServersAnswersEnableThem) {
    StoreTwelve();
    Store().InsertMail(0, 50, Mail("gone"));
    RunInGameMode([&] {
        auto* inbox = OpenListed();
        ASSERT_NE(inbox, nullptr);
        Store().FindMail(0, 50)->m_deleted = true;
        Press(*inbox, UIQuoroInboxWnd::kRefreshId);
        EXPECT_EQ(Store().FindMail(0, 50), nullptr);
        // Mail 50 was the smallest id of tab 0. That the request says 101 shows that the purge
        // happens before the ids are collected.
        EXPECT_EQ(TakeSent(), std::vector<InboxBytes>{MailboxRequest(0x0AC1, 101, 0, 0)});
        // The buttons stay disabled until the server answers, which keeps further requests from
        // going out in the meantime.
        EXPECT_TRUE(inbox->GetNextButton()->m_disabled);
        EXPECT_TRUE(inbox->GetWriteButton()->m_disabled);
        EXPECT_TRUE(inbox->GetDeleteButton()->m_disabled);

        // The next-page answer 0x09F0 enables them and turns the page.
        testkit::TestPacketWriter nextPage(0x09F0);
        nextPage.Var().U8(0).U8(0).U8(1);
        Dispatch(nextPage.Bytes());
        EXPECT_FALSE(inbox->GetNextButton()->m_disabled);
        EXPECT_EQ(inbox->GetPage(), 1);

        // The new list 0x0A7D goes back to page 0.
        testkit::TestPacketWriter newList(0x0A7D);
        newList.Var().U8(0).U8(0).U8(1);
        Dispatch(newList.Bytes());
        EXPECT_EQ(inbox->GetPage(), 0);

        // The end of the list 0x0AC2 resets the list through message 23.
        Press(*inbox, UIQuoroInboxWnd::kRefreshId);
        // Cleared by hand, so that the check after the dispatch proves that the handler itself
        // sets the flag.
        Store().m_listReceived = false;
        testkit::TestPacketWriter lastPage(0x0AC2);
        lastPage.Var().U8(1);
        Dispatch(lastPage.Bytes());
        EXPECT_TRUE(Store().m_listReceived);
        EXPECT_FALSE(inbox->GetRefreshButton()->m_disabled);
    });
}

TEST_F(UIQuoroInboxWndTest, WritingAsksTheGameModeForTheComposeWindowWithoutAName) {
    RunInGameMode([&] {
        auto* inbox = OpenListed();
        ASSERT_NE(inbox, nullptr);
        Press(*inbox, UIQuoroInboxWnd::kWriteId);
        // The packet is the two-byte id 0x0A08 followed by 24 zero bytes in the place where a
        // sender click puts the name.
        InboxBytes expected(26, 0);
        expected[0] = 0x08;
        expected[1] = 0x0A;
        EXPECT_EQ(TakeSent(), std::vector<InboxBytes>{expected});
    });
}

}  // namespace

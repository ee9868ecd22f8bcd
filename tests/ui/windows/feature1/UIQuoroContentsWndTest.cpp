/*
 * Checks the window that shows a received mail: what it displays, when it offers a reply, and how
 * zido, items and deletion are settled with the server. Read stores the mail's header first and
 * then dispatches the contents packet, because the window draws on both. A button press yields a
 * request, and nothing is taken from the window or the stored mail until a TakenPacket with result
 * 0 arrives. Tests therefore alternate presses and answers, and look at the window, the store and
 * the sent bytes after each step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../../mode/PacketHandlerTestSupport.h"
#include "MailWindowTestSupport.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature1/UIQuoroContentsWnd.h"
#include "ui/windows/feature1/UIQuoroInboxWnd.h"

namespace {

using mailwindowtest::MailModeRequest;
using mailwindowtest::MailReceiveRequest;
using windowtest::M;
using ContentsBytes = std::vector<uint8_t>;

constexpr uint8_t kContentsZido = CQuoroSystemMgr::kZidoAttached;
constexpr uint8_t kContentsItems = CQuoroSystemMgr::kItemsAttached;
constexpr uint32_t kContentsTonicId = 501;

// 0x09EB as the server sends it: {u16 id, u16 length, u8 tab, i64 mail id,
// u16 body length, u64 zido, u8 item count, body, 59-byte items}.
ContentsBytes ContentsPacket(uint8_t tab, int64_t mailId, const std::string& body, uint64_t zido,
                             const std::vector<std::pair<int16_t, uint32_t>>& items) {
    testkit::TestPacketWriter w(0x09EB);
    // Var accounts for the u16 length that stands between the id and the tab.
    w.Var().U8(tab);
    // A 64-bit id goes out as two 32-bit halves, the low one first. It is made unsigned before the
    // shift so that a sign bit would not be carried into the high half.
    w.U32(static_cast<uint32_t>(mailId)).U32(static_cast<uint32_t>(static_cast<uint64_t>(mailId) >> 32));
    // The body's length comes well ahead of the body itself, which follows only after the zido and
    // the item count.
    w.U16(static_cast<uint32_t>(body.size()));
    w.U32(static_cast<uint32_t>(zido)).U32(static_cast<uint32_t>(zido >> 32));
    w.U8(static_cast<uint32_t>(items.size()));
    w.Raw(body);
    // Each item must come to exactly 59 bytes or the next one is read from the wrong place: 9 for
    // the first five fields, 16 for four cards, 9 for the next four fields and 25 for five options
    // of 5 bytes.
    for (const auto& [count, itemId] : items) {
        w.U16(static_cast<uint32_t>(count)).U32(itemId).U8(1).U8(0).U8(0);
        for (int card = 0; card < 4; ++card) w.U32(0);
        w.U32(0).U8(0).U16(0).U16(0);
        for (int option = 0; option < 5; ++option) w.U16(0).U16(0).U8(0);
    }
    return w.Bytes();
}

// 0x09F4 / 0x09F2: {u16 id, i64 mail id, u8 tab, u8 result}.
ContentsBytes TakenPacket(uint16_t id, int64_t mailId, uint8_t tab, uint8_t result) {
    // One layout serves both answers: id 0x09F4 is for items and 0x09F2 for zido. Result 0 means
    // taken; the tests use 1 and 2 as refusals.
    testkit::TestPacketWriter w(id);
    w.U32(static_cast<uint32_t>(mailId)).U32(static_cast<uint32_t>(static_cast<uint64_t>(mailId) >> 32));
    w.U8(tab).U8(result);
    return w.Bytes();
}

class UIQuoroContentsWndTest : public mailwindowtest::MailWindowTest {
protected:
    static void Dispatch(const ContentsBytes& packet) {
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        // A failed assertion returns from this helper only, so the null check on the window in
        // each test is what stops that test.
        ASSERT_NE(mode, nullptr);
        packethandlertest::CallPacketHandler(*mode, packet, static_cast<int32_t>(packet.size()));
    }
    static UIQuoroContentsWnd* Contents() {
        return dynamic_cast<UIQuoroContentsWnd*>(g_windowMgr.GetWindow(UIQuoroContentsWnd::kWindowId));
    }
    // Stores the mail, then the server's contents answer opens the window.
    UIQuoroContentsWnd* Read(uint8_t tab, int64_t id, const QUORO_MAIL_INFO& mail, uint64_t zido,
                             const std::vector<std::pair<int16_t, uint32_t>>& items, const std::string& body = "Hi") {
        // The contents packet carries no title, sender or attachment flags. These come from the
        // stored mail, so it has to be inserted before the packet is dispatched.
        Store().InsertMail(tab, id, mail);
        Dispatch(ContentsPacket(tab, id, body, zido, items));
        // Clears out anything sent while opening, so that the tests can compare exact request
        // lists.
        TakeSent();
        return Contents();
    }
    // Clicks at a screen position, 2 pixels inside the button's corner, where Press goes by the
    // button's id. This way the button's own disabled state takes part in the result.
    void ClickButton(UIQuoroContentsWnd& window, UIWindow& button) {
        Click(window.m_x + button.m_x + 2, window.m_y + button.m_y + 2);
    }
};

TEST_F(UIQuoroContentsWndTest, TheContentsAnswerOpensTheMailWithItsButtonsAndItems) {
    RunInGameMode([&] {
        UIQuoroContentsWnd* window = Read(0, 12, Mail("Red tonic", kContentsZido | kContentsItems, "Alder"), 100,
                                          {{1, kContentsTonicId}}, "Take this");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_width, 300);
        EXPECT_EQ(window->m_height, 400);
        // The positions come from a 640 by 480 layout on an 800 by 600 screen. Across, half the
        // extra width is added: 120 + 80 = 200. Down, the value is scaled: 120 * 600 / 480 = 150.
        EXPECT_EQ(window->m_x, 120 + (800 - 640) / 2);
        EXPECT_EQ(window->m_y, 120 * 600 / 480);
        EXPECT_EQ(window->GetSender(), "Alder");
        EXPECT_EQ(window->GetTitle(), "Red tonic");
        EXPECT_EQ(window->GetZido(), 100);
        EXPECT_EQ(std::string(window->GetBodyView()->GetText()), "Take this");
        // Asserted because the next line reads the first item.
        ASSERT_EQ(window->GetItems().size(), 1u);
        EXPECT_EQ(window->GetItems()[0].m_idText, "501");
        ASSERT_NE(window->GetReceiveItemsButton(), nullptr);
        EXPECT_EQ(window->GetReceiveItemsButton()->m_y, 312);
        ASSERT_NE(window->GetReceiveZidoButton(), nullptr);
        EXPECT_EQ(window->GetReceiveZidoButton()->m_y, 345);
        ASSERT_NE(window->GetReplyButton(), nullptr);
        EXPECT_FALSE(window->GetReplyButton()->m_disabled);
        const std::vector<std::string> draws = DrawnTexts(*window);
        EXPECT_TRUE(Has(draws, At("Alder", 8, 29, "95330F")));
        EXPECT_TRUE(Has(draws, At("100 Zido", 50, 350, "737373")));
        // The item slot: the first shadow is on, the second off.
        EXPECT_EQ(Pixel(*window, 30, 322), kShadowOn);
        // Slots are 34 pixels apart, so this looks at x = 64, the second slot, which one item
        // leaves empty.
        EXPECT_EQ(Pixel(*window, 30 + 34, 322), kShadowOff);
    });
}

TEST_F(UIQuoroContentsWndTest, NoReplyIsOfferedForReturnedNoReplyOrMarkedMail) {
    struct Case {
        uint8_t tab;
        uint8_t flags;
        std::string title;
        bool replyButton;
        bool replyEnabled;
        std::string shownTitle;
    };
    // Tabs 1 and 2 and the kNoReply flag remove the button altogether. A title starting with <NR>
    // keeps the button but disables it, and the mark is cut from the shown title, so "<NR>news"
    // reads "news".
    const Case cases[] = {
        {0, 0, "plain", true, true, "plain"},
        {2, 0, "back to you", false, false, "back to you"},
        {1, 0, "kept", false, false, "kept"},
        {0, CQuoroSystemMgr::kNoReply, "system", false, false, "system"},
        {0, 0, "<NR>news", true, false, "news"},
    };
    RunInGameMode([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title);
            UIQuoroContentsWnd* window = Read(c.tab, 40, Mail(c.title, c.flags, "Bryn"), 0, {});
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetTitle(), c.shownTitle);
            EXPECT_EQ(window->GetReceiveItemsButton(), nullptr);
            EXPECT_EQ(window->GetReceiveZidoButton(), nullptr);
            EXPECT_EQ(window->GetReplyButton() != nullptr, c.replyButton);
            if (window->GetReplyButton() != nullptr) {
                EXPECT_EQ(!window->GetReplyButton()->m_disabled, c.replyEnabled);
            }
            // The press goes by id and is made even where no button exists or it is disabled, so
            // the window itself has to refuse to send.
            Press(*window, UIQuoroContentsWnd::kReplyId);
            const std::vector<ContentsBytes> sent = TakeSent();
            EXPECT_EQ(sent.size(), c.replyEnabled ? 1u : 0u);
            if (!sent.empty()) {
                // The id's low byte comes first. The size was checked without stopping the test,
                // hence the guard before indexing.
                EXPECT_EQ(sent[0][0] | sent[0][1] << 8, 0x0A08);
            }
            Press(*window, kCloseButtonId);
            // Every case uses mail id 40, so the stored mail has to go before the next case
            // inserts its own under that id.
            Store().Clear();
        }
    });
}

TEST_F(UIQuoroContentsWndTest, ZidoIsAskedForOnceAndTheAnswerClearsItOnlyOnce) {
    RunInGameMode([&] {
        UIQuoroContentsWnd* window = Read(0, 12, Mail("coins", kContentsZido), 100, {});
        ASSERT_NE(window, nullptr);
        // This pointer is read again after the answers. The window therefore has to hide the
        // button when the zido is taken, not destroy it.
        UIBitmapButton* button = window->GetReceiveZidoButton();
        ASSERT_NE(button, nullptr);
        Draw(*window);
        ClickButton(*window, *button);
        // The first click has already disabled the button, so the second must add no request. Two
        // requests for the same zido would otherwise be on their way at once.
        ClickButton(*window, *button);
        EXPECT_EQ(TakeSent(), std::vector<ContentsBytes>{MailReceiveRequest(0x09F1, 12, 0)});
        EXPECT_TRUE(button->m_disabled);

        // A refusal enables the button again and keeps the zido.
        Dispatch(TakenPacket(0x09F2, 12, 0, 1));
        // Without this the player could not try again after a refusal short of reopening the mail.
        EXPECT_FALSE(button->m_disabled);
        EXPECT_EQ(window->GetZido(), 100);
        EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(2592)});

        Dispatch(TakenPacket(0x09F2, 12, 0, 0));
        EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(2591)});
        EXPECT_EQ(window->GetZido(), 0);
        EXPECT_FALSE(button->m_isShown);
        // The stored mail is updated along with the window, since deletion later depends on
        // nothing being attached.
        EXPECT_EQ(Store().FindMail(0, 12)->m_attachmentFlags, 0);
        // A repeated answer changes no flag.
        Dispatch(TakenPacket(0x09F2, 12, 0, 0));
        // Clearing the flag must be repeatable. Toggling or subtracting it would give the right
        // value once and bring back a wrong one on the second answer.
        EXPECT_EQ(Store().FindMail(0, 12)->m_attachmentFlags, 0);
        // Nothing is left to ask for.
        Press(*window, UIQuoroContentsWnd::kReceiveZidoId);
        // The press goes by id although the button is hidden, so it is the zido of 0 that has to
        // stop the request.
        EXPECT_TRUE(TakeSent().empty());
    });
}

TEST_F(UIQuoroContentsWndTest, TakenItemsLeaveTheWindowAndARepeatedAnswerGivesNothingBack) {
    RunInGameMode([&] {
        UIQuoroContentsWnd* window = Read(0, 12, Mail("gift", kContentsItems), 0, {{3, kContentsTonicId}});
        ASSERT_NE(window, nullptr);
        Press(*window, UIQuoroContentsWnd::kReceiveItemsId);
        EXPECT_EQ(TakeSent(), std::vector<ContentsBytes>{MailReceiveRequest(0x09F3, 12, 0)});
        // Result 2 is a refusal: the item stays listed and the button can be pressed again.
        Dispatch(TakenPacket(0x09F4, 12, 0, 2));
        EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(2590)});
        EXPECT_EQ(window->GetItems().size(), 1u);
        EXPECT_FALSE(window->GetReceiveItemsButton()->m_disabled);

        Dispatch(TakenPacket(0x09F4, 12, 0, 0));
        EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(2588)});
        EXPECT_TRUE(window->GetItems().empty());
        EXPECT_FALSE(window->GetReceiveItemsButton()->m_isShown);
        // Received items must not end up in the hold, which is where attachments for a mail being
        // written are kept.
        EXPECT_EQ(GetClientState().GetHeldItemCount(), 0);
        EXPECT_EQ(Store().FindMail(0, 12)->m_attachmentFlags, 0);
        // The list is already empty here, so a repeated answer must cope with having nothing to
        // remove.
        Dispatch(TakenPacket(0x09F4, 12, 0, 0));
        EXPECT_TRUE(window->GetItems().empty());
        EXPECT_EQ(GetClientState().GetHeldItemCount(), 0);
    });
}

TEST_F(UIQuoroContentsWndTest, DeletingNeedsEveryAttachmentTakenAndAConfirmation) {
    // The run answers the confirmation box with yes, and m_boxTexts records what the box asked.
    RunWithAnswer(kAnswerYes, [&] {
        UIQuoroContentsWnd* window = Read(0, 12, Mail("gift", kContentsZido), 5, {});
        ASSERT_NE(window, nullptr);
        Press(*window, UIQuoroContentsWnd::kDeleteId);
        EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(2612)});
        // The attachment check comes before the box: with 5 zido still in the mail the player gets
        // a note and is never asked.
        EXPECT_TRUE(m_boxTexts.empty());
        EXPECT_TRUE(TakeSent().empty());

        Dispatch(TakenPacket(0x09F2, 12, 0, 0));
        // Throws away the note about the zido just taken, so that it does not linger for a later
        // check.
        ChatTexts();
        Press(*window, UIQuoroContentsWnd::kDeleteId);
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{M(356)});
        EXPECT_EQ(TakeSent(), std::vector<ContentsBytes>{MailModeRequest(0x09F5, 12, 0)});
        // The window closes as soon as the request is out, without waiting for the answer.
        EXPECT_EQ(Contents(), nullptr);
        // The mail stays until the server confirms the deletion.
        EXPECT_EQ(Store().m_openMailId, 12);
        // The open mail id also stays at 12 here, unlike after a plain close, which sets it to 0.
        ASSERT_NE(Store().FindMail(0, 12), nullptr);
        EXPECT_FALSE(Store().FindMail(0, 12)->m_deleted);
    });
}

TEST_F(UIQuoroContentsWndTest, ClosingForgetsTheOpenMailAndRedrawsTheInbox) {
    RunInGameMode([&] {
        Store().m_listReceived = true;
        auto* inbox = Open<UIQuoroInboxWnd>();
        ASSERT_NE(inbox, nullptr);
        Store().m_listReceived = true;
        UIQuoroContentsWnd* window = Read(0, 12, Mail("hello"), 0, {});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Store().m_openMailId, 12);
        // The mail counts as read once its contents have arrived, with no further step by the
        // player.
        EXPECT_EQ(Store().FindMail(0, 12)->m_readFlag, 1);
        Press(*window, kCloseButtonId);
        EXPECT_EQ(Contents(), nullptr);
        // With 0 no mail counts as open any more.
        EXPECT_EQ(Store().m_openMailId, 0);
        // The inbox takes its messages again.
        Press(*inbox, UIQuoroInboxWnd::kNextId);
        Press(*inbox, UIQuoroInboxWnd::kRefreshId);
        // Read emptied the list of sent packets, so this single packet is the total for the close
        // and both inbox presses.
        EXPECT_EQ(TakeSent().size(), 1u);
    });
}

}  // namespace

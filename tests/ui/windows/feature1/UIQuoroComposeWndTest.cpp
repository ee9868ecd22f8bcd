/*
 * Plays the server and the player against the mail compose window, then checks its fields, its
 * chat notes and the exact bytes it sends. The window is opened by dispatching the open answer to
 * the game mode's packet handler, and a second packet confirms the recipient. From there a test
 * fills the edits, presses a button by its id or drops an item, and reads the results through
 * TakeSent and ChatTexts. Both hand over what has gathered since the last call, so what one step
 * leaves unread turns up in the next check. Money, held items and the drag record are shared state
 * that the tests set directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../../../mode/PacketHandlerTestSupport.h"
#include "MailWindowTestSupport.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "support/TestPacketWriter.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIEditCtrlCustom.h"
#include "ui/controls/UIItemTagOnMail.h"
#include "ui/controls/UIQuoroEditCtrl3.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature1/UIQuoroComposeWnd.h"
#include "ui/windows/item/UIItemWnd.h"

namespace {

using windowtest::M;
using ComposeBytes = std::vector<uint8_t>;

// 0x0A12: {u16 id, name[24], u8 result}.
ComposeBytes ComposeOpenPacket(const std::string& name, uint8_t result) {
    testkit::TestPacketWriter w(0x0A12);
    w.Field(name, 24).U8(result);
    return w.Bytes();
}

// 0x0A51: {u16 id, u32 character id, u16 level, u16 job, name[24]}.
ComposeBytes RecipientPacket(uint32_t characterId, uint16_t level, uint16_t job, const std::string& name) {
    testkit::TestPacketWriter w(0x0A51);
    w.U32(characterId).U16(level).U16(job).Field(name, 24);
    return w.Bytes();
}

// Builds the expected 0x0A13 request: the id with its low byte first, then the name in 24 bytes
// padded with zeros. The copy has no bound, so a name may have at most 24 bytes; the longest one
// passed here has 23, which leaves a closing zero.
ComposeBytes CheckRequest(const std::string& name) {
    ComposeBytes bytes(26, 0);
    bytes[0] = 0x13;
    bytes[1] = 0x0A;
    std::copy(name.begin(), name.end(), bytes.begin() + 2);
    return bytes;
}

class UIQuoroComposeWndTest : public mailwindowtest::MailWindowTest {
protected:
    // The zido cases below are worked out against this amount. Changing it moves the limits they
    // test.
    UIQuoroComposeWndTest() { GetClientState().m_money = 20'000; }

    // Returns void because ASSERT_NE can only be used in a void function. A failed assertion
    // leaves just this helper, so callers still check the window they get back for null.
    static void Dispatch(const ComposeBytes& packet) {
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        ASSERT_NE(mode, nullptr);
        packethandlertest::CallPacketHandler(*mode, packet, static_cast<int32_t>(packet.size()));
    }
    // Null when the window is not open, which the tests use to see that it has closed.
    static UIQuoroComposeWnd* Compose() {
        return dynamic_cast<UIQuoroComposeWnd*>(g_windowMgr.GetWindow(UIQuoroComposeWnd::kWindowId));
    }
    // The compose window as the server's answer opens it, the recipient
    // confirmed when `confirm` is set.
    UIQuoroComposeWnd* OpenCompose(bool confirm) {
        Dispatch(ComposeOpenPacket("Corwin", 1));
        if (confirm) Dispatch(RecipientPacket(150001, 12, 4, "Corwin"));
        // Drops whatever the opening sent, so that a later TakeSent holds only what the test
        // itself caused.
        TakeSent();
        return Compose();
    }
    // Puts an item straight into the client state's hold, as if the server had accepted it as an
    // attachment. An open window is not told; it needs kMsgRebuildAttachments to list the item.
    static void HoldItem(int16_t index, int16_t count) {
        ITEM_RECORD item;
        item.SetItemId(501);
        item.m_index = index;
        item.m_count = count;
        GetClientState().PutHeldItem(item);
    }
};

TEST_F(UIQuoroComposeWndTest, TheOpenAnswerMakesTheWindowWithTheRecipientAndAnEmptyHold) {
    RunInGameMode([&] {
        // Held before the window opens, so the count of 0 further down proves that opening empties
        // the hold and that it was not just empty from the start.
        HoldItem(3, 1);
        UIQuoroComposeWnd* window = OpenCompose(false);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_width, 300);
        EXPECT_EQ(window->m_height, 400);
        EXPECT_EQ(window->m_x, 200);
        EXPECT_EQ(window->m_y, 150);
        EXPECT_EQ(std::string(window->GetRecipientEdit()->GetText()), "Corwin");
        EXPECT_EQ(std::string(window->GetTitleEdit()->GetText()), "TITLE");
        EXPECT_EQ(std::string(window->GetZidoEdit()->GetText()), "0");
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), window->GetBodyEdit());
        EXPECT_EQ(GetClientState().GetHeldItemCount(), 0);
        // A second answer while it is open changes nothing.
        window->GetRecipientEdit()->SetText("Bryn");
        // The edit holds "Bryn" and the packet carries "Alder", so both a rebuilt window and a
        // rewritten field would show up in the next two checks.
        Dispatch(ComposeOpenPacket("Alder", 1));
        EXPECT_EQ(Compose(), window);
        EXPECT_EQ(std::string(window->GetRecipientEdit()->GetText()), "Bryn");
    });
}

TEST_F(UIQuoroComposeWndTest, CheckingTheRecipientSendsANameOfOneTo23BytesWithoutLinks) {
    struct Case {
        std::string name;
        std::vector<std::string> notes;
        bool sent;
    };
    // Being too long does not end the checks: 24 bytes give note 2599 and then 2595, and the 27
    // bytes of the last case give 2599 and then 2812 for the tag. The 16-byte link is within the
    // limit and gets 2812 alone.
    const Case cases[] = {
        {"Corwin", {}, true},
        {std::string(23, 'a'), {}, true},
        {"", {M(2595)}, false},
        {std::string(24, 'a'), {M(2599), M(2595)}, false},
        {"<ITEML>x</ITEML>", {M(2812)}, false},
        {std::string(20, 'b') + "<NAVIL>", {M(2599), M(2812)}, false},
    };
    RunInGameMode([&] {
        UIQuoroComposeWnd* window = OpenCompose(false);
        ASSERT_NE(window, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Raised above the longest case, 27 bytes, so that the edit's own limit does not stand
            // in for the window's length check.
            window->GetRecipientEdit()->m_maxLength = 50;
            window->GetRecipientEdit()->SetText(c.name.c_str());
            Press(*window, UIQuoroComposeWnd::kCheckId);
            EXPECT_EQ(ChatTexts(), c.notes);
            const std::vector<ComposeBytes> sent = TakeSent();
            if (c.sent) {
                // Compares the whole list, so a second request from the same press would fail as
                // well.
                EXPECT_EQ(sent, std::vector<ComposeBytes>{CheckRequest(c.name)});
            } else {
                EXPECT_TRUE(sent.empty());
            }
        }
    });
}

TEST_F(UIQuoroComposeWndTest, TheConfirmedRecipientShowsLevelJobAndCodeAndHidesTheCheck) {
    RunInGameMode([&] {
        UIQuoroComposeWnd* window = OpenCompose(false);
        ASSERT_NE(window, nullptr);
        // A character id of 0 means that no recipient was found, whatever the other fields say.
        // The window notes it and keeps the name open for editing.
        Dispatch(RecipientPacket(0, 1, 1, "Nobody"));
        EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(2615)});
        EXPECT_FALSE(window->GetConfirmedNameEdit()->m_isShown);

        // Sent to the same window after the failed answer, which shows that a failure does not
        // block a later confirmation.
        Dispatch(RecipientPacket(150001, 12, 4046, "Corwin"));
        EXPECT_EQ(window->GetRecipientCharacterId(), 150001);
        EXPECT_EQ(window->GetLevelText()->GetText(), "Lv12");
        EXPECT_EQ(window->GetJobText()->GetText(), M(3388));
        // The code is derived from the character id in the packet, not sent by the server as text.
        EXPECT_EQ(window->GetCodeText()->GetText(), CClientState::MakeNumberCode(150001));
        EXPECT_TRUE(window->GetCodeText()->m_isShown);
        // The typed name gives way to a separate edit with the confirmed one, so the name can no
        // longer be changed apart from the id that belongs to it.
        EXPECT_FALSE(window->GetRecipientEdit()->m_isShown);
        EXPECT_FALSE(window->GetCheckButton()->m_isShown);
        EXPECT_TRUE(window->GetConfirmedNameEdit()->m_isShown);
        EXPECT_EQ(std::string(window->GetConfirmedNameEdit()->GetText()), "Corwin");
    });
}

TEST_F(UIQuoroComposeWndTest, SendingChecksEachFieldInTurnAndNotesTheFirstFault) {
    struct Case {
        const char* what;
        bool confirm;
        std::string title;
        size_t bodyBytes;
        std::string zido;
        int32_t note;  // 0: sent
    };
    // The player holds 20,000. A zido of 20,001 breaks both money rules, yet only 2613 is noted,
    // so the plain amount is checked before the sum. With 19,800 the fee is 396, together 20,196,
    // which is too much; with 19,600 it is 392, together 19,992, which still fits. Titles pass
    // from 4 to 51 bytes.
    const Case cases[] = {
        {"not confirmed", false, "TITLE", 0, "0", 2611},
        {"title of 3", true, "abc", 0, "0", 2596},
        {"title of 52", true, std::string(52, 't'), 0, "0", 2596},
        {"more zido than held", true, "TITLE", 0, "20,001", 2613},
        {"zido and fee above the money", true, "TITLE", 0, "19,800", 2643},
        {"title of 4", true, "abcd", 0, "0", 0},
        {"title of 51", true, std::string(51, 't'), 0, "19,600", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own run. A failed ASSERT inside the lambda returns from the lambda
        // only, so the loop goes on with the next case.
        RunInGameMode([&] {
            UIQuoroComposeWnd* window = OpenCompose(c.confirm);
            ASSERT_NE(window, nullptr);
            // Lets the title of 52 bytes reach the window's own check in full.
            window->GetTitleEdit()->m_maxLength = 60;
            window->GetTitleEdit()->SetText(c.title.c_str());
            window->GetZidoEdit()->SetText(c.zido.c_str());
            Draw(*window);
            Press(*window, UIQuoroComposeWnd::kSendId);
            const std::vector<ComposeBytes> sent = TakeSent();
            if (c.note != 0) {
                EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(c.note)});
                EXPECT_TRUE(sent.empty());
                // A refused mail keeps the window open, so the player can correct the field.
                EXPECT_NE(Compose(), nullptr);
            } else {
                EXPECT_TRUE(ChatTexts().empty());
                // The mail, then the window's closing.
                ASSERT_EQ(sent.size(), 2u);
                // Packet ids travel low byte first, so the second byte is shifted up by 8 to put
                // the id together.
                EXPECT_EQ(sent[0][0] | sent[0][1] << 8, 0x0A6E);
                EXPECT_EQ(sent[1], (ComposeBytes{0x03, 0x0A}));
                EXPECT_EQ(Compose(), nullptr);
            }
            // A refused case leaves its window open, and an open answer changes nothing in an open
            // window. Without this the next case could start with the old fields.
            g_windowMgr.DeleteWindow(UIQuoroComposeWnd::kWindowId);
        });
    }
}

TEST_F(UIQuoroComposeWndTest, ABodyWithTypedLinkTagsIsEmptiedAndNotSent) {
    RunInGameMode([&] {
        UIQuoroComposeWnd* window = OpenCompose(true);
        ASSERT_NE(window, nullptr);
        // A link the body cannot read stays as typed.
        window->GetBodyEdit()->SetText("see <ITEML>zz</ITEML>");
        Press(*window, UIQuoroComposeWnd::kSendId);
        EXPECT_TRUE(TakeSent().empty());
        EXPECT_EQ(std::string(window->GetBodyEdit()->GetText()), "");
        // Filters by colour, so a pending line in another colour does not disturb the comparison.
        std::vector<std::string> notes;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines()) {
            if (line.colour == 255u) notes.push_back(line.text);
        }
        EXPECT_EQ(notes, std::vector<std::string>{M(3042)});
    });
}

TEST_F(UIQuoroComposeWndTest, TheFeeIs2500AnItemAnd2Per100ZidoAndTurnsBlueWhenShort) {
    // The fee is 2,500 for each item plus the zido divided by 50 in whole numbers: 2 * 2,500 +
    // 10,000 / 50 = 5,200. The remainder is dropped, so 149 gives 2 and 150 gives 3. The division
    // has to come without a multiplication before it, because doubling the largest int64 value
    // would overflow.
    EXPECT_EQ(UIQuoroComposeWnd::ComputeFee(2, 10'000), 5'200);
    EXPECT_EQ(UIQuoroComposeWnd::ComputeFee(0, 149), 2);
    EXPECT_EQ(UIQuoroComposeWnd::ComputeFee(0, 150), 3);
    // No wrap at the largest amount.
    EXPECT_EQ(UIQuoroComposeWnd::ComputeFee(5, std::numeric_limits<int64_t>::max()),
              12'500 + std::numeric_limits<int64_t>::max() / 50);
    RunInGameMode([&] {
        UIQuoroComposeWnd* window = OpenCompose(true);
        ASSERT_NE(window, nullptr);
        HoldItem(3, 1);
        HoldItem(4, 2);
        // Makes the window read the hold again; the two items above were put there behind its
        // back.
        window->SendMsg(nullptr, UIQuoroComposeWnd::kMsgRebuildAttachments);
        EXPECT_EQ(window->GetAttachments().size(), 2u);
        // The amount is typed with its comma, and the fee of 5,200 checked below shows that the
        // grouping is read correctly.
        window->GetZidoEdit()->SetText("10,000");
        std::vector<std::string> draws = DrawnTexts(*window);
        EXPECT_EQ(window->GetFee(), 5'200);
        EXPECT_TRUE(Has(draws, RightAt("5,200", 104, 382, "000000")));
        EXPECT_EQ(window->GetZidoEdit()->m_textColor & 0xFFFFFF, 0u);

        // The zido of 10,000 is still covered, but 10,000 + 5,200 = 15,200 is not. That is why the
        // send below gets note 2643 and not 2613, the one for more zido than held.
        GetClientState().m_money = 15'000;
        // Drawn again after the money has changed, since the colours are checked as the window
        // shows them now.
        draws = DrawnTexts(*window);
        EXPECT_TRUE(Has(draws, RightAt("5,200", 104, 382, "4E71CF")));
        EXPECT_EQ(window->GetZidoEdit()->m_textColor & 0xFFFFFF, 0x0000FFu);
        Press(*window, UIQuoroComposeWnd::kSendId);
        EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(2643)});
    });
}

TEST_F(UIQuoroComposeWndTest, DroppedItemsAreAskedForOneAtOnceOrThroughTheCountWindow) {
    RunInGameMode([&] {
        UIQuoroComposeWnd* window = OpenCompose(true);
        ASSERT_NE(window, nullptr);
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        ASSERT_NE(mode, nullptr);
        // A reference to the mode's own record, not a copy, so what is written here is also what
        // the window finds when it looks the drag up itself.
        DragRecord& drag = mode->GetDragItemInfo();
        // Of the values used here, the first is the source, the second the item's index and the
        // third its count.
        drag.values[0] = 1;  // from the inventory
        drag.values[1] = 7;
        drag.values[2] = 1;
        window->OnDrop(40, 320, &drag);
        // A count of 1 leaves nothing to choose, so request 0x0A04 goes out at once with index 7
        // and count 1, each as two bytes with the low one first.
        EXPECT_EQ(TakeSent(), (std::vector<ComposeBytes>{ComposeBytes{0x04, 0x0A, 7, 0, 1, 0}}));

        // Ending the drag may clear the record: a new drag of 20.
        drag.values[0] = 1;
        drag.values[1] = 7;
        drag.values[2] = 20;
        window->OnDrop(40, 320, &drag);
        EXPECT_TRUE(TakeSent().empty());
        // Window 15 asks how many of the 20 to attach, and no request leaves before that is
        // answered.
        UIWindow* count = g_windowMgr.GetWindow(15);
        ASSERT_NE(count, nullptr);
        EXPECT_NE(count->m_isShown, 0);
        // Removed so that the check after the equipment drop can tell that no new count window was
        // opened.
        g_windowMgr.DeleteWindow(15);

        drag.values[0] = 2;  // from the equipment
        drag.values[2] = 1;
        window->OnDrop(40, 320, &drag);
        EXPECT_TRUE(TakeSent().empty());
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(15));

        // An attachment dragged back to the inventory is asked back.
        drag.values[1] = 7;
        drag.values[2] = 1;
        // The message has no record with it, so the index and count in request 0x0A06 come from
        // the mode's drag record set just above.
        window->SendMsg(nullptr, UIQuoroComposeWnd::kMsgGiveBackAttachment);
        EXPECT_EQ(TakeSent(), (std::vector<ComposeBytes>{ComposeBytes{0x06, 0x0A, 7, 0, 1, 0}}));
    });
}

// Shift and a click on an inventory item while the body has the focus put
// the item's name into the body as a link, and the mail carries the link.
TEST_F(UIQuoroComposeWndTest, AShiftClickedInventoryItemBecomesALinkInTheBodyAndTheMailCarriesIt) {
    ITEM_RECORD tonic;
    tonic.SetItemId(501);
    tonic.m_index = 9;
    tonic.m_count = 3;
    tonic.m_identified = 1;
    GetClientState().AddItem(tonic, false);
    RunInGameMode([&] {
        UIQuoroComposeWnd* window = OpenCompose(true);
        ASSERT_NE(window, nullptr);
        auto* inventory = dynamic_cast<UIItemWnd*>(g_windowMgr.MakeWindow(UIItemWnd::kWindowId));
        ASSERT_NE(inventory, nullptr);
        // Half a cell's worth of offset, so that the click lands inside the first cell and not on
        // its edge.
        const int32_t cellX = inventory->CellX(0) + 16;
        const int32_t cellY = inventory->CellY(0) + 16;
        const std::string name = tonic.GetDisplayName();

        // With the title focused the body takes nothing.
        g_windowMgr.SetFocusEdit(window->GetTitleEdit());
        // The keyboard state is global, so shift is held just for the click and released right
        // after it. Left down, it would change how later input is read.
        platform::GetKeyboardState().SetKeyHeld(platform::VK_SHIFT, true);
        inventory->OnLBtnDown(cellX, cellY);
        platform::GetKeyboardState().SetKeyHeld(platform::VK_SHIFT, false);
        // There is no tag holder until a first link has been made, so null means that the click
        // added nothing.
        EXPECT_EQ(window->GetItemTags(), nullptr);
        EXPECT_EQ(std::string(window->GetBodyEdit()->GetText()), "");

        g_windowMgr.SetFocusEdit(window->GetBodyEdit());
        window->GetBodyEdit()->SetText("see ");
        platform::GetKeyboardState().SetKeyHeld(platform::VK_SHIFT, true);
        inventory->OnLBtnDown(cellX, cellY);
        platform::GetKeyboardState().SetKeyHeld(platform::VK_SHIFT, false);
        // The link is added after the text already there and is shown as the display name in angle
        // brackets.
        EXPECT_EQ(std::string(window->GetBodyEdit()->GetText()), "see <" + name + ">");
        ASSERT_NE(window->GetItemTags(), nullptr);
        Draw(*window);
        ASSERT_NE(window->GetItemTags(), nullptr);
        // The count is read after a draw and must still find the one link, so drawing has neither
        // lost nor doubled it.
        EXPECT_EQ(window->GetItemTags()->m_lastTagCount, 1u);

        // Sent: the mail's text carries the link, not the bracketed name.
        TakeSent();
        // The body shows just the bracketed name, so the ITEML form has to be put in on sending.
        // Tags typed by hand are refused in the test above; this one passes because the window
        // made the link itself.
        Press(*window, UIQuoroComposeWnd::kSendId);
        const std::vector<ComposeBytes> sent = TakeSent();
        ASSERT_FALSE(sent.empty());
        ASSERT_EQ(sent[0][0] | sent[0][1] << 8, 0x0A6E);
        // Built from a begin and end pair, so zero bytes in the packet do not cut the text short
        // before the search.
        const std::string bytes(sent[0].begin(), sent[0].end());
        EXPECT_NE(bytes.find("see <ITEML>"), std::string::npos);
        EXPECT_NE(bytes.find("</ITEML>"), std::string::npos);
        EXPECT_EQ(bytes.find("<" + name + ">"), std::string::npos);
    });
}

}  // namespace

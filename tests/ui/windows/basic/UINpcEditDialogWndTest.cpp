/*
 * Drives the NPC number dialog and the NPC text dialog and checks what they hand to the game mode.
 * Most tests pass a lambda to RunInMode, open a dialog in it, give it an NPC id, fill its edit and
 * trigger OK, then compare the returned log of mode requests. Chat lines and text draws gather
 * between checks, so tests take and drop them before the step they want to measure. The last test
 * goes through the real game mode instead and compares the bytes that reach the test server.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "InputWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "platform/VirtualKeys.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIItemTagOnMegaPhone.h"
#include "ui/windows/basic/UINpcTextEditDialogWnd.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

using inputwndtest::ModeRequest;

// Differs from the ids 99 and 7 that later tests send while mail is open, so a change that got
// through would show in m_npcId.
constexpr int32_t kNpcDialogNpcId = 4321;
constexpr int32_t kNpcDialogMailWnd = 264;

class UINpcEditDialogWndTest : public inputwndtest::InputWindowTest {
protected:
    // The filter words, item descriptions and client state are global and outlive the fixture.
    // Without this a word such as "bad" or an item name would still be set in the next test.
    ~UINpcEditDialogWndTest() override {
        CMannerFilter::GetInstance().ClearWords();
        ClearItemDescs();
        ResetClientStateForTests();
    }

    // Gives null when the window can't be opened, so callers assert before using it. The NPC id
    // goes in at once: with mail already open the dialog would refuse that message, which is why
    // tests call OpenMailCompose after this.
    template <typename Dialog>
    Dialog* OpenDialog() {
        auto* dialog = OpenWindow<Dialog>();
        if (dialog != nullptr) dialog->SendMsg(nullptr, Dialog::kMsgSetNpcId, kNpcDialogNpcId);
        return dialog;
    }
    // A window standing in for the mail compose window.
    static void OpenMailCompose() {
        auto* mail = new UIFrameWnd();
        mail->Create(10, 10);
        g_windowMgr.AddWindow(mail);
        g_windowMgr.RegisterWindow(kNpcDialogMailWnd, mail);
    }
};

// ---- The number dialog ----

TEST_F(UINpcEditDialogWndTest, TheNumberDialogOpensWithTheZeroSelectedAndEnterSendsIt) {
    // Kept outside the lambda because the dialog is gone once Enter has been handled. IsOpen takes
    // this number, so the check needs no pointer to a closed window.
    int32_t serial = 0;
    const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
        auto* dialog = OpenDialog<UINpcEditDialogWnd>();
        ASSERT_NE(dialog, nullptr);
        serial = dialog->GetSerial();
        EXPECT_EQ(dialog->m_width, 176);
        EXPECT_EQ(dialog->m_height, 46);
        // (200 + (800 - 640) / 2, 200 * 600 / 480)
        EXPECT_EQ(dialog->m_x, 280);
        EXPECT_EQ(dialog->m_y, 250);
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), dialog->m_edit);
        EXPECT_STREQ(dialog->m_edit->GetText(), "0");
        EXPECT_EQ(dialog->m_edit->m_width, 176 - 77);
        // The edit still holds the untouched "0". The frame after the key gives the close time to
        // take effect before IsOpen is asked.
        PressKey(platform::VK_RETURN);
        NextFrame();
    });
    EXPECT_FALSE(IsOpen(serial));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, UINpcEditDialogWnd::kModeMsgNpcNumber);
    EXPECT_EQ(log[0].a1, kNpcDialogNpcId);
    // A zero is a real answer and is sent, unlike an empty text, which sends nothing.
    EXPECT_EQ(log[0].a2, 0);
}

TEST_F(UINpcEditDialogWndTest, OkSendsTheLeadingIntegerOfTheText) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Reading stops at the first character that can't belong to the number: "12abc" gives 12 and
    // "abc" gives 0. A leading blank is skipped, and values outside the 32-bit range stick to its
    // nearest end. "-99999999999" is exactly 12 characters, the most the edit keeps, so it arrives
    // uncut and ends as kMin.
    const struct {
        const char* typed;
        int32_t sent;
    } cases[] = {
        {"42", 42},          {"007", 7},     {"12abc", 12},
        {"abc", 0},          {"-5", -5},     {" 9", 9},
        {"2147483647", kMax}, {"99999999999", kMax}, {"-99999999999", kMin},
    };
    for (const auto& c : cases) {
        const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
            auto* dialog = OpenDialog<UINpcEditDialogWnd>();
            ASSERT_NE(dialog, nullptr);
            dialog->m_edit->SetText(c.typed);
            ClickChild(*dialog, UINpcEditDialogWnd::kOkId);
            // The next row has to start with a new dialog, even if OK had left this one open.
            g_windowMgr.RemoveAllWindows();
        });
        ASSERT_EQ(log.size(), 1u) << c.typed;
        EXPECT_EQ(log[0].a2, c.sent) << c.typed;
    }
}

TEST_F(UINpcEditDialogWndTest, TheNumberDialogRefusesEmptyTextsEscapeAndEverythingWhileMailIsOpen) {
    bool openAfterEmpty = false;
    bool openAfterEscape = false;
    std::string kept;
    std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
        auto* dialog = OpenDialog<UINpcEditDialogWnd>();
        ASSERT_NE(dialog, nullptr);
        const int32_t serial = dialog->GetSerial();
        // Sixteen digits go in and twelve stay: the edit cuts at its limit and does not refuse the
        // whole text.
        dialog->m_edit->SetText("1234567890123456");
        kept = dialog->m_edit->GetText();
        dialog->m_edit->SetText("");
        ClickChild(*dialog, UINpcEditDialogWnd::kOkId);
        NextFrame();
        openAfterEmpty = IsOpen(serial);
        // "5" is a text that OK would send, so the empty log proves that Escape doesn't act as OK,
        // and the open window that it doesn't cancel either.
        dialog->m_edit->SetText("5");
        dialog->SendMsg(nullptr, kWndMsgEscape);
        NextFrame();
        openAfterEscape = IsOpen(serial);
    });
    EXPECT_EQ(kept, "123456789012");
    EXPECT_TRUE(openAfterEmpty);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(log.empty());

    // The first dialog has survived both the empty OK and Escape, so it is removed before the mail
    // half begins. The chat lines are dropped as well, since that half compares the full list.
    g_windowMgr.RemoveAllWindows();
    TakeChatLines();
    bool openWithMail = false;
    int32_t npcIdWithMail = 0;
    log = RunInMode(MODE_GAME, [&] {
        auto* dialog = OpenDialog<UINpcEditDialogWnd>();
        ASSERT_NE(dialog, nullptr);
        // The order matters: the dialog already holds its NPC id here, and from this call on it
        // refuses the messages sent below.
        OpenMailCompose();
        dialog->SendMsg(nullptr, UINpcEditDialogWnd::kMsgSetNpcId, 99);
        npcIdWithMail = dialog->m_npcId;
        dialog->SendMsg(nullptr, kWndMsgCommand, UINpcEditDialogWnd::kOkId);
        openWithMail = IsOpen(dialog->GetSerial());
    });
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(openWithMail);
    EXPECT_EQ(npcIdWithMail, kNpcDialogNpcId);
    // One line for each of the two refused messages, the new NPC id and the OK command.
    EXPECT_EQ(TakeChatLines(), (std::vector<std::string>{"m2730#64FFFF", "m2730#64FFFF"}));
}

TEST_F(UINpcEditDialogWndTest, TheNumberDialogDrawsItsPromptByServiceType) {
    for (const auto& [serviceType, prompt] :
         {std::pair<int32_t, std::string>{0, "Input number "}, {12, "Insira o Numero"}}) {
        // Set before the window opens, so that creating and drawing it see the same service type.
        GetClientState().m_serviceType = serviceType;
        auto* dialog = OpenWindow<UINpcEditDialogWnd>();
        ASSERT_NE(dialog, nullptr);
        // Drops what opening has drawn so far, leaving just the texts of the Draw below. They are
        // written as text@x,y#colour.
        TakeTextDraws();
        Draw(*dialog);
        // The prompt first, then the edit's "0".
        EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{prompt + "@15,6#000000", "0@3,2#000000"}))
            << serviceType;
        // The OK button stands at (176 - 55, 46 - 32).
        const UIWindow* ok = nullptr;
        for (const UIWindow* child : dialog->GetChildren()) {
            if (child->m_id == UINpcEditDialogWnd::kOkId) ok = child;
        }
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->m_x, 121);
        EXPECT_EQ(ok->m_y, 14);
        g_windowMgr.RemoveAllWindows();
    }
}

// ---- The text dialog ----

struct NpcTextCase {
    // Shown in failure messages, but the loop also compares it with "bad word" to choose the
    // expected text colour, so renaming that row breaks the colour check.
    const char* name;
    std::string typed;
    // When false, the dialog must stay open and the log must be empty; `sent` isn't looked at
    // then.
    bool sends;
    std::string sent;        // the text handed over
    // In a sending row an empty value means "not checked", as for "plain".
    std::string editAfter;   // what the edit shows afterwards
    std::vector<std::string> chat;
};

TEST_F(UINpcEditDialogWndTest, TheTextDialogSendsCleanTextsAndRefusesTheOthers) {
    CMannerFilter::GetInstance().AddWord("bad");
    // A line feed ends the text, so "first\nsecond" sends "first". The refusals differ: a filtered
    // word leaves the text for the player to mend, a typed link tag wipes it, and an empty text
    // gives no chat line at all.
    const std::vector<NpcTextCase> cases = {
        {"plain", "hello there", true, "hello there", "", {}},
        {"line feed", "first\nsecond", true, "first", "first", {}},
        {"bad word", "so bad", false, "", "so bad", {"m14#0000FF"}},
        {"typed item link", "a <ITEML>x</ITEML>", false, "", "", {"m3042#0000FF"}},
        {"typed navigation link", "<NAVIL>x</NAVIL>", false, "", "", {"m3042#0000FF"}},
        {"empty", "", false, "", "", {}},
    };
    for (const NpcTextCase& c : cases) {
        TakeChatLines();
        bool open = false;
        std::string editAfter;
        uint32_t textColour = 0;
        const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
            auto* dialog = OpenDialog<UINpcTextEditDialogWnd>();
            ASSERT_NE(dialog, nullptr);
            const int32_t serial = dialog->GetSerial();
            dialog->m_edit->SetText(c.typed.c_str());
            ClickChild(*dialog, UINpcTextEditDialogWnd::kOkId);
            // Read right after the click, because a dialog that has sent its text may not outlive
            // the next frame.
            editAfter = dialog->m_edit->GetText();
            textColour = dialog->m_edit->m_textColor;
            NextFrame();
            open = IsOpen(serial);
            g_windowMgr.RemoveAllWindows();
        });
        EXPECT_EQ(open, !c.sends) << c.name;
        EXPECT_EQ(TakeChatLines(), c.chat) << c.name;
        if (!c.sends) {
            EXPECT_TRUE(log.empty()) << c.name;
            EXPECT_EQ(editAfter, c.editAfter) << c.name;
            // Only a rejected word turns the text red.
            EXPECT_EQ(textColour, std::string(c.name) == "bad word" ? 0x0000FFu : 0u) << c.name;
            continue;
        }
        ASSERT_EQ(log.size(), 1u) << c.name;
        EXPECT_EQ(log[0].message, UINpcTextEditDialogWnd::kModeMsgNpcText) << c.name;
        EXPECT_EQ(log[0].a1, kNpcDialogNpcId) << c.name;
        EXPECT_EQ(log[0].text2, c.sent) << c.name;
        // The third text carries item codes, so a text without links must come without it.
        EXPECT_FALSE(log[0].hasText3) << c.name;
        if (!c.editAfter.empty()) {
            EXPECT_EQ(editAfter, c.editAfter) << c.name;
        }
    }
}

TEST_F(UINpcEditDialogWndTest, TheTextDialogKeeps70CharactersAndEscapeLeavesItOpen) {
    std::string kept;
    bool open = false;
    const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
        auto* dialog = OpenDialog<UINpcTextEditDialogWnd>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->m_width, 346);
        EXPECT_EQ(dialog->m_edit->m_id, UINpcTextEditDialogWnd::kEditId);
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), dialog->m_edit);
        EXPECT_STREQ(dialog->m_edit->GetText(), "");
        // Ten characters over the limit, so the last ten are lost.
        dialog->m_edit->SetText(std::string(80, 'x').c_str());
        kept = dialog->m_edit->GetText();
        dialog->SendMsg(nullptr, kWndMsgEscape);
        NextFrame();
        open = IsOpen(dialog->GetSerial());
    });
    EXPECT_EQ(kept, std::string(70, 'x'));
    EXPECT_TRUE(open);
    EXPECT_TRUE(log.empty());
}

TEST_F(UINpcEditDialogWndTest, ItemLinksGoAsTheirCodesAndAFourthItemIsNotAdded) {
    const struct {
        const char* name;
        int32_t id;
    } items[] = {{"Sword", 1101}, {"Knife", 1201}, {"Bow", 1701}, {"Axe", 1301}};
    std::vector<ITEM_RECORD> records;
    for (const auto& item : items) {
        // The link shows the item by this name, so the description has to be set before
        // AddItemLink builds "<Sword>".
        ITEM_DESC desc;
        desc.identifiedDisplayName = item.name;
        SetItemDesc(item.id, desc);
        ITEM_RECORD record;
        record.SetItemId(item.id);
        record.m_identified = 1;
        // Gives the four items the separate indices 2, 3, 4 and 5.
        record.m_index = static_cast<int32_t>(records.size()) + 2;
        record.m_count = 1;
        // Puts the item into the player's hands. OK refuses a link to an item that isn't held, as
        // the next test shows.
        GetClientState().AddItem(record, false);
        records.push_back(record);
    }
    std::string shown;
    const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
        auto* dialog = OpenDialog<UINpcTextEditDialogWnd>();
        ASSERT_NE(dialog, nullptr);
        dialog->m_edit->SetText("take ");
        for (const ITEM_RECORD& record : records) dialog->AddItemLink(record);
        shown = dialog->m_edit->GetText();
        ASSERT_NE(dialog->m_itemTag, nullptr);
        EXPECT_EQ(dialog->m_itemTag->m_tags.size(), 3u);
        // Drawing drops the tags when their links have left the text; here the links are still in
        // place, so they must survive it.
        Draw(*dialog);
        ClickChild(*dialog, UINpcTextEditDialogWnd::kOkId);
    });
    EXPECT_EQ(shown, "take <Sword><Knife><Bow>");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text2, "take <Sword><Knife><Bow>");
    ASSERT_TRUE(log[0].hasText3);
    std::string coded = "take ";
    // The third text repeats the shown one with each name replaced by its coded body, in the order
    // the links were added. The fourth record has no part in it.
    for (size_t i = 0; i < 3; ++i)
        coded += std::string(kItemLinkOpenTag) + CTagMgr::BuildItemLinkBody(records[i]) +
                 std::string(kItemLinkCloseTag);
    EXPECT_EQ(log[0].text3, coded);
}

TEST_F(UINpcEditDialogWndTest, ALinkToAnItemThePlayerDoesNotHoldEmptiesTheTextAndSendsNothing) {
    ITEM_DESC desc;
    desc.identifiedDisplayName = "Sword";
    SetItemDesc(1101, desc);
    ITEM_RECORD sword;
    sword.SetItemId(1101);
    sword.m_identified = 1;
    // The record is complete but is not passed to AddItem, which is the one thing that makes the
    // link fail.
    sword.m_index = 2;
    bool open = false;
    std::string editAfter;
    const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
        auto* dialog = OpenDialog<UINpcTextEditDialogWnd>();
        ASSERT_NE(dialog, nullptr);
        dialog->AddItemLink(sword);
        ClickChild(*dialog, UINpcTextEditDialogWnd::kOkId);
        editAfter = dialog->m_edit->GetText();
        NextFrame();
        open = IsOpen(dialog->GetSerial());
    });
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(open);
    EXPECT_EQ(editAfter, "");
    const std::vector<std::string> chat = TakeChatLines();
    ASSERT_EQ(chat.size(), 1u);
    // Finding the text at position 0 makes this a "starts with" test, so the colour after the # is
    // left open.
    EXPECT_EQ(chat[0].rfind("m3725#", 0), 0u) << chat[0];
}

TEST_F(UINpcEditDialogWndTest, ErasingTheLastLinkDropsTheTagControlAndOkSendsThePlainText) {
    ITEM_DESC desc;
    desc.identifiedDisplayName = "Bow";
    SetItemDesc(1701, desc);
    ITEM_RECORD bow;
    bow.SetItemId(1701);
    bow.m_identified = 1;
    bow.m_index = 2;
    bool dropped = false;
    const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
        auto* dialog = OpenDialog<UINpcTextEditDialogWnd>();
        ASSERT_NE(dialog, nullptr);
        dialog->AddItemLink(bow);
        ASSERT_NE(dialog->m_itemTag, nullptr);
        // SetText replaces "<Bow>" as a whole. The tag control stays until Draw compares it with
        // the text, so `dropped` has to be read after the draw. The bow isn't held either, yet OK
        // sends, because no link is left to check.
        dialog->m_edit->SetText("just words");
        Draw(*dialog);
        dropped = dialog->m_itemTag == nullptr;
        ClickChild(*dialog, UINpcTextEditDialogWnd::kOkId);
    });
    EXPECT_TRUE(dropped);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text2, "just words");
    EXPECT_FALSE(log[0].hasText3);
}

TEST_F(UINpcEditDialogWndTest, OkWorksWhileMailIsOpenButOtherMessagesAreRefused) {
    int32_t npcId = 0;
    const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
        auto* dialog = OpenDialog<UINpcTextEditDialogWnd>();
        ASSERT_NE(dialog, nullptr);
        OpenMailCompose();
        // Refused with one chat line, while the OK command further down goes through. The number
        // dialog refuses both.
        dialog->SendMsg(nullptr, UINpcTextEditDialogWnd::kMsgSetNpcId, 7);
        npcId = dialog->m_npcId;
        dialog->m_edit->SetText("yes");
        dialog->SendMsg(nullptr, kWndMsgCommand, UINpcTextEditDialogWnd::kOkId);
    });
    EXPECT_EQ(npcId, kNpcDialogNpcId);
    EXPECT_EQ(TakeChatLines(), std::vector<std::string>{"m2730#64FFFF"});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text2, "yes");
}

// ---- Through the real game mode ----

class NpcTextDialogGameModeTest : public basicwindowtest::BasicWindowTest {};

TEST_F(NpcTextDialogGameModeTest, OkInTheTextDialogSendsTheNpcTextAnswerPacket) {
    RunInGameMode([&] {
        auto* dialog = dynamic_cast<UINpcTextEditDialogWnd*>(g_windowMgr.MakeWindow(UINpcTextEditDialogWnd::kWindowId));
        ASSERT_NE(dialog, nullptr);
        // NPC id 0 needs no actor in the world.
        dialog->SendMsg(nullptr, UINpcTextEditDialogWnd::kMsgSetNpcId, 0);
        dialog->m_edit->SetText("hi");
        dialog->SendMsg(nullptr, kWndMsgCommand, UINpcTextEditDialogWnd::kOkId);
    });
    const std::vector<std::vector<uint8_t>>& sent = m_server.SentPackets();
    // The last packet is read with back(), which needs a list that isn't empty. Its length counts
    // 2 bytes of id, 2 of length, 4 of NPC id and 3 of text, 11 in total.
    ASSERT_FALSE(sent.empty());
    // 0x01D5, length 11, NPC id 0, "hi" with its terminating zero.
    EXPECT_EQ(sent.back(), (std::vector<uint8_t>{0xD5, 0x01, 11, 0, 0, 0, 0, 0, 'h', 'i', 0}));
}

}  // namespace

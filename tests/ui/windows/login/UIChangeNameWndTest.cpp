/*
 * Tests the character rename window from typed name to sent packet, running it inside a login mode
 * that holds one character in slot 2. WithWindow opens the window, hands it the record, runs the
 * test's steps and notes whether it is still open one frame later; RenameTo builds on it to enter
 * a name and click OK. Boxes, the pending name change and the open flag are copied into the
 * fixture during the run, since the mode is gone afterwards. A fake server has to be alive during
 * the run for its packets to be counted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "mode/CLoginMode.h"
#include "data/CharacterRecord.h"
#include "support/FakeServerConnection.h"
#include "support/LoginRecords.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/login/CharacterListTestSupport.h"
#include "ui/windows/login/CharacterNameRules.h"
#include "ui/windows/login/UIChangeNameWnd.h"

namespace {

using logintest::BoxAnswer;

// Four different bytes make the byte order visible in the packet, where they appear as 04 03 02
// 01.
constexpr uint32_t kCharacterId = 0x01020304;

// "한글" and "한" in code page 949 (the tests are compiled in the game's code page).
const std::string kHangul4 = "한글";
// The digit in each constant's name counts bytes, not characters: a Hangul character takes two
// bytes here, so six copies of kHangul4 make 24 bytes.
const std::string kHangul2 = "한";

class UIChangeNameWndTest : public charlisttest::CharacterListTest {
protected:
    // Only message 1213 gets a text with a format; the others keep their "m<id>" form, so a box
    // reading "m21" shows that message 21 was used. The 184 x 105 bitmap gives the window the size
    // that the layout test expects.
    UIChangeNameWndTest() {
        WriteInterfaceBitmap("login_interface/name-edit.bmp", 100, 18, 0xFFFFFFFF);
        WriteInterfaceBitmap("login_interface/change_name.bmp", 184, 105, 0xFF203040);
        WriteMessageTable({{1213, "Rename to %s?"}});
        testkit::TestCharacter character;
        character.id = kCharacterId;
        character.name = "OldName";
        character.slot = 2;
        AddCharacter(character);
    }
    // The filter is a single shared instance, so a word added by one test would otherwise refuse
    // names in later ones.
    ~UIChangeNameWndTest() override { CMannerFilter::GetInstance().ClearWords(); }

    // Opens window 128 on the record of slot 2 and runs `body` with it; after
    // one more frame tells whether the window is still open.
    void WithWindow(const std::function<void(UIChangeNameWnd&)>& body) {
        RunWithCharacters([&] {
            auto* window = dynamic_cast<UIChangeNameWnd*>(g_windowMgr.MakeWindow(UIChangeNameWnd::kWindowId));
            ASSERT_NE(window, nullptr);
            // The window gets the address of the fixture's own record, which stays valid for the
            // whole run, and fills its name field from it.
            window->SendMsg(nullptr, UIChangeNameWnd::kMsgSetRecord,
                            reinterpret_cast<intptr_t>(&m_records[2]));
            // The serial is taken while the window surely exists. After the next frame the pointer
            // may be dangling, so the check goes by serial instead.
            const int32_t serial = window->GetSerial();
            body(*window);
            NextFrame();
            m_open = IsOpen(serial);
            g_windowMgr.RemoveAllWindows();
        });
    }
    // Types `name` over the old one and clicks OK; the field's text after.
    std::string RenameTo(const std::string& name) {
        std::string fieldAfter;
        WithWindow([&](UIChangeNameWnd& window) {
            window.m_nameEdit->SetText(name.c_str());
            ClickButton(window, UIChangeNameWnd::kOkId);
            // The field can still be read after a successful OK because a closed window is only
            // removed in the following frame.
            fieldAfter = window.m_nameEdit->GetText();
        });
        return fieldAfter;
    }

    bool m_open = false;
};

// ---- The local checks ----

struct NameCase {
    const char* what;
    std::string name;
    int32_t serviceType;
    // Texts of all boxes in the order they opened, the confirmation question included; empty when
    // the name is refused without a box.
    std::vector<std::string> boxes;
    // Whether the refusal empties the edit field; otherwise the typed name must still be there.
    bool cleared;
    // Whether a request reaches the server. It also decides the window's fate: it closes on a sent
    // request and stays open on a refusal.
    bool sent;
};

TEST_F(UIChangeNameWndTest, LocalChecksRefuseInOrderAndClearWhereAsked) {
    CMannerFilter::GetInstance().AddWord("badword");
    // Several rows pin down the order of the checks. The two-byte Hangul name is shorter than the
    // refused "abc", yet on service type 1 it gives m2018 and not m21, so the character set is
    // checked before the minimum length. " badword" opens m20 and then m199, so a listed word does
    // not stop the blank check. The length limit falls between 23 bytes, accepted, and 24,
    // refused. "[gm" in either case is refused at offsets 0 to 2 and accepted at offset 3.
    const std::vector<NameCase> cases = {
        {"four characters", "abcd", 0, {"Rename to abcd?"}, false, true},
        {"three characters", "abc", 0, {"m21"}, false, false},
        {"23 characters", std::string(23, 'a'), 0, {"Rename to " + std::string(23, 'a') + "?"}, false, true},
        {"24 characters", std::string(24, 'a'), 0, {"m531"}, true, false},
        {"twelve double-byte characters",
         kHangul4 + kHangul4 + kHangul4 + kHangul4 + kHangul4 + kHangul4,
         0,
         {"m531"},
         true,
         false},
        {"an item link", "ab<ITEML>cd", 0, {"m2812"}, true, false},
        {"a navigation link's end", "ab</NAVIL>cd", 0, {"m2812"}, true, false},
        {"a line feed", "ab\ncd", 0, {"m3334"}, true, false},
        {"Hangul on the ASCII-only service", kHangul4 + "ab", 1, {"m2018"}, true, false},
        {"short Hangul on the ASCII-only service", kHangul2, 1, {"m2018"}, true, false},
        {"Hangul on another service", kHangul4 + "ab", 0, {"Rename to " + kHangul4 + "ab?"}, false, true},
        {"a listed word", "mybadword", 0, {"m20"}, false, false},
        {"a listed word and a leading blank", " badword", 0, {"m20", "m199"}, false, false},
        {"a trailing blank", "abcd ", 0, {"m199"}, false, false},
        {"'[GM' at the start", "[GM]Bob", 0, {}, false, false},
        {"'[gm' at the second character", "x[gm", 0, {}, false, false},
        {"'[Gm' at the third character", "xy[Gm", 0, {}, false, false},
        {"'[gm' at the fourth character", "xyz[gm", 0, {"Rename to xyz[gm?"}, false, true},
        {"the reserved Latin name", "MyKestrel", 0, {}, false, false},
        {"the reserved Hangul name", std::string(kReservedHangulCharacterName) + "a", 0, {}, false, false},
    };
    for (const NameCase& c : cases) {
        GetClientState().m_serviceType = c.serviceType;
        // A new server for each row keeps packets of earlier rows out of the count.
        testkit::FakeServerConnection server;
        const std::string fieldAfter = RenameTo(c.name);
        EXPECT_EQ(m_boxTexts, c.boxes) << c.what;
        EXPECT_EQ(fieldAfter, c.cleared ? "" : c.name) << c.what;
        EXPECT_EQ(server.SentPackets().size(), c.sent ? 1u : 0u) << c.what;
        EXPECT_EQ(m_open, !c.sent) << c.what;
    }
}

// ---- The request ----

TEST_F(UIChangeNameWndTest, ConfirmedRenameSendsTheRequestAndLeavesThePendingNameChange) {
    testkit::FakeServerConnection server;
    RenameTo("NewName");
    ASSERT_EQ(server.SentPackets().size(), 1u);
    // The request is 30 bytes: the id 0x08FC with its low byte first, the four bytes of the
    // character id, then the name padded with zeros to 24 bytes (2 + 4 + 24).
    std::vector<uint8_t> expected = {0xFC, 0x08, 0x04, 0x03, 0x02, 0x01};
    const std::string name = "NewName";
    expected.insert(expected.end(), name.begin(), name.end());
    expected.resize(30, 0);
    EXPECT_EQ(server.SentPackets()[0], expected);

    EXPECT_EQ(m_pendingNameChange.characterId, kCharacterId);
    EXPECT_EQ(std::string(m_pendingNameChange.name.data()), "NewName");
    EXPECT_FALSE(m_open);
    // The login mode's own record keeps its name until the server answers.
    EXPECT_EQ(m_records[2].Name(), "OldName");
}

TEST_F(UIChangeNameWndTest, ANoToTheQuestionSendsNothingAndKeepsTheWindow) {
    m_answers = {BoxAnswer::Escape};
    // 77 is a marker that goes into the mode with the run and comes back with it, so finding it
    // unchanged proves that a refused question leaves the pending change alone.
    m_pendingNameChange.characterId = 77;
    testkit::FakeServerConnection server;
    RenameTo("NewName");
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"Rename to NewName?"});
    EXPECT_TRUE(server.SentPackets().empty());
    EXPECT_EQ(m_pendingNameChange.characterId, 77u);
    EXPECT_TRUE(m_open);
}

TEST_F(UIChangeNameWndTest, RecordCopyHoldsTheNewNameOverTheWholeField) {
    // The old name takes 23 bytes and the new one five, so comparing all record bytes also covers
    // the part of the field behind the shorter name.
    m_records[2].SetName(std::string(23, 'z'));
    testkit::FakeServerConnection server;
    CharacterRecord copy;
    WithWindow([&](UIChangeNameWnd& window) {
        EXPECT_EQ(std::string(window.m_nameEdit->GetText()), std::string(23, 'z'));
        window.m_nameEdit->SetText("Abcde");
        ClickButton(window, UIChangeNameWnd::kOkId);
        // The copy is taken inside the body because the window does not outlive the run.
        copy = window.m_recordCopy;
    });
    CharacterRecord expected = m_records[2];
    expected.SetName("Abcde");
    EXPECT_EQ(copy.bytes, expected.bytes);
}

TEST_F(UIChangeNameWndTest, EnterActsAsOkAndCancelClosesWithoutARequest) {
    {
        testkit::FakeServerConnection server;
        WithWindow([&](UIChangeNameWnd& window) {
            window.m_nameEdit->SetText("ByEnter");
            // This Enter stands for OK in the rename window. The question that follows is answered
            // with Enter as well, since m_answers is empty.
            PressKey(platform::VK_RETURN);
        });
        EXPECT_EQ(server.SentPackets().size(), 1u);
        EXPECT_EQ(std::string(m_pendingNameChange.name.data()), "ByEnter");
        EXPECT_FALSE(m_open);
    }
    {
        // A server of its own, so that the packet sent in the block above does not count here.
        testkit::FakeServerConnection server;
        WithWindow([&](UIChangeNameWnd& window) { ClickButton(window, UIChangeNameWnd::kCancelId); });
        EXPECT_TRUE(server.SentPackets().empty());
        EXPECT_TRUE(m_boxTexts.empty());
        EXPECT_FALSE(m_open);
    }
}

// ---- Making the window ----

TEST_F(UIChangeNameWndTest, OneWindowAtATimeSizedAndPlacedOnTheLayoutCentre) {
    RunWithCharacters([&] {
        UIWindow* first = g_windowMgr.MakeWindow(UIChangeNameWnd::kWindowId);
        ASSERT_NE(first, nullptr);
        // A second request returns the existing window instead of making another.
        EXPECT_EQ(g_windowMgr.MakeWindow(UIChangeNameWnd::kWindowId), first);
        EXPECT_EQ(first->m_width, 184);
        EXPECT_EQ(first->m_height, 105);
        // The position is given for a 640 x 480 layout centred on the screen: 260 + 80 = 340
        // across and 180 + 60 = 240 down at 800 x 600.
        EXPECT_EQ(first->m_x, 260 + (kScreenWidth - 640) / 2);
        EXPECT_EQ(first->m_y, 180 + (kScreenHeight - 480) / 2);
        auto& window = dynamic_cast<UIChangeNameWnd&>(*first);
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), window.m_nameEdit);
        EXPECT_EQ(window.m_nameEdit->m_maxLength, 24);
        // Buttons are placed from the right and bottom edges, which gives x 91 for OK, x 138 for
        // Cancel and y 81.
        EXPECT_EQ(window.m_okButton->m_x, 184 - 93);
        EXPECT_EQ(window.m_cancelButton->m_x, 184 - 46);
        EXPECT_EQ(window.m_okButton->m_y, 105 - 24);
        g_windowMgr.RemoveAllWindows();
    });
}

}  // namespace

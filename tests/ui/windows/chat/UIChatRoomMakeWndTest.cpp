/*
 * Tests the windows that create a chat room and change its settings, from typed input to the bytes
 * sent to the server. A test makes the window through the window manager, fills its edits, clicks
 * or sends messages, and then looks at three places: the message boxes and calls the game mode
 * recorded, the packets the fake server got, and whether the window is still open a frame later.
 * Service type, status list, chat lines and manner words are global, so the fixture saves or
 * clears them around each test. Further cases cover the drop-down lists, the radio buttons, the
 * refusal by status and the drawing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "support/FakeServerConnection.h"
#include "ui/ChatRoomInfo.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/chat/ChatDialogGameMode.h"
#include "ui/windows/chat/UIChatRoomChangeWnd.h"
#include "ui/windows/chat/UIChatRoomMakeWnd.h"

namespace {

using chatdialogtest::DialogGameMode;

// Both drop-down lists of the make window open under this one id, so a lookup finds whichever is
// open at the time.
constexpr int32_t kRoomListWnd = 26;
constexpr int32_t kRoomWnd = 28;

// The request 0x00D5 / 0x00DE: u16 id, u16 length = 15 + title length, u16
// limit, u8 public, password[8] zero-padded, the title without terminator.
std::vector<uint8_t> RoomPacket(uint16_t id, uint16_t limit, uint8_t isPublic, const std::string& password,
                                const std::string& title) {
    // For id 0xD5, limit 20, public, no password and the title "Fun" the length is 15 + 3 = 18,
    // and the packet starts D5 00 12 00 14 00 01, low bytes first. Eight zero bytes and the three
    // letters follow.
    const uint16_t length = static_cast<uint16_t>(15 + title.size());
    std::vector<uint8_t> packet = {static_cast<uint8_t>(id),
                                   static_cast<uint8_t>(id >> 8),
                                   static_cast<uint8_t>(length),
                                   static_cast<uint8_t>(length >> 8),
                                   static_cast<uint8_t>(limit),
                                   static_cast<uint8_t>(limit >> 8),
                                   isPublic};
    // The password field has a fixed width: a shorter one is filled up with zeros, and one of 8
    // characters takes the whole field with no zero after it.
    for (size_t i = 0; i < 8; ++i)
        packet.push_back(i < password.size() ? static_cast<uint8_t>(password[i]) : 0);
    packet.insert(packet.end(), title.begin(), title.end());
    return packet;
}

class ChatRoomMakeWndTest : public uitest::DialogTest {
protected:
    // Service type 0 is the neutral start, since type 1 refuses non-English titles. Chat lines
    // left over from earlier are dropped, because one test counts them exactly.
    ChatRoomMakeWndTest() {
        CClientState& state = GetClientState();
        m_savedServiceType = state.m_serviceType;
        m_savedStatuses = state.GetPlayerStatusList();
        state.m_serviceType = 0;
        g_windowMgr.TakePendingChatLines();
    }
    // The manner filter is a single shared object, so a word added by one test would go on
    // refusing titles in the next. The status list is written back through the reference the
    // getter returns.
    ~ChatRoomMakeWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        CMannerFilter::GetInstance().ClearWords();
        CClientState& state = GetClientState();
        state.m_serviceType = m_savedServiceType;
        state.GetPlayerStatusList() = m_savedStatuses;
    }

    // Uses EXPECT because gtest's ASSERT macros need a function that returns void; callers
    // therefore assert the pointer again before they use it.
    template <typename Window>
    Window* Open() {
        auto* window = dynamic_cast<Window*>(g_windowMgr.MakeWindow(Window::kWindowId));
        EXPECT_NE(window, nullptr);
        return window;
    }

    static std::vector<std::string> PrintedLines() {
        std::vector<std::string> texts;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            texts.push_back(line.text);
        return texts;
    }

    // The position expected in the drawing test is worked out from this screen size.
    testkit::ScreenFixture m_screen{800, 600};

private:
    int32_t m_savedServiceType = 0;
    PlayerStatusList m_savedStatuses;
};

struct RoomRequestCase {
    // One run of the make window: what is entered and what must come out. An empty packet means
    // the request is refused, and then the window has to stay open with nothing sent.
    const char* name;
    const char* title;
    const char* password;
    bool isPrivate;
    int32_t pickedLimit;  // limit list entry picked; -1: none
    int32_t serviceType;
    // What the game mode receives: nothing (0) or message 43, then the packet.
    std::vector<std::string> boxes;
    std::vector<uint8_t> packet;
};

// The checks run in a fixed order, title before password: the case with an empty title and a
// one-letter password gets message 13 alone. A private room needs a password, and "abc" is too
// short while "abcd" passes. For a public room the password isn't checked, yet it still goes into
// the packet. The service type decides whether the same two non-English bytes are refused or sent.
TEST_F(ChatRoomMakeWndTest, OkChecksTheEntriesAndRequestsTheRoom) {
    CMannerFilter::GetInstance().AddWord("rude");
    // Picks are positions in the limit list, not limits: entry 0 stands for 2 users and entry 2
    // for 5. Without a pick the limit stays at 20.
    const RoomRequestCase cases[] = {
        {"public room, default limit 20", "Fun", "", false, -1, 0, {}, RoomPacket(0xD5, 20, 1, "", "Fun")},
        {"private room, limit 5 picked",
         "Club",
         "abcd",
         true,
         2,
         0,
         {},
         RoomPacket(0xD5, 5, 0, "abcd", "Club")},
        {"a public room keeps its password",
         "Open",
         "xy",
         false,
         0,
         0,
         {},
         RoomPacket(0xD5, 2, 1, "xy", "Open")},
        {"an empty title comes first", "", "a", true, -1, 0, {Msg(13)}, {}},
        {"a manner word in the title", "so rude", "", false, -1, 0, {Msg(14)}, {}},
        {"non-English title under service type 1", "\xB0\xA1", "", false, -1, 1, {Msg(190)}, {}},
        {"the same title elsewhere",
         "\xB0\xA1",
         "",
         false,
         -1,
         0,
         {},
         RoomPacket(0xD5, 20, 1, "", "\xB0\xA1")},
        {"private without a password", "Club", "", true, -1, 0, {Msg(15)}, {}},
        {"private with three characters", "Club", "abc", true, -1, 0, {Msg(16)}, {}},
    };
    for (const RoomRequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        GetClientState().m_serviceType = c.serviceType;
        // A new server and a new mode for each case, so the counts checked below start at zero.
        testkit::FakeServerConnection server;
        DialogGameMode mode;
        // Declared outside because the window is looked at while the mode runs but judged
        // afterwards. A failed ASSERT in the lambda leaves just the lambda, and the checks after
        // Run still take place.
        bool open = false;
        DialogGameMode::Run(mode, [&] {
            auto* window = Open<UIChatRoomMakeWnd>();
            ASSERT_NE(window, nullptr);
            // A successful OK closes the window, so the pointer must not be used to ask about it
            // later; the serial can be.
            const int32_t serial = window->GetSerial();
            window->m_titleEdit->SetText(c.title);
            window->m_passwordEdit->SetText(c.password);
            // The private button sits at (84, 70) in the window; the extra 5 pixels put the click
            // inside it.
            if (c.isPrivate) Click(window->m_x + 84 + 5, window->m_y + 70 + 5);
            if (c.pickedLimit >= 0) {
                // The list is opened first and the pick sent after, the order in which the
                // messages come when a user chooses a limit.
                window->SendMsg(nullptr, kWndMsgCommand, UIChatRoomMakeWnd::kLimitListButtonId);
                window->SendMsg(nullptr, UIChatRoomMakeWnd::kMsgListPick, c.pickedLimit);
            }
            EXPECT_EQ(window->m_private, c.isPrivate ? 1 : 0);
            ClickChild(*window, UIChatRoomMakeWnd::kOkId);
            // A frame passes before the check, so that a close asked for by OK has taken effect.
            NextFrame();
            open = IsOpen(serial);
        });
        // After a refusal the window is still there; it has to go before the next case makes its
        // own.
        g_windowMgr.RemoveAllWindows();
        EXPECT_EQ(mode.boxes, c.boxes);
        EXPECT_EQ(open, c.packet.empty());
        // Refused input must get no further than the message box: no call to the game mode and no
        // packet.
        if (c.packet.empty()) {
            EXPECT_TRUE(mode.calls.empty());
            EXPECT_TRUE(server.SentPackets().empty());
            continue;
        }
        ASSERT_EQ(mode.calls.size(), 1u);
        EXPECT_EQ(mode.calls[0].message, 43);
        // The title travels inside the room record, the password as separate text.
        EXPECT_EQ(mode.calls[0].room.title, c.title);
        EXPECT_EQ(mode.calls[0].text, c.password);
        ASSERT_EQ(server.SentPackets().size(), 1u);
        EXPECT_EQ(server.SentPackets()[0], c.packet);
    }
}

// Closing by Cancel or the close button must not request a room, and Escape must leave the window
// alone.
TEST_F(ChatRoomMakeWndTest, CancelAndCloseShutTheWindowEscapeDoesNothing) {
    struct CloseCase {
        const char* name;
        std::function<void(UIChatRoomMakeWnd&)> act;
        bool closes;
    };
    const CloseCase cases[] = {
        {"Cancel", [this](UIChatRoomMakeWnd& w) { ClickChild(w, UIChatRoomMakeWnd::kCancelId); }, true},
        {"close button", [](UIChatRoomMakeWnd& w) { w.SendMsg(nullptr, kWndMsgCommand, kCloseButtonId); },
         true},
        {"Escape", [](UIChatRoomMakeWnd& w) { w.SendMsg(nullptr, kWndMsgEscape); }, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        DialogGameMode mode;
        bool open = false;
        DialogGameMode::Run(mode, [&] {
            auto* window = Open<UIChatRoomMakeWnd>();
            ASSERT_NE(window, nullptr);
            // With a valid title in place, a path that wrongly ended in a request would show up in
            // mode.calls.
            window->m_titleEdit->SetText("Fun");
            const int32_t serial = window->GetSerial();
            c.act(*window);
            NextFrame();
            open = IsOpen(serial);
        });
        g_windowMgr.RemoveAllWindows();
        EXPECT_EQ(open, !c.closes);
        EXPECT_TRUE(mode.calls.empty());
    }
}

// The cut happens in the edit when the text is set, so the packet needs none of its own: 36 title
// bytes give a length of 15 + 36 = 51, and the 8 password bytes fill their field.
TEST_F(ChatRoomMakeWndTest, TheInputsCutTitlesAt36BytesAndPasswordsAt8AndThePacketCarriesTheCut) {
    testkit::FakeServerConnection server;
    DialogGameMode mode;
    DialogGameMode::Run(mode, [&] {
        auto* window = Open<UIChatRoomMakeWnd>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), window->m_titleEdit);
        window->m_titleEdit->SetText(std::string(50, 't').c_str());
        window->m_passwordEdit->SetText("0123456789");
        EXPECT_EQ(std::string(window->m_titleEdit->GetText()), std::string(36, 't'));
        EXPECT_EQ(std::string(window->m_passwordEdit->GetText()), "01234567");
        // The mask changes what is shown; GetText above still answers the real characters.
        EXPECT_EQ(window->m_passwordEdit->m_maskChar, '*');
        ClickChild(*window, UIChatRoomMakeWnd::kOkId);
    });
    ASSERT_EQ(server.SentPackets().size(), 1u);
    EXPECT_EQ(server.SentPackets()[0], RoomPacket(0xD5, 20, 1, "01234567", std::string(36, 't')));
}

TEST_F(ChatRoomMakeWndTest, TheListsOpenOneAtATimeBesideTheirTextsAndAPickSetsTheLimit) {
    auto* window = Open<UIChatRoomMakeWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_limitText->GetText(), "20 " + Msg(131));
    EXPECT_EQ(window->m_secondText->GetText(), Msg(130));

    window->SendMsg(nullptr, kWndMsgCommand, UIChatRoomMakeWnd::kSecondListButtonId);
    UIWindow* second = g_windowMgr.GetWindow(kRoomListWnd);
    ASSERT_NE(second, nullptr);
    // Kept because the limit list opened next has the same window id, and a lookup by id could no
    // longer tell the two apart.
    const int32_t secondSerial = second->GetSerial();
    EXPECT_EQ(second->m_width, 74);
    EXPECT_EQ(second->m_height, 16);
    EXPECT_EQ(second->m_x, window->m_x + 182);
    EXPECT_EQ(second->m_y, window->m_y + 64);

    window->SendMsg(nullptr, kWndMsgCommand, UIChatRoomMakeWnd::kLimitListButtonId);
    // The earlier list is checked a frame later, when its closing has taken effect, and the lookup
    // by id then gives the new list.
    NextFrame();
    EXPECT_FALSE(IsOpen(secondSerial));
    UIWindow* limits = g_windowMgr.GetWindow(kRoomListWnd);
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->m_width, 74);
    EXPECT_EQ(limits->m_height, 48);
    EXPECT_EQ(limits->m_x, window->m_x + 45);
    EXPECT_EQ(limits->m_y, window->m_y + 64);

    // The text and the number sent to the server are set together: entry 3 makes them "10 " and
    // 10. A position past the end of the list leaves the limit as it was.
    window->SendMsg(nullptr, UIChatRoomMakeWnd::kMsgListPick, 3);
    EXPECT_EQ(window->m_limitText->GetText(), "10 " + Msg(131));
    EXPECT_EQ(window->m_limit, 10);
    window->SendMsg(nullptr, UIChatRoomMakeWnd::kMsgListPick, 6);  // no such entry
    EXPECT_EQ(window->m_limit, 10);
}

// Exactly one of the two buttons is on at a time, and m_private follows: button 0 is public,
// button 1 private.
TEST_F(ChatRoomMakeWndTest, TheRadioButtonsSelectPublicOrPrivate) {
    auto* window = Open<UIChatRoomMakeWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_radios[0]->m_label, Msg(201));
    EXPECT_EQ(window->m_radios[1]->m_label, Msg(200));
    EXPECT_EQ(window->m_radios[0]->m_state, 1);
    EXPECT_EQ(window->m_radios[1]->m_state, 0);
    Click(window->m_x + 84 + 5, window->m_y + 70 + 5);
    EXPECT_EQ(window->m_private, 1);
    EXPECT_EQ(window->m_radios[0]->m_state, 0);
    EXPECT_EQ(window->m_radios[1]->m_state, 1);
    Click(window->m_x + 44 + 5, window->m_y + 70 + 5);
    EXPECT_EQ(window->m_private, 0);
    EXPECT_EQ(window->m_radios[0]->m_state, 1);
}

TEST_F(ChatRoomMakeWndTest, StatusTwentyNineRefusesTheWindowWithALineInRed) {
    // With this status in the list the factory still returns a window, which prints its refusal at
    // once and is gone after the next frame.
    GetClientState().GetPlayerStatusList().Append(PlayerStatusRecord{29});
    for (int32_t id : {UIChatRoomMakeWnd::kWindowId, UIChatRoomChangeWnd::kWindowId}) {
        SCOPED_TRACE(id);
        UIWindow* window = g_windowMgr.MakeWindow(id);
        ASSERT_NE(window, nullptr);
        const int32_t serial = window->GetSerial();
        // Taking the lines also empties the list, so the count of one holds for the second window
        // as well.
        const std::vector<UIWindowMgr::PendingChatLine> lines = g_windowMgr.TakePendingChatLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, Msg(661));
        // Colours keep red in the lowest byte, so 0xFF is pure red.
        EXPECT_EQ(lines[0].colour, 0xFFu);
        NextFrame();
        EXPECT_FALSE(IsOpen(serial));
    }
}

// Room type and private flag run opposite ways: type 0 sets m_private to 1 and puts 0 into the
// public byte of the packet. The list has no entry for a limit of 7, so the text stays at "20 "
// while the packet still carries the room's own 7.
TEST_F(ChatRoomMakeWndTest, TheChangeWindowShowsTheRoomAndRequestsTheChange) {
    struct ChangeCase {
        const char* name;
        ChatRoomInfo room;
        const char* password;
        const char* shownLimit;
        std::vector<uint8_t> packet;
    };
    const ChangeCase cases[] = {
        {"private room of 5",
         {"Old title", 0, 3, 5, 77},
         "pw12",
         "5 ",
         RoomPacket(0xDE, 5, 0, "pw12", "Old title")},
        {"public room of a limit the list lacks",
         {"Hall", 1, 1, 7, 78},
         "",
         "20 ",
         RoomPacket(0xDE, 7, 1, "", "Hall")},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::FakeServerConnection server;
        DialogGameMode mode;
        bool open = false;
        DialogGameMode::Run(mode, [&] {
            ASSERT_NE(g_windowMgr.MakeWindow(kRoomWnd), nullptr);
            auto* window = Open<UIChatRoomChangeWnd>();
            ASSERT_NE(window, nullptr);
            const int32_t serial = window->GetSerial();
            // The room is passed as an address; the case array outlives the call, so the pointer
            // is good while the window reads it.
            window->SendMsg(nullptr, UIChatRoomChangeWnd::kMsgSetRoom, reinterpret_cast<intptr_t>(&c.room));
            EXPECT_EQ(window->m_limitText->GetText(), c.shownLimit + Msg(131));
            EXPECT_EQ(std::string(window->m_titleEdit->GetText()), c.room.title);
            EXPECT_EQ(g_windowMgr.GetFocusEdit(), window->m_titleEdit);
            EXPECT_EQ(window->m_private, c.room.roomType == 0 ? 1 : 0);
            EXPECT_EQ(window->m_radios[1]->m_state, c.room.roomType == 0 ? 1 : 0);
            EXPECT_EQ(window->m_closeButton->m_toolTip, "");
            window->m_passwordEdit->SetText(c.password);
            // The focus is in the title edit at this point, and Return there does the work of OK.
            PressKey(platform::VK_RETURN);
            NextFrame();
            open = IsOpen(serial);
        });
        g_windowMgr.RemoveAllWindows();
        EXPECT_FALSE(open);
        EXPECT_TRUE(mode.boxes.empty());
        ASSERT_EQ(mode.calls.size(), 1u);
        // A change goes to the mode as 44, a new room as 43; in the packets the ids are 0xDE and
        // 0xD5 over the same layout.
        EXPECT_EQ(mode.calls[0].message, 44);
        EXPECT_EQ(mode.calls[0].room.userLimit, c.room.userLimit);
        ASSERT_EQ(server.SentPackets().size(), 1u);
        EXPECT_EQ(server.SentPackets()[0], c.packet);
    }
}

TEST_F(ChatRoomMakeWndTest, BothWindowsDrawTheirTitleOutlinedOverTheBarAndBackground) {
    constexpr uint32_t kBar = 0xFF203040;
    constexpr uint32_t kBack = 0xFF506070;
    // The two bitmaps fill the window exactly, 17 + 103 = 120 rows, so the colour changes between
    // y 16 and y 17. They are written before a window is made, so they are there when it needs
    // them.
    WriteInterfaceBitmap("basic_interface/titlebar_fix.bmp", 280, 17, kBar);
    WriteInterfaceBitmap("basic_interface/chatwin0_bg.bmp", 280, 103, kBack);
    struct DrawCase {
        int32_t id;
        int32_t titleMsg;
    };
    for (const DrawCase& c :
         {DrawCase{UIChatRoomMakeWnd::kWindowId, 125}, DrawCase{UIChatRoomChangeWnd::kWindowId, 126}}) {
        SCOPED_TRACE(c.id);
        UIWindow* window = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(window, nullptr);
        // 280 x 120 at ((800 - 640) / 2 + 185, 300 x 600 / 480).
        EXPECT_EQ(window->m_x, 265);
        EXPECT_EQ(window->m_y, 375);
        EXPECT_EQ(window->m_width, 280);
        EXPECT_EQ(window->m_height, 120);
        // Drops the texts drawn so far, leaving those of the Draw call below.
        TakeTextDraws();
        Draw(*window);
        std::vector<std::string> titleDraws;
        for (const std::string& draw : TakeTextDraws()) {
            // rfind with position 0 is a prefix test. The "@" makes sure that the whole text
            // matches and not just the start of a longer one.
            if (draw.rfind(Msg(c.titleMsg) + "@", 0) == 0) titleDraws.push_back(draw);
        }
        // The order matters: the white copy, one pixel right and down, comes first, so the black
        // title lies on top of it.
        const std::vector<std::string> expected = {Msg(c.titleMsg) + "@9,4#FFFFFF",
                                                   Msg(c.titleMsg) + "@8,3#000000"};
        EXPECT_EQ(titleDraws, expected);
        EXPECT_EQ(Pixel(*window, 200, 0), kBar);
        EXPECT_EQ(Pixel(*window, 200, 16), kBar);
        EXPECT_EQ(Pixel(*window, 200, 17), kBack);
        g_windowMgr.RemoveAllWindows();
    }
}

}  // namespace

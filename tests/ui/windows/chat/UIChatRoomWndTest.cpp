/*
 * Tests the chat room window: size and layout, title line, speaker search, member list and menu,
 * sending, log files and the saved state used for replays. A test talks to the window by messages,
 * often with pointers cast to integers, and reads the result from its children, the chat lines,
 * the temporary client folder or the fake server. What the window asks of the game is seen through
 * InGame, which runs a body under a recording game mode and returns the calls. The window manager,
 * client state and message table are global, so the fixture sets them before the window is made
 * and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "mode/CLoginMode.h"
#include "net/ReplayRecords.h"
#include "platform/ByteStream.h"
#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/TempFolder.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/EditCtrlFixture.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UIChatHisBoxVariants.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/UIChatRoomWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

constexpr int32_t kMenuWnd = 18;
constexpr int32_t kRoomChangeWnd = 30;
constexpr uint32_t kOwnerColour = UIChatRoomWnd::kOwnerColour;

// One message the game mode got, with the texts it pointed at copied while
// they were alive.
struct ModeCall {
    // Which of the fields below mean anything depends on this number; the rest stay empty.
    int message = 0;
    // The first argument as it came. For messages 11, 46 and 47 it is an address, so compare the
    // name instead.
    intptr_t value = 0;
    std::string name;                 // messages 11, 46 and 47
    std::array<std::string, 3> args;  // message 42
};

// The game mode while a test body runs: records what the window sends it.
class RoomGameMode : public CMode {
public:
    explicit RoomGameMode(std::function<void()> body) : m_body(std::move(body)) {}

    // Does its work in one go: the test body runs to its end while this mode is the current one.
    int Run() override {
        m_body();
        // Ends the host's run, so that the Run call in InGame comes back to the test.
        g_modeHost.StopRunning();
        return 1;
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t /*arg3*/,
                     intptr_t /*arg4*/) override {
        ModeCall call{message, arg1, {}, {}};
        // The pointer belongs to the sender and may be dead once the call returns, so the text is
        // copied here; a null pointer leaves the name empty.
        if ((message == 11 || message == 46 || message == 47) && arg1 != 0)
            call.name = reinterpret_cast<const char*>(arg1);
        // Message 42 carries the address of three strings in its second argument, while the first
        // is the chat kind kept in value.
        if (message == 42 && arg2 != 0)
            call.args = *reinterpret_cast<const std::array<std::string, 3>*>(arg2);
        calls.push_back(call);
        return 0;
    }

    std::vector<ModeCall> calls;

private:
    std::function<void()> m_body;
};

// A chat room window made by the factory, its input focused, with the
// language object and the keyboard of the edit-control fixture and a client
// folder of its own. The player is "Me".
class ChatRoomWndTest : public edittest::EditCtrlTest {
protected:
    // The order counts: player name, placement record and message table must all be in place
    // before the factory makes the window at the end. The old values are kept for the destructor.
    ChatRoomWndTest() {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        g_windowMgr.m_chatSendTexts.clear();
        CClientState& state = GetClientState();
        m_savedName = state.m_charName;
        m_savedServiceType = state.m_serviceType;
        m_savedServerType = state.m_serverType;
        state.m_charName = "Me";
        state.m_serviceType = 0;
        state.m_serverType = 0;
        g_windowMgr.GetWindowLayout().chatRoomWnd.SetRect({20, 30, 280, 120});
        // Message i of the table reads "m<i>".
        std::string table;
        // Each entry ends with "#", so the file reads "m0#m1#m2#" and so on. An expected text thus
        // shows at a glance which message id was used.
        for (int32_t id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#";
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), table);
        LoadMsgStringTable();
        m_room = dynamic_cast<UIChatRoomWnd*>(g_windowMgr.MakeWindow(UIChatRoomWnd::kWindowId));
        // The first window made in the run reports its missing bitmaps; the
        // tests look only at the lines that follow.
        g_windowMgr.TakePendingChatLines();
    }
    // Runs while the temporary folder and the file service still exist, as members are destroyed
    // after the destructor body; that is what lets it rewrite and reload the table.
    ~ChatRoomWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        // Replaces the "m<id>" texts, so that later tests in the same program don't meet them.
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), "");
        LoadMsgStringTable();
        CClientState& state = GetClientState();
        state.ClearFriendList();
        state.m_charName = m_savedName;
        state.m_serviceType = m_savedServiceType;
        state.m_serverType = m_savedServerType;
        // The language flag is a global of its own and isn't covered by the saved fields.
        g_isLocalLanguage = 0;
    }

    // Runs `body` while a game mode is current; answers what the mode got.
    std::vector<ModeCall> InGame(const std::function<void()>& body) {
        std::vector<ModeCall> calls;
        // The host makes its mode through this factory, so the recording mode takes the place of
        // the real one. Nothing runs until the Run call below.
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            return std::make_unique<RoomGameMode>([&] {
                body();
                // Copied while the mode is still current, since the host owns it and the records
                // would go with it. This also happens when the body stopped early at a failed
                // ASSERT.
                calls = static_cast<RoomGameMode*>(g_modeHost.GetCurrentMode())->calls;
            });
        });
        g_modeHost.Run(MODE_GAME, "test.rsw");
        // The factory holds references to body and calls, which end with this function, so it must
        // not stay installed.
        g_modeHost.SetModeFactory({});
        g_modeHost.Reset();
        return calls;
    }

    void Send(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) {
        m_room->SendMsg(nullptr, message, a1, a2, a3);
    }
    // Role 0 is the owner; other values are members without the owner's rights.
    void AddMember(const char* name, int32_t role) {
        Send(UIChatRoomWnd::kMsgAddMember, reinterpret_cast<intptr_t>(name), role);
    }
    // The owner "Me" with the members Bob and Amy.
    void FillRoom(int32_t myRole) {
        AddMember("Me", myRole);
        // When the player isn't the owner Bob is, so the room has exactly one owner whatever
        // myRole is.
        AddMember("Bob", myRole == 0 ? 1 : 0);
        AddMember("Amy", 1);
        // Nobody has this name, so neither message adds, removes or changes a member; the list
        // ends up as Amy, Bob, Me.
        Send(UIChatRoomWnd::kMsgRemoveMember, reinterpret_cast<intptr_t>("nobody"));
        Send(UIChatRoomWnd::kMsgSetRole, reinterpret_cast<intptr_t>("nobody"), 0);  // re-lists in name order
    }
    // Goes through the rows by text, since the position of a name depends on whether the list has
    // been sorted yet.
    void Select(const std::string& name) {
        const std::vector<std::string>& rows = m_room->m_memberList->m_items;
        for (size_t row = 0; row < rows.size(); ++row) {
            if (rows[row] == name)
                m_room->m_memberList->SendMsg(nullptr, UIListBox::kMsgSelectRow, static_cast<intptr_t>(row));
        }
        // A failed ASSERT leaves just this helper; the calling test runs on, though it is marked
        // as failed.
        ASSERT_EQ(m_room->GetSelectedMember(), name);
    }
    void SetRoom(const std::string& title, int32_t type, int32_t count, int32_t limit) {
        // The record lives only for this call, so the window has to take a copy. The id 77 is what
        // the saved-state test expects to find again.
        ChatRoomInfo info{title, type, count, limit, 77};
        Send(UIChatRoomWnd::kMsgSetRoom, reinterpret_cast<intptr_t>(&info));
    }
    std::vector<std::string> MenuTexts() const {
        std::vector<std::string> texts;
        for (const MenuEntry& entry : m_room->m_menu) texts.push_back(entry.text);
        return texts;
    }
    // The lines printed in the chat window (or waiting for it) since the last call.
    static std::vector<std::string> PrintedTexts() {
        // A line can be in two places: waiting in the manager, or in the history box of the
        // current tab when the chat window is open. Both are emptied here, so a second call sees
        // new lines only.
        std::vector<std::string> texts;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            texts.push_back(line.text);
        if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd))) {
            if (UIChatHisBox* box = chat->GetHistoryBox(chat->GetCurrentTab())) {
                texts.insert(texts.end(), box->m_items.begin(), box->m_items.end());
                box->ClearItems();
            }
        }
        return texts;
    }

    testkit::ScreenFixture m_screen{800, 600};
    // Owned by the window manager. A test that deletes or remakes the window must go on with a new
    // pointer.
    UIChatRoomWnd* m_room = nullptr;
    // The order of these members matters: the file system needs the folder's path and the service
    // needs the file system. They are built from top to bottom and destroyed the other way round.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_fileService{platform::Services{.files = &m_files}};
    ScopedArchiveSet m_archives;

private:
    std::string m_savedName;
    int32_t m_savedServiceType = 0;
    int32_t m_savedServerType = 0;
};

TEST_F(ChatRoomWndTest, TheFactoryMakesTheWindowAtItsSavedPlaceWithTheInputFocused) {
    ASSERT_NE(m_room, nullptr);
    EXPECT_EQ(m_room->m_placement, &g_windowMgr.GetWindowLayout().chatRoomWnd);
    EXPECT_EQ(m_room->m_width, 280);
    EXPECT_EQ(m_room->m_height, 120);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), m_room->m_input);
    EXPECT_EQ(m_room->m_input->m_maxLength, 70);
    EXPECT_EQ(m_room->m_closeButton->m_id, kCloseButtonId);
    EXPECT_EQ(m_room->m_resizer->m_direction, UIResizer::kBottomRight);

    // A record saved larger is taken in the window's size steps; saving
    // writes the window's rectangle back.
    g_windowMgr.DeleteWindow(UIChatRoomWnd::kWindowId);
    WindowPlacement& record = g_windowMgr.GetWindowLayout().chatRoomWnd;
    // Sizes grow from 280 x 120 in steps of 32. 350 allows two steps, 280 + 64 = 344, and 200
    // allows two as well, 120 + 64 = 184; the remainder is dropped. The position is taken
    // unchanged.
    record.SetRect({40, 50, 350, 200});
    auto* room = dynamic_cast<UIChatRoomWnd*>(g_windowMgr.MakeWindow(UIChatRoomWnd::kWindowId));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->m_width, 344);
    EXPECT_EQ(room->m_height, 184);
    EXPECT_EQ(room->m_x, 40);
    EXPECT_EQ(room->m_y, 50);
    // Writes the size in steps back, so the record no longer holds the 350 x 200 it was given.
    room->SaveInfo();
    EXPECT_EQ(record.Rect(), (PlacementRect{40, 50, 344, 184}));
}

struct SizeCase {
    int32_t requestWidth;
    int32_t requestHeight;
    int32_t width;
    int32_t height;
};

TEST_F(ChatRoomWndTest, TheGripResizesInStepsOf32WithinTheLimitsAndLaysOutTheChildren) {
    // The limits are 280 x 120 and 504 x 376, that is 7 steps wider and 8 higher. A size just
    // short of a step goes down: 343 is 63 above 280, one full step, so 312.
    const SizeCase cases[] = {
        {600, 500, 504, 376}, {290, 130, 280, 120}, {313, 152, 312, 152},
        {100, 50, 280, 120},  {512, 384, 504, 376}, {343, 183, 312, 152},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.requestWidth) + "x" + std::to_string(c.requestHeight));
        Send(UIChatRoomWnd::kMsgResize, UIResizer::kBottomRight, c.requestWidth, c.requestHeight);
        // The member list gets a fifth of the width. At 312 that is 62: the history is 312 - 62 -
        // 3 = 247 wide and the list starts at 312 - 62 - 1 = 249. Integer division makes the order
        // of the terms matter.
        const int32_t w = c.width;
        const int32_t h = c.height;
        EXPECT_EQ(m_room->m_width, w);
        EXPECT_EQ(m_room->m_height, h);
        EXPECT_EQ(m_room->m_resizer->m_x, w - 15);
        EXPECT_EQ(m_room->m_resizer->m_y, h - 15);
        EXPECT_EQ(m_room->m_input->m_width, w - 30);
        EXPECT_EQ(m_room->m_input->m_y, h - 18);
        EXPECT_EQ(m_room->m_history->m_width, w - w / 5 - 3);
        EXPECT_EQ(m_room->m_history->m_height, h - 38);
        EXPECT_EQ(m_room->m_memberList->m_x, w - w / 5 - 1);
        EXPECT_EQ(m_room->m_memberList->m_width, w / 5);
        EXPECT_EQ(m_room->m_closeButton->m_x, w - 14);
        EXPECT_EQ(m_room->m_titleLabel->m_width, w - 30);
    }
    // Another grip direction is not the window's: the size stays.
    Send(UIChatRoomWnd::kMsgResize, UIResizer::kLeft, 600, 500);
    // 312 is what the last case of the table left behind, so the message with the other direction
    // was ignored.
    EXPECT_EQ(m_room->m_width, 312);
}

// Type 0 puts message 89 before the title and type 1 message 90. The first room therefore shows
// "m89abc (3/20)".
TEST_F(ChatRoomWndTest, TheTitleLineShowsTheKindTheTitleUpToTheLineBreakAndTheHeadCount) {
    SetRoom("abc\rdef", 0, 3, 20);
    EXPECT_EQ(m_room->m_titleLabel->GetText(), std::string(MsgStr(89)) + "abc (3/20)");
    // The part after the line break is gone from the window's own record too, not just from the
    // label.
    EXPECT_EQ(m_room->m_room.title, "abc");
    EXPECT_EQ(m_room->m_room.roomId, 77);
    SetRoom("open", 1, 5, 8);
    EXPECT_EQ(m_room->m_titleLabel->GetText(), std::string(MsgStr(90)) + "open (5/8)");
}

struct SpeakerCase {
    // Input and expected answer of one search; an empty speaker means that none was found.
    const char* text;
    int32_t serviceType;
    bool localLanguage;
    const char* speaker;
};

// Needs no window, as the search depends on nothing but its three arguments.
TEST(ChatRoomSpeaker, TheSpeakerIsFoundInTheEnteredLeftAndSpeechForms) {
    const std::string name24(24, 'n');
    // The table below keeps pointers into these strings, so they need names of their own that live
    // to the end of the test.
    const std::string longSpeech = std::string(24, 'x') + " : hi";
    const std::string longEntered = "(" + std::string(25, 'k') + ")님이 입장 하였습니다.";
    // In speech the name is what stands before " :", at a position from 1 to 23. The entered and
    // left forms take it from between the brackets, and an over-long name gives none rather than a
    // cut one. The last three cases show that service type 19 and the local language change the
    // answer only together: then it is the text from " :" on.
    const SpeakerCase cases[] = {
        {"(Kim)님이 입장 하였습니다.", 0, false, "Kim"},
        {"(Kim)님이 퇴장 하였습니다.", 0, false, "Kim"},
        {"Kim : hello", 0, false, "Kim"},
        {longSpeech.c_str(), 0, false, ""},  // " :" at position 24
        {" : hello", 0, false, ""},          // " :" at position 0
        {"no speaker here", 0, false, ""},
        {")님이 입장 하였습니다.", 0, false, ""},
        {longEntered.c_str(), 0, false, ""},  // a name over 24 bytes is dropped
        {"Kim : hello", 19, false, "Kim"},
        {"Kim : hi", 19, true, " : hi"},
        {"Kim : hi", 1, true, "Kim"},
    };
    for (const SpeakerCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindChatRoomSpeaker(c.text, c.serviceType, c.localLanguage), c.speaker);
    }
}

// The speaker is kept beside the line for a later double click. The player's own lines get an
// empty one, since nobody whispers to himself.
TEST_F(ChatRoomWndTest, ChatLinesCarryTheirSpeakerUnlessItIsThePlayerAndAreWrappedToTheWidth) {
    Send(UIChatRoomWnd::kMsgAddLine, reinterpret_cast<intptr_t>("Kim : hello"), 0x123456);
    Send(UIChatRoomWnd::kMsgAddLine, reinterpret_cast<intptr_t>("Me : mine"), 0x10);
    const std::string longLine =
        std::string(20, 'a') + " " + std::string(20, 'b');  // wider than 280*80/640 = 35
    Send(UIChatRoomWnd::kMsgAddLine, reinterpret_cast<intptr_t>(longLine.c_str()), 0x20);

    const UIChatHisBox2& history = *m_room->m_history;
    // One line each for the first two messages and two for the long one, which has 41 characters
    // against a limit of 35.
    ASSERT_EQ(history.m_items.size(), 4u);
    EXPECT_EQ(history.m_items[0], "Kim : hello");
    EXPECT_EQ(history.m_lineExtras[0], "Kim");
    EXPECT_EQ(history.m_lineColours[0], 0x123456u);
    EXPECT_EQ(history.m_lineExtras[1], "");
    // The two parts joined give the whole text back, so wrapping loses nothing, not even the
    // space; the second part has the same colour.
    EXPECT_EQ(history.m_items[2] + history.m_items[3], longLine);
    EXPECT_EQ(history.m_lineColours[3], 0x20u);

    // A double click on a line with a speaker adds the name to the whisper list.
    g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd);
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
    ASSERT_NE(chat, nullptr);
    // Sent directly, as the history box would send it; the name ends up in the chat window, which
    // must be open for this.
    Send(UIChatRoomWnd::kMsgCommand, UIChatRoomWnd::kWhisperNameId, reinterpret_cast<intptr_t>("Kim"));
    EXPECT_EQ(chat->m_whisperNames, std::vector<std::string>{"Kim"});
}

TEST_F(ChatRoomWndTest, TheMemberListKeepsNameOrderAndMarksTheOwner) {
    AddMember("Zed", 0);
    AddMember("Bob", 1);
    // A single addition is appended.
    EXPECT_EQ(m_room->m_memberList->m_items, (std::vector<std::string>{"Zed", "Bob"}));

    // Ownership passes in two messages, one for each member. Either one builds the list anew,
    // which is what brings the names into order.
    Send(UIChatRoomWnd::kMsgSetRole, reinterpret_cast<intptr_t>("Bob"), 0);
    Send(UIChatRoomWnd::kMsgSetRole, reinterpret_cast<intptr_t>("Zed"), 1);
    EXPECT_EQ(m_room->m_memberList->m_items, (std::vector<std::string>{"Bob", "Zed"}));
    // Colours stand in the same order as the rows, so Bob's colour has moved to the top with him.
    EXPECT_EQ(m_room->m_memberList->m_lineColours, (std::vector<uint32_t>{kOwnerColour, 0}));

    // Removing a stranger changes nothing; removing a member re-lists the rest.
    Send(UIChatRoomWnd::kMsgRemoveMember, reinterpret_cast<intptr_t>("Stranger"));
    EXPECT_EQ(m_room->m_members.size(), 2u);
    Send(UIChatRoomWnd::kMsgRemoveMember, reinterpret_cast<intptr_t>("Bob"));
    // The member record and the visible row must go together; the next check looks at the record.
    EXPECT_EQ(m_room->m_memberList->m_items, std::vector<std::string>{"Zed"});
    EXPECT_EQ(m_room->m_members.count("Bob"), 0u);

    // Clears the records as well as the rows, so that a later re-listing can't bring old names
    // back.
    Send(UIChatRoomWnd::kMsgClearMembers);
    EXPECT_TRUE(m_room->m_members.empty());
    EXPECT_TRUE(m_room->m_memberList->m_items.empty());
}

struct MenuCase {
    // Says who the player is in the room, what is selected and which entries the menu must then
    // have. With no expected ids, no menu window may open.
    const char* name;
    int32_t myRole;
    const char* selected;  // "" for none
    int32_t serverType;
    bool bobIsFriend;
    std::vector<int32_t> texts;  // message-table ids, in order
};

// The player's role and the selected row decide the entries. Kicking (127) and handing over the
// room (128) need an owner and another member; the friend entry (358) is missing for someone who
// is a friend already and on server type 3. Settings (126) are the owner's, and saving (312) is
// offered when nothing is selected.
TEST_F(ChatRoomWndTest, TheMemberMenuOffersWhatTheRoleAllows) {
    const MenuCase cases[] = {
        {"owner, other member selected", 0, "Bob", 0, false, {127, 128, 129, 358, 126}},
        {"owner, nothing selected", 0, "", 0, false, {126, 312}},
        {"owner, self selected", 0, "Me", 0, false, {129, 126}},
        {"owner, friend selected", 0, "Bob", 0, true, {127, 128, 129, 126}},
        {"owner, server type 3", 0, "Bob", 3, false, {127, 128, 129, 126}},
        {"member, nothing selected", 1, "", 0, false, {312}},
        {"member, other member selected", 1, "Amy", 0, false, {129, 358}},
        {"member with another role", 2, "Amy", 0, false, {}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Window and client state are shared by all the cases, so members, server type and friends
        // are set again for each.
        Send(UIChatRoomWnd::kMsgClearMembers);
        FillRoom(c.myRole);
        GetClientState().m_serverType = c.serverType;
        GetClientState().ClearFriendList();
        if (c.bobIsFriend) {
            PARTY_MEMBER_RECORD bob;
            bob.m_valid = 1;
            bob.m_name = "Bob";
            GetClientState().AddFriend(bob);
        }
        if (c.selected[0] != '\0') Select(c.selected);

        Send(UIChatRoomWnd::kMsgMemberMenu);
        std::vector<std::string> expected;
        for (int32_t id : c.texts) expected.push_back(MsgStr(id));
        EXPECT_EQ(MenuTexts(), expected);
        EXPECT_EQ(g_windowMgr.IsWindowOpen(kMenuWnd), !expected.empty());
        // Closes the menu, so that an open one in the next case can't be left over from this one.
        g_windowMgr.DeleteWindow(kMenuWnd);
    }
}

// The room has a member, but "Me" isn't among them and so has no role to build a menu from.
TEST_F(ChatRoomWndTest, APlayerWhoIsNotAMemberGetsNoMenu) {
    AddMember("Bob", 0);
    Send(UIChatRoomWnd::kMsgMemberMenu);
    EXPECT_TRUE(m_room->m_menu.empty());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kMenuWnd));
}

// A choice is a position in the menu built just before, here 127, 128, 129, 358, 126. Kicking and
// promoting go through the game mode as messages 47 and 46, the friend request goes straight to
// the server, and the settings entry opens window 30.
TEST_F(ChatRoomWndTest, MenuChoicesKickPromoteBefriendAndOpenTheRoomSettings) {
    FillRoom(0);
    Select("Bob");
    Send(UIChatRoomWnd::kMsgMemberMenu);
    // The choices below count on exactly this menu, so the test stops here if it differs.
    ASSERT_EQ(m_room->m_menu.size(), 5u);

    testkit::FakeServerConnection server;
    const std::vector<ModeCall> calls = InGame([&] {
        Send(UIChatRoomWnd::kMsgMenuChoice, 0);   // kick out
        Send(UIChatRoomWnd::kMsgMenuChoice, 1);   // give owner rights
        Send(UIChatRoomWnd::kMsgMenuChoice, 3);   // register as friend
        Send(UIChatRoomWnd::kMsgMenuChoice, 9);   // no such line
        Send(UIChatRoomWnd::kMsgMenuChoice, -1);  // no such line
        Send(UIChatRoomWnd::kMsgMenuChoice, 4);   // change room settings
    });
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].message, 47);
    EXPECT_EQ(calls[0].name, "Bob");
    EXPECT_EQ(calls[1].message, 46);
    EXPECT_EQ(calls[1].name, "Bob");
    ASSERT_EQ(server.SentPackets().size(), 1u);
    const std::vector<uint8_t>& packet = server.SentPackets()[0];
    // Two bytes of id and a name field of 24, the low byte of the id first.
    ASSERT_EQ(packet.size(), 26u);
    EXPECT_EQ(packet[0] | packet[1] << 8, 0x0202);
    // Reads up to the first zero byte, so the check also shows that one follows the name in its
    // field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(packet.data() + 2)), "Bob");
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kRoomChangeWnd));
}

// Leaving goes through the game mode, which gets message 48 and nothing else.
TEST_F(ChatRoomWndTest, TheCloseButtonLeavesTheRoom) {
    const std::vector<ModeCall> calls = InGame([&] { Send(UIChatRoomWnd::kMsgCommand, kCloseButtonId); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, 48);
}

struct SendCase {
    // One line typed into the input, with all it may set off: a call to the mode, texts handed to
    // the manager, lines printed, and what is left in the input.
    const char* name;
    const char* typed;
    const char* selected;  // "" for none
    int32_t serviceType;
    int32_t modeMessage;  // 0: nothing sent
    intptr_t kind;        // the chat kind of message 42
    const char* whisperTo;
    std::vector<std::string> sendTexts;  // what the manager was given to send
    std::vector<std::string> printed;
    const char* inputAfter;
};

// The first character and the selected row decide the way. "/v 5" goes to the room as kind 11 in
// spite of the selection, plain text goes to the selected member as a whisper, and without one, or
// with the player's own row, it goes to the room as kind 49. Refused text is treated in two ways:
// link tags empty the input, while non-English text stays there to be corrected.
TEST_F(ChatRoomWndTest, EnterSendsTheInputLineToTheRoomOrAsAWhisperToTheSelectedMember) {
    const SendCase cases[] = {
        {"room line", "hello", "", 0, 42, 49, "", {"hello"}, {}, ""},
        {"whisper to the selected member", "psst", "Bob", 0, 11, 0, "Bob", {"psst"}, {}, ""},
        {"a command goes to the room even with a selection", "/v 5", "Bob", 0, 42, 11, "", {}, {}, ""},
        {"the player's own row selected", "hello", "Me", 0, 42, 49, "", {"hello"}, {}, ""},
        {"link tags are refused and the input emptied",
         "<ITEML>x</ITEML>",
         "",
         0,
         0,
         0,
         "",
         {},
         {MsgStr(3042)},
         ""},
        {"non-English text under service type 1", "\xB0\xA1", "", 1, 0, 0, "", {}, {MsgStr(190)}, "\xB0\xA1"},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties and refills the list, which also drops the selection of the case before.
        Send(UIChatRoomWnd::kMsgClearMembers);
        FillRoom(0);
        if (c.selected[0] != '\0') Select(c.selected);
        GetClientState().m_serviceType = c.serviceType;
        g_windowMgr.m_chatSendTexts.clear();
        // The key goes to the edit that has the focus, so it is set again for each case.
        g_windowMgr.SetFocusEdit(m_room->m_input);

        const std::vector<ModeCall> calls = InGame([&] {
            m_room->m_input->SetText(c.typed);
            m_room->m_input->MoveCaretToEnd();
            Key(platform::VK_RETURN);
        });
        EXPECT_EQ(g_windowMgr.m_chatSendTexts, c.sendTexts);
        EXPECT_EQ(PrintedTexts(), c.printed);
        EXPECT_EQ(std::string(m_room->m_input->GetText()), c.inputAfter);
        // A refused line ends its checks here; the focus and history checks below are for lines
        // that were sent.
        if (c.modeMessage == 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].message, c.modeMessage);
        EXPECT_EQ(calls[0].name, c.whisperTo);
        // For a whisper the value is the address of the name, so the kind is compared for message
        // 42 alone.
        if (c.modeMessage == 42) {
            EXPECT_EQ(calls[0].value, c.kind);
        }
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), m_room->m_input);
        // Whatever was sent can be called back from the input's history as it was typed, whispers
        // and commands included.
        ASSERT_FALSE(m_room->m_input->m_history.empty());
        EXPECT_EQ(m_room->m_input->m_history.back(), c.typed);
    }
}

TEST_F(ChatRoomWndTest, AnEmptyInputSendsNothing) {
    // Needs no focus call, because the input has had the focus since the window was made.
    const std::vector<ModeCall> calls = InGame([&] { Key(platform::VK_RETURN); });
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(PrintedTexts().empty());
}

// The slash can't stand in a file name and becomes "_". An existing log isn't overwritten: the
// second save adds a number, so a_b.txt is followed by a_b001.txt.
TEST_F(ChatRoomWndTest, SavingTwiceWritesNumberedLogsNamedAfterTheCleanedTitle) {
    SetRoom("a/b", 1, 1, 2);
    Send(UIChatRoomWnd::kMsgAddLine, reinterpret_cast<intptr_t>("Kim : hello"), 0);
    // The first save comes from the manager's message, the second from the menu below; both take
    // the same way to the file.
    g_windowMgr.SendMsg(UIWindowMgr::kMsgSaveChatRoomLog, nullptr);
    FillRoom(0);
    Send(UIChatRoomWnd::kMsgMemberMenu);
    ASSERT_EQ(MenuTexts(), (std::vector<std::string>{MsgStr(126), MsgStr(312)}));
    // Entry 1 is the save entry, message 312, as the check of the menu texts just showed.
    Send(UIChatRoomWnd::kMsgMenuChoice, 1);

    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("Chat/a_b.txt")), "Kim : hello\r\n");
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("Chat/a_b001.txt")), "Kim : hello\r\n");
    EXPECT_EQ(PrintedTexts(),
              (std::vector<std::string>{"Chat\\a_b.txt is Saved.", "Chat\\a_b001.txt is Saved."}));

    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatRoomReport, nullptr);
    // The report is named after the player, not after the room.
    const std::string report = testkit::ReadDiskFile(m_client.File("Report/Me.txt"));
    // Compares the beginning only: the chat lines come first, and what follows "Key value:" is
    // left open.
    EXPECT_EQ(report.rfind("Kim : hello\r\nKey value:", 0), 0u) << report;
}

TEST_F(ChatRoomWndTest, ASaveThatCannotMakeItsFolderIsSilent) {
    // A file with the folder's name stands in the way, so the folder can't be made; the save then
    // prints no line at all.
    testkit::WriteDiskFile(m_client.File("Chat"), "a file where the folder would go");
    SetRoom("room", 1, 1, 2);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgSaveChatRoomLog, nullptr);
    EXPECT_TRUE(PrintedTexts().empty());
}

// The records of a saved state, as (id, payload) pairs.
std::vector<std::pair<uint16_t, std::string>> Records(const std::vector<uint8_t>& bytes) {
    // Turns the saved bytes into pairs that can be compared at once, order included, so a missing
    // or extra record shows up as well.
    std::vector<std::pair<uint16_t, std::string>> records;
    platform::ByteReader reader(bytes.data(), bytes.size());
    ReplayRecord record;
    // The payload points into the bytes being read, so it is copied with its length; zero bytes
    // inside numbers survive that way.
    while (ReadReplayRecord(reader, record))
        records.emplace_back(record.id,
                             std::string(reinterpret_cast<const char*>(record.payload), record.size));
    return records;
}

std::string Int32Bytes(int32_t value) {
    // Builds a number as the replay writer stores it; the cast keeps the bit pattern of a negative
    // value.
    platform::ByteWriter writer;
    writer.U32(static_cast<uint32_t>(value));
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

// The records stand between the markers 20500 and 20501 in a fixed order: rectangle, title, type,
// head count, limit, id, then members. The owner is written first under an id of its own, the
// others by name. The head count is the 3 from SetRoom, not a count of the list.
TEST_F(ChatRoomWndTest, TheSavedStateHoldsPlacementRoomAndMembersAndNoPassword) {
    SetRoom("Fun", 1, 3, 20);
    FillRoom(0);
    const std::vector<std::pair<uint16_t, std::string>> expected = {
        {20500, ""},
        {20502, Int32Bytes(20) + Int32Bytes(30) + Int32Bytes(280) + Int32Bytes(120)},
        {20503, "Fun"},
        {20505, Int32Bytes(1)},
        {20506, Int32Bytes(3)},
        {20507, Int32Bytes(20)},
        {20508, Int32Bytes(77)},
        {20510, "Me"},
        {20511, "Amy"},
        {20511, "Bob"},
        {20501, ""},
    };
    EXPECT_EQ(Records(m_room->GetSaveData()), expected);
}

// Feeds records in and checks where each one lands: the label, the member list, the placement
// record and the room kept by the game mode. The records 20504 and 20509 must leave no trace.
TEST_F(ChatRoomWndTest, RestoringRebuildsTheRoomAndIgnoresAPasswordRecord) {
    platform::ByteWriter writer;
    WriteReplayMarker(writer, 20500);
    const std::string rect = Int32Bytes(60) + Int32Bytes(70) + Int32Bytes(312) + Int32Bytes(152);
    WriteReplayBytes(writer, 20502, reinterpret_cast<const uint8_t*>(rect.data()), rect.size());
    WriteReplayText(writer, 20503, "Fun\rzone");
    WriteReplayText(writer, 20504, "secret");
    WriteReplayValue(writer, 20505, 0, 4);
    WriteReplayValue(writer, 20506, 2, 4);
    WriteReplayValue(writer, 20507, 9, 4);
    WriteReplayValue(writer, 20508, 41, 4);
    WriteReplayText(writer, 20509, "skipped");
    WriteReplayText(writer, 20510, "Owner");
    WriteReplayText(writer, 20511, "Guest");
    WriteReplayMarker(writer, 20501);
    // Stands behind the end marker, so this name must not appear in the member list checked below.
    WriteReplayText(writer, 20511, "AfterTheEnd");

    // The restore also writes to the live game mode. This one is local, so the pointer is cleared
    // again before the object goes away.
    CGameMode game;
    SetLiveGameMode(&game);
    Send(UIChatRoomWnd::kMsgRestore, reinterpret_cast<intptr_t>(writer.Bytes().data()),
         static_cast<intptr_t>(writer.Size()));
    SetLiveGameMode(nullptr);

    EXPECT_EQ(m_room->m_titleLabel->GetText(), std::string(MsgStr(89)) + "Fun (2/9)");
    EXPECT_EQ(m_room->m_room.roomId, 41);
    // The game mode keeps the title in full, line break included, while the window's label stops
    // at the break.
    EXPECT_EQ(game.m_currentChatRoom.title, "Fun\rzone");
    EXPECT_EQ(game.m_currentChatRoom.userLimit, 9);
    EXPECT_EQ(game.m_currentChatRoom.roomId, 41);
    // Members come back in the order of their records, not by name, and record 20510 is the one
    // that gives the owner's colour.
    EXPECT_EQ(m_room->m_memberList->m_items, (std::vector<std::string>{"Owner", "Guest"}));
    EXPECT_EQ(m_room->m_memberList->m_lineColours, (std::vector<uint32_t>{kOwnerColour, 0}));
    EXPECT_EQ(g_windowMgr.GetWindowLayout().chatRoomWnd.Rect(), (PlacementRect{60, 70, 312, 152}));
    EXPECT_EQ(PrintedTexts(), std::vector<std::string>{MsgStr(64)});

    // The password record was in the input, so its text would be found here if the window had kept
    // it.
    const std::vector<uint8_t> saved = m_room->GetSaveData();
    EXPECT_EQ(std::string(saved.begin(), saved.end()).find("secret"), std::string::npos);
}

TEST_F(ChatRoomWndTest, DamagedRestoreDataChangesNothingItCannotReadAndNeverCrashes) {
    SetRoom("Kept", 1, 1, 5);
    AddMember("Me", 0);
    // The saved state covers placement, room and members, so comparing it shows a change in any of
    // them.
    const std::vector<uint8_t> before = m_room->GetSaveData();

    // Starts with the end marker instead of the start marker, so the title behind it must not be
    // taken.
    platform::ByteWriter wrongStart;
    WriteReplayMarker(wrongStart, 20501);
    WriteReplayText(wrongStart, 20503, "Other");
    platform::ByteWriter cutShort;
    WriteReplayMarker(cutShort, 20500);
    WriteReplayText(cutShort, 20503, "Other");
    cutShort.Bytes().resize(cutShort.Size() - 2);  // the title runs past the data
    // Besides the two built above: a single byte, too short for an id, and the id 20500 (0x5014,
    // low byte first) followed by four 0xFF bytes.
    const std::vector<std::vector<uint8_t>> inputs = {
        wrongStart.Bytes(), cutShort.Bytes(), {0x14}, {0x14, 0x50, 0xFF, 0xFF, 0xFF, 0xFF}};
    for (const std::vector<uint8_t>& input : inputs) {
        Send(UIChatRoomWnd::kMsgRestore, reinterpret_cast<intptr_t>(input.data()),
             static_cast<intptr_t>(input.size()));
        EXPECT_EQ(m_room->GetSaveData(), before);
    }
    g_windowMgr.TakePendingChatLines();

    // Over-long fields are cut to their size.
    platform::ByteWriter longFields;
    WriteReplayMarker(longFields, 20500);
    // Sixteen bytes make the rectangle, and the five behind them must be ignored. The type record
    // below likewise counts with its first four bytes, and the 400-byte title is cut to 259.
    const std::string longRect = Int32Bytes(1) + Int32Bytes(2) + Int32Bytes(300) + Int32Bytes(140) + "extra";
    WriteReplayBytes(longFields, 20502, reinterpret_cast<const uint8_t*>(longRect.data()), longRect.size());
    WriteReplayText(longFields, 20503, std::string(400, 't'));
    WriteReplayText(longFields, 20505, Int32Bytes(1) + "more");
    WriteReplayValue(longFields, 20508, 5, 4);
    WriteReplayText(longFields, 20510, std::string(300, 'o'));
    WriteReplayMarker(longFields, 20501);
    Send(UIChatRoomWnd::kMsgRestore, reinterpret_cast<intptr_t>(longFields.Bytes().data()),
         static_cast<intptr_t>(longFields.Size()));
    EXPECT_EQ(m_room->m_room.title, std::string(259, 't'));
    EXPECT_EQ(m_room->m_room.roomType, 1);
    // The record takes 300 x 140 as it was saved, though that isn't one of the window's size
    // steps.
    EXPECT_EQ(g_windowMgr.GetWindowLayout().chatRoomWnd.Rect(), (PlacementRect{1, 2, 300, 140}));
    // "Me" is gone: readable data replaces the member list instead of adding to it.
    EXPECT_EQ(m_room->m_memberList->m_items, std::vector<std::string>{std::string(259, 'o')});
}

TEST_F(ChatRoomWndTest, ChatLinesOfTheManagerReachTheRoom) {
    // Sent to the manager, not to the window, to show that it passes the text and the colour on.
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatRoomLine, "room line", 0x222222);
    ASSERT_EQ(m_room->m_history->m_items.size(), 1u);
    EXPECT_EQ(m_room->m_history->m_items[0], "room line");
    EXPECT_EQ(m_room->m_history->m_lineColours[0], 0x222222u);
}

}  // namespace

namespace {

TEST_F(ChatRoomWndTest, RefusalsPrintInRedAndSavesInGreen) {
    // With the chat window open, printed lines go into its history box, where their colours can be
    // read.
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd));
    ASSERT_NE(chat, nullptr);
    // Gives the focus back to the room's input, so that Return reaches it and not the chat window.
    g_windowMgr.SetFocusEdit(m_room->m_input);
    InGame([&] {
        m_room->m_input->SetText("<ITEML>x</ITEML>");
        Key(platform::VK_RETURN);
    });
    SetRoom("r", 1, 1, 2);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgSaveChatRoomLog, nullptr);

    std::vector<std::pair<std::string, intptr_t>> lines;
    const UIChatHisBox* box = chat->GetHistoryBox(chat->GetCurrentTab());
    ASSERT_NE(box, nullptr);
    // Rows and colours are two lists of the same order, so one index fits both. 255 is full red in
    // the lowest byte and 65280, 0xFF00, full green in the next.
    for (size_t i = 0; i < box->m_items.size(); ++i) lines.emplace_back(box->m_items[i], box->m_lineColours[i]);
    const std::vector<std::pair<std::string, intptr_t>> expected = {{MsgStr(3042), 255},
                                                                    {"Chat\\r.txt is Saved.", 65280}};
    EXPECT_EQ(lines, expected);
}

}  // namespace

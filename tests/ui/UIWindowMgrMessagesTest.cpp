/*
 * Sends chat, whisper and window messages to the global window manager and checks the windows,
 * lines and packets that come out. The messages go through SendMsg with a text pointer and up to
 * three further values, while whispers, sub-chat windows, whisper names and refreshes use direct
 * calls. Chat lines wait in a queue inside the manager until a chat window exists, so whether a
 * test makes that window before or after sending decides where its lines end up. The manager, the
 * client state and the replay manager are shared by the tests, so the fixture sets what they rely
 * on beforehand and cleans up afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "app/CClientState.h"
#include "app/MainWindow.h"
#include "net/CReplayMgr.h"
#include "platform/PosixFileSystem.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/controls/UIChatHisBoxVariants.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/basic/UICandidateWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/chat/UISubChatHisWnd.h"
#include "ui/windows/chat/UIWhisperWnd.h"

namespace {

// Expected positions and line breaks depend on the values set here: the 800 x 600 screen, the 280
// x 120 whisper record at (100, 100) and the text advance of 6. Changing one of them means working
// the expected numbers out again.
class UIWindowMgrMessagesTest : public ::testing::Test {
protected:
    UIWindowMgrMessagesTest() {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        g_windowMgr.GetWindowLayout().whisperWnd.SetRect({100, 100, 280, 120});
        m_rasterizer.advance = 6;  // a 60-byte line fits the chat window's box
        CClientState& state = GetClientState();
        // The chat window takes its default tab (every kind of line).
        state.m_chatTabList.clear();
        state.m_detachedChatList.clear();
        // The old options must be read before the lines below overwrite them, because the
        // destructor writes them back into the shared client state.
        m_savedShow = state.m_isShowWhisperWnd;
        m_savedShowFriend = state.m_isShowWhisperWnd_Friend;
        m_savedSound = state.m_isPlayWhisperOpenSound;
        state.m_isShowWhisperWnd = 1;
        // With both options on, a whisper opens a window for friends and strangers alike; the
        // auto-open test turns them off one at a time.
        state.m_isShowWhisperWnd_Friend = 1;
        state.m_isPlayWhisperOpenSound = 0;
    }
    ~UIWindowMgrMessagesTest() override {
        // The members are destroyed after this body has run, so the windows go while the screen,
        // the files and the rasterizer they use still exist.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        CClientState& state = GetClientState();
        state.ClearFriendList();
        state.m_isShowWhisperWnd = m_savedShow;
        state.m_isShowWhisperWnd_Friend = m_savedShowFriend;
        state.m_isPlayWhisperOpenSound = m_savedSound;
        // Put back here and not at the end of the replay test, so a playback setting cannot reach
        // a later test and swallow its chat lines.
        CReplayMgr::GetInstance().SetSpeedMode(1);
        CReplayMgr::GetInstance().m_options[CReplayMgr::kOptionChat] = 0;
    }

    static UINewChatWnd& MakeChatWnd() {
        auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd));
        // EXPECT_NE is used because the ASSERT macros of gtest return without a value and do not
        // compile in a function that returns a reference.
        EXPECT_NE(chat, nullptr);
        return *chat;
    }

    // Taking the lines empties the queue, so a second call returns just the lines that came in
    // between.
    static std::vector<std::string> PendingTexts() {
        std::vector<std::string> texts;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            texts.push_back(line.text);
        return texts;
    }

    testkit::ScreenFixture m_screen{800, 600};
    // Whispers look for their sound in the client folder: an empty one.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    // The chat and whisper windows measure the lines they wrap.
    testkit::FakeTextRasterizer m_rasterizer;
    // Declared last because it holds the addresses of m_files and m_rasterizer. Members are
    // destroyed in reverse order, so the services are withdrawn before the objects they point to.
    testkit::ScopedServices m_fileService{platform::Services{.files = &m_files, .text = &m_rasterizer}};

private:
    int32_t m_savedShow = 0;
    int32_t m_savedShowFriend = 0;
    int32_t m_savedSound = 0;
};

TEST_F(UIWindowMgrMessagesTest, ChatLinesWaitWrappedUntilTheChatWindowTakesThemOver) {
    // The line has 60 + 1 + 60 = 121 characters. At 6 pixels each one half takes 360 pixels and
    // the whole 726, so it breaks at the space, which stays at the end of the first piece.
    const std::string longLine = std::string(60, 'a') + " " + std::string(60, 'b');
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, longLine.c_str(), 0xFF, 3);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, "NO MSG");

    // The window has to come after the two messages: with a chat window open, "NO MSG" would be
    // dropped and not kept.
    UINewChatWnd& chat = MakeChatWnd();
    // Before the chat window exists "NO MSG" is kept like any line, in white;
    // the window shows the waiting lines in its tab when it is made.
    const UIChatHisBox* box = chat.GetHistoryBox(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_items, (std::vector<std::string>{std::string(60, 'a') + " ", std::string(60, 'b'), "NO MSG"}));
    // Both pieces of the wrapped line carry its colour, so the colours stay in step with the
    // items: two of 0xFF and one white.
    EXPECT_EQ(box->m_lineColours, (std::vector<uint32_t>{0xFF, 0xFF, UIWindowMgr::kColourWhite}));
    // The lines were moved, not copied. Were they still queued, the next chat window would show
    // them a second time.
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());

    // With the chat window: "No Msg" and "NO MSG" show nothing; lines pass
    // their colour (0 is white), kind and speaker's name; the second chat
    // list's lines are not shown in the chat window.
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, "No Msg", 0xFF);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, "NO MSG", 0xFF);
    const char* speaker = "Anna";
    // The speaker's name travels as a pointer inside an integer argument, so the string has to
    // stay alive during the call.
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, "hello", 0, 4, reinterpret_cast<intptr_t>(speaker));
    g_windowMgr.SendMsg(UIWindowMgr::kMsgSecondChatLine, "second", 0xC8C8FF, 3);
    // Three lines from before plus "hello" make four; the two empty notices and the second list's
    // line add nothing. The check is an ASSERT because the next lines read index 3.
    ASSERT_EQ(box->m_items.size(), 4u);
    EXPECT_EQ(box->m_items[3], "hello");
    EXPECT_EQ(box->m_lineColours[3], UIWindowMgr::kColourWhite);
    EXPECT_STREQ(box->GetLineExtra(3), "Anna");
    // The second list's line has not fallen back into the queue either, although the chat window
    // does not show it.
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());
}

TEST_F(UIWindowMgrMessagesTest, ReplayPlaybackShowsChatOnlyWithItsChatOption) {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    // Speed mode 6 counts as playback here. The test also needs the chat option at 0, the value
    // the fixture's destructor leaves behind.
    replay.SetSpeedMode(6);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, "hidden");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kChatWnd));

    replay.m_options[CReplayMgr::kOptionChat] = 1;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, "shown");
    // Just "shown" is waiting: the line sent while the option was off was dropped for good, and
    // turning the option on does not bring it back.
    EXPECT_EQ(PendingTexts(), std::vector<std::string>{"shown"});
}

TEST_F(UIWindowMgrMessagesTest, ShowChatWindowMakesItShowsItOnTopAndTellsIt) {
    testkit::RecordingWindows windows;
    // The layout starts at 0, so the 1 checked below can come only from the message.
    g_windowMgr.GetWindowLayout().chatWndShow = 0;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().chatWndShow, 1);

    // The window is hidden, covered by another one and set to level 0, so that each check after
    // the second message sees something the message had to change.
    chat->SetShow(0);
    windows.Open(30);
    // Told that it is shown, a chat window at level 0 opens its tabs (level 1).
    chat->SetSizeLevel(0);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
    EXPECT_EQ(chat->m_isShown, 1);
    // The window list runs from bottom to top, so its last entry is the topmost window.
    EXPECT_EQ(g_windowMgr.GetWindowList().back(), chat);
    EXPECT_EQ(chat->GetSizeLevel(), 1);
    g_windowMgr.HideChatWindow();
    // Hiding keeps the window object, which is why it can still be read here.
    EXPECT_EQ(chat->m_isShown, 0);
}

// Messages that only pass a request on to an open window.
struct ForwardCase {
    int message;
    int32_t windowId;
    // The number the window receives, which is checked apart from the number given to the manager:
    // kMsgLoadingProgress must arrive as 17.
    int32_t windowMessage;
};

TEST_F(UIWindowMgrMessagesTest, RequestsReachTheirWindowOnlyWhenItIsOpen) {
    const ForwardCase cases[] = {
        {UIWindowMgr::kMsgLoadingProgress, UIWindowMgr::kLoadingWnd, 17},
        {UIWindowMgr::kMsgChatRoomLine, UIWindowMgr::kChatRoomWnd, 37},
    };
    const char* text = "text";
    for (const ForwardCase& c : cases) {
        SCOPED_TRACE(c.message);
        // A new recorder for each case starts with an empty log, so the count of one message below
        // belongs to this case alone.
        testkit::RecordingWindows windows;
        EXPECT_EQ(g_windowMgr.SendMsg(c.message, text, 5), 0);  // nothing open: dropped
        EXPECT_TRUE(windows.log.messages.empty());
        windows.Open(c.windowId);
        g_windowMgr.SendMsg(c.message, text, 5);
        ASSERT_EQ(windows.log.messages.size(), 1u);
        EXPECT_EQ(windows.log.messages[0].message, c.windowMessage);
        // Addresses are compared, not characters: the window must get the very pointer that was
        // sent.
        EXPECT_EQ(windows.log.messages[0].values[0], reinterpret_cast<intptr_t>(text));
        // The window is closed before its recorder goes out of scope, and the next case again
        // starts with nothing open.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIWindowMgrMessagesTest, TheChatWindowSavesItsLogAndTheCandidateWindowOpensAndCloses) {
    MakeChatWnd();
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, "kept", 0xFF);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgSaveChatLog, nullptr);
    // m_files works on the temporary client folder, so the log is written there. The lookup takes
    // the path with a backslash, also on a POSIX system.
    EXPECT_TRUE(m_files.Exists("Chat\\Chat_General.txt"));

    // The candidate page travels in the text argument, as the window procedure sends it.
    CandidatePage page;
    page.texts[0] = "first";
    // The count tells the window how many texts to take, so it has to match the entries filled in
    // above.
    page.countOnPage = 1;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowCandidates, reinterpret_cast<const char*>(&page));
    auto* candidates = dynamic_cast<UICandidateWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kCandidateWnd));
    ASSERT_NE(candidates, nullptr);
    EXPECT_EQ(candidates->m_count, 1);
    EXPECT_EQ(candidates->m_candidates[0], "first");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgCloseCandidates, nullptr);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kCandidateWnd));
}

TEST_F(UIWindowMgrMessagesTest, WhispersFromThreeNamesCascadeTheirWindows) {
    UINewChatWnd& chat = MakeChatWnd();
    const char* names[] = {"Anna", "Bert", "Cleo"};
    // The result 1 means that a window took the whisper; the auto-open test below gets 0 when the
    // options keep it shut.
    for (const char* name : names) EXPECT_EQ(g_windowMgr.OnWhisperReceived(name, "hi", 0xFF, 0), 1);

    // Each new window stands 17 further right and down. The third ends at 134 + 280 = 414 and 134
    // + 120 = 254, well inside the screen, so the cascade does not start over.
    const int32_t expected[] = {100, 117, 134};
    for (int i = 0; i < 3; ++i) {
        UIWhisperWnd* window = g_windowMgr.GetWhisperWnd(names[i]);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_x, expected[i]);
        EXPECT_EQ(window->m_y, expected[i]);
        EXPECT_EQ(window->m_width, 280);
        EXPECT_EQ(window->m_height, 120);
        // The whisper windows share one id, so an id cannot tell them apart; GetWhisperWnd finds
        // them by name.
        EXPECT_EQ(window->m_id, UIWindowMgr::kWhisperWndId);
        // With 0 as the last argument the title is the bare name. The friend test passes 7 and
        // gets a longer title.
        EXPECT_EQ(window->m_title, names[i]);
        // The three windows point at the same layout record, not at copies of it.
        EXPECT_EQ(window->m_placement, &g_windowMgr.GetWindowLayout().whisperWnd);
        // A line of the partner (any kind but the player's own) in the partner's colour.
        EXPECT_EQ(window->m_history->m_items, std::vector<std::string>{"hi"});
        EXPECT_EQ(window->m_history->m_lineColours, std::vector<uint32_t>{UIWhisperWnd::kPartnerLineColour});
    }
    // Receiving a whisper also adds its sender to the chat window's name list, in the order of
    // arrival.
    EXPECT_EQ(chat.m_whisperNames, (std::vector<std::string>{"Anna", "Bert", "Cleo"}));

    // A second whisper goes to the open window, which comes to the top.
    const size_t windowCount = g_windowMgr.GetWindowList().size();
    EXPECT_EQ(g_windowMgr.OnWhisperReceived("Anna", "again", 0xFF, 0), 1);
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), windowCount);
    EXPECT_EQ(g_windowMgr.GetWindowList().back(), g_windowMgr.GetWhisperWnd("Anna"));
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Anna")->m_history->m_items,
              (std::vector<std::string>{"hi", "again"}));
    EXPECT_EQ(g_windowMgr.SendMsg(UIWindowMgr::kMsgOpenWhisperWnd, "Anna"), 0);

    // Message 154 reaches every whisper window, which lays its kept lines out
    // again; closing one forgets it.
    for (const char* name : names) g_windowMgr.GetWhisperWnd(name)->m_history->m_items.clear();
    g_windowMgr.SendMsg(UIWindowMgr::kMsgWhisperName, "resolved");
    for (const char* name : names) EXPECT_FALSE(g_windowMgr.GetWhisperWnd(name)->m_history->m_items.empty());
    g_windowMgr.RemoveWindowNow(g_windowMgr.GetWhisperWnd("Bert"));
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Bert"), nullptr);
}

TEST_F(UIWindowMgrMessagesTest, WhisperWindowsThatWouldLeaveTheScreenStartAtTheCascadeOffset) {
    // 520 is the last x that keeps a 280-wide window on the 800-wide screen.
    g_windowMgr.GetWindowLayout().whisperWnd.SetRect({520, 100, 280, 120});
    g_windowMgr.OnWhisperReceived("Anna", "hi", 0xFF, 0);
    // Bert would start at 520 + 17 = 537 and end at 537 + 280 = 817, past 800. Both coordinates
    // start over, although 117 + 120 = 237 would still fit the height.
    g_windowMgr.OnWhisperReceived("Bert", "hi", 0xFF, 0);
    // The first opens at the record; 17 further right the second would leave
    // the screen, so it goes to (17, 17).
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Anna")->m_x, 520);
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Anna")->m_y, 100);
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Bert")->m_x, 17);
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Bert")->m_y, 17);
}

TEST_F(UIWindowMgrMessagesTest, AWhisperRecordOffTheScreenIsResetBeforeTheWindowsCascade) {
    // Here the record itself does not fit: 600 + 280 = 880 is past the right edge of 800.
    g_windowMgr.GetWindowLayout().whisperWnd.SetRect({600, 100, 280, 120});
    g_windowMgr.OnWhisperReceived("Anna", "hi", 0xFF, 0);
    g_windowMgr.OnWhisperReceived("Bert", "hi", 0xFF, 0);
    // The shared record is rewritten, not just the position of one window; its size stays. The
    // cascade then counts from the new place, so Bert stands at 0 + 17 and 347 + 17 = 364.
    EXPECT_EQ(g_windowMgr.GetWindowLayout().whisperWnd.Rect(), (PlacementRect{0, 347, 280, 120}));
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Anna")->m_x, 0);
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Anna")->m_y, 347);
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Bert")->m_x, 17);
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Bert")->m_y, 364);
}

TEST_F(UIWindowMgrMessagesTest, WhisperSubtitlesAndTheAutoOpenOptions) {
    CClientState& state = GetClientState();
    PARTY_MEMBER_RECORD friendRecord;
    friendRecord.m_valid = 1;
    // The record is given a name but no account number, so it is the name that makes the sender of
    // the whispers below a friend.
    friendRecord.m_name = "Pal";
    state.AddFriend(friendRecord);

    // A friend with only the non-friend option on opens no window.
    state.m_isShowWhisperWnd_Friend = 0;
    EXPECT_EQ(g_windowMgr.OnWhisperReceived("Pal", "hi", 0xFF, 7), 0);
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Pal"), nullptr);

    state.m_isShowWhisperWnd_Friend = 1;
    EXPECT_EQ(g_windowMgr.OnWhisperReceived("Pal", "hi", 0xFF, 7), 1);
    UIWhisperWnd* window = g_windowMgr.GetWhisperWnd("Pal");
    ASSERT_NE(window, nullptr);
    // rfind with position 0 succeeds only at the start of the string, so this tests the prefix.
    // The text between the brackets is not compared.
    EXPECT_EQ(window->m_title.rfind("Pal  (", 0), 0u) << window->m_title;
    // The ending is 8 characters long: the bracket, two spaces and the five of the face.
    EXPECT_EQ(window->m_title.substr(window->m_title.size() - 8), ")  *^_^*");
    EXPECT_EQ(window->m_accountCode, CClientState::MakeNumberCode(7));

    // With the non-friend option off a stranger's whisper opens nothing.
    state.m_isShowWhisperWnd = 0;
    // The friend option is still on, so the stranger is turned away by the non-friend option
    // alone.
    EXPECT_EQ(g_windowMgr.OnWhisperReceived("Stranger", "hi", 0xFF, 8), 0);
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Stranger"), nullptr);
}

TEST_F(UIWindowMgrMessagesTest, SubChatWindowsAreMadeOncePerIndex) {
    // A position of -1 and a size of 0 ask for the defaults, which are 300 x 95 at (120, 140) for
    // this window.
    UISubChatHisWnd* window = g_windowMgr.OpenSubChatWnd(2, -1, -1, 0, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetIndex(), 2);
    EXPECT_EQ(window->m_width, 300);
    EXPECT_EQ(window->m_height, 95);
    EXPECT_EQ(window->m_x, 120);
    EXPECT_EQ(window->m_y, 140);

    window->SetShow(0);
    const size_t windowCount = g_windowMgr.GetWindowList().size();
    // An index that is already open gives back the same window and shows it again. The new
    // position is ignored: x stays 120, not 5.
    EXPECT_EQ(g_windowMgr.OpenSubChatWnd(2, 5, 5, 100, 100), window);
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), windowCount);
    EXPECT_EQ(window->m_isShown, 1);
    EXPECT_EQ(window->m_x, 120);

    g_windowMgr.CloseSubChatWnd(2);
    EXPECT_EQ(g_windowMgr.GetSubChatWnd(2), nullptr);
    // The index is free as soon as the window is closed, but the window list is counted after an
    // input pass, which finishes the removal. `window` must not be used from here on.
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), windowCount - 1);

    // Off-screen values fall back: a width above the screen is 300, a y
    // below it 100.
    UISubChatHisWnd* other = g_windowMgr.OpenSubChatWnd(3, 50, 900, 1000, 50);
    EXPECT_EQ(other->m_width, 300);
    // A height of 50 fits the screen and is kept, although it is below the default of 95.
    EXPECT_EQ(other->m_height, 50);
    EXPECT_EQ(other->m_y, 100);
    EXPECT_EQ(g_windowMgr.GetSubChatWnd(3), other);
}

TEST_F(UIWindowMgrMessagesTest, WhisperNamesAreAddedOnceAndKeepTheCurrentIndex) {
    UINewChatWnd& chat = MakeChatWnd();
    g_windowMgr.AddWhisperName("Anna");
    g_windowMgr.AddWhisperName("Bert");
    // A name already in the list is not added again, and the index stays on the first name.
    g_windowMgr.AddWhisperName("Anna");
    EXPECT_EQ(chat.m_whisperNames, (std::vector<std::string>{"Anna", "Bert"}));
    EXPECT_EQ(chat.m_whisperNameIndex, 0);
    // The chosen name is put into the whisper-name input.
    EXPECT_STREQ(chat.GetInput(1)->GetText(), "Anna");

    // Keeping a name moves the index past the end only when it was at the last name.
    g_windowMgr.KeepWhisperName("Cleo");
    EXPECT_EQ(chat.m_whisperNameIndex, 0);
    // The list holds Anna, Bert and Cleo, so 3 is one past the last name. Dora makes it four
    // names, and the index follows the end to 4.
    chat.m_whisperNameIndex = 3;
    g_windowMgr.KeepWhisperName("Dora");
    EXPECT_EQ(chat.m_whisperNameIndex, 4);
    g_windowMgr.KeepWhisperName("Anna");
    EXPECT_EQ(chat.m_whisperNames.size(), 4u);
    // A null name is ignored.
    g_windowMgr.AddWhisperName(nullptr);
    EXPECT_EQ(chat.m_whisperNames.size(), 4u);
}

TEST_F(UIWindowMgrMessagesTest, ResetChatInputEmptiesTheChatLineAndReappliesTheNameLine) {
    UINewChatWnd& chat = MakeChatWnd();
    UIEditCtrl* line = chat.GetInput(0);
    UIEditCtrl* names = chat.GetInput(1);
    line->SetText("typed");
    names->SetText("Anna");

    // The focus decides what the reset does: with the name input focused both texts stay, and with
    // the chat line focused that line is emptied.
    g_windowMgr.SetFocusEdit(names);
    g_windowMgr.ResetChatInput();
    EXPECT_STREQ(names->GetText(), "Anna");
    EXPECT_STREQ(line->GetText(), "typed");

    g_windowMgr.SetFocusEdit(line);
    g_windowMgr.ResetChatInput();
    EXPECT_STREQ(line->GetText(), "");
}

TEST_F(UIWindowMgrMessagesTest, NamePacketCarriesTheNameInA24ByteField) {
    // Has to exist before the first call, since the packets are read back from it.
    testkit::FakeServerConnection server;
    g_windowMgr.SendNamePacket("Anna");
    const std::string longName(30, 'x');
    g_windowMgr.SendNamePacket(longName.c_str());
    const auto& sent = server.SentPackets();
    ASSERT_EQ(sent.size(), 2u);
    // 2 leading bytes and a 24-byte name make 26. The zeros behind "Anna" are part of the packet,
    // so a short name must arrive padded.
    std::vector<uint8_t> expected(26, 0);
    expected[0] = 0x02;
    expected[1] = 0x02;
    std::copy_n("Anna", 4, expected.begin() + 2);
    EXPECT_EQ(sent[0], expected);
    // Of the 30 characters the first 24 fill the field to its end and the other 6 are cut off; no
    // zero byte closes the name.
    std::fill(expected.begin() + 2, expected.end(), 'x');
    EXPECT_EQ(sent[1], expected);
}

TEST_F(UIWindowMgrMessagesTest, RefreshesAndBroadcastsReachTheirWindows) {
    testkit::RecordingWindows windows;
    windows.Open(61);
    windows.Open(237);
    // Windows 30 and 31 differ in the frame flag: the broadcast and the cancel reach 30, while 31
    // gets nothing.
    windows.Open(30).frameWnd = true;
    windows.Open(31);
    g_windowMgr.RefreshGuildWindows();
    g_windowMgr.RefreshClanWindow();
    g_windowMgr.RefreshRouletteWindow();
    g_windowMgr.BroadcastFrameMsg(33, 4);
    g_windowMgr.CancelTopWindows();
    std::vector<std::pair<int32_t, int32_t>> seen;
    // Just the window and the message number are kept, so the arguments, such as the 4 of the
    // broadcast, are not checked.
    for (const auto& received : windows.log.messages) seen.emplace_back(received.windowId, received.message);
    // The order counts as well: the entries must follow the order of the calls above. The roulette
    // refresh leaves no entry.
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{61, 60}, {237, 60}, {30, 33}, {30, 1}}));
}

}  // namespace

/*
 * Tests the whisper window: sending typed lines, resizing, paging, line colours, the popup menu,
 * saving the log, the caption and the remembered placement. A typed line goes from the focused
 * input through the Return key to the window, which whispers it, passes it to the game mode as a
 * command, or handles or refuses it itself. Each outcome is watched at its own end: the fake
 * server's packets, the recorded mode calls, the send history and the lines printed to the chat
 * window. The window manager and the client state are global, so the fixture empties or restores
 * what it touches.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "resource/CArchiveSet.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/EditCtrlFixture.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/controls/UIChatHisBoxVariants.h"
#include "ui/controls/UIResizer.h"
#include "ui/windows/chat/ChatDialogGameMode.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/chat/UIWhisperWnd.h"

namespace {

using chatdialogtest::DialogGameMode;

// The id under which the popup menu window is looked up once a menu has been opened.
constexpr int32_t kWhisperTestMenuWnd = 18;

// The whisper packet 0x0096: u16 length, the name in 24 bytes, the text with its NUL.
std::vector<uint8_t> WhisperPacket(const std::string& name, const std::string& text) {
    // 28 is 2 bytes of packet id, 2 of length and 24 of name, and the extra 1 is the closing NUL.
    // "hello" gives 28 + 5 + 1 = 34. The length goes out low byte first.
    const uint16_t length = static_cast<uint16_t>(28 + text.size() + 1);
    std::vector<uint8_t> packet = {0x96, 0x00, static_cast<uint8_t>(length),
                                   static_cast<uint8_t>(length >> 8)};
    // A shorter name is filled up with zeros; a name of 24 bytes or more is cut there and has no
    // NUL of its own.
    for (size_t i = 0; i < 24; ++i) packet.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
    packet.insert(packet.end(), text.begin(), text.end());
    packet.push_back(0);
    return packet;
}

// A whisper window with "Bob" opened through the window manager, its input
// focused, on an 800 x 600 screen; the player is "Me" and every message
// text reads "m<id>".
class WhisperWndTest : public edittest::EditCtrlTest {
protected:
    WhisperWndTest() {
        // Windows, waiting chat lines and sent texts left by an earlier test would show up in this
        // one's results.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        g_windowMgr.m_chatSendTexts.clear();
        CClientState& state = GetClientState();
        // Saved because the client state outlives the test; the destructor puts both values back.
        m_savedName = state.m_charName;
        m_savedServiceType = state.m_serviceType;
        state.m_charName = "Me";
        state.m_serviceType = 0;
        // 280 x 120 is also the smallest size the grip allows, so windows open at their minimum.
        g_windowMgr.GetWindowLayout().whisperWnd.SetRect({20, 30, 280, 120});
        std::string table;
        // Each entry ends with '#', so MsgStr(190) reads "m190" and an expected text shows which
        // message was used.
        for (int32_t id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#";
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), table);
        LoadMsgStringTable();
        // The command table is built once and kept for later tests, since the client state is
        // shared.
        if (state.m_chatCommandTable.empty()) state.InitChatCommandTables();
    }
    ~WhisperWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        // An emptied table is written and loaded so that the "m<id>" texts do not reach other
        // tests.
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), "");
        LoadMsgStringTable();
        CClientState& state = GetClientState();
        // The popup menu test adds a friend, which would otherwise change the menus of later
        // tests.
        state.ClearFriendList();
        state.m_charName = m_savedName;
        state.m_serviceType = m_savedServiceType;
    }

    static UIWhisperWnd* Open(const char* name, const char* code = nullptr) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgOpenWhisperWnd, name, 0, reinterpret_cast<intptr_t>(code));
        UIWhisperWnd* window = g_windowMgr.GetWhisperWnd(name);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void. The result may therefore be null, and callers check it before use.
        EXPECT_NE(window, nullptr);
        // The first window made in the run reports its missing bitmaps.
        g_windowMgr.TakePendingChatLines();
        return window;
    }
    // The lines printed in the chat window (or waiting for it) since the
    // last call, each followed by its colour.
    static std::vector<std::string> PrintedLines() {
        std::vector<std::string> lines;
        // Waiting lines come first, followed by those already in the chat window. Both sources are
        // emptied, so a second call returns only what was printed in between.
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            lines.push_back(line.text + "#" + std::to_string(line.colour));
        // The chat window's first tab takes every kind of line.
        auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
        // There may be no chat window at all, in which case the waiting lines are the whole
        // result.
        if (UIChatHisBox* box = chat != nullptr ? chat->GetHistoryBox(0) : nullptr) {
            for (size_t line = 0; line < box->m_storedTexts.size(); ++line)
                lines.push_back(box->m_storedTexts[line] + "#" + std::to_string(box->m_storedColours[line]));
            // The three lists are parallel, one element per line, and have to be cleared together
            // to stay in step.
            box->m_storedTexts.clear();
            box->m_storedColours.clear();
            box->m_storedExtras.clear();
        }
        return lines;
    }
    static std::vector<std::string> PrintedTexts() {
        std::vector<std::string> texts;
        // Cuts at the last '#', the one before the colour, so a '#' inside the text survives:
        // "m190#255" becomes "m190".
        for (const std::string& line : PrintedLines()) texts.push_back(line.substr(0, line.rfind('#')));
        return texts;
    }
    // The Return key goes to whichever edit has the focus, so the focus is set first; with several
    // windows open the line could otherwise be sent from another one.
    void TypeAndSend(UIWhisperWnd& window, const std::string& line) {
        g_windowMgr.SetFocusEdit(window.m_input);
        window.m_input->SetText(line.c_str());
        window.m_input->MoveCaretToEnd();
        Key(platform::VK_RETURN);
    }

    testkit::ScreenFixture m_screen{800, 600};
    ScopedArchiveSet m_archives;

private:
    std::string m_savedName;
    int32_t m_savedServiceType = 0;
};

struct WhisperSendCase {
    const char* name;
    std::string typed;
    int32_t serviceType;
    int32_t modeMessage;  // 0: nothing reaches the mode
    intptr_t kind;        // message 42's command kind
    std::vector<std::string> sendTexts;
    std::vector<std::string> printed;
    std::vector<uint8_t> packet;  // empty: none
    bool closes;
};

TEST_F(WhisperWndTest, ALineIsWhisperedToThePartnerACommandGoesToTheGameMode) {
    // An outcome shows in several fields at once. A whisper fills sendTexts and packet and reaches
    // the mode as message 11; a command reaches it as message 42 with its kind and leaves both
    // empty; a refused line only prints a message.
    const WhisperSendCase cases[] = {
        {"a whisper", "hello", 0, 11, 0, {"hello"}, {}, WhisperPacket("Bob", "hello"), false},
        {"an unknown command is never whispered", "/zzz hi", 0, 42, 3, {}, {}, {}, false},
        {"a known command", "/where", 0, 42, 9, {}, {}, {}, false},
        {"blocking a name", "/ex Joe", 0, 42, 17, {}, {}, {}, false},
        {"/q closes the window", "/q", 0, 0, 0, {}, {}, {}, true},
        {"a typed link tag is refused", "<ITEML>x</ITEML>", 0, 0, 0, {}, {MsgStr(3042)}, {}, false},
        {"non-English text under service type 1", "\xB0\xA1", 1, 0, 0, {}, {MsgStr(190)}, {}, false},
        {"the same text elsewhere",
         "\xB0\xA1",
         0,
         11,
         0,
         {"\xB0\xA1"},
         {},
         WhisperPacket("Bob", "\xB0\xA1"),
         false},
        {"an empty line", "", 0, 0, 0, {}, {}, {}, false},
        {"a line longer than the input is cut at 70 bytes",
         std::string(90, 'z'),
         0,
         11,
         0,
         {std::string(70, 'z')},
         {},
         WhisperPacket("Bob", std::string(70, 'z')),
         false},
    };
    for (const WhisperSendCase& c : cases) {
        SCOPED_TRACE(c.name);
        GetClientState().m_serviceType = c.serviceType;
        g_windowMgr.m_chatSendTexts.clear();
        // Server and mode are made anew for each case, so the counts of packets and calls below
        // belong to this line alone.
        testkit::FakeServerConnection server;
        DialogGameMode mode;
        bool open = false;
        DialogGameMode::Run(mode, [&] {
            UIWhisperWnd* window = Open("Bob");
            // A failed ASSERT leaves only the lambda, not the test; open then stays false.
            ASSERT_NE(window, nullptr);
            // The window may be gone after "/q", so its serial is noted while the pointer is valid
            // and used for the lookup afterwards.
            const int32_t serial = window->GetSerial();
            TypeAndSend(*window, c.typed);
            g_windowMgr.ProcessInput();
            open = g_windowMgr.FindWindowBySerial(serial) != nullptr;
        });
        // Without this, the next case would find this window for "Bob" instead of making a new
        // one.
        g_windowMgr.RemoveAllWindows();
        EXPECT_EQ(open, !c.closes);
        EXPECT_EQ(g_windowMgr.m_chatSendTexts, c.sendTexts);
        // Reading the lines also empties them, so one case's messages do not appear in the next.
        EXPECT_EQ(PrintedTexts(), c.printed);
        if (c.modeMessage == 0) {
            EXPECT_TRUE(mode.calls.empty());
        } else {
            // ASSERT, because the lines below index the first call.
            ASSERT_EQ(mode.calls.size(), 1u);
            EXPECT_EQ(mode.calls[0].message, c.modeMessage);
            if (c.modeMessage == 11) {
                EXPECT_EQ(mode.calls[0].text, "Bob");
            }
            if (c.modeMessage == 42) {
                EXPECT_EQ(mode.calls[0].a1, c.kind);
            }
            if (c.kind == 17) {
                // For "/ex Joe" the command word is split off and the name arrives as the first
                // argument.
                EXPECT_EQ(mode.calls[0].args[0], "Joe");
            }
        }
        if (c.packet.empty()) {
            EXPECT_TRUE(server.SentPackets().empty());
        } else {
            ASSERT_EQ(server.SentPackets().size(), 1u);
            EXPECT_EQ(server.SentPackets()[0], c.packet);
        }
    }
}

TEST_F(WhisperWndTest, TheGripResizesOnThe32PixelGridAndLaysOutTheChildren) {
    UIWhisperWnd* window = Open("Bob");
    ASSERT_NE(window, nullptr);
    // Opening the window puts the focus into its input, so a reply can be typed at once.
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), window->m_input);
    EXPECT_EQ(window->m_input->m_maxLength, 70);
    struct ResizeCase {
        int32_t w, h, expectedW, expectedH;
    };
    // Sizes round down to 280 + 32n by 120 + 32n, held between 280 x 120 and 504 x 376. 343 x 183
    // is one pixel short of the second step both ways and gives 312 x 152; 300 x 100 is raised to
    // the minimum height.
    for (const ResizeCase& c :
         {ResizeCase{600, 400, 504, 376}, ResizeCase{300, 100, 280, 120}, ResizeCase{343, 183, 312, 152}}) {
        SCOPED_TRACE(c.w);
        // 7 stands for the bottom-right corner, the one the grip drags.
        window->SendMsg(nullptr, UIWhisperWnd::kMsgResize, 7, c.w, c.h);
        const int32_t w = c.expectedW;
        const int32_t h = c.expectedH;
        EXPECT_EQ(window->m_width, w);
        EXPECT_EQ(window->m_height, h);
        // At 312 x 152 the grip stands at (297, 137), the input is 282 wide at y 134 and the
        // history is 310 x 114.
        EXPECT_EQ(window->m_resizer->m_x, w - 15);
        EXPECT_EQ(window->m_resizer->m_y, h - 15);
        EXPECT_EQ(window->m_input->m_width, w - 30);
        EXPECT_EQ(window->m_input->m_y, h - 18);
        EXPECT_EQ(window->m_history->m_width, w - 2);
        EXPECT_EQ(window->m_history->m_height, h - 38);
        EXPECT_EQ(window->m_history->m_x, 1);
        EXPECT_EQ(window->m_history->m_y, 17);
        EXPECT_EQ(window->m_closeButton->m_x, w - 14);
        ASSERT_TRUE(g_windowMgr.GetWindowRect(window).has_value());
        // The window manager's own rectangle has to follow the new size as well.
        EXPECT_EQ(g_windowMgr.GetWindowRect(window)->width, w);
    }
    // Another corner than the bottom-right one is ignored.
    window->SendMsg(nullptr, UIWhisperWnd::kMsgResize, 3, 600, 400);
    // Still the width from the last case; a resize that was accepted would have given 504.
    EXPECT_EQ(window->m_width, 312);
}

TEST_F(WhisperWndTest, PageKeysPageTheHistoryOnlyOnceItHoldsMoreThanItShows) {
    UIWhisperWnd* window = Open("Bob");
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIWhisperWnd::kMsgAddLine, reinterpret_cast<intptr_t>("only line"), 0);
    ASSERT_EQ(window->m_history->m_scrollable, 0);
    window->SendMsg(nullptr, UIWhisperWnd::kMsgPageDown);
    // One line fits, so there is nothing to page and the view stays at the top.
    EXPECT_EQ(window->m_history->m_topLine, 0);

    // Twenty lines overflow the 82-pixel history of the smallest window.
    for (int32_t n = 0; n < 20; ++n) {
        const std::string line = "line " + std::to_string(n);
        window->SendMsg(nullptr, UIWhisperWnd::kMsgAddLine, reinterpret_cast<intptr_t>(line.c_str()), 0);
    }
    ASSERT_NE(window->m_history->m_scrollable, 0);
    // Adding lines leaves the view on the newest ones. Paging up and then down has to come back to
    // exactly this line, so paging down stops at the end.
    const int32_t bottom = window->m_history->m_topLine;
    window->SendMsg(nullptr, UIWhisperWnd::kMsgPageUp);
    const int32_t pagedUp = window->m_history->m_topLine;
    EXPECT_LT(pagedUp, bottom);
    window->SendMsg(nullptr, UIWhisperWnd::kMsgPageDown);
    EXPECT_EQ(window->m_history->m_topLine, bottom);
}

TEST_F(WhisperWndTest, LinesTakeTheirColourByKindAndLinkLinesStayWhole) {
    UIWhisperWnd* window = Open("Bob");
    ASSERT_NE(window, nullptr);
    auto add = [&](const std::string& text, intptr_t kind) {
        window->SendMsg(nullptr, UIWhisperWnd::kMsgAddLine, reinterpret_cast<intptr_t>(text.c_str()), kind);
    };
    // The third argument selects a colour and is not used as the colour itself: 0x7800 is shown in
    // 0xFFFF and 0x222222 in 0xE8DDB6.
    add("Me : hi", 0x7800);
    add("Bob : yo", 0x222222);
    EXPECT_EQ(window->m_history->m_items, (std::vector<std::string>{"Me : hi", "Bob : yo"}));
    EXPECT_EQ(window->m_history->m_lineColours, (std::vector<uint32_t>{0xFFFF, 0xE8DDB6}));

    // 278 pixels of 6-pixel characters hold 46 or fewer: a 120-character line wraps.
    add(std::string(120, 'w'), 0x222222);
    // Two lines were there already, and 120 characters at 46 or fewer per row need at least three
    // more.
    EXPECT_GT(window->m_history->m_items.size(), 3u);
    const size_t before = window->m_history->m_items.size();
    const std::string link = "Bob : <ITEML>" + std::string(100, 'i') + "</ITEML>";
    add(link, 0x222222);
    // The link line is longer than a row as well, yet adds exactly one item; wrapping would split
    // its tag.
    EXPECT_EQ(window->m_history->m_items.size(), before + 1);
    // m_items counts rows after wrapping, m_storedTexts counts lines as they were added: two short
    // ones, the wrapped one and the link make four.
    EXPECT_EQ(window->m_history->m_storedTexts.size(), 4u);
    window->SendMsg(nullptr, UIWhisperWnd::kMsgAddLine, 0, 0);  // no text: nothing
    EXPECT_EQ(window->m_history->m_storedTexts.size(), 4u);
}

TEST_F(WhisperWndTest, ThePopupMenuOffersTheFriendRequestOnlyForStrangersAndItsFirstEntrySaves) {
    // A friend is recognised by name: this record makes "Pal" one, while "Bob" stays a stranger.
    PARTY_MEMBER_RECORD friendRecord;
    friendRecord.m_valid = 1;
    friendRecord.m_name = "Pal";
    GetClientState().AddFriend(friendRecord);
    UIWhisperWnd* stranger = Open("Bob");
    UIWhisperWnd* pal = Open("Pal");
    ASSERT_NE(stranger, nullptr);
    ASSERT_NE(pal, nullptr);

    // Opening a menu reports to the running game mode, so the messages are sent inside Run and the
    // calls checked after it.
    DialogGameMode mode;
    DialogGameMode::Run(mode, [&] {
        stranger->SendMsg(nullptr, UIWhisperWnd::kMsgOpenMenu);
        EXPECT_EQ(stranger->m_menu.size(), 2u);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(kWhisperTestMenuWnd));
        pal->SendMsg(nullptr, UIWhisperWnd::kMsgOpenMenu);
    });
    ASSERT_EQ(stranger->m_menu.size(), 2u);
    EXPECT_EQ(stranger->m_menu[0].text, MsgStr(312));
    EXPECT_EQ(stranger->m_menu[0].command, UIWhisperWnd::kMenuSaveLog);
    EXPECT_EQ(stranger->m_menu[1].text, MsgStr(358));
    EXPECT_EQ(stranger->m_menu[1].command, UIWhisperWnd::kMenuAddFriend);
    ASSERT_EQ(pal->m_menu.size(), 1u);
    EXPECT_EQ(pal->m_menu[0].command, UIWhisperWnd::kMenuSaveLog);
    ASSERT_EQ(mode.calls.size(), 2u);
    // Each opened menu sends the mode message 101 with the partner's name, in the order of
    // opening.
    EXPECT_EQ(mode.calls[0].message, 101);
    EXPECT_EQ(mode.calls[0].text, "Bob");
    EXPECT_EQ(mode.calls[1].text, "Pal");

    stranger->SendMsg(nullptr, UIWhisperWnd::kMsgAddLine, reinterpret_cast<intptr_t>("Bob : yo"), 0x222222);
    // The argument is the index of the chosen menu entry; only index 0 saves, so no file may exist
    // after this.
    stranger->SendMsg(nullptr, UIWhisperWnd::kMsgNotify, 1);  // the friend request entry: no save
    EXPECT_FALSE(std::filesystem::exists(m_client.File("Whisper/Bob.txt")));
    g_windowMgr.NotifyWhisperWnd("Bob");  // index 0: save
    // The file holds the lines as they were added, each ended with a carriage return and a line
    // feed.
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("Whisper/Bob.txt")), "Bob : yo\r\n");
}

// '?' and ':' become '_' in the file name only; the saved text keeps the partner's real name.
TEST_F(WhisperWndTest, SavesGoToNumberedFilesNamedAfterTheCleanedPartnerName) {
    UIWhisperWnd* window = Open("a?b:c");
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIWhisperWnd::kMsgAddLine, reinterpret_cast<intptr_t>("a?b:c : hi"), 0x222222);
    DialogGameMode mode;
    DialogGameMode::Run(mode, [&] {
        // Each save takes the next free name, first without a number and then with 001 and 002, so
        // an earlier log is not overwritten.
        for (int i = 0; i < 3; ++i) TypeAndSend(*window, "/savechat");
    });
    // The window handles "/savechat" itself, so unlike other commands it does not reach the game
    // mode.
    EXPECT_TRUE(mode.calls.empty());
    for (const char* file : {"Whisper/a_b_c.txt", "Whisper/a_b_c001.txt", "Whisper/a_b_c002.txt"})
        EXPECT_EQ(testkit::ReadDiskFile(m_client.File(file)), "a?b:c : hi\r\n") << file;
    EXPECT_EQ(PrintedTexts(),
              (std::vector<std::string>{"Whisper\\a_b_c.txt is Saved.", "Whisper\\a_b_c001.txt is Saved.",
                                        "Whisper\\a_b_c002.txt is Saved."}));
}

TEST_F(WhisperWndTest, TheCaptionShowsTheTitleAndCodeAndADoubleClickOnTheStripCopiesTheCode) {
    UIWhisperWnd* plain = Open("Bob");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetCaption(), "With  Bob");
    // There is no code to copy, so even a double click on the strip leaves the clipboard unset.
    plain->OnLBtnDblClk(20, 5);
    EXPECT_FALSE(m_clipboard.text.has_value());

    UIWhisperWnd* coded = Open("Kim", "AB12");
    ASSERT_NE(coded, nullptr);
    EXPECT_EQ(coded->GetCaption(), "With  Kim [AB12]");
    coded->OnLBtnDblClk(20, 30);  // below the title strip
    EXPECT_FALSE(m_clipboard.text.has_value());
    // Row 16 is the last one of the title strip, as the history begins at y 17.
    coded->OnLBtnDblClk(20, 16);
    EXPECT_EQ(m_clipboard.text, "AB12");
    EXPECT_EQ(PrintedLines(),
              std::vector<std::string>{"C-Code copied to clipboard#" + std::to_string(0x64FFFF)});

    // A caption longer than its 128-byte buffer is cut.
    coded->m_title = std::string(200, 't');
    // The title alone is longer than the buffer; one of its 128 bytes is taken by the closing NUL,
    // which leaves 127.
    EXPECT_EQ(coded->GetCaption().size(), 127u);

    m_rasterizer.draws.clear();
    coded->m_title = "Kim";
    // m_title was changed directly, so the window is marked for redrawing before its surface is
    // updated.
    coded->Invalidate();
    coded->UpdateSurface(1);
    ASSERT_FALSE(m_rasterizer.draws.empty());
    EXPECT_EQ(m_rasterizer.draws[0].x, 10);
    EXPECT_EQ(m_rasterizer.draws[0].y, 3);
    EXPECT_EQ(m_rasterizer.draws[0].colour & 0xFFFFFF, 0xFFFFFFu);
    // The separator above the input line and the frame, in 0xC0C0C0.
    const CDCBitmap* surface = coded->GetSurface();
    // Pixels lie row by row, so the index is y * width + x; the mask drops the top byte before the
    // colours are compared.
    auto pixel = [&](int32_t x, int32_t y) {
        return surface->GetPixels()[static_cast<size_t>(y * surface->GetWidth() + x)] & 0xFFFFFF;
    };
    // The separator lies 20 pixels above the bottom edge, just over the input, which starts 18
    // above it.
    EXPECT_EQ(pixel(100, coded->m_height - 20), 0xC0C0C0u);
    EXPECT_EQ(pixel(100, 0), 0xC0C0C0u);
    EXPECT_EQ(pixel(0, 60), 0xC0C0C0u);
}

TEST_F(WhisperWndTest, AnOpenPartnerWindowIsLeftAsItIsAndClosingRecordsThePlacement) {
    UIWhisperWnd* window = Open("Bob");
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIWhisperWnd::kMsgResize, 7, 343, 183);
    window->Move(40, 50);
    // Asking again for a partner whose window is open returns 0 and makes no second window; size
    // and place stay as the user left them.
    EXPECT_EQ(g_windowMgr.SendMsg(UIWindowMgr::kMsgOpenWhisperWnd, "Bob"), 0);
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Bob"), window);
    EXPECT_EQ(window->m_width, 312);

    window->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWhisperWnd("Bob"), nullptr);
    // Closing writes the place and the snapped size, 312 x 152 and not the 343 x 183 asked for.
    // All whisper windows share this one record, whoever the partner is.
    EXPECT_EQ(g_windowMgr.GetWindowLayout().whisperWnd.Rect(), (PlacementRect{40, 50, 312, 152}));
    // The next partner's window opens where the last one closed, at its size.
    UIWhisperWnd* next = Open("Kim");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_x, 40);
    EXPECT_EQ(next->m_width, 312);
    EXPECT_EQ(next->m_height, 152);
}

}  // namespace

/*
 * Checks the note window in its two uses: as help text wrapped into lines, and as an editor for
 * the player's notes kept in SaveData/Notes.txt. The tests put their text into the message table
 * or the notes file first and then open the note through g_windowMgr, because a note that is
 * already open is handed back as it is. The window manager is shared global state, so tests that
 * open several notes clear the windows in between. Results are read from the controls' fields, the
 * drawn pixels and the file on disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "platform/VirtualKeys.h"
#include "support/DiskFiles.h"
#include "support/HotKeyScript.h"
#include "support/SourceTree.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/guild/PlayerNotesFile.h"
#include "ui/windows/guild/UINoteWnd.h"
#include "ui/windows/guild/UINoteWnd_Scroll.h"
#include "ui/windows/guild/UIStaticText_LF.h"

namespace notewndtest {

constexpr int32_t kShopHelpText = 3221;
// The note looks for a window registered under this id and stands beside it; with none open it is
// centred.
constexpr int32_t kVendingShopMakeWnd = 41;
constexpr int32_t kNotesBehavior = 230;

// The note's text is 358 - 35 - 13 = 310 pixels wide: 51 characters of the
// test rasterizer's 6 pixels.
constexpr size_t kCharsPerLine = 51;

// A window that notes the presses handed to it.
class PressCatcher final : public UIWindow {
public:
    void OnLBtnDown(int32_t x, int32_t y) override { downs.push_back({x, y}); }
    void OnLBtnUp(int32_t x, int32_t y) override { ups.push_back({x, y}); }
    void OnWheel(int32_t delta) override { wheels.push_back(delta); }
    // Coordinates as the handler got them, so a test can see what shift was added on the way. The
    // defaulted comparison lets whole lists of presses be compared.
    struct Point {
        int32_t x;
        int32_t y;
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> downs;
    std::vector<Point> ups;
    std::vector<int32_t> wheels;
};

class UINoteWndTest : public itemwndtest::ItemWindowTest {
protected:
    // The table has to be on disk before LoadMsgStringTable reads it, and both steps come before
    // the note is opened.
    void UseShopHelp(const std::string& text) {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{kShopHelpText, text}}));
        LoadMsgStringTable();
    }
    static UINoteWnd* OpenNote() { return dynamic_cast<UINoteWnd*>(g_windowMgr.MakeWindow(UINoteWnd::kWindowId)); }
    std::string NotesOnDisk() const { return testkit::ReadDiskFile(m_client.File("SaveData/Notes.txt")); }
    void WriteNotes(const std::string& text) { testkit::WriteDiskFile(m_client.File("SaveData/Notes.txt"), text); }
    static std::vector<std::string> ShownBoxTexts() {
        std::vector<std::string> texts;
        for (UIWindow* window : g_windowMgr.GetWindowList())
            if (auto* box = dynamic_cast<UIMessageBox*>(window)) texts.push_back(box->m_shownText);
        return texts;
    }
};

// ---- The note as the vending-shop setup opens it ----

TEST_F(UINoteWndTest, ANewNoteShowsTheShopHelpWrappedIntoLinesOfTwelvePixels) {
    // 51 characters fill one line of 12 pixels, 52 spill into a second for 24, and 20 x 51 = 1020
    // give 20 lines, 240 pixels.
    const struct {
        size_t characters;
        int32_t height;
    } cases[] = {
        {kCharsPerLine, 12},
        {kCharsPerLine + 1, 24},
        {20 * kCharsPerLine, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.characters);
        // Without this the open note of the round before would come back with its old text.
        g_windowMgr.RemoveAllWindows();
        UseShopHelp(std::string(c.characters, 'a'));
        UINoteWnd* note = OpenNote();
        ASSERT_NE(note, nullptr);
        const UIStaticText_LF* text = note->GetScrollArea()->m_text;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), std::string(c.characters, 'a'));
        EXPECT_EQ(text->m_width, 310);
        EXPECT_EQ(text->m_height, c.height);
    }
}

TEST_F(UINoteWndTest, TheNoteStandsBesideTheShopSetupOrInTheMiddle) {
    UINoteWnd* centred = OpenNote();
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->m_width, 358);
    EXPECT_EQ(centred->m_height, 275);
    EXPECT_EQ(centred->m_x, (800 - 358) / 2);
    EXPECT_EQ(centred->m_y, (600 - 275) / 2);
    // Making it again while it is open gives the same note.
    EXPECT_EQ(OpenNote(), centred);
    g_windowMgr.RemoveAllWindows();

    // A plain window takes the part of the shop setup: its place, its width and the registered id
    // are enough for the note to line up with it.
    auto* shop = new UIWindow();
    shop->Create(300, 260);
    shop->Move(20, 40);
    g_windowMgr.AddWindow(shop);
    g_windowMgr.RegisterWindow(kVendingShopMakeWnd, shop);
    UINoteWnd* beside = OpenNote();
    ASSERT_NE(beside, nullptr);
    // The left edge is the shop's right edge, 320, plus a gap of 5; the tops line up.
    EXPECT_EQ(beside->m_x, 20 + 300 + 5);
    EXPECT_EQ(beside->m_y, 40);
}

TEST_F(UINoteWndTest, TheWheelScrollsALongNoteTwelvePixelsANotch) {
    // Twenty lines make 240 pixels of text, more than the area shows, so there is something to
    // scroll.
    UseShopHelp(std::string(20 * kCharsPerLine, 'a'));
    UINoteWnd* note = OpenNote();
    ASSERT_NE(note, nullptr);
    UINoteWnd_Scroll* area = note->GetScrollArea();
    // Through the text: it hands the wheel to the area.
    area->m_text->OnWheel(-120);
    EXPECT_EQ(area->m_scrollY, 12);
    area->m_text->OnWheel(-120);
    EXPECT_EQ(area->m_scrollY, 24);
    area->OnWheel(120);
    EXPECT_EQ(area->m_scrollY, 12);
    // The bars stay hidden.
    EXPECT_EQ(area->m_vBar->m_isShown, 0);

    g_windowMgr.RemoveAllWindows();
    // One short line fits the area, so a notch down leaves the offset at 0.
    UseShopHelp("short");
    note = OpenNote();
    ASSERT_NE(note, nullptr);
    note->GetScrollArea()->OnWheel(-120);
    EXPECT_EQ(note->GetScrollArea()->m_scrollY, 0);
}

TEST_F(UINoteWndTest, PressesOnTheTextReachTheNoteMovedByTheAreasPlace) {
    PressCatcher note;
    auto* area = new UINoteWnd_Scroll(100, 80);
    note.AddChild(area);
    auto* text = new UIStaticText_LF();
    text->Create(80, 12);
    area->AddScrollChild(text);
    // The handlers are called on the text itself, with text coordinates. The test sets no place
    // for the area, so the shift of 23 and 27 comes from the classes under test: (4, 5) arrives as
    // (27, 32).
    text->OnLBtnDown(4, 5);
    text->OnLBtnUp(6, 7);
    EXPECT_EQ(note.downs, (std::vector<PressCatcher::Point>{{4 + 23, 5 + 27}}));
    EXPECT_EQ(note.ups, (std::vector<PressCatcher::Point>{{6 + 23, 7 + 27}}));
}

TEST_F(UINoteWndTest, TheCardIsWhiteWithCutCornersAGreyOutlineAndALightField) {
    UseShopHelp("");
    UINoteWnd* note = OpenNote();
    ASSERT_NE(note, nullptr);
    Draw(*note);
    EXPECT_EQ(Pixel(*note, 0, 0), controltest::kKey);
    EXPECT_TRUE(SameColour(Pixel(*note, 5, 5), 0xFFFFFF));
    EXPECT_TRUE(SameColour(Pixel(*note, 2, 100), 0xC8C8C8));
    EXPECT_TRUE(SameColour(Pixel(*note, 10, 100), 0xF7F7F7));
    // Below the field, left of the close button: white again.
    EXPECT_TRUE(SameColour(Pixel(*note, 20, 275 - 20), 0xFFFFFF));
}

TEST_F(UINoteWndTest, TheCloseButtonClosesTheNote) {
    UINoteWnd* note = OpenNote();
    ASSERT_NE(note, nullptr);
    // Click takes screen coordinates: the button starts at (290, 249) inside the note, and 30 and
    // 8 more land within it.
    Click(note->m_x + 358 - 68 + 30, note->m_y + 275 - 26 + 8);
    Frame({});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UINoteWnd::kWindowId));
}

// ---- The player's own notes ----

TEST_F(UINoteWndTest, TheNotesKeyOpensTheNotesAndClosingSavesWhatWasTyped) {
    WriteNotes("buy arrows\r\n");
    // The key binding comes from the sample client's own script, so changing Alt+N there breaks
    // this test.
    testkit::InstallHotKeyScript(testkit::ReadDiskFile(
        testkit::SourcePath("tools/sample-client/data/LuaFiles514/Lua Files/HotKey.lua")));
    // Alt has to be held while the key is translated. It is released again below because the
    // keyboard state is shared beyond this test.
    platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, true);
    ASSERT_EQ(g_windowMgr.TranslateHotKey('N', 0), UIWindowMgr::kHotKeyKey);
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), kNotesBehavior);
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, false);

    auto* note = dynamic_cast<UINoteWnd*>(g_windowMgr.GetWindow(UINoteWnd::kWindowId));
    ASSERT_NE(note, nullptr);
    ASSERT_NE(note->GetNotesEdit(), nullptr);
    EXPECT_STREQ(note->GetNotesEdit()->GetText(), "buy arrows\r\n");
    note->GetNotesEdit()->SetText("buy arrows\r\nsell apples");

    // The same key closes the note and saves.
    EXPECT_TRUE(g_windowMgr.RunBehavior(kNotesBehavior));
    Frame({});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UINoteWnd::kWindowId));
    // The file holds the text byte for byte: the line break stays CR LF and nothing is added at
    // the end.
    EXPECT_EQ(NotesOnDisk(), "buy arrows\r\nsell apples");
}

TEST_F(UINoteWndTest, WithoutANotesFileTheNoteStartsEmptyAndMakesTheFolder) {
    ASSERT_TRUE(g_windowMgr.RunBehavior(kNotesBehavior));
    auto* note = dynamic_cast<UINoteWnd*>(g_windowMgr.GetWindow(UINoteWnd::kWindowId));
    ASSERT_NE(note, nullptr);
    ASSERT_NE(note->GetNotesEdit(), nullptr);
    EXPECT_STREQ(note->GetNotesEdit()->GetText(), "");
    note->GetNotesEdit()->SetText("first note");
    note->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    // Read without running a frame, so the save must happen while the close message is handled.
    // Nothing in this test makes the folder either; saving has to.
    EXPECT_EQ(NotesOnDisk(), "first note");
}

TEST_F(UINoteWndTest, ADamagedNotesFileIsToldAndLeftAsItIs) {
    const struct {
        const char* what;
        // A string with its own length, since the first case has a zero byte inside: 9 + 1 + 7 =
        // 17. Built from the bare literal it would end at the zero and become an ordinary notes
        // file.
        std::string bytes;
    } cases[] = {
        {"a zero byte", std::string("shop list\0garbage", 17)},
        {"too long for the note", std::string(PlayerNotesFile::kMaxBytes + 1, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also clears the message box of the round before, which would spoil the count of one
        // below.
        g_windowMgr.RemoveAllWindows();
        WriteNotes(c.bytes);
        ASSERT_TRUE(g_windowMgr.RunBehavior(kNotesBehavior));
        auto* note = dynamic_cast<UINoteWnd*>(g_windowMgr.GetWindow(UINoteWnd::kWindowId));
        ASSERT_NE(note, nullptr);
        // No edit control is made, so the player cannot type over notes that were not read.
        EXPECT_EQ(note->GetNotesEdit(), nullptr);
        const std::vector<std::string> boxes = ShownBoxTexts();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("Notes.txt"), std::string::npos) << boxes[0];
        // The note shows why instead of the notes.
        ASSERT_NE(note->GetScrollArea()->m_text, nullptr);
        EXPECT_EQ(note->GetScrollArea()->m_text->GetText(), boxes[0]);
        note->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
        Frame({});
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(UINoteWnd::kWindowId));
        EXPECT_EQ(NotesOnDisk(), c.bytes);
    }
}

TEST_F(UINoteWndTest, NotesThatCannotBeWrittenKeepTheNoteOpen) {
    // A file where the notes folder should be: nothing can be saved.
    testkit::WriteDiskFile(m_client.File("SaveData"), "not a folder");
    ASSERT_TRUE(g_windowMgr.RunBehavior(kNotesBehavior));
    auto* note = dynamic_cast<UINoteWnd*>(g_windowMgr.GetWindow(UINoteWnd::kWindowId));
    ASSERT_NE(note, nullptr);
    ASSERT_NE(note->GetNotesEdit(), nullptr);
    note->GetNotesEdit()->SetText("keep me");
    note->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    Frame({});
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UINoteWnd::kWindowId));
    // A failed save must not lose what was typed: the note stays open with its text.
    EXPECT_STREQ(note->GetNotesEdit()->GetText(), "keep me");
    ASSERT_EQ(ShownBoxTexts().size(), 1u);
    EXPECT_NE(ShownBoxTexts()[0].find("not saved"), std::string::npos);
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("SaveData")), "not a folder");
}

}  // namespace notewndtest

/*
 * Drives the candidate, composition and key-stroke windows from outside: the factory makes each
 * one, SendMsg feeds it, and the checks read its size, its recorded text draws and its pixels. The
 * language kind is a global setting that decides the layout from creation on, so a test sets it
 * before it opens a window. Lists and strings travel through SendMsg as pointers cast to integers.
 * A draw check first discards the recorded texts, then draws, then takes the new ones, so that
 * only that one drawing is compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "framework/CLanguage.h"
#include "support/FakeTextInput.h"
#include "support/InterfaceBitmaps.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/windows/basic/UICandidateWnd.h"
#include "ui/windows/basic/UICompositionWnd.h"
#include "ui/windows/basic/UIKeyStrokeWnd.h"

namespace {

// Three different colours, so that a pixel check tells which chip painted the spot.
constexpr uint32_t kImeChipInside = 0xFF102030;
constexpr uint32_t kImeChipBorder = 0xFF405060;
constexpr uint32_t kImeChipSelection = 0xFF708090;

// A language object whose reading is four fixed two-byte symbols.
class FixedReadingLanguage final : public CLanguage {
public:
    std::string GetReadingText() override { return "\xA3\xB8\xA3\xB9\xA3\xBA\xA3\xBB"; }
};

// Candidate, composition and key-stroke windows made by the factory on an
// 800 x 600 screen; the fake rasterizer's characters are 6 pixels wide.
class InputMethodWndTest : public controltest::ControlTest {
protected:
    // The chip file is written before a test opens its window. The m_screen member is already
    // built when this body runs.
    InputMethodWndTest() {
        WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                      testkit::ColorChipFile(
                          {{2, 2, kImeChipInside}, {22, 2, kImeChipBorder}, {6, 2, kImeChipSelection}}));
    }

    // Call this before Open: a Korean list starts at 292 x 34 and a Japanese one at 120 x 212, so
    // the kind already counts when the window is made.
    static void SetLanguageKind(int32_t kind) { GetLanguageSettings().languageKind = kind; }

    template <typename Window>
    Window* Open() {
        // The cast gives null when the factory returns nothing or another type. gtest's fatal
        // assertions need a void function, so this only records the failure, and the callers stop
        // with ASSERT_NE before they use the pointer.
        auto* window = dynamic_cast<Window*>(g_windowMgr.MakeWindow(Window::kWindowId));
        EXPECT_NE(window, nullptr);
        return window;
    }

    // A page of `texts` with the selection at `selection`, page `page` of `lastPage`.
    static CandidatePage Page(const std::vector<std::string>& texts, int32_t selection, int32_t page,
                              int32_t lastPage) {
        CandidatePage candidates;
        // Slots are filled from 0 by index, so a caller must not pass more texts than a page
        // holds; the longest list here has nine. countOnPage tells the window how many slots
        // count.
        for (size_t i = 0; i < texts.size(); ++i) candidates.texts[i] = texts[i];
        candidates.indexOnPage = selection;
        candidates.page = page;
        candidates.lastPage = lastPage;
        candidates.countOnPage = static_cast<int32_t>(texts.size());
        return candidates;
    }
    static void SendPage(UIWindow& window, const CandidatePage& page) {
        // Only the address is sent. The tests pass a temporary page, which lives until the end of
        // the calling statement and so outlasts the SendMsg call.
        window.SendMsg(nullptr, UICandidateWnd::kMsgCandidates, reinterpret_cast<intptr_t>(&page));
    }
    // Drops the top byte, so that 0xFF708090 and a pixel with another alpha both compare as
    // 0x708090.
    static uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

    testkit::ScreenFixture m_screen{800, 600};
};

TEST_F(InputMethodWndTest, AKoreanListIsOneRowOfNumberedCandidatesBetweenThePageArrows) {
    SetLanguageKind(UICandidateWnd::kKorean);
    auto* window = Open<UICandidateWnd>();
    ASSERT_NE(window, nullptr);
    // The row layout starts at 292 x 34 in the bottom-right corner.
    EXPECT_EQ(window->m_width, 292);
    EXPECT_EQ(window->m_height, 34);
    EXPECT_EQ(window->m_x, 800 - 292);
    EXPECT_EQ(window->m_y, 600 - 34);

    // Pages count from 0, so page 0 of last page 2 is the first of three.
    SendPage(*window, Page({"ab", "cd", "ef"}, 1, 0, 2));
    // Each label "n xx" is 24 pixels: 3 x (24 + 8) + 22.
    EXPECT_EQ(window->m_width, 118);
    EXPECT_EQ(window->m_height, 34);
    // Throws away whatever was recorded so far; otherwise older texts would come before the
    // expected ones.
    TakeTextDraws();
    Draw(*window);
    // Labels start at x 14 and step by 32, the 24-pixel label plus a gap of 8. The selected "cd"
    // is black like the others in a Korean list.
    const std::vector<std::string> expected = {"1 ab@14,12#000000", "2 cd@46,12#000000", "3 ef@78,12#000000"};
    EXPECT_EQ(TakeTextDraws(), expected);
    // First page: the left arrow grey, the right one lit (GDI 0xFF9F70 is red 0x70, blue 0xFF).
    EXPECT_EQ(Rgb(Pixel(*window, 12, 18)), 0xD2D2D2u);
    EXPECT_EQ(Rgb(Pixel(*window, 118 - 12, 18)), 0x709FFFu);

    // Page 2 equals lastPage, so the two arrows swap colours: back is possible, forward is not.
    SendPage(*window, Page({"ab", "cd", "ef"}, 0, 2, 2));
    Draw(*window);
    EXPECT_EQ(Rgb(Pixel(*window, 12, 18)), 0x709FFFu);
    EXPECT_EQ(Rgb(Pixel(*window, 118 - 12, 18)), 0xD2D2D2u);
}

TEST_F(InputMethodWndTest, ChineseListsColourTheSelectedCandidateOthersDrawOnlyTheFrame) {
    struct KindCase {
        int32_t kind;
        std::vector<std::string> draws;
    };
    // The last two kinds expect no text at all, yet the size check in the loop holds for them too:
    // the page is measured whatever the kind, and only the drawing differs.
    const KindCase cases[] = {
        {UICandidateWnd::kSimplifiedChinese, {"1 ab@14,12#000000", "2 cd@46,12#0000FF"}},
        {UICandidateWnd::kTraditionalChinese, {"1 ab@14,12#000000", "2 cd@46,12#0000FF"}},
        {5, {}},
        {1, {}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        SetLanguageKind(c.kind);
        auto* window = Open<UICandidateWnd>();
        ASSERT_NE(window, nullptr);
        SendPage(*window, Page({"ab", "cd"}, 1, 0, 0));
        EXPECT_EQ(window->m_width, 2 * 32 + 22);
        TakeTextDraws();
        Draw(*window);
        EXPECT_EQ(TakeTextDraws(), c.draws);
        // An open window would be handed back by the next MakeWindow with its old layout, so each
        // kind starts with none.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(InputMethodWndTest, AJapaneseListIsAColumnWithTheSelectionMarkedAndThePageNumber) {
    SetLanguageKind(UICandidateWnd::kJapanese);
    auto* window = Open<UICandidateWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 120);
    EXPECT_EQ(window->m_height, 212);
    EXPECT_EQ(window->m_x, 800 - 120);
    EXPECT_EQ(window->m_y, 600 - 212);

    SendPage(*window, Page({"a", "b", "c", "d", "e", "f", "g", "h", "iii"}, 2, 0, 1));
    // The widest label "9 iii" is 30 pixels: 30 + 8 + 22; 9 rows: 20 x 9 + 14.
    EXPECT_EQ(window->m_width, 60);
    EXPECT_EQ(window->m_height, 194);
    TakeTextDraws();
    Draw(*window);
    const std::vector<std::string> draws = TakeTextDraws();
    // Nine labels plus the page number. Row i has its text at y 12 + 20 x i, so index 2 is at 52
    // and index 8 at 172. The page number adds one to both values: page 0 with last page 1 reads
    // "1 / 2".
    ASSERT_EQ(draws.size(), 10u);
    EXPECT_EQ(draws[0], "1 a@10,12#000000");
    EXPECT_EQ(draws[2], "3 c@10,52#000000");
    EXPECT_EQ(draws[8], "9 iii@10,172#000000");
    // "1 / 2" is 30 pixels wide, right-aligned at 110.
    EXPECT_EQ(draws[9], "1 / 2@80,192#000000");
    // The selected row's mark: (8, 50) 18 + 4 wide, 16 high.
    EXPECT_EQ(Rgb(Pixel(*window, 9, 50)), Rgb(kImeChipSelection));
    // The mark spans x 8 to 29, so this is its last column. The next check looks at y 30, the same
    // place one row higher, which must stay unmarked.
    EXPECT_EQ(Rgb(Pixel(*window, 29, 51)), Rgb(kImeChipSelection));
    EXPECT_NE(Rgb(Pixel(*window, 9, 30)), Rgb(kImeChipSelection));
}

TEST_F(InputMethodWndTest, TheCompositionBoxWidensInStepsOf28) {
    // The values fit text width + 20, rounded up to a multiple of 28, and at least 34. So 50 gives
    // 70 and then 84, 36 gives exactly 56 and stays there, and 0 and 8 both give 28, which is
    // raised to 34.
    EXPECT_EQ(UICompositionWnd::WidthForText(50), 84);
    EXPECT_EQ(UICompositionWnd::WidthForText(0), 34);
    EXPECT_EQ(UICompositionWnd::WidthForText(8), 34);
    EXPECT_EQ(UICompositionWnd::WidthForText(36), 56);

    auto* window = Open<UICompositionWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 0);
    EXPECT_EQ(window->m_y, 0);
    struct TextCase {
        const char* text;
        int32_t width;
    };
    // 6 pixels a character: 8 -> 48 + 20 = 68 -> 84; 14 -> 104 -> 112.
    for (const TextCase& c : {TextCase{"abcdefgh", 84}, TextCase{"abcdefghijklmn", 112}, TextCase{"", 34}}) {
        SCOPED_TRACE(c.text);
        window->SendMsg(nullptr, UICompositionWnd::kMsgSetText, reinterpret_cast<intptr_t>(c.text));
        EXPECT_EQ(window->m_width, c.width);
        EXPECT_EQ(window->m_height, 34);
    }
    window->SendMsg(nullptr, UICompositionWnd::kMsgSetText, reinterpret_cast<intptr_t>("xy"));
    // A zero pointer leaves the text as it was, unlike the empty string above, which is a real
    // text and shrinks the box to 34.
    window->SendMsg(nullptr, UICompositionWnd::kMsgSetText, 0);
    EXPECT_EQ(window->m_compText, "xy");
    TakeTextDraws();
    Draw(*window);
    EXPECT_EQ(TakeTextDraws(), std::vector<std::string>{"xy@10,12#000000"});
}

TEST_F(InputMethodWndTest, TheKeyStrokeWindowShowsTheFourReadingSymbolsOnlyForTraditionalChinese) {
    testkit::FakeTextInput textInput;
    // Declared after textInput, so it is destroyed first and the services never point at a dead
    // object.
    testkit::ScopedServices inputServices{platform::Services{.textInput = &textInput}};
    FixedReadingLanguage language;
    GetLanguageSettings().current = &language;
    for (int32_t kind : {0, 1, 2, 3, 5, 11}) {
        SCOPED_TRACE(kind);
        SetLanguageKind(kind);
        auto* window = Open<UIKeyStrokeWnd>();
        ASSERT_NE(window, nullptr);
        TakeTextDraws();
        Draw(*window);
        EXPECT_TRUE(TakeTextDraws().empty());
        // The corner would have the border colour if the frame were painted, so these kinds draw
        // neither symbols nor box.
        EXPECT_NE(Rgb(Pixel(*window, 0, 0)), Rgb(kImeChipBorder));
        g_windowMgr.RemoveAllWindows();
    }

    SetLanguageKind(UIKeyStrokeWnd::kTraditionalChinese);
    auto* window = Open<UIKeyStrokeWnd>();
    ASSERT_NE(window, nullptr);
    // 60 x 18 at (185 + (800 - 640) / 2, 300 x 600 / 480 - 60).
    EXPECT_EQ(window->m_x, 265);
    // 300 x 600 / 480 is 375, less 60 is 315.
    EXPECT_EQ(window->m_y, 315);
    EXPECT_EQ(window->m_width, 60);
    EXPECT_EQ(window->m_height, 18);
    TakeTextDraws();
    Draw(*window);
    std::vector<std::string> places;
    // Keeps only the part from '@' on: the symbols are raw two-byte characters, and what matters
    // here is their place, 14 pixels apart from x 2.
    for (const std::string& draw : TakeTextDraws()) places.push_back(draw.substr(draw.find('@')));
    const std::vector<std::string> expected = {"@2,2#000000", "@16,2#000000", "@30,2#000000", "@44,2#000000"};
    EXPECT_EQ(places, expected);
    EXPECT_EQ(Rgb(Pixel(*window, 0, 0)), Rgb(kImeChipBorder));
    // The last pixel of a 60 x 18 window. With (0, 0) and the middle of the top edge it shows the
    // frame, and (1, 16) lies just inside it.
    EXPECT_EQ(Rgb(Pixel(*window, 59, 17)), Rgb(kImeChipBorder));
    EXPECT_EQ(Rgb(Pixel(*window, 30, 0)), Rgb(kImeChipBorder));
    EXPECT_EQ(Rgb(Pixel(*window, 1, 16)), Rgb(kImeChipInside));
    // The language object is local to this test, so the global pointer to it is cleared before it
    // goes.
    GetLanguageSettings().current = nullptr;
}

}  // namespace

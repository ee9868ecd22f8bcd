/*
 * Checks how an item record becomes display text in segments and how a frame window draws those
 * segments in a limited width. ComposeItemText writes the pieces (refine, signer, kind, name, slot
 * count) into an ItemTextSegments buffer, which keeps one text plus the end offset of each
 * segment. DrawFittedSegments then walks that buffer and colours the segment that starts at a
 * given offset. The order of the pieces depends on the service type in the shared client state, so
 * tests that need a certain order set it before composing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"
#include "ui/windows/basic/ItemTextSegments.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

constexpr int32_t kItemTextSword = 1201;
constexpr int32_t kItemTextHerb = 507;

class ItemTextSegmentsTest : public BasicWindowTest {
protected:
    ItemTextSegmentsTest() {
        // Edits the shared item table in place; the destructor puts default entries back so that
        // later tests don't see these names.
        ITEM_DESC& sword = GetItemDescForUpdate(kItemTextSword);
        sword.identifiedDisplayName = "Knife";
        sword.unidentifiedDisplayName = "Dagger";
        sword.slotCount = 3;
        GetItemDescForUpdate(kItemTextHerb).identifiedDisplayName = "Herb";
    }
    ~ItemTextSegmentsTest() override {
        GetItemDescForUpdate(kItemTextSword) = ITEM_DESC();
        GetItemDescForUpdate(kItemTextHerb) = ITEM_DESC();
    }

    static ITEM_RECORD Weapon() {
        ITEM_RECORD item;
        item.SetItemId(kItemTextSword);
        item.m_type = 4;
        item.m_identified = 1;
        item.m_count = 1;
        return item;
    }
    // A weapon signed by an unknown character, with kind word 0 and level word 5.
    static ITEM_RECORD SignedWeapon() {
        ITEM_RECORD item = Weapon();
        // A first card of 255 marks the signed form, while 254 is used below for the named form.
        // The second card holds the level in its high byte, here 5, and leaves the low byte 0.
        item.m_cards[0] = 255;
        item.m_cards[1] = 5 << 8;
        item.m_cards[2] = 77;
        return item;
    }
    static std::vector<std::string> Compose(const ITEM_RECORD& item, bool extraBreak, bool slotCount,
                                            ItemTextSegments* keep = nullptr) {
        ItemTextSegments segments;
        EXPECT_EQ(ComposeItemText(nullptr, item, segments, extraBreak, slotCount), 1);
        std::vector<std::string> texts;
        // Copied into strings because the segments object ends with this function.
        for (std::string_view segment : segments.Segments()) texts.emplace_back(segment);
        // The segments joined together must give the whole text, so there are no gaps or overlaps
        // between them.
        EXPECT_EQ(std::string(segments.Text()), [&texts] {
            std::string whole;
            for (const std::string& text : texts) whole += text;
            return whole;
        }());
        if (keep != nullptr) *keep = segments;
        return texts;
    }
};

TEST_F(ItemTextSegmentsTest, AnUnidentifiedItemIsOneSegmentOfItsUnidentifiedName) {
    ITEM_RECORD item = Weapon();
    item.m_identified = 0;
    // The refine is set to show that it is left out: an unidentified item gets no "+4 ".
    item.m_refine = 4;
    EXPECT_EQ(Compose(item, true, true), (std::vector<std::string>{"Dagger"}));
    // An id without a description yields a single space rather than an empty text.
    item.SetItemId(999999);
    EXPECT_EQ(Compose(item, false, false), (std::vector<std::string>{" "}));
}

TEST_F(ItemTextSegmentsTest, ARefinedWeaponEndsInItsSlotCountOnlyWhenAsked) {
    ITEM_RECORD item = Weapon();
    item.m_refine = 7;
    EXPECT_EQ(Compose(item, false, true), (std::vector<std::string>{"+7 ", "Knife", " [3]"}));
    EXPECT_EQ(Compose(item, false, false), (std::vector<std::string>{"+7 ", "Knife"}));
    ITEM_RECORD herb;
    herb.SetItemId(kItemTextHerb);
    herb.m_type = 0;
    herb.m_identified = 1;
    herb.m_refine = 7;
    // Not a slotted kind: no refine, and a slot count that writes nothing.
    EXPECT_EQ(Compose(herb, false, true), (std::vector<std::string>{"Herb", ""}));
}

TEST_F(ItemTextSegmentsTest, ASignedItemOrdersItsWordsByServiceType) {
    const ITEM_RECORD item = SignedWeapon();
    const std::string kind = item.GetSignedKindText();
    const std::string level = item.GetSignedLevelText();
    const std::string signer = M(581);
    // An empty level would make the orders below impossible to tell apart by its place.
    ASSERT_FALSE(level.empty());
    GetClientState().m_serviceType = 12;
    EXPECT_EQ(Compose(item, false, true), (std::vector<std::string>{"Knife", kind, level, signer}));
    GetClientState().m_serviceType = 14;
    EXPECT_EQ(Compose(item, false, true), (std::vector<std::string>{level, "Knife", kind, signer}));
    GetClientState().m_serviceType = 0;
    EXPECT_EQ(Compose(item, false, true), (std::vector<std::string>{level, signer, kind, "Knife"}));
}

TEST_F(ItemTextSegmentsTest, TheExtraBreakPutsAnEmptySegmentAfterTheSigner) {
    ItemTextSegments segments;
    const std::vector<std::string> texts = Compose(SignedWeapon(), true, true, &segments);
    const std::string level = SignedWeapon().GetSignedLevelText();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[1], M(581));
    // The break is a segment of its own with no characters, so it adds an end offset but no text.
    EXPECT_EQ(texts[2], "");
    // signerStart is an offset into the whole text, not a segment index: the signer follows the
    // level, so it equals the level's length.
    EXPECT_EQ(segments.signerStart, static_cast<int32_t>(level.size()));
    EXPECT_EQ(segments.signerColour, kSignerNameColour);
}

TEST_F(ItemTextSegmentsTest, ANamedItemPutsTheSignerFirstOutsideServiceTwelveAndFourteen) {
    ITEM_RECORD item = Weapon();
    item.m_cards[0] = 254;
    item.m_refine = 2;
    item.m_cards[2] = 77;
    const std::string kind = item.GetSignedKindText();
    ItemTextSegments segments;
    // The extra break and the slot count are both asked for, yet a named item gets neither and
    // stays at four segments.
    EXPECT_EQ(Compose(item, true, true, &segments), (std::vector<std::string>{"+2 ", M(581), kind, "Knife"}));
    // The length of "+2 ", which stands before the signer.
    EXPECT_EQ(segments.signerStart, 3);
    GetClientState().m_serviceType = 14;
    EXPECT_EQ(Compose(item, true, true), (std::vector<std::string>{"+2 ", "Knife", kind, M(581)}));
}

TEST_F(ItemTextSegmentsTest, TextBeyondTheBufferIsCutAndStaysTerminated) {
    ItemTextSegments segments;
    segments.Write(std::string(200, 'a'));
    // 200 + 100 characters exceed the 255 that fit beside the terminator, so 55 of the b's are
    // kept. The later "c" adds no text but still records its end, which is why 255 appears twice.
    segments.Write(std::string(100, 'b'));
    segments.Write("c");
    EXPECT_EQ(segments.Length(), ItemTextSegments::kCapacity - 1);
    EXPECT_EQ(std::string(segments.Text()), std::string(200, 'a') + std::string(55, 'b'));
    EXPECT_EQ(segments.Ends(), (std::vector<size_t>{200, 255, 255}));
}

TEST_F(ItemTextSegmentsTest, ACutNeverSplitsADoubleByteCharacter) {
    ItemTextSegments segments;
    segments.Write(std::string(254, 'a'));
    // One byte is still free, but the character needs two, so it is dropped whole and the length
    // stays 254.
    segments.Write("\xB0\xA1");  // one Korean character in code page 949
    EXPECT_EQ(segments.Length(), 254u);
    EXPECT_EQ(segments.Ends().back(), 254u);
}

// ---- Drawing the segments ----

class FittedSegmentsTest : public BasicWindowTest {
protected:
    FittedSegmentsTest() { m_window.Create(300, 60); }

    // The texts drawn, without their shadows.
    std::vector<std::string> Drawn() {
        std::vector<std::string> drawn;
        for (const std::string& draw : TakeTextDraws()) {
            // Shadows are recognised by their colour alone, so a test must not draw its own text
            // in E0E0E0.
            if (draw.find("#E0E0E0") == std::string::npos) drawn.push_back(draw);
        }
        return drawn;
    }

    UIFrameWnd m_window;
};

constexpr uint32_t kFittedNormal = 0x112233;
constexpr uint32_t kFittedSpecial = 0xE04040;

TEST_F(FittedSegmentsTest, ANarrowTextIsOneLineAtTheGivenHeight) {
    ItemTextSegments segments;
    segments.Write("+7 ");
    segments.Write("Knife");
    // Adds an empty segment between the name and the slot count; it draws nothing and takes no
    // width.
    segments.RepeatEnd();
    segments.Write(" [3]");
    // Discards earlier draws so that Drawn returns those of the call under test.
    TakeTextDraws();
    // The twelve characters take 72 of the 100 pixels, so one line is enough. Offset 3 selects
    // "Knife" for the special colour; it starts at 5 + 3 * 6 = 23, and " [3]" at 5 + 8 * 6 = 53.
    EXPECT_EQ(m_window.DrawFittedSegments(5, 30, 100, segments, 3, kFittedSpecial, kFittedNormal, 14), 5);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"+7 @5,30#112233", "Knife@23,30#E04040", " [3]@53,30#112233"}));
}

TEST_F(FittedSegmentsTest, AWideTextTakesTwoLinesFromHalfALineHigherAndEndsInDots) {
    ItemTextSegments segments;
    segments.Write(std::string(10, 'A'));
    segments.Write(std::string(20, 'B'));
    segments.Write("CC");
    TakeTextDraws();
    // The 32 characters need 192 pixels against a width of 60, which forces two lines. Offset 10
    // makes the B segment the special one.
    m_window.DrawFittedSegments(5, 30, 60, segments, 10, kFittedSpecial, kFittedNormal, 14);
    std::vector<std::string> expected;
    // First line at 30 - 14 / 2 = 23 until the width passes 60 (after the 11th character).
    for (int32_t i = 0; i < 10; ++i) expected.push_back("A@" + std::to_string(5 + 6 * i) + ",23#112233");
    // Ten characters fill exactly 60 pixels, which does not pass the limit, so an eleventh is
    // still drawn on the first line.
    expected.push_back("B@65,23#E04040");
    // The second line 15 lower, until a character would reach 60 - 15 with more to come.
    for (int32_t i = 0; i < 7; ++i) expected.push_back("B@" + std::to_string(5 + 6 * i) + ",38#E04040");
    // The special segment's dots at its line, the next segment's one pixel higher.
    expected.push_back("...@48,38#E04040");
    // Seven characters take 42 pixels and an eighth would reach 48, past 45, so both sets of dots
    // start at 5 + 42 = 48.
    expected.push_back("...@48,37#112233");
    EXPECT_EQ(Drawn(), expected);
}

}  // namespace

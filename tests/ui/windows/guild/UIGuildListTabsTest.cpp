/*
 * Tests three guild window tabs: the expelled members, the notice and the total information. Most
 * tests fill the global guild store first, open a tab inside RunInGame, act on it by clicks, wheel
 * turns or messages, and then check widgets, pixels, drawn texts or sent packets. The store is the
 * shared state, so entries must be in place before the tab that shows them opens. The fixture adds
 * a one-word manner filter and a colour chip whose three colours the pixel checks compare against.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GuildTabTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/guild/UIGuildBanishedMemberWnd.h"
#include "ui/windows/guild/UIGuildNoticeWnd.h"
#include "ui/windows/guild/UIGuildTotalInfoWnd.h"

namespace {

using Banished = UIGuildBanishedMemberWnd;
using Notice = UIGuildNoticeWnd;
using TotalInfo = UIGuildTotalInfoWnd;

// The three colours differ from one another and carry no alpha, so a pixel read through Rgb tells
// background, plain cell and selected cell apart.
constexpr uint32_t kBackgroundColour = 0x102030;
constexpr uint32_t kCellColour = 0xE0E8F0;
constexpr uint32_t kSelectionColour = 0x60A040;

class GuildListTabsTest : public guildtabtest::GuildTabTest {
protected:
    // The filter is a singleton, so words left by other code are cleared before "darn" becomes the
    // only listed word. The chip file gets the three colours with an opaque alpha byte, and is
    // written before a test body can open a tab.
    GuildListTabsTest() {
        CMannerFilter::GetInstance().ClearWords();
        CMannerFilter::GetInstance().AddWord("darn");
        WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                      testkit::ColorChipFile({{14, 6, 0xFF000000 | kBackgroundColour},
                                              {2, 2, 0xFF000000 | kCellColour},
                                              {6, 2, 0xFF000000 | kSelectionColour}}));
    }
    // The filter outlives the fixture; without this, "darn" would stay listed for later tests in
    // the same process.
    ~GuildListTabsTest() override { CMannerFilter::GetInstance().ClearWords(); }

    // Names and reasons carry their store index, so a row's text reveals which entry it shows once
    // the list has scrolled.
    static void Expel(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            CGuildInfoStore::Expulsion expelled;
            expelled.name = "name" + std::to_string(i);
            expelled.reason = "reason" + std::to_string(i);
            g_guildInfoStore.m_expelled.push_back(expelled);
        }
    }
    // Drops the top byte so that the pixel compares equal to the 24-bit colour constants.
    static uint32_t Rgb(const UIWindow& window, int32_t x, int32_t y) {
        return Pixel(window, x, y) & 0xFFFFFF;
    }
};

// ---- Expelled members ----

TEST_F(GuildListTabsTest, TheBanishedTabAsksForTheExpelledMembers) {
    g_guildInfoStore.m_masterName.clear();
    // A failed ASSERT inside the lambda leaves only the lambda; the checks after RunInGame still
    // run.
    RunInGame([&] { ASSERT_NE(OpenTab<Banished>(), nullptr); });
    // The vectors are compared element by element, so request 0 must come before request 4.
    EXPECT_EQ(InfoRequests(), (std::vector<uint32_t>{0, 4}));
    EXPECT_EQ(g_guildInfoStore.m_windowFlag, 1);
}

// Names lose their "<NAMELESS>" tag; reasons holding a listed word are
// masked, and long ones shortened to 288 pixels (6-pixel characters here).
TEST_F(GuildListTabsTest, BanishedRowsShowTheNameAndTheMaskedReason) {
    struct Row {
        std::string name;
        std::string reason;
        std::string shownName;
        std::string shownReason;
    };
    // At 6 pixels a character, 40 characters take 240 pixels and fit in 288, while 50 would take
    // 300. The shortened form is 45 characters plus three dots, 48 * 6 = 288, which just fits.
    const std::string forty(40, 'r');
    const std::string fifty(50, 'r');
    const std::vector<Row> rows = {
        {"Bold", "left darn early", "Bold", "left **** early"},
        {"m581<NAMELESS>", "quiet", "m581", "quiet"},
        {"Nine", forty, "Nine", forty},
        {"Ten", fifty, "Ten", std::string(45, 'r') + "..."},
    };
    for (const Row& row : rows) g_guildInfoStore.m_expelled.push_back({0, row.name, "", row.reason});
    RunInGame([&] {
        Banished* tab = OpenTab<Banished>();
        ASSERT_NE(tab, nullptr);
        Draw(*tab);
        for (size_t n = 0; n < rows.size(); ++n) {
            SCOPED_TRACE("row " + std::to_string(n));
            const UIStaticText* name = tab->m_nameTexts[n];
            const UIStaticText* reason = tab->m_reasonTexts[n];
            EXPECT_EQ(name->m_isShown, 1);
            EXPECT_EQ(name->GetText(), rows[n].shownName);
            EXPECT_EQ(reason->GetText(), rows[n].shownReason);
            EXPECT_EQ(name->m_x, 8);
            EXPECT_EQ(reason->m_x, 91);
            // Rows are 19 pixels apart, so the fourth entry's text is at 68 + 57 = 125.
            EXPECT_EQ(name->m_y, 68 + 19 * static_cast<int32_t>(n));
        }
        // With four entries, the text at index 4 is the first unused row and must be hidden.
        EXPECT_EQ(tab->m_nameTexts[rows.size()]->m_isShown, 0);
    });
}

TEST_F(GuildListTabsTest, AReasonIsCutToTheBufferOnWholeCharacters) {
    const std::string twoByte = "\xB0\xA1";  // one double-byte character
    // The cut leaves 259 bytes at most, as the 300-character case shows. Here byte 259 would be
    // only the first half of the double-byte character, so the whole character goes and 258 bytes
    // remain.
    std::string reason(258, 'a');
    reason += twoByte;  // would end at byte 260
    EXPECT_EQ(Banished::ShownReason(reason), std::string(258, 'a'));
    EXPECT_EQ(Banished::ShownReason(std::string(300, 'b')), std::string(259, 'b'));
    // Masking replaces the listed word byte for byte and leaves the double-byte character after it
    // intact.
    EXPECT_EQ(Banished::ShownReason("darn" + twoByte), "****" + twoByte);
}

// Twelve entries in eleven rows scroll by one row at most.
TEST_F(GuildListTabsTest, TwelveBanishedEntriesScrollByOneRow) {
    Expel(12);
    RunInGame([&] {
        Banished* tab = OpenTab<Banished>();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->ScrollMaximum(), 1);
        tab->OnWheel(-120);
        // One wheel notch down ends at the maximum, 12 entries - 11 rows = 1.
        EXPECT_EQ(tab->FirstVisibleRow(), 1);
        Draw(*tab);
        EXPECT_EQ(tab->m_nameTexts[0]->GetText(), "name1");
        EXPECT_EQ(tab->m_nameTexts[10]->GetText(), "name11");
        EXPECT_EQ(tab->SendMsg(nullptr, Banished::kMsgPageUp), -1);
    });
}

// The grid and the selected row's fill; a click outside the rows clears
// the selection, a click below the last entry too.
TEST_F(GuildListTabsTest, BanishedClicksSelectRowsOnTheGrid) {
    Expel(3);
    RunInGame([&] {
        Banished* tab = OpenTab<Banished>();
        ASSERT_NE(tab, nullptr);
        // The first entry is selected on opening, without a click, which is why its row is filled
        // in the first draw.
        EXPECT_EQ(tab->m_selected, 0);
        Draw(*tab);
        // Background at (4, 45); the name column's cells from x 5, the reason
        // column's from x 88; the header row's cell from y 46.
        EXPECT_EQ(Rgb(*tab, 4, 45), kBackgroundColour);
        EXPECT_EQ(Rgb(*tab, 5, 46), kCellColour);
        EXPECT_EQ(Rgb(*tab, 87, 50), kBackgroundColour);  // the pixel between the columns
        // Each row is an 18-pixel cell followed by one grid pixel. The eleventh row starts at 46 +
        // 209 = 255, so its cell covers y 255 to 272 and y 273 shows the background.
        EXPECT_EQ(Rgb(*tab, 88, 46 + 19 * 11), kCellColour);
        EXPECT_EQ(Rgb(*tab, 88, 46 + 19 * 11 + 18), kBackgroundColour);
        // x 6 lies inside the name cell but left of the name text at x 8, so no glyph can cover
        // the sampled pixel.
        EXPECT_EQ(Rgb(*tab, 6, 65), kSelectionColour);

        // y is 108, and (108 - 65) / 19 gives row 2.
        ClickAt(*tab, 100, 65 + 19 * 2 + 5);
        EXPECT_EQ(tab->m_selected, 2);
        Draw(*tab);
        EXPECT_EQ(Rgb(*tab, 6, 65), kCellColour);
        EXPECT_EQ(Rgb(*tab, 6, 65 + 38), kSelectionColour);
        // This is row 3, inside the grid but past the last of the three entries.
        ClickAt(*tab, 100, 65 + 19 * 3 + 5);
        EXPECT_EQ(tab->m_selected, -1);
        // y 84 is the very first pixel of row 1, which already belongs to that row.
        ClickAt(*tab, 100, 65 + 19 * 1);
        EXPECT_EQ(tab->m_selected, 1);
        // The height is that of row 1, but x 3 is left of the cells, which start at x 5.
        ClickAt(*tab, 3, 65 + 19 * 1);
        EXPECT_EQ(tab->m_selected, -1);
    });
}

TEST_F(GuildListTabsTest, TheCloseButtonClosesTheGuildWindow) {
    RunInGame([&] {
        Banished* tab = OpenTab<Banished>();
        ASSERT_NE(tab, nullptr);
        ClickButton(*tab, kCloseButtonId);
        // Another frame runs before the lookup, so a close that completes during that frame still
        // counts.
        Frame({});
        EXPECT_EQ(g_windowMgr.GetWindow(Banished::kWindowId), nullptr);
    });
}

// ---- Notice ----

// The edits hold the store's notice when the tab opens; a notice arriving
// later is shown the next time.
TEST_F(GuildListTabsTest, TheNoticeEditsHoldTheNoticeOfWhenTheTabOpened) {
    g_guildInfoStore.m_noticeSubject = "Raid";
    g_guildInfoStore.m_noticeText = "At eight";
    RunInGame([&] {
        Notice* tab = OpenTab<Notice>();
        ASSERT_NE(tab, nullptr);
        EXPECT_STREQ(tab->m_subjectEdit->GetText(), "Raid");
        EXPECT_STREQ(tab->m_bodyEdit->GetText(), "At eight");
        EXPECT_EQ(tab->m_subjectEdit->m_id, Notice::kSubjectId);
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), tab->m_subjectEdit);
        // Both edits are drawn on light grey (242, 242, 242).
        Draw(*tab->m_subjectEdit);
        Draw(*tab->m_bodyEdit);
        // Both samples are taken far from the short texts, so they hit the edit's ground and not a
        // glyph.
        EXPECT_EQ(Rgb(*tab->m_subjectEdit, tab->m_subjectEdit->m_width - 3, 8), 0xF2F2F2u);
        EXPECT_EQ(Rgb(*tab->m_bodyEdit, tab->m_bodyEdit->m_width / 2, 150), 0xF2F2F2u);
        EXPECT_EQ(tab->m_subjectEdit->m_width, 400 - 60);
        EXPECT_EQ(tab->m_bodyEdit->m_height, 156);
        g_guildInfoStore.m_noticeSubject = "Siege";
        // A refresh leaves the text in the edits alone although the store's subject has changed.
        tab->SendMsg(nullptr, UIGuildWnd::kMsgRefresh);
        EXPECT_STREQ(tab->m_subjectEdit->GetText(), "Raid");
        // The old tab pointer is not used after this; only the newly opened tab picks up "Siege".
        g_windowMgr.DeleteWindow(UIGuildWnd::kGuildWindowId);
        Frame({});
        Notice* again = OpenTab<Notice>();
        ASSERT_NE(again, nullptr);
        EXPECT_STREQ(again->m_subjectEdit->GetText(), "Siege");
    });
}

// The master's send button sends the notice (0x016E: guild id, 60-byte
// subject, 120-byte body); others have no button and send nothing.
TEST_F(GuildListTabsTest, TheMasterSendsTheNotice) {
    RunInGame([&] {
        Notice* tab = OpenTab<Notice>();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->m_sendButton->m_x, 400 - 46);
        EXPECT_EQ(tab->m_sendButton->m_y, 317 - 24);
        tab->m_subjectEdit->SetText("Meet");
        tab->m_bodyEdit->SetText("At the gate");
        ClickButton(*tab, Notice::kSendId);
    });
    const auto notices = PacketsWithId(0x016E);
    ASSERT_EQ(notices.size(), 1u);
    const std::vector<uint8_t>& packet = notices[0];
    // 2 bytes of packet id, 4 of guild id, 60 of subject and 120 of body make 186, which puts the
    // subject at offset 6 and the body at 66.
    ASSERT_EQ(packet.size(), 186u);
    // The guild id is sent with its lowest byte first.
    EXPECT_EQ(packet[2] | packet[3] << 8 | packet[4] << 16 | packet[5] << 24, kGuildId);
    // Reading stops at the first zero byte, so this also requires a zero after the text within the
    // field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&packet[6])), "Meet");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&packet[66])), "At the gate");

    // The master flag changes while no tab is open, so the second tab is opened entirely as a
    // plain member's.
    g_windowMgr.RemoveAllWindows();
    g_guildInfoStore.m_isMaster = 0;
    RunInGame([&] {
        Notice* tab = OpenTab<Notice>();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->m_sendButton->m_isShown, 0);
        tab->m_subjectEdit->SetText("Meet");
        // The button is hidden, so the command goes straight to the handler, which must itself
        // refuse a member who is not the master.
        tab->SendMsg(nullptr, kWndMsgCommand, Notice::kSendId);
    });
    // The count still includes the master's packet from the first half, so 1 means that nothing
    // was added.
    EXPECT_EQ(PacketsWithId(0x016E).size(), 1u);
}

// A listed word in the subject or the body is refused with a box; nothing is sent.
TEST_F(GuildListTabsTest, ANoticeWithAListedWordIsRefused) {
    // The word is tried once in each field. "Darn" with a capital is refused although only "darn"
    // is listed, so matching ignores case.
    for (const auto& [subject, body] :
         std::vector<std::pair<std::string, std::string>>{{"darn", "ok"}, {"ok", "Darn it"}}) {
        SCOPED_TRACE(subject + " / " + body);
        // Cleared for each case, because the check below expects exactly one box.
        m_boxes.clear();
        RunInGame([&] {
            Notice* tab = OpenTab<Notice>();
            ASSERT_NE(tab, nullptr);
            tab->m_subjectEdit->SetText(subject.c_str());
            tab->m_bodyEdit->SetText(body.c_str());
            tab->SendMsg(nullptr, kWndMsgCommand, Notice::kSendId);
        });
        EXPECT_EQ(m_boxes, std::vector<std::string>{windowtest::M(14)});
        EXPECT_TRUE(PacketsWithId(0x016E).empty());
        g_windowMgr.RemoveAllWindows();
    }
}

// The body holds at most 119 characters and the counter shows its length.
TEST_F(GuildListTabsTest, TheBodyCounterShowsItsLengthOf119) {
    RunInGame([&] {
        Notice* tab = OpenTab<Notice>();
        ASSERT_NE(tab, nullptr);
        // 119 characters and a closing zero fill the 120-byte body field of the packet.
        EXPECT_EQ(tab->m_bodyEdit->m_maxLength, 119);
        EXPECT_EQ(tab->m_subjectEdit->m_maxLength, 60);
        tab->m_bodyEdit->SetText(std::string(119, 'x').c_str());
        // Each recorded draw reads as the text, then @x,y, then # and the colour.
        const std::vector<std::string> draws = DrawAndTakeTexts(*tab);
        EXPECT_TRUE(Has(draws, windowtest::M(515) + ":@5,67#000000"));
        EXPECT_TRUE(Has(draws, windowtest::M(516) + "@5,86#000000"));
        // "[119/119]" is nine 6-pixel characters ending at x 393.
        EXPECT_TRUE(Has(draws, "[119/119]@339,266#000000"));
    });
}

// ---- Total information ----

TEST_F(GuildListTabsTest, AnEmptyTotalInformationTableShowsOnlyHeadersAndGrid) {
    g_guildInfoStore.m_masterName.clear();
    RunInGame([&] {
        TotalInfo* tab = OpenTab<TotalInfo>();
        ASSERT_NE(tab, nullptr);
        const std::vector<std::string> draws = DrawAndTakeTexts(*tab);
        for (const std::string& draw :
             {windowtest::M(517) + "@8,49#000000", windowtest::M(518) + "@160,49#000000",
              windowtest::M(519) + "@243,49#000000", windowtest::M(520) + "@314,49#000000"}) {
            EXPECT_TRUE(Has(draws, draw)) << draw;
        }
        // y 68 is the text height of the first data row; the headers are at y 49, so a match would
        // mean that a row was drawn.
        for (const std::string& draw : draws) EXPECT_EQ(draw.find(",68#"), std::string::npos) << draw;
        // Header row and twelve rows of cells; the last row's cell ends at y 292.
        EXPECT_EQ(Rgb(*tab, 5, 46), kCellColour);
        // x 311 is the left edge of the fourth column's cell, three pixels before its header text,
        // as x 5 is to x 8 in the first. y is 46 + 228 + 17 = 291, the last pixel line of the
        // twelfth row.
        EXPECT_EQ(Rgb(*tab, 314 - 3, 46 + 19 * 12 + 17), kCellColour);
        EXPECT_EQ(Rgb(*tab, 5, 45), kBackgroundColour);
        EXPECT_EQ(tab->ScrollMaximum(), 0);
    });
    // The total information sets no request flag.
    EXPECT_EQ(InfoRequests(), (std::vector<uint32_t>{0, 5}));
}

TEST_F(GuildListTabsTest, TotalInformationRowsShowTheNameAndFourFigures) {
    // The figures start at 0, 10, 20 and 30, so a drawn number tells both its field and its entry:
    // entry 2 gives 2, 12/22 and 32.
    for (int32_t i = 0; i < 14; ++i)
        g_guildInfoStore.m_totalInfos.push_back({"guild" + std::to_string(i), i, 10 + i, 20 + i, 30 + i});
    RunInGame([&] {
        TotalInfo* tab = OpenTab<TotalInfo>();
        ASSERT_NE(tab, nullptr);
        // 14 entries - 12 rows = 2.
        EXPECT_EQ(tab->ScrollMaximum(), 2);
        tab->OnWheel(-120);
        EXPECT_EQ(tab->FirstVisibleRow(), 2);
        const std::vector<std::string> draws = DrawAndTakeTexts(*tab);
        // The first three texts are entry 2 in the top row; the last is entry 13 in the bottom
        // row, at 68 + 209 = 277.
        for (const std::string& draw : {std::string("2@160,68#000000"), std::string("12/22@243,68#000000"),
                                        std::string("32@314,68#000000"), std::string("13@160,277#000000")}) {
            EXPECT_TRUE(Has(draws, draw)) << draw;
        }
        EXPECT_EQ(tab->m_nameTexts[0]->GetText(), "guild2");
        EXPECT_EQ(tab->m_nameTexts[11]->m_y, 68 + 19 * 11);
        ClickAt(*tab, 50, 65 + 19 * 11 + 2);
        // The selection is an index into the store and not a row on screen: row 11 plus the first
        // visible row 2 gives 13.
        EXPECT_EQ(tab->m_selected, 13);
        // The rows end at 65 + 19 * 12 = 293, so this is the first y below them.
        ClickAt(*tab, 50, 293);
        EXPECT_EQ(tab->m_selected, -1);
    });
}

}  // namespace

/*
 * Builds name tags from name cards or single names and checks their lines, sizes and drawing.
 * ComposeName turns a card into m_lines and sizes the tag to them, a monster icon or an emblem can
 * enlarge it, and UpdateSurface draws the result. Layout and brackets follow the global client
 * state and client info, so the fixture saves what the tests change there and restores it. The
 * expected sizes depend on the fixed character width of the fake rasterizer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/CActorNameCard.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "resource/CGifRes.h"
#include "resource/CResourceCache.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UINameBalloonText.h"

namespace {

constexpr uint32_t kBossColour = 0xFF102030;

// Name tags measured with the fake rasterizer (6 pixels a character); the
// service type and the name-tag settings are put back after each test.
class UINameBalloonTextTest : public listtest::ListControlTest {
protected:
    // Values are saved after the base SetUp and put back before the base TearDown, so the base
    // class finds the same values at both ends.
    void SetUp() override {
        ListControlTest::SetUp();
        m_savedServiceType = GetClientState().m_serviceType;
        m_savedInfo = GetClientInfo();
    }
    void TearDown() override {
        GetClientState().m_serviceType = m_savedServiceType;
        GetClientInfo() = m_savedInfo;
        ListControlTest::TearDown();
    }

    int32_t m_savedServiceType = 0;
    // A copy of the whole structure, so a test may change several of its fields without naming
    // them here.
    ClientInfo m_savedInfo;
};

// The other fields keep their defaults and add nothing to the tag: Card("Bob") gives the single
// line "Bob".
CActorNameCard Card(const char* name) {
    CActorNameCard card;
    card.name = name;
    return card;
}

// The hash in the name shows whether a tag cuts it: with cutAtHash "Alice#7" becomes "Alice".
CActorNameCard FullCard() {
    CActorNameCard card = Card("Alice#7");
    card.partyName = "Pals";
    card.guildName = "Guild";
    card.positionName = "Boss";
    return card;
}

// One card with the settings it is composed under. serviceType goes into the client state, where 1
// gives round and square brackets and 0 gives corner brackets; `stacked` goes into the client
// info. `lines` is compared in order, top line first.
struct ComposeCase {
    const char* name;
    CActorNameCard card;
    bool cutAtHash;
    int32_t serviceType;
    int32_t stacked;
    std::vector<std::string> lines;
};

TEST_F(UINameBalloonTextTest, ComposeNameBuildsTheLinesFromTheCard) {
    CActorNameCard titled = FullCard();
    titled.titleName = "Hero";
    CActorNameCard extra = Card("Bob");
    extra.subTitle = "Extra";
    CActorNameCard stacked = FullCard();
    stacked.subTitle = "Extra";
    stacked.titleName = "Hero";

    const ComposeCase cases[] = {
        {"the name alone", Card("Bob"), false, 1, 0, {"Bob"}},
        {"cut at the hash", Card("Bob#2"), true, 1, 0, {"Bob"}},
        {"the hash kept", Card("Bob#2"), false, 1, 0, {"Bob#2"}},
        {"party and guild", FullCard(), true, 1, 0, {"Alice (Pals)", "Guild [Boss]"}},
        {"party and guild in corner brackets", FullCard(), true, 0, 0, {"Alice『Pals』", "Guild『Boss』"}},
        {"a title before the name", titled, true, 1, 0, {"[Hero] Alice (Pals)", "Guild [Boss]"}},
        {"the extra line first", extra, false, 1, 0, {"Extra", "Bob"}},
        {"stacked: extra line, position, name", stacked, true, 1, 1, {"Extra", "Boss", "Alice"}},
    };
    // The stacked layout leaves out party, guild and title even if the card has them, and gives
    // the extra line, the position and the name a line each. Each case uses a new tag, so no lines
    // of the case before can remain.
    for (const ComposeCase& test : cases) {
        SCOPED_TRACE(test.name);
        GetClientState().m_serviceType = test.serviceType;
        GetClientInfo().nameBalloonSecond = test.stacked != 0;
        UINameBalloonText tag;
        tag.Create(8, 8);
        tag.ComposeName(test.card, test.cutAtHash, 0);
        EXPECT_EQ(tag.m_lines, test.lines);
    }
}

TEST_F(UINameBalloonTextTest, TheTagIsSizedToItsLinesAndToTheMonsterIcon) {
    WriteInterfaceBitmap("montype_boss.bmp", 20, 24, kBossColour);
    UINameBalloonText tag;
    tag.Create(8, 8);
    tag.ComposeName(Card("Al"), false, 0);
    // At least 32 wide; (12 + 2) x 1 + 6 high.
    EXPECT_EQ(tag.m_textWidth, 32);
    EXPECT_EQ(tag.m_width, 32);
    EXPECT_EQ(tag.m_height, 20);

    // The icon's 20 pixels are added to the width but not to m_textWidth. The height is the larger
    // of the icon's 24 and the text's 20.
    tag.ComposeName(Card("Alexander"), false, UINameBalloonText::kMonsterBoss);
    EXPECT_EQ(tag.m_textWidth, 9 * 6 + 8);
    EXPECT_EQ(tag.m_width, 20 + 62);
    EXPECT_EQ(tag.m_height, 24);
    EXPECT_EQ(tag.m_monsterKind, UINameBalloonText::kMonsterBoss);

    // A group on the card suppresses the icon; a missing icon leaves the size.
    CActorNameCard flagged = Card("Alexander");
    flagged.groupId = 1;
    tag.ComposeName(flagged, false, UINameBalloonText::kMonsterBoss);
    EXPECT_EQ(tag.m_width, 62);
    EXPECT_EQ(tag.m_height, 20);
    // No bitmap was written for this kind. "Al" alone would need a width of 32, yet the tag keeps
    // the 62 of the name before, so a missing icon means the size is not touched at all.
    tag.ComposeName(Card("Al"), false, UINameBalloonText::kMonsterMvp);
    EXPECT_EQ(tag.m_width, 62);
    EXPECT_EQ(tag.m_height, 20);
}

TEST_F(UINameBalloonTextTest, ABossTagWithoutEmblemShowsTheIconBeforeTheName) {
    WriteInterfaceBitmap("montype_boss.bmp", 20, 24, kBossColour);
    UINameBalloonText tag;
    tag.Create(8, 8);
    tag.m_textColor = 0xFFFFFF;
    tag.ComposeName(Card("Al"), false, UINameBalloonText::kMonsterBoss);
    // Throws away what has been logged so far, so that the check below sees only the draws of
    // UpdateSurface.
    TakeTextDraws();
    // The text starts at 20 + 4 = 24, to the right of the icon. It must be drawn last, or the
    // outline copies would cover it.
    tag.UpdateSurface(1);
    EXPECT_EQ(Pixel(tag, 0, 0), kBossColour);
    EXPECT_EQ(Pixel(tag, 19, 23), kBossColour);
    EXPECT_EQ(Pixel(tag, 20, 0), listtest::kKey);
    // Outline copies one pixel around in the outline colour, then the text.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Al@23,4#000000", "Al@25,4#000000", "Al@24,3#000000",
                                                         "Al@24,5#000000", "Al@24,4#FFFFFF"}));
}

TEST_F(UINameBalloonTextTest, SetSingleNameKeepsATagThatAlreadyShowsTheName) {
    UINameBalloonText tag;
    tag.Create(8, 8);
    EXPECT_FALSE(tag.SetSingleName("Alexander"));
    EXPECT_EQ(tag.m_lines, (std::vector<std::string>{"Alexander"}));
    EXPECT_EQ(tag.m_width, 9 * 6 + 8);
    EXPECT_EQ(tag.m_height, 12 + 8);
    // The added line and the odd size are markers that survive only if the next call leaves the
    // tag alone. The answer true also shows that a second line does not make the tag count as
    // having another name.
    tag.m_lines.emplace_back("More");
    tag.Resize(10, 10);
    EXPECT_TRUE(tag.SetSingleName("Alexander"));
    EXPECT_EQ(tag.m_lines.size(), 2u);
    EXPECT_EQ(tag.m_width, 10);

    UIVerticalNameBalloonText column;
    column.Create(8, 8);
    // In a vertical tag the number of characters sets the height, while the width is one column of
    // 12 pixels plus 8.
    EXPECT_FALSE(column.SetSingleName("Al"));
    // Two characters of 12 pixels: 24 + 8, at least 32.
    EXPECT_EQ(column.m_textLength, 32);
    EXPECT_EQ(column.m_width, 20);
    EXPECT_EQ(column.m_height, 32);
}

TEST_F(UINameBalloonTextTest, TagsFollowTheNameBalloonStyleOfTheClientInfo) {
    // The start-up's choice for service types 0 and 6: bold, stacked, 13 high.
    GetClientInfo().serviceType = 0;
    // Replaces the height of 12 in the other tests: one line now makes a tag of 21, and three
    // lines make 15 x 3 + 6 = 51.
    GetClientInfo().nameTextHeight = 13;
    SetNameBalloonStyle(1, 1);
    UINameBalloonText tag;
    tag.Create(8, 8);
    tag.SetSingleName("Al");
    EXPECT_EQ(tag.m_height, 13 + 8);
    CActorNameCard card = FullCard();
    card.subTitle = "Extra";
    tag.ComposeName(card, true, 0);
    EXPECT_EQ(tag.m_lines, (std::vector<std::string>{"Extra", "Boss", "Alice"}));
    EXPECT_EQ(tag.m_height, (13 + 2) * 3 + 6);

    // The login mode or a chat command turns the stacked layout off again.
    SetNameBalloonStyle(1, 0);
    tag.ComposeName(card, true, 0);
    // Without stacking the guild line follows the name, so the name is no longer last. The
    // brackets of that line depend on the client state's service type, which this test does not
    // set.
    EXPECT_NE(tag.m_lines.back(), "Alice");
}

TEST_F(UINameBalloonTextTest, AVerticalTagDrawsItsLinesAsOutlinedColumns) {
    UIVerticalNameBalloonText column;
    column.Create(8, 8);
    column.SetSingleName("A");
    column.m_textColor = 0xFFFFFF;
    // Colours the four outline copies, one pixel to each side of (4, 4); the text itself follows
    // in m_textColor.
    column.m_shadowColor = 0x0000FF;
    TakeTextDraws();
    column.UpdateSurface(1);
    EXPECT_EQ(Pixel(column, 0, 0), listtest::kKey);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"A@3,4#0000FF", "A@5,4#0000FF", "A@4,3#0000FF",
                                                         "A@4,5#0000FF", "A@4,4#FFFFFF"}));
}

TEST_F(UINameBalloonTextTest, AGifEmblemIsPreferredToItsBmpTwin) {
    // The resource cache has to know the GIF type before an emblem is looked up.
    RegisterGifResType(CResourceCache::GetInstance());
    WriteDataFile("texture/emblem/guild.bmp", testkit::SolidBmpFile(24, 24, 0xFF445566));
    // This is only the signature, without a picture. Both files exist, so the .gif name found
    // afterwards shows a preference and not a fallback.
    WriteDataFile("texture/emblem/guild.gif", "GIF89a");
    UINameBalloonText tag;
    tag.Create(8, 8);
    tag.ComposeName(Card("Alexander"), false, 0);
    // The name is relative to the texture folder and uses backslashes. ComposeName has to come
    // first, because the emblem's 25 pixels are added to the text width of 62.
    tag.SetEmblemName("emblem\\guild.bmp", 0);
    EXPECT_EQ(tag.m_emblemName, "emblem\\guild.gif");
    EXPECT_EQ(tag.m_width, 62 + 25);
    EXPECT_EQ(tag.m_height, 24);

    UINameBalloonText framed;
    framed.Create(8, 8);
    framed.ComposeName(Card("Alexander"), false, 0);
    // With 1 as the second argument room is kept even if no file is found: 29 x 28, four more each
    // way than the 25 x 24 above, while m_emblemName stays empty.
    framed.SetEmblemName("emblem\\missing.bmp", 1);
    EXPECT_TRUE(framed.m_emblemName.empty());
    EXPECT_EQ(framed.m_width, 62 + 29);
    EXPECT_EQ(framed.m_height, 28);

    UINameBalloonText plain;
    plain.Create(8, 8);
    plain.ComposeName(Card("Alexander"), false, 0);
    // With 0 a missing emblem takes no room, and the size set by ComposeName stands.
    plain.SetEmblemName("emblem\\missing.bmp", 0);
    EXPECT_EQ(plain.m_width, 62);
    EXPECT_EQ(plain.m_height, 20);
}

}  // namespace

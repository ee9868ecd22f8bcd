/*
 * Checks the navigation records by themselves: what their setters accept, how ids are packed, and
 * how maps find their NPCs and links. Plain records are built on the stack, while tests that need
 * lookups let a NaviWorldBuilder fill a manager. The scroll test differs in that it works on the
 * shared manager and the global client state, and has to put both back.
 */
#include <gtest/gtest.h>

#include "app/CClientState.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace {

using navitest::NaviWorldBuilder;

TEST(NaviRecordsTest, IndexIsSetOnceAndTypesAreClamped) {
    CNavi_Object object;
    EXPECT_EQ(object.GetType(), kNaviBareObjectType);
    EXPECT_TRUE(object.SetIndex(4));
    // The second call is refused and the first index, 4, stays.
    EXPECT_FALSE(object.SetIndex(9));
    EXPECT_EQ(object.GetIndex(), 4);
    object.SetType(250);
    EXPECT_EQ(object.GetType(), kNaviBareObjectType);

    CNavi_Link link;
    EXPECT_EQ(link.GetType(), kNaviDefaultLinkType);
    // Both values end as the same default type, so a link type out of range is replaced and not
    // moved to the nearest bound.
    for (const int32_t type : {207, 199}) {
        link.SetType(type);
        EXPECT_EQ(link.GetType(), kNaviDefaultLinkType) << type;
    }
    link.SetType(205);
    EXPECT_EQ(link.GetType(), 205);
    // One negative coordinate refuses the whole position; the valid 3 is not stored either.
    EXPECT_FALSE(object.SetPos(-1, 3));
    EXPECT_EQ(object.GetPos(), (NaviCell{0, 0}));
}

TEST(NaviRecordsTest, MonsterIdsSplitIntoIdAndPopulation) {
    // The low 16 bits hold the id, 1029, and the high 16 bits the population, 50. Monsters and
    // bosses are split this way, while a link returns the whole word as its id.
    const int32_t word = (50 << 16) | 1029;
    CNavi_Object monster(kNaviMonsterType, word, "Rabbit", "RABBIT", 10, 0, nullptr);
    CNavi_Object boss(kNaviBossMonsterType, word, "King", "KING", 10, 0, nullptr);
    CNavi_Link link(kNaviDefaultLinkType, word, "gate", "", 1, 1, nullptr, nullptr, 0, 0);
    EXPECT_EQ(monster.GetId(), 1029u);
    EXPECT_EQ(boss.GetId(), 1029u);
    EXPECT_EQ(monster.GetSubId(), 50u);
    EXPECT_EQ(link.GetId(), static_cast<uint32_t>(word));
}

TEST(NaviRecordsTest, OnlyFieldMapsKeepTheVisitedMark) {
    NAVI_MAP_RECORD field(0, "field", "", 10, 10, kNaviFieldMapType);
    NAVI_MAP_RECORD other(1, "other", "", 10, 10, 5002);
    field.SetVisited(true);
    // The call is accepted but has no effect on a map of type 5002. The route search depends on
    // this to enter such maps more than once.
    other.SetVisited(true);
    EXPECT_TRUE(field.IsVisited());
    EXPECT_FALSE(other.IsVisited());
}

TEST(NaviRecordsTest, FindByIndexOrByPositionAndSameLink) {
    CNaviMgr navi;
    NaviWorldBuilder world(navi);
    NAVI_MAP_RECORD* a = world.Map("a");
    NAVI_MAP_RECORD* b = world.Map("b");
    for (int32_t i = 0; i < 5; ++i) {
        CNavi_Object* npc = world.Npc(a, "n" + std::to_string(i), i, i);
        // Indexes run from 1 to 5 and positions from 0 to 4, so 5 finds "n4" by index and nothing
        // by position.
        npc->SetIndex(i + 1);
    }
    EXPECT_EQ(a->FindNpc(5, false), nullptr);
    ASSERT_NE(a->FindNpc(5, true), nullptr);
    EXPECT_STREQ(a->FindNpc(5, true)->GetName(), "n4");
    EXPECT_STREQ(a->FindNpc(0, false)->GetName(), "n0");
    EXPECT_EQ(a->FindNpc(-1, false), nullptr);
    EXPECT_FALSE(a->AddNpc(nullptr));

    CNavi_Link* own = world.Link("gate", a, b, kNaviDefaultLinkType, 3, 4);
    // A separate object with the same content: the match goes by values, not by address. A
    // different cell or a missing destination is enough to find nothing.
    CNavi_Link described(kNaviDefaultLinkType, 0, "gate", "", 3, 4, navi.FindMapByName("a"), b, 0, 0);
    EXPECT_EQ(a->FindSameLink(described), own);
    CNavi_Link elsewhere(kNaviDefaultLinkType, 0, "gate", "", 3, 5, a, b, 0, 0);
    EXPECT_EQ(a->FindSameLink(elsewhere), nullptr);
    CNavi_Link noDest(kNaviDefaultLinkType, 0, "gate", "", 3, 4, a, nullptr, 0, 0);
    EXPECT_EQ(a->FindSameLink(noDest), nullptr);
}

TEST(NaviRecordsTest, ScrollLinksStandOnThePlayersMap) {
    // GetOwnerMap takes no manager, so the scroll's world is built in the shared instance.
    CNaviMgr* navi = CNaviMgr::CreateInstance();
    NaviWorldBuilder world(*navi);
    NAVI_MAP_RECORD* a = world.Map("a");
    CNavi_Link* scroll = world.Scroll("wing", a);
    CClientState& state = GetClientState();
    // The client state outlives this test, so its map name is kept here and restored at the end.
    const std::string savedMap = state.m_curMapName;

    state.m_curMapName = "unknown";
    EXPECT_EQ(scroll->GetOwnerMap(), nullptr);
    state.m_curMapName = "a";
    EXPECT_EQ(scroll->GetOwnerMap(), a);

    state.m_curMapName = savedMap;
    CNaviMgr::DestroyInstance();
}

TEST(NaviRecordsTest, TextOrderIsUnsignedBytes) {
    NAVI_TARGET high;
    high.text = "\xB0\xA1";  // a lead byte above 0x7F
    NAVI_TARGET low;
    low.text = "z";
    // As a signed char 0xB0 would be -80 and sort below "z" (0x7A); as an unsigned byte it is 176
    // and sorts above.
    EXPECT_TRUE(high.TextGreaterThan(low));
    EXPECT_FALSE(low.TextGreaterThan(high));
    EXPECT_FALSE(low.TextGreaterThan(low));
    // "_in" within a name does not by itself make a map indoor: gl_in01 counts as outdoor, prt_in
    // does not.
    EXPECT_TRUE(IsOutdoorMapName("gl_in01"));
    EXPECT_FALSE(IsOutdoorMapName("prt_in"));
    EXPECT_TRUE(IsOutdoorMapName("prt_fild01"));
}

}  // namespace

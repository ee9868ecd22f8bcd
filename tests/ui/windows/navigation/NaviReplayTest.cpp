#include <gtest/gtest.h>

#include "platform/ByteStream.h"
#include "ui/windows/navigation/NaviGuideFixture.h"

namespace {

using navitest::NaviGuideFixture;

constexpr int32_t kReplayNpc = 2;
constexpr bool kReplayHidden = true;

// The ids of the records of a chunk, in order.
std::vector<uint16_t> RecordIds(const std::vector<uint8_t>& chunk) {
    std::vector<uint16_t> ids;
    platform::ByteReader in(chunk.data(), chunk.size());
    while (!in.AtEnd()) {
        const std::optional<uint16_t> id = in.U16();
        const std::optional<uint32_t> length = id ? in.U32() : std::nullopt;
        if (!length || in.Bytes(*length) == nullptr) {
            ADD_FAILURE() << "a record runs past the chunk";
            break;
        }
        ids.push_back(*id);
    }
    return ids;
}

class NaviReplayTest : public NaviGuideFixture {};

TEST_F(NaviReplayTest, ASnapshotWithNothingSelectedHoldsTheFixedRecords) {
    m_navi.m_useZido = true;
    m_navi.m_usePlane = true;
    m_navi.m_viewMode = 0;
    const std::vector<uint8_t> chunk = m_navi.WriteReplayChunk();
    EXPECT_EQ(RecordIds(chunk), (std::vector<uint16_t>{8000, 8002, 8003, 8004, 8005, 8009, 8010, 8011, 8013, 8014,
                                                        8016, 8017, 8018, 8019, 8020, 8023, 8012, 8001}));
    // Six bytes of header per record, one byte for the flags, four for the numbers.
    EXPECT_EQ(chunk.size(), 18u * 6u + 7u * 1u + 9u * 4u);

    CNaviMgr other;
    other.SetPlayerSource(&m_player);
    EXPECT_EQ(other.ReadReplayChunk(chunk), static_cast<int32_t>(chunk.size()));
    EXPECT_TRUE(other.m_useZido);
    EXPECT_FALSE(other.m_useScroll);
    EXPECT_TRUE(other.m_usePlane);
    EXPECT_EQ(other.m_viewMode, 0);
    EXPECT_EQ(other.GetStepIndex(), -1);
    EXPECT_FALSE(other.GetGuideTarget().HasObject());
}

TEST_F(NaviReplayTest, AGuideOnItsWayComesBackAndIsEvaluatedAgain) {
    ASSERT_TRUE(m_navi.StartNavigation("grove", kReplayNpc, 1, kReplayHidden, 6, 5, 0));
    ChatLines();
    const std::vector<uint8_t> chunk = m_navi.WriteReplayChunk();
    const std::vector<uint16_t> ids = RecordIds(chunk);
    // The route step comes after the options, the search text and the
    // targets after the view mode, the walk's ends last.
    EXPECT_EQ(ids[5], 8022);
    EXPECT_EQ(std::vector<uint16_t>(ids.end() - 5, ids.end()),
              (std::vector<uint16_t>{8015, 8007, 8008, 8021, 8001}));

    // Another manager over the same database (the replay's client).
    CNaviMgr other;
    navitest::NaviWorldBuilder world(other);
    NAVI_MAP_RECORD* meadow = world.Map("meadow", kNaviFieldMapType, "Green Meadow");
    NAVI_MAP_RECORD* grove = world.Map("grove", kNaviFieldMapType, "Old Grove");
    CNavi_Link* gate = world.Portal("gate", meadow, 10, 5, grove, 1, 5);
    CNavi_Object* merchant = world.Npc(grove, "Merchant", 6, 5);
    other.SetPlayerSource(&m_player);
    EXPECT_EQ(other.ReadReplayChunk(chunk), static_cast<int32_t>(chunk.size()));
    EXPECT_EQ(other.m_route, (std::vector<CNavi_Object*>{gate}));
    EXPECT_EQ(other.GetGuideTarget().kind, kReplayNpc);
    EXPECT_EQ(other.GetGuideTarget().object, merchant);
    EXPECT_EQ(other.GetGoalMap(), grove);
    EXPECT_EQ(other.GetGoalPos(), (NaviCell{6, 5}));
    EXPECT_EQ(other.m_searchText, "grove Merchant");
    EXPECT_TRUE(other.m_useZido);
    EXPECT_EQ(other.GetRouteCost(), 14);
    // Evaluated again at the end: the gate is the step, reported in the chat.
    EXPECT_EQ(other.GetStepIndex(), 0);
    EXPECT_EQ(other.GetSelectedTarget().object, gate);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"R:m2308", "m2320"}));
}

TEST_F(NaviReplayTest, ACellGoalComesBackFromTheLastCellOfTheWalk) {
    ASSERT_TRUE(m_navi.StartNavigation("meadow", 0, 0, kReplayHidden, 9, 7, 0));
    const std::vector<uint8_t> chunk = m_navi.WriteReplayChunk();
    m_navi.ResetGuide(true);
    m_navi.ClearRouteSearch();
    EXPECT_EQ(m_navi.ReadReplayChunk(chunk), static_cast<int32_t>(chunk.size()));
    EXPECT_EQ(m_navi.GetGuideTarget().kind, 0);
    EXPECT_EQ(m_navi.GetGuideTarget().x, -1);
    EXPECT_EQ(m_navi.GetGoalMap(), m_meadow);
    EXPECT_EQ(m_navi.GetGoalPos(), (NaviCell{9, 7}));
    EXPECT_TRUE(m_navi.IsGuiding());
}

TEST_F(NaviReplayTest, AScrollStepIsNotRestored) {
    CNavi_Link* scroll = m_world.Scroll("scroll", m_grove);
    m_navi.m_route = {scroll, m_gate};
    const std::vector<uint8_t> chunk = m_navi.WriteReplayChunk();
    EXPECT_EQ(RecordIds(chunk)[5], 8022);
    EXPECT_EQ(RecordIds(chunk)[6], 8022);
    m_navi.ReadReplayChunk(chunk);
    EXPECT_EQ(m_navi.m_route, (std::vector<CNavi_Object*>{m_gate}));
}

TEST_F(NaviReplayTest, AChunkThatDoesNotStartWithTheStartRecordRestoresNothing) {
    ASSERT_TRUE(m_navi.StartNavigation("grove", kReplayNpc, 0, kReplayHidden, 6, 5, 0));
    std::vector<uint8_t> chunk = m_navi.WriteReplayChunk();
    chunk[0] = 0x42;  // 8002 in place of 8000
    EXPECT_EQ(m_navi.ReadReplayChunk(chunk), -1);
    EXPECT_FALSE(m_navi.GetGuideTarget().HasObject());
    EXPECT_TRUE(m_navi.m_route.empty());
    EXPECT_EQ(m_navi.ReadReplayChunk({}), -1);
}

TEST_F(NaviReplayTest, DamagedChunksStopAtTheDamage) {
    ASSERT_TRUE(m_navi.StartNavigation("grove", kReplayNpc, 0, kReplayHidden, 6, 5, 0));
    const std::vector<uint8_t> chunk = m_navi.WriteReplayChunk();
    // Every cut of the chunk reads without running past its end; a chunk cut
    // before its end record restores no more than it holds.
    for (size_t size = 6; size < chunk.size(); ++size) {
        const std::vector<uint8_t> cut(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(size));
        const int32_t read = m_navi.ReadReplayChunk(cut);
        EXPECT_GE(read, 6) << size;
        EXPECT_LE(read, static_cast<int32_t>(size)) << size;
    }
    // A description whose text length runs past its record finds nothing.
    std::vector<uint8_t> description = m_navi.DescribeObject(*m_merchant);
    description[16] = 0xFF;
    EXPECT_EQ(m_navi.ParseObjectDescription(description.data(), description.size()), nullptr);
}

TEST_F(NaviReplayTest, DescriptionsFollowTheirLayouts) {
    // int32 type 100, id 0, x 6, y 5, then "Merchant", "" and "grove" with u16 lengths.
    const std::vector<uint8_t> npc = m_navi.DescribeObject(*m_merchant);
    const std::vector<uint8_t> expected = {100, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 5, 0, 0, 0, 8, 0, 'M', 'e', 'r',
                                           'c', 'h', 'a', 'n', 't', 0, 0, 5, 0, 'g', 'r', 'o', 'v', 'e'};
    EXPECT_EQ(npc, expected);
    EXPECT_EQ(m_navi.ParseObjectDescription(npc.data(), npc.size()), m_merchant);
    // 32 bytes plus the four texts "gate", "", "meadow" and "grove".
    const std::vector<uint8_t> link = m_navi.DescribeLink(*m_gate);
    EXPECT_EQ(link.size(), 32u + 4u + 0u + 6u + 5u);
    EXPECT_EQ(m_navi.ParseLinkDescription(link.data(), link.size()), m_gate);
    // A map target: its kind and its name, nothing more.
    NAVI_TARGET map;
    map.kind = 1;
    map.map = m_grove;
    EXPECT_EQ(m_navi.DescribeTarget(map), (std::vector<uint8_t>{1, 0, 0, 0, 'g', 'r', 'o', 'v', 'e'}));
    EXPECT_TRUE(m_navi.DescribeTarget(NAVI_TARGET{}).empty());
    // An NPC described on another cell is not that NPC.
    std::vector<uint8_t> moved = npc;
    moved[8] = 7;
    EXPECT_EQ(m_navi.ParseObjectDescription(moved.data(), moved.size()), nullptr);
}

TEST_F(NaviReplayTest, AGuideStartedWhileRecordingIsOneEventThatStartsItAgain) {
    navitest::ReplayRecordLog replay;
    ASSERT_TRUE(m_navi.StartNavigation("grove", kReplayNpc, 5, kReplayHidden, 6, 5, 1002));
    ASSERT_EQ(replay.records.size(), 1u);
    const std::vector<uint8_t> record = replay.records[0];
    ASSERT_EQ(record.size(), 54u);
    // u16 2222, u16 910, u16 54, the name in 24 bytes, 6 zero bytes.
    EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.begin() + 11),
              (std::vector<uint8_t>{0xAE, 0x08, 0x8E, 0x03, 54, 0, 'g', 'r', 'o', 'v', 'e'}));
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 11, record.begin() + 36), std::vector<uint8_t>(25, 0));
    // kind 2, options 5, hidden 1, x 6, y 5, id 1002.
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 36, record.end()),
              (std::vector<uint8_t>{2, 0, 0, 0, 5, 1, 6, 0, 0, 0, 5, 0, 0, 0, 0xEA, 0x03, 0, 0}));
    EXPECT_EQ(replay.stamps[0], kReplayStampNone);

    m_navi.ResetGuide(true);
    EXPECT_TRUE(m_navi.PlayReplayEvent(record.data(), record.size()));
    EXPECT_EQ(m_navi.GetGuideTarget().object, m_merchant);
    EXPECT_TRUE(m_navi.m_useZido && m_navi.m_usePlane);
    // Damaged events do nothing.
    EXPECT_FALSE(m_navi.PlayReplayEvent(record.data(), 40));
    EXPECT_FALSE(m_navi.PlayReplayEvent(record.data(), 2));
}

TEST_F(NaviReplayTest, AShownMapPositionIsRecordedAndPlayedBack) {
    navitest::ReplayRecordLog replay;
    ASSERT_TRUE(m_navi.GuideToMapPos("grove", 30, 40));
    ASSERT_EQ(replay.MapPositions().size(), 1u);
    EXPECT_EQ(replay.MapPositions()[0].map, "grove");
    EXPECT_EQ(replay.MapPositions()[0].x, 30);
    EXPECT_EQ(replay.MapPositions()[0].y, 40);
    EXPECT_EQ(m_navi.GetSelectedTarget().text, "grove 30,40");
    EXPECT_EQ(m_navi.m_viewMode, 1);

    const std::vector<uint8_t> shown = replay.records[0];
    m_navi.ResetGuide(true);
    EXPECT_TRUE(m_navi.PlayReplayEvent(shown.data(), shown.size()));
    EXPECT_EQ(m_navi.GetSelectedTarget().map, m_grove);
    EXPECT_EQ(m_navi.GetSelectedTarget().x, 30);
    // An unknown map shows nothing and records nothing.
    replay.records.clear();
    EXPECT_FALSE(m_navi.GuideToMapPos("desert", 1, 1));
    EXPECT_TRUE(replay.records.empty());
}

}  // namespace

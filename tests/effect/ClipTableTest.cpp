/*
 * Checks ChooseClipForId and the table rows behind it. A lookup depends on the effect id, on the
 * m_minEffect option in the shared client state and, for random rows, on the scripted random
 * source installed as a platform service. The fixture resets the client state around each test,
 * and ClipWithOption sets the option just before it asks. The first tests compare the names of
 * chosen ids, while the last one walks all rows from GetClipTableRows and checks the order, range
 * and naming rules they keep.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "effect/ClipTable.h"
#include "platform/Services.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace {

// Clip names expected for an effect id with the reduced effects off and on.
struct ClipTableCase {
    int32_t effectId;
    const char* normalClip;
    const char* reducedClip;
};

// Resets the client state on both sides of a test, because m_minEffect lives in that shared state
// and would otherwise carry over into the next test.
class ClipTableTest : public ::testing::Test {
protected:
    void SetUp() override { ResetClientStateForTests(); }
    void TearDown() override { ResetClientStateForTests(); }

    // Leaves the option set after the call, so a direct ChooseClipForId later in the same test
    // still sees it. The fixed own clip lets a row that answers with the caller's clip be told
    // from a row with a name of its own.
    static std::optional<std::string> ClipWithOption(int32_t effectId, int32_t minEffect) {
        GetClientState().m_minEffect = minEffect;
        return ChooseClipForId(effectId, "own\\own.str");
    }

    // Declared before m_services, which is given its address: members are destroyed in reverse
    // order, so the source outlives the installed services.
    testkit::ScriptedRandom m_random{0};
    testkit::ScopedServices m_services{platform::Services{.random = &m_random}};
};

TEST_F(ClipTableTest, NamesTheClipOfAnIdWithAndWithoutTheReducedEffects) {
    // Names are compared in full, since a reduced name can't always be derived from the normal
    // one: 1698 has powerwing in its normal clip and powerswing in its reduced one, and 1654 loses
    // a folder level. Where a row has no reduced clip, both columns hold the same name.
    const std::vector<ClipTableCase> cases = {
        // the counter slash: only the first of the pair has a reduced clip
        {1392, "new_counter_slash\\new_counter_slash\\new_counter_slash.str",
         "mineffect\\new_counter_slash\\new_counter_slash\\new_counter_slash.str"},
        {1393, "new_counter_slash\\new_counter_slash_bottom\\new_counter_slash_bottom.str",
         "new_counter_slash\\new_counter_slash_bottom\\new_counter_slash_bottom.str"},
        // reduced clips that are not "mineffect\" before the clip
        {1654, "new_epiclesis\\new_epiclesis_combine\\new_epiclesis_combine.str",
         "mineffect\\new_epiclesis\\new_epiclesis_combine.str"},
        {1698, "new_powerswing\\new_powerwing_01_clock\\new_powerwing_01_clock.str",
         "mineffect\\new_powerswing\\new_powerswing_01_clock\\new_powerswing_01_clock.str"},
        {1701, "new_powerswing\\new_powerwing_11_clock\\new_powerwing_11_clock.str",
         "mineffect\\new_powerswing\\new_powerswing_11_clock\\new_powerswing_11_clock.str"},
        // rows written in full
        {204, "빨간포션.str", "빨간포션.str"},
        {1061, "RL_C_MAKER\\deffender.str", "RL_C_MAKER\\deffender.str"},
        {1085, "efst_qscaraba\\qscaraba.str", "efst_qscaraba\\qscaraba.str"},
        {1362, "efst_qscaraba\\qscaraba.str", "efst_qscaraba\\qscaraba.str"},
        {1261, "tetravortex\\tetra_ball_00_core\\tetra_ball_00_core.str",
         "tetravortex\\tetra_ball_00_core\\tetra_ball_00_core.str"},
        {1599, "tetravortex\\tetra_ball_00_core\\tetra_ball_00_core.str",
         "tetravortex\\tetra_ball_00_core\\tetra_ball_00_core.str"},
        {1546, "new_poisonsmoke\\new_poisonsmoke\\new_poisonsmoke_1.str",
         "mineffect\\new_poisonsmoke\\new_poisonsmoke\\new_poisonsmoke_1.str"},
        {1461, "mineffect\\new_rampageblaster\\new_rampageblaster\\new_rampageblaster_exp.str",
         "mineffect\\new_rampageblaster\\new_rampageblaster\\new_rampageblaster_exp.str"},
        // two-level rows
        {1098, "su_freshshrimp\\su_freshshrimp.str", "su_freshshrimp\\su_freshshrimp.str"},
        {1161, "Quagmire\\Quagmire.str", "Quagmire\\Quagmire.str"},
        {1549, "new_fearbreeze\\new_fearbreeze.str", "mineffect\\new_fearbreeze\\new_fearbreeze.str"},
        // three-level families
        {1254, "new_meteostorm\\new_meteostorm\\new_meteostorm.str",
         "new_meteostorm\\new_meteostorm\\new_meteostorm.str"},
        {1300, "new_rollingcutter\\new_rollingcutter_count_01\\new_rollingcutter_count_01.str",
         "new_rollingcutter\\new_rollingcutter_count_01\\new_rollingcutter_count_01.str"},
        {1426, "new_rayofgenesis\\new_rayofgenesis_cast_bottom\\new_rayofgenesis_cast_bottom.str",
         "new_rayofgenesis\\new_rayofgenesis_cast_bottom\\new_rayofgenesis_cast_bottom.str"},
        {1427, "new_rayofgenesis\\new_rayofgenesis_hit\\new_rayofgenesis_hit.str",
         "mineffect\\new_rayofgenesis\\new_rayofgenesis_hit\\new_rayofgenesis_hit.str"},
        {1465, "new_earthgrave\\new_earthgrave\\new_earthgrave.str",
         "mineffect\\new_earthgrave\\new_earthgrave\\new_earthgrave.str"},
        {1550, "new_hellInferno\\new_hellInferno\\new_hellInferno.str",
         "mineffect\\new_hellInferno\\new_hellInferno\\new_hellInferno.str"},
        {1688, "new_overbrand\\new_overbrand_cast_bottom\\new_overbrand_cast_bottom.str",
         "new_overbrand\\new_overbrand_cast_bottom\\new_overbrand_cast_bottom.str"},
        {1689, "new_overbrand\\new_overbrand_hit\\new_overbrand_hit.str",
         "mineffect\\new_overbrand\\new_overbrand_hit\\new_overbrand_hit.str"},
        {1731, "new_autoshadowspell\\new_autoshadowspell_bottom\\new_autoshadowspell_bottom.str",
         "mineffect\\new_autoshadowspell\\new_autoshadowspell_bottom\\new_autoshadowspell_bottom.str"},
        // families that play the reduced clips whatever the option says
        {1428, "mineffect\\new_adoramus\\new_adoramus\\new_adoramus.str",
         "mineffect\\new_adoramus\\new_adoramus\\new_adoramus.str"},
        {1429, "mineffect\\new_adoramus\\new_adoramus_bottom\\new_adoramus_bottom.str",
         "mineffect\\new_adoramus\\new_adoramus_bottom\\new_adoramus_bottom.str"},
        {1520, "mineffect\\new_dragonbreath\\new_dragonbreath_fire_bomb\\new_dragonbreath_fire_bomb.str",
         "mineffect\\new_dragonbreath\\new_dragonbreath_fire_bomb\\new_dragonbreath_fire_bomb.str"},
        // numbered pattern rows
        {1244, "test_effect\\00\\00.str", "test_effect\\00\\00.str"},
        {1249, "test_effect\\05\\05.str", "test_effect\\05\\05.str"},
        {1253, "test_effect\\09\\09.str", "test_effect\\09\\09.str"},
        // the clip-tool row plays the effect's own clip
        {1412, "own\\own.str", "own\\own.str"},
    };
    for (const ClipTableCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effectId);
        // An id without a row gives nullopt, which differs from any expected name, so a missing
        // row fails here too.
        EXPECT_EQ(ClipWithOption(c.effectId, 0), std::optional<std::string>(c.normalClip));
        EXPECT_EQ(ClipWithOption(c.effectId, 1), std::optional<std::string>(c.reducedClip));
    }
}

// The values 2 and -1 rule out looser checks: a test for non-zero would accept both, and a test
// for greater than zero would accept 2.
TEST_F(ClipTableTest, OnlyAnOptionOfExactlyOneChoosesTheReducedClip) {
    EXPECT_EQ(ClipWithOption(1392, 2), "new_counter_slash\\new_counter_slash\\new_counter_slash.str");
    EXPECT_EQ(ClipWithOption(1392, -1), "new_counter_slash\\new_counter_slash\\new_counter_slash.str");
}

// A random row takes one draw per lookup and keeps no earlier choice, so id 141 gives three
// different names in a row. The lookups must stay in this order, as each uses up the next scripted
// number.
TEST_F(ClipTableTest, RandomRowsDrawANumberFromOneToThreeAtEveryLoad) {
    // Assigns a new script to the same object, so the address held by the services stays valid.
    m_random = testkit::ScriptedRandom{3, 7, 32765, 32767};
    EXPECT_EQ(ChooseClipForId(141, ""), "Pneuma1.str");                // 3 % 3 + 1
    EXPECT_EQ(ChooseClipForId(141, ""), "Pneuma2.str");                // 7 % 3 + 1
    EXPECT_EQ(ChooseClipForId(141, ""), "Pneuma3.str");                // 32765 % 3 + 1
    EXPECT_EQ(ChooseClipForId(1163, ""), "MeteorStorm\\meteor2.str");  // 32767 % 3 + 1
    EXPECT_EQ(m_random.Draws(), 4u);
    GetClientState().m_minEffect = 1;
    // The script has run out after four draws and begins again at 3. The option is now 1, yet the
    // name gets no reduced folder and a number is still drawn.
    EXPECT_EQ(ChooseClipForId(1163, ""), "MeteorStorm\\meteor1.str");  // 3 % 3 + 1
    EXPECT_EQ(m_random.Draws(), 5u);
}

// Covers a row with a reduced clip, a numbered pattern row, the own-clip row and a plain row;
// their names are ignored because only the draw count matters.
TEST_F(ClipTableTest, OtherRowsDrawNoRandomNumber) {
    m_random = testkit::ScriptedRandom{1};
    for (const int32_t effectId : {1392, 1249, 1412, 1098}) ChooseClipForId(effectId, "own.str");
    EXPECT_EQ(m_random.Draws(), 0u);
}

// Includes the neighbours of the first and last rows: 140 and 142 around 141, and 1732 after 1731.
// The rest are below, above or in gaps between rows, and the option must not give them a clip
// either.
TEST_F(ClipTableTest, IdsWithoutARowHaveNoClip) {
    for (const int32_t effectId :
         {-1, 0, 140, 142, 203, 212, 1000, 1065, 1256, 1276, 1525, 1732, 1934, 2000}) {
        SCOPED_TRACE(testing::Message() << "effect " << effectId);
        EXPECT_EQ(ClipWithOption(effectId, 0), std::nullopt);
        EXPECT_EQ(ClipWithOption(effectId, 1), std::nullopt);
    }
}

TEST_F(ClipTableTest, RowsAreSortedUniqueAndInRange) {
    const std::span<const ClipTableRow> rows = GetClipTableRows();
    // Stops the test on an empty table, because front() and back() below need at least one row.
    ASSERT_FALSE(rows.empty());
    // An exact count, so adding or removing a row means changing this number as well.
    EXPECT_EQ(rows.size(), 470u);
    EXPECT_EQ(rows.front().effectId, 141);
    EXPECT_EQ(rows.back().effectId, 1731);
    size_t reducedRows = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "effect " << rows[i].effectId);
        EXPECT_GE(rows[i].effectId, 141);
        EXPECT_LE(rows[i].effectId, 1731);
        if (i > 0) {
            // Strictly rising ids prove both order and uniqueness: an equal neighbour fails just
            // as a smaller one does.
            EXPECT_LT(rows[i - 1].effectId, rows[i].effectId);
        }
        // Has to stop the test, since building a std::string from a null pointer below is
        // undefined.
        ASSERT_NE(rows[i].clip, nullptr);
        // An own-clip row takes its name from the caller, so its clip text needs no .str ending.
        if (rows[i].kind != ClipNameKind::kOwnClipName) {
            EXPECT_TRUE(std::string(rows[i].clip).ends_with(".str"));
        }
        // Null marks a row without a separate reduced clip; the checks below apply only to rows
        // that have one.
        if (rows[i].reducedClip == nullptr) continue;
        ++reducedRows;
        // Only fixed rows may carry a reduced clip, so random, pattern and own-clip rows have a
        // single form.
        EXPECT_EQ(rows[i].kind, ClipNameKind::kFixed);
        EXPECT_TRUE(std::string(rows[i].reducedClip).starts_with("mineffect\\"));
    }
    EXPECT_EQ(reducedRows, 108u);
}

}  // namespace

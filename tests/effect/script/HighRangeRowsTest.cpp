/*
 * Checks the table of effect rows for the ids 491 to 1709 against the way those effects behave
 * when run. One group compares the ids in the table with a list of ids that have no row; the
 * others run effects and read back the sounds played, the result returned or the primitives
 * launched. The sound and result tests mostly set the frame counter by hand and call the dispatch
 * directly, while the launch tests go through OnProcess and measure a row against direct calls of
 * the routine it should run.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../EffectSoundFixture.h"
#include "../MapEffectFixture.h"
#include "3dlib/CTexture.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/HighRangeRows.h"

namespace {

// ---- Coverage of the ids 491 to 1709 ----

// The ids that have no case of their own, as the script tables list them.
constexpr const char* kHighRowsDefaultIdsBelow800 = "511, 591, 657-664";
// Adjacent literals are joined into one string, so a literal followed by another must end in a
// comma and a space; otherwise "1056" and "1058-1064" would fuse into one item. Ranges include
// both ends.
constexpr const char* kHighRowsDefaultIdsFrom800 =
    "837, 855, 933, 968, 974, 976-986, 989-1002, 1005, 1007-1014, 1022-1025, 1027, 1034-1036, 1039, 1056, "
    "1058-1064, 1066-1071, 1073-1080, 1083-1087, 1089-1114, 1116-1119, 1121, 1123-1130, 1133-1134, "
    "1136-1144, 1146-1147, 1151-1184, 1186-1194, 1196-1203, 1211-1223, 1225-1239, 1241-1285, 1287-1364, "
    "1366-1397, 1400-1408, 1410-1417, 1419, 1421-1447, 1450-1524, 1526-1530, 1532-1544, 1546-1555, "
    "1557-1559, 1561-1564, 1566-1567, 1570-1574, 1576-1583, 1585-1593, 1595-1599, 1607-1609, 1611-1654, "
    "1657-1663, 1665-1676, 1679-1708";

// "a, b-c, d" -> every id named.
std::vector<int32_t> HighRowsParseIdList(const std::string& text) {
    std::vector<int32_t> ids;
    std::stringstream stream(text);
    std::string item;
    // Items after the first keep the space that follows the comma; std::stoi skips it.
    while (std::getline(stream, item, ',')) {
        const size_t dash = item.find('-');
        const int32_t first = std::stoi(item.substr(0, dash));
        // An item without a dash is a range of one id: "511" gives 511 to 511, and "657-664" gives
        // eight ids.
        const int32_t last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
        for (int32_t id = first; id <= last; ++id) ids.push_back(id);
    }
    return ids;
}

// Looks the id up row by row and returns the address of the table's own row, so ids of one row
// yield equal pointers. This needs HighRangeCaseRows to hand out the same table on each call.
const EffectCaseRow* HighRowsFind(int32_t id) {
    for (const EffectCaseRow& row : HighRangeCaseRows()) {
        for (const int32_t rowId : row.ids) {
            if (rowId == id) return &row;
        }
    }
    // Null tells the caller that the id has no row.
    return nullptr;
}

TEST(HighRangeRowsCoverageTest, RowsAndDefaultsSplitTheIds491To1709) {
    // Counts how often an id is listed, so that a duplicate shows up as 2.
    std::map<int32_t, int32_t> rowsOfId;
    size_t handled = 0;
    for (const EffectCaseRow& row : HighRangeCaseRows()) {
        // A null function ends the test here; an empty id list or script name is recorded and the
        // counting goes on.
        ASSERT_NE(row.run, nullptr);
        EXPECT_FALSE(row.ids.empty());
        EXPECT_NE(std::string(row.script), "");
        for (const int32_t id : row.ids) {
            ++rowsOfId[id];
            ++handled;
        }
    }
    EXPECT_EQ(HighRangeCaseRows().size(), 511u);
    // 568 ids in 511 rows: a row may list several ids that share one function.
    EXPECT_EQ(handled, 568u);
    for (const auto& [id, count] : rowsOfId) EXPECT_EQ(count, 1) << "id " << id << " is in several rows";

    std::vector<int32_t> defaults = HighRowsParseIdList(kHighRowsDefaultIdsBelow800);
    const std::vector<int32_t> upper = HighRowsParseIdList(kHighRowsDefaultIdsFrom800);
    defaults.insert(defaults.end(), upper.begin(), upper.end());
    EXPECT_EQ(defaults.size(), 651u);
    std::set<int32_t> all;
    for (const int32_t id : defaults) {
        // count() is used because operator[] would add the id to the map and spoil the merge
        // below.
        EXPECT_EQ(rowsOfId.count(id), 0u) << "default id " << id << " has a row";
        EXPECT_TRUE(all.insert(id).second) << id;
    }
    for (const auto& [id, count] : rowsOfId) all.insert(id);
    // 1709 - 491 + 1 = 1219 and 568 + 651 = 1219. With that many distinct ids, the lowest 491 and
    // the highest 1709, no id between them can be absent.
    ASSERT_EQ(all.size(), 1219u);
    EXPECT_EQ(*all.begin(), 491);
    EXPECT_EQ(*all.rbegin(), 1709);
}

TEST(HighRangeRowsCoverageTest, SharedCasesRunOneFunction) {
    const std::pair<int32_t, int32_t> shared[] = {{491, 1006}, {569, 1055}, {544, 1398},
                                                  {919, 1610}, {772, 924},  {813, 818}};
    for (const auto& [first, second] : shared) {
        const EffectCaseRow* a = HighRowsFind(first);
        const EffectCaseRow* b = HighRowsFind(second);
        // Without this check two ids that both lack a row would compare equal as null pointers.
        ASSERT_NE(a, nullptr) << first;
        EXPECT_EQ(a, b) << first << " and " << second;
    }
    // 511 and 1607 are on the default lists; 1710 is the first id past the range.
    EXPECT_EQ(HighRowsFind(511), nullptr);
    EXPECT_EQ(HighRowsFind(1607), nullptr);
    EXPECT_EQ(HighRowsFind(1710), nullptr);
}

// ---- Rows traced on an owner ----

// An effect that runs the dispatch of the ids 491 and above directly.
class HighRowsDispatchedEffect : public CMorEffect {
public:
    bool RunHighRange() { return ProcessHighRange(); }
};

// An owner away from the listener (the player at the origin) and one effect
// on it, run one frame at a time through the dispatch.
class HighRowsOwnerEffect {
public:
    HighRowsOwnerEffect(int32_t effectId, const C3dVector& ownerPos) {
        // The position is set before Init, which is given the owner's address. The owner is
        // declared first, so it also outlives the effect.
        m_owner.m_pos = ownerPos;
        m_effect.Init(&m_owner, effectId, C3dVector{});
    }
    bool RunFrame(int32_t frame) {
        // The counter is set on each call, so frames may be run in any order and a test can jump
        // straight to frame 145.
        m_effect.m_stateCnt = frame;
        m_owner.m_drawFlags = 0;
        return m_effect.RunHighRange();
    }
    CAbleToMakeEffect m_owner;
    HighRowsDispatchedEffect m_effect;
};

class HighRangeRowsSoundTest : public effectsoundtest::EffectSoundTest {
protected:
    HighRangeRowsSoundTest() : EffectSoundTest("wav/effect/EF_BeginSpell.wav") {
        // Disk names are UTF-8; the game's names are code page 949 text.
        for (const char8_t* wave :
             {u8"wav/effect/복호격.wav", u8"wav/effect/priest_suffragium.wav", u8"wav/effect/트리플액션.wav",
              u8"wav/effect/T_영혼.wav", u8"wav/effect/T_날라차기.wav", u8"wav/effect/h_moonlight_1.wav",
              u8"wav/effect/wl_stasis.wav"}) {
            // The names are char8_t text, a type of its own in C++20, hence the cast to plain
            // char.
            WriteDataFile(reinterpret_cast<const char*>(wave),
                          testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
        }
    }
    // The frames of 0..last at which the row played a sound.
    std::vector<int32_t> SoundFrames(HighRowsOwnerEffect& subject, int32_t last) {
        std::vector<int32_t> frames;
        for (int32_t frame = 0; frame <= last; ++frame) {
            // A frame is entered once however many sounds it plays, since the total is just
            // compared for a change.
            const size_t before = SoundsPlayed();
            subject.RunFrame(frame);
            if (SoundsPlayed() != before) frames.push_back(frame);
        }
        return frames;
    }
};

TEST_F(HighRangeRowsSoundTest, FrameSoundsPlayAtTheirFramesAfterARefresh) {
    // 495: refresh and sound at 1, 11, 21 and 31. The effect is moved out of
    // earshot first: only the refresh brings it back to the owner.
    HighRowsOwnerEffect subject(495, C3dVector{10.0f, 0.0f, 10.0f});
    std::vector<int32_t> frames;
    for (int32_t frame = 0; frame <= 40; ++frame) {
        subject.m_effect.m_pos = C3dVector{5000.0f, 0.0f, 0.0f};
        const size_t before = SoundsPlayed();
        subject.RunFrame(frame);
        if (SoundsPlayed() != before) frames.push_back(frame);
        // Frame 11 refreshes, so x is the owner's 10; frame 12 does not, so the 5000 set above
        // stays.
        if (frame == 11) {
            EXPECT_FLOAT_EQ(subject.m_effect.m_pos.x, 10.0f);
        }
        if (frame == 12) {
            EXPECT_FLOAT_EQ(subject.m_effect.m_pos.x, 5000.0f);
        }
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 11, 21, 31}));
}

TEST_F(HighRangeRowsSoundTest, ASoundMarkedNoRefreshPlaysWhereTheEffectStands) {
    // 505: the frame-0 sound without a refresh: the effect stays out of earshot.
    HighRowsOwnerEffect far(505, C3dVector{0.0f, 0.0f, 0.0f});
    far.m_effect.m_pos = C3dVector{5000.0f, 0.0f, 0.0f};
    far.RunFrame(0);
    EXPECT_EQ(SoundsPlayed(), 0u);
    EXPECT_FLOAT_EQ(far.m_effect.m_pos.x, 5000.0f);
    // The reverse case: the owner is far off but the effect stands 3 from the listener, so a
    // refresh would silence the sound.
    HighRowsOwnerEffect near(505, C3dVector{5000.0f, 0.0f, 0.0f});
    near.m_effect.m_pos = C3dVector{3.0f, 0.0f, 0.0f};
    EXPECT_EQ(SoundFrames(near, 10), (std::vector<int32_t>{0}));
}

TEST_F(HighRangeRowsSoundTest, ListenerSoundsPlayHoweverFarTheOwnerIs) {
    HighRowsOwnerEffect triple(648, C3dVector{5000.0f, 0.0f, 0.0f});
    EXPECT_EQ(SoundFrames(triple, 40), (std::vector<int32_t>{25}));
    HighRowsOwnerEffect stasis(799, C3dVector{5000.0f, 0.0f, 0.0f});
    const size_t before = SoundsPlayed();
    EXPECT_EQ(SoundFrames(stasis, 40), (std::vector<int32_t>{6}));
    // SoundFrames cannot tell one sound from two within a frame, so the total is checked too.
    EXPECT_EQ(SoundsPlayed(), before + 1);
    // The same sound at the effect is out of earshot: 565 refreshes, then plays at the owner.
    HighRowsOwnerEffect moonlight(565, C3dVector{5000.0f, 0.0f, 0.0f});
    const size_t beforeMoonlight = SoundsPlayed();
    moonlight.RunFrame(0);
    EXPECT_EQ(SoundsPlayed(), beforeMoonlight);
}

TEST_F(HighRangeRowsSoundTest, TheRisingSoundPlaysAtItsFiveFramesNearTheListener) {
    // 553 and 1206 at 5, 20, 35, 50 and 65; the owner is far, the sound is not.
    for (const int32_t id : {553, 769, 1206}) {
        HighRowsOwnerEffect subject(id, C3dVector{5000.0f, 0.0f, 0.0f});
        EXPECT_EQ(SoundFrames(subject, 80), (std::vector<int32_t>{5, 20, 35, 50, 65})) << id;
    }
}

TEST_F(HighRangeRowsSoundTest, TheSoulSoundPlaysFiftyBelowTheEffect) {
    // 503 at frame 145 below the effect: an owner 245 away is in earshot at
    // the effect's own height but not 50 below it (sqrt(245^2 + 50^2) > 250).
    HighRowsOwnerEffect edge(503, C3dVector{245.0f, 0.0f, 0.0f});
    edge.RunFrame(145);
    // 245 * 245 + 50 * 50 = 62525 lies just above 250 * 250 = 62500. Played at the effect's own
    // height, the sound would be heard and this would fail.
    EXPECT_EQ(SoundsPlayed(), 0u);
    HighRowsOwnerEffect close(503, C3dVector{100.0f, 0.0f, 0.0f});
    EXPECT_EQ(SoundFrames(close, 150), (std::vector<int32_t>{145}));
}

TEST_F(HighRangeRowsSoundTest, SpinRowsLeaveTheirFrameZeroSoundToTheSpinFamily) {
    // 501, 775 and 1195 play their frame-0 sound through the spin family
    // only; 1365's frame-5 sound is the row's own.
    HighRowsOwnerEffect whirl(1365, C3dVector{0.0f, 0.0f, 0.0f});
    // The wave of 1365 is not among the files named in the fixture, so the refresh is observed
    // through the position instead.
    whirl.m_effect.m_pos = C3dVector{5000.0f, 0.0f, 0.0f};
    whirl.RunFrame(5);
    EXPECT_FLOAT_EQ(whirl.m_effect.m_pos.x, 0.0f);  // refreshed before its sound
    for (const int32_t id : {501, 775, 1195}) {
        HighRowsOwnerEffect subject(id, C3dVector{0.0f, 0.0f, 0.0f});
        const size_t before = SoundsPlayed();
        subject.RunFrame(0);
        EXPECT_EQ(SoundsPlayed(), before + 1) << id;  // once, not once more by the row
    }
}

// ---- Results: continue, stop, loop ----

class HighRangeRowsResultTest : public mapeffecttest::MapEffectTest {};

TEST_F(HighRangeRowsResultTest, ClipRowsContinueOrStopByTheirEnd) {
    // Without a clip the clip step fails: stop rows end at once, the others go on.
    for (const int32_t id : {565, 569, 593, 608, 1015, 1016, 1040, 1042, 1048, 1050, 1055, 1057}) {
        HighRowsOwnerEffect subject(id, C3dVector{});
        EXPECT_FALSE(subject.RunFrame(0)) << id;
    }
    for (const int32_t id : {491, 612, 635, 668, 727, 813, 818, 1006}) {
        HighRowsOwnerEffect subject(id, C3dVector{});
        EXPECT_TRUE(subject.RunFrame(0)) << id;
    }
}

TEST_F(HighRangeRowsResultTest, TheLoopingClipStartsAgainWhenItEnds) {
    HighRowsOwnerEffect subject(926, C3dVector{});
    // RunFrame sets the counter to 17 first, so the 0 read below comes from the row.
    EXPECT_TRUE(subject.RunFrame(17));
    EXPECT_EQ(subject.m_effect.m_stateCnt, 0);  // the restart sets the counter back
}

TEST_F(HighRangeRowsResultTest, GlassWallsStopEffect754AndNotEffect883) {
    HighRowsOwnerEffect ignoring(883, C3dVector{});
    // Both effects reach frame 30 with a duration of 30; 883 still returns true there, while 754
    // returns false.
    ignoring.m_effect.m_duration = 30;
    EXPECT_TRUE(ignoring.RunFrame(30));
    HighRowsOwnerEffect stopping(754, C3dVector{});
    stopping.m_effect.m_duration = 30;
    EXPECT_TRUE(stopping.RunFrame(0));
    EXPECT_FALSE(stopping.RunFrame(30));
}

// ---- Launches: repeat counts, loops, arguments and lighter forms ----

class HighRangeRowsLaunchTest : public mapeffecttest::MapEffectTest {
protected:
    // Primitives launched by `step` on a fresh effect of `effectId` at `frame`.
    std::vector<CEffectPrim*> Launched(int32_t effectId, int32_t frame,
                                       const std::function<void(CMorEffect&)>& step) {
        CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        // ASSERT cannot be used in a function that returns a value, so a failed launch is recorded
        // and an empty list returned.
        EXPECT_NE(effect, nullptr);
        if (effect == nullptr) return {};
        // The same scripted random values are set for both runs of a comparison, so that their
        // results can be matched.
        ScriptRandom({0});
        effect->m_stateCnt = frame;
        const size_t before = effect->GetPrimList().size();
        step(*effect);
        std::vector<CEffectPrim*> launched;
        // New primitives are those past the old length, which holds while step appends and removes
        // nothing. The pointers are borrowed from the effect's list.
        size_t index = 0;
        for (CEffectPrim* prim : effect->GetPrimList()) {
            if (index++ >= before) launched.push_back(prim);
        }
        return launched;
    }
    // The frame run by the effect player, through the dispatch of its id.
    std::vector<CEffectPrim*> RowLaunched(int32_t effectId, int32_t frame) {
        return Launched(effectId, frame, HighRowsThroughPlayer);
    }
    static void HighRowsThroughPlayer(CMorEffect& effect) {
        const int32_t frame = effect.m_stateCnt;
        // Two frames past the current one keeps the duration from ending the effect during
        // OnProcess. The counter is put back afterwards, since the callers choose the frame.
        effect.m_duration = frame + 2;
        effect.OnProcess();
        effect.m_stateCnt = frame;
    }
    static std::string HighRowsTexture(const CEffectPrim& prim) {
        // The empty check must come first, as it guards the access to slot 0.
        if (prim.m_texture.empty() || prim.m_texture[0] == nullptr) return "";
        return prim.m_texture[0]->GetName();
    }
};

struct HighRowsRepeatCase {
    int32_t effectId;
    int32_t frame;
    size_t calls;  // calls of the one routine per frame
    std::function<void(CMorEffect&)> routine;
};

TEST_F(HighRangeRowsLaunchTest, RepeatedCallsLaunchTheirCountPerFrame) {
    const HighRowsRepeatCase cases[] = {
        {515, 0, 80, [](CMorEffect& e) { e.MapAmbience(3); }},
        {697, 0, 80, [](CMorEffect& e) { e.MapAmbience(7); }},
        {945, 0, 65, [](CMorEffect& e) { e.MapAmbience(9); }},
        {1045, 0, 30, [](CMorEffect& e) { e.MapAmbience(5); }},
        {573, 0, 80, [](CMorEffect& e) { e.ItemRain(0); }},
        {798, 0, 16, [](CMorEffect& e) { e.LightShards(2); }},
        {800, 0, 3, [](CMorEffect& e) { e.LaunchRingScatter("effect\\ring_red.tga", 3); }},
        {889, 0, 20, [](CMorEffect& e) { e.LensFlash("effect\\alpha_center.tga", 2); }},
        {908, 0, 40, [](CMorEffect& e) { e.LaunchSphereSparks("effect\\alpha_center.tga", 1, 0); }},
    };
    for (const HighRowsRepeatCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        // One direct call is the unit of measure: if MapAmbience(3) launched 2 primitives, row 515
        // would have to launch 80 * 2 = 160.
        const size_t perCall = Launched(c.effectId, c.frame, c.routine).size();
        // Zero per call would make the comparison below pass for a row that launches nothing.
        ASSERT_GT(perCall, 0u);
        EXPECT_EQ(RowLaunched(c.effectId, c.frame).size(), c.calls * perCall);
    }
}

TEST_F(HighRangeRowsLaunchTest, TheLighterFormMakesSixDragonAurasInsteadOfTwenty) {
    GetClientState().m_minEffect = 1;
    const auto aura = [](CMorEffect& e) { e.LensFlash("effect\\alpha_center.tga", 2); };
    // The unit is measured under the lighter setting too, so the comparison is about the number of
    // calls: 6 here against 20 above.
    const size_t perCall = Launched(889, 0, aura).size();
    ASSERT_GT(perCall, 0u);
    EXPECT_EQ(RowLaunched(889, 0).size(), 6 * perCall);
}

TEST_F(HighRangeRowsLaunchTest, LoopRowsCallOncePerValue) {
    struct LoopCase {
        int32_t effectId;
        std::function<void(CMorEffect&)> calls;
    };
    const LoopCase cases[] = {
        {628,
         [](CMorEffect& e) {
             for (int32_t i = 0; i <= 5; ++i) e.SpinArcs("effect\\alpha_center.tga", i, 5);
         }},
        {803,
         [](CMorEffect& e) {
             // i = 0 gives 1 and i = 9 gives 271, the frames named below.
             for (int32_t i = 0; i <= 9; ++i) e.SymbolDisc("", 30 * i + 1, 0);
         }},
        {651,
         [](CMorEffect& e) {
             e.MagicCircleDisc("effect\\mjin2.tga", 2);
             e.MagicCircleDisc("effect\\mjin.tga", 3);
             for (int32_t i = 2; i <= 20; i += 2)
                 e.SparkColumn("effect\\mpa3.tga", static_cast<int8_t>(i), 0);
         }},
    };
    // Frames 0 to 300 on one effect: some routines launch at frame 0 only,
    // the item orbits of 803 at frames 1, 31, ... 271.
    const auto overFrames = [](const std::function<void(CMorEffect&)>& step) {
        // step is copied into the returned function so that it does not depend on the parameter's
        // lifetime.
        return [step](CMorEffect& effect) {
            for (int32_t frame = 0; frame <= 300; ++frame) {
                effect.m_stateCnt = frame;
                step(effect);
            }
        };
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        const std::vector<CEffectPrim*> expected = Launched(c.effectId, 0, overFrames(c.calls));
        ASSERT_FALSE(expected.empty());
        const std::vector<CEffectPrim*> launched = Launched(c.effectId, 0, overFrames(HighRowsThroughPlayer));
        // Equal sizes are asserted first because the loop indexes both lists.
        ASSERT_EQ(launched.size(), expected.size());
        for (size_t i = 0; i < launched.size(); ++i) {
            EXPECT_EQ(launched[i]->m_primId, expected[i]->m_primId) << i;
            EXPECT_EQ(HighRowsTexture(*launched[i]), HighRowsTexture(*expected[i])) << i;
        }
    }
}

TEST_F(HighRangeRowsLaunchTest, Effects813To818PassTheirOwnGlow) {
    for (int32_t k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        // Effect 813 + k must match a burst called with k, for example 816 with k = 3.
        const std::vector<CEffectPrim*> expected =
            Launched(813 + k, 0, [k](CMorEffect& e) { e.LaunchSparkBurst(k); });
        ASSERT_FALSE(expected.empty());
        const std::vector<CEffectPrim*> launched = RowLaunched(813 + k, 0);
        ASSERT_EQ(launched.size(), expected.size());
        for (size_t i = 0; i < launched.size(); ++i) {
            EXPECT_EQ(launched[i]->m_primId, expected[i]->m_primId);
            EXPECT_EQ(HighRowsTexture(*launched[i]), HighRowsTexture(*expected[i]));
            EXPECT_FLOAT_EQ(launched[i]->m_scale, expected[i]->m_scale);
        }
    }
}

TEST_F(HighRangeRowsLaunchTest, LighterFormsTakeTheirTexturesFromTheMinimalFolder) {
    GetClientState().m_minEffect = 1;
    size_t checked = 0;
    for (const int32_t id : {828, 1568, 1569, 1575, 1584, 1594, 1709}) {
        SCOPED_TRACE(id);
        for (const CEffectPrim* prim : RowLaunched(id, 0)) {
            const std::string texture = HighRowsTexture(*prim);
            if (texture.find("new_") == std::string::npos) continue;  // a texture of its own kind
            // rfind with position 0 tests for a prefix: the name must begin with the minimal
            // folder.
            EXPECT_EQ(texture.rfind("effect\\mineffect\\", 0), 0u) << texture;
            ++checked;
        }
    }
    // Guards against a run in which no name held "new_" and nothing was compared.
    EXPECT_GT(checked, 0u);
    const std::vector<CEffectPrim*> circle = RowLaunched(1709, 0);
    ASSERT_FALSE(circle.empty());
    EXPECT_EQ(HighRowsTexture(*circle[0]), "effect\\mineffect\\new_earthdrive\\ring_brown.tga");
    // The setting is changed before a new effect is launched, so the same id now yields the full
    // texture path.
    GetClientState().m_minEffect = 0;
    const std::vector<CEffectPrim*> fullCircle = RowLaunched(1709, 0);
    ASSERT_FALSE(fullCircle.empty());
    EXPECT_EQ(HighRowsTexture(*fullCircle[0]), "effect\\new_earthdrive\\ring_brown.tga");
}

// ---- Every id through the effect player ----

TEST_F(HighRangeRowsResultTest, EveryIdRuns200FramesWithoutAFault) {
    std::vector<int32_t> ids;
    for (int32_t id = 300; id <= 373; ++id) ids.push_back(id);
    for (int32_t id = 491; id <= 1709; ++id) ids.push_back(id);
    for (const int32_t id : ids) {
        SCOPED_TRACE(id);
        CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(id, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(effect, nullptr);
        for (int32_t frame = 0; frame < 200; ++frame) m_world.ProcessFrame();
        // The effect pointer is not used after the frames, as the effect may have ended by then.
        // The world is emptied and given a new player before the next id.
        m_world.ClearObjects();
        m_world.CreatePlayer();
        m_world.GetPlayer()->m_id = kPlayerAid;
    }
}

}  // namespace

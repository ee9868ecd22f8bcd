/*
 * Checks how an effect is set up from its id, stepped frame by frame, changed by messages and
 * ended, and how it stays in touch with its owner and primitives. Launch goes through the player,
 * while the recorder tests call Init themselves and either add the effect to the world or step it
 * by hand. The world deletes an effect whose OnProcess returned false, so pointers to it are then
 * good for comparing addresses only. The resource cache, the client state and the list of invalid
 * ids already reported are shared, so files, options and random numbers must be in place before a
 * launch reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "MapEffectFixture.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLengthTable.h"
#include "effect/EffectScriptTables.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/CodePage.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "support/EffectClipWriter.h"
#include "support/ExpectedRows.h"

namespace {

// An effect whose three range scripts record the frame they saw and answer
// as the test says; set up by the production Init and run by the world.
class MorEffectRecorder : public CMorEffect {
public:
    // Tells which of the three overrides took the call, so that a test can compare it with the
    // range an id belongs to.
    enum Range { kMain, kMid, kHigh };
    struct Call {
        Range range;
        // Copied while the script runs, before OnProcess advances the counter: with a duration of
        // 1 the call holds 0 although m_stateCnt ends at 1.
        int32_t stateCnt;
    };

    std::vector<Call> calls;
    // Setting this to false makes a script report its end, on which OnProcess returns false and
    // leaves the counter where it is.
    bool scriptResult = true;

protected:
    // A false from the base is passed on without a record, whatever its cause, so empty calls for
    // a main-range id mean that the base ended the effect first.
    bool ProcessMainTable() override {
        // The production dispatch decides about the invalid ids.
        if (!CMorEffect::ProcessMainTable()) return false;
        return Record(kMain);
    }
    bool ProcessMidRange() override { return Record(kMid); }
    bool ProcessHighRange() override { return Record(kHigh); }

private:
    bool Record(Range range) {
        calls.push_back({range, m_stateCnt});
        return scriptResult;
    }
};

// An owner that records the messages it receives before handling them.
class MorEffectRecordingOwner : public CAbleToMakeEffect {
public:
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        messages.push_back(message);
        // The base still gets the message with all its values, so recording does not change how
        // the owner answers.
        return CAbleToMakeEffect::SendMsg(sender, message, value1, value2, value3, value4);
    }
    std::vector<int32_t> messages;
};

// A clip of `layers` layers; layer 0 has keys unless `firstLayerEmpty`.
std::string MorEffectClipBytes(int32_t layers, bool firstLayerEmpty) {
    // A key with nothing but its frame set is enough here, because the tests of this fixture ask
    // whether a layer has keys and not what the keys show.
    testkit::EffectClipWriter writer;
    writer.SetFrameCount(10);
    for (int32_t layer = 0; layer < layers; ++layer) {
        AniClipKey key;
        key.frame = 0;
        if (layer == 0 && firstLayerEmpty) {
            writer.AddLayer();
        } else {
            writer.AddLayer({}, {key});
        }
    }
    return writer.Bytes();
}

class MorEffectTest : public mapeffecttest::MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        // The cache is a singleton that outlives a single test and is handed the address of this
        // object, so the object has to live as long as the program.
        static CEZeffectRes clipType;
        CResourceCache::GetInstance().RegisterType("str", "texture\\effect\\", &clipType);
        // Reports outlast the effect that caused them: an id already reported shows no second box,
        // so one left over from an earlier test would hide a box that
        // InvalidIdsShowOneBoxPerIdAndEnd waits for.
        CMorEffect::ForgetInvalidIdReports();
    }
    void TearDown() override {
        CMorEffect::ForgetInvalidIdReports();
        MapEffectTest::TearDown();
    }

    CPlayer& Player() { return *m_world.GetPlayer(); }
    // The effect belongs to the world, and a test must not delete it. Once a ProcessFrame has
    // ended the effect, the pointer may be passed to InWorld but no longer followed.
    CMorEffect* Launch(int32_t effectId) { return Player().LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f); }

    // Call this before the launch: the effect takes its clip while it is set up, and without the
    // file m_strRes stays null.
    void WriteClip(const std::string& name, int32_t layers = 2, bool firstLayerEmpty = false) {
        WriteData("texture/effect/" + name, MorEffectClipBytes(layers, firstLayerEmpty));
    }
    // Takes the bare file name, as the folder comes from the type registration, and gives the same
    // object that an effect holds, so tests can compare pointers. The cast gives null for a
    // resource of another type.
    static CEZeffectRes* CachedClip(const std::string& name) {
        return dynamic_cast<CEZeffectRes*>(CResourceCache::GetInstance().GetResStr(name));
    }

    // A recording effect set up for `effectId` on `owner` and listed by the world.
    MorEffectRecorder* AddRecorder(CAbleToMakeEffect& owner, int32_t effectId) {
        // AddObject hands the effect over to the world, which deletes it when it ends. Init runs
        // first, so the effect has its owner, id and duration before any frame reaches it.
        auto* effect = new MorEffectRecorder();
        effect->Init(&owner, effectId, C3dVector{});
        m_world.AddObject(effect);
        return effect;
    }

    // Compares addresses and never follows `object`, so it can be asked about an effect that the
    // world has already deleted.
    bool InWorld(const CGameObject* object) const {
        const CWorld::ObjectList& objects = m_world.GetObjects();
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }

    // The texts keep the order in which the boxes were shown, so back() is the latest one.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.ShownBoxes()) texts.push_back(box.text);
        return texts;
    }
};

// ---- Set-up ----

TEST_F(MorEffectTest, LaunchSetsTheEffectUpAtItsOwner) {
    PlacePlayer(10.0f, -4.0f, 30.0f);
    // The effect takes m_dirAngle from this rotation, while the 90 passed to LaunchEffect turns
    // the offset alone. With two different angles, a mix-up of the two would show.
    Player().m_rotation = 135.0f;
    CMorEffect* effect = Player().LaunchEffect(0, 2.0f, 3.0f, 0.0f, 90.0f);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_effectId, 0);
    EXPECT_EQ(effect->m_owner, &Player());
    EXPECT_FLOAT_EQ(effect->m_pos.x, 10.0f);
    EXPECT_FLOAT_EQ(effect->m_pos.y, -4.0f);
    EXPECT_FLOAT_EQ(effect->m_pos.z, 30.0f);
    EXPECT_FLOAT_EQ(effect->m_dirAngle, 135.0f);
    EXPECT_EQ(effect->m_duration, 50);
    EXPECT_EQ(effect->GetDuration(), 50);
    // The offset (2, 3, 0) turned by 90 degrees: x' = x cos - z sin, z' = z cos + x sin.
    EXPECT_NEAR(effect->m_param.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(effect->m_param.y, 3.0f);
    // With the offset's x = 2 and z = 0, x' = 2 x 0 - 0 x 1 = 0 and z' = 0 x 0 + 2 x 1 = 2. The
    // cosine of 90 degrees does not come out as an exact zero in floating point, hence the
    // tolerance on x and z.
    EXPECT_NEAR(effect->m_param.z, 2.0f, 1e-5f);
    // Effect 0 has no clip.
    EXPECT_EQ(effect->m_strRes, nullptr);
    EXPECT_EQ(effect->m_strClip, nullptr);
    EXPECT_EQ(effect->m_strRepeat, 0);
    EXPECT_EQ(effect->m_stateCnt, 0);
    EXPECT_EQ(effect->m_spanUnit, 1);
    EXPECT_EQ(effect->m_msgValue, (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(effect->m_lastPrim, nullptr);
    EXPECT_TRUE(InWorld(effect));
    EXPECT_TRUE(Player().OwnsEffectObject(effect));
}

// Pairs an id with an expected number. RepeatsAreSetWhetherOrNotTheClipLoads uses the same pair
// with a repeat count in `duration`.
struct MorEffectDurationCase {
    int32_t effectId;
    int32_t duration;
};

TEST_F(MorEffectTest, DurationComesFromTheTableByEffectId) {
    // Several rows sit on both sides of a change: 1095 has 999 while 1096 has its own number, and
    // 1109 has its own number while 1110 has 9999. Id 1933 is the last before the unlisted ids.
    const MorEffectDurationCase cases[] = {
        {0, 50},          {5, 50},      {6, 100},     {18, 50},     {19, 50},     {34, 100},
        {39, 100},        {40, 999},    {54, 40},     {145, 32797}, {161, 0},     {162, 99999999},
        {164, 999999999}, {184, 0},     {198, 0},     {307, 36000}, {490, 400},   {926, 32797},
        {1095, 999},      {1096, 1096}, {1109, 1109}, {1110, 9999}, {1114, 1114}, {1148, 9999999},
        {1709, 40},       {1710, 1710}, {1932, 1932}, {1933, 9999},
    };
    for (const MorEffectDurationCase& c : cases) {
        CMorEffect* effect = Launch(c.effectId);
        ASSERT_NE(effect, nullptr) << c.effectId;
        EXPECT_EQ(effect->m_duration, c.duration) << c.effectId;
        EXPECT_EQ(GetEffectLength(c.effectId), c.duration) << c.effectId;
    }
}

// Every row of tests/expected/effect_durations.tsv, through the lookups the
// effects and the ground skills use; no id past the table has a duration.
TEST(EffectDurationTableTest, EveryIdHasTheFramesOfItsRow) {
    // The index is the effect id, so the rows have to be read without a gap.
    std::vector<int32_t> expected;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows("effect_durations.tsv")) {
        ASSERT_EQ(row.size(), 2u);
        for (const int32_t effectId : testkit::ExpandIdList(row[0])) {
            // The next id must equal the number of durations read so far: after ids 0 to 5 the
            // size is 6, so only 6 fits. A skipped, repeated or misplaced id stops the test here
            // instead of shifting the ids after it.
            ASSERT_EQ(effectId, static_cast<int32_t>(expected.size())) << "rows out of order at " << row[0];
            // An "=" in the second column means that the duration is the id itself, as for 1096.
            expected.push_back(row[1] == "=" ? effectId : static_cast<int32_t>(testkit::ParseNumber(row[1])));
        }
    }
    ASSERT_EQ(expected.size(), static_cast<size_t>(kEffectDurationCount));
    for (int32_t effectId = 0; effectId < kEffectDurationCount; ++effectId) {
        const int32_t frames = expected[static_cast<size_t>(effectId)];
        // The second argument is what the caller gets back for an id outside the table, as the
        // check after the loop shows. For an id inside the table it must have no influence.
        EXPECT_EQ(EffectDurationOf(effectId, -7), frames) << "effect " << effectId;
        EXPECT_EQ(GetEffectLength(effectId), frames) << "effect " << effectId;
    }
    EXPECT_EQ(EffectDurationOf(kEffectDurationCount, -7), -7);
}

// Every row of tests/expected/effect_clips.tsv; the ids without a row have no clip.
TEST(EffectClipTableTest, EveryIdHasTheClipOfItsRow) {
    std::map<int32_t, std::vector<std::string>> expected;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows("effect_clips.tsv")) {
        ASSERT_EQ(row.size(), 5u);
        // A repeated id replaces the earlier row, so the size check below counts distinct ids and
        // not lines.
        expected[static_cast<int32_t>(testkit::ParseNumber(row[0]))] = row;
    }
    ASSERT_EQ(expected.size(), 226u);
    // Goes on to twice the number of listed durations, so that a clip entry for an id beyond the
    // duration table is noticed as well, up to that limit.
    for (int32_t effectId = 0; effectId < 2 * kEffectDurationCount; ++effectId) {
        const EffectClipEntry* entry = FindEffectClip(effectId);
        const auto row = expected.find(effectId);
        if (row == expected.end()) {
            EXPECT_EQ(entry, nullptr) << "effect " << effectId;
            continue;
        }
        ASSERT_NE(entry, nullptr) << "effect " << effectId;
        EXPECT_EQ(entry->effectId, effectId);
        // The names are in the game's code page; the rows are UTF-8.
        EXPECT_EQ(platform::CodePageToUtf8(platform::kCodePageKorean, entry->name), row->second[1])
            << "effect " << effectId;
        // The rows write "-" where an entry has no reduced name, so a null pointer is turned into
        // the same text before the comparison.
        const std::string reduced =
            entry->reducedName == nullptr
                ? std::string("-")
                : platform::CodePageToUtf8(platform::kCodePageKorean, entry->reducedName);
        EXPECT_EQ(reduced, row->second[2]) << "effect " << effectId;
        EXPECT_EQ(entry->randomMax, testkit::ParseNumber(row->second[3])) << "effect " << effectId;
        EXPECT_EQ(entry->repeat, testkit::ParseNumber(row->second[4])) << "effect " << effectId;
    }
}

TEST_F(MorEffectTest, IdsPastTheTableGetOneFrame) {
    for (const int32_t effectId : {1934, 5000, 60000}) {
        CMorEffect* effect = Launch(effectId);
        ASSERT_NE(effect, nullptr) << effectId;
        EXPECT_EQ(effect->m_duration, CMorEffect::kUnlistedEffectDuration) << effectId;
    }
    EXPECT_EQ(CMorEffect::kUnlistedEffectDuration, 1);
    // The shared length lookup keeps its own default for ids outside the table.
    EXPECT_EQ(GetEffectLength(1934), kDefaultEffectLength);
    EXPECT_EQ(GetEffectLength(-1), kDefaultEffectLength);
    // EffectDurationOf has no default of its own: the first id past the table and a negative id
    // both give back the caller's 7.
    EXPECT_EQ(EffectDurationOf(kEffectDurationCount, 7), 7);
    EXPECT_EQ(EffectDurationOf(-1, 7), 7);
}

// Describes one launch: the id, the value of the m_minEffect option, the number the scripted
// random source returns, and the clip file that must result.
struct MorEffectClipCase {
    int32_t effectId;
    int32_t minEffect;
    int random;
    const char* name;
};

TEST_F(MorEffectTest, ClipNameFollowsTheTableTheRandomNumberAndTheMinimalOption) {
    const MorEffectClipCase cases[] = {
        {25, 0, 0, "Firewall1.str"},                                  // %d = 1 to 2: 0 % 2 + 1
        {25, 0, 1, "Firewall2.str"},                                  // 1 % 2 + 1
        {109, 0, 7, "Bubble4.str"},                                   // %d = 1 to 4: 7 % 4 + 1
        {109, 0, 4, "Bubble1.str"},                                   // 4 % 4 + 1
        {1020, 0, 2, "bubble3_1.str"},                                // the number inside the name
        {41, 0, 0, "Angelus.str"},                                    // the full clip with the option off
        {41, 1, 0, "jong_mini.str"},                                  // the reduced clip with it on
        {717, 1, 0, "jong_mini.str"},                                 // shares 41's names
        {717, 0, 0, "Angelus.str"},     {10, 1, 0, "memor_min.str"},  // the first entry
        {130, 0, 0, "TwoHand.str"},                                   // one name for three ids
        {250, 0, 0, "TwoHand.str"},     {369, 0, 0, "TwoHand.str"},
        {29, 1, 0, "Lightning.str"},  // no reduced name: the option changes nothing
        {635, 0, 0, "fire dragon.str"}, {1057, 0, 0, "AB_OFFERTORIUM_ring.str"},  // the last entry
    };
    // All files are written before the first launch. A wrongly chosen name from this list then
    // gives a different clip, not a missing one, and the pointer comparison shows it.
    for (const MorEffectClipCase& c : cases) WriteClip(c.name);
    for (const MorEffectClipCase& c : cases) {
        // The option and the random number are both read while the effect is set up, so they have
        // to be in place before Launch.
        GetClientState().m_minEffect = c.minEffect;
        ScriptRandom({c.random});
        CMorEffect* effect = Launch(c.effectId);
        ASSERT_NE(effect, nullptr) << c.effectId;
        CEZeffectRes* expected = CachedClip(c.name);
        ASSERT_NE(expected, nullptr) << c.name;
        EXPECT_EQ(effect->m_strRes, expected) << c.effectId << " " << c.name;
        EXPECT_EQ(effect->m_strClip, expected) << c.effectId;
    }
}

TEST_F(MorEffectTest, KoreanClipNamesAreFoundInTheEffectFolder) {
    // On disk the name is UTF-8; the program asks for it in code page 949.
    WriteData(reinterpret_cast<const char*>(u8"texture/effect/집중.str"), MorEffectClipBytes(2, false));
    CMorEffect* effect = Launch(218);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->m_strRes, nullptr);
    // This plain literal takes the compiler's execution character set, which has to be code page
    // 949 to match the name the program asks for. The u8 literal above is UTF-8 whatever that
    // setting is.
    EXPECT_EQ(effect->m_strRes, CachedClip("집중.str"));
    EXPECT_EQ(effect->m_duration, 199);
}

TEST_F(MorEffectTest, RepeatsAreSetWhetherOrNotTheClipLoads) {
    WriteClip("dust.str");
    // The second number is the expected m_strRepeat here, not a duration. Only dust.str is
    // written, so 1021 finds its clip and 1040 does not, yet both must get their repeats.
    const MorEffectDurationCase repeats[] = {{1021, 10},   {1040, 9999}, {1048, 9999}, {1050, 9999},
                                             {1055, 9999}, {1057, 9999}, {1022, 0},    {29, 0}};
    for (const MorEffectDurationCase& c : repeats) {
        CMorEffect* effect = Launch(c.effectId);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->m_strRepeat, c.duration) << c.effectId;
    }
    EXPECT_NE(Launch(1021)->m_strRes, nullptr);  // dust.str is there
    EXPECT_EQ(Launch(1040)->m_strRes, nullptr);  // gc_darkcrow.str is not
}

TEST_F(MorEffectTest, MissingClipLeavesTheEffectWithoutOneAndItsClipCaseEndsAtOnce) {
    CMorEffect* effect = Launch(29);  // Lightning.str is not in the folder
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_strRes, nullptr);
    EXPECT_EQ(effect->m_strClip, nullptr);
    EXPECT_EQ(effect->m_strLayerCount, 0);
    // The table still gives 200 frames, so the end after one world frame below cannot come from
    // the duration running out.
    EXPECT_EQ(effect->m_duration, 200);
    // Effect 29 is its clip: without one the clip step reports the end on the first frame.
    m_world.ProcessFrame();
    EXPECT_FALSE(InWorld(effect));
    EXPECT_FALSE(Player().HasEffect(29));
}

TEST_F(MorEffectTest, ClipHoldsOneUseUntilTheEffectGoesAndCountsItsLayers) {
    WriteClip("Cross.str", 4, true);  // effect 40; layer 0 without keys
    WriteClip("Cure.str", 3, false);  // effect 66
    CMorEffect* cross = Launch(40);
    ASSERT_NE(cross, nullptr);
    ASSERT_NE(cross->m_strRes, nullptr);
    EXPECT_EQ(cross->m_strRes->GetUseCount(), 1);
    EXPECT_EQ(cross->m_strLayerCount, 3);  // four layers, less the empty first one
    CMorEffect* cure = Launch(66);
    ASSERT_NE(cure->m_strRes, nullptr);
    EXPECT_EQ(cure->m_strLayerCount, 3);

    // Kept in its own variable because `cross` is deleted by the frame below, while the clip stays
    // in the cache and can still be asked for its use count.
    CEZeffectRes* clip = cross->m_strRes;
    Player().SendMsg(nullptr, CAbleToMakeEffect::kMsgEndEffect, 40, 0, 0, 0);
    m_world.ProcessFrame();  // without its owner the effect ends and is deleted
    EXPECT_FALSE(InWorld(cross));
    EXPECT_EQ(clip->GetUseCount(), 0);
}

// ---- Frame ----

TEST_F(MorEffectTest, ScriptSeesFramesZeroToDurationLessOne) {
    MorEffectRecorder* effect = AddRecorder(Player(), 0);
    // Has to follow AddRecorder, whose Init sets the table's duration of 50 for effect 0.
    effect->SetDuration(3);
    // The check comes before each frame, so the effect must still be listed ahead of the third
    // one. That frame shows the script counter 2, advances it to 3 and so reaches the duration,
    // and the world deletes the effect in the same pass.
    for (int32_t frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(InWorld(effect)) << frame;
        m_world.ProcessFrame();
    }
    EXPECT_FALSE(InWorld(effect));
    EXPECT_FALSE(Player().OwnsEffectObject(effect));  // message 23 unlisted it
}

TEST_F(MorEffectTest, DurationZeroOrOneRunsFrameZeroOnly) {
    for (const int32_t duration : {0, 1}) {
        // This effect lives on the stack and is stepped by hand. It must not be added to the
        // world, which would delete it when it ends.
        MorEffectRecorder effect;
        effect.Init(&Player(), 0, C3dVector{});
        effect.SetDuration(duration);
        // The duration is compared after the script has run and the counter has gone from 0 to 1.
        // Since 1 is past 0 and has reached 1, both durations end the effect after exactly one
        // script call.
        EXPECT_FALSE(effect.OnProcess()) << duration;
        ASSERT_EQ(effect.calls.size(), 1u);
        EXPECT_EQ(effect.calls[0].stateCnt, 0);
        EXPECT_EQ(effect.m_stateCnt, 1);
    }
    // Effect 161 has duration 0 in the table: launched and gone after one world frame.
    CMorEffect* flash = Launch(161);
    ASSERT_NE(flash, nullptr);
    m_world.ProcessFrame();
    EXPECT_FALSE(InWorld(flash));
    EXPECT_FALSE(Player().HasEffect(161));
}

TEST_F(MorEffectTest, ScriptEndStopsWithoutAdvancingTheCounter) {
    MorEffectRecorder effect;
    effect.Init(&Player(), 0, C3dVector{});
    EXPECT_TRUE(effect.OnProcess());
    effect.scriptResult = false;
    EXPECT_FALSE(effect.OnProcess());
    // The first step moved the counter from 0 to 1. The second showed the script that 1 and
    // stopped on its false result before the advance, so it stays at 1.
    EXPECT_EQ(effect.m_stateCnt, 1);
    ASSERT_EQ(effect.calls.size(), 2u);
    EXPECT_EQ(effect.calls[1].stateCnt, 1);
}

struct MorEffectRangeCase {
    int32_t effectId;
    MorEffectRecorder::Range range;
};

TEST_F(MorEffectTest, IdsAreDispatchedByRange) {
    // The ids stand on both sides of each border: 299 and 300, 373 and 374, 490 and 491. The main
    // range therefore comes in two pieces around the middle one, and an id past the table, such as
    // 5000, still goes to the high range.
    const MorEffectRangeCase cases[] = {
        {0, MorEffectRecorder::kMain},    {18, MorEffectRecorder::kMain},   {20, MorEffectRecorder::kMain},
        {299, MorEffectRecorder::kMain},  {300, MorEffectRecorder::kMid},   {373, MorEffectRecorder::kMid},
        {374, MorEffectRecorder::kMain},  {490, MorEffectRecorder::kMain},  {491, MorEffectRecorder::kHigh},
        {1933, MorEffectRecorder::kHigh}, {5000, MorEffectRecorder::kHigh},
    };
    for (const MorEffectRangeCase& c : cases) {
        MorEffectRecorder effect;
        effect.Init(&Player(), c.effectId, C3dVector{});
        // Without this, 5000 would have the unlisted duration of 1 and end after its first frame
        // whatever the script answered.
        effect.SetDuration(10);
        EXPECT_TRUE(effect.OnProcess()) << c.effectId;
        ASSERT_EQ(effect.calls.size(), 1u) << c.effectId;
        EXPECT_EQ(effect.calls[0].range, c.range) << c.effectId;
    }
    for (const std::string& text : BoxTexts()) EXPECT_EQ(text.find("Invalid Effect Id"), std::string::npos);
}

TEST_F(MorEffectTest, InvalidIdsShowOneBoxPerIdAndEnd) {
    CMorEffect* first = Launch(19);
    CMorEffect* second = Launch(19);
    CMorEffect* other = Launch(243);
    ASSERT_NE(first, nullptr);
    m_world.ProcessFrame();
    EXPECT_FALSE(InWorld(first));
    EXPECT_FALSE(InWorld(second));
    EXPECT_FALSE(InWorld(other));
    // A server that sends the same bad id again gets no second modal box.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Invalid Effect Id 19", "Invalid Effect Id 243"}));
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");

    MorEffectRecorder negative;
    negative.Init(&Player(), -5, C3dVector{});
    EXPECT_FALSE(negative.OnProcess());
    // The overrides of the middle and high ranges record each call, so an empty list shows that a
    // negative id goes to the main dispatch and is refused there.
    EXPECT_TRUE(negative.calls.empty());
    EXPECT_EQ(negative.m_stateCnt, 0);
    EXPECT_EQ(BoxTexts().back(), "Invalid Effect Id -5");
}

TEST_F(MorEffectTest, OwnerRemovingTheEffectEndsItWithoutScriptOrMessage23) {
    MorEffectRecordingOwner owner;
    MorEffectRecorder* effect = AddRecorder(owner, 0);
    EXPECT_TRUE(effect->OnProcess());
    // Drops whatever the set-up and the first step sent, so the final check covers just what
    // follows the removal.
    owner.messages.clear();
    // The owner's message 24 (as its message 109 or its own end sends it).
    effect->SendMsg(&owner, CMorEffect::kMsgOwnerGone, 0, 0, 0, 0);
    EXPECT_EQ(effect->m_owner, nullptr);
    EXPECT_FALSE(effect->OnProcess());
    EXPECT_EQ(effect->m_stateCnt, 1);
    EXPECT_EQ(effect->calls.size(), 1u);
    // The world still lists the effect, gets false from it again and deletes it. As m_owner is
    // already null, the deletion has no owner to send a message to.
    m_world.ProcessFrame();
    EXPECT_FALSE(InWorld(effect));
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(MorEffectTest, DestructionTellsTheOwnerOnce) {
    // The owner has to be alive while the world deletes the effect, because the effect sends it
    // kMsgLeaving at that moment.
    MorEffectRecordingOwner owner;
    MorEffectRecorder* effect = AddRecorder(owner, 0);
    effect->SetDuration(1);
    m_world.ProcessFrame();
    EXPECT_FALSE(InWorld(effect));
    // Comparing the whole list also rules out a second kMsgLeaving or any other message on the
    // way.
    EXPECT_EQ(owner.messages, (std::vector<int32_t>{CMorEffect::kMsgLeaving}));
}

TEST_F(MorEffectTest, OwnersDrawFlagsAreClearedOnceItWasDrawn) {
    CMorEffect* effect = Launch(0);
    ASSERT_NE(effect, nullptr);
    Player().m_drawFlags = 0x30;
    Player().m_drawnFlag = 0;
    // OnProcess is called directly, so the player's own frame step does not run and the flags can
    // change through the effect's step alone.
    EXPECT_TRUE(effect->OnProcess());
    EXPECT_EQ(Player().m_drawFlags, 0x30u);  // not drawn yet: kept for the draw
    Player().m_drawnFlag = 1;
    EXPECT_TRUE(effect->OnProcess());
    EXPECT_EQ(Player().m_drawFlags, 0u);
    // The mark is taken back together with the flags, so flags set later are kept again until the
    // owner has been drawn once more.
    EXPECT_EQ(Player().m_drawnFlag, 0);
}

// ---- Primitives ----

TEST_F(MorEffectTest, EndingEffectTellsEachLivePrimitiveAndThePrimitivesEndNext) {
    CMorEffect* effect = Launch(105);  // its script launches nothing of its own
    ASSERT_NE(effect, nullptr);
    effect->SetDuration(2);
    CEffectPrim* early = effect->LaunchPrim(23, 0.0f, 0.0f, 0.0f);
    CEffectPrim* late = effect->LaunchPrim(23, 0.0f, 0.0f, 0.0f);
    CEffectPrim* last = effect->LaunchPrim(23, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(last, nullptr);
    effect->m_lastPrim = early;
    early->m_lifeTime = 0;  // its first process call is its last
    m_world.ProcessFrame();
    EXPECT_FALSE(InWorld(early));
    // The primitive that ended is taken out and the others keep their launch order. An entry left
    // behind would point at a deleted object when the effect next goes through its list.
    EXPECT_EQ(effect->m_primList, (std::list<CEffectPrim*>{late, last}));
    EXPECT_EQ(effect->m_lastPrim, nullptr);  // it pointed at the primitive that went

    // Frame 1 of 2: the effect ends and is deleted; its primitives, processed
    // after it in the same pass and far from their own lifetime of 100
    // frames, find their owner gone and end too.
    ASSERT_EQ(late->m_lifeTime, 100);
    m_world.ProcessFrame();
    EXPECT_FALSE(InWorld(effect));
    EXPECT_FALSE(InWorld(late));
    EXPECT_FALSE(InWorld(last));
}

TEST_F(MorEffectTest, LaunchPrimListsThePrimitiveAndNeedsAWorld) {
    CMorEffect* effect = Launch(0);
    ASSERT_NE(effect, nullptr);
    CEffectPrim* prim = effect->LaunchPrim(12, 1.0f, 2.0f, 3.0f);
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(prim->m_owner, effect);
    EXPECT_EQ(effect->m_primList.back(), prim);
    // New primitives go to the end of the world's list, behind their effect. That order lets them
    // see in the same pass that the effect has gone.
    EXPECT_EQ(m_world.GetObjects().back(), prim);

    // LaunchPrim finds the world through the mode. Without one it must return null and leave
    // m_primList alone, which the size check below confirms.
    m_mode.m_world = nullptr;
    EXPECT_EQ(effect->LaunchPrim(12, 0.0f, 0.0f, 0.0f), nullptr);
    // Put back at once, so that whatever runs after this, clean-up included, finds the world
    // again.
    m_mode.m_world = &m_world;
    EXPECT_EQ(effect->m_primList.size(), 1u);
}

// ---- Clip restart ----

TEST_F(MorEffectTest, RestartStrClipStartsTheCountersAgain) {
    WriteClip("Cross.str", 4, true);
    CMorEffect* effect = Launch(40);
    ASSERT_NE(effect->m_strClip, nullptr);
    // Puts the effect in the middle of a play, with values that differ from those a restart
    // writes, so that a field the restart misses shows up.
    effect->m_stateCnt = 17;
    effect->m_strDoneLayers = 2;
    effect->m_strLayerCount = 0;
    effect->m_strKeyIdx = {};
    // Indexes 0 to 3 belong to the clip's four layers and must go back to 0. Index 4 is the first
    // one past them, and its -1 shows where the restart stops.
    std::fill_n(effect->m_strKeyIdx.begin(), 5, -1);
    effect->m_strPlayCnt = 1;
    effect->m_strLayerDrawn[1] = 1;
    effect->RestartStrClip();
    EXPECT_EQ(effect->m_stateCnt, 0);
    EXPECT_EQ(effect->m_strDoneLayers, 0);
    EXPECT_EQ(effect->m_strLayerCount, 3);
    EXPECT_EQ(effect->m_strKeyIdx[3], 0);
    EXPECT_EQ(effect->m_strKeyIdx[4], -1);  // past the clip's four layers
    // The number of finished plays has to survive a restart, because it is what uses up the
    // repeats. If it went back to zero, a clip with repeats would start again without end.
    EXPECT_EQ(effect->m_strPlayCnt, 1);
    EXPECT_EQ(effect->m_strLayerDrawn[1], 1);

    // Without a clip only the counters start again.
    CMorEffect* bare = Launch(0);
    bare->m_stateCnt = 9;
    bare->m_strDoneLayers = 1;
    bare->RestartStrClip();
    EXPECT_EQ(bare->m_stateCnt, 0);
    EXPECT_EQ(bare->m_strDoneLayers, 0);
    EXPECT_EQ(bare->m_strLayerCount, 0);
}

// ---- Messages ----

TEST_F(MorEffectTest, MessagesStoreTheirValues) {
    CMorEffect* effect = Launch(0);
    ASSERT_NE(effect, nullptr);
    const std::array<float, 3> first{1.0f, 2.0f, 3.0f};
    const std::array<float, 3> second{4.0f, 5.0f, 6.0f};
    // The two values are addresses of three floats each, passed as integers, so the arrays have to
    // live through the call. The first fills m_param and the second m_param2.
    effect->HandleMsg(nullptr, CMorEffect::kMsgSetParams, reinterpret_cast<intptr_t>(first.data()),
                      reinterpret_cast<intptr_t>(second.data()), 0);
    EXPECT_FLOAT_EQ(effect->m_param.z, 3.0f);
    EXPECT_FLOAT_EQ(effect->m_param2.x, 4.0f);
    effect->HandleMsg(nullptr, CMorEffect::kMsgSetParams, reinterpret_cast<intptr_t>(second.data()), 0, 0);
    EXPECT_FLOAT_EQ(effect->m_param.x, 4.0f);
    EXPECT_FLOAT_EQ(effect->m_param2.z, 6.0f);  // a zero second value keeps m_param2

    effect->HandleMsg(nullptr, CMorEffect::kMsgSetShowValues, 7, 0, 0);
    EXPECT_EQ(effect->m_level, 7);
    effect->HandleMsg(nullptr, CMorEffect::kMsgSetShowValues, 80, 0, 0);
    // Levels above 50 are cut to 50, while the 7 above went in unchanged.
    EXPECT_EQ(effect->m_level, 50);
    // With 1058 the third value is the address of a point. It is 0 here, so the handler has to
    // manage without one, and the two show values are stored all the same.
    effect->HandleMsg(nullptr, CMorEffect::kMsgSetShowValues, 0xFFFF, 1058, 0);
    EXPECT_EQ(effect->m_level, 50);  // a marker, not a level
    EXPECT_EQ(effect->GetShowValue1(), 0xFFFF);
    EXPECT_EQ(effect->GetShowValue2(), 1058);

    const std::array<int32_t, 4> aux{3, -4, 5, 6};
    effect->HandleMsg(nullptr, CMorEffect::kMsgSetAuxValues, reinterpret_cast<intptr_t>(aux.data()), 0, 0);
    EXPECT_EQ(effect->m_auxValue, aux);
    effect->HandleMsg(nullptr, CMorEffect::kMsgSetAuxValues, 0, 0, 0);  // no block: nothing read
    EXPECT_EQ(effect->m_auxValue, aux);

    effect->HandleMsg(nullptr, CMorEffect::kMsgSetMsgValues, 255, 0, 128);
    EXPECT_EQ(effect->m_msgValue, (std::array<int32_t, 3>{255, 0, 128}));

    // Message 80 sets the duration, also through the owner's slot start.
    effect->SendMsg(nullptr, CMorEffect::kMsgSetValue, 321, 0, 0, 0);
    EXPECT_EQ(effect->GetDuration(), 321);
    // GetValue and GetDuration read the same number for an effect, so message 80 changes what both
    // return.
    EXPECT_EQ(effect->GetValue(), 321);
}

TEST_F(MorEffectTest, Message44WithTheColourMarkerGivesTheColourOfTheNamedEffect) {
    struct Case {
        intptr_t marker;
        intptr_t effectId;
        C3dVector position;
    };
    const C3dVector unchanged{1.0f, 2.0f, 3.0f};
    // The marker and the id choose the result together: 128 gives a colour with 0xFFFF but -1 in
    // each part with 0xFFFE. A pair the handler does not know, such as 0xFFFE with 169, leaves
    // m_pos as it was.
    const Case cases[] = {
        {0xFFFF, 128, {250.0f, 150.0f, 150.0f}},
        {0xFFFF, 130, {200.0f, 200.0f, 0.0f}},
        {0xFFFF, 250, {200.0f, 200.0f, 0.0f}},
        {0xFFFF, 169, {180.0f, 180.0f, 250.0f}},
        {0xFFFF, 792, {250.0f, 250.0f, 250.0f}},
        {0xFFFF, 824, {250.0f, 250.0f, 250.0f}},
        {0xFFFF, 925, {250.0f, 250.0f, 250.0f}},
        {0xFFFF, 129, unchanged},
        {0xFFFE, 128, {-1.0f, -1.0f, -1.0f}},
        {0xFFFE, 130, {-2.0f, -2.0f, -2.0f}},
        {0xFFFE, 169, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        CMorEffect* effect = Launch(0);
        effect->m_level = 9;
        // The colour is written to m_pos, the field that holds the effect's place after a launch.
        // Setting it first gives the pairs without a colour a known value to keep.
        effect->m_pos = unchanged;
        // The third value of 77 must be ignored for these ids, so the duration checked below is
        // still the table's 50.
        effect->HandleMsg(nullptr, CMorEffect::kMsgSetShowValues, c.marker, c.effectId, 77);
        EXPECT_FLOAT_EQ(effect->m_pos.x, c.position.x);
        EXPECT_FLOAT_EQ(effect->m_pos.y, c.position.y);
        EXPECT_FLOAT_EQ(effect->m_pos.z, c.position.z);
        EXPECT_EQ(effect->m_level, 9);      // a marker is no level
        EXPECT_EQ(effect->m_duration, 50);  // only 243 and 1058 change it
    }

    // 243: white, and the third value is the duration.
    CMorEffect* timed = Launch(0);
    timed->HandleMsg(nullptr, CMorEffect::kMsgSetShowValues, 0xFFFF, 243, 100);
    EXPECT_FLOAT_EQ(timed->m_pos.y, 250.0f);
    EXPECT_EQ(timed->m_duration, 100);

    // 1058: the third value points at the target point; the duration is 20.
    CMorEffect* pointed = Launch(0);
    const std::array<float, 3> point{4.0f, -5.0f, 6.0f};
    // What the third value means depends on the id: 243 takes it as a number of frames, 1058 as an
    // address. A plain number sent with 1058 would be read as a pointer.
    pointed->HandleMsg(nullptr, CMorEffect::kMsgSetShowValues, 0xFFFF, 1058,
                       reinterpret_cast<intptr_t>(point.data()));
    EXPECT_FLOAT_EQ(pointed->m_param.x, 4.0f);
    EXPECT_FLOAT_EQ(pointed->m_param.y, -5.0f);
    EXPECT_FLOAT_EQ(pointed->m_param.z, 6.0f);
    EXPECT_EQ(pointed->m_duration, 20);
}

TEST_F(MorEffectTest, Message143SetsThePhaseOfTheLastPrimitiveForItsFourIds) {
    CMorEffect* effect = Launch(0);
    // Without a last primitive there is nothing to set.
    effect->HandleMsg(nullptr, CMorEffect::kMsgLastPrimValue, 735, 3, 0);
    CEffectPrim* prim = effect->LaunchPrim(23, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(prim, nullptr);
    effect->m_lastPrim = prim;
    // Each id is sent with the value id - 734. Ids 735 to 738 store it as the phase, giving 1 to
    // 4, while 734 (value 0) and 739 (value 5) must change nothing. They come right after 738, so
    // the phase has to stay at 4 for both.
    const std::array<std::pair<intptr_t, int32_t>, 6> steps{
        {{735, 1}, {738, 4}, {734, 4}, {739, 4}, {736, 2}, {737, 3}}};
    for (const auto& [id, expected] : steps) {
        effect->HandleMsg(nullptr, CMorEffect::kMsgLastPrimValue, id, id - 734, 0);
        EXPECT_EQ(prim->m_phase, expected) << id;
    }
}

TEST_F(MorEffectTest, Message25WithAValueTellsEveryPrimitive) {
    CMorEffect* effect = Launch(0);
    CEffectPrim* a = effect->LaunchPrim(23, 0.0f, 0.0f, 0.0f);
    CEffectPrim* b = effect->LaunchPrim(23, 0.0f, 0.0f, 0.0f);
    effect->m_lastPrim = b;
    // The value of 1 asks the effect to let go of its whole list at once, whereas a primitive that
    // ends by itself takes out just its own entry.
    effect->HandleMsg(nullptr, CMorEffect::kMsgPrimGone, 1, 0, 0);
    EXPECT_TRUE(effect->m_primList.empty());
    EXPECT_EQ(effect->m_lastPrim, nullptr);
    // The message cuts the primitives loose without deleting them, so they can still be read here.
    // They would end at their next process call, when they find no owner.
    EXPECT_EQ(a->m_owner, nullptr);
    EXPECT_EQ(b->m_owner, nullptr);
    EXPECT_TRUE(InWorld(effect));  // the effect itself goes on
}

}  // namespace

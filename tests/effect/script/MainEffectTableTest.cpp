#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../MapEffectFixture.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/EffectScriptTables.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/MainEffectTable.h"
#include "framework/CSoundMgr.h"
#include "platform/CodePage.h"
#include "platform/NullSoundMixer.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/ExpectedRows.h"
#include "support/ScopedServices.h"
#include "support/WaveWriter.h"

namespace {

// The null mixer, recording where each positioned sound plays and how long
// its wave is (the test's waves differ in length, which names them).
class MainTableSoundMixer : public platform::NullSoundMixer {
public:
    struct Sound {
        size_t size;
        C3dVector position;
    };

    bool Set3DSampleFile(platform::Sample3DHandle sample, const uint8_t* image, size_t size) override {
        m_size = size;
        return NullSoundMixer::Set3DSampleFile(sample, image, size);
    }
    void Set3DSamplePosition(platform::Sample3DHandle sample, float x, float y, float z) override {
        sounds.push_back({m_size, C3dVector{x, y, z}});
        NullSoundMixer::Set3DSamplePosition(sample, x, y, z);
    }

    std::vector<Sound> sounds;

private:
    size_t m_size = 0;
};

// Ids of the table from `first` to `last`.
std::vector<int32_t> MainTableIdRange(int32_t first, int32_t last) {
    std::vector<int32_t> ids;
    for (int32_t id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

std::vector<int32_t> MainTableJoin(std::vector<int32_t> ids, const std::vector<int32_t>& more) {
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

// The families as the table of cases lists them.
std::map<MainCaseFamily, std::vector<int32_t>> MainTableFamiliesAsListed() {
    using F = MainCaseFamily;
    std::map<F, std::vector<int32_t>> families;
    families[F::kEmpty] = {105, 161, 198, 443, 489, 490};
    families[F::kNoCase] = {19, 243};
    families[F::kClip] = MainTableJoin(
        MainTableJoin(MainTableJoin({25, 29, 52, 64, 70, 109, 110, 126, 135, 139, 141, 143, 144},
                                    MainTableIdRange(146, 152)),
                      {156, 157, 158, 167, 168, 169, 181, 182}),
        MainTableJoin(MainTableIdRange(186, 194), {197, 199, 213, 214, 235, 268}));
    families[F::kRoutine] = MainTableJoin(
        {0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   11,  14,  15,  16,  17,  18,  20,  21,
         22,  24,  26,  27,  28,  31,  32,  33,  36,  37,  38,  42,  43,  45,  46,  48,  51,  60,
         61,  62,  72,  73,  74,  79,  80,  81,  82,  93,  94,  98,  99,  100, 114, 115, 117, 119,
         120, 122, 123, 125, 128, 130, 132, 137, 138, 142, 162, 163, 164, 166, 180, 184, 200, 201,
         202, 203, 215, 216, 217, 221, 222, 223, 224, 225, 228, 229, 230, 231, 232, 233, 236, 237,
         238, 239, 240, 241, 242, 247, 249, 250, 252, 254, 259, 260, 261, 263, 265, 267},
        MainTableIdRange(277, 299));
    families[F::kRoutineStops] = {10, 13, 23, 40, 86, 87, 89, 102, 153, 170, 195, 220, 246};
    families[F::kRoutineScript] =
        MainTableJoin({12, 39, 41, 44, 49, 50, 54, 55,  56,  57,  58,  59,  63,  65,  66,  68,  71,  75, 76,
                       84, 85, 90, 91, 92, 96, 97, 104, 106, 107, 108, 112, 113, 118, 131, 133, 134, 165},
                      MainTableJoin(MainTableIdRange(172, 179), {196, 212}));
    families[F::kSoundClip] = {30,  67,  69,  77,  78,  83,  88,  95,  101, 103, 111, 124,
                               127, 129, 154, 155, 204, 205, 206, 207, 210, 208, 209, 211,
                               234, 245, 255, 256, 257, 258, 269, 270, 271, 272, 273};
    std::vector<int32_t> inlineIds = {34,  35,  47,  53,  116, 121, 136, 140, 145, 159, 160, 171, 183, 185,
                                      218, 219, 226, 227, 244, 248, 251, 253, 262, 264, 266, 274, 275, 276};
    for (int32_t id = 374; id <= 490; ++id) {
        if (id != 443 && id != 489 && id != 490) inlineIds.push_back(id);
    }
    families[F::kInline] = inlineIds;
    return families;
}

// A sound case as the table of sound cases writes it.
struct MainTableSoundRow {
    std::vector<int32_t> ids;
    std::vector<int32_t> frames;
    std::string wave;
    bool atListener;
    float height;
    bool followsOwner;
    bool oneInTwelve;
};

const std::vector<MainTableSoundRow>& MainTableSoundRowsAsListed() {
    static const std::vector<MainTableSoundRow> rows = {
        {{30}, {0}, "effect\\magician_thunderstorm.wav", false, 0.0f, false, false},
        {{67}, {5, 30}, "effect\\swordman_provoke.wav", false, 0.0f, false, false},
        {{69}, {0}, "effect\\hunter_skidtrap.wav", false, 0.0f, false, false},
        {{77}, {0}, "effect\\priest_resurrection.wav", false, 0.0f, false, false},
        {{78}, {0}, "effect\\priest_recovery.wav", false, 0.0f, false, false},
        {{83}, {0}, "effect\\priest_sanctuary.wav", false, 0.0f, false, false},
        {{88}, {0}, "effect\\priest_suffragium.wav", false, 0.0f, false, false},
        {{95}, {0}, "effect\\wizard_quagmire.wav", false, -100.0f, false, true},
        {{101}, {20, 55}, "effect\\black_weapon_repair_a.wav", false, 0.0f, false, false},
        {{103}, {0}, "effect\\black_weapon_perfection.wav", false, 0.0f, false, false},
        {{111}, {0}, "effect\\hunter_springtrap.wav", false, 0.0f, false, false},
        {{124, 127}, {0}, "effect\\assasin_poisonreact.wav", false, 0.0f, false, false},
        {{129}, {10}, "effect\\assasin_venomsplasher.wav", false, 0.0f, false, false},
        {{154}, {15}, "effect\\bs_refinesuccess.wav", false, 0.0f, false, false},
        {{155}, {5}, "effect\\bs_refinefailed.wav", false, 0.0f, false, false},
        {{204, 205, 206, 207, 210}, {0}, "_heal_effect.wav", false, -80.0f, true, false},
        {{208, 209, 211}, {0}, "effect\\흡기.wav", false, -80.0f, true, false},
        {{234}, {0}, "effect\\sage_spell breake.wav", false, 0.0f, true, false},
        {{245}, {0}, "effect\\cru_holy cross.wav", true, 0.0f, false, false},
        {{255, 256, 257, 258}, {10}, "_enemy_hit_wind1.wav", false, -150.0f, true, false},
        {{269, 270, 271, 272}, {6}, "effect\\복호격.wav", false, 0.0f, true, false},
        {{273}, {0}, "effect\\mon_연환.wav", false, 0.0f, true, false},
    };
    return rows;
}

class MainEffectTableTest : public mapeffecttest::MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        CMorEffect::ForgetInvalidIdReports();
    }
    void TearDown() override {
        if (m_soundScope) {
            CSoundMgr::DestroyInstance();
            m_soundScope.reset();
        }
        CMorEffect::ForgetInvalidIdReports();
        MapEffectTest::TearDown();
    }

    CMorEffect* Launch(int32_t effectId) {
        CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(effect, nullptr) << effectId;
        return effect;
    }

    // The case of the effect's id run at frame `frame`; its answer.
    static bool RunCase(CMorEffect& effect, int32_t frame) {
        effect.m_stateCnt = frame;
        const MainEffectCase* entry = FindMainEffectCase(effect.m_effectId);
        EXPECT_NE(entry, nullptr) << effect.m_effectId;
        if (entry == nullptr || entry->run == nullptr) return false;
        return entry->run(effect);
    }

    bool InWorld(const CGameObject* object) const {
        const CWorld::ObjectList& objects = m_world.GetObjects();
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }
    // The effects and primitives in the world (a case may also hand its owner
    // a one-shot sprite, which lives by its own length).
    size_t EffectObjectsInWorld() const {
        const CWorld::ObjectList& objects = m_world.GetObjects();
        return static_cast<size_t>(
            std::count_if(objects.begin(), objects.end(), [](const CGameObject* object) {
                return dynamic_cast<const CMorEffect*>(object) != nullptr ||
                       dynamic_cast<const CEffectPrim*>(object) != nullptr;
            }));
    }

    // One world frame: every object processed, then drawn.
    void WorldFrame() {
        m_clock.AdvanceMilliseconds(16.0);
        m_world.ProcessFrame();
        m_world.ForEachObject([this](CGameObject* object) { object->Render(m_view.GetViewMatrix()); });
        g_renderer->ClearRenderLists();
    }

    // World frames until the effect is gone or `limit` frames have run; the
    // number of frames it was processed in.
    int32_t FramesUntilGone(const CMorEffect* effect, int32_t limit) {
        for (int32_t frame = 1; frame <= limit; ++frame) {
            WorldFrame();
            if (!InWorld(effect)) return frame;
        }
        return limit;
    }

    // Gives the client folder the wave of every sound case (wave n holds n
    // samples, so its file length names it) and starts a positioned-sound
    // manager over the recording mixer. Call after the last ScriptRandom.
    void HearTheSoundCases() {
        RegisterWaveResType(CResourceCache::GetInstance());
        const std::vector<MainTableSoundRow>& rows = MainTableSoundRowsAsListed();
        for (size_t row = 0; row < rows.size(); ++row) {
            // The names are code page 949 text; the files on disk carry UTF-8 names.
            std::string path = platform::CodePageToUtf8(platform::kCodePageKorean, "wav/" + rows[row].wave);
            std::replace(path.begin(), path.end(), '\\', '/');
            const std::string bytes = testkit::PcmWave16(1, 22050, std::vector<int16_t>(row + 1, 1000));
            WriteData(path, bytes);
            m_waveBySize[bytes.size()] = rows[row].wave;
        }
        m_soundScope.emplace(platform::Services{.sound = &m_mixer});
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kMode3D;
        setup.numSampleType = 0;
        ASSERT_TRUE(CSoundMgr::CreateInstance(setup));
    }
    // The wave name of each sound played since the last call.
    std::vector<std::string> TakeWaves() {
        std::vector<std::string> waves;
        for (const MainTableSoundMixer::Sound& sound : m_mixer.sounds)
            waves.push_back(m_waveBySize[sound.size]);
        m_lastSounds = m_mixer.sounds;
        m_mixer.sounds.clear();
        std::vector<int16_t> out(4096);
        m_mixer.Mix(out.data(), out.size() / static_cast<size_t>(m_mixer.OutputChannels()));
        return waves;
    }

    MainTableSoundMixer m_mixer;
    std::vector<MainTableSoundMixer::Sound> m_lastSounds;

private:
    std::optional<testkit::ScopedServices> m_soundScope;
    std::map<size_t, std::string> m_waveBySize;
};

// ---- The table against its listing ----

TEST_F(MainEffectTableTest, EveryIdHasTheFamilyTheListingGivesIt) {
    const std::map<MainCaseFamily, std::vector<int32_t>> families = MainTableFamiliesAsListed();
    std::set<int32_t> listed;
    for (const auto& [family, ids] : families) {
        for (const int32_t id : ids) {
            EXPECT_TRUE(listed.insert(id).second) << id << " is listed twice";
            const MainEffectCase* entry = FindMainEffectCase(id);
            ASSERT_NE(entry, nullptr) << id;
            EXPECT_EQ(entry->family, family) << id;
            EXPECT_EQ(entry->run == nullptr, family == MainCaseFamily::kNoCase) << id;
        }
    }
    // The eight families cover 0..490 but 300..373, each id once.
    std::set<int32_t> expected;
    for (int32_t id = 0; id <= 490; ++id) {
        if (id < 300 || id > 373) expected.insert(id);
    }
    EXPECT_EQ(listed, expected);
    for (const int32_t id : {-1, 300, 337, 373, 491, 1000}) EXPECT_EQ(FindMainEffectCase(id), nullptr) << id;
    // Every row of the table is reachable: no id is held by two rows.
    size_t rowIds = 0;
    for (const MainEffectCase& entry : MainEffectCases()) rowIds += entry.ids.size();
    EXPECT_EQ(rowIds, expected.size());
}

// The name and the arguments of a call written "Name(arguments)", or
// "n x Name(arguments)" for a routine called n times a frame.
std::pair<std::string, std::string> SplitCall(const std::string& call) {
    const size_t open = call.find('(');
    if (open == std::string::npos || call.back() != ')') return {call, ""};
    std::string name = call.substr(0, open);
    const size_t times = name.find(" x ");
    if (times != std::string::npos && name.find_first_not_of("0123456789") == times)
        name = name.substr(times + 3);
    return {name, call.substr(open + 1, call.size() - open - 2)};
}

// Effect 93's routine has only the thunder-ball form, the one its flag 0 chooses.
constexpr int32_t kMainTableFixedFormEffect = 93;

// Every row of tests/expected/main_effect_cases.tsv and main_effect_sounds.tsv.
// The routines keep their own names here; a routine the listing names for
// several ids is one routine of the table, and different names stay different.
TEST(MainEffectTableRowsTest, EveryIdHasTheCaseOfItsRow) {
    std::map<int32_t, std::vector<std::string>> expected;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows("main_effect_cases.tsv")) {
        ASSERT_EQ(row.size(), 4u);
        expected[static_cast<int32_t>(testkit::ParseNumber(row[0]))] = row;
    }
    ASSERT_EQ(expected.size(), 417u);
    std::map<std::string, std::string> callOfRoutine;
    std::map<std::string, std::string> routineOfCall;
    for (int32_t id = -1; id <= 2000; ++id) {
        SCOPED_TRACE("effect " + std::to_string(id));
        const MainEffectCase* entry = FindMainEffectCase(id);
        const auto want = expected.find(id);
        if (want == expected.end()) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        const auto family = static_cast<MainCaseFamily>(testkit::ParseNumber(want->second[1]));
        EXPECT_EQ(entry->family, family);
        const std::string& routine = want->second[2];
        if (routine == "-") continue;
        const std::string call = platform::CodePageToUtf8(platform::kCodePageKorean, entry->call);
        const auto [name, arguments] = SplitCall(call);
        const std::string& callName = family == MainCaseFamily::kRoutineScript ? call : name;
        EXPECT_EQ(callOfRoutine.emplace(routine, callName).first->second, callName) << routine;
        EXPECT_EQ(routineOfCall.emplace(callName, routine).first->second, routine) << callName;
        if (want->second[3] != "-" && id != kMainTableFixedFormEffect) {
            EXPECT_EQ(arguments, want->second[3]);
        }
    }

    size_t soundRows = 0;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows("main_effect_sounds.tsv")) {
        ASSERT_EQ(row.size(), 7u);
        ++soundRows;
        const std::vector<int32_t> ids = testkit::ExpandIdList(row[0]);
        for (const int32_t id : ids) {
            SCOPED_TRACE("sound case " + std::to_string(id));
            const MainSoundClipCase* entry = FindMainSoundClipCase(id);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->ids, ids);
            EXPECT_EQ(entry->frames, testkit::ExpandIdList(row[1]));
            EXPECT_EQ(platform::CodePageToUtf8(platform::kCodePageKorean, entry->wave), row[2]);
            EXPECT_EQ(entry->place,
                      row[3] == "listener" ? MainSoundPlace::kListener : MainSoundPlace::kEffect);
            EXPECT_EQ(entry->height, static_cast<float>(testkit::ParseNumber(row[4])));
            EXPECT_EQ(entry->followOwner, row[5] == "1");
            EXPECT_EQ(entry->randomModulo, testkit::ParseNumber(row[6]));
        }
    }
    EXPECT_EQ(MainSoundClipCases().size(), soundRows);
}

TEST_F(MainEffectTableTest, RoutineCasesCallTheirRoutineWithItsArguments) {
    const std::pair<int32_t, std::string> calls[] = {
        {1, "HitEffect2(0)"},
        {27, "IceTrail(0)"},
        {138, "FlameRings(0)"},
        {200, "TripleRing(\"effect\\ring_blue.tga\", 0)"},
        {216, "RedStreaks(3)"},
        {221, "LaunchRisingBand(1.0, 50)"},
        {281, "FloatingSymbol(\"\", 2)"},
        {298, "ThrowItem(\"유저인터페이스\\item\\빈병.bmp\", 0)"},
        {23, "PlayClipOnly()"},
        {246, "ClipUntilDone()"},
        {84, "Impositio()"},
        {133, "ProcessClipOrStop()"},
        {212, "DarkBreath()"},
    };
    for (const auto& [id, call] : calls) {
        const MainEffectCase* entry = FindMainEffectCase(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(std::string(entry->call), call) << id;
    }
}

TEST_F(MainEffectTableTest, SoundCasesAreTheRowsOfTheSoundListing) {
    const std::vector<MainTableSoundRow>& listed = MainTableSoundRowsAsListed();
    ASSERT_EQ(MainSoundClipCases().size(), listed.size());
    for (const MainTableSoundRow& row : listed) {
        for (const int32_t id : row.ids) {
            const MainSoundClipCase* entry = FindMainSoundClipCase(id);
            ASSERT_NE(entry, nullptr) << id;
            EXPECT_EQ(entry->ids, row.ids) << id;
        }
    }
    EXPECT_EQ(FindMainSoundClipCase(31), nullptr);
}

// ---- Sound cases traced ----

TEST_F(MainEffectTableTest, SoundCasesPlayTheirWaveAtTheirFramesAndPlace) {
    ScriptRandom({24});  // 24 modulo 12 is 0: effect 95 plays
    HearTheSoundCases();
    for (const MainTableSoundRow& row : MainTableSoundRowsAsListed()) {
        for (const int32_t id : row.ids) {
            PlacePlayer(0.0f, 0.0f, 0.0f);
            CMorEffect* effect = Launch(id);
            ASSERT_NE(effect, nullptr);
            // The player (the listener and owner) moves after the launch.
            PlacePlayer(30.0f, -7.0f, 40.0f);
            std::vector<int32_t> frames;
            for (int32_t frame = 0; frame <= 60; ++frame) {
                // Without a clip the clip step reports the end on every frame.
                EXPECT_FALSE(RunCase(*effect, frame)) << id;
                const std::vector<std::string> waves = TakeWaves();
                for (const std::string& wave : waves) {
                    EXPECT_EQ(wave, row.wave) << id;
                    frames.push_back(frame);
                    const C3dVector& at = m_lastSounds.front().position;
                    if (row.atListener) {
                        EXPECT_EQ(at, (C3dVector{0.0f, row.height, 0.0f})) << id;
                    } else if (row.followsOwner) {
                        EXPECT_EQ(at, (C3dVector{0.0f, row.height, 0.0f})) << id;
                        EXPECT_EQ(effect->m_pos, (C3dVector{30.0f, -7.0f, 40.0f})) << id;
                    } else {
                        // Where the effect started, relative to the player that moved.
                        EXPECT_EQ(at, (C3dVector{-30.0f, row.height, -40.0f})) << id;
                        EXPECT_EQ(effect->m_pos, (C3dVector{0.0f, 0.0f, 0.0f})) << id;
                    }
                }
            }
            EXPECT_EQ(frames, row.frames) << id;
        }
    }
}

TEST_F(MainEffectTableTest, QuagmireSoundPlaysOnlyWhenItsRandomNumberModuloTwelveIsZero) {
    ScriptRandom({13, 36, 5});
    HearTheSoundCases();
    CMorEffect* effect = Launch(95);
    ASSERT_NE(effect, nullptr);
    const size_t drawsBefore = RandomDraws();
    RunCase(*effect, 0);  // 13: silent
    EXPECT_TRUE(TakeWaves().empty());
    EXPECT_EQ(RandomDraws(), drawsBefore + 1);
    for (int32_t frame = 1; frame < 30; ++frame) RunCase(*effect, frame);
    EXPECT_EQ(RandomDraws(), drawsBefore + 1);  // no draw but at frame 0
    RunCase(*effect, 0);                        // 36: plays
    EXPECT_EQ(TakeWaves(), std::vector<std::string>{"effect\\wizard_quagmire.wav"});
    RunCase(*effect, 0);  // 5: silent
    EXPECT_TRUE(TakeWaves().empty());
}

TEST_F(MainEffectTableTest, ClipCasesWithoutTheirClipEndOnTheFirstFrame) {
    HearTheSoundCases();
    // A late sound never plays when the clip ends first; a frame-0 sound does.
    for (const int32_t id : {129, 30, 25, 52, 268, 23, 84}) {
        CMorEffect* effect = Launch(id);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(FramesUntilGone(effect, 5), 1) << id;
        EXPECT_FALSE(m_world.GetPlayer()->HasEffect(id)) << id;
    }
    EXPECT_EQ(TakeWaves(), std::vector<std::string>{"effect\\magician_thunderstorm.wav"});
}

// ---- Families traced ----

TEST_F(MainEffectTableTest, RoutineCasesNeverEndEarly) {
    // Hit sparks: the routine runs every frame, the duration alone ends it.
    CMorEffect* hit = Launch(1);
    ASSERT_NE(hit, nullptr);
    const int32_t duration = hit->m_duration;
    ASSERT_GT(duration, 1);
    WorldFrame();
    EXPECT_EQ(hit->GetPrimList().size(), 8u);  // the flare star of frame 0
    EXPECT_EQ(FramesUntilGone(hit, 300) + 1, duration);

    // The ice wall keeps itself for 9999 frames: only its owner ends it.
    CMorEffect* wall = Launch(74);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(FramesUntilGone(wall, 200), 200);
    EXPECT_TRUE(InWorld(wall));
    EXPECT_EQ(wall->m_duration, 9999);
    m_world.GetPlayer()->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    EXPECT_EQ(FramesUntilGone(wall, 5), 1);
}

TEST_F(MainEffectTableTest, StoppingRoutineEndsTheEffectWhenItAnswersFalse) {
    // Coins answer false from frame 100 on: the effect ends there, however long its duration.
    CMorEffect* coins = Launch(10);
    ASSERT_NE(coins, nullptr);
    coins->SetDuration(1000);
    EXPECT_EQ(FramesUntilGone(coins, 300), 101);

    // The same routine through the table: the case answers what the routine answers.
    CMorEffect* other = Launch(10);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(RunCase(*other, 99));
    EXPECT_FALSE(RunCase(*other, 100));
}

TEST_F(MainEffectTableTest, ScriptCasesRunTheirRoutine) {
    // Effect 54 is the blue casting circle: the case and the routine launch the same.
    CMorEffect* byTable = Launch(54);
    CMorEffect* byRoutine = Launch(54);
    ASSERT_NE(byTable, nullptr);
    ASSERT_NE(byRoutine, nullptr);
    EXPECT_TRUE(RunCase(*byTable, 0));
    byRoutine->m_stateCnt = 0;
    byRoutine->MagicCircle("effect\\ring_blue.tga", 2);
    ASSERT_EQ(byTable->GetPrimList().size(), byRoutine->GetPrimList().size());
    ASSERT_FALSE(byTable->GetPrimList().empty());
    EXPECT_EQ(byTable->GetPrimList().front()->m_primId, byRoutine->GetPrimList().front()->m_primId);
    EXPECT_EQ(byTable->m_duration, byRoutine->m_duration);
    // A routine with a result decides: impositio without its clip ends at once.
    CMorEffect* impositio = Launch(84);
    ASSERT_NE(impositio, nullptr);
    EXPECT_FALSE(RunCase(*impositio, 0));
}

TEST_F(MainEffectTableTest, EmptyCasesRunOutTheirDurationAndInvalidIdsEndAtOnce) {
    CMorEffect* empty = Launch(105);
    ASSERT_NE(empty, nullptr);
    empty->SetDuration(7);
    EXPECT_EQ(FramesUntilGone(empty, 20), 7);
    EXPECT_FALSE(InWorld(empty));

    CMorEffect* invalid = Launch(243);
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(FramesUntilGone(invalid, 5), 1);
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "Invalid Effect Id 243");
}

// ---- Every case through the production path ----

// Each id of the table launched on the player and run for up to 200 world
// frames (processed and drawn); the cases that cannot end early must not.
TEST_F(MainEffectTableTest, EveryCaseRunsTwoHundredFramesThroughTheWorld) {
    ScriptRandom({7, 3, 11, 0, 5, 359, 42, 1, 99, 24});
    const size_t objectsBefore = EffectObjectsInWorld();
    for (int32_t id = 0; id <= 490; ++id) {
        if (id >= 300 && id <= 373) continue;
        const MainEffectCase* entry = FindMainEffectCase(id);
        ASSERT_NE(entry, nullptr) << id;
        CMorEffect* effect = Launch(id);
        ASSERT_NE(effect, nullptr) << id;
        int32_t lastDuration = effect->m_duration;
        int32_t frames = 0;
        bool gone = false;
        while (frames < 200 && !gone) {
            WorldFrame();
            ++frames;
            gone = !InWorld(effect);
            if (!gone) lastDuration = effect->m_duration;
        }
        const MainCaseFamily family = entry->family;
        if (gone && (family == MainCaseFamily::kEmpty || family == MainCaseFamily::kRoutine)) {
            EXPECT_GE(frames, lastDuration) << id << " ended early";
        }
        if (family == MainCaseFamily::kNoCase || family == MainCaseFamily::kClip ||
            family == MainCaseFamily::kSoundClip) {
            EXPECT_TRUE(gone) << id;
            EXPECT_EQ(frames, 1) << id;
        }
        // What is still running goes with its owner's word, and its primitives after it.
        m_world.GetPlayer()->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
        for (int32_t frame = 0; frame < 3; ++frame) WorldFrame();
        EXPECT_FALSE(InWorld(effect)) << id;
    }
    EXPECT_EQ(EffectObjectsInWorld(), objectsBefore);
}

}  // namespace

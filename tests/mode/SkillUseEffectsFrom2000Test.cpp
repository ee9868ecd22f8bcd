/*
 * Checks PlaySkillUseEffectFrom2000, which plays the recipes of skill ids from 2000 up, in two
 * ways. The first fixture loads a generated map, places a caster and a target near the player and
 * calls the function directly; a recording mixer, the effect manager's launch log and the actors'
 * effect lists show what happened. The second sends notices through the game's dispatch, which
 * brings in level clamping and placements. With the first fixture the order is PlaceActors, held
 * effects, Run, then reading results, because Run marks where the new launches and sounds begin
 * and the readers name ids after the actors placed last.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameModeHarness.h"
#include "SkillUseNoticeHarness.h"
#include "3dlib/C3dGround15.h"
#include "world/CView.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CCartCannon.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEZ2STREffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/CSkill.h"
#include "effect/EffectRegistry.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/SkillUseEffects.h"
#include "mode/SkillUseRecipe.h"
#include "platform/CodePage.h"
#include "platform/NullSoundMixer.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "support/WaveWriter.h"

namespace {

using gamemodetest::kFirstWorld;

constexpr int32_t kFx2AccountId = 2000077;
constexpr int32_t kFx2CharacterId = 151;
constexpr int32_t kFx2EntryCellX = 18;
constexpr int32_t kFx2EntryCellY = 23;
constexpr int32_t kFx2NpcJob = 50;
// Where the caster and the target stand, from the player.
constexpr float kFx2CasterDx = 25.0f;
// Caster and target lie on different axes and at different distances, so a sound or effect that
// uses the wrong actor or the wrong sign ends up at a point no test expects.
constexpr float kFx2TargetDz = 30.0f;

// A sound mixer that writes down the wave data and the position of every
// positioned sound that starts.
class Fx2SoundRecorder : public platform::NullSoundMixer {
public:
    // Keeps the address of the wave image instead of its bytes. The test files all have the same
    // content, so the address is what tells one wave from another.
    bool Set3DSampleFile(platform::Sample3DHandle sample, const uint8_t* image, size_t size) override {
        waves.push_back(image);
        return NullSoundMixer::Set3DSampleFile(sample, image, size);
    }
    // Positions are noted in call order. The placement test compares their number as well, so each
    // sound is expected to set its position once.
    void Set3DSamplePosition(platform::Sample3DHandle sample, float x, float y, float z) override {
        positions.push_back(C3dVector{x, y, z});
        NullSoundMixer::Set3DSamplePosition(sample, x, y, z);
    }
    void Clear() {
        waves.clear();
        positions.clear();
    }

    // Borrowed pointers used purely as lookup keys; they are neither freed nor read here.
    std::vector<const uint8_t*> waves;
    std::vector<C3dVector> positions;
};

// Every wave the recipes under test play (game names, code page 949).
const char* const kFx2Waves[] = {
    "effect\\닌자_던지기.wav",
    "effect\\mon_맹룡과강.wav",
    "effect\\AB_duplelight.wav",
    "effect\\wizard_meteo.wav",
    "effect\\hunter_blastmine.wav",
    "effect\\wl_tetravortex.wav",
    "effect\\shadowform.wav",
    "effect\\SR_CURSEDCIRCLE.wav",
    "effect\\하모나이즈.wav",
    "effect\\안식의자장가.wav",
    "effect\\mon_침투경.wav",
    "effect\\priest_suffragium.wav",
    "effect\\t_방어형.wav",
    "effect\\흡기.wav",
    "effect\\h_castling.wav",
    "wolf_attack.wav",
    "effect\\enervation.wav",
    "effect\\ra_unlimit.wav",
    "effect\\Wl_Telekinesis_Intense.wav",
};

// What one recipe did: the effects each actor holds afterwards, the
// effect-manager launches, the sounds and whether the camera shook.
struct Fx2Outcome {
    // A default-made outcome means nothing happened: no effects, launches or sounds, and no shake.
    // Table rows written with {} use this to say that a recipe stayed silent.
    std::vector<int32_t> casterEffects;
    std::vector<int32_t> targetEffects;
    std::vector<std::string> managerLaunches;
    std::vector<std::string> sounds;
    bool quake = false;
};

// The game mode on its generated map with its own player, and a fresh
// caster and target beside the player for each recipe run.
class SkillUseEffectsFrom2000Test : public gamemodetest::GameModeFixture {
protected:
    // Describes the player to the global client state before SetUp calls OnInit, so that the mode
    // comes up with this account, character and entry cell on the map "sample".
    SkillUseEffectsFrom2000Test() {
        CClientState& state = GetClientState();
        state.m_aid = kFx2AccountId;
        state.m_gid = kFx2CharacterId;
        state.m_sex = 1;
        state.m_charSex = 1;
        state.m_curMapName = "sample";
        state.SetEnterPosition(kFx2EntryCellX, kFx2EntryCellY, 2);
    }
    // SetUp can stop early on a failed assertion, so the mode is left only if its map was loaded.
    // The sound manager is destroyed here, in the body, while the mixer and its service still
    // exist; members are destroyed after the body, which would be too late. m_minEffect is put
    // back because it is global.
    ~SkillUseEffectsFrom2000Test() override {
        if (m_mode.IsMapLoaded()) m_mode.OnExit();
        CSoundMgr::DestroyInstance();
        GetClientState().m_minEffect = 0;
    }

    void SetUp() override {
        // Files have to be on disk before the resource cache is asked for them further down.
        for (const char* wave : kFx2Waves) {
            // The game names a wave in code page 949 with backslashes, while the file on disk
            // needs UTF-8 and forward slashes. The original name stays in use for the cache
            // lookup.
            std::string disk = platform::CodePageToUtf8(949, wave);
            for (char& c : disk) {
                if (c == '\\') c = '/';
            }
            WriteDataFile("wav/" + disk, testkit::PcmWave16(1, 22050, {1, 2, 3}));
        }
        SoundSetup setup;
        // The 3D mode routes sounds through the mixer's positioned calls, which are the only ones
        // the recorder overrides. In another mode the sound lists would stay empty.
        setup.soundMode = CSoundMgr::kMode3D;
        setup.numSampleType = 0;
        ASSERT_TRUE(CSoundMgr::CreateInstance(setup));
        ASSERT_TRUE(CSoundMgr::GetInstance()->Has3DProvider());
        for (const char* wave : kFx2Waves) {
            // Loads each wave through the shared cache, so that the address noted here is the one
            // the mixer receives when a recipe plays the same name. Naming the sounds depends on
            // the cache keeping the resource loaded for the whole test.
            const auto* res = dynamic_cast<CWave*>(CResourceCache::GetInstance().GetRes(wave));
            ASSERT_NE(res, nullptr) << wave;
            m_waveNames[res->GetData()] = wave;
        }

        // Comes after the sound manager and the waves are ready. The assertions that follow
        // protect the helpers, which use the world, the player and the view without checking them.
        m_mode.OnInit(kFirstWorld);
        ASSERT_TRUE(m_mode.IsMapLoaded());
        ASSERT_NE(m_mode.m_world->GetPlayer(), nullptr);
        ASSERT_NE(m_mode.m_view, nullptr);
    }

    CPlayer& Player() { return *m_mode.m_world->GetPlayer(); }

    // A new NPC `dx`, `dz` away from the player.
    CGameActor* AddActor(float dx, float dz) {
        CGameActor* actor = CGameMode::NewNpcActor(kFx2NpcJob);
        // Ids count up and aren't reused within a test, so launches owned by an actor of an
        // earlier case can't be mistaken for those of the present one.
        actor->m_id = m_nextActorId++;
        actor->SetJob(kFx2NpcJob);
        // Starts from the player's position and shifts x and z only, so all three stand at the
        // same height unless a test changes it.
        actor->m_pos = Player().m_pos;
        actor->m_pos.x += dx;
        actor->m_pos.z += dz;
        m_mode.m_world->AddActor(actor);
        return actor;
    }

    // Makes the caster and the target of the next run (null when absent).
    void PlaceActors(bool withCaster, bool withTarget) {
        // Actors of earlier runs stay in the world. They are merely no longer m_caster or
        // m_target, and the new ones begin with empty effect lists.
        m_caster = withCaster ? AddActor(kFx2CasterDx, 0.0f) : nullptr;
        m_target = withTarget ? AddActor(0.0f, kFx2TargetDz) : nullptr;
    }

    // Runs the recipe of `skillId` on the actors placed last; the ids of
    // absent actors are 0 unless given.
    bool Run(int32_t skillId, int32_t level, int32_t value, uint32_t casterId = 0, uint32_t targetId = 0) {
        // An actor that is present overrides the id passed in. Explicit ids therefore matter only
        // for absent actors, as when a target id names a ground skill object.
        if (m_caster != nullptr) casterId = static_cast<uint32_t>(m_caster->m_id);
        if (m_target != nullptr) targetId = static_cast<uint32_t>(m_target->m_id);
        // The launch log keeps growing through a test, so this run's launches are those from this
        // index on. Held effects have to be launched before this point.
        m_firstLaunch = CEffectMgr::GetInstance()->GetLaunchedEffects().size();
        m_mixer.Clear();
        // Replaces a shake left by the previous run with one of no length or strength. Without it
        // a quake in one case would still be reported in the next.
        m_mode.m_view->StartShake(0, 0, 0.0f, 0.0f, 0.0f);
        // The recipe gets ids as well as pointers, since some recipes look at the id itself: skill
        // 2287 adds effect 819 only when the target id isn't 0.
        SkillUseRecipe recipe(m_mode, m_caster, m_target, &Player(), skillId, level, value, casterId, targetId);
        return PlaySkillUseEffectFrom2000(recipe);
    }

    // Who an id or a position belongs to, in the recipes' notation.
    std::string NameOfId(int32_t id) const {
        // 0 is tested first, as it marks a launch without an owner. An id that belongs to neither
        // actor is printed as a number, so a failure shows it.
        if (id == 0) return "0";
        if (m_caster != nullptr && id == m_caster->m_id) return "C";
        if (m_target != nullptr && id == m_target->m_id) return "T";
        return std::to_string(id);
    }
    std::string NameOfPosition(const C3dVector& p) const {
        // Positions are compared exactly, which works because a recipe that places something at an
        // actor passes on that actor's own coordinates. Anything computed, such as a scattered
        // meteor, reads "elsewhere".
        if (m_caster != nullptr && p == m_caster->m_pos) return "C";
        if (m_target != nullptr && p == m_target->m_pos) return "T";
        return "elsewhere";
    }

    // The launches since the last Run as "owner:id", then " at X" unless at
    // (0, 0, 0), " second X" unless 0 and " value v" unless -1.
    std::vector<std::string> ManagerLaunches() const {
        // Optional parts appear only when they differ from the defaults (0, 0, 0), 0 and -1. A
        // launch owned by the target, placed at the caster and aimed at the target, with no value,
        // reads "T:1357 at C second T".
        std::vector<std::string> launches;
        const auto& all = CEffectMgr::GetInstance()->GetLaunchedEffects();
        for (size_t i = m_firstLaunch; i < all.size(); ++i) {
            const CEffectMgr::LaunchedEffect& launch = all[i];
            std::string text = NameOfId(launch.ownerId) + ":" + std::to_string(launch.effectId);
            if (!(launch.position == C3dVector{})) text += " at " + NameOfPosition(launch.position);
            if (launch.secondId != 0) text += " second " + NameOfId(launch.secondId);
            if (launch.level != -1) text += " value " + std::to_string(launch.level);
            launches.push_back(text);
        }
        return launches;
    }

    // Turns the recorded addresses back into names, in playing order. A wave missing from
    // kFx2Waves comes out as "unknown wave", which means it has to be added there.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> sounds;
        for (const uint8_t* data : m_mixer.waves) {
            const auto found = m_waveNames.find(data);
            sounds.push_back(found != m_waveNames.end() ? found->second : "unknown wave");
        }
        return sounds;
    }

    static std::vector<int32_t> EffectsOf(const CGameActor* actor) {
        std::vector<int32_t> ids;
        // An absent actor counts as one without effects, so rows without a caster or target can
        // leave that list empty.
        if (actor == nullptr) return ids;
        for (const CMorEffect* effect : actor->GetEffectList()) {
            // The effect list may hold empty slots, which are passed over.
            if (effect != nullptr) ids.push_back(effect->GetEffectId());
        }
        return ids;
    }

    // Reads the state as of the latest Run. It must be called before the next PlaceActors, which
    // changes whose ids and effects are looked up.
    Fx2Outcome Outcome() const {
        return Fx2Outcome{EffectsOf(m_caster), EffectsOf(m_target), ManagerLaunches(), Sounds(),
                          m_mode.m_view->IsShaking()};
    }

    CGameMode m_mode;
    // Members are destroyed in reverse order, so the service below lets go of the mixer before the
    // mixer dies. The same holds for the random source and its service.
    Fx2SoundRecorder m_mixer;
    testkit::ScopedServices m_soundService{platform::Services{.sound = &m_mixer}};
    // A fixed script replaces real random numbers, so recipes that scatter their effects behave
    // the same on each run. Tests that care about the values install a script of their own on top.
    testkit::ScriptedRandom m_random{0};
    testkit::ScopedServices m_randomService{platform::Services{.random = &m_random}};
    std::map<const uint8_t*, std::string> m_waveNames;
    int32_t m_nextActorId = 110000500;
    CGameActor* m_caster = nullptr;
    CGameActor* m_target = nullptr;
    size_t m_firstLaunch = 0;
};

struct Fx2RecipeCase {
    const char* name;
    int32_t skillId;
    bool withCaster;
    bool withTarget;
    // Written to the client state's m_minEffect: 0 selects the full effect set and 1 the reduced
    // one. Skill 2036, for example, launches 1299 with 0 and 1466 with 1.
    int32_t reducedEffects;
    int32_t level;
    // Level and value are passed separately because recipes differ in which one they use. Skill
    // 5036 run with level 10 and value 77 launches with 77.
    int32_t value;
    // Effects the actors hold before the notice.
    std::vector<int32_t> casterHolds;
    // A row may list held effects only for an actor it places, since they are launched through the
    // pointer without a null check.
    std::vector<int32_t> targetHolds;
    Fx2Outcome expected;
};

TEST_F(SkillUseEffectsFrom2000Test, RecipesLaunchPlayAndShakeAsTheirStepsSay) {
    // Each expected outcome lists the caster's effects, the target's effects, the manager
    // launches, the sounds and the quake flag, in that order. Many skills appear twice, once with
    // and once without an actor, or with the full and the reduced set, so that each side of the
    // branch is pinned down. In the meteor rows the first two launches belong to the target and
    // the four scattered ones to nobody, hence "0:1278 at elsewhere".
    const std::vector<Fx2RecipeCase> cases = {
        {"effect then sound on the caster", 2001, true, false, 0, 1, 1, {}, {},
         {{756}, {}, {}, {"effect\\닌자_던지기.wav"}, false}},
        {"a caster recipe without its caster plays no sound", 2001, false, true, 0, 1, 1, {}, {}, {}},
        {"sound then effect on the target", 2292, false, true, 0, 1, 1, {}, {},
         {{}, {813}, {}, {"effect\\enervation.wav"}, false}},
        {"quake and sound only with a target", 2017, true, true, 0, 1, 1, {}, {},
         {{17}, {263, 330}, {}, {"effect\\mon_맹룡과강.wav"}, true}},
        {"no target: no quake, no sound", 2017, true, false, 0, 1, 1, {}, {}, {{17}, {}, {}, {}, false}},
        {"full effect set", 2029, true, false, 0, 1, 1, {}, {},
         {{}, {}, {"C:1392", "C:1393"}, {"effect\\mon_맹룡과강.wav"}, true}},
        {"reduced effect set drops the second effect", 2029, true, false, 1, 1, 1, {}, {},
         {{}, {}, {"C:1392"}, {"effect\\mon_맹룡과강.wav"}, true}},
        {"full effect pair", 2476, true, false, 0, 1, 1, {}, {}, {{1365}, {}, {"C:1365", "C:1366"}, {}, false}},
        {"reduced effect pair", 2476, true, false, 1, 1, 1, {}, {}, {{1365}, {}, {"C:1501", "C:1502"}, {}, false}},
        {"rolling effect, full set", 2036, true, false, 0, 1, 1, {}, {}, {{837}, {}, {"C:1299"}, {}, false}},
        {"rolling effect, reduced set", 2036, true, false, 1, 1, 1, {}, {}, {{837}, {}, {"C:1466"}, {}, false}},
        {"manager effects owned by the target", 2052, false, true, 0, 1, 1, {}, {},
         {{}, {}, {"T:1557", "T:1558"}, {}, false}},
        {"light launched when the target lacks it", 2054, false, true, 0, 1, 1, {}, {},
         {{}, {833}, {}, {"effect\\AB_duplelight.wav"}, false}},
        {"light held already: only the sound", 2054, false, true, 0, 1, 1, {}, {833},
         {{}, {833}, {}, {"effect\\AB_duplelight.wav"}, false}},
        {"meteor, full set", 2218, true, true, 0, 1, 1, {}, {},
         {{},
          {},
          {"T:1270", "T:1266", "0:1278 at elsewhere", "0:1278 at elsewhere", "0:1278 at elsewhere",
           "0:1278 at elsewhere"},
          {"effect\\wizard_meteo.wav", "effect\\hunter_blastmine.wav", "effect\\wl_tetravortex.wav"},
          false}},
        {"meteor, reduced set, no caster: no sounds", 2221, false, true, 1, 1, 1, {}, {},
         {{},
          {},
          {"T:1439", "T:1435", "0:1281 at elsewhere", "0:1281 at elsewhere", "0:1281 at elsewhere",
           "0:1281 at elsewhere"},
          {},
          false}},
        {"meteor without a target does nothing", 2219, true, false, 0, 1, 1, {}, {}, {}},
        {"caster effect aimed at the target", 2230, true, true, 0, 1, 1, {}, {}, {{751}, {}, {}, {}, false}},
        {"caster effect needs the target too", 2230, true, false, 0, 1, 1, {}, {}, {}},
        {"shadow form with a target id", 2287, true, true, 0, 1, 1, {}, {},
         {{826, 819}, {}, {}, {"effect\\shadowform.wav"}, false}},
        {"shadow form with target id 0", 2287, true, false, 0, 1, 1, {}, {},
         {{826}, {}, {}, {"effect\\shadowform.wav"}, false}},
        {"effects on both, caster's placed at the target", 2383, true, true, 0, 1, 1, {}, {},
         {{849}, {849}, {}, {"effect\\하모나이즈.wav"}, false}},
        {"a recipe needing no actor plays its sound", 2422, false, false, 0, 1, 1, {}, {},
         {{}, {}, {}, {"effect\\안식의자장가.wav"}, false}},
        {"target's clip at the caster, delayed", 2477, true, true, 0, 1, 1, {}, {},
         {{}, {}, {"T:1357 at C second T"}, {"effect\\mon_침투경.wav"}, false}},
        {"effect on an object through the manager", 2481, true, true, 0, 1, 1, {}, {},
         {{}, {}, {"C:914 at C second T value 4"}, {}, false}},
        {"blessing at the target with the level, no caster: no sound", 2515, false, true, 0, 7, 7, {}, {},
         {{}, {}, {"T:1287 at T second T value 7"}, {}, false}},
        {"blessing, reduced set, with its sound", 2515, true, true, 1, 3, 3, {}, {},
         {{}, {}, {"T:1453 at T second T value 3"}, {"effect\\priest_suffragium.wav"}, false}},
        {"unowned manager effect at the target", 2553, false, true, 0, 1, 1, {}, {},
         {{}, {}, {"0:1063 at T"}, {}, false}},
        {"clear drops every copy", 2564, true, false, 0, 1, 1, {1072, 1072}, {}, {{446}, {}, {}, {}, false}},
        {"clear after a manager launch", 2581, true, false, 0, 1, 1, {445}, {},
         {{446}, {}, {"C:1203"}, {}, false}},
        {"restart keeps one copy", 2596, false, true, 0, 1, 1, {}, {424},
         {{}, {503, 424}, {"T:1228"}, {}, false}},
        {"last effect by skill id", 2599, false, true, 0, 1, 1, {}, {}, {{}, {503, 424}, {"T:1236"}, {}, false}},
        {"with a caster the target gets the tether", 2605, true, true, 0, 1, 1, {}, {},
         {{}, {1210, 407}, {}, {}, false}},
        {"without a caster only the target's effect", 2605, false, true, 0, 1, 1, {}, {},
         {{}, {407}, {}, {}, false}},
        {"sound placed at the target needs the target", 2612, true, false, 0, 1, 1, {}, {},
         {{1208}, {}, {}, {}, false}},
        {"caster effect, sound and target effect", 2612, true, true, 0, 1, 1, {}, {},
         {{1208}, {1207}, {}, {"effect\\흡기.wav"}, false}},
        {"held effect blocks its relaunch", 5010, true, false, 0, 1, 1, {1081}, {}, {{1081}, {}, {}, {}, false}},
        {"manager effect at the target with the raw value", 5036, false, true, 0, 10, 77, {}, {},
         {{}, {}, {"0:1099 at T value 77"}, {}, false}},
        {"pairs skip the absent actor", 5064, true, false, 0, 1, 1, {}, {}, {{}, {}, {"C:1141 at C"}, {}, false}},
        {"sound plays with no actor in view", 8005, false, false, 0, 1, 1, {}, {},
         {{}, {}, {}, {"effect\\h_castling.wav"}, false}},
        {"both actors get the effect", 8005, true, true, 0, 1, 1, {}, {},
         {{570}, {570}, {}, {"effect\\h_castling.wav"}, false}},
        {"plain sound", 2240, false, false, 0, 1, 1, {}, {}, {{}, {}, {}, {"wolf_attack.wav"}, false}},
    };
    // All rows share one game mode, launch log and effect manager. Fresh actors, the launch index
    // and the cleared mixer keep them apart.
    for (const Fx2RecipeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.skillId) + ": " + c.name);
        // Set for each row, not just the reduced ones, so that a 1 can't leak into the rows after
        // it.
        GetClientState().m_minEffect = c.reducedEffects;
        PlaceActors(c.withCaster, c.withTarget);
        for (int32_t id : c.casterHolds) m_caster->LaunchEffect(id, 0.0f, 0.0f, 0.0f, 0.0f);
        for (int32_t id : c.targetHolds) m_target->LaunchEffect(id, 0.0f, 0.0f, 0.0f, 0.0f);

        // The result says that the id has a recipe, so it is true even where nothing is shown, as
        // for skill 2219 without a target.
        EXPECT_TRUE(Run(c.skillId, c.level, c.value));

        const Fx2Outcome outcome = Outcome();
        EXPECT_EQ(outcome.casterEffects, c.expected.casterEffects);
        EXPECT_EQ(outcome.targetEffects, c.expected.targetEffects);
        EXPECT_EQ(outcome.managerLaunches, c.expected.managerLaunches);
        EXPECT_EQ(outcome.sounds, c.expected.sounds);
        EXPECT_EQ(outcome.quake, c.expected.quake);
    }
}

// Ids written as ranges "a-b" or single ids.
std::vector<int32_t> Fx2ExpandIds(const std::vector<std::pair<int32_t, int32_t>>& ranges) {
    // Both ends are included: {2005, 2006} gives 2005 and 2006. A pair whose last id is below its
    // first adds nothing.
    std::vector<int32_t> ids;
    for (const auto& [first, last] : ranges) {
        for (int32_t id = first; id <= last; ++id) ids.push_back(id);
    }
    return ids;
}

// Counterpart of the id sweep for the function below 2000. An id whose recipe is shared with a
// smaller one must be refused here, or two functions would claim it.
TEST_F(SkillUseEffectsFrom2000Test, EveryRecipeIdFrom2000HasARecipeHereAndOthersDoNot) {
    // The ids of 2000 and above that have a recipe, less those whose recipe
    // is shared with a smaller id.
    const std::vector<int32_t> shared = {2011, 2016, 2020, 2021, 2035, 2041, 2042, 2043, 2051, 2057, 2204, 2267,
                                         5068, 5072, 8001, 8004, 8016, 8204, 8206, 8219, 8220, 8222, 8238, 8239,
                                         8240};
    const std::vector<int32_t> recipeIds = Fx2ExpandIds({
        {2001, 2001}, {2003, 2003}, {2005, 2006}, {2009, 2009}, {2011, 2011}, {2013, 2021}, {2026, 2029},
        {2035, 2036}, {2039, 2039}, {2041, 2043}, {2045, 2048}, {2050, 2054}, {2057, 2057}, {2204, 2207},
        {2209, 2209}, {2218, 2221}, {2230, 2230}, {2234, 2234}, {2240, 2241}, {2262, 2265}, {2267, 2269},
        {2273, 2275}, {2285, 2287}, {2289, 2298}, {2311, 2311}, {2313, 2313}, {2315, 2315}, {2318, 2318},
        {2323, 2323}, {2325, 2325}, {2333, 2335}, {2337, 2338}, {2341, 2342}, {2345, 2348}, {2350, 2352},
        {2381, 2383}, {2420, 2425}, {2427, 2434}, {2445, 2445}, {2451, 2451}, {2455, 2455}, {2461, 2461},
        {2476, 2478}, {2480, 2482}, {2492, 2497}, {2515, 2515}, {2517, 2517}, {2553, 2553}, {2559, 2559},
        {2563, 2565}, {2573, 2573}, {2581, 2581}, {2593, 2593}, {2596, 2599}, {2601, 2601}, {2605, 2605},
        {2608, 2608}, {2612, 2612}, {3009, 3009}, {5002, 5002}, {5005, 5005}, {5007, 5012}, {5014, 5014},
        {5019, 5019}, {5021, 5021}, {5023, 5023}, {5032, 5033}, {5035, 5036}, {5038, 5038}, {5040, 5041},
        {5043, 5043}, {5045, 5045}, {5047, 5047}, {5049, 5050}, {5055, 5055}, {5064, 5065}, {5068, 5068},
        {5071, 5072}, {5076, 5076}, {8001, 8002}, {8004, 8006}, {8008, 8008}, {8010, 8011}, {8016, 8016},
        {8026, 8026}, {8039, 8039}, {8204, 8204}, {8206, 8206}, {8219, 8220}, {8222, 8222}, {8238, 8240},
    });
    // One flag for each possible 16-bit id, which makes the sweep a plain lookup and lets a
    // failure name the exact id.
    std::vector<bool> hasRecipe(65536, false);
    for (int32_t id : recipeIds) hasRecipe[static_cast<size_t>(id)] = true;
    // Must come after the loop that sets the flags. The shared ids are in both lists, so 2011 is
    // first marked true and then taken back.
    for (int32_t id : shared) hasRecipe[static_cast<size_t>(id)] = false;

    // The same two actors serve all 65536 runs, and their effects pile up. That does no harm,
    // since only the returned flag is judged.
    PlaceActors(true, true);
    for (int32_t id = 0; id < 65536; ++id) EXPECT_EQ(Run(id, 1, 1), hasRecipe[static_cast<size_t>(id)]) << id;
}

// Skill 2005 launches 1690 and then a second effect that depends on the quadrant the caster faces
// as seen by the camera. The samples give 1692 for 40, 45, 180 and 269 degrees and 1691 for 0, 90,
// 135, 270 and 300. Opposite quadrants thus share an effect, 90 and 270 belong to the quadrant
// they open, and 0 itself goes with 1691.
TEST_F(SkillUseEffectsFrom2000Test, FacingQuadrantPicksTheSecondEffect) {
    struct Case {
        float facingPlusCamera;
        int32_t expected;
    };
    // Caster rotation plus camera rotation, less 360 from 360 on.
    const Case cases[] = {{400.0f, 1692}, {90.0f, 1691}, {0.0f, 1691}, {45.0f, 1692}, {180.0f, 1692},
                          {269.0f, 1692}, {270.0f, 1691}, {300.0f, 1691}, {135.0f, 1691}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facingPlusCamera);
        PlaceActors(true, false);
        // The camera's rotation is taken off first, so that the recipe's sum of both rotations
        // comes out as the number in the table whatever the camera's setting. For 400 the sum
        // passes 360 and is brought back to 40.
        m_caster->m_rotation = c.facingPlusCamera - m_mode.GetCameraRotation();
        EXPECT_TRUE(Run(2005, 1, 1));
        EXPECT_EQ(ManagerLaunches(), (std::vector<std::string>{"C:1690", "C:" + std::to_string(c.expected)}));
    }
}

// The scale rises in steps: 0.5 for levels 1 and 2, 0.7 for 3 and 4, 0.9 for 5, and 1.0 from 6 on.
// Level 10 shows that it stays at 1.0.
TEST_F(SkillUseEffectsFrom2000Test, ClipScaleFollowsTheLevel) {
    const std::pair<int32_t, float> cases[] = {{1, 0.5f}, {2, 0.5f}, {3, 0.7f}, {4, 0.7f},
                                               {5, 0.9f}, {6, 1.0f}, {10, 1.0f}};
    for (const auto& [level, scale] : cases) {
        SCOPED_TRACE(level);
        PlaceActors(true, false);
        EXPECT_TRUE(Run(2323, level, level));
        EXPECT_EQ(ManagerLaunches(), (std::vector<std::string>{"0:1706 at C", "0:1707 at C"}));
        // The newest unowned clips of each id are this run's.
        for (int32_t effectId : {1706, 1707}) {
            const CEZ2STREffect* clip = nullptr;
            // Clips of earlier levels may still be alive with the same id and no owner. The loop
            // runs to the end and keeps the last match, which relies on newer effects standing
            // later in the manager's list.
            for (size_t i = 0; i < CEffectMgr::GetInstance()->GetLiveEffectCount(); ++i) {
                const auto* effect = dynamic_cast<const CEZ2STREffect*>(CEffectMgr::GetInstance()->GetLiveEffect(i));
                if (effect != nullptr && effect->m_ownerId == 0 && effect->m_effectId == effectId) clip = effect;
            }
            // Both pointers are followed in the check below, so a missing clip or particle ends
            // the test here.
            ASSERT_NE(clip, nullptr) << effectId;
            ASSERT_NE(clip->GetClipParticle(), nullptr) << effectId;
            EXPECT_FLOAT_EQ(clip->GetClipParticle()->clipScale, scale) << effectId;
        }
    }
}

// The actor keeps two auxiliary values for skill 2036: slot 1 counts the uses and slot 0 holds the
// facing in thousandths of a degree, so 123.5 is stored as 123500. The facing is taken when the
// count is 0 and kept while it goes on.
TEST_F(SkillUseEffectsFrom2000Test, RollingTallyCountsUsesAndKeepsTheFirstFacing) {
    PlaceActors(true, false);
    m_caster->m_rotation = 123.5f;
    EXPECT_TRUE(Run(2036, 1, 1));
    // Turning the caster between uses shows that the stored facing belongs to the first use. Had
    // it been refreshed, slot 0 would read 10000.
    m_caster->m_rotation = 10.0f;
    EXPECT_TRUE(Run(2036, 1, 1));
    EXPECT_TRUE(Run(2036, 1, 1));
    EXPECT_EQ(m_caster->GetAuxValue(1), 3);
    EXPECT_EQ(m_caster->GetAuxValue(0), 123500);

    // A tally that fell to 0 starts again from the facing of that use.
    m_caster->SetAuxValue(1, 0, 0);
    // The count was 0, so this use takes the facing again, now 10.0 degrees, stored as 10000.
    EXPECT_TRUE(Run(2036, 1, 1));
    EXPECT_EQ(m_caster->GetAuxValue(1), 1);
    EXPECT_EQ(m_caster->GetAuxValue(0), 10000);

    // The tally is a 64-bit value in two halves: past 2^31 - 1 it goes on
    // counting and keeps the facing of its start.
    using Halves = std::pair<int32_t, int32_t>;
    // A third angle, so that an unwanted restart during the overflow steps would show up as 45000
    // at the end.
    m_caster->m_rotation = 45.0f;
    // The arguments are the slot, the low half and the high half. The next use turns a low half of
    // 0x7FFFFFFF into 0x80000000, which reads as INT32_MIN while the high half stays 0, so a
    // negative low half is a normal count.
    m_caster->SetAuxValue(1, INT32_MAX, 0);
    EXPECT_TRUE(Run(2036, 1, 1));
    EXPECT_EQ(m_caster->m_auxValues.at(1), (Halves{INT32_MIN, 0}));
    EXPECT_TRUE(Run(2036, 1, 1));
    EXPECT_EQ(m_caster->m_auxValues.at(1), (Halves{INT32_MIN + 1, 0}));
    m_caster->SetAuxValue(1, -1, 0);  // 2^32 - 1
    EXPECT_TRUE(Run(2036, 1, 1));
    // Adding one to 2^32 - 1 clears the low half and carries into the high half. The tally is 2^32
    // and not 0, so a test for "fell to 0" has to look at both halves.
    EXPECT_EQ(m_caster->m_auxValues.at(1), (Halves{0, 1}));
    EXPECT_EQ(m_caster->GetAuxValue(0), 10000);
}

// Recipes place sounds relative to different actors, and the sign of the offset differs too. Each
// row gives the point the mixer must receive with the caster 25 along x and the target 30 along z
// from the player.
TEST_F(SkillUseEffectsFrom2000Test, PlacedSoundsComeFromTheirActors) {
    struct Case {
        int32_t skillId;
        std::vector<C3dVector> expected;
    };
    // The caster stands (25, 0, 0) and the target (0, 0, 30) from the player.
    const Case cases[] = {
        {2608, {{0.0f, 0.0f, 30.0f}}},    // at the target, from the player
        {5002, {{25.0f, 0.0f, 0.0f}}},    // at the caster, from the player
        {5012, {{-25.0f, 0.0f, 0.0f}}},   // the player's position less the caster's
        {2515, {{25.0f, 0.0f, -30.0f}}},  // the caster's position less the target's
        {2218, {{-25.0f, 0.0f, 30.0f}, {-25.0f, 0.0f, 30.0f}, {-25.0f, 0.0f, 30.0f}}},  // target less caster
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillId);
        PlaceActors(true, true);
        // Heights differ, so that a sound that kept its y would show.
        m_caster->m_pos.y += 3.0f;
        // The caster is now 3 higher and the target 4 lower than the player, so all the
        // differences between them have a height that must be flattened.
        m_target->m_pos.y -= 4.0f;
        EXPECT_TRUE(Run(c.skillId, 1, 1));
        // The count is checked first because the loop indexes both lists. Skill 2218 plays three
        // sounds, each at the same point.
        ASSERT_EQ(m_mixer.positions.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(m_mixer.positions[i].x, c.expected[i].x, 1e-3f) << i;
            // The height is compared exactly, since it is set to 0 and not computed; x and z allow
            // for rounding.
            EXPECT_EQ(m_mixer.positions[i].y, 0.0f) << i;
            EXPECT_NEAR(m_mixer.positions[i].z, c.expected[i].z, 1e-3f) << i;
        }
    }
}

// Each of the four scattered effects uses two draws, the first for x and the second for z. The
// minimum of 10 keeps them off the target's own spot: 3 becomes 10, 40 leaves 5 and becomes 10,
// and 100 leaves 30.
TEST_F(SkillUseEffectsFrom2000Test, MeteorScattersFourEffectsAroundTheTarget) {
    // Each draw modulo 35, raised to 10 when smaller: 10, 10, 12, 34, 10, 10, 30, 10.
    testkit::ScriptedRandom random{3, 40, 12, 34, 35, 0, 100, 9};
    // Takes the place of the fixture's random service until the end of this test.
    testkit::ScopedServices randomService{platform::Services{.random = &random}};
    PlaceActors(false, true);
    EXPECT_TRUE(Run(2220, 1, 1));

    const auto& launched = CEffectMgr::GetInstance()->GetLaunchedEffects();
    // Six launches: two on the target itself, then the four scattered ones that are checked in the
    // loop.
    ASSERT_EQ(launched.size(), m_firstLaunch + 6);
    EXPECT_EQ(launched[m_firstLaunch].effectId, 1272);
    EXPECT_EQ(launched[m_firstLaunch + 1].effectId, 1268);
    const C3dVector base = m_target->m_pos;
    // The signs send the effects into the four different quadrants around the target, in the order
    // (+, +), (+, -), (-, -), (-, +). The sizes are the adjusted draws taken pair by pair.
    const float offsets[4][2] = {{10.0f, 10.0f}, {12.0f, -34.0f}, {-10.0f, -10.0f}, {-30.0f, 10.0f}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CEffectMgr::LaunchedEffect& launch = launched[m_firstLaunch + 2 + i];
        EXPECT_EQ(launch.effectId, 1280);
        EXPECT_EQ(launch.ownerId, 0);
        EXPECT_FLOAT_EQ(launch.position.x, base.x + offsets[i][0]);
        EXPECT_FLOAT_EQ(launch.position.y, base.y);
        // The centre of the scatter lies 5 below the target's z. The second effect is therefore at
        // x + 12 and at z - 5 - 34, which is z - 39.
        EXPECT_FLOAT_EQ(launch.position.z, base.z - 5.0f + offsets[i][1]);
    }
    // Two draws for each of four effects. An extra draw would shift the values that later code
    // receives from the same source.
    EXPECT_EQ(random.Draws(), 8u);
}

// Skill 5007 launches nine unowned effects in a 3 by 3 grid centred on the caster, with value + 2
// tiles between neighbours.
TEST_F(SkillUseEffectsFrom2000Test, GroundGridSpacingGrowsWithTheValue) {
    // The tile size is cut to a whole number before it is multiplied, so the expected step must be
    // cut the same way to match for a fractional size.
    const auto tile = static_cast<float>(static_cast<int32_t>(m_mode.m_world->GetGround()->GetTileSize()));
    for (int32_t value : {0, 3}) {
        SCOPED_TRACE(value);
        PlaceActors(true, false);
        EXPECT_TRUE(Run(5007, 1, value));
        // A value of 0 gives a step of two tiles and 3 gives five.
        const float step = tile * static_cast<float>(value + 2);
        const auto& launched = CEffectMgr::GetInstance()->GetLaunchedEffects();
        ASSERT_EQ(launched.size(), m_firstLaunch + 9);
        size_t i = m_firstLaunch;
        // Launch order is part of the check: rows go from higher to lower z, and within a row x
        // goes up. The first effect is at (-step, +step) and the fifth is on the caster.
        for (int32_t dz : {1, 0, -1}) {
            for (int32_t dx : {-1, 0, 1}) {
                const CEffectMgr::LaunchedEffect& launch = launched[i++];
                EXPECT_EQ(launch.effectId, 1059);
                EXPECT_EQ(launch.ownerId, 0);
                EXPECT_FLOAT_EQ(launch.position.x, m_caster->m_pos.x + static_cast<float>(dx) * step);
                EXPECT_FLOAT_EQ(launch.position.y, m_caster->m_pos.y);
                EXPECT_FLOAT_EQ(launch.position.z, m_caster->m_pos.z + static_cast<float>(dz) * step);
            }
        }
    }
}

// The grid recipe must cope with a manager that has no maker for its effect: it still reports a
// recipe but launches nothing.
TEST_F(SkillUseEffectsFrom2000Test, GroundGridNeedsAMakerForItsEffect) {
    // An effect manager whose registry lacks effect 1059.
    std::vector<EffectRegistryRow> rows;
    // Copies the registry while cutting 1059 out of each range that holds it. A range of 1050 to
    // 1070 would become 1050 to 1058 and 1060 to 1070, and a range of just 1059 disappears.
    for (const EffectRegistryRow& row : EffectRegistryRows()) {
        EffectRegistryRow kept{row.className, row.makeAllocator, {}};
        for (const EffectIdRange& range : row.ids) {
            if (range.first <= 1059 && 1059 <= range.last) {
                if (range.first < 1059) kept.ids.emplace_back(range.first, 1058);
                if (range.last > 1059) kept.ids.emplace_back(1060, range.last);
            } else {
                kept.ids.push_back(range);
            }
        }
        // A row left without ids is dropped, as there is nothing its maker could still be asked
        // for.
        if (!kept.ids.empty()) rows.push_back(kept);
    }
    // The manager takes its rows when it is created, so the existing instance has to go first.
    CEffectMgr::DestroyInstance();
    ASSERT_TRUE(CEffectMgr::CreateInstance(rows));
    // Confirms the setup. If 1059 were still registered, the empty result below would be tested
    // under the wrong condition.
    ASSERT_FALSE(CEffectMgr::GetInstance()->IsRegistered(1059));

    PlaceActors(true, false);
    EXPECT_TRUE(Run(5007, 1, 0));
    EXPECT_TRUE(ManagerLaunches().empty());
}

// For skill 2573 the target id names a ground skill object and not an actor. The recipe has to
// find the object in the world by that id, so the same call is made before and after it is added.
TEST_F(SkillUseEffectsFrom2000Test, GroundSkillObjectGetsItsEffectWhenInTheWorld) {
    constexpr uint32_t kGroundSkillId = 700;
    PlaceActors(true, false);
    // Not in the world: nothing.
    EXPECT_TRUE(Run(2573, 1, 1, 0, kGroundSkillId));
    // An id that isn't found launches nothing, yet the recipe still counts as played.
    EXPECT_TRUE(ManagerLaunches().empty());

    // Handed over to the world through AddSkill; the test doesn't delete it.
    auto* groundSkill = new CSkill();
    groundSkill->m_id = static_cast<int32_t>(kGroundSkillId);
    groundSkill->m_pos = Player().m_pos;
    // Moved 12 to the side, so the launch position can't be confused with that of the player or of
    // the caster, who stands at +25.
    groundSkill->m_pos.x -= 12.0f;
    m_mode.m_world->AddSkill(groundSkill);
    EXPECT_TRUE(Run(2573, 1, 1, 0, kGroundSkillId));
    const auto& launched = CEffectMgr::GetInstance()->GetLaunchedEffects();
    ASSERT_EQ(launched.size(), m_firstLaunch + 1);
    EXPECT_EQ(launched.back().effectId, 1074);
    EXPECT_EQ(launched.back().ownerId, 0);
    EXPECT_EQ(launched.back().position, groundSkill->m_pos);
}

// Looks past the launch log at what the recipes set on the created objects. Three skills run on
// the same two actors, and each check reads only the effect or motion of its own run.
TEST_F(SkillUseEffectsFrom2000Test, LaunchedEffectsGetTheirValuesDelayAndMotion) {
    PlaceActors(true, true);
    // The held-once effect is told the kind values.
    EXPECT_TRUE(Run(5010, 1, 1));
    // Also proves that the list isn't empty before its front element is read.
    ASSERT_EQ(EffectsOf(m_caster), std::vector<int32_t>{1081});
    const CMorEffect* held = m_caster->GetEffectList().front();
    EXPECT_EQ(held->GetShowValue1(), 65535);
    EXPECT_EQ(held->GetShowValue2(), 1058);

    // The target's clip launched at the caster starts 200 ms late.
    EXPECT_TRUE(Run(2477, 1, 1));
    // Looked up by owner and effect id. The clip belongs to the target although it is placed at
    // the caster.
    const auto* clip =
        dynamic_cast<const CCartCannon*>(CEffectMgr::GetInstance()->FindEffect(m_target->m_id, 1357));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetDelayMs(), 200);

    // The caster takes the motion (96, 3, 3, 96, 3), timed, for 3000 ms.
    EXPECT_TRUE(Run(2334, 1, 1));
    // Action, first frame, last frame, end action and end frame come in the order in which the
    // motion is given.
    EXPECT_EQ(m_caster->m_seqAction, 96);
    EXPECT_EQ(m_caster->m_seqFrame, 3);
    EXPECT_EQ(m_caster->m_seqLast, 3);
    EXPECT_EQ(m_caster->m_seqEndAction, 96);
    EXPECT_EQ(m_caster->m_seqEndFrame, 3);
    EXPECT_EQ(m_caster->m_seqTimed, 1);
    // The end time is absolute, so the duration is added to the current object time. The clock
    // must not move between the run and this line.
    EXPECT_EQ(m_caster->m_seqEndTime, GetObjectTime() + 3000u);
}

// The recipes reached from skill-use notices through the game's dispatch
// table: the level comes from the packet's value, and placements reach the
// launched effects.
class SkillUseNoticeFrom2000Test : public skillusetest::SkillUseNoticeFixture {
protected:
    // The effect-manager launches after the first `skip`.
    static std::deque<CEffectMgr::LaunchedEffect> LaunchesAfter(size_t skip) {
        // The log is returned as a copy, so launches made later don't change it. `skip` has to be
        // a size read earlier from the same log; a larger number would start beyond its end.
        const auto& all = CEffectMgr::GetInstance()->GetLaunchedEffects();
        return {all.begin() + static_cast<std::ptrdiff_t>(skip), all.end()};
    }
};

// Covers what the direct runs leave out: where an effect is placed on its actor, and that a notice
// without a visible result shows nothing. Some placements carry ids in their coordinates, so 5001
// and 5002 in the expected points are the caster's and the target's ids.
TEST_F(SkillUseNoticeFrom2000Test, NoticesPlayTheRecipesWithTheirPlacements) {
    using skillusetest::kSkillUseCasterId;
    using skillusetest::kSkillUseTargetId;
    using skillusetest::PointText;
    // The points are turned into text before the first delivery, and so the expected places are
    // those from before any recipe ran.
    const std::string casterPoint = PointText(m_caster->m_pos);
    const std::string targetPoint = PointText(m_target->m_pos);
    struct Case {
        uint16_t skillId;
        uint8_t show;
        std::vector<std::string> casterEffects;
        std::vector<std::string> targetEffects;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        // C 886; C 892 placed at T; a sound.
        {2342, 1, {"886", "892@" + targetPoint}, {}, {"effect\\SR_CRESCENTELBOW.wav@0.000,0.000,0.000"}},
        // No visible result: no effect, no sound.
        {2342, 0, {}, {}, {}},
        // C 819 placed at (caster id, target id, 0).
        {2287, 1, {"826", "819@5001.000,5002.000,0.000"}, {}, {"effect\\shadowform.wav@0.000,0.000,0.000"}},
        // Each 849 placed at (0, its actor's id, 0).
        {2383, 1, {"849@0.000,5001.000,0.000"}, {"849@0.000,5002.000,0.000"},
         {"effect\\하모나이즈.wav@0.000,0.000,0.000"}},
        // 833 placed at (2, 0, 0).
        {2054, 1, {}, {"833@2.000,0.000,0.000"}, {"effect\\AB_duplelight.wav@0.000,0.000,0.000"}},
        // T 216 placed at C.
        {2480, 1, {}, {"216@" + casterPoint}, {"effect\\S바큠익스트림.wav@0.000,0.000,0.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillId);
        SCOPED_TRACE(c.show);
        // Effects stay on the two actors from one case to the next. The expectation is therefore
        // what they hold now plus the case's own additions at the end, which suits only recipes
        // that add effects and drop none.
        std::vector<std::string> casterExpected = EffectsOf(*m_caster);
        std::vector<std::string> targetExpected = EffectsOf(*m_target);
        casterExpected.insert(casterExpected.end(), c.casterEffects.begin(), c.casterEffects.end());
        targetExpected.insert(targetExpected.end(), c.targetEffects.begin(), c.targetEffects.end());
        // Sounds, unlike effects, are compared per case, so the list starts empty each time.
        m_launch.sounds.clear();
        Deliver(Notice(c.skillId, 1, kSkillUseTargetId, kSkillUseCasterId, c.show));
        EXPECT_EQ(EffectsOf(*m_caster), casterExpected);
        EXPECT_EQ(EffectsOf(*m_target), targetExpected);
        EXPECT_EQ(m_launch.sounds, c.sounds);
    }
}

// The wide notice carries a signed value that can lie outside the level range. Skill 2515 passes
// its level on to the launched effect, which makes the clamped number visible: 25 arrives as 10,
// -5 as 1, and 4 is unchanged.
TEST_F(SkillUseNoticeFrom2000Test, WideNoticeClampsTheLevelItHandsToTheRecipe) {
    using skillusetest::kSkillUseCasterId;
    using skillusetest::kSkillUseTargetId;
    struct Case {
        int32_t value;
        int32_t level;
    };
    // The level is the value held to 1..10.
    for (const Case& c : {Case{25, 10}, Case{-5, 1}, Case{4, 4}}) {
        SCOPED_TRACE(c.value);
        // Marks the end of the log, so that the one launch of this notice can be picked out from
        // those of the earlier values.
        const size_t before = CEffectMgr::GetInstance()->GetLaunchedEffects().size();
        m_launch.sounds.clear();
        Deliver(WideNotice(2515, c.value, kSkillUseTargetId, kSkillUseCasterId, 1));

        const std::deque<CEffectMgr::LaunchedEffect> launches = LaunchesAfter(before);
        // Must hold before the first element is read.
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].ownerId, kSkillUseTargetId);
        EXPECT_EQ(launches[0].effectId, 1287);
        EXPECT_EQ(launches[0].position, m_target->m_pos);
        EXPECT_EQ(launches[0].secondId, kSkillUseTargetId);
        EXPECT_EQ(launches[0].level, c.level);
        // The sound stands at the caster's position less the target's, at height 0.
        C3dVector from = m_caster->m_pos - m_target->m_pos;
        // The offset is flattened before it is turned into text, as the sound must not carry the
        // height difference of the two actors.
        from.y = 0.0f;
        EXPECT_EQ(m_launch.sounds,
                  std::vector<std::string>{"effect\\priest_suffragium.wav@" + skillusetest::PointText(from)});
    }
}

}  // namespace

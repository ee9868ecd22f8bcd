/*
 * Checks how a map's surroundings set the scene light and start ambient effects on the player. The
 * first tests work on the colours alone: Update moves the diffuse colour in small steps and mixes
 * it with the ambient light into the global scene light. The later ones use a world with a player,
 * launch effects from weather words, map names, options and chat commands, and read the player's
 * effect list. The environment keeps plain pointers to that player and its effects, so many cases
 * deal with effects that are ending, forgotten or already deleted. Two tests go through the game
 * mode and therefore work on the global environment instead of a local one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/ClientOptions.h"
#include "3dlib/SceneLight.h"
#include "MapEffectFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "effect/CMorEffect.h"
#include "framework/CLanguage.h"
#include "support/FakeTextInput.h"
#include "support/ScopedServices.h"
#include "world/CMapEnvironment.h"

namespace {

using Colour = std::array<float, 3>;

// The tolerance absorbs the rounding that repeated float steps build up.
void ExpectColour(const Colour& actual, const Colour& expected) {
    for (size_t channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(actual[channel], expected[channel], 1e-5f) << "channel " << channel;
    }
}

TEST(CMapEnvironmentTest, StartsWithFullLightAndNoCeiling) {
    const CMapEnvironment environment;
    const SceneLight light;
    EXPECT_EQ(environment.m_darken, 0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(environment.m_diffuse, (Colour{1.0f, 1.0f, 1.0f}));
    // With a ceiling of 0 the full diffuse light is already above it, so Update has nothing to
    // raise.
    EXPECT_EQ(environment.m_mapDiffuse, (Colour{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(light.m_ambient, (Colour{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(light.m_lightColor, (Colour{1.0f, 1.0f, 1.0f}));
}

TEST(CMapEnvironmentTest, TheDiffuseColourClimbsToItsCeilingButNotPastFull) {
    CMapEnvironment environment;
    environment.m_diffuse = {0.5f, 0.990f, 0.5f};
    environment.m_mapDiffuse = {0.51f, 2.0f, 0.4f};
    // One step is 0.005: red goes from 0.5 to 0.505 and green from 0.990 to 0.995.
    environment.Update();
    // Red and green climb a step; blue is above its ceiling and stays.
    ExpectColour(environment.m_diffuse, {0.505f, 0.995f, 0.5f});
    // Twenty steps are far more than the two or so that red and green need, so the checks below
    // see the resting values. They are ranges because rounding may leave a value just under its
    // limit and allow one more step.
    for (int update = 0; update < 20; ++update) environment.Update();
    // Red stops at its ceiling and green at full, each at most one step past.
    EXPECT_GE(environment.m_diffuse[0], 0.51f);
    EXPECT_LT(environment.m_diffuse[0], 0.51f + CMapEnvironment::kLightStep);
    EXPECT_GE(environment.m_diffuse[1], 1.0f);
    EXPECT_LT(environment.m_diffuse[1], 1.0f + CMapEnvironment::kLightStep);
    EXPECT_EQ(environment.m_diffuse[2], 0.5f);
}

TEST(CMapEnvironmentTest, DarkeningDimsRedAndGreenToHalf) {
    CMapEnvironment environment;
    environment.m_diffuse = {0.52f, 0.8f, 0.9f};
    environment.m_mapDiffuse = {1.0f, 1.0f, 1.0f};
    environment.SetDarken();
    // Green needs about 60 steps from 0.8 to 0.5, so 100 are enough. Blue stays at 0.9 although
    // its ceiling is 1, so while darkened it does not climb either.
    for (int update = 0; update < 100; ++update) environment.Update();
    // Each stops at the first value not above 0.5; blue is left alone.
    EXPECT_LE(environment.m_diffuse[0], 0.5f);
    EXPECT_GT(environment.m_diffuse[0], 0.5f - CMapEnvironment::kLightStep);
    EXPECT_LE(environment.m_diffuse[1], 0.5f);
    EXPECT_GT(environment.m_diffuse[1], 0.5f - CMapEnvironment::kLightStep);
    EXPECT_EQ(environment.m_diffuse[2], 0.9f);

    // Red rests less than one step below 0.5 or on it, so a single climbing step must bring it
    // above 0.5.
    environment.ClearDarken();
    environment.Update();
    EXPECT_GT(environment.m_diffuse[0], 0.5f);
}

TEST(CMapEnvironmentTest, TheLightColourCombinesAmbientAndDiffuse) {
    CMapEnvironment environment;
    environment.m_diffuse = {0.5f, 1.0f, 0.0f};
    environment.m_mapDiffuse = {0.5f, 1.0f, 0.0f};
    // The diffuse values equal their ceilings, so Update leaves them alone and the result depends
    // on the mixing alone: red is 1 - 0.5 x 0.5 = 0.75, green 1 - 0.8 x 0 = 1, blue 1 - 0.7 x 1 =
    // 0.3.
    g_sceneLight.m_ambient = {0.5f, 0.2f, 0.3f};
    environment.Update();
    // 1 - (1 - ambient) x (1 - diffuse)
    ExpectColour(g_sceneLight.m_lightColor, {0.75f, 1.0f, 0.3f});
    // The scene light is global and this test has no fixture to restore it, so later tests would
    // otherwise start with this ambient colour.
    g_sceneLight = SceneLight();
}

TEST(CMapEnvironmentTest, TheModelLightStandsStraightAbove) {
    InitDegreeTables();
    const C3dVector point = CMapEnvironment().GetDirectionPoint();
    EXPECT_NEAR(point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(point.y, -1000.0f, 1e-3f);
    EXPECT_NEAR(point.z, 0.0f, 1e-3f);
}

// ---- Ambient effects on the player of a world ----

constexpr int32_t kMapEnvSnow = 162;
constexpr int32_t kMapEnvPetals = 163;
constexpr int32_t kMapEnvPokMote = 297;
constexpr int32_t kMapEnvFireworks = 301;

class MapEnvironmentAmbienceTest : public mapeffecttest::MapEffectTest {
protected:
    // The globals are replaced before the base class takes down its part, so the global
    // environment does not carry a player or effect pointer over into the next test.
    void TearDown() override {
        g_mapEnvironment = CMapEnvironment();
        g_sceneLight = SceneLight();
        MapEffectTest::TearDown();
    }

    CPlayer& Player() { return *m_world.GetPlayer(); }
    // The ids of the effects running on the player, in launch order.
    std::vector<int32_t> PlayerEffects() {
        std::vector<int32_t> ids;
        for (const CMorEffect* effect : Player().GetEffectList()) ids.push_back(effect->GetEffectId());
        return ids;
    }
    // A new world: the old player and its effects are gone.
    void RenewWorld() {
        // A player reference or effect pointer taken before this call must not be used after it.
        // The new player gets the fixture's id again.
        m_world.ClearObjects();
        m_world.CreatePlayer();
        Player().m_id = kPlayerAid;
    }
    // Runs the world frame in which `effect` reaches its end; the world deletes it.
    void EndNow(CMorEffect* effect) {
        // With the counter one short of the duration, a single world frame is enough. The pointer
        // passed in is dead afterwards.
        effect->m_stateCnt = effect->GetDuration() - 1;
        m_world.ProcessFrame();
    }
    // One launch gives 161 effects: the 301 first, then 160 of 297. The order matters, as the
    // lists are compared element by element.
    static std::vector<int32_t> Fireworks() {
        std::vector<int32_t> ids{kMapEnvFireworks};
        ids.insert(ids.end(), 160, kMapEnvPokMote);
        return ids;
    }
};

struct MapEnvWeatherCase {
    const char* map;
    std::vector<int32_t> effects;
    // Whether the launch is remembered as the current effect. Fireworks are launched without
    // becoming it.
    bool tracksCurrent;
};

TEST_F(MapEnvironmentAmbienceTest, TheWeatherWordsOfTheMapStartTheirEffects) {
    const MapEnvWeatherCase cases[] = {
        // Two snow pairs: the second finds more than 300 frames left on the first.
        {"snowy.rsw", {kMapEnvSnow, kMapEnvSnow}, true},
        {"petal.rsw", {kMapEnvPetals}, true},
        {"fire.rsw", Fireworks(), false},
        {"mixed.rsw", {kMapEnvSnow, kMapEnvPetals}, true},
        {"rainy.rsw", {}, false},
        // The map name keeps its case.
        {"Snowy.rsw", {}, false},
        {"elsewhere.rsw", {}, false},
    };
    // World and environment are both new in each round; otherwise effects of the previous map
    // would be counted, or could hold back a launch.
    for (const MapEnvWeatherCase& c : cases) {
        SCOPED_TRACE(c.map);
        RenewWorld();
        CMapEnvironment environment;
        // A map may have several entries, even equal ones, and the matching ones start in the
        // order they were added. The word for rain starts nothing.
        environment.AddWeather({"snowy.rsw", "snow"});
        environment.AddWeather({"snowy.rsw", "snow"});
        environment.AddWeather({"petal.rsw", "sakura"});
        environment.AddWeather({"fire.rsw", "pokjuk"});
        environment.AddWeather({"mixed.rsw", "snow"});
        environment.AddWeather({"mixed.rsw", "sakura"});
        environment.AddWeather({"rainy.rsw", "rain"});
        environment.ApplyMapWeather(c.map);
        EXPECT_EQ(PlayerEffects(), c.effects);
        // After several launches the current effect is the newest one, at the end of the player's
        // list.
        if (c.tracksCurrent) {
            ASSERT_NE(environment.m_ambientEffect, nullptr);
            EXPECT_EQ(environment.m_ambientEffect, Player().GetEffectList().back());
        } else {
            EXPECT_EQ(environment.m_ambientEffect, nullptr);
        }
        // The player is remembered with the first launch, even for fireworks, where the current
        // effect stays null. If nothing was launched it stays null too.
        EXPECT_EQ(environment.m_player, c.effects.empty() ? nullptr : &Player());
    }
}

// The option holds back both kinds of launch, the snow that becomes the current effect and the
// fireworks that do not.
TEST_F(MapEnvironmentAmbienceTest, NoWeatherStartsWhileEffectsAreOff) {
    GetClientState().m_isEffectOn = 0;
    CMapEnvironment environment;
    environment.AddWeather({"snowy.rsw", "snow"});
    environment.AddWeather({"snowy.rsw", "pokjuk"});
    environment.ApplyMapWeather("snowy.rsw");
    EXPECT_TRUE(PlayerEffects().empty());
}

TEST_F(MapEnvironmentAmbienceTest, AnEffectInItsLast300FramesBlocksTheNextLaunch) {
    CMapEnvironment environment;
    environment.StartSnow();
    CMorEffect* first = environment.m_ambientEffect;
    ASSERT_NE(first, nullptr);
    // The limit is exact: 300 frames left still block, 301 do not. The step with 301 must come
    // last, because its launch replaces the current effect, and after that the counter of the
    // first one no longer decides.
    struct {
        int32_t framesLeft;
        size_t snowsAfter;
    } const steps[] = {{300, 1}, {1, 1}, {301, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.framesLeft);
        first->m_stateCnt = first->GetDuration() - step.framesLeft;
        environment.StartSnow();
        EXPECT_EQ(Player().CountEffects(kMapEnvSnow), step.snowsAfter);
    }
    // The new effect is the current one; the first still runs.
    EXPECT_NE(environment.m_ambientEffect, first);
    EXPECT_TRUE(Player().OwnsEffectObject(first));
}

TEST_F(MapEnvironmentAmbienceTest, SwitchingEffectsOffAndOnQuicklyOnAChristmasMapWaitsForTheTail) {
    CMapEnvironment environment;
    environment.OnEffectOptionChanged("xmas.rsw", 1);
    CMorEffect* snow = environment.m_ambientEffect;
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->GetEffectId(), kMapEnvSnow);
    // A small counter makes the shortened end easy to follow: switching off at 40 sets the
    // duration to 40 + 300 = 340. Exactly 300 frames are then left, which still blocks a new
    // launch.
    snow->m_stateCnt = 40;
    environment.OnEffectOptionChanged("xmas.rsw", 0);
    EXPECT_EQ(snow->GetDuration(), 340);
    // Within the tail: nothing new.
    environment.OnEffectOptionChanged("xmas.rsw", 1);
    EXPECT_EQ(PlayerEffects(), (std::vector<int32_t>{kMapEnvSnow}));
    // Once the tail has run out and the update has forgotten it, snow comes again.
    EndNow(snow);
    EXPECT_TRUE(PlayerEffects().empty());
    // The world has deleted the effect, but the environment still holds its pointer until Update
    // drops it. Only then can the option start snow again.
    environment.Update();
    EXPECT_EQ(environment.m_ambientEffect, nullptr);
    environment.OnEffectOptionChanged("xmas.rsw", 1);
    EXPECT_EQ(PlayerEffects(), (std::vector<int32_t>{kMapEnvSnow}));
    // Other maps do not follow the option.
    environment.OnEffectOptionChanged("prontera.rsw", 0);
    // The snow launched last keeps its full duration, so switching off on this map shortened
    // nothing.
    EXPECT_EQ(environment.m_ambientEffect->GetDuration(), 99999999);
}

TEST_F(MapEnvironmentAmbienceTest, EndingTheAmbienceEndsEveryAmbientEffectStillRunning) {
    CMapEnvironment environment;
    environment.AddWeather({"snowy.rsw", "snow"});
    environment.AddWeather({"snowy.rsw", "sakura"});
    environment.AddWeather({"snowy.rsw", "pokjuk"});
    environment.ApplyMapWeather("snowy.rsw");
    // 1 snow, 1 petals and 161 from the fireworks.
    ASSERT_EQ(Player().GetEffectList().size(), 163u);
    int32_t frame = 0;
    // Different counters from 0 to 162 show that each effect ends 300 frames after its own
    // counter, not all at one common frame; the last gets a duration of 462. The fireworks are
    // included although they are not the current effect.
    for (CMorEffect* effect : Player().GetEffectList()) effect->m_stateCnt = frame++;
    environment.EndAmbientEffect();
    frame = 0;
    for (const CMorEffect* effect : Player().GetEffectList()) EXPECT_EQ(effect->GetDuration(), 300 + frame++);
}

TEST_F(MapEnvironmentAmbienceTest, ForgettingLeavesTheEffectsAlone) {
    CMapEnvironment environment;
    environment.StartSnow();
    CMorEffect* snow = environment.m_ambientEffect;
    ASSERT_NE(snow, nullptr);
    // Forgetting drops the pointers without shortening anything. Ending the ambience afterwards
    // finds no effect to act on, so the snow keeps its long duration.
    environment.ForgetAmbientEffect();
    EXPECT_EQ(environment.m_ambientEffect, nullptr);
    EXPECT_EQ(environment.m_player, nullptr);
    EXPECT_TRUE(environment.GetAmbientEffects().empty());
    environment.EndAmbientEffect();
    EXPECT_EQ(snow->GetDuration(), 99999999);
}

TEST_F(MapEnvironmentAmbienceTest, TheEffectsOfAWorldThatIsGoneAreNeverTouched) {
    CMapEnvironment environment;
    environment.StartSnow();
    environment.StartPokjuk();
    // The world goes without the environment being told.
    RenewWorld();
    // The pointers held by the environment now refer to deleted objects. Update and the ending
    // call must notice this without reading through them, and both the current effect and the list
    // must come out empty.
    environment.Update();
    environment.EndAmbientEffect();
    EXPECT_EQ(environment.m_ambientEffect, nullptr);
    EXPECT_TRUE(environment.GetAmbientEffects().empty());
    // A new start must attach to the new player and not to the remembered old one.
    environment.StartSnow();
    EXPECT_EQ(PlayerEffects(), (std::vector<int32_t>{kMapEnvSnow}));
    EXPECT_EQ(environment.m_player, &Player());
}

TEST_F(MapEnvironmentAmbienceTest, AFailedLaunchDoesNotBlockTheNextStart) {
    CMapEnvironment environment;
    // Without a live game mode the launch yields no effect. The environment must not keep anything
    // from the attempt that would hold back the second start.
    SetLiveGameMode(nullptr);
    environment.StartSnow();
    EXPECT_EQ(environment.m_ambientEffect, nullptr);
    SetLiveGameMode(&m_mode);
    environment.StartSnow();
    EXPECT_EQ(PlayerEffects(), (std::vector<int32_t>{kMapEnvSnow}));
}

TEST_F(MapEnvironmentAmbienceTest, MapEffectIndexesWithoutAnEffectLaunchNothing) {
    CMapEnvironment environment;
    environment.StartSnow();
    CMorEffect* snow = environment.m_ambientEffect;
    // The snow has far more than 300 frames left, so it is not what prevents a launch here; these
    // indexes have no effect of their own. 255 is the largest value the type can hold.
    for (const uint8_t index : {6, 12, 13, 14, 16, 255}) {
        environment.StartMapEffect(index);
        EXPECT_EQ(environment.m_ambientEffect, snow) << int{index};
    }
    EXPECT_EQ(PlayerEffects(), (std::vector<int32_t>{kMapEnvSnow}));
    // An index that does have an effect adds it beside the snow, which goes on running.
    environment.StartMapEffect(10);
    EXPECT_EQ(PlayerEffects(), (std::vector<int32_t>{kMapEnvSnow, 1045}));
}

struct MapEnvEntryCase {
    const char* map;
    const char* instanceMap;
    int32_t effectOption;
    int32_t serviceType;
    std::vector<int32_t> effects;
};

TEST_F(MapEnvironmentAmbienceTest, TheMapTableStartsTheEffectsOfTheMap) {
    // The expected lists are in launch order: t_crack.rsw starts 1115 before 945. An empty list
    // means that nothing may start, whether because of the name, the option or the service type.
    const MapEnvEntryCase cases[] = {
        {"gef_fild07.rsw", "", 1, 0, {229}},
        {"mjolnir_01.rsw", "", 1, 0, {229}},
        {"yuno.rsw", "", 1, 0, {230}},
        {"bat_b04.rsw", "", 1, 0, {230}},
        {"instance.rsw", "air_evt.rsw", 1, 0, {230}},
        {"que_qaru03.rsw", "", 1, 0, {233}},
        {"einbroch.rsw", "", 1, 0, {515}},
        {"airplane_01.rsw", "", 1, 0, {516}},
        {"moc_fild22b.rsw", "", 1, 0, {592}},
        {"dali02.rsw", "", 1, 0, {945}},
        // Two effects, whatever the option.
        {"t_crack.rsw", "", 1, 0, {1115, 945}},
        {"t_crack.rsw", "", 0, 0, {1115, 945}},
        // Only with the option exactly 1.
        {"first_sp.rsw", "", 1, 0, {1145}},
        {"first_sp.rsw", "", 2, 0, {}},
        // The tower and mist instances by their fourth character.
        {"0006@tower.rsw", "6@tower.rsw", 1, 0, {697}},
        {"0005@tower.rsw", "5@tower.rsw", 1, 0, {698}},
        {"0004@tower.rsw", "4@tower.rsw", 1, 0, {}},
        {"0001@mist.rsw", "1@mist.rsw", 1, 0, {945}},
        {"0002@mist.rsw", "2@mist.rsw", 1, 0, {}},
        {"0006@tower.rsw", "6@tower.rsw", 0, 0, {}},
        // The Christmas maps follow the option.
        {"xmas.rsw", "", 1, 0, {kMapEnvSnow}},
        {"xmas_fild01.rsw", "", 0, 0, {}},
        // Fireworks for the service types 8 and 9 on one map.
        {"comodo.rsw", "", 1, 8, Fireworks()},
        {"comodo.rsw", "", 1, 9, Fireworks()},
        {"comodo.rsw", "", 1, 0, {}},
        {"comodo.rsw", "", 0, 9, {}},
        {"yuno.rsw", "", 0, 0, {}},
        {"prontera.rsw", "", 1, 8, {}},
    };
    for (const MapEnvEntryCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.map << " option " << c.effectOption << " type " << c.serviceType);
        RenewWorld();
        // The option is read from the client state while the map is entered, so it must be set
        // before EnterMap.
        GetClientState().m_isEffectOn = c.effectOption;
        CMapEnvironment environment;
        environment.EnterMap(c.map, c.instanceMap, c.serviceType);
        EXPECT_EQ(PlayerEffects(), c.effects);
    }
}

TEST_F(MapEnvironmentAmbienceTest, EnteringAMapForgetsTheEffectsOfTheLastOne) {
    CMapEnvironment environment;
    environment.StartSnow();
    CMorEffect* old = environment.m_ambientEffect;
    ASSERT_NE(old, nullptr);
    // In its tail the last map's effect would block the snow of the new one.
    old->m_stateCnt = old->GetDuration() - 10;
    // With 10 frames left the old snow is inside its last 300 and would hold back a new one.
    // Entering drops it first, so the player ends up with two snows while the environment knows
    // only the new one.
    environment.EnterMap("xmas.rsw", "", 0);
    EXPECT_EQ(Player().CountEffects(kMapEnvSnow), 2u);
    EXPECT_NE(environment.m_ambientEffect, old);
    EXPECT_EQ(environment.GetAmbientEffects(), (std::vector<CMorEffect*>{environment.m_ambientEffect}));
}

TEST_F(MapEnvironmentAmbienceTest, TheGameModeNamesInstanceMapsByTheirLastDigit) {
    EXPECT_EQ(CGameMode::InstanceMapNameOf("0006@tower.rsw"), "6@tower.rsw");
    EXPECT_EQ(CGameMode::InstanceMapNameOf("1234@mist.rsw"), "4@mist.rsw");
    EXPECT_EQ(CGameMode::InstanceMapNameOf("air_evt.rsw"), "air_evt.rsw");
    EXPECT_EQ(CGameMode::InstanceMapNameOf("12a4@tower.rsw"), "12a4@tower.rsw");
    EXPECT_EQ(CGameMode::InstanceMapNameOf("123@tower.rsw"), "123@tower.rsw");
}

// The road of a real start: the configuration reads the weather from
// "etcinfo.txt", the map entry of the game mode starts it on the player,
// and the snowfall makes its flakes in the world.
TEST_F(MapEnvironmentAmbienceTest, TheConfiguredWeatherFallsWhenTheGameModeEntersTheMap) {
    // The map name is written in mixed case on purpose. Weather is matched with the case kept, so
    // reading the file must turn the name to lower case for it to fit sample.rsw.
    WriteData("etcinfo.txt", "weather#Sample.RSW#SNOW#\r\n");
    WriteData("vclientinfo.xml",
              "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype></clientinfo>");
    // Declared before the services, which hold its address, so it is destroyed after them.
    testkit::FakeTextInput textInput;
    const testkit::ScopedServices services{platform::Services{.textInput = &textInput}};
    // The configuration is reset before and after reading, so this test starts from a fresh state
    // and leaves none behind. The weather list belongs to the global environment and must survive
    // the second reset.
    ResetClientInfoConfig();
    ClientInfoConfig("vclientinfo.xml");
    ResetClientInfoConfig();
    DestroyLanguages();
    ASSERT_EQ(g_mapEnvironment.m_weatherList.size(), 1u);

    m_mode.SetWorldName("sample.rsw");
    m_mode.StartMapEnvironment();
    EXPECT_EQ(g_mapEnvironment.m_noLightmap, 0);
    EXPECT_EQ(PlayerEffects(), (std::vector<int32_t>{kMapEnvSnow}));
    CMorEffect* snow = g_mapEnvironment.m_ambientEffect;
    ASSERT_NE(snow, nullptr);
    // The launch alone is not enough: after two world frames the snow must have made at least one
    // primitive.
    m_world.ProcessFrame();
    m_world.ProcessFrame();
    EXPECT_FALSE(snow->GetPrimList().empty());
}

// The effects chat command on a Christmas map ends and restarts the snow;
// the light-map command switches the light maps.
TEST_F(MapEnvironmentAmbienceTest, TheChatCommandsDriveTheSnowAndTheLightMaps) {
    // The numbers by which the game mode tells the commands apart; neither command needs arguments
    // here.
    constexpr int32_t kEffectCommand = 8;
    constexpr int32_t kLightmapCommand = 116;
    m_mode.SetWorldName("xmas.rsw");
    GetClientState().m_isEffectOn = 0;
    // The command flips the option, so it starts from 0. The first call switches on and starts the
    // snow, the second switches off and lets it run out.
    ASSERT_TRUE(m_mode.ProcessTextCommand(kEffectCommand, "", "", ""));
    EXPECT_EQ(GetClientState().m_isEffectOn, 1);
    EXPECT_EQ(PlayerEffects(), (std::vector<int32_t>{kMapEnvSnow}));
    CMorEffect* snow = g_mapEnvironment.m_ambientEffect;
    ASSERT_NE(snow, nullptr);
    ASSERT_TRUE(m_mode.ProcessTextCommand(kEffectCommand, "", "", ""));
    EXPECT_EQ(GetClientState().m_isEffectOn, 0);
    // Compared with the counter as it stands, so the check holds at whatever frame the snow is.
    EXPECT_EQ(snow->GetDuration(), snow->m_stateCnt + 300);

    // Both flags are set to a known, matching start. They are opposites: with light maps on, the
    // option is 1 and the environment's flag 0, and each command must flip the two together.
    GetClientOptions().lightmap = 1;
    g_mapEnvironment.m_noLightmap = 0;
    ASSERT_TRUE(m_mode.ProcessTextCommand(kLightmapCommand, "", "", ""));
    EXPECT_EQ(GetClientOptions().lightmap, 0);
    EXPECT_EQ(g_mapEnvironment.m_noLightmap, 1);
    ASSERT_TRUE(m_mode.ProcessTextCommand(kLightmapCommand, "", "", ""));
    EXPECT_EQ(GetClientOptions().lightmap, 1);
    EXPECT_EQ(g_mapEnvironment.m_noLightmap, 0);
}

}  // namespace

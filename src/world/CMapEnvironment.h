#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"

class CAbleToMakeEffect;
class CMorEffect;

// The environment of the current map: the weather list of the configuration,
// the ambient effects (snow, petals, fireworks, clouds, fog, stars) that run
// on the player's actor, and the light state.
//
// Light: loading a world file sets the diffuse colour with its ceiling and
// the ambient colour of the scene light; Update, once per frame, moves the
// diffuse colour toward its ceiling, or dims it while the player is darkened,
// and recomputes the scene light's combined colour that the model and ground
// drawing multiply by.
//
// Ambience: an ambient effect is a numbered effect launched on the player's
// actor. The one launched last is the current one; a launch is refused while
// the current one runs its last 300 frames. Every ambient effect still running
// is kept in a list, so that ending the ambience ends all of them, and the
// pointers are checked against the player's own effect list before they are
// touched: an effect that has ended is never used.
class CMapEnvironment {
public:
    // One step of the diffuse colour per update.
    static constexpr float kLightStep = 0.005f;
    // The darkening dims red and green down to this level.
    static constexpr float kDarkenFloor = 0.5f;
    // The frames an ended ambient effect still runs, and the remaining frames
    // at or below which the current effect blocks new launches.
    static constexpr int32_t kAmbientTailFrames = 300;
    // The effects of the weather words and of the fireworks.
    static constexpr int32_t kSnowEffect = 162;
    static constexpr int32_t kSakuraEffect = 163;
    static constexpr int32_t kPokMoteEffect = 297;
    static constexpr int32_t kFireworksSoundEffect = 301;
    static constexpr int32_t kPokMoteCount = 160;

    CMapEnvironment() = default;

    // Appends (map name, weather word) to the weather list; duplicates stay.
    void AddWeather(std::pair<std::string, std::string> entry);
    // Starts the weather that the list gives `mapName` (as "xmas.rsw"; the
    // case counts), unless the effects option is off.
    void ApplyMapWeather(const std::string& mapName);
    // Snowfall as the ambient effect, under the launch rule.
    void StartSnow();
    // The map effect of `index` (0..11, 15) as the ambient effect, under the launch rule.
    void StartMapEffect(uint8_t index);
    // The fireworks: one sound effect and 160 motes; the current effect stays.
    void StartPokjuk();
    // Every ambient effect ends within 300 frames.
    void EndAmbientEffect();
    // Drops every reference to the ambient effects and the player without
    // touching them: the world they belonged to is gone or being cleared.
    void ForgetAmbientEffect();

    // The steps a map entry takes: forget the old effects, the weather list,
    // the snow of the Christmas maps, the map effects of the map table and
    // the fireworks of some service types. `instanceMapName` is the map's
    // name as the instance-map lookup gives it.
    void EnterMap(const std::string& mapName, const std::string& instanceMapName, int32_t serviceType);
    // The effects option was switched: on the Christmas maps the snow starts
    // again or ends.
    void OnEffectOptionChanged(const std::string& mapName, int32_t effectOption);

    void SetDarken() { m_darken = 1; }
    void ClearDarken() { m_darken = 0; }
    // The per-frame step.
    void Update();
    // Where the light of the three-dimensional models stands: straight above.
    C3dVector GetDirectionPoint() const;

    // The ambient effects this environment still tracks (the current one among them).
    const std::vector<CMorEffect*>& GetAmbientEffects() const { return m_ambientEffects; }

    uint8_t m_darken = 0;                                            // 1 while the player is darkened
    uint8_t m_noLightmap = 1;                                        // 1 while light maps are switched off
    std::vector<std::pair<std::string, std::string>> m_weatherList;  // (map, word), lower-case
    CAbleToMakeEffect* m_player = nullptr;                           // the actor the ambient effects run on
    std::array<float, 3> m_diffuse{1.0f, 1.0f, 1.0f};                // current diffuse colour, 0 .. 1
    std::array<float, 3> m_mapDiffuse{0.0f, 0.0f, 0.0f};             // the map's diffuse colour: the ceiling
    CMorEffect* m_ambientEffect = nullptr;                           // the current ambient effect; not owned

private:
    // The launch rule: false while the current effect runs its last 300 frames.
    bool PassesLaunchRule();
    // Under the launch rule, launches `effectId` on the player's actor as the
    // current ambient effect (null when the launch fails).
    void LaunchAmbientEffect(int32_t effectId);
    // Launches `effectId` on the player's actor and tracks it; null when it
    // cannot run.
    CMorEffect* LaunchOnPlayer(int32_t effectId);
    // The player's actor of the current world, or null.
    static CAbleToMakeEffect* CurrentPlayer();
    // Makes the current world's player the tracked actor; the effects of an
    // earlier actor are forgotten.
    CAbleToMakeEffect* TakeCurrentPlayer();
    // Drops the tracked effects that are no longer running on the tracked actor.
    void DropEndedEffects();

    std::vector<CMorEffect*> m_ambientEffects;  // every ambient effect still running; not owned
};

// The one map environment of the process.
extern CMapEnvironment g_mapEnvironment;

#include "world/CMapEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "3dlib/SceneLight.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

CMapEnvironment g_mapEnvironment;

namespace {

// The map effects by the index of StartMapEffect; 0 where an index has none.
constexpr std::array<int32_t, 16> kMapEnvEffectByIndex{229, 230, 233,  515,  516, 592, 0, 697,
                                                       698, 945, 1045, 1115, 0,   0,   0, 1145};

// The maps whose snow follows the effects option.
constexpr std::array<std::string_view, 2> kMapEnvChristmasMaps{"xmas_fild01.rsw", "xmas.rsw"};

// The fireworks map of the service types 8 and 9.
constexpr std::string_view kMapEnvFireworksMap = "comodo.rsw";
constexpr int32_t kMapEnvFireworksServiceA = 8;
constexpr int32_t kMapEnvFireworksServiceB = 9;

// When a line of the map table runs.
enum class MapEnvOptionRule : uint8_t {
    kEffectsOn,      // the effects option is nonzero
    kAlways,         // whatever the option
    kEffectsExactly  // the option is exactly 1
};

// One line of the map table: the map names it serves, compared as they
// stand or with the instance-map name, and the indexes it starts in turn.
struct MapEnvEffectLine {
    std::initializer_list<std::string_view> names;
    std::initializer_list<std::string_view> instanceNames;
    uint8_t firstIndex;
    int16_t secondIndex;  // -1: none
    MapEnvOptionRule rule;
};

// The first line that names the map applies.
const MapEnvEffectLine kMapEnvEffectLines[] = {
    {{"gef_fild07.rsw", "mjolnir_01.rsw"}, {}, 0, -1, MapEnvOptionRule::kEffectsOn},
    {{"yuno.rsw", "gonryun.rsw", "gon_dun02.rsw", "ra_temsky.rsw", "que_temsky.rsw", "sch_gld.rsw",
      "bat_fild02.rsw", "bat_b01.rsw", "bat_b02.rsw", "bat_b03.rsw", "bat_b04.rsw", "bat_b05.rsw",
      "gld2_ald.rsw", "2009zwq_03.rsw", "2009zwq_07.rsw", "sky1.rsw"},
     {"air_evt.rsw"},
     1,
     -1,
     MapEnvOptionRule::kEffectsOn},
    {{"valkyrie.rsw", "zwq01.rsw", "himinn.rsw", "que_qsch01.rsw", "que_qsch02.rsw", "que_qsch03.rsw",
      "que_qsch04.rsw", "que_qsch05.rsw", "que_qaru01.rsw", "que_qaru02.rsw", "que_qaru03.rsw",
      "que_qaru04.rsw", "que_qaru05.rsw"},
     {},
     2,
     -1,
     MapEnvOptionRule::kEffectsOn},
    {{"einbroch.rsw"}, {}, 3, -1, MapEnvOptionRule::kEffectsOn},
    {{"thana_boss.rsw", "moc_fild22.rsw", "moc_fild22b.rsw"}, {}, 5, -1, MapEnvOptionRule::kEffectsOn},
    {{"airplane.rsw", "airplane_01.rsw"}, {}, 4, -1, MapEnvOptionRule::kEffectsOn},
    {{"bif_fild01.rsw", "bif_fild02.rsw", "bif_dun01.rsw", "ecl_fild01.rsw", "dali.rsw", "dali02.rsw",
      "d_mond03.rsw"},
     {},
     9,
     -1,
     MapEnvOptionRule::kEffectsOn},
    {{"t_crack.rsw"}, {}, 11, 9, MapEnvOptionRule::kAlways},
    {{"first_sp.rsw"}, {}, 15, -1, MapEnvOptionRule::kEffectsExactly},
};

bool MapEnvContains(std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool MapEnvRuleAllows(MapEnvOptionRule rule, int32_t effectOption) {
    switch (rule) {
        case MapEnvOptionRule::kEffectsOn:
            return effectOption != 0;
        case MapEnvOptionRule::kAlways:
            return true;
        case MapEnvOptionRule::kEffectsExactly:
            return effectOption == 1;
    }
    return false;
}

// The tower and mist instance maps: a digit as the fourth character, then
// "@tower" or "@mist". -1 when the map is none of them.
int32_t MapEnvTowerIndex(std::string_view mapName) {
    if (mapName.size() < 4) return -1;
    const std::string_view rest = mapName.substr(4);
    const char digit = mapName[3];
    if (rest.starts_with("@tower")) {
        if (digit == '6') return 7;
        if (digit == '5') return 8;
        return -1;
    }
    if (digit == '1' && rest.starts_with("@mist")) return 9;
    return -1;
}

bool MapEnvIsChristmasMap(std::string_view mapName) {
    return std::find(kMapEnvChristmasMaps.begin(), kMapEnvChristmasMaps.end(), mapName) !=
           kMapEnvChristmasMaps.end();
}

// The effects option ("/effect"): 0 off, anything else on.
int32_t MapEnvEffectOption() { return GetClientState().m_isEffectOn; }

}  // namespace

// ---- Weather list and ambient effects ----

void CMapEnvironment::AddWeather(std::pair<std::string, std::string> entry) {
    m_weatherList.push_back(std::move(entry));
}

CAbleToMakeEffect* CMapEnvironment::CurrentPlayer() {
    if (LiveWorld() == nullptr) return nullptr;
    return LiveWorld()->GetPlayer();
}

CAbleToMakeEffect* CMapEnvironment::TakeCurrentPlayer() {
    CAbleToMakeEffect* player = CurrentPlayer();
    if (player != m_player) {
        // The effects of another actor are not ours to follow any more.
        m_ambientEffects.clear();
        m_ambientEffect = nullptr;
    }
    m_player = player;
    return player;
}

void CMapEnvironment::DropEndedEffects() {
    if (m_player == nullptr || m_player != CurrentPlayer()) {
        // The actor has gone with its world: nothing it held can be asked about.
        m_player = nullptr;
        m_ambientEffects.clear();
        m_ambientEffect = nullptr;
        return;
    }
    const CAbleToMakeEffect& player = *m_player;
    std::erase_if(m_ambientEffects,
                  [&player](const CMorEffect* effect) { return !player.OwnsEffectObject(effect); });
    if (m_ambientEffect != nullptr && !player.OwnsEffectObject(m_ambientEffect)) m_ambientEffect = nullptr;
}

CMorEffect* CMapEnvironment::LaunchOnPlayer(int32_t effectId) {
    if (m_player == nullptr) return nullptr;
    CMorEffect* effect = m_player->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    if (effect != nullptr) m_ambientEffects.push_back(effect);
    return effect;
}

bool CMapEnvironment::PassesLaunchRule() {
    DropEndedEffects();
    if (m_ambientEffect == nullptr) return true;
    return m_ambientEffect->GetDuration() - m_ambientEffect->m_stateCnt > kAmbientTailFrames;
}

void CMapEnvironment::LaunchAmbientEffect(int32_t effectId) {
    if (!PassesLaunchRule()) return;
    TakeCurrentPlayer();
    m_ambientEffect = LaunchOnPlayer(effectId);
}

void CMapEnvironment::StartSnow() { LaunchAmbientEffect(kSnowEffect); }

void CMapEnvironment::StartMapEffect(uint8_t index) {
    if (!PassesLaunchRule()) return;
    TakeCurrentPlayer();
    if (index >= kMapEnvEffectByIndex.size() || kMapEnvEffectByIndex[index] == 0) return;
    m_ambientEffect = LaunchOnPlayer(kMapEnvEffectByIndex[index]);
}

void CMapEnvironment::StartPokjuk() {
    DropEndedEffects();
    TakeCurrentPlayer();
    LaunchOnPlayer(kFireworksSoundEffect);
    for (int32_t mote = 0; mote < kPokMoteCount; ++mote) LaunchOnPlayer(kPokMoteEffect);
}

void CMapEnvironment::EndAmbientEffect() {
    DropEndedEffects();
    for (CMorEffect* effect : m_ambientEffects) effect->SetDuration(effect->m_stateCnt + kAmbientTailFrames);
}

void CMapEnvironment::ForgetAmbientEffect() {
    m_ambientEffect = nullptr;
    m_ambientEffects.clear();
    m_player = nullptr;
}

void CMapEnvironment::ApplyMapWeather(const std::string& mapName) {
    if (MapEnvEffectOption() == 0) return;
    for (const auto& [map, word] : m_weatherList) {
        if (map != mapName) continue;
        if (word == "snow") {
            LaunchAmbientEffect(kSnowEffect);
        } else if (word == "sakura") {
            LaunchAmbientEffect(kSakuraEffect);
        } else if (word == "pokjuk") {
            StartPokjuk();
        }
    }
}

void CMapEnvironment::OnEffectOptionChanged(const std::string& mapName, int32_t effectOption) {
    if (!MapEnvIsChristmasMap(mapName)) return;
    if (effectOption != 0) {
        StartSnow();
    } else {
        EndAmbientEffect();
    }
}

void CMapEnvironment::EnterMap(const std::string& mapName, const std::string& instanceMapName,
                               int32_t serviceType) {
    const int32_t effectOption = MapEnvEffectOption();
    ForgetAmbientEffect();
    ApplyMapWeather(mapName);
    OnEffectOptionChanged(mapName, effectOption);
    for (const MapEnvEffectLine& line : kMapEnvEffectLines) {
        if (!MapEnvContains(line.names, mapName) && !MapEnvContains(line.instanceNames, instanceMapName))
            continue;
        if (MapEnvRuleAllows(line.rule, effectOption)) {
            StartMapEffect(line.firstIndex);
            if (line.secondIndex >= 0) StartMapEffect(static_cast<uint8_t>(line.secondIndex));
        }
        break;
    }
    if (effectOption != 0) {
        if (const int32_t index = MapEnvTowerIndex(mapName); index >= 0)
            StartMapEffect(static_cast<uint8_t>(index));
    }
    const bool fireworksService =
        serviceType == kMapEnvFireworksServiceA || serviceType == kMapEnvFireworksServiceB;
    if (fireworksService && mapName == kMapEnvFireworksMap && effectOption != 0) StartPokjuk();
}

// ---- Light ----

void CMapEnvironment::Update() {
    if (m_darken == 1) {
        // Red and green dim while above the floor; blue keeps its level.
        for (size_t channel = 0; channel < 2; ++channel) {
            if (m_diffuse[channel] > kDarkenFloor) m_diffuse[channel] -= kLightStep;
        }
    } else {
        // Each channel brightens back toward the map's colour, never past full.
        for (size_t channel = 0; channel < m_diffuse.size(); ++channel) {
            if (m_diffuse[channel] < 1.0f && m_diffuse[channel] < m_mapDiffuse[channel]) {
                m_diffuse[channel] += kLightStep;
            }
        }
    }
    // An ambient effect that has ended is forgotten; a new one may start.
    if (m_ambientEffect != nullptr || !m_ambientEffects.empty()) DropEndedEffects();
    std::array<float, 3>& lightColor = g_sceneLight.m_lightColor;
    for (size_t channel = 0; channel < lightColor.size(); ++channel) {
        lightColor[channel] = 1.0f - (1.0f - g_sceneLight.m_ambient[channel]) * (1.0f - m_diffuse[channel]);
    }
}

C3dVector CMapEnvironment::GetDirectionPoint() const {
    constexpr int32_t kStraightUp = 90;
    constexpr float kDistance = 1000.0f;
    return C3dVector{kDistance * CosDeg(kStraightUp), -kDistance * SinDeg(kStraightUp), 0.0f};
}

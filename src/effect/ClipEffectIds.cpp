#include "effect/ClipEffectIds.h"

#include <algorithm>

#include "effect/CEffect.h"

namespace {

// An inclusive run of effect ids; a single id is a run of one.
struct ClipIdRange {
    int32_t first;
    int32_t last;
};

bool InClipIdRange(const ClipIdRange& range, int32_t effectId) {
    return effectId >= range.first && effectId <= range.last;
}

bool InClipIdRanges(std::span<const ClipIdRange> ranges, int32_t effectId) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [effectId](const ClipIdRange& range) { return InClipIdRange(range, effectId); });
}

// clang-format off

constexpr ClipIdRange kFixedHatIds[] = {
    {1012, 1012}, {1034, 1036}, {1075, 1075}, {1079, 1079}, {1083, 1087}, {1089, 1089}, {1091, 1092},
    {1095, 1095},
};

constexpr ClipIdRange kOwnerAnchoredIds[] = {
    {1061, 1061}, {1068, 1068}, {1090, 1090}, {1094, 1094}, {1098, 1098}, {1102, 1103}, {1105, 1105},
    {1107, 1109}, {1116, 1116}, {1119, 1119}, {1123, 1124}, {1127, 1127}, {1133, 1134}, {1136, 1136},
    {1138, 1139}, {1141, 1142}, {1218, 1221}, {1228, 1230}, {1238, 1239}, {1243, 1243}, {1258, 1261},
    {1266, 1275}, {1277, 1277}, {1314, 1314}, {1347, 1354}, {1362, 1362}, {1424, 1427}, {1477, 1477},
    {1486, 1489}, {1581, 1583}, {1585, 1593}, {1595, 1599}, {1611, 1616}, {1623, 1632}, {1635, 1654},
    {1698, 1705}, {1708, 1708}, {1730, 1731},
};

// Hat effects are persistent and looping as well.
constexpr ClipIdRange kPersistentLoopingIds[] = {
    {1362, 1362}, {1412, 1412}, {1446, 1446}, {1543, 1543}, {1599, 1599}, {1611, 1616}, {1654, 1654},
};

constexpr ClipIdRange kLoopingOnlyIds[] = {
    {998, 998}, {1090, 1090}, {1119, 1119}, {1136, 1136}, {1139, 1139}, {1221, 1221}, {1244, 1253},
};

// Hat effects are owner-bound as well.
constexpr ClipIdRange kOwnerBoundIds[] = {
    {141, 141}, {998, 998}, {1119, 1119}, {1136, 1136}, {1139, 1139}, {1221, 1221}, {1300, 1309},
    {1362, 1362}, {1467, 1476}, {1599, 1599}, {1611, 1616}, {1654, 1654},
};

// Horizontal head offsets by id; other ids 0.
struct HatOffsetXRow {
    ClipIdRange ids;
    float offset;
};

constexpr HatOffsetXRow kHatOffsetXRows[] = {
    {{1035, 1036}, 5.0f},  {{1086, 1086}, 8.0f},  {{1219, 1219}, 0.5f},  {{1229, 1230}, 1.0f},
    {{1347, 1350}, 1.0f},  {{1486, 1487}, 1.0f},  {{1266, 1266}, -0.5f}, {{1269, 1269}, -0.5f},
    {{1351, 1354}, -1.0f}, {{1488, 1489}, -1.0f},
};

// What an id adds to the vertical head offset; other ids 0.
struct HatOffsetYRow {
    ClipIdRange ids;
    int32_t add;
};

constexpr HatOffsetYRow kHatOffsetYRows[] = {
    {{1124, 1124}, 8},   {{1127, 1127}, 8},
    {{1035, 1035}, 5},   {{1119, 1119}, 5},
    {{1260, 1260}, -2},  {{1266, 1268}, -2},  {{1270, 1273}, -2},  {{1277, 1277}, -2},  {{1595, 1598}, -2},
    {{1730, 1731}, -2},
    {{1593, 1593}, -3},  {{1623, 1623}, -3},  {{1650, 1651}, -3},  {{1654, 1654}, -3},  {{1703, 1705}, -3},
    {{1141, 1141}, -4},  {{1219, 1219}, -4},  {{1314, 1314}, -4},  {{1347, 1348}, -4},  {{1353, 1354}, -4},
    {{1477, 1477}, -4},  {{1486, 1486}, -4},  {{1489, 1489}, -4},
    {{1085, 1085}, -5},  {{1089, 1089}, -5},  {{1091, 1091}, -5},  {{1095, 1095}, -5},  {{1261, 1261}, -5},
    {{1362, 1362}, -5},
    {{1061, 1061}, -6},  {{1133, 1133}, -6},  {{1142, 1142}, -6},  {{1218, 1218}, -6},  {{1221, 1221}, -6},
    {{1229, 1230}, -6},  {{1238, 1238}, -6},  {{1349, 1352}, -6},  {{1487, 1488}, -6},  {{1599, 1599}, -6},
    {{1611, 1616}, -6},
    {{1084, 1084}, -7},
    {{1068, 1068}, -8},  {{1083, 1083}, -8},  {{1090, 1090}, -8},  {{1098, 1098}, -8},  {{1102, 1103}, -8},
    {{1105, 1105}, -8},  {{1107, 1109}, -8},  {{1116, 1116}, -8},  {{1123, 1123}, -8},  {{1134, 1134}, -8},
    {{1136, 1136}, -8},  {{1138, 1139}, -8},
    {{1220, 1220}, -10}, {{1239, 1239}, -10}, {{1243, 1243}, -10},
    {{1228, 1228}, -16},
};

// ---- Launch cues ----

constexpr int32_t kSound = CEffectEvent::kKindSound;
constexpr int32_t kShake = CEffectEvent::kKindScreenShake;
constexpr int32_t kKeep = ClipLaunchCue::kKeepRenderFlags;
// Render flags: the default, drawn before the characters, and the grade-enchant clips.
constexpr int32_t kDefaultClipFlags = 5;
constexpr int32_t kBeforeCharacterFlags = 13;
constexpr int32_t kGradeEnchantFlags = 517;

constexpr ClipLaunchEvent kHealCue[] = {{kSound, "_heal_effect.wav", 0}};
constexpr ClipLaunchEvent kDrainCue[] = {{kSound, "effect\\흡기.wav", 0}};
constexpr ClipLaunchEvent kHammerOfGodCue[] = {{kSound, "effect\\RL_HAMMER_OF_GOD.wav", 0}};
constexpr ClipLaunchEvent kStemSpearCue[] = {{kSound, "effect\\su_stemspear.wav", 0}};
constexpr ClipLaunchEvent kTunaBellyCue[] = {{kSound, "effect\\su_tunabelly.wav", 0}};
constexpr ClipLaunchEvent kScratchCue[] = {{kSound, "effect\\su_scratch.wav", 0}};
constexpr ClipLaunchEvent kScarOfTarouCue[] = {{kSound, "effect\\su_scaroftarou.wav", 0}};
constexpr ClipLaunchEvent kPickyPeckCue[] = {{kSound, "effect\\su_pickypeck.wav", 0}};
constexpr ClipLaunchEvent kBunchOfShrimpCue[] = {{kSound, "effect\\su_brunchofshrimp.wav", 0}};
constexpr ClipLaunchEvent kGroomingCue[] = {{kSound, "effect\\su_grooming.wav", 0}};
constexpr ClipLaunchEvent kChatteringCue[] = {{kSound, "effect\\su_chattering.wav", 0}};
constexpr ClipLaunchEvent kHissCue[] = {{kSound, "effect\\su_hiss.wav", 0}};
constexpr ClipLaunchEvent kPowerOfFlockCue[] = {{kSound, "effect\\su_powerofflock.wav", 0}};
constexpr ClipLaunchEvent kSpiritCue[] = {{kSound, "effect\\su_svg_spirit.wav", 0}};
constexpr ClipLaunchEvent kMeteorStormCue[] = {
    {kSound, "effect\\wizard_meteo.wav", 0},     {kSound, "effect\\hunter_blastmine.wav", 0},
    {kSound, "effect\\hunter_blastmine.wav", 10}, {kSound, "effect\\wizard_meteo.wav", 20},
    {kSound, "effect\\wizard_meteo.wav", 50},    {kSound, "effect\\wizard_meteo.wav", 80},
    {kSound, "effect\\wizard_meteo.wav", 100},   {kSound, "effect\\wizard_meteo.wav", 130},
    {kSound, "effect\\wizard_meteo.wav", 140},   {kSound, "effect\\wizard_meteo.wav", 180},
    {kSound, "effect\\wizard_meteo.wav", 200},   {kShake, nullptr, 50},
    {kShake, nullptr, 100},                      {kShake, nullptr, 150},
    {kShake, nullptr, 200},                      {kShake, nullptr, 250},
};
constexpr ClipLaunchEvent kMeteorCue[] = {{kSound, "effect\\wizard_meteor.wav", 0}, {kShake, nullptr, 40}};
constexpr ClipLaunchEvent kIceTitanCue[] = {{kSound, "ice_titan_attack.wav", 5}};
constexpr ClipLaunchEvent kBashIntimidateCue[] = {{kSound, "effect\\EF_Bash.wav", 0},
                                                  {kSound, "effect\\rog_intimidate.wav", 35}};
constexpr ClipLaunchEvent kDoubleHitCue[] = {{kSound, "effect\\EF_hit2.wav", 10}, {kSound, "effect\\EF_hit4.wav", 20}};
constexpr ClipLaunchEvent kHitCue[] = {{kSound, "effect\\EF_hit2.wav", 0}};
constexpr ClipLaunchEvent kCrazyWeedCue[] = {{kSound, "effect\\g크레이지위드.wav", 0}};
constexpr ClipLaunchEvent kBeginSpellCue[] = {{kSound, "effect\\EF_BeginSpell.wav", 0}};
constexpr ClipLaunchEvent kDragonCue[] = {{kSound, "effect\\mon_맹룡과강.wav", 5},
                                          {kSound, "effect\\mon_맹룡과강.wav", 5},
                                          {kSound, "effect\\mon_맹룡과강.wav", 5}};
constexpr ClipLaunchEvent kBashCue[] = {{kSound, "effect\\EF_Bash.wav", 0}};
constexpr ClipLaunchEvent kHellCue[] = {{kSound, "hell_in.wav", 0}};
constexpr ClipLaunchEvent kSharpShootingCue[] = {{kSound, "effect\\샤프슈팅.wav", 0}, {kSound, "effect\\흡기.wav", 0}};
constexpr ClipLaunchEvent kPressureCue[] = {{kSound, "effect\\프레셔.wav", 3},
                                            {kSound, "effect\\S바레티르스피어.wav", 22},
                                            {kShake, nullptr, 22}};
constexpr ClipLaunchEvent kStoneCurseCue[] = {{kSound, "effect\\EF_StoneCurse.wav", 0}};
constexpr ClipLaunchEvent kMagicCrashCue[] = {{kSound, "effect\\매직 크래쉬.wav", 0}};
constexpr ClipLaunchEvent kLateShakeCue[] = {{kShake, nullptr, 180}};
constexpr ClipLaunchEvent kChainLightCue[] = {{kSound, "chainlight.wav", 0}};
constexpr ClipLaunchEvent kLexAeternaCue[] = {{kSound, "effect\\priest_lexaeterna.wav", 0}};
constexpr ClipLaunchEvent kGlassWallCue[] = {{kSound, "effect\\EF_GlassWall.wav", 30}};
constexpr ClipLaunchEvent kExecrateCue[] = {{kSound, "effect\\wl_siennaexecrate.wav", 0}};
constexpr ClipLaunchEvent kFirePillarCue[] = {{kSound, "effect\\wizard_fire_pillar_b.wav", 15}, {kShake, nullptr, 20}};
constexpr ClipLaunchEvent kEarthSpikeCue[] = {{kSound, "effect\\wizard_earthspike.wav", 20}, {kShake, nullptr, 20}};

constexpr ClipLaunchCue kHeal{kHealCue, kKeep};
constexpr ClipLaunchCue kDrain{kDrainCue, kKeep};
constexpr ClipLaunchCue kHammerOfGod{kHammerOfGodCue, kKeep};
constexpr ClipLaunchCue kStemSpear{kStemSpearCue, kKeep};
constexpr ClipLaunchCue kTunaBelly{kTunaBellyCue, kKeep};
constexpr ClipLaunchCue kScratch{kScratchCue, kKeep};
constexpr ClipLaunchCue kScarOfTarou{kScarOfTarouCue, kKeep};
constexpr ClipLaunchCue kPickyPeck{kPickyPeckCue, kKeep};
constexpr ClipLaunchCue kBunchOfShrimp{kBunchOfShrimpCue, kKeep};
constexpr ClipLaunchCue kGrooming{kGroomingCue, kKeep};
constexpr ClipLaunchCue kChattering{kChatteringCue, kKeep};
constexpr ClipLaunchCue kHiss{kHissCue, kKeep};
constexpr ClipLaunchCue kPowerOfFlock{kPowerOfFlockCue, kKeep};
constexpr ClipLaunchCue kSpirit{kSpiritCue, kKeep};
constexpr ClipLaunchCue kMeteorStorm{kMeteorStormCue, kKeep};
constexpr ClipLaunchCue kMeteor{kMeteorCue, kKeep};
constexpr ClipLaunchCue kIceTitan{kIceTitanCue, kBeforeCharacterFlags};
constexpr ClipLaunchCue kBashIntimidate{kBashIntimidateCue, kBeforeCharacterFlags};
constexpr ClipLaunchCue kDoubleHit{kDoubleHitCue, kBeforeCharacterFlags};
constexpr ClipLaunchCue kHit{kHitCue, kKeep};
constexpr ClipLaunchCue kCrazyWeed{kCrazyWeedCue, kKeep};
constexpr ClipLaunchCue kBeginSpellBefore{kBeginSpellCue, kBeforeCharacterFlags};
constexpr ClipLaunchCue kDragon{kDragonCue, kKeep};
constexpr ClipLaunchCue kDefaultFlagsOnly{{}, kDefaultClipFlags};
constexpr ClipLaunchCue kBash{kBashCue, kKeep};
constexpr ClipLaunchCue kHell{kHellCue, kKeep};
constexpr ClipLaunchCue kSharpShooting{kSharpShootingCue, kKeep};
constexpr ClipLaunchCue kPressure{kPressureCue, kKeep};
constexpr ClipLaunchCue kStoneCurse{kStoneCurseCue, kKeep};
constexpr ClipLaunchCue kMagicCrash{kMagicCrashCue, kBeforeCharacterFlags};
constexpr ClipLaunchCue kGradeEnchant{{}, kGradeEnchantFlags};
constexpr ClipLaunchCue kGradeEnchantShake{kLateShakeCue, kGradeEnchantFlags};
constexpr ClipLaunchCue kChainLight{kChainLightCue, kKeep};
constexpr ClipLaunchCue kLexAeterna{kLexAeternaCue, kKeep};
constexpr ClipLaunchCue kBeginSpell{kBeginSpellCue, kKeep};
constexpr ClipLaunchCue kGlassWall{kGlassWallCue, kKeep};
constexpr ClipLaunchCue kExecrate{kExecrateCue, kKeep};
constexpr ClipLaunchCue kFirePillar{kFirePillarCue, kBeforeCharacterFlags};
constexpr ClipLaunchCue kEarthSpike{kEarthSpikeCue, kKeep};
// The ground-level ("bottom") clips.
constexpr ClipLaunchCue kBottomClip{{}, kBeforeCharacterFlags};

struct ClipLaunchCueRow {
    ClipIdRange ids;
    const ClipLaunchCue* cue;
};

// No id is in two rows.
constexpr ClipLaunchCueRow kClipLaunchCueRows[] = {
    {{204, 207}, &kHeal}, {{210, 210}, &kHeal},
    {{208, 209}, &kDrain}, {{211, 211}, &kDrain},
    {{1062, 1062}, &kHammerOfGod},
    {{1101, 1101}, &kStemSpear},
    {{1102, 1102}, &kTunaBelly},
    {{1103, 1103}, &kScratch},
    {{1107, 1107}, &kScarOfTarou},
    {{1109, 1109}, &kPickyPeck},
    {{1116, 1116}, &kBunchOfShrimp},
    {{1123, 1123}, &kGrooming},
    {{1124, 1124}, &kChattering},
    {{1126, 1126}, &kHiss},
    {{1127, 1127}, &kPowerOfFlock},
    {{1129, 1129}, &kSpirit},
    {{1162, 1162}, &kMeteorStorm},
    {{1163, 1163}, &kMeteor},
    {{1364, 1364}, &kIceTitan}, {{1495, 1495}, &kIceTitan},
    {{1395, 1395}, &kBashIntimidate},
    {{1408, 1408}, &kDoubleHit}, {{1519, 1519}, &kDoubleHit},
    {{1411, 1411}, &kHit},
    {{1413, 1413}, &kCrazyWeed}, {{1534, 1534}, &kCrazyWeed},
    {{1423, 1423}, &kBeginSpellBefore}, {{1426, 1426}, &kBeginSpellBefore}, {{1500, 1500}, &kBeginSpellBefore},
    {{1552, 1552}, &kBeginSpellBefore},
    {{1424, 1424}, &kDragon},
    {{1546, 1547}, &kDefaultFlagsOnly}, {{1611, 1616}, &kDefaultFlagsOnly},
    {{1549, 1549}, &kBash},
    {{1550, 1550}, &kHell},
    {{1557, 1557}, &kSharpShooting},
    {{1561, 1561}, &kPressure},
    {{1566, 1566}, &kStoneCurse},
    {{1592, 1592}, &kMagicCrash},
    {{1607, 1608}, &kGradeEnchant},
    {{1609, 1609}, &kGradeEnchantShake},
    {{1638, 1638}, &kChainLight},
    {{1644, 1644}, &kLexAeterna},
    {{1649, 1649}, &kBeginSpellBefore},
    {{1573, 1573}, &kBeginSpell}, {{1578, 1578}, &kBeginSpell}, {{1581, 1581}, &kBeginSpell},
    {{1587, 1587}, &kBeginSpell}, {{1620, 1620}, &kBeginSpell}, {{1629, 1629}, &kBeginSpell},
    {{1635, 1635}, &kBeginSpell}, {{1641, 1642}, &kBeginSpell}, {{1665, 1665}, &kBeginSpell},
    {{1667, 1667}, &kBeginSpell}, {{1669, 1669}, &kBeginSpell},
    {{1654, 1654}, &kGlassWall},
    {{1690, 1690}, &kExecrate},
    {{1702, 1702}, &kFirePillar},
    {{1706, 1706}, &kEarthSpike},
    {{1255, 1255}, &kBottomClip}, {{1259, 1259}, &kBottomClip}, {{1270, 1273}, &kBottomClip},
    {{1275, 1275}, &kBottomClip}, {{1277, 1277}, &kBottomClip}, {{1283, 1284}, &kBottomClip},
    {{1287, 1287}, &kBottomClip}, {{1289, 1290}, &kBottomClip}, {{1297, 1297}, &kBottomClip},
    {{1311, 1311}, &kBottomClip}, {{1313, 1313}, &kBottomClip}, {{1348, 1348}, &kBottomClip},
    {{1354, 1354}, &kBottomClip}, {{1356, 1356}, &kBottomClip}, {{1359, 1359}, &kBottomClip},
    {{1361, 1361}, &kBottomClip}, {{1366, 1366}, &kBottomClip}, {{1368, 1368}, &kBottomClip},
    {{1370, 1370}, &kBottomClip}, {{1372, 1372}, &kBottomClip}, {{1379, 1379}, &kBottomClip},
    {{1385, 1385}, &kBottomClip}, {{1387, 1387}, &kBottomClip}, {{1393, 1393}, &kBottomClip},
    {{1397, 1397}, &kBottomClip}, {{1414, 1415}, &kBottomClip}, {{1417, 1417}, &kBottomClip},
    {{1429, 1429}, &kBottomClip}, {{1436, 1440}, &kBottomClip}, {{1442, 1442}, &kBottomClip},
    {{1451, 1453}, &kBottomClip}, {{1455, 1456}, &kBottomClip}, {{1460, 1460}, &kBottomClip},
    {{1462, 1462}, &kBottomClip}, {{1464, 1464}, &kBottomClip}, {{1486, 1486}, &kBottomClip},
    {{1489, 1489}, &kBottomClip}, {{1491, 1491}, &kBottomClip}, {{1493, 1493}, &kBottomClip},
    {{1497, 1498}, &kBottomClip}, {{1502, 1502}, &kBottomClip}, {{1504, 1504}, &kBottomClip},
    {{1506, 1506}, &kBottomClip}, {{1535, 1536}, &kBottomClip}, {{1538, 1538}, &kBottomClip},
    {{1548, 1548}, &kBottomClip}, {{1551, 1551}, &kBottomClip}, {{1554, 1554}, &kBottomClip},
    {{1558, 1558}, &kBottomClip}, {{1562, 1562}, &kBottomClip}, {{1564, 1564}, &kBottomClip},
    {{1571, 1571}, &kBottomClip}, {{1577, 1577}, &kBottomClip}, {{1579, 1579}, &kBottomClip},
    {{1582, 1582}, &kBottomClip}, {{1586, 1586}, &kBottomClip}, {{1588, 1588}, &kBottomClip},
    {{1590, 1590}, &kBottomClip}, {{1596, 1596}, &kBottomClip}, {{1598, 1598}, &kBottomClip},
    {{1621, 1622}, &kBottomClip}, {{1625, 1625}, &kBottomClip}, {{1628, 1628}, &kBottomClip},
    {{1630, 1630}, &kBottomClip}, {{1632, 1632}, &kBottomClip}, {{1634, 1634}, &kBottomClip},
    {{1636, 1637}, &kBottomClip}, {{1640, 1640}, &kBottomClip}, {{1643, 1643}, &kBottomClip},
    {{1653, 1653}, &kBottomClip}, {{1659, 1659}, &kBottomClip}, {{1666, 1666}, &kBottomClip},
    {{1668, 1668}, &kBottomClip}, {{1676, 1676}, &kBottomClip}, {{1688, 1688}, &kBottomClip},
    {{1691, 1692}, &kBottomClip}, {{1704, 1704}, &kBottomClip}, {{1707, 1707}, &kBottomClip},
    {{1731, 1731}, &kBottomClip},
};

// clang-format on

}  // namespace

bool IsHatEffectId(int32_t effectId) {
    return effectId >= kFirstScriptHatEffectId || InClipIdRanges(kFixedHatIds, effectId);
}

bool IsOwnerAnchoredClipId(int32_t effectId) { return InClipIdRanges(kOwnerAnchoredIds, effectId); }

bool IsPersistentLoopingClipId(int32_t effectId) {
    return IsHatEffectId(effectId) || InClipIdRanges(kPersistentLoopingIds, effectId);
}

bool IsLoopingOnlyClipId(int32_t effectId) { return InClipIdRanges(kLoopingOnlyIds, effectId); }

bool IsOwnerBoundClipId(int32_t effectId) {
    return IsHatEffectId(effectId) || InClipIdRanges(kOwnerBoundIds, effectId);
}

float HatOffsetXForId(int32_t effectId) {
    for (const HatOffsetXRow& row : kHatOffsetXRows) {
        if (InClipIdRange(row.ids, effectId)) return row.offset;
    }
    return 0.0f;
}

int32_t HatOffsetYForId(int32_t effectId) {
    for (const HatOffsetYRow& row : kHatOffsetYRows) {
        if (InClipIdRange(row.ids, effectId)) return row.add;
    }
    return 0;
}

const ClipLaunchCue* FindClipLaunchCue(int32_t effectId) {
    for (const ClipLaunchCueRow& row : kClipLaunchCueRows) {
        if (InClipIdRange(row.ids, effectId)) return row.cue;
    }
    return nullptr;
}

/*
 * Answers questions about a clip effect from its id alone: which traits it has, how far its head
 * offset shifts, and which sounds, shakes and render flags go with its launch. Each answer is a
 * linear search through constant tables of inclusive id ranges, so there is no state and no
 * required order of calls. The traits are independent lists, and one id may stand in several of
 * them; hat ids also count as persistent, looping and owner-bound without being listed again. An
 * id that no table knows gets false, 0 or a null cue.
 */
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
    // Both ends belong to the run: {1034, 1036} takes 1034, 1035 and 1036, and {1012, 1012} takes
    // just 1012. A row with its ends swapped would match nothing.
    return effectId >= range.first && effectId <= range.last;
}

// The span lets one search serve tables of different lengths. It looks at the ranges one by one
// until one fits, so neither their order nor an overlap changes the result.
bool InClipIdRanges(std::span<const ClipIdRange> ranges, int32_t effectId) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [effectId](const ClipIdRange& range) { return InClipIdRange(range, effectId); });
}

// clang-format off

constexpr ClipIdRange kFixedHatIds[] = {
    {1012, 1012}, {1034, 1036}, {1075, 1075}, {1079, 1079}, {1083, 1087}, {1089, 1089}, {1091, 1092},
    {1095, 1095},
};

// None of the ids in kFixedHatIds stands here, and IsOwnerAnchoredClipId does not add hats by
// itself, unlike the persistent and owner-bound checks. A hat id that should count as anchored
// needs its own entry.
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

// No id here is also in kPersistentLoopingIds or kFixedHatIds. An id that is moved to the
// persistent list should leave this one, or both checks will answer true for it.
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
    // The run is a member of the row, so the tables below need the inner pair of braces even for a
    // single id.
    ClipIdRange ids;
    float offset;
};

// The rows go by offset, not by id, so the table cannot be searched by halves. The runs do not
// overlap: 1350 gets 1.0 and its neighbour 1351 gets -1.0. Fixed hats such as 1035 and
// owner-anchored ids such as 1219 both appear.
constexpr HatOffsetXRow kHatOffsetXRows[] = {
    {{1035, 1036}, 5.0f},  {{1086, 1086}, 8.0f},  {{1219, 1219}, 0.5f},  {{1229, 1230}, 1.0f},
    {{1347, 1350}, 1.0f},  {{1486, 1487}, 1.0f},  {{1266, 1266}, -0.5f}, {{1269, 1269}, -0.5f},
    {{1351, 1354}, -1.0f}, {{1488, 1489}, -1.0f},
};

// What an id adds to the vertical head offset; other ids 0.
struct HatOffsetYRow {
    ClipIdRange ids;
    // Whole units, added to an offset that is worked out elsewhere; the horizontal offsets are
    // fractions and therefore floats.
    int32_t add;
};

// Rows are grouped by the amount, from 8 down to -16, and no id is in two of them. Neighbouring
// ids can differ: 1347 and 1348 get -4, 1349 to 1352 get -6, and 1353 and 1354 get -4 again. The
// two offset tables are separate, so an id may be in just one: 1269 has a horizontal offset but no
// row here.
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

constexpr int32_t kClipCueSound = CEffectEvent::kKindSound;
// Events of this kind carry a null name in the tables below, so code that walks a cue has to look
// at the kind before it uses the name.
constexpr int32_t kClipCueShake = CEffectEvent::kKindScreenShake;
// Stands in the place of the flags in cues that are only about sounds or shakes. It is a marker to
// compare with, not a set of flags to draw with.
constexpr int32_t kClipCueKeepFlags = ClipLaunchCue::kKeepRenderFlags;
// Render flags: the default, drawn before the characters, and the grade-enchant clips.
constexpr int32_t kClipDefaultFlags = 5;
// The default 5 with the bit 8 added.
constexpr int32_t kClipBeforeCharacterFlags = 13;
// The default 5 with the bit 512 added; the bit 8 of the before-character flags is not in it.
constexpr int32_t kClipGradeEnchantFlags = 517;

// Each event holds its kind, its name and a number that orders it within the cue. Names are given
// in full: most carry the effect folder, but some, like this one, have no folder, so a prefix must
// not be added to all of them.
constexpr ClipLaunchEvent kHealClipEvents[] = {{kClipCueSound, "_heal_effect.wav", 0}};
// The name is not plain ASCII, so the bytes in the literal depend on the encodings the compiler
// reads and writes. Saving the source in another encoding can change the name that is looked up.
constexpr ClipLaunchEvent kDrainClipEvents[] = {{kClipCueSound, "effect\\흡기.wav", 0}};
constexpr ClipLaunchEvent kHammerOfGodClipEvents[] = {{kClipCueSound, "effect\\RL_HAMMER_OF_GOD.wav", 0}};
constexpr ClipLaunchEvent kStemSpearClipEvents[] = {{kClipCueSound, "effect\\su_stemspear.wav", 0}};
constexpr ClipLaunchEvent kTunaBellyClipEvents[] = {{kClipCueSound, "effect\\su_tunabelly.wav", 0}};
constexpr ClipLaunchEvent kScratchClipEvents[] = {{kClipCueSound, "effect\\su_scratch.wav", 0}};
constexpr ClipLaunchEvent kScarOfTarouClipEvents[] = {{kClipCueSound, "effect\\su_scaroftarou.wav", 0}};
constexpr ClipLaunchEvent kPickyPeckClipEvents[] = {{kClipCueSound, "effect\\su_pickypeck.wav", 0}};
constexpr ClipLaunchEvent kBunchOfShrimpClipEvents[] = {{kClipCueSound, "effect\\su_brunchofshrimp.wav", 0}};
constexpr ClipLaunchEvent kGroomingClipEvents[] = {{kClipCueSound, "effect\\su_grooming.wav", 0}};
constexpr ClipLaunchEvent kChatteringClipEvents[] = {{kClipCueSound, "effect\\su_chattering.wav", 0}};
constexpr ClipLaunchEvent kHissClipEvents[] = {{kClipCueSound, "effect\\su_hiss.wav", 0}};
constexpr ClipLaunchEvent kPowerOfFlockClipEvents[] = {{kClipCueSound, "effect\\su_powerofflock.wav", 0}};
constexpr ClipLaunchEvent kSpiritClipEvents[] = {{kClipCueSound, "effect\\su_svg_spirit.wav", 0}};
// Eleven sounds come first and five shakes after them, each group in rising order. The list as a
// whole is not sorted: after the sound at 200 the shakes begin again at 50. A walk through it must
// therefore not stop at the first event that lies too far ahead.
constexpr ClipLaunchEvent kMeteorStormClipEvents[] = {
    {kClipCueSound, "effect\\wizard_meteo.wav", 0},
    {kClipCueSound, "effect\\hunter_blastmine.wav", 0},
    {kClipCueSound, "effect\\hunter_blastmine.wav", 10},
    {kClipCueSound, "effect\\wizard_meteo.wav", 20},
    {kClipCueSound, "effect\\wizard_meteo.wav", 50},
    {kClipCueSound, "effect\\wizard_meteo.wav", 80},
    {kClipCueSound, "effect\\wizard_meteo.wav", 100},
    {kClipCueSound, "effect\\wizard_meteo.wav", 130},
    {kClipCueSound, "effect\\wizard_meteo.wav", 140},
    {kClipCueSound, "effect\\wizard_meteo.wav", 180},
    {kClipCueSound, "effect\\wizard_meteo.wav", 200},
    {kClipCueShake, nullptr, 50},
    {kClipCueShake, nullptr, 100},
    {kClipCueShake, nullptr, 150},
    {kClipCueShake, nullptr, 200},
    {kClipCueShake, nullptr, 250},
};
constexpr ClipLaunchEvent kMeteorClipEvents[] = {
    {kClipCueSound, "effect\\wizard_meteor.wav", 0},
    {kClipCueShake, nullptr, 40},
};
constexpr ClipLaunchEvent kIceTitanClipEvents[] = {{kClipCueSound, "ice_titan_attack.wav", 5}};
constexpr ClipLaunchEvent kBashIntimidateClipEvents[] = {
    {kClipCueSound, "effect\\EF_Bash.wav", 0},
    {kClipCueSound, "effect\\rog_intimidate.wav", 35},
};
constexpr ClipLaunchEvent kDoubleHitClipEvents[] = {
    {kClipCueSound, "effect\\EF_hit2.wav", 10},
    {kClipCueSound, "effect\\EF_hit4.wav", 20},
};
constexpr ClipLaunchEvent kHitClipEvents[] = {{kClipCueSound, "effect\\EF_hit2.wav", 0}};
constexpr ClipLaunchEvent kCrazyWeedClipEvents[] = {{kClipCueSound, "effect\\g크레이지위드.wav", 0}};
constexpr ClipLaunchEvent kBeginSpellClipEvents[] = {{kClipCueSound, "effect\\EF_BeginSpell.wav", 0}};
// The same entry stands three times, so the cue holds three events at 5, not one. Merging them
// would change how often the sound is asked for.
constexpr ClipLaunchEvent kDragonClipEvents[] = {
    {kClipCueSound, "effect\\mon_맹룡과강.wav", 5},
    {kClipCueSound, "effect\\mon_맹룡과강.wav", 5},
    {kClipCueSound, "effect\\mon_맹룡과강.wav", 5},
};
constexpr ClipLaunchEvent kBashClipEvents[] = {{kClipCueSound, "effect\\EF_Bash.wav", 0}};
constexpr ClipLaunchEvent kHellClipEvents[] = {{kClipCueSound, "hell_in.wav", 0}};
constexpr ClipLaunchEvent kSharpShootingClipEvents[] = {
    {kClipCueSound, "effect\\샤프슈팅.wav", 0},
    {kClipCueSound, "effect\\흡기.wav", 0},
};
// The second sound and the shake share the number 22, so they belong together; move both when one
// changes.
constexpr ClipLaunchEvent kPressureClipEvents[] = {
    {kClipCueSound, "effect\\프레셔.wav", 3},
    {kClipCueSound, "effect\\S바레티르스피어.wav", 22},
    {kClipCueShake, nullptr, 22},
};
constexpr ClipLaunchEvent kStoneCurseClipEvents[] = {{kClipCueSound, "effect\\EF_StoneCurse.wav", 0}};
constexpr ClipLaunchEvent kMagicCrashClipEvents[] = {{kClipCueSound, "effect\\매직 크래쉬.wav", 0}};
// Used by the cue for 1609 alone, which differs from that of 1607 and 1608 only in this shake.
constexpr ClipLaunchEvent kLateShakeClipEvents[] = {{kClipCueShake, nullptr, 180}};
constexpr ClipLaunchEvent kChainLightClipEvents[] = {{kClipCueSound, "chainlight.wav", 0}};
constexpr ClipLaunchEvent kLexAeternaClipEvents[] = {{kClipCueSound, "effect\\priest_lexaeterna.wav", 0}};
constexpr ClipLaunchEvent kGlassWallClipEvents[] = {{kClipCueSound, "effect\\EF_GlassWall.wav", 30}};
constexpr ClipLaunchEvent kExecrateClipEvents[] = {{kClipCueSound, "effect\\wl_siennaexecrate.wav", 0}};
constexpr ClipLaunchEvent kFirePillarClipEvents[] = {
    {kClipCueSound, "effect\\wizard_fire_pillar_b.wav", 15},
    {kClipCueShake, nullptr, 20},
};
constexpr ClipLaunchEvent kEarthSpikeClipEvents[] = {
    {kClipCueSound, "effect\\wizard_earthspike.wav", 20},
    {kClipCueShake, nullptr, 20},
};

// The cues refer to the event arrays above, and the rows further down take the cues' addresses, so
// the order of definition has to stay: events, cues, rows.
constexpr ClipLaunchCue kHealClipCue{kHealClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kDrainClipCue{kDrainClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kHammerOfGodClipCue{kHammerOfGodClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kStemSpearClipCue{kStemSpearClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kTunaBellyClipCue{kTunaBellyClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kScratchClipCue{kScratchClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kScarOfTarouClipCue{kScarOfTarouClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kPickyPeckClipCue{kPickyPeckClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kBunchOfShrimpClipCue{kBunchOfShrimpClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kGroomingClipCue{kGroomingClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kChatteringClipCue{kChatteringClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kHissClipCue{kHissClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kPowerOfFlockClipCue{kPowerOfFlockClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kSpiritClipCue{kSpiritClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kMeteorStormClipCue{kMeteorStormClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kMeteorClipCue{kMeteorClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kIceTitanClipCue{kIceTitanClipEvents, kClipBeforeCharacterFlags};
constexpr ClipLaunchCue kBashIntimidateClipCue{kBashIntimidateClipEvents, kClipBeforeCharacterFlags};
constexpr ClipLaunchCue kDoubleHitClipCue{kDoubleHitClipEvents, kClipBeforeCharacterFlags};
constexpr ClipLaunchCue kHitClipCue{kHitClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kCrazyWeedClipCue{kCrazyWeedClipEvents, kClipCueKeepFlags};
// Shares its events with kBeginSpellClipCue and differs only in the flags: this one sets 13, the
// other keeps what the clip has. A change to the shared events reaches the ids of both.
constexpr ClipLaunchCue kBeginSpellBeforeClipCue{kBeginSpellClipEvents, kClipBeforeCharacterFlags};
constexpr ClipLaunchCue kDragonClipCue{kDragonClipEvents, kClipCueKeepFlags};
// No events, only flags. This is not the same as having no row: the search returns a cue that sets
// the flags to 5, where an id without a row gets null.
constexpr ClipLaunchCue kDefaultFlagsOnlyClipCue{{}, kClipDefaultFlags};
constexpr ClipLaunchCue kBashClipCue{kBashClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kHellClipCue{kHellClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kSharpShootingClipCue{kSharpShootingClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kPressureClipCue{kPressureClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kStoneCurseClipCue{kStoneCurseClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kMagicCrashClipCue{kMagicCrashClipEvents, kClipBeforeCharacterFlags};
// Has no events either; the cue exists just to set the flags to 517.
constexpr ClipLaunchCue kGradeEnchantClipCue{{}, kClipGradeEnchantFlags};
constexpr ClipLaunchCue kGradeEnchantShakeClipCue{kLateShakeClipEvents, kClipGradeEnchantFlags};
constexpr ClipLaunchCue kChainLightClipCue{kChainLightClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kLexAeternaClipCue{kLexAeternaClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kBeginSpellClipCue{kBeginSpellClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kGlassWallClipCue{kGlassWallClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kExecrateClipCue{kExecrateClipEvents, kClipCueKeepFlags};
constexpr ClipLaunchCue kFirePillarClipCue{kFirePillarClipEvents, kClipBeforeCharacterFlags};
constexpr ClipLaunchCue kEarthSpikeClipCue{kEarthSpikeClipEvents, kClipCueKeepFlags};
// The ground-level ("bottom") clips.
constexpr ClipLaunchCue kBottomClipCue{{}, kClipBeforeCharacterFlags};

struct ClipLaunchCueRow {
    ClipIdRange ids;
    // Points to one of the constants above and is not owned. Many rows share a cue, so editing a
    // cue changes every id that names it; an id that needs something different needs a cue of its
    // own.
    const ClipLaunchCue* cue;
};

// No id is in two rows.
constexpr ClipLaunchCueRow kClipLaunchCueRows[] = {
    {{204, 207}, &kHealClipCue}, {{210, 210}, &kHealClipCue},
    {{208, 209}, &kDrainClipCue}, {{211, 211}, &kDrainClipCue},
    {{1062, 1062}, &kHammerOfGodClipCue},
    {{1101, 1101}, &kStemSpearClipCue},
    {{1102, 1102}, &kTunaBellyClipCue},
    {{1103, 1103}, &kScratchClipCue},
    {{1107, 1107}, &kScarOfTarouClipCue},
    {{1109, 1109}, &kPickyPeckClipCue},
    {{1116, 1116}, &kBunchOfShrimpClipCue},
    {{1123, 1123}, &kGroomingClipCue},
    {{1124, 1124}, &kChatteringClipCue},
    {{1126, 1126}, &kHissClipCue},
    {{1127, 1127}, &kPowerOfFlockClipCue},
    {{1129, 1129}, &kSpiritClipCue},
    {{1162, 1162}, &kMeteorStormClipCue},
    {{1163, 1163}, &kMeteorClipCue},
    {{1364, 1364}, &kIceTitanClipCue}, {{1495, 1495}, &kIceTitanClipCue},
    {{1395, 1395}, &kBashIntimidateClipCue},
    {{1408, 1408}, &kDoubleHitClipCue}, {{1519, 1519}, &kDoubleHitClipCue},
    {{1411, 1411}, &kHitClipCue},
    {{1413, 1413}, &kCrazyWeedClipCue}, {{1534, 1534}, &kCrazyWeedClipCue},
    {{1423, 1423}, &kBeginSpellBeforeClipCue}, {{1426, 1426}, &kBeginSpellBeforeClipCue},
    {{1500, 1500}, &kBeginSpellBeforeClipCue}, {{1552, 1552}, &kBeginSpellBeforeClipCue},
    {{1424, 1424}, &kDragonClipCue},
    {{1546, 1547}, &kDefaultFlagsOnlyClipCue}, {{1611, 1616}, &kDefaultFlagsOnlyClipCue},
    {{1549, 1549}, &kBashClipCue},
    {{1550, 1550}, &kHellClipCue},
    {{1557, 1557}, &kSharpShootingClipCue},
    {{1561, 1561}, &kPressureClipCue},
    {{1566, 1566}, &kStoneCurseClipCue},
    {{1592, 1592}, &kMagicCrashClipCue},
    {{1607, 1608}, &kGradeEnchantClipCue},
    {{1609, 1609}, &kGradeEnchantShakeClipCue},
    {{1638, 1638}, &kChainLightClipCue},
    {{1644, 1644}, &kLexAeternaClipCue},
    {{1649, 1649}, &kBeginSpellBeforeClipCue},
    {{1573, 1573}, &kBeginSpellClipCue}, {{1578, 1578}, &kBeginSpellClipCue}, {{1581, 1581}, &kBeginSpellClipCue},
    {{1587, 1587}, &kBeginSpellClipCue}, {{1620, 1620}, &kBeginSpellClipCue}, {{1629, 1629}, &kBeginSpellClipCue},
    {{1635, 1635}, &kBeginSpellClipCue}, {{1641, 1642}, &kBeginSpellClipCue}, {{1665, 1665}, &kBeginSpellClipCue},
    {{1667, 1667}, &kBeginSpellClipCue}, {{1669, 1669}, &kBeginSpellClipCue},
    {{1654, 1654}, &kGlassWallClipCue},
    {{1690, 1690}, &kExecrateClipCue},
    {{1702, 1702}, &kFirePillarClipCue},
    {{1706, 1706}, &kEarthSpikeClipCue},
    {{1255, 1255}, &kBottomClipCue}, {{1259, 1259}, &kBottomClipCue}, {{1270, 1273}, &kBottomClipCue},
    {{1275, 1275}, &kBottomClipCue}, {{1277, 1277}, &kBottomClipCue}, {{1283, 1284}, &kBottomClipCue},
    {{1287, 1287}, &kBottomClipCue}, {{1289, 1290}, &kBottomClipCue}, {{1297, 1297}, &kBottomClipCue},
    {{1311, 1311}, &kBottomClipCue}, {{1313, 1313}, &kBottomClipCue}, {{1348, 1348}, &kBottomClipCue},
    {{1354, 1354}, &kBottomClipCue}, {{1356, 1356}, &kBottomClipCue}, {{1359, 1359}, &kBottomClipCue},
    {{1361, 1361}, &kBottomClipCue}, {{1366, 1366}, &kBottomClipCue}, {{1368, 1368}, &kBottomClipCue},
    {{1370, 1370}, &kBottomClipCue}, {{1372, 1372}, &kBottomClipCue}, {{1379, 1379}, &kBottomClipCue},
    {{1385, 1385}, &kBottomClipCue}, {{1387, 1387}, &kBottomClipCue}, {{1393, 1393}, &kBottomClipCue},
    {{1397, 1397}, &kBottomClipCue}, {{1414, 1415}, &kBottomClipCue}, {{1417, 1417}, &kBottomClipCue},
    {{1429, 1429}, &kBottomClipCue}, {{1436, 1440}, &kBottomClipCue}, {{1442, 1442}, &kBottomClipCue},
    {{1451, 1453}, &kBottomClipCue}, {{1455, 1456}, &kBottomClipCue}, {{1460, 1460}, &kBottomClipCue},
    {{1462, 1462}, &kBottomClipCue}, {{1464, 1464}, &kBottomClipCue}, {{1486, 1486}, &kBottomClipCue},
    {{1489, 1489}, &kBottomClipCue}, {{1491, 1491}, &kBottomClipCue}, {{1493, 1493}, &kBottomClipCue},
    {{1497, 1498}, &kBottomClipCue}, {{1502, 1502}, &kBottomClipCue}, {{1504, 1504}, &kBottomClipCue},
    {{1506, 1506}, &kBottomClipCue}, {{1535, 1536}, &kBottomClipCue}, {{1538, 1538}, &kBottomClipCue},
    {{1548, 1548}, &kBottomClipCue}, {{1551, 1551}, &kBottomClipCue}, {{1554, 1554}, &kBottomClipCue},
    {{1558, 1558}, &kBottomClipCue}, {{1562, 1562}, &kBottomClipCue}, {{1564, 1564}, &kBottomClipCue},
    {{1571, 1571}, &kBottomClipCue}, {{1577, 1577}, &kBottomClipCue}, {{1579, 1579}, &kBottomClipCue},
    {{1582, 1582}, &kBottomClipCue}, {{1586, 1586}, &kBottomClipCue}, {{1588, 1588}, &kBottomClipCue},
    {{1590, 1590}, &kBottomClipCue}, {{1596, 1596}, &kBottomClipCue}, {{1598, 1598}, &kBottomClipCue},
    {{1621, 1622}, &kBottomClipCue}, {{1625, 1625}, &kBottomClipCue}, {{1628, 1628}, &kBottomClipCue},
    {{1630, 1630}, &kBottomClipCue}, {{1632, 1632}, &kBottomClipCue}, {{1634, 1634}, &kBottomClipCue},
    {{1636, 1637}, &kBottomClipCue}, {{1640, 1640}, &kBottomClipCue}, {{1643, 1643}, &kBottomClipCue},
    {{1653, 1653}, &kBottomClipCue}, {{1659, 1659}, &kBottomClipCue}, {{1666, 1666}, &kBottomClipCue},
    {{1668, 1668}, &kBottomClipCue}, {{1676, 1676}, &kBottomClipCue}, {{1688, 1688}, &kBottomClipCue},
    {{1691, 1692}, &kBottomClipCue}, {{1704, 1704}, &kBottomClipCue}, {{1707, 1707}, &kBottomClipCue},
    {{1731, 1731}, &kBottomClipCue},
};

// clang-format on

}  // namespace

bool IsHatEffectId(int32_t effectId) {
    // The first test has no upper end: every id from kFirstScriptHatEffectId on is a hat,
    // including ids that get added later. Lower ids count only when listed.
    return effectId >= kFirstScriptHatEffectId || InClipIdRanges(kFixedHatIds, effectId);
}

bool IsOwnerAnchoredClipId(int32_t effectId) { return InClipIdRanges(kOwnerAnchoredIds, effectId); }

bool IsPersistentLoopingClipId(int32_t effectId) {
    // Hats are tested here rather than copied into the list, so a new hat id becomes persistent
    // and looping by itself.
    return IsHatEffectId(effectId) || InClipIdRanges(kPersistentLoopingIds, effectId);
}

// Gives false for hats that are not listed, although they loop too. To learn whether a clip loops
// at all, a caller has to ask IsPersistentLoopingClipId as well.
bool IsLoopingOnlyClipId(int32_t effectId) { return InClipIdRanges(kLoopingOnlyIds, effectId); }

bool IsOwnerBoundClipId(int32_t effectId) {
    // Being bound says nothing about looping: 1300 to 1309 are in this list but in neither of the
    // looping lists, while 1412 is listed as persistent and not as bound.
    return IsHatEffectId(effectId) || InClipIdRanges(kOwnerBoundIds, effectId);
}

float HatOffsetXForId(int32_t effectId) {
    for (const HatOffsetXRow& row : kHatOffsetXRows) {
        // The first fitting row wins. As the runs do not overlap, new rows may go anywhere,
        // provided that they do not cover an id that is already there.
        if (InClipIdRange(row.ids, effectId)) return row.offset;
    }
    return 0.0f;
}

int32_t HatOffsetYForId(int32_t effectId) {
    for (const HatOffsetYRow& row : kHatOffsetYRows) {
        if (InClipIdRange(row.ids, effectId)) return row.add;
    }
    // Zero means no change, so a caller can add the result without asking first whether the id has
    // a row. A hat without a row simply keeps its plain offset.
    return 0;
}

const ClipLaunchCue* FindClipLaunchCue(int32_t effectId) {
    for (const ClipLaunchCueRow& row : kClipLaunchCueRows) {
        // For example, 1272 falls into the run {1270, 1273} and gets kBottomClipCue with flags 13,
        // while 1274 lies in no run and ends at the null below.
        if (InClipIdRange(row.ids, effectId)) return row.cue;
    }
    // Callers have to test for null before they read a cue. A pointer that is not null refers to a
    // constant that lasts as long as the program, so it may be kept and must not be deleted.
    return nullptr;
}

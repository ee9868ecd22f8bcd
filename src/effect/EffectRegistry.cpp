/*
 * Ties effect ids to the classes that play them, through tables of factory functions instead of a
 * switch. A caller walks the rows, expands each id range and calls the row's factory with each id;
 * the allocator it gets back makes the effects later, through Create. Factories built from
 * MakeAllocator ignore the id they are passed, while the placeholder's factory stores it, so its
 * effects know which id they stand for. Headgear ids are not in the rows, because their number is
 * known only at run time; they are reached through a factory of their own.
 */
#include "effect/EffectRegistry.h"

#include "effect/CAnimatedEmitterEffect.h"
#include "effect/CAxeBoomerang.h"
#include "effect/CBindTrapEffect.h"
#include "effect/CCartCannon.h"
#include "effect/CCellRangeEffect.h"
#include "effect/CCloud.h"
#include "effect/CCloudKillEffect.h"
#include "effect/CCommonFloorEffect.h"
#include "effect/CDriftingMoteEffect.h"
#include "effect/CEZ2STREffect.h"
#include "effect/CEmitterEffect.h"
#include "effect/CEnergyOrbEffect.h"
#include "effect/CEvilLandEffect.h"
#include "effect/CEvilsPawEffect.h"
#include "effect/CFallenAngelEffect.h"
#include "effect/CFortuneKiss.h"
#include "effect/CFriggSongEffect.h"
#include "effect/CGravityControlEffect.h"
#include "effect/CHealEffect.h"
#include "effect/CJupitelThunderHit.h"
#include "effect/CLevel150Effect.h"
#include "effect/CLevel150SubEffect.h"
#include "effect/CLevel99Effect.h"
#include "effect/CLightSphereEffect.h"
#include "effect/CMagicFloorEffect.h"
#include "effect/CMapChainEffect.h"
#include "effect/CMeteorEffect.h"
#include "effect/CNewCloudKillEffect.h"
#include "effect/CNyanggrassEffect.h"
#include "effect/CPlaceholderEffect.h"
#include "effect/CPowderingEffect.h"
#include "effect/CRandomOptEffect.h"
#include "effect/CRectUpEffect.h"
#include "effect/CRichsCoinEffect.h"
#include "effect/CRootTwistEffect.h"
#include "effect/CRotateItemEffect.h"
#include "effect/CRotateLineEffect.h"
#include "effect/CScatterEffect.h"
#include "effect/CSevereRainStorm.h"
#include "effect/CSmokeEffect.h"
#include "effect/CSoulCollectEffect.h"
#include "effect/CSoulUnityEffect.h"
#include "effect/CSpriteEffect.h"
#include "effect/CSpriteMableEffect.h"
#include "effect/CSquareRangeEffect.h"
#include "effect/CStarEmperorEffect.h"
#include "effect/CStemSpearEffect.h"
#include "effect/CStormKickEffect.h"
#include "effect/CSunStanceEffect.h"
#include "effect/CTetraBallEffect.h"
#include "effect/CThrowItemEffect.h"
#include "effect/CTriangleShotArrow.h"
#include "effect/CWarningPlaneEffect.h"

namespace {

// Makes placeholder effects that carry the id they were registered under.
class PlaceholderEffectAllocator final : public CAllocator {
public:
    // Explicit, so that a plain effect id never turns into an allocator by implicit conversion.
    explicit PlaceholderEffectAllocator(int32_t effectId) : m_effectId(effectId) {}

    // Each call makes a separate effect that the caller owns. The allocator itself does not
    // change, so one instance can serve any number of calls.
    std::unique_ptr<CEffect> Create() const override {
        // The nothrow form gives an empty pointer when there is no memory for the effect, where
        // std::make_unique would throw std::bad_alloc. Callers therefore have to test the result
        // before using it.
        return std::unique_ptr<CEffect>(new (std::nothrow) CPlaceholderEffect(m_effectId));
    }

private:
    // Set once by the constructor and handed to each effect made, which is why an allocator of
    // this kind cannot be shared between ids.
    int32_t m_effectId;
};

// The clip effect serves its row and the headgear effect ids.
constexpr AllocatorFactory kMakeClipEffectAllocator = MakeAllocator<CEZ2STREffect>;

}  // namespace

// Has the signature of AllocatorFactory, so its address can be used wherever a row's makeAllocator
// is expected. The id is not checked against the rows: an allocator is made for any number.
std::unique_ptr<CAllocator> MakePlaceholderAllocator(int32_t effectId) {
    // Unlike Create, this throws std::bad_alloc when memory runs out, so the returned pointer is
    // never null.
    return std::make_unique<PlaceholderEffectAllocator>(effectId);
}

// Hands out a view, not a copy. The rows belong to a static local, so the span and the ids in it
// stay valid after the call and callers must not free them. Later calls return the same rows.
std::span<const EffectRegistryRow> EffectRegistryRows() {
    // Built on the first call, which the language makes safe between threads. Mind the braces in
    // the id lists: a plain number is one id, and a nested pair is an inclusive range. {986, 1000}
    // is therefore just two ids, while {{1186, 1191}} is the six ids 1186 to 1191; dropping the
    // inner braces there would lose 1187 to 1190 without a compile error. Ids 974, 1025, 1039,
    // 1073 and 1412 are also tool kinds in EffectToolNatives.cpp, whose emitter and paw natives
    // cast the found effect to its class, so these ids must stay with their rows.
    static const std::vector<EffectRegistryRow> rows = {
        {"CLevel99Effect", MakeAllocator<CLevel99Effect>, {200}},
        {"CLevel99Orb1Effect", MakeAllocator<CLevel99Orb1Effect>, {976}},
        {"CLevel99Orb2Effect", MakeAllocator<CLevel99Orb2Effect>, {977}},
        {"CSmokeEffect", MakeAllocator<CSmokeEffect>, {44}},
        {"CEmitterEffect", MakeAllocator<CEmitterEffect>, {974}},
        {"CLevel150Effect", MakeAllocator<CLevel150Effect>, {978, 1022, 1226}},
        {"CLevel150SubEffect", MakeAllocator<CLevel150SubEffect>, {979, 1023, 1227}},
        {"CMapChainEffect", MakeAllocator<CMapChainEffect>, {1024}},
        {"CMagicFloorEffect", MakeAllocator<CMagicFloorEffect>, {1025}},
        {"CEZ2STREffect",
         kMakeClipEffectAllocator,
         {141,          {204, 211},   {992, 999},   1001,         {1008, 1012}, {1034, 1036}, {1061, 1064},
          {1066, 1068}, {1074, 1079}, {1083, 1087}, {1089, 1092}, 1094,         1095,         1098,
          {1101, 1103}, 1105,         {1107, 1109}, 1116,         1119,         1121,         1123,
          1124,         1126,         1127,         1129,         1133,         1134,         {1136, 1139},
          1141,         1142,         {1161, 1163}, {1218, 1221}, {1228, 1230}, 1238,         1239,
          {1243, 1255}, {1258, 1261}, {1266, 1275}, {1277, 1285}, {1287, 1290}, {1293, 1323}, {1347, 1356},
          {1358, 1376}, {1378, 1397}, {1400, 1408}, {1410, 1417}, {1421, 1447}, {1450, 1524}, {1526, 1530},
          {1532, 1544}, {1546, 1554}, {1557, 1559}, {1561, 1564}, 1566,         1567,         {1570, 1574},
          {1576, 1583}, {1585, 1593}, {1595, 1599}, {1607, 1609}, {1611, 1616}, {1620, 1654}, {1658, 1660},
          {1665, 1669}, 1675,         1676,         {1679, 1693}, {1698, 1708}, 1730,         1731}},
        {"CThrowItemEffect",
         MakeAllocator<CThrowItemEffect>,
         {298, 299, 308, 539, 541, 600, 613, 614, 615, 616, 914, 980, 981, 982, 983, 989}},
        {"CRotateItemEffect", MakeAllocator<CRotateItemEffect>, {984}},
        {"CRotateLineEffect", MakeAllocator<CRotateLineEffect>, {986, 1000}},
        {"CEnergyOrbEffect", MakeAllocator<CEnergyOrbEffect>, {228, 735, 736, 737, 738, 1005}},
        {"CSpriteEffect",
         MakeAllocator<CSpriteEffect>,
         {990,
          1130,
          1147,
          {1151, 1160},
          1184,
          1192,
          1211,
          1212,
          1213,
          {1231, 1237},
          1242,
          1419,
          1617,
          1618,
          1619}},
        {"CSquareRangeEffect", MakeAllocator<CSquareRangeEffect>, {991}},
        {"CScatterEffect", MakeAllocator<CScatterEffect>, {1002}},
        {"CCellRangeEffect", MakeAllocator<CCellRangeEffect>, {1007}},
        {"CCherryBlossomEffect", MakeAllocator<CCherryBlossomEffect>, {1013}},
        {"CStormKickEffect", MakeAllocator<CStormKickEffect>, {435, 1223}},
        {"CEvilsPawEffect", MakeAllocator<CEvilsPawEffect>, {1039}},
        {"CCommonFloorEffect", MakeAllocator<CCommonFloorEffect>, {1056}},
        {"CFriggSongEffect", MakeAllocator<CFriggSongEffect>, {1059}},
        {"CBindTrapEffect", MakeAllocator<CBindTrapEffect>, {1069, 1070, 1071}},
        {"CAnimatedEmitterEffect", MakeAllocator<CAnimatedEmitterEffect>, {1073}},
        {"CFortuneKiss", MakeAllocator<CFortuneKiss>, {293}},
        {"CCloudKillEffect", MakeAllocator<CCloudKillEffect>, {1080}},
        {"CRectUpEffect", MakeAllocator<CRectUpEffect>, {1088}},
        {"CSpriteMableEffect", MakeAllocator<CSpriteMableEffect>, {1096}},
        {"CTunaPartyEffect", MakeAllocator<CTunaPartyEffect>, {1097}},
        {"CMeteorEffect", MakeAllocator<CMeteorEffect>, {1099, 1106, 1111, 1112}},
        {"CStemSpearEffect", MakeAllocator<CStemSpearEffect>, {1100}},
        {"CPowderingEffect", MakeAllocator<CPowderingEffect>, {1104}},
        {"CRootTwistEffect", MakeAllocator<CRootTwistEffect>, {1110}},
        {"CHealEffect", MakeAllocator<CHealEffect>, {253, 312, 313, 320, 325, 1113, 1143, 1144}},
        {"CWarningPlaneEffect", MakeAllocator<CWarningPlaneEffect>, {1114}},
        {"CNyanggrassEffect", MakeAllocator<CNyanggrassEffect>, {1125}},
        {"CSvgSpiritEffect", MakeAllocator<CSvgSpiritEffect>, {1128}},
        {"CFallenAngelEffect", MakeAllocator<CFallenAngelEffect>, {1140}},
        {"CRichsCoinEffect", MakeAllocator<CRichsCoinEffect>, {1135}},
        {"CCloud", MakeAllocator<CCloud>, {1146}},
        {"CRandomOptEffect", MakeAllocator<CRandomOptEffect>, {{1186, 1191}}},
        {"CNewCloudKillEffect", MakeAllocator<CNewCloudKillEffect>, {1196}},
        {"CLightSphereEffect", MakeAllocator<CLightSphereEffect>, {1197, 1198, 1199}},
        {"CJupitelThunderHit", MakeAllocator<CJupitelThunderHit>, {1200}},
        {"CGravityControlEffect", MakeAllocator<CGravityControlEffect>, {1201}},
        {"CStarEmperorEffect", MakeAllocator<CStarEmperorEffect>, {1202, 1203}},
        {"CSunStanceEffect", MakeAllocator<CSunStanceEffect>, {{1214, 1217}}},
        {"CSoulUnityEffect", MakeAllocator<CSoulUnityEffect>, {1222}},
        {"CSoulCollectEffect", MakeAllocator<CSoulCollectEffect>, {1225}},
        {"CTetraBallEffect", MakeAllocator<CTetraBallEffect>, {{1262, 1265}}},
        {"CSevereRainStorm", MakeAllocator<CSevereRainStorm>, {1276}},
        {"CTriangleShotArrow", MakeAllocator<CTriangleShotArrow>, {1324}},
        {"CCartCannon", MakeAllocator<CCartCannon>, {1357}},
        {"CEvilLandEffect", MakeAllocator<CEvilLandEffect>, {1555}},
        {"CAxeBoomerang", MakeAllocator<CAxeBoomerang>, {1657}},
    };
    // The vector converts to a span over its own storage. It is const, so nothing can grow it and
    // leave earlier spans dangling.
    return rows;
}

// Returns the factory, not an allocator: the caller calls it once for each headgear id and owns
// each result. Sharing the constant with the clip row keeps both on the same class. The highest id
// in the rows is 1731, so the headgear ids, which start at 1935, do not collide with them; a new
// row has to stay below that start.
AllocatorFactory HeadgearEffectAllocator() { return kMakeClipEffectAllocator; }

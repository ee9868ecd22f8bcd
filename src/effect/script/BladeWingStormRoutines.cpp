// Blades, wings, petals, boomerangs, white light, ivy, storms and angels:
// routines that launch their primitives on fixed frames and fill the
// primitives' layers.

#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"

namespace {

// These numbers go to the launch helpers as the primitive's kind. The layer values a routine fills
// belong to the kind it launches, so a number and its fill code have to change together.
constexpr int32_t kPetalPrim = 40;
constexpr int32_t kBoomerangPrim = 42;
constexpr int32_t kWingPrim = 76;
constexpr int32_t kIvyRingPrim = 77;
constexpr int32_t kAngelPrim = 85;
constexpr int32_t kSonicSlashPrim = 86;
constexpr int32_t kIvyBurstPrim = 91;
constexpr int32_t kPurpleSlashPrim = 92;
constexpr int32_t kStormPrim = 103;
constexpr int32_t kLightPillarPrim = 109;
constexpr int32_t kLightBurstPrim = 111;
constexpr int32_t kBoomerangSpinPrim = 116;
constexpr int32_t kWindBladePrim = 119;

constexpr const char* kBoomerangSound = "effect\\cru_shield boomerang.wav";
constexpr const char* kPurpleSlashTexture = "effect\\purpleslash.tga";

// Layers 1..3 on but unseen: the primitive draws its copies there.
void BladeHiddenLayersFrom(CEffectPrim& prim, size_t first) {
    // The callers fill layer 0 themselves and pass 1 here. Apart from state and alpha the layers
    // keep what the launch gave them, and a `first` at or past the layer count changes nothing.
    for (size_t k = first; k < prim.m_layer.size(); ++k) {
        prim.m_layer[k].state = 1;
        prim.m_layer[k].alpha = 0;
    }
}

// One layer of a slash that sweeps from the effect, starting `frame` frames late.
void BladeFillSlashLayer(PrimLayer& layer, const C3dVector& at, int32_t frame, int16_t angle, uint8_t kind) {
    layer.state = 1;
    layer.alpha = 0;
    // The callers pass zero or a negative count, so a layer given -3 has three more frames to
    // count than one given 0.
    layer.frame = frame;
    layer.fvalue = 20.0f;
    layer.point[0].x = at.x;
    layer.point[0].z = at.z;
    // Smaller y is higher. The draw is a whole number from 0 to 4, so each layer starts 6 to 10
    // units above `at`, and layers of one slash can differ in height.
    layer.point[0].y = at.y - 10.0f + routinekit::RandomFloat(5);
    layer.angle = angle;
    layer.values[1] = 0.8f;
    layer.bytes[0] = 0;
    // SonicSlash stores its kind here, while the other callers pass 0.
    layer.bytes[1] = kind;
}

// The values of an ivy primitive that differ between the burst and the ring.
struct BladeIvyLook {
    int32_t primId;
    float scale;
    // When true, each layer draws its own start frame from 0 down to -19. When false, they all
    // start at 0 and no random number is drawn for it.
    bool randomStart;
    // The layer size is this base plus 0 to 2 in steps of 0.2, so a base of 2 gives 2.0 to 4.0 and
    // a base of 4 gives 4.0 to 6.0.
    float heightBase;
    float radius;
    float reach;
    int16_t alpha;
};

void BladeLaunchIvyLayers(CMorEffect& effect, const char* texture, int32_t startAngle,
                          const BladeIvyLook& look) {
    CEffectPrim* prim = routinekit::LaunchStandard(effect, look.primId, texture);
    if (prim == nullptr) return;
    prim->m_scale = look.scale;
    // The layers are reset here before the loop turns each of the four on again with its own
    // values.
    routinekit::SetLayersOn(*prim, false, false, false, false);
    for (size_t k = 0; k < 4; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = look.randomStart ? -RandomBelow(20) : 0;
        layer.size = routinekit::RandomFloat(11) * 0.2f + look.heightBase;
        layer.fvalue = look.radius;
        layer.values[0] = look.reach;
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        // The four layers stand 45 degrees apart: a start angle of 0 gives 0, 45, 90 and 135, and
        // a second call with 180 would fill in 180 to 315, closing the circle.
        layer.word = static_cast<int16_t>(startAngle + 45 * static_cast<int32_t>(k));
        layer.alpha = look.alpha;
        // A whole number from 180 to 270.
        layer.spin = static_cast<int16_t>(RandomBelow(91) + 180);
        layer.values[1] = routinekit::RandomFloat(4) + 3.0f;
    }
}

// ---- Angel sprites ----

struct BladeAngelKind {
    // Rows are found by this number and not by their position, which is why the kinds may jump
    // from 4 to 10.
    int32_t kind;
    const char* sprite;
    const char* act;
    int32_t renderFlags;
    float rise;  // height of the sprite above the effect
};

// The array size has to match the rows. A size larger than the list would add zeroed rows of kind
// 0 with null names; the lookup would still stop at the real kind 0 first.
constexpr std::array<BladeAngelKind, 7> kBladeAngelKinds{{
    {0, "이팩트\\천사.spr", "이팩트\\천사.act", 5, 40.0f},
    {1, "이팩트\\천사날개.spr", "이팩트\\천사날개.act", 5, 40.0f},
    {2, "이팩트\\깃털1.spr", "이팩트\\깃털1.act", 5, 40.0f},
    {3, "이팩트\\깃털2.spr", "이팩트\\깃털2.act", 5, 40.0f},
    {4, "이팩트\\깃털3.spr", "이팩트\\깃털3.act", 5, 40.0f},
    {10, "이팩트\\한복천사.spr", "이팩트\\한복천사.act", 1 | 0x200, 30.0f},
    {11, "이팩트\\한복천사(날개).spr", "이팩트\\한복천사(날개).act", 5, 30.0f},
}};

// The result points into the constant table, so it stays valid and nobody frees it. It is null for
// a kind without a row, which the caller has to test.
const BladeAngelKind* BladeFindAngelKind(int32_t kind) {
    for (const BladeAngelKind& row : kBladeAngelKinds) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

// The wings (kinds 1 and 11) are launched again every third frame up to frame 18.
bool BladeIsAngelSpriteFrame(int32_t kind, int32_t frame) {
    if (frame == 0) return true;
    // Kinds 1 and 11 pass on frames 3, 6, 9, 12, 15 and 18, which together with frame 0 makes
    // seven sprites. The other kinds pass on frame 0 alone. The test for frame > 0 is needed
    // because a negative multiple of 3 also leaves remainder 0.
    return (kind == 1 || kind == 11) && frame > 0 && frame <= 18 && frame % 3 == 0;
}

void BladeLaunchAngelSprite(CMorEffect& effect, int32_t kind) {
    CEffectPrim* prim = routinekit::LaunchAtEffect(effect, kAngelPrim);
    if (prim == nullptr) return;
    // Each sprite gets the full duration from its own launch, so a wing launched on frame 18 has
    // the same life span as the one from frame 0.
    prim->m_lifeTime = effect.m_duration;
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    layer.state = 1;
    prim->m_scale = 1.0f;
    layer.point[0] = C3dVector{effect.m_pos.x, effect.m_pos.y - 40.0f, effect.m_pos.z};
    layer.bytes[0] = static_cast<uint8_t>(kind);
    // The low byte of the launch frame tells apart the wing sprites of one effect, which carry 0,
    // 3, 6 and so on up to 18.
    layer.bytes[1] = static_cast<uint8_t>(effect.m_stateCnt & 0xFF);
    prim->m_alpha = 0.0f;
    if (const BladeAngelKind* row = BladeFindAngelKind(kind); row != nullptr) {
        prim->SetSprRes(row->sprite);
        prim->SetActRes(row->act);
        prim->m_renderFlags = row->renderFlags;
        // Replaces the height of 40 set above. Kinds 10 and 11 stand at 30, and a kind without a
        // row keeps the 40.
        layer.point[0].y = effect.m_pos.y - row->rise;
    }
    prim->SetAction(0, 16, 1);
    prim->FillTrail();
    prim->m_animLoop = 1;
    prim->m_curAction = 0;
    routinekit::LayersOffFrom(*prim, 1);
}

}  // namespace

void CMorEffect::WindBlades(const char* textureName) {
    // The refresh comes before the frame test, so the effect goes on following its owner on the
    // frames after the launch. Most routines here share this order.
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kWindBladePrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    prim->m_offset = m_param;
    prim->m_pos = m_pos;
    for (size_t k = 0; k < 4; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        // The layers get the start frames -3, -2, -1 and 0, one frame apart, with layer 3 the
        // first to begin.
        BladeFillSlashLayer(layer, m_pos, static_cast<int32_t>(k) - 3, 0, 0);
        // The layer's own index is the one value besides the start frame and the random height
        // that differs between the four blades.
        layer.word = static_cast<int16_t>(k);
        layer.bytes[3] = 0;
    }
}

void CMorEffect::Wings(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kWingPrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 4.0f;
    prim->m_layer[2].state = 0;
    prim->m_layer[3].state = 0;
    // Both wings get identical values, so the layer index is all that tells them apart here.
    for (size_t k = 0; k < 2; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.size = 10.0f;
        layer.fvalue = 2.0f;
        layer.values[0] = -8.0f;
        layer.angle = 0;
        layer.spin = 0;
        layer.alpha = 200;
        layer.word = 0;
    }
}

void CMorEffect::SakuraPetals() {
    RefreshFromOwner();
    // Has to run before the count is tested, so that a restarted count decides about this frame's
    // petal.
    routinekit::ApplyRestartMarker(*this);
    // One petal on each even frame from 0 to 298, which is at most 150 petals for one run of the
    // count.
    if (m_stateCnt >= 300 || m_stateCnt % 2 != 0) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, kPetalPrim);
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    // The draw is 0 or 1, so the size is 0.2 or 0.3.
    layer.size = (routinekit::RandomFloat(2) + 2.0f) * 0.1f;
    // A sprite scale of 0.22 to 0.27.
    prim->m_scale = (routinekit::RandomFloat(6) + 22.0f) / 100.0f;
    routinekit::RandomValues(layer, 0, 4);
    // The petals start in a square around the effect, from -150 to +149 units on x and on z, and
    // 200 units above it.
    routinekit::LayerPointA(layer).x = m_pos.x + routinekit::RandomFloat(300) - 150.0f;
    routinekit::LayerPointA(layer).y = m_pos.y - 200.0f;
    routinekit::LayerPointA(layer).z = m_pos.z + routinekit::RandomFloat(300) - 150.0f;
    layer.bytes[0] = 0;
    prim->m_alpha = 200.0f;
    prim->SetSprRes("이팩트\\sakura01.spr");
    prim->SetActRes("이팩트\\sakura01.act");
    // Picks one of the actions 0 to 2 at random for this petal.
    prim->SetAction(RandomBelow(3), 36, 0);
    prim->FillTrail();
    routinekit::LayersOffFrom(*prim, 1);
}

void CMorEffect::BoomerangSpin(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt == 0) PlayScriptSound(kBoomerangSound);
    // Launches on frames 0, 3, 6, 9 and 12, five blades in all, while the sound above plays on
    // frame 0 only. The lower bound keeps out negative counts such as -3, which also divide by 3.
    if (m_stateCnt < 0 || m_stateCnt > 12 || m_stateCnt % 3 != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kBoomerangSpinPrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.point[0] = C3dVector{m_pos.x, m_pos.y - 8.0f, m_pos.z};
    layer.fvalue = 5.0f;
    layer.values[8] = 0.0f;
    layer.alpha = 25;
    // Drawn once and kept, because the stored heading and the start offset have to agree. At 90
    // degrees, for example, x stays as it is and z moves back by 37.5.
    const int32_t angle = RandomBelow(360);
    layer.angle = static_cast<int16_t>(angle);
    // The start offset below repeats this 2.5 as a literal, so a change here has to be made there
    // as well.
    layer.values[1] = 2.5f;
    // The blade starts 37.5 units behind the effect along its heading.
    layer.point[0].x -= 2.5f * 15.0f * CosDeg(angle);
    layer.point[0].z -= 2.5f * 15.0f * SinDeg(angle);
    layer.spin = 0;
    layer.bytes[0] = 0;
    layer.bytes[2] = 0;
    BladeHiddenLayersFrom(*prim, 1);
}

void CMorEffect::ThrowBoomerang(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // Played before the launch, so the sound is heard even when no primitive could be made.
    PlayScriptSound(kBoomerangSound);
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kBoomerangPrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    prim->m_offset = m_param;
    const float dx = m_param.x - m_pos.x;
    const float dz = m_param.z - m_pos.z;
    // Measured on the ground plane; the height difference enters only through the climb in
    // values[2].
    const float distance = SqrtF(dx * dx + dz * dz);
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.size = distance;
    layer.fvalue = 7.0f;
    layer.values[8] = 0.0f;
    layer.alpha = 255;
    layer.point[0] = C3dVector{m_pos.x, m_pos.y - 8.0f, m_pos.z};
    layer.angle = 0;
    // The climb below uses the same 2.0 in its formula. For a target 50 units away whose y is 10
    // greater, it comes to 2 / 50 * 10 = 0.4.
    layer.values[1] = 2.0f;
    // The climb per unit of travel; a target straight above or below has none.
    layer.values[2] = distance > 0.0f ? 2.0f / distance * (m_param.y - m_pos.y) : 0.0f;
    layer.spin = 0;
    layer.bytes[0] = 0;
    layer.bytes[1] = 0;
    layer.bytes[2] = 0;
    BladeHiddenLayersFrom(*prim, 1);
}

bool CMorEffect::ClipUntilDone() { return PlayClip(0.0f, 0.0f, 0.0f); }

void CMorEffect::PurpleSlash(int32_t startAngle) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kPurpleSlashPrim, kPurpleSlashTexture);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    // One draw shared by the four layers, so that the whole slash is delayed while its layers stay
    // one frame apart. A lag of 5 gives the start frames -33, -32, -31 and -30.
    const int32_t lag = RandomBelow(6);
    for (size_t k = 0; k < 4; ++k) {
        BladeFillSlashLayer(prim->m_layer[k], m_pos, static_cast<int32_t>(k) - 28 - lag,
                            static_cast<int16_t>(startAngle), 0);
    }
}

void CMorEffect::SonicSlash(int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = nullptr;
    if (kind == 1) {
        prim = routinekit::LaunchStandard(*this, kSonicSlashPrim, "effect\\sonic_wave1.tga");
        if (prim == nullptr) return;
        // The launch takes one texture, so the other three are added afterwards in wave order. The
        // null test has to come first because the primitive is dereferenced here.
        routinekit::AddTextures(
            *prim, {"effect\\sonic_wave2.tga", "effect\\sonic_wave3.tga", "effect\\sonic_wave4.tga"});
    } else {
        // Kinds other than 1 share this single texture, but their number still reaches the layers
        // through the last argument below.
        prim = routinekit::LaunchStandard(*this, kSonicSlashPrim, kPurpleSlashTexture);
        if (prim == nullptr) return;
    }
    prim->m_scale = 0.0f;
    prim->m_offset = m_param;
    prim->m_pos = m_pos;
    for (size_t k = 0; k < 4; ++k) {
        BladeFillSlashLayer(prim->m_layer[k], m_pos, static_cast<int32_t>(k) - 28, 0,
                            static_cast<uint8_t>(kind));
    }
}

void CMorEffect::WhiteLightPillar(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kLightPillarPrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    // Only the y of m_param is used here, as a plain value and not as part of a target point.
    routinekit::FillLightPillarLayer(prim->m_layer[0], m_param.y, 0.0f);
}

void CMorEffect::WhiteLightBurst(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kLightBurstPrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    // Just the first two layers are turned on; the other two stay off from the call above.
    for (size_t k = 0; k < 2; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.size = 0.07f;
        layer.fvalue = routinekit::RandomFloat(11) * 0.1f + 1.0f;
        layer.frame = 0;
        // Three rays from the target point, each with four random angles.
        routinekit::LayerPointA(layer) = m_param;
        routinekit::RandomValues(layer, 0, 4);
        layer.values[12] = 0.0f;
        routinekit::LayerPointB(layer) = m_param;
        routinekit::RandomValues(layer, 4, 4);
        layer.values[13] = 0.0f;
        routinekit::LayerPointC(layer) = m_param;
        routinekit::RandomValues(layer, 8, 4);
        layer.values[14] = 0.0f;
        // Kind 2 has a fixed 4 and kind 3 draws 1, 2 or 3 for each layer, so its two layers can
        // differ. Other kinds get 0 without a draw.
        if (kind == 2) {
            layer.values[15] = 4.0f;
        } else if (kind == 3) {
            layer.values[15] = routinekit::RandomFloat(3) + 1.0f;
        } else {
            layer.values[15] = 0.0f;
        }
    }
}

void CMorEffect::IvyBurst(const char* textureName, int32_t startAngle) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // The two ivy routines differ only in this set of values. The burst starts its layers at
    // random frames and with alpha 0, whereas the ring starts them together at alpha 100.
    BladeLaunchIvyLayers(*this, textureName, startAngle, {kIvyBurstPrim, 10.0f, true, 2.0f, 5.0f, -10.0f, 0});
}

void CMorEffect::IvyRing(const char* textureName, int32_t startAngle, int32_t large) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // Only the exact value 1 selects the large ring; another nonzero value still gives 4.
    const float scale = large == 1 ? 10.0f : 4.0f;
    BladeLaunchIvyLayers(*this, textureName, startAngle,
                         {kIvyRingPrim, scale, false, 4.0f, 14.0f, -14.0f, 100});
}

void CMorEffect::StormSwirl(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchFirstLayerOnly(*this, kStormPrim, textureName);
    if (prim == nullptr) return;
    PrimLayer& layer = prim->m_layer[0];
    layer.size = 40.0f;
    layer.alpha = 0;
    layer.angle = static_cast<int16_t>(RandomBelow(360));
    layer.fvalue = 2.0f;
    layer.values[0] = 50.0f;
    layer.values[1] = 5.0f;
    layer.bytes[0] = 10;
    layer.bytes[4] = static_cast<uint8_t>(kind);
    layer.bytes[5] = 0;
    // The values above are the common look, and the kinds overwrite just what differs. Kind 10
    // replaces five of them, kind 2 only bytes[5], and other kinds keep them all.
    if (kind == 10) {
        // The narrow, taller swirl.
        layer.size = 14.0f;
        layer.values[0] = 70.0f;
        layer.bytes[0] = 14;
        layer.fvalue = 0.0f;
        layer.bytes[5] = 1;
    } else if (kind == 2) {
        layer.bytes[5] = 10;
    }
}

void CMorEffect::AngelSprites(int32_t kind) {
    RefreshFromOwner();
    if (BladeIsAngelSpriteFrame(kind, m_stateCnt)) BladeLaunchAngelSprite(*this, kind);
    // The rings belong to kinds 0 and 10. The other kinds are done once their sprites are
    // launched.
    if (kind != 0 && kind != 10) return;
    // The two launches test for exact frames, so a call that does not see count 65 or 66 loses
    // that set of rings; nothing makes up for it later.
    if (m_stateCnt == 65) routinekit::LaunchQuarterRings(*this, "effect\\ring_blue.tga", 0, 2.0f, 0);
    if (m_stateCnt == 66) routinekit::LaunchQuarterRings(*this, "effect\\ring_blue.tga", 45, 2.0f, 0);
}

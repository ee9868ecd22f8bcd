// Leaves, motes, falling items and warp rings: routines that launch their
// primitives on fixed frames and fill the primitives' layers.

#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {


// Kind numbers for the launch calls, each used at one launch site here. A PrimLayer slot has no
// fixed meaning across kinds: layer.word is a constant 90 in the warp rings but the heading of a
// puff in PeongBurst, so one routine's use of a slot is no guide to another's.
constexpr int32_t kLeafPrim = 40;
constexpr int32_t kHoldSpritePrim = 51;
constexpr int32_t kPlayerMotePrim = 52;
constexpr int32_t kMotePrim = 59;
constexpr int32_t kWarpCirclePrim = 60;
constexpr int32_t kWarpCloudPrim = 62;
constexpr int32_t kPoisonMarkPrim = 72;
constexpr int32_t kFallingIconPrim = 87;
constexpr int32_t kPeongPrim = 94;
constexpr int32_t kWhiteMotePrim = 96;
constexpr int32_t kFlarePrim = 115;

// Or-ed into m_renderFlags by HoldSprite, so the bits set at launch stay.
constexpr int32_t kOwnSpriteColours = 0x200;

// The values of one layer of the rising mote primitive that differ between routines.
struct LeafMoteLayerValues {
    // Start frame of the layer. ThunderMotes gives -10 to -1 to stagger its motes; the other
    // callers leave it at 0.
    int32_t frame;
    float radius;
    C3dVector point;
    float drift;  // horizontal speed
    float rise;   // rise per frame
    uint8_t blink;
    uint8_t look;
};

// Sets the slots of one mote layer in one place: the struct supplies what varies and the remaining
// slots written here become zero. It draws no random number, so the order of the draws is settled
// by the caller alone.
void LeafFillMoteLayer(PrimLayer& layer, const LeafMoteLayerValues& values) {
    layer.state = 1;
    layer.frame = values.frame;
    layer.fvalue = values.radius;
    layer.values[8] = 0.0f;
    layer.alpha = 0;
    layer.point[0] = values.point;
    layer.angle = 0;
    layer.values[1] = values.drift;
    layer.values[2] = values.rise;
    layer.spin = 0;
    layer.bytes[0] = 0;
    layer.bytes[1] = values.blink;
    layer.bytes[2] = values.look;
    layer.values[7] = 0.0f;
}

// A point within +-`spread` of (x, z) at height y, x drawn first.
C3dVector LeafScatteredPoint(float x, float y, float z, int32_t spread) {
    // The + 1 makes the range symmetric: with spread 4, a draw of 0 from RandomFloat(9) gives -4
    // and a draw of 8 gives +4.
    const float dx = routinekit::RandomFloat(2 * spread + 1) - static_cast<float>(spread);
    const float dz = routinekit::RandomFloat(2 * spread + 1) - static_cast<float>(spread);
    return {x + dx, y, z + dz};
}

// A mote primitive at the effect with no layer filled yet.
CEffectPrim* LeafLaunchMotePrim(CMorEffect& effect, const char* first, const char* second) {
    // Null is passed on when the launch fails, so a caller must test the result before it touches
    // the layers.
    CEffectPrim* prim = routinekit::LaunchStandard(effect, kMotePrim, first);
    if (prim == nullptr) return nullptr;
    if (second != nullptr) prim->AddTexture(second);
    prim->m_scale = 0.0f;
    // Taken once, at launch. A caller that wants the owner's present place has to refresh the
    // effect first, as ThunderMotes and PokMotes do.
    prim->m_pos = effect.m_pos;
    return prim;
}

// ---- Warp rings ----

// The ring circle of frame 0: three walls whose radii the table gives.
struct LeafWarpCircleLook {
    const char* texture;
    float scale;
    float height;
    // Ends up in viewAngle of each wall; WarpRingsLow passes -1 for kind 1 and 1400 for the rest.
    int16_t fadeFrame;
    uint8_t segmentKind;
    std::array<float, 3> radii;
};

// The callers write `look` as a brace list without field names, so reordering the fields of the
// struct silently changes what those numbers mean. Nothing is filled when the launch fails.
void LeafLaunchWarpCircle(CMorEffect& effect, const LeafWarpCircleLook& look) {
    CEffectPrim* prim = routinekit::LaunchStandard(effect, kWarpCirclePrim, look.texture);
    if (prim == nullptr) return;
    prim->m_scale = look.scale;
    for (size_t k = 0; k < 3; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 360;
        layer.size = look.height;
        // Each wall starts at its own random angle, so the three textures do not line up.
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        layer.alpha = 0;
        layer.word = 90;
        layer.viewAngle = look.fadeFrame;
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer, 0.0f, look.segmentKind);
        layer.fvalue = look.radii[k];
    }
    // There are three radii for four layers; the last layer is switched off explicitly.
    prim->m_layer[3].state = 0;
}

// The cloud ring of frame 2: four short arcs a quarter turn apart.
struct LeafWarpCloudLook {
    float scale;
    // heights[k] and radii[k] belong to the same arc. In WarpRings the tallest arc, 7.5, has the
    // smallest radius, 4.5.
    std::array<float, 4> heights;
    std::array<float, 4> radii;
    int16_t fadeFrame;
};

void LeafLaunchWarpCloud(CMorEffect& effect, const LeafWarpCloudLook& look) {
    CEffectPrim* prim = routinekit::LaunchStandard(effect, kWarpCloudPrim, "effect\\cloud11.tga");
    if (prim == nullptr) return;
    prim->m_scale = look.scale;
    for (size_t k = 0; k < 4; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 30;
        layer.size = look.heights[k];
        // k from 0 to 3 gives 0, 90, 180 and 270.
        layer.angle = static_cast<int16_t>(90 * k);
        layer.alpha = 0;
        layer.word = 90;
        layer.viewAngle = look.fadeFrame;
        layer.fvalue = look.radii[k];
        routinekit::ClearSegments(layer, 1.5f, 0);
    }
}

}  // namespace

// Sheds one leaf on each even frame below 200, so a count that runs straight up from 0 yields 100
// primitives.
void CMorEffect::MapleLeaves() {
    RefreshFromOwner();
    // Comes before the frame test, so any change it makes to the counter already decides whether
    // this frame launches a leaf.
    routinekit::ApplyRestartMarker(*this);
    if (m_stateCnt >= 200 || m_stateCnt % 2 != 0) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, kLeafPrim);
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    // A draw of 0 gives 0.06 and a draw of 3 gives 0.15; the scale below likewise starts at 0.35.
    layer.size = (routinekit::RandomFloat(4) + 2.0f) * 0.03f;
    prim->m_scale = (routinekit::RandomFloat(6) + 35.0f) / 100.0f;
    // Leaves scatter 150 units to either side of the effect. RandomValues runs between the draws
    // for x and z, so moving it changes which random numbers each of them receives.
    routinekit::LayerPointA(layer).x = m_pos.x + routinekit::RandomFloat(300) - 150.0f;
    routinekit::RandomValues(layer, 0, 4);
    // y decreases upwards, so the leaf starts 200 units above the effect.
    routinekit::LayerPointA(layer).y = m_pos.y - 200.0f;
    routinekit::LayerPointA(layer).z = m_pos.z + routinekit::RandomFloat(300) - 150.0f;
    layer.bytes[0] = 1;
    prim->m_alpha = 200.0f;
    prim->SetActRes("이팩트\\단풍.act");
    prim->SetSprRes("이팩트\\단풍.spr");
    prim->SetAction(0, 36, 0);
    prim->FillTrail();
    // A leaf uses layer 0 alone. The others are switched off after FillTrail, so nothing it does
    // can leave them on.
    routinekit::LayersOffFrom(*prim, 1);
}

// Shows one animated sprite on the effect, launched on frame 0 only. The kind picks the sprite
// pair, the opacity and the way the animation is driven.
void CMorEffect::HoldSprite(int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, kHoldSpritePrim);
    if (prim == nullptr) return;
    prim->m_renderFlags |= kOwnSpriteColours;
    // There is a single launch, so the primitive gets the whole duration of the effect as its
    // lifetime.
    prim->m_lifeTime = m_duration;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.size = 0.0f;
    prim->m_scale = 1.0f;
    routinekit::LayerPointA(layer) = m_pos;
    // Lifts the kind 0 sprite by 7 units; kind 2 stays exactly at the effect.
    if (kind == 0) routinekit::LayerPointA(layer).y -= 7.0f;
    layer.bytes[4] = 1;
    if (kind == 2) {
        prim->m_alpha = 100.0f;
        prim->SetSprRes("이팩트\\cconfine.spr");
        prim->SetActRes("이팩트\\cconfine.act");
        prim->m_animDelay = 12;
        prim->m_animLoop = 0;
        // An assignment, unlike the or-ed render flags above: it replaces whatever m_flags held.
        prim->m_flags = CEffectPrim::kFlagHoldLastMotion;
    } else if (kind == 0) {
        prim->m_alpha = 200.0f;
        prim->SetSprRes("이팩트\\스톱.spr");
        prim->SetActRes("이팩트\\스톱.act");
        prim->m_animDelay = 4;
        prim->SetAction(0, 16, 0);
    }
    prim->FillTrail();
    routinekit::LayersOffFrom(*prim, 1);
}

// Launches a single primitive on frame 0 and fills every layer with a mote near the effect. Unlike
// the other users of LeafFillMoteLayer it gives its motes a horizontal drift and leaves blink at
// 0.
void CMorEffect::ThunderMotes() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LeafLaunchMotePrim(*this, "effect\\thunder_center.bmp", nullptr);
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        // Value initialisation zeroes the fields a routine does not set, here blink.
        LeafMoteLayerValues values{};
        // Start frames from -10 to -1 keep the motes from beginning together.
        values.frame = RandomBelow(10) - 10;
        values.radius = routinekit::RandomFloat(16) * 0.03f + 0.1f;
        values.point = LeafScatteredPoint(m_pos.x, m_pos.y, m_pos.z, 4);
        values.drift = routinekit::RandomFloat(10) * 0.01f;
        values.rise = routinekit::RandomFloat(40) * 0.01f + 0.2f;
        values.look = 10;
        LeafFillMoteLayer(layer, values);
    }
}

// Takes its textures and look from the kind alone; the texture name passed in is ignored. Kinds
// other than 1 and 2 get the pok textures with look 11.
void CMorEffect::ThunderBallSparks(const char* /*textureName*/, int32_t kind) {
    if (m_stateCnt != 0) return;
    const char* first = "effect\\pok1.tga";
    const char* second = "effect\\pok3.tga";
    uint8_t look = 11;
    if (kind == 1) {
        first = "effect\\thunder_ball_0002.bmp";
        second = "effect\\thunder_ball_0003.bmp";
        look = 1;
    } else if (kind == 2) {
        first = "effect\\meteo_comet_b.bmp";
        second = "effect\\meteo_comet_c.bmp";
        look = 7;
    }
    CEffectPrim* prim = LeafLaunchMotePrim(*this, first, second);
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        LeafMoteLayerValues values{};
        values.radius = routinekit::RandomFloat(10) * 0.08f + 1.2f;
        // The sparks gather around m_param, used here as a position, not around m_pos. That is why
        // the owner is not followed first.
        values.point = LeafScatteredPoint(m_param.x, m_param.y - 6.0f, m_param.z, 4);
        values.rise = routinekit::RandomFloat(20) * 0.01f + 0.1f;
        values.blink = 1;
        values.look = look;
        LeafFillMoteLayer(layer, values);
    }
}

// Launches a fresh primitive every fourth frame of an 81-frame window, which makes 21 launches:
// frames 0, 4 and so on to 80, or 40 to 120 for kind 2. As in ThunderBallSparks, the texture name
// is ignored.
void CMorEffect::PokMotes(const char* /*textureName*/, int32_t kind) {
    RefreshFromOwner();
    const int32_t first = kind == 2 ? 40 : 0;
    if (m_stateCnt < first || m_stateCnt > first + 80 || m_stateCnt % 4 != 0) return;
    uint8_t look = 11;
    if (kind == 1 || kind == 2) look = 1;
    if (kind == 3) look = 13;
    CEffectPrim* prim = LeafLaunchMotePrim(*this, "effect\\pok1.tga", "effect\\pok3.tga");
    if (prim == nullptr) return;
    for (PrimLayer& layer : prim->m_layer) {
        LeafMoteLayerValues values{};
        values.radius = routinekit::RandomFloat(10) * 0.1f + 2.0f;
        values.point = LeafScatteredPoint(m_pos.x, m_pos.y - 6.0f, m_pos.z, 5);
        values.rise = routinekit::RandomFloat(20) * 0.01f + 0.1f;
        values.blink = 1;
        values.look = look;
        LeafFillMoteLayer(layer, values);
    }
}

// Follows the player instead of the owner on every frame, also after the launch. Without a world
// or a player the effect keeps its last position.
void CMorEffect::PlayerPokMotes() {
    const CWorld* world = LiveWorld();
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    if (player != nullptr) m_pos = player->m_pos;
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kPlayerMotePrim, "effect\\pok1.tga");
    if (prim == nullptr) return;
    routinekit::AddTextures(*prim, {"effect\\pok3.tga", "effect\\pok2.tga"});
    // Shifts the start of the motes only. It happens on frame 0, and with a player present the
    // next frame overwrites m_pos again.
    m_pos.x -= 15.0f;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        // Gives -300 to -349, so the layers begin far below frame 0 and up to 49 frames apart.
        layer.frame = -300 - RandomBelow(50);
        layer.angle = static_cast<int16_t>(RandomBelow(360));
        routinekit::LayerPointB(layer) = m_pos;
        routinekit::LayerPointC(layer) = m_pos;
        routinekit::LayerPointD(layer) = m_pos;
        routinekit::LayerPointA(layer) = m_pos;
        layer.alpha = 0;
        layer.size = 2.0f;
        layer.bytes[0] = static_cast<uint8_t>(RandomBelow(5));
        layer.bytes[1] = 0;
        layer.bytes[3] = 0;
        // One of 0, 20, 40 or 60.
        layer.bytes[2] = static_cast<uint8_t>(RandomBelow(4) * 20);
        layer.fvalue = routinekit::RandomFloat(100) * 0.004f + 0.4f;
        layer.spin = static_cast<int16_t>(RandomBelow(360));
        layer.word = static_cast<int16_t>(RandomBelow(360));
    }
}

// The restart marker is applied before the frame test, as in MapleLeaves, so a counter it sets
// back to 0 brings the mark up again at once.
void CMorEffect::PoisonMark(int32_t kind) {
    RefreshFromOwner();
    routinekit::ApplyRestartMarker(*this);
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchOwnColourMark(*this, kPoisonMarkPrim, "effect\\poison_f.bmp");
    if (prim == nullptr) return;
    prim->m_layer[0].fvalue = 30.0f;
    // The primitive receives the kind as one byte, so only its low 8 bits survive.
    prim->m_layer[0].bytes[10] = static_cast<uint8_t>(kind);
}

void CMorEffect::FallingIcon(const char* textureName, int32_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kFallingIconPrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.fvalue = kind == 0 ? 12.0f : (kind == 4 ? 14.0f : 8.0f);
    layer.alpha = 0;
    // Point A leaves out m_pos here, whereas MapleLeaves and HoldSprite add it in.
    routinekit::LayerPointA(layer).x = 0.0f;
    routinekit::LayerPointA(layer).z = 0.0f;
    if (kind == 0) {
        routinekit::LayerPointA(layer).y = -115.0f;
    } else if (kind == 4) {
        // Only kind 4 varies its height: a draw of 0 starts at -115 and a draw of 55 at -170,
        // which is higher up.
        routinekit::LayerPointA(layer).y = -115.0f - routinekit::RandomFloat(56);
    } else {
        routinekit::LayerPointA(layer).y = -80.0f;
    }
    layer.angle = 0;
    layer.values[1] = 3.0f;
    layer.spin = static_cast<int16_t>(RandomBelow(360));
    layer.bytes[0] = 0;
    layer.bytes[2] = 7;
    // The potions (kinds 1..3) fall in a look of their own, tinted by kind.
    if (kind >= 1 && kind <= 3) {
        constexpr std::array<uint8_t, 3> kPotionTints{1, 3, 4};
        layer.bytes[2] = 9;
        // The range test above keeps the index within 0 to 2: kind 1 takes tint 1, kind 2 takes 3
        // and kind 3 takes 4.
        layer.bytes[3] = kPotionTints[static_cast<size_t>(kind - 1)];
    }
    layer.bytes[4] = static_cast<uint8_t>(kind);
    // The icon itself is in layer 0. The other three are switched on with alpha 0 and get no
    // further values here.
    for (size_t k = 1; k < 4; ++k) {
        prim->m_layer[k].state = 1;
        prim->m_layer[k].alpha = 0;
    }
}

void CMorEffect::FirePillarFlares(const char* textureName, int32_t /*value*/) {
    RefreshFromOwner();
    // One launch, 30 frames into the effect; a counter that skips 30 launches nothing.
    if (m_stateCnt != 30) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kFlarePrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.size = 1.0f;
        layer.fvalue = routinekit::RandomFloat(6) * 0.1f + 2.5f;
        layer.frame = 0;
        // Three flares, each with a heading, a tilt and a brightness.
        routinekit::LayerPointA(layer) = C3dVector{};
        // The flares sit four slots apart: heading and tilt are in values 0 and 2, then 4 and 6,
        // then 8 and 10. Their brightness is in 12, 13 and 14.
        layer.values[0] = routinekit::RandomFloat(360);
        layer.values[2] = routinekit::RandomFloat(180);
        layer.values[12] = 230.0f;
        routinekit::LayerPointB(layer) = C3dVector{};
        layer.values[4] = routinekit::RandomFloat(360);
        layer.values[6] = routinekit::RandomFloat(180);
        layer.values[13] = 230.0f;
        routinekit::LayerPointC(layer) = C3dVector{};
        layer.values[8] = routinekit::RandomFloat(360);
        layer.values[10] = routinekit::RandomFloat(180);
        layer.values[14] = 230.0f;
        layer.values[15] = routinekit::RandomFloat(3) + 1.0f;
    }
}

// Fills one quarter of a circle with puffs, starting at baseAngle, so a full burst takes four
// calls with bases 0, 90, 180 and 270. Mode 0 waits until frame 35; other modes fire on frame 0.
void CMorEffect::PeongBurst(const char* textureName, int32_t baseAngle, int32_t mode) {
    if (m_stateCnt != (mode == 0 ? 35 : 0)) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kPeongPrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.fvalue = routinekit::RandomFloat(11) * 0.2f + 2.5f;
        layer.alpha = 0;
        int32_t angle = baseAngle + RandomBelow(90);
        // A base of 300 with a draw of 80 gives 380, which becomes 20. One subtraction is enough
        // for bases up to 630.
        if (angle >= 360) angle -= 360;
        layer.frame = -RandomBelow(11);
        layer.word = static_cast<int16_t>(angle);
        layer.size = 0.03f;
        // Places the puff on a circle of radius 4 in the same direction as the heading kept in
        // layer.word.
        routinekit::LayerPointA(layer) = C3dVector{4.0f * CosDeg(angle), 0.0f, 4.0f * SinDeg(angle)};
        routinekit::LayerPointB(layer).y = -4.0f;
        routinekit::RandomValues(layer, 0, 4);
    }
}

// Fires once, on frame 35 for mode 0 and on frame 0 otherwise. Callers may therefore call it on
// every frame and repeat the call to get more motes.
void CMorEffect::WhiteMotes(const char* textureName, int32_t mode) {
    if (m_stateCnt != (mode == 0 ? 35 : 0)) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, kWhiteMotePrim, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    // Starts with the first four layers off, so mode 0 shows a single mote.
    routinekit::SetLayersOn(*prim, false, false, false, false);
    // Mode 0 fills one wider mote, mode 1 four smaller ones.
    const size_t layers = mode == 0 ? 1 : 4;
    for (size_t k = 0; k < layers; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        if (mode == 0) {
            layer.size = routinekit::RandomFloat(16) * 0.01f + 0.1f;
            layer.fvalue = routinekit::RandomFloat(11) * 0.1f + 3.0f;
        } else {
            layer.size = routinekit::RandomFloat(11) * 0.005f + 0.08f;
            layer.fvalue = routinekit::RandomFloat(11) * 0.05f + 2.0f;
        }
        // Start frames from -25 to 0 spread the motes over time.
        layer.frame = -RandomBelow(26);
        layer.alpha = 0;
        routinekit::LayerPointA(layer).y = -routinekit::RandomFloat(8);
        const int32_t angle = RandomBelow(360);
        const float reach = mode == 0 ? 2.5f : 3.5f;
        routinekit::LayerPointA(layer).x = reach * CosDeg(angle);
        routinekit::LayerPointA(layer).z = reach * SinDeg(angle);
        routinekit::RandomValues(layer, 0, 4);
        layer.bytes[0] = mode == 0 ? 1 : 2;
    }
}

void CMorEffect::FireworksSound() {
    if (m_stateCnt == 300) PlayListenerSound("effect\\폭죽.wav");
    // Goes back to 299, not 300: if the counter gains one before the next call, that call sees 300
    // and plays the sound again.
    if (m_stateCnt > 2300) m_stateCnt = 299;
}

// Builds the warp over three frames: the circle on frame 0, the rising rings on frame 1 and the
// cloud on frame 2. Kind 3 turns the rings red and raises the shared scale from 4 to 10.
void CMorEffect::WarpRings(int32_t kind) {
    const bool red = kind == 3;
    const float scale = red ? 10.0f : 4.0f;
    // Frame 0 is left out, so the circle is launched from the position the effect already has.
    if (m_stateCnt != 0) RefreshFromOwner();
    if (m_stateCnt == 0) {
        LeafLaunchWarpCircle(*this, {red ? "effect\\ring_red.tga" : "effect\\magic_violet.tga",
                                 scale,
                                 50.0f,
                                 1400,
                                 1,
                                 {4.0f, 3.0f, 2.0f}});
    } else if (m_stateCnt == 1) {
        routinekit::LaunchRisingRings(*this, red ? "effect\\ring_red.tga" : "effect\\ring_blue.tga", scale,
                                      red ? 20 : 10, 3111, static_cast<int16_t>(kind));
    } else if (m_stateCnt == 2) {
        LeafLaunchWarpCloud(*this, {scale, {1.5f, 3.5f, 5.5f, 7.5f}, {9.0f, 7.5f, 6.0f, 4.5f}, 0});
    }
}

// A variant of WarpRings with a higher circle, 80 against 50, wider radii and nothing on frame 1.
// The kind matters only for the fade frame.
void CMorEffect::WarpRingsLow(int32_t kind) {
    if (m_stateCnt != 0) RefreshFromOwner();
    if (m_stateCnt == 0) {
        const int16_t fadeFrame = kind == 1 ? int16_t{-1} : int16_t{1400};
        LeafLaunchWarpCircle(*this, {"effect\\magic_violet.tga", 4.0f, 80.0f, fadeFrame, 3, {7.0f, 5.5f, 4.0f}});
    } else if (m_stateCnt == 2) {
        LeafLaunchWarpCloud(*this, {4.0f, {2.5f, 5.0f, 7.5f, 10.0f}, {13.0f, 11.0f, 9.0f, 8.0f}, 3});
    }
}

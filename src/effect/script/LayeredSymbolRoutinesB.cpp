// More layered routines: counted spheres around the caster, slash and line
// fans aimed at the target, sprites that face the way the target lies on
// screen, rising glows, shock pulses, snow blasts, wedding sparkles, stacked
// rings, casting circles and the super flashes.
//
// Layer fields as named here: state (on), alpha, spin (arc), size (height),
// frame, angle, values (segment heights), bytes (segment kinds), word
// (tilt), fvalue (radius), point[0] (the layer point), point[1..3] (three
// auxiliary points).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

// Caps only the number of spheres launched. SetCountedSphere still gets the full count, so larger
// totals show through changed layer values and not through extra primitives.
constexpr int32_t kSpheresAtMost = 5;
// Same value as kSymbolSpriteFacingBit, but a different field: this bit goes into m_renderFlags,
// the other into m_flags, so the two constants are not interchangeable.
constexpr uint32_t kSymbolGroundRenderBit = 0x200;
constexpr uint32_t kSymbolSpriteFacingBit = 0x200;
constexpr const char* kSymbolBeginSpellSound = "effect\\EF_BeginSpell.wav";

// Gives whole degrees, 0 to 359, narrowed to the 16 bits that the layer's angle and spin are
// assigned from.
int16_t LayeredRandomDegree() { return static_cast<int16_t>(RandomBelow(360)); }

// A whole-degree heading brought back below 360 once.
int16_t SymbolWrapOnce(int32_t degrees) {
    // Only one turn is taken off: 360 becomes 0 and 559 becomes 199, but 720 would stay at 360 and
    // a negative value passes through unchanged. Callers must keep the sum from 0 to 719.
    return static_cast<int16_t>(degrees >= 360 ? degrees - 360 : degrees);
}

// The heading from the effect to the point a count or target arrived in.
int16_t SymbolHeadingAway(const CMorEffect& effect) {
    // The vector is the effect's position minus m_param on the ground plane, and height plays no
    // part. m_param must therefore still hold the target point when this is called.
    return AngleFromVector(effect.m_pos.x - effect.m_param.x, effect.m_pos.z - effect.m_param.z);
}

// The sprite and action files of `base` (a path without extension).
void SymbolSetSprite(CEffectPrim& prim, const char* base) {
    // `base` must not be null, because a std::string cannot be built from a null pointer.
    // DirectionalSprite tests the name first for every kind but 0, which always has one.
    const std::string path = base;
    prim.SetSprRes((path + ".spr").c_str());
    prim.SetActRes((path + ".act").c_str());
}

// The camera's turn about the vertical axis in whole degrees; 0 without a view.
int32_t SymbolCameraRotation() {
    // The view is looked up on each call, so the angle belongs to the moment the sprite is
    // launched. Without a view the target's heading alone decides the sprite's action.
    if (LiveView() == nullptr) return 0;
    return TruncateScriptValue(LiveView()->GetLongitude());
}

// The sprite of a directional sprite kind; null for a kind without one.
const char* DirectionalSpriteName(uint8_t kind) {
    switch (kind) {
        case 0:
            return "이팩트\\침투경_";
        case 1:
            return "이팩트\\wink";
        case 2:
            return "이팩트\\fvoice";
        case 12:
            return "이팩트\\헌드레드스피어";
        case 13:
            return "이팩트\\윈드커터";
        default:
            return nullptr;
    }
}

// The action of a directional sprite for the screen angle a (0..359) under
// which the target lies.
int32_t DirectionalSpriteAction(int32_t a) {
    // Each action covers a quarter turn, and the last return takes what is left, 0 to 89. A
    // negative angle would also land there, so the caller has to normalise first. For example, 200
    // gives action 0, 100 gives 1, 300 gives 3 and 40 gives 2.
    if (a >= 180 && a <= 269) return 0;
    if (a >= 90 && a <= 179) return 1;
    if (a >= 270) return 3;
    return 2;
}

// Kinds 10 to 13 have their own textures here and also take the separate branch at the end of
// SetCountedSphere, so a new kind in that range needs both places checked.
const char* CountedSphereTexture(uint8_t kind) {
    switch (kind) {
        case 4:
            return "effect\\RL_richs_coin_B\\rcoin1.bmp";
        case 10:
            return "effect\\fire-1.bmp";
        case 11:
            return "effect\\lightning-1.bmp";
        case 12:
            return "effect\\water-1.bmp";
        case 13:
            return "effect\\stone-1.bmp";
        default:
            return "effect\\thunder_center.bmp";
    }
}

// Layer 0 of sphere `index` for the count `total` (a float).
void SetCountedSphere(CEffectPrim& prim, uint8_t kind, int32_t index, float total) {
    PrimLayer& layer = prim.m_layer[0];
    // What is left of the count from this sphere on, including itself. With a total of 7, spheres
    // 0 to 4 see 7, 6, 5, 4 and 3, and the thresholds below turn that into larger steps for the
    // first spheres.
    const float remaining = total - static_cast<float>(index);
    if (kind == 1) {
        // This kind keeps the fixed spacing of 72 degrees, a fifth of a turn, for any count, and
        // its look does not change when the total passes five.
        layer.values[6] = static_cast<float>(72 * index);
        layer.values[7] = -14.0f;
        layer.fvalue = 1.3f;
        layer.values[10] = 1.0f;
        layer.bytes[0] = 0;
        return;
    }
    if (kind == 3 || kind == 4) {
        // Up to five spheres share the full circle evenly: a total of 4 puts sphere 1 at 90
        // degrees. Above five, exactly five are launched and the fixed 72 degrees closes the
        // circle. The division is reached only with a total of at least 1, since CountedSpheres
        // launches nothing below that.
        layer.values[6] =
            total <= 5.0f ? 360.0f * static_cast<float>(index) / total : static_cast<float>(72 * index);
        layer.values[7] = -15.0f;
        // The doubled value marks spheres with six or more remaining. With a total of 7 these are
        // spheres 0 and 1; from a total of 10 on it is all five.
        layer.fvalue = total > 5.0f && remaining >= 6.0f ? 2.0f : 1.0f;
        layer.values[10] = 0.0f;
        layer.bytes[0] = 1;
        return;
    }
    layer.values[6] = static_cast<float>(72 * index);
    layer.values[7] = -15.0f;
    layer.fvalue = 2.0f;
    layer.values[10] = 0.0f;
    layer.bytes[0] = 0;
    // More than five: the first spheres of a count stand for the larger steps.
    if (total > 10.0f) {
        // Above ten, the five spheres are split between 21 and 20. A total of 12 leaves 12, 11,
        // 10, 9 and 8, so spheres 0 and 1 get 21 and the rest 20; at 15 all five get 21.
        layer.bytes[0] = remaining >= 11.0f ? 21 : 20;
    } else if (total > 5.0f && remaining >= 6.0f) {
        // Between five and ten, a sphere not reached here keeps the 0 set above. A total of 8
        // gives 20 to spheres 0, 1 and 2 and leaves 0 on spheres 3 and 4.
        layer.bytes[0] = 20;
    }
    // This must come after the step selection, because it overwrites bytes[0] with the kind
    // itself. For these kinds a count above five therefore makes no difference to the layer.
    if (kind >= 10) {
        // The base angle is at most 288, so with a draw of up to 360 one subtraction is enough to
        // bring the sum back below a full turn.
        float angle = layer.values[6] + routinekit::RandomFloat(360);
        if (angle >= 360.0f) angle -= 360.0f;
        layer.values[6] = angle;
        layer.bytes[0] = kind;
        layer.fvalue = 6.0f;
    }
}

// The four random draws that shape one line of a line burst, by kind range.
void SetLineBurstLine(PrimLayer& layer, int16_t kind) {
    // The range also selects the base of bytes[0], to which a draw of 0 to 2 is added: kind 14
    // yields 10, 11 or 12, kind 21 yields 20, 21 or 22, and a kind below 10 yields 0, 1 or 2.
    if (kind >= 10 && kind <= 19) {
        layer.size = 0.5f + 0.1f * routinekit::RandomFloat(6);
        layer.values[2] = 40.0f + routinekit::RandomFloat(31);
        layer.bytes[0] = static_cast<uint8_t>(10 + RandomBelow(3));
        layer.values[3] = 1.0f + 0.1f * routinekit::RandomFloat(11);
    } else if (kind >= 20) {
        layer.size = 0.4f + 0.1f * routinekit::RandomFloat(4);
        layer.values[2] = 30.0f + routinekit::RandomFloat(31);
        layer.bytes[0] = static_cast<uint8_t>(20 + RandomBelow(3));
        layer.values[3] = 1.5f + 0.1f * routinekit::RandomFloat(21);
    } else {
        layer.size = 0.3f + 0.1f * routinekit::RandomFloat(4);
        layer.values[2] = 20.0f + routinekit::RandomFloat(31);
        layer.bytes[0] = static_cast<uint8_t>(RandomBelow(3));
        layer.values[3] = 1.5f + 0.1f * routinekit::RandomFloat(21);
    }
}

// Ring walls of a ring stack: height, start angle and radius per layer.
struct RingStackWall {
    float height;
    int16_t angle;
    float radius;
};

// RingStack indexes this table by layer number, so it needs at least as many entries as a
// primitive has layers. Each wall is 1 lower and 0.1 further in than the one before, and the start
// angles are a quarter turn apart.
constexpr std::array<RingStackWall, 4> kRingStackWalls{{
    {40.0f, 180, 8.0f},
    {39.0f, 270, 7.9f},
    {38.0f, 0, 7.8f},
    {37.0f, 90, 7.7f},
}};

}  // namespace

// Launches once, on frame 40, although the owner refresh runs on every call. The layers differ
// only in their spread: 15, 17.5, 20 and 22.5, positive for a nonzero `side` and negative for 0.
void CMorEffect::SlashFan(int32_t side) {
    RefreshFromOwner();
    if (m_stateCnt != 40) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 55);
    if (prim == nullptr) return;
    // The bit is added to whatever the launch set. The cast to unsigned and back keeps the bit
    // operation off a signed operand.
    prim->m_renderFlags =
        static_cast<int32_t>(static_cast<uint32_t>(prim->m_renderFlags) | kSymbolGroundRenderBit);
    prim->m_lifeTime = m_duration;
    prim->AddTexture("effect\\slash01.tga");
    // Smaller y is higher, so this lifts the effect's own position by 9. It comes after the null
    // test, so a failed launch leaves the position alone.
    m_pos.y -= 9.0f;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    const int32_t heading = HeadingToTarget();
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        const float spread = 15.0f + 2.5f * static_cast<float>(k);
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = 100.0f;
        layer.size = 1.0f;
        layer.values[0] = side != 0 ? spread : -spread;
        layer.word = static_cast<int16_t>(heading > 359 ? heading - 360 : heading);
        layer.alpha = 0;
    }
}

// `kind` carries two choices: its range picks the texture and the random shape of the lines, and
// its last digit picks the side. Kind 21, for instance, uses line3y.tga, the shape values for 20
// and up, and the positive side.
void CMorEffect::LineBurst(int16_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim =
        routinekit::LaunchStandard(*this, 56, kind > 9 ? "effect\\line3y.tga" : "effect\\line3.tga");
    if (prim == nullptr) return;
    // Assigned and not combined, so flags set by the launch are replaced. 513 is 0x201 and so
    // already contains kSymbolGroundRenderBit.
    prim->m_renderFlags = 513;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    // The last digit opens the fan to one side (0), the other (1) or neither.
    const int32_t side = kind % 10;
    const auto heading = static_cast<int16_t>(HeadingToTarget());
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = 100.0f;
        // With a last digit other than 0 or 1 neither test applies, and values[0] keeps what it
        // held after the launch.
        if (side == 0) layer.values[0] = -15.0f - routinekit::RandomFloat(11);
        if (side == 1) layer.values[0] = 15.0f + routinekit::RandomFloat(11);
        layer.values[1] = routinekit::RandomFloat(200);
        SetLineBurstLine(layer, kind);
        layer.word = heading;
        layer.alpha = 0;
    }
}

void CMorEffect::ShockwaveCross(int16_t startAngle) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 54, "effect\\shockwave_c.bmp");
    if (prim == nullptr) return;
    m_pos.y -= 9.0f;
    // Four shock waves crossing at right angles.
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = 100.0f;
        // A start angle of 45 gives 45, 135, 225 and 315. The sum is not wrapped, so a start from
        // 0 to 89 is what keeps all four headings below 360.
        layer.word = static_cast<int16_t>(startAngle + 90 * static_cast<int32_t>(k));
        layer.alpha = 0;
    }
}

// A sprite kind missing from DirectionalSpriteName still launches the primitive, but gets no
// sprite files, animation delay or scale here. The sound of kind 0 is started before the launch
// and so plays even when no primitive is available.
void CMorEffect::DirectionalSprite(uint8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    if (kind == 0) PlayScriptSound("effect\\mon_침투경.wav");
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 46);
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.size = 0.0f;
    layer.point[2] = m_param;
    const char* sprite = DirectionalSpriteName(kind);
    if (kind == 0) {
        // Kind 0 is set up apart from the others: it gets its own alpha, a shorter delay and a
        // larger scale, and leaves the loop setting and the facing bit untouched.
        prim->m_alpha = 200.0f;
        SymbolSetSprite(*prim, sprite);
        prim->m_animDelay = 2;
        prim->m_scale = 2.5f;
    } else if (sprite != nullptr) {
        SymbolSetSprite(*prim, sprite);
        prim->m_animDelay = 6;
        prim->m_scale = 1.0f;
        prim->m_animLoop = 0;
        prim->m_flags |= kSymbolSpriteFacingBit;
    }
    // The sprite's action shows the side from which the screen sees the target.
    int32_t a = (SymbolCameraRotation() + SymbolHeadingAway(*this)) % 360;
    // The remainder keeps the sign of the dividend in C++, so a sum of -30 stays -30 and becomes
    // 330 here, which selects action 3. A camera at 300 with a heading of 100 gives 40 and action
    // 2.
    if (a < 0) a += 360;
    prim->m_renderFlags =
        static_cast<int32_t>(static_cast<uint32_t>(prim->m_renderFlags) | kSymbolGroundRenderBit);
    prim->SetAction(DirectionalSpriteAction(a), 16, 1);
    prim->FillTrail();
    routinekit::SetLayersOn(*prim, true, false, false, false);
}

void CMorEffect::CountedSpheres(uint8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // The count arrives in the target's x.
    const float total = m_param.x;
    // The fraction is dropped for the loop, while `total` stays an uncapped float for the layout.
    // A total of 7 thus launches five spheres that still know the count was 7, and a total below 1
    // launches none.
    int32_t count = TruncateScriptValue(total);
    if (count > kSpheresAtMost) count = kSpheresAtMost;
    for (int32_t i = 0; i < count; ++i) {
        CEffectPrim* prim = routinekit::LaunchStandard(*this, 32, nullptr);
        // Ends the whole routine, not just this sphere. Spheres launched earlier in the loop stay,
        // so fewer than the count may appear.
        if (prim == nullptr) return;
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        // These six draws fill values 0 to 5. SetCountedSphere then writes 6, 7 and 10, and entry
        // 8 is drawn afterwards, so the writes do not overlap.
        for (size_t v = 0; v < 6; ++v) layer.values[v] = routinekit::RandomFloat(360);
        SetCountedSphere(*prim, kind, i, total);
        layer.values[8] = routinekit::RandomFloat(360);
        layer.alpha = 0;
        layer.frame = 0;
        prim->AddTexture(CountedSphereTexture(kind));
    }
}

// Keeps launching for as long as the effect runs, one primitive on each even frame, while the
// sound is tied to frame 0 alone. Each glow draws its own heading, distance, speed and size.
void CMorEffect::RisingGlow(uint8_t kind) {
    constexpr int32_t kGlowLife = 50;
    constexpr float kGlowAlpha = 60.0f;
    routinekit::ProjectOwnerToScreen(*this);
    RefreshFromOwner();
    if (m_stateCnt == 0) PlayScriptSound(kind == 3 ? "effect\\소울 체인지.wav" : "effect\\EF_IncAgility.wav");
    if (m_stateCnt % 2 != 0) return;
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 16);
    if (prim == nullptr) return;
    prim->m_lifeTime = kGlowLife;
    // A glow a little way out from the owner at a random heading, lying flat.
    routinekit::SetYaw(*prim, routinekit::RandomFloat(360));
    // The matrix serves twice. It first holds the yaw that swings the offset round the owner, and
    // is then set for the flat pose, so the position must be worked out before the MakeRotateX
    // call.
    prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, 2.0f + routinekit::RandomFloat(7)});
    prim->m_matrix.MakeRotateX(DegToRad(90));
    if (kind >= 2) {
        prim->m_speed = (40.0f + routinekit::RandomFloat(50)) / 100.0f;
        prim->m_width = (40.0f + routinekit::RandomFloat(100)) / 10.0f;
        prim->m_height = 0.1f + 0.05f * routinekit::RandomFloat(6);
    } else {
        prim->m_speed = (20.0f + routinekit::RandomFloat(50)) / 100.0f;
        prim->m_width = (20.0f + routinekit::RandomFloat(100)) / 10.0f;
        prim->m_height = 0.1f + 0.1f * routinekit::RandomFloat(4);
    }
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = kGlowAlpha;
    // A twentieth of the maximum per step: 60 / 20 = 3, so the glow reaches full alpha after 20
    // steps. Fading starts at 50 - 20 = 30, which leaves a stretch at full strength between the
    // two.
    prim->m_alphaSpeed = prim->m_alphaMax / 20.0f;
    prim->m_fadeOutFrame = prim->m_lifeTime - 20;
    prim->AddTexture("effect\\ac_center2.tga");
}

// The frame test comes before the refresh, so unlike most routines here this one does not take the
// owner's position again on later frames.
void CMorEffect::UpperAlphaColumns(const char* textureName, uint8_t kind) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 129, textureName);
    if (prim == nullptr) return;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    // Three columns from the effect up to a point 40 above it.
    m_param = C3dVector{m_pos.x, m_pos.y - 40.0f, m_pos.z};
    for (size_t k = 0; k < 3; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.alpha = 30;
        layer.fvalue = 0.0f;
        // The sizes are 3.0, 3.5 and 4.0 and the angles 0, 25 and 50, so the columns do not
        // coincide. The fourth layer is not set up.
        layer.size = 3.0f + 0.5f * static_cast<float>(k);
        layer.values[0] = layer.size;
        layer.angle = static_cast<int16_t>(25 * k);
        layer.point[1] = m_pos;
        layer.point[3] = m_param;
        layer.bytes[0] = kind;
    }
}

void CMorEffect::ShockPulse(const char* textureName, int8_t value) {
    RefreshFromOwner();
    // The reset has to precede the frame test below: a counter at the marker becomes 0 and so
    // launches the first pulse in the same call, with the second following at frame 10. The
    // duration is made endless at the same time.
    if (m_stateCnt >= routinekit::kRestartMarkerFrame) {
        m_stateCnt = 0;
        m_duration = routinekit::kEndlessDuration;
    }
    // Two pulses, on frame 0 and on frame 10.
    if (m_stateCnt != 0 && m_stateCnt != 10) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 132, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 1.0f;
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = LayeredRandomDegree();
        layer.size = 10.0f;
        layer.angle = LayeredRandomDegree();
        layer.alpha = 200;
        // The layer's own number, 0 to 3, is the one value here that tells the layers of a pulse
        // apart in a fixed way; spin and angle are random.
        layer.values[3] = static_cast<float>(k);
        layer.values[4] = 10.0f;
        layer.values[5] = static_cast<float>(value);
    }
}

void CMorEffect::SnowBlast(uint8_t value) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 134, nullptr);
    if (prim == nullptr) return;
    routinekit::AddTextures(*prim, {"effect\\E9_snow.tga", "effect\\E9_snow01.tga", "effect\\E9_snow02.tga",
                                    "effect\\E9_snow03.tga"});
    prim->m_scale = 0.0f;
    // The snow bursts at the target and flies back roughly toward the effect.
    prim->m_offset = m_param;
    for (PrimLayer& layer : prim->m_layer) {
        layer.state = 1;
        layer.frame = 0;
        layer.fvalue = 2.5f + 0.08f * routinekit::RandomFloat(21);
        // The height comes from the effect and not from the target: 12 above m_pos. It is copied
        // into point[0].y further down, so this line must stay ahead of that copy.
        layer.point[2].y = m_pos.y - 12.0f;
        // Draws 0 to 3, matching the four textures added above. Changing the number of textures
        // means changing this bound too.
        layer.bytes[2] = static_cast<uint8_t>(RandomBelow(4));
        layer.values[10] = 0.0f;
        layer.spin = LayeredRandomDegree();
        layer.values[8] = 0.0f;
        layer.alpha = 0;
        // Adds 160 to 200 degrees, a spread of 20 to either side of the opposite heading. A
        // heading of 250 with a draw of 20 gives 430, wrapped to 70. The largest sum from a
        // heading below 360 is 559, so wrapping once is enough.
        layer.word = SymbolWrapOnce(SymbolHeadingAway(*this) + 160 + RandomBelow(41));
        layer.point[0].x = m_param.x;
        layer.point[0].z = m_param.z;
        layer.point[0].y = layer.point[2].y;
        layer.angle = LayeredRandomDegree();
        layer.bytes[0] = 3;
        layer.bytes[4] = value;
        // Subtracting a draw of 0 to 20 gives 40 to 60, so the result always fits the byte.
        layer.bytes[5] = static_cast<uint8_t>(60 - RandomBelow(21));
    }
}

void CMorEffect::WeddingSparkles(const char* textureName, uint8_t silent) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // Started before the launch, so the sound does not depend on a primitive being available. Any
    // nonzero `silent` suppresses it.
    if (silent == 0) PlayScriptSound("effect\\wedding.wav");
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 78, textureName);
    if (prim == nullptr) return;
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        layer.frame = 0;
        layer.size = 0.3f + 0.01f * routinekit::RandomFloat(31);
        layer.angle = LayeredRandomDegree();
        // The layers get 0, 45, 90 and 135, a fixed spacing in contrast to the random angle above.
        layer.word = static_cast<int16_t>(45 * k);
        layer.alpha = 0;
        for (size_t v = 0; v < 3; ++v) layer.values[v] = routinekit::RandomFloat(360);
        // Subtracting 50 centres the draw on zero, so the sparkles scatter to both sides in x and
        // z. The y value is negative and therefore overhead: a draw of 20 puts a sparkle at -130.
        layer.point[0].x = routinekit::RandomFloat(101) - 50.0f;
        layer.point[0].y = -110.0f - routinekit::RandomFloat(50);
        layer.point[0].z = routinekit::RandomFloat(101) - 50.0f;
        layer.fvalue = 0.25f + 0.01f * routinekit::RandomFloat(26);
        layer.spin = 0;
    }
}

void CMorEffect::RedCastingCircles(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound(kSymbolBeginSpellSound);
    // The two calls differ only in their first argument. BlackCastingCircles makes the same pair
    // with its own texture and 6 in place of 3 as the last argument.
    CastingCircle(45, textureName, 3);
    CastingCircle(25, textureName, 3);
}

void CMorEffect::RingStack(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 24, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        // Unchecked access that relies on the primitive having no more layers than the table has
        // walls, four in both cases.
        const RingStackWall& wall = kRingStackWalls[k];
        layer.state = 1;
        layer.frame = 0;
        layer.spin = 360;
        layer.alpha = 0;
        layer.word = 90;
        layer.point[0].y = 0.0f;
        routinekit::ClearSegments(layer);
        layer.size = wall.height;
        layer.angle = wall.angle;
        layer.fvalue = wall.radius;
    }
}

// Unlike RedCastingCircles, this one can be asked to stay quiet; the circles are drawn either way.
void CMorEffect::BlackCastingCircles(uint8_t silent) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    if (silent == 0) PlayScriptSound(kSymbolBeginSpellSound);
    CastingCircle(45, "effect\\ring_black.tga", 6);
    CastingCircle(25, "effect\\ring_black.tga", 6);
}

void CMorEffect::DemonstrationSprite() {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 51);
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    PrimLayer& layer = prim->m_layer[0];
    layer.state = 1;
    layer.frame = 0;
    layer.size = 0.0f;
    prim->m_scale = 1.2f;
    // Anchored at the effect itself, raised by 1, whereas DirectionalSprite puts the target into
    // the same point.
    layer.point[2] = C3dVector{m_pos.x, m_pos.y - 1.0f, m_pos.z};
    layer.bytes[4] = 0;
    prim->m_alpha = 200.0f;
    SymbolSetSprite(*prim, "이팩트\\데몬스트레이션");
    prim->m_animDelay = 4;
    prim->SetAction(0, 16, 0);
    prim->FillTrail();
    routinekit::SetLayersOn(*prim, true, false, false, false);
}

void CMorEffect::SuperLayers(int8_t layers, uint8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 99, nullptr);
    if (prim == nullptr) return;
    routinekit::AddTextures(*prim, {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp",
                                    "effect\\super4.bmp", "effect\\super5.bmp"});
    prim->m_scale = 0.0f;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    // A primitive has four layers: a larger count fills them all.
    const size_t count = layers <= 0 ? 0 : std::min(static_cast<size_t>(layers), prim->m_layer.size());
    for (size_t k = 0; k < count; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.frame = 0;
        layer.state = 1;
        layer.fvalue = 2.0f;
        layer.point[2].y = -routinekit::RandomFloat(10);
        // Four flashes per layer: size, reach, spin and start angle; the
        // first three also get a height of their own (the fourth's is point[2].y).
        const std::array<float*, 3> heights{&layer.point[0].y, &layer.point[3].y, &layer.point[1].y};
        // Each flash owns four consecutive entries, so flash 2 uses values 8 to 11 and the last
        // one ends at 15. The second entry grows by 40 per flash: 40, 80, 120 and 160.
        for (size_t g = 0; g < 4; ++g) {
            layer.values[4 * g] = 10.0f;
            layer.values[4 * g + 1] = 40.0f * static_cast<float>(g + 1);
            layer.values[4 * g + 2] = routinekit::RandomFloat(5);
            layer.values[4 * g + 3] = routinekit::RandomFloat(360);
            // The guard keeps the index inside the three-entry table; the fourth flash's height
            // was already drawn before this loop. The minus sign turns the draw into a rise, since
            // smaller y is higher.
            if (g < 3) *heights[g] = -routinekit::RandomFloat(10);
        }
        layer.bytes[4] = kind;
    }
}

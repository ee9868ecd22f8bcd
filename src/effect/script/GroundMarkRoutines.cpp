/*
 * Launches the prims of effects that mark the ground or stand around their owner: walls, bars,
 * rings, marks and flashes. Each routine is called with m_stateCnt as its clock and does its
 * launches on frame 0, with one further launch on frame 5 in BlueRingBurst. LaunchGroundPrim
 * creates the prim and records it in m_lastPrim, then the routine writes size, motion and fade
 * into the returned prim. GlassWall, LockOn and KingsGrace also have work on later frames, such as
 * stepping a clip or following the owner. A launch may give null, so each routine checks the prim
 * before it writes to it.
 */
#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "resource/C3dAttr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kGroundRingPrim = 12;
constexpr int32_t kGroundConePrim = 13;
constexpr int32_t kGroundSquarePrim = 14;
constexpr int32_t kGroundQuadPrim = 15;
constexpr int32_t kBreathingGlowPrim = 171;
// Used both as the effect's duration and as each bar's lifetime, so that they run out together.
// The literal 9964 in LaunchGroundBars is this value less 35 and has to change with it.
constexpr int32_t kBarsLifeTime = 9999;

// The facing frame: a rotation about Y by `facing` degrees.
C3dMatrix GroundFacingFrame(int32_t facing) {
    C3dMatrix frame;
    frame.MakeRotateY(DegToRad(facing));
    return frame;
}

// A launch at the effect with `textureName` as the only texture; null when
// nothing could be launched.
CEffectPrim* LaunchGroundPrim(CMorEffect& effect, int32_t primId, const char* textureName) {
    CEffectPrim* prim = effect.LaunchPrim(primId, 0.0f, 0.0f, 0.0f);
    // Stored before the null test, so a failed launch also replaces the previous m_lastPrim with
    // null.
    effect.m_lastPrim = prim;
    if (prim != nullptr) prim->AddTexture(textureName);
    return prim;
}

// The rotation matrix of a ring: about X by its pitch, then about Y by its yaw.
void SetGroundRingMatrix(CEffectPrim& prim) {
    // Reads m_pitch and m_yaw once, at the call. A caller that wants its own angles in the matrix
    // must set them first, as BlueRingBurst does with the yaw.
    prim.m_matrix.MakeRotateX(DegToRad(static_cast<int32_t>(prim.m_pitch)));
    prim.m_matrix.AppendRotateY(DegToRad(static_cast<int32_t>(prim.m_yaw)));
}

// The bars of GreenBars and VioletBars: four upright quads `distance` from
// the owner, the effect kept for 9999 frames.
struct GroundBarsLook {
    float distance;
    float width;
    bool fadeIn;
    const char* texture;
};

// Works on frame 0 and does nothing afterwards. A failed launch ends the whole routine and leaves
// the bars made so far in place.
void LaunchGroundBars(CMorEffect& effect, const GroundBarsLook& look) {
    if (effect.m_stateCnt != 0) return;
    effect.m_duration = kBarsLifeTime;
    const int32_t facing = effect.GroundFacingAngle();
    const C3dMatrix frame = GroundFacingFrame(facing);
    // The two loops give the points (0, d), (d, 0), (0, -d) and (-d, 0) in x and z, written here
    // as z-axis and x-axis pairs, one bar on each side of the owner. The frame then turns all four
    // with the owner's facing.
    for (const float side : {1.0f, -1.0f}) {
        for (int32_t quad = 0; quad < 2; ++quad) {
            CEffectPrim* prim = LaunchGroundPrim(effect, kGroundQuadPrim, look.texture);
            if (prim == nullptr) return;
            prim->m_lifeTime = kBarsLifeTime;
            prim->m_colorCount = 1;
            prim->m_flags = 40;
            prim->m_period2 = 50;
            const C3dVector point = quad == 0 ? C3dVector{0.0f, 0.0f, look.distance * side}
                                              : C3dVector{look.distance * side, 0.0f, 0.0f};
            prim->m_relPos = frame.TransformPoint(point);
            // Bars on the z axis stand at a right angle to those on the x axis, so the four
            // enclose the owner. The sum is not wrapped: a facing of 300 gives a yaw of 390.
            prim->m_yaw = static_cast<float>(quad == 0 ? facing + 90 : facing);
            prim->m_width = look.width;
            prim->m_height = 15.0f;
            prim->m_heightSpeed = 0.25f;
            if (look.fadeIn) {
                prim->m_alpha = 0.0f;
                prim->m_alphaMax = 180.0f;
                // From 0 to 180 in steps of 30 takes 6 frames.
                prim->m_alphaSpeed = 30.0f;
                prim->m_fadeOutFrame = prim->m_lifeTime - 35;
            } else {
                prim->m_alpha = 180.0f;
                prim->m_fadeOutFrame = 9964;
            }
        }
    }
}

// The ground height under (x, z), or `fallback` on a world without ground.
float GroundHeightOr(float x, float z, float fallback) {
    const CWorld* world = LiveWorld();
    const C3dAttr* ground = world != nullptr ? world->GetAttr() : nullptr;
    return ground != nullptr ? ground->GetHeight(x, z) : fallback;
}

void SetGroundFlashColor(CEffectPrim& prim, int32_t red, int32_t green, int32_t blue) {
    prim.m_red = red;
    prim.m_green = green;
    prim.m_blue = blue;
}

}  // namespace

// Turns the owner's rotation into a whole angle that the launches use as a yaw. A rotation of 270
// gives -90 and then 270, while a rotation of 90 gives 90 directly. Without an owner the result is
// 180. A single addition of 360 is enough for rotations from 0 to 360.
int32_t CMorEffect::GroundFacingAngle() const {
    const float rotation = m_owner != nullptr ? m_owner->m_rotation : 0.0f;
    int32_t facing = static_cast<int32_t>(180.0f - rotation);
    if (facing < 0) facing += 360;
    return facing;
}

bool CMorEffect::GlassWall() {
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\EF_GlassWall.wav");
        const int32_t facing = GroundFacingAngle();
        const C3dMatrix frame = GroundFacingFrame(facing);
        for (const float side : {1.0f, -1.0f}) {
            for (int32_t quad = 0; quad < 2; ++quad) {
                CEffectPrim* prim = LaunchGroundPrim(*this, kGroundQuadPrim, "effect\\ring_blue.tga");
                // Leaves the inner loop only, so the panels of the other side are still tried.
                if (prim == nullptr) break;
                prim->m_lifeTime = m_duration;
                prim->m_flags = 40;
                prim->m_period2 = 50;
                prim->m_height = 40.0f;
                prim->m_heightSpeed = 0.25f;
                prim->m_alpha = 0.0f;
                prim->m_alphaMax = 180.0f;
                // Fades in over 6 frames at 30 per frame, matching the 6 frames that
                // m_fadeOutFrame leaves for the way out.
                prim->m_alphaSpeed = prim->m_alphaMax / 6.0f;
                prim->m_fadeOutFrame = prim->m_lifeTime - 6;
                // The two pairs swap their numbers: panels 2.6 away are 3.0 wide, and panels 3.0
                // away are 2.6 wide. Change an offset and the other pair's width together to keep
                // the wall's proportions.
                if (quad == 0) {
                    prim->m_relPos = frame.TransformPoint(C3dVector{0.0f, 0.0f, 2.6f * side});
                    prim->m_yaw = static_cast<float>(facing + 90);
                    prim->m_width = 3.0f;
                } else {
                    prim->m_relPos = frame.TransformPoint(C3dVector{3.0f * side, 0.0f, 0.0f});
                    prim->m_yaw = static_cast<float>(facing);
                    prim->m_width = 2.6f;
                }
            }
        }
    }
    // The effect's ".str" clip steps along; its result is not used.
    StepClipRaised();
    // False exactly on the frame that equals m_duration, true on the others.
    return m_stateCnt != m_duration;
}

// Bars close to the owner that start at full alpha 180, with no fade-in.
void CMorEffect::GreenBars() { LaunchGroundBars(*this, {2.5f, 2.5f, false, "effect\\magic_green.tga"}); }

// Twice the distance and width of GreenBars, and these fade in.
void CMorEffect::VioletBars() { LaunchGroundBars(*this, {5.0f, 5.0f, true, "effect\\magic_violet.tga"}); }

// Two cones launched 5 frames apart, plus one ring that belongs to the first launch.
void CMorEffect::BlueRingBurst() {
    if (m_stateCnt != 0 && m_stateCnt != 5) return;
    const int32_t burstFrame = m_stateCnt;
    CEffectPrim* cone = LaunchGroundPrim(*this, kGroundConePrim, "effect\\ring_blue.tga");
    if (cone != nullptr) {
        // The later cone lives shorter so that both end together: frame 0 gives 20 frames, frame 5
        // gives 15. The same offset turns the second cone by a further 100 degrees and lowers its
        // alpha from 240 to 205.
        cone->m_lifeTime = 20 - burstFrame;
        cone->m_yaw = static_cast<float>(GroundFacingAngle() + 20 * burstFrame);
        SetGroundRingMatrix(*cone);
        cone->m_topRadius = 8.0f;
        cone->m_topRadiusSpeed = 0.5f;
        cone->m_topRadiusAccel = -0.03f;
        cone->m_baseRadius = 3.0f;
        cone->m_baseRadiusSpeed = 0.5f;
        cone->m_baseRadiusAccel = -0.03f;
        cone->m_height = 3.5f;
        cone->m_alpha = static_cast<float>(240 - 7 * burstFrame);
        // The integer halving rounds the start of the fade up: a life of 20 gives 10, a life of 15
        // gives 8.
        cone->m_fadeOutFrame = cone->m_lifeTime - cone->m_lifeTime / 2;
    }
    if (burstFrame != 0) return;
    CEffectPrim* ring = LaunchGroundPrim(*this, kGroundRingPrim, "effect\\ring_yellow.tga");
    if (ring == nullptr) return;
    ring->m_lifeTime = 50;
    ring->m_renderFlags |= 0x200;
    ring->m_pitch = 90.0f;
    ring->m_radius = 8.0f;
    ring->m_radiusSpeed = 0.7f;
    ring->m_radiusAccel = -0.7f / 30.0f;
    ring->m_baseRadius = 5.0f;
    ring->m_changeFrame = 20;
    ring->m_chgSpeed = 0.08f;
    ring->m_chgSpeedAccel = 0.0f;
    ring->m_alpha = 45.0f;
    ring->m_fadeOutFrame = 35;
    ring->FillTrail();
}

// Two cones that turn in opposite directions for 55 frames. If the first launch fails, the second
// is not tried.
void CMorEffect::BlueRings() {
    if (m_stateCnt != 0) return;
    CEffectPrim* inner = LaunchGroundPrim(*this, kGroundConePrim, "effect\\ring_blue.tga");
    if (inner == nullptr) return;
    inner->m_lifeTime = 55;
    SetGroundRingMatrix(*inner);
    inner->m_speedAccel = -0.00007f;
    inner->m_yawSpeed = -10.0f;
    inner->m_topRadius = 6.0f;
    inner->m_topRadiusSpeed = 0.08f;
    inner->m_baseRadius = 5.0f;
    inner->m_height = 6.5f;
    // Over 55 frames this takes 5.5 off the height of 6.5, so the cone stays about 1 high at its
    // end.
    inner->m_heightSpeed = -0.1f;
    inner->m_alpha = 5.0f;
    inner->m_alphaMax = 245.0f;
    inner->m_alphaSpeed = 10.0f;
    inner->m_fadeOutFrame = 44;

    CEffectPrim* rising = LaunchGroundPrim(*this, kGroundConePrim, "effect\\ring_blue.tga");
    if (rising == nullptr) return;
    rising->m_lifeTime = 55;
    rising->m_segAngle = 45.0f;
    rising->m_yawSpeed = 10.0f;
    rising->m_topRadius = 4.5f;
    rising->m_baseRadius = 4.5f;
    rising->m_heightSpeed = 2.5f;
    // Chosen so that the growth of 2.5 per frame reaches zero halfway, at frame 27.5, and then
    // reverses. The cone rises and sinks back to about its starting height within its 55 frames.
    rising->m_heightAccel = -2.0f * 2.5f / 55.0f;
    rising->m_alpha = 160.0f;
    rising->m_fadeOutFrame = 37;
}

// Three nested cones that last as long as the effect. Variant 0 uses the red texture and any other
// value the white one.
void CMorEffect::FlameRings(uint8_t variant) {
    if (m_stateCnt != 0) return;
    const char* textureName = variant == 0 ? "effect\\magic_red.tga" : "effect\\ring_white.tga";
    for (int32_t i = 0; i < 3; ++i) {
        CEffectPrim* prim = LaunchGroundPrim(*this, kGroundConePrim, textureName);
        if (prim == nullptr) return;
        const auto step = static_cast<float>(i);
        prim->m_lifeTime = m_duration;
        prim->m_yawSpeed = -3.0f;
        prim->m_topRadius = 4.0f + step;
        prim->m_baseRadius = 2.5f + step;
        // The outer the cone, the lower it is: steps 0, 1 and 2 give heights 27.5, 15.5 and 7.5,
        // while the top radius grows through 4, 5 and 6.
        prim->m_height = (4.0f - step) * (6.0f - 2.0f * step) + 1.0f + 2.5f;
        prim->m_rollSpeed = -0.5f;
        prim->m_alpha = 240.0f;
    }
}

void CMorEffect::Curse() {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchGroundPrim(*this, kGroundQuadPrim, "effect\\curse.bmp");
    if (prim == nullptr) return;
    // Sets the lifetime of the prim alone; the effect's m_duration keeps its value, unlike in
    // LaunchGroundBars.
    prim->m_lifeTime = 9999;
    prim->m_yaw = 0.0f;
    prim->m_yawSpeed = 4.5f;
    prim->m_relPos.y = -30.0f;
    prim->m_width = 4.0f;
    prim->m_height = 4.0f;
}

void CMorEffect::FireIvy() {
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\wizard_fire_ivy.wav");
    CEffectPrim* prim = LaunchGroundPrim(*this, kGroundQuadPrim, "effect\\fire_ivy.bmp");
    if (prim == nullptr) return;
    // Must be set before the rise is worked out, since that divides by it. A duration of 50 gives
    // -0.5 per frame, 25 units in all.
    prim->m_lifeTime = m_duration;
    prim->m_flags = 0x140;
    prim->m_renderFlags |= 2;
    prim->m_width = 3.5f;
    prim->m_height = 3.5f;
    // An effect without frames has no rise to spread over them.
    prim->m_velocity.y = prim->m_lifeTime > 0 ? -25.0f / static_cast<float>(prim->m_lifeTime) : 0.0f;
    prim->m_relPos.y = -5.0f;
}

void CMorEffect::LockOn() {
    if (m_owner != nullptr) m_pos = m_owner->m_pos;
    if (m_stateCnt == 0) {
        // Two equal squares turned 45 degrees against each other, which together form an
        // eight-pointed mark.
        for (const float yaw : {0.0f, 45.0f}) {
            CEffectPrim* prim = LaunchGroundPrim(*this, kGroundQuadPrim, "effect\\LockOn128.tga");
            if (prim == nullptr) break;
            prim->m_yaw = yaw;
            prim->m_lifeTime = m_duration;
            prim->m_flags |= 0x800;
            prim->m_yawSpeed = 4.5f;
            prim->m_roll = 90.0f;
            prim->m_width = 30.0f;
            prim->m_height = 30.0f;
            // Shrinks from 30 by 1 per frame, so the mark is down to 10 at frame 20, where the
            // zero m_chg values are meant to hold it.
            prim->m_widthSpeed = -1.0f;
            prim->m_heightSpeed = -1.0f;
            prim->m_changeFrame = 20;
            prim->m_chgWidthSpeed = 0.0f;
            prim->m_chgHeightSpeed = 0.0f;
            prim->m_chgWidthAccel = 0.0f;
            prim->m_chgHeightAccel = 0.0f;
            prim->m_red = 250;
            prim->m_green = 150;
            prim->m_blue = 150;
            prim->m_colorDelay = 20;
            // Green and blue start at 150, so ten steps of -15 use them up and leave the red.
            prim->m_greenSpeed = -15;
            prim->m_blueSpeed = -15;
        }
    }
    // Runs on every frame, after m_pos has been taken from the owner, because x and z select the
    // ground height. The mark sits at the ground height less 2. The 2 added to the fallback
    // cancels the subtraction, so without ground y stays put instead of drifting by 2 each frame.
    m_pos.y = GroundHeightOr(m_pos.x, m_pos.z, m_pos.y + 2.0f) - 2.0f;
}

// Follows the owner on every frame and returns true throughout, so the result does not end the
// effect.
bool CMorEffect::KingsGrace() {
    if (m_owner != nullptr) m_pos = m_owner->m_pos;
    if (m_stateCnt != 0) return true;
    for (const int32_t quarter : {0, 90, 180, 270}) {
        CEffectPrim* prim = LaunchGroundPrim(*this, kBreathingGlowPrim, "effect\\lg_kings_grace.tga");
        if (prim == nullptr) break;
        // Assigned, not or-ed, so whatever flags the launch had set are replaced.
        prim->m_renderFlags = 5;
        prim->m_lifeTime = m_duration;
        PrimLayer& layer = prim->m_layer[0];
        layer.state = 1;
        layer.alpha = 0;
        layer.frame = 0;
        // Clears all values first; the two that matter are written after it and would be lost if
        // the order changed.
        layer.values.fill(0.0f);
        layer.values[6] = static_cast<float>(quarter);
        layer.values[7] = -8.0f;
        layer.fvalue = 8.0f;
        layer.bytes[0] = 1;
    }
    return true;
}

// The variant selects sound, timing and tint separately: 0, 2 and 4 have a sound, 3 has the quick
// timing, and 4, 7 and 8 have a tint. Other values run with the plain settings.
void CMorEffect::GroundFlash(uint8_t variant) {
    if (m_stateCnt != 0) return;
    switch (variant) {
        case 0:
            PlayScriptSound("effect\\hunter_detecting.wav");
            break;
        case 2:
            PlayScriptSound("effect\\priest_benedictio.wav");
            break;
        case 4:
            PlayScriptSound("effect\\cru_grand cross.wav");
            break;
        default:
            break;
    }
    CEffectPrim* prim = LaunchGroundPrim(*this, kGroundQuadPrim, "effect\\fashasha.tga");
    if (prim == nullptr) return;
    prim->m_lifeTime = 57;
    prim->m_widthSpeed = 1.5f;
    prim->m_heightSpeed = 1.5f;
    // Adds another 1.5 to the growth speed over 14 frames, doubling it.
    prim->m_widthAccel = 1.5f / 14.0f;
    prim->m_heightAccel = 1.5f / 14.0f;
    prim->m_velocity.y = -0.5f;
    prim->m_roll = 90.0f;
    prim->m_relPos.y = -5.0f;
    const bool quick = variant == 3;
    // The lifetime is 57 for both timings, so the quick form has 27 frames left for its fade and
    // the normal form 17.
    prim->m_changeFrame = quick ? 10 : 17;
    prim->m_fadeOutFrame = quick ? 30 : 40;
    prim->m_chgWidthSpeed = 0.1f;
    prim->m_chgHeightSpeed = 0.1f;
    prim->m_chgWidthAccel = 0.1f / 30.0f;
    prim->m_chgHeightAccel = 0.1f / 30.0f;
    switch (variant) {
        case 4:
            SetGroundFlashColor(*prim, 255, 140, 140);
            break;
        case 7:
            SetGroundFlashColor(*prim, 250, 210, 140);
            break;
        case 8:
            SetGroundFlashColor(*prim, 140, 140, 255);
            break;
        default:
            break;  // white
    }
}

void CMorEffect::BigExplosion() {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchGroundPrim(*this, kGroundSquarePrim, "effect\\대폭발.tga");
    if (prim == nullptr) return;
    // The prim lives for 250 frames whatever m_duration says.
    prim->m_lifeTime = 250;
    prim->m_radius = 13.5f;
    prim->m_relPos.y = -10.0f;
    prim->m_yaw = 2.0f;
    prim->m_alpha = 100.0f;
}

/*
 * Moves and draws three kinds of camera-facing primitives built from quads: an orbiting orb,
 * drifting wisps and flashing rays. Each kind has a step that advances the layers' counters,
 * angles, positions and alpha, and a drawing that reads those fields and adds quads; layers whose
 * state is not 1 are skipped by both. The steps also call StepCameraAngles first, and the drawings
 * turn their quads by the view angles held in layers 0 and 1, whichever layer is being drawn.
 * Smaller y is higher throughout. The two angle helpers at the top turn float or out-of-range
 * degrees into whole ones.
 */
#include "effect/prim/OrbWispRayPrims.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace primangles {

int32_t WholeDegrees(float degrees) {
    // The test is negated so that NaN, which fails any less-than comparison, also ends up here.
    // The bound lies below the int32_t limit, so the cast that follows is defined; -3.7 becomes
    // -3.
    if (!(std::fabs(degrees) < 2.0e9f)) return 0;
    return static_cast<int32_t>(degrees);
}

int32_t Wrap360(int32_t degrees) {
    // The remainder keeps the sign of the dividend, so -3 stays -3 here and needs 360 added to
    // become 357.
    const int32_t reduced = degrees % 360;
    return reduced < 0 ? reduced + 360 : reduced;
}

}  // namespace primangles

namespace {

using primangles::WholeDegrees;
using primangles::Wrap360;

constexpr int32_t kOrbPrimId = 32;
constexpr int32_t kWispPrimId = 52;
constexpr int32_t kRayPrimId = 54;

// AddQuad's blend kinds.
constexpr int16_t kOrbBlendAdditive = 0;
constexpr int16_t kOrbBlendOpaque = 10;

struct OrbWispRayColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// An angle plus `step`, less 360 once it reaches 360.
float AddOrbitingOrbAngle(float angle, float step) {
    // One subtraction is enough only while the angle is below 360 and the step is at most 360:
    // 355.5 plus 9 gives 364.5, stored as 4.5.
    const float sum = angle + step;
    return sum >= 360.0f ? sum - 360.0f : sum;
}

// The camera-facing square of radius `radius` turned by `turn` degrees in
// its plane, around `centre` (corners A, B, C, D).
std::array<C3dVector, 4> OrbWispFacingQuad(const CEffectPrim& prim, float radius, int32_t turn,
                                           const C3dVector& centre) {
    std::array<C3dVector, 4> corners{};
    int32_t angle = turn;
    // The corners sit 90 degrees apart on a circle, so the radius is half the diagonal, not half
    // the side. Subtracting 360 once per corner keeps the angle below 360 as long as the turn
    // passed in is already below it.
    for (C3dVector& corner : corners) {
        corner = C3dVector{radius * CosDeg(angle), 0.0f, radius * SinDeg(angle)};
        angle += 90;
        if (angle >= 360) angle -= 360;
    }
    // The corners are turned while they still lie around the origin and moved to the centre
    // afterwards; the other order would swing the centre round as well.
    RotateCorners(corners[0], corners[1], corners[2], corners[3], prim.m_layer[0].viewAngle,
                  prim.m_layer[1].viewAngle);
    for (C3dVector& corner : corners) corner += centre;
    return corners;
}

// The face counter is taken by reference, so a drawing must pass the same variable to each call
// for one primitive.
void AddOrbWispFacingQuad(CEffectPrim& prim, int32_t& faceCount, const std::array<C3dVector, 4>& corners,
                          const C3dMatrix& view, int16_t alpha, int16_t blendKind, uint8_t texture,
                          bool absolute, const OrbWispRayColor& color) {
    prim.AddQuad(faceCount, alpha, corners[0], corners[1], corners[2], corners[3], view, blendKind, texture,
                 absolute, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
}

// ---- Id 32 ----

// The orb's orbit angle by its mode: every frame, every second frame, or
// (modes 10 to 19) every (mode - 9)th frame, faster and rising in stage 1.
void StepOrbitingOrbAngle(CEffectPrim& prim, PrimLayer& orb) {
    // The mode comes from an unsigned byte. In the last two branches it lies between 10 and 19, so
    // mode - 9 is 1 to 10 and the remainder never divides by zero; mode 12 turns the orb on each
    // third frame.
    const int32_t mode = orb.bytes[0];
    const int32_t counter = orb.frame;
    float& orbit = orb.values[6];
    if (mode == 0 || mode >= 20) {
        orbit = AddOrbitingOrbAngle(orbit, 1.0f);
    } else if (mode <= 9) {
        if (counter % 2 == 0) orbit = AddOrbitingOrbAngle(orbit, 1.0f);
    } else if (prim.m_phase == 0) {
        if (counter % (mode - 9) == 0) orbit = AddOrbitingOrbAngle(orbit, 1.0f);
        // Size and height are rewritten on each frame of stage 0, so stage 1 starts from 6 and -15
        // whatever the layer held before.
        orb.fvalue = 6.0f;
        orb.values[7] = -15.0f;
    } else if (prim.m_phase == 1) {
        if (counter % (mode - 9) == 0) orbit = AddOrbitingOrbAngle(orbit, 15.0f);
        // At 0.1 per frame the climb from -15 to -30 takes about 150 frames, while growing from 6
        // to 10 at 0.02 takes about 200, so the orb still swells after it has stopped rising.
        orb.values[7] = std::max(orb.values[7] - 0.1f, -30.0f);
        orb.fvalue = std::min(orb.fvalue + 0.02f, 10.0f);
    }
}

void PlaceOrbitingOrb(PrimLayer& orb) {
    const auto sine = [](float degrees) { return SinDeg(WholeDegrees(degrees)); };
    const int32_t orbit = WholeDegrees(orb.values[6]);
    const int32_t mode = orb.bytes[0];
    float wobble = 1.0f;
    float radius = 7.0f;
    // This flag outranks the mode: when it is set, the narrower orbit and the 0.7 wobble apply
    // even to modes 1 to 19.
    if (orb.values[10] == 1.0f) {
        wobble = 0.7f;
        radius = 5.5f;
    } else if (mode >= 1 && mode <= 19) {
        wobble = 0.5f;
    }
    // The position is rebuilt from the angles each frame and nothing accumulates. With the wobble
    // angles at 0 and the orbit at 90, the orb is at x 7, z 0 and the height in values[7].
    orb.point[0] =
        C3dVector{wobble * sine(orb.values[0]) + radius * SinDeg(orbit), wobble * sine(orb.values[4]),
                  wobble * sine(orb.values[2]) + radius * CosDeg(orbit)};
    orb.point[0].y += orb.values[7];
}

// The orb's two colours by its mode; other modes give a blue orb with a yellow core.
struct OrbitingOrbColors {
    int32_t mode;
    OrbWispRayColor main;
    OrbWispRayColor core;
};

constexpr OrbitingOrbColors kOrbitingOrbColors[] = {
    {1, {68, 42, 30}, {255, 255, 255}},     {10, {255, 50, 50}, {255, 50, 50}},
    {11, {200, 200, 50}, {200, 200, 50}},   {12, {50, 50, 255}, {50, 50, 255}},
    {13, {255, 255, 255}, {100, 150, 100}}, {20, {40, 40, 255}, {150, 150, 255}},
    {21, {40, 40, 255}, {250, 250, 255}},
};
constexpr OrbitingOrbColors kOrbitingOrbDefaultColors{0, {0, 0, 255}, {255, 255, 0}};

// The result refers to a constant table entry or to the constant default, so callers may keep the
// reference.
const OrbitingOrbColors& OrbitingOrbColorsOf(int32_t mode) {
    for (const OrbitingOrbColors& colors : kOrbitingOrbColors)
        if (colors.mode == mode) return colors;
    return kOrbitingOrbDefaultColors;
}

// ---- Id 52 ----

// Wisp colours by colour code 0 to 3; other codes are magenta.
constexpr OrbWispRayColor kRisingWispColors[] = {{70, 70, 255}, {255, 70, 70}, {70, 255, 70}, {255, 255, 90}};
constexpr OrbWispRayColor kRisingWispOtherColor{255, 70, 255};

OrbWispRayColor RisingWispColor(uint8_t colorCode) {
    return colorCode < std::size(kRisingWispColors) ? kRisingWispColors[colorCode] : kRisingWispOtherColor;
}

// The blink texture of a wisp: within 160 to 180 frames after its start
// (shifted by the signed bytes[2]), texture 1 on frames 15 and 19 of each
// twenty and texture 2 on frame 17; 0 (no blink) otherwise.
uint8_t RisingWispBlink(const PrimLayer& wisp, int32_t counter) {
    // The byte is reread as signed so that the window can move earlier as well as later. A stored
    // 246 means -10: the window is 150 to 170, with texture 1 on frames 155 and 159 and texture 2
    // on 157.
    const int32_t start = static_cast<int8_t>(wisp.bytes[2]);
    if (counter < start + 160 || counter > start + 180) return 0;
    const int32_t inTwenty = counter % 20;
    if (inTwenty == 15 || inTwenty == 19) return 1;
    if (inTwenty == 17) return 2;
    return 0;
}

void FlyRisingWisp(PrimLayer& wisp) {
    const float speed = wisp.fvalue;
    const float climbSine = SinDeg(wisp.spin);
    const float climbCosine = CosDeg(wisp.spin);
    // spin is the elevation and word the heading, so the horizontal part shrinks as the climb
    // steepens. The constant 0.02 draws the wisp gently downward, which shows more as the speed
    // decays by 2 percent a frame.
    wisp.point[0].y += climbSine * speed + 0.02f;
    wisp.point[0].x += speed * climbCosine * CosDeg(wisp.word);
    wisp.point[0].z += speed * climbCosine * SinDeg(wisp.word);
    wisp.fvalue = 0.98f * speed;
    // Losing 1 or 2 per frame, a wisp launched at 250 fades out in 125 to 250 frames, long before
    // its restart.
    int32_t alpha = wisp.alpha - 1;
    if (EffectRandom() % 2 == 0) alpha -= 1;
    wisp.alpha = static_cast<int16_t>(std::max(alpha, 0));
}

// Alpha is left as it is, so a wisp that has faded to 0 stays undrawn during its next rise, until
// the launch sets 250 again. A random draw of 50 gives a speed of 0.6.
void RestartRisingWisp(const CEffectPrim& prim, PrimLayer& wisp) {
    wisp.frame = 0;
    wisp.bytes[1] = 0;
    wisp.word = static_cast<int16_t>(EffectRandom() % 360);
    wisp.point[0] = prim.m_pos;
    wisp.point[0].x -= 15.0f;
    wisp.fvalue = 0.4f + 0.004f * static_cast<float>(EffectRandom() % 100);
}

void StepRisingWisp(const CEffectPrim& prim, PrimLayer& wisp) {
    wisp.frame += 1;
    const int32_t counter = wisp.frame;
    // The trail shifts oldest first, before this frame's move; another order would overwrite a
    // position before it was passed on. point[2], where the second image is drawn, therefore lags
    // one to three steps behind.
    if (counter % 3 == 0) {
        wisp.point[3] = wisp.point[1];
        wisp.point[1] = wisp.point[2];
        wisp.point[2] = wisp.point[0];
    }
    wisp.bytes[3] = RisingWispBlink(wisp, counter);
    wisp.angle = static_cast<int16_t>(wisp.angle + 5);
    if (wisp.angle >= 360) wisp.angle = static_cast<int16_t>(wisp.angle - 360);
    if (wisp.bytes[1] == 0) {
        // The rise lasts through frame 155, 38.75 units in all, and free flight begins on the
        // frame after.
        wisp.point[0].y -= 0.25f;
        if (counter > 154) {
            wisp.bytes[1] = 1;
            wisp.alpha = 250;
        }
    } else if (wisp.bytes[1] == 1) {
        FlyRisingWisp(wisp);
    }
    if (counter > 2000) RestartRisingWisp(prim, wisp);
}

}  // namespace

bool StepOrbitingOrb(CEffectPrim& prim) {
    prim.StepCameraAngles();
    PrimLayer& orb = prim.m_layer[0];
    if (orb.state != 1) return true;
    // The old counter is tested, so frames 0 to 199 add 200 to the alpha in total.
    const int32_t before = orb.frame;
    orb.frame += 1;
    if (before < 200) orb.alpha = static_cast<int16_t>(orb.alpha + 1);
    WanderAngle(orb.values[0], orb.values[1], 1.0f, 1.0f);
    WanderAngle(orb.values[2], orb.values[3], 1.0f, 1.0f);
    WanderAngle(orb.values[4], orb.values[5], 1.0f, 1.0f);
    // The orbit angle and height must be stepped before the orb is placed, because the placement
    // reads both.
    StepOrbitingOrbAngle(prim, orb);
    PlaceOrbitingOrb(orb);
    orb.values[8] = AddOrbitingOrbAngle(orb.values[8], static_cast<float>(5 + EffectRandom() % 5));
    return true;
}

void DrawOrb(CEffectPrim& prim, const C3dMatrix& view) {
    const PrimLayer& orb = prim.m_layer[0];
    if (orb.state != 1 || orb.alpha < 1) return;
    const int32_t mode = orb.bytes[0];
    const float size = orb.fvalue;
    // The pulse is 5 percent of the size and the same amount is added to each quad. At size 6 it
    // is 0.3 either way, so the half-size core swings by 10 percent.
    const float pulse = 0.05f * size * SinDeg(WholeDegrees(orb.values[8]));
    const int16_t alpha = orb.alpha;
    const OrbWispRayColor glowBlue{0, 0, 255};
    int32_t faceCount = 0;
    // The orb's point is an offset, so its quads are not absolute, unlike those of the wisps,
    // whose points restart from m_pos.
    const auto draw = [&](float radius, int16_t quadAlpha, int16_t blendKind, const OrbWispRayColor& color) {
        AddOrbWispFacingQuad(prim, faceCount, OrbWispFacingQuad(prim, radius, 0, orb.point[0]), view,
                             quadAlpha, blendKind, 0, false, color);
    };
    if (mode == 21) {
        draw(3.0f * size + pulse, static_cast<int16_t>(alpha / 2), kOrbBlendAdditive, glowBlue);
        draw(1.7f * size + pulse, alpha, kOrbBlendAdditive, glowBlue);
    } else if (mode == 20) {
        draw(1.3f * size + pulse, alpha, kOrbBlendAdditive, glowBlue);
    }
    const bool opaqueMain = mode >= 10 && mode <= 13 && prim.m_phase != 1;
    draw(size + pulse, alpha, opaqueMain ? kOrbBlendOpaque : kOrbBlendAdditive,
         OrbitingOrbColorsOf(mode).main);
    draw(0.5f * size + pulse, alpha, kOrbBlendAdditive, OrbitingOrbColorsOf(mode).core);
}

bool StepWisps(CEffectPrim& prim) {
    prim.StepCameraAngles();
    // In the wisps' step only the restart reads m_pos, so wisps already under way are not dragged
    // along by a moving owner. Without an owner the last position stays.
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
    for (PrimLayer& wisp : prim.m_layer) {
        if (wisp.state == 1) StepRisingWisp(prim, wisp);
    }
    return true;
}

void DrawWisps(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    const OrbWispRayColor white{255, 255, 255};
    for (const PrimLayer& wisp : prim.m_layer) {
        if (wisp.state != 1 || wisp.alpha <= 0) continue;
        const OrbWispRayColor color = RisingWispColor(wisp.bytes[0]);
        const std::array<const C3dVector*, 2> centres{&wisp.point[0], &wisp.point[2]};
        for (int32_t image = 0; image < 2; ++image) {
            const float radius = image == 0 ? wisp.size : wisp.size - 0.5f;
            // The lagging image gets half the alpha and a radius 0.5 smaller. During a blink both
            // are cut to a quarter: alpha 200 gives 50 and 25.
            const auto imageAlpha = static_cast<int16_t>(wisp.alpha / (image + 1));
            const std::array<C3dVector, 4> corners =
                OrbWispFacingQuad(prim, radius, wisp.angle, *centres[static_cast<size_t>(image)]);
            const uint8_t blink = wisp.bytes[3];
            if (blink == 1 || blink == 2) {
                AddOrbWispFacingQuad(prim, faceCount, corners, view, static_cast<int16_t>(imageAlpha / 4),
                                     kOrbBlendAdditive, blink, true, white);
            } else {
                AddOrbWispFacingQuad(prim, faceCount, corners, view, imageAlpha, kOrbBlendAdditive, 0, true,
                                     color);
            }
        }
    }
}

bool StepRays(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& ray : prim.m_layer) {
        if (ray.state != 1) continue;
        ray.frame += 1;
        // The first ten frames add 180, frames 11 to 20 hold it, and 15 per frame then takes it
        // off again: a ray starting at 0 is dark at frame 32.
        if (ray.frame <= 10) {
            ray.alpha = static_cast<int16_t>(ray.alpha + 18);
        } else if (ray.frame > 20) {
            ray.alpha = static_cast<int16_t>(std::max(ray.alpha - 15, 0));
        }
    }
    return true;
}

void DrawRays(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& ray : prim.m_layer) {
        if (ray.state != 1 || ray.alpha <= 0) continue;
        const float length = ray.fvalue;
        for (const int32_t halfWidth : {3, 5}) {
            // The edges may cross zero and have to be wrapped before the sine and cosine: a
            // heading of 2 with half width 3 runs from 359 to 5.
            const int32_t left = Wrap360(ray.word - halfWidth);
            const int32_t right = Wrap360(ray.word + halfWidth);
            // Corners a and d both stay at the origin, so the quad collapses into a wedge that
            // widens with its length. The white one spans 6 degrees at half alpha and lies within
            // the blue one of 10.
            C3dVector a{};
            C3dVector b{length * CosDeg(left), 0.0f, length * SinDeg(left)};
            C3dVector c{length * CosDeg(right), 0.0f, length * SinDeg(right)};
            C3dVector d{};
            RotateCorners(a, b, c, d, prim.m_layer[0].viewAngle, prim.m_layer[1].viewAngle);
            const bool inner = halfWidth == 3;
            const auto alpha =
                static_cast<int16_t>(inner ? static_cast<int32_t>(ray.alpha * 0.5f) : ray.alpha);
            const OrbWispRayColor color =
                inner ? OrbWispRayColor{255, 255, 255} : OrbWispRayColor{130, 130, 255};
            prim.AddQuad(faceCount, alpha, a, b, c, d, view, kOrbBlendAdditive, 0, false, color.red,
                         color.green, color.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}

void RegisterOrbWispRayPrims(PrimKindTable& table) {
    table.SetStep(kOrbPrimId, StepOrbitingOrb);
    table.SetDrawing(kOrbPrimId, DrawOrb);
    table.SetStep(kWispPrimId, StepWisps);
    table.SetDrawing(kWispPrimId, DrawWisps);
    table.SetStep(kRayPrimId, StepRays);
    table.SetDrawing(kRayPrimId, DrawRays);
}

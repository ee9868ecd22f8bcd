// Layered ring and symbol routines: each launches one or a few primitives
// whose look lives almost entirely in their four layers (textured rings and
// discs, floating notes, gems and letters, waterfall sheets, thunder
// particles). The primitive's own step animates the layers from there.
//
// Layer fields as named here: state (on), alpha, viewAngle (fade frame),
// spin (arc), size (height), frame, angle, values (segment heights), bytes
// (segment kinds), word (tilt), fvalue (radius), point[0] (the layer point),
// point[1..3] (three auxiliary points).

#include <array>
#include <cstddef>
#include <cstdint>

#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"

namespace {

// Draws a whole degree from 0 to 359, which fits int16_t; the routines below use it for angles,
// tilts, arcs and, in ArcBand, the fade frame.
int16_t SymbolRandomDegree() { return static_cast<int16_t>(RandomBelow(360)); }

// Switches every layer off, then layer 0 on at its first frame.
PrimLayer& SymbolFirstLayerOnly(CEffectPrim& prim) {
    routinekit::SetLayersOn(prim, true, false, false, false);
    PrimLayer& layer = prim.m_layer[0];
    layer.frame = 0;
    // The reference points into the primitive itself, so callers fill the layer in place and it
    // must not outlive the primitive.
    return layer;
}

// The texture of a floating symbol: kinds 5, 2 and 8 draw a gem, a note or
// a spell letter at random; every other kind shows the texture it is given.
const char* FloatingSymbolTexture(const char* textureName, uint8_t kind) {
    // Each table's length must match the bound of its random draw below (3 gems, 8 letters),
    // because the drawn number indexes the array directly.
    static constexpr std::array<const char*, 3> kGems{"effect\\레드젬스톤.bmp", "effect\\블루젬스톤.bmp",
                                                      "effect\\옐로우젬스톤.bmp"};
    static constexpr std::array<const char*, 8> kSpellLetters{
        "effect\\spell_01.bmp", "effect\\spell_02.bmp", "effect\\spell_03.bmp", "effect\\spell_04.bmp",
        "effect\\spell_05.bmp", "effect\\spell_06.bmp", "effect\\spell_07.bmp", "effect\\spell_08.bmp"};
    switch (kind) {
        case 5:
            return kGems[static_cast<size_t>(RandomBelow(3))];
        case 2:
            return EffectRandom() % 2 != 0 ? "effect\\melody_b.bmp" : "effect\\melody_a.bmp";
        case 8:
            return kSpellLetters[static_cast<size_t>(RandomBelow(8))];
        default:
            // A null name becomes an empty string, so the caller gets a non-null pointer. A given
            // name is passed through as it is and stays the caller's storage.
            return textureName != nullptr ? textureName : "";
    }
}

// Kinds without a case of their own, such as the notes of kind 2 and the letters of kind 8, get
// radius 3.
float FloatingSymbolRadius(uint8_t kind) {
    switch (kind) {
        case 1:
            return 5.0f;
        case 4:
            return 15.0f;
        case 6:
            return 8.0f;
        case 9:
            return 1.5f;
        default:
            return 3.0f;
    }
}

// The look of a textured disc by kind; kinds 10 to 12 lie flat.
struct TexturedDiscLook {
    uint8_t kind;
    float radius;
    int16_t alpha;
    float scale;
    int16_t angle;
};

// The fallback row. Its kind field is never compared, so kind 1 and any kind missing from the
// table below, such as 7, get radius 7, alpha 100 and scale 5.
constexpr TexturedDiscLook kTexturedDiscDefault{1, 7.0f, 100, 5.0f, 0};
// Rows are found by their kind, not by position, so their order is free, but a repeated kind would
// only ever use its first row.
constexpr std::array<TexturedDiscLook, 6> kTexturedDiscLooks{{
    {2, 12.0f, 100, 5.0f, 0},
    {3, 10.0f, 250, 111.0f, 225},
    {4, 12.0f, 200, 4.0f, 0},
    {10, 30.0f, 200, 10.0f, 0},
    {11, 28.0f, 200, 10.0f, 0},
    {12, 20.0f, 200, 10.0f, 0},
}};

// Returns a reference into tables that live as long as the program, so the caller may keep it.
// There is no failure result: an unknown kind yields the default row.
const TexturedDiscLook& FindTexturedDiscLook(uint8_t kind) {
    for (const TexturedDiscLook& look : kTexturedDiscLooks) {
        if (look.kind == kind) return look;
    }
    return kTexturedDiscDefault;
}

// The three sheet textures of a waterfall set; null for a set that does not exist.
const std::array<const char*, 3>* WaterfallTextureSet(uint8_t set) {
    static constexpr std::array<const char*, 3> kFalls{"effect\\waterfall11.tga", "effect\\waterfall12.tga",
                                                       "effect\\waterfall13.tga"};
    static constexpr std::array<const char*, 3> kCascades{
        "effect\\waterfall31.tga", "effect\\waterfall32.tga", "effect\\waterfall33.tga"};
    static constexpr std::array<const char*, 3> kMist{"effect\\alpha_down.tga", "effect\\alpha_down.tga",
                                                      "effect\\alpha_down.tga"};
    // The arrays above are static, so the address returned here stays valid after the call; with
    // plain local arrays the pointer would dangle.
    switch (set) {
        case 0:
            return &kFalls;
        case 1:
            return &kCascades;
        case 10:
            return &kMist;
        default:
            return nullptr;
    }
}

}  // namespace

// The owner's state is copied before the frame test, so the effect keeps following its owner on
// later calls that launch nothing. Most routines below keep this order.
void CMorEffect::TextureRing(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 131, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    PrimLayer& layer = SymbolFirstLayerOnly(*prim);
    layer.fvalue = 24.0f;
    layer.alpha = 0;
    routinekit::ClearSegments(layer);
    // Set after ClearSegments, so that clearing cannot overwrite it.
    layer.bytes[4] = 1;
}

// Fills no layers itself: on frame 0 it plays the sound once and leaves both rings to
// CastingCircle, which differ only in their first argument, 45 and 25.
void CMorEffect::BlueCastingCircles() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSoundAt("effect\\EF_BeginSpell.wav", -100.0f);
    CastingCircle(45, "effect\\ring_blue.tga", 5);
    CastingCircle(25, "effect\\ring_blue.tga", 5);
}

// Three independent choices: `set` picks the textures, `shape` the sheet heights and alpha, and
// `flow` is handed to the primitive unread. The frame test comes first here, so later calls do not
// even refresh from the owner.
void CMorEffect::WaterfallLayers(uint8_t flow, uint8_t shape, uint8_t set) {
    if (m_stateCnt != 0) return;
    RefreshFromOwner();
    const std::array<const char*, 3>* textures = WaterfallTextureSet(set);
    // Tested before the launch, so an unknown set leaves no primitive without textures behind.
    if (textures == nullptr) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 79, nullptr);
    if (prim == nullptr) return;
    // The primitive is launched without a texture and gets its three here, in table order.
    routinekit::AddTextures(*prim, {(*textures)[0], (*textures)[1], (*textures)[2]});
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        const float kf = static_cast<float>(k);
        layer.state = 1;
        layer.frame = 0;
        layer.alpha = 120;
        layer.bytes[0] = flow;
        // The four sheets sit one unit apart, at radius 36, 37, 38 and 39, so they do not
        // coincide.
        layer.fvalue = 36.0f + kf;
        layer.bytes[2] = 10;
        // Twenty segment values in steps of 40: 0, 40, 80 and so on up to 760. The values array
        // must keep at least 20 entries for this loop.
        for (size_t j = 0; j < 20; ++j) layer.values[j] = 40.0f * static_cast<float>(j);
        // Runs from -1 for layer 0 through -0.75 and -0.5 to -0.25 for layer 3.
        layer.point[0].z = 0.25f * kf - 1.0f;
        if (shape == 0) {
            // Each later layer is lower: 80, 67, 54 and 41 for shape 0, and 30, 24, 18 and 12 for
            // shape 1.
            layer.size = 80.0f - 13.0f * kf;
        } else if (shape == 1) {
            layer.size = 30.0f - 6.0f * kf;
        } else if (shape == 10) {
            // A flat, faint sheet.
            layer.size = 0.0f;
            // Replaces the alpha of 120 set above for the other shapes, so it has to come after
            // that line.
            layer.alpha = 70;
        }
        layer.bytes[1] = shape == 10 ? 10 : 1;
    }
}

void CMorEffect::RandomTiltRing(const char* textureName) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 114, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 5.0f;
    PrimLayer& layer = SymbolFirstLayerOnly(*prim);
    layer.fvalue = 1.6f;
    layer.word = SymbolRandomDegree();
    layer.angle = SymbolRandomDegree();
    layer.alpha = 0;
    layer.values[0] = -12.0f;
    // A random whole number from 0 to 30, drawn anew for each launch.
    layer.bytes[0] = static_cast<uint8_t>(RandomBelow(31));
}

// The look comes from the table, while the kind itself also goes to the primitive in values[4]. A
// new kind therefore needs a row here and may matter to the primitive's own step as well.
void CMorEffect::TexturedDisc(const char* textureName, uint8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 39, textureName);
    if (prim == nullptr) return;
    routinekit::SetLayersOn(*prim, true, false, false, false);
    const TexturedDiscLook& look = FindTexturedDiscLook(kind);
    PrimLayer& layer = prim->m_layer[0];
    layer.fvalue = look.radius;
    layer.alpha = look.alpha;
    prim->m_scale = look.scale;
    layer.angle = look.angle;
    const bool flat = kind >= 10 && kind <= 12;
    // The random tilt ends at 359, so a tilt of exactly 360 occurs only for the flat kinds.
    layer.word = flat ? int16_t{360} : SymbolRandomDegree();
    layer.values[0] = -2.0f;
    layer.values[4] = static_cast<float>(kind);
}

// One band whose height, start angle, alpha and fade frame are drawn at random, so repeated
// launches look different. The scale is a signed byte, which limits it to -128 to 127.
void CMorEffect::ArcBand(const char* textureName, int8_t scale) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 50, textureName);
    if (prim == nullptr) return;
    prim->m_scale = static_cast<float>(scale);
    PrimLayer& layer = SymbolFirstLayerOnly(*prim);
    // An arc of 315 degrees leaves a gap of 45 in the band; the random start angle below decides
    // where that gap lies.
    layer.spin = 315;
    layer.size = 25.0f + routinekit::RandomFloat(10);
    layer.angle = SymbolRandomDegree();
    // Gives an alpha from 41 to 50.
    layer.alpha = static_cast<int16_t>(50 - RandomBelow(10));
    layer.word = 90;
    // The fade frame is drawn from 0 to 359 too, so bands launched together need not fade
    // together.
    layer.viewAngle = SymbolRandomDegree();
    layer.point[0].y = 0.0f;
    routinekit::ClearSegments(layer);
}

// The kind picks the ring's height first, then its alpha, fade frame and segment heights; it is
// also stored in values[3] for the primitive.
void CMorEffect::FadingRing(const char* textureName, uint8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 64, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 1.0f;
    routinekit::SetLayersOn(*prim, true, false, false, false);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    layer.spin = SymbolRandomDegree();
    switch (kind) {
        case 0:
            // The lighter form keeps the big ring low.
            layer.size = IsMinimalEffect() ? 10.0f : 50.0f;
            break;
        case 2:
            layer.size = 32.0f;
            break;
        case 1:
        case 3:
        case 4:
            layer.size = 16.0f;
            break;
        default:
            break;
    }
    layer.angle = 0;
    if (kind == 0) {
        layer.alpha = 30;
        layer.viewAngle = 864;
        // The first two segments share one height, here and in the branches below; the third is
        // set to 0 for every kind.
        layer.values[0] = layer.values[1] = 5.0f;
    } else if (kind == 1 || kind == 4) {
        layer.alpha = 120;
        layer.viewAngle = 1880;
        layer.values[0] = layer.values[1] = 2.5f;
    } else if (kind == 2) {
        layer.alpha = 30;
        layer.viewAngle = 29999;
        layer.values[0] = layer.values[1] = 2.5f;
    }
    layer.values[2] = 0.0f;
    layer.values[3] = static_cast<float>(kind);
    // Kind 4 has the look of kind 1 and differs by these three extra values, the first of them
    // random.
    if (kind == 4) {
        layer.values[4] = routinekit::RandomFloat(50);
        layer.values[5] = 0.0f;
        layer.values[6] = 0.0f;
    }
}

void CMorEffect::FloatingSymbol(const char* textureName, uint8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 47, nullptr);
    if (prim == nullptr) return;
    // Chosen once: every layer of the primitive shows the same symbol.
    prim->AddTexture(FloatingSymbolTexture(textureName, kind));
    prim->m_scale = 0.0f;
    PrimLayer& layer = SymbolFirstLayerOnly(*prim);
    layer.fvalue = FloatingSymbolRadius(kind);
    layer.values[8] = 0.0f;
    layer.alpha = 200;
    // The effect's position is copied into the layer here, after the refresh, and this routine
    // does not update it on later frames.
    layer.point[0].x = m_pos.x;
    layer.point[0].z = m_pos.z;
    // Heights grow towards negative y, so this lies 6 above the effect's position.
    layer.point[2].y = m_pos.y - 6.0f;
    layer.angle = SymbolRandomDegree();
    layer.spin = 45;
    layer.bytes[0] = 0;
    // The default for kinds 1, 2, 4 and 8 among others. Kinds 3, 5, 6, 7 and 9 replace it in the
    // switch below, which must therefore stay after this line.
    layer.bytes[2] = 2;
    layer.values[7] = 0.0f;
    switch (kind) {
        case 2:
            // Three more notes that start unseen.
            for (size_t k = 1; k < prim->m_layer.size(); ++k) {
                prim->m_layer[k].state = 1;
                // Only state and alpha are set for layers 1 to 3; radius, place and angle are
                // filled for layer 0 alone.
                prim->m_layer[k].alpha = 0;
            }
            break;
        case 3:
        case 7:
            // These two kinds pass their own number on, 3 or 7, whereas kinds 5 and 6 share the
            // value 4.
            layer.bytes[2] = kind;
            break;
        case 4:
            layer.values[9] = 10.0f;
            break;
        case 5:
        case 6:
            layer.bytes[2] = 4;
            break;
        case 9:
            layer.bytes[2] = 9;
            layer.bytes[3] = 6;
            break;
        default:
            break;
    }
}

// All layers are switched off first and then as many as the kind needs are turned on again, so
// layers 2 and 3 stay off for every kind.
void CMorEffect::SymbolPair(const char* textureName, uint8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 49, textureName);
    if (prim == nullptr) return;
    routinekit::SetLayersOn(*prim, false, false, false, false);
    // Kind 1 is one smaller symbol a little higher; the others two.
    const size_t count = kind == 1 ? 1 : 2;
    for (size_t k = 0; k < count; ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.state = 1;
        // Each symbol gets its own first frame from 0 to 10, so the two of a pair usually run out
        // of step.
        layer.frame = RandomBelow(11);
        layer.fvalue =
            kind == 1 ? 3.0f + 0.1f * routinekit::RandomFloat(20) : 5.0f + routinekit::RandomFloat(6);
        layer.values[8] = 0.0f;
        layer.alpha = 0;
        layer.point[0].x = m_pos.x;
        layer.point[0].z = m_pos.z;
        // Negative y is up, so kind 1 stands 5 higher than the others.
        layer.point[2].y = kind == 1 ? m_pos.y - 5.0f : m_pos.y;
        layer.spin = 45;
        layer.bytes[0] = 0;
        layer.bytes[2] = 2;
        layer.values[7] = 0.0f;
        layer.bytes[1] = kind;
    }
}

// Gives each layer a start point and an end point; the kind decides how these paths lie and which
// layers are on.
void CMorEffect::FourLayerSymbols(const char* textureName, uint8_t kind) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 48, textureName);
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.frame = 0;
        layer.spin = SymbolRandomDegree();
        // These names are aliases for two layer points: the path starts at point[2] and ends at
        // point[0]. The coordinates are written without adding m_pos, unlike in FloatingSymbol, so
        // they are offsets about the origin.
        C3dVector& start = layer.point[2];
        C3dVector& end = layer.point[0];
        if (kind == 0) {
            // Scattered around the caster.
            layer.state = 1;
            start.x = routinekit::RandomFloat(40) - 20.0f;
            start.z = routinekit::RandomFloat(40) - 20.0f;
            // Each symbol starts at a random offset and shares the end point 0, 0, so the four
            // paths converge on the centre.
            end.x = 0.0f;
            end.z = 0.0f;
            layer.alpha = 15;
        } else if (kind == 1 || kind == 2) {
            // Two pairs crossing each other.
            layer.state = 1;
            if (k < 2) {
                start.x = routinekit::RandomFloat(7) - 3.0f;
                start.z = -3.0f;
                // Mirroring the start makes the path pass through the centre: a start of 2, -3
                // ends at -2, 3. Layers 2 and 3 do the same with x and z exchanged.
                end.x = -start.x;
                end.z = 3.0f;
            } else {
                start.x = -3.0f;
                start.z = routinekit::RandomFloat(7) - 3.0f;
                end.x = 3.0f;
                end.z = -start.z;
            }
            layer.alpha = 50;
        } else if (kind == 3 || kind == 4) {
            // Two symbols only, at right angles.
            layer.state = k < 2 ? 1 : 0;
            // Layer 0 runs along x from 6 to -6 and layer 1 along z from -6 to 6. Layers 2 and 3
            // also take the else branch, but they are switched off.
            if (k == 0) {
                start.x = 6.0f;
                start.z = 0.0f;
                end.x = -6.0f;
                end.z = 0.0f;
            } else {
                start.x = 0.0f;
                start.z = -6.0f;
                end.x = 0.0f;
                end.z = 6.0f;
            }
            layer.alpha = 100;
        }
        layer.values[0] = static_cast<float>(kind);
    }
}

// Unlike the one-frame routines, this launches a new four-layer primitive on each call during
// frames 0 to 3. One call per frame gives four primitives with sixteen rings.
void CMorEffect::GrowingRings(const char* textureName, int8_t scale) {
    RefreshFromOwner();
    if (m_stateCnt < 0 || m_stateCnt > 3) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 169, textureName);
    if (prim == nullptr) return;
    prim->m_scale = static_cast<float>(scale);
    routinekit::SetLayersOn(*prim, true, true, true, true);
    for (size_t k = 0; k < prim->m_layer.size(); ++k) {
        PrimLayer& layer = prim->m_layer[k];
        layer.frame = 0;
        layer.spin = 360;
        layer.size = 15.0f + static_cast<float>(k);
        layer.angle = SymbolRandomDegree();
        layer.alpha = static_cast<int16_t>(RandomBelow(100));
        // Each frame's ring starts wider; the layers wobble in and out about it.
        const float radius = 2.0f * static_cast<float>(m_stateCnt) + 0.5f * static_cast<float>(k + 1);
        // Keeps the radius without the wobble, while fvalue below gets the shifted one. On frame
        // 2, layer 1 has radius 2 * 2 + 0.5 * 2 = 5.
        layer.point[1].x = radius;
        const float wobble = 0.1f * routinekit::RandomFloat(21);
        // Even layers move inwards and odd ones outwards. With a wobble of 1.2 on frame 2, layer 0
        // goes from 4.5 to 3.3 and layer 1 from 5 to 6.2.
        layer.fvalue = k % 2 == 0 ? radius - wobble : radius + wobble;
        layer.word = 80;
        routinekit::ClearSegments(layer);
    }
}

// A single closed ring with the height and tilt of the first GrowingRings layer, but with a fixed
// radius and launched on frame 0 only.
void CMorEffect::TallRing(const char* textureName, int8_t scale) {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 36, textureName);
    if (prim == nullptr) return;
    prim->m_scale = static_cast<float>(scale);
    PrimLayer& layer = SymbolFirstLayerOnly(*prim);
    layer.spin = 360;
    layer.size = 15.0f;
    layer.angle = SymbolRandomDegree();
    // The starting alpha is anywhere from 0 to 99, so some rings begin almost unseen.
    layer.alpha = static_cast<int16_t>(RandomBelow(100));
    layer.fvalue = 2.6f;
    layer.word = 80;
    routinekit::ClearSegments(layer);
}

void CMorEffect::ThunderParticles() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    // The particles rise to the height of the first message-46 value; 50
    // when that is 1 or less (or no number at all).
    float height = AuxValueAsFloat(0, 50.0f);
    // Catches a value that was supplied but is too small; the default in the call above covers
    // only a value that cannot be read.
    if (height <= 1.0f) height = 50.0f;
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 127, "effect\\썬더스톰파티클.tga");
    if (prim == nullptr) return;
    prim->m_scale = 0.0f;
    routinekit::SetLayersOn(*prim, true, true, true, true);
    PrimLayer& layer = prim->m_layer[0];
    layer.frame = 0;
    layer.fvalue = 1.0f;
    layer.alpha = 0;
    // The height is negated because up is negative y: a height of 50 puts this point at y -50.
    layer.point[2] = C3dVector{0.0f, -height, 0.0f};
    layer.angle = 0;
    layer.values[1] = 1.0f;
    layer.spin = SymbolRandomDegree();
    layer.bytes[0] = 0;
    layer.bytes[2] = 2;
    // The primitive also gets the height as a whole number in a byte; the default of 50 is stored
    // as 50.
    layer.bytes[4] = static_cast<uint8_t>(TruncateScriptValue(height));
    // Layers 1 to 3 are switched on above but start at alpha 0, and nothing else is set for them
    // here.
    for (size_t k = 1; k < prim->m_layer.size(); ++k) prim->m_layer[k].alpha = 0;
}

// Launches on frame 100 instead of the first, so the effect has to last that long for the ring to
// appear. On all other frames it returns before touching the effect.
void CMorEffect::LateRing(const char* textureName) {
    if (m_stateCnt != 100) return;
    RefreshFromOwner();
    CEffectPrim* prim = routinekit::LaunchStandard(*this, 74, textureName);
    if (prim == nullptr) return;
    // The ring stands 10 above the owner until the next copy of its place.
    m_pos.y -= 10.0f;
    // The ring is a single closed layer that starts at alpha 0; any brightening is left to the
    // primitive's own step.
    PrimLayer& layer = SymbolFirstLayerOnly(*prim);
    layer.fvalue = 8.0f;
    layer.alpha = 0;
    layer.spin = 360;
}

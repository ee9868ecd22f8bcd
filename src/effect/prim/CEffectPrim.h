#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/RenderPrim.h"
#include "actor/CRenderObject.h"
#include "effect/prim/LazyRecordArray.h"
#include "world/CActorIdIndex.h"

class CMorEffect;
class PrimKindTable;
class CTexture;

// A transformed vertex of a primitive's faces (screen x, y, depth z, rhw,
// diffuse, specular, u, v).
using TLVertex = TLVERTEX;

// One face of a primitive: three transformed vertices, the texture and the
// two blend factors. The renderer keeps a pointer to it until the frame is
// drawn, so faces live inside the primitive.
using PrimFace = RTRIANGLE;

// Per-kind state of a primitive: ghost copies, sub-parts and extra
// parameters. Every field starts at zero.
struct PrimLayer {
    uint8_t state = 0;  // 0 off, 1 active; 98 marks the cooldown-icon mode of the flat screen quad
    int16_t alpha = 0;
    int16_t viewAngle = 0;  // camera-facing angle in degrees
    int16_t spin = 0;       // rotation in degrees
    float size = 0.0f;
    int32_t frame = 0;
    int16_t angle = 0;  // degrees; the skill id of a cooldown icon for screen kinds in layer 0
    std::array<float, 21> values{};
    std::array<uint8_t, 21> bytes{};
    int16_t word = 0;
    float fvalue = 0.0f;
    std::array<C3dVector, 4> point{};
    // The exact account id of a target actor that a script keeps beside its
    // float copy (values[0] of the beam, values[10] of the glow trail and the
    // emitter; layer 0's copy beside m_offset.y of the homing squares): a
    // float loses ids above 2^24. 0 when unset.
    uint32_t targetAid = 0;
};

// A snapshot of an earlier frame (an after-image); record 0 is the newest.
struct PrimTrail {
    C3dVector pos;
    std::array<C3dVector, 4> corner{};
    float radius = 0.0f;
    float scale = 0.0f;
    float yaw = 0.0f;
    C3dMatrix matrix;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    float alpha = 0.0f;
    uint32_t color = 0;  // ARGB
};

// The drawable unit of a skill effect. A CMorEffect launches it
// (CMorEffect::LaunchPrim), its script sets the public fields at once, and
// from then on the world processes it every frame and draws it with every
// frame: its primitive id (0..173) picks the per-frame step and the drawing
// from the primitive kind table. It ends when its lifetime runs out, when
// its kind's own end rule fires, or on the next frame after its owner effect
// has gone. The world deletes it; the destructor tells a live owner.
class CEffectPrim : public CRenderObject {
public:
    static constexpr int32_t kTrailRecords = 50;
    static constexpr int32_t kLayerRecords = 4;
    static constexpr int32_t kFaceRecords = 512;
    // One drawing call uses at most this many faces: the quad operations add a
    // quad only when both of its faces fit.
    static constexpr int32_t kFaceLimit = 510;
    // Message from the owner effect: the owner is gone.
    static constexpr int32_t kMsgOwnerGone = 24;
    // Message to the owner effect: this primitive is gone.
    static constexpr int32_t kMsgPrimGone = 25;
    // Change values equal to this mean "no change".
    static constexpr float kNoChange = 0.0001f;
    // Bit of m_flags: the alpha swings between m_alphaMin and m_alphaMax.
    static constexpr uint32_t kFlagAlphaPingPong = 0x80;
    // Bit of m_flags: a sprite animation that does not loop holds its last motion.
    static constexpr uint32_t kFlagHoldLastMotion = 0x800;

    CEffectPrim();
    // Tells a live owner (message 25) that the primitive is gone.
    ~CEffectPrim() override;

    // The records come from the primitives' pool and go back to it.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory, size_t size) noexcept;
    static void operator delete(void* memory, const std::nothrow_t&) noexcept;
    // The records the pool keeps for the next launches.
    static size_t GetPooledCount();

    // Binds the primitive to its owner effect: the launch offset is added to
    // m_offset and the owner's position becomes m_origin and m_pos.
    void Init(CMorEffect* owner, int32_t primId, float x, float y, float z);

    // One frame: the kind's step, then the frame count and the lifetime test.
    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;
    // The same with the steps and drawings of `table` (OnProcess and Render
    // use the program's table).
    bool ProcessWith(const PrimKindTable& table);
    void RenderWith(const PrimKindTable& table, const C3dMatrix& viewMatrix);
    // Message 24 with flag 0 (owner gone) clears m_owner; other messages are ignored.
    void OnOwnerMsg(CGameObject* sender, int32_t message, int32_t flag);

    // ---- Shared steps ----
    // False hides primitives of characters the player must not see, and
    // every primitive while effects are switched off (unless forced).
    bool IsShown() const;
    // Alpha keys, ping-pong, fading with the owner or from m_fadeOutFrame,
    // clamping, then the packed m_color.
    void StepAlpha();
    // Sprite and texture animation; false once a non-looping animation is over.
    bool StepSpriteMotion();
    bool StepTextureFrame();
    // Faces toward the camera: layer 0's viewAngle = 360 - camera yaw, layer
    // 1's = 450 - camera pitch, less 360 when 360 or more (whole degrees).
    void StepCameraAngles();
    // Replaces each of red, green, blue by the owner's colour override, if any.
    void GetOwnerColor(uint8_t& red, uint8_t& green, uint8_t& blue) const;
    // Trail records: all of them set to the current state, or shifted by one frame.
    void FillTrail();
    void ShiftTrail();
    // Two faces for the quad A B C D (A top left, B top right, C bottom
    // right, D bottom left). Blend kind 10 opaque, 0 additive, other alpha
    // blended; corners are relative to m_pos unless `absolute`. Depth mode
    // 1 in front of everything, 2 pulled toward the camera, 3 anchored to
    // the screen point of m_pos. Nothing when the two faces would pass kFaceLimit.
    void AddQuad(int32_t& faceCount, int16_t alpha, const C3dVector& a, const C3dVector& b,
                 const C3dVector& c, const C3dVector& d, const C3dMatrix& view, int16_t blendKind,
                 uint8_t textureIndex, bool absolute, int32_t red, int32_t green, int32_t blue, float vBottom,
                 float vTop, float uLeft, float uRight, uint8_t depthMode);
    // Two faces for the quad A B C D (relative to m_pos) in the colour preset
    // m_scale, with frame `frameNo` of a texture strip of 21 frames.
    void AddPresetQuad(int32_t& faceCount, int32_t frameNo, int16_t alpha, int32_t unused, const C3dVector& a,
                       const C3dVector& b, const C3dVector& c, const C3dVector& d, const C3dMatrix& view,
                       uint8_t textureIndex);
    // The point (relative to m_pos) on the screen with its fog, as
    // AddPresetQuad projects a corner.
    TLVertex ProjectPresetCorner(const C3dVector& point, const C3dMatrix& view) const;
    // AddPresetQuad of corners projected already by ProjectPresetCorner: a
    // band of quads projects each corner it shares with the next quad once.
    void AddProjectedPresetQuad(int32_t& faceCount, int32_t frameNo, int16_t alpha,
                                const std::array<TLVertex, 4>& corners, uint8_t textureIndex);
    // What AddProjectedPresetQuad draws every quad of one alpha and texture
    // with: the colour (preset, owner's override, alpha), the texture, the
    // destination blend and the texture's top edge.
    struct PresetQuadStyle {
        uint32_t color = 0;
        CTexture* texture = nullptr;
        uint32_t destBlend = 0;
        float vTop = 1.0f;
        // True for the preset that draws at its own alpha, whatever is asked.
        bool fixedAlpha = false;
        // Makes this the style GetPresetQuadStyle gives for `alpha` (and the
        // same texture): a primitive whose layers differ only in their alpha
        // finds its style once.
        void SetAlpha(int16_t alpha);
    };
    PresetQuadStyle GetPresetQuadStyle(int16_t alpha, uint8_t textureIndex) const;
    // AddProjectedPresetQuad in a style found once for many quads (corners
    // A, B, C, D as there).
    void AddStyledPresetQuad(int32_t& faceCount, int32_t frameNo, const PresetQuadStyle& style,
                             const TLVertex& a, const TLVertex& b, const TLVertex& c, const TLVertex& d);
    // AddStyledPresetQuad of each segment of a band whose `edgeCount` edges
    // lie in `edges` in turn, inner point then outer point: segment i runs
    // from edge i to edge i + 1 (A inner i, B inner i + 1, C outer i + 1, D
    // outer i) and shows frame firstFrame + i. The faces are drawn from
    // vertices of the renderer's frame that they share, not from m_face.
    void AddStyledPresetBand(int32_t& faceCount, int32_t firstFrame, const PresetQuadStyle& style,
                             const TLVertex* edges, size_t edgeCount);
    // The same band with the inner vertices of its edges in turn in `inner`
    // and their outer vertices in `outer`.
    void AddStyledPresetBand(int32_t& faceCount, int32_t firstFrame, const PresetQuadStyle& style,
                             const TLVertex* inner, const TLVertex* outer, size_t edgeCount);

    // Texture `index` of m_texture, or null when there is none.
    CTexture* TextureAt(int32_t index) const;
    // Appends the cached texture of that name to m_texture and counts it in m_numTexture.
    void AddTexture(const char* name);
    // Adds the textures prefix + number + suffix for the numbers first to last
    // (by `step`), numbers below 10 written with two digits.
    void AddTextureSeries(const char* prefix, const char* suffix, int32_t first, int32_t last,
                          int32_t step = 1);
    // m_color's packing: alpha truncated in the top byte, then the low bytes of red, green, blue.
    static uint32_t PackColor(float alpha, int32_t red, int32_t green, int32_t blue);

    // ---- Fields (public: the effect scripts write them directly) ----
    // Of the render object: m_pos, m_curAction, m_rotation, m_zoom, m_color
    // (ARGB, rebuilt by StepAlpha) and m_renderFlags (the render-list flags
    // of every face, 1 for a new primitive); the primitive is drawn only
    // while m_visible is non-zero.
    int32_t m_curMotion = 0;  // motion of the sprite; index of the current texture of textured kinds

    int32_t m_changed = 0;
    int32_t m_phase = 0;
    // The fields every frame's processing and drawing read first, side by side.
    int32_t m_primId = 0;
    CMorEffect* m_owner = nullptr;  // not owned; null once the owner effect is gone
    int32_t m_frame = 0;
    int32_t m_lifeTime = 100;
    std::vector<CTexture*> m_texture;  // the textures belong to the texture cache
    int32_t m_arrived = 0;
    int32_t m_useAlphaSpeedKeys = 0;
    int32_t m_useAlphaKeys = 0;
    int32_t m_useRadiusKeys = 0;
    int32_t m_fadingWithOwner = 0;
    C3dMatrix m_matrix;
    C3dMatrix m_matrix2;
    uint8_t m_useRenderFlags = 0;
    int32_t m_period2 = 0;
    int32_t m_period = 0;
    int32_t m_keyIndex = 0;
    uint32_t m_flags = 0;
    int32_t m_animDelay = 4;
    int32_t m_moveStartFrame = -1;
    int32_t m_fadeOutFrame = -1;
    int32_t m_trailCount = 1;
    int32_t m_counter = 0;
    int32_t m_changeFrame = -1;
    int32_t m_numTexture = 1;
    int32_t m_soundDone = 0;
    int32_t m_colorDelay = 0;
    int32_t m_colorCount = 0;
    int32_t m_red = 255;
    int32_t m_green = 255;
    int32_t m_blue = 255;
    int32_t m_redSpeed = 0;
    int32_t m_greenSpeed = 0;
    int32_t m_blueSpeed = 0;
    uint8_t m_animLoop = 1;
    std::vector<float> m_keyFrame;
    std::vector<float> m_keyValueA;
    std::vector<float> m_keyValueB;
    std::vector<float> m_keyValueC;
    float m_segAngle = 36.0f;
    C3dVector m_axis;
    float m_chgSpeed = kNoChange;
    float m_chgSpeedAccel = kNoChange;
    C3dVector m_chgVelocity;
    C3dVector m_chgAccel;
    float m_speed = 0.0f;
    float m_speedAccel = 0.0f;
    float m_chgWidthAccel = kNoChange;
    float m_chgWidthSpeed = kNoChange;
    float m_chgHeightSpeed = kNoChange;
    float m_chgHeightAccel = kNoChange;
    float m_alphaMax = 254.0f;
    float m_alphaMin = 0.0f;
    float m_u0 = 0.0f;
    float m_u1 = 1.0f;
    float m_v0 = 0.0f;
    float m_v1 = 1.0f;
    float m_riseSpeed = 0.0f;
    float m_riseAccel = 0.0f;
    float m_baseRadius = 0.0f;
    float m_topRadius = 0.0f;
    float m_baseRadiusSpeed = 0.0f;
    float m_topRadiusSpeed = 0.0f;
    float m_baseRadiusAccel = 0.0f;
    float m_topRadiusAccel = 0.0f;
    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    float m_roll = 0.0f;
    float m_scale = 1.0f;
    float m_scaleSpeed = 0.0f;
    float m_scaleAccel = 0.0f;
    float m_alpha = 254.0f;
    float m_alphaSpeed = 0.0f;
    float m_fadeOutRate = 1.0f;
    float m_yawSpeed = 0.0f;
    float m_pitchSpeed = 0.0f;
    float m_rollSpeed = 0.0f;
    float m_yawAccel = 0.0f;
    float m_pitchAccel = 0.0f;
    float m_rollAccel = 0.0f;
    float m_radius = 0.0f;
    float m_radiusSpeed = 0.0f;
    float m_radiusAccel = 0.0f;
    float m_width = 0.0f;
    float m_widthSpeed = 0.0f;
    float m_widthAccel = 0.0f;
    float m_height = 0.0f;
    float m_heightSpeed = 0.0f;
    float m_heightAccel = 0.0f;
    float m_maxHeight = 100.0f;
    C3dVector m_velocity;
    C3dVector m_origin;
    C3dVector m_offset;
    C3dVector m_relPos;
    C3dVector m_drift;
    C3dVector m_accel;
    std::array<C3dVector, 4> m_corner{};
    // The trail and the faces are made as they are first reached: most kinds
    // use a few records of each. The trail's first record is held in the
    // primitive, next to the fields above: it is stepped with them on every
    // frame. The faces stay together in their blocks for the renderer.
    LazyRecordArray<PrimTrail, kTrailRecords, 10, true> m_trail;
    std::array<PrimLayer, kLayerRecords> m_layer{};
    LazyRecordArray<PrimFace, kFaceRecords, 16> m_face;

private:
    // The number of trail records in use, kept within 1..kTrailRecords.
    int32_t UsedTrailRecords() const;
    void ApplyDepthMode(PrimFace& face, const C3dMatrix& view, uint8_t depthMode, bool firstFace) const;
    void SubmitFace(PrimFace& face) const;
    // SubmitFace of a face whose vertices carry their fog already and whose
    // texture and blend factors were just set to these.
    void SubmitFoggedFace(PrimFace& face, CTexture* texture, uint32_t srcBlend, uint32_t destBlend) const;
    // The owner effect's colour override of one component (0 red, 1 green, 2 blue).
    uint8_t OwnerColorByte(int32_t component, uint8_t color) const;

    bool m_illegalIdReported = false;
    // The world's answer for the owner's character, kept from the last frame.
    mutable CActorIdIndex::RememberedLookup m_ownerCharacterLookup;
};

// The integer heading in degrees (0..359) of the 2D vector (x, y), found by
// scanning the cosine table; 180 for the zero vector.
int16_t AngleFromVector(float x, float y);
// Moves `angle` (degrees 0..359) toward `target`: up by `stepUp` (at most
// 359) while the target is above it, else down by `stepDown` (at least 0).
// Once passed going up, the new target is a random value below the angle
// (0 for angle 0); once reached going down, 359 less a random value below
// the angle (359 for angle 0, or for an angle no integer can hold). The
// angle so swings at random over 0..359.
void WanderAngle(float& angle, float& target, float stepUp, float stepDown);
// Rotates the four points about the x axis by `pitch`, then about the y axis
// by `yaw` (whole degrees).
void RotateCorners(C3dVector& a, C3dVector& b, C3dVector& c, C3dVector& d, int16_t yaw, int16_t pitch);
// A float truncated toward zero; a value no 32-bit integer can hold (or
// not a number) gives 0, so script values never convert out of range.
int32_t TruncateScriptValue(float value);
// A random number below `bound` (0 when `bound` is not positive).
int32_t RandomBelow(int32_t bound);
// The four corners (at 45, 135, 225 and 315 degrees, `halfDiagonal` from
// the centre, in the plane y = 0) turned toward the camera by the angles of
// layers 0 and 1.
std::array<C3dVector, 4> CameraFacingSquare(const CEffectPrim& prim, float halfDiagonal);
// Clears `out` (specular 0xFF000000) and projects the world point through `view` into it.
TLVertex& MakeProjectedVertex(TLVertex& out, const C3dMatrix& view, float x, float y, float z);

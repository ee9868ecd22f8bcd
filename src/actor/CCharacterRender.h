#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/LayerDrawing.h"
#include "actor/SpriteQuads.h"

class CActRes;
class CMotion;
class CSprRes;
struct CSprClip;
struct CSprImage;
struct RPRIM;

// One primitive of a character drawn in the world, with the render-list
// flags it is added with.
struct CharLayerRenderItem {
    uint32_t flags = 0;
    RPRIM* prim = nullptr;
};

// The screen quad of one layer clip: left is x0 and right x1 (x0 > x1 for a
// mirrored clip), rhwBottom and rhwTop the reciprocal depths of the lower and
// upper edge.
using CharLayerQuad = ScreenQuad;

// One layer of a character placed in a window: its screen quad, the palette
// of an indexed image and the render flags it would be drawn with.
struct CharPlacedLayer {
    CharLayerQuad quad;
    const uint32_t* palette = nullptr;
    uint32_t flags = 0;
};

// Composes a character that looks like a player from its look values (job,
// sex, hair, palettes, headgears, robe, body style) into renderer
// primitives: one screen quad per layer with a depth per edge, so that the
// layers sort among themselves and with the scene. Its users set the look
// fields directly.
//
// Layers of this class: 0 body, 1 head, 2 bottom, 3 top and 4 middle
// headgear, 8 a robe worn in a headgear place; 5 to 7 are never drawn.
class CCharacterRender {
public:
    CCharacterRender(int32_t viewportWidth, int32_t viewportHeight);
    virtual ~CCharacterRender() = default;

    CCharacterRender(const CCharacterRender&) = delete;
    CCharacterRender& operator=(const CCharacterRender&) = delete;

    // Keeps the robe and asks the layer-priority script whether it is worn
    // in a headgear place; the flag stays as it was when the call fails.
    void SetRobeItem(int32_t robe);

    // Projects the feet with the world's view, empties `items` and fills it
    // with the character's primitives and their render flags; leaves the pick
    // rectangle (grown over body and head when `wantPickRect`) and the screen
    // point behind and tells whether any layer was drawn.
    virtual void RenderLayers(const C3dMatrix& viewMatrix, std::vector<CharLayerRenderItem>& items,
                              bool wantPickRect, bool& anyLayerDrawn);
    // Draws the character at the origin with the object's own camera into a
    // viewport of its width and height: empties `prims` and fills it.
    void RenderInViewport(std::vector<RPRIM*>& prims);
    // Places the character in a window without a camera: the feet at screen
    // point (x, y), every clip at `scale` (the job's sprite scale is not
    // added), the files, layer order and offsets of the viewport drawing, no
    // shadow. Empties `layers` and fills it in drawing order.
    void RenderAtPoint(float x, float y, float scale, std::vector<CharPlacedLayer>& layers);

    // ---- Steps of the two render operations ----
    // The robe script's answer whether the robe lies over the body this
    // frame; true when it cannot be asked.
    bool IsRobeOnTop() const;
    // True when the headgear (or helm robe) of `layer` sits on the unmounted
    // body in the mounted standing, walking, seated or dead poses.
    bool IsIgnoredRiding(int32_t layer) const;
    // How far the unmounted body's head anchor lies below `headMotion`'s; 0
    // when it cannot be found.
    int32_t GetUnmountedHeadOffsetY(const CMotion& headMotion) const;

    // ---- Geometry of one layer ----
    // The quad of `clip` (showing `image`) at screen point (sx, sy), moved by
    // (ox, oy) clip pixels, as the n-th drawn quad. False when it lies wholly
    // off the screen.
    bool BuildLayerQuad(int32_t n, float scale, const CSprClip& clip, const CSprImage& image, float sx,
                        float sy, float viewZ, int32_t ox, int32_t oy, CharLayerQuad& quad) const;
    // The depth nudges that settle how the head (and body) and the headgears
    // overlap: writes lower + nudge and upper + nudge into the quad.
    void ApplyHeadDepthBias(int32_t layer, CharLayerQuad& quad, float lower, float upper) const;
    void ApplyHeadgearDepthBias(int32_t layer, CharLayerQuad& quad, float lower, float upper) const;
    // The ground shadow under the feet, sized by the job's radius and
    // `factor`; null without a world, shadow files or when off the screen.
    RPRIM* MakeShadow(const C3dMatrix& viewMatrix, float factor) const;
    // The renderer primitive of a quad, textured with `palette` for an
    // indexed image; null when the image cannot be had as a texture.
    RPRIM* BuildRenderItem(const CharLayerQuad& quad, const uint32_t* palette, uint32_t flags) const;

    // ---- Look, set by the user ----
    C3dVector m_pos;
    int32_t m_job = 0;
    int32_t m_baseJob = 0;
    int32_t m_sex = 0;
    int32_t m_head = 0;
    int32_t m_bodyPalette = 0;
    int32_t m_headPalette = 0;
    int32_t m_headgearBottom = 0;
    int32_t m_headgearTop = 0;
    int32_t m_headgearMid = 0;
    // Equipment location masks of the items in the bottom, top and middle
    // headgear places; kept for the equipment preview, not drawn.
    uint32_t m_bottomOccupant = 0;
    uint32_t m_topOccupant = 0;
    uint32_t m_midOccupant = 0;
    int32_t m_action = 0;
    int32_t m_motion = 0;
    uint8_t m_mounted = 0;
    int32_t m_bodyStyle = 0;
    float m_viewportAdjustX = 0.0f;
    float m_viewportAdjustY = 80.0f;
    int32_t m_robe = 0;
    uint8_t m_isHelmRobe = 0;
    uint8_t m_drawShadow = 1;

    // The body's render flags and clip offsets; all -1 until the body has
    // been drawn once, and the robe is not drawn before that.
    int32_t m_bodyFlags = -1;
    int32_t m_bodyClipX = -1;
    int32_t m_bodyClipY = -1;

    // The camera of the viewport drawing.
    float m_cameraDistance = 400.0f;
    float m_cameraPitch = -45.0f;
    float m_cameraYaw = 0.0f;
    C3dVector m_upVector{0.0f, 1.0f, 0.0f};

    // ---- Results of the last render ----
    LayerDrawParam m_pickRect;
    float m_screenX = 0.0f;
    float m_screenY = 0.0f;

    int32_t m_viewportWidth = 0;
    int32_t m_viewportHeight = 0;

    // Where the last head that met its body sat, one pair per operation,
    // shared by every character: a head whose anchor does not meet its body
    // keeps the last pair.
    inline static int32_t s_worldHeadOffsetX = 0;
    inline static int32_t s_worldHeadOffsetY = 0;
    inline static int32_t s_viewportHeadOffsetX = 0;
    inline static int32_t s_viewportHeadOffsetY = 0;

private:
    // A headgear quad held back for the group drawn after every other layer.
    struct HeldHeadgear {
        CharLayerQuad quad;
        const uint32_t* palette = nullptr;
        uint32_t flags = 0;
    };

    // What one render call works with.
    struct RenderPass {
        bool viewport = false;
        C3dMatrix view;
        float screenX = 0.0f;
        float screenY = 0.0f;
        float rhw = 0.0f;
        float viewZ = 0.0f;
        float scale = 0.0f;
        int32_t n = 0;
        bool wantPickRect = false;
        bool anyLayerDrawn = false;
        float bounds[4] = {};
        bool headDrawn = false;
        bool hideHead = false;
        int32_t* lastHeadX = nullptr;
        int32_t* lastHeadY = nullptr;
        CActRes* acts[LAYER_COUNT] = {};
        CSprRes* sprs[LAYER_COUNT] = {};
        std::map<int32_t, HeldHeadgear> headgears;
        std::vector<CharLayerRenderItem>* out = nullptr;
        // Set by RenderAtPoint: the layers are kept as quads, not primitives.
        std::vector<CharPlacedLayer>* placed = nullptr;
    };

    void DrawCharacter(RenderPass& pass);
    void LoadLayerFiles(RenderPass& pass);
    void DrawLayer(RenderPass& pass, int32_t layer);
    // The robe pass of each operation: the robe's clips with their pulsing
    // alpha, when the robe belongs to this pass (on top of the body or
    // behind it); a pass the robe does not belong to only takes its depth step.
    void AddRobeItems(RenderPass& pass, bool onTop);
    void AddRobeItemsInViewport(RenderPass& pass);
    void OutputHeadgearGroup(RenderPass& pass);
    // The headgear motion that a layer with more motions than the head shows.
    const CMotion& HeadgearMotion(const RenderPass& pass, const CActRes& act) const;
    // The offset of a headgear layer: its anchor on the head, moved with the head.
    void PlaceHeadgear(const RenderPass& pass, int32_t layer, const CSprRes& spr, const CActRes& act,
                       const CMotion*& motion, const CSprClip*& clip, const CSprImage*& image, int32_t& ox,
                       int32_t& oy) const;
    void PlaceHead(RenderPass& pass, const CMotion& headMotion, int32_t& ox, int32_t& oy) const;
    void AddDoramOffset(int32_t layer, int32_t& ox, int32_t& oy) const;
    const uint32_t* LayerPalette(const RenderPass& pass, int32_t layer, const CSprRes& spr) const;
    int32_t HeadgearValue(int32_t layer) const;
    int32_t BodyJob() const;
    // The body action file a head attaches to.
    CActRes* BodyActForHead(const RenderPass& pass) const;
    void Emit(RenderPass& pass, const CharLayerQuad& quad, const uint32_t* palette, uint32_t flags) const;
};

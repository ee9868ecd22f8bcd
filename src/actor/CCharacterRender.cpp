/*
 * Draws a character as a stack of sprite layers: body, head, headgears and robe. RenderLayers,
 * RenderInViewport and RenderAtPoint each fill a RenderPass with a screen point, scale and depth
 * and hand it to DrawCharacter, which loads the files, settles the layer order and calls DrawLayer
 * for each slot. The head must be placed before the headgears, which build on its offset.
 * Headgears are held by priority until OutputHeadgearGroup puts them in front. Results go back to
 * the caller as primitives or placed quads.
 */
#include "actor/CCharacterRender.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "3dlib/CRenderer.h"
#include "actor/CPlayer.h"
#include "actor/SpriteObjectDrawing.h"
#include "app/CClientState.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CMotion.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Layers 5 to 7 have no place on these characters.
bool IsUnusedLayer(int32_t layer) { return layer >= LAYER_WEAPON && layer <= LAYER_HAND3; }

// The robe counts because a helm robe is drawn the way headgears are; an ordinary robe goes
// through AddRobeItems instead.
bool IsHeadgearLayer(int32_t layer) {
    return layer == LAYER_HEADGEAR1 || layer == LAYER_HEADGEAR2 || layer == LAYER_HEADGEAR3 ||
           layer == LAYER_ROBE;
}

// The headgears of the head places need a head to sit on; the helm robe does not.
bool NeedsHead(int32_t layer) {
    return layer == LAYER_HEADGEAR1 || layer == LAYER_HEADGEAR2 || layer == LAYER_HEADGEAR3;
}

// Actions come in blocks of eight directions, so this range is one block.
bool IsDeadAction(int32_t action) { return action >= 64 && action <= 71; }

// The robe leans forward in these actions.
bool IsRobeForwardAction(int32_t action) { return action >= 58 && action <= 61; }

// The middle headgear drawn without blending.
constexpr int32_t kOpaqueMidHeadgear = 185;
constexpr uint32_t kBodyFlags = RPF_SORTED | RPF_PREALPHA;
constexpr uint32_t kHeadgearFlags = RPF_SORTED;
constexpr uint32_t kRobeFlags = RPF_SORTED;
constexpr float kRobeDepthNudge = 0.0000065f;
constexpr float kRobeBehindMinPitch = -40.0f;
constexpr float kHeadgearGroupStep = 0.000001f;

template <typename Res>
Res* LoadNamed(const std::string& name) {
    // An empty name, or a resource of another type than Res, gives null, so callers need only test
    // the pointer.
    if (name.empty()) return nullptr;
    return dynamic_cast<Res*>(CResourceCache::GetInstance().GetResStr(name));
}

// The mount value of the player's own actor; 0 outside the game.
int32_t PlayerMountValue() {
    if (LiveWorld() == nullptr) return 0;
    const CPlayer* player = LiveWorld()->GetPlayer();
    return player != nullptr ? player->GetMountStyle() : 0;
}

// The pitch of the world camera in degrees; 0 outside the game.
float CameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

// The direction of an action: its remainder by 8, wrapped into 0..7.
int32_t DirectionOf(int32_t action) {
    // Action 13 gives 5. A negative remainder becomes 7 whatever its size, so -3 gives 7.
    int32_t d = action % 8;
    if (d < 0) d = 7;
    return d;
}

// value / zoom truncated toward zero; unchanged for a zoom of 1, or one that
// would not give a sensible offset (0, or so small the result overflows).
int32_t DivideByZoom(int32_t value, float zoom) {
    if (zoom == 1.0f || zoom == 0.0f) return value;
    const float result = static_cast<float>(value) / zoom;
    // The test comes before the cast because converting a float outside the integer range is
    // undefined. In the normal case 15 at zoom 2 gives 7, and -15 gives -7.
    if (!std::isfinite(result) || std::fabs(result) > 1.0e9f) return value;
    return static_cast<int32_t>(result);
}

// a + b - c for the attach-point offsets of damaged files, kept within 32 bits.
int32_t ShiftedOffset(int32_t a, int32_t b, int32_t c) {
    // Widened to 64 bits before adding, because an overflow of the 32-bit sum would be undefined.
    const int64_t sum = int64_t{a} + b - c;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Only the first point of each motion is compared. Callers use front() on both motions after a
// true result, so empty lists must give false.
bool FirstAttachPointsMatch(const CMotion& a, const CMotion& b) {
    return !a.attachPoints.empty() && !b.attachPoints.empty() &&
           a.attachPoints.front().attr == b.attachPoints.front().attr;
}

// The layer-priority file, and whether it names the body and the head for
// priorities 1 and 0 of the action and motion; without a clear answer the
// body is drawn before the head.
struct PriorityPair {
    const CImfRes* imf = nullptr;
    bool usable = false;
};

PriorityPair CheckPriorityFile(const CImfRes* imf, int32_t action, int32_t motion) {
    PriorityPair pair{imf, false};
    if (imf == nullptr) return pair;
    const int32_t first = imf->GetLayerByPriority(1, action, motion);
    const int32_t second = imf->GetLayerByPriority(0, action, motion);
    // The two answers must be the body and the head, in either order; two bodies, or a body and a
    // headgear, make the file unusable for this frame.
    pair.usable =
        (first == LAYER_BODY && second == LAYER_HEAD) || (first == LAYER_HEAD && second == LAYER_BODY);
    return pair;
}

// The layers of the nine drawing slots in order, after the swap rule that
// moves the body behind the middle headgear when the head comes first.
std::vector<int32_t> SlotLayers(const PriorityPair& priorities, int32_t action, int32_t motion) {
    // Strips the direction: action 21 gives 16.
    const int32_t baseAction = action - action % 8;
    std::vector<int32_t> raw;
    int32_t fallback = LAYER_BODY;
    for (int32_t k = 0; k < LAYER_COUNT; ++k) {
        // The slot numbers are asked for from LAYER_COUNT - 1 down to 0, so the layer of priority
        // 0 is drawn last.
        int32_t r = GetLayerDrawOrder(priorities.usable ? priorities.imf : nullptr, LAYER_COUNT - 1 - k,
                                      baseAction, action, motion);
        // Without the file the two priority slots draw the body, then the head.
        if (!priorities.usable && r == LAYER_NONE && fallback <= LAYER_HEAD) r = fallback++;
        raw.push_back(r);
    }
    std::vector<int32_t> layers;
    bool headSeen = false;
    // 0 means the body has not been moved, 1 that it was taken out of its slot and waits for the
    // LAYER_HEADGEAR1 slot, and 2 that it has been put there.
    int32_t bodyMoves = 0;
    for (const int32_t r : raw) {
        if (!headSeen) headSeen = r == LAYER_HEAD;
        int32_t layer = r;
        // A raw order of head, body, headgear 1, 2, 3 comes out as head, headgear 3, body,
        // headgear 2, headgear 1. The body slot first becomes headgear 1 and the exchange below
        // turns that into 3.
        if (headSeen && r == LAYER_BODY) {
            layer = LAYER_HEADGEAR1;
            ++bodyMoves;
        }
        if (bodyMoves == 1 && r == LAYER_HEADGEAR1) {
            layer = LAYER_BODY;
            // Apart from the slot that takes the body, headgears 1 and 3 trade places: body, head,
            // headgear 1, 2, 3 becomes body, head, headgear 3, 2, 1.
            bodyMoves = 2;
        } else if (layer == LAYER_HEADGEAR1) {
            layer = LAYER_HEADGEAR3;
        } else if (layer == LAYER_HEADGEAR3) {
            layer = LAYER_HEADGEAR1;
        }
        layers.push_back(layer);
    }
    return layers;
}

}  // namespace

CCharacterRender::CCharacterRender(int32_t viewportWidth, int32_t viewportHeight)
    : m_viewportWidth(viewportWidth), m_viewportHeight(viewportHeight) {}

// Change the robe through this method, not by writing m_robe: LoadLayerFiles and AddRobeItems
// choose the robe's drawing path by m_isHelmRobe. Without a script state, or when the call fails,
// that flag keeps its earlier value.
void CCharacterRender::SetRobeItem(int32_t robe) {
    m_robe = robe;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return;
    bool helmRobe = false;
    if (lua->CallTableFunc("TB_Layer_Priority", "IsHelmRobe", "d>b", robe, &helmRobe)) {
        m_isHelmRobe = helmRobe ? 1 : 0;
    }
}

void CCharacterRender::RenderLayers(const C3dMatrix& viewMatrix, std::vector<CharLayerRenderItem>& items,
                                    bool wantPickRect, bool& anyLayerDrawn) {
    items.clear();
    anyLayerDrawn = false;
    if (g_renderer == nullptr) return;
    RenderPass pass;
    pass.view = viewMatrix;
    pass.out = &items;
    pass.wantPickRect = wantPickRect;
    pass.lastHeadX = &s_worldHeadOffsetX;
    pass.lastHeadY = &s_worldHeadOffsetY;
    const sprite_drawing::Projection projection = sprite_drawing::Project(m_pos, viewMatrix);
    pass.screenX = projection.screenX;
    pass.screenY = projection.screenY;
    pass.rhw = projection.rhw;
    pass.viewZ = projection.viewZ;
    pass.scale = g_renderer->ScaleToScreen(projection.rhw) * GetJobSpriteScale(m_job);
    // The left and top of the pick box start at the far screen edges; DrawLayer then grows the box
    // with the body and head quads.
    pass.bounds[0] = static_cast<float>(g_renderer->GetWidth());
    pass.bounds[1] = static_cast<float>(g_renderer->GetHeight());
    // Stored even when the feet are off the screen, because CCharacterNpc::Render takes the
    // actor's screen position from here whether or not a layer was drawn.
    m_screenX = projection.screenX;
    m_screenY = projection.screenY;
    // Feet at or behind the eye have no place on the screen.
    if (projection.onScreen) DrawCharacter(pass);
    // Set on each pass that gets this far, drawn or not, so anyLayerDrawn has to be checked before
    // the rectangle is used.
    m_pickRect.Init(pass.bounds[0], pass.bounds[1], pass.bounds[2], pass.bounds[3], projection.rhw);
    anyLayerDrawn = pass.anyLayerDrawn;
}

void CCharacterRender::RenderInViewport(std::vector<RPRIM*>& prims) {
    prims.clear();
    if (g_renderer == nullptr) return;
    constexpr float kRadiansPerDegree = 3.141592f / 180.0f;
    C3dMatrix rotation;
    rotation.MakeRotateX(m_cameraPitch * kRadiansPerDegree);
    rotation.AppendRotateY(m_cameraYaw * kRadiansPerDegree);
    // The eye starts m_cameraDistance behind the origin and is turned by pitch and yaw. With both
    // at 0 and a distance of 50 it stands at (0, 0, -50), looking at m_pos.
    const C3dVector eye = rotation.TransformPoint(C3dVector(0.0f, 0.0f, -m_cameraDistance));

    std::vector<CharLayerRenderItem> items;
    RenderPass pass;
    pass.viewport = true;
    pass.view.MakeLookAt(eye, m_pos, m_upVector);
    pass.out = &items;
    pass.lastHeadX = &s_viewportHeadOffsetX;
    pass.lastHeadY = &s_viewportHeadOffsetY;
    pass.viewZ = pass.view.TransformPoint(m_pos).z;
    const bool projected = g_renderer->ProjectPointCentred(
        m_pos, pass.view, pass.screenX, pass.screenY, pass.rhw,
        static_cast<int32_t>(static_cast<float>(m_viewportWidth) + m_viewportAdjustX),
        static_cast<int32_t>(static_cast<float>(m_viewportHeight) + m_viewportAdjustY));
    pass.scale = g_renderer->ScaleToScreen(pass.rhw) * GetJobSpriteScale(m_job);
    if (!projected) return;
    DrawCharacter(pass);
    // A top-layer robe gets one more turn after the headgears. This has to come before the copy
    // below, which is what passes the items on to the caller, without their flags.
    if (GetClientState().IsTopLayer(m_robe)) AddRobeItemsInViewport(pass);
    for (const CharLayerRenderItem& item : items) prims.push_back(item.prim);
}

// Fills a list of quads instead of making primitives, so no camera or projection is involved: the
// caller gives the feet's screen point and the scale.
void CCharacterRender::RenderAtPoint(float x, float y, float scale, std::vector<CharPlacedLayer>& layers) {
    layers.clear();
    if (g_renderer == nullptr) return;
    RenderPass pass;
    pass.viewport = true;
    pass.placed = &layers;
    pass.lastHeadX = &s_viewportHeadOffsetX;
    pass.lastHeadY = &s_viewportHeadOffsetY;
    pass.screenX = x;
    pass.screenY = y;
    // The depths only keep the layers in order: the feet stand at the
    // camera's distance.
    pass.viewZ = m_cameraDistance;
    // A camera distance of 100 gives 0.01; a distance of 0 gives 0 instead of a division by zero.
    pass.rhw = m_cameraDistance != 0.0f ? 1.0f / m_cameraDistance : 0.0f;
    pass.scale = scale;
    DrawCharacter(pass);
    // Without a robe the last pass has nothing to draw: the script is not asked.
    if (m_robe > 0 && GetClientState().IsTopLayer(m_robe)) AddRobeItemsInViewport(pass);
}

void CCharacterRender::DrawCharacter(RenderPass& pass) {
    // The shadow is a primitive for pass.out, which RenderAtPoint does not set, so a pass for
    // placed layers goes without one.
    if (m_drawShadow == 1 && pass.placed == nullptr) {
        if (RPRIM* shadow = MakeShadow(pass.view, 1.0f); shadow != nullptr) {
            pass.out->push_back({kBodyFlags, shadow});
        }
    }
    CClientState& state = GetClientState();
    std::string imfName;
    state.GetImfName(imfName, pass.viewport ? m_baseJob : m_job, m_sex, m_head);
    const auto* imf = LoadNamed<CImfRes>(imfName);

    // The robe gets one turn here, before the body, and another in DrawLayer right after the body.
    // IsRobeOnTop decides which of the two draws it.
    AddRobeItems(pass, false);
    // The files of the layers are fetched before the first is drawn, because headgears also read
    // the head's action file for their timing and place.
    LoadLayerFiles(pass);
    pass.hideHead = state.IsSpecialLayerId(m_headgearTop, m_headgearMid, m_headgearBottom);
    const PriorityPair priorities = CheckPriorityFile(imf, m_action, m_motion);
    for (const int32_t layer : SlotLayers(priorities, m_action, m_motion)) DrawLayer(pass, layer);
    // Must follow the last DrawLayer call, since the group's depth is taken from all the held
    // quads.
    OutputHeadgearGroup(pass);
}

int32_t CCharacterRender::BodyJob() const {
    // Only the value 1 changes the body's job, while the robe's file names in AddRobeItems treat
    // any value but 0 as mounted.
    return m_mounted == 1 ? GetClientState().GetMountBodyJob(m_job) : m_job;
}

void CCharacterRender::LoadLayerFiles(RenderPass& pass) {
    constexpr int32_t kCostumeJob = 22;
    CClientState& state = GetClientState();
    std::string act;
    std::string spr;
    // In a viewport the costume job takes its body from the costume names of m_baseJob; in the
    // world it uses the ordinary body names.
    if (pass.viewport && m_job == kCostumeJob) {
        state.GetCostumeBodyName(act, 0, m_baseJob, kCostumeJob, m_sex, 0);
        state.GetCostumeBodyName(spr, 1, m_baseJob, kCostumeJob, m_sex, 0);
    } else {
        const int32_t mountValue = pass.viewport ? PlayerMountValue() : 0;
        state.GetBodyActName(act, BodyJob(), m_sex, m_bodyStyle, mountValue);
        state.GetBodySprName(spr, BodyJob(), m_sex, m_bodyStyle, mountValue);
    }
    pass.acts[LAYER_BODY] = LoadNamed<CActRes>(act);
    pass.sprs[LAYER_BODY] = LoadNamed<CSprRes>(spr);

    const int32_t headJob = pass.viewport ? m_baseJob : m_job;
    // The strings are reused, so they are emptied first: a getter that writes nothing then leads
    // to a null file, not to that of the layer before.
    act.clear();
    spr.clear();
    state.GetHeadActName(act, headJob, m_sex, &m_head);
    state.GetHeadSprName(spr, headJob, m_sex, &m_head);
    pass.acts[LAYER_HEAD] = LoadNamed<CActRes>(act);
    pass.sprs[LAYER_HEAD] = LoadNamed<CSprRes>(spr);

    for (const int32_t layer : {LAYER_HEADGEAR1, LAYER_HEADGEAR2, LAYER_HEADGEAR3, LAYER_ROBE}) {
        if (layer == LAYER_ROBE && m_isHelmRobe == 0) continue;
        act.clear();
        spr.clear();
        state.GetAccessoryActName(act, m_job, m_sex, m_head, HeadgearValue(layer));
        state.GetAccessorySprName(spr, m_job, m_sex, m_head, HeadgearValue(layer));
        pass.acts[layer] = LoadNamed<CActRes>(act);
        pass.sprs[layer] = LoadNamed<CSprRes>(spr);
    }
}

// The layer numbers do not follow the head from bottom to top: 1 is the bottom headgear, 2 the top
// one and 3 the middle one. Body and head give 0, which AddDoramOffset passes on to the script.
int32_t CCharacterRender::HeadgearValue(int32_t layer) const {
    switch (layer) {
        case LAYER_HEADGEAR1:
            return m_headgearBottom;
        case LAYER_HEADGEAR2:
            return m_headgearTop;
        case LAYER_HEADGEAR3:
            return m_headgearMid;
        case LAYER_ROBE:
            return m_robe;
        default:
            return 0;
    }
}

// Draws one slot, or nothing when its file, frame or image is missing. Body and head are emitted
// at once; headgears and a helm robe are only stored in pass.headgears. Placement has to come
// before BuildLayerQuad, which takes the finished offset.
void CCharacterRender::DrawLayer(RenderPass& pass, int32_t layer) {
    if (layer < 0 || layer >= LAYER_COUNT || IsUnusedLayer(layer)) return;
    CActRes* act = pass.acts[layer];
    CSprRes* spr = pass.sprs[layer];
    if (act == nullptr || spr == nullptr) return;
    // A headgear whose slot comes before the head's is left out for this frame.
    if (NeedsHead(layer) && !pass.headDrawn) return;
    if (m_motion < 0 || m_motion >= act->GetMotionCount(m_action)) return;

    const bool headgear = IsHeadgearLayer(layer);
    const CMotion* motion = headgear ? &HeadgearMotion(pass, *act) : &act->GetMotion(m_action, m_motion);
    // The head's picture is the second clip of its motion; the other layers use the first.
    const CSprClip* clip = &motion->GetClip(layer == LAYER_HEAD ? 1 : 0);
    if (clip->spriteIndex == -1) return;
    const CSprImage* image = spr->GetImage(clip->spriteType, clip->spriteIndex);
    if (image == nullptr) return;
    // Set before the hideHead test further down, so a hidden head still carries its headgears.
    if (layer == LAYER_HEAD) pass.headDrawn = true;

    int32_t ox = 0;
    int32_t oy = 0;
    if (GetClientState().IsDoramJob(m_job)) AddDoramOffset(layer, ox, oy);
    if (layer == LAYER_HEAD) PlaceHead(pass, *motion, ox, oy);
    // May exchange motion, clip and image for those of an animated frame, so the lines below must
    // use these variables and not fetch the clip again.
    if (headgear) PlaceHeadgear(pass, layer, *spr, *act, motion, clip, image, ox, oy);

    CharLayerQuad quad;
    if (!BuildLayerQuad(pass.n, pass.scale, *clip, *image, pass.screenX, pass.screenY, pass.viewZ, ox, oy,
                        quad)) {
        return;
    }
    pass.anyLayerDrawn = true;
    // The count goes into BuildLayerQuad for the next layer, so it advances only after a quad was
    // built.
    ++pass.n;
    if (headgear) {
        ApplyHeadgearDepthBias(layer, quad, quad.rhwBottom, quad.rhwTop);
    } else {
        ApplyHeadDepthBias(layer, quad, quad.rhwBottom, quad.rhwTop);
    }
    // Headgears and robes do not widen the area in which the character can be picked.
    if (!pass.viewport && pass.wantPickRect && (layer == LAYER_BODY || layer == LAYER_HEAD)) {
        UnionDrawRect(pass.bounds, quad);
    }
    const uint32_t* palette = LayerPalette(pass, layer, *spr);

    if (headgear) {
        const uint32_t flags =
            layer == LAYER_HEADGEAR3 && m_headgearMid == kOpaqueMidHeadgear ? 0u : kHeadgearFlags;
        const int32_t value = HeadgearValue(layer);
        if (value <= 0) return;
        // The start value -1 means not drawn, and it stands when there is no script state to ask.
        int32_t priority = -1;
        if (CLuaBridge* lua = GetClientState().m_luaState; lua != nullptr) {
            lua->CallFunc("GetLayerPriority", "ddd>d", m_action % 8, layer, value, &priority);
        }
        if (priority == -1) return;
        // A later headgear asking for a priority already taken is not drawn.
        pass.headgears.emplace(priority, HeldHeadgear{quad, palette, flags});
        return;
    }
    // Tested only now because PlaceHead must already have stored the offset on which the headgears
    // build.
    if (layer == LAYER_HEAD && pass.hideHead) return;
    Emit(pass, quad, palette, kBodyFlags);
    if (layer == LAYER_BODY) {
        // AddRobeItems refuses to draw while these three fields are all -1, so they are filled
        // before the robe's turn.
        m_bodyFlags = static_cast<int32_t>(kBodyFlags);
        m_bodyClipX = clip->x;
        m_bodyClipY = clip->y;
        AddRobeItems(pass, true);
    }
}

const CMotion& CCharacterRender::HeadgearMotion(const RenderPass& pass, const CActRes& act) const {
    const CActRes* headAct = pass.acts[LAYER_HEAD];
    const int32_t layerCount = act.GetMotionCount(m_action);
    const int32_t headCount = headAct != nullptr ? headAct->GetMotionCount(m_action) : 0;
    // A headgear with a whole multiple of the head's frames is stepped in groups. With 3 head
    // frames and 12 headgear frames, head frame 1 shows headgear frame 1 * 12 / 3 = 4. Other
    // ratios use the same frame number for both.
    if (headCount > 0 && headCount < layerCount && layerCount % headCount == 0) {
        return act.GetMotion(m_action, static_cast<int32_t>(int64_t{m_motion} * layerCount / headCount));
    }
    return act.GetMotion(m_action, m_motion);
}

void CCharacterRender::AddDoramOffset(int32_t layer, int32_t& ox, int32_t& oy) const {
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return;
    int32_t x = 0;
    int32_t y = 0;
    // The script's offset replaces ox and oy instead of adding to them, so this must run before
    // PlaceHead and PlaceHeadgear. A failed call leaves them as they were.
    if (lua->CallFunc("OffsetItemPos_GetOffsetForDoram", "ddd>dd", HeadgearValue(layer),
                      DirectionOf(m_action), m_sex, &x, &y)) {
        ox = x;
        oy = y;
    }
}

CActRes* CCharacterRender::BodyActForHead(const RenderPass& pass) const {
    constexpr int32_t kCostumeJob = 22;
    CClientState& state = GetClientState();
    std::string name;
    if (pass.viewport && m_job == kCostumeJob) {
        state.GetCostumeBodyName(name, 0, m_baseJob, kCostumeJob, m_sex, 0);
    } else {
        // The mount value is 0 here even in a viewport, where LoadLayerFiles uses that of the
        // player's actor, so this may be another file than the body being drawn.
        state.GetBodyActName(name, BodyJob(), m_sex, m_bodyStyle, 0);
    }
    return LoadNamed<CActRes>(name);
}

void CCharacterRender::PlaceHead(RenderPass& pass, const CMotion& headMotion, int32_t& ox,
                                 int32_t& oy) const {
    const CActRes* bodyAct = BodyActForHead(pass);
    if (bodyAct == nullptr) return;
    const CMotion& bodyMotion = bodyAct->GetMotion(m_action, m_motion);
    if (!FirstAttachPointsMatch(bodyMotion, headMotion)) return;
    // Shifts the head so that its attach point falls on the body's. With a body point of (2, -30)
    // and a head point of (0, -5), a zero offset becomes (2, -25), which is then kept for the
    // headgears.
    ox = ShiftedOffset(ox, bodyMotion.attachPoints.front().x, headMotion.attachPoints.front().x);
    oy = ShiftedOffset(oy, bodyMotion.attachPoints.front().y, headMotion.attachPoints.front().y);
    *pass.lastHeadX = ox;
    *pass.lastHeadY = oy;
}

void CCharacterRender::PlaceHeadgear(const RenderPass& pass, int32_t layer, const CSprRes& spr,
                                     const CActRes& act, const CMotion*& motion, const CSprClip*& clip,
                                     const CSprImage*& image, int32_t& ox, int32_t& oy) const {
    const CActRes* headAct = pass.acts[LAYER_HEAD];
    int32_t frame = m_motion;
    const CMotion* timed = GetClientState().GetLayerMotion(headAct, &act, m_action, m_motion, 0, &frame);
    // Only a frame other than the current one replaces the motion. If its image is missing, the
    // clip and image chosen by DrawLayer stay.
    if (timed != nullptr && frame != m_motion) {
        motion = timed;
        const CSprClip& timedClip = timed->GetClip(0);
        const CSprImage* timedImage =
            timedClip.spriteIndex != -1 ? spr.GetImage(timedClip.spriteType, timedClip.spriteIndex) : nullptr;
        if (timedImage != nullptr) {
            clip = &timedClip;
            image = timedImage;
        }
    }
    const CMotion* headMotion = headAct != nullptr ? &headAct->GetMotion(m_action, m_motion) : nullptr;
    // The headgear is first set against the head, then moved along with the head's own offset. A
    // head point of y -5 and a headgear point of y -3 give -2; with a stored head offset of -25
    // the sum is -27.
    if (headMotion != nullptr && FirstAttachPointsMatch(*motion, *headMotion)) {
        ox = ShiftedOffset(ox, headMotion->attachPoints.front().x, motion->attachPoints.front().x);
        oy = ShiftedOffset(oy, headMotion->attachPoints.front().y, motion->attachPoints.front().y);
    }
    ox = ShiftedOffset(ox, *pass.lastHeadX, 0);
    if (IsIgnoredRiding(layer)) {
        // For these items the height comes from the unmounted body, while the sideways offset is
        // still that of the head as drawn.
        if (headMotion != nullptr) oy = ShiftedOffset(oy, GetUnmountedHeadOffsetY(*headMotion), 0);
    } else {
        oy = ShiftedOffset(oy, *pass.lastHeadY, 0);
    }
    // The division comes last so that it covers the whole sum: -27 at a zoom of 1.5 becomes -18.
    ox = DivideByZoom(ox, clip->zoomX);
    oy = DivideByZoom(oy, clip->zoomY);
}

// The name stays empty for headgears and for palette numbers of 0 or less, and LoadNamed then
// gives null, which selects the sprite's own palette. The returned pointer refers to data inside
// the resource, so the caller must not free it.
const uint32_t* CCharacterRender::LayerPalette(const RenderPass& pass, int32_t layer,
                                               const CSprRes& spr) const {
    CClientState& state = GetClientState();
    std::string name;
    if (layer == LAYER_BODY && m_bodyPalette > 0) {
        if (pass.viewport) {
            state.GetBodyPaletteName(name, BodyJob(), m_sex, m_bodyPalette, m_bodyStyle, PlayerMountValue());
        } else {
            state.GetBodyPaletteName(name, m_job, m_sex, m_bodyPalette, m_bodyStyle, 0);
        }
    } else if (layer == LAYER_HEAD && m_headPalette > 0) {
        state.GetHeadPaletteName(name, m_head, m_job, m_sex, m_headPalette);
    }
    // A palette that cannot be loaded leaves the sprite's own colours.
    if (const auto* palette = LoadNamed<CPaletteRes>(name); palette != nullptr) {
        return palette->GetColours().data();
    }
    return spr.GetPalette().data();
}

void CCharacterRender::Emit(RenderPass& pass, const CharLayerQuad& quad, const uint32_t* palette,
                            uint32_t flags) const {
    // Placed layers keep the quad and palette pointer as they are; otherwise a primitive is built,
    // and a null one is dropped.
    if (pass.placed != nullptr) {
        pass.placed->push_back({quad, palette, flags});
        return;
    }
    RPRIM* prim = BuildRenderItem(quad, palette, flags);
    if (prim != nullptr) pass.out->push_back({flags, prim});
}

// The held headgears lie together in front of everything drawn before them,
// one small step apart in ascending priority.
void CCharacterRender::OutputHeadgearGroup(RenderPass& pass) {
    if (pass.headgears.empty()) return;
    float lower = pass.headgears.begin()->second.quad.rhwBottom;
    float upper = pass.headgears.begin()->second.quad.rhwTop;
    for (const auto& [priority, held] : pass.headgears) {
        // A larger rhw is nearer to the eye, so the group starts at the nearest bottom and top
        // found among its members.
        lower = std::max(lower, held.quad.rhwBottom);
        upper = std::max(upper, held.quad.rhwTop);
    }
    float step = 0.0f;
    for (auto& [priority, held] : pass.headgears) {
        // With a shared bottom of 0.01, three headgears get 0.01, 0.010001 and 0.010002, so a
        // higher priority lies in front.
        held.quad.rhwBottom = lower + step;
        held.quad.rhwTop = upper + step;
        step += kHeadgearGroupStep;
        Emit(pass, held.quad, held.palette, held.flags);
    }
}

bool CCharacterRender::IsRobeOnTop() const {
    // The answer when there is no script state: the robe is then drawn after the body.
    bool onTop = true;
    CClientState& state = GetClientState();
    CLuaBridge* lua = state.m_luaState;
    if (lua == nullptr) return onTop;
    // The flag chooses between two script functions with the same arguments. The newer one also
    // returns a number, which has to be received but is not used.
    if (state.m_bNewDrawOnTop != 0) {
        int32_t unused = 0;
        lua->CallFunc("_New_DrawOnTop", "ddddd>bd", m_robe, m_sex, m_job, m_action, m_motion, &onTop,
                      &unused);
    } else {
        lua->CallFunc("DrawOnTop", "ddddd>b", m_robe, m_sex, m_job, m_action, m_motion, &onTop);
    }
    return onTop;
}

void CCharacterRender::AddRobeItemsInViewport(RenderPass& pass) { AddRobeItems(pass, true); }

// Called with both values of onTop for one character, and draws only in the turn that agrees with
// IsRobeOnTop. An ordinary robe is drawn here; a helm robe is turned away, since DrawLayer handles
// it.
void CCharacterRender::AddRobeItems(RenderPass& pass, bool onTop) {
    const bool bodyNeverDrawn = m_bodyFlags == -1 && m_bodyClipX == -1 && m_bodyClipY == -1;
    if (m_robe <= 0 || m_isHelmRobe != 0 || IsDeadAction(m_action) || bodyNeverDrawn) return;
    if (IsRobeOnTop() != onTop) {
        // The turn that does not draw uses up a depth step too, just as the drawing one does at
        // its end.
        ++pass.n;
        return;
    }
    CClientState& state = GetClientState();
    std::string sprName;
    std::string actName;
    state.GetRobeSprName(sprName, m_job, m_sex, m_robe, m_mounted != 0 ? 1 : 0);
    state.GetRobeActName(actName, m_job, m_sex, m_robe, m_mounted != 0 ? 1 : 0);
    CResourceCache& cache = CResourceCache::GetInstance();
    if (!cache.IsExistStr(sprName) || !cache.IsExistStr(actName)) return;
    const auto* spr = LoadNamed<CSprRes>(sprName);
    const auto* act = LoadNamed<CActRes>(actName);
    if (spr == nullptr || act == nullptr) return;

    // The pulsing alpha is given to a copy of each clip: the action file is
    // shared with every other user of the robe.
    const auto alpha = static_cast<uint8_t>(std::clamp(state.GetPulseAlpha(m_robe), 0, 255));
    float nudge = 0.0f;
    // A robe behind the body is pushed back a little unless the camera pitch is below -40 degrees.
    // In actions 58 to 61 the step forward on the next line cancels this and leaves 0.
    if (!onTop && CameraPitch() >= kRobeBehindMinPitch) nudge -= kRobeDepthNudge;
    if (IsRobeForwardAction(m_action)) nudge += kRobeDepthNudge;
    const uint32_t* palette = spr->GetPalette().data();
    // The robe draws every usable clip of its motion, unlike the other layers, which use a single
    // one.
    for (const CSprClip& source : act->GetMotion(m_action, m_motion).clips) {
        if (source.spriteIndex == -1) continue;
        const CSprImage* image = spr->GetImage(source.spriteType, source.spriteIndex);
        if (image == nullptr) continue;
        CSprClip clip = source;
        clip.colour[3] = alpha;
        CharLayerQuad quad;
        // The zero offsets tie the robe to the feet point; attach points play no part.
        if (!BuildLayerQuad(pass.n, pass.scale, clip, *image, pass.screenX, pass.screenY, pass.viewZ, 0, 0,
                            quad)) {
            continue;
        }
        quad.rhwBottom += nudge;
        quad.rhwTop += nudge;
        Emit(pass, quad, palette, kRobeFlags);
    }
    ++pass.n;
}

bool CCharacterRender::IsIgnoredRiding(int32_t layer) const {
    constexpr int32_t kRidingHiddenMidHeadgears[] = {1582, 1656, 1669, 1705, 1715, 1741, 1754,
                                                     1756, 1757, 1804, 1812, 1815, 1818};
    const int32_t baseAction = m_action - m_action % 8;
    // Only four action blocks qualify: action 21 belongs to block 16 and goes on, while action 35
    // belongs to block 32 and gives false.
    if (baseAction != 0 && baseAction != 8 && baseAction != 16 && baseAction != 64) return false;
    int32_t item = m_headgearBottom;
    if (layer == LAYER_HEADGEAR2) item = m_headgearTop;
    if (layer == LAYER_HEADGEAR3) item = m_headgearMid;
    if (layer == LAYER_ROBE) item = m_robe;
    bool ignored = false;
    if (CLuaBridge* lua = GetClientState().m_luaState; lua != nullptr) {
        lua->CallTableFunc("TB_Layer_Priority", "IsIgnoredRidingState", "d>b", item, &ignored);
    }
    // The script's yes holds for any headgear place or the helm robe; the built-in list below
    // applies to the middle headgear alone.
    if (ignored) return true;
    if (layer != LAYER_HEADGEAR3) return false;
    const bool listed = std::find(std::begin(kRidingHiddenMidHeadgears), std::end(kRidingHiddenMidHeadgears),
                                  m_headgearMid) != std::end(kRidingHiddenMidHeadgears);
    // In block 64 the list counts only for action 64 itself: a listed item gives true for actions
    // 10 and 64 but false for 66.
    return listed && (baseAction != 64 || m_action == 64);
}

// The same height difference as in PlaceHead, but measured against the body of the unmounted job.
// It gives 0 when that body cannot be loaded or the attach points do not match, which leaves the
// headgear's height unshifted.
int32_t CCharacterRender::GetUnmountedHeadOffsetY(const CMotion& headMotion) const {
    CClientState& state = GetClientState();
    std::string name;
    state.GetBodyActName(name, state.GetUnmountedJob(m_job), m_sex, m_bodyStyle, 0);
    const auto* act = LoadNamed<CActRes>(name);
    if (act == nullptr) return 0;
    const CMotion& unmounted = act->GetMotion(m_action, m_motion);
    if (!FirstAttachPointsMatch(unmounted, headMotion)) return 0;
    return ShiftedOffset(0, unmounted.attachPoints.front().y, headMotion.attachPoints.front().y);
}

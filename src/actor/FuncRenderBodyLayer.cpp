/*
 * Turns an actor's current action and frame into textured quads, one layer kind at a time.
 * DrawLayers projects the actor, walks the order given by GetLayerDrawOrder and passes each shown
 * layer through DrawLayerAt, AddLayer and AddClip. The head has to come before the headgears,
 * because it sets both the flag that lets them show and the offset they are placed by. Headgears
 * and the robe layer are collected in m_deferred and drawn by DrawDeferred after the loop, while
 * the other kinds are drawn as soon as their quad is ready. Sprites, action files and palettes are
 * borrowed from the actor or the resource cache.
 */
#include "actor/FuncRenderBodyLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/CRenderer.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "app/EffectStateBits.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CMotion.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"

namespace {

// The message sent to the actor for every clip queued, with a pointer to kLayerMessageValue.
constexpr int32_t kLayerMessage = 120;
constexpr int32_t kLayerMessageValue = 166;
// The priority the layer script answers for a hidden layer.
constexpr int32_t kHiddenPriority = -1;
// The step between the depths of the deferred layers, so that they keep their order.
constexpr float kDeferredDepthStep = 0.000001f;

// Render modes: the flags of CRenderer::AddPrim.
constexpr uint32_t kModeSorted = RPF_SORTED;
constexpr uint32_t kModeAlphaRef = RPF_SORTED | RPF_ALPHAREF;
constexpr uint32_t kModeOwnBlend = RPF_SORTED | RPF_OWNBLEND;
constexpr uint32_t kModePreAlpha = RPF_SORTED | RPF_PREALPHA;

// These kinds share three things: they are anchored to the head in ComputeAnchor, take their depth
// from ApplyHeadgearDepth, and are held back by DeferLayer instead of being drawn at once.
bool IsDeferredKind(int32_t kind) {
    return kind == LAYER_HEADGEAR1 || kind == LAYER_HEADGEAR2 || kind == LAYER_HEADGEAR3 ||
           kind == LAYER_ROBE;
}

bool IsHandLayer(int32_t kind) {
    return kind == LAYER_WEAPON || kind == LAYER_WEAPON2 || kind == LAYER_HAND3;
}

// value / zoom truncated toward zero; the value unchanged for a zoom that
// would not give a sensible offset (0 or so small the result overflows).
int32_t DivideByZoom(int32_t value, float zoom) {
    // A value of -7 with zoom 2 gives -3.5 and so -3, not -4.
    if (zoom == 1.0f || zoom == 0.0f) return value;
    const float result = static_cast<float>(value) / zoom;
    // The limit of 1.0e9 lies below the int32_t maximum of about 2.147e9, so the cast that follows
    // stays in range; converting a float outside it would be undefined.
    if (!std::isfinite(result) || std::fabs(result) > 1.0e9f) return value;
    return static_cast<int32_t>(result);
}

}  // namespace

FuncRenderBodyLayer::FuncRenderBodyLayer(CPc* actor) : m_actor(actor) {}

void FuncRenderBodyLayer::DrawLayers(const C3dMatrix& viewMatrix, int32_t mode, int8_t subMode) {
    if (m_actor == nullptr || g_renderer == nullptr) return;
    CPc& actor = *m_actor;
    m_viewMatrix = viewMatrix;
    m_mode = mode;
    m_subMode = subMode;
    m_drawnCount = 0;
    // The head offsets and m_headDrawn must start blank on each call: a headgear reads what the
    // head of the same pass left here, and stale values would place it by an earlier frame.
    m_headOffsetX = 0;
    m_headOffsetY = 0;
    m_headDrawn = false;
    // A hidden head still goes through AddClip and just skips its DrawQuad there, so its offset,
    // its bounds and m_headDrawn are still set and the headgears keep their place.
    m_headHidden =
        GetClientState().IsSpecialLayerId(actor.m_headgearTop, actor.m_headgearMid, actor.m_headgearBottom);
    m_anyQueued = false;

    PlaceOnScreen();

    // The disguise replaces the whole character: no layer, robe or pick rectangle is handled here
    // afterwards, and m_layersDrawn is left as it was.
    if (actor.GetLookOverride() > 0) {
        actor.DrawDisguisedBody(viewMatrix, 0, m_viewPos, m_screenX, m_screenY, m_layerScale, m_spriteScale,
                                m_invW);
        return;
    }

    // The robe has two passes: pass 0 here, before any layer, and pass 1 in AddClip right after
    // the body. Both get m_drawnCount by pointer, so the robe and the layers share one running
    // count.
    actor.DrawRobe(0, viewMatrix, &m_drawnCount, m_viewPos, m_screenX, m_screenY, m_layerScale, m_spriteScale,
                   m_invW);
    m_imf = dynamic_cast<CImfRes*>(CResourceCache::GetInstance().GetResStr(actor.m_imfName));
    // The rectangle starts inside out, with the minimum at the screen's far edge and the maximum
    // at 0, so that the first on-screen quad joined to it sets all four sides.
    m_bounds[0] = static_cast<float>(g_renderer->GetWidth());
    m_bounds[1] = static_cast<float>(g_renderer->GetHeight());
    m_bounds[2] = 0.0f;
    m_bounds[3] = 0.0f;

    if (m_projected) {
        DrawLayersInOrder();
        DrawDeferred();
    }

    // Once a clip has been queued the actor gets a pick rectangle; otherwise, as when the
    // projection failed, just its screen position is stored.
    if (m_anyQueued) {
        LayerDrawParam bounds;
        bounds.Init(m_bounds[0], m_bounds[1], m_bounds[2], m_bounds[3], m_invW);
        actor.RegisterPickRect(bounds, m_screenX, m_screenY);
    } else {
        actor.SetScreenPos(m_screenX, m_screenY);
    }
    actor.m_layersDrawn = 1;
}

// The actor's position in view space and on the screen, and the scales of its layers.
void FuncRenderBodyLayer::PlaceOnScreen() {
    CPc& actor = *m_actor;
    m_viewPos = m_viewMatrix.TransformPoint(actor.m_pos);
    m_projected = g_renderer->ProjectPoint(actor.m_pos, m_viewMatrix, m_screenX, m_screenY, m_invW);

    // The order matters: m_screenScale is taken from the bare projection scale, before the size
    // states and the job's sprite scale are applied to m_layerScale. The job scale therefore
    // reaches the layers through m_layerScale and is not part of m_spriteScale.
    m_layerScale = g_renderer->ScaleToScreen(m_invW);
    actor.m_screenScale = ScreenSpriteScale > 0.0f ? m_layerScale / ScreenSpriteScale : 0.0f;
    actor.ApplySizeStates(&m_layerScale);
    m_layerScale *= GetJobSpriteScale(actor.GetDisplayJob());
    m_spriteScale = actor.m_screenScale * g_renderer->GetScreenXRatio() * actor.m_zoom * actor.m_zoomFactor;
}

// Runs position from 8 down to 0, which GetLayerDrawOrder turns into steps 0 to 8. Headgears 1 and
// 3 trade places in either case. An order of head, body, headgear 1, headgear 2, headgear 3
// becomes head, headgear 3, body, headgear 2, headgear 1, so each kind still comes up once. For
// the headgears this order decides who is queued first, and DeferLayer lets the first one keep a
// contested priority.
void FuncRenderBodyLayer::DrawLayersInOrder() {
    const CPc& actor = *m_actor;
    bool seenHead = false;
    bool bodySwapped = false;
    for (int32_t position = 8; position >= 0; --position) {
        int32_t kind =
            GetLayerDrawOrder(m_imf, position, actor.m_baseAction, actor.m_curAction, actor.m_curFrame);
        if (kind == LAYER_HEAD) seenHead = true;
        // With the head drawn before the body, the body takes the first
        // headgear's place and the third headgear the body's.
        if (kind == LAYER_BODY && seenHead) {
            kind = LAYER_HEADGEAR3;
            bodySwapped = true;
        } else if (kind == LAYER_HEADGEAR1) {
            kind = bodySwapped ? LAYER_BODY : LAYER_HEADGEAR3;
        } else if (kind == LAYER_HEADGEAR3) {
            kind = LAYER_HEADGEAR1;
        }
        // GetLayerDrawOrder can answer LAYER_NONE, for instance without a priority file, and such
        // a step is passed over.
        if (kind < 0 || kind >= LAYER_COUNT) continue;
        DrawLayerAt(position, kind);
    }
}

// Rules a kind out before any resource is looked up. The headgear test depends on m_headDrawn, so
// a headgear reached before the head, or with a head that had no usable clip, does not show.
bool FuncRenderBodyLayer::IsLayerShown(int32_t kind) const {
    const CPc& actor = *m_actor;
    if (IsHandLayer(kind) && !IsWeaponLayerAction(actor.m_curAction)) return false;
    if (kind == LAYER_HAND3) {
        const int32_t job = actor.GetDisplayJob();
        if (job == 4086 || job == 4087 || job == 4112) return false;
    }
    if ((kind == LAYER_WEAPON || kind == LAYER_WEAPON2) && actor.m_garmentOption == 1) return false;
    if ((kind == LAYER_HEADGEAR1 || kind == LAYER_HEADGEAR2 || kind == LAYER_HEADGEAR3) && !m_headDrawn) {
        return false;
    }
    if (kind == LAYER_ROBE && actor.m_isHelmRobe == 0) return false;
    return true;
}

void FuncRenderBodyLayer::DrawLayerAt(int32_t position, int32_t kind) {
    CPc& actor = *m_actor;
    if (!IsLayerShown(kind)) return;
    CSpriteResPair pair;
    if (!GetLayerPair(kind, pair)) return;
    // The action and frame are checked against this layer's own file, since each layer may hold a
    // different number of actions and motions.
    if (actor.m_curAction < 0 || actor.m_curAction >= pair.act->GetActionCount()) return;
    if (actor.m_curFrame < 0 || actor.m_curFrame >= pair.act->GetMotionCount(actor.m_curAction)) return;

    int32_t altAction = 0;
    int32_t altMotion = 0;
    bool useAlt = false;
    const CMotion* motion = actor.PickLayerMotion(kind, pair.act, &altAction, &altMotion, &useAlt);
    if (motion == nullptr) return;

    std::string eventName;
    // An event marks the sound as pending even when its name comes back empty; the stored name
    // then keeps its former content.
    if (GetLayerEvent(kind, *pair.act, motion->eventId, eventName)) {
        actor.m_layerSoundPending = 1;
        if (!eventName.empty()) {
            // One byte is kept back for the terminator, so a name too long for the buffer is cut
            // short.
            const size_t length = std::min(eventName.size(), actor.m_layerSoundName.size() - 1);
            std::memcpy(actor.m_layerSoundName.data(), eventName.data(), length);
            actor.m_layerSoundName[length] = '\0';
        }
    }

    // This comes after the event lookup, so the event belongs to the motion PickLayerMotion chose,
    // not to the one substituted here.
    if (IsDeferredKind(kind)) motion = ChooseHeadgearMotion(*pair.act, motion);
    AddLayer(position, kind, *motion, pair, altAction, altMotion, useAlt);
}

// A headgear with a whole multiple of the head's motions draws the motion
// that matches the head's.
const CMotion* FuncRenderBodyLayer::ChooseHeadgearMotion(const CActRes& act, const CMotion* motion) const {
    const CPc& actor = *m_actor;
    const CActRes* headAct = actor.GetLayerAct(LAYER_HEAD);
    if (headAct == nullptr) return motion;
    const int32_t headCount = headAct->GetMotionCount(actor.m_curAction);
    const int32_t layerCount = act.GetMotionCount(actor.m_curAction);
    // With 3 head motions and 12 headgear motions the ratio is 4, so frame 2 draws motion 8. Equal
    // counts, or counts such as 3 and 10 that do not divide evenly, keep the motion passed in.
    if (headCount > 0 && layerCount > 0 && layerCount > headCount && layerCount % headCount == 0) {
        return &act.GetMotion(actor.m_curAction, layerCount / headCount * actor.m_curFrame);
    }
    return motion;
}

bool FuncRenderBodyLayer::GetLayerPair(int32_t kind, CSpriteResPair& pair) const {
    // Effect state bit 11 swaps the head's files for the orc face. Headgears are still anchored by
    // the actor's own head file, because ComputeAnchor asks the actor for it directly.
    if (kind == LAYER_HEAD && TestEffectStateBit11(m_actor->m_effectState)) {
        CResourceCache& cache = CResourceCache::GetInstance();
        pair.spr = dynamic_cast<CSprRes*>(cache.GetRes("이팩트\\orcface.spr"));
        pair.act = dynamic_cast<CActRes*>(cache.GetRes("이팩트\\orcface.act"));
    } else {
        pair.spr = m_actor->GetLayerSpr(kind);
        pair.act = m_actor->GetLayerAct(kind);
    }
    // A failed dynamic_cast gives null just like an absent resource, so a file of the wrong type
    // makes the layer drop out instead of being misread.
    return pair.spr != nullptr && pair.act != nullptr;
}

bool FuncRenderBodyLayer::GetLayerEvent(int32_t kind, const CActRes& act, int32_t eventId,
                                        std::string& name) const {
    name.clear();
    if (kind != LAYER_WEAPON2 || eventId == -1) return false;
    name = act.GetEventName(eventId);
    if (name.find(".wav") != std::string::npos) name.clear();
    return true;
}

void FuncRenderBodyLayer::AddLayer(int32_t position, int32_t kind, const CMotion& motion,
                                   const CSpriteResPair& pair, int32_t altAction, int32_t altMotion,
                                   bool useAlt) {
    for (int32_t i = 0; i < motion.clipCount; ++i) {
        // The head uses clip 1, LAYER_HAND3 uses every clip, and the other kinds use clip 0. A
        // head motion with a single clip thus draws no head, which also keeps the headgears from
        // showing.
        const bool handled = kind == LAYER_HAND3 || (kind == LAYER_HEAD ? i == 1 : i == 0);
        if (!handled) continue;
        AddClip(position, kind, motion.GetClip(i), i, pair, motion, altAction, altMotion, useAlt);
    }
}

// Takes one clip from anchor to screen: find its image, work out the offsets, build the quad, set
// its depth, choose palette and render mode, then draw or defer it. Each early return comes before
// m_drawnCount is raised, so the count covers finished quads only.
void FuncRenderBodyLayer::AddClip(int32_t position, int32_t kind, const CSprClip& firstClip,
                                  int32_t clipIndex, const CSpriteResPair& pair, const CMotion& motion,
                                  int32_t altAction, int32_t altMotion, bool useAlt) {
    CPc& actor = *m_actor;
    if (firstClip.spriteIndex == -1) return;
    // A clip naming an image the sprite does not have is left out.
    const CSprImage* firstImage = pair.spr->GetImage(firstClip.spriteType, firstClip.spriteIndex);
    if (firstImage == nullptr) return;
    // Set once the image is known to exist, so a head whose clip names no image does not bring up
    // headgears.
    if (kind == LAYER_HEAD) m_headDrawn = true;

    int32_t offsetX = 0;
    int32_t offsetY = 0;
    if (GetClientState().IsDoramJob(actor.m_job)) DoramOffset(kind, offsetX, offsetY);

    const Anchor anchor =
        ComputeAnchor(kind, firstClip, clipIndex, pair, motion, firstImage, altAction, altMotion, useAlt);
    // From here on the anchor's clip and image are used, because a headgear may have been switched
    // to a timed motion that differs from firstClip.
    const CSprClip& clip = *anchor.clip;
    const CSprImage* image = anchor.image;
    offsetX += anchor.offsetX;
    offsetY += anchor.offsetY;

    // The head offsets go in by pointer, so a change made to them here carries over to the
    // headgears that follow.
    actor.ApplySwayOffset(kind, &offsetX, &offsetY, &m_headOffsetX, &m_headOffsetY);

    ClipPlacement placement;
    placement.layer = position;
    placement.layer2 = m_drawnCount;
    placement.scale = m_layerScale;
    placement.screenX = m_screenX;
    placement.screenY = m_screenY;
    placement.viewZ = m_viewPos.z;
    placement.xShift = m_spriteScale * static_cast<float>(actor.m_xShift);
    placement.extraX = static_cast<float>(offsetX);
    placement.extraY = static_cast<float>(offsetY);
    ScreenQuad quad;
    ClipRect intRect;
    if (!BuildClipQuad(actor, placement, clip, *image, quad, intRect)) return;
    if (IsDeferredKind(kind)) {
        actor.ApplyHeadgearDepth(kind, quad, quad.rhwBottom, quad.rhwTop);
    } else {
        actor.ApplyLayerDepth(kind, quad, quad.rhwBottom, quad.rhwTop);
    }

    const uint32_t* palette = ChoosePalette(kind, pair);
    int32_t messageValue = kLayerMessageValue;
    // The message carries the address of a local variable, so a receiver must read the value
    // during the call and not keep the pointer.
    actor.SendMsg(&actor, kLayerMessage, reinterpret_cast<intptr_t>(&messageValue), 0, 0, 0);
    uint32_t renderMode = ChooseRenderMode(kind, quad);

    // The pick area covers the body and head alone, so a wide headgear or weapon does not enlarge
    // it.
    if ((kind == LAYER_BODY || kind == LAYER_HEAD) && actor.m_pickable != 0) UnionDrawRect(m_bounds, quad);
    ++m_drawnCount;
    m_anyQueued = true;
    // The render mode is passed by pointer and may be changed here, so the effects must run before
    // the quad is drawn or stored with its mode.
    actor.DrawLayerEffects(quad, clip, kind, palette, &renderMode, offsetX, offsetY);

    if (IsDeferredKind(kind)) {
        DeferLayer(kind, quad, palette, renderMode);
        return;
    }
    if (!(kind == LAYER_HEAD && m_headHidden)) DrawQuad(quad, palette, renderMode);
    if (kind == LAYER_BODY) {
        actor.DrawRobe(1, m_viewMatrix, &m_drawnCount, m_viewPos, m_screenX, m_screenY, m_layerScale,
                       m_spriteScale, m_invW);
    }
}

// Headgears and the robe wait for DrawDeferred in the priority the script
// gives; a hidden layer or a priority already taken is dropped.
void FuncRenderBodyLayer::DeferLayer(int32_t kind, const ScreenQuad& quad, const uint32_t* palette,
                                     uint32_t renderMode) {
    const int32_t value = KindValue(kind);
    // An id of 0 or below means nothing is worn in this slot, and the script is not asked.
    if (value <= 0) return;
    const CPc& actor = *m_actor;
    // The hidden value is the default, so without a Lua state every deferred layer is dropped.
    int32_t priority = kHiddenPriority;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua != nullptr) {
        lua->CallFunc("GetLayerPriority", "ddd>d", actor.m_curAction - actor.m_baseAction, kind, value,
                      &priority);
    }
    if (priority == kHiddenPriority) return;
    // emplace leaves an existing entry alone, so the first layer with a given priority wins. The
    // palette is kept as a bare pointer and must stay valid until DrawDeferred has used it.
    m_deferred.emplace(priority, DeferredLayer{priority, quad, palette, renderMode});
}

// Doram characters shift each layer by what the script gives for the
// layer's item, the direction the head looks in and the sex.
void FuncRenderBodyLayer::DoramOffset(int32_t kind, int32_t& offsetX, int32_t& offsetY) const {
    const CPc& actor = *m_actor;
    int32_t direction = actor.m_curAction - actor.m_baseAction;
    if (actor.m_headTurn == 1) direction += 1;
    if (actor.m_headTurn == 2) direction -= 1;
    // The eight directions form a ring: direction 0 turned by -1 becomes 7, and 7 turned by +1
    // becomes 0.
    if (direction < 0) direction = 7;
    if (direction > 7) direction = 0;
    int32_t addX = 0;
    int32_t addY = 0;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return;
    // The offsets are added only when the call succeeds. They join the anchor's offset in AddClip
    // and are not divided by the clip's zoom as a headgear's anchor is.
    if (!lua->CallFunc("OffsetItemPos_GetOffsetForDoram", "ddd>dd", KindValue(kind), direction, actor.m_sex,
                       &addX, &addY)) {
        return;
    }
    offsetX += addX;
    offsetY += addY;
}

// Gives the worn item's id for the scripts. Headgears 1, 2 and 3 stand for bottom, top and mid,
// not for their order on the head; kinds without an entry give 0.
int32_t FuncRenderBodyLayer::KindValue(int32_t kind) const {
    switch (kind) {
        case LAYER_HEADGEAR1:
            return m_actor->m_headgearBottom;
        case LAYER_HEADGEAR2:
            return m_actor->m_headgearTop;
        case LAYER_HEADGEAR3:
            return m_actor->m_headgearMid;
        case LAYER_ROBE:
            return m_actor->m_robe;
        default:
            return 0;
    }
}

// Finds where a clip sits relative to the actor. The head is joined to the body, headgears and the
// robe are joined to the head, and the other kinds keep a zero offset and the clip they came with.
FuncRenderBodyLayer::Anchor FuncRenderBodyLayer::ComputeAnchor(int32_t kind, const CSprClip& clip,
                                                               int32_t clipIndex, const CSpriteResPair& pair,
                                                               const CMotion& motion, const CSprImage* image,
                                                               int32_t altAction, int32_t altMotion,
                                                               bool useAlt) {
    Anchor anchor;
    anchor.image = image;
    anchor.clip = &clip;
    if (kind == LAYER_HEAD) {
        AnchorHead(motion, anchor);
        return anchor;
    }
    if (!IsDeferredKind(kind)) return anchor;

    const CPc& actor = *m_actor;
    const CActRes* headAct = actor.GetLayerAct(LAYER_HEAD);
    const CMotion* layerMotion = &motion;
    int32_t frame = actor.m_curFrame;
    const CMotion* timed = GetClientState().GetLayerMotion(headAct, pair.act, actor.m_curAction,
                                                           actor.m_curFrame, actor.m_actionStartTime, &frame);
    // The timed motion replaces the layer's motion only when it lands on another frame. Its attach
    // point is then used below as well, so offset and clip belong to the same motion.
    if (timed != nullptr && frame != actor.m_curFrame) {
        layerMotion = timed;
        anchor.clip = &timed->GetClip(clipIndex);
        const CSprImage* timedImage = pair.spr->GetImage(anchor.clip->spriteType, anchor.clip->spriteIndex);
        // When the timed clip names no existing image, the image passed in stays, so the anchor
        // does not end up with a null one.
        if (anchor.clip->spriteIndex != -1 && timedImage != nullptr) anchor.image = timedImage;
    }

    const CMotion* headMotion = nullptr;
    if (headAct != nullptr) {
        headMotion = useAlt ? &headAct->GetMotion(altAction, altMotion)
                            : &headAct->GetMotion(actor.m_curAction, actor.m_curFrame);
    }
    // With the head's attach point at (3, -40) and the headgear's at (1, -38) the difference is
    // (2, -2). A head offset of (0, 5) makes it (2, 3), and a clip zoom of 2 on both axes gives
    // (1, 1) after truncation.
    if (headMotion != nullptr && headMotion->FirstAttachPointMatches(*layerMotion)) {
        anchor.offsetX = headMotion->attachPoints.front().x - layerMotion->attachPoints.front().x;
        anchor.offsetY = headMotion->attachPoints.front().y - layerMotion->attachPoints.front().y;
    }
    // The attach points only relate the headgear to the head, so the head's own shift from the
    // body has to be added. Riders may take the vertical part from GetMountHeadOffsetY instead.
    anchor.offsetX += m_headOffsetX;
    if (headMotion != nullptr && actor.UsesMountHeadOffset(kind)) {
        anchor.offsetY += actor.GetMountHeadOffsetY(*headMotion);
    } else {
        anchor.offsetY += m_headOffsetY;
    }
    anchor.offsetX = DivideByZoom(anchor.offsetX, anchor.clip->zoomX);
    anchor.offsetY = DivideByZoom(anchor.offsetY, anchor.clip->zoomY);
    return anchor;
}

// The head sits on the body where their first attach points meet; the
// offset is kept for the headgears.
void FuncRenderBodyLayer::AnchorHead(const CMotion& headMotion, Anchor& anchor) {
    const CPc& actor = *m_actor;
    const CActRes* bodyAct = actor.GetLayerAct(LAYER_BODY);
    if (bodyAct == nullptr) return;
    const CMotion& bodyMotion = bodyAct->GetMotion(actor.m_curAction, actor.m_curFrame);
    // If the points do not match, the head stays at offset zero and the stored head offset keeps
    // the zero set by DrawLayers.
    if (!bodyMotion.FirstAttachPointMatches(headMotion)) return;
    anchor.offsetX = bodyMotion.attachPoints.front().x - headMotion.attachPoints.front().x;
    anchor.offsetY = bodyMotion.attachPoints.front().y - headMotion.attachPoints.front().y;
    m_headOffsetX = anchor.offsetX;
    m_headOffsetY = anchor.offsetY;
}

// The body and the head may wear a palette of their own; everything else
// uses the sprite's palette.
const uint32_t* FuncRenderBodyLayer::ChoosePalette(int32_t kind, const CSpriteResPair& pair) const {
    const CPc& actor = *m_actor;
    const std::string* name = nullptr;
    if (kind == LAYER_BODY && actor.m_paletteNo > 0) name = &actor.m_paletteName;
    if (kind == LAYER_HEAD && actor.m_headPalette > 0) name = &actor.m_headPaletteName;
    if (name != nullptr) {
        auto* palette = dynamic_cast<CPaletteRes*>(CResourceCache::GetInstance().GetResStr(*name));
        // A palette that cannot be found falls through to the sprite's own, so the layer is still
        // drawn in its default colours.
        if (palette != nullptr) return palette->GetColours().data();
    }
    return pair.spr->GetPalette().data();
}

uint32_t FuncRenderBodyLayer::ChooseRenderMode(int32_t kind, const ScreenQuad& quad) const {
    if (kind == LAYER_HEADGEAR1 || kind == LAYER_HEADGEAR2 || kind == LAYER_ROBE) return kModeSorted;
    if (kind == LAYER_HEADGEAR3) return m_actor->m_headgearMid == 185 ? kModeAlphaRef : kModeSorted;
    // The top byte of the colour is its alpha. A half transparent 0x80FFFFFF fails this test and
    // gets kModePreAlpha whatever the mode and sub mode are.
    const bool opaque = (quad.color >> 24) == 0xFF;
    if (opaque && m_mode == 1) {
        if (m_subMode == 1) return kind == LAYER_WEAPON ? kModeOwnBlend : kModePreAlpha;
        if (m_subMode == 2) return kind == LAYER_BODY || kind == LAYER_HEAD ? kModeAlphaRef : kModePreAlpha;
    }
    return kModePreAlpha;
}

void FuncRenderBodyLayer::DrawQuad(const ScreenQuad& quad, const uint32_t* palette, uint32_t renderMode) {
    CPc& actor = *m_actor;
    // The timed view effect turns the whole world upside down about the character.
    if (IsTimedViewEffectKind2()) {
        DrawSpriteImageQuadMirrored(actor, quad, palette, renderMode, m_screenX, m_screenY);
    } else {
        DrawSpriteImageQuad(actor, quad, palette, renderMode, 0.0f, 0.0f);
    }
    // Overlays follow the quad they cover, so a deferred layer gets its overlays during
    // DrawDeferred and not when it was queued.
    actor.DrawStateOverlays(quad, palette);
}

// The deferred layers all take the largest depth values among them, raised by
// a small step per layer in ascending priority, so that they sit together
// over the character in the order the script gives.
void FuncRenderBodyLayer::DrawDeferred() {
    // The lines below read the first entry, which an empty map does not have.
    if (m_deferred.empty()) return;
    float maxDepthA = m_deferred.begin()->second.quad.rhwBottom;
    float maxDepthB = m_deferred.begin()->second.quad.rhwTop;
    for (const auto& [priority, layer] : m_deferred) {
        maxDepthA = std::max(maxDepthA, layer.quad.rhwBottom);
        maxDepthB = std::max(maxDepthB, layer.quad.rhwTop);
    }
    float bias = 0.0f;
    // The map iterates in ascending priority. Three layers with a largest depth of 0.02 get 0.02,
    // 0.020001 and 0.020002, so the highest priority ends up with the greatest value.
    for (auto& [priority, layer] : m_deferred) {
        layer.quad.rhwBottom = maxDepthA + bias;
        layer.quad.rhwTop = maxDepthB + bias;
        bias += kDeferredDepthStep;
        DrawQuad(layer.quad, layer.palette, layer.renderMode);
    }
}

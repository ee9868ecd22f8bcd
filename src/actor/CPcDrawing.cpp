/*
 * Draws a character and its extras into the renderer. Render runs each frame: it steps the trails,
 * then picks one way to draw the character: black silhouette, plain sprite, single body or layer
 * by layer. The overrides for the robe, the disguise and the rider's head work from the current
 * action and frame, and the robe and disguise build quads from sprite clips and pass them through
 * DrawLayerEffects before submitting them. Slot counters and small offsets to the quads'
 * reciprocal depth decide what covers what, a larger value being nearer. Trail counter, pulse
 * phase and blend-copy toggle are members, so they advance with the calls made.
 */
#include <algorithm>
#include <string>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/ActorInternals.h"
#include "actor/CPc.h"
#include "actor/CameraAngles.h"
#include "actor/FuncRenderBodyLayer.h"
#include "actor/SpriteObjectDrawing.h"
#include "actor/SpriteQuads.h"
#include "app/CClientState.h"
#include "app/EffectStateBits.h"
#include "app/SkillEffectLaunch.h"
#include "effect/prim/CEffectPrim.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

// Render compares m_state with this value to leave out the shadow of a seated character.
constexpr int32_t kPcSeatedState = 6;
// The display jobs that keep their shadow while seated.
constexpr int32_t kSeatedShadowJobs[] = {4048, 4238, 4243, 4244};
// The display jobs whose female characters wear no robe.
constexpr int32_t kRobelessFemaleJobs[] = {4086, 4087, 4112};

// The trail a moving character leaves: the period of each mode and the two
// effects it places in turn (mode 1 the footprints, mode 2 the second kind).
struct TrailMode {
    // Counter steps between two marks. A full cycle is twice this long, so mode 1 runs from 1 to
    // 24 and mode 2 from 1 to 14.
    int32_t period;
    // Placed when the counter equals the period.
    int32_t firstEffect;
    // Placed when the counter equals twice the period, which makes the two effects alternate.
    int32_t secondEffect;
};
// Indexed by mode - 1, so the order of the entries must match the mode numbers 1 and 2.
constexpr TrailMode kTrailModes[] = {{12, 326, 327}, {7, 447, 448}};
// The lifetime of the dummy launcher; with this value it hands the angle on to its effect.
constexpr int32_t kTrailLauncherLife = 333;

// The robe pass depths.
constexpr float kRobeBehindBias = 6.5e-6f;
// Added in the top pass, only for robes that IsTopLayer reports, while the camera is closer than
// kPcNearCameraDistance; beyond that the smaller offset below applies.
constexpr float kRobeOnTopNearBias = 2.51e-4f;
constexpr float kRobeOnTopFarBias = 1.1e-4f;
constexpr float kPcNearCameraDistance = 320.0f;
// Pass 0 is pushed back only while the camera pitch is at or above this angle; at a pitch of -50,
// for example, the robe keeps its unshifted depth.
constexpr float kRobeBehindPitch = -40.0f;

// The riding jobs whose riders turn the head during the attack actions 88 and on.
constexpr int32_t kRiderJobs[] = {4046, 4047, 4048, 4225, 4226, 4238, 4239, 4241, 4243, 4244};
// RiderHeadAction subtracts this value to find the action pair, so PickLayerMotion must not call
// it with a lower action.
constexpr int32_t kFirstRiderAction = 88;
// Negative because 0 is a valid substitute action.
constexpr int32_t kNoSubstitute = -1;

// The disguise drawn clip by clip in drawing slots of their own, and its depths.
constexpr int32_t kSlotPerClipDisguise = 1708;
// Added to the bottom edge, while the next value goes to the top edge. The top gets ten times as
// much, so the second clip leans towards the viewer instead of moving evenly.
constexpr float kDisguiseSecondClipBiasA = 8e-6f;
constexpr float kDisguiseSecondClipBiasB = 8e-5f;
// Subtracted from both edges, so near the camera the disguise lies slightly deeper than its slot
// alone would put it.
constexpr float kDisguiseNearPull = 2.5e-6f;
constexpr int32_t kStandState = 0;

// The draw flags that only the character layers read.
constexpr uint32_t kDrawWeaponBlendCopy = 0x4;
constexpr uint32_t kDrawFade = 0x10000;
constexpr uint32_t kDrawRise = 0x20000;
constexpr uint32_t kDrawFootprints = 0x8000;
constexpr int32_t kSinkStateBit = 15;
constexpr int32_t kLastHeadgearLayer = LAYER_HEADGEAR3;

// The pulse around the head and headgears (draw flag 0x8): two white copies behind the clip.
constexpr float kPulseDepthGap = 5e-5f;
// Alpha 100 of 255; the outer copy below uses 120.
constexpr uint32_t kPulseInnerColor = 0x64FFFFFF;
constexpr uint32_t kPulseOuterColor = 0x78FFFFFF;
// The tinted copies of the halo (0x800) and green glow (0x80000) flags.
constexpr int32_t kTintedCopySteps[] = {3, 6};
// The copies are scaled by 1.01 and 1.02.
constexpr float kTintedCopyScaleStep = 0.01f;
constexpr float kTintedCopyDepthGap = 1e-5f;
constexpr float kTintedCopyDepthStep = 5e-6f;
constexpr uint32_t kHaloTint = 0x3737FF;
constexpr uint32_t kGreenTint = 0x056405;
// The rotated shadow (0x100000).
constexpr uint32_t kRotatedShadowColor = 0x1E373737;
// Its shift down and right: 24000 / camera distance, in effect units of 400 / distance.
constexpr float kRotatedShadowShiftUnits = 60.0f;

// The effect-state bits of the mounts, and the base actions whose pose may leave a headgear out.
constexpr int32_t kMountStateBits[] = {5, 19, 21, 22, 23, 24, 25, 26};
constexpr int32_t kRidingPoseBaseActions[] = {0, 8, 16, 64};
// Middle headgears that a mounted character never shows in those poses.
constexpr int32_t kRidingHiddenMidHeadgears[] = {1582, 1656, 1669, 1705, 1715, 1741, 1754,
                                                 1756, 1757, 1804, 1812, 1815, 1818};

// The array size is deduced from the argument, so a list can grow without a separate count to keep
// in step.
template <size_t N>
bool IsListed(const int32_t (&values)[N], int32_t value) {
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

// Eight actions in a row, one for each facing direction of the dead pose.
bool IsPcDeadAction(int32_t action) { return action >= 64 && action <= 71; }

// The actions whose robe shows its first frame: standing and seated.
bool IsStillRobeAction(int32_t action) {
    return (action >= 0 && action <= 7) || (action >= 16 && action <= 22);
}

// True when at least one bit of `flag` is set. DrawLayerEffects relies on this when it passes the
// halo and green glow bits together.
bool HasFlag(uint32_t flags, uint32_t flag) { return (flags & flag) != 0; }

// Clamps before shifting, so a step counter that has run past the end of a fade gives alpha 0
// instead of wrapping round to an opaque value.
uint32_t WithAlpha(uint32_t color, int32_t alpha) {
    return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | (color & 0xFFFFFFu);
}

// Screen y grows downwards, so a negative dy lifts the quad.
void MoveQuad(ScreenQuad& quad, float dx, float dy) {
    quad.left += dx;
    quad.right += dx;
    quad.top += dy;
    quad.bottom += dy;
}

// Positive values bring the quad nearer and negative ones push it back. Different values for the
// two edges tilt it in depth.
void ShiftDepths(ScreenQuad& quad, float depthA, float depthB) {
    quad.rhwBottom += depthA;
    quad.rhwTop += depthB;
}

// The quad scaled by `factor` about its centre.
ScreenQuad ScaledQuad(const ScreenQuad& quad, float factor) {
    // Copying first keeps the colour and depths of the source; only the four edges are changed.
    ScreenQuad scaled = quad;
    const float centreX = (quad.left + quad.right) * 0.5f;
    const float centreY = (quad.top + quad.bottom) * 0.5f;
    scaled.left = centreX + (quad.left - centreX) * factor;
    scaled.right = centreX + (quad.right - centreX) * factor;
    scaled.top = centreY + (quad.top - centreY) * factor;
    scaled.bottom = centreY + (quad.bottom - centreY) * factor;
    return scaled;
}

// Left and right go through min and max because a flipped quad can have its left edge at the
// larger x. A quad that only touches the screen border counts as outside.
bool IsOffScreen(const ScreenQuad& quad) {
    return quad.top >= static_cast<float>(g_renderer->GetHeight()) || quad.bottom <= 0.0f ||
           std::min(quad.left, quad.right) >= static_cast<float>(g_renderer->GetWidth()) ||
           std::max(quad.left, quad.right) <= 0.0f;
}

// Submits a layer quad, turned upside down about (screenX, screenY) while the timed view effect runs.
void SubmitLayerQuad(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette,
                     uint32_t kind, float screenX, float screenY) {
    // The mirrored call needs the character's screen point as the axis, so that its separate clips
    // turn over together and still fit each other.
    if (IsTimedViewEffectKind2()) {
        DrawSpriteImageQuadMirrored(owner, quad, palette, kind, screenX, screenY);
    } else {
        DrawSpriteImageQuad(owner, quad, palette, kind, 0.0f, 0.0f);
    }
}

// The alpha of a character rising into view at rise step `step`: none
// before step 10, then 17 s + 86 taken as a byte (17 per step from 0 at step
// 10 to 255 at step 25), full from step 26.
int32_t RiseAlpha(int32_t step) {
    if (step < 10) return 0;
    // At step 11 the sum is 273 and its low byte 17; at step 25 it is 511, giving 255. The mask
    // depends on the bounds around it: step 26 would give 528 and drop back to 16.
    if (step <= 25) return (17 * step + 86) & 0xFF;
    return 255;
}

// Asks for the status of the local player, not of the character being drawn.
bool PlayerHasSilhouetteStatus() {
    return GetClientState().GetPlayerStatusList().Contains(kSilhouetteStatus);
}

float PcCameraPitch() {
    // Without a view the pitch counts as 0, which is above kRobeBehindPitch, so DrawRobe still
    // applies the offset for the robe behind.
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

// The stand action that turns a rider's head at `frame` of `action`, or kNoSubstitute.
int32_t RiderHeadAction(int32_t action, int32_t frame, int32_t sex) {
    // From action 96 on, only frame 1 turns the head: 96 and 97 give stand action 0, 98 and 99
    // give 6, and higher ones give 2.
    if (action >= 96) {
        if (frame != 1) return kNoSubstitute;
        if (action <= 97) return 0;
        return action <= 99 ? 6 : 2;
    }
    // Two frames per sex turn the head: the earlier one and the one after it.
    const int32_t firstFrame = sex == 0 ? 4 : 3;
    // Sex 0 uses frames 4 and 5, the other sex 3 and 4. Elsewhere in the motion the head keeps the
    // action of the body.
    if (frame != firstFrame && frame != firstFrame + 1) return kNoSubstitute;
    const bool first = frame == firstFrame;
    // Actions 88 to 95 fall into four pairs. Action 91 at frame 4 with sex 1 gives (91 - 88) / 2 =
    // 1 and is the later of the two frames, so the result is 7.
    switch ((action - kFirstRiderAction) / 2) {
        case 0:
            return first ? 6 : 5;
        case 1:
            return first ? 6 : 7;
        case 2:
            return first ? 2 : 1;
        default:
            return first ? 2 : 3;
    }
}

}  // namespace

// The result points into `act`, so it is usable only as long as that resource is. The alt outputs
// may be null, and altAction and altMotion are written only when a substitute is chosen; callers
// must look at useAlt before reading them.
const CMotion* CPc::PickLayerMotion(int32_t kind, const CActRes* act, int32_t* altAction, int32_t* altMotion,
                                    bool* useAlt) {
    if (useAlt != nullptr) *useAlt = false;
    if (act == nullptr) return nullptr;
    const bool headLayer = kind >= LAYER_HEAD && kind <= LAYER_HEADGEAR3;
    if (m_riding == 0 && headLayer && m_curAction >= kFirstRiderAction &&
        IsListed(kRiderJobs, GetDisplayJob())) {
        const int32_t substitute = RiderHeadAction(m_curAction, m_curFrame, m_sex);
        if (substitute != kNoSubstitute) {
            if (altAction != nullptr) *altAction = substitute;
            if (altMotion != nullptr) *altMotion = m_curFrame;
            if (useAlt != nullptr) *useAlt = true;
            // Only the action is replaced. The frame number stays that of the attack, and the
            // outputs above report the same pair that is returned here.
            return &act->GetMotion(substitute, m_curFrame);
        }
    }
    return &act->GetMotion(m_curAction, m_curFrame);
}

void CPc::Render(const C3dMatrix& viewMatrix) {
    // The trails come before the visibility tests, so their counter and last position keep
    // advancing for a character that is not drawn.
    if (TestEffectStateBit14(m_effectState)) DropTrailEffect(1);
    if (HasFlag(m_drawFlags, kDrawFootprints)) DropTrailEffect(2);

    // Must precede the tests of m_visible and m_shown: a silhouette needs one of them to be zero,
    // so the returns below would otherwise swallow it.
    if (ShowsSilhouette()) {
        SetARGB(-1, 0, 0, 0);
        FuncRenderBodyLayer layers(this);
        layers.DrawLayers(viewMatrix, 0, 0);
        return;
    }
    if (m_visible == 0) return;
    const bool seated = m_state == kPcSeatedState;
    // Drawn before the character. The dead cast no shadow, and the seated only with a display job
    // from the list.
    if (m_state != kDeadState && (!seated || IsListed(kSeatedShadowJobs, GetDisplayJob()))) {
        DrawShadow(viewMatrix, m_zoom);
    }
    if (m_shown == 0) {
        DrawSprite(viewMatrix, false);
        return;
    }
    // Tested before m_altRender, so an account with the second outfit is drawn as a single body
    // even when that field is set.
    if (WearsSecondOutfit()) {
        DrawSingleBody(viewMatrix);
        return;
    }
    if (m_altRender != 0) {
        DrawSprite(viewMatrix, false);
        return;
    }
    FuncRenderBodyLayer layers(this);
    layers.DrawLayers(viewMatrix, 0, 0);
}

// Each call is one step of the counter. Both modes share m_trailStep and m_trailLast. In mode 1
// effect 326 is due at step 12 and 327 at step 24, after which the counter restarts at 1.
void CPc::DropTrailEffect(int32_t mode) {
    if (mode != 1 && mode != 2) return;
    const TrailMode& trail = kTrailModes[mode - 1];
    const int32_t period = trail.period;
    ++m_trailStep;
    if (m_trailStep > 2 * period) m_trailStep = 1;
    // A counter still below zero after the step is brought to 0. The position is then taken as a
    // fresh starting point and nothing is placed, since 0 is not a mark.
    if (m_trailStep < 0) m_trailStep = 0;
    if (m_trailStep == 0) m_trailLast = m_pos;
    if (m_trailStep != period && m_trailStep != 2 * period) return;

    const float dx = m_pos.x - m_trailLast.x;
    const float dz = m_pos.z - m_trailLast.z;
    // Stored before the tests below, so the next mark measures movement from this one even if no
    // effect is placed now.
    m_trailLast = m_pos;
    if (dx == 0.0f && dz == 0.0f) return;
    // The effect is turned 135 degrees from the heading and brought back under 360: a heading of
    // 300 gives 435 and then 75.
    int32_t angle = AngleFromVector(dx, dz) + 135;
    if (angle >= 360) angle -= 360;
    // The second kind shows only while the head accessory's blink counter is past the period.
    if (mode == 2 && m_secondEffectStep <= period) return;
    const int32_t effectId = m_trailStep == period ? trail.firstEffect : trail.secondEffect;
    GetSkillEffectLaunch().MakeDummyEffectLauncher(m_trailLast, effectId, kTrailLauncherLife, angle);
}

void CPc::DrawRobe(int32_t phase, const C3dMatrix& /*viewMatrix*/, int32_t* drawnCount,
                   const C3dVector& viewPos, float screenX, float screenY, float layerScale, float spriteZoom,
                   float /*invW*/) {
    // Without a robe to draw, the slot counter stays unchanged; it moves on only in the pass that
    // is not chosen or once the robe has been worked through.
    if (drawnCount == nullptr || m_robe <= 0 || m_isHelmRobe == 1 || IsPcDeadAction(m_curAction)) return;
    CClientState& state = GetClientState();
    const int32_t displayJob = GetDisplayJob();

    // Stays true if no script state exists, which puts the robe in pass 1.
    bool onTop = true;
    if (CLuaBridge* lua = state.m_luaState; lua != nullptr) {
        if (state.m_bNewDrawOnTop != 0) {
            // The newer script function gets the mount's body job while riding, whereas the older
            // one below gets m_job as it is.
            const int32_t job = m_riding != 0 ? state.GetMountBodyJob(displayJob) : displayJob;
            int32_t unused = 0;
            lua->CallFunc("_New_DrawOnTop", "ddddd>bd", m_robe, m_sex, job, m_curAction, m_curFrame, &onTop,
                          &unused);
        } else {
            lua->CallFunc("DrawOnTop", "ddddd>b", m_robe, m_sex, m_job, m_curAction, m_curFrame, &onTop);
        }
    }
    // With onTop true, pass 0 compares true with false and leaves, while pass 1 goes on. Exactly
    // one of the two passes draws for the same script answer.
    if (onTop != (phase == 1)) {
        ++*drawnCount;
        return;
    }
    if (m_sex == 0 && IsListed(kRobelessFemaleJobs, displayJob)) return;

    std::string sprName;
    std::string actName;
    state.GetRobeSprName(sprName, displayJob, m_sex, m_robe, m_riding);
    state.GetRobeActName(actName, displayJob, m_sex, m_robe, m_riding);
    CResourceCache& cache = CResourceCache::GetInstance();
    if (!cache.IsExistStr(sprName) || !cache.IsExistStr(actName)) return;
    auto* spr = dynamic_cast<CSprRes*>(cache.GetResStr(sprName));
    auto* act = dynamic_cast<CActRes*>(cache.GetResStr(actName));
    if (spr == nullptr || act == nullptr) return;

    // Standing and seated actions start from frame 0. GetLayerMotion also receives the address of
    // `frame`, so the motion must be fetched after that call.
    int32_t frame = IsStillRobeAction(m_curAction) ? 0 : m_curFrame;
    state.GetLayerMotion(GetLayerAct(LAYER_HEAD), act, m_curAction, frame, m_actionStartTime, &frame);
    const CMotion& motion = act->GetMotion(m_curAction, frame);

    ClipPlacement placement;
    // All clips of the robe share one slot; the counter is advanced once, after the loop.
    placement.layer = *drawnCount;
    placement.layer2 = *drawnCount;
    placement.scale = layerScale;
    placement.screenX = screenX;
    placement.screenY = screenY;
    placement.viewZ = viewPos.z;
    placement.xShift = spriteZoom * static_cast<float>(m_xShift);
    placement.nearSlope = phase == 0;
    const bool near = CameraDistance() < kPcNearCameraDistance;
    const uint32_t* palette = spr->GetPalette().data();
    for (const CSprClip& source : motion.clips) {
        if (source.spriteIndex == -1) continue;
        const CSprImage* image = spr->GetImage(source.spriteType, source.spriteIndex);
        if (image == nullptr) continue;
        // The alpha is changed on a copy because the motion belongs to the cached resource, which
        // other characters can use too.
        CSprClip clip = source;
        clip.colour[3] = static_cast<uint8_t>(std::clamp(state.GetPulseAlpha(m_robe), 0, 255));
        ScreenQuad quad;
        ClipRect intRect;
        if (!BuildClipQuad(*this, placement, clip, *image, quad, intRect)) continue;
        // In pass 0 at pitch -30, action 60 gets -6.5e-6 and then +6.5e-6, so the two cancel out;
        // in pass 1 the same action moves the robe forward by that amount.
        float bias = 0.0f;
        if (phase == 0 && PcCameraPitch() >= kRobeBehindPitch) bias -= kRobeBehindBias;
        if (m_curAction >= 58 && m_curAction <= 61) bias += kRobeBehindBias;
        if (phase == 1 && state.IsTopLayer(m_robe)) bias += near ? kRobeOnTopNearBias : kRobeOnTopFarBias;
        quad.rhwBottom += bias;
        quad.rhwTop += bias;
        uint32_t kind = kSpriteBlendDefault;
        // Called after the depth offset so that glow copies and after-images start from the
        // shifted depth. Passing the body layer gives the robe the effects of the body.
        DrawLayerEffects(quad, clip, LAYER_BODY, palette, &kind, 0, 0);
        if (IsTimedViewEffectKind2()) {
            DrawSpriteImageQuadMirrored(*this, quad, palette, kind, screenX, screenY);
        } else {
            DrawSpriteImageQuad(*this, quad, palette, kind, 0.0f, 0.0f);
        }
    }
    ++*drawnCount;
}

bool CPc::IsIgnoredRidingState(int32_t kind) const {
    // Either a riding value or one of the mount bits counts as mounted. The base action must also
    // be one of the four listed poses, so an attacking rider keeps the headgear.
    const bool mounted =
        m_riding != 0 || std::any_of(std::begin(kMountStateBits), std::end(kMountStateBits),
                                     [this](int32_t bit) { return (m_effectState >> bit) & 1u; });
    if (!mounted || !IsListed(kRidingPoseBaseActions, m_baseAction)) return false;
    // Any kind other than layers 3 and 4 falls back to the bottom headgear, so callers must pass a
    // headgear layer to get a meaningful answer.
    int32_t headgear = m_headgearBottom;
    if (kind == LAYER_HEADGEAR2) headgear = m_headgearTop;
    if (kind == LAYER_HEADGEAR3) headgear = m_headgearMid;
    bool ignored = false;
    // The script is asked first. Without it, or when it answers no, only the built-in list for the
    // middle headgear can still hide one.
    if (CLuaBridge* lua = GetClientState().m_luaState; lua != nullptr) {
        lua->CallTableFunc("TB_Layer_Priority", "IsIgnoredRidingState", "d>b", headgear, &ignored);
    }
    if (ignored) return true;
    return kind == LAYER_HEADGEAR3 && IsListed(kRidingHiddenMidHeadgears, m_headgearMid);
}

int32_t CPc::GetUnmountedAnchorOffset(const CMotion& motion) const {
    CClientState& state = GetClientState();
    std::string actName;
    // The unmounted job is derived from the display job, so a disguise of the job in the look
    // carries over to the body used for measuring.
    state.GetBodyActName(actName, state.GetUnmountedJob(GetDisplayJob()), m_sex, m_costume, 0);
    CResourceCache& cache = CResourceCache::GetInstance();
    if (actName.empty() || !cache.IsExistStr(actName)) return 0;
    const auto* act = dynamic_cast<CActRes*>(cache.GetResStr(actName));
    if (act == nullptr) return 0;
    return FirstAnchorYDifference(act->GetMotion(m_curAction, m_curFrame), motion);
}

bool CPc::UsesMountHeadOffset(int32_t kind) const {
    // The range check is needed because IsIgnoredRidingState would treat the head or body as the
    // bottom headgear.
    return kind >= LAYER_HEADGEAR1 && kind <= LAYER_HEADGEAR3 && IsIgnoredRidingState(kind);
}

int32_t CPc::GetMountHeadOffsetY(const CMotion& headMotion) const {
    return GetUnmountedAnchorOffset(headMotion);
}

bool CPc::ShowsSilhouette() const {
    const bool seen = m_visible != 0 && m_shown != 0;
    // The cheap member tests come first; the player's status list is searched only for a character
    // that is not fully seen.
    return !seen && !TestEffectStateBit6(m_effectState) && PlayerHasSilhouetteStatus();
}

void CPc::DrawSingleBody(const C3dMatrix& viewMatrix) {
    if (g_renderer == nullptr) return;
    const sprite_drawing::Projection projection = sprite_drawing::Project(m_pos, viewMatrix);
    const float scale = g_renderer->ScaleToScreen(projection.rhw);
    // The guard avoids dividing by zero.
    m_screenScale = ScreenSpriteScale > 0.0f ? scale / ScreenSpriteScale : 0.0f;
    // The layer-order file is only kept cached for the layered drawing.
    if (!m_imfName.empty()) CResourceCache::GetInstance().GetResStr(m_imfName);

    CSprRes* spr = GetLayerSpr(LAYER_BODY);
    CActRes* act = GetLayerAct(LAYER_BODY);
    // The first stored name of both lists must be filled in as well as the resources being
    // present; otherwise nothing is drawn and the screen position is left as it was.
    const bool named = !m_layerActNames.empty() && !m_layerActNames[0].empty() && !m_layerSprNames.empty() &&
                       !m_layerSprNames[0].empty();
    if (spr == nullptr || act == nullptr || !named) return;
    // The frame can lie outside this outfit's motion, so it is checked before it is used as an
    // index.
    if (m_curFrame < 0 || m_curFrame >= act->GetMotionCount(m_curAction)) return;

    ClipPlacement placement = sprite_drawing::PlaceAt(*this, projection, scale);
    placement.layer = LAYER_BODY;
    std::array<float, 4> bounds = sprite_drawing::EmptyBounds();
    int32_t drawn = 0;
    if (projection.onScreen) {
        for (const CSprClip& clip : act->GetMotion(m_curAction, m_curFrame).clips) {
            if (clip.spriteIndex == -1) continue;
            const CSprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
            if (image == nullptr) continue;
            // Counts only clips that produced a quad, so skipped clips leave no gap in the depth
            // order.
            placement.layer2 = drawn;
            ScreenQuad quad;
            ClipRect intRect;
            if (!BuildClipQuad(*this, placement, clip, *image, quad, intRect)) continue;
            ++drawn;
            if (m_pickable != 0) UnionDrawRect(bounds.data(), quad);
            // Submitted without DrawLayerEffects, so the draw flags have no influence on this
            // body.
            DrawSpriteImageQuad(*this, quad, sprite_drawing::ChoosePalette(*this, *spr), kSpriteBlendDefault,
                                0.0f, 0.0f);
        }
    }
    // With no clip drawn the bounds are still empty, so only the screen position is updated and no
    // pick area is registered.
    if (drawn > 0) {
        RegisterPickRect(sprite_drawing::ToDrawParam(bounds, projection.rhw), projection.screenX,
                         projection.screenY);
    } else {
        SetScreenPos(projection.screenX, projection.screenY);
    }
}

void CPc::DrawDisguisedBody(const C3dMatrix& /*viewMatrix*/, int32_t slot, const C3dVector& viewPos,
                            float screenX, float screenY, float layerScale, float spriteZoom, float invW) {
    if (m_disguiseJob < 0 || g_renderer == nullptr) return;
    CSprRes* spr = GetLayerSpr(LAYER_BODY);
    CActRes* act = GetLayerAct(LAYER_BODY);
    if (spr == nullptr || act == nullptr) return;

    int32_t action = m_curAction;
    int32_t frame = m_curFrame;
    // A dead or locked character is held on the last frame of its state's action in the current
    // direction. The lower limit of 0 covers an action with no motions, where the count minus one
    // would be -1.
    if (m_state == kDeadState || m_stateLocked != 0) {
        action = GetStateAction(m_state) + GetDirIndex(m_rotation);
        frame = std::max(act->GetMotionCount(action) - 1, 0);
    }
    const CMotion* motion = &act->GetMotion(action, frame);
    // Falls back to action 0 at the same frame when the chosen motion has no clips.
    if (motion->clips.empty()) motion = &act->GetMotion(0, frame);

    const bool slotPerClip = m_disguiseJob == kSlotPerClipDisguise;
    const bool near = CameraDistance() <= kPcNearCameraDistance;
    ClipPlacement placement;
    placement.layer = slot;
    placement.layer2 = slot;
    placement.scale = layerScale;
    placement.screenX = screenX;
    placement.screenY = screenY;
    placement.viewZ = viewPos.z;
    placement.xShift = spriteZoom * static_cast<float>(m_xShift);
    const uint32_t* palette = sprite_drawing::ChoosePalette(*this, *spr);
    std::array<float, 4> bounds = sprite_drawing::EmptyBounds();
    for (size_t index = 0; index < motion->clips.size(); ++index) {
        const CSprClip& clip = motion->clips[index];
        if (clip.spriteIndex == -1) continue;
        const CSprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
        if (image == nullptr) continue;
        ScreenQuad quad;
        ClipRect intRect;
        const bool visible = BuildClipQuad(*this, placement, clip, *image, quad, intRect);
        // Advanced after the quad is built, so the first clip uses `slot` itself. This happens
        // before the visibility test, so a clip that fails to give a quad still takes its slot and
        // the later ones keep their depth.
        if (slotPerClip) {
            ++placement.layer;
            ++placement.layer2;
        }
        if (!visible) continue;
        if (slotPerClip) {
            if (m_state == kStandState && index == 1) {
                ShiftDepths(quad, kDisguiseSecondClipBiasA, kDisguiseSecondClipBiasB);
            }
        } else if (near) {
            ShiftDepths(quad, -kDisguiseNearPull, -kDisguiseNearPull);
        }
        if (m_pickable != 0) UnionDrawRect(bounds.data(), quad);
        uint32_t kind = kSpriteBlendDefault;
        DrawLayerEffects(quad, clip, LAYER_BODY, palette, &kind, 0, 0);
        SubmitLayerQuad(*this, quad, palette, kind, screenX, screenY);
    }
    // Done once for the union of all clips, so the whole disguise is one pick area.
    RegisterPickRect(sprite_drawing::ToDrawParam(bounds, invW), screenX, screenY);
    m_layersDrawn = 1;
}

// The order of steps matters: copies are taken from the quad while it is still in place, and only
// then is the quad itself moved and recoloured. The caller submits the quad afterwards with the
// mode left in renderMode.
void CPc::DrawLayerEffects(ScreenQuad& quad, const CSprClip& /*clip*/, int32_t kind, const uint32_t* palette,
                           uint32_t* renderMode, int32_t /*offsetX*/, int32_t /*offsetY*/) {
    if (renderMode == nullptr || g_renderer == nullptr || ShowsSilhouette()) return;
    const uint32_t flags = m_drawFlags;
    // Covers the body, the head and the three headgears, layers 0 to 4.
    const bool headLayer = kind <= kLastHeadgearLayer;
    if (HasFlag(flags, kDrawAdditive) && headLayer) *renderMode = kSpriteBlendAdditive;
    if (HasFlag(flags, kDrawBlueGlow) && kind == LAYER_WEAPON) *renderMode = kSpriteBlendAdditive;

    const bool sinking = ((m_effectState >> kSinkStateBit) & 1u) != 0;
    const float sink = sinking ? m_sinkOffset : 0.0f;
    // Copies are submitted at once, before the sink shift near the end reaches the quad, so each
    // has to apply that shift itself. It takes the quad by value, which leaves the caller's one
    // untouched.
    const auto drawCopy = [&](ScreenQuad copy) {
        MoveQuad(copy, 0.0f, -sink);
        DrawSpriteImageQuad(*this, copy, palette, kSpriteBlendAdditive, 0.0f, 0.0f);
    };
    if (HasFlag(flags, kDrawWeaponBlendCopy) && kind == LAYER_WEAPON) {
        // Starting from 0, the first weapon clip sets the toggle to 1 and is not copied; the
        // second sets it back to 0 and is.
        m_blendCopyCall ^= 1;
        if (m_blendCopyCall == 0) drawCopy(quad);
    }

    const float unit = EffectUnit(CameraDistance());
    const bool fading = HasFlag(flags, kDrawFade);
    const bool rising = HasFlag(flags, kDrawRise);
    if (HasFlag(flags, kDrawOutline) && headLayer && !fading && !rising) {
        // Advances once for each clip that gets here, not once per frame, so a character with more
        // clips pulses faster.
        m_outlinePhase = m_outlinePhase >= 180 ? 0 : static_cast<uint8_t>(m_outlinePhase + 1);
        // Over phases 0 to 180 the sine goes from 0 to 1 and back, so the inner margin swings
        // between 3 and 4 units and the outer one between 5 and 7.
        const float sine = SinDeg(m_outlinePhase);
        ScreenQuad inner = GrownQuad(quad, unit * (sine + 3.0f));
        ShiftDepths(inner, -kPulseDepthGap, -kPulseDepthGap);
        inner.color = kPulseInnerColor;
        drawCopy(inner);
        ScreenQuad outer = GrownQuad(quad, unit * (2.0f * sine + 5.0f));
        ShiftDepths(outer, -kPulseDepthGap, -kPulseDepthGap);
        outer.color = kPulseOuterColor;
        drawCopy(outer);
    }
    if (HasFlag(flags, kDrawHalo | kDrawGreenGlow) && !rising) {
        // The halo tint wins when both flags are set.
        const uint32_t tint = HasFlag(flags, kDrawHalo) ? kHaloTint : kGreenTint;
        for (size_t i = 0; i < std::size(kTintedCopySteps); ++i) {
            const int32_t step = kTintedCopySteps[i];
            ScreenQuad copy = ScaledQuad(quad, 1.0f + kTintedCopyScaleStep * static_cast<float>(i + 1));
            if (IsOffScreen(copy)) continue;
            // Gives 2.5e-5 for step 3 and 4e-5 for step 6, so the larger copy lies in front of the
            // smaller and both in front of the clip.
            const float depth = kTintedCopyDepthGap + static_cast<float>(step) * kTintedCopyDepthStep;
            ShiftDepths(copy, depth, depth);
            // The tints have no alpha bits, so the addition cannot carry into m_glowAlpha.
            copy.color = (static_cast<uint32_t>(m_glowAlpha) << 24) + tint;
            drawCopy(copy);
        }
    }
    if (!fading && !rising) {
        if (HasFlag(flags, kDrawAfterImages)) DrawAfterImages(*this, quad, palette, unit);
        if (HasFlag(flags, kDrawRings)) DrawRings(*this, quad, palette, unit, *renderMode);
    }
    // Comes after the copies, which therefore stay steady while the quad itself shakes.
    if (HasFlag(flags, kDrawJitter)) JitterQuad(quad, unit);
    if (fading) {
        const int32_t step = m_effectStep;
        // At step 5 the alpha is 155 and the quad is 100 units up; from step 13 on the alpha is
        // held at 0.
        quad.color = WithAlpha(quad.color, 255 - 20 * step);
        MoveQuad(quad, 0.0f, -unit * 20.0f * static_cast<float>(step));
    }
    if (rising) {
        const int32_t step = m_riseStep;
        // The quad starts 500 units above its place and comes down 20 per step, arriving at step
        // 25. The lower limit of 0 keeps it there afterwards.
        MoveQuad(quad, 0.0f, -std::max(0.0f, unit * static_cast<float>(500 - 20 * step)));
        quad.color = WithAlpha(quad.color, RiseAlpha(step));
    }
    MoveQuad(quad, 0.0f, -sink);
    if (HasFlag(flags, kDrawRotated)) {
        // Replaces the whole colour, including an alpha set by a fade or rise above. The head and
        // headgears keep their colour and mode and are only shifted.
        if (kind == LAYER_BODY || kind > kLastHeadgearLayer) {
            quad.color = kRotatedShadowColor;
            *renderMode = kSpriteBlendAdditive;
        }
        MoveQuad(quad, kRotatedShadowShiftUnits * unit, kRotatedShadowShiftUnits * unit);
    }
}

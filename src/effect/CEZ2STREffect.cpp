/*
 * Plays one animation clip on a single pooled particle, with the effect id deciding the clip,
 * looping, placement and sound. Init looks up what the id means, takes the particle and loads the
 * clip. Each Process puts the particle at the effect, may shift it to the owner's head, and
 * advances the clip; Render draws it, and IsAlive compares its age with its life. The SetStr
 * methods write straight into the particle, so they have an effect only after Init has obtained
 * one.
 */
#include "effect/CEZ2STREffect.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "3dlib/CRenderer.h"
#include "3dlib/ScreenRects.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/EffectStateBits.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/ClipEffectIds.h"
#include "effect/ClipTable.h"
#include "effect/EffectLookups.h"
#include "effect/HatEffectScript.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

// Effect 1161 plays its sound only now and then: one launch in this many.
constexpr int32_t kChanceSoundEffectId = 1161;
constexpr int32_t kChanceSoundOdds = 12;
constexpr const char* kChanceSoundName = "effect\\wizard_quagmire.wav";
constexpr float kChanceSoundHeight = -100.0f;

// The camera's view matrix of the game mode's world view; null without one.
const C3dMatrix* ClipEffectViewMatrix() {
    const CView* view = EffectLiveView();
    return view != nullptr ? &view->GetViewMatrix() : nullptr;
}

// Milliseconds as a whole number, cut toward zero and kept in the int32 range (NaN: 0).
int32_t ClipMilliseconds(float milliseconds) {
    if (std::isnan(milliseconds)) return 0;
    constexpr float kLargest = 2147483520.0f;  // the largest float below 2^31
    // Casting a float outside the int32 range is undefined, so both ends are caught before the
    // cast. 1500.7 gives 1500, and 2147483520 or more gives 2147483647.
    if (milliseconds >= kLargest) return std::numeric_limits<int32_t>::max();
    if (milliseconds <= -kLargest) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(milliseconds);
}

}  // namespace

// The id -1 is only a start value. Init, PlaySound and Process all choose by m_effectId, so the
// real id has to be set before Init.
CEZ2STREffect::CEZ2STREffect() : CEffect(-1) {}

CEZ2STREffect::~CEZ2STREffect() { GiveBackClipParticle(); }

bool CEZ2STREffect::IsHatEffect(int32_t effectId) { return IsHatEffectId(effectId); }

bool CEZ2STREffect::IsOwnerAnchoredId(int32_t effectId) { return IsOwnerAnchoredClipId(effectId); }

void CEZ2STREffect::GiveBackClipParticle() {
    // Clearing the pointer keeps the particle from being handed back twice when Release is
    // followed by the destructor or by a new file name.
    ReleaseParticle(m_clipParticle);
    m_clipParticle = nullptr;
}

// ---- Launch ----

void CEZ2STREffect::Init() {
    // The id sets, asked every frame, are looked up once.
    m_isHat = IsHatEffect(m_effectId);
    // This reads m_isHat, so it has to follow the line that sets it.
    m_isPlacedOnOwner = m_isHat || IsOwnerAnchoredId(m_effectId);
    m_isOwnerBound = IsOwnerBoundClipId(m_effectId);
    // A clip's check and step read and change its own particle and the shared
    // clip steps only; placing it on its owner may ask the scripts.
    if (!m_isPlacedOnOwner) MarkSelfContained();
    CEZ2STRParticle* particle = GetEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, kClipRenderFlags);
    // Without a particle the effect stays empty: Process, Render and the setters do nothing, and
    // IsAlive returns false unless the id is owner-bound.
    if (particle == nullptr) return;
    particle->attachActorId = m_ownerId;
    if (m_isHat) {
        // The hat scripts count from 0, so the first scripted hat id gives index 0.
        const int32_t hatIndex = m_effectId - kFirstScriptHatEffectId;
        m_isPersistent = true;
        particle->loopForever = 1;
        particle->attachToActor = AskHatScalesWhenShrunk(hatIndex) ? 1 : 0;
        m_adjustPosWhenShrink = AskHatMovesWhenShrunk(hatIndex);
    }
    if (IsPersistentLoopingClipId(m_effectId)) {
        m_isPersistent = true;
        particle->loopForever = 1;
    } else if (IsLoopingOnlyClipId(m_effectId)) {
        // These ids loop their clip but, unlike the group above, do not mark the effect itself as
        // persistent.
        particle->loopForever = 1;
    }
    CParticle::SetUnitQuad(particle->corners);
    m_clipParticle = particle;
    LoadClipForId(particle, m_effectId);
}

void CEZ2STREffect::LoadClipForId(CEZ2STRParticle* particle, int32_t effectId) {
    if (particle == nullptr) return;
    // A clip found here can be replaced below: for ids from kFirstScriptHatEffectId on, a name
    // given by the hat script is set second and wins.
    if (const std::optional<std::string> clip = ChooseClipForId(effectId, m_strFileName)) {
        particle->SetClip(clip->c_str());
    }
    if (effectId < kFirstScriptHatEffectId) return;
    if (const std::optional<std::string> hatClip = AskHatClipName(effectId - kFirstScriptHatEffectId)) {
        particle->SetClip(hatClip->c_str());
    }
}

void CEZ2STREffect::PlaySound() {
    if (m_effectId == kChanceSoundEffectId) {
        // Only a remainder of 0 out of 0 to 11 plays the sound, and the other launches stay
        // silent.
        if (EffectRandom() % kChanceSoundOdds == 0)
            AddEvent(CEffectEvent::kKindSound, kChanceSoundName, 0, kChanceSoundHeight);
        return;
    }
    if (m_effectId >= kFirstScriptHatEffectId) {
        // Hat ids return before the cue table is asked. The render flags go to the particle, so
        // PlaySound has to run after Init to change the draw order.
        const bool beforeCharacters = AskHatRendersBeforeCharacter(m_effectId - kFirstScriptHatEffectId);
        if (beforeCharacters && m_clipParticle != nullptr)
            m_clipParticle->renderFlags = kBeforeCharacterRenderFlags;
        return;
    }
    // An id without a cue keeps its flags and adds no events. With a cue, the events are added
    // even when there is no particle; only the flags need one.
    const ClipLaunchCue* cue = FindClipLaunchCue(m_effectId);
    if (cue == nullptr) return;
    for (const ClipLaunchEvent& event : cue->events) AddEvent(event.kind, event.soundName, event.frame, 0.0f);
    if (cue->renderFlags != ClipLaunchCue::kKeepRenderFlags && m_clipParticle != nullptr)
        m_clipParticle->renderFlags = cue->renderFlags;
}

// ---- Frames ----

void CEZ2STREffect::Process() {
    if (m_clipParticle == nullptr) return;
    // The position starts from m_pos again each frame because PlaceOnOwner shifts it. Without this
    // reset the head offset would add up from frame to frame.
    m_clipParticle->pos = m_pos;
    // Only hat effects and owner-anchored ids are placed: the others skip the call.
    const bool placed = m_isPlacedOnOwner && PlaceOnOwner(m_clipParticle);
    // When placement fails, for example because the owner is gone, the clip falls back to the
    // effect's own position with the fixed lift. kOwnClipEffectId never gets that lift.
    const float lift = placed || m_effectId == kOwnClipEffectId ? 0.0f : kUnplacedLift;
    m_clipParticle->AdvanceFrame(0.0f, lift, 0.0f);
    ++m_clipParticle->age;
}

// Returns true only when the position was really moved, which tells Process to leave out the lift.
bool CEZ2STREffect::PlaceOnOwner(CEZ2STRParticle* particle) {
    if (particle == nullptr) return false;
    if (!m_isPlacedOnOwner) return false;
    // Only actors have a head; a ground skill as owner counts as none.
    const auto* owner = dynamic_cast<const CGameActor*>(FindActorOrSkill(m_ownerId));
    if (owner == nullptr) return false;

    float dx = GetHatOffsetX(m_effectId, particle->GetClipName());
    float dy = static_cast<float>(GetHatOffsetY(m_effectId, owner));
    float scale = GetJobSpriteScale(owner->GetDisplayJob());
    // The body scale counts only while the owner is drawn with the shrink pulse and the hat script
    // asked for it in Init. It multiplies the job scale, so 0.5 and 0.8 would give 0.4.
    if ((owner->m_drawFlags & CRenderObject::kDrawShrinkPulse) != 0 && m_adjustPosWhenShrink) {
        float bodyScale = 1.0f;
        owner->ApplyBodyScale(bodyScale);
        scale *= bodyScale;
    }
    dx *= scale;
    dy *= scale;
    // Only a pair of negative offsets means no placement. With dx = -1 and dy = 5 the clip is
    // still placed, and so it is with both at 0.
    if (dx < 0.0f && dy < 0.0f) return false;

    // The offset is added in view space and the point is then taken back to the world, so it runs
    // along the screen's axes whichever way the camera faces.
    const C3dMatrix* view = ClipEffectViewMatrix();
    if (view == nullptr) return false;
    // Screen y grows downward in view space, so the head offset is subtracted.
    C3dVector inView = view->TransformPoint(particle->pos);
    inView.x += dx;
    inView.y -= dy;
    C3dMatrix viewToWorld;
    viewToWorld.MakeInverse(*view);
    particle->pos = viewToWorld.TransformPoint(inView);
    return true;
}

void CEZ2STREffect::Render() {
    // This test comes first, so a hidden hat skips the whole drawing step.
    if (m_isHat && IsHatHiddenByOwner()) return;
    if (m_clipParticle == nullptr) return;
    // The veil is drawn before the clip, so the clip comes out on top of it.
    if (m_effectId == kScreenVeilEffectId) RenderScreenVeil();
    if (const C3dMatrix* view = ClipEffectViewMatrix()) m_clipParticle->Render(*view);
}

bool CEZ2STREffect::IsHatHiddenByOwner() const {
    const auto* owner = dynamic_cast<const CGameActor*>(FindActorOrSkill(m_ownerId));
    // With no actor as owner there is nothing to hide behind, so the hat is drawn.
    if (owner == nullptr) return false;
    return TestEffectStateBit2(owner->m_effectState) || owner->m_visible == 0 || owner->m_shown == 0;
}

void CEZ2STREffect::RenderScreenVeil() {
    // The colour moves one step per Render, not per Process, so the darkening follows the drawn
    // frames. It stops at kVeilColorLimit.
    m_fadeColor += kVeilAlphaStep;
    if (m_fadeColor >= kVeilColorLimit) m_fadeColor = kVeilColorLimit;
    if (g_renderer != nullptr)
        RenderFillRect(0, 0, g_renderer->GetWidth(), g_renderer->GetHeight(), m_fadeColor);
}

// ---- Life ----

bool CEZ2STREffect::IsAlive() {
    // An owner-bound effect follows its owner alone, even when it has no particle or its clip has
    // run out.
    if (m_isOwnerBound) return IsOwnerAlive();
    // Without a clip there is nothing to play.
    if (m_clipParticle == nullptr) return false;
    const float life = m_clipParticle->life;
    // A life of 0 sets no end here. Otherwise life is in seconds at 60 frames each: a life of 2
    // lasts while age is below 120, and Process adds one to age per frame.
    if (life == 0.0f) return true;
    return life * 60.0f > static_cast<float>(m_clipParticle->age);
}

void CEZ2STREffect::PrefetchOwnLines() const {
    if (m_clipParticle != nullptr) m_clipParticle->PrefetchFrameLines();
}

void CEZ2STREffect::Release() { GiveBackClipParticle(); }

// ---- Clip controls ----

void CEZ2STREffect::SetDrawCallback(DrawCallback callback) {
    if (m_clipParticle != nullptr) m_clipParticle->drawCallback = callback;
}

void CEZ2STREffect::AdvanceStrFrames(float fraction) {
    if (m_clipParticle != nullptr) m_clipParticle->SkipFrames(fraction);
}

void CEZ2STREffect::SetStrDuration(float duration) {
    if (m_clipParticle != nullptr) m_clipParticle->endTime = ClipMilliseconds(duration);
}

void CEZ2STREffect::SetStrRepeat(int32_t count) {
    // The stored count is one lower than the given one: 3 becomes 2 and 1 becomes 0. Subtracting
    // from the lowest int32 would overflow, which is undefined for signed numbers.
    if (m_clipParticle == nullptr) return;
    // The lowest count has no count below it: it stays as it is.
    m_clipParticle->repeatCount = count > std::numeric_limits<int32_t>::min() ? count - 1 : count;
}

void CEZ2STREffect::SetStrDelay(int32_t delay) {
    if (m_clipParticle != nullptr) m_clipParticle->startDelay = delay;
}

void CEZ2STREffect::SetStrRotation(float rotation) {
    if (m_clipParticle != nullptr) m_clipParticle->clipRotation = rotation;
}

void CEZ2STREffect::SetStrFileName(const char* fileName) {
    // The name is stored first because Init chooses the clip with it. Init takes another particle,
    // so earlier SetStr settings and render flags set by PlaySound go with the old one; call this
    // before the other setters.
    m_strFileName = fileName != nullptr ? fileName : "";
    GiveBackClipParticle();
    Init();
}

void CEZ2STREffect::SetStrDrawLayer(int32_t layer) {
    // This replaces all the render flags, including those PlaySound chose.
    if (m_clipParticle != nullptr) m_clipParticle->renderFlags = layer;
}

void CEZ2STREffect::SetStrScale(float scale) {
    if (m_clipParticle != nullptr) m_clipParticle->clipScale = scale;
}

void CEZ2STREffect::SetStrFlag(float flag) {
    if (m_clipParticle != nullptr) m_clipParticle->alphaScale = flag;
}

void CEZ2STREffect::SetStrAttachObject(float x, float y, float z, bool flag, int32_t value) {
    if (m_clipParticle == nullptr) return;
    // The offset is stored even when flag is false. In that case value is ignored, and an
    // attachment made earlier stays in force.
    m_clipParticle->attachOffset = C3dVector(x, y, z);
    if (!flag) return;
    m_clipParticle->attached = 1;
    m_clipParticle->attachId = value;
}

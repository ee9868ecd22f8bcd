#include "effect/CMsgEffect.h"

#include <algorithm>
#include <cmath>

#include "actor/ActorInternals.h"
#include "actor/CPlayer.h"
#include "actor/ObjectTimeFrame.h"
#include "app/CClientState.h"
#include "framework/CSoundMgr.h"
#include "world/LiveGameModeLink.h"
#include "resource/C3dAttr.h"
#include "resource/CActRes.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr const char* kDigitSprite = "이팩트\\숫자.spr";
constexpr const char* kDigitAction = "이팩트\\숫자.act";
constexpr const char* kFlashSound = "effect\\kyrie_guard.wav";
constexpr int32_t kLastDigitFrame = 11;
constexpr int32_t kHeldEmotionFrame = 15;
constexpr int32_t kRenderFlagsOverActors = 0x200;
constexpr int32_t kTimerPokePeriod = 34;
// The kinds whose motion frames play no event sounds: the digits, the
// rising and bouncing messages and the falcon.
bool KindPlaysFrameSounds(int32_t kind) {
    switch (kind) {
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 21:
        case 22:
        case 25:
        case 114:
            return false;
        default:
            return true;
    }
}

// The kinds that are drawn over the actors and stand on their master's
// ground point, whatever else their step does.
bool KindFloatsOverActors(int32_t kind) {
    switch (kind) {
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 21:
        case 22:
        case 24:
        case 25:
            return true;
        default:
            return false;
    }
}

// The kinds whose main step only loops the frames of their motion.
bool KindLoopsFrames(int32_t kind) {
    switch (kind) {
        case 4:
        case 5:
        case 7:
        case 8:
        case 9:
        case 10:
        case 26:
        case 28:
        case 29:
        case 30:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
            return true;
        default:
            return false;
    }
}

float GroundDistance(const C3dVector& a, const C3dVector& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

CMsgEffect::CMsgEffect() {
    m_lyingDepth = 1;
    m_depthBias = -1;
    // A message sprite leaves no pick rectangle: it keeps CRenderObject's
    // RegisterPickRect, which does nothing.
    m_registersPickRect = false;
}

CMsgEffect::~CMsgEffect() {
    if (m_master != nullptr) m_master->SendMsg(this, kMsgLeaving, 0, 0, 0, 0);
}

float CMsgEffect::GetTicks() const {
    return static_cast<float>(ObjectTimeFrame::Now() - m_actionStartTime) / kTickMs;
}

// Inline (only this file asks it): the looping kinds ask it in every step.
[[gnu::always_inline]] inline int32_t CMsgEffect::MotionCount() const {
    if (m_actRes == nullptr) return 1;
    return m_actRes->GetMotionCount(m_curAction);  // at least 1
}

float CMsgEffect::GroundHeight(float x, float z) const {
    const CWorld* world = LiveWorld();
    const C3dAttr* attr = world != nullptr ? world->GetAttr() : nullptr;
    return attr != nullptr ? attr->GetHeight(x, z) : m_pos.y;
}

// SetARGB of the alpha alone, written out: the fading kinds set it in every step.
void CMsgEffect::SetAlpha(int32_t alpha) {
    m_color = (m_color & 0x00FFFFFFu) | static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24;
}

void CMsgEffect::TakeMasterGround(bool withMove) {
    m_pos.x = m_master->m_pos.x;
    m_pos.z = m_master->m_pos.z;
    if (!withMove) return;
    m_move.x = m_master->m_pos.x;
    m_move.z = m_master->m_pos.z;
}

// ---- Messages ----

intptr_t CMsgEffect::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                             intptr_t value3, intptr_t value4) {
    switch (message) {
        case kMsgSetUp:
            OnSetUp(reinterpret_cast<const C3dVector*>(value1), reinterpret_cast<const SpriteNames*>(value2),
                    static_cast<int32_t>(value3));
            return 0;
        case kMsgMaster:
            OnMaster(static_cast<int32_t>(value1), static_cast<int32_t>(value2));
            return 0;
        case kMsgFlyTo:
            if (!IsOneOf(m_kind, {18, 27, 31})) break;
            OnFlyTo(reinterpret_cast<const C3dVector*>(value1));
            return 0;
        case kMsgMasterGone:
            OnMasterGone();
            return 0;
        case kMsgAttach:
            OnAttach(sender);
            return 0;
        case kMsgEnd:
            m_finished = 1;
            return 0;
        case kMsgDigit:
            OnDigit(reinterpret_cast<const C3dVector*>(value1), static_cast<int32_t>(value2),
                    static_cast<int32_t>(value3));
            return 0;
        default:
            break;
    }
    return CAbleToMakeEffect::SendMsg(sender, message, value1, value2, value3, value4);
}

void CMsgEffect::OnMaster(int32_t masterId, int32_t kind) {
    m_masterId = masterId;
    m_kind = kind;
    m_floatsOverActors = KindFloatsOverActors(kind) ? 1 : 0;
    m_playsFrameSounds = KindPlaysFrameSounds(kind) ? 1 : 0;
    m_loopsFrames = KindLoopsFrames(kind) ? 1 : 0;
    switch (kind) {
        case 3:
        case 27:
        case 31:
            m_lyingDepth = 0;
            m_depthBias = 0;
            m_hasShadow = 1;
            m_shadowFactor = kind == 27 ? 2.0f : 1.0f;
            break;
        case 4:
            m_color = 0x7FFF0000;
            break;
        case 7:
            SetARGB(127, -1, -1, -1);
            m_lyingDepth = 0;
            m_depthBias = 5;
            break;
        case 5:
        case 6:
            m_lyingDepth = 0;
            m_depthBias = 5;
            break;
        case 18:
            m_lyingDepth = 0;
            m_depthBias = 0;
            break;
        default:
            break;
    }
}

void CMsgEffect::OnSetUp(const C3dVector* point, const SpriteNames* names, int32_t action) {
    m_visible = 1;
    m_actionStartTime = ObjectTimeFrame::Now();
    if (names != nullptr) {
        SetSprRes(names->spr);
        SetActRes(names->act);
    }
    if (action == kHeldEmotionAction) {
        SetAction(10, 4, 0);
        m_state = kHeldEmotionState;
        m_color = 0xFFFF0000;
    } else {
        SetAction(action, 4, 1);
    }
    if (IsOneOf(m_kind, {3, 27, 31})) return;
    if (IsOneOf(m_kind, {11, 12})) {
        m_curFrame = 1;
        m_visible = 0;
        return;
    }
    if (point == nullptr) return;
    m_pos = *point;
    switch (m_kind) {
        case 6:
            return;
        case 13:
            m_pos.y -= 12.0f;
            m_curFrame = 0;
            m_zoom = m_baseZoom = 5.0f;
            m_depthBias = -5;
            break;
        case 15:
        case 25:
            m_pos.y -= 12.0f;
            m_curFrame = 1;
            m_zoom = m_baseZoom = 3.0f;
            m_depthBias = -5;
            m_color = 0xFFAAAAAA;
            break;
        case 19:
            m_pos.y -= 12.0f;
            m_curFrame = 0;
            m_depthBias = -5;
            break;
        case 24:
            m_pos.y -= 2.0f;
            m_curFrame = 0;
            m_zoom = m_baseZoom = 1.0f;
            m_depthBias = -5;
            break;
        default:
            m_pos.y -= 20.0f;
            return;
    }
    m_baseY = m_pos.y;
}

void CMsgEffect::OnDigit(const C3dVector* point, int32_t digit, int32_t offset) {
    if (!IsOneOf(m_kind, {14, 16, 21, 22, 114}) || point == nullptr) return;
    SetSprRes(kDigitSprite);
    SetActRes(kDigitAction);
    m_baseAction = 0;
    m_curAction = 0;
    m_pos = *point;
    m_pos.y -= m_kind == 22 ? 27.0f : 12.0f;
    m_baseY = m_pos.y;
    m_visible = 1;
    m_curFrame = digit >= 0 && digit <= kLastDigitFrame ? digit : 0;
    m_xShift = offset;
    m_zoom = m_baseZoom = 5.0f;
    m_depthBias = -2;
    m_actionStartTime = ObjectTimeFrame::Now();
}

void CMsgEffect::OnAttach(CGameObject* sender) {
    m_master = dynamic_cast<CRenderObject*>(sender);
    if (m_master == nullptr) return;
    if (IsOneOf(m_kind, {3, 18, 27, 31})) {
        const auto degrees = static_cast<int32_t>(m_master->m_rotation);
        m_pos.x = m_master->m_pos.x - 5.0f * SinDeg(degrees);
        m_pos.z = m_master->m_pos.z + 5.0f * CosDeg(degrees);
    } else if (m_kind == 6) {
        m_pos = m_master->m_pos;
    }
}

void CMsgEffect::OnFlyTo(const C3dVector* target) {
    if (target == nullptr) return;
    m_move.x = (target->x - m_pos.x) / 10.0f;
    m_move.y = (target->y - m_pos.y) / 10.0f;
    m_move.z = (target->z - m_pos.z) / 10.0f;
    m_moving = 1;
    if (m_kind == 18) m_arrived = 0;
    if (m_kind == 27 || m_kind == 31) m_stepCount = 0;
}

void CMsgEffect::OnMasterGone() {
    m_master = nullptr;
    if (!IsOneOf(m_kind, {6, 13, 14, 15, 16, 17, 21, 22, 25})) m_finished = 1;
}

// ---- Drawing ----

void CMsgEffect::Render(const C3dMatrix& viewMatrix) {
    if (m_show != 0) CRenderObject::Render(viewMatrix);
}

// ---- Per-frame step ----

bool CMsgEffect::OnProcess() {
    if (m_finished != 0) {
        if (m_kind != 18 || m_show == 0 || m_moving == 0) return false;
        // A flier in flight finishes its way and goes back to its master.
        if (m_stepCount > 35) {
            m_moving = 0;
            m_finished = 0;
            return true;
        }
    }
    // Without a master only the kinds over the actors have a follow step.
    if (m_master != nullptr || m_floatsOverActors != 0) FollowStep();
    if (m_playsFrameSounds != 0) PlayFrameSounds();
    return MainStep(GetTicks());
}

void CMsgEffect::FollowStep() {
    if (m_floatsOverActors != 0) {
        if (m_master != nullptr) TakeMasterGround(true);
        m_renderFlags = kRenderFlagsOverActors;
        return;
    }
    if (m_master == nullptr) return;
    const C3dVector& at = m_master->m_pos;
    const float held = m_state == kHeldEmotionState ? 10.0f : 20.0f;
    switch (m_kind) {
        case 1:
        case 2:
        case 8:
        case 9:
        case 10:
        case 37:
            m_pos = at;
            m_pos.y -= held;
            break;
        case 4:
        case 11:
            m_pos = at;
            m_pos.y -= 15.0f;
            break;
        case 5:
            m_pos = at;
            break;
        case 12:
        case 26:
            m_pos = at;
            m_pos.y -= 20.0f;
            break;
        case 32:
            m_pos = at;
            m_pos.y -= 25.0f;
            break;
        case 28:
        case 29:
        case 30:
        case 34:
        case 35:
        case 36:
            m_pos = at;
            m_pos.y -= held;
            m_pos.x -= 3.0f;
            break;
        case 33:
            // Actors keep no drawn body height, so the sprite sits 10 above the master's origin.
            m_pos = at;
            m_pos.y -= 10.0f;
            break;
        case 7: {
            m_pos = at;
            m_pos.y -= 15.0f;
            m_rotation = m_master->m_rotation;
            const int32_t direction = GetDirIndex(m_rotation);
            m_curAction = m_baseAction + direction;
            m_depthBias = direction >= 2 && direction <= 5 ? 3 : -3;
            break;
        }
        case 114:
            TakeMasterGround(false);
            break;
        case 3:
            FollowPushcart();
            break;
        case 18:
            if (m_moving == 0) FollowFlier();
            break;
        case 27:
        case 31:
            FollowWolf();
            break;
        default:
            break;
    }
}

void CMsgEffect::FollowPushcart() {
    const C3dVector& at = m_master->m_pos;
    const float distance = GroundDistance(at, m_pos);
    m_curAction = m_baseAction + GetDirIndex(m_rotation);
    if (distance > 5.0f) {
        // The cart stays 5 units behind, on the line it came from.
        m_pos.x = at.x + (m_pos.x - at.x) / distance * 5.0f;
        m_pos.z = at.z + (m_pos.z - at.z) / distance * 5.0f;
        m_travelled += distance - 5.0f;
        m_curFrame = static_cast<int32_t>(m_travelled * 0.23f * 4.0f / m_motionSpeed) % MotionCount();
    }
    SetDirFromPos(at.x, at.z);
    m_pos.y = GroundHeight(m_pos.x, m_pos.z);
}

void CMsgEffect::FollowFlier() {
    const C3dVector& at = m_master->m_pos;
    const float distance = GroundDistance(at, m_pos);
    m_curAction = m_baseAction + GetDirIndex(m_rotation);
    if (m_arrived == 0) {
        if (distance <= 25.0f) m_arrived = 1;
        m_pos.x += (at.x - m_pos.x) / 25.0f;
        m_pos.z += (at.z - m_pos.z) / 25.0f;
        m_curFrame = 8;
    } else if (distance > 12.0f) {
        m_pos.x += (at.x - m_pos.x) / distance;
        m_pos.z += (at.z - m_pos.z) / distance;
    } else if (distance > 3.0f) {
        m_pos.x += (at.x - m_pos.x) / 20.0f;
        m_pos.z += (at.z - m_pos.z) / 20.0f;
    }
    SetDirFromPos(at.x, at.z);
    m_pos.y = GroundHeight(m_pos.x, m_pos.z) - 25.0f;
}

void CMsgEffect::FollowWolf() {
    const C3dVector& at = m_master->m_pos;
    const float distance = GroundDistance(at, m_pos);
    const int32_t direction = GetDirIndex(m_rotation);
    const int32_t masterState = m_master->m_state;
    if (m_moving != 0) {
        m_curAction = m_baseAction + 16 + (direction + 4) % 8;
    } else if (distance > 15.0f) {
        const float kept = std::max(distance - 0.7f, 14.9f);
        m_pos.x = at.x + (m_pos.x - at.x) / distance * kept;
        m_pos.z = at.z + (m_pos.z - at.z) / distance * kept;
        m_curAction = m_baseAction + 8 + direction;
        if (masterState == 0 && distance < 16.0f) m_curAction = m_baseAction + direction;
    } else if (masterState == 4) {
        m_curAction = m_baseAction + 24 + direction;
    } else if (masterState == 3) {
        m_curAction = m_baseAction + 32 + direction;
    } else if (masterState == 0 || distance <= 14.0f) {
        m_curAction = m_baseAction + direction;
    }
    SetDirFromPos(at.x, at.z);
    m_pos.y = GroundHeight(m_pos.x, m_pos.z);
}

bool CMsgEffect::MainStep(float t) {
    // The commonest step, taken before the switch over the other kinds.
    if (m_loopsFrames != 0) {
        m_curFrame = static_cast<int32_t>(t / m_motionSpeed) % MotionCount();
        return true;
    }
    switch (m_kind) {
        case 0:
        case 1:
        case 2:
        case 17:
            return PlayOnceStep(t);
        case 6: {
            const int32_t count = MotionCount();
            m_curFrame = static_cast<int32_t>(1.2f * t) % count;
            return 1.2f * t / static_cast<float>(count) < 1.0f;
        }
        case 11:
        case 12:
            TimerStep(t);
            return true;
        case 13:
            m_curAction = m_baseAction;
            m_pos.y = m_baseY - 0.54f * t;
            SetAlpha(static_cast<int32_t>(250.0f - 3.0f * t));
            m_zoom = 1.0f;
            return t <= 80.0f;
        case 14:
        case 15:
        case 16:
        case 21:
            return BounceStep(t);
        case 22: {
            m_curAction = m_baseAction;
            m_pos.y = m_baseY - 0.1f * t;
            const int32_t fade = t > 90.0f ? static_cast<int32_t>((t - 90.0f) * 8.0f) : 0;
            SetAlpha(250 - fade);
            if (m_zoom < 3.0f) m_zoom += 0.18f * t;
            if (m_zoom > 3.0f) m_zoom = 3.0f;
            return t <= 120.0f;
        }
        case 25: {
            m_curFrame = 0;
            m_curAction = m_baseAction;
            m_pos.y = m_baseY - 0.1f * t - 15.0f;
            const int32_t fade = t > 90.0f ? static_cast<int32_t>((t - 90.0f) * 8.0f) : 0;
            if (fade <= 210) {
                m_color = 0xFF9696FF;
                SetAlpha(210 - fade);
            } else {
                SetAlpha(0);
            }
            if (m_zoom < 2.0f) m_zoom += 0.15f * t;
            if (m_zoom > 2.0f) m_zoom = 2.0f;
            return t <= 120.0f;
        }
        case 114:
            m_curAction = m_baseAction;
            m_pos.y = m_baseY - 0.18f * t;
            SetAlpha(static_cast<int32_t>(250.0f - 2.0f * t));
            if (m_zoom > 1.0f) m_zoom = m_baseZoom - 0.24f * t;
            if (m_zoom < 1.0f) m_zoom = 1.0f;
            return t <= 120.0f;
        case 24:
            m_curAction = m_baseAction;
            if (m_curFrame == 0 && CSoundMgr::GetInstance() != nullptr) {
                C3dVector player;
                const CWorld* world = LiveWorld();
                if (world != nullptr && world->GetPlayer() != nullptr) player = world->GetPlayer()->m_pos;
                CSoundMgr::GetInstance()->PlayWave(kFlashSound, m_pos.x - player.x, 0.0f, m_pos.z - player.z,
                                                   kSoundFar, kSoundNear, 1.0f);
            }
            m_curFrame = std::min(m_curFrame + 1, MotionCount() - 1);
            SetAlpha(250);
            m_zoom = m_baseZoom = 1.2f;
            return t <= 10.0f;
        case 18:
            FlierStep();
            return true;
        case 27:
        case 31:
            WolfStep();
            return true;
        default:
            return true;
    }
}

bool CMsgEffect::PlayOnceStep(float t) {
    const int32_t count = MotionCount();
    if (m_kind == 1 && m_state == kHeldEmotionState) {
        m_curFrame = kHeldEmotionFrame;
        if (m_actRes != nullptr) m_actRes->ClearFirstClipMirror(m_curAction, kHeldEmotionFrame);
        m_color = 0xFFFA5050;
        return true;
    }
    m_curFrame = static_cast<int32_t>(t / m_motionSpeed) % count;
    if (t / m_motionSpeed / static_cast<float>(count) < 1.0f) return true;
    if (m_kind == 1 && GetLiveScene() != nullptr && m_masterId == GetClientState().m_aid)
        SendLiveGameModeMsg(kModeMsgEmotionEnded, 0, 0, 0, 0);
    return false;
}

// The master is poked once in every period of 34 ticks, on the first step
// of the period, so that a slow frame neither skips a poke nor repeats one.
void CMsgEffect::TimerStep(float t) {
    const int32_t period = static_cast<int32_t>(t) / kTimerPokePeriod;
    if (period == m_pokedPeriod) return;
    m_pokedPeriod = period;
    if (m_master != nullptr) m_master->SendMsg(nullptr, kMsgTimerPoke, 0, 0, 0, 0);
}

bool CMsgEffect::BounceStep(float t) {
    m_curAction = m_baseAction;
    if (m_driftX == 0.0f && m_master != nullptr) {
        const float speed = m_kind == 15 || m_kind == 16 ? 0.5f : 0.8f;
        const auto r = static_cast<int32_t>(m_master->m_rotation);
        if (r >= 0 && r < 90) {
            m_driftX = -speed;
            m_driftZ = speed;
        } else if (r >= 90 && r < 180) {
            m_driftX = -speed;
            m_driftZ = -speed;
        } else if (r >= 180 && r < 270) {
            m_driftX = speed;
            m_driftZ = -speed;
        } else {
            m_driftX = speed;
            m_driftZ = speed;
        }
    }
    m_pos.x = m_move.x + m_driftX * (t / 3.0f) + 3.0f * m_driftX;
    m_pos.z = m_move.z + m_driftZ * (t / 3.0f) + 3.0f * m_driftZ;
    m_pos.y = m_baseY + 8.0f - (2.0f - t / 30.0f) * t + m_bounce;
    if (m_pos.y != 0.0f) m_bounce = m_pos.y / (0.75f * m_pos.y);
    if (m_kind == 15) {
        if (m_zoom > 1.0f) m_zoom = m_baseZoom - 0.144f * t;
        if (m_zoom < 1.0f) m_zoom = 1.0f;
        const int32_t count = MotionCount();
        if (m_curFrame < count - 1) m_curFrame = static_cast<int32_t>(0.5f * t) % count;
        SetAlpha(static_cast<int32_t>(255.0f - 3.45f * t));
    } else {
        const float least = m_kind == 16 ? 1.3f : 1.2f;
        if (m_zoom > least) m_zoom = m_baseZoom - 0.24f * t;
        if (m_zoom < least) m_zoom = least;
        SetAlpha(static_cast<int32_t>(250.0f - 3.4f * t));
    }
    return t <= 70.0f;
}

void CMsgEffect::FlierStep() {
    if (m_moving != 0 && m_master != nullptr) {
        // It flies away from its master toward the target.
        SetDirFromPos(m_master->m_pos.x, m_master->m_pos.z);
        m_rotation -= 180.0f;
        if (m_rotation < 0.0f) m_rotation += 360.0f;
        m_curAction = 8 + GetDirIndex(m_rotation);
        m_pos.x += m_move.x;
        m_pos.z += m_move.z;
        if (m_stepCount <= 10 || m_stepCount >= 25) m_pos.y += m_move.y;
        if (m_stepCount >= 25) {
            m_move.y *= -1.9f;
            m_finished = 1;
        }
        ++m_stepCount;
        m_curFrame = 0;
        return;
    }
    ++m_stepCount;
    if (m_stepCount < std::max(static_cast<int32_t>(m_motionSpeed), 1)) return;
    m_stepCount = 0;
    if (m_arrived != 0) m_curFrame = (m_curFrame + 1) % MotionCount();
}

void CMsgEffect::WolfStep() {
    const int32_t count = MotionCount();
    m_curFrame = static_cast<int32_t>(static_cast<float>(m_stepCount) / m_motionSpeed) % count;
    if (m_moving != 0) {
        if (m_curFrame >= count - 1) m_moving = 0;
        if (m_stepCount < 8) {
            m_pos.x += m_move.x;
            m_pos.y += m_move.y;
            m_pos.z += m_move.z;
        }
    }
    ++m_stepCount;
}

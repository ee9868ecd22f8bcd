/*
 * Gives a drawable object its sprite and action resources, its color and distance helpers, and the
 * animation frame to show at the current time. SetAction chooses an action and its speed and drops
 * any running sequence; CalcFrame then turns the elapsed time, or the state of a sequence set up
 * afterwards, into m_curAction and m_curFrame. PlayPassedFrameSounds reads those two fields, so it
 * belongs after CalcFrame. Resources are counted: a use taken from the cache is released when it
 * is replaced or the object is destroyed.
 */
#include "actor/CRenderObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CPlayer.h"
#include "actor/CameraAngles.h"
#include "app/CClientState.h"
#include "data/CSpriteDataInfoMgr.h"
#include "framework/CSoundMgr.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

// CalcFrame looks this action file up in the cache, in place of m_actRes, while m_state is
// kFixedActState.
const char* const CRenderObject::kFixedStateActName = "인간족\\몸통\\여\\아크비숍_여2.Act";

namespace {

// Distance values and volume of the frame sounds.
constexpr int32_t kRenderSoundFarDistance = 250;
constexpr int32_t kRenderSoundNearDistance = 40;

// Takes one use of the resource `name` of type T (null when the name does
// not resolve to one).
template <typename T>
T* TakeResource(const char* name) {
    if (name == nullptr || name[0] == '\0') return nullptr;
    T* resource = dynamic_cast<T*>(CResourceCache::GetInstance().GetRes(name));
    // The use is counted only when the name gave a resource of type T, which matches GiveBack
    // skipping null pointers.
    if (resource != nullptr) resource->AddRef();
    return resource;
}

// Takes one use of the resource `name` of type T through the caller's note
// of what the name gave before.
template <typename T>
T* TakeNotedResource(const std::string& name, CResourceCache::ResNote& note) {
    T* resource = dynamic_cast<T*>(CResourceCache::GetInstance().GetResNoted(name.c_str(), note));
    if (resource != nullptr) resource->AddRef();
    return resource;
}

// The default sprite's file names for the job name they were made of, and
// the notes of what the cache gave for them: every render object (each
// effect primitive too) takes the default sprite at its making. Per thread,
// since the world's loading thread makes objects as well.
struct DefaultSpriteNotes {
    std::string jobName;
    std::string sprName;
    std::string actName;
    CResourceCache::ResNote spr;
    CResourceCache::ResNote act;
};

template <typename T>
void GiveBack(T*& resource) {
    if (resource != nullptr) resource->Release();
    resource = nullptr;
}

bool IsReplayPlaying() { return CReplayMgr::GetInstance().IsPlaying(); }

uint8_t ClampByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The byte of the ARGB word at `shift` replaced by `value`.
uint32_t WithByte(uint32_t word, int32_t shift, uint8_t value) {
    // Clears the eight bits at the shift, then sets them: 0xFF102030 with shift 8 and value 0x80
    // becomes 0xFF108030.
    return (word & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) << shift);
}

}  // namespace

uint32_t GetObjectTime() {
    platform::Clock* clock = platform::GetServices().clock;
    return clock != nullptr ? clock->TimeGetTime() : 0;
}

CRenderObject::CRenderObject() : m_lastHitTime(GetObjectTime()) { TakeDefaultSprite(); }

void CRenderObject::TakeDefaultSprite() {
    const char* jobName = GetClientState().GetJobName(kDefaultSpriteJob, -1);
    // With no job name the object keeps the resources it has.
    if (jobName[0] == '\0') return;
    thread_local DefaultSpriteNotes notes;
    // A changed job name replaces both notes along with the file names, since a note describes
    // what the earlier name gave.
    if (notes.jobName != jobName) {
        const std::string name = jobName;
        notes = DefaultSpriteNotes{name, "NPC\\" + name + ".spr", "NPC\\" + name + ".act", {}, {}};
    }
    GiveBack(m_sprRes);
    m_sprRes = TakeNotedResource<CSprRes>(notes.sprName, notes.spr);
    GiveBack(m_actRes);
    m_actRes = TakeNotedResource<CActRes>(notes.actName, notes.act);
}

CRenderObject::~CRenderObject() {
    GiveBack(m_sprRes);
    GiveBack(m_actRes);
}

bool CRenderObject::OnProcess() { return false; }

intptr_t CRenderObject::SendMsg(CGameObject* /*sender*/, int32_t /*message*/, intptr_t /*value1*/,
                                intptr_t /*value2*/, intptr_t /*value3*/, intptr_t /*value4*/) {
    return 0;
}

int32_t CRenderObject::GetDirIndex(float angle) { return GetScreenDirIndex(angle, false); }

void CRenderObject::RegisterPickRect(const LayerDrawParam& /*bounds*/, float /*screenX*/, float /*screenY*/) {
}

// The casts drop the fraction toward zero, so 10.9 becomes 10.
void CRenderObject::SetScreenPos(float screenX, float screenY) {
    m_screenX = static_cast<int32_t>(screenX);
    m_screenY = static_cast<int32_t>(screenY);
}

// The old sprite is given back in any case; a null, empty or unresolved name leaves the object
// without one.
void CRenderObject::SetSprRes(const char* name) {
    GiveBack(m_sprRes);
    m_sprRes = TakeResource<CSprRes>(name);
}

void CRenderObject::SetActRes(const char* name) {
    GiveBack(m_actRes);
    m_actRes = TakeResource<CActRes>(name);
}

const char* CRenderObject::GetActName() const {
    return m_actRes != nullptr ? m_actRes->GetFileName().c_str() : nullptr;
}

// The value -1 leaves a channel as it is. Other values keep only their low eight bits, so 256
// stores 0, whereas AddARGB clamps to 0..255.
void CRenderObject::SetARGB(int32_t a, int32_t r, int32_t g, int32_t b) {
    if (a != -1) m_color = WithByte(m_color, 24, static_cast<uint8_t>(a));
    if (r != -1) m_color = WithByte(m_color, 16, static_cast<uint8_t>(r));
    if (g != -1) m_color = WithByte(m_color, 8, static_cast<uint8_t>(g));
    if (b != -1) m_color = WithByte(m_color, 0, static_cast<uint8_t>(b));
}

void CRenderObject::AddARGB(int32_t da, int32_t dr, int32_t dg, int32_t db) {
    if (m_colorLocked != 0) return;
    m_color = WithByte(m_color, 24, ClampByte(GetAlpha() + da));
    m_color = WithByte(m_color, 16, ClampByte(GetRed() + dr));
    m_color = WithByte(m_color, 8, ClampByte(GetGreen() + dg));
    m_color = WithByte(m_color, 0, ClampByte(GetBlue() + db));
}

void CRenderObject::SetDirFromPos(float x, float z) {
    // A point at the object's own place has no direction, so the present rotation is kept.
    if (x == m_pos.x && z == m_pos.z) return;
    m_rotation = AngleBetween(m_pos.x, m_pos.z, x, z);
}

float CRenderObject::GetDistanceTo(float x, float z) const {
    const float dx = x - m_pos.x;
    const float dz = z - m_pos.z;
    return std::sqrt(dx * dx + dz * dz);
}

float CRenderObject::GetDistance3D(float x, float y, float z) const {
    const float ground = GetDistanceTo(x, z);
    const float dy = y - m_pos.y;
    return std::sqrt(ground * ground + dy * dy);
}

bool CRenderObject::GetActorPosOrMirror(int32_t id, C3dVector& outPos) const {
    const CWorld* world = LiveWorld();
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    // The player's own id is tested before the actor lookup. If neither matches, the result is the
    // player's position mirrored through this object, with a false return: object x 10 and player
    // x 4 give 16.
    if (player != nullptr && id == GetClientState().m_aid) {
        outPos = player->m_pos;
        return true;
    }
    const CGameActor* actor = world != nullptr ? world->GetActor(static_cast<uint32_t>(id)) : nullptr;
    if (actor != nullptr) {
        outPos = actor->m_pos;
        return true;
    }
    const C3dVector playerPos = player != nullptr ? player->m_pos : C3dVector{};
    outPos.x = m_pos.x - (playerPos.x - m_pos.x);
    outPos.y = m_pos.y - (playerPos.y - m_pos.y);
    outPos.z = m_pos.z - (playerPos.z - m_pos.z);
    return false;
}

// ---- Actions and frames ----

void CRenderObject::SetAction(int32_t action, int32_t /*ignored*/, int32_t playMode) {
    float delay = 0.0f;
    const char* actName = GetActName();
    if (actName != nullptr && CSpriteDataInfoMgr::GetInstance() != nullptr) {
        delay = CSpriteDataInfoMgr::GetInstance()->GetDelay(actName, action);
    }
    // The sprite data manager's delay comes first, then the action file's own, and 4 when there is
    // no action file.
    if (delay <= 0.0f) delay = m_actRes != nullptr ? m_actRes->GetDelay(action) : 4.0f;
    const bool replaying = IsReplayPlaying();
    const float replayFactor = replaying ? CReplayMgr::GetInstance().GetSpeedFactor() : 1.0f;
    delay *= replayFactor;
    if (delay > 0.0f) m_motionSpeed = delay;
    // Together with the two tests for a positive value, this leaves m_motionSpeed above zero, as
    // CalcPlainFrame divides by it.
    if (m_motionSpeed < 1.0f) m_motionSpeed = (replaying && replayFactor > 0.0f) ? replayFactor : 1.0f;
    // The one-time factor is applied after the lower limit, so the result may fall below 1:
    // outside a replay, delay 1 with factor 0.5 gives 0.5.
    const float speed = m_nextSpeedFactor * m_motionSpeed * replayFactor;
    if (speed > 0.0f) m_motionSpeed = speed;

    m_baseAction = action;
    m_curAction = action;
    m_curFrame = 0;
    m_playMode = playMode;
    m_motionFinished = 0;
    m_holdCycles = 1.0f;
    // The factor serves one action, so it must be set before SetAction. Hold cycles and sequences
    // are reset here too and must be set up after it.
    m_nextSpeedFactor = 1.0f;
    m_seqRange = 0;
    m_seqSteps = 0;
}

void CRenderObject::CalcFrame() {
    const int32_t direction = GetDirIndex(m_rotation);
    // The actions of one base follow each other by direction: base 16 with direction 3 shows
    // action 19.
    m_curAction = direction + m_baseAction;
    const uint32_t now = GetObjectTime();
    const float t = static_cast<float>(now - m_actionStartTime) / kAnimationUnitMs;

    const CActRes* act = m_actRes;
    if (m_state == kFixedActState) {
        act = dynamic_cast<const CActRes*>(CResourceCache::GetInstance().GetRes(kFixedStateActName));
    }
    if (act == nullptr) return;

    if (m_seqSteps != 0) {
        StepSequence(direction, now);
        return;
    }
    if (m_seqRange != 0) {
        StepRangeSequence(direction, now);
        return;
    }
    CalcPlainFrame(*act, t);
}

// Shows the current step, then advances the counters for the next call. Once m_seqDone is set,
// entry 4 of the step arrays is shown as the closing pose, until the end time passes or, with no
// end time, for this last call.
void CRenderObject::StepSequence(int32_t direction, uint32_t now) {
    const size_t index = std::min<size_t>(m_seqIndex, m_seqStepActions.size() - 1);
    m_seqAction = m_seqStepActions[index];
    m_seqFrame = m_seqStepFrames[index];
    if (m_seqDone != 0) {
        m_baseAction = m_seqStepActions[4];
        m_curAction = direction + m_baseAction;
        m_curFrame = m_seqStepFrames[4];
        if (m_seqEndTime == 0) {
            m_seqSteps = 0;
            m_playMode = 1;
        }
    } else {
        m_baseAction = m_seqAction;
        m_curAction = direction + m_seqAction;
        m_curFrame = m_seqFrame;
    }
    if (m_seqTimed == 0) return;
    // Past the end time, play mode 1 with the finished flag makes CalcPlainFrame hold the frame
    // just chosen.
    if (now >= m_seqEndTime) {
        m_seqSteps = 0;
        m_seqEndTime = 0;
        m_playMode = 1;
        m_motionFinished = 1;
    }
    // Ticks count calls, not time. With 3 ticks per frame the index moves on at ticks 0, 3 and 6.
    if (m_seqDone == 0 && m_seqTicksPerFrame != 0 && m_seqTick % m_seqTicksPerFrame == 0) ++m_seqIndex;
    if (m_seqIndex > m_seqLast) {
        if (m_seqLoop != 0) {
            m_seqIndex = 0;
        } else {
            m_seqIndex = m_seqLast;
            m_seqDone = 1;
        }
    }
    ++m_seqTick;
}

// Runs m_seqFrame from m_seqIndex, here the first frame, to m_seqLast. As in StepSequence, the
// pose is chosen before the counters advance, so a change made below shows on the next call.
void CRenderObject::StepRangeSequence(int32_t direction, uint32_t now) {
    if (m_seqDone != 0) {
        m_baseAction = m_seqEndAction;
        m_curFrame = m_seqEndFrame;
        if (m_seqEndTime == 0) {
            m_seqRange = 0;
            m_playMode = 1;
        }
    } else {
        m_baseAction = m_seqAction;
        m_curFrame = m_seqFrame;
    }
    m_curAction = direction + m_baseAction;
    if (m_seqTimed == 0) return;
    if (now >= m_seqEndTime) {
        m_seqRange = 0;
        m_seqEndTime = 0;
        m_playMode = 1;
        m_motionFinished = 1;
    }
    if (m_seqDone == 0 && m_seqTicksPerFrame != 0 && m_seqTick % m_seqTicksPerFrame == 0) {
        // In a loop with end action 0, m_seqEndFrame is no pose but a flag for stepping back. With
        // first frame 0 and last frame 2 the frames run 0, 1, 2, 1, 0, 1, 2.
        if (m_seqLoop != 0 && m_seqEndAction == 0 && m_seqEndFrame != 0) {
            --m_seqFrame;
            m_seqEndFrame = 0;
        } else {
            ++m_seqFrame;
        }
    }
    if (m_seqFrame > m_seqLast) {
        if (m_seqLoop != 0 && m_seqEndAction == 0) {
            // Back and forth between the first and the last frame.
            m_seqFrame = static_cast<uint8_t>(m_seqIndex + 1);
            m_seqEndFrame = 1;
        } else if (m_seqLoop != 0) {
            m_seqFrame = m_seqIndex;
        } else {
            // Without a loop the next call shows m_seqEndAction and m_seqEndFrame.
            m_seqFrame = m_seqLast;
            m_seqDone = 1;
        }
    }
    ++m_seqTick;
}

void CRenderObject::CalcPlainFrame(const CActRes& act, float t) {
    if (m_motionFinished != 0 || m_holdFrame != 0) {
        const int32_t last = std::max(act.GetMotionCount(m_curAction) - 1, 0);
        // The action for a new direction may have fewer frames, so a held frame is limited to its
        // last one.
        m_curFrame = std::min(m_curFrame, last);
        return;
    }
    if (m_playMode == 0) {
        const int32_t count = std::max(act.GetMotionCount(m_curAction), 1);
        // m_motionSpeed is the time per frame, so a larger value plays slower: t 10 at speed 4
        // with 2 frames gives 2 % 2, frame 0.
        m_curFrame = static_cast<int32_t>(t / m_motionSpeed) % count;
        return;
    }
    // Modes other than 0 and 1 leave the frame untouched.
    if (m_playMode != 1) return;
    int32_t count = 0;
    const char* actName = GetActName();
    if (actName != nullptr && CSpriteDataInfoMgr::GetInstance() != nullptr) {
        count = CSpriteDataInfoMgr::GetInstance()->GetMotionCount(actName, m_curAction);
    }
    if (count <= 0) count = std::max(act.GetMotionCount(m_curAction), 1);
    const float frames = t / m_motionSpeed;
    m_curFrame = static_cast<int32_t>(frames) % count;
    const float cycles = frames / static_cast<float>(count);
    // After one pass the last frame stays. With 5 frames and m_holdCycles 2, frame 4 shows from
    // the fifth frame time on, and the action finishes at the tenth.
    if (cycles >= 1.0f) {
        m_curFrame = count - 1;
        if (cycles >= m_holdCycles) m_motionFinished = 1;
    }
}

// ---- Frame sounds ----

void CRenderObject::PlayPassedFrameSounds() {
    // An action file without event names has no sound for any frame: only
    // the frame is noted then.
    if (m_actRes != nullptr && m_actRes->GetEventCount() != 0) {
        // A new action starts from frame 0, since m_soundFrame belongs to the earlier one. The
        // base action is compared, so merely turning does not restart the sounds.
        const int32_t from = m_soundAction != m_baseAction ? 0 : m_soundFrame;
        const int32_t last = m_actRes->GetMotionCount(m_curAction) - 1;
        ForEachSoundFramePassed(from, m_curFrame, last,
                                [this](int32_t frame) { PlayEventSound(*m_actRes, frame); });
    }
    m_soundFrame = m_curFrame;
    m_soundAction = m_baseAction;
}

void CRenderObject::PlayEventSound(const CActRes& act, int32_t frame) const {
    const int32_t eventId = act.GetMotion(m_curAction, frame).eventId;
    // Frames without a valid event id are silent, as are events whose name lacks ".wav".
    if (eventId < 0 || eventId >= act.GetEventCount()) return;
    const std::string& event = act.GetEventName(eventId);
    if (event.find(".wav") == std::string::npos) return;
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound == nullptr) return;
    C3dVector playerPos;
    const CWorld* world = LiveWorld();
    if (world != nullptr && world->GetPlayer() != nullptr) playerPos = world->GetPlayer()->m_pos;
    // The sound is placed relative to the player on the ground plane; the height difference is
    // passed as 0.
    sound->PlayWave(event.c_str(), m_pos.x - playerPos.x, 0.0f, m_pos.z - playerPos.z, kRenderSoundFarDistance,
                    kRenderSoundNearDistance, 1.0f);
}

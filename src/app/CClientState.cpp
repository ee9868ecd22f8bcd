#include "app/CClientState.h"

#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CActRes.h"

namespace {

constexpr int32_t kFirstDoramJob = 4217;
constexpr int32_t kLastDoramJob = 4221;
constexpr float kDoramSpriteScale = 0.8f;

}  // namespace

bool CClientState::IsSpecialLayerId(int32_t /*headgear2*/, int32_t /*headgear3*/, int32_t headgear1) const {
    return headgear1 == 331 || headgear1 == 1931;
}

bool CClientState::IsDoramJob(int32_t job) const { return job >= kFirstDoramJob && job <= kLastDoramJob; }

// A layer with k times as many motions as the head runs k frames for each
// head motion: the frame advances with the time since the animation started,
// at the layer action's delay (in units of 24 ms), and stays within the k
// frames of the head's motion.
const CMotion* CClientState::GetLayerMotion(const CActRes* headAct, const CActRes* layerAct, int32_t action,
                                            int32_t motion, uint32_t startTime, int32_t* outFrame) const {
    if (headAct == nullptr || layerAct == nullptr) return nullptr;
    const int32_t headCount = headAct->GetMotionCount(action);
    const int32_t layerCount = layerAct->GetMotionCount(action);
    if (headCount <= 0 || layerCount <= 0 || headCount >= layerCount || layerCount % headCount != 0) {
        return nullptr;
    }
    const int32_t framesPerMotion = layerCount / headCount;
    int32_t delay = static_cast<int32_t>(layerAct->GetDelay(action));
    // A delay below one unit (0 or a damaged negative value) runs at the default pace.
    if (delay <= 0) delay = 4;
    const uint32_t elapsed = platform::GetClock().TimeGetTime() - startTime;
    const uint32_t step = elapsed / 24u / static_cast<uint32_t>(delay);
    const int32_t frame =
        static_cast<int32_t>(step % static_cast<uint32_t>(framesPerMotion)) + motion * framesPerMotion;
    if (outFrame != nullptr) *outFrame = frame;
    return &layerAct->GetMotion(action, frame);
}

CClientState& GetClientState() {
    static CClientState clientState;
    return clientState;
}

// The Doram jobs are drawn smaller. The job tables add the other scaled job
// ranges (0.75 and 0.82) when they are built.
float GetJobSpriteScale(int32_t job) {
    if (GetClientState().IsDoramJob(job)) return kDoramSpriteScale;
    return 1.0f;
}

// The view effects do not exist yet, so no timed view effect runs.
bool IsTimedViewEffectKind2() { return false; }

bool TestEffectStateBit11(uint32_t effectState) { return (effectState & 0x800u) != 0; }

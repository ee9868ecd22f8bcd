/*
 * Counts process calls between launches of one map effect. The setup message copies the record and
 * derives the interval and the starting count, so it has to come before processing for the record
 * to matter. Each process call then tests the player's distance and the count, and a launch
 * restarts the count.
 */
#include "effect/CEffectMaker.h"

#include <cmath>
#include <limits>

#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Truncation toward zero that stays defined for any value a map file holds:
// NaN gives 0 and values beyond the int32_t range are clamped.
int32_t TruncToInt(float value) {
    if (std::isnan(value)) return 0;
    // The int32_t maximum rounds up to 2147483648.0f as a float, so >= also catches that value,
    // whose cast would be undefined.
    if (value >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<float>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// rand() mod `divisor`, 0 for a divisor of 0.
int32_t RandMod(int32_t divisor) {
    if (divisor == 0) return 0;
    return platform::GetRandom().Rand() % divisor;
}

}  // namespace

CEffectMaker::~CEffectMaker() = default;

intptr_t CEffectMaker::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                               intptr_t value3, intptr_t value4) {
    if (message != kMsgSetup)
        return CAbleToMakeEffect::SendMsg(sender, message, value1, value2, value3, value4);
    const auto* record = reinterpret_cast<const RSW_EFFECT*>(value1);
    if (record != nullptr) SetUp(*record);
    return 0;
}

void CEffectMaker::SetUp(const RSW_EFFECT& record) {
    m_effectId = record.effectId;
    m_pos = record.position;
    m_params = record.params;
    const float v = record.emissionInterval;
    if (m_effectId == kSpreadEffect) {
        // With v = 100 the spread is 0 to 9, giving an interval of 95 to 104 and a starting count
        // of 0 to 100. A v under 10 makes the divisor 0, which RandMod turns into no spread.
        const int32_t spread = RandMod(TruncToInt(v / 10.0f));
        m_interval = static_cast<uint32_t>(TruncToInt(v - v / 20.0f + static_cast<float>(spread)));
        m_counter = static_cast<uint32_t>(RandMod(TruncToInt(v + 1.0f)));
    } else {
        m_interval = static_cast<uint32_t>(TruncToInt(v));
        // Starts up to 23 calls short of the interval: v = 100 gives 77 to 100, so equal records
        // don't all launch together.
        m_counter = static_cast<uint32_t>(TruncToInt(v - static_cast<float>(RandMod(24))));
    }
}

bool CEffectMaker::OnProcess() {
    const CWorld* world = LiveWorld();
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    if (player != nullptr && GetDistanceTo(player->m_pos.x, player->m_pos.z) < kReplayDistance &&
        m_counter >= m_interval) {
        // Restarted even if the launch then gives null, so a failed launch waits a full interval
        // too.
        m_counter = 0;
        CMorEffect* effect = LaunchEffect(m_effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        if (effect != nullptr) {
            effect->SendMsg(this, kMsgEffectParams, reinterpret_cast<intptr_t>(m_params.data()), 0, 0, 0);
        }
    }
    // Counts while the player is away as well, so a due effect launches on the first call with the
    // player in range. Counting in the launching call too makes the period exact: an interval of
    // 100 launches on every 100th call.
    ++m_counter;
    return true;
}

void CEffectMaker::Render(const C3dMatrix& /*viewMatrix*/) {}

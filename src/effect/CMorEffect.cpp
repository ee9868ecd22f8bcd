#include "effect/CMorEffect.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "actor/CAbleToMakeEffect.h"
#include "app/CClientState.h"
#include "effect/EffectLookups.h"
#include "effect/EffectScriptTables.h"
#include "effect/prim/CEffectPrim.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "resource/StringUtils.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kMorEffectMidRangeFirst = 300;
constexpr int32_t kMorEffectMidRangeLast = 373;
constexpr int32_t kMorEffectHighRangeFirst = 491;

// Invalid ids already reported: 19, 243 and the negative ids (one report for all).
struct MorEffectInvalidIdReports {
    bool id19 = false;
    bool id243 = false;
    bool negative = false;
};
MorEffectInvalidIdReports g_morEffectInvalidIdReports;

// The ids of the main range that have no script.
bool IsInvalidMorEffectId(int32_t effectId) { return effectId < 0 || effectId == 19 || effectId == 243; }

// The error box of an invalid id, once per id: the ids come from the server,
// and a box for every launch would stack modal boxes over the game.
void ReportInvalidMorEffectId(int32_t effectId) {
    MorEffectInvalidIdReports& reports = g_morEffectInvalidIdReports;
    bool& reported = effectId < 0 ? reports.negative : effectId == 19 ? reports.id19 : reports.id243;
    if (reported) return;
    reported = true;
    std::string text;
    ErrorMsg(FormatString(text, "Invalid Effect Id %d", effectId), platform::MB_OK);
}

// The three floats a message value points to.
C3dVector MorEffectParamVector(intptr_t value) {
    const auto* floats = reinterpret_cast<const float*>(value);
    return C3dVector{floats[0], floats[1], floats[2]};
}

// The clip name of the entry: the reduced name while the minimal-effect
// option is on, "%d" replaced by a random number from 1 to the entry's maximum.
std::string MorEffectClipName(const EffectClipEntry& entry) {
    if (entry.reducedName != nullptr && GetClientState().m_minEffect != 0) return entry.reducedName;
    std::string name = entry.name;
    const size_t marker = name.find("%d");
    if (marker != std::string::npos && entry.randomMax > 0) {
        name.replace(marker, 2, std::to_string(EffectRandom() % entry.randomMax + 1));
    }
    return name;
}

// The colour that message 44 with the colour marker gives the effects that
// read their position as a colour, by the effect id in its second value.
struct MorEffectShowColour {
    intptr_t effectId;
    float red;
    float green;
    float blue;
};
constexpr MorEffectShowColour kMorEffectShowColours[] = {
    {128, 250.0f, 150.0f, 150.0f}, {130, 200.0f, 200.0f, 0.0f},   {250, 200.0f, 200.0f, 0.0f},
    {169, 180.0f, 180.0f, 250.0f}, {243, 250.0f, 250.0f, 250.0f}, {792, 250.0f, 250.0f, 250.0f},
    {824, 250.0f, 250.0f, 250.0f}, {925, 250.0f, 250.0f, 250.0f},
};
// With the colour marker, effect 243 takes its duration from the third value
// and effect 1058 its point from the third value and a fixed duration.
constexpr intptr_t kMorEffectTimedColourId = 243;
constexpr intptr_t kMorEffectPointId = 1058;
constexpr int32_t kMorEffectPointDuration = 20;
// The markers that message 44 with the other marker leaves in the position.
constexpr intptr_t kMorEffectFirstMarkerId = 128;
constexpr intptr_t kMorEffectSecondMarkerId = 130;

}  // namespace

CMorEffect::~CMorEffect() {
    ReleasePrims();
    CAbleToMakeEffect* owner = m_owner;
    m_owner = nullptr;
    if (owner != nullptr) owner->SendMsg(this, kMsgLeaving, 0, 0, 0, 0);
    if (m_strRes != nullptr) m_strRes->Release();
}

void CMorEffect::ForgetInvalidIdReports() { g_morEffectInvalidIdReports = MorEffectInvalidIdReports{}; }

// ---- Set-up ----

void CMorEffect::Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset) {
    m_effectId = effectId;
    m_owner = owner;
    if (owner != nullptr) {
        m_pos = owner->m_pos;
        m_dirAngle = owner->m_rotation;
    }
    SetDuration(EffectDurationOf(effectId, kUnlistedEffectDuration));
    m_param = offset;
    m_offset = offset;
    LoadClip();
}

void CMorEffect::LoadClip() {
    const EffectClipEntry* entry = FindEffectClip(m_effectId);
    if (entry == nullptr) return;
    m_strRepeat = entry->repeat;
    const std::string name = MorEffectClipName(*entry);
    m_strRes = dynamic_cast<CEZeffectRes*>(CResourceCache::GetInstance().GetResStr(name));
    if (m_strRes == nullptr) return;
    m_strRes->AddRef();
    m_strClip = m_strRes;
    m_strLayerCount = ClipLayersToFinish();
}

int32_t CMorEffect::ClipLayersToFinish() const {
    const int32_t layers = std::clamp(m_strClip->GetLayerCount(), 0, kMaxClipLayers);
    const AniClipLayer* firstLayer = m_strClip->GetLayer(0);
    if (firstLayer != nullptr && firstLayer->GetKeyFrameCount() <= 0) return layers - 1;
    return layers;
}

// ---- Frame ----

bool CMorEffect::OnProcess() {
    if (m_owner == nullptr) return false;
    ClearOwnerDrawFlags();
    if (!RunScript()) return false;
    m_stateCnt += 1;
    return m_stateCnt < m_duration;
}

void CMorEffect::ClearOwnerDrawFlags() {
    if (m_owner->m_drawnFlag != 1) return;
    m_owner->m_drawFlags = 0;
    m_owner->m_drawnFlag = 0;
}

bool CMorEffect::RunScript() {
    if (IsInvalidMorEffectId(m_effectId)) {
        ReportInvalidMorEffectId(m_effectId);
        return false;
    }
    if (m_effectId >= kMorEffectMidRangeFirst && m_effectId <= kMorEffectMidRangeLast)
        return ProcessMidRange();
    if (m_effectId >= kMorEffectHighRangeFirst) return ProcessHighRange();
    return ProcessMainTable();
}

// ---- Primitives and clip ----

CEffectPrim* CMorEffect::LaunchPrim(int32_t primId, float x, float y, float z) {
    CWorld* world = LiveWorld();
    if (world == nullptr) return nullptr;
    auto* prim = new (std::nothrow) CEffectPrim();
    if (prim == nullptr) return nullptr;
    prim->Init(this, primId, x, y, z);
    m_primList.push_back(prim);
    world->AddObject(prim);
    return prim;
}

void CMorEffect::ReleasePrims() {
    // The list is emptied first: a primitive told here no longer answers.
    std::list<CEffectPrim*> prims;
    prims.swap(m_primList);
    m_lastPrim = nullptr;
    for (CEffectPrim* prim : prims) prim->OnOwnerMsg(nullptr, CEffectPrim::kMsgOwnerGone, 0);
}

void CMorEffect::RestartStrClip() {
    m_strDoneLayers = 0;
    m_stateCnt = 0;
    if (m_strClip == nullptr) return;
    m_strLayerCount = ClipLayersToFinish();
    const int32_t layers = std::clamp(m_strClip->GetLayerCount(), 0, kMaxClipLayers);
    std::fill_n(m_strKeyIdx.begin(), layers, 0);
}

// ---- Messages ----

void CMorEffect::TakeShowColour(intptr_t effectId, intptr_t value) {
    for (const MorEffectShowColour& entry : kMorEffectShowColours) {
        if (entry.effectId == effectId) m_pos = C3dVector{entry.red, entry.green, entry.blue};
    }
    if (effectId == kMorEffectTimedColourId) m_duration = static_cast<int32_t>(value);
    if (effectId == kMorEffectPointId) {
        if (value != 0) m_param = MorEffectParamVector(value);
        m_duration = kMorEffectPointDuration;
    }
}

void CMorEffect::TakeShowMarker(intptr_t effectId) {
    if (effectId == kMorEffectFirstMarkerId) m_pos = C3dVector{-1.0f, -1.0f, -1.0f};
    if (effectId == kMorEffectSecondMarkerId) m_pos = C3dVector{-2.0f, -2.0f, -2.0f};
}

intptr_t CMorEffect::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                             intptr_t value3, intptr_t /*value4*/) {
    HandleMsg(sender, message, value1, value2, value3);
    return 0;
}

void CMorEffect::HandleMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                           intptr_t value3) {
    switch (message) {
        case kMsgSetParams:
            if (value1 != 0) m_param = MorEffectParamVector(value1);
            if (value2 != 0) m_param2 = MorEffectParamVector(value2);
            break;
        case kMsgOwnerGone:
            m_owner = nullptr;
            break;
        case kMsgPrimGone:
            if (value1 != 0) {
                ReleasePrims();
            } else {
                // A primitive is listed once, from its launch; the oldest, near
                // the front, usually end first.
                const auto listed = std::find(m_primList.begin(), m_primList.end(), sender);
                if (listed != m_primList.end()) m_primList.erase(listed);
                // A primitive that is gone must not be set up through m_lastPrim later.
                if (sender != nullptr && sender == m_lastPrim) m_lastPrim = nullptr;
            }
            break;
        case kMsgSetShowValues:
            m_showValue1 = value1;
            m_showValue2 = value2;
            if (value1 == kShowValuesColourMarker) {
                TakeShowColour(value2, value3);
            } else if (value1 == kShowValuesMarkerMarker) {
                TakeShowMarker(value2);
            } else {
                m_level = static_cast<int32_t>(
                    std::clamp<intptr_t>(value1, std::numeric_limits<int32_t>::min(), kMaxLevel));
            }
            break;
        case kMsgSetAuxValues:
            if (value1 != 0) std::copy_n(reinterpret_cast<const int32_t*>(value1), 4, m_auxValue.begin());
            break;
        case kMsgSetValue:
            m_value = value1;
            SetDuration(static_cast<int32_t>(value1));
            break;
        case kMsgSetMsgValues:
            m_msgValue = {static_cast<int32_t>(value1), static_cast<int32_t>(value2),
                          static_cast<int32_t>(value3)};
            break;
        case kMsgLastPrimValue:
            // For the ids 735 to 738 the second value is the phase of the
            // primitive launched last; without one there is nothing to set.
            if (value1 >= kFirstPhaseMessageId && value1 <= kLastPhaseMessageId && m_lastPrim != nullptr)
                m_lastPrim->m_phase = static_cast<int32_t>(value2);
            break;
        default:
            break;
    }
}

#include "effect/CEffectMgr.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>

#include "3dlib/CRenderer.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CAnimatedEmitterEffect.h"
#include "effect/CEZ2STREffect.h"
#include "effect/CEmitterEffect.h"
#include "effect/CEvilsPawEffect.h"
#include "effect/CMagicFloorEffect.h"
#include "effect/CacheLine.h"
#include "effect/EffectLookups.h"
#include "script/CLuaBridge.h"

namespace {

constexpr int32_t kLightningAuraEffect = 200;
// Effects that do not start while their owner shows the lightning aura.
constexpr int32_t kAuraBlockedEffectA = 978;
constexpr int32_t kAuraBlockedEffectB = 979;
// The effect ids whose effects the effect-tool scripts tune.
constexpr std::array<int32_t, 5> kToolKindEffects{
    CEmitterEffect::kEffectId, CMagicFloorEffect::kEffectId, CEvilsPawEffect::kEffectId,
    CAnimatedEmitterEffect::kEffectId, CEZ2STREffect::kOwnClipEffectId};

// Ids above this cannot be launched, so no headgear effect is registered past it.
constexpr int32_t kMaxHeadgearEffectCount = CEffectMgr::kMaxEffectId - kFirstHeadgearEffectId + 1;

// How many slots ahead of a pass the cache is asked for an effect: the
// effects lie apart on the heap, and each pass reads the first two cache
// lines of every one (the base fields and the first fields of its class).
constexpr size_t kPrefetchDistance = 4;
// How many slots ahead of a pass an effect is asked for the lines of its own
// objects (PrefetchOwnLines): fewer than kPrefetchDistance, so that its first
// two lines, which point to those objects, are on their way by then.
constexpr size_t kOwnLinesDistance = 2;

// Asks the cache for the first two lines of the effect kPrefetchDistance
// slots after `index`, and the effect kOwnLinesDistance slots after it for
// its own objects' lines; both slots must exist. Always inlined: a call of a
// function that only prefetches looks free of effects, and the compiler
// drops it. An empty slot is not tested for in the first request: a
// prefetch never faults, so one of a null address is only a wasted request.
// The second line's address is worked out as a number, as no pointer may be
// moved from null.
[[gnu::always_inline]] inline void PrefetchEffectAhead(const std::vector<std::unique_ptr<CEffect>>& effects,
                                                       size_t index) {
    const auto start = reinterpret_cast<uintptr_t>(effects[index + kPrefetchDistance].get());
    __builtin_prefetch(reinterpret_cast<const void*>(start));
    __builtin_prefetch(reinterpret_cast<const void*>(start + kCacheLineSize));
    if (const CEffect* effect = effects[index + kOwnLinesDistance].get()) effect->PrefetchOwnLines();
}

// The same near the end of the list, where only the effect kOwnLinesDistance
// slots after `index` may exist.
[[gnu::always_inline]] inline void PrefetchLastEffectsAhead(
    const std::vector<std::unique_ptr<CEffect>>& effects, size_t index) {
    const size_t ownAhead = index + kOwnLinesDistance;
    if (ownAhead >= effects.size()) return;
    if (const CEffect* effect = effects[ownAhead].get()) effect->PrefetchOwnLines();
}

// Calls `visit` with the index of every slot of `effects` in order, the
// effects ahead asked for as above. The list is measured again after each
// call, as a call may launch effects, which are appended and visited too:
// while kPrefetchDistance slots follow, the slots ahead need no test.
template <typename Visit>
[[gnu::always_inline]] inline void WalkEffects(const std::vector<std::unique_ptr<CEffect>>& effects,
                                               Visit visit) {
    size_t i = 0;
    for (; i + kPrefetchDistance < effects.size(); ++i) {
        PrefetchEffectAhead(effects, i);
        visit(i);
    }
    for (; i < effects.size(); ++i) {
        PrefetchLastEffectsAhead(effects, i);
        visit(i);
    }
}

}  // namespace

CEffectMgr* CEffectMgr::s_instance = nullptr;

bool CEffectMgr::CreateInstance(std::span<const EffectRegistryRow> rows) {
    if (s_instance != nullptr) return false;
    auto* manager = new (std::nothrow) CEffectMgr(rows);
    if (manager == nullptr) return false;
    if (!manager->IsReady()) {
        delete manager;
        return false;
    }
    s_instance = manager;
    if (g_renderer != nullptr) g_renderer->SetPendingDeleteHook(&CEffectMgr::FlushDeletesHook);
    return true;
}

void CEffectMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CEffectMgr::FlushDeletesHook() {
    if (s_instance != nullptr) s_instance->FlushDeletes();
}

CEffectMgr::CEffectMgr(std::span<const EffectRegistryRow> rows) { m_isReady = RegisterAll(rows); }

CEffectMgr::~CEffectMgr() {
    m_registry.clear();
    ClearAll();
}

// ---- Registry ----

bool CEffectMgr::Register(int32_t effectId, std::unique_ptr<CAllocator> allocator) {
    if (allocator == nullptr) return false;
    return m_registry.emplace(effectId, std::move(allocator)).second;
}

bool CEffectMgr::RegisterAll(std::span<const EffectRegistryRow> rows) {
    for (const EffectRegistryRow& row : rows) {
        for (const EffectIdRange& range : row.ids) {
            for (int32_t effectId = range.first; effectId <= range.last; ++effectId) {
                if (!Register(effectId, row.makeAllocator(effectId))) return false;
            }
        }
    }
    const int32_t headgearCount = AskHeadgearEffectCount();
    const AllocatorFactory makeAllocator = HeadgearEffectAllocator();
    for (int32_t i = 0; i < headgearCount; ++i) {
        const int32_t effectId = kFirstHeadgearEffectId + i;
        if (!Register(effectId, makeAllocator(effectId))) return false;
    }
    return true;
}

int32_t CEffectMgr::AskHeadgearEffectCount() {
    CLuaBridge* script = GetClientState().m_luaState;
    int32_t count = 0;
    if (script == nullptr || !script->CallFunc("GetTableSizeForC", "s>d", "hatEffectTable", &count)) return 0;
    return std::clamp(count, 0, kMaxHeadgearEffectCount);
}

bool CEffectMgr::IsToolKind(int32_t effectId) {
    return std::find(kToolKindEffects.begin(), kToolKindEffects.end(), effectId) != kToolKindEffects.end();
}

// ---- Launching and finding ----

CEffect* CEffectMgr::LaunchEffect(int32_t ownerId, int32_t effectId, float x, float y, float z,
                                  int32_t targetId, int32_t param, bool reuse) {
    if (m_launched.size() == kLaunchRecordLimit) m_launched.pop_front();
    m_launched.push_back({ownerId, effectId, C3dVector{x, y, z}, targetId, param, reuse ? 1 : 0});
    if (effectId < kMinEffectId || effectId > kMaxEffectId) return nullptr;
    if ((effectId == kAuraBlockedEffectA || effectId == kAuraBlockedEffectB) &&
        HasEffect(ownerId, kLightningAuraEffect))
        return nullptr;
    if (ownerId != kNoOwner) {
        CEffect* running = FindEffect(ownerId, effectId);
        if (running != nullptr && (running->m_isPersistent || reuse)) return running;
    }
    const auto allocator = m_registry.find(effectId);
    if (allocator == m_registry.end()) {
        LogUnknownEffect(effectId);
        return nullptr;
    }
    std::unique_ptr<CEffect> effect = allocator->second->Create();
    if (effect == nullptr) return nullptr;

    effect->SetOwner(ownerId);
    effect->SetTarget(targetId);
    effect->m_pos = C3dVector{x, y, z};
    effect->m_effectId = effectId;
    if (param != -1) effect->m_param = param;
    effect->Init();
    effect->PlaySound();

    CEffect* launched = effect.get();
    if (!launched->IsSelfContained()) ++m_sharedStepCount;
    m_owners[ownerId].push_back(std::move(effect));
    if (IsToolKind(effectId)) m_toolKinds[effectId].push_back(launched);
    launched->m_forceRender = AskForceRender(effectId);
    return launched;
}

void CEffectMgr::LogUnknownEffect(int32_t effectId) {
    if (!m_loggedUnknownIds.insert(effectId).second) return;
    std::fprintf(stderr, "effect %d has no effect class; nothing is launched\n", static_cast<int>(effectId));
}

bool CEffectMgr::AskForceRender(int32_t effectId) {
    CLuaBridge* script = GetClientState().m_luaState;
    bool forceRender = false;
    if (script != nullptr && !script->CallFunc("IsForceRenderEffect", "d>b", effectId, &forceRender))
        forceRender = false;
    return forceRender;
}

CEffect* CEffectMgr::FindEffect(int32_t ownerId, int32_t effectId) const {
    const auto owner = m_owners.find(ownerId);
    if (owner == m_owners.end()) return nullptr;
    for (const std::unique_ptr<CEffect>& effect : owner->second) {
        if (effect != nullptr && effect->m_effectId == effectId) return effect.get();
    }
    return nullptr;
}

CEffect* CEffectMgr::GetToolEffect(int32_t kind, size_t index) const {
    const auto effects = m_toolKinds.find(kind);
    if (effects == m_toolKinds.end() || index >= effects->second.size()) return nullptr;
    return effects->second[index];
}

void CEffectMgr::LaunchLightningAura(CGameActor* actor, bool show, int32_t skip) {
    if (actor == nullptr || skip != 0) return;
    actor->RemoveStateEffects();
    if (!show) return;
    CEffect* aura = LaunchEffect(actor->m_id, kLightningAuraEffect, actor->m_pos.x, actor->m_pos.y,
                                 actor->m_pos.z, 0, -1, false);
    if (aura == nullptr) return;
    aura->SetTextureName("effect\\번개3.bmp");
    aura->SetParticleColor(80, 80, 255);
}

// ---- Removal ----

void CEffectMgr::EndEffect(std::unique_ptr<CEffect>& slot) {
    CEffect* effect = slot.get();
    if (effect == nullptr) return;
    // The tool-kind entry becomes null so that it never hands out a deleted
    // effect while the other entries keep their indexes.
    if (const auto kind = m_toolKinds.find(effect->m_effectId); kind != m_toolKinds.end())
        std::replace(kind->second.begin(), kind->second.end(), effect, static_cast<CEffect*>(nullptr));
    // An effect that became self-contained after its launch stays counted:
    // the count only ever errs towards the two walks.
    if (!effect->IsSelfContained()) --m_sharedStepCount;
    m_pendingDelete.push_back(std::move(slot));
    slot = nullptr;
    m_hasEmptySlots = true;
}

std::unique_ptr<CEffect>* CEffectMgr::FindSlot(const CEffect* effect) {
    // Searched by address only: an outside holder may hand in an effect that
    // has been deleted already, which must not be read.
    for (auto& [ownerId, effects] : m_owners) {
        for (std::unique_ptr<CEffect>& slot : effects) {
            if (slot.get() == effect) return &slot;
        }
    }
    return nullptr;
}

void CEffectMgr::RemoveEffect(const CEffect* effect) {
    if (effect == nullptr) return;
    std::unique_ptr<CEffect>* slot = FindSlot(effect);
    if (slot == nullptr) return;  // ended already, or not one of ours
    EndEffect(*slot);
    DropEmptySlots();
}

void CEffectMgr::RemoveOwnerEffect(int32_t ownerId, int32_t effectId) {
    RemoveEffect(FindEffect(ownerId, effectId));
}

void CEffectMgr::RemoveOwnerEffects(int32_t ownerId) {
    const auto owner = m_owners.find(ownerId);
    if (owner == m_owners.end()) return;
    for (std::unique_ptr<CEffect>& slot : owner->second) EndEffect(slot);
    DropEmptySlots();
}

void CEffectMgr::DropEmptySlots() {
    if (m_isProcessing || m_isRendering || !m_hasEmptySlots) return;
    for (auto& [ownerId, effects] : m_owners) std::erase(effects, nullptr);
    m_hasEmptySlots = false;
}

void CEffectMgr::ClearAll() {
    for (auto& [ownerId, effects] : m_owners) RemoveOwnerEffects(ownerId);
    m_toolKinds.clear();
    m_launched.clear();
    // During the process pass the lists and the deletion wait for the end of
    // the walk and the renderer's next flush.
    if (m_isProcessing) return;
    m_owners.clear();
    FlushDeletes();
}

// ---- Per-frame passes ----

void CEffectMgr::ProcessAll() {
    if (m_isProcessing) return;
    m_isProcessing = true;
    // Every effect's view-range test measures from the same player position,
    // and every effect projects through the same view.
    const PlayerPosFrame playerPosFrame;
    const std::optional<C3dVector> playerPos = GetPlayerPos();
    const LiveViewFrame liveView;
    for (auto& [ownerId, effects] : m_owners) ProcessOwnerEffects(ownerId, effects, playerPos);
    m_isProcessing = false;
    DropEmptySlots();
}

void CEffectMgr::ProcessOwnerEffects(int32_t ownerId, EffectList& effects,
                                     const std::optional<C3dVector>& playerPos) {
    if (m_sharedStepCount == 0) {
        EndDeadOrUpdateEffects(ownerId, effects, playerPos);
        return;
    }
    EndDeadEffects(effects);
    UpdateEffects(ownerId, effects, playerPos);
}

// A launch during a call may move the slots: each is found again by its
// index after the call. Effects launched during a walk join the end of the
// list and are checked and updated in this pass; ended ones leave an empty
// slot behind.

void CEffectMgr::EndDeadEffects(EffectList& effects) {
    WalkEffects(effects, [&](size_t i) { EndIfDead(effects, i); });
}

void CEffectMgr::UpdateEffects(int32_t ownerId, EffectList& effects,
                               const std::optional<C3dVector>& playerPos) {
    WalkEffects(effects, [&](size_t i) {
        if (CEffect* effect = effects[i].get()) effect->Update(ownerId, playerPos);
    });
}

void CEffectMgr::EndDeadOrUpdateEffects(int32_t ownerId, EffectList& effects,
                                        const std::optional<C3dVector>& playerPos) {
    // A self-contained effect's IsAlive changes nothing: the slot still
    // holds the effect it was asked of.
    WalkEffects(effects, [&](size_t i) {
        CEffect* effect = effects[i].get();
        if (effect == nullptr) return;
        if (effect->IsAlive()) {
            effect->Update(ownerId, playerPos);
        } else {
            EndEffect(effects[i]);
        }
    });
}

bool CEffectMgr::EndIfDead(EffectList& effects, size_t index) {
    CEffect* effect = effects[index].get();
    if (effect == nullptr || effect->IsAlive()) return false;
    // IsAlive may have ended it already (the slot is then empty) or launched
    // another effect (the slot may have moved).
    EndEffect(effects[index]);
    return true;
}

void CEffectMgr::RenderAll() {
    // Drawing changes neither the display option nor who is shown: each is
    // asked once for the pass, and once per owner.
    const bool effectsOn = GetClientState().m_isEffectOn != 0;
    const LiveViewFrame liveView;
    const bool nested = m_isRendering;
    m_isRendering = true;
    for (auto& [ownerId, effects] : m_owners) {
        const bool ownerShown = CEffect::IsOwnerShown(ownerId);
        // Effects launched while drawing are appended and drawn in this pass.
        // With the display option on and the owner shown, only an effect
        // handed to another owner and the view test are left to ask.
        if (effectsOn && ownerShown) {
            WalkEffects(effects, [&](size_t i) {
                if (CEffect* effect = effects[i].get()) effect->RenderIfShown(true, ownerId, true);
            });
        } else {
            WalkEffects(effects, [&](size_t i) {
                if (CEffect* effect = effects[i].get()) effect->RenderIfShown(effectsOn, ownerId, ownerShown);
            });
        }
    }
    m_isRendering = nested;
    DropEmptySlots();
}

void CEffectMgr::FlushDeletes() {
    if (m_isProcessing) return;
    // Release may end further effects; they are deleted in the same flush.
    while (!m_pendingDelete.empty()) {
        std::vector<std::unique_ptr<CEffect>> ended;
        ended.swap(m_pendingDelete);
        for (std::unique_ptr<CEffect>& effect : ended) {
            effect->Release();
            effect.reset();
        }
    }
}

size_t CEffectMgr::GetLiveEffectCount() const {
    size_t count = 0;
    for (const auto& [ownerId, effects] : m_owners)
        count += static_cast<size_t>(
            std::count_if(effects.begin(), effects.end(),
                          [](const std::unique_ptr<CEffect>& slot) { return slot != nullptr; }));
    return count;
}

CEffect* CEffectMgr::GetLiveEffect(size_t index) const {
    for (const auto& [ownerId, effects] : m_owners) {
        for (const std::unique_ptr<CEffect>& slot : effects) {
            if (slot == nullptr) continue;
            if (index == 0) return slot.get();
            --index;
        }
    }
    return nullptr;
}

#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CGameActor;

// The process-wide effect manager. Stand-in: only what the renderer, the
// world, the camera and the skill effects call exists so far; the effect
// subsystem adds the real effects, their allocators, their processing and
// their drawing. Until then the manager makes plain effects for the
// registered ids and keeps a record of the launches it gets.
class CEffectMgr {
public:
    // The owner id of effects that belong to no actor.
    static constexpr int32_t kNoOwner = 0;
    // Effect ids the manager accepts.
    static constexpr int32_t kMinEffectId = 0;
    static constexpr int32_t kMaxEffectId = 60000;

    // One LaunchEffect call, whether or not it made an effect.
    struct LaunchedEffect {
        int32_t ownerId = kNoOwner;
        int32_t effectId = 0;
        C3dVector position;
        int32_t secondId = 0;
        int32_t level = 0;
        int32_t flag = 0;
    };

    // Makes the manager and lets the renderer's list clearing flush its
    // pending deletions. False when it exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    // The manager, or null outside its lifetime.
    static CEffectMgr* GetInstance() { return s_instance; }
    // For the renderer: FlushPendingDeletes of the manager when there is one.
    static void FlushPendingDeletesHook();

    CEffectMgr() = default;
    ~CEffectMgr();

    CEffectMgr(const CEffectMgr&) = delete;
    CEffectMgr& operator=(const CEffectMgr&) = delete;

    // True when an effect allocator exists for the id.
    bool IsRegistered(int32_t effectId) const;
    // Makes `effectId` known (the effect subsystem registers its allocators here).
    void RegisterEffect(int32_t effectId);
    // Starts effect `effectId` at (x, y, z) for the actor `ownerId` (kNoOwner:
    // none) and returns it. While that owner already has a live effect of the
    // id, that effect is returned instead; effects without an owner are never
    // shared. Null for ids outside kMinEffectId..kMaxEffectId and for ids
    // without an allocator.
    CEffect* LaunchEffect(int32_t ownerId, int32_t effectId, float x, float y, float z, int32_t secondId,
                          int32_t level, int32_t flag);
    // The live effect `effectId` of the actor `ownerId`, or null (always null
    // for kNoOwner).
    CEffect* FindEffect(int32_t ownerId, int32_t effectId) const;
    // True when the actor `ownerId` has a live effect `effectId`.
    bool HasOwnerEffect(int32_t ownerId, int32_t effectId) const {
        return FindEffect(ownerId, effectId) != nullptr;
    }
    // Deletes the live effect `effectId` of the actor `ownerId`, when there is one.
    void RemoveOwnerEffect(int32_t ownerId, int32_t effectId);
    // Deletes one live effect; nothing for an effect the manager does not run.
    void RemoveEffect(const CEffect* effect);
    // The lightning aura of a status: nothing for a null actor or a non-zero
    // `skip`; otherwise the actor's state effects end and, with `show`,
    // effect 200 starts on the actor with the lightning texture in blue.
    void LaunchLightningAura(CGameActor* actor, bool show, int32_t skip);
    // Deletes every live effect and forgets the recorded launches.
    void ClearAll();
    // Loads the current map's effect tuning (mode 1) from "Lua Files\EffectTool\".
    void LoadEffectTool(int32_t mode);
    // Draws every live effect.
    void Render();
    // Queues an effect for deletion after the frame's drawing.
    void QueueDelete(std::unique_ptr<CGameObject> effect);
    // Deletes every queued effect.
    void FlushPendingDeletes();

    const std::vector<LaunchedEffect>& GetLaunchedEffects() const { return m_launched; }
    int32_t GetClearCount() const { return m_clearCount; }
    int32_t GetEffectToolLoads() const { return m_effectToolLoads; }
    size_t GetPendingDeleteCount() const { return m_pendingDeletes.size(); }
    size_t GetLiveEffectCount() const { return m_liveEffects.size(); }
    // Live effect `index` in launch order, or null past the end.
    CEffect* GetLiveEffect(size_t index) const {
        return index < m_liveEffects.size() ? m_liveEffects[index].effect.get() : nullptr;
    }

private:
    // An effect the manager made and owns.
    struct LiveEffect {
        int32_t ownerId = kNoOwner;
        int32_t effectId = 0;
        std::unique_ptr<CEffect> effect;
    };

    // The effect object for an id: the status balls and the orb effects
    // have classes of their own, every other id a plain effect.
    static std::unique_ptr<CEffect> MakeEffect(int32_t effectId);

    static CEffectMgr* s_instance;

    std::set<int32_t> m_registered;
    std::vector<LiveEffect> m_liveEffects;
    std::vector<LaunchedEffect> m_launched;
    std::vector<std::unique_ptr<CGameObject>> m_pendingDeletes;
    int32_t m_clearCount = 0;
    int32_t m_effectToolLoads = 0;
};

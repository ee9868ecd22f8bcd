#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CAllocator.h"
#include "effect/CEffect.h"

class CGameActor;

// The process-wide owner of every effect. Launchers ask it to launch an
// effect id for an owner at a position; it makes the effect with the
// allocator registered for the id and files it under its owner. The game
// mode runs ProcessAll once per logic step, the view RenderAll once per
// frame, and the renderer FlushDeletes each time it clears its render lists:
// an effect that ends waits in the pending list until then, so that nothing
// it submitted for the frame is freed before it is drawn.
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
    // For the renderer: FlushDeletes of the manager when there is one.
    static void FlushDeletesHook();

    CEffectMgr() = default;
    ~CEffectMgr();

    CEffectMgr(const CEffectMgr&) = delete;
    CEffectMgr& operator=(const CEffectMgr&) = delete;

    // ---- Registry ----
    // Registers the allocator of `effectId`; false (and the first one kept)
    // when the id has one already or the allocator is null.
    bool Register(int32_t effectId, std::unique_ptr<CAllocator> allocator);
    // Registers the stand-in effect classes for `effectId`: the status balls
    // and the orb effects have classes of their own, every other id the
    // placeholder effect. Nothing when the id has an allocator already.
    void RegisterEffect(int32_t effectId);
    // True when an allocator exists for the id.
    bool IsRegistered(int32_t effectId) const { return m_registry.count(effectId) != 0; }

    // ---- Launching and finding ----
    // Starts effect `effectId` at (x, y, z) for the actor `ownerId` (kNoOwner:
    // none), aimed at `targetId` (0: none), with launch parameter `param`
    // (-1: none). When the owner has the id running already and that effect is
    // persistent or `reuse` is set, that effect is returned instead. Null for
    // ids outside kMinEffectId..kMaxEffectId, for ids 978 and 979 while the
    // owner shows the lightning aura, for ids without an allocator and when
    // the allocator makes nothing.
    CEffect* LaunchEffect(int32_t ownerId, int32_t effectId, float x, float y, float z, int32_t targetId,
                          int32_t param, bool reuse);
    // The oldest running effect `effectId` of the owner, or null.
    CEffect* FindEffect(int32_t ownerId, int32_t effectId) const;
    bool HasEffect(int32_t ownerId, int32_t effectId) const {
        return FindEffect(ownerId, effectId) != nullptr;
    }
    // The `index`-th effect launched with tool kind `kind` (974, 1025, 1039,
    // 1073 or 1412) since the last ClearAll; null past the end and for an
    // effect that has ended.
    CEffect* GetToolEffect(int32_t kind, size_t index) const;
    // The lightning aura of a status: nothing for a null actor or a non-zero
    // `skip`; otherwise the actor's state effects end and, with `show`,
    // effect 200 starts on the actor with the lightning texture in blue.
    void LaunchLightningAura(CGameActor* actor, bool show, int32_t skip);

    // ---- Removal (the effect is deleted at the next FlushDeletes) ----
    // Ends a running effect; nothing for null, for an effect that has ended
    // already and for one the manager does not run.
    void RemoveEffect(const CEffect* effect);
    // Ends the oldest running effect `effectId` of the owner, when there is one.
    void RemoveOwnerEffect(int32_t ownerId, int32_t effectId);
    // Ends every running effect of the owner.
    void RemoveOwnerEffects(int32_t ownerId);
    // Ends and deletes every effect (leaving a map, leaving the game mode).
    void ClearAll();

    // ---- Per-frame passes ----
    // One logic step: the effects that are no longer alive end, then every
    // running effect is updated, owner by owner in ascending owner id.
    void ProcessAll();
    // Draws every running effect (the view's render pass).
    void RenderAll();
    // Releases and deletes the effects that have ended.
    void FlushDeletes();

    // Loads the current map's effect tuning (mode 1) from "Lua Files\EffectTool\".
    void LoadEffectTool(int32_t mode);

    const std::vector<LaunchedEffect>& GetLaunchedEffects() const { return m_launched; }
    int32_t GetEffectToolLoads() const { return m_effectToolLoads; }
    size_t GetPendingDeleteCount() const { return m_pendingDelete.size(); }
    size_t GetLiveEffectCount() const;
    // Running effect `index` in ascending owner id and launch order, or null past the end.
    CEffect* GetLiveEffect(size_t index) const;

private:
    // An owner's running effects in launch order. A slot is emptied when its
    // effect ends; empty slots are dropped outside the process pass, so that
    // removals during the pass do not disturb its walk.
    using EffectList = std::list<std::unique_ptr<CEffect>>;

    // True for the effect ids whose effects the effect-tool scripts tune.
    static bool IsToolKind(int32_t effectId);
    // Moves the effect out of `slot` into the pending list and forgets its tool-kind entry.
    void EndEffect(std::unique_ptr<CEffect>& slot);
    // The slot that holds `effect`, or null.
    std::unique_ptr<CEffect>* FindSlot(const CEffect* effect);
    // Drops the empty slots of every owner list (not during the process pass).
    void DropEmptySlots();
    // The script's "IsForceRenderEffect" answer for the id; false without one.
    static bool AskForceRender(int32_t effectId);

    static CEffectMgr* s_instance;

    std::map<int32_t, std::unique_ptr<CAllocator>> m_registry;
    std::map<int32_t, EffectList> m_owners;
    std::vector<std::unique_ptr<CEffect>> m_pendingDelete;
    std::map<int32_t, std::vector<CEffect*>> m_toolKinds;
    // True while ProcessAll walks the owner lists.
    bool m_isProcessing = false;
    std::vector<LaunchedEffect> m_launched;
    int32_t m_effectToolLoads = 0;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CAllocator.h"
#include "effect/CEffect.h"
#include "effect/EffectRegistry.h"

class CGameActor;
class CLuaBridge;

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

    // How many of the latest LaunchEffect calls the manager keeps.
    static constexpr size_t kLaunchRecordLimit = 256;

    // One LaunchEffect call, whether or not it made an effect.
    struct LaunchedEffect {
        int32_t ownerId = kNoOwner;
        int32_t effectId = 0;
        C3dVector position;
        int32_t secondId = 0;
        int32_t level = 0;
        int32_t flag = 0;
    };

    // Makes the manager with the registry of `rows` (RegisterAll) and lets
    // the renderer's list clearing flush its pending deletions. False when it
    // exists already or a registration was refused.
    static bool CreateInstance(std::span<const EffectRegistryRow> rows = EffectRegistryRows());
    static void DestroyInstance();
    // The manager, or null outside its lifetime.
    static CEffectMgr* GetInstance() { return s_instance; }
    // For the renderer: FlushDeletes of the manager when there is one.
    static void FlushDeletesHook();

    // Builds the registry of `rows` (RegisterAll); IsReady tells whether that worked.
    explicit CEffectMgr(std::span<const EffectRegistryRow> rows = EffectRegistryRows());
    ~CEffectMgr();

    CEffectMgr(const CEffectMgr&) = delete;
    CEffectMgr& operator=(const CEffectMgr&) = delete;

    // ---- Registry ----
    // Registers every id of `rows` (the effect class table, EffectRegistryRows),
    // then the headgear effect ids 1935 to 1934 + N, N being the size of the
    // main script's table "hatEffectTable" (none without an answer; ids past
    // kMaxEffectId are never launched and not registered). False at the
    // first id that has an allocator already.
    bool RegisterAll(std::span<const EffectRegistryRow> rows);
    // Registers the allocator of `effectId`; false (and the first one kept)
    // when the id has one already or the allocator is null.
    bool Register(int32_t effectId, std::unique_ptr<CAllocator> allocator);
    // True when the constructor's RegisterAll succeeded.
    bool IsReady() const { return m_isReady; }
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

    // ---- Effect tuning of the map (CEffectMgrMapEffectInfo.cpp) ----
    // Runs the effect-tool script of the world `worldName` (the name the game
    // mode reports) on the effects of the tool kinds that the world placed:
    // nothing when none was launched since the last ClearAll. The script
    // "Lua Files\EffectTool\" + GetEffectMapName is loaded into the main
    // script state unless its tables are there from an earlier visit; its
    // version value picks the readers, which call the effect-tool natives.
    void LoadMapEffectInfo(std::string_view worldName);
    // The base name of a world: an instance copy prefix removed (when the
    // last '@' stands at position 4 or later, the three characters that
    // start four positions before it go) and everything from the first '.'
    // on cut. "0021@tower.rsw" gives "1@tower".
    static std::string GetEffectMapName(std::string_view worldName);
    // "_" + map + "_" + suffix with the first '@' removed.
    static std::string MakeMapTableName(std::string_view map, std::string_view suffix);
    // "_" + map + "_Effect" with the first '@' removed.
    static std::string MakeEffectTableName(std::string_view map);
    // "_" + map + "_emitterInfo" with the first '@' removed.
    static std::string MakeEmitterTableName(std::string_view map);

    // The latest launches, oldest first: a long session drops the older ones.
    const std::deque<LaunchedEffect>& GetLaunchedEffects() const { return m_launched; }
    size_t GetPendingDeleteCount() const { return m_pendingDelete.size(); }
    size_t GetLiveEffectCount() const;
    // Running effect `index` in ascending owner id and launch order, or null past the end.
    CEffect* GetLiveEffect(size_t index) const;

private:
    // An owner's running effects in launch order. A slot is emptied when its
    // effect ends; empty slots are dropped outside the per-frame passes, so
    // that removals during a pass do not disturb its walk. The passes walk
    // the slots by index, as effects launched during a walk are appended.
    using EffectList = std::vector<std::unique_ptr<CEffect>>;

    // True for the effect ids whose effects the effect-tool scripts tune.
    static bool IsToolKind(int32_t effectId);
    // Moves the effect out of `slot` into the pending list and forgets its tool-kind entry.
    void EndEffect(std::unique_ptr<CEffect>& slot);
    // The slot that holds `effect`, or null.
    std::unique_ptr<CEffect>* FindSlot(const CEffect* effect);
    // Drops the empty slots of every owner list (not during the process pass).
    void DropEmptySlots();
    // The logic step of one owner's effects: the effects that are no longer
    // alive end, then the others are updated. In one walk when every running
    // effect is self-contained, as no step can then tell the walks apart; in
    // two otherwise.
    void ProcessOwnerEffects(int32_t ownerId, EffectList& effects, const std::optional<C3dVector>& playerPos);
    void EndDeadEffects(EffectList& effects);
    void UpdateEffects(int32_t ownerId, EffectList& effects, const std::optional<C3dVector>& playerPos);
    void EndDeadOrUpdateEffects(int32_t ownerId, EffectList& effects,
                                const std::optional<C3dVector>& playerPos);
    // Ends the effect in slot `index` when IsAlive answers false; true then.
    bool EndIfDead(EffectList& effects, size_t index);
    // The script's "IsForceRenderEffect" answer for the id; false without one.
    static bool AskForceRender(int32_t effectId);
    // The number of headgear effects, from the script: 0 without an answer,
    // and no more than the ids from 1935 to kMaxEffectId.
    static int32_t AskHeadgearEffectCount();
    // Logs the first launch of an id that has no allocator.
    void LogUnknownEffect(int32_t effectId);

    // Whether the map's tables are in the main script state already.
    static bool IsMapEffectInfoLoaded(CLuaBridge& script, std::string_view map);
    // The readers of the version 0 and 1 tables, and of the version 2 tables.
    static void ReadMapEffectInfoV1(CLuaBridge& script, std::string_view map);
    static void ReadMapEffectInfoV2(CLuaBridge& script, std::string_view map);

    static CEffectMgr* s_instance;

    bool m_isReady = false;
    std::map<int32_t, std::unique_ptr<CAllocator>> m_registry;
    std::map<int32_t, EffectList> m_owners;
    std::vector<std::unique_ptr<CEffect>> m_pendingDelete;
    std::map<int32_t, std::vector<CEffect*>> m_toolKinds;
    // True while ProcessAll walks the owner lists.
    bool m_isProcessing = false;
    // True while RenderAll walks the owner lists: empty slots stay until it ends.
    bool m_isRendering = false;
    // True once an effect has ended since the empty slots were last dropped.
    bool m_hasEmptySlots = false;
    // The running effects that were not self-contained when launched.
    size_t m_sharedStepCount = 0;
    std::deque<LaunchedEffect> m_launched;
    // The ids without an allocator whose launch was logged.
    std::set<int32_t> m_loggedUnknownIds;
};

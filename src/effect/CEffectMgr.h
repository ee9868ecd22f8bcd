#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "3dlib/C3dMath.h"

class CGameObject;

// The process-wide effect manager. Only what the renderer, the world and the
// camera call exists so far; the effect subsystem adds the effects, their
// allocators, their processing and their drawing. Until then the manager
// keeps a record of the calls it gets.
class CEffectMgr {
public:
    // An effect started at a world position.
    struct LaunchedEffect {
        CGameObject* owner = nullptr;
        int32_t effectId = 0;
        C3dVector position;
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
    // Starts an effect at (x, y, z) for `owner` (null: none).
    void LaunchEffect(CGameObject* owner, int32_t effectId, float x, float y, float z, int32_t value1,
                      int32_t value2, int32_t value3);
    // Removes every live effect.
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

private:
    static CEffectMgr* s_instance;

    std::set<int32_t> m_registered;
    std::vector<LaunchedEffect> m_launched;
    std::vector<std::unique_ptr<CGameObject>> m_pendingDeletes;
    int32_t m_clearCount = 0;
    int32_t m_effectToolLoads = 0;
};

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "resource/IdNameKey.h"

class CResourceCache;

// The base of every loaded data file (sprite, action, image, model, map,
// sound ...). One loader class per file format derives from it; the resource
// cache clones a registered prototype of the class and calls Load.
//
// Holders keep a resource alive across the cache's purges with AddRef and
// give it back with Release; a resource whose use count is 0 may be unloaded
// by a purge. The use count and the last-use time may be touched by the main
// thread while the loading thread is inside the cache, so they are atomic.
class CRes {
public:
    CRes() = default;
    virtual ~CRes() = default;

    CRes(const CRes&) = delete;
    CRes& operator=(const CRes&) = delete;

    // Per-frame advance of an animated resource; nothing by default.
    virtual void Update() {}
    // True for resources that want Update every frame.
    virtual bool IsAnimated() { return false; }
    // A new, empty resource of the same class; null when it cannot be made.
    virtual std::unique_ptr<CRes> Clone() = 0;
    // Fills the resource from the file `name` (the full name, with the
    // folder of its extension); true on success.
    virtual bool Load(const std::string& name) = 0;
    // Frees the loaded content; the cache calls it before deleting a resource.
    virtual void Reset() {}

    // Increments the use count and returns the new count.
    int32_t AddRef();
    // Stamps the last use and decrements the use count.
    void Release();

    int32_t GetUseCount() const { return m_useCount; }
    uint32_t GetLastUseTime() const { return m_lastUseTime; }
    // The lowered full name under which the cache keeps the resource.
    const std::string& GetName() const { return m_key.name; }

private:
    friend class CResourceCache;

    std::atomic<int32_t> m_useCount{0};
    std::atomic<uint32_t> m_lastUseTime{0};  // milliseconds of the platform clock
    int32_t m_extIndex = 0;                  // the row of the cache's prototype table
    // True while every caller of the resource since its load held a use: the
    // last use given back may then unload it. A caller that keeps a plain
    // pointer clears it.
    bool m_onlyHeldByUses = false;
    IdNameKey m_key;
};

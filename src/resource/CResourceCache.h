#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Sync.h"
#include "resource/IdNameKey.h"

class CRes;

// How long an unused resource, texture or sprite page stays loaded after its
// last use before a purge may unload it.
inline constexpr uint32_t kResourceKeepTimeMs = 15000;

// The owner of every loaded resource. It hands a resource out by file name,
// choosing the loader by the file's extension from the prototypes registered
// at start-up, keeps one copy per full name, stamps each resource's last use
// and unloads resources in groups when the game asks.
//
// Names are lowered, redirected through the remapping table
// "ResNameTable.txt" and given their extension's folder (sprite\a.spr); the
// full name is read below the data folder. Names that could leave the
// client folder (a drive letter, an absolute path, or ".." parts that climb
// above it) are refused; a name may step beside the data folder
// ("..\..\skin\a.bmp" is the skin folder of the client folder).
//
// A name asked for before is found again through a memo of the names
// callers used, without lowering, remapping and checking it again. The memo
// holds only names that gave a resource; it is emptied whenever a resource is
// unloaded, the remapping table is read or a type is registered, and when the
// code page (in which names are checked) changes.
//
// Every operation runs under the cache's lock, so the world's loading thread
// and the main thread can both use it. A load may ask the cache for another
// resource (an action file loads its sprite): the lock is re-entrant.
class CResourceCache {
public:
    CResourceCache();
    // Unloads whatever is still cached.
    ~CResourceCache();

    CResourceCache(const CResourceCache&) = delete;
    CResourceCache& operator=(const CResourceCache&) = delete;

    // The process-wide cache, made on first use.
    static CResourceCache& GetInstance();

    // Registers the loader prototype of an extension (without the dot) and
    // the folder its names live in ("sprite\", or "" for none). The prototype
    // is only cloned and must outlive the cache. A second registration of an
    // extension is ignored.
    void RegisterType(const char* extension, const char* folder, CRes* prototype);

    // Reads the remapping table "ResNameTable.txt" from the data folder or the
    // archives; without it no name is remapped.
    void LoadNameTable();

    // The resource of `name`, loaded on first use; null for a null name, an
    // unknown or missing extension, a refused name or a failed load. A failed
    // load is reported once per full name ("Error" box and three chat lines),
    // except for ".ebm" files. The pointer stays valid until the resource is
    // unloaded.
    CRes* GetRes(const char* name);
    // The same; null for an empty name.
    CRes* GetResStr(const std::string& name);

    // A caller's note of the resource that one name gave.
    struct ResNote {
        CRes* resource = nullptr;
        uint64_t memoGeneration = 0;
    };
    // GetRes for a caller that asks for one name again and again (each
    // render object's default sprite). While the memo of names has kept its
    // entries since the note was taken, the memo would give the noted
    // resource: it is stamped as GetRes stamps it and given back without
    // hashing the name. Otherwise GetRes, noted afresh. A note is only ever
    // used with the one name it was taken for.
    CRes* GetResNoted(const char* name, ResNote& note);

    // True when the resource of `name` is cached (its last use is stamped) or
    // its file exists in the archives or the data folder. Not remapped.
    bool IsExist(const char* name);
    bool IsExistStr(const std::string& name);

    // The replacement of `name` in the remapping table. A name with at least
    // four characters before its last '@' (an instance map such as
    // "0001@mapname.gat") also tries the name with only the last of those
    // four characters. Otherwise the name unchanged.
    std::string RemapName(const std::string& name);
    // RemapName of the map name with ".gat", with the ".gat" cut off again.
    std::string RemapMapName(const std::string& mapName);

    // Unloads one resource now, whatever its use count.
    void ReleaseRes(CRes* resource);
    // For a resource read once and unloaded at once (the pixels of a texture)
    // by threads that may ask for the same file together: GetRes with one use
    // added under the cache's lock, and the matching release, which drops the
    // use and unloads the resource only when no other use is left and no
    // plain GetRes caller has taken it since its load (that caller's pointer
    // must stay valid; a later purge unloads it once it is unused).
    CRes* GetResWithUse(const char* name);
    void ReleaseResUse(CRes* resource);
    // Unloads every unused resource (use count 0) not used for kResourceKeepTimeMs.
    void PurgeUnused();
    // Unloads every unused resource of one extension, whatever its age.
    void PurgeExt(const char* extension);
    // Unloads every unused resource, whatever its age.
    void PurgeAllUnused();
    // Unloads every resource, used or not (at shut-down).
    void ReleaseAll();

    // Advances every animated resource; called once per frame.
    void UpdateAnimated();

    // How many resources were unloaded so far. A holder that keeps a
    // pointer without a use looks it up again once the count has moved.
    uint64_t GetUnloadCount() const { return m_unloadCount.load(std::memory_order_acquire); }

private:
    using ResourceMap = std::map<IdNameKey, std::unique_ptr<CRes>, IdNameKeyLess>;

    // A cached resource named by its extension row and key.
    struct CachedName {
        int extIndex;
        IdNameKey key;
    };

    // A name cut to 259 bytes, as the caller spelled it and lowered, with the
    // row of its extension.
    struct PreparedName {
        std::string spelled;
        std::string lowered;
        int extIndex = -1;
    };
    // False for an unknown or missing extension.
    bool PrepareName(const char* name, PreparedName& prepared) const;
    // The name with its extension's folder in front, unless it starts with
    // it (in any case).
    std::string FullName(const std::string& name, int extIndex) const;
    // The full name the file is read by, given the name `remapped` from the
    // name table.
    std::string FileName(const PreparedName& prepared, const std::string& remapped) const;

    std::string RemapNameLocked(const std::string& name) const;
    // The resource a caller's name gave before; null when the memo has none.
    CRes* FindRemembered(const char* name);
    // GetRes for a plain caller (keeps the pointer as long as it likes) or for
    // a reader that holds a use (GetResWithUse). A plain caller's pointer
    // keeps the resource from being unloaded by the readers' last release.
    CRes* GetResFor(const char* name, bool heldByUse);
    void Remember(const char* name, CRes* resource);
    void ForgetRemembered() {
        m_remembered.clear();
        ++m_memoGeneration;
    }
    // Loads a fresh clone from the file `fileName` and caches it under
    // `fullName`; null when the load fails.
    CRes* LoadResource(std::unique_ptr<CRes> resource, const std::string& fullName,
                       const std::string& fileName, int extIndex);
    void ReportLoadFailure(const char* callerName, const std::string& fullName);

    // Unloads the named resources that are still cached. Collected first, so
    // that a resource's Reset may itself release other resources.
    template <typename Condition>
    void UnloadWhere(Condition condition);
    void Unload(const CachedName& name);

    std::map<std::string, int> m_extensions;  // extension -> row
    std::vector<std::string> m_folders;       // by row
    std::vector<CRes*> m_prototypes;          // by row, not owned
    std::vector<ResourceMap> m_resources;     // by row, owned
    platform::CriticalSection m_lock;
    std::map<std::string, std::string> m_remapTable;
    std::vector<CRes*> m_animated;
    // The names callers asked for, as they spelled them, and their resources.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, CRes*, NameHash, std::equal_to<>> m_remembered;
    uint32_t m_rememberedCodePage = 0;
    // Counts the memo's emptyings: a note taken in another generation is stale.
    uint64_t m_memoGeneration = 1;
    std::atomic<uint64_t> m_unloadCount{0};
    // Full names being loaded right now: a load that asks for its own name
    // again fails instead of recursing for ever.
    std::set<IdNameKey, IdNameKeyLess> m_loading;

    // The load-failure report, serialised on its own lock; each full name is
    // reported once.
    platform::CriticalSection m_reportLock;
    std::set<std::string> m_reportedNames;
};

#include "resource/CResourceCache.h"

#include <cstring>
#include <utility>

#include "framework/ErrorMsg.h"
#include "framework/NSyncObject.h"
#include "framework/ReportSink.h"
#include "platform/AsciiCase.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"
#include "resource/CFile.h"
#include "resource/CRes.h"
#include "resource/StringUtils.h"

namespace {

// Names are cut to what a 260-byte buffer with its terminator holds.
constexpr size_t kMaxNameLength = 259;
// The failure box's text is cut to what a 1024-byte buffer with its terminator holds.
constexpr size_t kMaxReportLength = 1023;
constexpr uint32_t kReportColour = 255;  // red
// The memo of names starts afresh when it holds this many.
constexpr size_t kMaxRememberedNames = 8192;

uint32_t Now() { return platform::GetClock().TimeGetTime(); }

// The text after the last '.', or nothing when there is no '.'.
bool ExtensionOf(const std::string& name, std::string& extension) {
    const char* dot = FindLastChar(name.c_str(), '.');
    if (dot == nullptr) return false;
    extension = dot + 1;
    return true;
}

// `text` cut to at most `maxLength` bytes, without splitting a double-byte character.
std::string CutText(const std::string& text, size_t maxLength) {
    if (text.size() <= maxLength) return text;
    const uint32_t codePage = platform::GetServices().codePage;
    size_t end = 0;
    for (;;) {
        const size_t next = platform::NextCharOffset(codePage, text, end);
        if (next > maxLength || next == end) break;
        end = next;
    }
    return text.substr(0, end);
}

// A resource is read below the data folder. Its name may step out of that
// folder (to the skin or emblem folders beside it), but the file must stay
// inside the client folder; an absolute name or a drive letter is refused
// even though the folders put in front of it would make it relative.
bool IsReachableName(const std::string& name, const std::string& fullName) {
    return !CArchiveSet::IsRootedName(name) && CArchiveSet::IsSafeDiskName(NormalizeDataPath(fullName));
}

}  // namespace

CResourceCache::CResourceCache() = default;

CResourceCache::~CResourceCache() { ReleaseAll(); }

CResourceCache& CResourceCache::GetInstance() {
    static CResourceCache cache;
    return cache;
}

void CResourceCache::RegisterType(const char* extension, const char* folder, CRes* prototype) {
    if (extension == nullptr || folder == nullptr || prototype == nullptr) return;
    NSyncObject sync(&m_lock);
    const int row = static_cast<int>(m_prototypes.size());
    if (!m_extensions.emplace(extension, row).second) return;
    ForgetRemembered();
    m_folders.emplace_back(folder);
    m_prototypes.push_back(prototype);
    m_resources.emplace_back();
}

// Fields end at '#' and are taken in pairs: source, then replacement. A line
// end drops the text after the line's last '#'. An empty source field does
// not count; a source listed twice keeps its first replacement.
void CResourceCache::LoadNameTable() {
    NSyncObject sync(&m_lock);
    m_remapTable.clear();
    ForgetRemembered();

    CFile file;
    if (!file.Open("ResNameTable.txt", CFile::kModeRead)) return;
    std::string text(file.GetSize(), '\0');
    if (!file.Read(text.data(), file.GetSize())) return;

    std::string field;
    std::string source;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            field.clear();
        } else if (c != '#') {
            field.push_back(c);
        } else if (source.empty()) {
            source = std::move(field);
            field.clear();
        } else {
            m_remapTable.emplace(std::move(source), std::move(field));
            source.clear();
            field.clear();
        }
    }
}

bool CResourceCache::PrepareName(const char* name, PreparedName& prepared) const {
    prepared.spelled.assign(name, strnlen(name, kMaxNameLength));
    prepared.lowered = prepared.spelled;
    platform::FoldAsciiInPlace(prepared.lowered);
    std::string extension;
    if (!ExtensionOf(prepared.lowered, extension)) return false;
    const auto found = m_extensions.find(extension);
    if (found == m_extensions.end()) return false;
    prepared.extIndex = found->second;
    return true;
}

std::string CResourceCache::FullName(const std::string& name, int extIndex) const {
    const std::string& folder = m_folders[static_cast<size_t>(extIndex)];
    std::string start = name.substr(0, folder.size());
    platform::FoldAsciiInPlace(start);
    if (start == folder) return name;
    return folder + name;
}

// The file of a resource is read by the name as the caller spelled it (or as
// the name table spells its replacement), not the lowered key: in a folder
// that holds two names differing only in case, the one spelled exactly as
// asked for is the one read.
std::string CResourceCache::FileName(const PreparedName& prepared, const std::string& remapped) const {
    return FullName(remapped == prepared.lowered ? prepared.spelled : remapped, prepared.extIndex);
}

CRes* CResourceCache::GetRes(const char* name) { return GetResFor(name, false); }

CRes* CResourceCache::GetResFor(const char* name, bool heldByUse) {
    if (name == nullptr) return nullptr;
    std::string failedName;  // the full name of a load that failed
    {
        NSyncObject sync(&m_lock);
        if (CRes* remembered = FindRemembered(name)) {
            remembered->m_lastUseTime = Now();
            if (!heldByUse) remembered->m_onlyHeldByUses = false;
            return remembered;
        }
        PreparedName prepared;
        if (!PrepareName(name, prepared)) return nullptr;
        const std::string remapped = RemapNameLocked(prepared.lowered);
        const std::string fullName = FullName(remapped, prepared.extIndex);
        // The caller's name and the remapping table are outside data.
        if (!IsReachableName(remapped, fullName)) {
            failedName = fullName;
        } else {
            ResourceMap& resources = m_resources[static_cast<size_t>(prepared.extIndex)];
            const auto found = resources.find(IdNameKey(fullName));
            if (found != resources.end()) {
                found->second->m_lastUseTime = Now();
                if (!heldByUse) found->second->m_onlyHeldByUses = false;
                Remember(name, found->second.get());
                return found->second.get();
            }
            std::unique_ptr<CRes> resource = m_prototypes[static_cast<size_t>(prepared.extIndex)]->Clone();
            if (!resource) return nullptr;
            CRes* loaded =
                LoadResource(std::move(resource), fullName, FileName(prepared, remapped), prepared.extIndex);
            if (loaded != nullptr) {
                loaded->m_onlyHeldByUses = heldByUse;
                Remember(name, loaded);
                return loaded;
            }
            failedName = fullName;
        }
    }
    // Reported after leaving the cache's lock (unless this request came from
    // inside another load), so that an open box does not hold up the loads
    // of the other thread.
    ReportLoadFailure(name, failedName);
    return nullptr;
}

CRes* CResourceCache::FindRemembered(const char* name) {
    const uint32_t codePage = platform::GetServices().codePage;
    if (codePage != m_rememberedCodePage) {
        ForgetRemembered();
        m_rememberedCodePage = codePage;
        return nullptr;
    }
    const auto found = m_remembered.find(std::string_view(name));
    return found != m_remembered.end() ? found->second : nullptr;
}

void CResourceCache::Remember(const char* name, CRes* resource) {
    if (m_remembered.size() >= kMaxRememberedNames) ForgetRemembered();
    m_remembered.emplace(name, resource);
}

CRes* CResourceCache::GetResNoted(const char* name, ResNote& note) {
    uint64_t generation = 0;
    {
        NSyncObject sync(&m_lock);
        // The code page is checked as FindRemembered checks it: a change empties the memo.
        if (note.resource != nullptr && note.memoGeneration == m_memoGeneration &&
            platform::GetServices().codePage == m_rememberedCodePage) {
            note.resource->m_lastUseTime = Now();
            note.resource->m_onlyHeldByUses = false;
            return note.resource;
        }
        generation = m_memoGeneration;
    }
    // The generation is the one from before the look-up: should the memo be
    // emptied meanwhile, the note is stale at once and the next call looks
    // the name up again.
    CRes* resource = GetResFor(name, false);
    note = ResNote{resource, generation};
    return resource;
}

CRes* CResourceCache::GetResStr(const std::string& name) {
    if (name.empty()) return nullptr;
    return GetRes(name.c_str());
}

CRes* CResourceCache::LoadResource(std::unique_ptr<CRes> resource, const std::string& fullName,
                                   const std::string& fileName, int extIndex) {
    IdNameKey key(fullName);
    if (!m_loading.insert(key).second) return nullptr;
    const bool loaded = resource->Load(fileName);
    m_loading.erase(key);
    if (!loaded) return nullptr;

    CRes* added = resource.get();
    added->m_key = key;
    added->m_extIndex = extIndex;
    added->m_lastUseTime = Now();
    // Indexed only now: the load may have registered or loaded other resources.
    m_resources[static_cast<size_t>(extIndex)].emplace(std::move(key), std::move(resource));
    if (added->IsAnimated()) m_animated.push_back(added);
    return added;
}

void CResourceCache::ReportLoadFailure(const char* callerName, const std::string& fullName) {
    std::string extension;
    if (ExtensionOf(fullName, extension)) {
        platform::FoldAsciiInPlace(extension);
        if (extension == "ebm") return;
    }

    NSyncObject sync(&m_reportLock);
    if (!m_reportedNames.insert(fullName).second) return;

    std::string text;
    FormatString(text, "Resource File Loading fail\n%s\n%s", callerName, fullName.c_str());
    ErrorMsg(CutText(text, kMaxReportLength), platform::MB_OK);
    ReportChatLine("Resource File Loading fail", kReportColour);
    // The chat window shows the game's code page; file names are in 949.
    const uint32_t gameCodePage = platform::GetServices().codePage;
    const std::string shownCaller = platform::ConvertCodePage(platform::kCodePageKorean, gameCodePage, callerName);
    const std::string shownName = platform::ConvertCodePage(platform::kCodePageKorean, gameCodePage, fullName);
    ReportChatLine(shownCaller.c_str(), kReportColour);
    ReportChatLine(shownName.c_str(), kReportColour);
}

bool CResourceCache::IsExist(const char* name) {
    if (name == nullptr) return false;
    NSyncObject sync(&m_lock);
    PreparedName prepared;
    if (!PrepareName(name, prepared)) return false;
    const std::string fullName = FullName(prepared.lowered, prepared.extIndex);
    if (!IsReachableName(prepared.lowered, fullName)) return false;
    ResourceMap& resources = m_resources[static_cast<size_t>(prepared.extIndex)];
    const auto found = resources.find(IdNameKey(fullName));
    if (found != resources.end()) {
        found->second->m_lastUseTime = Now();
        return true;
    }
    return CFile::IsExist(FileName(prepared, prepared.lowered), false);
}

bool CResourceCache::IsExistStr(const std::string& name) { return IsExist(name.c_str()); }

std::string CResourceCache::RemapName(const std::string& name) {
    NSyncObject sync(&m_lock);
    return RemapNameLocked(name);
}

std::string CResourceCache::RemapNameLocked(const std::string& name) const {
    auto found = m_remapTable.find(name);
    if (found != m_remapTable.end()) return found->second;

    // An instance map "0001@mapname.gat" shares the entry of "1@mapname.gat".
    const size_t at = name.rfind('@');
    if (at != std::string::npos && at >= 4) {
        std::string shortened = name;
        shortened.erase(at - 4, 3);
        found = m_remapTable.find(shortened);
        if (found != m_remapTable.end()) return found->second;
    }
    return name;
}

std::string CResourceCache::RemapMapName(const std::string& mapName) {
    std::string remapped = RemapName(mapName + ".gat");
    const size_t gat = remapped.find(".gat");
    if (gat != std::string::npos) remapped.erase(gat);
    return remapped;
}

template <typename Condition>
void CResourceCache::UnloadWhere(Condition condition) {
    NSyncObject sync(&m_lock);
    std::vector<CachedName> victims;
    for (size_t row = 0; row < m_resources.size(); ++row) {
        for (const auto& [key, resource] : m_resources[row]) {
            if (condition(static_cast<int>(row), *resource)) victims.push_back({static_cast<int>(row), key});
        }
    }
    for (const CachedName& victim : victims) Unload(victim);
}

void CResourceCache::Unload(const CachedName& name) {
    ResourceMap& resources = m_resources[static_cast<size_t>(name.extIndex)];
    const auto found = resources.find(name.key);
    if (found == resources.end()) return;
    // Out of the map before Reset runs, which may release other resources.
    std::unique_ptr<CRes> resource = std::move(found->second);
    resources.erase(found);
    ForgetRemembered();
    m_unloadCount.fetch_add(1, std::memory_order_acq_rel);
    std::erase(m_animated, resource.get());
    resource->Reset();
}

void CResourceCache::ReleaseRes(CRes* resource) {
    if (resource == nullptr) return;
    NSyncObject sync(&m_lock);
    const size_t row = static_cast<size_t>(resource->m_extIndex);
    if (row >= m_resources.size()) return;
    const auto found = m_resources[row].find(resource->m_key);
    // Only a resource this cache holds is unloaded.
    if (found == m_resources[row].end() || found->second.get() != resource) return;
    Unload({resource->m_extIndex, resource->m_key});
}

CRes* CResourceCache::GetResWithUse(const char* name) {
    NSyncObject sync(&m_lock);
    CRes* resource = GetResFor(name, true);
    if (resource != nullptr) resource->AddRef();
    return resource;
}

void CResourceCache::ReleaseResUse(CRes* resource) {
    if (resource == nullptr) return;
    NSyncObject sync(&m_lock);
    resource->Release();
    if (resource->GetUseCount() <= 0 && resource->m_onlyHeldByUses) ReleaseRes(resource);
}

// Ages are taken as differences of the wrapping millisecond clock, so a
// purge right after the clock wraps (every 49.7 days) or soon after it
// started works like any other.
void CResourceCache::PurgeUnused() {
    const uint32_t now = Now();
    UnloadWhere([now](int, const CRes& resource) {
        return resource.GetUseCount() == 0 && now - resource.GetLastUseTime() > kResourceKeepTimeMs;
    });
}

void CResourceCache::PurgeExt(const char* extension) {
    if (extension == nullptr) return;
    NSyncObject sync(&m_lock);
    const auto found = m_extensions.find(extension);
    if (found == m_extensions.end()) return;
    const int row = found->second;
    UnloadWhere([row](int resourceRow, const CRes& resource) {
        return resourceRow == row && resource.GetUseCount() == 0;
    });
}

void CResourceCache::PurgeAllUnused() {
    UnloadWhere([](int, const CRes& resource) { return resource.GetUseCount() == 0; });
}

void CResourceCache::ReleaseAll() {
    NSyncObject sync(&m_lock);
    m_animated.clear();
    UnloadWhere([](int, const CRes&) { return true; });
}

void CResourceCache::UpdateAnimated() {
    NSyncObject sync(&m_lock);
    // By index: an update may load or unload resources and so change the list.
    for (size_t i = 0; i < m_animated.size(); ++i) m_animated[i]->Update();
}

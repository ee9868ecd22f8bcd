/*
 * Keeps the list of interface skins with the selected one, and turns interface bitmap paths into
 * the name of the resource to load. A scan fills the list from folders and zip archives; an
 * archive is unpacked only when a path is first resolved while its skin applies. Resolving tries
 * the skin, then the language's variants, and falls back to the path as given, remembering each
 * answer. The skin version ties the two halves together: changes to the skins raise it, and it is
 * part of what remembered answers are looked up by.
 */
#include "ui/CSkinMgr.h"

#include <algorithm>

#include "app/CModeHost.h"
#include "framework/CLanguage.h"
#include "framework/ErrorMsg.h"
#include "platform/AsciiCase.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/ZipExtraction.h"
#include "resource/CArchiveSet.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "resource/FolderUtils.h"
#include "ui/UIResPathCache.h"

namespace {

constexpr const char* kSkinSearch = "skin\\*";
constexpr const char* kUnpackFolder = "_tmpskin_";
constexpr std::string_view kZipExtension = ".zip";
// The interface folder that starts every interface bitmap path; with the
// separator after it, it takes 15 bytes in the game's code page.
constexpr std::string_view kUIFolder = "유저인터페이스";
constexpr size_t kUIPrefixSize = 15;
// Seven double-byte characters make 14 bytes and the separator one more. The build stops here if
// the literal is encoded otherwise, for example as UTF-8 with three bytes per character.
static_assert(kUIFolder.size() + 1 == kUIPrefixSize);
constexpr const char* kColorChipPath = "유저인터페이스\\colorchip.bmp";
// What a pixel outside the colour chip reads as: pure red.
constexpr uint32_t kOutsideColorChip = 0x00FF0000;

// A name that, put after a folder, names something inside that folder: not
// empty, and no part of it (between '\' or '/') is "." or "..".
bool IsUsableSkinName(std::string_view name) {
    const std::vector<std::string_view> parts =
        platform::SplitGamePath(platform::GetServices().codePage, name);
    return !parts.empty() && std::none_of(parts.begin(), parts.end(),
                                          [](std::string_view part) { return part == "." || part == ".."; });
}

// True for a file whose extension (from its last '.') is ".zip" in any case.
bool HasZipExtension(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    // The npos test must come first, because substr throws when it starts past the end.
    return dot != std::string_view::npos &&
           platform::EqualsIgnoringAsciiCase(fileName.substr(dot), kZipExtension);
}

// True when `path` starts with the interface folder and its separator.
bool StartsWithUIFolder(std::string_view path) {
    // The size test comes first so that the separator at index 14 can be read.
    return path.size() >= kUIPrefixSize && path.substr(0, kUIFolder.size()) == kUIFolder &&
           (path[kUIFolder.size()] == '\\' || path[kUIFolder.size()] == '/');
}

bool ResourceExists(const std::string& name) { return CResourceCache::GetInstance().IsExistStr(name); }

}  // namespace

CSkinMgr& CSkinMgr::GetInstance() {
    static CSkinMgr instance;
    return instance;
}

// Rebuilds four parallel vectors in which one index stands for one skin, so each entry must be
// added to all of them. The selection is found again through m_curName and stays -1 when no entry
// has that name. Archives count as not yet unpacked afterwards.
void CSkinMgr::ScanSkins() {
    m_names.clear();
    m_folders.clear();
    m_unpacked.clear();
    m_isZip.clear();
    m_curIndex = -1;
    ++m_version;
    for (const platform::DirectoryEntry& entry : platform::GetFileSystem().List(kSkinSearch)) {
        std::string name;
        std::string folder;
        if (entry.isDirectory) {
            name = entry.name;
            // The closing separator is needed because ProbeUIResPath appends the rest of the path
            // directly.
            folder = "..\\..\\skin\\" + name + "\\";
        } else if (HasZipExtension(entry.name)) {
            // An archive "blue.zip" becomes the skin "blue" with the folder
            // "..\..\_tmpskin_\blue\". PrepareCurSkin writes to the same folder as
            // "_tmpskin_\blue", so the two spellings must change together.
            name = entry.name.substr(0, entry.name.size() - kZipExtension.size());
            folder = "..\\..\\" + std::string(kUnpackFolder) + "\\" + name + "\\";
        } else {
            continue;
        }
        // Cutting the extension can leave a bad name: "...zip" becomes "..", which would lead out
        // of the unpack folder, and ".zip" becomes empty.
        if (!IsUsableSkinName(name)) continue;
        // The count before the push is the index this entry is about to get. If a folder and an
        // archive share the name, the one listed later is selected.
        if (name == m_curName) m_curIndex = GetSkinCount();
        m_names.push_back(name);
        m_folders.push_back(folder);
        m_unpacked.push_back(0);
        m_isZip.push_back(entry.isDirectory ? 0 : 1);
    }
}

std::string CSkinMgr::GetCurSkinName() const { return GetSkinName(m_curIndex); }

std::string CSkinMgr::GetCurSkinFolder() const {
    if (m_curIndex < 0) return "";
    return m_folders[static_cast<size_t>(m_curIndex)];
}

std::string CSkinMgr::GetSkinName(int32_t index) const {
    if (index < 0 || index >= GetSkinCount()) return kDefaultSkinName;
    return m_names[static_cast<size_t>(index)];
}

// An index of -1 is valid and means no skin. Out-of-range indexes and the current one are ignored,
// so the version is raised and the bitmaps purged only on a real change.
void CSkinMgr::SetCurSkin(int32_t index) {
    if (index < -1 || index >= GetSkinCount() || index == m_curIndex) return;
    m_curIndex = index;
    ++m_version;
    CResourceCache::GetInstance().PurgeExt("bmp");
}

// Unpacks the selected skin if it is an archive not tried since the last scan. The skin stays
// selected even when this fails; files it lacks are then found through the later steps of
// ProbeUIResPath.
void CSkinMgr::PrepareCurSkin() {
    if (m_curIndex < 0) return;
    const size_t index = static_cast<size_t>(m_curIndex);
    if (m_isZip[index] == 0 || m_unpacked[index] != 0) return;
    // Tried once, whatever comes of it: a folder already there is taken as
    // unpacked, and a failure is not retried.
    m_unpacked[index] = 1;
    // Paths resolved before the unpacking may have missed the skin's files, so they must not be
    // reused.
    ++m_version;
    platform::FileSystem& files = platform::GetFileSystem();
    const std::string& name = m_names[index];
    const std::string target = std::string(kUnpackFolder) + "\\" + name;
    if (files.Exists(target)) return;
    if (!files.CreateDirectories(target)) return;
    const platform::ZipExtractResult result =
        platform::ExtractZipArchive(files, platform::GetZipArchiveReader(), platform::GetServices().codePage,
                                    "skin\\" + name + std::string(kZipExtension), target);
    if (!result.ok)
        ErrorMsg("The skin \"" + name + "\" cannot be used: " + result.error + ".", platform::MB_OK);
}

// The m_unpacked marks are left as they are; ScanSkins is what clears them.
void CSkinMgr::DeleteUnpackedSkins() {
    if (platform::GetFileSystem().Exists(kUnpackFolder)) DeleteFolderTree(kUnpackFolder);
    ++m_version;
}

namespace {

UIResPathCache& ResolvedPaths() {
    static UIResPathCache cache;
    return cache;
}

// Whether interface paths go to the selected skin first: in the game mode
// with a skin selected.
bool SkinApplies() {
    const CSkinMgr& skins = CSkinMgr::GetInstance();
    return skins.GetSkinCount() > 0 && skins.GetCurSkinIndex() != -1 && g_modeHost.GetGameMode() != nullptr;
}

// Gathers what the result of ProbeUIResPath depends on besides the path. A new condition in that
// function needs a field here too, or remembered answers would outlive a change of it.
UIResPathCache::Sources CurrentSources(bool skinApplies) {
    const LanguageSettings& language = GetLanguageSettings();
    return {.fileSystemId = platform::GetFileSystem().GetInstanceId(),
            .archiveVersion = GetArchiveSet().GetVersion(),
            .skinVersion = CSkinMgr::GetInstance().GetVersion(),
            .skinApplies = skinApplies,
            .serviceType = language.serviceType,
            .language = language.current};
}

// Returns the first candidate that exists. With the folder skin "blue", the colour chip is looked
// for as "..\..\skin\blue\colorchip.bmp", the skin folder taking the place of the 15-byte prefix.
// Paths outside the interface folder skip both the skin and the "UI\" candidate.
std::string ProbeUIResPath(std::string_view path, bool skinApplies) {
    const bool hasUIFolder = StartsWithUIFolder(path);
    if (hasUIFolder && skinApplies) {
        const std::string candidate =
            CSkinMgr::GetInstance().GetCurSkinFolder() + std::string(path.substr(kUIPrefixSize));
        if (ResourceExists(candidate)) return candidate;
    }
    const LanguageSettings& language = GetLanguageSettings();
    if (language.serviceType != 0) {
        // Without a current language the path itself is tested here, and so wins over the "UI\"
        // candidate.
        const std::string translated =
            language.current != nullptr ? language.current->GetLangFilePath(path) : std::string(path);
        if (ResourceExists(translated)) return translated;
        if (hasUIFolder) {
            const std::string candidate = "UI\\" + std::string(path.substr(kUIPrefixSize));
            if (ResourceExists(candidate)) return candidate;
        }
    }
    // Not tested for existence, so a caller gets a path back even when nothing was found.
    return std::string(path);
}

}  // namespace

std::string ResolveUIResPath(std::string_view path) {
    if (path.empty()) return "";
    const bool skinApplies = SkinApplies();
    // The skin's files are unpacked before anything is looked up in them.
    if (skinApplies && StartsWithUIFolder(path)) CSkinMgr::GetInstance().PrepareCurSkin();
    // Must follow PrepareCurSkin, which may raise the skin version; taken earlier, the answer
    // would be stored under the outdated version.
    const UIResPathCache::Sources sources = CurrentSources(skinApplies);
    UIResPathCache& cache = ResolvedPaths();
    if (const std::string* known = cache.Find(sources, path)) return *known;
    std::string resolved = ProbeUIResPath(path, skinApplies);
    cache.Remember(sources, path, resolved);
    return resolved;
}

// Resolves the path on every call, so a selected skin can bring its own colours. The pixel holds
// red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x00FF0000 gives 255, 0, 0. A missing
// resource, or one that is no bitmap, yields that same red.
void GetColorChip(int32_t column, int32_t row, int32_t& red, int32_t& green, int32_t& blue) {
    const std::string path = ResolveUIResPath(kColorChipPath);
    const auto* bitmap = dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetResStr(path));
    const uint32_t pixel = bitmap != nullptr ? bitmap->GetPixel(column, row) : kOutsideColorChip;
    red = static_cast<int32_t>((pixel >> 16) & 0xFF);
    green = static_cast<int32_t>((pixel >> 8) & 0xFF);
    blue = static_cast<int32_t>(pixel & 0xFF);
}

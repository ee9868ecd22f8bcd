/*
 * Lists the replay files, loads the selected one and builds the path for a new recording. Opening
 * needs RefreshFileList, then SelectEntry, then OpenReplayFile, because a refresh clears the
 * selection. The recording path is made separately, from the cleaned file name or, failing that,
 * from the local time.
 */
#include "net/CReplayFileMgr.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "net/CReplayMgr.h"
#include "platform/AsciiCase.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace {

constexpr std::string_view kExtension = ".mrf";
constexpr size_t kFileNameMaxSize = 259;
// How many "_n" names the repeat check tries before it gives up.
constexpr int kMaxRepeatNumber = 9999;

// Covers control bytes and the characters Windows forbids in file names, path separators included.
// The unsigned type matters: as a negative char, a byte from 0x80 up would pass the first test.
bool IsRemovedByte(uint8_t byte) {
    if (byte < 0x20 || byte == 0x7F) return true;
    switch (byte) {
        case '"':
        case '*':
        case '/':
        case ':':
        case '<':
        case '>':
        case '?':
        case '\\':
        case '|':
            return true;
        default:
            return false;
    }
}

std::string RemoveDoubleDots(std::string text) {
    for (size_t found = text.find(".."); found != std::string::npos; found = text.find("..")) {
        text.erase(found, 2);
    }
    return text;
}

std::string FolderPath(std::string_view name) {
    return std::string(kReplayFolder) + "\\" + std::string(name);
}

}  // namespace

CReplayFileMgr& CReplayFileMgr::GetInstance() {
    static CReplayFileMgr instance;
    return instance;
}

CReplayFileMgr::CReplayFileMgr() : m_replayMgr(&CReplayMgr::GetInstance()) {}

void CReplayFileMgr::RefreshFileList() {
    m_fileList.clear();
    // An old index could point at a different file in the new list.
    m_selected = -1;
    for (const platform::DirectoryEntry& entry : platform::GetFileSystem().List(FolderPath("*.mrf"))) {
        if (!entry.isDirectory) m_fileList.push_back(entry.name);
    }
}

bool CReplayFileMgr::SelectEntry(int32_t index) {
    if (index < 0 || m_fileList.empty()) return false;
    // An index past the end selects the last file: with 3 files, 7 selects entry 2.
    m_selected = std::min(index, static_cast<int32_t>(m_fileList.size()) - 1);
    return true;
}

int32_t CReplayFileMgr::OpenReplayFile() {
    if (m_replayMgr == nullptr || m_selected < 0 || m_selected >= static_cast<int32_t>(m_fileList.size())) {
        m_lastError = "no replay file is selected";
        return 0;
    }
    // When loading fails, the viewer's account id and sex keep their earlier values.
    if (!m_replayMgr->LoadReplayFile(FolderPath(m_fileList[static_cast<size_t>(m_selected)]), m_lastError)) {
        return 0;
    }
    m_lastError.clear();
    m_viewerAccountId = m_replayMgr->GetFileInfo().accountId;
    m_viewerSex = m_replayMgr->GetFileInfo().sex;
    return 1;
}

void CReplayFileMgr::SetFileName(std::string_view name) { m_fileName = name.substr(0, kFileNameMaxSize); }

std::string CReplayFileMgr::MakeRecordingPath() const {
    std::string base =
        m_useFileName != 0 ? SanitiseReplayName(platform::GetServices().codePage, m_fileName) : "";
    // The extension is added again below, so "duel" and "duel.mrf" give the same path. A name that
    // is only the extension becomes empty and falls back to the time.
    if (platform::EndsWithIgnoringAsciiCase(base, kExtension)) base.resize(base.size() - kExtension.size());
    if (base.empty()) {
        const auto now = platform::BreakDownLocalTime(platform::GetClock().UnixTime());
        if (!now) return "";
        base = MakeReplayTimeName(*now);
    }
    platform::FileSystem& files = platform::GetFileSystem();
    std::string path = FolderPath(base + std::string(kExtension));
    // Without the repeat check the path may name an existing file.
    if (m_checkRepeat == 0) return path;
    // If duel.mrf exists, duel_1.mrf is tried, then duel_2.mrf. An empty path is returned once the
    // name with 9999 is taken too.
    for (int number = 1; files.Exists(path); ++number) {
        if (number > kMaxRepeatNumber) return "";
        path = FolderPath(base + "_" + std::to_string(number) + std::string(kExtension));
    }
    return path;
}

std::string SanitiseReplayName(uint32_t codePage, std::string_view name) {
    std::string kept;
    for (size_t offset = 0; offset < name.size();) {
        // Steps by whole characters, because in some double-byte code pages a second byte can
        // equal a backslash; only single-byte characters are tested for removal.
        const size_t next = platform::NextCharOffset(codePage, name, offset);
        const bool singleByte = next - offset == 1;
        if (!singleByte || !IsRemovedByte(static_cast<uint8_t>(name[offset]))) {
            kept.append(name.substr(offset, next - offset));
        }
        offset = next;
    }
    // Must follow the byte removal, which can create new pairs: ".:." becomes ".." and then
    // nothing.
    kept = RemoveDoubleDots(std::move(kept));
    if (kept.size() <= kReplayNameMaxSize) return kept;
    size_t end = 0;
    while (end < kept.size()) {
        const size_t next = platform::NextCharOffset(codePage, kept, end);
        // A character that would cross the limit is dropped whole, so the result can be shorter
        // than the limit but never ends in half a character.
        if (next > kReplayNameMaxSize) break;
        end = next;
    }
    kept.resize(end);
    return kept;
}

std::string MakeReplayTimeName(const platform::LocalDateTime& time) {
    char name[64];
    // Zero padding keeps the fields at fixed width, so names sort by time: 9:05:03 ends in
    // "_090503".
    std::snprintf(name, sizeof name, "%04d%02d%02d_%02d%02d%02d", static_cast<int>(time.year),
                  static_cast<int>(time.month), static_cast<int>(time.day), static_cast<int>(time.hour),
                  static_cast<int>(time.minute), static_cast<int>(time.second));
    return name;
}

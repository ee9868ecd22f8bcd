#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LocalTime.h"

class CReplayMgr;

// The folder of the replay files, below the client folder.
inline constexpr const char* kReplayFolder = "Replay";

// The replay files: the list of files in "Replay", the selected entry, and
// the name of a new recording.
class CReplayFileMgr {
public:
    static CReplayFileMgr& GetInstance();

    // The recorder that opened files are loaded into (the game's by default).
    void SetReplayMgr(CReplayMgr* replayMgr) { m_replayMgr = replayMgr; }

    // Lists the ".mrf" files of "Replay", sorted by name; the selection is cleared.
    void RefreshFileList();
    const std::vector<std::string>& GetFileList() const { return m_fileList; }
    // False for a negative index or an empty list; otherwise selects
    // min(index, count - 1).
    bool SelectEntry(int32_t index);
    // -1 when nothing is selected.
    int32_t GetSelectedEntry() const { return m_selected; }
    // Loads the selected entry, a name from the listing, into the recorder:
    // 1 on success, 0 otherwise with the reason in GetLastError(). The
    // viewer's account id and sex come from the file.
    int32_t OpenReplayFile();
    const std::string& GetLastError() const { return m_lastError; }

    // The name the user gave the next recording (at most 259 bytes kept).
    void SetFileName(std::string_view name);
    const std::string& GetFileName() const { return m_fileName; }
    // The path of a new recording: "Replay\" + the user's name cleaned of
    // anything that could leave the folder (with the naming flag on and a
    // name left), else the local time as "%04d%02d%02d_%02d%02d%02d"; then
    // ".mrf". With the repeat check on, "_1", "_2" ... go before ".mrf" until
    // the name is free. Empty when no free name is found.
    std::string MakeRecordingPath() const;

    // Use the user's name for the next recording.
    uint8_t m_useFileName = 0;
    // Never overwrite an existing file with a new recording.
    uint8_t m_checkRepeat = 0;
    // The recording player of the opened file.
    int32_t m_viewerAccountId = 0;
    int32_t m_viewerSex = 0;

private:
    CReplayFileMgr();

    CReplayMgr* m_replayMgr = nullptr;
    std::vector<std::string> m_fileList;
    int32_t m_selected = -1;
    std::string m_fileName;
    std::string m_lastError;
};

// The longest replay name a user may give, in bytes.
inline constexpr size_t kReplayNameMaxSize = 80;
// A user's replay name that stays a single file name inside "Replay": path
// separators, "..", control characters and the characters a file name
// cannot hold removed, cut to kReplayNameMaxSize bytes at a character
// boundary. Double-byte characters of the code page stay whole.
std::string SanitiseReplayName(uint32_t codePage, std::string_view name);
// "%04d%02d%02d_%02d%02d%02d" of the time.
std::string MakeReplayTimeName(const platform::LocalDateTime& time);

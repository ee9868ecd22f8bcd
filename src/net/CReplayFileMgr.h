#pragma once

#include <string>
#include <string_view>

// The replay files. Stand-in: it keeps the file name that the command line
// names; the connection and replay subsystem adds the reading and writing.
class CReplayFileMgr {
public:
    static CReplayFileMgr& GetInstance() {
        static CReplayFileMgr instance;
        return instance;
    }

    void SetFileName(std::string_view name) { m_fileName = name; }
    const std::string& GetFileName() const { return m_fileName; }

private:
    CReplayFileMgr() = default;
    std::string m_fileName;
};

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/CPacketLengthTable.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "platform/PosixFileSystem.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace replaytest {

// Ids of the small length table the recorder tests use.
inline constexpr uint16_t kFixedId = 0x0073;
inline constexpr uint16_t kVariableId = 0x00D7;
inline constexpr uint16_t kPublicChatId = 0x008D;
inline constexpr uint16_t kUnknownId = 0x0999;

inline std::vector<uint8_t> Packet(uint16_t id, size_t length, uint8_t fill = 0x5A) {
    std::vector<uint8_t> bytes(length, fill);
    bytes[0] = static_cast<uint8_t>(id);
    bytes[1] = static_cast<uint8_t>(id >> 8);
    return bytes;
}

// A client folder on disk, a manual clock and a recorder reset to its
// start-up state with a small length table and snapshot sources of its own.
class ReplayTest : public ::testing::Test {
protected:
    ReplayTest() : m_services(MakeServices()) {
        Replay().Reset();
        Replay().SetPacketLengthTable(&m_table);
        Replay().SetSnapshotSources({});
        CReplayFileMgr& files = CReplayFileMgr::GetInstance();
        files.SetReplayMgr(&Replay());
        files.m_useFileName = 0;
        files.m_checkRepeat = 0;
        files.SetFileName("");
    }
    ~ReplayTest() override { Replay().Reset(); }

    static CReplayMgr& Replay() { return CReplayMgr::GetInstance(); }

    platform::Services MakeServices() {
        platform::Services services;
        services.clock = &m_clock;
        services.files = &m_files;
        return services;
    }

    // Starts a recording with the given options; the test fails when it cannot.
    void StartRecording(std::vector<uint8_t> options = {}) {
        Replay().SetRecordOptions(options.data(), options.size());
        ASSERT_TRUE(Replay().StartRecording());
    }

    // The one replay file in the folder.
    std::string OnlyReplayFile() {
        CReplayFileMgr& files = CReplayFileMgr::GetInstance();
        files.RefreshFileList();
        EXPECT_EQ(files.GetFileList().size(), 1u);
        return files.GetFileList().empty() ? "" : files.GetFileList()[0];
    }

    std::vector<uint8_t> ReadReplayBytes(const std::string& name) {
        std::vector<uint8_t> bytes;
        platform::ReadWholeFile(m_files, std::string(kReplayFolder) + "\\" + name, kReplayMaxFileSize, bytes);
        return bytes;
    }

    CPacketLengthTable m_table{{{kFixedId, 11, false, true},
                                {kVariableId, 17, true, true},
                                {kPublicChatId, 8, true, true},
                                {0x0131, 86, false, true}}};
    testkit::TempFolder m_folder;
    platform::PosixFileSystem m_files{m_folder.Path()};
    testkit::ManualClock m_clock{10'000'000, 5000};
    testkit::ScopedServices m_services;
};

}  // namespace replaytest

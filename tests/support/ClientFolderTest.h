#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"
#include "support/DiskFiles.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace testkit {

// A fixture for code that reads the client folder: a temp client folder as
// the file system, a manual clock, recorded message boxes and an empty
// archive set, all installed for the length of the test.
class ClientFolderTest : public ::testing::Test {
protected:
    // Writes a file below the client folder's "data" folder.
    void WriteDataFile(const std::string& relative, const std::string& content) {
        WriteDiskFile(m_client.File("data/" + relative), content);
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.ShownBoxes()) texts.push_back(box.text);
        return texts;
    }

    TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    ManualClock m_clock;
    RecordingMessageBoxes m_boxes;
    ScopedServices m_services{
        platform::Services{.clock = &m_clock, .messageBoxes = &m_boxes, .files = &m_files}};
    ScopedArchiveSet m_archives;
};

}  // namespace testkit

#pragma once

#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "platform/MemorySettingsStore.h"
#include "platform/MessageBoxes.h"
#include "platform/PosixFileSystem.h"
#include "platform/RandomSource.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace fuzz {

// Message boxes that answer their default button and only count, so that a
// long run does not keep every text.
class CountingMessageBoxes final : public platform::MessageBoxes {
public:
    int Show(std::string_view /*text*/, std::string_view /*title*/, uint32_t style,
             uint32_t /*textCodePage*/) override {
        ++m_count;
        return platform::MessageBoxDefaultAnswer(style);
    }
    long Count() const { return m_count; }

private:
    long m_count = 0;
};

// What every target runs in: a temporary client folder as the file system, a
// manual clock, counting message boxes and an in-memory registry, installed
// for the lifetime of the object. One exists at a time.
class FuzzEnvironment {
public:
    FuzzEnvironment();
    ~FuzzEnvironment();

    FuzzEnvironment(const FuzzEnvironment&) = delete;
    FuzzEnvironment& operator=(const FuzzEnvironment&) = delete;

    const std::string& Folder() const { return m_folder.Path(); }
    long BoxCount() const { return m_boxes.Count(); }

private:
    platform::Services MakeServices();

    testkit::TempFolder m_folder;
    platform::PosixFileSystem m_files{m_folder.Path()};
    testkit::ManualClock m_clock;
    CountingMessageBoxes m_boxes;
    platform::MemorySettingsStore m_settings;
    // Windows that an answer opens measure their texts.
    testkit::FakeTextRasterizer m_text;
    // Windows that pick a picture at random draw from the generator the
    // client uses, the same sequence each run.
    platform::CRuntimeRandom m_random;
    testkit::ScopedServices m_services;
};

}  // namespace fuzz

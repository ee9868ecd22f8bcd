/*
 * Checks how the setup settings are read from the registry and seeded into it, and how pending
 * updates in the client folder are applied. The fixture swaps in a memory registry and a recording
 * process launcher, so a test writes keys or files, calls the function and then looks at the
 * global settings, the disk and the started programs. ReadSetupSettings fills state that outlives
 * a test, which is why the fixture resets it on both sides. The update tests work on real files in
 * temporary folders, including symbolic links that must not lead a move or a delete outside.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "3dlib/ClientOptions.h"
#include "app/ClientInfoConfig.h"
#include "app/SetupSettings.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "support/ClientFolderTest.h"
#include "support/RecordingProcessLauncher.h"

namespace {

using platform::RegistryRoot;

class SetupSettingsTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override { ResetSetupSettings(); }
    void TearDown() override {
        ResetSetupSettings();
        // Reading the settings also writes the global client options (the trilinear filter), so
        // these go back to their defaults too, or the next test would start with this one's value.
        GetClientOptions() = ClientOptions{};
    }

    // With both keys present under LocalMachine the read gives 1 even if they hold no values. A
    // failed ASSERT here leaves only this helper; the test itself runs on with the failure
    // recorded.
    void CreateKeys() {
        ASSERT_TRUE(m_settings.CreateKey(RegistryRoot::LocalMachine, kSetupProgramKey));
        ASSERT_TRUE(m_settings.CreateKey(RegistryRoot::LocalMachine, kProductRegistryKey));
    }
    // Stores raw bytes of any length, so a test can give a value that is shorter or longer than
    // its place, which SetDword cannot.
    void SetValue(const char* name, std::vector<uint8_t> bytes) {
        ASSERT_TRUE(m_settings.SetValue(RegistryRoot::LocalMachine, kProductRegistryKey, name,
                                        {platform::REG_BINARY, std::move(bytes)}));
    }
    void SetDword(const char* name, uint32_t value) {
        ASSERT_TRUE(
            platform::WriteDword(m_settings, RegistryRoot::LocalMachine, kProductRegistryKey, name, value));
    }

    void WriteClientFile(const std::string& relative, const std::string& content) {
        testkit::WriteDiskFile(m_client.File(relative), content);
    }
    // Uses lstat, so a link counts as existing even when its target is gone, and folders are found
    // as well as files.
    bool ClientFileExists(const std::string& relative) const {
        struct stat info {};
        return lstat(m_client.File(relative).c_str(), &info) == 0;
    }
    std::string ReadClientFile(const std::string& relative) const {
        return testkit::ReadDiskFile(m_client.File(relative));
    }

    platform::MemorySettingsStore m_settings;
    testkit::RecordingProcessLauncher m_processes;
    // Holds pointers to the two members above, so it must stay declared after them: members are
    // destroyed in reverse order, and the services are then withdrawn before the objects they
    // point to.
    testkit::ScopedServices m_moreServices{
        platform::Services{.settings = &m_settings, .processes = &m_processes}};
};

TEST_F(SetupSettingsTest, MissingKeysGiveZero) {
    EXPECT_EQ(ReadSetupSettings(), 0);
    ASSERT_TRUE(m_settings.CreateKey(RegistryRoot::LocalMachine, kSetupProgramKey));
    EXPECT_EQ(ReadSetupSettings(), 0);
    // The product key under the wrong root does not count: with only the setup key under
    // LocalMachine the read still gives 0.
    ASSERT_TRUE(m_settings.CreateKey(RegistryRoot::CurrentUser, kProductRegistryKey));
    EXPECT_EQ(ReadSetupSettings(), 0);
}

TEST_F(SetupSettingsTest, ProductKeyWithoutValuesGivesTheDefaults) {
    CreateKeys();
    EXPECT_EQ(ReadSetupSettings(), 1);
    const SetupSettings& settings = GetSetupSettings();
    EXPECT_EQ(settings.sound.soundMode, 0);
    EXPECT_EQ(settings.sound.speakerType, 0);
    EXPECT_EQ(settings.sound.numSampleType, 2);
    EXPECT_EQ(settings.providerName, "");
    EXPECT_EQ(settings.showTipsAtStartup, 1);
    EXPECT_EQ(settings.trilinearFilter, 0);
    EXPECT_EQ(settings.guidDevice, (std::array<uint8_t, kGuidSize>{}));
}

TEST_F(SetupSettingsTest, ReadsEachValueIntoItsPlaceWithItsSize) {
    CreateKeys();
    SetDword("ISVOODOO", 1);
    // Any stored number but 0 or 1 shows whether the flag is normalised: 7 must read back as 1.
    SetDword("SHOWTIPSATSTARTUP", 7);
    SetDword("TRILINEARFILTER", 1);
    SetDword("SOUNDMODE", 2);
    // The default is 2, so a stored 0 proves that the value was really read.
    SetDword("NUMSAMPLETYPE", 0);
    ASSERT_TRUE(platform::WriteString(m_settings, RegistryRoot::LocalMachine, kProductRegistryKey,
                                      "DEVICENAME", "Primary Display"));
    ASSERT_TRUE(platform::WriteString(m_settings, RegistryRoot::LocalMachine, kProductRegistryKey,
                                      "PROVIDERNAME", "Stereo"));
    std::vector<uint8_t> guid(16);
    // Bytes 1 to 16, so the checks on places 0 and 15 catch a copy that is shifted or cut short.
    for (size_t i = 0; i < guid.size(); ++i) guid[i] = static_cast<uint8_t>(i + 1);
    SetValue("GUIDDEVICE", guid);
    // Larger than its 16-byte place: the read fails and the default stays.
    SetValue("GUIDDRIVER", std::vector<uint8_t>(17, 0xFF));
    // A two-byte value fills the low bytes.
    SetValue("SPEAKERTYPE", {0x34, 0x12});

    EXPECT_EQ(ReadSetupSettings(), 1);
    const SetupSettings& settings = GetSetupSettings();
    EXPECT_EQ(settings.isVoodoo, 1);
    EXPECT_EQ(settings.showTipsAtStartup, 1);
    EXPECT_EQ(settings.trilinearFilter, 1);
    EXPECT_EQ(GetClientOptions().trilinearFilter, 1);
    EXPECT_EQ(settings.deviceName, "Primary Display");
    EXPECT_EQ(settings.guidDevice[0], 1);
    EXPECT_EQ(settings.guidDevice[15], 16);
    // All zero, so not even the first 16 of the 17 bytes of 0xFF were copied.
    EXPECT_EQ(settings.guidDriver, (std::array<uint8_t, kGuidSize>{}));
    EXPECT_EQ(settings.sound.soundMode, 2);
    // The bytes 0x34, 0x12 are read low byte first, giving 0x1234; the upper two bytes keep the
    // zeros of the default.
    EXPECT_EQ(settings.sound.speakerType, 0x1234);
    EXPECT_EQ(settings.sound.numSampleType, 0);
    EXPECT_EQ(settings.providerName, "Stereo");
}

TEST_F(SetupSettingsTest, DeviceNameWithoutTerminatorIsCut) {
    CreateKeys();
    // Fills the whole place with no closing zero. The last byte is given up for the terminator, so
    // the name comes back one character shorter.
    SetValue("DEVICENAME", std::vector<uint8_t>(kDeviceNameSize, 'd'));
    EXPECT_EQ(ReadSetupSettings(), 1);
    EXPECT_EQ(GetSetupSettings().deviceName, std::string(kDeviceNameSize - 1, 'd'));
}

TEST_F(SetupSettingsTest, SeedingMakesTheSettingsReadableWithSoundOnAndKeepsExistingValues) {
    ASSERT_EQ(ReadSetupSettings(), 0);
    EXPECT_TRUE(SeedSetupSettings());
    EXPECT_EQ(ReadSetupSettings(), 1);
    // A missing value would read as 0, so the 1 comes from the seeding.
    EXPECT_EQ(GetSetupSettings().sound.soundMode, 1);
    EXPECT_EQ(GetSetupSettings().isVoodoo, 0);
    EXPECT_EQ(GetSetupSettings().sound.numSampleType, 2);

    // Differs from the seeded 1, so a second seeding that overwrote existing values would show.
    SetDword("SOUNDMODE", 0);
    EXPECT_TRUE(SeedSetupSettings());
    EXPECT_EQ(ReadSetupSettings(), 1);
    EXPECT_EQ(GetSetupSettings().sound.soundMode, 0);
}

TEST_F(SetupSettingsTest, AiPatchNeedsBothFolders) {
    WriteClientFile("AI_patch/new.lua", "new");
    EXPECT_FALSE(ApplyAiPatch());
    EXPECT_EQ(ReadClientFile("AI_patch/new.lua"), "new");
    EXPECT_FALSE(ClientFileExists("AI"));
}

TEST_F(SetupSettingsTest, AiPatchSwapsTheFoldersAndDeletesTheOldBackup) {
    WriteClientFile("AI/old.lua", "old");
    WriteClientFile("AI_patch/new.lua", "new");
    WriteClientFile("AI_backup/older.lua", "older");
    EXPECT_TRUE(ApplyAiPatch());
    EXPECT_EQ(ReadClientFile("AI/new.lua"), "new");
    EXPECT_EQ(ReadClientFile("AI_backup/old.lua"), "old");
    // The old backup is replaced, not merged with the new one: AI becomes AI_backup and AI_patch
    // becomes AI.
    EXPECT_FALSE(ClientFileExists("AI_backup/older.lua"));
    EXPECT_FALSE(ClientFileExists("AI_patch"));
}

TEST_F(SetupSettingsTest, DeletingTheBackupDoesNotFollowLinksInsideIt) {
    testkit::TempFolder outside;
    testkit::WriteDiskFile(outside.File("keep.txt"), "keep");
    WriteClientFile("AI/old.lua", "old");
    WriteClientFile("AI_patch/new.lua", "new");
    WriteClientFile("AI_backup/older.lua", "older");
    // A recursive delete that followed this link would remove keep.txt in the other folder; only
    // the link itself may go.
    ASSERT_EQ(symlink(outside.Path().c_str(), m_client.File("AI_backup/link").c_str()), 0);
    EXPECT_TRUE(ApplyAiPatch());
    EXPECT_EQ(testkit::ReadDiskFile(outside.File("keep.txt")), "keep");
    EXPECT_EQ(ReadClientFile("AI/new.lua"), "new");
}

TEST_F(SetupSettingsTest, AiPatchLeavesSymbolicLinksAlone) {
    for (const char* linkName : {"AI", "AI_patch", "AI_backup"}) {
        SCOPED_TRACE(linkName);
        // Each pass gets its own client folder and file system, so links and files of one pass
        // cannot affect the next.
        testkit::TempFolder client;
        platform::PosixFileSystem files(client.Path());
        testkit::ScopedServices useClient(platform::Services{.files = &files});
        testkit::TempFolder outside;
        testkit::WriteDiskFile(outside.File("target.lua"), "outside");
        for (const char* folder : {"AI", "AI_patch", "AI_backup"}) {
            // Each file holds the name of its folder, so a move shows in the content: AI_patch
            // moved to AI would make AI/f.lua read "AI_patch".
            if (std::string(folder) != linkName)
                testkit::WriteDiskFile(client.File(std::string(folder) + "/f.lua"), folder);
        }
        ASSERT_EQ(symlink(outside.Path().c_str(), client.File(linkName).c_str()), 0);

        EXPECT_FALSE(ApplyAiPatch());
        EXPECT_EQ(testkit::ReadDiskFile(outside.File("target.lua")), "outside");
        for (const char* folder : {"AI", "AI_patch", "AI_backup"}) {
            if (std::string(folder) != linkName) {
                EXPECT_EQ(testkit::ReadDiskFile(client.File(std::string(folder) + "/f.lua")), folder);
            }
        }
    }
}

TEST_F(SetupSettingsTest, LauncherPatchFilesAreReportedOnceAndNeitherMovedNorRun) {
    WriteClientFile("PatchClient/launcher.mvup", "update");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ApplyLauncherPatchFiles());
    EXPECT_FALSE(ApplyLauncherPatchFiles());
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_THAT(report, testing::HasSubstr("package manager"));
    // The first and last match are at the same place, so the text occurs once although the
    // function ran twice. The check above rules out the case where both searches find nothing.
    EXPECT_EQ(report.find("package manager"), report.rfind("package manager"));
    EXPECT_EQ(ReadClientFile("PatchClient/launcher.mvup"), "update");
    EXPECT_FALSE(ClientFileExists("PatchClient/launcher"));
    EXPECT_TRUE(m_processes.StartedPrograms().empty());
}

TEST_F(SetupSettingsTest, PendingUpdatesNeverReplaceOrStartTheLauncher) {
    WriteClientFile("launcher", "current");
    WriteClientFile("launcher.new", "next");
    WriteClientFile("PatchClient/launcher.mvup", "update");
    WriteClientFile("AI/old.lua", "old");
    WriteClientFile("AI_patch/new.lua", "new");
    testing::internal::CaptureStderr();
    // The result is false although the AI folders are swapped in the same call, so it does not
    // tell whether the scripts changed.
    EXPECT_FALSE(ApplyPendingUpdates("launcher", "launcher.new"));
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_THAT(report, testing::HasSubstr("launcher.new"));
    EXPECT_EQ(ReadClientFile("launcher"), "current");
    EXPECT_EQ(ReadClientFile("launcher.new"), "next");
    EXPECT_TRUE(m_processes.StartedPrograms().empty());
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    // The script swap still happens.
    EXPECT_EQ(ReadClientFile("AI/new.lua"), "new");
}

// An empty client folder is the normal start: no update, and not a single character on stderr.
TEST_F(SetupSettingsTest, NoPendingUpdatesReportNothing) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ApplyPendingUpdates("launcher", "launcher.new"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

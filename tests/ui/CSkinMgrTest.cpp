#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "ui/CSkinMgr.h"

namespace {

class CSkinMgrTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_client.File("skin/Dark"));
        std::filesystem::create_directories(m_client.File("skin/Blue"));
        testkit::WriteDiskFile(m_client.File("skin/Paper.zip"), "zip");
        testkit::WriteDiskFile(m_client.File("skin/Plain"), "a file, not a skin folder");
    }
    void TearDown() override {
        Skins().SetCurSkinName(kDefaultSkinName);
        Skins().Refresh();
    }

    static CSkinMgr& Skins() { return CSkinMgr::GetInstance(); }

    std::string SelectedAfterRefresh(const std::string& wanted) {
        Skins().SetCurSkinName(wanted);
        Skins().Refresh();
        return Skins().GetCurSkinName();
    }
};

TEST_F(CSkinMgrTest, RefreshSelectsTheSkinFolderOfTheWantedName) {
    EXPECT_EQ(SelectedAfterRefresh("Dark"), "Dark");
    EXPECT_EQ(SelectedAfterRefresh("Blue"), "Blue");
    // No folder of that name: the basic skin.
    for (const char* wanted : {"Missing", "Plain", "Paper", "Paper.zip", "<Basic Skin>"}) {
        EXPECT_EQ(SelectedAfterRefresh(wanted), "<Basic Skin>") << wanted;
        EXPECT_EQ(Skins().GetWantedSkinName(), wanted);
    }
}

TEST_F(CSkinMgrTest, WithoutASkinFolderNoSkinIsSelected) {
    std::filesystem::remove_all(m_client.File("skin"));
    EXPECT_EQ(SelectedAfterRefresh("Dark"), "<Basic Skin>");
}

}  // namespace

// The sample folder's tips and the pictures of the tip box, the tip of the
// day, the command list and the chat-ban log, read back through the
// client's own loaders: the tip script loads without a box and every tip it
// can show has a page, the tip-of-the-day file holds tips, every picture
// these windows name is there in the size the window gives it, the buttons
// carry readable captions, and the message table has the windows' texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CTipBoxMgr.h"
#include "data/TipOfTheDayStore.h"
#include "resource/CBitmapRes.h"
#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleClientFolder.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "tools/sample_client/GeneratedSampleFiles.h"

namespace {

using sample_data::GeneratedFile;

int TipCaptionPixels(const CBitmapRes& picture) {
    int count = 0;
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        for (int32_t x = 0; x < picture.GetWidth(); ++x) {
            const uint32_t rgb = picture.GetPixel(x, y) & 0xFFFFFF;
            if (rgb == (sample_data::kCaptionLight & 0xFFFFFF) ||
                rgb == (sample_data::kCaptionDark & 0xFFFFFF))
                ++count;
        }
    }
    return count;
}

// A picture and the largest size the window gives it.
struct TipPicture {
    const char* name;
    int32_t maxWidth;
    int32_t maxHeight;
};

class SampleTipFilesTest : public testkit::ClientFolderTest {
protected:
    // The generated file `path` written into the test's client folder.
    void Install(const std::string& path) {
        const GeneratedFile* file = sample_test::FindGeneratedFile(path);
        ASSERT_NE(file, nullptr) << path;
        testkit::WriteDiskFile(m_client.File(path), file->bytes);
    }
};

TEST_F(SampleTipFilesTest, TheTipScriptLoadsAndEveryTipItCanShowHasAPage) {
    ASSERT_NO_FATAL_FAILURE(Install("System/tipbox.lub"));
    ASSERT_TRUE(CTipBoxMgr::CreateInstance());
    CTipBoxMgr& tips = *CTipBoxMgr::GetInstance();
    EXPECT_TRUE(tips.LoadScript());
    EXPECT_TRUE(BoxTexts().empty());
    const std::vector<int32_t> listed = tips.SearchTips("");
    ASSERT_GE(listed.size(), 3u);
    bool randomCandidate = false;
    for (int32_t id : listed) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(tips.GetTip(id).pages.empty());
        randomCandidate = randomCandidate || id < CTipBoxMgr::kFirstUnlistedId;
    }
    EXPECT_TRUE(randomCandidate);
    // The banker's tip names a picture of the interface folder that is there.
    const TipEntry& banker = tips.GetTip(1);
    EXPECT_EQ(banker.pictureName, "유저인터페이스\\tipbox\\tip_banker");
    EXPECT_EQ(banker.cell, 5);
    EXPECT_EQ(banker.scale, 100);
    EXPECT_NE(sample_test::LoadInterfacePicture("tipbox/tip_banker.bmp"), nullptr);
    EXPECT_EQ(tips.SearchTips("deposit"), std::vector<int32_t>{1});
    CTipBoxMgr::DestroyInstance();
}

TEST_F(SampleTipFilesTest, TheTipOfTheDayFileHoldsTips) {
    const GeneratedFile* file = sample_test::FindGeneratedFile("tipOfTheday.txt");
    ASSERT_NE(file, nullptr);
    const std::vector<TipOfTheDayStore::Tip> tips = TipOfTheDayStore::ParseTips(file->bytes);
    ASSERT_GE(tips.size(), 3u);
    for (const TipOfTheDayStore::Tip& tip : tips) {
        std::string text;
        for (const std::string& line : tip) text += line;
        EXPECT_FALSE(text.empty());
    }
}

TEST_F(SampleTipFilesTest, EveryPictureTheWindowsNameIsThereAndFits) {
    const TipPicture pictures[] = {
        // The tip box (480 x 365): backs below the title bar, the picture
        // panel (239 wide), the bottom bar from y 337.
        {"tipbox/TipboxBG.bmp", 480, 320},
        {"tipbox/bg_tipbox.bmp", 239, 320},
        {"tipbox/btnbar_bottom.bmp", 480, 28},
        {"tipbox/img_noImage.bmp", 239, 320},
        {"tipbox/img_loading.bmp", 239, 320},
        {"tipbox/img_NoSearchResults.bmp", 239, 320},
        {"tipbox/btn_searchbar_normal.bmp", 32, 20},
        {"tipbox/btn_searchbar_over.bmp", 32, 20},
        {"tipbox/btn_searchbar_press.bmp", 32, 20},
        {"tipbox/btn_close_normal.bmp", 65, 24},
        {"tipbox/btn_close_over.bmp", 65, 24},
        {"tipbox/btn_close_press.bmp", 65, 24},
        {"tipbox/checkBox_check.bmp", 12, 12},
        {"tipbox/checkBox.bmp", 12, 12},
        {"tipbox/bt_arrowL_on.bmp", 18, 18},
        {"tipbox/bt_arrowL_off.bmp", 18, 18},
        {"tipbox/bt_arrowR_on.bmp", 18, 18},
        {"tipbox/bt_arrowR_off.bmp", 18, 18},
        {"tipbox/ico_effect1.bmp", 32, 32},
        {"tipbox/ico_effect2.bmp", 32, 32},
        {"tipbox/ico_effect6.bmp", 16, 16},
        // The tip of the day's buttons and check box.
        {"btn_back.bmp", 45, 24},
        {"btn_back_a.bmp", 45, 24},
        {"btn_back_b.bmp", 45, 24},
        {"btn_next.bmp", 45, 24},
        {"btn_close.bmp", 45, 24},
        {"checkbox_1.bmp", 12, 12},
        {"checkbox_0.bmp", 12, 12},
        {"basic_interface/itemwin_left.bmp", 20, 8},
        {"basic_interface/itemwin_right.bmp", 20, 8},
        // The command list's tabs (20 x 89) and lamps, the chat-ban log's
        // command button and corners.
        {"basic_interface/tab_cmd_01.bmp", 20, 89},
        {"basic_interface/tab_cmd_02.bmp", 20, 89},
        {"basic_interface/grp_online.bmp", 20, 18},
        {"basic_interface/grp_offline.bmp", 20, 18},
        {"basic_interface/txtbox_btn_a.bmp", 40, 18},
        {"sysboxs_ld.bmp", 8, 8},
        {"sysboxs_rd.bmp", 8, 8},
    };
    for (const TipPicture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const std::unique_ptr<CBitmapRes> bitmap = sample_test::LoadInterfacePicture(picture.name);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_LE(bitmap->GetWidth(), picture.maxWidth);
        EXPECT_LE(bitmap->GetHeight(), picture.maxHeight);
    }
    // The two tabs differ: the chosen one is drawn dark.
    EXPECT_NE(sample_test::LoadInterfacePicture("basic_interface/tab_cmd_01.bmp")->GetPixel(10, 10),
              sample_test::LoadInterfacePicture("basic_interface/tab_cmd_02.bmp")->GetPixel(10, 10));
}

TEST_F(SampleTipFilesTest, TheButtonsAndPanelsCarryReadableCaptions) {
    for (const char* name : {"tipbox/btn_searchbar_normal.bmp", "btn_back.bmp", "tipbox/img_noImage.bmp",
                             "tipbox/img_NoSearchResults.bmp", "tipbox/tip_banker.bmp"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CBitmapRes> bitmap = sample_test::LoadInterfacePicture(name);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_GE(TipCaptionPixels(*bitmap), 10);
    }
    EXPECT_EQ(sample_data::LayOutCaption("Find", 28, 17).fits, true);
}

TEST_F(SampleTipFilesTest, TheMessageTableHasTheWindowsTexts) {
    const GeneratedFile* file = sample_test::FindGeneratedFile("data/msgStringTable.txt");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> texts;
    size_t start = 0;
    for (size_t end = file->bytes.find("#\r\n"); end != std::string::npos;
         end = file->bytes.find("#\r\n", start)) {
        texts.push_back(file->bytes.substr(start, end - start));
        start = end + 3;
    }
    ASSERT_GT(texts.size(), 3253u);
    for (const size_t id : {174u, 175u, 176u, 389u, 390u, 714u, 719u, 720u, 721u, 3238u, 3253u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(texts[id].empty());
    }
    EXPECT_EQ(texts[3238], "Tips");
}

}  // namespace

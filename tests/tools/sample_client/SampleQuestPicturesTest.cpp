// The sample folder's pictures of the quest book, the quest detail window and
// the stopwatch, read back through the client's bitmap loader: each picture
// these windows draw is there, fits the place the window gives it, and the
// stopwatch's buttons and the book's tabs carry readable captions.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/CBitmapRes.h"
#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleClientFolder.h"
#include "tools/sample_client/GeneratedSampleFiles.h"

namespace {

int QuestCaptionPixels(const CBitmapRes& picture, int32_t left, int32_t top, int32_t width, int32_t height) {
    int count = 0;
    for (int32_t y = top; y < top + height; ++y) {
        for (int32_t x = left; x < left + width; ++x) {
            const uint32_t rgb = picture.GetPixel(x, y) & 0xFFFFFF;
            if (rgb == (sample_data::kCaptionLight & 0xFFFFFF) || rgb == (sample_data::kCaptionDark & 0xFFFFFF))
                ++count;
        }
    }
    return count;
}

// A picture and the room the window gives it: backgrounds are exactly the
// window's size, the others at most the given size.
struct QuestPicture {
    const char* name;
    int32_t width;
    int32_t height;
    bool exact;
};

// The quest book is 381 x 466; its rows lie 46 apart from (38, 24) to x 368;
// the row boxes are 14 x 14 and 20 x 17, the tracker box 10 x 12 and the row
// icon sits left of the title at x 80; the scroll bar is 7 thick with arrows
// 3 long at x 1 and its thumb drawn in 4-pixel pieces. The detail window is
// 342 x 412; the reward frame holds an item icon 7 pixels in and takes the
// line's height. The stopwatch is 167 wide with a 34-pixel clock panel: its
// buttons sit at (83, 5), (109, 5), (135, 5) and the list buttons at (11, 19).
constexpr QuestPicture kQuestPictures[] = {
    {"renew_questui/bg_quest1.bmp", 381, 466, true},
    {"renew_questui/bg_quest2.bmp", 381, 466, true},
    {"renew_questui/bg_quest3.bmp", 381, 466, true},
    {"renew_questui/bg_questList.bmp", 330, 46, false},
    {"renew_questui/bg_questList_check.bmp", 330, 46, false},
    {"renew_questui/bg_questList_press.bmp", 330, 46, false},
    {"renew_questui/checkbox_on.bmp", 12, 12, false},
    {"renew_questui/checkbox_off.bmp", 12, 12, false},
    {"renew_questui/bt_check_on.bmp", 14, 14, false},
    {"renew_questui/bt_check_off.bmp", 14, 14, false},
    {"renew_questui/bt_lock_open.bmp", 20, 17, false},
    {"renew_questui/bt_lock.bmp", 20, 17, false},
    {"renew_questui/ico_nq.bmp", 34, 39, false},
    {"renew_questui/bt_scrollbar_arrow_upper.bmp", 6, 3, false},
    {"renew_questui/bt_scrollbar_arrow_down.bmp", 6, 3, false},
    {"renew_questui/bt_scrollBar_up.bmp", 7, 4, true},
    {"renew_questui/bt_scrollBar_down.bmp", 7, 4, true},
    {"renew_questui/bg_questSub.bmp", 342, 412, true},
    {"renew_questui/bg_questSub2.bmp", 342, 412, true},
    {"renew_questui/bg_quest01.bmp", 324, 138, false},
    {"renew_questui/bg_quest02.bmp", 208, 92, false},
    {"renew_questui/img_zovoza.bmp", 15, 17, false},
    {"renew_questui/img_line.bmp", 344, 8, false},
    {"renew_questui/img_questIocn.bmp", 45, 45, false},
    {"replay_interface/btn_start_a.bmp", 26, 29, false},
    {"replay_interface/btn_start_b.bmp", 26, 29, false},
    {"replay_interface/btn_stop_a.bmp", 26, 29, false},
    {"replay_interface/btn_stop_b.bmp", 26, 29, false},
    {"replay_interface/btn_save_a.bmp", 26, 29, false},
    {"replay_interface/btn_save_b.bmp", 26, 29, false},
    {"replay_interface/btn_setup_a.bmp", 26, 29, false},
    {"replay_interface/btn_setup_b.bmp", 26, 29, false},
    {"replay_interface/btn_close_a.bmp", 32, 29, false},
    {"replay_interface/btn_close_b.bmp", 32, 29, false},
    {"replay_interface/btn_ListOn_a.bmp", 72, 15, false},
    {"replay_interface/btn_ListOn_b.bmp", 72, 15, false},
    {"replay_interface/btn_ListOff_a.bmp", 72, 15, false},
    {"replay_interface/btn_ListOff_b.bmp", 72, 15, false},
};

TEST(SampleQuestPicturesTest, EveryPictureTheQuestWindowsAndTheStopwatchDrawFitsItsPlace) {
    for (const QuestPicture& expected : kQuestPictures) {
        const std::unique_ptr<CBitmapRes> picture = sample_test::LoadInterfacePicture(expected.name);
        ASSERT_NE(picture, nullptr) << expected.name;
        if (expected.exact) {
            EXPECT_EQ(picture->GetWidth(), expected.width) << expected.name;
            EXPECT_EQ(picture->GetHeight(), expected.height) << expected.name;
        } else {
            EXPECT_LE(picture->GetWidth(), expected.width) << expected.name;
            EXPECT_LE(picture->GetHeight(), expected.height) << expected.name;
        }
    }
}

TEST(SampleQuestPicturesTest, TheStopwatchButtonsCarryTheirCaptionInside) {
    for (const char* button :
         {"btn_start_", "btn_stop_", "btn_save_", "btn_setup_", "btn_close_", "btn_ListOn_", "btn_ListOff_"}) {
        for (const char* face : {"a", "b"}) {
            const std::string name = std::string("replay_interface/") + button + face + ".bmp";
            const std::unique_ptr<CBitmapRes> picture = sample_test::LoadInterfacePicture(name);
            ASSERT_NE(picture, nullptr) << name;
            const int32_t width = picture->GetWidth();
            const int32_t height = picture->GetHeight();
            const int inside = QuestCaptionPixels(*picture, 1, 1, width - 2, height - 2);
            EXPECT_GE(inside, 12) << name;
            EXPECT_EQ(QuestCaptionPixels(*picture, 0, 0, width, height), inside) << name;
        }
    }
}

// The book draws no tabs of its own: background k names the three tabs
// (29 wide, 114 high from y 17) and shows tab k - 1 in front, in a colour
// of its own.
TEST(SampleQuestPicturesTest, EachQuestBookBackgroundNamesTheTabsAndShowsItsOwnInFront) {
    std::vector<std::unique_ptr<CBitmapRes>> backs;
    for (int k = 1; k <= 3; ++k) {
        backs.push_back(sample_test::LoadInterfacePicture("renew_questui/bg_quest" + std::to_string(k) + ".bmp"));
        ASSERT_NE(backs.back(), nullptr) << k;
    }
    for (int tab = 0; tab < 3; ++tab) {
        const int32_t top = 17 + 114 * tab;
        for (const auto& back : backs) EXPECT_GE(QuestCaptionPixels(*back, 0, top, 29, 114), 10) << tab;
        // A point of the tab clear of its caption, near its top.
        const int32_t probeY = top + 10;
        const uint32_t front = backs[static_cast<size_t>(tab)]->GetPixel(14, probeY);
        for (int other = 0; other < 3; ++other) {
            if (other == tab) continue;
            EXPECT_NE(backs[static_cast<size_t>(other)]->GetPixel(14, probeY), front) << tab;
        }
    }
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/CAchievementMgr.h"
#include "support/DiskFiles.h"
#include "ui/windows/feature2/UIAchievementWnd.h"

namespace achievementwindowtest {

// The basic window fixture with an achievement manager loaded from a script
// that files these achievements (ids: category x 100 + n):
//   101 "A101" category 1 sub 0, UI type 1, two conditions, reward item 501
//   102 "A102" category 1 sub 0, UI type 0, one condition linked to 201
//   103 "A103" category 1 sub 1, no reward
//   201 "A201" category 2 sub 0, reward title 7
//   202 .. 206  category 2 subs 1 .. 5 (six sub-categories in all)
//   401 "A401" category 4 sub 1
class AchievementWindowTest : public basicwindowtest::BasicWindowTest {
protected:
    AchievementWindowTest() {
        testkit::WriteDiskFile(m_client.File("system/Achievement_list.lub"), Script());
        EXPECT_TRUE(CAchievementMgr::CreateInstance());
    }
    ~AchievementWindowTest() override {
        g_windowMgr.RemoveAllWindows();
        CAchievementMgr::DestroyInstance();
    }

    static std::string Script() {
        return "function main()\n"
               "  InsertAchieveInfo(101, 'A101', 'S101', 'D101', 10)\n"
               "  InsertAchieveResource(101, 'c1', 10, -1)\n"
               "  InsertAchieveResource(101, 'c2', 4, -1)\n"
               "  InsertAchieveUIType(101, 1, 'slime')\n"
               "  InsertAchieveRewardItem(101, 501)\n"
               "  InsertAchieveInfo(102, 'A102', 'S102', 'D102', 20)\n"
               "  InsertAchieveResource(102, 'go', 1, 201)\n"
               "  InsertAchieveUIType(102, 0, 'walk')\n"
               "  InsertAchieveInfo(103, 'A103', 'S103', 'D103', 30)\n"
               "  InsertAchieveInfo(201, 'A201', 'S201', 'D201', 5)\n"
               "  InsertAchieveRewardTitle(201, 7)\n"
               "  InsertAchieveInfo(401, 'A401', 'S401', 'D401', 5)\n"
               "  SetAchieveIDByTab(101, 1, 0)\n"
               "  SetAchieveIDByTab(102, 1, 0)\n"
               "  SetAchieveIDByTab(103, 1, 1)\n"
               "  SetAchieveIDByTab(201, 2, 0)\n"
               "  for n = 2, 6 do\n"
               "    InsertAchieveInfo(200 + n, 'A' .. (200 + n), 's', 'd', 1)\n"
               "    SetAchieveIDByTab(200 + n, 2, n - 1)\n"
               "  end\n"
               "  SetAchieveIDByTab(401, 4, 1)\n"
               "  return true, 'good'\n"
               "end\n";
    }

    // The server's state of an achievement.
    static void Report(int32_t id, uint8_t completed, int32_t time = 0, uint8_t rewardTaken = 0,
                       std::initializer_list<int32_t> progress = {}) {
        AchievementUpdate update;
        update.m_id = id;
        update.m_achieved = completed;
        update.m_state = rewardTaken;
        update.m_timeStamp = time;
        size_t k = 0;
        for (const int32_t value : progress) update.m_progress[k++] = value;
        GetClientState().UpdateAchievement(update);
    }

    static UIAchievementWnd* OpenAchievements() { return Open<UIAchievementWnd>(); }

    // "m<id>", as the numbered message table names its texts.
    static std::string M(int32_t id) { return "m" + std::to_string(id); }
    // A GDI colour as the recorded text draws show it.
    static std::string Colour(uint32_t r, uint32_t g, uint32_t b) {
        char text[8];
        std::snprintf(text, sizeof text, "%06X", r | g << 8 | b << 16);
        return text;
    }
};

}  // namespace achievementwindowtest

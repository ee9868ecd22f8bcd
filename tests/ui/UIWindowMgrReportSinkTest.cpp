/*
 * Checks that g_windowMgr is the installed report sink, queues reported chat lines and declines
 * error boxes when no mode runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ReportSink.h"
#include "ui/UIWindowMgr.h"

namespace {

TEST(UIWindowMgrReportSinkTest, TheClientsWindowManagerIsTheSinkOfTheLowerRooms) {
    EXPECT_EQ(GetReportSink(), static_cast<ReportSink*>(&g_windowMgr));
    // A window manager of its own (as a layout check makes) leaves the sink alone.
    { UIWindowMgr other; }
    // Asked again after the second manager was both built and destroyed, so neither step may touch
    // the sink.
    EXPECT_EQ(GetReportSink(), static_cast<ReportSink*>(&g_windowMgr));

    // Empties the queue first, so the single line counted below is the one reported here.
    g_windowMgr.TakePendingChatLines();
    ReportChatLine("Resource File Loading fail", 255);
    const std::vector<UIWindowMgr::PendingChatLine> lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Resource File Loading fail");
    EXPECT_EQ(lines[0].colour, 255u);
}

TEST(UIWindowMgrReportSinkTest, WithoutARunningModeAnErrorBoxIsLeftToTheModalBox) {
    bool firstTime = false;
    EXPECT_FALSE(g_windowMgr.TakeInGameErrorBox("Cannot find File : a.spr", firstTime));
    EXPECT_FALSE(firstTime);
}

}  // namespace

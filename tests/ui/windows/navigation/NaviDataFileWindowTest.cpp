/*
 * Checks how the navigation window turns text files in the Navigationdata folder into the target
 * list. Pressing the data-file button lists the files in m_fileList and opens a drop-down list;
 * picking a row, or calling LoadNaviDataFile with its index, reads that file. Good lines become
 * entries of m_navi.m_targetList and rows of the window's result list. The button has to be
 * pressed before a load, because the index refers to the list made by that press.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/DiskFiles.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UIComboBoxWnd.h"
#include "ui/windows/navigation/NaviWindowTestSupport.h"
#include "ui/windows/navigation/UINavigationV4Wnd.h"

namespace {

class NaviDataFileWindowTest : public navitest::NaviWindowTest {
protected:
    void WriteNaviData(const std::string& name, const std::string& content) {
        testkit::WriteDiskFile(m_client.File("Navigationdata/" + name), content);
    }
    // The target list as "map x y|text".
    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        // The map pointer is followed without a check, so this suits only lists in which every
        // target has a map. The tests that push an empty target ask for the count instead.
        for (const NAVI_TARGET& target : m_navi.m_targetList) {
            targets.push_back(std::string(target.map->GetName()) + " " + std::to_string(target.x) + " " +
                              std::to_string(target.y) + "|" + target.text);
        }
        return targets;
    }
};

TEST_F(NaviDataFileWindowTest, WordsAreSplitAtBlanksTabsCommasAndLineFeeds) {
    EXPECT_EQ(UINavigationV4Wnd::SplitDataLine("grove,150/200,gate"),
              (std::vector<std::string>{"grove", "150/200", "gate"}));
    // Separators in a row count as one, so neither ",," nor the leading blank yields an empty
    // word.
    EXPECT_EQ(UINavigationV4Wnd::SplitDataLine(" grove \t 1/2  south,, gate\n"),
              (std::vector<std::string>{"grove", "1/2", "south", "gate"}));
    // A carriage return belongs to the word.
    EXPECT_EQ(UINavigationV4Wnd::SplitDataLine("grove 1/2 gate\r\n"),
              (std::vector<std::string>{"grove", "1/2", "gate\r"}));
    EXPECT_TRUE(UINavigationV4Wnd::SplitDataLine(" ,\t\n").empty());
}

// Through the window: the data-file button lists the file in the drop-down
// list; picking it loads its good lines, one group each, and records the
// list for a replay.
TEST_F(NaviDataFileWindowTest, APickedFileBecomesTheTargetList) {
    // Only the first, second and last lines are good. The others fail on an unknown map, a y of
    // 501, a missing y, a missing slash and a missing cell, and none of them stops the reading.
    WriteNaviData("trip.txt",
                  "grove 150/200 south gate\n"
                  "meadow,3/4\n"
                  "nowhere 1/1 lost\n"
                  "grove 150/501\n"
                  "grove 150/\n"
                  "grove 150\n"
                  "grove\n"
                  "meadow,7/8,well\n");
    navitest::ReplayRecordLog replay;
    auto* window = Open<UINavigationV4Wnd>();
    Press(*window, UINavigationV4Wnd::kIdDataFile);
    auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(window->m_fileList, (std::vector<std::string>{"trip.txt"}));
    // One file gives one row of 16 pixels.
    EXPECT_EQ(list->m_width, 160);
    EXPECT_EQ(list->m_height, 16);
    EXPECT_EQ(list->m_x, window->m_x + 272 - 165);
    EXPECT_EQ(list->m_y, window->m_y + 36);

    // Drops what opening the window and pressing the button recorded, so that records[0] is the
    // first record made by the choice.
    replay.records.clear();
    list->SendMsg(nullptr, UIComboBoxWnd::kMsgChoice, 0);
    // The text keeps a blank before each of its words, hence "| south gate"; a line without
    // further words has an empty text.
    EXPECT_EQ(Targets(), (std::vector<std::string>{"grove 150 200| south gate", "meadow 3 4|", "meadow 7 8| well"}));
    // A target without a text shows its map name instead, with no blank after the group.
    EXPECT_EQ(Rows(*window->m_resultList),
              (std::vector<std::string>{"0:[1] south gate", "0:[1]meadow", "0:[1] well"}));
    // The list (911) as a byte record of the window, then the load's own event.
    ASSERT_GE(replay.records.size(), 1u);
    const std::vector<uint8_t>& bytes = replay.records[0];
    ASSERT_GE(bytes.size(), 6u);
    // The number stands low byte first in bytes 2 and 3: 143 + 3 x 256 = 911.
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 911);
}

TEST_F(NaviDataFileWindowTest, AFileWithoutAGoodLineLeavesEmptyLists) {
    WriteNaviData("bad.txt", "nowhere 1/1\ngrove 600/1\n");
    navitest::ReplayRecordLog replay;
    auto* window = Open<UINavigationV4Wnd>();
    // A leftover target, to show that the load clears the list even when it adds nothing.
    m_navi.m_targetList.push_back({});
    Press(*window, UINavigationV4Wnd::kIdDataFile);
    replay.records.clear();
    // True means that the file was read, not that it held a good line.
    ASSERT_TRUE(window->LoadNaviDataFile(0));
    EXPECT_EQ(m_navi.GetTargetListCount(), 0);
    EXPECT_TRUE(window->m_resultList->m_items.empty());
    // An empty list must not be recorded as 911, though other records may appear.
    for (const std::vector<uint8_t>& record : replay.records) {
        ASSERT_GE(record.size(), 4u);
        EXPECT_NE(record[2] | record[3] << 8, 911);
    }
}

TEST_F(NaviDataFileWindowTest, BadIndexesAndVanishedFilesLoadNothing) {
    WriteNaviData("one.txt", "meadow 1/1\n");
    auto* window = Open<UINavigationV4Wnd>();
    Press(*window, UINavigationV4Wnd::kIdDataFile);
    ASSERT_EQ(window->m_fileList.size(), 1u);
    m_navi.m_targetList.push_back({});
    // With one file listed, 0 is the only valid index; -1 and 1 lie just outside it on either
    // side.
    EXPECT_FALSE(window->LoadNaviDataFile(-1));
    EXPECT_FALSE(window->LoadNaviDataFile(1));
    // The name stays in m_fileList after the file is gone, so the index is valid and it is the
    // opening that fails.
    std::filesystem::remove(m_client.File("Navigationdata/one.txt"));
    EXPECT_FALSE(window->LoadNaviDataFile(0));
    EXPECT_EQ(m_navi.GetTargetListCount(), 1);  // cleared only once the file is open
}

TEST_F(NaviDataFileWindowTest, TheListGrowsToTenRowsAndNoFileOpensNothing) {
    auto* window = Open<UINavigationV4Wnd>();
    Press(*window, UINavigationV4Wnd::kIdDataFile);
    EXPECT_EQ(g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId), nullptr);
    // The folder is read again at each press, so files written after the first press are found.
    for (int32_t i = 0; i < 11; ++i) WriteNaviData("f" + std::to_string(i) + ".txt", "meadow 1/1\n");
    WriteNaviData("notes.doc", "meadow 1/1\n");
    Press(*window, UINavigationV4Wnd::kIdDataFile);
    UIWindow* list = g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId);
    ASSERT_NE(list, nullptr);
    // The eleven .txt files are listed and notes.doc is not.
    EXPECT_EQ(window->m_fileList.size(), 11u);
    // The height stops at 10 rows x 16 = 160, while m_fileList keeps the eleventh file.
    EXPECT_EQ(list->m_height, 160);
}

// A line longer than 1023 bytes is read in pieces, each a line of its own.
TEST_F(NaviDataFileWindowTest, LongLinesAreReadInPiecesOf1023Bytes) {
    // "meadow 1/2 " takes 11 bytes, so the filler takes 1012 and the first piece ends exactly
    // before "grove". With any other length the cut would fall elsewhere and "grove 3/4" would not
    // start a piece.
    const std::string filler(1023 - std::string("meadow 1/2 ").size(), 'x');
    WriteNaviData("long.txt", "meadow 1/2 " + filler + "grove 3/4 tail\n");
    auto* window = Open<UINavigationV4Wnd>();
    Press(*window, UINavigationV4Wnd::kIdDataFile);
    ASSERT_TRUE(window->LoadNaviDataFile(0));
    EXPECT_EQ(Targets(), (std::vector<std::string>{"meadow 1 2| " + filler, "grove 3 4| tail"}));
}

}  // namespace

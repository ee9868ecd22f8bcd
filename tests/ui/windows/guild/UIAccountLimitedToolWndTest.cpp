/*
 * Drives the account limited tool through its cycle of search, add and delete, feeding it commands
 * and server answers as window messages. Results are read from its log, its fields and buttons,
 * and the packets at the fake server. Field 0 holds the name and fields 1 to 9 hold the item, then
 * month, day, hour and minute of the start and of the end. A search must be answered with a found
 * number before the other fields open, so most tests start from FoundTool. The time zone is pinned
 * to UTC, because the entered dates are read as local time.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/guild/UIAccountLimitedToolWnd.h"

namespace limitedtooltest {

using itemwndtest::ItemModeCall;
using windowtest::M;
using Bytes = std::vector<uint8_t>;
using Tool = UIAccountLimitedToolWnd;

// Local time is UTC for the length of a test.
class ScopedUtc {
public:
    // The old value is copied before setenv runs, because the text getenv returns may be
    // overwritten by a later change. The C library takes over the new zone at tzset.
    ScopedUtc() {
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // A variable that was not set before is removed again rather than set to an empty text, and
    // tzset makes the restored zone count for the tests that follow.
    ~ScopedUtc() {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from TZ set to an empty text.
    std::optional<std::string> m_old;
};

// Low byte first: 501, which is 0x1F5, becomes F5 01 00 00.
Bytes Le32(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

// The expected add packet: the id 0x0B48 and four 32-bit values, 2 + 4 * 4 = 18 bytes in the order
// of the parameters.
Bytes AddRequest(uint32_t found, uint32_t item, uint32_t start, uint32_t end) {
    Bytes packet = {0x48, 0x0B};
    for (const uint32_t value : {found, item, start, end}) {
        const Bytes bytes = Le32(value);
        packet.insert(packet.end(), bytes.begin(), bytes.end());
    }
    return packet;
}

class UIAccountLimitedToolWndTest : public itemwndtest::ItemWindowTest {
protected:
    UIAccountLimitedToolWndTest() {
        // The file has to exist before LoadMsgStringTable reads it. The ten places of message 3660
        // take the name, the item, and month, day, hour and minute for the start and then for the
        // end.
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{2519, "deleted %s"}, {3660, "%s %d %d/%d %d:%d %d/%d %d:%d"}}));
        LoadMsgStringTable();
    }

    static Tool* OpenTool() { return dynamic_cast<Tool*>(g_windowMgr.MakeWindow(Tool::kWindowId)); }
    static std::vector<std::string> Log(const Tool& tool) { return tool.GetLog()->m_items; }
    // Both flags must agree. A field with just one of them set is neither open nor locked and
    // fails either check.
    static bool IsOpen(const UIEditCtrl& field) { return field.m_fillOnly == 0 && field.m_readOnly == 0; }
    static bool IsLocked(const UIEditCtrl& field) { return field.m_fillOnly == 1 && field.m_readOnly == 1; }
    static bool Enabled(const Tool& tool, int32_t id) { return !tool.GetButton(id)->m_disabled; }
    // Fills fields 1 to 9 and leaves every field with its caret at the start
    // and nothing selected.
    static void FillEntry(Tool& tool, const std::array<const char*, 9>& values) {
        // The values start at field 1, since field 0 keeps the searched name: values[0] is the
        // item and values[8] the end minute.
        for (size_t i = 0; i < values.size(); ++i) tool.GetField(i + 1)->SetText(values[i]);
        // Clears any selection, so that a field found wholly selected afterwards was selected by
        // the tool.
        for (size_t i = 0; i < Tool::kFieldCount; ++i) {
            tool.GetField(i)->m_selAnchor = 0;
            tool.GetField(i)->m_caret = 0;
        }
    }
    // An empty field passes as well, because anchor, caret and length are all 0. Callers that need
    // a visible selection also check that the caret is above 0.
    static bool WhollySelected(const UIEditCtrl& field) {
        const char* text = const_cast<UIEditCtrl&>(field).GetText();
        return field.m_selAnchor == 0 && field.m_caret == static_cast<int32_t>(std::strlen(text));
    }
    // A tool whose search found 77 for "Alder".
    Tool* FoundTool() {
        Tool* tool = OpenTool();
        // ASSERT_NE can't be used in a function that returns a value, so the failure is recorded
        // here and null is returned for the caller to check.
        EXPECT_NE(tool, nullptr);
        if (tool == nullptr) return nullptr;
        // The name goes in before the answer, as the later log lines about adding and deleting
        // quote it.
        tool->GetField(Tool::kNameIndex)->SetText("Alder");
        tool->SendMsg(nullptr, Tool::kMsgAnswer, Tool::kReplyFound, 77);
        return tool;
    }

    // As a member it is set up before the constructor's body and restored after the destructor's,
    // so the whole test runs in UTC.
    ScopedUtc m_utc;
};

TEST_F(UIAccountLimitedToolWndTest, ANewToolSearchesOnly) {
    Tool* tool = OpenTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->m_width, 390);
    EXPECT_EQ(tool->m_height, 280);
    EXPECT_EQ(tool->m_x, (800 - 390) / 2);
    EXPECT_EQ(tool->m_y, (600 - 280) / 2);
    EXPECT_TRUE(IsOpen(*tool->GetField(0)));
    for (size_t i = 1; i < Tool::kFieldCount; ++i) EXPECT_TRUE(IsLocked(*tool->GetField(i))) << i;
    EXPECT_TRUE(Enabled(*tool, Tool::kSearchId));
    EXPECT_FALSE(Enabled(*tool, Tool::kAddId));
    EXPECT_FALSE(Enabled(*tool, Tool::kDeleteId));
    EXPECT_EQ(tool->m_defPushId, Tool::kAddId);
}

TEST_F(UIAccountLimitedToolWndTest, TheSearchSendsNamesUpTo49Bytes) {
    Tool* tool = OpenTool();
    ASSERT_NE(tool, nullptr);
    tool->SendMsg(nullptr, kWndMsgCommand, Tool::kSearchId);
    EXPECT_EQ(Log(*tool), std::vector<std::string>{M(2512)});

    // The field holds 24 characters; a longer name is checked all the same.
    tool->GetField(0)->m_maxLength = 60;
    const std::string longest(49, 'n');
    tool->GetField(0)->SetText(longest.c_str());
    tool->SendMsg(nullptr, kWndMsgCommand, Tool::kSearchId);
    Bytes expected = {0x53, 0x0B};
    // The name is sent with its closing zero and no padding: 2 + 49 + 1 = 52 bytes.
    expected.insert(expected.end(), longest.begin(), longest.end());
    expected.push_back(0);
    EXPECT_EQ(PacketsWithId(0x0B53), std::vector<Bytes>{expected});

    // Forgets the accepted search, so that the check below sees just the packet a 50 byte name
    // would cause.
    m_server.Peer().writes.clear();
    tool->GetField(0)->SetText(std::string(50, 'n').c_str());
    tool->SendMsg(nullptr, kWndMsgCommand, Tool::kSearchId);
    EXPECT_TRUE(PacketsWithId(0x0B53).empty());
    // The single line is the one from the empty name; the name that is too long adds no message.
    EXPECT_EQ(Log(*tool).size(), 1u);
}

// Input errors log one message, select the field and send nothing.
TEST_F(UIAccountLimitedToolWndTest, TheEntryIsCheckedFieldByField) {
    const struct {
        const char* what;
        std::array<const char*, 9> values;
        int32_t message;
        size_t field;
    } cases[] = {
        {"item 0", {"0", "12", "25", "10", "30", "1", "31", "23", "59"}, 2508, 1},
        {"item not a number", {"x", "12", "25", "10", "30", "1", "31", "23", "59"}, 2508, 1},
        {"start month 13", {"5", "13", "25", "10", "30", "1", "31", "23", "59"}, 2510, 2},
        {"start day 0", {"5", "12", "0", "10", "30", "1", "31", "23", "59"}, 2510, 3},
        {"start hour 24", {"5", "12", "25", "24", "30", "1", "31", "23", "59"}, 2510, 4},
        {"end minute 60", {"5", "12", "25", "10", "30", "1", "31", "23", "60"}, 2510, 9},
        {"start day empty", {"5", "12", "", "10", "30", "1", "31", "23", "59"}, 2509, 3},
        {"end minute empty", {"5", "12", "25", "10", "30", "1", "31", "23", ""}, 2509, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new tool, as the log is compared as a whole and would otherwise keep
        // the line of the case before.
        g_windowMgr.RemoveAllWindows();
        Tool* tool = FoundTool();
        ASSERT_NE(tool, nullptr);
        FillEntry(*tool, c.values);
        tool->SendMsg(nullptr, kWndMsgCommand, Tool::kAddId);
        EXPECT_EQ(Log(*tool), std::vector<std::string>{M(c.message)});
        EXPECT_TRUE(PacketsWithId(0x0B48).empty());
        for (size_t i = 0; i < Tool::kFieldCount; ++i) {
            const bool selected = WhollySelected(*tool->GetField(i)) && tool->GetField(i)->m_caret > 0;
            // Field n holds values[n - 1]. The two cases with an empty field expect no selection
            // anywhere, because an empty text has nothing to select.
            EXPECT_EQ(selected, i == c.field && c.values[c.field - 1][0] != '\0') << i;
        }
    }
}

// The dates are local dates of the current year (2023 for the test clock),
// in seconds since 1970; a day past the month's end rolls over.
TEST_F(UIAccountLimitedToolWndTest, AValidEntrySendsTheFoundNumberItemAndTimes) {
    // 1703500200 is 25 December 2023, 10:30 UTC. In the second case 31 November becomes 1
    // December, 1701388800. The end, 31 January 23:59 of the same year, lies before both starts,
    // and the entry is sent all the same.
    const struct {
        std::array<const char*, 9> values;
        Bytes expected;
    } cases[] = {
        {{"501", "12", "25", "10", "30", "1", "31", "23", "59"}, AddRequest(77, 501, 1703500200, 1675209540)},
        {{"2", "11", "31", "0", "0", "1", "31", "23", "59"}, AddRequest(77, 2, 1701388800, 1675209540)},
    };
    for (const auto& c : cases) {
        g_windowMgr.RemoveAllWindows();
        m_server.Peer().writes.clear();
        Tool* tool = FoundTool();
        ASSERT_NE(tool, nullptr);
        FillEntry(*tool, c.values);
        tool->SendMsg(nullptr, kWndMsgCommand, Tool::kAddId);
        EXPECT_EQ(PacketsWithId(0x0B48), std::vector<Bytes>{c.expected});
        EXPECT_TRUE(Log(*tool).empty());
    }
}

TEST_F(UIAccountLimitedToolWndTest, TheAnswersMoveTheToolThroughItsStates) {
    Tool* tool = FoundTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetFoundNumber()->GetText(), "77");
    EXPECT_TRUE(Enabled(*tool, Tool::kAddId));
    EXPECT_TRUE(Enabled(*tool, Tool::kDeleteId));
    for (size_t i = 0; i < Tool::kFieldCount; ++i) EXPECT_TRUE(IsOpen(*tool->GetField(i))) << i;

    FillEntry(*tool, {"501", "12", "25", "10", "30", "1", "31", "23", "59"});
    tool->SendMsg(nullptr, Tool::kMsgAnswer, Tool::kReplyAdded, 0);
    // The first line is message 3660 filled from the name and the nine fields, the second confirms
    // the add.
    EXPECT_EQ(Log(*tool), (std::vector<std::string>{"Alder 501 12/25 10:30 1/31 23:59", M(2515)}));
    for (size_t i = 1; i < Tool::kFieldCount; ++i) EXPECT_TRUE(IsLocked(*tool->GetField(i))) << i;
    EXPECT_TRUE(Enabled(*tool, Tool::kDeleteId));

    // A result other than 0 only logs a message here: the delete command below still sends number
    // 77.
    tool->SendMsg(nullptr, Tool::kMsgAnswer, Tool::kReplyDeleted, 1);
    EXPECT_EQ(Log(*tool).back(), M(2518));

    tool->SendMsg(nullptr, kWndMsgCommand, Tool::kDeleteId);
    EXPECT_EQ(PacketsWithId(0x0B4A), (std::vector<Bytes>{{0x4A, 0x0B, 77, 0, 0, 0}}));
    tool->SendMsg(nullptr, Tool::kMsgAnswer, Tool::kReplyDeleted, 0);
    // The line still names Alder, although the name field is empty right after the same answer.
    EXPECT_EQ(Log(*tool).back(), "deleted Alder");
    EXPECT_STREQ(tool->GetField(0)->GetText(), "");
    EXPECT_EQ(tool->GetFoundNumber()->GetText(), "");
    for (size_t i = 1; i < Tool::kFieldCount; ++i) {
        EXPECT_STREQ(tool->GetField(i)->GetText(), "") << i;
        EXPECT_TRUE(IsLocked(*tool->GetField(i))) << i;
    }
    EXPECT_FALSE(Enabled(*tool, Tool::kAddId));
    EXPECT_FALSE(Enabled(*tool, Tool::kDeleteId));
}

TEST_F(UIAccountLimitedToolWndTest, ARefusedAddDisablesAddAndDeleteAndOtherAnswersDoNothing) {
    for (const int32_t refusal : {1, 3}) {
        SCOPED_TRACE(refusal);
        g_windowMgr.RemoveAllWindows();
        Tool* tool = FoundTool();
        ASSERT_NE(tool, nullptr);
        // Result 2 of an add and the unknown answer kind 5 must leave log and buttons alone. They
        // come before the refusal, while Add is still enabled and a change would show.
        tool->SendMsg(nullptr, Tool::kMsgAnswer, Tool::kReplyAdded, 2);
        tool->SendMsg(nullptr, Tool::kMsgAnswer, 5, 0);
        EXPECT_TRUE(Log(*tool).empty());
        EXPECT_TRUE(Enabled(*tool, Tool::kAddId));
        tool->SendMsg(nullptr, Tool::kMsgAnswer, Tool::kReplyAdded, refusal);
        EXPECT_EQ(Log(*tool), std::vector<std::string>{M(2516)});
        EXPECT_FALSE(Enabled(*tool, Tool::kAddId));
        EXPECT_FALSE(Enabled(*tool, Tool::kDeleteId));
    }
}

TEST_F(UIAccountLimitedToolWndTest, TheCloseButtonAsksTheGameModeToClose) {
    RunInGame([&] {
        Tool* tool = OpenTool();
        ASSERT_NE(tool, nullptr);
        tool->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(Tool::kWindowId)) << "the server closes it";
        // The window is removed while the game mode still runs, since the button only asked for
        // the close and left it open.
        g_windowMgr.RemoveAllWindows();
    });
    EXPECT_EQ(Requests(), (std::vector<ItemModeCall>{{319, 0, 0, 0}}));
    EXPECT_EQ(PacketsWithId(0x0B51), (std::vector<Bytes>{{0x51, 0x0B}}));
}

}  // namespace limitedtooltest

/*
 * Runs small Lua scripts through CPrivateAirplaneMgr and checks what the manager stored, what its
 * script functions answered and which message box a failure showed. The script file has to be
 * written first, because CreateInstance reads it; the outcome is then taken from the instance or
 * from the recorded boxes. The manager is a single shared instance, so the fixture destroys it on
 * both sides of a test, and a test that succeeds in creating it more than once must destroy it in
 * between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/CPrivateAirplaneMgr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"

namespace {

// No manager before or after each test; the script is written by the test.
class CPrivateAirplaneMgrTest : public testkit::ClientFolderTest {
protected:
    CPrivateAirplaneMgrTest() { CPrivateAirplaneMgr::DestroyInstance(); }
    // This body runs before the base fixture is torn down, so the manager goes while the client
    // folder and the box recorder still exist.
    ~CPrivateAirplaneMgrTest() override { CPrivateAirplaneMgr::DestroyInstance(); }

    void WriteScript(const std::string& text) {
        testkit::WriteDiskFile(m_client.File("System/PrivateAirplane_Vantor.lub"), text);
    }
    // Creates the manager from `body` and a main that answers (true, "good").
    const CPrivateAirplaneMgr& Create(const std::string& body) {
        // The body sits at the top level of the chunk, so its Insert calls run before main is even
        // defined, let alone called.
        WriteScript(body + "\nfunction main() return true, 'good' end\n");
        // A failed creation prints the last box text, which carries the Lua error; the empty check
        // keeps back() off an empty vector.
        EXPECT_TRUE(CPrivateAirplaneMgr::CreateInstance()) << (BoxTexts().empty() ? "" : BoxTexts().back());
        return *CPrivateAirplaneMgr::GetInstance();
    }
    // The answer of one native call as "true|good" or "false|<error text>".
    std::string AnswerOf(const std::string& call) {
        // The script raises an error even when the native succeeds, because the box is the way its
        // two return values get out. Level 0 stops Lua from putting a file and line before the
        // text, so the box reads exactly "true|good".
        WriteScript("local ok, text = " + call + "\nerror(tostring(ok) .. '|' .. tostring(text), 0)\n");
        EXPECT_FALSE(CPrivateAirplaneMgr::CreateInstance());
        const std::vector<std::string> boxes = BoxTexts();
        return boxes.empty() ? std::string() : boxes.back();
    }
};

// Lookups expect the full name with its suffix, and the start and end lists are separate. The
// number 123 passes as a text, as Lua numbers convert to strings.
TEST_F(CPrivateAirplaneMgrTest, MapsAreStoredWithTheGatSuffix) {
    const CPrivateAirplaneMgr& manager =
        Create("InsertStartableMap('lowmarsh')\nInsertStartableMap(123)\nInsertEndableMap('tarrow')\n");
    EXPECT_TRUE(manager.IsStartableMap("lowmarsh.gat"));
    EXPECT_TRUE(manager.IsStartableMap("123.gat"));
    EXPECT_FALSE(manager.IsStartableMap("lowmarsh"));
    EXPECT_FALSE(manager.IsStartableMap("tarrow.gat"));
    EXPECT_TRUE(manager.IsEndableMap("tarrow.gat"));
    EXPECT_FALSE(manager.IsEndableMap("lowmarsh.gat"));
}

// Six calls leave five ids: the second 7200 merges with the first, and 12.9 is cut to 12, not
// rounded to 13.
TEST_F(CPrivateAirplaneMgrTest, NeedItemsComeBackAscendingWithoutDuplicates) {
    const CPrivateAirplaneMgr& manager = Create(
        "InsertNeedItem(7200, 'Ticket')\nInsertNeedItem(501, 'Potion')\nInsertNeedItem(7200, 'Ticket')\n"
        "InsertNeedItem(12.9, 'Cut')\nInsertNeedItem('Only a name')\nInsertNeedItem(1, 2, 3)\n");
    // One name alone stores 0; a number as last argument counts as a text
    // and the one before it is the id.
    const std::vector<int32_t> expected = {0, 2, 12, 501, 7200};
    // Fatal on a mismatch, since the loop indexes the expected ids by the manager's own count.
    ASSERT_EQ(manager.GetNeedItemCount(), static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < manager.GetNeedItemCount(); ++i)
        EXPECT_EQ(manager.GetNeedItem(i), expected[i]) << i;
    // An index outside 0 to 4 answers 0, which is also a stored id here, so only the count tells
    // the two apart.
    EXPECT_EQ(manager.GetNeedItem(-1), 0);
    EXPECT_EQ(manager.GetNeedItem(5), 0);
}

struct PrivateAirplaneMgrNativeCase {
    const char* call;
    const char* answer;
};

// A refusal is a pair of return values and not a Lua error, so the script can go on. The text says
// "1st" even when the second argument is the bad one, as in InsertNeedItem(501, true).
TEST_F(CPrivateAirplaneMgrTest, NativesRefuseWhatIsNotAText) {
    const PrivateAirplaneMgrNativeCase cases[] = {
        {"InsertStartableMap('lowmarsh')", "true|good"},
        {"InsertStartableMap({})", "false|[InsertStartableMap] argument 1st is must string"},
        {"InsertStartableMap()", "false|[InsertStartableMap] argument 1st is must string"},
        {"InsertEndableMap(nil)", "false|[InsertEndableMap] argument 1st is must string"},
        {"InsertNeedItem(501, 'Potion')", "true|good"},
        {"InsertNeedItem(501, true)", "false|[InsertNeedItem] argument 1st is must string"},
        {"InsertNeedItem()", "false|[InsertNeedItem] argument 1st is must string"},
    };
    for (const PrivateAirplaneMgrNativeCase& test : cases) EXPECT_EQ(AnswerOf(test.call), test.answer) << test.call;
}

struct PrivateAirplaneMgrScriptCase {
    const char* script;  // null: no file
    const char* box;     // the start of the one box; null: it loads
};

TEST_F(CPrivateAirplaneMgrTest, AFailedScriptLeavesNoManager) {
    const PrivateAirplaneMgrScriptCase cases[] = {
        {"function main() return true, 'good' end", nullptr},
        {"function main() return 1, 0 end", nullptr},
        {"function main() return false, 'no airship' end", "error : no airship"},
        {"function main() return nil, 5 end", "error : 5"},
        {"InsertStartableMap('lowmarsh')\nfunction main() return true end",
         "second return value is not string..."},
        {"function main() error('inside', 0) end", "inside"},
        {"function main( end", "System\\PrivateAirplane_Vantor.lub:1:"},
        {nullptr, "cannot open System\\PrivateAirplane_Vantor.lub"},
    };
    for (const PrivateAirplaneMgrScriptCase& test : cases) {
        // Clears the script of the previous round so that the null case really finds no file;
        // removing a file that is not there is no error.
        std::filesystem::remove(m_client.File("System/PrivateAirplane_Vantor.lub"));
        if (test.script != nullptr) WriteScript(test.script);
        // Boxes pile up over the whole loop, so each case is judged by the growth of the list.
        const size_t before = m_boxes.ShownBoxes().size();
        const std::string name = test.script ? test.script : "no file";
        EXPECT_EQ(CPrivateAirplaneMgr::CreateInstance(), test.box == nullptr) << name;
        EXPECT_EQ(CPrivateAirplaneMgr::GetInstance() != nullptr, test.box == nullptr) << name;
        // Without this, the round after a loading script would be refused because a manager
        // already exists.
        CPrivateAirplaneMgr::DestroyInstance();
        const auto& boxes = m_boxes.ShownBoxes();
        if (test.box == nullptr) {
            EXPECT_EQ(boxes.size(), before) << name;
            continue;
        }
        ASSERT_EQ(boxes.size(), before + 1) << name;
        EXPECT_EQ(boxes.back().title, "CPrivateAirplaneMgr");
        // rfind with position 0 matches only at the start, which leaves the rest of Lua's own
        // wording open.
        EXPECT_EQ(boxes.back().text.rfind(test.box, 0), 0u) << boxes.back().text;
    }
}

TEST_F(CPrivateAirplaneMgrTest, ASecondManagerIsRefused) {
    Create("");
    const CPrivateAirplaneMgr* first = CPrivateAirplaneMgr::GetInstance();
    EXPECT_FALSE(CPrivateAirplaneMgr::CreateInstance());
    EXPECT_EQ(CPrivateAirplaneMgr::GetInstance(), first);
}

}  // namespace

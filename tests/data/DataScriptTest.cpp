/*
 * Runs the same two tests on three managers that load a data script, reaching each through a row
 * of function objects. A test puts a script in the manager's place on disk, calls create, and
 * checks the answer and whether an instance exists; the table of good and bad scripts also checks
 * the message boxes. The managers are singletons that refuse a second creation, so a created one
 * must be destroyed before the next attempt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/CAchievementMgr.h"
#include "data/CCheckAttendanceMgr.h"
#include "data/CPetEvolutionMgr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"

namespace {

// The three managers that load a data script of their own.
struct ScriptedManager {
    // Serves both as the expected title of the message box and as the test name suffix, so it may
    // hold only letters, digits and underscores.
    const char* caption;
    const char* file;  // below the client folder
    std::function<bool()> create;
    std::function<bool()> exists;
    std::function<void()> destroy;
};

const ScriptedManager kManagers[] = {
    {"CPetEvolutionMgr", "system/PetEvolutionCln_van.lub", CPetEvolutionMgr::CreateInstance,
     [] { return CPetEvolutionMgr::GetInstance() != nullptr; }, CPetEvolutionMgr::DestroyInstance},
    {"CAchievementMgr", "system/Achievement_list.lub", CAchievementMgr::CreateInstance,
     [] { return CAchievementMgr::GetInstance() != nullptr; }, CAchievementMgr::DestroyInstance},
    {"CCheckAttendanceMgr", "System/CheckAttendance.lub", CCheckAttendanceMgr::CreateInstance,
     [] { return CCheckAttendanceMgr::GetInstance() != nullptr; }, CCheckAttendanceMgr::DestroyInstance},
};

// Without this GoogleTest would print the parameter as raw bytes.
void PrintTo(const ScriptedManager& manager, std::ostream* out) { *out << manager.caption; }

class DataScriptTest : public testkit::ClientFolderTest,
                       public ::testing::WithParamInterface<ScriptedManager> {
protected:
    // Runs even after a failed ASSERT, so no instance reaches the next test.
    void TearDown() override { GetParam().destroy(); }
    void WriteScript(const std::string& text) {
        testkit::WriteDiskFile(m_client.File(GetParam().file), text);
    }
};

TEST_P(DataScriptTest, MainMustAnswerTrueAndATextOrTheManagerIsNotMade) {
    const struct {
        const char* what;
        const char* script;  // null: no file
        bool created;
        // Fragments are enough, because Lua puts the chunk name and line in front of its own
        // messages.
        const char* boxText;  // a part of the box's text; null: no box
    } cases[] = {
        {"good", "function main() return true, 'good' end", true, nullptr},
        {"a number counts as a text", "function main() return 1, 5 end", true, nullptr},
        {"no file", nullptr, false, "cannot open "},
        {"syntax error", "function main( return true, 'x' end", false, "expected near"},
        {"error while running", "error('broken chunk')", false, "broken chunk"},
        {"no main", "x = 1", false, "attempt to call a nil value"},
        {"main raises", "function main() error('inside main') end", false, "inside main"},
        {"no second result", "function main() return true end", false,
         "second return value is not string..."},
        {"false first result", "function main() return false, 'bad data' end", false, "error : bad data"},
        {"nil first result", "function main() return nil, 'nil data' end", false, "error : nil data"},
    };
    const ScriptedManager& manager = GetParam();
    for (const auto& c : cases) {
        const size_t before = m_boxes.ShownBoxes().size();
        // Otherwise the "no file" case would find the previous case's script. Removing an absent
        // file is no error.
        std::filesystem::remove(m_client.File(manager.file));
        if (c.script != nullptr) WriteScript(c.script);
        EXPECT_EQ(manager.create(), c.created) << c.what;
        EXPECT_EQ(manager.exists(), c.created) << c.what;
        if (c.boxText == nullptr) {
            EXPECT_EQ(m_boxes.ShownBoxes().size(), before) << c.what;
        } else {
            // An ASSERT, because back() below needs a box to be there.
            ASSERT_EQ(m_boxes.ShownBoxes().size(), before + 1) << c.what;
            const auto& box = m_boxes.ShownBoxes().back();
            EXPECT_EQ(box.title, manager.caption) << c.what;
            EXPECT_NE(box.text.find(c.boxText), std::string::npos) << c.what << ": " << box.text;
        }
        // Otherwise the next create would be refused because of this instance, whatever its script
        // says.
        manager.destroy();
    }
}

TEST_P(DataScriptTest, ASecondCreationFailsAndKeepsTheFirstManager) {
    WriteScript("function main() return true, 'good' end");
    ASSERT_TRUE(GetParam().create());
    // The script is still good, so the existing instance is the only reason left for the refusal.
    EXPECT_FALSE(GetParam().create());
    EXPECT_TRUE(GetParam().exists());
}

INSTANTIATE_TEST_SUITE_P(Managers, DataScriptTest, ::testing::ValuesIn(kManagers),
                         [](const auto& param) { return std::string(param.param.caption); });

}  // namespace

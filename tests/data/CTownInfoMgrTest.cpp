/*
 * Loads map markers from a Lua script, or adds them directly, and reads them back by map name and
 * index. Each marker joins the list of its map in call order, and its kind number picks the icon
 * path. An index past the last marker gives an entry of kind -1, which tells a reader to stop.
 * Refused scripts and arguments are observed through the message boxes that the fixture collects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/CTownInfoMgr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"

namespace {

// The manager, created, with its script written by each test.
class CTownInfoMgrTest : public testkit::ClientFolderTest {
protected:
    // Markers live in the instance and pile up over the loads of one test, so every test starts
    // with its own.
    CTownInfoMgrTest() {
        CTownInfoMgr::DestroyInstance();
        EXPECT_TRUE(CTownInfoMgr::CreateInstance());
    }
    ~CTownInfoMgrTest() override { CTownInfoMgr::DestroyInstance(); }

    void WriteScript(const std::string& text) {
        testkit::WriteDiskFile(m_client.File("System/Towninfo.lub"), text);
    }
    void Load(const std::string& body) {
        WriteScript(body + "\nfunction main() return true, 'good' end\n");
        ASSERT_TRUE(Manager().LoadScript()) << (BoxTexts().empty() ? "" : BoxTexts().back());
    }
    std::string AnswerOf(const std::string& call) {
        // The error raised here carries the native's answer into the box. The load counts as
        // failed, yet an accepted marker stays.
        WriteScript("local ok, text = " + call + "\nerror(tostring(ok) .. '|' .. tostring(text), 0)\n");
        EXPECT_FALSE(Manager().LoadScript());
        const std::vector<std::string> boxes = BoxTexts();
        return boxes.empty() ? std::string() : boxes.back();
    }

    static CTownInfoMgr& Manager() { return *CTownInfoMgr::GetInstance(); }
};

void ExpectEntry(const TownInfoEntry& entry, int32_t kind, const std::string& name, int32_t x, int32_t y,
                 const std::string& icon) {
    EXPECT_EQ(entry.kind, kind);
    EXPECT_EQ(entry.name, name);
    EXPECT_EQ(entry.x, x);
    EXPECT_EQ(entry.y, y);
    EXPECT_EQ(entry.icon, icon);
}

TEST_F(CTownInfoMgrTest, MarkersComeBackInCallOrderUntilAnEmptyEntry) {
    Load(
        "AddTownInfo('lowmarsh', 'Tool Shop', 134, 221.9, 0)\n"
        "AddTownInfo('lowmarsh', 'Warp', 150, 40, 8)\n"
        "AddTownInfo('tarrow', 'Inn', 10, 20, 5)\n");
    ExpectEntry(Manager().GetTownInfo("lowmarsh", 0), 0, "Tool Shop", 134, 221,
                "유저인터페이스\\Information\\Store.bmp");
    ExpectEntry(Manager().GetTownInfo("lowmarsh.gat", 1), 8, "Warp", 150, 40,
                "유저인터페이스\\Information\\warp.bmp");
    // Two markers exist, so index 2 gives the end entry, with -1 for kind and both coordinates. An
    // unknown or empty map name gives the same.
    ExpectEntry(Manager().GetTownInfo("lowmarsh.rsw", 2), -1, "", -1, -1, "");
    // The map name is cut at its first dot, so tarrow.x.y finds tarrow; cutting at the last would
    // look for tarrow.x.
    ExpectEntry(Manager().GetTownInfo("tarrow.x.y", 0), 5, "Inn", 10, 20,
                "유저인터페이스\\Information\\Inn.bmp");
    ExpectEntry(Manager().GetTownInfo("elmir", 0), -1, "", -1, -1, "");
    ExpectEntry(Manager().GetTownInfo("", 0), -1, "", -1, -1, "");
}

TEST_F(CTownInfoMgrTest, EveryKindHasItsIcon) {
    const std::vector<std::string> icons = {
        "유저인터페이스\\Information\\Store.bmp",      "유저인터페이스\\Information\\Weaponshop.bmp",
        "유저인터페이스\\Information\\ArmorShops.bmp", "유저인터페이스\\Information\\Smithy.bmp",
        "유저인터페이스\\Information\\Guide.bmp",      "유저인터페이스\\Information\\Inn.bmp",
        "유저인터페이스\\Information\\ruvez.bmp",      "유저인터페이스\\Information\\style.bmp",
        "유저인터페이스\\Information\\warp.bmp",       "유저인터페이스\\minimap\\Quest.bmp",
    };
    for (int32_t kind = 0; kind < CTownInfoMgr::kKindCount; ++kind) {
        // Kinds are added in order from 0, so kind and index are the same number here. The list
        // above needs one icon per kind, or the subscript would run past its end.
        Manager().AddTownInfo("all", "m", kind, kind, kind);
        EXPECT_EQ(Manager().GetTownInfo("all", static_cast<uint32_t>(kind)).icon,
                  icons[static_cast<size_t>(kind)]);
    }
}

TEST_F(CTownInfoMgrTest, KindsWithoutAnIconAreNotAdded) {
    // Kinds with an icon run from 0 to 9. Both 10 and -1 are dropped without leaving a gap, so the
    // third call becomes index 0 and index 1 is already the end.
    Manager().AddTownInfo("lowmarsh", "Odd", 1, 1, 10);
    Manager().AddTownInfo("lowmarsh", "Negative", 1, 1, -1);
    Manager().AddTownInfo("lowmarsh", "Guide", 1, 1, 4);
    EXPECT_EQ(Manager().GetTownInfo("lowmarsh", 0).name, "Guide");
    EXPECT_TRUE(Manager().GetTownInfo("lowmarsh", 1).icon.empty());
}

struct TownInfoMgrNativeCase {
    const char* call;
    const char* answer;
};

TEST_F(CTownInfoMgrTest, TheNativeChecksItsArgumentsFromTheLast) {
    // In the call with four arguments, 0, 2, 1 and 'Shop' are matched from the back to kind, y, x
    // and name, and only the map is missing. Lua takes numbers as strings and numeric strings as
    // numbers, so the last call stores a marker named 8 of kind 3 for map 7.
    const TownInfoMgrNativeCase cases[] = {
        {"AddTownInfo('lowmarsh', 'Shop', 1, 2, 0)", "true|good"},
        {"AddTownInfo('lowmarsh', 'Shop', 1, 2, 'zero')", "false|5th argment is must number"},
        {"AddTownInfo('lowmarsh', 'Shop', 1, nil, 0)", "false|4th argment is must number"},
        {"AddTownInfo('lowmarsh', 'Shop', {}, 2, 0)", "false|3th argment is must number"},
        {"AddTownInfo('lowmarsh', false, 1, 2, 0)", "false|2nd argment is must string"},
        {"AddTownInfo(nil, 'Shop', 1, 2, 0)", "false|1st argment is must string"},
        {"AddTownInfo('Shop', 1, 2, 0)", "false|1st argment is must string"},
        {"AddTownInfo(7, 8, '1', '2', '3')", "true|good"},
    };
    for (const TownInfoMgrNativeCase& test : cases) EXPECT_EQ(AnswerOf(test.call), test.answer) << test.call;
    EXPECT_EQ(Manager().GetTownInfo("lowmarsh", 0).name, "Shop");
    EXPECT_EQ(Manager().GetTownInfo("lowmarsh", 1).icon, "");
    ExpectEntry(Manager().GetTownInfo("7", 0), 3, "8", 1, 2, "유저인터페이스\\Information\\Smithy.bmp");
}

struct TownInfoMgrScriptCase {
    const char* script;  // null: no file
    const char* box;     // the start of the one box; null: it loads
};

TEST_F(CTownInfoMgrTest, ScriptFailuresShowOneBoxAndKeepEarlierMarkers) {
    // The last script adds its marker and then fails. The load reports the failure but does not
    // take the marker back, which the check after the loop relies on.
    const TownInfoMgrScriptCase cases[] = {
        {"function main() return true, 'good' end", nullptr},
        {"function main() return false, 'bad town' end", "error found :bad town"},
        {"function main() return true, nil end", "second return value is not string..."},
        {"function main() error('inside', 0) end", "inside"},
        {nullptr, "cannot open System/Towninfo.lub"},
        {"AddTownInfo('kept', 'Shop', 1, 2, 0)\nerror('stop', 0)", "stop"},
    };
    for (const TownInfoMgrScriptCase& test : cases) {
        // Without this, the case that has no script would load the one before it.
        std::filesystem::remove(m_client.File("System/Towninfo.lub"));
        if (test.script != nullptr) WriteScript(test.script);
        const size_t before = m_boxes.ShownBoxes().size();
        const std::string name = test.script ? test.script : "no file";
        EXPECT_EQ(Manager().LoadScript(), test.box == nullptr) << name;
        const auto& boxes = m_boxes.ShownBoxes();
        if (test.box == nullptr) {
            EXPECT_EQ(boxes.size(), before) << name;
            continue;
        }
        ASSERT_EQ(boxes.size(), before + 1) << name;
        EXPECT_EQ(boxes.back().title, "CTownInfoMgr");
        EXPECT_EQ(boxes.back().text.rfind(test.box, 0), 0u) << boxes.back().text;
    }
    EXPECT_EQ(Manager().GetTownInfo("kept", 0).name, "Shop");
}

}  // namespace

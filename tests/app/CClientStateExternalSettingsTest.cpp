/*
 * Checks how the client state picks its external settings script and copies level caps, aura ids
 * and a race flag out of it. The tests write Lua scripts that answer two query functions, call
 * LoadExternalSettings, and compare the members and the message boxes that result. Generated
 * values follow the position of a key or script in the tables below, so a wrong value shows which
 * entry was read in its place. Reset must come before a case sets its service, server type or
 * flavour, because it replaces the client state's values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"

namespace {

// The order is part of the test: SettingsSource numbers the keys by position, and the test of the
// table order lists the members in the same sequence. BaseLevel gets 100 and JobLevelDoram, the
// fourteenth, gets 113.
const char* const kLevelKeys[] = {
    "BaseLevel",       "BaseLevel3rd",        "BaseLevelExtend2", "BaseLevelUpperJob", "BaseLevelHomun",
    "JobLevelNovice",  "JobLevelSuperNovice", "JobLevelBase",     "JobLevel2nd",       "JobLevel3rd",
    "JobLevelExtend2", "JobLevelUpperJob",    "BaseLevelDoram",   "JobLevelDoram",
};
// These nine keys get 200 to 208. Their order must match the first nine slots of m_levelAuraIds.
const char* const kAura99Keys[] = {
    "Default99LvAura",  "Default99LvAura_sub", "Baby99LvAura",
    "Baby99LvAura_sub", "SecondHigh99LvAura",  "SecondHigh99LvAura_sub",
    "Homun99LvAura",    "Homun99LvAura_sub",   "Boss99LvAura_sub",
};
// The numbering runs on from the table above, so these eight keys get 209 to 216 and fill the aura
// slots 9 to 16.
const char* const kAuraMaxKeys[] = {
    "Default150LvAura", "Default150LvAura_sub", "Default160LvAura", "Default160LvAura_sub",
    "HomunMaxLvAura",   "HomunMaxLvAura_sub",   "Default185LvAura", "Default185LvAura_sub",
};

// A script's position plus one is the number it answers in the selection test, which leaves 0 free
// to mean that no script was loaded.
const char* const kEveryScript[] = {
    "Lua Files\\service_korea\\ExternalSettings_kr",
    "Lua Files\\service_korea\\ExternalSettings_kr_qm",
    "Lua Files\\service_korea\\ExternalSettings_kr_van",
    "Lua Files\\service_korea\\ExternalSettings_kr_van_qm",
    "Lua Files\\service_korea\\ExternalSettings_kr_indoor",
    "Lua Files\\service_usa\\ExternalSettings_usa",
    "Lua Files\\service_usa\\ExternalSettings_usa_van",
    "Lua Files\\service_japan\\ExternalSettings_jp",
    "Lua Files\\service_japan\\ExternalSettings_jp_van",
    "Lua Files\\service_china\\ExternalSettings_ch",
    "Lua Files\\service_china\\ExternalSettings_ch_van",
    "Lua Files\\service_taiwan\\ExternalSettings_tw",
    "Lua Files\\service_taiwan\\ExternalSettings_tw_van",
    "Lua Files\\service_thailand\\ExternalSettings_th",
    "Lua Files\\service_thailand\\ExternalSettings_th_van",
    "Lua Files\\service_indonesia\\ExternalSettings_id",
    "Lua Files\\service_indonesia\\ExternalSettings_id_van",
    "Lua Files\\service_philippine\\ExternalSettings_ph",
    "Lua Files\\service_philippine\\ExternalSettings_ph_van",
    "Lua Files\\service_brazil\\ExternalSettings_br",
    "Lua Files\\service_brazil\\ExternalSettings_br_van",
    "Lua Files\\service_vietnam\\ExternalSettings_vn",
    "Lua Files\\service_vietnam\\ExternalSettings_vn_van",
    "Lua Files\\service_france\\ExternalSettings_fr",
    "Lua Files\\service_france\\ExternalSettings_fr_van",
};

// A client folder, a fresh client state and a main script state owned by
// the test.
class CClientStateExternalSettingsTest : public testkit::ClientFolderTest {
protected:
    // Shares Reset with the tests, so the first case of a loop starts from the same state as the
    // later ones.
    CClientStateExternalSettingsTest() { Reset(); }
    // Detaches the fixture's bridge before the reset, so the global client state does not keep its
    // address once the fixture is gone.
    ~CClientStateExternalSettingsTest() override {
        State().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    // A fresh client state on a fresh script state.
    void Reset() {
        // Only the fixture's own bridge is detached here. The reset then never meets a pointer to
        // an object that the client state does not own.
        if (GetClientState().m_luaState == &m_bridge) GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        // Drops the query functions of the case before. Without this, a case that loads no script
        // would still get answers: after the French script, number 24, it would read 24 where 0 is
        // expected.
        m_bridge.Init();
        State().m_luaState = &m_bridge;
    }

    CClientState& State() { return GetClientState(); }

    void WriteScript(const std::string& name, const std::string& source) {
        // The name keeps its backslashes in the tables, while the file path needs forward slashes
        // to make real folders.
        std::string path = "LuaFiles514/" + name + ".lua";
        std::replace(path.begin(), path.end(), '\\', '/');
        WriteDataFile(path, source);
    }

    // A settings script whose tables hold every key except `missing`; the
    // level keys get 100 + their index, the aura keys 200 + theirs.
    static std::string SettingsSource(const std::set<std::string>& missing, const char* doram = "true") {
        // The doram text is pasted in as Lua source, so it has to be a Lua value such as true or
        // false.
        std::string source =
            "Values = { MaxLevelTable = {}, Level99AuraTable = {}, MaxLevelAuraTable = {}, "
            "MakeableRace = { Doram = " +
            std::string(doram) + " } }\n";
        int index = 0;
        for (const char* key : kLevelKeys) {
            if (!missing.contains(key)) {
                source +=
                    "Values.MaxLevelTable." + std::string(key) + " = " + std::to_string(100 + index) + "\n";
            }
            // A missing key still uses up its number, so the other keys keep their values: without
            // BaseLevel3rd, BaseLevelExtend2 is still 102.
            ++index;
        }
        // The count restarts for the auras and then runs through both aura loops without another
        // restart, which gives 200 to 216. The missing set is not consulted here, so aura keys are
        // always present.
        index = 0;
        for (const char* key : kAura99Keys) {
            source +=
                "Values.Level99AuraTable." + std::string(key) + " = " + std::to_string(200 + index++) + "\n";
        }
        for (const char* key : kAuraMaxKeys) {
            source +=
                "Values.MaxLevelAuraTable." + std::string(key) + " = " + std::to_string(200 + index++) + "\n";
        }
        // An unknown table or key is answered with -1, a successful read of a missing value and
        // not a script error. The flag function answers true only for a stored true, so a missing
        // flag reads as false.
        source +=
            "function GetTableIntValueForC(t, k) local tb = Values[t] if tb == nil or tb[k] == nil then "
            "return -1 end return tb[k] end\n"
            "function GetTableBoolValueForC(t, k) return Values[t] ~= nil and Values[t][k] == true end\n";
        return source;
    }

    // Counts by caption, which for a failed call is the name of the Lua function.
    size_t BoxesTitled(const std::string& title) {
        return static_cast<size_t>(std::count_if(m_boxes.ShownBoxes().begin(), m_boxes.ShownBoxes().end(),
                                                 [&](const auto& box) { return box.title == title; }));
    }

    // Counts by text, which tells reports of missing values apart from the bridge's reports of
    // failed calls.
    size_t SettingsErrorBoxes() {
        const std::vector<std::string> texts = BoxTexts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), "Error ExternSettings Value"));
    }

    CLuaBridge m_bridge;
};

// For service 0, server type 1 takes the van script, or its qm form when the flavour contains
// QmVantor anywhere. Type 2 takes the indoor script, type 0 the qm script for a flavour such as
// Dev and the plain one for an empty flavour, and type 5 the plain one. The other listed services
// take their van script for type 1 and the plain one for the other types tried. Services 8, 16 and
// 20 have none.
TEST_F(CClientStateExternalSettingsTest, ScriptIsChosenByServiceServerTypeAndFlavour) {
    // Each script answers its own number for every level key.
    for (size_t i = 0; i < std::size(kEveryScript); ++i) {
        WriteScript(kEveryScript[i], "function GetTableIntValueForC(t, k) return " + std::to_string(i + 1) +
                                         " end\nfunction GetTableBoolValueForC(t, k) return true end\n");
    }
    const struct {
        int32_t service;
        int32_t server;
        const char* flavour;
        const char* script;  // null: none
    } cases[] = {
        {0, 1, "QmVantor", "Lua Files\\service_korea\\ExternalSettings_kr_van_qm"},
        {0, 1, "xQmVantorx", "Lua Files\\service_korea\\ExternalSettings_kr_van_qm"},
        {0, 1, "Dev", "Lua Files\\service_korea\\ExternalSettings_kr_van"},
        {0, 2, "Dev", "Lua Files\\service_korea\\ExternalSettings_kr_indoor"},
        {0, 0, "Dev", "Lua Files\\service_korea\\ExternalSettings_kr_qm"},
        {0, 0, "", "Lua Files\\service_korea\\ExternalSettings_kr"},
        {0, 5, "Dev", "Lua Files\\service_korea\\ExternalSettings_kr"},
        {1, 1, "", "Lua Files\\service_usa\\ExternalSettings_usa_van"},
        {1, 0, "", "Lua Files\\service_usa\\ExternalSettings_usa"},
        {2, 2, "", "Lua Files\\service_japan\\ExternalSettings_jp"},
        {3, 1, "", "Lua Files\\service_china\\ExternalSettings_ch_van"},
        {4, 0, "", "Lua Files\\service_taiwan\\ExternalSettings_tw"},
        {5, 1, "", "Lua Files\\service_thailand\\ExternalSettings_th_van"},
        {6, 0, "", "Lua Files\\service_indonesia\\ExternalSettings_id"},
        {7, 1, "", "Lua Files\\service_philippine\\ExternalSettings_ph_van"},
        {12, 0, "", "Lua Files\\service_brazil\\ExternalSettings_br"},
        {15, 1, "", "Lua Files\\service_vietnam\\ExternalSettings_vn_van"},
        {18, 3, "", "Lua Files\\service_france\\ExternalSettings_fr"},
        {8, 0, "", nullptr},
        {16, 1, "", nullptr},
        {20, 0, "", nullptr},
    };
    for (const auto& item : cases) {
        Reset();
        CClientState& state = State();
        state.m_serviceType = item.service;
        state.m_serverType = item.server;
        state.m_launchFlavour = item.flavour;
        state.LoadExternalSettings();

        // Stays 0 for the services without a script, the value a fresh client state holds in these
        // members.
        int32_t expected = 0;
        if (item.script) {
            // Compares the characters of the names, since equal string literals need not share one
            // address. The distance from the start plus one is the number which that script
            // answers.
            const auto found =
                std::find_if(std::begin(kEveryScript), std::end(kEveryScript),
                             [&](const char* name) { return std::string(name) == item.script; });
            expected = static_cast<int32_t>(found - std::begin(kEveryScript)) + 1;
        }
        const std::string label =
            std::to_string(item.service) + "/" + std::to_string(item.server) + "/" + item.flavour;
        // The first level cap, the last one and the last aura stand for the whole read, because a
        // script gives the same number for each key.
        EXPECT_EQ(state.m_maxBaseLevel, expected) << label;
        EXPECT_EQ(state.m_maxJobLevelDoram, expected) << label;
        EXPECT_EQ(state.m_levelAuraIds[16], expected) << label;
    }
}

// Service 8 has no script, so neither query function exists. A failed read does not cut the rest
// short, which is why the box counts equal the full number of reads.
TEST_F(CClientStateExternalSettingsTest, WithoutAScriptEveryReadIsStillAsked) {
    CClientState& state = State();
    state.m_serviceType = 8;
    state.LoadExternalSettings();

    // Each of the 31 number reads (14 level caps, 17 auras) and the one flag
    // read fails in the bridge.
    EXPECT_EQ(BoxesTitled("GetTableIntValueForC"), 31u);
    EXPECT_EQ(BoxesTitled("GetTableBoolValueForC"), 1u);
    // A call that fails leaves its member at 0 and is not taken for the -1 of a missing value, so
    // the group report stays silent. The flag likewise keeps its starting value of 1.
    EXPECT_EQ(SettingsErrorBoxes(), 0u);
    EXPECT_EQ(state.m_maxBaseLevel, 0);
    EXPECT_EQ(state.m_bDoramMakeable, 1);
}

TEST_F(CClientStateExternalSettingsTest, ValuesGoToTheirMembersInTableOrder) {
    // No service, server type or flavour is set, so the fresh state's own values lead to the plain
    // kr script. The flag is written as false because 1 is what the member holds without any read.
    WriteScript("Lua Files\\service_korea\\ExternalSettings_kr", SettingsSource({}, "false"));
    CClientState& state = State();
    state.LoadExternalSettings();

    // Lists the members in the order of kLevelKeys, so two swapped reads show up as two swapped
    // numbers.
    const std::vector<int32_t> levels = {
        state.m_maxBaseLevel,           state.m_maxBaseLevel3rd,    state.m_maxBaseLevelExtend2,
        state.m_maxBaseLevelUpperJob,   state.m_maxBaseLevelHomun,  state.m_maxJobLevelNovice,
        state.m_maxJobLevelSuperNovice, state.m_maxJobLevelBase,    state.m_maxJobLevel2nd,
        state.m_maxJobLevel3rd,         state.m_maxJobLevelExtend2, state.m_maxJobLevelUpperJob,
        state.m_maxBaseLevelDoram,      state.m_maxJobLevelDoram,
    };
    std::vector<int32_t> expectedLevels;
    for (int32_t i = 0; i < 14; ++i) expectedLevels.push_back(100 + i);
    EXPECT_EQ(levels, expectedLevels);
    // Slot i must hold 200 + i, so the last slot, 16, holds the 216 of Default185LvAura_sub.
    for (int32_t i = 0; i < CClientState::kLevelAuraCount; ++i) {
        EXPECT_EQ(state.m_levelAuraIds[static_cast<size_t>(i)], 200 + i) << i;
    }
    EXPECT_EQ(state.m_bDoramMakeable, 0);
    EXPECT_TRUE(BoxTexts().empty());
}

// Two missing caps of the first group still give one box, and JobLevelDoram is reported by itself,
// so missing it together with BaseLevelHomun gives two. BaseLevelDoram alone gives none.
TEST_F(CClientStateExternalSettingsTest, MissingLevelValuesAreReportedOncePerGroup) {
    const struct {
        std::set<std::string> missing;
        size_t boxes;
    } cases[] = {
        {{}, 0},
        {{"BaseLevel3rd", "JobLevelUpperJob"}, 1},
        {{"BaseLevelDoram"}, 0},
        {{"JobLevelDoram"}, 1},
        {{"BaseLevelHomun", "JobLevelDoram"}, 2},
    };
    for (const auto& item : cases) {
        Reset();
        // Reset does not empty the list of shown boxes, so only the growth during this case is
        // compared. The script file is written again for each case in the same place.
        const size_t before = SettingsErrorBoxes();
        WriteScript("Lua Files\\service_korea\\ExternalSettings_kr", SettingsSource(item.missing));
        State().LoadExternalSettings();
        EXPECT_EQ(SettingsErrorBoxes() - before, item.boxes) << item.missing.size();
        for (const auto& box : m_boxes.ShownBoxes()) {
            if (box.text == "Error ExternSettings Value") {
                EXPECT_EQ(box.title, "Error");
            }
        }
    }
    // The missing values stay -1.
    EXPECT_EQ(State().m_maxJobLevelDoram, -1);
    EXPECT_EQ(State().m_maxBaseLevelHomun, -1);
}

// Only the read of BaseLevel raises an error; the other number reads return 5. One failed call
// must leave its own member alone and not disturb the reads after it.
TEST_F(CClientStateExternalSettingsTest, FailedReadsKeepEarlierValues) {
    WriteScript("Lua Files\\service_korea\\ExternalSettings_kr",
                "function GetTableIntValueForC(t, k) if k == 'BaseLevel' then error('no level') end "
                "return 5 end\n");
    CClientState& state = State();
    // 77 is neither the starting 0 nor the script's 5, so finding it afterwards proves that
    // nothing was written.
    state.m_maxBaseLevel = 77;
    state.LoadExternalSettings();

    EXPECT_EQ(state.m_maxBaseLevel, 77);
    EXPECT_EQ(state.m_maxJobLevel3rd, 5);
    // Without the flag function the constructor's value holds.
    EXPECT_EQ(state.m_bDoramMakeable, 1);
    EXPECT_EQ(SettingsErrorBoxes(), 0u);
}

}  // namespace

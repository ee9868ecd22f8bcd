/*
 * Checks the pet information window from creation to closing: what it draws, how it renames, feeds
 * and evolves a pet, and what it sends out. The fixture sets up one pet in global client state, an
 * egg item and a small Lua script, and each test changes those globals, opens the window through
 * the window manager and acts on it with clicks or messages. Results are read from the window's
 * fields, the recorded draws, the mode messages, the pending chat lines or the packets of a fake
 * server. Tests that need evolution data load it before opening the window. Flows that send mode
 * messages or wait for an answer run inside RunInGame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "InfoWindowTestSupport.h"
#include "app/ClientPetRecord.h"
#include "data/CPetEvolutionMgr.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "script/CLuaBridge.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "ui/controls/UIBarGraph.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/windows/basic/UIComboBoxWnd.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/guild/UINormalMB.h"
#include "ui/windows/info/UIPetInfoWnd.h"
#include "ui/windows/item/UIPetEvolutionWnd.h"

namespace {

// Ties the pet record to the inventory: the record holds this index, and the item stored under it
// carries the egg id 9001 that the evolution test later expects as the starting egg.
constexpr int32_t kEggIndex = 7;
constexpr int32_t kEggItemId = 9001;

// The pet scripts: egg items 9002 and 9003 hold pet classes 1002 and 1003;
// only 1002 has a pet string.
constexpr const char* kPetScript = R"(
function GetPetJTID_by_PetEggITID(egg) return egg - 8000 end
function GetPetString(class) if class == 1002 then return "Hopling" end return nil end
function GetPetIllustName_V3(class, flag) return "pet.bmp" end
)";

// Shared state for the pet window tests. Much of it lives in globals that outlast a test, so
// whatever SetUp installs there and could leak into the next test has to be undone in TearDown.
class UIPetInfoWndTest : public infotest::InfoWindowTest {
protected:
    // The base fixture comes first because the client state is filled in on top of it. The record
    // starts from a default ClientPetRecord, so accessory, nameChanged and autoFeed keep their
    // defaults unless a test sets them.
    void SetUp() override {
        InfoWindowTest::SetUp();
        // Only these two messages need a real format. The other texts show up in the expectations
        // as "m" plus their number, for example m669.
        WriteMessageTable({{2931, "rename to %s?"}, {2568, "evolve %s"}});
        GetClientState().m_petId = 5;
        GetClientState().m_petName = "Blobby";
        g_petRecord = ClientPetRecord{};
        g_petRecord.petClass = 1002;
        g_petRecord.level = 12;
        g_petRecord.fullness = 50;
        g_petRecord.intimacy = 500;
        g_petRecord.eggItemIndex = kEggIndex;
        ITEM_RECORD egg;
        egg.m_index = kEggIndex;
        egg.m_count = 1;
        egg.SetItemId(kEggItemId);
        GetClientState().AddItem(egg, false);
        // Init has to run before GetState is used, and the script is loaded before the client
        // state gets the bridge, so no window meets a state without the pet functions.
        m_bridge.Init();
        ASSERT_EQ(luaL_dostring(m_bridge.GetState(), kPetScript), 0);
        GetClientState().m_luaState = &m_bridge;
    }
    // The client state holds a plain pointer to m_bridge, which dies with the fixture, so the
    // pointer is cleared here. The evolution manager and the word filter are singletons; left
    // alone, their recipes and words would carry over into later tests.
    void TearDown() override {
        GetClientState().m_luaState = nullptr;
        CPetEvolutionMgr::DestroyInstance();
        CMannerFilter::GetInstance().ClearWords();
        g_petRecord = ClientPetRecord{};
        InfoWindowTest::TearDown();
    }

    // Egg 9001 evolves into 9002 and 9003 and feeds itself when `autoFeeding`.
    void LoadEvolutions(bool autoFeeding) {
        std::string script =
            "InsertEvolutionRecipeLGU(9001, 9002, 501, 1)\n"
            "InsertEvolutionRecipeLGU(9001, 9003, 501, 1)\n";
        if (autoFeeding) script += "InsertPetAutoFeeding(9001)\n";
        script += "function main() return true, \"good\" end\n";
        testkit::WriteDiskFile(m_client.File("system/PetEvolutionCln_van.lub"), script);
        // CreateInstance comes after the write because the recipes come from that file.
        // ASSERT_TRUE in a helper leaves only the helper, so the calling test still runs on after
        // a failure here.
        ASSERT_TRUE(CPetEvolutionMgr::CreateInstance());
    }

    // Gives null both when the manager makes no window and when the window has another type, since
    // dynamic_cast passes null through. Callers therefore assert on the result before using it.
    static UIPetInfoWnd* OpenPetWindow() {
        return dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(UIPetInfoWnd::kWindowId));
    }
    // A click on a child control as the mouse makes it.
    static void Click(UIWindow* control) {
        // A control without a width would not contain the point (1, 1), so it gets a size first.
        // Controls that already have one keep it.
        if (control->m_width == 0) control->Resize(20, 12);
        control->OnLBtnDown(1, 1);
        control->OnLBtnUp(1, 1);
    }
    // Looks at direct children only and returns the first match, or null when no child has the id.
    static UIWindow* ChildWithId(UIWindow* window, int32_t id) {
        for (UIWindow* child : window->GetChildren()) {
            if (child->m_id == id) return child;
        }
        return nullptr;
    }
    // Picks the pet command numbers out of the recorded mode messages in the order they arrived.
    // An empty result means that no pet command was sent.
    std::vector<int32_t> PetCommandsSent() const {
        std::vector<int32_t> commands;
        for (const infotest::ModeMsg& msg : m_received) {
            if (msg.message == UIPetInfoWnd::kModeMsgPetCommand)
                commands.push_back(static_cast<int32_t>(msg.a1));
        }
        return commands;
    }
    std::vector<std::string> NamesSent() const {
        std::vector<std::string> names;
        for (const infotest::ModeMsg& msg : m_received) {
            if (msg.message == UIPetInfoWnd::kModeMsgRename) names.push_back(msg.text);
        }
        return names;
    }
    // Taking the pending lines also empties the queue, so a call whose result is ignored serves to
    // drop earlier lines before the step under test.
    static std::vector<std::pair<std::string, uint32_t>> ChatLines() {
        std::vector<std::pair<std::string, uint32_t>> lines;
        for (const auto& line : g_windowMgr.TakePendingChatLines())
            lines.emplace_back(line.text, line.colour);
        return lines;
    }

    CLuaBridge m_bridge;
};

TEST_F(UIPetInfoWndTest, TheFactoryMakesTheWindowOnlyWhileThereIsAPet) {
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 280);
    EXPECT_EQ(window->m_height, 180);
    EXPECT_EQ(window->m_nameEdit->GetText(), std::string("Blobby"));
    // The first window is removed so that the second attempt has to create one. Otherwise the
    // lookup at the end could find the old window. A pet id of -1 stands for having no pet.
    g_windowMgr.RemoveAllWindows();

    GetClientState().m_petId = -1;
    EXPECT_EQ(OpenPetWindow(), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(UIPetInfoWnd::kWindowId), nullptr);
}

TEST_F(UIPetInfoWndTest, ThePlacementRecordIsCheckedFollowedAndWrittenBack) {
    WindowPlacement& record = g_windowMgr.GetWindowLayout().petInfoWnd;
    record.x = 5000;  // off the screen: the defaults are taken
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    // The window keeps a pointer to the layout's own record, not to a copy. That is why SaveInfo
    // further down changes `record` directly.
    EXPECT_EQ(window->m_placement, &record);
    EXPECT_EQ(window->m_x, 150);
    EXPECT_EQ(window->m_y, 100);

    // Moving alone is not what is checked: the record is compared after SaveInfo, which stores the
    // new position together with the window size of 280 by 180.
    window->Move(40, 30);
    window->SaveInfo();
    EXPECT_EQ(record.Rect(), (PlacementRect{40, 30, 280, 180}));
}

TEST_F(UIPetInfoWndTest, AnEmptyPetNameBecomesTheDisplayNameOfThePetClass) {
    // 1003 entries make 1002 the last valid index, which is the pet's class. The expected name
    // comes from this table and not from the script, which would give "Hopling" for the same
    // class.
    GetClientState().m_jobNames.assign(1003, "");
    GetClientState().m_jobNames[1002] = "BlobbyJob";
    GetClientState().m_petName.clear();
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    // The fallback is written into the client state as well as into the input, so code that reads
    // the pet name later sees it too.
    EXPECT_EQ(GetClientState().m_petName, "BlobbyJob");
    EXPECT_EQ(window->m_nameEdit->GetText(), std::string("BlobbyJob"));
}

// One intimacy value with the player job it is read under, and the level text and bar percentage
// it must give. The job matters because the same value can belong to different levels.
struct PetIntimacyCase {
    int32_t intimacy;
    int32_t job;
    const char* text;
    uint32_t percent;
};

class UIPetInfoWndIntimacyTest : public UIPetInfoWndTest, public testing::WithParamInterface<PetIntimacyCase> {};

TEST_P(UIPetInfoWndIntimacyTest, TheLevelTextAndTheBarFollowTheIntimacy) {
    const PetIntimacyCase& c = GetParam();
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    // Job and intimacy are set after the window is open, so UpdateIntimacy must read the current
    // globals rather than values kept from creation.
    GetClientState().m_job = c.job;
    g_petRecord.intimacy = c.intimacy;
    window->UpdateIntimacy();
    EXPECT_EQ(window->m_intimacyText, c.text);
    EXPECT_EQ(window->m_intimacyBar->m_percent, c.percent);
}

// The bar shows progress within a level, not the raw value: 101 starts a level at 0, 250 fills it,
// and 825 is halfway through its level. Intimacy 20 reads m1022 for job 4051 but m672 for job 0,
// both at 20 percent. Values outside 0 to 1000 give m676 and an empty bar.
INSTANTIATE_TEST_SUITE_P(
    Levels, UIPetInfoWndIntimacyTest,
    testing::Values(PetIntimacyCase{-1, 0, "m676", 0}, PetIntimacyCase{0, 4051, "m1022", 0},
                    PetIntimacyCase{20, 4051, "m1022", 20}, PetIntimacyCase{30, 4051, "m1021", 50},
                    PetIntimacyCase{41, 4050, "m672", 1}, PetIntimacyCase{100, 4052, "m672", 100},
                    PetIntimacyCase{20, 0, "m672", 20}, PetIntimacyCase{100, 0, "m672", 100},
                    PetIntimacyCase{101, 0, "m673", 0}, PetIntimacyCase{250, 0, "m673", 100},
                    PetIntimacyCase{500, 0, "m669", 50}, PetIntimacyCase{825, 0, "m674", 50},
                    PetIntimacyCase{1000, 0, "m675", 100}, PetIntimacyCase{1001, 0, "m676", 0}));

TEST_F(UIPetInfoWndTest, AChangedIntimacyTextRedrawsTheWindow) {
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    // Clears the redraw flag left from opening, so the flag checked below can come only from
    // UpdateIntimacy.
    window->UpdateSurface(0);
    g_petRecord.intimacy = 510;  // same level
    window->UpdateIntimacy();
    EXPECT_EQ(window->m_needRedraw, 0);
    // Going from 510 to 800 changes the level text, and that is what asks for a redraw. The step
    // from 500 to 510 stayed within one level and did not.
    g_petRecord.intimacy = 800;
    window->UpdateIntimacy();
    EXPECT_EQ(window->m_needRedraw, 1);
}

struct FullnessCase {
    int32_t fullness;
    const char* text;
};

class UIPetInfoWndFullnessTest : public UIPetInfoWndTest, public testing::WithParamInterface<FullnessCase> {};

TEST_P(UIPetInfoWndFullnessTest, TheFullnessTextIsDrawnByItsBand) {
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    g_petRecord.fullness = GetParam().fullness;
    // Drops whatever was drawn while opening, so the single text expected at (145, 69) comes from
    // this one draw pass.
    m_rasterizer.draws.clear();
    window->OnDraw();
    EXPECT_EQ(DrawnAt(145, 69), (std::vector<std::string>{GetParam().text}));
}

// Both sides of each band edge are listed: 0 to 10, 11 to 25, 26 to 75, 76 to 90 and 91 to 100
// have their own texts. Just outside, -1 and 101 share m676.
INSTANTIATE_TEST_SUITE_P(Bands, UIPetInfoWndFullnessTest,
                         testing::Values(FullnessCase{-1, "m676"}, FullnessCase{0, "m667"},
                                         FullnessCase{10, "m667"}, FullnessCase{11, "m668"},
                                         FullnessCase{25, "m668"}, FullnessCase{26, "m669"},
                                         FullnessCase{75, "m669"}, FullnessCase{76, "m670"},
                                         FullnessCase{90, "m670"}, FullnessCase{91, "m671"},
                                         FullnessCase{100, "m671"}, FullnessCase{101, "m676"}));

TEST_F(UIPetInfoWndTest, AKnownPetClassShowsItsDetailsAndAnUnknownOneOnlyTheValues) {
    LoadEvolutions(true);
    g_petRecord.accessory = 10013;
    g_petRecord.nameChanged = 1;
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    m_rasterizer.draws.clear();
    window->OnDraw();
    // The name is expected twice, one pixel apart, which makes it look bold. m669 also appears
    // twice: at y 69 for fullness 50 and at y 89 for intimacy 500.
    for (const char* draw : {"Blobby@135,24", "Blobby@136,24", "m584@5,2", "m407@100,24", "m408@100,44",
                             "m585@100,69", "m586@100,89", "12@135,44", "m669@145,69", "m669@145,89",
                             // "< Command >" is 66 pixels wide, centred on x 206.
                             "< Command >@173,48", "m597@100,119", "m598@100,139", "m2577@100,159"}) {
        EXPECT_TRUE(Drew(draw)) << draw;
    }

    // No pet data exists for class 5000. The level and the value texts must still be drawn, while
    // the name, the command label and the rows below it must be missing.
    g_petRecord.petClass = 5000;
    g_petRecord.nameChanged = 0;
    m_rasterizer.draws.clear();
    window->OnDraw();
    EXPECT_TRUE(Drew("12@135,44"));
    EXPECT_TRUE(Drew("m669@145,89"));
    EXPECT_FALSE(Drew("Blobby@135,24"));
    for (const char* draw : {"< Command >@173,48", "m597@100,119", "m598@100,139", "m2577@100,159"}) {
        EXPECT_FALSE(Drew(draw)) << draw;
    }
}

TEST_F(UIPetInfoWndTest, WithoutAnAccessoryTheNotWornTextIsShown) {
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    m_rasterizer.draws.clear();
    window->OnDraw();
    // m600 takes the very place where m598 stands for a pet with an accessory. The row at y 159
    // stays empty because no evolution data is loaded, so the pet is not known to feed itself.
    EXPECT_EQ(DrawnAt(100, 139), (std::vector<std::string>{"m600"}));
    EXPECT_TRUE(DrawnAt(100, 159).empty());
}

// One rename attempt: the typed name, the answers to the message boxes in order, the box texts
// expected and whether the name goes through. `badWord` puts "bad" into the filter first.
struct PetRenameCase {
    const char* name;
    std::vector<bool> answers;  // true: Enter (Yes or OK), false: Escape (No)
    bool badWord;
    std::vector<std::string> boxes;
    bool renamed;
};

class UIPetInfoWndRenameTest : public UIPetInfoWndTest, public testing::WithParamInterface<PetRenameCase> {};

TEST_P(UIPetInfoWndRenameTest, TheNameIsCheckedConfirmedAndSent) {
    const PetRenameCase& c = GetParam();
    if (c.badWord) CMannerFilter::GetInstance().AddWord("bad");
    std::vector<std::string> boxes;
    std::string shownName;
    size_t answered = 0;
    // The first function does the work, and the second answers each message box that comes up
    // meanwhile. The click on the rename button returns once the boxes are answered, so the
    // input's text read right after it is already the final one.
    RunInGame(
        [&] {
            UIPetInfoWnd* window = OpenPetWindow();
            ASSERT_NE(window, nullptr);
            window->m_nameEdit->SetText(c.name);
            Click(window->m_renameButton);
            shownName = window->m_nameEdit->GetText();
        },
        [&](int) {
            UIMessageBox* box = ModalBox();
            if (box == nullptr) return;
            boxes.push_back(box->m_shownText);
            // When the listed answers run out, Enter is used, so an unexpected extra box is closed
            // and shows up as a difference in `boxes` instead of blocking the run.
            const bool enter = answered < c.answers.size() ? c.answers[answered] : true;
            ++answered;
            box->SendMsg(nullptr, enter ? kWndMsgEnter : kWndMsgEscape);
        });
    EXPECT_EQ(boxes, c.boxes);
    if (c.renamed) {
        EXPECT_EQ(NamesSent(), (std::vector<std::string>{c.name}));
        EXPECT_EQ(GetClientState().m_petName, c.name);
        EXPECT_EQ(shownName, c.name);
    } else {
        EXPECT_TRUE(NamesSent().empty());
        EXPECT_EQ(GetClientState().m_petName, "Blobby");
    }
}

// The cases store only a `const char*`, so these strings must outlive them and therefore sit at
// namespace scope. 23 bytes is the longest name accepted; 24 is refused.
const std::string k23Bytes(23, 'a');
const std::string k24Bytes(24, 'a');

// Length and item tags are refused before any question is asked, but the word filter acts only
// after Yes, so "so bad" brings up two boxes. "100%s" shows that a percent sign in the name is
// inserted as plain text and not read as a format.
INSTANTIATE_TEST_SUITE_P(
    Names, UIPetInfoWndRenameTest,
    testing::Values(PetRenameCase{k23Bytes.c_str(), {true}, false, {"rename to " + k23Bytes + "?"}, true},
                    PetRenameCase{k24Bytes.c_str(), {true}, false, {"m682"}, false},
                    PetRenameCase{"a<ITEML>b", {true}, false, {"m2812"}, false},
                    PetRenameCase{"x</ITEML>", {true}, false, {"m2812"}, false},
                    PetRenameCase{"Nope", {false}, false, {"rename to Nope?"}, false},
                    PetRenameCase{"so bad", {true, true}, true, {"rename to so bad?", "m2948"}, false},
                    PetRenameCase{"100%s", {true}, false, {"rename to 100%s?"}, true}));

TEST_F(UIPetInfoWndTest, ARefusedNameIsPutBackIntoTheInput) {
    CMannerFilter::GetInstance().AddWord("bad");
    // Covers both ways to lose the typed name: answering No, and answering Yes to a name that the
    // word filter then refuses. Either way the input goes back to "Blobby".
    for (const bool confirm : {false, true}) {
        std::string shown;
        RunInGame(
            [&] {
                UIPetInfoWnd* window = OpenPetWindow();
                ASSERT_NE(window, nullptr);
                window->m_nameEdit->SetText("bad name");
                Click(window->m_renameButton);
                shown = window->m_nameEdit->GetText();
            },
            [&](int) {
                if (ModalBox() != nullptr)
                    ModalBox()->SendMsg(nullptr, confirm ? kWndMsgEnter : kWndMsgEscape);
            });
        EXPECT_EQ(shown, "Blobby") << confirm;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIPetInfoWndTest, TheCommandMenuListsTheCommandsAndTheEvolutions) {
    LoadEvolutions(false);
    // Egg 9003 maps to class 1003, for which the script returns nil, so its menu text must come
    // from this table. Egg 9002 maps to 1002 and takes "Hopling" from the script.
    GetClientState().m_jobNames.assign(1004, "");
    GetClientState().m_jobNames[1003] = "Savage";
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    window->Move(100, 50);
    Click(window->m_commandArea);

    auto* list = dynamic_cast<UIComboBoxIDWnd*>(g_windowMgr.GetWindow(260));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_list, nullptr);
    std::vector<std::string> lines;
    for (int32_t row = 0; row < list->m_list->GetItemCount(); ++row) {
        // Rows without a stored value count as 0. Only the evolution rows carry one, the target
        // egg id, which tells apart two rows sharing command 456.
        const auto value = list->m_list->m_rowValues.find(row);
        const int32_t extra = value != list->m_list->m_rowValues.end() ? value->second : 0;
        lines.push_back(list->m_list->GetItemText(row) + "/" + std::to_string(list->m_list->GetItemId(row)) + "/" +
                        std::to_string(extra));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"m592/452/0", "m593/453/0", "m595/454/0", "m594/455/0",
                                               "evolve Hopling/456/9002", "evolve Savage/456/9003"}));
    EXPECT_EQ(list->m_list->m_selected, 0);
    EXPECT_EQ(list->m_list->m_ownerWndId, 88);
    // Six rows give a height of 96, or 16 pixels each; the menu with four rows is 64 high. The
    // list opens 160 to the right of and 44 below the window's corner at (100, 50).
    EXPECT_EQ(list->m_width, 110);
    EXPECT_EQ(list->m_height, 96);
    EXPECT_EQ(list->m_x, 260);
    EXPECT_EQ(list->m_y, 94);
}

TEST_F(UIPetInfoWndTest, WithoutEvolutionsTheMenuHoldsTheFourCommands) {
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    Click(ChildWithId(window, UIPetInfoWnd::kCommandId));
    auto* list = dynamic_cast<UIComboBoxIDWnd*>(g_windowMgr.GetWindow(260));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_list, nullptr);
    EXPECT_EQ(list->m_list->GetItemCount(), 4);
    EXPECT_EQ(list->m_height, 64);
}

struct ChoiceCase {
    int32_t command;
    std::vector<int32_t> petCommands;
};

class UIPetInfoWndChoiceTest : public UIPetInfoWndTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(UIPetInfoWndChoiceTest, AMenuChoiceSendsItsPetCommandAndClosesTheList) {
    // An ASSERT inside this function leaves only the function, so the check after RunInGame still
    // runs and reports what was sent.
    RunInGame([&] {
        UIPetInfoWnd* window = OpenPetWindow();
        ASSERT_NE(window, nullptr);
        Click(window->m_commandArea);
        ASSERT_NE(g_windowMgr.GetWindow(260), nullptr);
        window->SendMsg(g_windowMgr.GetWindow(260), UIPetInfoWnd::kMsgMenuChoice, GetParam().command, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(260), nullptr);
    });
    EXPECT_EQ(PetCommandsSent(), GetParam().petCommands);
}

// The numbers do not run in parallel: 454 sends 4 and 455 sends 3. An unknown choice such as 999
// sends nothing, yet the list still closes.
INSTANTIATE_TEST_SUITE_P(Commands, UIPetInfoWndChoiceTest,
                         testing::Values(ChoiceCase{453, {2}}, ChoiceCase{454, {4}}, ChoiceCase{455, {3}},
                                         ChoiceCase{999, {}}));

TEST_F(UIPetInfoWndTest, FeedingAsksFirstAndIgnoresEverythingElseMeanwhile) {
    UINormalMB* box = nullptr;
    RunInGame([&] {
        UIPetInfoWnd* window = OpenPetWindow();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, 452, 0);
        // Choosing 452 opens the question and returns at once. The window keeps the box available
        // through GetFeedBox until it is answered, and command 1 goes out only after Yes.
        box = window->GetFeedBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetMessageText(), "m601");
        EXPECT_EQ(box->m_width, 280);
        EXPECT_EQ(box->m_height, 120);
        // While the box is open nothing but its answer reaches the window.
        window->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, 453, 0);
        window->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
        EXPECT_EQ(g_windowMgr.GetWindow(UIPetInfoWnd::kWindowId), window);
        box->SendMsg(nullptr, kWndMsgEnter);  // Yes is the default
        EXPECT_EQ(window->GetFeedBox(), nullptr);
    });
    EXPECT_EQ(PetCommandsSent(), (std::vector<int32_t>{1}));
}

// The two conditions are tested at different moments: window 264 when feeding is chosen, so no box
// opens, and window 31 when the open box is answered with Yes, so the box closes but no command
// follows.
TEST_F(UIPetInfoWndTest, FeedingIsRefusedWhileTheMailOrTheTradeWindowIsOpen) {
    RunInGame([&] {
        UIPetInfoWnd* window = OpenPetWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(g_windowMgr.MakeWindow(264), nullptr);
        ChatLines();  // the missing interface bitmaps are reported as chat lines
        window->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, 452, 0);
        EXPECT_EQ(window->GetFeedBox(), nullptr);
        EXPECT_EQ(ChatLines(), (std::vector<std::pair<std::string, uint32_t>>{{"m2985", 255}}));
        g_windowMgr.DeleteWindow(264);

        window->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, 452, 0);
        UINormalMB* box = window->GetFeedBox();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(g_windowMgr.MakeWindow(31), nullptr);
        ChatLines();
        box->SendMsg(nullptr, kWndMsgEnter);
        EXPECT_EQ(ChatLines(), (std::vector<std::pair<std::string, uint32_t>>{{"m3550", 255}}));
        EXPECT_EQ(window->GetFeedBox(), nullptr);
    });
    EXPECT_TRUE(PetCommandsSent().empty());
}

TEST_F(UIPetInfoWndTest, AnsweringNoFeedsNothing) {
    RunInGame([&] {
        UIPetInfoWnd* window = OpenPetWindow();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, 452, 0);
        ASSERT_NE(window->GetFeedBox(), nullptr);
        window->GetFeedBox()->SendMsg(nullptr, kWndMsgEscape);
        EXPECT_EQ(window->GetFeedBox(), nullptr);
    });
    EXPECT_TRUE(PetCommandsSent().empty());
}

TEST_F(UIPetInfoWndTest, ClosingTheWindowTakesTheOpenFeedBoxAlong) {
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, 452, 0);
    // The serial is kept instead of the pointer, because the box is destroyed below and a pointer
    // to it could no longer be used.
    const int32_t boxSerial = window->GetFeedBox()->GetSerial();
    g_windowMgr.DeleteWindow(UIPetInfoWnd::kWindowId);
    g_windowMgr.ProcessInput();  // destroys the pet window
    g_windowMgr.ProcessInput();  // and then the box it queued
    EXPECT_EQ(g_windowMgr.FindWindowBySerial(boxSerial), nullptr);
}

TEST_F(UIPetInfoWndTest, EvolutionNeedsLoyalIntimacy) {
    LoadEvolutions(false);
    // 900 and 901 lie on either side of the limit. At 900 a chat line refuses and the pet window
    // stays; at 901 the evolution window replaces it.
    for (const int32_t intimacy : {900, 901}) {
        SCOPED_TRACE(intimacy);
        g_petRecord.intimacy = intimacy;
        UIPetInfoWnd* window = OpenPetWindow();
        ASSERT_NE(window, nullptr);
        Click(window->m_commandArea);
        ChatLines();  // the missing interface bitmaps are reported as chat lines
        // The last argument is the target egg id, as stored with the menu row, and it must arrive
        // in the evolution window as m_targetEggItem.
        window->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, 456, 9003);
        EXPECT_EQ(g_windowMgr.GetWindow(260), nullptr);
        auto* evolution = dynamic_cast<UIPetEvolutionWnd*>(g_windowMgr.GetWindow(261));
        if (intimacy == 900) {
            EXPECT_EQ(ChatLines(), (std::vector<std::pair<std::string, uint32_t>>{{"m2576", 255}}));
            EXPECT_EQ(evolution, nullptr);
            EXPECT_EQ(g_windowMgr.GetWindow(UIPetInfoWnd::kWindowId), window);
        } else {
            // (The evolution window's own missing bitmaps are reported too.)
            for (const auto& line : ChatLines()) EXPECT_NE(line.first, "m2576");
            ASSERT_NE(evolution, nullptr);
            EXPECT_EQ(evolution->m_petEggItem, kEggItemId);
            EXPECT_EQ(evolution->m_targetEggItem, 9003);
            EXPECT_EQ(g_windowMgr.GetWindow(UIPetInfoWnd::kWindowId), nullptr);
        }
        // Clears the windows so that the second pass opens a new pet window.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIPetInfoWndTest, TheAutoFeedingBoxShowsAndSendsTheSetting) {
    LoadEvolutions(true);
    testkit::FakeServerConnection server;
    g_petRecord.autoFeed = 1;
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->m_autoFeedPet);
    UICheckBox* check = window->m_autoFeedCheck;
    ASSERT_NE(check, nullptr);
    // "m2577" is 30 pixels wide.
    EXPECT_EQ(check->m_x, 140);
    EXPECT_EQ(check->m_y, 159);
    EXPECT_EQ(check->m_width, 12);
    EXPECT_EQ(check->m_height, 12);
    EXPECT_TRUE(server.SentPackets().empty());

    // The setting starts at 1, so the first press turns it off and the second turns it on again.
    // The press alone toggles the box, without a release.
    check->OnLBtnDown(1, 1);  // off
    check->OnLBtnDown(1, 1);  // on again
    // The two packets differ only in the four bytes at the end, which hold the new setting with
    // the low byte first: 0 and then 1.
    const std::vector<std::vector<uint8_t>> expected{{0xD8, 0x02, 2, 0, 0, 0, 0, 0, 0, 0},
                                                     {0xD8, 0x02, 2, 0, 0, 0, 1, 0, 0, 0}};
    EXPECT_EQ(server.SentPackets(), expected);

    // The same message from anything but the check box sends nothing.
    window->SendMsg(nullptr, kWndMsgCommand, UICheckBox::kDefaultId, 1);
    EXPECT_EQ(server.SentPackets().size(), 2u);
}

// The recipes are loaded but the auto feeding entry for egg 9001 is left out, so having evolutions
// is not enough to get the check box.
TEST_F(UIPetInfoWndTest, APetThatDoesNotFeedItselfHasNoCheckBox) {
    LoadEvolutions(false);
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->m_autoFeedPet);
    EXPECT_EQ(window->m_autoFeedCheck, nullptr);
    EXPECT_EQ(ChildWithId(window, UICheckBox::kDefaultId), nullptr);
}

TEST_F(UIPetInfoWndTest, TheCloseButtonClosesAndEnterDoesNothing) {
    UIPetInfoWnd* window = OpenPetWindow();
    ASSERT_NE(window, nullptr);
    // Enter is sent to the window itself, which must stay open; the close button is what removes
    // it.
    window->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_EQ(g_windowMgr.GetWindow(UIPetInfoWnd::kWindowId), window);
    Click(ChildWithId(window, kCloseButtonId));
    EXPECT_EQ(g_windowMgr.GetWindow(UIPetInfoWnd::kWindowId), nullptr);
}

}  // namespace

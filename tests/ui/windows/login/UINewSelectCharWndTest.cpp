/*
 * Drives the character selection window and its e-mail box inside a running login mode, then
 * checks window state, drawn text, pixels and the requests the mode was sent. A test fills the
 * fixture's members, and WithWindow copies them into a fresh SelectCharMode, runs the test body
 * there and copies the recorded requests, box texts and e-mail box count back. Checks on live
 * windows therefore belong inside the body, and checks on the recordings after WithWindow returns.
 * The slot chosen also reaches the tests through the global g_newCharacterRecord, which the
 * fixture zeroes before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "data/CharacterRecord.h"
#include "support/ImageWriter.h"
#include "support/LoginRecords.h"
#include "ui/ScreenLayout.h"
#include "ui/UICharacterFigure.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRPImageWnd.h"
#include "ui/controls/UISlotBmpButton.h"
#include "ui/windows/login/LoginWindowTestSupport.h"
#include "ui/windows/login/UIEmailAddressWnd.h"
#include "ui/windows/login/UINewSelectCharWnd.h"

namespace {

using logintest::BoxAnswer;
using logintest::ModeRequest;

constexpr int32_t kWnd = UINewSelectCharWnd::kWindowId;
constexpr const char* kPicture = "select_character_ver3/bg_back1.tga";

// The copy is unchecked, so the written record must not be longer than record.bytes.
CharacterRecord Record(const testkit::TestCharacter& character) {
    CharacterRecord record;
    const std::vector<uint8_t> bytes = testkit::WriteCharacterRecord(character);
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    return record;
}

// Three characters, in slots 0, 2 and 4; the character ids equal the jobs.
std::map<int32_t, CharacterRecord> ThreeCharacters() {
    // The mage and the thief start as copies of the knight, so level, points and stats are equal
    // in all three and only id, job, name and slot tell them apart. Each map key has to equal the
    // slot inside its record, because the mode looks records up by key.
    testkit::TestCharacter knight;
    knight.id = 7;
    knight.job = 7;
    knight.name = "Alden";
    knight.slot = 0;
    knight.baseLevel = 55;
    knight.hp = 1200;
    knight.maxHp = 1500;
    knight.sp = 80;
    knight.maxSp = 120;
    knight.stats = {70, 20, 50, 10, 30, 5};
    testkit::TestCharacter mage = knight;
    mage.id = 2;
    mage.job = 2;
    mage.name = "Berit";
    mage.slot = 2;
    testkit::TestCharacter thief = knight;
    thief.id = 6;
    thief.job = 6;
    thief.name = "Cato";
    thief.slot = 4;
    return {{0, Record(knight)}, {2, Record(mage)}, {4, Record(thief)}};
}

// The recording login mode that answers the character records by slot and
// answers the e-mail box by typing `email` and pressing Enter, or Escape
// when no e-mail is given.
class SelectCharMode : public logintest::RecordingLoginMode {
public:
    // Answers two messages itself and leaves the rest to the recording base class, which gets 0
    // for the fourth argument whatever was sent.
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) override {
        if (message == kMsgGetCharacterRecord) {
            // The answer is the address of the entry in `records`, or 0 for a slot without a
            // character. Map nodes do not move, so the address stays good until the entry is
            // erased or the mode is destroyed.
            const auto found = records.find(static_cast<int32_t>(arg1));
            return found != records.end() ? reinterpret_cast<intptr_t>(&found->second) : 0;
        }
        // The first argument is a pointer to the typed address. Recording it as text lets a test
        // compare the address itself, which a bare pointer value would not allow.
        if (message == kLoginMsgStoreDeleteEmail) {
            requests.push_back({message, 0, reinterpret_cast<const char*>(arg1)});
            return 0;
        }
        return RecordingLoginMode::SendMsg(message, arg1, arg2, arg3, 0);
    }
    // Runs the normal update unless the e-mail box is the modal window. In that case this update
    // plays the user: it counts the box and presses the keys that close it, so the call that
    // opened the box can return to the test body.
    void OnUpdate() override {
        if (dynamic_cast<UIEmailAddressWnd*>(g_windowMgr.GetModalWindow()) == nullptr) {
            RecordingLoginMode::OnUpdate();
            return;
        }
        ++emailBoxes;
        // Asks for a second box while the first is still modal. The stored answer is still 0
        // during the call, so the request has to be refused at once: a second box that ran updates
        // of its own would come back here and ask again.
        if (nestedAnswer != nullptr && *nestedAnswer == 0) *nestedAnswer = g_windowMgr.RunEmailAddressBox();
        if (email.empty()) {
            PressKey(platform::VK_ESCAPE);
            return;
        }
        for (const char c : email) {
            const auto byte = static_cast<uint8_t>(c);
            // Key-down messages carry key codes, which for letters are those of the capitals,
            // while WM_CHAR carries the character itself. For 'm' (109) the key-down is 109 - 97 +
            // 65 = 77, the code of 'M', and the character message still says 109. Bytes outside a
            // to z go out unchanged in both.
            WndProc(platform::WM_KEYDOWN, (byte >= 'a' && byte <= 'z') ? byte - 'a' + 'A' : byte, 0);
            WndProc(platform::WM_CHAR, byte, 0);
        }
        PressKey(platform::VK_RETURN);
    }

    static void PressKey(uint32_t key) {
        WndProc(platform::WM_KEYDOWN, key, 0);
        WndProc(platform::WM_KEYUP, key, 0);
    }

    // Keyed by slot. This is the mode's own copy of the fixture's records, so addresses handed to
    // the window point here and not into the fixture.
    std::map<int32_t, CharacterRecord> records;
    std::string email;
    // Goes up by one for each update that finds the e-mail box modal. One box counts once as long
    // as the keys sent in that update close it.
    int emailBoxes = 0;
    // When set, the answer of a second e-mail box asked for while one runs.
    int32_t* nestedAnswer = nullptr;
};

class UINewSelectCharWndTest : public logintest::LoginWindowTest {
protected:
    UINewSelectCharWndTest() {
        // The cache is given the address of this object, so it is static and outlives each single
        // fixture.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("tga", "texture\\", &bitmapType);
        g_newCharacterRecord.fill(0);
    }
    ~UINewSelectCharWndTest() override { g_newCharacterRecord.fill(0); }

    // Writes a picture of one colour. Call it before WithWindow, because the window takes its size
    // from the picture while it is being made.
    void WritePicture(int32_t width, int32_t height) {
        const std::vector<uint8_t> tga = testkit::WriteTga(
            width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFF304050), 32, false);
        WriteDataFile(testkit::InterfaceBitmapDataPath(kPicture), std::string(tga.begin(), tga.end()));
    }

    // Runs `body` with window 277 made by the factory in a login mode that
    // holds `records`; the second-password state is `secondPassword` when
    // the window is made.
    void WithWindow(const std::function<void(UINewSelectCharWnd&, SelectCharMode&)>& body,
                    int32_t secondPassword = 1) {
        // The factory copies the fixture's members into the mode when the mode is created, so a
        // test has to set m_records, m_answers, m_email and the state flag before it calls
        // WithWindow.
        g_modeHost.Reset();
        g_modeHost.SetModeFactory([&](int) {
            auto mode = std::make_unique<SelectCharMode>();
            mode->records = m_records;
            mode->m_numChar = static_cast<int32_t>(m_records.size());
            mode->m_secondPasswordState = secondPassword;
            mode->m_charSelectStateFlag = m_charSelectStateFlag;
            mode->email = m_email;
            mode->answers = m_answers;
            SelectCharMode* raw = mode.get();
            // The mode runs this body once it is updating. `raw` is captured by value because it
            // is a local of the factory, which has returned by then; what is captured by reference
            // belongs to WithWindow, which is still waiting in Run.
            mode->body = [&, raw] {
                auto* window = dynamic_cast<UINewSelectCharWnd*>(g_windowMgr.MakeWindow(kWnd));
                // A failed assertion here leaves only this lambda. The test's body is then skipped
                // and the recordings keep the values they had before.
                ASSERT_NE(window, nullptr);
                // Drops whatever making the window has sent, so that a test compares only the
                // requests its own actions cause.
                raw->requests.clear();
                body(*window, *raw);
                // The recordings are copied out while the mode still exists, and before the
                // windows are removed, so requests sent during the removal do not count.
                m_requests = raw->requests;
                m_boxTexts = raw->boxes;
                m_emailBoxes = raw->emailBoxes;
                g_windowMgr.RemoveAllWindows();
            };
            return mode;
        });
        g_modeHost.Run(MODE_LOGIN, "");
        // The factory refers to locals of this call, so it must not stay installed after the
        // return.
        g_modeHost.SetModeFactory(nullptr);
    }

    static UIWindow* Child(const UIWindow& window, int32_t id) {
        for (UIWindow* child : window.GetChildren()) {
            if (child->m_id == id) return child;
        }
        return nullptr;
    }
    // `slot` has to lie between 0 and kSlotCount - 1, since the index is not checked.
    void ClickSlot(const UINewSelectCharWnd& window, int32_t slot) {
        ClickOn(*window.m_slots[static_cast<size_t>(slot)]);
    }

    std::map<int32_t, CharacterRecord> m_records = ThreeCharacters();
    // Handed to the mode as m_charSelectStateFlag. The Escape tests set it to 1 to get the other
    // question box.
    int32_t m_charSelectStateFlag = 0;
    std::string m_email;
    int m_emailBoxes = 0;
};

// ---- Making the window ----

struct PictureCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and hold only
    // letters, digits and underscores. The same goes for the other case structs.
    const char* name;
    bool picture;
    // The size expected of the window. With `picture` set it is also the size of the picture
    // written.
    int32_t width;
    int32_t height;
};

class UINewSelectCharWndPictureTest : public UINewSelectCharWndTest,
                                      public testing::WithParamInterface<PictureCase> {};

// Centring halves the space left over: on a screen of 1024 by 768, the 800 by 420 picture would
// put the window at (112, 174). Without a picture the same rule is applied to the default size.
TEST_P(UINewSelectCharWndPictureTest, TheWindowLiesCentredOnItsPictureOrKeepsItsOwnSize) {
    const PictureCase& c = GetParam();
    if (c.picture) WritePicture(c.width, c.height);
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        EXPECT_EQ(window.m_width, c.width);
        EXPECT_EQ(window.m_height, c.height);
        const ScreenSize screen = CurrentScreenSize();
        EXPECT_EQ(window.m_x, (screen.width - c.width) / 2);
        EXPECT_EQ(window.m_y, (screen.height - c.height) / 2);
        const auto& list = g_windowMgr.GetWindowList();
        const auto at = std::find(list.begin(), list.end(), &window);
        ASSERT_NE(at, list.end());
        // The picture is a window of its own, placed directly before the selection window in the
        // list. If the selection window comes first there is nothing before it, and stepping back
        // from begin() would be undefined.
        UIRPImageWnd* picture = at == list.begin() ? nullptr : dynamic_cast<UIRPImageWnd*>(*(at - 1));
        ASSERT_EQ(picture != nullptr, c.picture) << "the picture lies right behind the window";
        // The case without a picture ends here, as the remaining checks read the picture window.
        if (picture == nullptr) return;
        EXPECT_EQ(picture->m_width, c.width);
        EXPECT_EQ(picture->m_height, c.height);
        EXPECT_EQ(picture->m_x, window.m_x);
        EXPECT_EQ(picture->m_y, window.m_y);
        EXPECT_EQ(picture->m_repeatCount, 5);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UINewSelectCharWndPictureTest,
    testing::Values(PictureCase{"WithPicture", true, 800, 420},
                    PictureCase{"WithoutPicture", false, UINewSelectCharWnd::kDefaultWidth,
                                UINewSelectCharWnd::kDefaultHeight}),
    [](const testing::TestParamInfo<PictureCase>& param) { return std::string(param.param.name); });

// Making the window twice yields two objects, and a lookup by id then finds the newer one. Code
// that kept a pointer to the first no longer has the window that GetWindow answers.
TEST_F(UINewSelectCharWndTest, EachNewWindowReplacesTheSlotOfTheLast) {
    WithWindow([&](UINewSelectCharWnd& first, SelectCharMode&) {
        auto* second = dynamic_cast<UINewSelectCharWnd*>(g_windowMgr.MakeWindow(kWnd));
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, &first);
        EXPECT_EQ(g_windowMgr.GetWindow(kWnd), second);
    });
}

// ---- Slots and selection ----

TEST_F(UINewSelectCharWndTest, SlotsShowTheirCharactersAndTheFirstSlotStartsSelected) {
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        for (int32_t slot = 0; slot < UINewSelectCharWnd::kSlotCount; ++slot) {
            const UISlotBmpButton* button = window.m_slots[static_cast<size_t>(slot)];
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->m_characterSlot, slot);
            EXPECT_EQ(button->m_selected, slot == 0) << slot;
            const bool filled = slot == 0 || slot == 2 || slot == 4;
            EXPECT_EQ(button->m_slotKind, filled ? 1 : 0) << slot;
            // The grid has three columns with steps of 164 and 84 pixels. Slot 5 lies in column 5
            // % 3 = 2 and row 5 / 3 = 1, which puts it at kGridX + 328 and kGridY + 84. With the
            // slot faces of 158 by 78 used in the pixel test, that leaves gaps of 6 pixels.
            EXPECT_EQ(button->m_x, UINewSelectCharWnd::kGridX + (slot % 3) * 164) << slot;
            EXPECT_EQ(button->m_y, UINewSelectCharWnd::kGridY + (slot / 3) * 84) << slot;
        }
        EXPECT_EQ(window.m_selectedSlot, 0);
    });
}

struct SelectionCase {
    const char* name;
    int32_t slot;
    bool filled;
};

class UINewSelectCharWndSelectionTest : public UINewSelectCharWndTest,
                                        public testing::WithParamInterface<SelectionCase> {};

// Start, delete and rename show together on a filled slot and make shows alone on an empty one, so
// a click must switch the four buttons as well as the selection.
TEST_P(UINewSelectCharWndSelectionTest, AClickSelectsTheSlotAndShowsItsButtons) {
    const SelectionCase& c = GetParam();
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        ClickSlot(window, c.slot);
        EXPECT_EQ(window.m_selectedSlot, c.slot);
        for (int32_t slot = 0; slot < UINewSelectCharWnd::kSlotCount; ++slot)
            EXPECT_EQ(window.m_slots[static_cast<size_t>(slot)]->m_selected, slot == c.slot) << slot;
        EXPECT_EQ(window.m_startButton->m_isShown != 0, c.filled);
        EXPECT_EQ(window.m_deleteButton->m_isShown != 0, c.filled);
        EXPECT_EQ(window.m_renameButton->m_isShown != 0, c.filled);
        EXPECT_EQ(window.m_makeButton->m_isShown != 0, !c.filled);
    });
    // The click alone already stores the slot in the global record, for filled and empty slots
    // alike, yet it sends the mode no request.
    EXPECT_EQ(g_newCharacterRecord[CharacterRecord::kSlotOffset], c.slot);
    EXPECT_EQ(m_requests, std::vector<ModeRequest>{});
}

// Slot 3 is empty but lies between the filled slots 2 and 4, so a window that went by the number
// of characters instead of by the slot would fail on it.
INSTANTIATE_TEST_SUITE_P(Cases, UINewSelectCharWndSelectionTest,
                         testing::Values(SelectionCase{"Filled", 4, true}, SelectionCase{"Empty", 8, false},
                                         SelectionCase{"EmptyBetween", 3, false}),
                         [](const testing::TestParamInfo<SelectionCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(UINewSelectCharWndTest, ThePanelShowsTheSelectedCharacterAndNothingForAnEmptySlot) {
    testkit::TestCharacter big;
    big.id = 9;
    big.job = 9;
    big.name = "Dagny";
    big.slot = 1;
    big.baseLevel = 99;
    // Cut to 32 bits this value would show as 705032704, so the panel has to keep the full width
    // from the record to the text.
    big.baseExperience = 5000000000ULL;  // beyond 32 bits
    big.hp = 300;
    big.maxHp = 4000;
    big.sp = 25;
    big.maxSp = 600;
    big.stats = {1, 2, 3, 4, 5, 99};
    // Replaces the three default characters, which leaves slot 0 empty for the second half of this
    // test.
    m_records = {{1, Record(big)}};
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        ClickSlot(window, 1);
        m_rasterizer.draws.clear();
        Draw(window);
        const std::vector<std::string> draws = TakeTextDraws();
        // Looks for a text at the start of a panel line, in the caption or the value column. A
        // recorded draw reads like "Berit@590,52#000000"; the prefix ends after the position, so
        // the colour is left open.
        const auto has = [&](const std::string& text, int32_t line, bool caption) {
            const int32_t x = caption ? UINewSelectCharWnd::kPanelX : UINewSelectCharWnd::kPanelValueX;
            const int32_t y = UINewSelectCharWnd::kPanelY + line * UINewSelectCharWnd::kPanelLineHeight;
            const std::string prefix = text + "@" + std::to_string(x) + "," + std::to_string(y);
            return std::any_of(draws.begin(), draws.end(),
                               [&](const std::string& draw) { return draw.rfind(prefix, 0) == 0; });
        };
        EXPECT_TRUE(has("Dagny", 0, false));
        EXPECT_TRUE(has("Job", 1, true));
        EXPECT_TRUE(has("99", 2, false));
        EXPECT_TRUE(has("5000000000", 3, false));
        EXPECT_TRUE(has("300 / 4000", 4, false));
        EXPECT_TRUE(has("25 / 600", 5, false));
        EXPECT_TRUE(has("STR", 6, true));
        EXPECT_TRUE(has("1", 6, false));
        EXPECT_TRUE(has("LUK", 11, true));
        EXPECT_TRUE(has("99", 11, false));

        ClickSlot(window, 0);
        Draw(window);
        for (const std::string& draw : TakeTextDraws()) {
            // The comma after the number closes it, so a longer x that merely begins with the same
            // digits does not match. Any line of either column counts as a failure.
            EXPECT_EQ(draw.find("@" + std::to_string(UINewSelectCharWnd::kPanelX) + ","), std::string::npos)
                << draw;
            EXPECT_EQ(draw.find("@" + std::to_string(UINewSelectCharWnd::kPanelValueX) + ","),
                      std::string::npos)
                << draw;
        }
    });
}

// ---- Buttons ----

TEST_F(UINewSelectCharWndTest, StartAsksTheModeToEnterTheSelectedCharactersMap) {
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        ClickSlot(window, 2);
        ClickOn(*window.m_startButton);
    });
    // The request carries no slot of its own. The chosen character is known only from the slot in
    // g_newCharacterRecord, so that has to be right by the time the request goes out.
    EXPECT_EQ(g_newCharacterRecord[CharacterRecord::kSlotOffset], 2);
    EXPECT_EQ(m_requests,
              (std::vector<ModeRequest>{{CLoginMode::kMsgRequestSubState, kLoginSubStateEnterMap, ""}}));
}

TEST_F(UINewSelectCharWndTest, ADoubleClickOnASlotStartsWithIt) {
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        UISlotBmpButton& slot = *window.m_slots[4];
        // The handler is called directly, without a click before it, while slot 0 is still the
        // selected one. The double click therefore has to select slot 4 itself before it starts.
        slot.OnLBtnDblClk(5, 5);
    });
    EXPECT_EQ(g_newCharacterRecord[CharacterRecord::kSlotOffset], 4);
    EXPECT_EQ(m_requests,
              (std::vector<ModeRequest>{{CLoginMode::kMsgRequestSubState, kLoginSubStateEnterMap, ""}}));
}

TEST_F(UINewSelectCharWndTest, MakeOnAnEmptySlotStoresTheSlotInTheNewCharacterRecord) {
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        ClickSlot(window, 5);
        ClickOn(*window.m_makeButton);
    });
    EXPECT_EQ(g_newCharacterRecord[CharacterRecord::kSlotOffset], 5);
    EXPECT_EQ(m_requests,
              (std::vector<ModeRequest>{{CLoginMode::kMsgRequestSubState, kLoginSubStateMakeCharacter, ""}}));
}

TEST_F(UINewSelectCharWndTest, MakeAndStartDoNothingOnTheWrongKindOfSlot) {
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        // Commands go straight to the window because the buttons for the wrong kind of slot are
        // hidden. The window must check the slot itself and not rely on the buttons being out of
        // reach.
        window.SendMsg(nullptr, kWndMsgCommand,
                       UINewSelectCharWnd::kMakeButtonId);  // slot 0 holds a character
        ClickSlot(window, 1);
        window.SendMsg(nullptr, kWndMsgCommand, UINewSelectCharWnd::kStartButtonId);
        window.SendMsg(nullptr, kWndMsgCommand, UINewSelectCharWnd::kDeleteButtonId);
        window.SendMsg(nullptr, kWndMsgCommand, UINewSelectCharWnd::kRenameButtonId);
        EXPECT_EQ(g_windowMgr.GetWindow(UINewSelectCharWnd::kRenameWindowId), nullptr);
    });
    EXPECT_EQ(m_emailBoxes, 0);
    EXPECT_EQ(m_requests, std::vector<ModeRequest>{});
}

TEST_F(UINewSelectCharWndTest, RenameOpensTheNameChangeWindow) {
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        ClickSlot(window, 4);
        ClickOn(*window.m_renameButton);
        EXPECT_NE(g_windowMgr.GetWindow(UINewSelectCharWnd::kRenameWindowId), nullptr);
    });
}

TEST_F(UINewSelectCharWndTest, RenameHandsTheNameChangeWindowTheSelectedRecord) {
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode& mode) {
        // Opened before the click, so that the window is already there to receive the message and
        // the message appears in the log.
        m_windows.Open(UINewSelectCharWnd::kRenameWindowId);
        ClickSlot(window, 4);
        ClickOn(*window.m_renameButton);
        const auto& messages = m_windows.log.messages;
        const auto handed = std::find_if(messages.begin(), messages.end(), [](const auto& received) {
            return received.windowId == UINewSelectCharWnd::kRenameWindowId &&
                   received.message == UINewSelectCharWnd::kMsgRenameRecord;
        });
        ASSERT_NE(handed, messages.end());
        // Compares addresses, not contents: the window passes on the mode's own record for slot 4.
        // A copy with the same bytes would fail.
        EXPECT_EQ(handed->values[0], reinterpret_cast<intptr_t>(&mode.records.at(4)));
    });
}

struct DeleteCase {
    const char* name;
    std::string email;  // empty: Escape
    std::vector<ModeRequest> requests;
};

class UINewSelectCharWndDeleteTest : public UINewSelectCharWndTest,
                                     public testing::WithParamInterface<DeleteCase> {};

// The click on delete returns only after the e-mail box has been answered, since SelectCharMode
// types into it during the updates that run meanwhile. That is why no modal window may be left on
// the next line.
TEST_P(UINewSelectCharWndDeleteTest, DeleteAsksForTheEmailFirst) {
    const DeleteCase& c = GetParam();
    m_email = c.email;
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        ClickSlot(window, 2);
        ClickOn(*window.m_deleteButton);
        EXPECT_EQ(g_windowMgr.GetModalWindow(), nullptr);
    });
    EXPECT_EQ(m_emailBoxes, 1);
    EXPECT_EQ(m_requests, c.requests);
    // Holds for both answers: cancelling the deletion leaves the slot selected.
    EXPECT_EQ(g_newCharacterRecord[CharacterRecord::kSlotOffset], 2);
}

// The address has to reach the mode before the delete request, and the comparison covers that
// order. Escape sends neither of the two.
INSTANTIATE_TEST_SUITE_P(Cases, UINewSelectCharWndDeleteTest,
                         testing::Values(DeleteCase{"Confirmed",
                                                    "me@example.org",
                                                    {{kLoginMsgStoreDeleteEmail, 0, "me@example.org"},
                                                     {kLoginMsgDeleteCharacter, 0, ""}}},
                                         DeleteCase{"Escaped", "", {}}),
                         [](const testing::TestParamInfo<DeleteCase>& param) {
                             return std::string(param.param.name);
                         });

struct LeaveCase {
    const char* name;
    BoxAnswer answer;
    // The last request expected. Answering no does not stay in the selection but goes back to the
    // connection choice.
    int message;
};

class UINewSelectCharWndLeaveTest : public UINewSelectCharWndTest,
                                    public testing::WithParamInterface<LeaveCase> {};

// The account data is saved whichever answer is given. On yes the count is 2, one save for leaving
// and one for quitting; on no it is 1.
TEST_P(UINewSelectCharWndLeaveTest, LeaveSavesTheAccountDataThenQuitsOrGoesBack) {
    const LeaveCase& c = GetParam();
    ASSERT_TRUE(CAccountLinkedUserDataMgr::CreateInstance());
    // A loaded account record whose emotion texts were never stored: each save goes out.
    CAccountLinkedUserDataMgr::GetInstance()->m_loaded = true;
    m_answers = {c.answer};
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) { ClickOn(*window.m_leaveButton); });
    // Quitting saves once more on its own.
    EXPECT_EQ(CAccountLinkedUserDataMgr::GetInstance()->GetPendingSaveCount(), c.message == MM_QUIT ? 2 : 1);
    // The singleton goes away before the assertions that can end the test early, so it does not
    // leak into the next test. The save count has to be read before this.
    CAccountLinkedUserDataMgr::DestroyInstance();
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m17"});
    // back() on an empty vector is undefined, so an empty recording must end the test here.
    ASSERT_FALSE(m_requests.empty());
    EXPECT_EQ(m_requests.back().message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UINewSelectCharWndLeaveTest,
    testing::Values(LeaveCase{"Yes", BoxAnswer::Enter, MM_QUIT},
                    LeaveCase{"No", BoxAnswer::Escape, CLoginMode::kMsgBackToConnectionChoice}),
    [](const testing::TestParamInfo<LeaveCase>& param) { return std::string(param.param.name); });

// ---- The second password ----

TEST_F(UINewSelectCharWndTest, StartAndDeleteWaitForTheSecondPassword) {
    // With an address set, a box that opened by mistake would be confirmed and would show up both
    // in the count and as a delete request.
    m_email = "me@example.org";
    WithWindow(
        [&](UINewSelectCharWnd& window, SelectCharMode& mode) {
            EXPECT_TRUE(window.m_startButton->m_disabled);
            EXPECT_TRUE(window.m_deleteButton->m_disabled);
            EXPECT_FALSE(window.m_renameButton->m_disabled);
            ClickOn(*window.m_startButton);
            ClickOn(*window.m_deleteButton);
            PressKey(platform::VK_RETURN);
            window.SendMsg(nullptr, kWndMsgCommand, UINewSelectCharWnd::kStartButtonId);
            window.SendMsg(nullptr, kWndMsgCommand, UINewSelectCharWnd::kDeleteButtonId);
            g_windowMgr.ProcessWindows();
            EXPECT_TRUE(window.m_startButton->m_disabled) << "still waiting";
            EXPECT_EQ(mode.requests, std::vector<ModeRequest>{});

            mode.m_secondPasswordState = 1;
            // The buttons follow the mode's state when the windows are processed, so the new state
            // has no effect on them before this call.
            g_windowMgr.ProcessWindows();
            EXPECT_FALSE(window.m_startButton->m_disabled);
            EXPECT_FALSE(window.m_deleteButton->m_disabled);
            PressKey(platform::VK_RETURN);
        },
        0);
    EXPECT_EQ(m_emailBoxes, 0);
    // Exactly one request is left, from the Enter pressed after the state changed. The earlier
    // attempts are not queued up and sent later.
    EXPECT_EQ(m_requests,
              (std::vector<ModeRequest>{{CLoginMode::kMsgRequestSubState, kLoginSubStateEnterMap, ""}}));
}

// Enter on the empty slot 7 does nothing, so of the two presses only the one on slot 0 leaves a
// request.
TEST_F(UINewSelectCharWndTest, EnterStartsWithTheSelectedCharacterOnly) {
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode&) {
        ClickSlot(window, 7);
        PressKey(platform::VK_RETURN);
        ClickSlot(window, 0);
        PressKey(platform::VK_RETURN);
    });
    EXPECT_EQ(g_newCharacterRecord[CharacterRecord::kSlotOffset], 0);
    EXPECT_EQ(m_requests,
              (std::vector<ModeRequest>{{CLoginMode::kMsgRequestSubState, kLoginSubStateEnterMap, ""}}));
}

// ---- Escape ----

struct EscapeCase {
    const char* name;
    // Picks the question Escape asks: 1 leads to "m3432", 0 to the same "m17" box as the leave
    // button.
    int32_t stateFlag;
    BoxAnswer answer;
    std::vector<std::string> boxes;
    std::vector<ModeRequest> requests;
};

class UINewSelectCharWndEscapeTest : public UINewSelectCharWndTest,
                                     public testing::WithParamInterface<EscapeCase> {};

TEST_P(UINewSelectCharWndEscapeTest, EscapeAsksBeforeLeavingTheSelection) {
    const EscapeCase& c = GetParam();
    m_charSelectStateFlag = c.stateFlag;
    m_answers = {c.answer};
    WithWindow([&](UINewSelectCharWnd&, SelectCharMode&) { PressKey(platform::VK_ESCAPE); });
    EXPECT_EQ(m_boxTexts, c.boxes);
    EXPECT_EQ(m_requests, c.requests);
}

// Only a confirmed "m3432" sends a request. Escape as the answer closes either box and stays in
// the selection, unlike the leave button, where it goes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, UINewSelectCharWndEscapeTest,
    testing::Values(EscapeCase{"FlagSetYes", 1, BoxAnswer::Enter, {"m3432"}, {{10011, 0, ""}}},
                    EscapeCase{"FlagSetNo", 1, BoxAnswer::Escape, {"m3432"}, {}},
                    EscapeCase{"FlagClearAsksToQuit", 0, BoxAnswer::Escape, {"m17"}, {}}),
    [](const testing::TestParamInfo<EscapeCase>& param) { return std::string(param.param.name); });

// ---- The e-mail box ----

TEST_F(UINewSelectCharWndTest, TheEmailBoxIsAMaskedFocusedFieldUnderItsPrompt) {
    for (const int32_t serviceType : {0, 3}) {
        GetClientState().m_serviceType = serviceType;
        WithWindow([&](UINewSelectCharWnd&, SelectCharMode&) {
            // Built by hand instead of through RunEmailAddressBox, which returns only once the box
            // has been answered. This way its fields can be read while it is open.
            auto* box = new UIEmailAddressWnd();
            box->Create(UIEmailAddressWnd::kWidth, UIEmailAddressWnd::kHeight);
            g_windowMgr.AddWindow(box);
            ASSERT_NE(box->m_edit, nullptr);
            EXPECT_EQ(box->m_edit->m_maskChar, '*');
            EXPECT_TRUE(box->m_edit->IsPasswordField())
                << "the address stays out of replays and the clipboard";
            EXPECT_EQ(box->m_edit->m_maxLength, 49);
            EXPECT_EQ(box->m_edit->m_width, UIEmailAddressWnd::kWidth - 77);
            EXPECT_EQ(g_windowMgr.GetFocusEdit(), box->m_edit);
            EXPECT_EQ(box->m_defPushId, UIEmailAddressWnd::kOkId);
            // Earlier drawing is dropped, so the prompt found below must come from this redraw.
            m_rasterizer.draws.clear();
            box->Invalidate();
            box->UpdateSurface(1);
            const std::vector<std::string> draws = TakeTextDraws();
            const std::string prompt = serviceType == 0 ? "m1815@15,6#000000" : "m299@15,6#000000";
            EXPECT_NE(std::find(draws.begin(), draws.end(), prompt), draws.end()) << serviceType;
        });
    }
    // The client state is global, so the service type goes back to 0 for the tests that follow.
    GetClientState().m_serviceType = 0;
}

// The second request gets the cancel answer at once, while the first box carries on, takes its
// address and still leads to the delete request. Slot 0 is selected from the start and holds a
// character, so no click on a slot is needed.
TEST_F(UINewSelectCharWndTest, ASecondEmailBoxIsRefusedWhileOneRuns) {
    m_email = "me@example.org";
    int32_t nested = 0;
    WithWindow([&](UINewSelectCharWnd& window, SelectCharMode& mode) {
        mode.nestedAnswer = &nested;
        ClickOn(*window.m_deleteButton);
    });
    EXPECT_EQ(nested, UIWindowMgr::kAnswerCancel);
    EXPECT_EQ(m_requests.back().message, kLoginMsgDeleteCharacter);
}

// ---- Pixels ----

// A slot face bitmap: a frame of `edge` around `fill`.
std::string FramedBmp(int32_t width, int32_t height, uint32_t edge, uint32_t fill, int32_t thickness) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), fill);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // With a width of 158, a height of 78 and a thickness of 2, the fill covers x from 2
            // to 155 and y from 2 to 75. A thickness of half the shorter side or more leaves only
            // the edge colour.
            const bool inside =
                x >= thickness && y >= thickness && x < width - thickness && y < height - thickness;
            if (!inside) pixels[static_cast<size_t>(y * width + x)] = edge;
        }
    }
    const std::vector<uint8_t> bmp = testkit::WriteBmp24(width, height, pixels);
    return std::string(bmp.begin(), bmp.end());
}

// Lays the back buffers of the shown descendants of `window` over `image`,
// parents under their children; the transparent key shows what lies below.
void ComposeShown(const UIWindow& window, int32_t left, int32_t top, testkit::RgbaImage& image) {
    // The window's own surface is not drawn, only what lies below it in the tree. Later siblings
    // are laid over earlier ones, and a child that is hidden or has no surface is skipped together
    // with its whole subtree.
    for (UIWindow* child : window.GetChildren()) {
        if (child->m_isShown == 0) continue;
        child->Invalidate();
        child->UpdateSurface(1);
        const CDCBitmap* surface = child->GetSurface();
        if (surface == nullptr || surface->GetPixels() == nullptr) continue;
        const uint32_t* pixels = surface->GetPixels();
        const int32_t width = static_cast<int32_t>(surface->GetWidth());
        const int32_t height = static_cast<int32_t>(surface->GetHeight());
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t pixel = pixels[y * width + x];
                const int32_t px = left + child->m_x + x;
                const int32_t py = top + child->m_y + y;
                // Pixels in the key colour are left out, and so are those outside the image, since
                // children may reach beyond the window.
                if (pixel == controltest::kKey || px < 0 || py < 0 || px >= image.width || py >= image.height)
                    continue;
                image.pixels[static_cast<size_t>(py * image.width + px)] = pixel;
            }
        }
        // Child positions are relative to their parent, so the offsets add up. A child at (10, 20)
        // with its own child at (3, 4) puts the inner one's first pixel at (13, 24).
        ComposeShown(*child, left + child->m_x, top + child->m_y, image);
    }
}

TEST_F(UINewSelectCharWndTest, PixelsOfThreeCharactersWithTheSecondPasswordPending) {
    const std::string folder = "select_character_ver3/";
    const auto write = [&](const std::string& name, const std::string& bytes) {
        WriteDataFile(testkit::InterfaceBitmapDataPath(folder + name), bytes);
    };
    constexpr uint32_t kSeeThrough = 0xFFFF00FF;
    write("img_slot_normal.bmp", FramedBmp(158, 78, 0xFF6080C0, 0xFFD0D8F0, 2));
    // The pointer rests on the slot clicked last.
    write("img_slot_over.bmp", FramedBmp(158, 78, 0xFF6080C0, 0xFFB8C8F0, 2));
    write("img_slot2_normal.bmp", FramedBmp(158, 78, 0xFFA0A0A0, 0xFFE8E8E8, 2));
    // The selection overlay: a yellow frame, see-through inside.
    write("img_slot_select0.bmp", FramedBmp(158, 78, 0xFFF0D020, kSeeThrough, 4));
    write("btn_start_normal.bmp", testkit::SolidBmpFile(88, 26, 0xFF30A050));
    // Start and delete need a disabled face because this test runs with the second password
    // pending. Rename does not wait for it and is drawn with its normal face.
    write("btn_start_disable.bmp", testkit::SolidBmpFile(88, 26, 0xFF808080));
    write("btn_delete_normal.bmp", testkit::SolidBmpFile(88, 26, 0xFFC04040));
    write("btn_delete_disable.bmp", testkit::SolidBmpFile(88, 26, 0xFF707070));
    write("btn_rename_normal.bmp", testkit::SolidBmpFile(88, 26, 0xFF4060C0));
    write("btn_make_normal.bmp", testkit::SolidBmpFile(88, 26, 0xFFC0A040));
    write("btn_exit_normal.bmp", testkit::SolidBmpFile(88, 26, 0xFF604030));
    // Every slot's icon starts as the icon of job 0, which sets its size.
    const std::pair<int, uint32_t> icons[] = {
        {0, 0xFF000000}, {7, 0xFFE04020}, {2, 0xFF2040E0}, {6, 0xFF20A020}};
    for (const auto& [job, colour] : icons) {
        WriteDataFile(
            testkit::InterfaceBitmapDataPath("renewalparty/icon_jobs_" + std::to_string(job) + ".bmp"),
            testkit::SolidBmpFile(24, 24, colour));
    }
    WithWindow(
        [&](UINewSelectCharWnd& window, SelectCharMode&) {
            ClickSlot(window, 2);
            // Lets the windows take in the click and the pending state before they are composed.
            g_windowMgr.ProcessWindows();
            testkit::RgbaImage image;
            image.width = window.m_width;
            image.height = window.m_height;
            // White stands wherever no child covers the window, because ComposeShown leaves out
            // the window's own surface.
            image.pixels.assign(static_cast<size_t>(image.width * image.height), 0xFFFFFFFF);
            ComposeShown(window, 0, 0, image);
            // An empty string means that the image matches.
            EXPECT_EQ(MatchExpectedImage(image, "select_character_window.png"), "");
            // Composing has redrawn the children, so their text is dropped before the window
            // itself is drawn and searched.
            m_rasterizer.draws.clear();
            Draw(window);
            const std::vector<std::string> draws = TakeTextDraws();
            EXPECT_NE(std::find(draws.begin(), draws.end(), "Berit@590,52#000000"), draws.end());
        },
        0);
}

// Each filled slot's figure wears what its record holds; an empty slot has none.
TEST_F(UINewSelectCharWndTest, EachFilledSlotShowsItsCharactersLook) {
    // Changed before WithWindow, because the mode receives a copy of the records.
    CharacterRecord& knight = m_records.at(0);
    knight.SetU16(CharacterRecord::kHeadOffset, 4);
    knight.SetU16(CharacterRecord::kBodyStyleOffset, 1);
    // The three headgears get different values, so mixing up lower, upper and middle on the way to
    // the figure would show.
    knight.SetU16(CharacterRecord::kLowerHeadgearOffset, 11);
    knight.SetU16(CharacterRecord::kUpperHeadgearOffset, 12);
    knight.SetU16(CharacterRecord::kMiddleHeadgearOffset, 13);
    knight.SetU32(CharacterRecord::kRobeOffset, 21);
    knight.SetU16(CharacterRecord::kHairColourOffset, 3);
    knight.SetU16(CharacterRecord::kClothesColourOffset, 2);
    knight.SetU8(CharacterRecord::kSexOffset, 0);
    WithWindow([](UINewSelectCharWnd& window, SelectCharMode&) {
        window.DrawTextures();
        CharacterLook expected;
        expected.job = 7;
        expected.sex = 0;
        expected.bodyStyle = 1;
        expected.hairStyle = 4;
        expected.bottomHeadgear = 11;
        expected.topHeadgear = 12;
        expected.middleHeadgear = 13;
        expected.robe = 21;
        // The clothes colour 2 becomes the body palette and the hair colour 3 the head palette.
        // The record's head value 4 ends up as the hair style.
        expected.bodyPalette = 2;
        expected.headPalette = 3;
        EXPECT_EQ(window.GetFigure(0).GetLook(), expected);
        EXPECT_EQ(window.GetFigure(2).GetLook().job, 2);
        EXPECT_EQ(window.GetFigure(4).GetLook().job, 6);
        // An empty slot still has a figure object that can be asked, but its look is the default
        // one and it has no layers to draw.
        EXPECT_EQ(window.GetFigure(1).GetLook(), CharacterLook{});
        EXPECT_TRUE(window.GetFigure(1).GetLayers().empty());
    });
}

}  // namespace

/*
 * Checks two picture buttons of the character screens: the slot that shows a character record and
 * the race choice with its animated preview. Slot tests that need records run their body inside
 * RecordLoginMode, a login mode that answers record requests from a map and ends after one pass.
 * The race tests write small sprite and action files, draw the control and measure the coloured
 * pixels with Ink. Pictures, message texts and sprites are written to the client folder before the
 * control that loads them is created. The mode host, the client state and the resource manager are
 * global, so the tests put back what they change there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "mode/CLoginMode.h"
#include "platform/LocalTime.h"
#include "resource/CActRes.h"
#include "resource/CSprRes.h"
#include "script/MsgStr.h"
#include "support/ActionWriter.h"
#include "support/DiskFiles.h"
#include "support/SpriteWriter.h"
#include "ui/ScreenFixture.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIDescriptRace.h"
#include "ui/controls/UISlotBmpButton.h"
#include "ui/controls/UIStaticBitmap.h"

namespace {

using controltest::ControlTest;

// A character record with a job, a deletion time and the slot-change and
// rename counters, at their places in the record.
CharacterRecord SlotRecord(int16_t job, int32_t deletionTime, int32_t slotChanges, int32_t renames) {
    CharacterRecord record;
    // The record stores unsigned fields, so a negative value would keep its bit pattern through
    // these casts.
    record.SetU16(CharacterRecord::kJobOffset, static_cast<uint16_t>(job));
    record.SetU32(CharacterRecord::kDeletionTimeOffset, static_cast<uint32_t>(deletionTime));
    record.SetU32(CharacterRecord::kSlotChangeCounterOffset, static_cast<uint32_t>(slotChanges));
    record.SetU32(CharacterRecord::kRenameCounterOffset, static_cast<uint32_t>(renames));
    return record;
}

// A login mode holding character records by slot, that runs `body` as its
// frame loop.
class RecordLoginMode : public CLoginMode {
public:
    RecordLoginMode(std::function<void()> body, std::map<int32_t, CharacterRecord> records, int32_t count)
        : m_body(std::move(body)), m_records(std::move(records)) {
        // The number of characters is kept apart from the records, so a test can claim one
        // character while the map is empty.
        m_numChar = count;
    }
    int Run() override {
        m_body();
        // Ends the mode host's loop after a single pass; without it RunInLoginMode would not
        // return.
        g_modeHost.StopRunning();
        return 0;
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) override {
        if (message != kMsgGetCharacterRecord) return CLoginMode::SendMsg(message, arg1, arg2, arg3);
        const auto found = m_records.find(static_cast<int32_t>(arg1));
        // The answer is a pointer into m_records, good only while this mode exists, or 0 for a
        // slot without a record. Messages other than the record request go to the real login mode.
        return found == m_records.end() ? 0 : reinterpret_cast<intptr_t>(&found->second);
    }

private:
    std::function<void()> m_body;
    std::map<int32_t, CharacterRecord> m_records;
};

class UISlotBmpButtonTest : public ControlTest {
protected:
    ~UISlotBmpButtonTest() override {
        // The factory refers to the arguments of the RunInLoginMode call that installed it, so it
        // must not stay behind after the test.
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }

    void RunInLoginMode(std::map<int32_t, CharacterRecord> records, int32_t count,
                        const std::function<void()>& body) {
        // The captures are references, which is enough because Run calls the factory and returns
        // before the arguments go out of scope. The mode receives its own copies of the records
        // and the body.
        g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
            if (type != MODE_LOGIN) return nullptr;
            return std::make_unique<RecordLoginMode>(body, records, count);
        });
        // Blocks until the body has run, so the expectations inside the body are done and the
        // vectors it fills are complete on return.
        g_modeHost.Run(MODE_LOGIN, "");
        g_modeHost.Reset();
    }
    void WriteMessages(const std::map<int32_t, std::string>& texts) {
        std::string table;
        // A text is found by its place in the file, so the ids without a text need a filler entry
        // to keep the later ones in step. The highest id used here is 3349, within the 3400
        // written.
        for (int32_t id = 0; id <= 3400; ++id) {
            const auto found = texts.find(id);
            table += (found != texts.end() ? found->second : "-") + "#";
        }
        // The file has to exist before the table is loaded from it.
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
    }
    std::vector<std::string> ParentMessages() const {
        std::vector<std::string> found;
        for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
            // Only the window that the tests open with id 300 counts. An entry is the message
            // number followed by its first two values, such as "6 61 0".
            if (m.windowId == 300)
                found.push_back(std::to_string(m.message) + " " + std::to_string(m.values[0]) + " " +
                                std::to_string(m.values[1]));
        }
        return found;
    }
    UISlotBmpButton* MakeSlot(int32_t slotIndex, testkit::RecordingWindow& parent) {
        auto* slot = new UISlotBmpButton(slotIndex);
        // The kind comes before Create, which is given the largest picture size the slot knows by
        // then. With the faces of WriteSlotFaces on disk that is a width of 160, so they have to
        // be written before this call.
        slot->SendMsg(nullptr, UISlotBmpButton::kMsgSetSlotKind, 1);
        slot->Create(slot->m_maxBitmapWidth, slot->m_maxBitmapHeight);
        parent.AddChild(slot);
        return slot;
    }
    void WriteSlotFaces() {
        WriteInterfaceBitmap("select_character_ver3/img_slot_normal.bmp", 160, 70, 0xFF404040);
        WriteInterfaceBitmap("select_character_ver3/img_slot_over.bmp", 160, 70, 0xFF505050);
        WriteInterfaceBitmap("select_character_ver3/img_slot_press.bmp", 160, 70, 0xFF606060);
    }
};

TEST_F(UISlotBmpButtonTest, SlotKindOneCyclesTheEightOverlaysFiveFramesEach) {
    WriteSlotFaces();
    // The low byte of the colour carries the overlay number, 0x10 for the first and 0x17 for the
    // last, so one pixel identifies the overlay on show.
    for (int32_t frame = 0; frame < 8; ++frame) {
        WriteInterfaceBitmap("select_character_ver3/img_slot_select" + std::to_string(frame) + ".bmp", 4, 4,
                             0xFF000010 + static_cast<uint32_t>(frame));
    }
    testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 200, 100);
    UISlotBmpButton* slot = MakeSlot(1, parent);
    EXPECT_EQ(slot->m_width, 160);
    slot->SendMsg(nullptr, UISlotBmpButton::kMsgSetSelected, 1);
    std::vector<uint32_t> seen;
    // A full round takes 8 * 5 = 40 ticks; the two extra ones show the return to the first
    // overlay. Tick 39 expects 0x10 + 39 / 5 = 0x17 and tick 40 expects 0x10 again.
    for (int32_t tick = 0; tick < 42; ++tick) {
        Draw(*slot);
        seen.push_back(Pixel(*slot, 0, 0) & 0xFF);
        // Advances after the draw, so the first overlay is seen for its full five ticks.
        slot->OnProcess();
    }
    std::vector<uint32_t> expected;
    for (int32_t tick = 0; tick < 42; ++tick) expected.push_back(0x10 + static_cast<uint32_t>(tick % 40 / 5));
    EXPECT_EQ(seen, expected);
    // Deselected or disabled: the face alone.
    slot->SendMsg(nullptr, UISlotBmpButton::kMsgSetSelected, 0);
    Draw(*slot);
    EXPECT_EQ(Pixel(*slot, 0, 0), 0xFF404040u);
}

TEST_F(UISlotBmpButtonTest, PressesReportTheSlotAndDoubleClicksAddOk) {
    WriteSlotFaces();
    testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 200, 100);
    UISlotBmpButton* slot = MakeSlot(2, parent);
    // A recognisable id, which the expected messages below carry as their first value.
    slot->m_id = 61;
    Frame({Move(10, 10), Message(platform::WM_LBUTTONDOWN)});
    EXPECT_EQ(slot->m_state, 2);
    EXPECT_EQ(g_windowMgr.GetCapture(), slot);
    Frame({Message(platform::WM_LBUTTONUP)});
    // Drops what the press and release reported, so that the list holds only the two direct calls
    // that follow, in call order.
    m_windows.log.messages.clear();
    slot->OnLBtnDblClk(10, 10);
    slot->OnRBtnDown(10, 10);
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"13 0 0", "6 61 0", "6 169 0", "6 61 211"}));
}

TEST_F(UISlotBmpButtonTest, TheHintShowsOnlyOnTheFirstSlotOfAnAccountWithoutCharacters) {
    WriteSlotFaces();
    // The text is 30 bytes and breaks after "first ", as the next word would pass 20. At 6 pixels
    // a byte the first line is 16 * 6 = 96 wide and starts at 33 + (92 - 96) / 2 = 31; the second
    // is 84 wide and starts at 37.
    WriteMessages({{2797, "Make your first character here"}});
    WriteInterfaceBitmap("select_character_ver3/balloon.bmp", 100, 40, 0xFFF0F0F0);
    testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 200, 100);
    UISlotBmpButton* first = MakeSlot(0, parent);
    UISlotBmpButton* second = MakeSlot(1, parent);
    // Filled in the order first and second slot with no characters, then first and second slot
    // with one character.
    std::vector<std::vector<std::string>> draws;
    for (int32_t count : {0, 1}) {
        // There are no records in either round, so the character count alone decides about the
        // hint.
        RunInLoginMode({}, count, [&] {
            Draw(*first);
            draws.push_back(TakeTextDraws());
            if (count == 0) {
                EXPECT_EQ(Pixel(*first, 80 - 46, 26), 0xFFF0F0F0u);
            }
            Draw(*second);
            draws.push_back(TakeTextDraws());
        });
    }
    // Lines of at most 20 bytes, each centred in 92 pixels from x 33, 13 apart.
    EXPECT_EQ(draws[0],
              (std::vector<std::string>{"Make your first @31,34#FFFFFF", "character here@37,47#FFFFFF"}));
    EXPECT_TRUE(draws[1].empty());
    EXPECT_TRUE(draws[2].empty());
    EXPECT_TRUE(draws[3].empty());
}

TEST_F(UISlotBmpButtonTest, TheCharacterRecordShowsItsJobIconAddOnsAndTimeInRedOrBlue) {
    WriteSlotFaces();
    WriteMessages({{3104, "%d/%d"}, {3349, "%02d:%02d:%02d"}});
    // Icon 0 is 10 wide and icon 7 is 14, so the width checked below shows that a new slot starts
    // with icon 0.
    WriteInterfaceBitmap("renewalparty/icon_jobs_0.bmp", 10, 10, 0xFF0000FF);
    WriteInterfaceBitmap("renewalparty/icon_jobs_7.bmp", 14, 12, 0xFF00FF00);
    WriteInterfaceBitmap("Add_Ons.bmp", 6, 6, 0xFFFF8000);
    testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 200, 100);
    UISlotBmpButton* slot = MakeSlot(3, parent);
    ASSERT_NE(slot->m_jobIcon, nullptr);
    EXPECT_EQ(slot->m_jobIcon->m_x, 118);
    EXPECT_EQ(slot->m_jobIcon->m_width, 10);

    const int64_t now = m_clock.UnixTime();
    // Both dated records have job 7 and no slot changes; only this one has renames, and so only
    // this one shows the add-on picture at (19, 25).
    const CharacterRecord past = SlotRecord(7, static_cast<int32_t>(now - 3600), 0, 2);
    const CharacterRecord future = SlotRecord(7, static_cast<int32_t>(now + 3600), 0, 0);
    // A deletion time of 0 means that no date is drawn.
    const CharacterRecord plain = SlotRecord(7, 0, 0, 0);
    std::vector<std::vector<std::string>> draws;
    // The slot control asks the running mode for its record, so the calls to SetCharacterSlot have
    // to happen inside the login mode.
    RunInLoginMode({{0, past}, {1, future}, {2, plain}}, 3, [&] {
        slot->SetCharacterSlot(0);
        EXPECT_EQ(slot->m_jobIcon->m_isShown, 1);
        EXPECT_EQ(slot->m_jobIcon->m_bitmapName, "유저인터페이스\\renewalparty\\icon_jobs_7.bmp");
        Draw(*slot);
        EXPECT_EQ(Pixel(*slot, 19, 25), 0xFFFF8000u);
        draws.push_back(TakeTextDraws());
        slot->SetCharacterSlot(1);
        Draw(*slot);
        EXPECT_EQ(Pixel(*slot, 19, 25), 0xFF404040u);
        draws.push_back(TakeTextDraws());
        slot->SetCharacterSlot(2);
        Draw(*slot);
        draws.push_back(TakeTextDraws());
        // The map holds records 0 to 2. A slot without a record and the slot -1 both hide the job
        // icon.
        slot->SetCharacterSlot(5);
        EXPECT_EQ(slot->m_jobIcon->m_isShown, 0);
        slot->SetCharacterSlot(-1);
        EXPECT_EQ(slot->m_jobIcon->m_isShown, 0);
    });
    // Month/day and h:m:s of local time, centred on x 79 at y 40 and 52, height 11.
    auto lines = [](int64_t time, const char* colour) {
        // The expected text goes through the same conversion to local time, so the result does not
        // depend on the time zone of the machine.
        const platform::LocalDateTime local = *platform::BreakDownLocalTime(time);
        char date[32];
        char clock[32];
        std::snprintf(date, sizeof date, "%d/%d", static_cast<int>(local.month), static_cast<int>(local.day));
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(local.hour),
                      static_cast<int>(local.minute), static_cast<int>(local.second));
        const auto x = [](const char* text) {
            // Half the text width at 6 pixels a character is taken off the centre: a clock text of
            // 8 characters is 48 wide and starts at 79 - 24 = 55.
            return std::to_string(79 - static_cast<int>(std::strlen(text)) * 6 / 2);
        };
        return std::vector<std::string>{std::string(date) + "@" + x(date) + ",40#" + colour,
                                        std::string(clock) + "@" + x(clock) + ",52#" + colour};
    };
    // The colour text lists blue first and red last, so FF0000 stands for blue.
    EXPECT_EQ(draws[0], lines(now - 3600, "FF0000"));  // passed: blue
    EXPECT_EQ(draws[1], lines(now + 3600, "0000FF"));  // to come: red
    EXPECT_TRUE(draws[2].empty());
}

// The box of the pixels of a back buffer that are not the transparent key.
struct InkBox {
    // The limits start inside out, so the first pixel found sets all four. If none is found, Width
    // gives -(1 << 30), which cannot pass for a real width.
    int32_t left = 1 << 30;
    int32_t top = 1 << 30;
    int32_t right = -1;
    int32_t bottom = -1;
    int32_t Width() const { return right - left + 1; }
};

InkBox Ink(const UIWindow& window, int32_t fromY, int32_t toY) {
    InkBox box;
    // The pixels lie row after row without gaps, m_width to a row, and toY itself is not scanned.
    // The callers use this to look at the head above row 120 and the body below it separately.
    const uint32_t* pixels = window.GetSurface()->GetPixels();
    for (int32_t y = fromY; y < toY; ++y) {
        for (int32_t x = 0; x < window.m_width; ++x) {
            if (pixels[y * window.m_width + x] == controltest::kKey) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// Builds a motion of a single sprite image at (x, y). The attach points are what joins a head
// motion to a body motion.
testkit::ActionFileMotion OneClipMotion(int32_t image, int32_t x, int32_t y,
                                        std::vector<CAttachPoint> attach) {
    testkit::ActionFileMotion motion;
    CSprClip clip;
    clip.x = x;
    clip.y = y;
    clip.spriteIndex = image;
    motion.clips.push_back({clip, 0, 0});
    motion.attachPoints = std::move(attach);
    return motion;
}

class UIDescriptRaceTest : public ControlTest {
protected:
    // The client state outlives the test, so the flag one test clears is set again for the next.
    ~UIDescriptRaceTest() override { GetClientState().m_bDoramMakeable = 1; }
    // The preview's body (images 2, 4 and 6 pixels wide, 8 high; action 9
    // has three motions) and head (3 x 3) files, named without their
    // extensions in UTF-8 as they lie on disk below the client folder.
    void WritePreviewFiles(const char8_t* bodyPath, const char8_t* headPath) {
        // The cast only changes the character type; the UTF-8 bytes stay as they are.
        const std::string bodyName = reinterpret_cast<const char*>(bodyPath);
        const std::string headName = reinterpret_cast<const char*>(headPath);
        testkit::SpriteWriter body(0x0101);
        // Each image is filled with palette index 1, one byte a pixel. The differing widths let
        // the drawn body tell which motion is on show.
        for (uint16_t width : {2, 4, 6}) body.RawImage(width, 8, std::vector<uint8_t>(width * 8u, 1));
        testkit::WriteDiskFile(m_client.File(bodyName + ".spr"), body.PaletteEntry(1, 200, 0, 0).Bytes());
        testkit::WriteDiskFile(m_client.File(headName + ".spr"),
                               testkit::SpriteWriter(0x0101)
                                   .RawImage(3, 3, std::vector<uint8_t>(9, 1))
                                   .PaletteEntry(1, 0, 0, 200)
                                   .Bytes());
        const std::vector<CAttachPoint> neck{{0, -30, 0}};
        // Ten actions with a single motion each; number 9 is then replaced by the three motions
        // the selected preview steps through.
        std::vector<std::vector<testkit::ActionFileMotion>> bodyActions(10, {OneClipMotion(0, 0, 0, neck)});
        bodyActions[9] = {OneClipMotion(0, 0, 0, neck), OneClipMotion(1, 0, 0, neck),
                          OneClipMotion(2, 0, 0, neck)};
        testkit::ActionWriter bodyAct(0x0205);
        for (const auto& action : bodyActions) bodyAct.Action(action);
        testkit::WriteDiskFile(m_client.File(bodyName + ".act"), bodyAct.Bytes());
        testkit::ActionWriter headAct(0x0205);
        // The head's point lies 5 below its origin and the body's neck 30 above its own, so
        // joining them lifts the head by 30 + 5 = 35.
        for (int32_t action = 0; action < 10; ++action) headAct.Action({OneClipMotion(0, 0, 0, {{0, 5, 0}})});
        testkit::WriteDiskFile(m_client.File(headName + ".act"), headAct.Bytes());
    }
    void WriteRaceFaces() {
        WriteInterfaceBitmap("make_character_ver2/img_human_on.bmp", 300, 120, 0xFF00A000);
        WriteInterfaceBitmap("make_character_ver2/img_human_off.bmp", 300, 120, 0xFF005000);
        WriteInterfaceBitmap("make_character_ver2/img_doram_on.bmp", 300, 120, 0xFFA00000);
        WriteInterfaceBitmap("make_character_ver2/img_doram_off.bmp", 300, 120, 0xFF500000);
    }
};

TEST_F(UIDescriptRaceTest, SelectionSetsTheFaceAndTheDoramRaceWaitsUntilOffered) {
    WriteRaceFaces();
    UIDescriptRace human(UIDescriptRace::kRaceHuman);
    human.Create(300, 120);
    // The human race is selected from the start, without a message.
    EXPECT_TRUE(human.m_selected);
    EXPECT_EQ(human.m_normalBitmap, "유저인터페이스\\make_character_ver2\\img_human_on.bmp");
    human.SendMsg(nullptr, UIDescriptRace::kMsgSetSelected, 0);
    EXPECT_FALSE(human.m_selected);
    EXPECT_EQ(human.m_normalBitmap, "유저인터페이스\\make_character_ver2\\img_human_off.bmp");
    // A message the control does not know is answered with 0.
    EXPECT_EQ(human.SendMsg(nullptr, 0), 0);

    GetClientState().m_bDoramMakeable = 0;
    UIDescriptRace doram(UIDescriptRace::kRaceDoram);
    doram.Create(300, 120);
    // While the flag is 0 the selection is refused, and the control has neither a face nor a text
    // to draw.
    doram.SendMsg(nullptr, UIDescriptRace::kMsgSetSelected, 1);
    EXPECT_FALSE(doram.m_selected);
    EXPECT_TRUE(doram.m_normalBitmap.empty());
    Draw(doram);
    EXPECT_TRUE(TakeTextDraws().empty());

    GetClientState().m_bDoramMakeable = 1;
    // The same object accepts the selection now, so the flag is read when the message arrives and
    // not only at construction.
    doram.SendMsg(nullptr, UIDescriptRace::kMsgSetSelected, 1);
    EXPECT_TRUE(doram.m_selected);
    Draw(doram);
    EXPECT_EQ(Pixel(doram, 0, 0), 0xFFA00000u);
    const std::vector<std::string> draws = TakeTextDraws();
    ASSERT_GE(draws.size(), 2u);
    // Only position and colour are compared, as the part before the @ is the text itself. The
    // brown copy is drawn first, one pixel right of and below the white one that goes over it.
    EXPECT_EQ(draws[0].substr(draws[0].find('@')), "@50,23#99634C");
    EXPECT_EQ(draws[1].substr(draws[1].find('@')), "@49,22#FFFFFF");
}

TEST_F(UIDescriptRaceTest, APressReportsButton189ToTheCharacterCreationWindow) {
    WriteRaceFaces();
    testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 400, 200);
    // Stands in for the character creation window, at a place the click at (20, 20) does not
    // touch.
    m_windows.Open(278, 0, 300, 10, 10);
    auto* race = new UIDescriptRace(UIDescriptRace::kRaceHuman);
    race->Create(300, 120);
    // Differs from 189, so the expected message shows that the control does not report its own id.
    race->m_id = 77;
    parent.AddChild(race);
    Click(20, 20);
    std::vector<std::string> messages;
    for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages)
        messages.push_back(std::to_string(m.windowId) + " " + std::to_string(m.message) + " " +
                           std::to_string(m.values[0]));
    // The list covers the messages of both windows, so it also shows that the parent got none.
    EXPECT_EQ(messages, (std::vector<std::string>{"278 6 189"}));
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_NE(race->m_state, 2);  // never pressed
}

// The selected preview steps through the motions of action 9 every 60 ms of
// the test clock, the head placed on the body's attach point.
TEST_F(UIDescriptRaceTest, TheSelectedPreviewAdvancesEverySixtyMilliseconds) {
    testkit::ScreenFixture screen(640, 480);
    // Installed after the screen fixture, so that the test clock is the one in force while the
    // preview is drawn.
    testkit::ScopedServices clockBack{platform::Services{.clock = &m_clock}};
    // The cache keeps the address of a registered type and outlives the test, so these objects
    // must do so too.
    static CActRes actType;
    static CSprRes sprType;
    CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
    CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &sprType);
    // A human novice in sex 0 with head style 1 (hair number 2).
    WritePreviewFiles(u8"data/sprite/인간족/몸통/여/초보자_여", u8"data/sprite/인간족/머리통/여/2_여");
    GetClientState().m_sex = 0;
    GetClientState().InitSpriteNameTables();
    ASSERT_TRUE(CUIResourceMgr::CreateInstance());
    UIDescriptRace human(UIDescriptRace::kRaceHuman);
    human.Create(160, 160);
    std::vector<int32_t> bodyWidths;
    std::vector<int32_t> frames;
    // The clock stands at 0, 60, 119, 120 and 180 ms after the start. At 119 the second step is
    // not due yet, at 120 it is, and at 180 the preview returns from the last of its three motions
    // to the first.
    for (uint32_t step : {0u, 60u, 59u, 1u, 60u}) {
        m_clock.AdvanceMilliseconds(step);
        // Wipes the preceding motion, as Ink would otherwise measure a wide body left under a
        // narrower one. The race faces are not written in this test, so none covers the key
        // colour.
        human.ClearDC(controltest::kKey);
        Draw(human);
        frames.push_back(human.m_previewFrame);
        bodyWidths.push_back(Ink(human, 120, 160).Width());
    }
    // Taken before the preview is deselected, from the last draw of the loop.
    const InkBox head = Ink(human, 0, 120);
    human.SendMsg(nullptr, UIDescriptRace::kMsgSetSelected, 0);
    m_clock.AdvanceMilliseconds(200);
    Draw(human);
    // Kept in a local, so that the resource manager can be destroyed before the results are
    // compared.
    const int32_t idleFrame = human.m_previewFrame;
    CUIResourceMgr::DestroyInstance();

    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2, 0}));
    EXPECT_EQ(bodyWidths, (std::vector<int32_t>{2, 4, 4, 6, 2}));
    EXPECT_EQ(idleFrame, 0);
    // The head's point (0, 5) sits on the body's (0, -30): 35 pixels above the body.
    const InkBox bodyBox = Ink(human, 120, 160);
    EXPECT_EQ(head.Width(), 3);
    EXPECT_EQ(bodyBox.top - head.top, 35);
}

// The Doram preview is a Doram novice in the account's sex with head style 1.
TEST_F(UIDescriptRaceTest, TheDoramPreviewDrawsADoramNoviceInTheAccountsSex) {
    testkit::ScreenFixture screen(640, 480);
    static CActRes actType;
    static CSprRes sprType;
    CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
    CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &sprType);
    // The preview finds its files by race, sex and head style, so a drawn body and head already
    // show that the right names were formed.
    WritePreviewFiles(u8"data/sprite/도람족/몸통/남/summoner_남", u8"data/sprite/도람족/머리통/남/1_남");
    GetClientState().m_sex = 1;
    GetClientState().InitSpriteNameTables();
    ASSERT_TRUE(CUIResourceMgr::CreateInstance());
    UIDescriptRace doram(UIDescriptRace::kRaceDoram);
    doram.Create(160, 160);
    doram.ClearDC(controltest::kKey);
    Draw(doram);
    CUIResourceMgr::DestroyInstance();
    // The sex belongs to the global client state and goes back to 0 for the tests that follow.
    GetClientState().m_sex = 0;

    // The single draw shows the first motion, whose body image is 2 wide; the head image is 3
    // wide.
    EXPECT_EQ(Ink(doram, 120, 160).Width(), 2);
    EXPECT_EQ(Ink(doram, 0, 120).Width(), 3);
}

}  // namespace

/*
 * Feeds hand-built party booking packets to the game mode and checks what reaches the booking
 * data, the windows and the message boxes. The tests build bytes with Answer, AddEntry or Pkt,
 * pass them to Handle and read the effect back through ListIds, BoxTexts or Sent. Before a test
 * runs, the fixture loads a small region script into the client's Lua state and fills the booking
 * data from it. Client state and window manager outlive a single test, so the fixture resets the
 * fields it changes, and loops over several answers close all windows between cases.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <lua.hpp>

#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include <map>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "data/CSeekPartyData.h"
#include "ui/UIMessageBox.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/chat/UISeekPartyListWnd.h"
#include "ui/windows/chat/UISeekPartyMBWnd.h"
#include "ui/windows/chat/UISeekPartyWnd.h"

namespace seekpartypacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;

// Regions 1 to 3 of the data scripts; the bookings name regions 2 and 3.
constexpr const char* kRegionScript = R"(
regions = { [1] = 'Anywhere', [2] = 'North', [3] = 'South' }
maps = { [1] = { 'all' }, [2] = { 'lowmarsh', 'saltby' }, [3] = { 'elmir' } }
function queryRegionInfo(id) return id, regions[id] end
function queryMapInfo(id, n)
  local name = maps[id] and maps[id][n]
  return 0, 0, name, 1, 2, 3
end
)";

// One entry takes 48 bytes: id 4, name 24, a zero word 4, level 2, map 1, region 1 and six jobs of
// 2 each. DamagedPagesAreDropped relies on that size for its cut entry. Map and region are counted
// from 0 here, while the script's tables count from 1.
void AddEntry(Pkt& packet, int32_t id, const std::string& name, int16_t level, uint8_t map, uint8_t region,
              const std::array<int16_t, 6>& jobs) {
    packet.U32(static_cast<uint32_t>(id))
        .Field(name, 24)
        .U32(0)
        .U16(static_cast<uint16_t>(level))
        .U8(map)
        .U8(region);
    for (const int16_t job : jobs) packet.U16(static_cast<uint16_t>(job));
}

// The cast keeps the bits of a negative result, so -3 travels as 0xFFFD.
Bytes Answer(uint16_t id, int16_t result) { return Pkt(id).U16(static_cast<uint16_t>(result)).Bytes(); }

// Six slots are always sent; -1 becomes 0xFFFF and marks an empty one.
constexpr std::array<int16_t, 6> kTwoJobs{12, 30, -1, -1, -1, -1};

class SeekPartyPacketsTest : public questpackettest::QuestPacketFixture {
protected:
    SeekPartyPacketsTest() {
        // The script has to run before LoadRegionsAndMaps, which takes the names from it. EXPECT
        // is used because ASSERT returns from the function, which a constructor does not allow.
        EXPECT_EQ(luaL_dostring(GetClientState().m_luaState->GetState(), kRegionScript), 0);
        CClientState& state = GetClientState();
        state.m_seekPartyData = CSeekPartyData();
        state.m_seekPartyData.LoadRegionsAndMaps();
        state.m_maxBaseLevel = 99;
        state.m_maxBaseLevel3rd = 99;
    }
    ~SeekPartyPacketsTest() override {
        CClientState& state = GetClientState();
        // Bookings or flags left behind would reach the next test in the same process; an accepted
        // registration, for one, sets partyBookingOpen to 1.
        state.m_seekPartyData = CSeekPartyData();
        state.m_maxBaseLevel = 0;
        state.m_maxBaseLevel3rd = 0;
        state.m_gameWindowFlags.partyBookingOpen = 0;
    }

    static CSeekPartyData& Bookings() { return GetClientState().m_seekPartyData; }
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (UIWindow* window : g_windowMgr.GetWindowList())
            if (auto* box = dynamic_cast<UIMessageBox*>(window)) texts.push_back(box->m_shownText);
        return texts;
    }
    static std::vector<int32_t> ListIds() {
        std::vector<int32_t> ids;
        // The pseudo-row that goes with m_more is listed too, so tests that want bookings alone
        // clear m_more or send a page whose first byte is 0.
        for (const auto& [id, row] : Bookings().m_list) ids.push_back(id);
        return ids;
    }
    static UISeekPartyListWnd* OpenList() {
        return dynamic_cast<UISeekPartyListWnd*>(g_windowMgr.MakeWindow(UISeekPartyListWnd::kWindowId));
    }
    std::vector<Bytes> Sent(uint16_t id) {
        std::vector<Bytes> found;
        // The size test comes first so that a packet under 2 bytes is never indexed. The id is
        // stored low byte first: 02 08 reads as 0x0802.
        for (const Bytes& packet : m_server.SentPackets())
            if (packet.size() >= 2 && (packet[0] | packet[1] << 8) == id) found.push_back(packet);
        return found;
    }

    // Declared before m_randomService, which holds its address, so it is built first and destroyed
    // last.
    testkit::ScriptedRandom m_random{2};
    testkit::ScopedServices m_randomService{platform::Services{.random = &m_random}};
};

TEST_F(SeekPartyPacketsTest, ARefusedRegistrationShowsItsReason) {
    const struct {
        int16_t result;
        const char* text;
    } cases[] = {{2, "M1941"}, {1, "M1826"}, {-3, "M1826"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Without this the box of the previous case would still be counted by BoxTexts.
        g_windowMgr.RemoveAllWindows();
        Handle(Answer(0x0803, c.result));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.text});
        EXPECT_EQ(g_windowMgr.GetWindow(UISeekPartyWnd::kWindowId), nullptr);
    }
}

// The registration window sends the level, the map and the checked jobs;
// the answer opens the own booking window, which takes over the jobs, and
// closes the registration window.
TEST_F(SeekPartyPacketsTest, AnAcceptedRegistrationOpensTheOwnBookingWithItsJobs) {
    auto* form = dynamic_cast<UISeekPartyMBWnd*>(g_windowMgr.MakeWindow(UISeekPartyMBWnd::kWindowId));
    ASSERT_NE(form, nullptr);
    form->GetLevelField()->SetText("50");
    form->GetJobBox(12)->m_state = 1;
    form->GetJobBox(30)->m_state = 1;
    form->SendMsg(nullptr, 6, UISeekPartyMBWnd::kOkId);
    // Checked jobs fill the slots from the front and the other four stay 0xFFFF. 0x0100 goes out
    // as the bytes 00 01.
    const Bytes expected = Pkt(0x0802)
                               .U16(50)
                               .U16(0x0100)
                               .U16(12)
                               .U16(30)
                               .U16(0xFFFF)
                               .U16(0xFFFF)
                               .U16(0xFFFF)
                               .U16(0xFFFF)
                               .Bytes();
    EXPECT_EQ(Sent(0x0802), std::vector<Bytes>{expected});

    // Moves the clock between sending and answer, so the registration time checked below can only
    // match if it is taken when the answer arrives.
    m_clock.AdvanceMilliseconds(1234);
    Handle(Answer(0x0803, 0));
    EXPECT_NE(dynamic_cast<UISeekPartyWnd*>(g_windowMgr.GetWindow(UISeekPartyWnd::kWindowId)), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(UISeekPartyMBWnd::kWindowId), nullptr);
    EXPECT_EQ(Bookings().m_registrationTime, m_clock.TimeGetTime());
    EXPECT_EQ(Bookings().m_wantedJobs, (std::map<int16_t, uint8_t>{{12, 1}, {30, 1}}));
    EXPECT_EQ(Bookings().m_ownLevel, 50);
    EXPECT_EQ(GetClientState().m_gameWindowFlags.partyBookingOpen, 1);
}

TEST_F(SeekPartyPacketsTest, APageReachesTheListOnlyWhileTheSearchWindowIsOpen) {
    Pkt page(0x0805);
    page.Var().U8(1);
    AddEntry(page, 40, "Alder", 50, 1, 1, kTwoJobs);
    AddEntry(page, 20, "Corwin", 60, 0, 2, kTwoJobs);
    Handle(page.Bytes());
    EXPECT_EQ(Bookings().m_listReceived, 1);
    EXPECT_TRUE(ListIds().empty());

    ASSERT_NE(OpenList(), nullptr);
    Handle(page.Bytes());
    // The page announces more, which adds a pseudo-row: booking 20 came last, so its key is 20 + 1
    // = 21, although 40 is the highest id.
    EXPECT_EQ(ListIds(), (std::vector<int32_t>{20, 21, 40}))
        << "ascending; the pseudo-row's key follows the last booking received";
    const SeekPartyRow& alder = Bookings().m_list.at(40);
    // Region 1 in the packet is script region 2, 'North', and map 1 is the second name of that
    // region, 'saltby'.
    EXPECT_EQ(alder.locationText, "North saltby");
    // The range runs from the booking's level to 15 above it.
    EXPECT_EQ(alder.levelText, "50~65");
    // A job's text id is 1624 plus the job: 12 gives 1636 and 30 gives 1654. The four empty slots
    // add nothing.
    EXPECT_EQ(alder.jobText, "M1636,M1654");
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SeekPartyPacketsTest, AnEmptyPageSaysSoAndEndsTheMore) {
    ASSERT_NE(OpenList(), nullptr);
    Pkt page(0x0805);
    page.Var().U8(1);
    Handle(page.Bytes());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"M1827"});
    // The page's first byte was 1, yet a page without entries still ends the paging.
    EXPECT_FALSE(Bookings().m_more);
}

TEST_F(SeekPartyPacketsTest, DamagedPagesAreDropped) {
    ASSERT_NE(OpenList(), nullptr);
    Pkt page(0x0805);
    page.Var().U8(0);
    AddEntry(page, 40, "Alder", 50, 1, 1, kTwoJobs);
    const Bytes bytes = page.Bytes();
    // Three pages fail as a whole: a length 48 bytes beyond the data, a length of 4 that ends
    // before the 5-byte head, and only 4 bytes handed over.
    Handle(page.Bytes(static_cast<int32_t>(bytes.size()) + 48));
    Handle(page.Bytes(4));
    Handle(bytes, 4);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 3);
    EXPECT_EQ(Bookings().m_listReceived, 0);
    // The head of 5 bytes is whole, but the entry has 47 of its 48 bytes.
    Handle(page.Bytes(5 + 47));
    EXPECT_TRUE(ListIds().empty()) << "a cut entry is not read";
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{}) << "nor taken for an empty page";
}

TEST_F(SeekPartyPacketsTest, TheWithdrawalAnswerClosesTheOwnBookingByResult) {
    const struct {
        int16_t result;
        bool stays;
        std::vector<std::string> boxes;
    } cases[] = {{0, false, {}},        {1, false, {}}, {2, true, {"M1828"}},
                 {3, false, {"M1829"}}, {4, true, {}},  {-1, true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        g_windowMgr.RemoveAllWindows();
        ASSERT_NE(g_windowMgr.MakeWindow(UISeekPartyWnd::kWindowId), nullptr);
        Handle(Answer(0x0807, c.result));
        EXPECT_EQ(g_windowMgr.GetWindow(UISeekPartyWnd::kWindowId) != nullptr, c.stays);
        EXPECT_EQ(BoxTexts(), c.boxes);
    }
}

// While the search window is open, a new booking joins the list when it fits
// the last search sent; before the first search every booking does.
TEST_F(SeekPartyPacketsTest, ANewBookingJoinsTheOpenListWhenItFitsTheLastSearch) {
    UISeekPartyListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Keeps the pseudo-row out of ListIds, here and again after the search.
    Bookings().m_more = false;
    Pkt first(0x0809);
    AddEntry(first, 7, "Alder", 20, 0, 1, kTwoJobs);
    Handle(first.Bytes());
    EXPECT_EQ(ListIds(), std::vector<int32_t>{7});

    list->GetLevelField()->SetText("60");
    list->SendMsg(nullptr, 6, UISeekPartyListWnd::kFindId);
    ASSERT_EQ(Sent(0x0804).size(), 1u);
    Bookings().m_more = false;
    // 59 and 76 lie just outside the range that a search for level 60 accepts, 75 on its upper
    // edge.
    for (const auto& [id, level] : {std::pair<int32_t, int16_t>{8, 59}, {9, 75}, {10, 76}}) {
        Pkt entry(0x0809);
        AddEntry(entry, id, "Corwin", level, 0, 1, kTwoJobs);
        Handle(entry.Bytes());
    }
    EXPECT_EQ(ListIds(), std::vector<int32_t>{9}) << "levels 60 to 75 fit; the search emptied the list";
    Handle(Pkt(0x0809).U32(1).Bytes());
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
}

TEST_F(SeekPartyPacketsTest, JobChangesAndRemovalsReachTheListedBooking) {
    ASSERT_NE(OpenList(), nullptr);
    Pkt page(0x0805);
    page.Var().U8(0);
    AddEntry(page, 40, "Alder", 50, 1, 1, kTwoJobs);
    Handle(page.Bytes());
    Handle(Pkt(0x080A).U32(40).U16(5).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).Bytes());
    EXPECT_EQ(Bookings().m_list.at(40).jobText, "M1629");
    // Both packets are too short: one job instead of six, then a 2-byte id instead of 4. Had the
    // first been applied, the text would read M1630.
    Handle(Pkt(0x080A).U32(40).U16(6).Bytes());
    Handle(Pkt(0x080B).U16(40).Bytes());
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 2);
    EXPECT_EQ(Bookings().m_list.at(40).jobText, "M1629");
    Handle(Pkt(0x080B).U32(40).Bytes());
    EXPECT_TRUE(ListIds().empty());
}

}  // namespace seekpartypacketstest

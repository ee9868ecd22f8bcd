/*
 * Drives the party board manager against a real demo service over HTTP, so that the client's
 * requests and the server's answers are tested together. Each test picks the acting player with
 * PlayAs, makes a request through Board() and calls CompleteWorks before it looks at the list or
 * the registered flag. The identity lives in the global client state, which the fixture saves and
 * restores. Two players with their own tokens are enough to check ownership and refusal; the
 * paging test starts a more lenient service of its own.
 */
#include <gtest/gtest.h>

#include <map>

#include "WebServiceFixture.h"
#include "app/CClientState.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "server/DemoWebService.h"
#include "ui/UIWindowMgr.h"

// The demo server's web services answered to the client's own web works.
namespace {

// An identity that PlayAs can put into the client state. The token needs at least 16 characters,
// the number of bytes copied from it.
struct DemoPlayer {
    uint32_t accountId;
    uint32_t characterId;
    const char* name;
    const char* token;
};
const DemoPlayer kAlder = {2000001, 150001, "Alder", "AlderToken012345"};
const DemoPlayer kCorwin = {2000002, 150002, "Corwin", "CorwinToken01234"};

class DemoWebServiceTest : public WebServiceFixture {
protected:
    void SetUp() override {
        WebServiceFixture::SetUp();
        std::string error;
        ASSERT_TRUE(m_web.Start(0, error)) << error;
        // The port is known only after Start, so the client info is written and read here,
        // pointing the client's web services at the demo service instead of the base fixture's
        // loopback one.
        ReadClientInfoNamingTheService("http://127.0.0.1:" + std::to_string(m_web.Port()));
        ASSERT_TRUE(CAdventurerAgencyMgr::CreateInstance());
        const CClientState& state = GetClientState();
        // Filled by position: the values must stay in the order of SavedState's members.
        m_saved = {state.m_aid, state.m_gid, state.m_serverName, state.m_charName, state.m_webAuthToken};
        // PlayAs leaves the server name alone, so all players of a test share this one.
        GetClientState().m_serverName = "Vale";
        g_windowMgr.TakePendingChatLines();
    }

    void TearDown() override {
        CAdventurerAgencyMgr::DestroyInstance();
        CClientState& state = GetClientState();
        state.m_aid = m_saved.aid;
        state.m_gid = m_saved.gid;
        state.m_serverName = m_saved.serverName;
        state.m_charName = m_saved.charName;
        state.m_webAuthToken = m_saved.token;
        g_windowMgr.TakePendingChatLines();
        WebServiceFixture::TearDown();
    }

    // Changes only the client's identity and sends nothing. The optional token replaces the
    // player's own, which lets a test combine one account with another's token.
    static void PlayAs(const DemoPlayer& player, const char* token = nullptr) {
        CClientState& state = GetClientState();
        state.m_aid = static_cast<int32_t>(player.accountId);
        state.m_gid = static_cast<int32_t>(player.characterId);
        state.m_charName = player.name;
        const std::string text = token != nullptr ? token : player.token;
        std::copy_n(text.begin(), state.m_webAuthToken.size(), state.m_webAuthToken.begin());
    }

    static CAdventurerAgencyMgr& Board() { return *CAdventurerAgencyMgr::GetInstance(); }

    // Builds an entry that seeks exactly one role: a healer when the flag is true, a tanker
    // otherwise. The type is fixed at 2, so a filter for another type matches none of these
    // entries.
    static CAdvenPartyInfo Entry(int32_t minLevel, int32_t maxLevel, bool healer, const char* memo) {
        CAdvenPartyInfo entry;
        entry.MinLV = minLevel;
        entry.MaxLV = maxLevel;
        entry.Healer = healer;
        entry.Tanker = !healer;
        entry.Type = 2;
        entry.Memo = memo;
        return entry;
    }

    // Reads the list as the last completed answer left it, so call CompleteWorks after the request
    // first.
    std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        for (const CAdvenPartyInfo& entry : Board().GetPartyList()) names.push_back(entry.CharName);
        return names;
    }

    // Accepts a request only if account and token belong to the same player; two values that are
    // each valid but from different players fail. As a member it lives until after TearDown, which
    // destroys the work manager, so running works still find their service.
    demo_server::DemoWebService m_web{[](uint32_t accountId, const std::string& token) {
                                          return (accountId == kAlder.accountId && token == kAlder.token) ||
                                                 (accountId == kCorwin.accountId && token == kCorwin.token);
                                      },
                                      [](const std::string&) {}};

private:
    struct SavedState {
        int32_t aid = 0;
        int32_t gid = 0;
        std::string serverName;
        std::string charName;
        std::array<uint8_t, 16> token{};
    };
    SavedState m_saved;
};

TEST_F(DemoWebServiceTest, ARegisteredPartyIsListedWithItsEntryAndIsTheOwnersOwnEntry) {
    PlayAs(kAlder);
    Board().RequestRegisterParty(Entry(10, 20, true, "apples"));
    CompleteWorks();
    ASSERT_TRUE(Board().myPartyRegistered);

    // The list is read as another player, which shows that the entry came from the service with
    // Alder's name and numbers and not from the identity now in the client state.
    PlayAs(kCorwin);
    Board().RequestPartyList(1);
    CompleteWorks();
    ASSERT_EQ(Board().GetPartyList().size(), 1u);
    const CAdvenPartyInfo& listed = Board().GetPartyList()[0];
    EXPECT_EQ(listed.CharName, "Alder");
    EXPECT_EQ(listed.AID, kAlder.accountId);
    EXPECT_EQ(listed.GID, kAlder.characterId);
    EXPECT_EQ(listed.MinLV, 10);
    EXPECT_EQ(listed.MaxLV, 20);
    EXPECT_TRUE(listed.Healer);
    EXPECT_FALSE(listed.Tanker || listed.Dealer || listed.Assist);
    EXPECT_EQ(listed.Type, 2);
    EXPECT_EQ(listed.Memo, "apples");

    // Corwin has no entry of his own; Alder has.
    Board().myPartyRegistered = true;
    // The flag was set by hand just before, so finding it false afterwards proves that the answer
    // cleared it.
    Board().RequestMyParty();
    CompleteWorks();
    EXPECT_FALSE(Board().myPartyRegistered);
    PlayAs(kAlder);
    Board().RequestMyParty();
    CompleteWorks();
    EXPECT_TRUE(Board().myPartyRegistered);
}

TEST_F(DemoWebServiceTest, ARequestWithAnotherAccountsTokenIsRefused) {
    // Corwin's account with Alder's token: both are known to the service, but not as a pair.
    PlayAs(kCorwin, kAlder.token);
    Board().RequestRegisterParty(Entry(10, 20, true, "forged"));
    CompleteWorks();
    EXPECT_FALSE(Board().myPartyRegistered);
    const auto lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, CAdventurerAgencyMgr::kColourRefused);

    PlayAs(kCorwin);
    // Asks again with the right token, since a refusal message alone would not show that the entry
    // was kept off the board.
    Board().RequestPartyList(1);
    CompleteWorks();
    EXPECT_TRUE(Board().GetPartyList().empty()) << "nothing was registered";
}

TEST_F(DemoWebServiceTest, SearchesFindTheEntriesThatMeetTheFilter) {
    PlayAs(kAlder);
    Board().RequestRegisterParty(Entry(10, 20, true, "apples in the grove"));
    // The player changes before Alder's work has completed, so the test counts on a request taking
    // its identity when it is made, not when it is sent or answered.
    PlayAs(kCorwin);
    Board().RequestRegisterParty(Entry(50, 60, false, "slimes"));
    CompleteWorks();

    struct Case {
        CAdvenPartyInfo filter;
        std::vector<std::string> names;
    };
    // A default entry used as a filter sets no condition, so it finds both parties. The other
    // filters are copies with one condition added.
    CAdvenPartyInfo any;
    CAdvenPartyInfo levelThirty = any;
    // Levels match by overlap: 15 to 30 shares 15 to 20 with Alder's 10 to 20, although neither
    // range contains the other. Corwin's 50 to 60 lies wholly outside.
    levelThirty.MinLV = 15;
    levelThirty.MaxLV = 30;
    CAdvenPartyInfo tankers = any;
    tankers.Tanker = true;
    CAdvenPartyInfo grove = any;
    // One word out of "apples in the grove" is enough, so the memo need not match as a whole.
    grove.Memo = "grove";
    CAdvenPartyInfo otherKind = any;
    otherKind.Type = 5;
    const std::vector<Case> cases = {{any, {"Alder", "Corwin"}},
                                     {levelThirty, {"Alder"}},
                                     {tankers, {"Corwin"}},
                                     {grove, {"Alder"}},
                                     {otherKind, {}}};
    for (const Case& each : cases) {
        Board().RequestSearch(each.filter, 1);
        CompleteWorks();
        EXPECT_EQ(ListedNames(), each.names)
            << "memo '" << each.filter.Memo << "', type " << each.filter.Type;
    }
}

TEST_F(DemoWebServiceTest, OnlyTheOwnerTakesAnEntryOffTheBoard) {
    PlayAs(kAlder);
    Board().RequestRegisterParty(Entry(10, 20, true, "apples"));
    CompleteWorks();
    PlayAs(kCorwin);
    // Names Alder's entry while Corwin is the acting player. The deletion is completed before the
    // list is requested, because two workers could otherwise handle both requests at the same
    // time.
    Board().RequestDeleteEntry(kAlder.accountId);
    CompleteWorks();
    Board().RequestPartyList(1);
    CompleteWorks();
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Alder"});

    PlayAs(kAlder);
    // Needs no account argument, as it concerns the acting player's own entry. It must both clear
    // the local flag and remove the entry from the service, so both are checked.
    Board().RequestStopRecruiting();
    CompleteWorks();
    EXPECT_FALSE(Board().myPartyRegistered);
    Board().RequestPartyList(1);
    CompleteWorks();
    EXPECT_TRUE(Board().GetPartyList().empty());
}

TEST_F(DemoWebServiceTest, TheBoardIsServedTenEntriesAPage) {
    // The service keeps one entry per account: eleven accounts that its
    // check accepts register one each.
    demo_server::DemoWebService many([](uint32_t, const std::string&) { return true; },
                                     [](const std::string&) {});
    std::string error;
    ASSERT_TRUE(many.Start(0, error)) << error;
    // Reading the client info again moves the board manager created in SetUp over to this second
    // service.
    ReadClientInfoNamingTheService("http://127.0.0.1:" + std::to_string(many.Port()));
    for (uint32_t account = 1; account <= 11; ++account) {
        PlayAs({account, account, "Player", "AnyToken00000000"});
        Board().RequestRegisterParty(Entry(1, 99, true, ""));
        // Completing each registration before the next keeps the entries in account order, on
        // which the check of page 2 depends.
        CompleteWorks();
    }
    // Pages count from 1. With eleven entries, page 1 holds accounts 1 to 10 and page 2 only
    // account 11. Asking for page 1 last also shows that a new answer replaces the list instead of
    // adding to it: 10 entries, not 11.
    Board().RequestPartyList(2);
    CompleteWorks();
    ASSERT_EQ(Board().GetPartyList().size(), 1u);
    EXPECT_EQ(Board().GetPartyList()[0].AID, 11u);
    Board().RequestPartyList(1);
    CompleteWorks();
    EXPECT_EQ(Board().GetPartyList().size(), 10u);
}

}  // namespace

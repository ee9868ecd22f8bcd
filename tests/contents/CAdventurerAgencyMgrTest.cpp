#include "contents/adventureragency/CAdventurerAgencyMgr.h"

#include <gtest/gtest.h>

#include "WebServiceFixture.h"
#include "app/CClientState.h"
#include "ui/UIWindowMgr.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

class PartyBoardTest : public WebServiceFixture {
protected:
    void SetUp() override {
        WebServiceFixture::SetUp();
        ReadClientInfoNamingTheService();
        ASSERT_TRUE(CAdventurerAgencyMgr::CreateInstance());
        CClientState& state = GetClientState();
        m_savedAid = state.m_aid;
        m_savedGid = state.m_gid;
        m_savedServer = state.m_serverName;
        m_savedName = state.m_charName;
        state.m_aid = 2000001;
        state.m_gid = 150001;
        state.m_serverName = "Vale";
        state.m_charName = "Alder";
        g_windowMgr.TakePendingChatLines();
    }

    void TearDown() override {
        CAdventurerAgencyMgr::DestroyInstance();
        CClientState& state = GetClientState();
        state.m_aid = m_savedAid;
        state.m_gid = m_savedGid;
        state.m_serverName = m_savedServer;
        state.m_charName = m_savedName;
        g_windowMgr.TakePendingChatLines();
        WebServiceFixture::TearDown();
    }

    static CAdventurerAgencyMgr& Board() { return *CAdventurerAgencyMgr::GetInstance(); }

    // The form of the first request to `path`.
    Fields FirstForm(const std::string& path) {
        for (const LoopbackWebService::Request& request : m_service.GetRequests()) {
            if (request.path != path) continue;
            Fields fields;
            for (const LoopbackWebService::FormPart& part : request.parts) fields.emplace_back(part.name, part.value);
            return fields;
        }
        return {};
    }

    Fields LastForm(const std::string& path) {
        Fields fields;
        for (const LoopbackWebService::Request& request : m_service.GetRequests()) {
            if (request.path != path) continue;
            fields.clear();
            for (const LoopbackWebService::FormPart& part : request.parts) fields.emplace_back(part.name, part.value);
        }
        return fields;
    }

    std::vector<uint32_t> ChatColours() {
        std::vector<uint32_t> colours;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            colours.push_back(line.colour);
        return colours;
    }

private:
    int32_t m_savedAid = 0;
    int32_t m_savedGid = 0;
    std::string m_savedServer;
    std::string m_savedName;
};

// The identity fields of the list and search forms.
const Fields kPartyListIdentity = {
    {"GID", "150001"}, {"AID", "2000001"}, {"WorldName", "Vale"}, {"AuthToken", std::string(16, '\0')}};

Fields WithIdentity(Fields rest) {
    Fields fields = kPartyListIdentity;
    fields.insert(fields.end(), rest.begin(), rest.end());
    return fields;
}

TEST_F(PartyBoardTest, RequestsSendTheirFormsToTheConfiguredService) {
    m_service.SetBody("/party/list", "{\"Type\":1,\"data\":[]}");
    m_service.SetBody("/party/search", "{\"Type\":1,\"data\":[]}");
    m_service.SetBody("/party/add", "{\"Result\":1}");
    Board().RequestPartyList(3);
    CAdvenPartyInfo filter;
    Board().RequestSearch(filter, 1);
    CompleteWorks();
    filter.Healer = true;
    filter.Assist = true;
    filter.Type = 4;
    filter.Memo = "ET";
    Board().RequestSearch(filter, 2);
    CAdvenPartyInfo entry;
    entry.MinLV = 10;
    entry.MaxLV = 99;
    entry.Type = 2;
    entry.Memo = "\xB0\xA1";  // in the client's code page
    entry.CharName = "not sent";
    Board().RequestRegisterParty(entry);
    CompleteWorks();

    // (The board window that the list's answer opens then asks for its own first page.)
    EXPECT_EQ(FirstForm("/party/list"), WithIdentity({{"page", "3"}}));
    EXPECT_EQ(LastForm("/party/search"),
              WithIdentity({{"MinLV", "0"}, {"MaxLV", "999"}, {"Healer", "1"}, {"Assist", "1"}, {"Type", "4"},
                            {"Memo", "ET"}, {"page", "2"}}));
    EXPECT_EQ(LastForm("/party/add"), (Fields{{"AID", "2000001"},
                                              {"GID", "150001"},
                                              {"AuthToken", std::string(16, '\0')},
                                              {"WorldName", "Vale"},
                                              {"CharName", "Alder"},
                                              {"MinLV", "10"},
                                              {"MaxLV", "99"},
                                              {"Tanker", "0"},
                                              {"Healer", "0"},
                                              {"Dealer", "0"},
                                              {"Assist", "0"},
                                              {"Type", "2"},
                                              {"Memo", "\xEA\xB0\x80"}}));
}

TEST_F(PartyBoardTest, ADefaultSearchSendsTheLevelRangeAndThePageOnly) {
    m_service.SetBody("/party/search", "{\"Type\":1}");
    Board().RequestSearch(CAdvenPartyInfo(), 1);
    CompleteWorks();
    EXPECT_EQ(LastForm("/party/search"), WithIdentity({{"MinLV", "0"}, {"MaxLV", "999"}, {"page", "1"}}));
}

TEST_F(PartyBoardTest, PageEntriesReadAbsentKeysWithTheBoardsDefaults) {
    m_service.SetBody("/party/list",
                      "{\"Type\":1,\"totalPage\":4,\"data\":[{\"CharName\":\"Alder\",\"AID\":4294967295.0,"
                      "\"GID\":150001,\"Tanker\":0,\"MinLV\":20,\"Memo\":\"\xEA\xB0\x80\"},{}]}");
    Board().RequestPartyList(1);
    CompleteWorks();
    ASSERT_EQ(Board().GetPartyList().size(), 2u);
    const CAdvenPartyInfo& first = Board().GetPartyList()[0];
    EXPECT_EQ(first.CharName, "Alder");
    EXPECT_EQ(first.AID, 4294967295u);
    EXPECT_EQ(first.GID, 150001u);
    EXPECT_FALSE(first.Tanker);
    EXPECT_TRUE(first.Healer && first.Dealer && first.Assist) << "absent roles are wanted";
    EXPECT_EQ(first.MinLV, 20);
    EXPECT_EQ(first.MaxLV, 999);
    EXPECT_EQ(first.Type, 1) << "an absent kind reads 1, not the constructor's 0";
    EXPECT_EQ(first.Memo, "\xB0\xA1");
    const CAdvenPartyInfo& second = Board().GetPartyList()[1];
    EXPECT_EQ(second.AID, 0u);
    EXPECT_TRUE(second.Tanker);
}

TEST_F(PartyBoardTest, RefusedOrDamagedPagesKeepTheLastPage) {
    m_service.SetBody("/party/list", "{\"Type\":1,\"data\":[{\"CharName\":\"Kept\"}]}");
    Board().RequestPartyList(1);
    CompleteWorks();
    for (const char* answer : {"{\"Type\":2,\"data\":[]}", "{\"Type\":3}", "not json", "[{\"CharName\":\"x\"}]",
                               "{\"Type\":1,\"data\":[{\"AID\":-5,\"GID\":1e300,\"MinLV\":\"ten\"}]"}) {
        m_service.SetBody("/party/list", answer);
        Board().RequestPartyList(2);
        CompleteWorks();
        ASSERT_EQ(Board().GetPartyList().size(), 1u) << answer;
        EXPECT_EQ(Board().GetPartyList()[0].CharName, "Kept") << answer;
    }
    // Values of the wrong type or range read as absent.
    m_service.SetBody("/party/list", "{\"Type\":1,\"data\":[{\"AID\":-5,\"GID\":1e300,\"MinLV\":\"ten\"}]}");
    Board().RequestPartyList(2);
    CompleteWorks();
    ASSERT_EQ(Board().GetPartyList().size(), 1u);
    EXPECT_EQ(Board().GetPartyList()[0].AID, 0u);
    EXPECT_EQ(Board().GetPartyList()[0].GID, 0u);
    EXPECT_EQ(Board().GetPartyList()[0].MinLV, 0);
}

TEST_F(PartyBoardTest, RegistrationAndWithdrawalOfTheOwnEntry) {
    Board().RequestStopRecruiting();
    CompleteWorks();
    EXPECT_TRUE(LastForm("/party/del").empty()) << "no own entry known: nothing to withdraw";

    m_service.SetBody("/party/add", "{\"Result\":2}");
    Board().RequestRegisterParty(CAdvenPartyInfo());
    CompleteWorks();
    EXPECT_FALSE(Board().myPartyRegistered);
    EXPECT_EQ(ChatColours(), std::vector<uint32_t>{CAdventurerAgencyMgr::kColourRefused});

    m_service.SetBody("/party/add", "{\"Result\":1}");
    Board().RequestRegisterParty(CAdvenPartyInfo());
    CompleteWorks();
    EXPECT_TRUE(Board().myPartyRegistered);
    EXPECT_EQ(ChatColours(), std::vector<uint32_t>{CAdventurerAgencyMgr::kColourDone});

    m_service.SetBody("/party/del", "{\"Result\":3}");
    Board().RequestStopRecruiting();
    CompleteWorks();
    EXPECT_TRUE(Board().myPartyRegistered);
    EXPECT_EQ(ChatColours(), std::vector<uint32_t>{CAdventurerAgencyMgr::kColourRefused});

    m_service.SetBody("/party/del", "{\"Result\":1}");
    Board().RequestStopRecruiting();
    CompleteWorks();
    EXPECT_FALSE(Board().myPartyRegistered);
    EXPECT_EQ(ChatColours(), std::vector<uint32_t>{CAdventurerAgencyMgr::kColourDone});
    EXPECT_EQ(LastForm("/party/del"), (Fields{{"AID", "2000001"},
                                              {"WorldName", "Vale"},
                                              {"AuthToken", std::string(16, '\0')},
                                              {"MasterAID", "2000001"}}));
}

TEST_F(PartyBoardTest, AFailedWithdrawalIsToldOnlyForTheOwnEntry) {
    ReadClientInfoNamingTheService("http://127.0.0.1:1");
    Board().myPartyRegistered = true;
    Board().RequestStopRecruiting();
    CompleteWorks();
    EXPECT_EQ(ChatColours(), std::vector<uint32_t>{CAdventurerAgencyMgr::kColourRefused});
    EXPECT_TRUE(Board().myPartyRegistered);
    Board().RequestDeleteEntry(77);
    CompleteWorks();
    EXPECT_TRUE(ChatColours().empty());
}

TEST_F(PartyBoardTest, OwnEntryAnswerSetsOrClearsTheRegisteredFlag) {
    m_service.SetBody("/party/get", "{\"Type\":1,\"data\":{\"CharName\":\"Alder\"}}");
    Board().RequestMyParty();
    CompleteWorks();
    EXPECT_TRUE(Board().myPartyRegistered);
    m_service.SetBody("/party/get", "{\"Type\":2}");
    Board().RequestMyParty();
    CompleteWorks();
    EXPECT_TRUE(Board().myPartyRegistered) << "a refused answer changes nothing";
    m_service.SetBody("/party/get", "{\"Type\":1,\"data\":null}");
    Board().RequestMyParty();
    CompleteWorks();
    EXPECT_FALSE(Board().myPartyRegistered);
}

TEST_F(PartyBoardTest, ServiceAddressesFollowTheServerTypeOfTheClientInfoFile) {
    EXPECT_EQ(CAdventurerAgencyMgr::GetServiceUrl(1), m_service.BaseAddress() + "/party/list");
    EXPECT_EQ(CAdventurerAgencyMgr::GetServiceUrl(6), m_service.BaseAddress() + "/party/change");
    EXPECT_EQ(CAdventurerAgencyMgr::GetServiceUrl(7), "");
    // Only web addresses are taken from the file.
    ReadClientInfoNamingTheService("file:///etc/passwd");
    EXPECT_EQ(CAdventurerAgencyMgr::GetServiceUrl(1), "");
}

}  // namespace

namespace {

class WebServiceHostTest : public WebServiceFixture {};

TEST_F(WebServiceHostTest, TheHostFollowsServerTypeAndFlavour) {
    struct Case {
        const char* serverType;
        const char* flavour;
        const char* url;
    };
    const Case cases[] = {
        {"primary", "", "https://live.example:3000/party/list"},
        {"primary", "xDevx", "http://qm.example:3000/party/list"},
        {"primary", "QmVantor", "https://live.example:3000/party/list"},
        {"vantor", "QmVantor", "http://qm.example:3000/party/list"},
        {"vantor", "Dev", "https://live.example:3000/party/list"},
        {"local", "Dev", "http://127.0.0.1:3000/party/list"},
        {"pk", "", ""},
    };
    const std::string savedFlavour = GetClientState().m_launchFlavour;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serverType) + "/" + c.flavour);
        WriteDataFile("hostclientinfo.xml",
                      std::string("<clientinfo><servicetype>korea</servicetype><servertype>") + c.serverType +
                          "</servertype><connection><address>127.0.0.1</address><port>6900</port></connection>"
                          "<webservice><live>https://live.example:3000</live><qm>http://qm.example:3000</qm>"
                          "<local>http://127.0.0.1:3000</local></webservice></clientinfo>");
        ResetClientInfoConfig();
        ClientInfoConfig("hostclientinfo.xml");
        GetClientState().m_launchFlavour = c.flavour;
        EXPECT_EQ(CAdventurerAgencyMgr::GetServiceUrl(1), c.url);
    }
    GetClientState().m_launchFlavour = savedFlavour;
}

}  // namespace

#include "app/CMCStoreInfoBackup.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "WebServiceFixture.h"
#include "app/CClientState.h"
#include "script/MsgStr.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "server/DemoWebService.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"

namespace {

// Stands in for the shop set-up window: notes what the backup held each
// time it is told to restore, and uses up the items as the real one does.
class StoreBackupTestSetupWnd final : public UIFrameWnd, public MerchantShopRestoreTarget {
public:
    // Copies the title and items before clearing, because ClearItems empties the list that the
    // test wants to inspect. With an empty title the backup is left as it is.
    void RestoreFromBackup() override {
        CMCStoreInfoBackup& backup = GetClientState().m_storeInfoBackup;
        ++restores;
        title = backup.m_title;
        items = backup.m_items;
        if (!title.empty()) backup.ClearItems();
    }
    int32_t restores = 0;
    std::string title;
    std::vector<ITEM_RECORD> items;
};

// Stands in for the chat window: notes each line and its colour.
class StoreBackupChatCatcher final : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        // A line message carries its text as a pointer in a1 and its colour in a2. The text is
        // copied at once, as the pointer is only known to be good during the call, and a zero a1
        // is skipped because a string cannot be built from null.
        if (message == UINewChatWnd::kMsgAddLine && a1 != 0)
            lines.emplace_back(reinterpret_cast<const char*>(a1), static_cast<uint32_t>(a2));
        return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    std::vector<std::pair<std::string, uint32_t>> lines;
};

// Makes an identified item whose normal and sale price are the same, as they also are after a
// load.
ITEM_RECORD StoreItem(int32_t index, int32_t id, int32_t count, int32_t price) {
    ITEM_RECORD item;
    item.m_index = index;
    item.SetItemId(id);
    item.m_count = count;
    item.m_identified = 1;
    item.m_price = price;
    item.m_salePrice = price;
    return item;
}

// A refined sword with a card and two random options.
ITEM_RECORD StoreSword(int32_t index) {
    ITEM_RECORD item = StoreItem(index, 1101, 1, 20'000'000);
    item.m_refine = 7;
    item.m_cards[0] = 4001;
    item.m_optionCount = 2;
    item.m_options[0] = ITEM_RANDOM_OPTION{1, 10, 0};
    // Negative numbers and 255 show that the sign of the id and value, and the whole range of the
    // parameter byte, survive the trip.
    item.m_options[1] = ITEM_RANDOM_OPTION{-3, -20, 255};
    return item;
}

// Parses a text as JSON. A text that does not parse fails the test with the parser's message, but
// the function still returns, so later checks may fail as well.
Json::Value StoreJson(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors << text;
    return value;
}

class StoreBackupTest : public WebServiceFixture {
protected:
    void SetUp() override {
        WebServiceFixture::SetUp();
        ReadClientInfoNamingTheService();
        CClientState& state = GetClientState();
        m_savedAid = state.m_aid;
        m_savedGid = state.m_gid;
        m_savedServer = state.m_serverName;
        m_savedToken = state.m_webAuthToken;
        PlayAs(100, 200, "StoreToken012345");
        state.m_serverName = "\xB0\xA1 Vale";  // in the client's code page
        Backup().Reset();
        // The saved lines' own texts (the chat drops a missing message's text).
        std::string table;
        // Line n of the table reads "mn", so message 3685 shows as "m3685" and a chat check names
        // the message id directly. The loop includes kMsgSavedBuying, the highest id these tests
        // need.
        for (int32_t id = 0; id <= CMCStoreInfoBackup::kMsgSavedBuying; ++id)
            table += "m" + std::to_string(id) + "#\r\n";
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
        m_chat = new StoreBackupChatCatcher();
        m_chat->Create(10, 10);
        g_windowMgr.AddWindow(m_chat);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
    }

    // Undoes what SetUp and the tests changed in state that outlives them: windows, shop items,
    // identity, backup and message table. The table file is deleted before the reload, which would
    // otherwise read the made-up texts in again.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        CClientState& state = GetClientState();
        state.ClearMyShopItemList();
        state.m_aid = m_savedAid;
        state.m_gid = m_savedGid;
        state.m_serverName = m_savedServer;
        state.m_webAuthToken = m_savedToken;
        Backup() = CMCStoreInfoBackup();
        std::filesystem::remove(m_client.File("data/msgStringTable.txt"));
        LoadMsgStringTable();
        WebServiceFixture::TearDown();
    }

    // Makes the client act as the given account and character. The token must have at least as
    // many characters as the array has bytes, 16 here, because copy_n takes that many without
    // checking the text's length.
    static void PlayAs(int32_t accountId, int32_t characterId, const std::string& token) {
        CClientState& state = GetClientState();
        state.m_aid = accountId;
        state.m_gid = characterId;
        std::copy_n(token.begin(), state.m_webAuthToken.size(), state.m_webAuthToken.begin());
    }

    // The one backup inside the client state, not a copy, so what a test sets here is what a save
    // sends.
    static CMCStoreInfoBackup& Backup() { return GetClientState().m_storeInfoBackup; }

    static StoreBackupTestSetupWnd& OpenSetupWindow(int32_t id) {
        auto* window = new StoreBackupTestSetupWnd();
        window->Create(10, 10);
        g_windowMgr.AddWindow(window);
        g_windowMgr.RegisterWindow(id, window);
        return *window;
    }

    // The form of the last request to `path`, as (name, value) pairs.
    std::vector<std::pair<std::string, std::string>> LastForm(const std::string& path) {
        std::vector<std::pair<std::string, std::string>> fields;
        for (const LoopbackWebService::Request& request : m_service.GetRequests()) {
            if (request.path != path) continue;
            // Starting afresh at each match leaves only the last request's form. With no match the
            // result stays empty.
            fields.clear();
            for (const LoopbackWebService::FormPart& part : request.parts) fields.emplace_back(part.name, part.value);
        }
        return fields;
    }

    // Hands over the lines collected since the last call. The explicit clear is needed because a
    // moved-from vector is not guaranteed to be empty.
    std::vector<std::pair<std::string, uint32_t>> ChatLines() {
        std::vector<std::pair<std::string, uint32_t>> lines = std::move(m_chat->lines);
        m_chat->lines.clear();
        return lines;
    }

    // Sets the service's answer and runs one load to its end, with the same ids that SetUp gave
    // the player. Kind 0 is the vending shop and kind 1 the buying one.
    void LoadWithAnswer(const LoopbackWebService::Reply& reply, int32_t kind = 0) {
        m_service.SetReply(CMCStoreInfoBackup::kLoadPath, reply);
        Backup().RequestLoad(100, 200, GetClientState().m_serverName, kind);
        CompleteWorks();
    }

    StoreBackupChatCatcher* m_chat = nullptr;

private:
    int32_t m_savedAid = 0;
    int32_t m_savedGid = 0;
    std::string m_savedServer;
    std::array<uint8_t, 16> m_savedToken{};
};

// ---- Saves ----

TEST_F(StoreBackupTest, TheOwnShopIsSentAsItsRecordAndAStoredSaveIsReportedInTheChat) {
    CClientState& state = GetClientState();
    // The record keeps the order in which the items were added, not that of their indexes: the
    // sword with index 4 stays ahead of the item with index 2.
    state.AddMyShopItem(StoreSword(4));
    state.AddMyShopItem(StoreItem(2, 501, 30, 15));
    Backup().m_title = "Sale \xB0\xA1 shop";
    m_service.SetBody(CMCStoreInfoBackup::kSavePath, "{\"Type\":1}");
    Backup().RequestSave(0);
    // Goes up when the save is requested and must be back at 0 once the answer has been handled,
    // whether it was good or bad.
    EXPECT_EQ(Backup().m_pendingSaves, 1);
    CompleteWorks();

    const auto form = LastForm(CMCStoreInfoBackup::kSavePath);
    ASSERT_EQ(form.size(), 6u);
    const std::vector<std::pair<std::string, std::string>> identity = {
        {"AID", "100"}, {"GID", "200"}, {"AuthToken", "StoreToken012345"}, {"WorldName", "\xEA\xB0\x80 Vale"},
        {"Type", "0"}};
    // The round brackets matter: they build a vector from the range of the first five fields,
    // where braces would make a vector of two iterators.
    EXPECT_EQ(std::vector(form.begin(), form.begin() + 5), identity);
    EXPECT_EQ(form[5].first, "data");
    // The record sits inside an outer object under "data". It is copied out here, since the parsed
    // value is gone at the end of the statement.
    const Json::Value record = StoreJson(form[5].second)["data"];
    // The title is held in the client's code page and goes out as UTF-8: B0 A1 becomes EA B0 80.
    EXPECT_EQ(record["Title"].asString(), "Sale \xEA\xB0\x80 shop");
    ASSERT_EQ(record["Item"].size(), 2u);
    const Json::Value& sword = record["Item"][0];
    EXPECT_EQ(sword["ID"], 1101);
    EXPECT_EQ(sword["Count"], 1);
    EXPECT_EQ(sword["Identified"], true);
    EXPECT_EQ(sword["RefiningLevel"], 7);
    EXPECT_EQ(sword["Slot_1"], 4001);
    // Slot_1 to Slot_4 stand for m_cards[0] to m_cards[3], and an empty slot is written as 0
    // instead of being left out.
    EXPECT_EQ(sword["Slot_4"], 0);
    EXPECT_EQ(sword["RandomOptionCount"], 2);
    ASSERT_EQ(sword["RandomOptionList"].size(), 2u);
    EXPECT_EQ(sword["RandomOptionList"][1]["OptIndex"], -3);
    EXPECT_EQ(sword["RandomOptionList"][1]["Value"], -20);
    EXPECT_EQ(sword["RandomOptionList"][1]["Parm1"], 255);
    EXPECT_EQ(sword["Price"], 20'000'000);
    // An item without options has a null list.
    EXPECT_TRUE(record["Item"][1]["RandomOptionList"].isNull());
    EXPECT_EQ(record["Item"][1]["RandomOptionCount"], 0);
    EXPECT_EQ(record["Item"][1]["Count"], 30);

    // The save of kind 0 is announced with message 3685 and that of kind 1, below, with 3686, both
    // in the same colour.
    EXPECT_EQ(ChatLines(), (std::vector<std::pair<std::string, uint32_t>>{{"m3685", 0x00FFFF}}));
    EXPECT_EQ(Backup().m_pendingSaves, 0);
    Backup().RequestSave(1);
    CompleteWorks();
    EXPECT_EQ(ChatLines(), (std::vector<std::pair<std::string, uint32_t>>{{"m3686", 0x00FFFF}}));
}

TEST_F(StoreBackupTest, AnEmptyShopStillSendsARecordWithANullItemList) {
    // An empty list is written as null, not as an empty array, and both keys are present even when
    // there is nothing to say.
    const std::string text = CMCStoreInfoBackup::FormatRecord("", {});
    const Json::Value outer = StoreJson(text);
    EXPECT_EQ(outer.getMemberNames(), std::vector<std::string>{"data"});
    EXPECT_EQ(outer["data"].getMemberNames(), (std::vector<std::string>{"Item", "Title"}));
    EXPECT_TRUE(outer["data"]["Item"].isNull());
    EXPECT_EQ(outer["data"]["Title"], "");
    // Written in key order.
    EXPECT_LT(text.find("\"Item\""), text.find("\"Title\""));
}

TEST_F(StoreBackupTest, SaveAnswersOtherThanStoredShowNothing) {
    using Answer = LoopbackWebService::Answer;
    // Only the number 1 means stored, so the text "1" is not enough. The cut and oversized answers
    // carry the right body, but their transfer fails.
    const std::vector<LoopbackWebService::Reply> replies = {
        {Answer::Body, 200, "{\"Type\":3}"},
        {Answer::Body, 200, "stored"},
        {Answer::Body, 200, "{\"Type\":\"1\"}"},
        {Answer::Cut, 200, "{\"Type\":1}"},
        {Answer::Oversized, 200, "{\"Type\":1}"},
    };
    for (const LoopbackWebService::Reply& reply : replies) {
        SCOPED_TRACE(reply.body);
        m_service.SetReply(CMCStoreInfoBackup::kSavePath, reply);
        Backup().RequestSave(0);
        CompleteWorks();
        EXPECT_TRUE(ChatLines().empty());
        // A failed save must be counted down too, or the backup would go on believing that one is
        // under way.
        EXPECT_EQ(Backup().m_pendingSaves, 0);
    }
}

// ---- Loads ----

TEST_F(StoreBackupTest, ALoadedShopIsTakenFieldByFieldAndTheOpenSetupWindowIsTold) {
    StoreBackupTestSetupWnd& buying = OpenSetupWindow(CMCStoreInfoBackup::kBuyingSetupWnd);
    LoadWithAnswer({LoopbackWebService::Answer::Body, 200,
                    "{\"Type\":1,\"data\":{\"Title\":\"Wanted \xEA\xB0\x80\",\"Item\":["
                    "{\"ID\":1101,\"Count\":1,\"Identified\":true,\"RefiningLevel\":7,\"Slot_1\":4001,\"Slot_2\":0,"
                    "\"Slot_3\":0,\"Slot_4\":9,\"RandomOptionCount\":2,\"RandomOptionList\":[{\"OptIndex\":1,"
                    "\"Value\":10,\"Parm1\":0},{\"OptIndex\":-3,\"Value\":-20,\"Parm1\":255}],\"Price\":20000000},"
                    "{\"ID\":501,\"Count\":3,\"Price\":100}]}}"},
                   1);
    EXPECT_EQ(LastForm(CMCStoreInfoBackup::kLoadPath),
              (std::vector<std::pair<std::string, std::string>>{{"AID", "100"},
                                                                {"GID", "200"},
                                                                {"AuthToken", "StoreToken012345"},
                                                                {"Type", "1"},
                                                                {"WorldName", "\xEA\xB0\x80 Vale"}}));
    EXPECT_TRUE(Backup().m_loaded);
    EXPECT_EQ(buying.restores, 1);
    EXPECT_EQ(buying.title, "Wanted \xB0\xA1");
    ASSERT_EQ(buying.items.size(), 2u);
    const ITEM_RECORD& sword = buying.items[0];
    EXPECT_EQ(sword.m_idText, "1101");
    EXPECT_EQ(sword.m_count, 1);
    EXPECT_EQ(sword.m_identified, 1);
    EXPECT_EQ(sword.m_refine, 7);
    EXPECT_EQ(sword.m_cards[0], 4001);
    EXPECT_EQ(sword.m_cards[3], 9);
    EXPECT_EQ(sword.m_optionCount, 2);
    EXPECT_EQ(sword.m_options[1].m_id, -3);
    EXPECT_EQ(sword.m_options[1].m_value, -20);
    EXPECT_EQ(sword.m_options[1].m_param, 255);
    EXPECT_EQ(sword.m_price, 20'000'000);
    // The record has a single price, which fills both price fields of the item.
    EXPECT_EQ(sword.m_salePrice, 20'000'000);
    // Missing keys count as 0.
    const ITEM_RECORD& potion = buying.items[1];
    EXPECT_EQ(potion.m_idText, "501");
    EXPECT_EQ(potion.m_identified, 0);
    EXPECT_EQ(potion.m_refine, 0);
    EXPECT_EQ(potion.m_optionCount, 0);
    EXPECT_EQ(potion.m_price, 100);
    // The window used the items up; the vending one is told first when open.
    EXPECT_TRUE(Backup().m_items.empty());
    StoreBackupTestSetupWnd& vending = OpenSetupWindow(CMCStoreInfoBackup::kVendingSetupWnd);
    LoadWithAnswer({LoopbackWebService::Answer::Body, 200, "{\"Type\":1,\"data\":{\"Title\":\"Again\"}}"});
    // Both windows are open now, and only the vending one is told; the buying window's count stays
    // at 1 below. An answer without "Item" gives an empty list but still restores, because it has
    // a title.
    EXPECT_EQ(vending.restores, 1);
    EXPECT_EQ(vending.title, "Again");
    EXPECT_TRUE(vending.items.empty());
    EXPECT_EQ(buying.restores, 1);
}

TEST_F(StoreBackupTest, LoadedValuesAreKeptWithinWhatTheRecordsHold) {
    std::string items = "[";
    // Seventy items, with a comma before each but the first; the backup is expected to keep 64 of
    // them.
    for (int n = 0; n < 70; ++n) items += std::string(n == 0 ? "" : ",") + "{\"ID\":512,\"Count\":2}";
    items += "]";
    struct Case {
        const char* what;
        std::string data;
        // Receives the backup's own title and items. No set-up window is open in this test, so
        // nothing has used the items up before the check.
        std::function<void(const std::string&, const std::vector<ITEM_RECORD>&)> check;
    };
    const std::vector<Case> cases = {
        {"six options", "{\"Title\":\"t\",\"Item\":[{\"ID\":1,\"RandomOptionCount\":5,\"RandomOptionList\":["
                        "{\"OptIndex\":1},{\"OptIndex\":2},{\"OptIndex\":3},{\"OptIndex\":4},{\"OptIndex\":5},"
                        "{\"OptIndex\":6}]}]}",
         [](const std::string&, const std::vector<ITEM_RECORD>& got) {
             ASSERT_EQ(got.size(), 1u);
             // Both the claimed count of 5 and the six listed options are within reach, but a
             // record has room for five, so the sixth is dropped.
             EXPECT_EQ(got[0].m_optionCount, 5);
             EXPECT_EQ(got[0].m_options[4].m_id, 5);
         }},
        {"values out of range", "{\"Title\":\"t\",\"Item\":[{\"ID\":-4,\"Count\":-5,\"Price\":-1,\"RefiningLevel\":300,"
                                "\"RandomOptionCount\":9,\"RandomOptionList\":[{\"OptIndex\":40000,\"Value\":-40000,"
                                "\"Parm1\":256}]}]}",
         [](const std::string&, const std::vector<ITEM_RECORD>& got) {
             ASSERT_EQ(got.size(), 1u);
             // A value outside its range becomes 0 and is not moved to the nearest limit: a
             // refining level of 300 gives 0, not 255, and an option count of 9 gives 0, not 5.
             EXPECT_EQ(got[0].m_idText, "0");
             EXPECT_EQ(got[0].m_count, 0);
             EXPECT_EQ(got[0].m_price, 0);
             EXPECT_EQ(got[0].m_refine, 0);
             EXPECT_EQ(got[0].m_optionCount, 0);
             EXPECT_EQ(got[0].m_options[0].m_id, 0);
             EXPECT_EQ(got[0].m_options[0].m_value, 0);
             EXPECT_EQ(got[0].m_options[0].m_param, 0);
         }},
        {"values of other types", "{\"Title\":7,\"Item\":[{\"ID\":\"501\",\"Count\":2.5,\"Identified\":\"yes\"},3,"
                                  "\"x\",null]}",
         [](const std::string& title, const std::vector<ITEM_RECORD>& got) {
             EXPECT_EQ(title, "");
             // The object and the null become items; the number and the text are skipped.
             ASSERT_EQ(got.size(), 2u);
             // Values are not converted between types: the text "501" is no id, 2.5 is not cut to
             // 2, and "yes" does not count as identified.
             EXPECT_EQ(got[0].m_idText, "0");
             EXPECT_EQ(got[0].m_count, 0);
             EXPECT_EQ(got[0].m_identified, 0);
             EXPECT_EQ(got[1].m_idText, "0");
         }},
        {"an item object in place of the list", "{\"Title\":\"t\",\"Item\":{\"ID\":501}}",
         [](const std::string&, const std::vector<ITEM_RECORD>& got) { EXPECT_TRUE(got.empty()); }},
        {"too many items", "{\"Title\":\"t\",\"Item\":" + items + "}",
         [](const std::string&, const std::vector<ITEM_RECORD>& got) { EXPECT_EQ(got.size(), 64u); }},
        {"a title of two lines past the edit's length",
         "{\"Title\":\"one\\r\\ntwo " + std::string(28, 'a') + "\xEA\xB0\x80" + "b\"}",
         [](const std::string& title, const std::vector<ITEM_RECORD>&) {
             // The line break is dropped, which leaves 3 + 4 + 28 bytes. The Hangul character is
             // left out whole instead of being cut in half, and the "b" behind it goes too.
             EXPECT_EQ(title, "onetwo " + std::string(28, 'a'));  // 35 bytes: the next character takes two
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the result of the case before, so that m_loaded and the values can only come from
        // this load.
        Backup().Reset();
        LoadWithAnswer({LoopbackWebService::Answer::Body, 200, "{\"Type\":1,\"data\":" + c.data + "}"});
        EXPECT_TRUE(Backup().m_loaded);
        c.check(Backup().m_title, Backup().m_items);
    }
}

TEST_F(StoreBackupTest, LoadsWithoutARecordLeaveTheWindowsAlone) {
    using Answer = LoopbackWebService::Answer;
    struct Case {
        LoopbackWebService::Reply reply;
        // Tells whether the load counts as done. Type 4 does, though it brings no record and keeps
        // what was typed; type 1 without a title does and empties both title and items; type 2, a
        // text that is not JSON and a failed transfer do not.
        bool loaded;
        std::string title;  // the title before is "typed"
    };
    const std::vector<Case> cases = {
        {{Answer::Body, 200, "{\"Type\":4}"}, true, "typed"},
        {{Answer::Body, 200, "{\"Type\":1,\"data\":{\"Item\":null}}"}, true, ""},
        {{Answer::Body, 200, "{\"Type\":1}"}, true, ""},
        {{Answer::Body, 200, "{\"Type\":2,\"data\":{\"Title\":\"t\"}}"}, false, "typed"},
        {{Answer::Body, 200, "<html>"}, false, "typed"},
        {{Answer::Cut, 200, "{\"Type\":1,\"data\":{\"Title\":\"t\"}}"}, false, "typed"},
        {{Answer::Slow, 200, "{\"Type\":1,\"data\":{\"Title\":\"t\"}}"}, false, "typed"},
    };
    StoreBackupTestSetupWnd& setup = OpenSetupWindow(CMCStoreInfoBackup::kVendingSetupWnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.body);
        Backup().Reset();
        Backup().m_title = "typed";
        Backup().m_items = {StoreItem(1, 512, 1, 1)};
        LoadWithAnswer(c.reply);
        EXPECT_EQ(Backup().m_loaded, c.loaded);
        EXPECT_EQ(Backup().m_title, c.title);
        // Three outcomes in one line: a load with an empty title has cleared the item, a load that
        // kept "typed" has kept its item too, and a failed load has touched nothing.
        EXPECT_EQ(Backup().m_items.size(), c.loaded ? (c.title.empty() ? 0u : 1u) : 1u);
        // The vending window is open through all the cases, so the count would show a restore in
        // any round. Even a type 1 answer does not tell the window when its title is empty.
        EXPECT_EQ(setup.restores, 0);
    }
}

TEST_F(StoreBackupTest, ZeroIdsLoadNothing) {
    // Either id being zero is enough to stop the load before a request is sent.
    Backup().RequestLoad(0, 200, "Vale", 0);
    Backup().RequestLoad(100, 0, "Vale", 0);
    CompleteWorks();
    EXPECT_TRUE(m_service.GetRequests().empty());
}

// The shop saved on closing comes back from the demo server's service.
TEST_F(StoreBackupTest, AShopSavedToTheDemoServiceLoadsBack) {
    // The service accepts only the account and token that SetUp gave the player, so the round trip
    // also shows that the identity is sent correctly. The second callback ignores its text.
    demo_server::DemoWebService web([](uint32_t accountId, const std::string& token) {
        return accountId == 100 && token == "StoreToken012345";
    }, [](const std::string&) {});
    std::string error;
    // Port 0 lets the system choose a free one. The client info can therefore only be written
    // after the start, when Port() tells the number.
    ASSERT_TRUE(web.Start(0, error)) << error;
    ReadClientInfoNamingTheService("http://127.0.0.1:" + std::to_string(web.Port()));
    Backup().Reset();
    CClientState& state = GetClientState();
    state.AddMyShopItem(StoreSword(4));
    Backup().m_title = "Sale \xB0\xA1";
    Backup().RequestSave(1);
    CompleteWorks();
    EXPECT_EQ(ChatLines(), (std::vector<std::pair<std::string, uint32_t>>{{"m3686", 0x00FFFF}}));

    // Forgets the title that was set above, so what the window receives later must have come from
    // the service.
    Backup().Reset();
    StoreBackupTestSetupWnd& setup = OpenSetupWindow(CMCStoreInfoBackup::kBuyingSetupWnd);
    Backup().RequestLoad(100, 200, state.m_serverName, 0);  // the vending shop: none saved
    CompleteWorks();
    EXPECT_TRUE(Backup().m_loaded);
    // Nothing was saved as kind 0, so this load finishes without telling the window. It also shows
    // that the service keeps the two kinds apart for the same character.
    EXPECT_EQ(setup.restores, 0);
    Backup().RequestLoad(100, 200, state.m_serverName, 1);
    CompleteWorks();
    ASSERT_EQ(setup.restores, 1);
    EXPECT_EQ(setup.title, "Sale \xB0\xA1");
    ASSERT_EQ(setup.items.size(), 1u);
    EXPECT_EQ(setup.items[0].m_idText, "1101");
    EXPECT_EQ(setup.items[0].m_options[1].m_param, 255);
    EXPECT_EQ(setup.items[0].m_price, 20'000'000);
}

}  // namespace

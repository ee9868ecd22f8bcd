#include "contents/userdata/CAccountLinkedUserDataMgr.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include "WebServiceFixture.h"
#include "app/CClientState.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"

namespace {

// "가" in code page 949 and in UTF-8.
const std::string kAccountHangul949 = "\xB0\xA1";
const std::string kAccountHangulUtf8 = "\xEA\xB0\x80";

const char* const kAccountTenTexts =
    "[\"e0\",\"e1\",\"e2\",\"e3\",\"e4\",\"e5\",\"e6\",\"e7\",\"e8\",\"e9\"]";

class AccountLinkedUserDataTest : public WebServiceFixture {
protected:
    void SetUp() override {
        WebServiceFixture::SetUp();
        ASSERT_TRUE(CWhisperBlockMgr::CreateInstance());
        ASSERT_TRUE(CAccountLinkedUserDataMgr::CreateInstance());
        CClientState& state = GetClientState();
        m_savedEmotions = state.m_emotionShortcutTexts;
        m_savedBaseline = state.m_savedEmotionShortcutTexts;
        m_savedToken = state.m_webAuthToken;
        const std::string token = "0123456789abcdef";
        std::copy(token.begin(), token.end(), state.m_webAuthToken.begin());
        Manager().LoadServiceUrls();
        Manager().m_loadUrl = m_service.Url("/accountdata/load");
        Manager().m_saveUrl = m_service.Url("/accountdata/save");
    }

    void TearDown() override {
        CAccountLinkedUserDataMgr::DestroyInstance();
        CWhisperBlockMgr::DestroyInstance();
        CClientState& state = GetClientState();
        state.m_emotionShortcutTexts = m_savedEmotions;
        state.m_savedEmotionShortcutTexts = m_savedBaseline;
        state.m_webAuthToken = m_savedToken;
        WebServiceFixture::TearDown();
    }

    static CAccountLinkedUserDataMgr& Manager() { return *CAccountLinkedUserDataMgr::GetInstance(); }
    static CWhisperBlockMgr& Blocks() { return *CWhisperBlockMgr::GetInstance(); }

    void Load(const std::string& answer) {
        m_service.SetBody("/accountdata/load", answer);
        Manager().RequestLoad(2000001, "Vale");
        CompleteWorks();
    }

    // The "data" object of the last save the service received.
    Json::Value LastSavedData() {
        Json::Value body;
        for (const LoopbackWebService::Request& request : m_service.GetRequests()) {
            if (request.path != "/accountdata/save") continue;
            body = Json::Value();
            std::istringstream text(LoopbackWebService::Field(request, "data"));
            Json::CharReaderBuilder builder;
            std::string errors;
            EXPECT_TRUE(Json::parseFromStream(builder, text, &body, &errors)) << errors;
        }
        return body["data"];
    }

    size_t SaveCount() {
        size_t count = 0;
        for (const LoopbackWebService::Request& request : m_service.GetRequests())
            count += request.path == "/accountdata/save" ? 1 : 0;
        return count;
    }

private:
    std::vector<std::string> m_savedEmotions;
    std::vector<std::string> m_savedBaseline;
    std::array<uint8_t, 16> m_savedToken{};
};

TEST_F(AccountLinkedUserDataTest, LoadSendsTheAccountAndAppliesTheRecord) {
    Load(std::string("{\"Type\":1,\"data\":{\"WhisperBlockList\":[\"Corwin\",\"") + kAccountHangulUtf8 +
         "\"],\"EmotionHotkey\":" + kAccountTenTexts + "}}");

    const std::vector<LoopbackWebService::Request> requests = m_service.GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(LoopbackWebService::FieldNames(requests[0]),
              (std::vector<std::string>{"AID", "WorldName", "AuthToken"}));
    EXPECT_EQ(LoopbackWebService::Field(requests[0], "AID"), "2000001");
    EXPECT_EQ(LoopbackWebService::Field(requests[0], "AuthToken"), "0123456789abcdef");

    EXPECT_TRUE(Manager().m_loaded);
    EXPECT_EQ(Manager().m_accountId, 2000001u);
    EXPECT_EQ(Manager().m_worldName, "Vale");
    EXPECT_TRUE(Blocks().m_loaded);
    EXPECT_EQ(Blocks().m_changeCount, 0) << "names of the record are not changes";
    EXPECT_TRUE(Blocks().IsBlocked("Corwin"));
    EXPECT_TRUE(Blocks().IsBlocked(kAccountHangul949)) << "names come back in the client's code page";
    EXPECT_EQ(GetClientState().m_emotionShortcutTexts[9], "e9");
    EXPECT_FALSE(GetClientState().EmotionShortcutsChanged());

    // The record of this account and world is applied: no second load.
    Manager().RequestLoad(2000001, "Vale");
    CompleteWorks();
    EXPECT_EQ(m_service.GetRequests().size(), 1u);
}

TEST_F(AccountLinkedUserDataTest, SaveCarriesOnlyWhatChangedSinceTheLoad) {
    Load(std::string("{\"Type\":1,\"data\":{\"WhisperBlockList\":[\"Corwin\"],\"EmotionHotkey\":") +
         kAccountTenTexts + "}}");
    Manager().RequestSave();
    CompleteWorks();
    EXPECT_EQ(SaveCount(), 0u) << "nothing changed";
    EXPECT_EQ(Manager().GetPendingSaveCount(), 0);

    Blocks().AddName("Mira");
    Blocks().AddName("Alder");
    Manager().RequestSave();
    EXPECT_EQ(Manager().GetPendingSaveCount(), 1);
    CompleteWorks();
    EXPECT_EQ(Manager().GetPendingSaveCount(), 0);
    ASSERT_EQ(SaveCount(), 1u);
    const Json::Value data = LastSavedData();
    EXPECT_EQ(data.getMemberNames(), (std::vector<std::string>{"WhisperBlockList"}));
    ASSERT_TRUE(data["WhisperBlockList"].isArray());
    std::vector<std::string> names;
    for (const Json::Value& name : data["WhisperBlockList"]) names.push_back(name.asString());
    EXPECT_EQ(names, (std::vector<std::string>{"Alder", "Corwin", "Mira"}));
    const LoopbackWebService::Request save = m_service.GetRequests().back();
    EXPECT_EQ(LoopbackWebService::FieldNames(save),
              (std::vector<std::string>{"AID", "AuthToken", "WorldName", "data"}));
}

TEST_F(AccountLinkedUserDataTest, NoStoredRecordMarksLoadedAndTheFirstSaveHoldsAllTenEmotionTexts) {
    GetClientState().m_emotionShortcutTexts.assign(10, "hi");
    GetClientState().m_emotionShortcutTexts[3] = std::string("x") + kAccountHangul949;
    Load("{\"Type\":2}");
    EXPECT_TRUE(Manager().m_loaded);
    Manager().RequestSave();
    CompleteWorks();
    const Json::Value data = LastSavedData();
    ASSERT_TRUE(data["EmotionHotkey"].isArray());
    ASSERT_EQ(data["EmotionHotkey"].size(), 10u);
    EXPECT_EQ(data["EmotionHotkey"][3].asString(), "x" + kAccountHangulUtf8) << "sent as UTF-8";
    EXPECT_FALSE(data.isMember("WhisperBlockList"));
}

struct DamagedAccountAnswer {
    const char* name;
    LoopbackWebService::Answer answer;
    const char* body;
};

class AccountLinkedDamagedAnswerTest : public AccountLinkedUserDataTest,
                                       public ::testing::WithParamInterface<DamagedAccountAnswer> {};

TEST_P(AccountLinkedDamagedAnswerTest, ChangesNothingAndLeavesTheManagerUnloaded) {
    Blocks().AddName("Keep");
    m_service.SetReply("/accountdata/load", {GetParam().answer, 200, GetParam().body});
    Manager().RequestLoad(2000001, "Vale");
    CompleteWorks();
    EXPECT_FALSE(Manager().m_loaded);
    EXPECT_EQ(Manager().m_accountId, 0u);
    EXPECT_FALSE(Blocks().m_loaded);
    EXPECT_EQ(Blocks().m_names, (std::set<std::string>{"Keep"}));
    Manager().RequestSave();
    CompleteWorks();
    EXPECT_EQ(SaveCount(), 0u) << "a record that was not read is never overwritten";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AccountLinkedDamagedAnswerTest,
    ::testing::Values(
        DamagedAccountAnswer{"NotJson", LoopbackWebService::Answer::Body, "<html>busy</html>"},
        DamagedAccountAnswer{"ArrayRoot", LoopbackWebService::Answer::Body, "[1,2]"},
        DamagedAccountAnswer{"TypeAsText", LoopbackWebService::Answer::Body, "{\"Type\":\"1\"}"},
        DamagedAccountAnswer{"UnknownType", LoopbackWebService::Answer::Body, "{\"Type\":3,\"data\":{}}"},
        DamagedAccountAnswer{"Deep", LoopbackWebService::Answer::Body,
                             "{\"Type\":1,\"data\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}"},
        DamagedAccountAnswer{"Cut", LoopbackWebService::Answer::Cut, "{\"Type\":1,\"data\":{\"Whisper"},
        DamagedAccountAnswer{"Oversized", LoopbackWebService::Answer::Oversized, "{\"Type\":1}"}),
    [](const ::testing::TestParamInfo<DamagedAccountAnswer>& param) { return param.param.name; });

TEST_F(AccountLinkedUserDataTest, ValuesOfTheWrongTypeReadAsAbsent) {
    Load("{\"Type\":1,\"data\":{\"WhisperBlockList\":[\"Ok\",7,null,{\"a\":1},\"" + std::string(30, 'n') +
         "\"],\"EmotionHotkey\":{\"0\":\"x\"}}}");
    EXPECT_TRUE(Manager().m_loaded);
    EXPECT_EQ(Blocks().m_names, (std::set<std::string>{"Ok"})) << "only names of a character's length";
    EXPECT_EQ(GetClientState().m_savedEmotionShortcutTexts, std::vector<std::string>(10));
}

TEST_F(AccountLinkedUserDataTest, AnEmotionListLongerThanTenFillsOnlyTheTen) {
    Load("{\"Type\":1,\"data\":{\"EmotionHotkey\":[\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\",\"j\",\"k\","
         "\"l\"]}}");
    EXPECT_EQ(GetClientState().m_savedEmotionShortcutTexts.size(), 10u);
    EXPECT_EQ(GetClientState().m_emotionShortcutTexts[9], "j");
}

}  // namespace

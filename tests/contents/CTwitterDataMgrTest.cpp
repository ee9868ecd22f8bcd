/*
 * Runs the posting manager against web services on this machine and checks what leaves the client
 * and what the player is told in chat. A test first defines the Lua table and lookup function,
 * then creates the manager, since the upload and sign-in addresses are fetched while it is being
 * created. A post then runs as a web work, and its outcome shows up as a chat line once
 * CompleteWorks has processed the answer. Client state, the message table and the pending chat
 * lines are shared by the whole process, so the fixture sets them up before each test and puts
 * them back afterwards.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "../ui/windows/NumberedMessageTable.h"
#include "WebServiceFixture.h"
#include "app/CClientState.h"
#include "contents/twitter/CTwitterDataMgr.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "server/DemoWebService.h"
#include "support/DiskFiles.h"
#include "ui/UIWindowMgr.h"

namespace twitterdatatest {

constexpr uint32_t kAccount = 2000001;
// Exactly 16 characters, because SetUp copies as many bytes as the client's token array holds and
// that array has no room for a terminator.
constexpr const char* kToken = "ABCDEFGH12345678";
constexpr const char* kPicturePath = "ScreenShot\\ForSnsscreen000.jpg";
// The explicit length fixes the size at 14 bytes, the count that the demo service's log line is
// expected to report. The bytes above 0x7F show that the upload carries the file as binary data
// and not as converted text.
const std::string kPictureBytes("\xFF\xD8 a picture \xFF\xD9", 14);

class TwitterDataTest : public WebServiceFixture {
protected:
    void SetUp() override {
        WebServiceFixture::SetUp();
        // The numbered table gives message numbers texts of their own, so a test can tell the
        // success line from the failure line. The file has to be written before the load that
        // reads it.
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable());
        LoadMsgStringTable();
        CClientState& state = GetClientState();
        m_savedAid = state.m_aid;
        m_savedToken = state.m_webAuthToken;
        state.m_aid = static_cast<int32_t>(kAccount);
        std::copy_n(kToken, state.m_webAuthToken.size(), state.m_webAuthToken.begin());
        state.m_luaState = &m_lua;
        m_lua.Init();
        testkit::WriteDiskFile(m_client.File("ScreenShot/ForSnsscreen000.jpg"), kPictureBytes);
        // Discards lines left by earlier tests, which would otherwise turn up in the first
        // ChatTexts call.
        g_windowMgr.TakePendingChatLines();
    }

    void TearDown() override {
        // The manager goes first, while the Lua bridge and the work manager still exist; the base
        // TearDown destroys the work manager at the end.
        CTwitterDataMgr::DestroyInstance();
        CClientState& state = GetClientState();
        state.m_aid = m_savedAid;
        state.m_webAuthToken = m_savedToken;
        // The bridge is a member of the fixture and dies with it, so the global state must not
        // keep pointing at it.
        state.m_luaState = nullptr;
        g_windowMgr.TakePendingChatLines();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        WebServiceFixture::TearDown();
    }

    // Both arguments are Lua expressions pasted into the script as they stand, which lets a test
    // pass a quoted text, an empty table or nil. Call it before CreateInstance. A failed assertion
    // here leaves only this helper, not the calling test.
    void DefineUrls(const std::string& upload, const std::string& auth) {
        const std::string script = "TwitterDataUrl = { Upload = " + upload + ", Auth = " + auth +
                                   " }\n"
                                   "function GetTableStringValueForC(t, k) return _G[t][k] end\n";
        ASSERT_EQ(luaL_dostring(m_lua.GetState(), script.c_str()), 0);
    }
    // Makes a Lua string literal by adding the quotes only; text containing a quote or a backslash
    // would need escaping first.
    static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

    // Takes the lines out of the pending queue, so a second call returns only what was added
    // since. The colour is checked on the way, for success and failure lines alike.
    std::vector<std::string> ChatTexts() {
        std::vector<std::string> texts;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines()) {
            EXPECT_EQ(line.colour, CTwitterDataMgr::kOutcomeColour);
            texts.push_back(line.text);
        }
        return texts;
    }

    CLuaBridge m_lua;

private:
    int32_t m_savedAid = 0;
    std::array<uint8_t, 16> m_savedToken{};
};

TEST_F(TwitterDataTest, TheAddressesComeFromTheDataScripts) {
    DefineUrls(Quoted("http://up.example/post"), Quoted("http://auth.example/in"));
    ASSERT_TRUE(CTwitterDataMgr::CreateInstance());
    // A second creation reports false while an instance exists, and the addresses read by the
    // first one stay available.
    EXPECT_FALSE(CTwitterDataMgr::CreateInstance());
    EXPECT_EQ(CTwitterDataMgr::GetInstance()->GetUploadUrl(), "http://up.example/post");
    EXPECT_EQ(CTwitterDataMgr::GetInstance()->GetAuthUrl(), "http://auth.example/in");
}

TEST_F(TwitterDataTest, AnUploadEntryThatIsNoTextLeavesTheAddressEmpty) {
    // The lookup succeeds but yields a table instead of a string. That costs only the address:
    // creation still succeeds, unlike the script error in the next test.
    DefineUrls("{}", Quoted("http://auth.example/in"));
    ASSERT_TRUE(CTwitterDataMgr::CreateInstance());
    EXPECT_EQ(CTwitterDataMgr::GetInstance()->GetUploadUrl(), "");
}

TEST_F(TwitterDataTest, AScriptErrorForTheAuthEntryFailsTheSetUp) {
    // The lookup answers for the upload entry and raises an error only for Auth, so the failure
    // comes from the second address alone. No half-built instance may remain afterwards.
    ASSERT_EQ(luaL_dostring(m_lua.GetState(),
                            "function GetTableStringValueForC(t, k)\n"
                            "  if k == 'Auth' then error('no auth') end\n"
                            "  return 'http://up.example/post'\n"
                            "end\n"),
              0);
    EXPECT_FALSE(CTwitterDataMgr::CreateInstance());
    EXPECT_EQ(CTwitterDataMgr::GetInstance(), nullptr);
}

TEST_F(TwitterDataTest, APostSendsThePictureTheTextInUtf8AndTheAccount) {
    m_service.SetReply("/post", {LoopbackWebService::Answer::Body, 500, "whatever"});
    DefineUrls(Quoted(m_service.Url("/post")), "nil");
    ASSERT_TRUE(CTwitterDataMgr::CreateInstance());

    // The text starts with one Korean character as two bytes of code page 949, which the base
    // fixture selects. The service must receive the same character as three UTF-8 bytes, with the
    // ASCII remainder unchanged.
    CTwitterDataMgr::GetInstance()->PostTweet("\xC7\xD1 #tag", kPicturePath);
    CompleteWorks();

    const std::vector<LoopbackWebService::Request> requests = m_service.GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    const LoopbackWebService::Request& request = requests[0];
    // Compared as an ordered list, so the order of the form fields is checked as well as their
    // names.
    EXPECT_EQ(LoopbackWebService::FieldNames(request),
              (std::vector<std::string>{"image", "tweet", "AID", "AuthToken", "submit"}));
    EXPECT_EQ(LoopbackWebService::Field(request, "image"), kPictureBytes);
    EXPECT_EQ(LoopbackWebService::Field(request, "tweet"), "\xED\x95\x9C #tag");  // U+D55C in UTF-8
    EXPECT_EQ(LoopbackWebService::Field(request, "AID"), "2000001");
    EXPECT_EQ(LoopbackWebService::Field(request, "AuthToken"), kToken);
    EXPECT_EQ(LoopbackWebService::Field(request, "submit"), "submit");
    // Any answer of the service, even an error status, is a success.
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{MsgStr(CTwitterDataMgr::kMsgPosted)}));
    // Guards the check above: if both messages had the same text, a failed post would pass for a
    // successful one.
    EXPECT_NE(std::string(MsgStr(CTwitterDataMgr::kMsgPosted)), MsgStr(CTwitterDataMgr::kMsgPostFailed));
}

TEST_F(TwitterDataTest, AnUnreadablePictureOrAnUnreachableServiceFails) {
    DefineUrls(Quoted(m_service.Url("/post")), "nil");
    ASSERT_TRUE(CTwitterDataMgr::CreateInstance());
    // The address leads to a running service, so the empty request list shows that the missing
    // picture ended the post before anything was sent.
    CTwitterDataMgr::GetInstance()->PostTweet("text", "ScreenShot\\missing.jpg");
    CompleteWorks();
    EXPECT_TRUE(m_service.GetRequests().empty());
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{MsgStr(CTwitterDataMgr::kMsgPostFailed)}));
}

TEST_F(TwitterDataTest, TheDemoWebServiceAcceptsThePostOfItsAccount) {
    std::vector<std::string> log;
    // The check accepts only the matching pair of account and token. The log vector is declared
    // before the service and so outlives it, as the second callback holds a reference to it.
    demo_server::DemoWebService demo(
        [](uint32_t accountId, const std::string& token) { return accountId == kAccount && token == kToken; },
        [&log](const std::string& line) { log.push_back(line); });
    std::string error;
    // Port 0 lets the system pick a free port; Port() then tells which one, for the upload
    // address.
    ASSERT_TRUE(demo.Start(0, error)) << error;
    DefineUrls(Quoted("http://127.0.0.1:" + std::to_string(demo.Port()) + "/sns/upload"), "nil");
    ASSERT_TRUE(CTwitterDataMgr::CreateInstance());

    CTwitterDataMgr::GetInstance()->PostTweet("hello", kPicturePath);
    CompleteWorks();

    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{MsgStr(CTwitterDataMgr::kMsgPosted)}));
    ASSERT_EQ(log.size(), 1u);
    // The 14 bytes are kPictureBytes and the 5 are the letters of "hello".
    EXPECT_EQ(log[0], "web: microblog post of account 2000001: 14 picture bytes, 5 text bytes");
    // The token is never written to the log.
    EXPECT_EQ(log[0].find(kToken), std::string::npos);
}

}  // namespace twitterdatatest

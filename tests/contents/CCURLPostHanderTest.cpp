/*
 * Posts forms through CCURLPostHander to a loopback web service and checks both ends: the form as
 * the server received it and the answer as the client holds it. A posting test builds a poster for
 * one address, adds fields where it needs them, calls Perform once and then reads the response
 * code and text. The failure tests tell a finished transfer, whatever its HTTP status, from one
 * that was cut, too slow, too large or never connected.
 */
#include "contents/curl/CCURLPostHander.h"

#include <gtest/gtest.h>

#include <thread>

#include "WebServiceFixture.h"
#include "contents/curl/CCURLMgr.h"

namespace {

using FormPostTest = WebServiceFixture;

// "가나" in code page 949 and in UTF-8.
const std::string kFormPostHangul949 = "\xB0\xA1\xB3\xAA";
const std::string kFormPostHangulUtf8 = "\xEA\xB0\x80\xEB\x82\x98";

TEST_F(FormPostTest, FieldsArriveInCallOrderAsOneMultipartPost) {
    m_service.SetBody("/form", "{\"Type\":1}");
    CCURLPostHander post(m_service.Url("/form"));
    ASSERT_TRUE(post.IsReady());
    post.AddFormField("AID", "2000001");
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8("Vale " + kFormPostHangul949));
    post.AddFormField("AuthToken", "0123456789abcdef");
    // The explicit length of 8 keeps the zero byte and the byte after it; built from the literal
    // alone, the string would end after "GIF89a".
    post.AddFormFile("Img", "emblem.gif", std::string("GIF89a\0\x01", 8));

    EXPECT_EQ(post.Perform(), 0);
    EXPECT_EQ(post.GetResponseCode(), 200);
    EXPECT_EQ(post.GetResponse(), "{\"Type\":1}");

    const std::vector<LoopbackWebService::Request> requests = m_service.GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/form");
    // The boundary differs from post to post, so only the start is compared: rfind with position 0
    // can match nowhere else.
    EXPECT_EQ(requests[0].contentType.rfind("multipart/form-data; boundary=", 0), 0u) << requests[0].contentType;
    EXPECT_EQ(LoopbackWebService::FieldNames(requests[0]),
              (std::vector<std::string>{"AID", "WorldName", "AuthToken", "Img"}));
    EXPECT_EQ(LoopbackWebService::Field(requests[0], "WorldName"), "Vale " + kFormPostHangulUtf8);
    EXPECT_EQ(requests[0].parts[3].fileName, "emblem.gif");
    EXPECT_EQ(requests[0].parts[3].value, std::string("GIF89a\0\x01", 8));
}

TEST_F(FormPostTest, AnswerInUtf8ComesBackInTheClientCodePage) {
    EXPECT_EQ(CCURLMgr::Utf8ToAnsi("[" + kFormPostHangulUtf8 + "]"), "[" + kFormPostHangul949 + "]");
    // The converted text ends at its first zero byte.
    EXPECT_EQ(CCURLMgr::Utf8ToAnsi(std::string("ab\0cd", 5)), "ab");
}

TEST_F(FormPostTest, ServerErrorWithABodyIsAFinishedTransfer) {
    m_service.SetReply("/form", {LoopbackWebService::Answer::Body, 500, "<html>down</html>"});
    CCURLPostHander post(m_service.Url("/form"));
    // Zero means that the transfer completed, not that the server agreed. A caller has to look at
    // GetResponseCode as well to notice the 500.
    EXPECT_EQ(post.Perform(), 0);
    EXPECT_EQ(post.GetResponseCode(), 500);
    EXPECT_EQ(post.GetResponse(), "<html>down</html>");
}

struct FailedPostCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    LoopbackWebService::Answer answer;
};

class FailedAnswerTest : public WebServiceFixture, public ::testing::WithParamInterface<FailedPostCase> {};

TEST_P(FailedAnswerTest, FailsTheTransferWithinTheTimeOutAndKeepsAtMostTheCap) {
    m_service.SetReply("/form", {GetParam().answer, 200, "{\"Type\":1}"});
    CCURLPostHander post(m_service.Url("/form"));
    post.AddFormField("AID", "1");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(post.Perform(), 0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Leaves one second of slack over the time-out for a busy machine.
    EXPECT_LT(elapsed, std::chrono::milliseconds(4000)) << "bounded by the 3 s transfer time-out";
    EXPECT_LE(post.GetResponse().size(), CCURLPostHander::kMaxResponseBytes);
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedAnswerTest,
                         ::testing::Values(FailedPostCase{"Slow", LoopbackWebService::Answer::Slow},
                                           FailedPostCase{"Cut", LoopbackWebService::Answer::Cut},
                                           FailedPostCase{"Oversized", LoopbackWebService::Answer::Oversized}),
                         [](const ::testing::TestParamInfo<FailedPostCase>& param) { return param.param.name; });

TEST_F(FormPostTest, AddressesThatCannotBeReachedFailWithoutAnAnswer) {
    // An empty address, two schemes other than HTTP, and a local port on which the test expects no
    // listener.
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/", "http://127.0.0.1:1/"}) {
        CCURLPostHander post(url);
        post.AddFormField("AID", "1");
        EXPECT_NE(post.Perform(), 0) << url;
        EXPECT_EQ(post.GetResponse(), "") << url;
    }
}

}  // namespace

/*
 * Tests the emblem manager's two transfers against a loopback web service. A download posts a
 * form, checks the picture that comes back and puts it into the connection's receive queue as a
 * start packet, data pieces and a finish packet, so the guild code reads it like server traffic.
 * An upload posts the picture and, when the service reports it stored, sends the new version to
 * the map server. The fixture fills in the account, world name and token that the forms carry.
 * Requests only have a checkable result after CompleteWorks.
 */
#include "contents/emblem/CEmblemDataMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <tuple>

#include "WebServiceFixture.h"
#include "app/CClientState.h"
#include "data/CGuildMgr.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "script/MsgStr.h"
#include "support/FakeServerConnection.h"
#include "support/GifWriter.h"
#include "support/ImageWriter.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"

namespace {

using EmblemBytes = std::vector<uint8_t>;

constexpr uint32_t kEmblemTestGuild = 42;

// Builds a one-colour 24-bit bitmap. A paddedSize above the natural size appends zero bytes after
// the pixels, which lets a test reach an exact file size while the picture stays 24 x 24; a
// smaller value changes nothing.
std::string EmblemBmp(int32_t width, int32_t height, size_t paddedSize = 0) {
    const EmblemBytes bmp = testkit::WriteBmp24(width, height,
                                          std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFF2080C0));
    std::string bytes(bmp.begin(), bmp.end());
    if (bytes.size() < paddedSize) bytes.resize(paddedSize, '\0');
    return bytes;
}

// Builds a 24 x 24 GIF with a two-colour table in which each pixel uses entry 1. It is small
// enough to travel as a single data piece.
std::string EmblemGif() {
    testkit::GifWriter gif;
    gif.screenWidth = 24;
    gif.screenHeight = 24;
    gif.globalTable = {0x102030, 0xC08040};
    testkit::GifImage image;
    image.width = 24;
    image.height = 24;
    image.indices.assign(24 * 24, 1);
    gif.images.push_back(image);
    const EmblemBytes bytes = gif.Build();
    return {bytes.begin(), bytes.end()};
}

// One emblem-data packet as the guild code reads it.
struct EmblemPacketFields {
    // Counts the 14 header bytes too: a start or finish packet says 14, and a full piece of 1010
    // bytes says 1024.
    uint16_t length = 0;
    // 0 opens an emblem, 1 carries a piece of it and 2 closes it.
    uint16_t kind = 0;
    uint32_t guildId = 0;
    uint32_t version = 0;
    std::string data;
};

// Puts a number together from its lowest byte up, so the bytes 36 0B give 0x0B36. A width above 4
// does not fit the result, and at() throws when the packet ends too early.
uint32_t EmblemLittleEndian(const EmblemBytes& packet, size_t offset, size_t width) {
    uint32_t value = 0;
    for (size_t n = 0; n < width; ++n) value |= static_cast<uint32_t>(packet.at(offset + n)) << (8 * n);
    return value;
}

// Splits a packet into its 14-byte header and the data behind it. The header holds the packet id
// at 0, the length at 2, the kind at 4, the guild at 6 and the version at 10. A packet shorter
// than that is reported as a failure and comes back as zeroed fields, so the calling test can go
// on to its other checks.
EmblemPacketFields ReadEmblemPacket(const EmblemBytes& packet) {
    EmblemPacketFields fields;
    if (packet.size() < 14) {
        ADD_FAILURE() << "a packet of " << packet.size() << " bytes";
        return fields;
    }
    EXPECT_EQ(EmblemLittleEndian(packet, 0, 2), 0x0B36u);
    fields.length = static_cast<uint16_t>(EmblemLittleEndian(packet, 2, 2));
    fields.kind = static_cast<uint16_t>(EmblemLittleEndian(packet, 4, 2));
    fields.guildId = EmblemLittleEndian(packet, 6, 4);
    fields.version = EmblemLittleEndian(packet, 10, 4);
    fields.data.assign(packet.begin() + 14, packet.end());
    return fields;
}

// A form's parts as (name, value, file name).
using EmblemFormParts = std::vector<std::tuple<std::string, std::string, std::string>>;

class EmblemDataTest : public WebServiceFixture {
protected:
    // The order matters: the client info has to name the service before LoadServiceUrls reads the
    // addresses, and the manager has to exist before that. The old account, server name and token
    // are saved before they are overwritten, because the client state outlives the test.
    void SetUp() override {
        WebServiceFixture::SetUp();
        ReadClientInfoNamingTheService();
        ASSERT_TRUE(CEmblemDataMgr::CreateInstance());
        Emblems().LoadServiceUrls();
        CClientState& state = GetClientState();
        m_savedAid = state.m_aid;
        m_savedServer = state.m_serverName;
        m_savedToken = state.m_webAuthToken;
        state.m_aid = 2000001;
        state.m_serverName = "\xB0\xA1 Vale";  // in the client's code page
        // Exactly 16 characters, the size of the token array. std::copy checks no bounds, so a
        // longer text would write past its end.
        const std::string token = "ABCDEFGH12345678";
        std::copy(token.begin(), token.end(), state.m_webAuthToken.begin());
    }

    // Closes the message boxes and destroys the manager while the service still exists, then puts
    // the client state back and lets the base fixture finish last.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        CEmblemDataMgr::DestroyInstance();
        CClientState& state = GetClientState();
        state.m_aid = m_savedAid;
        state.m_serverName = m_savedServer;
        state.m_webAuthToken = m_savedToken;
        WebServiceFixture::TearDown();
    }

    static CEmblemDataMgr& Emblems() { return *CEmblemDataMgr::GetInstance(); }
    static CMorConnection& Connection() { return *CMorConnection::GetInstance(); }

    // The packets waiting in the connection's receive queue, in reading order.
    static std::vector<EmblemBytes> ReceivedPackets() {
        // Reading takes the packets out of the queue, so a second call returns only what has
        // arrived since the first. A length of 0 ends the loop.
        std::vector<EmblemBytes> packets;
        std::vector<uint8_t> buffer(CMorConnection::kMaxPacketLength);
        while (const int32_t length = Connection().RecvPacket(buffer.data()))
            packets.emplace_back(buffer.begin(), buffer.begin() + length);
        return packets;
    }

    // The texts of the message boxes on screen.
    static std::vector<std::string> ShownBoxTexts() {
        std::vector<std::string> texts;
        for (UIWindow* window : g_windowMgr.GetWindowList()) {
            // The window list may hold other kinds of window; the cast gives null for those and
            // they are passed over.
            if (auto* box = dynamic_cast<UIMessageBox*>(window)) texts.push_back(box->m_shownText);
        }
        return texts;
    }

    // Expects exactly one request in the whole test, not just one to this path. With another count
    // or another path it returns an empty list, which then fails the caller's comparison instead
    // of reading a request that is not there.
    EmblemFormParts OnlyRequestTo(const std::string& path) {
        const std::vector<LoopbackWebService::Request> requests = m_service.GetRequests();
        EXPECT_EQ(requests.size(), 1u);
        if (requests.size() != 1 || requests[0].path != path) return {};
        EmblemFormParts parts;
        for (const LoopbackWebService::FormPart& part : requests[0].parts)
            parts.emplace_back(part.name, part.value, part.fileName);
        return parts;
    }

    // Records what the client sends to the map server; the upload tests compare its SentPackets.
    testkit::FakeServerConnection m_connection;

private:
    int32_t m_savedAid = 0;
    std::string m_savedServer;
    std::array<uint8_t, 16> m_savedToken{};
};

// ---- The emblem-data packets ----

TEST(EmblemPacketsTest, BodiesAreCutIntoPiecesCountedFromTheirEnd) {
    // The short piece comes first and the full ones follow: 2500 bytes give 480 and then twice
    // 1010. A body of 1011 therefore starts with a piece of a single byte, and an empty body has
    // no pieces at all.
    struct Case {
        size_t bodySize;
        std::vector<size_t> pieces;  // in reading order
    };
    const std::vector<Case> cases = {
        {2500, {480, 1010, 1010}}, {1010, {1010}}, {1011, {1, 1010}}, {2020, {1010, 1010}}, {1, {1}}, {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodySize);
        std::string body(c.bodySize, '\0');
        // at * 7 alone would repeat every 256 bytes. Adding at / 256 shifts each block by one, so
        // a piece taken from the wrong offset does not pass for the right one.
        for (size_t at = 0; at < body.size(); ++at) body[at] = static_cast<char>(at * 7 + at / 256);
        const std::vector<EmblemBytes> packets = CEmblemDataMgr::BuildEmblemPackets(kEmblemTestGuild, 7, body);
        // The two extra packets are the start and the finish, which are sent even for an empty
        // body.
        ASSERT_EQ(packets.size(), c.pieces.size() + 2);
        const EmblemPacketFields start = ReadEmblemPacket(packets.front());
        const EmblemPacketFields finish = ReadEmblemPacket(packets.back());
        EXPECT_EQ(packets.front().size(), 14u);
        EXPECT_EQ(packets.back().size(), 14u);
        EXPECT_EQ(start.length, 14);
        EXPECT_EQ(start.kind, 0);
        EXPECT_EQ(finish.length, 14);
        EXPECT_EQ(finish.kind, 2);
        // Follows the body from its beginning, which proves that the pieces, joined in reading
        // order, give back the same bytes without a gap or an overlap.
        size_t offset = 0;
        for (size_t n = 0; n < c.pieces.size(); ++n) {
            const EmblemPacketFields data = ReadEmblemPacket(packets[n + 1]);
            EXPECT_EQ(packets[n + 1].size(), 14 + c.pieces[n]);
            EXPECT_EQ(static_cast<size_t>(data.length), 14 + c.pieces[n]);
            EXPECT_EQ(data.kind, 1);
            EXPECT_EQ(data.guildId, kEmblemTestGuild);
            EXPECT_EQ(data.version, 7u);
            EXPECT_EQ(data.data, body.substr(offset, c.pieces[n])) << "piece " << n;
            offset += c.pieces[n];
        }
    }
}

TEST(EmblemPacketsTest, TheImageTypeIsTheUpperCasedEnding) {
    EXPECT_EQ(CEmblemDataMgr::ImageTypeOf("emblem\\Emblem.gif"), "GIF");
    EXPECT_EQ(CEmblemDataMgr::ImageTypeOf("emblem\\a.Bmp"), "BMP");
}

// ---- Downloads ----

TEST_F(EmblemDataTest, ADownloadedEmblemIsReadBeforeWhatHadArrived) {
    // The size is 54 header bytes plus 24 rows of 72 bytes. Taking 1010 from the end leaves 772
    // for the first piece.
    const std::string picture = EmblemBmp(24, 24);  // 1782 bytes: pieces of 772 and 1010
    m_service.SetReply(CEmblemDataMgr::kDownloadPath, {LoopbackWebService::Answer::Body, 200, picture});
    // A packet that arrived before the download finished.
    EmblemBytes earlier(58, 0);
    // The packet id 0x0AFA, low byte first. It differs from the emblem packets' id, so the two
    // kinds cannot be confused below.
    earlier[0] = 0xFA;
    earlier[1] = 0x0A;
    Connection().InjectRecvPacket(static_cast<int32_t>(earlier.size()), earlier.data());

    Emblems().RequestDownload(kEmblemTestGuild, 1234567890);
    CompleteWorks();

    EXPECT_EQ(OnlyRequestTo(CEmblemDataMgr::kDownloadPath),
              (EmblemFormParts{{"AID", "2000001", ""},
                                                         {"AuthToken", "ABCDEFGH12345678", ""},
                                                         {"WorldName", "\xEA\xB0\x80 Vale", ""},
                                                         {"GDID", "42", ""},
                                                         {"Version", "1234567890", ""}}));
    const std::vector<EmblemBytes> packets = ReceivedPackets();
    // Start, two pieces and finish make four; the fifth is the packet that was already waiting.
    ASSERT_EQ(packets.size(), 5u);
    EXPECT_EQ(ReadEmblemPacket(packets[0]).kind, 0);
    EXPECT_EQ(ReadEmblemPacket(packets[1]).data, picture.substr(0, 772));
    EXPECT_EQ(ReadEmblemPacket(packets[2]).data, picture.substr(772));
    EXPECT_EQ(ReadEmblemPacket(packets[3]).kind, 2);
    for (size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(ReadEmblemPacket(packets[n]).guildId, kEmblemTestGuild);
        EXPECT_EQ(ReadEmblemPacket(packets[n]).version, 1234567890u);
    }
    // The emblem goes in front of the queue as one unbroken run, although this packet was there
    // before it.
    EXPECT_EQ(packets[4], earlier);
}

TEST_F(EmblemDataTest, AnswersThatAreNoEmblemPictureInjectNothing) {
    using Answer = LoopbackWebService::Answer;
    // Apart from the text and the empty answer, the bodies are readable bitmaps. It is the status,
    // the width, the size or the broken transfer that has to stop them.
    struct Case {
        const char* what;
        LoopbackWebService::Reply reply;
    };
    const std::vector<Case> cases = {
        {"not found", {Answer::Body, 404, EmblemBmp(24, 24)}},
        {"not a picture", {Answer::Body, 200, "{\"Type\":1}"}},
        {"empty", {Answer::Body, 200, ""}},
        {"too wide", {Answer::Body, 200, EmblemBmp(25, 24)}},
        {"over the size cap", {Answer::Body, 200, EmblemBmp(24, 24, CEmblemDataMgr::kMaxEmblemBytes + 1)}},
        {"cut", {Answer::Cut, 200, EmblemBmp(24, 24)}},
        {"oversized", {Answer::Oversized, 200, EmblemBmp(24, 24)}},
        {"slow", {Answer::Slow, 200, EmblemBmp(24, 24)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_service.SetReply(CEmblemDataMgr::kDownloadPath, c.reply);
        Emblems().RequestDownload(kEmblemTestGuild, 3);
        CompleteWorks();
        // Not even a start packet may be queued, so the picture has to be checked in full before
        // the first packet goes in.
        EXPECT_EQ(Connection().GetReceivedByteCount(), 0u);
    }
    // The cap itself is taken.
    m_service.SetReply(CEmblemDataMgr::kDownloadPath,
                       {Answer::Body, 200, EmblemBmp(24, 24, CEmblemDataMgr::kMaxEmblemBytes)});
    // 700 bytes and 50 full pieces make 51 data packets, and the start and finish bring the count
    // to 53. The cap is inclusive; the case above with one byte more was turned down.
    Emblems().RequestDownload(kEmblemTestGuild, 3);
    CompleteWorks();
    EXPECT_EQ(ReceivedPackets().size(), 2u + 51);  // 51200 bytes: 700 + 50 x 1010
}

TEST_F(EmblemDataTest, WithoutAServiceAddressADownloadFailsQuietly) {
    ReadClientInfoNamingTheService("not a web address");
    // SetUp has already loaded working addresses, so they must be read again for the bad client
    // info to count.
    Emblems().LoadServiceUrls();
    EXPECT_EQ(Emblems().m_downloadUrl, "");
    Emblems().RequestDownload(kEmblemTestGuild, 3);
    CompleteWorks();
    EXPECT_TRUE(m_service.GetRequests().empty());
    EXPECT_EQ(Connection().GetReceivedByteCount(), 0u);
}

// The guild code's request for a missing emblem ends with the emblem in its
// cache, through the service and the packet dispatch.
TEST_F(EmblemDataTest, AMissingGuildEmblemIsDownloadedAndCached) {
    const std::string picture = EmblemGif();
    m_service.SetReply(CEmblemDataMgr::kDownloadPath, {LoopbackWebService::Answer::Body, 200, picture});
    GetClientState().m_serverName = "Vale";  // the cache's file names start with it
    ASSERT_TRUE(CGuildMgr::CreateInstance());
    CGuildMgr& guilds = *CGuildMgr::GetInstance();
    guilds.SetEmblemVersion(kEmblemTestGuild, 5);
    // Taken while the guild manager exists, because the file check at the end runs after it has
    // been destroyed.
    const std::string name = guilds.GetEmblemResName(kEmblemTestGuild);
    guilds.ProcessRequests();
    CompleteWorks();
    {
        CGameMode mode;
        const std::vector<EmblemBytes> packets = ReceivedPackets();
        // Start, one piece and finish, since the small GIF fits into one packet.
        EXPECT_EQ(packets.size(), 3u);
        // Hands the packets to the mode in reading order, start first, because the handler has to
        // collect the picture from them.
        for (const EmblemBytes& packet : packets) mode.OnGuildEmblemPart(packet.data(), static_cast<int32_t>(packet.size()));
    }
    CGuildMgr::DestroyInstance();
    const std::string form = LoopbackWebService::Field(m_service.GetRequests().at(0), "Version");
    EXPECT_EQ(form, "5");
    EXPECT_TRUE(std::filesystem::exists(m_client.File(std::string("_tmpEmblem/") + name))) << name;
}

// ---- Uploads ----

TEST_F(EmblemDataTest, AStoredUploadReportsTheNewVersionToTheMapServer) {
    const std::string picture = EmblemGif();
    m_service.SetBody(CEmblemDataMgr::kUploadPath, "{\"Type\":1,\"version\":7}");
    // Returns true when the upload was accepted for sending, which says nothing yet about the
    // service's answer. Until that answer is handled, m_uploadPending makes a second request
    // return false.
    ASSERT_TRUE(Emblems().RequestUpload(kEmblemTestGuild, "emblem\\Emblem.gif", EmblemBytes(picture.begin(), picture.end())));
    // One upload at a time.
    EXPECT_FALSE(Emblems().RequestUpload(kEmblemTestGuild, "emblem\\Emblem.gif", EmblemBytes(picture.begin(), picture.end())));
    CompleteWorks();

    EXPECT_EQ(OnlyRequestTo(CEmblemDataMgr::kUploadPath),
              (EmblemFormParts{{"AID", "2000001", ""},
                                                         {"AuthToken", "ABCDEFGH12345678", ""},
                                                         {"WorldName", "\xEA\xB0\x80 Vale", ""},
                                                         {"GDID", "42", ""},
                                                         {"ImgType", "GIF", ""},
                                                         {"Img", picture, "emblem\\Emblem.gif"}}));
    // The packet id 0x0B46, then guild 42 and version 7 as four bytes each, low byte first. The
    // version is the one in the service's answer, not a number chosen by the client.
    EXPECT_EQ(m_connection.SentPackets(), (std::vector<EmblemBytes>{{0x46, 0x0B, 42, 0, 0, 0, 7, 0, 0, 0}}));
    EXPECT_FALSE(Emblems().m_uploadPending);
    EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(EmblemDataTest, OtherUploadAnswersSendNothingAndFreeTheNextUpload) {
    using Answer = LoopbackWebService::Answer;
    // Types 2, 3 and 4 bring up the refusal box; type 5 does not and its version is ignored. A
    // type 1 answer counts only with a version that is a number and not negative: a missing one,
    // the text "7" and -7 all send nothing. The cut and oversized answers have a good body but a
    // failed transfer.
    struct Case {
        LoopbackWebService::Reply reply;
        bool refusedBox;
    };
    const std::vector<Case> cases = {
        {{Answer::Body, 200, "{\"Type\":2}"}, true},
        {{Answer::Body, 200, "{\"Type\":3}"}, true},
        {{Answer::Body, 200, "{\"Type\":4}"}, true},
        {{Answer::Body, 200, "{\"Type\":5,\"version\":7}"}, false},
        {{Answer::Body, 200, "{\"Type\":1}"}, false},
        {{Answer::Body, 200, "{\"Type\":1,\"version\":\"7\"}"}, false},
        {{Answer::Body, 200, "{\"Type\":1,\"version\":-7}"}, false},
        {{Answer::Body, 200, "<html>stored</html>"}, false},
        {{Answer::Cut, 200, "{\"Type\":1,\"version\":7}"}, false},
        {{Answer::Oversized, 200, "{\"Type\":1,\"version\":7}"}, false},
    };
    const std::string picture = EmblemBmp(24, 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.body);
        m_service.SetReply(CEmblemDataMgr::kUploadPath, c.reply);
        // Also proves that the round before freed the manager, since a pending upload would make
        // this return false.
        ASSERT_TRUE(Emblems().RequestUpload(kEmblemTestGuild, "emblem\\a.bmp", EmblemBytes(picture.begin(), picture.end())));
        CompleteWorks();
        EXPECT_TRUE(m_connection.SentPackets().empty());
        EXPECT_EQ(ShownBoxTexts(), c.refusedBox ? std::vector<std::string>{MsgStr(3586)} : std::vector<std::string>{});
        EXPECT_FALSE(Emblems().m_uploadPending);
        // Clears the box so that the next round sees only its own.
        g_windowMgr.RemoveAllWindows();
    }
}

}  // namespace

/*
 * Checks the byte format that BrowserMessageCodec uses for messages to the helper and to the
 * client. Encode is a static call compared with literal bytes. Reading needs a reader made for one
 * direction: bytes go in through Feed, then Take is called until it stops answering Ready.
 * Incomplete then means that more bytes may follow, while Broken is a final state. The address
 * checks at the end use static functions and need no reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BrowserMessageCodec.h"

namespace {

using platform::BrowserMessage;
using platform::BrowserMessageCodec;
using platform::BrowserMessageType;
using BrowserDirection = BrowserMessageCodec::Direction;
using BrowserStatus = BrowserMessageCodec::Status;

// Takes int so that values above 127, such as 0xE0, can be listed without a narrowing error; the
// cast keeps the low eight bits. Zeros are kept as bytes, where a plain string literal would end
// at the first one.
std::string BrowserBytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Every message `bytes` gives a reader of `direction`, and the status it ends with.
std::vector<BrowserMessage> ReadAllBrowserMessages(BrowserDirection direction, const std::string& bytes, BrowserStatus& end) {
    // A new reader for each call keeps a Broken state from reaching the next case.
    BrowserMessageCodec reader(direction);
    std::vector<BrowserMessage> messages;
    // A refused Feed ends the reading before Take can report a status, so the helper sets Broken
    // itself. Callers need not know which of the two calls refused the bytes.
    if (!reader.Feed(bytes)) {
        end = BrowserStatus::Broken;
        return messages;
    }
    // One object receives each message and push_back copies it. The loop below stores each Take
    // result in `end`, so `end` is left holding the first status other than Ready.
    BrowserMessage message;
    while ((end = reader.Take(message)) == BrowserStatus::Ready) messages.push_back(message);
    return messages;
}

struct BrowserEncodingCase {
    const char* name;
    BrowserMessage message;
    std::string bytes;
};

TEST(BrowserMessageCodecTest, MessagesHaveTypeLengthAndPayload) {
    // A message is one type byte, a two-byte length and the payload. Sizes are two four-byte
    // numbers, low byte first: 640 is 0x280 and gives 80 02 00 00, 480 is 0x1E0 and gives E0 01 00
    // 00, together the length 8. Create puts its title behind them, so "T" makes the length 9.
    const BrowserEncodingCase cases[] = {
        {"navigate", {BrowserMessageType::Navigate, "ab"}, BrowserBytes({2, 2, 0, 'a', 'b'})},
        {"close", {BrowserMessageType::Close, ""}, BrowserBytes({7, 0, 0})},
        {"show", BrowserMessageCodec::MakeFlag(BrowserMessageType::SetVisible, true), BrowserBytes({3, 1, 0, 1})},
        {"size", BrowserMessageCodec::MakeSize(BrowserMessageType::SetSize, 640, 480),
         BrowserBytes({6, 8, 0, 0x80, 0x02, 0, 0, 0xE0, 0x01, 0, 0})},
        {"create", BrowserMessageCodec::MakeSize(BrowserMessageType::Create, 300, 200, "T"),
         BrowserBytes({1, 9, 0, 0x2C, 0x01, 0, 0, 0xC8, 0, 0, 0, 'T'})},
        {"loaded", {BrowserMessageType::LoadFinished, "x"}, BrowserBytes({34, 1, 0, 'x'})},
        {"pointer", {BrowserMessageType::PointerEntered, ""}, BrowserBytes({40, 0, 0})},
    };
    for (const BrowserEncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BrowserMessageCodec::Encode(c.message), c.bytes);
    }
    // A payload of 300 bytes has its length in two bytes, low first.
    const std::string encoded = BrowserMessageCodec::Encode({BrowserMessageType::TitleChanged, std::string(300, 'a')});
    // 300 is 0x12C, so 2C comes before 01. Only the three header bytes are compared.
    EXPECT_EQ(encoded.substr(0, 3), BrowserBytes({37, 0x2C, 0x01}));
}

TEST(BrowserMessageCodecTest, MessagesArriveWholeHoweverTheBytesAreSplit) {
    // The empty message stands in the middle on purpose: it is complete with its third header byte
    // and must not wait for a payload. The stream has 12 + 3 + 8 = 23 bytes.
    const std::string bytes = BrowserMessageCodec::Encode({BrowserMessageType::LocationChanged, "http://a/"}) +
                              BrowserMessageCodec::Encode({BrowserMessageType::PointerLeft, ""}) +
                              BrowserMessageCodec::Encode({BrowserMessageType::TitleChanged, "Start"});
    BrowserMessageCodec reader(BrowserDirection::ToClient);
    std::vector<BrowserMessage> messages;
    BrowserMessage message;
    // Taking after each byte makes the reader meet every possible cut, inside the header as well
    // as inside the payload.
    for (char byte : bytes) {
        ASSERT_TRUE(reader.Feed(std::string(1, byte)));
        while (reader.Take(message) == BrowserStatus::Ready) messages.push_back(message);
    }
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].type, BrowserMessageType::LocationChanged);
    EXPECT_EQ(messages[0].payload, "http://a/");
    EXPECT_EQ(messages[1].type, BrowserMessageType::PointerLeft);
    EXPECT_EQ(messages[2].payload, "Start");
    // A drained reader is Incomplete, not Broken, so the connection can go on.
    EXPECT_EQ(reader.Take(message), BrowserStatus::Incomplete);
}

TEST(BrowserMessageCodecTest, SizesAndFlagsReadBack) {
    int32_t width = 0;
    int32_t height = 0;
    std::string title;
    // Asserted because the values below mean nothing when ReadSize fails. The message is not
    // encoded here, so this tests the payload helpers without the reader.
    ASSERT_TRUE(BrowserMessageCodec::ReadSize(
        BrowserMessageCodec::MakeSize(BrowserMessageType::Create, 1279, 1023, "Morvania"), width, height, &title));
    EXPECT_EQ(width, 1279);
    EXPECT_EQ(height, 1023);
    EXPECT_EQ(title, "Morvania");
    EXPECT_TRUE(BrowserMessageCodec::ReadFlag(BrowserMessageCodec::MakeFlag(BrowserMessageType::ShowAddressBar, true)));
    EXPECT_FALSE(BrowserMessageCodec::ReadFlag(BrowserMessageCodec::MakeFlag(BrowserMessageType::ShowAddressBar, false)));
}

struct BrowserRefusedCase {
    const char* name;
    // The side that receives the bytes. It decides which types are allowed: 34 is a good message
    // for the client but breaks the helper's reader.
    BrowserDirection reader;
    std::string bytes;
};

TEST(BrowserMessageCodecTest, DamagedOrForeignMessagesBreakTheConnectionForGood) {
    const std::string longText(BrowserMessageCodec::kMaxPayload + 1, 'a');
    // Each row damages one thing. The length 0x2001 is 8193 with hardly any payload behind it, so
    // the reader must refuse it from the header; waiting for the rest would end as Incomplete. The
    // bytes 01 40 are 0x4001, which is 16385, and four FF bytes read as -1.
    const BrowserRefusedCase cases[] = {
        {"unknown type 0", BrowserDirection::ToHelper, BrowserBytes({0, 0, 0})},
        {"unknown type 8", BrowserDirection::ToHelper, BrowserBytes({8, 0, 0})},
        {"unknown type 44", BrowserDirection::ToClient, BrowserBytes({44, 0, 0})},
        {"unknown type 255", BrowserDirection::ToClient, BrowserBytes({255, 0, 0})},
        {"a report sent to the helper", BrowserDirection::ToHelper, BrowserBytes({34, 1, 0, 'x'})},
        {"a request sent to the client", BrowserDirection::ToClient, BrowserBytes({2, 1, 0, 'x'})},
        {"length beyond the cap", BrowserDirection::ToClient, BrowserBytes({37, 0x01, 0x20})},
        {"flag 2", BrowserDirection::ToHelper, BrowserBytes({3, 1, 0, 2})},
        {"flag of two bytes", BrowserDirection::ToHelper, BrowserBytes({4, 2, 0, 1, 0})},
        {"empty message with a payload", BrowserDirection::ToHelper, BrowserBytes({7, 1, 0, 0})},
        {"width 0", BrowserDirection::ToHelper, BrowserBytes({6, 8, 0, 0, 0, 0, 0, 1, 0, 0, 0})},
        {"negative height", BrowserDirection::ToHelper, BrowserBytes({6, 8, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"width 16385", BrowserDirection::ToHelper, BrowserBytes({6, 8, 0, 0x01, 0x40, 0, 0, 1, 0, 0, 0})},
        {"size with a title", BrowserDirection::ToHelper, BrowserBytes({6, 9, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'x'})},
        {"create without a size", BrowserDirection::ToHelper, BrowserBytes({1, 4, 0, 1, 0, 0, 0})},
        {"text with a zero byte", BrowserDirection::ToHelper, BrowserBytes({2, 3, 0, 'a', 0, 'b'})},
    };
    for (const BrowserRefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Ready is the one status that the reading loop cannot end with, so a value left unset
        // would fail the check below.
        BrowserStatus end = BrowserStatus::Ready;
        // A good message behind the bad one is not handed out either.
        const std::string good = c.reader == BrowserDirection::ToHelper
                                     ? BrowserMessageCodec::Encode({BrowserMessageType::Close, ""})
                                     : BrowserMessageCodec::Encode({BrowserMessageType::PointerLeft, ""});
        // The good message has a type this reader accepts, so only the damage before it can keep
        // it back. An empty result shows that the reader does not look for the next header after
        // an error.
        EXPECT_TRUE(ReadAllBrowserMessages(c.reader, c.bytes + good, end).empty());
        EXPECT_EQ(end, BrowserStatus::Broken);
    }
    // Messages that do not fit the format are not written at all.
    EXPECT_EQ(BrowserMessageCodec::Encode({BrowserMessageType::Navigate, longText}), "");
    EXPECT_EQ(BrowserMessageCodec::Encode({BrowserMessageType::Close, "x"}), "");
    // The payload would be 8 + 257 = 265 bytes, far less than the 8000 that another test encodes,
    // so it is the title's own limit that refuses it.
    EXPECT_EQ(BrowserMessageCodec::Encode(BrowserMessageCodec::MakeSize(BrowserMessageType::Create, 10, 10,
                                                                        std::string(257, 't'))),
              "");
    EXPECT_EQ(BrowserMessageCodec::Encode({static_cast<BrowserMessageType>(99), ""}), "");
}

TEST(BrowserMessageCodecTest, APeerThatFloodsTheReaderBreaksIt) {
    // Nothing is taken between the feeds, so the buffer only grows, by 8003 bytes a message. The
    // loop ends only because Feed refuses at some point; `fed` counts just the accepted messages
    // and so must stay within kMaxBuffered.
    BrowserMessageCodec reader(BrowserDirection::ToClient);
    const std::string message = BrowserMessageCodec::Encode({BrowserMessageType::TitleChanged, std::string(8000, 'a')});
    size_t fed = 0;
    while (reader.Feed(message)) fed += message.size();
    EXPECT_LE(fed, BrowserMessageCodec::kMaxBuffered);
    EXPECT_GT(fed, 0u);
    BrowserMessage taken;
    // The refused Feed breaks the reader for the messages accepted earlier too: they are whole,
    // but are no longer handed out.
    EXPECT_EQ(reader.Take(taken), BrowserStatus::Broken);
}

TEST(BrowserMessageCodecTest, AddressesWithoutASchemeAreWebPages) {
    // The colon before the port must not be taken for the end of a scheme; it is "://" that marks
    // one.
    EXPECT_EQ(BrowserMessageCodec::CompleteWebAddress("127.0.0.1:6980/news"), "http://127.0.0.1:6980/news");
    EXPECT_EQ(BrowserMessageCodec::CompleteWebAddress("https://a.example/"), "https://a.example/");
    // Completing does not filter: another scheme passes unchanged, and refusing it is left to
    // IsWebPageAddress, which has this same address among its cases.
    EXPECT_EQ(BrowserMessageCodec::CompleteWebAddress("file:///etc/passwd"), "file:///etc/passwd");
    EXPECT_EQ(BrowserMessageCodec::CompleteWebAddress(""), "");
    // What a scheme without slashes becomes is still no other scheme's address.
    EXPECT_EQ(BrowserMessageCodec::CompleteWebAddress("javascript:alert(1)"), "http://javascript:alert(1)");
}

TEST(BrowserMessageCodecTest, OnlyHttpAndHttpsPagesAreOpened) {
    // The scheme is compared without regard to case, and something must follow the slashes. A
    // space or line break refuses the address wherever it stands; a leading space is not trimmed
    // away.
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/", true},
        {"HTTPS://example.org/a?b=c", true},
        {"http://127.0.0.1:3000/success", true},
        {"http://", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"about:blank", false},
        {"data:text/html,hi", false},
        {"ftp://example.org/", false},
        {"http://example.org/a b", false},
        {"http://example.org/\n", false},
        {" http://example.org/", false},
        {"", false},
    };
    for (const auto& [address, opened] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(BrowserMessageCodec::IsWebPageAddress(address), opened);
    }
}

}  // namespace

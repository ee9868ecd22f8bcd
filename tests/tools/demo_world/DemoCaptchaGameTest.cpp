// Captcha registration over real loopback sockets: "!captcha" opens the
// window, a registration is accepted with a key, the picture comes in pieces
// and is kept when it is a 220 x 90 BMP; short answers and damaged pictures
// are refused.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "server/DemoCaptchaGame.h"
#include "support/ImageWriter.h"

namespace {

using Game = demo_server::DemoCaptchaGame;

// Uploads pictures the way the game expects: compress the file, announce the answer and compressed
// size, take the key from the acceptance and send the data in pieces under that key.
// RegisterPicture runs this whole path, while the refusal test also sends single steps by hand to
// break one at a time. Results are checked in the answers and in Captchas, the list of what the
// game kept.
DemoBytes PublicChat(const std::string& line) {
    DemoBytes packet = {0xF3, 0x00, static_cast<uint8_t>(line.size() + 5), 0};
    packet.insert(packet.end(), line.begin(), line.end());
    packet.push_back(0);
    return packet;
}

// The packet is 20 bytes: id, answer padded with zeros to 16 bytes, and the size in two bytes. The
// size is only an announcement, so a test can send one without having a picture.
DemoBytes Register(const std::string& answer, size_t size) {
    DemoBytes packet = {0x52, 0x0A};
    packet.insert(packet.end(), answer.begin(), answer.end());
    packet.resize(18, 0);
    packet.push_back(static_cast<uint8_t>(size));
    packet.push_back(static_cast<uint8_t>(size >> 8));
    return packet;
}

DemoBytes Piece(const DemoBytes& key, const DemoBytes& data, size_t from, size_t count) {
    // The length covers the 4 header bytes and the 4-byte key as well as the data, hence count +
    // 8.
    DemoBytes packet = {0x54, 0x0A, static_cast<uint8_t>(count + 8), static_cast<uint8_t>((count + 8) >> 8)};
    packet.insert(packet.end(), key.begin(), key.end());
    packet.insert(packet.end(), data.begin() + static_cast<std::ptrdiff_t>(from),
                  data.begin() + static_cast<std::ptrdiff_t>(from + count));
    return packet;
}

DemoBytes Compress(const DemoBytes& bytes) {
    // compressBound gives the largest size the result can have, so compress cannot run out of
    // room; the buffer is then cut to the real length.
    DemoBytes out(compressBound(static_cast<uLong>(bytes.size())));
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
    out.resize(size);
    return out;
}

// An 8-bit BMP file of `width` x 90 whose pixels vary enough that the
// compressed file takes more than one piece.
DemoBytes Picture(int32_t width) {
    std::vector<uint8_t> indices;
    uint32_t seed = 7;
    for (int32_t n = 0; n < width * 90; ++n) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a few steps and would compress to almost
        // nothing, so the index is taken from bit 16 up. The mask keeps it within the four palette
        // colours.
        indices.push_back(static_cast<uint8_t>(seed >> 16 & 3));
    }
    return testkit::WriteBmp8(width, 90, {0x000000, 0x404040, 0x808080, 0xFFFFFF}, indices, 4);
}

// The one upload answer (0x0A53) among `packets`.
DemoBytes Only(const std::vector<DemoBytes>& packets) {
    const std::vector<DemoBytes> found = DemoPacketsWith(packets, 0x0A53);
    EXPECT_EQ(found.size(), 1u);
    // The filler keeps later reads in bounds, and its result field reads 0xEEEEEEEE, which is
    // neither accepted (0) nor refused (1).
    return found.size() == 1 && found[0].size() == 10 ? found[0] : DemoBytes(10, 0xEE);
}

class DemoCaptchaGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_game);
        EnterBoth();
    }

    // Registers `answer` with `picture` compressed: the answers to the
    // registration and to every piece.
    std::vector<DemoBytes> RegisterPicture(const std::string& answer, const DemoBytes& picture) {
        const DemoBytes compressed = Compress(picture);
        const std::vector<DemoBytes> accepted = DemoPacketsWith(Answers(m_alder, Register(answer, compressed.size())), 0x0A53);
        EXPECT_EQ(accepted.size(), 1u);
        // A refused registration has no upload to follow, so its own answer goes back to the
        // caller.
        if (accepted.empty() || accepted[0].size() != 10 || DemoPacketU32(accepted[0], 6) != 0) return accepted;
        const DemoBytes key(accepted[0].begin() + 2, accepted[0].begin() + 6);
        std::vector<DemoBytes> answers;
        for (size_t from = 0; from < compressed.size(); from += 1024) {
            // The last piece takes what is left: 2500 bytes would go out as 1024, 1024 and 452.
            const size_t count = std::min<size_t>(1024, compressed.size() - from);
            for (const DemoBytes& packet : Answers(m_alder, Piece(key, compressed, from, count))) {
                // 0x007F answers the keep-alive and not the upload; keeping it would upset the
                // exact lists of ids the tests compare.
                if (DemoPacketU16(packet, 0) != 0x007F) answers.push_back(packet);
            }
        }
        return answers;
    }

    Game m_game{m_server, Logger()};
};

TEST_F(DemoCaptchaGameTest, TheChatCommandsOpenTheRegistrationAndTheBotReport) {
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, PublicChat("Alder : !captcha")), 0x0A38),
              std::vector<DemoBytes>{(DemoBytes{0x38, 0x0A, 2})});
    EXPECT_EQ(DemoPacketsWith(Answers(m_alder, PublicChat("Alder : !botreport")), 0x0A38),
              std::vector<DemoBytes>{(DemoBytes{0x38, 0x0A, 3})});
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, PublicChat("Alder : captcha")), 0x0A38).empty());
}

TEST_F(DemoCaptchaGameTest, AWholePictureInPiecesIsRegisteredWithItsAnswer) {
    const DemoBytes picture = Picture(220);
    // Makes sure the picture really needs a second piece; otherwise the joining would go untested.
    ASSERT_GT(Compress(picture).size(), 1024u);
    const std::vector<DemoBytes> answers = RegisterPicture("4721", picture);
    EXPECT_EQ(DemoPacketIds(answers), std::vector<uint16_t>{0x0A55});
    ASSERT_EQ(m_game.Captchas().size(), 1u);
    EXPECT_EQ(m_game.Captchas()[0].owner, "Alder");
    EXPECT_EQ(m_game.Captchas()[0].answer, "4721");
    EXPECT_EQ(m_game.Captchas()[0].picture, picture);
}

TEST_F(DemoCaptchaGameTest, ShortAnswersWrongSizesAndDamagedPicturesAreRefused) {
    // Three characters are too few even with a usable size; the next request has a good answer but
    // announces no bytes.
    const DemoBytes refusedAnswer = Only(Answers(m_alder, Register("472", 100)));
    EXPECT_EQ(DemoPacketU32(refusedAnswer, 6), 1u);
    const DemoBytes refusedSize = Only(Answers(m_alder, Register("4721", 0)));
    EXPECT_EQ(DemoPacketU32(refusedSize, 6), 1u);

    // A 221 x 90 picture and bytes that do not uncompress.
    std::vector<DemoBytes> answers = RegisterPicture("4721", Picture(221));
    // The registration does not carry the width, so 221 can only be noticed once the picture
    // itself has been sent.
    ASSERT_EQ(DemoPacketIds(answers), std::vector<uint16_t>{0x0A53});
    EXPECT_EQ(DemoPacketU32(answers[0], 6), 1u);
    const DemoBytes accepted = Only(Answers(m_alder, Register("4721", 16)));
    const DemoBytes key(accepted.begin() + 2, accepted.begin() + 6);
    // All 16 announced bytes arrive, so the refusal comes from their content: 0x5A cannot begin a
    // zlib stream, whose first byte has 8 in its low four bits.
    answers = Answers(m_alder, Piece(key, DemoBytes(16, 0x5A), 0, 16));
    ASSERT_EQ(DemoPacketsWith(answers, 0x0A53).size(), 1u);
    EXPECT_EQ(DemoPacketU32(DemoPacketsWith(answers, 0x0A53)[0], 6), 1u);
    EXPECT_TRUE(m_game.Captchas().empty());
}

}  // namespace

// The bot check over real loopback sockets: Alder asks one with "!botcheck",
// gets the picture in pieces, acknowledges it, answers wrong and right; a
// report and an area query of Corwin's.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "resource/CBitmapRes.h"
#include "server/DemoBotCheckGame.h"

namespace {

using Game = demo_server::DemoBotCheckGame;

// Drives a bot check with raw packets: a chat line starts it, AskAlder joins the picture's pieces,
// 0x0A5A acknowledges the picture and Answer sends a guess. Limits and Outcomes reduce the replies
// to the values under test, and an empty list from them means that no such packet came. The
// expected tries, limit and digits all come from the single check that m_game is built with.
DemoBytes PublicChat(const std::string& line) {
    // The length counts the id, the length word and the closing NUL: the 17 characters of "Alder :
    // !botcheck" give 22. Its high byte is fixed at 0, so a line may have at most 250 characters.
    DemoBytes packet = {0xF3, 0x00, static_cast<uint8_t>(line.size() + 5), 0};
    packet.insert(packet.end(), line.begin(), line.end());
    packet.push_back(0);
    return packet;
}

DemoBytes Answer(const std::string& text) {
    DemoBytes packet = {0x5C, 0x0A};
    packet.insert(packet.end(), text.begin(), text.end());
    // The text fills a fixed field of 16 bytes after the id, padded with zeros; a longer text
    // would be cut.
    packet.resize(18, 0);
    return packet;
}

// 0x0A5B: tries and limit.
std::vector<std::pair<uint8_t, uint32_t>> Limits(const std::vector<DemoBytes>& packets) {
    std::vector<std::pair<uint8_t, uint32_t>> limits;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0A5B)) {
        EXPECT_EQ(packet.size(), 7u);
        limits.emplace_back(packet[2], DemoPacketU32(packet, 3));
    }
    return limits;
}

// The tests meet two values here: 2 after the right answer and 0 after the last wrong one.
std::vector<uint32_t> Outcomes(const std::vector<DemoBytes>& packets) {
    std::vector<uint32_t> outcomes;
    for (const DemoBytes& packet : DemoPacketsWith(packets, 0x0A5D)) outcomes.push_back(DemoPacketU32(packet, 2));
    return outcomes;
}

class DemoBotCheckGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_game);
        EnterBoth();
    }

    // Alder asks a check; the picture's compressed bytes as received.
    DemoBytes AskAlder() {
        const std::vector<DemoBytes> packets = Answers(m_alder, PublicChat("Alder : !botcheck"));
        const std::vector<DemoBytes> starts = DemoPacketsWith(packets, 0x0A58);
        EXPECT_EQ(starts.size(), 1u);
        if (starts.empty()) return {};
        // The start packet holds the picture's compressed size at 2 and the key from 4 on. Each
        // piece repeats that key at 4, after its own length at 2, and its data begins at 8.
        const DemoBytes key(starts[0].begin() + 4, starts[0].end());
        DemoBytes picture;
        for (const DemoBytes& piece : DemoPacketsWith(packets, 0x0A59)) {
            EXPECT_EQ(DemoPacketU16(piece, 2), piece.size());
            EXPECT_LE(piece.size() - 8, 1024u);
            EXPECT_EQ(DemoBytes(piece.begin() + 4, piece.begin() + 8), key);
            picture.insert(picture.end(), piece.begin() + 8, piece.end());
        }
        // Pieces are joined in the order they arrive, and together they must give the size
        // announced at the start.
        EXPECT_EQ(picture.size(), DemoPacketU16(starts[0], 2));
        return picture;
    }

    Game m_game{m_server, {{"4821", 3, 60000}}, Logger()};
};

TEST_F(DemoBotCheckGameTest, ThePictureShowsTheNumberAndFitsTheClientsBuffer) {
    const DemoBytes compressed = AskAlder();
    DemoBytes bmp(39600);
    uLongf size = bmp.size();
    // On entry size is the room in the buffer, on return the bytes written. A picture larger than
    // 39600 bytes would not give Z_OK, so this line also checks the fit.
    ASSERT_EQ(uncompress(bmp.data(), &size, compressed.data(), compressed.size()), Z_OK);
    CBitmapRes picture;
    ASSERT_TRUE(picture.LoadFromBuffer("check.bmp", bmp.data(), size, false));
    ASSERT_EQ(picture.GetWidth(), 220);
    ASSERT_EQ(picture.GetHeight(), 90);
    // "4821" is 4 x 48 - 8 = 184 wide from x 18, 56 high from y 17. The
    // first row of the 4 has its '#' in column 3: x 18 + 24 .. 31.
    EXPECT_EQ(picture.GetPixel(18 + 24 + 4, 17 + 4) & 0xFFFFFF, 0x283C64u);
    // Column 0 of the same row must be blank, which tells a drawn digit from a filled block. A
    // cell is 8 x 8 pixels, and the + 4 aims at its middle.
    EXPECT_NE(picture.GetPixel(18 + 4, 17 + 4) & 0xFFFFFF, 0x283C64u);
    // The 1 (third digit, x from 114): its foot "###" at row 6, columns 1..3.
    EXPECT_EQ(picture.GetPixel(114 + 8 + 4, 17 + 48 + 4) & 0xFFFFFF, 0x283C64u);
    // The corners are paper or noise, never ink.
    EXPECT_NE(picture.GetPixel(0, 0) & 0xFFFFFF, 0x283C64u);
    EXPECT_NE(picture.GetPixel(219, 89) & 0xFFFFFF, 0x283C64u);
}

TEST_F(DemoBotCheckGameTest, AWrongAnswerCostsATryAndTheRightOneEndsTheCheck) {
    AskAlder();
    // Answers before the picture is acknowledged are not taken.
    EXPECT_TRUE(Limits(Answers(m_alder, Answer("4821"))).empty());
    // The acknowledgement brings the first tries and limit; the wrong answer after it lowers the
    // tries from 3 to 2 and repeats the limit.
    EXPECT_EQ(Limits(Answers(m_alder, {0x5A, 0x0A})), (std::vector<std::pair<uint8_t, uint32_t>>{{3, 60000}}));
    EXPECT_EQ(Limits(Answers(m_alder, Answer("1111"))), (std::vector<std::pair<uint8_t, uint32_t>>{{2, 60000}}));
    // Asking again while a check runs asks nothing.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, PublicChat("Alder : !botcheck")), 0x0A58).empty());
    EXPECT_EQ(Outcomes(Answers(m_alder, Answer("4821"))), std::vector<uint32_t>{2});
    EXPECT_EQ(m_game.RunningFor(kDemoAlderAccount), nullptr);
    // Corwin heard nothing of it.
    EXPECT_TRUE(DemoPacketsWith(Pending(m_corwin), 0x0A58).empty());
}

TEST_F(DemoBotCheckGameTest, TheLastWrongTryFailsTheCheck) {
    AskAlder();
    // Without this acknowledgement the guesses below would not be taken and no outcome would come.
    Answers(m_alder, {0x5A, 0x0A});
    Answers(m_alder, Answer("1"));
    Answers(m_alder, Answer("2"));
    // The two guesses before this one leave a single try, so the third ends the check with outcome
    // 0.
    EXPECT_EQ(Outcomes(Answers(m_alder, Answer("3"))), std::vector<uint32_t>{0});
    EXPECT_EQ(m_game.RunningFor(kDemoAlderAccount), nullptr);
}

TEST_F(DemoBotCheckGameTest, AReportIsAnsweredAndAnAreaQueryNamesThePlayersInIt) {
    const std::vector<DemoBytes> reported = Answers(m_corwin, {0x56, 0x0A, 0x01, 0x84, 0x1E, 0x00});
    ASSERT_EQ(DemoPacketsWith(reported, 0x0A57).size(), 1u);
    EXPECT_EQ(DemoPacketU32(DemoPacketsWith(reported, 0x0A57)[0], 2), 0u);

    const auto players = m_server.MapPlayers();
    // The queries are placed relative to where the server has Alder, so they do not depend on a
    // fixed starting cell.
    const auto alder = std::find_if(players.begin(), players.end(),
                                    [](const auto& player) { return player.accountId == kDemoAlderAccount; });
    ASSERT_NE(alder, players.end());
    const auto query = [&](int32_t x, int32_t y, uint8_t radius) {
        const DemoBytes packet = {0x6C, 0x0A, static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8),
                                  static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8), radius};
        const std::vector<DemoBytes> answers = DemoPacketsWith(Answers(m_corwin, packet), 0x0A6D);
        EXPECT_EQ(answers.size(), 1u);
        std::vector<uint32_t> ids;
        if (answers.empty()) return ids;
        EXPECT_EQ(DemoPacketU16(answers[0], 2), answers[0].size());
        // Account ids of four bytes follow the four header bytes, so the length alone tells how
        // many there are.
        for (size_t at = 4; at + 4 <= answers[0].size(); at += 4) ids.push_back(DemoPacketU32(answers[0], at));
        return ids;
    };
    // Two cells off on both axes is still inside radius 2, so the area is a square that includes
    // its edge; a circle would miss Alder at a distance of about 2.8. Three cells off on one axis
    // is outside.
    EXPECT_EQ(query(alder->x + 2, alder->y - 2, 2), std::vector<uint32_t>{kDemoAlderAccount});
    EXPECT_TRUE(query(alder->x + 3, alder->y, 2).empty());
    // A radius above 5 counts as 5.
    EXPECT_EQ(query(alder->x + 5, alder->y, 200), std::vector<uint32_t>{kDemoAlderAccount});
}

}  // namespace

// The guide's conversation over real loopback sockets: the picture and the
// sound, two pages, the menu, the number box and the last page that repeats
// both answers; answers out of turn or for another NPC change nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "mode/packets/GameRequestPackets.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoNpcGame.h"

namespace {

namespace req = gamerequest;

constexpr uint32_t kTalkGuideId = 110001;
constexpr uint32_t kTalkMerchantId = 110002;
constexpr uint8_t kTalkCancel = 255;

DemoBytes TalkContact(uint32_t npcId) { return req::BuildU32Byte(0x0090, npcId, 1); }
DemoBytes TalkNext(uint32_t npcId = kTalkGuideId) { return req::BuildU32(req::kNpcNext, npcId); }
DemoBytes TalkChoice(uint8_t choice, uint32_t npcId = kTalkGuideId) {
    return req::BuildU32Byte(req::kNpcChoice, npcId, choice);
}
DemoBytes TalkNumber(int32_t number, uint32_t npcId = kTalkGuideId) {
    return req::BuildTwoU32(req::kNpcNumber, npcId, static_cast<uint32_t>(number));
}
DemoBytes TalkClose(uint32_t npcId = kTalkGuideId) { return req::BuildU32(req::kCloseNpcDialog, npcId); }

// The texts of the dialog and menu packets (0x00B4, 0x00B7) among `packets`,
// each checked for its length word and the guide's id.
std::vector<std::string> TalkTexts(const std::vector<DemoBytes>& packets) {
    std::vector<std::string> texts;
    for (const DemoBytes& packet : packets) {
        const uint16_t id = DemoPacketU16(packet, 0);
        if (id != 0x00B4 && id != 0x00B7) continue;
        EXPECT_EQ(DemoPacketU16(packet, 2), packet.size());
        EXPECT_EQ(DemoPacketU32(packet, 4), kTalkGuideId);
        texts.emplace_back(packet.begin() + 8, packet.end());
    }
    return texts;
}

class DemoNpcGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_talk);
        EnterBoth();
    }

    std::vector<DemoBytes> Say(const DemoBytes& request) { return Answers(m_alder, request); }

    demo_server::DemoNpcGame m_talk{m_server, demo_server::DemoTalkingNpcs(), Logger()};
};

TEST_F(DemoNpcGameTest, TheGuideTalksTwoPagesAsksAMenuAndANumberAndRepeatsBoth) {
    const std::vector<DemoBytes> start = Say(TalkContact(kTalkGuideId));
    ASSERT_EQ(DemoPacketIds(start), (std::vector<uint16_t>{0x01B3, 0x01D3, 0x00B4, 0x00B4, 0x00B5}));
    // The picture: a 64-byte name and the position.
    ASSERT_EQ(start[0].size(), 67u);
    EXPECT_EQ(DemoPacketText(start[0], 2, 64), sample_world::kGuidePicture);
    EXPECT_NE(start[0][66], 255);
    // The sound: a 24-byte wave name, played once (action 0) at the guide.
    ASSERT_EQ(start[1].size(), 35u);
    EXPECT_EQ(DemoPacketText(start[1], 2, 24), sample_world::kGuideSound);
    EXPECT_EQ(start[1][26], 0);
    EXPECT_EQ(DemoPacketU32(start[1], 31), kTalkGuideId);
    EXPECT_EQ(TalkTexts(start), (std::vector<std::string>{"[Guide]", "Welcome to the meadow, traveller. The well "
                                                                     "behind me has the sweetest water of the region."}));
    ASSERT_EQ(start[4].size(), 6u);
    EXPECT_EQ(DemoPacketU32(start[4], 2), kTalkGuideId);
    EXPECT_EQ(m_talk.TalkingTo(kDemoAlderAccount), kTalkGuideId);

    const std::vector<DemoBytes> second = Say(TalkNext());
    EXPECT_EQ(DemoPacketIds(second), (std::vector<uint16_t>{0x00B4, 0x00B4, 0x00B5}));
    EXPECT_EQ(TalkTexts(second).at(1), "Slimes roam the grass around us. They are slow, but they never give up.");

    const std::vector<DemoBytes> menu = Say(TalkNext());
    ASSERT_EQ(DemoPacketIds(menu), (std::vector<uint16_t>{0x00B7}));
    EXPECT_EQ(TalkTexts(menu),
              (std::vector<std::string>{"Tell me about the slimes:Where does the portal lead?:Nothing, thanks"}));

    // The number box comes after the guide's question.
    const std::vector<DemoBytes> numberBox = Say(TalkChoice(2));
    ASSERT_EQ(DemoPacketIds(numberBox), (std::vector<uint16_t>{0x00B4, 0x00B4, 0x0142}));
    EXPECT_EQ(TalkTexts(numberBox).at(1), "Pick a number for luck.");
    EXPECT_EQ(DemoPacketU32(numberBox[2], 2), kTalkGuideId);

    const std::vector<DemoBytes> last = Say(TalkNumber(-42));
    ASSERT_EQ(DemoPacketIds(last), (std::vector<uint16_t>{0x00B4, 0x00B4, 0x00B6}));
    EXPECT_EQ(TalkTexts(last).at(1), "You asked \"Where does the portal lead?\" and picked -42. Safe roads to you!");
    EXPECT_EQ(DemoPacketU32(last[2], 2), kTalkGuideId);

    // The close hides the picture (position 255) and ends the conversation.
    const std::vector<DemoBytes> closed = Say(TalkClose());
    ASSERT_EQ(DemoPacketIds(closed), (std::vector<uint16_t>{0x01B3}));
    EXPECT_EQ(closed[0][66], 255);
    EXPECT_EQ(m_talk.TalkingTo(kDemoAlderAccount), 0u);
    // The other player heard none of it.
    EXPECT_TRUE(DemoPacketIds(Pending(m_corwin)).empty());
}

// Each case talks up to a step with `before`, then sends `request`: the ids
// answered and the NPC the player talks to afterwards.
struct TalkTurnCase {
    const char* name;
    std::vector<DemoBytes> before;
    DemoBytes request;
    std::vector<uint16_t> answered;
    uint32_t talkingTo;
};

TEST_F(DemoNpcGameTest, AnswersOutOfTurnOrForAnotherNpcChangeNothing) {
    const std::vector<DemoBytes> toMenu = {TalkContact(kTalkGuideId), TalkNext(), TalkNext()};
    const std::vector<TalkTurnCase> cases = {
        {"a choice on a page", {TalkContact(kTalkGuideId)}, TalkChoice(1), {}, kTalkGuideId},
        {"a number on a page", {TalkContact(kTalkGuideId)}, TalkNumber(3), {}, kTalkGuideId},
        {"next for another NPC", {TalkContact(kTalkGuideId)}, TalkNext(kTalkMerchantId), {}, kTalkGuideId},
        {"next at the menu", toMenu, TalkNext(), {}, kTalkGuideId},
        {"a fourth entry of three", toMenu, TalkChoice(4), {0x00B7}, kTalkGuideId},
        {"entry 0", toMenu, TalkChoice(0), {0x00B7}, kTalkGuideId},
        {"the menu cancelled", toMenu, TalkChoice(kTalkCancel), {0x01B3}, 0},
        {"the dialog closed early", {TalkContact(kTalkGuideId)}, TalkClose(), {0x01B3}, 0},
        {"next without a talk", {}, TalkNext(), {}, 0},
        {"a close without a talk", {}, TalkClose(), {}, 0},
        {"the merchant is no talker", {}, TalkContact(kTalkMerchantId), {}, 0},
        {"an unknown NPC", {}, TalkContact(999999), {}, 0},
    };
    for (const TalkTurnCase& turn : cases) {
        SCOPED_TRACE(turn.name);
        for (const DemoBytes& request : turn.before) Say(request);
        EXPECT_EQ(DemoPacketIds(Say(turn.request)), turn.answered);
        EXPECT_EQ(m_talk.TalkingTo(kDemoAlderAccount), turn.talkingTo);
        // Start the next case afresh.
        if (m_talk.TalkingTo(kDemoAlderAccount) != 0) Say(TalkClose());
    }
}

TEST_F(DemoNpcGameTest, AClickOnTheGuideInTheMiddleStartsOver) {
    Say(TalkContact(kTalkGuideId));
    Say(TalkNext());
    Say(TalkNext());
    const std::vector<DemoBytes> again = Say(TalkContact(kTalkGuideId));
    EXPECT_EQ(DemoPacketIds(again), (std::vector<uint16_t>{0x01B3, 0x01D3, 0x00B4, 0x00B4, 0x00B5}));
    // The menu that waited is gone: a choice is out of turn now.
    EXPECT_TRUE(DemoPacketIds(Say(TalkChoice(1))).empty());
}

TEST_F(DemoNpcGameTest, TwoPlayersTalkToTheGuideEachInTheirOwnConversation) {
    Say(TalkContact(kTalkGuideId));
    Say(TalkNext());
    Answers(m_corwin, TalkContact(kTalkGuideId));
    // Alder is at the menu, Corwin at the second page.
    EXPECT_EQ(DemoPacketIds(Say(TalkNext())), (std::vector<uint16_t>{0x00B7}));
    EXPECT_EQ(DemoPacketIds(Answers(m_corwin, TalkNext())), (std::vector<uint16_t>{0x00B4, 0x00B4, 0x00B5}));
}

}  // namespace

/*
 * Checks how the one live game mode, set with SetLiveGameMode, is seen by code that holds no
 * pointer to it: as the live scene with its world, as the receiver of messages and as the keeper
 * of NPC marks. The tests put a mode on their own stack and make it live, so the global pointer
 * has to be cleared when they end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/ActorGameModeLink.h"
#include "mode/CGameMode.h"
#include "world/LiveGameModeLink.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// A game mode that notes the messages it is sent.
class NotingGameMode final : public CGameMode {
public:
    struct Message {
        int32_t id = 0;
        intptr_t value1 = 0;
        intptr_t value2 = 0;
        bool operator==(const Message&) const = default;
    };

    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t, intptr_t) override {
        messages.push_back({message, value1, value2});
        // Differs from the 0 that the send function gives when no mode is live, so a reply shows
        // that the call came through here.
        return 77;
    }

    std::vector<Message> messages;
};

class LiveGameModeLinkTest : public testing::Test {
protected:
    // Runs after the test body, when a mode made live there is already destroyed, so the next test
    // does not start with a dangling pointer.
    ~LiveGameModeLinkTest() override { SetLiveGameMode(nullptr); }
};

// The tests make a game mode live by hand and give it a world afterwards:
// the scene reads the mode's world at each call.
TEST_F(LiveGameModeLinkTest, ALiveGameModeIsTheLiveSceneWithTheWorldItHoldsNow) {
    CGameMode mode;
    SetLiveGameMode(&mode);
    EXPECT_EQ(GetLiveScene(), &mode);
    EXPECT_EQ(LiveWorld(), nullptr);
    CWorld world(&mode);
    mode.m_world = &world;
    EXPECT_EQ(LiveWorld(), &world);
    // The world is declared after the mode and so is destroyed first; the mode must let go of it
    // before that.
    mode.m_world = nullptr;

    SetLiveGameMode(nullptr);
    EXPECT_EQ(g_liveGameMode, nullptr);
    EXPECT_EQ(GetLiveScene(), nullptr);
}

TEST_F(LiveGameModeLinkTest, MessagesReachTheLiveGameModeAndAreDroppedWithoutOne) {
    EXPECT_EQ(SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, 1), 0);

    NotingGameMode mode;
    SetLiveGameMode(&mode);
    EXPECT_EQ(SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, 1), 77);
    EXPECT_EQ(SendLiveGameModeMsg(GameModeMsgIds::kMsgWalkTo, 18, 23), 77);
    // The send made before the mode was live is absent, and the value left out of the first call
    // arrives as 0.
    EXPECT_EQ(mode.messages, (std::vector<NotingGameMode::Message>{{122, 1, 0}, {138, 18, 23}}));
}

TEST_F(LiveGameModeLinkTest, AnNpcMarkIsFoundOnlyWhereTheLiveGameModeKeepsOne) {
    // Starts at -1 so that the check after the failed lookup of 6 can tell that the output was
    // left alone.
    int32_t kind = -1;
    int32_t variant = -1;
    EXPECT_FALSE(FindLiveNpcMark(5, kind, variant));

    CGameMode mode;
    mode.m_npcMarks[5] = CGameMode::NpcMark{3, 2};
    SetLiveGameMode(&mode);
    EXPECT_FALSE(FindLiveNpcMark(6, kind, variant));
    EXPECT_EQ(kind, -1);
    ASSERT_TRUE(FindLiveNpcMark(5, kind, variant));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(variant, 2);
}

}  // namespace

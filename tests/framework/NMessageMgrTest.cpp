/*
 * Checks the registry that maps object ids to receivers and forwards posted messages to them, and
 * the numbering of the objects behind those ids. The fixture creates the single process-wide
 * manager before a test and destroys it afterwards, so tests start with an empty registry. A test
 * registers a recording receiver under its own object id, posts through the manager and looks at
 * what arrived.
 */
#include "framework/NMessageMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/NMessageQueue.h"
#include "framework/NObject.h"

namespace {

// A numbered receiver that keeps what it was posted, like a framework worker.
class RecordingReceiver : public NObject, public NInter {
public:
    // Stores the message during the call itself, so a test can look at the list as soon as Post
    // returns, without waiting.
    void PostMsg(uint32_t messageId, uint32_t param1, uint32_t param2) override {
        received.push_back(NMessage{messageId, param1, param2});
    }

    std::vector<NMessage> received;
};

class NMessageMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A manager left behind by an earlier test would make CreateInstance fail, so this is
        // checked first.
        ASSERT_EQ(InstanceNMessageMgr(), nullptr);
        ASSERT_TRUE(NMessageMgr::CreateInstance());
        ASSERT_NE(InstanceNMessageMgr(), nullptr);
    }
    void TearDown() override {
        NMessageMgr::DestroyInstance();
        EXPECT_EQ(InstanceNMessageMgr(), nullptr);
    }

    // Dereferences the global pointer, so it may be used only while the manager exists, between
    // SetUp and DestroyInstance.
    NMessageMgr& Manager() { return *InstanceNMessageMgr(); }
};

TEST_F(NMessageMgrTest, CreateInstanceMakesOneOkManager) {
    EXPECT_TRUE(Manager().IsOk());
    NMessageMgr* const first = InstanceNMessageMgr();
    EXPECT_FALSE(NMessageMgr::CreateInstance()) << "a second manager would lose the first";
    EXPECT_EQ(InstanceNMessageMgr(), first);
}

TEST_F(NMessageMgrTest, PostHandsTheValuesToTheRegisteredReceiver) {
    RecordingReceiver receiver;
    ASSERT_TRUE(Manager().Register(receiver.GetObjectId(), &receiver));
    EXPECT_TRUE(Manager().Post(receiver.GetObjectId(), NMSG_STOP_THREAD, 0xFFFFFFFF, 17));
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0].messageId, NMSG_STOP_THREAD);
    EXPECT_EQ(receiver.received[0].param1, 0xFFFFFFFFu);
    EXPECT_EQ(receiver.received[0].param2, 17u);
}

TEST_F(NMessageMgrTest, PostToAnUnknownIdFails) {
    RecordingReceiver receiver;
    ASSERT_TRUE(Manager().Register(receiver.GetObjectId(), &receiver));
    // The receiver is the newest object and ids count upwards, so the id after its own has not
    // been registered.
    EXPECT_FALSE(Manager().Post(receiver.GetObjectId() + 1, 1, 2, 3));
    EXPECT_TRUE(receiver.received.empty());
}

TEST_F(NMessageMgrTest, RegisterWithATakenIdKeepsTheFirstReceiver) {
    RecordingReceiver first;
    RecordingReceiver second;
    ASSERT_TRUE(Manager().Register(first.GetObjectId(), &first));
    EXPECT_FALSE(Manager().Register(first.GetObjectId(), &second));
    ASSERT_TRUE(Manager().Post(first.GetObjectId(), 1, 0, 0));
    EXPECT_EQ(first.received.size(), 1u);
    EXPECT_TRUE(second.received.empty());
}

TEST_F(NMessageMgrTest, UnregisterRemovesTheIdOnlyForItsOwnReceiver) {
    RecordingReceiver owner;
    RecordingReceiver other;
    ASSERT_TRUE(Manager().Register(owner.GetObjectId(), &owner));

    // Unregister compares the receiver as well as the id. Without that, an object could remove an
    // entry that belongs to another one.
    Manager().Unregister(owner.GetObjectId(), &other);
    EXPECT_TRUE(Manager().Post(owner.GetObjectId(), 1, 0, 0)) << "another receiver must not remove the entry";

    Manager().Unregister(owner.GetObjectId(), &owner);
    EXPECT_FALSE(Manager().Post(owner.GetObjectId(), 2, 0, 0));
    // One message, from the post before the real removal; the post after it failed and delivered
    // nothing.
    EXPECT_EQ(owner.received.size(), 1u);
    EXPECT_TRUE(Manager().Register(owner.GetObjectId(), &other)) << "the id is free again";
}

TEST_F(NMessageMgrTest, DestroyInstanceWithoutAManagerDoesNothing) {
    // This first call removes the manager made by SetUp. The second call, and the one in TearDown,
    // are those that find none.
    NMessageMgr::DestroyInstance();
    EXPECT_EQ(InstanceNMessageMgr(), nullptr);
    NMessageMgr::DestroyInstance();
    EXPECT_EQ(InstanceNMessageMgr(), nullptr);
}

// Ids come from one process-wide counter; other tests create objects too, so only
// the steps between consecutive objects are checked here.
TEST(NObjectTest, EachNewObjectGetsTheNextId) {
    NObject first;
    NObject second;
    {
        NObject third;
        EXPECT_EQ(third.GetObjectId(), second.GetObjectId() + 1);
    }
    // The third object is already destroyed here, but its number stays used: with first at 10,
    // second has 11, third had 12 and fourth gets 13.
    NObject fourth;
    EXPECT_GE(first.GetObjectId(), 1u);
    EXPECT_EQ(second.GetObjectId(), first.GetObjectId() + 1);
    EXPECT_EQ(fourth.GetObjectId(), first.GetObjectId() + 3) << "ids are never reused";
}

}  // namespace

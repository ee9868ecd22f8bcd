#include "framework/CPacketKeyGen.h"

#include <gtest/gtest.h>

#include <cstdint>

class CPacketKeyGenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance()); }
    void TearDown() override { CReassemblyPacketMgr::DestroyInstance(); }

    // No operation of the sequence sets non-zero parameters; this lets the
    // tests check the arithmetic all the same.
    static void SetParameters(CPacketKeyGen& keyGen, uint32_t state, uint32_t multiplier, uint32_t addend) {
        keyGen.m_state = state;
        keyGen.m_multiplier = multiplier;
        keyGen.m_addend = addend;
    }
};

namespace {

// The sending side: XOR the little-endian id with the next key.
void ScrambleId(uint8_t* packet) {
    const int32_t key = InstanceCPacketKeyGen()->NextKey(CPacketKeyGen::kStep);
    packet[0] = static_cast<uint8_t>(packet[0] ^ (key & 0xFF));
    packet[1] = static_cast<uint8_t>(packet[1] ^ ((key >> 8) & 0xFF));
}

}  // namespace

TEST_F(CPacketKeyGenTest, FreshSequenceStepsToZeroAndLeavesIdsAlone) {
    CPacketKeyGen* keyGen = InstanceCPacketKeyGen();
    ASSERT_NE(keyGen, nullptr);
    for (int step = 0; step < 100; ++step) EXPECT_EQ(keyGen->NextKey(CPacketKeyGen::kStep), 0);

    uint8_t packet[] = {0x64, 0x00, 0xAA};
    ScrambleId(packet);
    EXPECT_EQ(packet[0], 0x64);
    EXPECT_EQ(packet[1], 0x00);
}

TEST_F(CPacketKeyGenTest, EveryNonZeroKindResets) {
    CPacketKeyGen* keyGen = InstanceCPacketKeyGen();
    for (int32_t kind : {1, 2, 7, -1, INT32_MIN}) {
        SetParameters(*keyGen, 0x12345678u, 214013u, 2531011u);
        EXPECT_EQ(keyGen->NextKey(kind), 0) << "kind " << kind;
        EXPECT_EQ(keyGen->GetState(), 0u);
        EXPECT_EQ(keyGen->GetMultiplier(), 0u);
        EXPECT_EQ(keyGen->GetAddend(), 0u);
        EXPECT_EQ(keyGen->NextKey(CPacketKeyGen::kStep), 0);
    }
}

TEST_F(CPacketKeyGenTest, StepWrapsModulo32BitsAndKeepsFifteenBits) {
    CPacketKeyGen* keyGen = InstanceCPacketKeyGen();
    struct Case {
        uint32_t state, multiplier, addend, nextState;
    };
    const Case cases[] = {
        {1u, 214013u, 2531011u, 214013u + 2531011u},
        {0xFFFFFFFFu, 2u, 0u, 0xFFFFFFFEu},           // product overflows
        {0x80000000u, 1u, 0x80000000u, 0u},            // sum overflows
        {0x7FFFFFFFu, 1u, 0x80000000u, 0xFFFFFFFFu},   // bit 31 set in the result
    };
    for (const Case& c : cases) {
        SetParameters(*keyGen, c.state, c.multiplier, c.addend);
        const int32_t key = keyGen->NextKey(CPacketKeyGen::kStep);
        EXPECT_EQ(keyGen->GetState(), c.nextState);
        EXPECT_EQ(key, static_cast<int32_t>((c.nextState >> 16) & 0x7FFF));
        EXPECT_LE(key, 0x7FFF);
    }
}

TEST_F(CPacketKeyGenTest, KeyNeverTouchesTheTopBitOfAnId) {
    CPacketKeyGen* keyGen = InstanceCPacketKeyGen();
    SetParameters(*keyGen, 0xFFFFFFFFu, 1u, 0u);  // steps to 0xFFFFFFFF: key 0x7FFF
    uint8_t packet[] = {0x00, 0x80};
    ScrambleId(packet);
    EXPECT_EQ(packet[0], 0xFF);
    EXPECT_EQ(packet[1], 0xFF);  // 0x80 ^ 0x7F
}

TEST_F(CPacketKeyGenTest, SecondCreationKeepsTheFirstObjects) {
    CReassemblyPacketMgr* manager = InstanceCReassemblyPacketMgr();
    CPacketKeyGen* keyGen = InstanceCPacketKeyGen();
    EXPECT_TRUE(manager->IsKeyGenCreated());
    EXPECT_FALSE(CReassemblyPacketMgr::CreateInstance());
    EXPECT_EQ(InstanceCReassemblyPacketMgr(), manager);
    EXPECT_EQ(InstanceCPacketKeyGen(), keyGen);
    EXPECT_FALSE(CPacketKeyGen::CreateInstance());
    EXPECT_EQ(InstanceCPacketKeyGen(), keyGen);
}

TEST(CPacketKeyGenLifetimeTest, DestroyClearsBothAndToleratesRepeats) {
    CReassemblyPacketMgr::DestroyInstance();  // nothing there: no effect
    EXPECT_EQ(InstanceCReassemblyPacketMgr(), nullptr);

    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    EXPECT_NE(InstanceCPacketKeyGen(), nullptr);
    CReassemblyPacketMgr::DestroyInstance();
    EXPECT_EQ(InstanceCReassemblyPacketMgr(), nullptr);
    EXPECT_EQ(InstanceCPacketKeyGen(), nullptr);
    CReassemblyPacketMgr::DestroyInstance();
    EXPECT_EQ(InstanceCPacketKeyGen(), nullptr);
}

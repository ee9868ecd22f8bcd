/*
 * Checks the life cycle of the clan store: one instance at a time, data that survives a refused
 * create, and a Clear that empties the data without destroying the store.
 */
#include <gtest/gtest.h>

#include "data/CClanInfoMgr.h"

namespace {

class CClanInfoMgrTest : public ::testing::Test {
protected:
    CClanInfoMgrTest() { CClanInfoMgr::CreateInstance(); }
    ~CClanInfoMgrTest() override { CClanInfoMgr::DestroyInstance(); }
};

TEST_F(CClanInfoMgrTest, SecondCreateFailsAndKeepsTheFilledStore) {
    CClanInfoMgr* first = CClanInfoMgr::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->m_ready);
    first->m_clanName = "Sword";
    // The refused create must not touch the existing store, which is why the name is set
    // beforehand.
    EXPECT_FALSE(CClanInfoMgr::CreateInstance());
    EXPECT_EQ(CClanInfoMgr::GetInstance(), first);
    EXPECT_EQ(first->m_clanName, "Sword");
}

TEST_F(CClanInfoMgrTest, ClearForgetsTheClanButStaysReady) {
    CClanInfoMgr& clan = *CClanInfoMgr::GetInstance();
    clan.m_clanName = "Sword";
    clan.m_clanMaster = "Alice";
    clan.m_clanText = "text";
    clan.m_counter1 = 3;
    clan.m_counter2 = 4;
    clan.m_clanId = 9;
    clan.m_hasClan = true;
    clan.m_relationNames = {{CClanInfoMgr::kFirstGroup, "Shield"}, {CClanInfoMgr::kSecondGroup, "Axe"}};
    clan.Clear();
    // The joined text is empty only if all three names are.
    EXPECT_EQ(clan.m_clanName + clan.m_clanMaster + clan.m_clanText, "");
    EXPECT_EQ(clan.m_counter1, 0);
    EXPECT_EQ(clan.m_counter2, 0);
    EXPECT_EQ(clan.m_clanId, 0);
    EXPECT_FALSE(clan.m_hasClan);
    EXPECT_TRUE(clan.m_relationNames.empty());
    // Being ready belongs to the store and not to the clan, so Clear keeps it.
    EXPECT_TRUE(clan.m_ready);
}

TEST_F(CClanInfoMgrTest, DestroyClearsTheInstanceSoANewOneCanBeMade) {
    CClanInfoMgr::DestroyInstance();
    EXPECT_EQ(CClanInfoMgr::GetInstance(), nullptr);
    // Creation works again only because destroying also reset the pointer to null.
    EXPECT_TRUE(CClanInfoMgr::CreateInstance());
    EXPECT_FALSE(CClanInfoMgr::GetInstance()->m_hasClan);
}

}  // namespace

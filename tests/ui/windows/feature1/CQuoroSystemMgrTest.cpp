/*
 * Checks the per-tab mail store that CQuoroSystemMgr keeps behind a single global instance:
 * creation, ordering, duplicates, bad tabs, clearing, purging and capacity. The fixture creates
 * the instance before a test body and destroys it afterwards, so mail left by one test does not
 * reach the next. Test bodies reach the instance through Store(), build records with Mail() and
 * read a tab's order back with Ids(). The last test manages the instance's life itself and so
 * stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/feature1/CQuoroSystemMgr.h"

namespace {

class QuoroStoreTest : public testing::Test {
protected:
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions expand to a return that a
    // constructor cannot hold. An instance left over from elsewhere would make this fail, since a
    // second creation is refused.
    QuoroStoreTest() { EXPECT_TRUE(CQuoroSystemMgr::CreateInstance()); }
    ~QuoroStoreTest() override { CQuoroSystemMgr::DestroyInstance(); }

    static CQuoroSystemMgr& Store() { return *CQuoroSystemMgr::GetInstance(); }

    static QUORO_MAIL_INFO Mail(const std::string& title, uint8_t flags = 0) {
        QUORO_MAIL_INFO mail;
        mail.m_title = title;
        mail.m_attachmentFlags = flags;
        return mail;
    }

    // The ids of a tab's map, first to last.
    static std::vector<int64_t> Ids(int32_t tab) {
        std::vector<int64_t> ids;
        // The map pointer is followed unchecked, so the tab must be 0 to 2; the store gives null
        // for others.
        for (const auto& [id, mail] : *Store().GetMailMap(tab)) ids.push_back(id);
        return ids;
    }
};

TEST_F(QuoroStoreTest, ASecondCreationFailsAndKeepsTheFirstInstanceWithItsMail) {
    CQuoroSystemMgr* first = CQuoroSystemMgr::GetInstance();
    ASSERT_TRUE(first->InsertMail(0, 5, Mail("kept")));
    EXPECT_FALSE(CQuoroSystemMgr::CreateInstance());
    EXPECT_EQ(CQuoroSystemMgr::GetInstance(), first);
    EXPECT_EQ(first->FindMail(0, 5)->m_title, "kept");
    EXPECT_TRUE(first->m_valid);
}

TEST_F(QuoroStoreTest, TheMapsKeepTheLargestSignedIdFirstAndANegativeIdAfterEveryPositiveOne) {
    // Compared as unsigned, -1 would sort first; cut to 32 bits, 0x100000000 would become 0 and
    // fall behind 3. The mixed insertion order means that only sorting can give the expected list.
    for (const int64_t id : {int64_t{3}, int64_t{-1}, INT64_MAX, int64_t{0x100000000}, INT64_MIN})
        ASSERT_TRUE(Store().InsertMail(1, id, Mail("m")));
    EXPECT_EQ(Ids(1), (std::vector<int64_t>{INT64_MAX, 0x100000000, 3, -1, INT64_MIN}));
    EXPECT_EQ(Store().GetSmallestMailId(1), INT64_MIN);
    EXPECT_TRUE(Ids(0).empty());
    EXPECT_TRUE(Ids(2).empty());
}

TEST_F(QuoroStoreTest, AnIdAlreadyStoredKeepsItsMailUnchanged) {
    ASSERT_TRUE(Store().InsertMail(2, 9, Mail("first", CQuoroSystemMgr::kItemsAttached)));
    Store().FindMail(2, 9)->m_readFlag = 1;
    EXPECT_FALSE(Store().InsertMail(2, 9, Mail("second", CQuoroSystemMgr::kZidoAttached)));
    const QUORO_MAIL_INFO* kept = Store().FindMail(2, 9);
    EXPECT_EQ(kept->m_title, "first");
    EXPECT_EQ(kept->m_attachmentFlags, CQuoroSystemMgr::kItemsAttached);
    EXPECT_EQ(kept->m_readFlag, 1);
    // The same id in another tab is another mail.
    EXPECT_TRUE(Store().InsertMail(0, 9, Mail("other tab")));
}

TEST_F(QuoroStoreTest, ATabOutsideZeroToTwoHasNoMapAndEveryUseOfItDoesNothing) {
    for (const int32_t tab : {-1, 3, 255}) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(Store().GetMailMap(tab), nullptr);
        EXPECT_FALSE(Store().InsertMail(tab, 1, Mail("m")));
        EXPECT_EQ(Store().FindMail(tab, 1), nullptr);
        EXPECT_EQ(Store().GetSmallestMailId(tab), 0);
    }
    EXPECT_EQ(Store().GetSmallestMailId(0), 0);  // an empty map
}

TEST_F(QuoroStoreTest, ClearEmptiesTheMapsOpenMailAndTabButKeepsTheNewMailCountAndTheListFlag) {
    Store().InsertMail(0, 1, Mail("a"));
    Store().InsertMail(2, 2, Mail("b"));
    Store().m_openMailId = 2;
    Store().m_currentTab = 2;
    Store().m_newMailCount = 4;
    Store().m_listReceived = true;
    Store().Clear();
    for (int32_t tab = 0; tab < CQuoroSystemMgr::kTabCount; ++tab) EXPECT_TRUE(Ids(tab).empty());
    EXPECT_EQ(Store().m_openMailId, 0);
    EXPECT_EQ(Store().m_currentTab, 0);
    EXPECT_EQ(Store().m_newMailCount, 4);
    EXPECT_TRUE(Store().m_listReceived);
}

TEST_F(QuoroStoreTest, PurgeDeletedErasesOnlyDeletedMailInEveryTabIncludingNeighbours) {
    for (const int64_t id : {1, 2, 3, 4}) Store().InsertMail(0, id, Mail("m"));
    Store().InsertMail(2, 7, Mail("m"));
    // Two neighbours deleted: the walk goes on after each erased mail.
    Store().FindMail(0, 3)->m_deleted = true;
    // The map runs 4, 3, 2, 1, so 3 and 2 are adjacent and an erase that skipped its successor
    // would leave 2 behind.
    Store().FindMail(0, 2)->m_deleted = true;
    Store().FindMail(2, 7)->m_deleted = true;
    // A deleted mail stays until the purge.
    EXPECT_EQ(Ids(0).size(), 4u);
    Store().PurgeDeleted();
    EXPECT_EQ(Ids(0), (std::vector<int64_t>{4, 1}));
    EXPECT_TRUE(Ids(2).empty());
}

TEST_F(QuoroStoreTest, AFullTabTakesNoFurtherMail) {
    for (size_t id = 0; id < CQuoroSystemMgr::kMaxMailsPerTab; ++id)
        ASSERT_TRUE(Store().InsertMail(0, static_cast<int64_t>(id), Mail("m")));
    // The stored ids run from 0 to the limit minus one, so -5 is new and its refusal comes from
    // the full tab, not from the duplicate check.
    EXPECT_FALSE(Store().InsertMail(0, -5, Mail("over")));
    EXPECT_EQ(Store().FindMail(0, -5), nullptr);
    EXPECT_TRUE(Store().InsertMail(1, -5, Mail("other tab")));
}

TEST(QuoroStoreLifeTest, DestroyClearsTheInstanceAndIsSafeWithoutOne) {
    ASSERT_TRUE(CQuoroSystemMgr::CreateInstance());
    CQuoroSystemMgr::DestroyInstance();
    EXPECT_EQ(CQuoroSystemMgr::GetInstance(), nullptr);
    CQuoroSystemMgr::DestroyInstance();
    EXPECT_EQ(CQuoroSystemMgr::GetInstance(), nullptr);
}

}  // namespace

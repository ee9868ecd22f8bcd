/*
 * Checks a store of integer properties found by map type and then by key, in which a missing type
 * or key reads as zero. Most tests go through the single manager that the fixture creates and
 * destroys around each of them; the last one uses the property object of one map type alone.
 */
#include <gtest/gtest.h>

#include "data/CMapPropertyMgr.h"

namespace {

class CMapPropertyMgrTest : public ::testing::Test {
protected:
    CMapPropertyMgrTest() { EXPECT_TRUE(CMapPropertyMgr::CreateInstance()); }
    ~CMapPropertyMgrTest() override { CMapPropertyMgr::DestroyInstance(); }

    static CMapPropertyMgr& Properties() { return *CMapPropertyMgr::GetInstance(); }
};

// After one value is stored at type 3, key 40, the type and the key are varied one at a time, so a
// lookup that ignored either would show up.
TEST_F(CMapPropertyMgrTest, AbsentMapTypesAndKeysReadZero) {
    EXPECT_EQ(Properties().GetProperty(0, 7), 0);
    Properties().SetProperty(3, 40, 1);
    EXPECT_EQ(Properties().GetProperty(3, 40), 1);
    EXPECT_EQ(Properties().GetProperty(4, 40), 0);
    EXPECT_EQ(Properties().GetProperty(3, 41), 0);
}

// The pairs differ only in their signs and must not share a value. The pair (2, 5) was never set
// and still reads zero.
TEST_F(CMapPropertyMgrTest, LaterValueReplacesAndNegativeTypesAndKeysAreOrdinary) {
    Properties().SetProperty(-2, -5, 8);
    Properties().SetProperty(-2, -5, 9);
    Properties().SetProperty(-2, 5, 10);
    Properties().SetProperty(2, -5, 11);
    EXPECT_EQ(Properties().GetProperty(-2, -5), 9);
    EXPECT_EQ(Properties().GetProperty(-2, 5), 10);
    EXPECT_EQ(Properties().GetProperty(2, -5), 11);
    EXPECT_EQ(Properties().GetProperty(2, 5), 0);
}

TEST_F(CMapPropertyMgrTest, ClearEmptiesEveryTypeAndTheManagerStaysUsable) {
    Properties().SetProperty(1, 19, 1);
    Properties().SetProperty(2, 20, 1);
    Properties().Clear();
    EXPECT_EQ(Properties().GetProperty(1, 19), 0);
    EXPECT_EQ(Properties().GetProperty(2, 20), 0);
    Properties().SetProperty(1, 19, 4);
    EXPECT_EQ(Properties().GetProperty(1, 19), 4);
}

// The refused creation must leave the first manager and its values untouched. The fixture's
// destructor destroys once more after the two calls here.
TEST_F(CMapPropertyMgrTest, SecondInstanceIsRefusedAndDestroyingTwiceIsHarmless) {
    Properties().SetProperty(1, 1, 1);
    CMapPropertyMgr* first = CMapPropertyMgr::GetInstance();
    EXPECT_FALSE(CMapPropertyMgr::CreateInstance());
    EXPECT_EQ(CMapPropertyMgr::GetInstance(), first);
    EXPECT_EQ(Properties().GetProperty(1, 1), 1);
    CMapPropertyMgr::DestroyInstance();
    EXPECT_EQ(CMapPropertyMgr::GetInstance(), nullptr);
    CMapPropertyMgr::DestroyInstance();
}

// A stored zero cannot be told from an absent key by reading, and negative values are kept as they
// are.
TEST(CMapPropertyTest, SetReplacesAndAbsentKeysReadZero) {
    CMapProperty property;
    EXPECT_EQ(property.Get(7), 0);
    property.Set(7, 1);
    property.Set(7, 0);
    property.Set(8, -3);
    EXPECT_EQ(property.Get(7), 0);
    EXPECT_EQ(property.Get(8), -3);
}

}  // namespace

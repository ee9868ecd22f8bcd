#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/CSpriteDataInfoMgr.h"

namespace {

// The manager as start-up leaves it: created and initialised.
class CSpriteDataInfoMgrTest : public ::testing::Test {
protected:
    CSpriteDataInfoMgrTest() {
        CSpriteDataInfoMgr::DestroyInstance();
        EXPECT_TRUE(CSpriteDataInfoMgr::CreateInstance());
        EXPECT_TRUE(CSpriteDataInfoMgr::GetInstance()->Init());
    }
    ~CSpriteDataInfoMgrTest() override { CSpriteDataInfoMgr::DestroyInstance(); }

    static const CSpriteDataInfoMgr& Manager() { return *CSpriteDataInfoMgr::GetInstance(); }
};

bool IsAscii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

TEST_F(CSpriteDataInfoMgrTest, DelayTableHoldsTheBodyMercenaryAndMonsterKeys) {
    int32_t male = 0;
    int32_t female = 0;
    int32_t ascii = 0;
    int32_t other = 0;
    for (const auto& [key, row] : Manager().GetDelayTable()) {
        if (key.find("_남") != std::string::npos) {
            ++male;
            EXPECT_EQ(row.size(), key == "로드나이트_남''.act" ? 112u : 104u) << key;
        } else if (key.find("_여") != std::string::npos) {
            ++female;
            EXPECT_EQ(row.size(), 104u) << key;
        } else if (IsAscii(key)) {
            ++ascii;
            EXPECT_TRUE(row.size() == 40 || row.size() == 56 || row.size() == 64 || row.size() == 72) << key;
        } else {
            ++other;
            EXPECT_EQ(row.size(), 104u) << key;
        }
        for (const float value : row) {
            EXPECT_GE(value, 1.0f) << key;
            EXPECT_LE(value, 9.5f) << key;
        }
    }
    EXPECT_EQ(Manager().GetDelayTable().size(), 335u);
    EXPECT_EQ(male, 146);
    EXPECT_EQ(female, 146);
    EXPECT_EQ(ascii, 39);
    EXPECT_EQ(other, 4);
    EXPECT_EQ(Manager().GetDelayTable().count("웨딩.act"), 1u);
    EXPECT_EQ(Manager().GetDelayTable().count("검용병.act"), 1u);
}

struct DelayCase {
    const char* actName;
    int32_t action;
    float delay;
};

TEST_F(CSpriteDataInfoMgrTest, GetDelayGivesTheRowValueOrZero) {
    const DelayCase cases[] = {
        {"검사_남.act", 7, 4.0f},
        {"검사_남.act", 8, 3.0f},
        {"검사_남.act", 16, 4.0f},
        {"검사_남.act", 103, 4.0f},
        {"검사_남.act", 104, 0.0f},
        {"로드나이트_남''.act", 104, 4.0f},
        {"로드나이트_남''.act", 111, 4.0f},
        {"로드나이트_남''.act", 112, 0.0f},
        {"로드나이트_남.act", 103, 4.0f},
        {"로드나이트_남.act", 104, 0.0f},
        {"antonio.act", 16, 1.5f},
        {"antonio.act", 40, 0.0f},
        {"zovoza.act", 71, 2.5f},
        {"zovoza.act", 72, 0.0f},
        {"ghoul.act", 8, 2.0f},
        {"ghoul.act", 9, 1.0f},
        {"eremes.act", 22, 2.0f},
        {"eremes.act", 23, 2.5f},
        {"여름_남.act", 10, 5.0f},
        {"여름_남.act", 14, 5.0f},
        {"여름_여.act", 10, 4.0f},
        {"그리폰가드_남.act", 40, 9.5f},
        {"그리폰가드_여.act", 40, 4.0f},
        {"레인져늑대_여.act", 80, 8.5f},
        {"bacsojin.act", 63, 8.0f},
        {"룬나이트쁘띠2_남.act", 0, 4.0f},
        {"운영자_남.act", 0, 4.0f},
        {"운영자_남.Act", 0, 0.0f},
        {"Ghoul.act", 8, 0.0f},
        {"data\\sprite\\ghoul.act", 8, 0.0f},
        {"ghoul", 8, 0.0f},
        {"ghoul.act", -1, 0.0f},
        {"ghoul.act", INT32_MIN, 0.0f},
        {"", 0, 0.0f},
    };
    for (const DelayCase& c : cases) {
        EXPECT_EQ(Manager().GetDelay(c.actName, c.action), c.delay) << c.actName << " at " << c.action;
    }
}

TEST_F(CSpriteDataInfoMgrTest, MotionCountTableHasARowForEveryDelayRow) {
    const CSpriteDataInfoMgr::MotionCountTable& counts = Manager().GetMotionCountTable();
    EXPECT_EQ(counts.size(), 335u);
    int32_t commonRows = 0;
    const std::vector<int32_t> common = {3, 8, 3, 3, 6, 5, 3, 1, 1, 1, 9, 8, 6};
    for (const auto& [key, row] : counts) {
        const auto delays = Manager().GetDelayTable().find(key);
        ASSERT_NE(delays, Manager().GetDelayTable().end()) << key;
        EXPECT_EQ(row.size(), delays->second.size()) << key;
        for (const int32_t count : row) {
            EXPECT_GE(count, 1) << key;
            EXPECT_LE(count, 51) << key;
        }
        bool isCommon = row.size() == 104;
        for (size_t i = 0; isCommon && i < row.size(); ++i) isCommon = row[i] == common[i / 8];
        if (isCommon) ++commonRows;
    }
    EXPECT_EQ(commonRows, 266);
}

struct MotionCountCase {
    const char* actName;
    int32_t action;
    int32_t count;
};

TEST_F(CSpriteDataInfoMgrTest, GetMotionCountGivesTheRowValueOrZero) {
    const MotionCountCase cases[] = {
        {"초보자_남.act", 0, 3},
        {"초보자_남.act", 8, 8},
        {"초보자_남.act", 16, 3},
        {"초보자_남.act", 96, 6},
        {"초보자_남.act", 103, 6},
        {"초보자_남.act", 104, 0},
        {"권성융합_여.act", 30, 3},
        {"권성융합_여.act", 31, 4},
        {"권성융합_남.act", 30, 3},
        {"권성융합_남.act", 31, 3},
        {"golem.act", 40, 9},
        {"golem.act", 42, 10},
        {"golem.act", 46, 9},
        {"golem.act", 63, 9},
        {"golem.act", 64, 0},
        {"zombie.act", 39, 14},
        {"zombie.act", 40, 0},
        {"로드나이트_남''.act", 96, 12},
        {"로드나이트_남''.act", 104, 8},
        {"로드나이트_남.act", 96, 6},
        {"로드나이트_남.act", 104, 0},
        {"로드페코_여.act", 96, 5},
        {"위저드_여.act", 40, 4},
        {"활용병.act", 48, 2},
        {"운영자2_남.act", 0, 8},
        {"kobold_archer.act", 0, 51},
        {"zovoza.act", 71, 18},
        {"Zombie.act", 0, 0},
        {"data\\sprite\\zombie.act", 0, 0},
        {"zombie.act", -1, 0},
        {"", 0, 0},
    };
    for (const MotionCountCase& c : cases) {
        EXPECT_EQ(Manager().GetMotionCount(c.actName, c.action), c.count) << c.actName << " at " << c.action;
    }
}

TEST_F(CSpriteDataInfoMgrTest, MotionCountDiffersOnlyForAStoredCount) {
    EXPECT_TRUE(Manager().IsMotionCountDifferent("zombie.act", 0, 19));
    EXPECT_FALSE(Manager().IsMotionCountDifferent("zombie.act", 0, 20));
    EXPECT_FALSE(Manager().IsMotionCountDifferent("zombie.act", 40, 7));
    EXPECT_FALSE(Manager().IsMotionCountDifferent("zombie.act", -1, 7));
    EXPECT_FALSE(Manager().IsMotionCountDifferent("nothing.act", 0, 7));
}

TEST_F(CSpriteDataInfoMgrTest, SecondBuildKeepsTheRowsAndSecondInstanceIsRefused) {
    EXPECT_TRUE(CSpriteDataInfoMgr::GetInstance()->Init());
    EXPECT_EQ(Manager().GetDelayTable().size(), 335u);
    EXPECT_EQ(Manager().GetMotionCountTable().size(), 335u);
    EXPECT_EQ(Manager().GetMotionCount("zombie.act", 39), 14);
    EXPECT_EQ(Manager().GetDelay("ghoul.act", 9), 1.0f);
    const CSpriteDataInfoMgr* first = CSpriteDataInfoMgr::GetInstance();
    EXPECT_FALSE(CSpriteDataInfoMgr::CreateInstance());
    EXPECT_EQ(CSpriteDataInfoMgr::GetInstance(), first);
    CSpriteDataInfoMgr::DestroyInstance();
    EXPECT_EQ(CSpriteDataInfoMgr::GetInstance(), nullptr);
    CSpriteDataInfoMgr::DestroyInstance();
}

}  // namespace

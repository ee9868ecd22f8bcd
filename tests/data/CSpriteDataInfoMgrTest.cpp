#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

TEST_F(CSpriteDataInfoMgrTest, SecondBuildKeepsTheRowsAndSecondInstanceIsRefused) {
    CSpriteDataInfoMgr::GetInstance()->BuildDelayTable();
    EXPECT_EQ(Manager().GetDelayTable().size(), 335u);
    EXPECT_EQ(Manager().GetDelay("ghoul.act", 9), 1.0f);
    const CSpriteDataInfoMgr* first = CSpriteDataInfoMgr::GetInstance();
    EXPECT_FALSE(CSpriteDataInfoMgr::CreateInstance());
    EXPECT_EQ(CSpriteDataInfoMgr::GetInstance(), first);
    CSpriteDataInfoMgr::DestroyInstance();
    EXPECT_EQ(CSpriteDataInfoMgr::GetInstance(), nullptr);
    CSpriteDataInfoMgr::DestroyInstance();
}

}  // namespace

/*
 * Checks the sprite data manager's two tables, delays and motion counts, which map an act file
 * name to a row indexed by action number. Each test runs against a fresh singleton that the
 * fixture creates, initialises and destroys. The tests scan whole tables for row lengths and value
 * ranges, probe chosen names at the edges of their rows, and walk written-down runs index by
 * index. A lookup that finds no stored value gives zero, which stays distinguishable because
 * stored values start at one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "data/CSpriteDataInfoMgr.h"

namespace {

// The manager as start-up leaves it: created and initialised.
class CSpriteDataInfoMgrTest : public ::testing::Test {
protected:
    // An instance left over from earlier code in the process would make CreateInstance return
    // false, so it is destroyed first. The checks are EXPECT ones because an ASSERT returns from
    // its function with an expression, which a constructor can't do.
    CSpriteDataInfoMgrTest() {
        CSpriteDataInfoMgr::DestroyInstance();
        EXPECT_TRUE(CSpriteDataInfoMgr::CreateInstance());
        EXPECT_TRUE(CSpriteDataInfoMgr::GetInstance()->Init());
    }
    ~CSpriteDataInfoMgrTest() override { CSpriteDataInfoMgr::DestroyInstance(); }

    // The pointer is not checked: after DestroyInstance it is null, and this must not be called
    // until a new instance exists.
    static const CSpriteDataInfoMgr& Manager() { return *CSpriteDataInfoMgr::GetInstance(); }
};

bool IsAscii(const std::string& text) {
    for (const char c : text) {
        // The cast matters where char is signed: a byte such as 0xB0 would be negative there and
        // never compare as 0x80 or more. An empty text passes as ASCII.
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
        // The marker may stand anywhere in the name, so rebellion_남_권총.act counts as male although
        // it does not end in _남.act. Names that hold neither marker are split by IsAscii.
        if (key.find("_남") != std::string::npos) {
            ++male;
            // Rows are whole groups of eight actions: 104 is 13 groups, and the one longer row has
            // 14, which is 112.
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
            // A floor of 1.0 keeps every stored delay apart from the 0.0 that GetDelay returns for
            // a missing one. The ceiling is reached, for instance by 그리폰가드_남.act at action 40.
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
    // Many cases sit on both sides of a boundary: 103 and 104 for a row of 104, or 8 and 9 where
    // the value changes in ghoul.act. The closing cases show that the name must match exactly, in
    // letter case, without a folder and with its extension, and that negative actions give zero.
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
        // Exact float comparison works because all expected values are multiples of 0.5, which
        // binary floats hold without rounding.
        EXPECT_EQ(Manager().GetDelay(c.actName, c.action), c.delay) << c.actName << " at " << c.action;
    }
}

// Equal table sizes plus a delay row found for each count key mean that both tables have the same
// set of keys. Row lengths must match too, so an action valid in one table is valid in the other.
TEST_F(CSpriteDataInfoMgrTest, MotionCountTableHasARowForEveryDelayRow) {
    const CSpriteDataInfoMgr::MotionCountTable& counts = Manager().GetMotionCountTable();
    EXPECT_EQ(counts.size(), 335u);
    int32_t commonRows = 0;
    // One count per group of eight actions, read as common[i / 8]: actions 8 to 15 use entry 1,
    // which is 8, and actions 96 to 103 use entry 12, which is 6.
    const std::vector<int32_t> common = {3, 8, 3, 3, 6, 5, 3, 1, 1, 1, 9, 8, 6};
    for (const auto& [key, row] : counts) {
        const auto delays = Manager().GetDelayTable().find(key);
        ASSERT_NE(delays, Manager().GetDelayTable().end()) << key;
        EXPECT_EQ(row.size(), delays->second.size()) << key;
        for (const int32_t count : row) {
            // Zero is reserved for a missing count, so no row may hold it. The upper end is met by
            // kobold_archer.act, whose action 0 has 51.
            EXPECT_GE(count, 1) << key;
            EXPECT_LE(count, 51) << key;
        }
        // The length test has to come first and keep the loop from starting: in a row of 112,
        // index 104 would read common[13], one past the last entry.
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
    // The cases for 권성융합_여.act at 30 and 31 show that a count can change inside a group of eight.
    // Those for golem.act and zombie.act touch the last index, 63 and 39, and the one after it.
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

// The stored count for action 0 is 20, so 19 differs and 20 does not. Without a stored count the
// answer is false whatever is passed: a plain comparison with GetMotionCount would set 0 against 7
// for action 40 and report a difference.
TEST_F(CSpriteDataInfoMgrTest, MotionCountDiffersOnlyForAStoredCount) {
    EXPECT_TRUE(Manager().IsMotionCountDifferent("zombie.act", 0, 19));
    EXPECT_FALSE(Manager().IsMotionCountDifferent("zombie.act", 0, 20));
    EXPECT_FALSE(Manager().IsMotionCountDifferent("zombie.act", 40, 7));
    EXPECT_FALSE(Manager().IsMotionCountDifferent("zombie.act", -1, 7));
    EXPECT_FALSE(Manager().IsMotionCountDifferent("nothing.act", 0, 7));
}

TEST_F(CSpriteDataInfoMgrTest, SecondBuildKeepsTheRowsAndSecondInstanceIsRefused) {
    // The fixture has already run Init, so this is the second build. It must succeed without
    // appending to the rows or emptying them.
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
    // Destroying with no instance must be tolerated, since the fixture destructor does it once
    // more after this test.
    CSpriteDataInfoMgr::DestroyInstance();
}

// One row of the delay table as written down for it: its length and its
// runs of equal values (first index, last index, value), in index order.
struct DelayRowCase {
    const char* key;
    int32_t length;
    std::vector<std::tuple<int32_t, int32_t, float>> runs;
};

// Every value list of the table, through one of its keys, and every ASCII
// key, checked at every index of its row and one past its end.
TEST_F(CSpriteDataInfoMgrTest, EveryDelayRowHoldsItsValuesAtEveryIndex) {
    const std::vector<DelayRowCase> rows = {
        {"검용병.act", 104, {{0, 103, 4.0f}}},
        {"rebellion_남_권총.act", 104, {{0, 103, 4.0f}}},
        {"검사_남.act", 104, {{0, 7, 4.0f}, {8, 15, 3.0f}, {16, 103, 4.0f}}},
        {"초보자_여.act", 104, {{0, 7, 4.0f}, {8, 15, 3.0f}, {16, 103, 4.0f}}},
        {"그리폰가드_남.act",
         104,
         {{0, 39, 4.0f}, {40, 49, 9.5f}, {50, 53, 4.0f}, {54, 79, 9.5f}, {80, 89, 4.0f}, {90, 93, 9.5f},
          {94, 103, 4.0f}}},
        {"레인져늑대_여.act",
         104,
         {{0, 79, 4.0f}, {80, 81, 8.5f}, {82, 85, 8.0f}, {86, 87, 8.5f}, {88, 95, 7.5f}, {96, 103, 4.0f}}},
        {"로드나이트_남''.act", 112, {{0, 111, 4.0f}}},
        {"무희_여.act", 104, {{0, 15, 4.0f}, {16, 16, 5.0f}, {17, 103, 4.0f}}},
        {"여름_남.act", 104, {{0, 9, 4.0f}, {10, 10, 5.0f}, {11, 13, 4.0f}, {14, 14, 5.0f}, {15, 103, 4.0f}}},
        {"alphoccio.act", 40, {{0, 39, 4.0f}}},
        {"celia.act", 40, {{0, 39, 4.0f}}},
        {"chen.act", 40, {{0, 39, 4.0f}}},
        {"flamel.act", 40, {{0, 39, 4.0f}}},
        {"gertie.act", 40, {{0, 39, 4.0f}}},
        {"randel.act", 40, {{0, 39, 4.0f}}},
        {"trentini.act", 40, {{0, 39, 4.0f}}},
        {"antonio.act", 40, {{0, 7, 4.0f}, {8, 15, 2.0f}, {16, 23, 1.5f}, {24, 39, 2.0f}}},
        {"bacsojin.act",
         64,
         {{0, 1, 8.0f}, {2, 5, 4.0f}, {6, 9, 8.0f}, {10, 13, 4.0f}, {14, 15, 8.0f}, {16, 31, 4.0f},
          {32, 39, 5.5f}, {40, 63, 8.0f}}},
        {"banshee.act", 40, {{0, 7, 4.0f}, {8, 15, 2.5f}, {16, 31, 3.0f}, {32, 39, 4.0f}}},
        {"bigfoot.act",
         56,
         {{0, 7, 2.0f}, {8, 15, 1.0f}, {16, 23, 3.5f}, {24, 31, 2.0f}, {32, 39, 3.5f}, {40, 47, 2.5f},
          {48, 55, 2.0f}}},
        {"deviruchi.act",
         64,
         {{0, 7, 1.5f}, {8, 23, 2.0f}, {24, 31, 1.5f}, {32, 39, 2.0f}, {40, 47, 1.5f}, {48, 63, 4.0f}}},
        {"eddga.act", 40, {{0, 7, 1.5f}, {8, 15, 2.0f}, {16, 23, 1.0f}, {24, 39, 2.0f}}},
        {"eremes.act", 40, {{0, 7, 4.0f}, {8, 15, 3.0f}, {16, 22, 2.0f}, {23, 23, 2.5f}, {24, 39, 4.0f}}},
        {"faceworm.act", 40, {{0, 15, 4.0f}, {16, 23, 2.5f}, {24, 39, 4.0f}}},
        {"faceworm_queen.act", 40, {{0, 15, 4.0f}, {16, 23, 2.5f}, {24, 39, 4.0f}}},
        {"gazeti.act", 40, {{0, 15, 3.0f}, {16, 23, 2.5f}, {24, 31, 3.0f}, {32, 39, 3.5f}}},
        {"ghoul.act", 40, {{0, 8, 2.0f}, {9, 23, 1.0f}, {24, 31, 1.5f}, {32, 39, 2.0f}}},
        {"golem.act",
         64,
         {{0, 7, 2.5f}, {8, 15, 1.0f}, {16, 23, 2.0f}, {24, 39, 1.5f}, {40, 41, 8.0f}, {42, 45, 9.0f},
          {46, 47, 8.0f}, {48, 63, 6.0f}}},
        {"harword.act", 40, {{0, 7, 4.0f}, {8, 15, 3.0f}, {16, 23, 2.0f}, {24, 39, 4.0f}}},
        {"katrinn.act", 40, {{0, 7, 4.0f}, {8, 15, 3.0f}, {16, 23, 2.0f}, {24, 39, 4.0f}}},
        {"magaleta.act", 40, {{0, 7, 4.0f}, {8, 15, 3.0f}, {16, 23, 2.0f}, {24, 39, 4.0f}}},
        {"seyren.act", 40, {{0, 7, 4.0f}, {8, 15, 3.0f}, {16, 23, 2.0f}, {24, 39, 4.0f}}},
        {"shecil.act", 40, {{0, 7, 4.0f}, {8, 15, 3.0f}, {16, 23, 2.0f}, {24, 39, 4.0f}}},
        {"horn_scaraba.act", 40, {{0, 15, 8.0f}, {16, 39, 4.0f}}},
        {"kobold_archer.act", 40, {{0, 7, 3.0f}, {8, 15, 2.5f}, {16, 23, 1.5f}, {24, 31, 2.0f}, {32, 39, 3.0f}}},
        {"marduk.act", 40, {{0, 7, 3.0f}, {8, 23, 1.5f}, {24, 39, 3.0f}}},
        {"mavka.act", 40, {{0, 7, 4.0f}, {8, 15, 3.0f}, {16, 23, 4.0f}, {24, 31, 3.0f}, {32, 39, 4.0f}}},
        {"necromancer.act", 40, {{0, 7, 2.5f}, {8, 15, 2.0f}, {16, 23, 2.5f}, {24, 31, 3.5f}, {32, 39, 4.0f}}},
        {"piamette.act", 40, {{0, 7, 4.0f}, {8, 15, 3.0f}, {16, 23, 2.0f}, {24, 31, 3.0f}, {32, 39, 3.5f}}},
        {"zovoza.act",
         72,
         {{0, 7, 4.0f}, {8, 23, 1.0f}, {24, 31, 4.0f}, {32, 39, 1.0f}, {40, 41, 4.0f}, {42, 45, 2.5f},
          {46, 55, 4.0f}, {56, 65, 2.5f}, {66, 69, 4.0f}, {70, 71, 2.5f}}},
        {"raydric_archer.act", 40, {{0, 7, 2.5f}, {8, 23, 1.5f}, {24, 31, 2.0f}, {32, 39, 3.0f}}},
        {"s_nydhog.act", 40, {{0, 7, 4.5f}, {8, 15, 4.0f}, {16, 23, 3.0f}, {24, 31, 4.0f}, {32, 39, 3.0f}}},
        {"wander_man.act", 56, {{0, 39, 4.0f}, {40, 47, 7.0f}, {48, 55, 6.5f}}},
        {"wind_ghost.act", 40, {{0, 7, 3.0f}, {8, 15, 2.5f}, {16, 31, 2.0f}, {32, 39, 4.0f}}},
        {"zombie.act", 40, {{0, 7, 2.0f}, {8, 15, 1.0f}, {16, 39, 2.0f}}},
        {"horn_scaraba2.act", 40, {{0, 7, 3.5f}, {8, 15, 3.0f}, {16, 23, 2.5f}, {24, 31, 3.0f}, {32, 39, 4.0f}}},
        {"nasarin.act", 40, {{0, 15, 4.0f}, {16, 23, 3.0f}, {24, 39, 4.0f}}},
        {"moonlight.act",
         64,
         {{0, 7, 3.0f}, {8, 15, 2.0f}, {16, 23, 1.0f}, {24, 31, 2.0f}, {32, 39, 2.5f}, {40, 63, 4.0f}}},
    };
    // Counts the listed ASCII keys, to be held against the 39 found by scanning the table itself,
    // so a key left out of the list shows up as a failure.
    size_t asciiRows = 0;
    for (const DelayRowCase& row : rows) {
        SCOPED_TRACE(row.key);
        if (IsAscii(row.key)) ++asciiRows;
        const auto stored = Manager().GetDelayTable().find(row.key);
        ASSERT_NE(stored, Manager().GetDelayTable().end());
        EXPECT_EQ(stored->second.size(), static_cast<size_t>(row.length));
        // First index not yet covered by a run. For ghoul.act it goes 0, 9, 24, 32, 40, and the
        // final 40 must equal the row length. A run that starts anywhere else means a gap or
        // overlap in the list and ends the test.
        int32_t next = 0;
        for (const auto& [first, last, value] : row.runs) {
            ASSERT_EQ(first, next);
            for (int32_t index = first; index <= last; ++index)
                EXPECT_EQ(Manager().GetDelay(row.key, index), value) << "index " << index;
            next = last + 1;
        }
        EXPECT_EQ(next, row.length);
        EXPECT_EQ(Manager().GetDelay(row.key, row.length), 0.0f);
    }
    EXPECT_EQ(asciiRows, 39u);
}

}  // namespace

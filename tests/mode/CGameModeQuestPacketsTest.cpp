/*
 * Feeds hand-built quest packets to the game mode and checks what they leave behind in the quest
 * records, the chat lines, the window messages, the notice balloon and the minimap marks. The
 * builder functions lay out the packet bytes and the fixture's Handle passes them on, except in
 * the last test, which sends them through the connection. A window's messages are compared through
 * m_windowLog after Record has named that window, so Record comes before the packet under test.
 * Tests that set up quests first clear m_lines afterwards when they compare chat text, because
 * adding a quest prints a line of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "data/CRenewQuestMgr.h"
#include "mode/CGameMode.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/controls/UITransBalloonText.h"

namespace questpacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;

// These ids are the first field of the entries in m_windowLog, so "321:..." and "322:..." in the
// expected values refer to these two windows.
constexpr int32_t kRenewQuestWnd = 321;
constexpr int32_t kDetailQuestWnd = 322;
// 2023-11-14 22:13:20 UTC.
constexpr uint32_t kEndTime = 1'700'000'000;

// One target of an add packet. The checks show where the fields end up: second becomes
// conditionFlags, and values become the minimum level, maximum level and current count. The add
// packet has no required count, so that stays 0 until another packet brings it.
struct AddTarget {
    int64_t ident;
    uint32_t second;
    uint32_t targetId;
    uint16_t values[3];
    std::string name;
};

// 0x09F9 (42-byte targets) or 0x0B0C (46-byte targets); unused target
// slots are zeros.
Bytes QuestAdd(uint16_t id, uint32_t questId, uint8_t active, uint32_t endTime, int16_t count,
               const std::vector<AddTarget>& targets) {
    // Only the id field differs between the two layouts: 0x0B0C adds four bytes for its high half,
    // which makes 46 bytes instead of 42.
    const bool wide = id == 0x0B0C;
    Pkt packet(id);
    packet.U32(questId).U8(active).U32(0).U32(endTime).U16(static_cast<uint16_t>(count));
    // Three slots are written whatever count says, so the packet has a fixed size: 17 bytes of
    // header plus 3 * 42 = 143, or 17 + 3 * 46 = 155 for the wide form. Targets beyond the third
    // are not written.
    for (size_t slot = 0; slot < 3; ++slot) {
        if (slot >= targets.size()) {
            packet.Zeros(wide ? 46 : 42);
            continue;
        }
        const AddTarget& target = targets[slot];
        // The low half goes first. 0x1'0000'0002 is sent as 2 and then 1 in the wide form; the
        // narrow form sends just the 2.
        packet.U32(static_cast<uint32_t>(target.ident));
        if (wide) packet.U32(static_cast<uint32_t>(static_cast<uint64_t>(target.ident) >> 32));
        packet.U32(target.second).U32(target.targetId);
        packet.U16(target.values[0]).U16(target.values[1]).U16(target.values[2]).Field(target.name, 24);
    }
    return packet.Bytes();
}

// Quest 7 with three targets: a monster that carries its name, the special
// target 4249 and a player job (7).
Bytes QuestSevenAdd() {
    // The ident -5 goes out as the 32-bit value 0xFFFFFFFB, so reading it back as -5 depends on
    // the receiver extending the sign. The two "ignored" names must not turn up in the record,
    // because those targets take their names from elsewhere.
    return QuestAdd(0x09F9, 7, 1, kEndTime, 3,
                    {{-5, 0x11, 1500, {1, 2, 3}, "Poring"},
                     {8, 0, 4249, {0, 0, 0}, "ignored"},
                     {9, 0, 7, {0, 0, 0}, "ignored"}});
}

// Gives the checks a std::string, so that names are compared as text.
std::string NameOf(const QuestHunt& hunt) { return hunt.monsterName; }

class QuestPacketsTest : public questpackettest::QuestPacketFixture {
protected:
    // Quests 7 (targets 1500, 4249, 7) and 8 (targets 31999, 7).
    void AddQuestsSevenAndEight() {
        Handle(QuestSevenAdd());
        // The first target's id has its top bit set in 32 bits, so it is stored as a negative
        // number. Target id 7 also occurs in quest 7, which lets the tests see whether an update
        // stays inside its own quest.
        Handle(QuestAdd(0x09F9, 8, 1, 0, 2,
                        {{0x8000'0001, 3, QuestHunt::kAnyMonster, {10, 20, 0}, "Any"}, {2, 0, 7, {0, 0, 0}, "x"}}));
    }
};

TEST_F(QuestPacketsTest, AQuestAddedBuildsItsRecordTargetsAndEndTimeAndTellsTheChat) {
    Record(kRenewQuestWnd);
    Handle(QuestSevenAdd());
    const QuestInfoEntry& quest = Quests().GetQuestInfo(7);
    EXPECT_EQ(quest.title, "Quest 7");
    EXPECT_EQ(quest.active, 1);
    EXPECT_EQ(quest.huntCount, 3);
    // 1,700,000,000 seconds is 22:13:20 in UTC. The record's fields are compared down to the
    // minute, so the 20 seconds do not appear here.
    EXPECT_EQ((std::vector<int>{quest.endYear, quest.endMonth, quest.endDay, quest.endHour, quest.endMinute}),
              (std::vector<int>{2023, 11, 14, 22, 13}));
    const QuestHunt& first = quest.hunts[0];
    EXPECT_EQ(first.huntIdent, -5);
    // 0x11 was sent as the target's second field, and the three values 1, 2, 3 follow below as
    // levels and current count. The required count is 0 because the packet carries none.
    EXPECT_EQ(first.conditionFlags, 0x11);
    EXPECT_EQ(first.monsterId, 1500);
    EXPECT_EQ((std::vector<int>{first.minLevel, first.maxLevel, first.currentCount, first.requiredCount}),
              (std::vector<int>{1, 2, 3, 0}));
    // 1500 keeps the packet's name, 4249 takes message 3558, 7 its job name.
    EXPECT_EQ(NameOf(first), "Poring");
    EXPECT_EQ(NameOf(quest.hunts[1]), "M3558");
    EXPECT_EQ(NameOf(quest.hunts[2]), "Knight");
    // Only the quest lines: the window made here may report its pictures.
    std::vector<std::string> questLines;
    std::copy_if(m_lines.begin(), m_lines.end(), std::back_inserter(questLines),
                 [](const std::string& line) { return line.ends_with("|18"); });
    EXPECT_EQ(questLines, std::vector<std::string>{"M1374|ffff|18"});
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"321:23:1:0:0:0"});
}

TEST_F(QuestPacketsTest, TheWideAddKeepsTheWholeSixtyFourBitHuntId) {
    // The high half of the id is 1, so a reader that took only 32 bits would store 2 and fail the
    // check. Target 4250 takes message 3559, the one after the message used for 4249.
    Handle(QuestAdd(0x0B0C, 7, 0, kEndTime, 1, {{0x1'0000'0002, 4, 4250, {5, 6, 7}, "x"}}));
    const QuestInfoEntry& quest = Quests().GetQuestInfo(7);
    EXPECT_EQ(quest.active, 0);
    EXPECT_EQ(quest.hunts[0].huntIdent, 0x1'0000'0002);
    EXPECT_EQ(quest.hunts[0].currentCount, 7);
    EXPECT_EQ(NameOf(quest.hunts[0]), "M3559");
}

// The second packet differs from the first in every other respect: end time 0, one target, another
// ident and name. If the handler rebuilt the record, the ident would become 77 and the year 1970;
// no chat line may appear either.
TEST_F(QuestPacketsTest, AnAddForAKnownQuestOnlyChangesItsActiveByteAndRedraws) {
    Handle(QuestSevenAdd());
    m_lines.clear();
    Record(kRenewQuestWnd);
    Handle(QuestAdd(0x09F9, 7, 0, 0, 1, {{77, 0, 1001, {9, 9, 9}, "Other"}}));
    const QuestInfoEntry& quest = Quests().GetQuestInfo(7);
    EXPECT_EQ(quest.active, 0);
    EXPECT_EQ(quest.hunts[0].huntIdent, -5);
    EXPECT_EQ(quest.endYear, 2023);
    EXPECT_TRUE(m_lines.empty());
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"321:23:1:0:0:0"});
}

// The end time 0 gives the epoch's date with hour and minute 0; the count
// byte is kept, but never more than three targets are read and a negative
// count reads none.
TEST_F(QuestPacketsTest, TargetCountsAndAZeroEndTime) {
    // The count goes out as a 16-bit word, so -1 is sent as 0xFFFF and must be read as signed to
    // mean no targets. A count of 5 is cut to the three slots that exist.
    struct Case {
        int16_t count;
        int huntsInUse;
    };
    const AddTarget target{3, 0, 1002, {0, 0, 1}, "T"};
    for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{2, 2}, Case{5, 3}}) {
        SCOPED_TRACE(c.count);
        // Quest 7 has to be forgotten between cases. An add for a quest already held changes just
        // its active byte, so the later counts would otherwise go untested.
        Quests().ClearOngoingQuests();
        Handle(QuestAdd(0x09F9, 7, 1, 0, c.count, {target, target, target}));
        const QuestInfoEntry& quest = Quests().GetQuestInfo(7);
        EXPECT_EQ(quest.HuntsInUse(), c.huntsInUse);
        // All three slots are filled in the packet, so a nonzero ident in the last one shows that
        // the handler read past the count. Only the count of 5 may reach it.
        EXPECT_EQ(quest.hunts[2].huntIdent, c.huntsInUse == 3 ? 3 : 0);
        EXPECT_EQ((std::vector<int>{quest.endYear, quest.endMonth, quest.endDay, quest.endHour, quest.endMinute}),
                  (std::vector<int>{1970, 1, 1, 0, 0}));
    }
}

TEST_F(QuestPacketsTest, ADeletedQuestLeavesTheListAndTheChatNamesIt) {
    Handle(QuestSevenAdd());
    m_lines.clear();
    Record(kRenewQuestWnd);
    Handle(Pkt(0x02B4).U32(7).Bytes());
    EXPECT_EQ(Quests().FindQuestInfo(7), nullptr);
    // A quest the manager does not hold is named by the empty title.
    Handle(Pkt(0x02B4).U32(55).Bytes());
    // The second delete finds no record, yet it still prints its line and sends the window
    // message, which is why both logs hold two entries.
    EXPECT_EQ(m_lines, (std::vector<std::string>{"Gone Quest 7|ffff|18", "Gone |ffff|18"}));
    EXPECT_EQ(m_windowLog, (std::vector<std::string>{"321:23:1:0:0:0", "321:23:1:0:0:0"}));
}

// One hunt of an ongoing list. Unlike the add packet's target it has a fourth value, the required
// count, so it takes 44 bytes in the 0x09F8 layout and 48 in 0x0AFF.
struct ListHunt {
    int64_t ident;
    uint32_t flags;
    uint32_t monsterId;
    int16_t values[4];  // minimum level, maximum level, current and required count
    std::string name;
};

struct ListQuest {
    uint32_t id;
    uint8_t active;
    int32_t endTime;
    std::vector<ListHunt> hunts;
};

// Count is passed apart from the quests so that a test can announce more entries than it writes.
// Each entry is 15 bytes followed by as many hunts as it has, with no padding to three, so a
// reader must use the hunt count to find the next quest.
Bytes QuestList(uint16_t id, int32_t count, const std::vector<ListQuest>& quests) {
    const bool wide = id == 0x0AFF;
    Pkt packet(id);
    packet.Var().U32(static_cast<uint32_t>(count));
    for (const ListQuest& quest : quests) {
        packet.U32(quest.id).U8(quest.active).U32(0).U32(static_cast<uint32_t>(quest.endTime));
        packet.U16(static_cast<uint16_t>(quest.hunts.size()));
        for (const ListHunt& hunt : quest.hunts) {
            packet.U32(static_cast<uint32_t>(hunt.ident));
            if (wide) packet.U32(static_cast<uint32_t>(static_cast<uint64_t>(hunt.ident) >> 32));
            packet.U32(hunt.flags).U32(hunt.monsterId);
            for (const int16_t value : hunt.values) packet.U16(static_cast<uint16_t>(value));
            packet.Field(hunt.name, 24);
        }
    }
    return packet.Bytes();
}

// Quest 7 is known: only its active flag changes. Quest 8 is new: its hunts
// are read; a 32-bit id with the top bit set becomes negative.
TEST_F(QuestPacketsTest, TheOngoingListAddsNewQuestsAndOnlyFlagsKnownOnes) {
    Handle(QuestSevenAdd());
    m_lines.clear();
    Record(kRenewQuestWnd);
    // Quest 7 comes first on purpose for the reader's position: although its hunt "New" is not
    // stored, its 44 bytes must still be skipped, or quest 8 would be read from the wrong offset.
    Handle(QuestList(0x09F8, 2,
                     {{7, 0, 100, {{1, 0, 1002, {0, 0, 0, 0}, "New"}}},
                      {8, 1, static_cast<int32_t>(kEndTime),
                       {{0x8000'0001, 3, QuestHunt::kAnyMonster, {10, 20, 4, 10}, "Any"},
                        {2, 0, 7, {0, 0, 0, 5}, "x"}}}}));
    const QuestInfoEntry& known = Quests().GetQuestInfo(7);
    EXPECT_EQ(known.active, 0);
    EXPECT_EQ(known.hunts[0].huntIdent, -5);
    EXPECT_EQ(known.endYear, 2023);
    const QuestInfoEntry& added = Quests().GetQuestInfo(8);
    EXPECT_EQ(added.title, "Quest 8");
    EXPECT_EQ(added.huntCount, 2);
    EXPECT_EQ((std::vector<int>{added.endYear, added.endMonth, added.endDay, added.endHour, added.endMinute}),
              (std::vector<int>{2023, 11, 14, 22, 13}));
    const QuestHunt& any = added.hunts[0];
    // 0x8000'0001 read as a signed 32-bit number is 2^31 + 1 - 2^32 = -2147483647, which is
    // -0x7FFF'FFFF.
    EXPECT_EQ(any.huntIdent, -0x7FFF'FFFF);
    EXPECT_EQ(any.conditionFlags, 3);
    EXPECT_EQ((std::vector<int>{any.minLevel, any.maxLevel, any.currentCount, any.requiredCount}),
              (std::vector<int>{10, 20, 4, 10}));
    EXPECT_EQ(NameOf(any), "Any");
    EXPECT_EQ(NameOf(added.hunts[1]), "Knight");
    EXPECT_EQ(added.hunts[1].requiredCount, 5);
    EXPECT_TRUE(m_lines.empty());  // the list itself prints nothing
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"321:23:1:0:0:0"});
}

TEST_F(QuestPacketsTest, TheWideOngoingListKeepsSixtyFourBitIdsAndANegativeEndTimeCountsAsZero) {
    Handle(QuestList(0x0AFF, 1, {{9, 1, -50, {{0x2'0000'0001, 0, 1003, {0, 0, 1, 2}, "Wide"}}}}));
    const QuestInfoEntry& quest = Quests().GetQuestInfo(9);
    EXPECT_EQ(quest.hunts[0].huntIdent, 0x2'0000'0001);
    EXPECT_EQ(NameOf(quest.hunts[0]), "Wide");
    // Fifty seconds before the epoch would be 23:59 on the last day of 1969, so the year 1970 with
    // hour and minute 0 shows that the negative time was replaced by zero.
    EXPECT_EQ((std::vector<int>{quest.endYear, quest.endHour, quest.endMinute}), (std::vector<int>{1970, 0, 0}));
}

// A count above the entries held, or an entry cut short, ends the list;
// the entries before stay.
TEST_F(QuestPacketsTest, AnOngoingListCutShortKeepsTheQuestsBeforeTheCut) {
    // The packet announces three quests and holds two. Its size is 8 + 2 * (15 + 44) = 126 bytes.
    Bytes packet = QuestList(0x09F8, 3,
                             {{11, 1, 0, {{1, 0, 1002, {0, 0, 0, 0}, "A"}}}, {12, 1, 0, {{2, 0, 1002, {0, 0, 0, 0}, "B"}}}});
    // Taking off 10 bytes leaves 116, which cuts into the name field of quest 12's only hunt.
    // Quest 11 ends at byte 67 and stays whole.
    const size_t cut = packet.size() - 10;
    packet.resize(cut);
    // The length word, low byte first, must match the shortened buffer. Otherwise the packet would
    // be dropped for its length and the reading of a broken entry would not be tested; the dropped
    // count of 0 below confirms this.
    packet[2] = static_cast<uint8_t>(cut);
    packet[3] = static_cast<uint8_t>(cut >> 8);
    Handle(packet);
    EXPECT_NE(Quests().FindQuestInfo(11), nullptr);
    EXPECT_EQ(Quests().FindQuestInfo(12), nullptr);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 0);
}

TEST_F(QuestPacketsTest, HuntingCountsMatchTargetsWithinTheirOwnQuest) {
    AddQuestsSevenAndEight();
    Record(kRenewQuestWnd);
    Record(kDetailQuestWnd);
    Pkt packet(0x08FE);
    packet.Var();
    // A record is quest id, target id, required count, current count, so 10 and 4 here are
    // expected as "4/10". Targets are found by the id sent on the wire, 4249, not by the name
    // shown for it.
    packet.U32(7).U32(4249).U16(10).U16(4);
    packet.U32(7).U32(7).U16(5).U16(5);
    packet.U32(8).U32(QuestHunt::kAnyMonster).U16(20).U16(1);
    packet.U32(8).U32(7).U16(3).U16(2);
    packet.U32(900).U32(7).U16(9).U16(9);  // a quest the manager does not know
    packet.U32(7).U32(1234).U16(1).U16(1);  // no target of that id
    Handle(packet.Bytes());
    auto counts = [](uint32_t questId, size_t index) {
        const QuestHunt& hunt = Quests().GetQuestInfo(questId).hunts[index];
        return std::to_string(hunt.currentCount) + "/" + std::to_string(hunt.requiredCount);
    };
    // No record names target 1500, so it keeps the current count 3 from the add packet and the
    // required count 0.
    EXPECT_EQ(counts(7, 0), "3/0");
    EXPECT_EQ(counts(7, 1), "4/10");
    EXPECT_EQ(counts(7, 2), "5/5");
    EXPECT_EQ(counts(8, 0), "1/20");
    EXPECT_EQ(counts(8, 1), "2/3");
    EXPECT_EQ(Quests().FindQuestInfo(900), nullptr);
    // Six records give one message per window: the windows are told once for the whole packet, not
    // for each change.
    EXPECT_EQ(m_windowLog, (std::vector<std::string>{"321:23:1:0:0:0", "322:23:0:0:0:0"}));
}

// Each inner list must hold four numbers in the order quest id, objective id, required count,
// current count, since they are read by index without a check. The objective id is sent as 64
// bits, low half first, so -5 becomes 0xFFFFFFFB and 0xFFFFFFFF.
Bytes HuntProgress(const std::vector<std::vector<int64_t>>& records) {
    Pkt packet(0x0AFE);
    packet.Var().U16(0);
    for (const std::vector<int64_t>& record : records) {
        packet.U32(static_cast<uint32_t>(record[0]));
        packet.U32(static_cast<uint32_t>(record[1])).U32(static_cast<uint32_t>(static_cast<uint64_t>(record[1]) >> 32));
        packet.U16(static_cast<uint16_t>(record[2])).U16(static_cast<uint16_t>(record[3]));
    }
    return packet.Bytes();
}

// Records (quest id, objective id, required count, current count): two of
// quest 7, one of an unknown quest, one of quest 8's "any monster" hunt.
TEST_F(QuestPacketsTest, HuntProgressUpdatesTheObjectivesAndShowsChatLinesAndOneBalloon) {
    AddQuestsSevenAndEight();
    m_lines.clear();
    Record(kDetailQuestWnd);
    // Hunts are matched here by their ident and not by monster id: -5 is Poring and 8 is target
    // 4249. The last id equals the sign-extended form that quest 8 stored from 0x8000'0001. Quest
    // 900 leaves neither a record nor a line.
    Handle(HuntProgress({{7, -5, 10, 4}, {7, 8, 3, 3}, {900, 1, 1, 1}, {8, -0x7FFF'FFFF, 10, 6}}));
    EXPECT_EQ(Quests().GetQuestInfo(7).hunts[0].currentCount, 4);
    EXPECT_EQ(Quests().GetQuestInfo(7).hunts[0].requiredCount, 10);
    EXPECT_EQ(Quests().GetQuestInfo(8).hunts[0].currentCount, 6);
    EXPECT_EQ(Quests().FindQuestInfo(900), nullptr);
    // The chat names an "any monster" hunt by its condition text; equal
    // counts still show both numbers there.
    const std::string condition = CRenewQuestMgr::MakeConditionText(3, 10, 20);
    EXPECT_EQ(m_lines, (std::vector<std::string>{"Quest 7: Poring 4/10|ffff|18", "Quest 7: M3558 3/3|ffff|18",
                                                 "Quest 8: " + condition + " 6/10|ffff|18"}));
    // The balloon differs from the chat in two ways: equal counts, such as 3 of 3, become DONE,
    // and the "any monster" hunt keeps its packet name instead of the condition text. The pointer
    // is asserted because the checks below read through it.
    UITransBalloonText* balloon = m_mode.GetNoticeBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->m_lines,
              (std::vector<std::string>{"Poring [ 4 / 10 ]", "M3558 [ DONE ]", "Any [ 6 / 10 ]"}));
    EXPECT_EQ(balloon->m_lineColors, (std::vector<uint32_t>{0x00FFFF, 0x00FFFF, 0x00FFFF}));
    // Centred 100 pixels below the middle of the 640 x 480 area of the 800 x 600 screen.
    EXPECT_EQ(balloon->m_y, 60 + 240 + 100);
    // 80 is the left margin, (800 - 640) / 2. The balloon's own width is used because it is not a
    // fixed number in this test.
    EXPECT_EQ(balloon->m_x, 80 + (640 - balloon->m_width) / 2);
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"322:23:0:0:0:0"});
}

// 0x09FA carries 32-bit objective ids: they match only a stored id whose
// high half is 0.
TEST_F(QuestPacketsTest, ShortHuntProgressMatchesOnlyIdsWithoutAHighHalf) {
    AddQuestsSevenAndEight();
    m_lines.clear();
    Pkt packet(0x09FA);
    packet.Var().U16(0);
    packet.U32(7).U32(8).U16(6).U16(2);
    // Quest 8 stored this id with its sign extended, so its high half is all ones. The 32-bit
    // value read here has a high half of 0, so the two differ and the count stays 0 with no chat
    // line.
    packet.U32(8).U32(0x8000'0001).U16(10).U16(9);
    Handle(packet.Bytes());
    EXPECT_EQ(Quests().GetQuestInfo(7).hunts[1].currentCount, 2);
    EXPECT_EQ(Quests().GetQuestInfo(8).hunts[0].currentCount, 0);
    EXPECT_EQ(m_lines, std::vector<std::string>{"Quest 7: M3558 2/6|ffff|18"});
}

TEST_F(QuestPacketsTest, HuntProgressWithoutAMatchShowsNoBalloon) {
    Handle(QuestSevenAdd());
    m_lines.clear();
    // The quest is known but has no objective 12345, so this covers a failed match inside a held
    // quest, apart from the unknown quest tested above.
    Handle(HuntProgress({{7, 12345, 1, 1}}));
    EXPECT_EQ(m_mode.GetNoticeBalloon(), nullptr);
    EXPECT_TRUE(m_lines.empty());
}

// A mark with icon 0 is kept but not shown; kind 9999 drops the position;
// each mark re-sends every shown mark in NPC id order.
TEST_F(QuestPacketsTest, QuestMarksReachTheMiniMapInNpcIdOrder) {
    Record(kMiniMapWnd);
    // The fields after the NPC id are x, y, kind and icon. This mark has icon 0, so no message may
    // reach the minimap, although the last check finds it stored under 50.
    Handle(Pkt(0x0446).U32(50).U16(10).U16(11).U16(1).U16(0).Bytes());
    EXPECT_TRUE(m_windowLog.empty());
    Handle(Pkt(0x0446).U32(20).U16(5).U16(6).U16(9999).U16(3).Bytes());
    Handle(Pkt(0x0446).U32(60).U16(7).U16(8).U16(2).U16(4).Bytes());
    // The second packet sends NPC 20 alone, with -1:-1 in place of its position 5, 6. The third
    // sends 20 again and then 60, while 50 stays out because of its icon.
    EXPECT_EQ(m_windowLog, (std::vector<std::string>{"273:470:9999:3:-1:-1", "273:470:9999:3:-1:-1",
                                                     "273:470:2:4:7:8"}));
    EXPECT_EQ(m_mode.m_questNpcMarks.at(50).kind, 1);
}

// Packets shorter than their layout, or whose length word lies, are
// dropped and counted; nothing changes.
TEST_F(QuestPacketsTest, DamagedQuestPacketsAreDroppedAndChangeNothing) {
    Handle(QuestSevenAdd());
    m_lines.clear();
    Bytes lyingList = QuestList(0x09F8, 1, {{21, 1, 0, {}}});
    // The list is 23 bytes long but now claims 100, more than was received.
    lyingList[2] = 100;
    Bytes lyingProgress = HuntProgress({{7, -5, 10, 9}});
    // A length of 4 is less than the 6 bytes that come before the first record, so this covers a
    // claim that is too small.
    lyingProgress[2] = 4;
    // The cases without a lying length pass a size one byte below the smallest the layout allows:
    // 142 of 143 for the add, 5 of 6 for the delete, 7 of 8 for the list. This pins the exact
    // limit of each length check.
    const struct {
        const char* name;
        Bytes packet;
        int32_t length;
    } cases[] = {
        {"add", QuestAdd(0x09F9, 20, 1, 0, 0, {}), 142},
        {"wide add", QuestAdd(0x0B0C, 20, 1, 0, 0, {}), 154},
        {"delete", Pkt(0x02B4).U32(7).Bytes(), 5},
        {"list with a lying length", lyingList, static_cast<int32_t>(lyingList.size())},
        {"wide list", QuestList(0x0AFF, 0, {}), 7},
        {"hunting counts", Pkt(0x08FE).Var().Bytes(), 3},
        {"hunt progress", HuntProgress({}), 5},
        {"hunt progress with a lying length", lyingProgress, static_cast<int32_t>(lyingProgress.size())},
        {"quest mark", Pkt(0x0446).U32(1).U16(1).U16(1).U16(1).U16(1).Bytes(), 13},
    };
    int32_t dropped = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Handle(c.packet, c.length);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), ++dropped);
    }
    // One quest left means that neither 20 nor 21 was added and that the short delete did not
    // remove 7. The count of 3 below shows that the progress record's 9 was not applied.
    EXPECT_EQ(Quests().GetOngoingList().size(), 1u);
    EXPECT_EQ(Quests().GetQuestInfo(7).hunts[0].currentCount, 3);
    EXPECT_TRUE(m_mode.m_questNpcMarks.empty());
    EXPECT_TRUE(m_lines.empty());
}

// The bytes as the server sends them, through the connection and the
// game mode's dispatch.
TEST_F(QuestPacketsTest, QuestPacketsFromTheConnectionReachTheQuestManager) {
    // The list has to come first in the stream, because hunting counts for a quest that is not yet
    // held are ignored.
    Bytes stream = QuestList(0x09F8, 1, {{7, 1, 0, {{1, 0, 1002, {0, 0, 0, 3}, "Slime"}}}});
    Pkt counts(0x08FE);
    counts.Var().U32(7).U32(1002).U16(3).U16(1);
    const Bytes countBytes = counts.Bytes();
    // Both packets are delivered as one block, so the dispatch must use the first packet's length
    // to find where the second begins.
    stream.insert(stream.end(), countBytes.begin(), countBytes.end());
    m_server.Peer().Deliver(stream);
    m_mode.DispatchPackets();
    const QuestInfoEntry& quest = Quests().GetQuestInfo(7);
    EXPECT_EQ(quest.title, "Quest 7");
    EXPECT_EQ(NameOf(quest.hunts[0]), "Slime");
    // The list set this count to 0 and the second packet raised it to 1, so the value proves that
    // both packets were handled in order.
    EXPECT_EQ(quest.hunts[0].currentCount, 1);
    EXPECT_EQ(quest.hunts[0].requiredCount, 3);
}

}  // namespace questpacketstest

/*
 * Drives a DemoPlayerGame directly, without sockets: each test hands it request packets and checks
 * the packets it sends back, and at times the character sheet behind them. Enter has to come first
 * in a test, since it loads the player's map; Request then passes one packet and collects its
 * replies in the order sent. Find and StatusValue pick packets out of those replies by the 16-bit
 * id at their start. The game reads its time from m_now, so cooldowns and regeneration move on
 * only when a test advances that field.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DemoPacketFields.h"
#include "platform/ByteStream.h"
#include "server/DemoPlayerGame.h"

namespace {

constexpr uint32_t kPlayer = 2000001;
constexpr uint32_t kSlime = 120001;

using Packet = std::vector<uint8_t>;

class DemoPlayerGameTest : public ::testing::Test {
protected:
    std::vector<Packet> Enter() {
        std::vector<Packet> sent;
        // The callback writes to a local by reference, so it collects just what is sent before
        // OnMapLoaded returns.
        m_game.OnMapLoaded(kPlayer, [&sent](const Packet& packet) { sent.push_back(packet); });
        return sent;
    }

    std::vector<Packet> Request(const Packet& packet) {
        std::vector<Packet> sent;
        m_game.OnRequest(kPlayer, packet, [&sent](const Packet& reply) { sent.push_back(reply); });
        return sent;
    }

    static Packet RaiseStat(uint16_t type) {
        platform::ByteWriter writer;
        writer.U16(0x00BB);
        writer.U16(type);
        writer.U8(1);
        return std::move(writer.Bytes());
    }

    // The word before the skill is 1 in every request, also for the vending skill that the map
    // entry lists at level 3; that test still expects the shop size of level 3.
    static Packet UseSkill(uint16_t skill, uint32_t target) {
        platform::ByteWriter writer;
        writer.U16(0x0438);
        writer.U16(1);
        writer.U16(skill);
        writer.U32(target);
        return std::move(writer.Bytes());
    }

    // The value of the 0x00B0 status packet of `type` among `packets`; -1 when none.
    static int64_t StatusValue(const std::vector<Packet>& packets, uint16_t type) {
        // The first match wins, so a later packet of the same type goes unseen. The value passes
        // through a signed 32-bit type, which keeps negative values negative.
        for (const Packet& packet : packets)
            if (DemoPacketU16(packet, 0) == 0x00B0 && DemoPacketU16(packet, 2) == type)
                return static_cast<int32_t>(DemoPacketU32(packet, 4));
        return -1;
    }

    // The pointer leads into `packets`, so the caller must keep that vector in a named variable; a
    // result found in a temporary would dangle after the statement.
    static const Packet* Find(const std::vector<Packet>& packets, uint16_t id) {
        for (const Packet& packet : packets)
            if (DemoPacketU16(packet, 0) == id) return &packet;
        return nullptr;
    }

    uint32_t m_now = 10000;
    // The clock captures `this` and reads m_now anew at each call, so adding to m_now in the
    // middle of a test is seen by the next request.
    demo_server::DemoPlayerGame m_game{[this] { return m_now; }};
};

TEST_F(DemoPlayerGameTest, MapEntrySendsStatusSkillsAndShortcutBar) {
    const std::vector<Packet> sent = Enter();
    EXPECT_EQ(StatusValue(sent, 5), 300);
    EXPECT_EQ(StatusValue(sent, 6), 420);
    EXPECT_EQ(StatusValue(sent, 24), 1200);

    const Packet* block = Find(sent, 0x00BD);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->size(), 44u);
    EXPECT_EQ(DemoPacketU16(*block, 2), 48);  // status points
    // Each stat is followed by its raise cost, from offset 4 on, so the fourth pair starts at 4 +
    // 3 x 2 = 10.
    EXPECT_EQ(block->at(10), 9);    // the fourth stat
    EXPECT_EQ(block->at(11), 2);    // its raise cost

    const Packet* skills = Find(sent, 0x010F);
    ASSERT_NE(skills, nullptr);
    // A head of 4 bytes and three records of 37, 115 bytes in all. Within a record the skill id is
    // at 0, the target kind at 2, the level at 6 and the raise flag at 36; the records start at 4,
    // 41 and 78.
    ASSERT_EQ(skills->size(), 4u + 3 * 37);
    EXPECT_EQ(DemoPacketU16(*skills, 2), skills->size());
    EXPECT_EQ(DemoPacketU16(*skills, 4), 28);       // the heal
    EXPECT_EQ(DemoPacketU32(*skills, 6), 4u);       // on the caster
    EXPECT_EQ(DemoPacketU16(*skills, 4 + 37), 19);  // the bolt
    EXPECT_EQ(skills->at(4 + 36), 1);     // the heal can be raised
    EXPECT_EQ(DemoPacketU16(*skills, 4 + 2 * 37), 35);      // the vending skill
    EXPECT_EQ(DemoPacketU32(*skills, 4 + 2 * 37 + 2), 4u);  // on the caster
    EXPECT_EQ(DemoPacketU16(*skills, 4 + 2 * 37 + 6), 3);   // at level 3

    const Packet* bar = Find(sent, 0x0B20);
    ASSERT_NE(bar, nullptr);
    // 5 bytes of head and 38 slots of 7 bytes: 5 + 266 = 271. A slot holds a kind byte, a 32-bit
    // id and a 16-bit level, so slot 1 starts at 12 with its id at 13 and its level at 17.
    ASSERT_EQ(bar->size(), 271u);
    // Slot 1 of the first bank holds the bolt at level 1.
    EXPECT_EQ(bar->at(5 + 7), 1);
    EXPECT_EQ(DemoPacketU32(*bar, 5 + 7 + 1), 19u);
    EXPECT_EQ(DemoPacketU16(*bar, 5 + 7 + 5), 1);
    // Slot 2 the vending skill at level 3.
    EXPECT_EQ(bar->at(5 + 2 * 7), 1);
    EXPECT_EQ(DemoPacketU32(*bar, 5 + 2 * 7 + 1), 35u);
    EXPECT_EQ(DemoPacketU16(*bar, 5 + 2 * 7 + 5), 3);
}

TEST_F(DemoPlayerGameTest, StatRaiseSpendsItsCostAndAnswers) {
    Enter();
    const std::vector<Packet> sent = Request(RaiseStat(16));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(DemoPacketU16(sent[0], 0), 0x00BC);
    EXPECT_EQ(DemoPacketU16(sent[0], 2), 16);
    EXPECT_EQ(sent[0][4], 1);   // success
    EXPECT_EQ(sent[0][5], 10);  // 9 -> 10
    // Status 9 carries the points left: 48 at entry less the 2 this raise cost.
    EXPECT_EQ(StatusValue(sent, 9), 46);
    // Raising 10 -> 11 costs 2, raising 11 -> 12 costs 3.
    EXPECT_EQ(DemoPacketU16(sent[2], 0), 0x00BE);
    EXPECT_EQ(DemoPacketU16(sent[2], 2), 35);
    EXPECT_EQ(sent[2][4], 2);
    EXPECT_EQ(demo_server::StatRaiseCost(11), 3);
}

TEST_F(DemoPlayerGameTest, StatRaiseWithoutPointsIsRefused) {
    Enter();
    // 48 points: 5 -> 11 costs 6 x 2, 11 -> 21 costs 10 x 3, 21 -> 22 costs 4;
    // the 2 points left do not pay the next 4.
    std::vector<Packet> sent;
    // Only the reply to the last raise is kept. 6 + 10 + 1 = 17 raises succeed and spend 46
    // points; the other 23 are refused, so the fortieth shows the steady refusal.
    for (int raise = 0; raise < 40; ++raise) sent = Request(RaiseStat(13));
    // A refusal is the answer packet alone, with its success byte 0 and the unchanged stat value;
    // no points or cost packet follows.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][4], 0);
    EXPECT_EQ(sent[0][5], 22);
    EXPECT_EQ(m_game.Sheet(kPlayer)->statusPoints, 2);
}

TEST_F(DemoPlayerGameTest, HealOnSelfRestoresHpAndStartsItsCooldown) {
    Enter();
    const std::vector<Packet> sent = Request(UseSkill(28, kSlime));
    EXPECT_EQ(StatusValue(sent, 7), 80 - 13);
    // The 300 HP of the map entry and the 60 healed.
    EXPECT_EQ(StatusValue(sent, 5), 360);
    const Packet* used = Find(sent, 0x011A);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(DemoPacketU16(*used, 4), 60);
    EXPECT_EQ(DemoPacketU32(*used, 6), kPlayer);  // the heal takes the caster, whatever the request names
    const Packet* cooldown = Find(sent, 0x043D);
    ASSERT_NE(cooldown, nullptr);
    EXPECT_EQ(DemoPacketU16(*cooldown, 2), 28);
    EXPECT_EQ(DemoPacketU32(*cooldown, 4), 4000u);

    // One millisecond short of the 4000 ms cooldown. The early request must not restart it either,
    // or the request made 1 ms later would fail as well.
    m_now += 3999;
    const std::vector<Packet> early = Request(UseSkill(28, kPlayer));
    EXPECT_EQ(Find(early, 0x011A), nullptr);
    EXPECT_EQ(Find(early, 0x043D), nullptr);
    m_now += 1;
    const std::vector<Packet> later = Request(UseSkill(28, kPlayer));
    EXPECT_NE(Find(later, 0x043D), nullptr);
}

TEST_F(DemoPlayerGameTest, BoltHitsAMonsterButNeverTheCaster) {
    Enter();
    // A bolt aimed at the caster is dropped without any reply, unlike a skill that lacks SP, which
    // gets a failure packet.
    EXPECT_TRUE(Request(UseSkill(19, kPlayer)).empty());
    const std::vector<Packet> sent = Request(UseSkill(19, kSlime));
    const Packet* hit = Find(sent, 0x01DE);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(DemoPacketU32(*hit, 4), kPlayer);
    EXPECT_EQ(DemoPacketU32(*hit, 8), kSlime);
    EXPECT_EQ(static_cast<int32_t>(DemoPacketU32(*hit, 24)), 45);
}

TEST_F(DemoPlayerGameTest, SkillWithoutEnoughSpFailsWithTheSpCause) {
    Enter();
    // Sheet gives access to the live sheet, so this write sets up the next request: 12 SP is one
    // less than the cost.
    m_game.Sheet(kPlayer)->sp = 12;  // the heal costs 13
    const std::vector<Packet> sent = Request(UseSkill(28, kPlayer));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(DemoPacketU16(sent[0], 0), 0x0110);
    EXPECT_EQ(DemoPacketU16(sent[0], 2), 28);
    EXPECT_EQ(sent[0][12], 0);  // failed
    EXPECT_EQ(sent[0][13], 1);  // for want of SP
    EXPECT_EQ(m_game.Sheet(kPlayer)->sp, 12);
}

// The vending skill at level 3 asks for a shop of 5 items; its 20 SP are
// spent only when the shop may be set up, and a refusal (or no one to ask)
// fails the skill.
TEST_F(DemoPlayerGameTest, VendingSkillAsksForAShopAndSpendsSpOnlyWhenAllowed) {
    Enter();
    struct Case {
        const char* what;
        bool handled;
        bool allowed;
    };
    // The three cases share one game, so each pass has to set the SP and the handler again; the
    // allowed case leaves only 60 SP behind.
    for (const Case& each : {Case{"allowed", true, true}, Case{"refused", true, false},
                             Case{"no handler", false, false}}) {
        SCOPED_TRACE(each.what);
        m_game.Sheet(kPlayer)->sp = 80;
        std::vector<int16_t> asked;
        if (each.handled) {
            // The handler holds references to locals of this pass. The next pass replaces it
            // before sending a request, and the last case sets it to null, so none outlives what
            // it refers to.
            m_game.SetShopSkillHandler([&](uint32_t caster, int16_t shopSize, const auto& reply) {
                EXPECT_EQ(caster, kPlayer);
                asked.push_back(shopSize);
                // The id 0x012D is written low byte first. The reply lands among the packets of
                // the request, and the returned bool tells the game whether the shop may be set
                // up.
                if (each.allowed) reply(Packet{0x2D, 0x01, static_cast<uint8_t>(shopSize), 0});
                return each.allowed;
            });
        } else {
            m_game.SetShopSkillHandler(nullptr);
        }
        // The target of the request does not matter: the skill takes the caster.
        const std::vector<Packet> sent = Request(UseSkill(35, kSlime));
        EXPECT_EQ(asked, each.handled ? std::vector<int16_t>{5} : std::vector<int16_t>{});
        if (each.allowed) {
            EXPECT_NE(Find(sent, 0x012D), nullptr);
            EXPECT_EQ(StatusValue(sent, 7), 60);
            EXPECT_EQ(Find(sent, 0x0110), nullptr);
        } else {
            const Packet* failed = Find(sent, 0x0110);
            ASSERT_NE(failed, nullptr);
            EXPECT_EQ(DemoPacketU16(*failed, 2), 35);
            EXPECT_EQ(failed->at(12), 0);  // failed
            // The -1 means that no SP status was sent at all, so a refused skill does not even
            // report an unchanged value.
            EXPECT_EQ(StatusValue(sent, 7), -1);
            EXPECT_EQ(m_game.Sheet(kPlayer)->sp, 80);
        }
    }
}

TEST_F(DemoPlayerGameTest, AnyRequestBringsBackHpAndSpOverTime) {
    Enter();
    Request(UseSkill(19, kSlime));  // SP 80 -> 68
    // Two whole periods and 100 ms more, so that the remainder can be checked below.
    m_now += 2 * demo_server::kRegenPeriodMs + 100;
    platform::ByteWriter keepAlive;
    keepAlive.U16(0x0360);
    keepAlive.U32(m_now);
    const std::vector<Packet> sent = Request(keepAlive.Bytes());
    EXPECT_EQ(StatusValue(sent, 5), 300 + 2 * demo_server::kRegenHp);
    EXPECT_EQ(StatusValue(sent, 7), 68 + 2 * demo_server::kRegenSp);
    // The 100 ms left over count towards the next period.
    m_now += demo_server::kRegenPeriodMs - 100;
    // Since the last request only a period less 100 ms has passed. A third gain appears only if
    // the earlier 100 ms were carried over instead of dropped when the HP and SP were brought up
    // to date.
    const std::vector<Packet> next = Request(keepAlive.Bytes());
    EXPECT_EQ(StatusValue(next, 7), 68 + 3 * demo_server::kRegenSp);
}

TEST_F(DemoPlayerGameTest, StoredShortcutComesBackAtTheNextEntry) {
    Enter();
    platform::ByteWriter change;
    change.U16(0x0B21);
    change.U16(0);  // bank
    change.U16(4);  // slot
    change.U8(1);   // a skill
    change.U32(28);
    change.U16(1);
    EXPECT_TRUE(Request(change.Bytes()).empty());
    // The same game is entered a second time, so the bar must come from what it stored; the change
    // itself got no reply.
    const std::vector<Packet> again = Enter();
    const Packet* bar = Find(again, 0x0B20);
    ASSERT_NE(bar, nullptr);
    // Slot 4 starts at 5 + 4 x 7 = 33, with its id at 34.
    EXPECT_EQ(bar->at(5 + 4 * 7), 1);
    EXPECT_EQ(DemoPacketU32(*bar, 5 + 4 * 7 + 1), 28u);
}

}  // namespace

/*
 * Checks the client state's smaller helpers: the server clock, latency and interval timing, map
 * property queries, small id lists, text tests and the encoders for members, items and skills.
 * Time comes from a manual clock, so it moves when a test advances it and timing results are
 * exact. The timing, map and list helpers work on the shared client state, which is reset around
 * each test, while the text helpers and encoders are static and work on their arguments. Encoder
 * results are compared with bytes built by hand or read back field by field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CMapPropertyMgr.h"
#include "framework/CLanguage.h"
#include "platform/ByteStream.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

class CClientStateUtilitiesTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the reset already sees the
    // manual clock. The destructor body likewise runs while the clock is still installed.
    CClientStateUtilitiesTest() { ResetClientStateForTests(); }
    ~CClientStateUtilitiesTest() override {
        ResetClientStateForTests();
        // The property manager is a singleton that a test may create; destroying it here keeps its
        // properties out of the next test.
        CMapPropertyMgr::DestroyInstance();
    }

    CClientState& State() { return GetClientState(); }

    // The second number is the starting millisecond tick, which the server clock reads until a
    // server time is set. The clock is declared before the services that point to it, so it is
    // destroyed after them.
    testkit::ManualClock m_clock{10'000'000, 1'000'000};
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock}};
};

TEST_F(CClientStateUtilitiesTest, ServerClockReadsTheTickLess72) {
    EXPECT_EQ(State().GetServerTime(), 1'000'000u - 72u);
    State().SetServerTime(100000);
    EXPECT_EQ(State().GetServerTime(), 100000u - 72u);
    // The server time set above keeps running with the local tick: 100000 + 500 - 72 = 100428.
    m_clock.AdvanceMilliseconds(500);
    EXPECT_EQ(State().GetServerTime(), 100500u - 72u);
    // A tick before the clock's start wraps like the 32-bit clock does.
    State().SetServerTime(2'000'000);
    EXPECT_EQ(State().GetServerTime(), 2'000'000u - 72u);
}

TEST_F(CClientStateUtilitiesTest, ClockFollowsAServerAheadAtOnceAndALaggingOneAfterFourReadings) {
    State().SetServerTime(100000);
    // The local reading is 100000; a tick 200 ms behind it counts as lag.
    for (int reading = 1; reading <= 3; ++reading) {
        // Adding 72 undoes the offset in GetServerTime, so the tick passed in is 100000 - 200 =
        // 99800. Three such readings raise the count and leave the clock alone.
        State().AdjustServerTime(State().GetServerTime() + 72 - 200);
        EXPECT_EQ(State().m_serverTimeLagCount, reading);
        EXPECT_EQ(State().GetServerTime(), 100000u - 72u);
    }
    // The fourth lagging reading moves the clock back by a fixed 144 ms, to 99856, and not all the
    // way to 99800. The count starts again from zero.
    State().AdjustServerTime(99800);
    EXPECT_EQ(State().m_serverTimeLagCount, 0);
    EXPECT_EQ(State().GetServerTime(), 100000u - 144u - 72u);
    State().AdjustServerTime(99856 - 200);
    EXPECT_EQ(State().m_serverTimeLagCount, 1);

    // A tick within 144 ms resets the count; a tick ahead moves the clock to it.
    State().AdjustServerTime(99856 - 100);
    EXPECT_EQ(State().m_serverTimeLagCount, 0);
    // Raises the count to 1 first, so that the reset by the tick ahead can be seen.
    State().AdjustServerTime(99856 - 200);
    State().AdjustServerTime(120000);
    EXPECT_EQ(State().m_serverTimeLagCount, 0);
    EXPECT_EQ(State().GetServerTime(), 120000u - 72u);
}

TEST_F(CClientStateUtilitiesTest, LatencyAverageKeepsTheLastThreeSamples) {
    const uint32_t samples[] = {100, 200, 300, 400};
    // The average covers the samples held so far: 100, then 300 / 2 = 150, then 600 / 3 = 200. The
    // fourth sample pushes out the first, giving (200 + 300 + 400) / 3 = 300.
    const uint32_t averages[] = {100, 150, 200, 300};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(State().AddLatencySample(samples[i]), averages[i]);
    EXPECT_EQ(State().m_latencyAverage, 300u);
    EXPECT_EQ(State().m_latencySamples, (std::list<uint32_t>{200, 300, 400}));
}

TEST_F(CClientStateUtilitiesTest, IntervalElapsesOnceEveryFiveSeconds) {
    // Exactly 5000 ms ago, which already counts as elapsed.
    State().m_lastIntervalTime = m_clock.TimeGetTime() - 5000;
    EXPECT_TRUE(State().IsIntervalElapsed());
    // The true result above restarted the interval at the current tick. The false result here does
    // not, so one more millisecond completes the 5000.
    m_clock.AdvanceMilliseconds(4999);
    EXPECT_FALSE(State().IsIntervalElapsed());
    m_clock.AdvanceMilliseconds(1);
    EXPECT_TRUE(State().IsIntervalElapsed());
}

TEST_F(CClientStateUtilitiesTest, IntervalIsMeasuredAcrossTheClocksWrap) {
    // The tick starts 1001 ms before it wraps to zero. The start plus 5000 wraps to 3999, so
    // comparing the current tick with that end would report an elapsed interval after only 100 ms;
    // the elapsed time has to come from an unsigned difference.
    testkit::ManualClock wrappingClock(10'000'000, 0xFFFFFFFFu - 1000);
    // Puts this clock in place of the fixture's until the test ends.
    testkit::ScopedServices scoped(platform::Services{.clock = &wrappingClock});
    State().m_lastIntervalTime = wrappingClock.TimeGetTime();
    wrappingClock.AdvanceMilliseconds(100);  // the interval's end lies past the wrap
    EXPECT_FALSE(State().IsIntervalElapsed());
    wrappingClock.AdvanceMilliseconds(2000);  // now past the wrap as well
    EXPECT_FALSE(State().IsIntervalElapsed());
    // 100 + 2000 + 2900 = 5000 ms since the start. The second call at the same tick is false
    // because the first one restarted the interval.
    wrappingClock.AdvanceMilliseconds(2900);
    EXPECT_TRUE(State().IsIntervalElapsed());
    EXPECT_FALSE(State().IsIntervalElapsed());
}

TEST_F(CClientStateUtilitiesTest, MapPropertyQueriesReadTheCurrentMap) {
    // Without a property manager the query answers 0 instead of failing.
    EXPECT_EQ(State().QueryMapProperty15(), 0);
    ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
    CMapPropertyMgr& properties = *CMapPropertyMgr::GetInstance();
    State().m_curMapId = 12;
    const int32_t numbers[] = {7, 8, 9, 15, 16, 17, 18, 19};
    // Each value is 100 plus its property number, so a query that read the wrong property would
    // show it: property 8 must come back as 108.
    for (const int32_t number : numbers) properties.SetProperty(12, number, 100 + number);
    properties.SetProperty(13, 8, 1);

    EXPECT_EQ(State().QueryMapProperty7(), 107);
    EXPECT_EQ(State().QueryMapProperty8(), 108);
    EXPECT_EQ(State().QueryMapProperty9(), 109);
    EXPECT_EQ(State().QueryMapProperty15(), 115);
    EXPECT_EQ(State().QueryMapProperty16(), 116);
    EXPECT_EQ(State().QueryMapProperty17(), 117);
    EXPECT_EQ(State().QueryMapProperty18(), 118);
    // This query reads property 19.
    EXPECT_EQ(State().QueryCurMapProperty(), 119);
    // Queries look up the current map at each call, so changing the id is enough. Map 13 has just
    // property 8, and a property that was not set reads as 0.
    State().m_curMapId = 13;
    EXPECT_EQ(State().QueryMapProperty8(), 1);
    EXPECT_EQ(State().QueryMapProperty7(), 0);
}

TEST_F(CClientStateUtilitiesTest, ActorValuesKeepOnePairPerActor) {
    // An actor without a stored value reads as -1.
    EXPECT_EQ(State().GetActorValue(5), -1);
    State().SetActorValue(5, 100);
    State().SetActorValue(6, 7);
    // Replaces the value of actor 5 in place of adding a second pair, so the list stays at two.
    State().SetActorValue(5, 200);
    EXPECT_EQ(State().m_actorValueList.size(), 2u);
    EXPECT_EQ(State().GetActorValue(5), 200);
    EXPECT_EQ(State().GetActorValue(6), 7);
}

TEST_F(CClientStateUtilitiesTest, BodyOverrideOfTheHighestSetKindWins) {
    State().ResetBodyOverrides(true, true, true);
    // With all three kinds reset there is no override, which reads as -1.
    EXPECT_EQ(State().GetBodyOverride(), -1);
    State().SetBodyOverride(4001, 0);
    EXPECT_EQ(State().GetBodyOverride(), 4001);
    State().SetBodyOverride(4002, 1);
    EXPECT_EQ(State().GetBodyOverride(), 4002);
    // Kinds run from 0 to 2; a value for kind 3 is ignored.
    State().SetBodyOverride(4003, 3);
    EXPECT_EQ(State().GetBodyOverride(), 4002);
    State().SetBodyOverride(4004, 2);
    EXPECT_EQ(State().GetBodyOverride(), 4004);
    // Storing -1 clears that kind, and the next lower one that is set, kind 1 with 4002, shows
    // again.
    State().SetBodyOverride(-1, 2);
    EXPECT_EQ(State().GetBodyOverride(), 4002);
}

TEST_F(CClientStateUtilitiesTest, IdListsAndSmallState) {
    State().AddGameModeId(3);
    State().AddGameModeId(4);
    State().AddGameModeId(3);
    // Game mode ids may repeat, and removing one takes out its first occurrence: 3, 4, 3 becomes
    // 4, 3. The id is still found until its second copy is removed.
    State().RemoveGameModeId(3);
    EXPECT_EQ(State().m_gameModeIdList, (std::list<int32_t>{4, 3}));
    EXPECT_TRUE(State().HasGameModeId(3));
    State().RemoveGameModeId(3);
    EXPECT_FALSE(State().HasGameModeId(3));
    State().ClearGameModeIds();
    EXPECT_FALSE(State().HasGameModeId(4));

    State().AddPendingNameRequest(9);
    // Unlike game mode ids, a pending name request is kept once per id.
    State().AddPendingNameRequest(9);
    EXPECT_EQ(State().m_pendingNameRequestIds.size(), 1u);

    State().SetEnterPosition(10, 20, 3);
    EXPECT_EQ(State().m_enterPosX, 10);
    EXPECT_EQ(State().m_enterPosY, 20);
    EXPECT_EQ(State().m_enterDir, 3);

    int32_t word = 0x101;
    // The word is changed in place and the same pointer is returned: 0x101 with bit 0x40 set is
    // 0x141.
    EXPECT_EQ(CClientState::SetBit40(&word), &word);
    EXPECT_EQ(word, 0x141);
    EXPECT_EQ(CClientState::ClearBit40(&word), &word);
    EXPECT_EQ(word, 0x101);
    EXPECT_FALSE(CClientState::AlwaysFalse(1));
}

// The display code of a number, written back in plain digits.
std::string DecodeNumberCode(const std::string& code) {
    // A lone 0 encodes to an empty string, so the symbol for zero has to be taken from a longer
    // number. 1000 is shown in the form 1-000, whose third character is the first zero.
    const std::string zero = CClientState::MakeNumberCode(1000).substr(2, 1);
    std::string plain;
    for (const char c : code) {
        if (c == '-') {
            plain += '-';
            continue;
        }
        // Finds the digit by encoding each candidate and comparing symbols, so the test does not
        // have to repeat the substitution table. A character with no match adds nothing, which
        // leaves the result too short.
        for (char digit = '0'; digit <= '9'; ++digit) {
            const uint32_t number = static_cast<uint32_t>(digit - '0');
            const std::string shown = number == 0 ? zero : CClientState::MakeNumberCode(number);
            if (shown[0] == c) plain += digit;
        }
    }
    return plain;
}

TEST_F(CClientStateUtilitiesTest, NumberCodeDropsLeadingZerosAndMarksTheLastThreeDigits) {
    EXPECT_EQ(CClientState::MakeNumberCode(0), "");
    struct Case {
        uint32_t number;
        const char* plain;
    };
    // The dash stands before the last three digits and is not repeated further left, so 4294967295
    // has just one. Numbers of up to three digits have none.
    const Case cases[] = {{5, "5"},        {123, "123"}, {1234, "1-234"},
                          {1000, "1-000"}, {100, "100"}, {4294967295u, "4294967-295"}};
    for (const Case& c : cases) {
        const std::string code = CClientState::MakeNumberCode(c.number);
        EXPECT_EQ(code.size(), std::strlen(c.plain)) << c.number;
        EXPECT_EQ(DecodeNumberCode(code), c.plain) << c.number;
    }
    // The substitution is one-to-one over the ten digits.
    std::string shown;
    for (uint32_t digit = 1; digit <= 9; ++digit) shown += CClientState::MakeNumberCode(digit);
    shown += CClientState::MakeNumberCode(1000).substr(2, 1);
    // The symbols are themselves the characters 0 to 9 in another order, so each must occur
    // exactly once among the ten.
    for (char digit = '0'; digit <= '9'; ++digit) EXPECT_EQ(std::count(shown.begin(), shown.end(), digit), 1);
}

TEST_F(CClientStateUtilitiesTest, NumberTextSqueezesOutCommasInPlace) {
    // The text is a writable array because the check edits it: digits close up over each comma,
    // and the places freed at the end become blanks, so the length stays the same.
    char thousand[] = "1,000";
    EXPECT_TRUE(CClientState::IsNumberText(thousand));
    EXPECT_STREQ(thousand, "1000 ");
    char two[] = "1,,2";
    EXPECT_TRUE(CClientState::IsNumberText(two));
    EXPECT_STREQ(two, "12  ");
    char letter[] = "12a";
    EXPECT_FALSE(CClientState::IsNumberText(letter));
    char empty[] = "";
    EXPECT_TRUE(CClientState::IsNumberText(empty));
    char blanks[] = " 1 2 ";
    EXPECT_TRUE(CClientState::IsNumberText(blanks));
}

TEST_F(CClientStateUtilitiesTest, TextTests) {
    // Empty text counts as having an edge blank.
    EXPECT_TRUE(CClientState::HasEdgeBlank(""));
    EXPECT_TRUE(CClientState::HasEdgeBlank(" ab"));
    EXPECT_TRUE(CClientState::HasEdgeBlank("ab "));
    EXPECT_FALSE(CClientState::HasEdgeBlank("a b"));

    EXPECT_TRUE(CClientState::HasControlChar("a\tb"));
    EXPECT_TRUE(CClientState::HasControlChar("a\x7f"));
    // Bytes from 0x80 up, as in double-byte text, are not control characters. They are negative
    // where char is signed, so a plain comparison with the blank would wrongly catch them.
    EXPECT_FALSE(CClientState::HasControlChar("\x80\xff\xb0\xa1"));
    EXPECT_FALSE(CClientState::HasControlChar(""));

    EXPECT_TRUE(CClientState::IsAsciiText(""));
    EXPECT_TRUE(CClientState::IsAsciiText("Name 1"));
    EXPECT_FALSE(CClientState::IsAsciiText("이름"));

    EXPECT_FALSE(CClientState::IsShownNpcLetter('-'));
    EXPECT_FALSE(CClientState::IsShownNpcLetter('h'));
    EXPECT_FALSE(CClientState::IsShownNpcLetter('o'));
    EXPECT_TRUE(CClientState::IsShownNpcLetter('H'));
    EXPECT_TRUE(CClientState::IsShownNpcLetter('1'));
}

TEST_F(CClientStateUtilitiesTest, UnderscoresBecomeBlanksWithinTheBuffer) {
    char out[16];
    CClientState::UnderscoreToBlank("a_b__c", out, sizeof out);
    EXPECT_STREQ(out, "a b  c");
    char same[] = "x_y";
    CClientState::UnderscoreToBlank(same, same, sizeof same);
    EXPECT_STREQ(same, "x y");
    char small[4];
    // Four bytes hold three characters and the terminator, so the text is cut after "a b".
    CClientState::UnderscoreToBlank("a_bcdef", small, sizeof small);
    EXPECT_STREQ(small, "a b");
}

TEST_F(CClientStateUtilitiesTest, UnderscoreInsideADoubleByteCharacterStays) {
    LanguageSettings& settings = GetLanguageSettings();
    const uint32_t savedCodePage = settings.codePage;
    // The code page decides which bytes lead a two-byte character. It is a global setting, so the
    // old value is put back right after the call.
    settings.codePage = 932;
    // 0x83 0x5F is one character of code page 932 whose second byte is "_".
    char text[] = "\x83\x5F_\x5F";
    CClientState::UnderscoreToBlank(text, text, sizeof text);
    settings.codePage = savedCodePage;
    EXPECT_STREQ(text, "\x83\x5F  ");
}

// Builds one field as a two-byte tag, a four-byte payload length and the payload. A field without
// payload is thus six bytes long.
std::vector<uint8_t> Field(uint16_t tag, const std::vector<uint8_t>& payload) {
    platform::ByteWriter writer;
    writer.U16(tag);
    writer.U32(static_cast<uint32_t>(payload.size()));
    writer.Append(payload);
    return writer.Bytes();
}

std::vector<uint8_t> IntPayload(uint32_t value) {
    platform::ByteWriter writer;
    writer.U32(value);
    return writer.Bytes();
}

TEST_F(CClientStateUtilitiesTest, MemberRecordEncodesItsTaggedFieldsInOrder) {
    PARTY_MEMBER_RECORD member;
    member.m_valid = 1;
    member.m_aid = 2000001;
    member.m_gid = 150000;
    member.m_role = 1;
    member.m_offline = 0;
    member.m_color = 0xFF00FF00;
    member.m_name = "Alice";
    member.m_mapName = "lowmarsh.rsw";
    // Job and dead are given nonzero values although no expected field carries them, so the
    // comparison also shows that they are left out.
    member.m_job = 5;
    member.m_dead = 9;

    std::vector<uint8_t> expected;
    const auto add = [&expected](const std::vector<uint8_t>& bytes) {
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    };
    // Tags 251 and 252 are empty fields that open and close the record. Between them the order is
    // fixed but not by number: the name and map, 256 and 257, come after 260.
    add(Field(251, {}));
    add(Field(253, IntPayload(1)));
    add(Field(254, IntPayload(2000001)));
    add(Field(255, IntPayload(150000)));
    add(Field(258, IntPayload(1)));
    add(Field(259, IntPayload(0)));
    add(Field(260, IntPayload(0xFF00FF00)));
    add(Field(256, {'A', 'l', 'i', 'c', 'e'}));
    add(Field(257, std::vector<uint8_t>(member.m_mapName.begin(), member.m_mapName.end())));
    add(Field(252, {}));
    EXPECT_EQ(CClientState::EncodeMemberRecord(member), expected);

    const std::list<PARTY_MEMBER_RECORD> list{member, member};
    std::vector<uint8_t> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    // A list is its records laid end to end, with no count or header, so an empty list gives no
    // bytes.
    EXPECT_EQ(CClientState::EncodeMemberList(list), twice);
    EXPECT_TRUE(CClientState::EncodeMemberList({}).empty());
}

TEST_F(CClientStateUtilitiesTest, ItemListJoinsEachItemsRecordsInListOrder) {
    ITEM_RECORD potion;
    potion.m_idText = "501";
    potion.m_count = 30;
    ITEM_RECORD knife;
    knife.m_idText = "1201";
    std::vector<uint8_t> expected = potion.WriteReplayRecords();
    const std::vector<uint8_t> second = knife.WriteReplayRecords();
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(CClientState::EncodeItemList({potion, knife}), expected);
    EXPECT_TRUE(CClientState::EncodeItemList({}).empty());

    // The joined list reads back item by item.
    ITEM_RECORD first;
    // The return value is the number of bytes read, and it marks where the second item starts. It
    // must be positive before it is used as an offset below.
    const int32_t used = first.ReadReplayRecords(expected);
    ASSERT_GT(used, 0);
    EXPECT_EQ(first.m_count, 30);
    ITEM_RECORD next;
    EXPECT_GT(next.ReadReplayRecords(std::vector<uint8_t>(expected.begin() + used, expected.end())), 0);
    EXPECT_EQ(next.m_idText, "1201");
}

TEST_F(CClientStateUtilitiesTest, SkillListEncodesFixedSizeRecords) {
    // The header is the packet id and the total length, both low byte first: 271 is 0x010F, and an
    // empty list is 4 bytes long.
    EXPECT_EQ(CClientState::EncodeSkillList(271, {}), (std::vector<uint8_t>{0x0F, 0x01, 4, 0}));

    CSkillInfo skill;
    skill.m_id = 0x1234;
    skill.m_type = 0x01020304;
    skill.m_level = 10;
    skill.m_spCost = -1;
    skill.m_upgradable = 5;
    skill.m_range = 3;
    skill.m_idName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // longer than the field
    skill.m_layout1 = 9;  // tree placement is not part of the record
    skill.m_level2 = 8;
    CSkillInfo second;
    second.m_id = 7;
    second.m_idName = "Bash";

    const std::vector<uint8_t> bytes = CClientState::EncodeSkillList(565, {skill, second});
    // A record takes 2 + 4 + 2 + 2 + 2 + 24 + 1 = 37 bytes, so two of them and the header make 78.
    ASSERT_EQ(bytes.size(), 4u + 2u * 37u);
    platform::ByteReader reader(bytes.data(), bytes.size());
    EXPECT_EQ(reader.U16(), 565);
    EXPECT_EQ(reader.U16(), 37 * 2 + 4);
    EXPECT_EQ(reader.U16(), 0x1234);
    EXPECT_EQ(reader.U32(), 0x01020304u);
    EXPECT_EQ(reader.U16(), 10);
    // The cost of -1 is written as 16 bits and reads back as 0xFFFF.
    EXPECT_EQ(reader.U16(), 0xFFFF);
    EXPECT_EQ(reader.U16(), 3);
    const uint8_t* name = reader.Bytes(24);
    ASSERT_NE(name, nullptr);
    // The name field is 24 bytes and keeps its last one for the terminator, so 23 of the 26
    // letters survive.
    EXPECT_EQ(std::string(name, name + 23), "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(name[23], 0);
    // The upgradable value 5 is written as a plain 1.
    EXPECT_EQ(reader.U8(), 1);
    EXPECT_EQ(reader.U16(), 7);
    // Passes over the type and the three 16-bit values to reach the second name.
    reader.Skip(4 + 6);
    const uint8_t* secondName = reader.Bytes(24);
    ASSERT_NE(secondName, nullptr);
    EXPECT_EQ(std::string(secondName, secondName + 4), "Bash");
    EXPECT_EQ(secondName[4], 0);
    EXPECT_EQ(reader.U8(), 0);
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST_F(CClientStateUtilitiesTest, SkillListLengthNeverOverflowsItsField) {
    // 2000 records would need 2000 * 37 + 4 = 74004 bytes, more than a 16-bit length can state. At
    // most 1771 records fit, which is 65531 bytes.
    const std::list<CSkillInfo> many(2000, CSkillInfo());
    const std::vector<uint8_t> bytes = CClientState::EncodeSkillList(669, many);
    platform::ByteReader reader(bytes.data(), bytes.size());
    reader.Skip(2);
    const auto length = reader.U16();
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(*length, bytes.size());
    // The list must be cut between records, never inside one.
    EXPECT_EQ((bytes.size() - 4) % 37, 0u);
}

}  // namespace

/*
 * Feeds raw ground unit, ground skill, skill hit, cast and recovery packets to the game mode, then
 * checks what they leave in the world, the effect manager, the chat window, the game mode's own
 * lists and the client state. Small builders write the packet bytes in wire order, Dispatch passes
 * them to the handler, and the fixture's helpers read the results back as plain vectors that
 * compare in one step. The effect manager, client state and message table are shared by the
 * process, so loops recreate or reset them per case and TearDown clears what the tests set. The
 * last fixture sends the same bytes through a fake socket, so framing is covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ActorPacketHarness.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CActorNameCard.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CSkillInfo.h"
#include "effect/CArrowEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CGraffiSkill.h"
#include "effect/CGroundScope.h"
#include "effect/CMsgEffect.h"
#include "effect/CSkill.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "support/FakeSocket.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using actorpackettest::ActorProbe;
using actorpackettest::kOwnAid;
using actorpackettest::SentMessage;
using GsWriter = testkit::TestPacketWriter;

constexpr int32_t kGsOtherAid = 7100;
constexpr int32_t kGsTargetId = 7200;
// The job number decides the branch taken: with 1002 as caster or attacker the skill visual (mode
// message 86) is withheld, with 7 it is sent.
constexpr int32_t kGsMonsterJob = 1002;
constexpr int32_t kGsPlayerJob = 7;

// The chat window as the window manager feeds it: "text|colour|kind" per line.
class GroundSkillChatWnd : public UIWindow {
public:
    // Lines other than kMsgAddLine are ignored. The first argument is read as a C string and
    // copied at once into the stored line, so the caller's buffer need not outlive the call. The
    // colour is written in hex and the stream is set back to decimal before the kind, so colour
    // 0xFFFF with kind 15 reads "text|ffff|15".
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        std::ostringstream line;
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2 << std::dec << '|' << a3;
        lines.push_back(line.str());
        return 0;
    }
    std::vector<std::string> lines;
};

// Text i reads "M<i>"; the cast notice texts take a name.
std::string GroundSkillMessageTable() {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        // These three texts carry a %s with a blank on both sides, so filled texts join without
        // extra separators: 1624 with "Blobby" gives "M1624 Blobby ", and the 1625 text follows
        // directly. The other texts stay plain, which is why 1604 can stand in for a name as
        // "M1604".
        if (id == 1612 || id == 1624 || id == 1625) text += " %s ";
        // An entry ends with '#' and a line break, and its position in the file gives the id. The
        // loop must therefore write every id from 0 up without a gap, or later texts would shift.
        table += text + "#\r\n";
    }
    return table;
}

// A world on a flat 40 x 40 map with the player on cell (20, 20); packets
// go through the game's dispatch table.
class GroundSkillPacketsTest : public actorpackettest::ActorPacketFixture {
protected:
    // The base SetUp has to run first, since the steps below use the world and player it prepares.
    // The table file must be written before LoadMsgStringTable reads it.
    void SetUp() override {
        ActorPacketFixture::SetUp();
        // The map entry gives the player its account id, as actors go by it.
        m_world->GetPlayer()->SetId(static_cast<int32_t>(kOwnAid));
        WriteDataFile("msgStringTable.txt", GroundSkillMessageTable());
        LoadMsgStringTable();
        m_chat = new GroundSkillChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        // Takes the lines already pending and drops them, so text queued earlier cannot mix with
        // what a test expects in m_chat->lines.
        g_windowMgr.TakePendingChatLines();
    }
    void TearDown() override {
        // Loading an emptied file replaces the "M<i>" texts, which would otherwise stay loaded for
        // later tests in the same process. The client state below is reset for the same reason:
        // the effect option, party list, HP and SP are changed by individual tests and outlive the
        // fixture.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        GetClientState().m_minEffect = 0;
        GetClientState().m_partyList.clear();
        GetClientState().SetStatusValue(CClientState::kStatusHp, 0);
        GetClientState().SetStatusValue(CClientState::kStatusSp, 0);
        ActorPacketFixture::TearDown();
    }

    // Passes the true size as the received length. Tests of damaged packets bypass this helper and
    // call CallPacketHandler with a length of their own.
    void Dispatch(const std::vector<uint8_t>& packet) {
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()));
    }
    void Dispatch(const GsWriter& writer) { Dispatch(writer.Bytes()); }

    // The ids of the effects the manager was asked for, with their owners.
    std::vector<std::pair<int32_t, int32_t>> ManagerLaunches() const {
        std::vector<std::pair<int32_t, int32_t>> launches;
        for (const auto& launch : CEffectMgr::GetInstance()->GetLaunchedEffects())
            launches.emplace_back(launch.ownerId, launch.effectId);
        return launches;
    }
    // The game mode messages with their first two values, the world name
    // queries left out.
    std::vector<SentMessage> ModeMessages(int32_t message) const {
        std::vector<SentMessage> found;
        for (const SentMessage& sent : m_mode.modeMessages)
            if (sent.message == message) found.push_back(sent);
        return found;
    }
    static bool Received(const ActorProbe& probe, int32_t message) {
        const std::vector<int32_t> ids = probe.MessageIds();
        return std::find(ids.begin(), ids.end(), message) != ids.end();
    }
    // The colours of the digits shown over the actor.
    static std::vector<uint32_t> DigitColours(const CGameActor& actor) {
        std::vector<uint32_t> colours;
        for (const CGameObject* object : actor.m_ownedObjects)
            if (const auto* digit = dynamic_cast<const CMsgEffect*>(object))
                colours.push_back(digit->m_color);
        return colours;
    }
    // Searches the world's object list anew on each call. The pointers are borrowed from the world
    // and hold only as long as it keeps the scopes.
    std::vector<CGroundScope*> GroundScopes() const {
        std::vector<CGroundScope*> scopes;
        for (CGameObject* object : m_world->GetObjects())
            if (auto* scope = dynamic_cast<CGroundScope*>(object)) scopes.push_back(scope);
        return scopes;
    }
    uint32_t Now() { return m_clock.TimeGetTime(); }

    GroundSkillChatWnd* m_chat = nullptr;
    // The random source is declared before the scope that stores its address. Members are
    // destroyed in reverse order, so the scope ends while the source still exists; swapping the
    // two lines would break that.
    testkit::ScriptedRandom m_random{0};
    testkit::ScopedServices m_randomServices{platform::Services{.random = &m_random}};
};

// ---- Ground skill units ----

GsWriter UnitFixed(uint32_t unitId, uint32_t creator, int16_t x, int16_t y, uint8_t type) {
    GsWriter writer(0x011F);
    writer.U32(unitId)
        .U32(creator)
        .U16(static_cast<uint16_t>(x))
        .U16(static_cast<uint16_t>(y))
        .U8(type)
        .U8(0);
    return writer;
}

// Builds the variable-length layout, whose Var() holds the place of the 16-bit length word after
// the id. It comes to 22 bytes: 4 of header, 8 of ids, 4 of cell, 4 of type, then range and
// visibility. The cell is fixed at (10, 12).
GsWriter UnitWide(uint16_t id, uint32_t unitId, uint32_t creator, uint32_t type, uint8_t range,
                  uint8_t visible) {
    GsWriter writer(id);
    writer.Var().U32(unitId).U32(creator).U16(10).U16(12).U32(type).U8(range).U8(visible);
    return writer;
}

// Creating a unit and listing its id are separate results. A type that creates nothing, such as 44
// in the 8-bit field or 1000, 3999 and 5000 in the 32-bit field, still puts its id on the list,
// while a hidden unit of another player is created but not listed. Types 999 and 20021 lie outside
// the refused range.
TEST_F(GroundSkillPacketsTest, UnitPacketsCreateUnitsByTypeAndKeepTheIdList) {
    struct Case {
        const char* name;
        uint32_t unitId;
        std::vector<uint8_t> packet;
        bool created;
        std::vector<int32_t> ids;
    };
    const std::vector<Case> cases = {
        {"8-bit type 44 is too low", 301, UnitFixed(301, kGsOtherAid, 5, 6, 44).Bytes(), false, {301}},
        {"8-bit type 45", 302, UnitFixed(302, kGsOtherAid, 5, 6, 45).Bytes(), true, {302}},
        {"32-bit type 1000", 303, UnitWide(0x099F, 303, kGsOtherAid, 1000, 0, 1).Bytes(), false, {303}},
        {"32-bit type 5000", 304, UnitWide(0x099F, 304, kGsOtherAid, 5000, 0, 1).Bytes(), false, {304}},
        {"32-bit type 3999", 305, UnitWide(0x099F, 305, kGsOtherAid, 3999, 0, 1).Bytes(), false, {305}},
        {"32-bit type 20021", 306, UnitWide(0x099F, 306, kGsOtherAid, 20021, 0, 1).Bytes(), true, {306}},
        {"32-bit type 999", 307, UnitWide(0x099F, 307, kGsOtherAid, 999, 0, 1).Bytes(), true, {307}},
        {"hidden, not listed", 308, UnitWide(0x099F, 308, kGsOtherAid, 130, 0, 0).Bytes(), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The id list carries over between packets, so without this reset the second case would
        // see {301, 302} instead of {302}.
        m_mode.m_groundUnitIds.clear();
        Dispatch(c.packet);
        EXPECT_EQ(m_world->GetSkillByID(c.unitId) != nullptr, c.created);
        EXPECT_EQ(m_mode.m_groundUnitIds, c.ids);
    }
}

TEST_F(GroundSkillPacketsTest, AUnitTakesItsRecordCellAndCreator) {
    Dispatch(UnitFixed(401, kGsOtherAid, 7, 9, 130));
    CSkill* fixed = m_world->GetSkillByID(401);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->m_job, 130);
    EXPECT_EQ(fixed->m_creatorId, kGsOtherAid);
    EXPECT_EQ(fixed->m_shown, 1);  // the fixed generations show every unit
    EXPECT_EQ(CellOf(*fixed), std::make_pair(7, 9));

    GsWriter second(0x09CA);
    // This layout has one more byte after the visibility flag than 0x099F, which brings it to 23
    // bytes without text.
    second.Var().U32(402).U32(kGsOtherAid).U16(11).U16(13).U32(140).U8(3).U8(1).U8(5);
    Dispatch(second);
    CSkill* wide = m_world->GetSkillByID(402);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->m_job, 140);
    EXPECT_EQ(wide->m_range, 3);
    EXPECT_EQ(CellOf(*wide), std::make_pair(11, 13));

    // The 97-byte generation carries no creator for the unit.
    GsWriter old(0x01C9);
    // Size check: 2 + 4 + 4 + 2 + 2 + 1 + 1 + 1 + 80 = 97 bytes, the last 80 being the text field.
    // The packet does carry kGsOtherAid, yet the unit must end with creator 0.
    old.U32(403).U32(kGsOtherAid).U16(3).U16(4).U8(130).U8(0).U8(0).Field("", 80);
    Dispatch(old);
    ASSERT_NE(m_world->GetSkillByID(403), nullptr);
    EXPECT_EQ(m_world->GetSkillByID(403)->m_creatorId, 0);
    EXPECT_EQ(m_mode.m_groundUnitIds, (std::vector<int32_t>{401, 402, 403}));
}

// Same order as UnitWide, but with an 8-bit type, so the packet is 19 bytes long.
GsWriter Unit8C7(uint32_t unitId, uint32_t creator, uint8_t type, uint8_t visible) {
    GsWriter writer(0x08C7);
    writer.Var().U32(unitId).U32(creator).U16(10).U16(12).U8(type).U8(0).U8(visible);
    return writer;
}

// Visibility 0 for an id that already exists updates that unit instead of adding a second one. The
// creator in the packet decides the outcome: another player's unit is dropped from the list and
// hidden, the player's own unit is left as it was. Both units must first be listed and shown,
// hence the ASSERT checks before the second round.
TEST_F(GroundSkillPacketsTest, AHiddenUnitOfAnotherPlayerLeavesTheListAndIsHidden) {
    Dispatch(Unit8C7(501, kGsOtherAid, 130, 1));
    Dispatch(Unit8C7(502, kOwnAid, 130, 1));
    ASSERT_EQ(m_mode.m_groundUnitIds, (std::vector<int32_t>{501, 502}));
    ASSERT_EQ(m_world->GetSkillByID(501)->m_shown, 1);

    Dispatch(Unit8C7(501, kGsOtherAid, 130, 0));
    EXPECT_EQ(m_mode.m_groundUnitIds, (std::vector<int32_t>{502}));
    EXPECT_EQ(m_world->GetSkillByID(501)->m_shown, 0);

    // The player's own unit stays listed and shown.
    Dispatch(Unit8C7(502, kOwnAid, 130, 0));
    EXPECT_EQ(m_mode.m_groundUnitIds, (std::vector<int32_t>{502}));
    EXPECT_EQ(m_world->GetSkillByID(502)->m_shown, 1);
}

TEST_F(GroundSkillPacketsTest, GraffitiUnitsCarryTheirTextAndStayOffTheList) {
    GsWriter fixed(0x01C9);
    // The type byte is 0 here, while the 0x09CA packets below use type 176 for a graffiti. The two
    // bytes after the type are 1, unlike the 0x01C9 packet of an ordinary unit, where both are 0.
    fixed.U32(601).U32(kGsOtherAid).U16(8).U16(9).U8(0).U8(1).U8(1).Field("HELLO", 80);
    Dispatch(fixed);
    auto* graffiti = dynamic_cast<CGraffiSkill*>(m_world->GetSkillByID(601));
    ASSERT_NE(graffiti, nullptr);
    EXPECT_EQ(std::string(graffiti->m_text.data()), "HELLO");
    EXPECT_EQ(std::make_pair(graffiti->m_cellX, graffiti->m_cellY), std::make_pair(8, 9));

    // 0x09CA of 23 bytes is too short for a graffiti; 24 bytes holds one.
    GsWriter shortOne(0x09CA);
    shortOne.Var().U32(602).U32(kGsOtherAid).U16(1).U16(2).U32(176).U8(0).U8(1).U8(0);
    Dispatch(shortOne);
    EXPECT_EQ(m_world->GetSkillByID(602), nullptr);
    GsWriter withText(0x09CA);
    withText.Var().U32(603).U32(kGsOtherAid).U16(1).U16(2).U32(176).U8(0).U8(1).U8(0).Text("Hi");
    Dispatch(withText);
    auto* second = dynamic_cast<CGraffiSkill*>(m_world->GetSkillByID(603));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second->m_text.data()), "Hi");
    // None of the graffiti ids reaches the list, whether the unit was created (601, 603) or
    // refused (602).
    EXPECT_TRUE(m_mode.m_groundUnitIds.empty());
}

// The length given to the handler is chosen apart from the bytes, so a packet can be well formed
// and still arrive short: 15 of 16 bytes, or 21 of 22. A refused packet must leave neither a unit
// nor a listed id, although a refused type does list its id.
TEST_F(GroundSkillPacketsTest, DamagedUnitPacketsChangeNothing) {
    struct Case {
        const char* name;
        std::vector<uint8_t> packet;
        int32_t length;
    };
    GsWriter lyingLength(0x099F);
    // The length word is written as 40 below while 26 bytes are reported as received, so the two
    // disagree although the fields themselves are complete.
    lyingLength.Var().U32(701).U32(kGsOtherAid).U16(1).U16(2).U32(130).U8(0).U8(1).Text("xyz");
    const std::vector<Case> cases = {
        {"0x011F cut short", UnitFixed(701, kGsOtherAid, 1, 2, 130).Bytes(), 15},
        {"0x099F below its layout", UnitWide(0x099F, 701, kGsOtherAid, 130, 0, 1).Bytes(), 21},
        {"0x099F whose length word lies", lyingLength.Bytes(40), 26},
        {"0x08C7 graffiti of 19 bytes", Unit8C7(701, kGsOtherAid, 176, 1).Bytes(), 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four cases share id 701 and nothing is reset between them, so a unit created by one
        // case would also fail those after it.
        packethandlertest::CallPacketHandler(m_mode, c.packet, c.length);
        EXPECT_EQ(m_world->GetSkillByID(701), nullptr);
        EXPECT_TRUE(m_mode.m_groundUnitIds.empty());
    }
}

TEST_F(GroundSkillPacketsTest, ATriggeredTrapShowsItselfByItsDisplayJob) {
    Dispatch(UnitFixed(801, kGsOtherAid, 4, 4, 143));
    CSkill* trap = m_world->GetSkillByID(801);
    ASSERT_NE(trap, nullptr);
    // A unit from 0x011F starts out shown, so it is hidden by hand here; otherwise the check after
    // the trigger would pass without the handler doing anything.
    trap->m_shown = 0;
    GsWriter trigger(0x01AC);
    Dispatch(trigger.U32(801));
    EXPECT_EQ(trap->m_shown, 1);
}

// ---- Skills used on a cell ----

GsWriter GroundSkill(uint16_t skillId, uint32_t casterId, int16_t level, int16_t x, int16_t y) {
    GsWriter writer(0x0117);
    writer.U16(skillId).U32(casterId).U16(static_cast<uint16_t>(level)).U16(static_cast<uint16_t>(x));
    writer.U16(static_cast<uint16_t>(y)).U32(123456);
    return writer;
}

TEST_F(GroundSkillPacketsTest, AGroundSkillGoesToTheCasterAndShowsTheSkillVisual) {
    ActorProbe* caster = AddProbe(kGsOtherAid, kGsPlayerJob);
    Dispatch(GroundSkill(541, kGsOtherAid, 4, 10, 11));
    EXPECT_TRUE(Received(*caster, 38));
    const std::vector<SentMessage> visuals = ModeMessages(86);
    ASSERT_EQ(visuals.size(), 1u);
    EXPECT_EQ(visuals[0].value1, 541);
    // The cast to CGameActor* comes before the conversion to an integer, because a derived and a
    // base pointer to one object may hold different addresses. The message carries the base
    // pointer.
    EXPECT_EQ(visuals[0].value2, reinterpret_cast<intptr_t>(static_cast<CGameActor*>(caster)));
    // Skill 541 leaves a launcher of effect 622 for 200 at the cell's centre.
    ASSERT_EQ(m_mode.m_dummyEffectLaunchers.size(), 1u);
    const auto& launcher = m_mode.m_dummyEffectLaunchers[0];
    EXPECT_EQ(launcher.effectId, 622);
    EXPECT_EQ(launcher.value, 200);
    int32_t cellX = 0;
    int32_t cellY = 0;
    // Turns the launcher's world position back into a cell, so the check does not depend on exact
    // float coordinates.
    m_mode.WorldToCell(launcher.x, launcher.z, cellX, cellY);
    EXPECT_EQ(std::make_pair(cellX, cellY), std::make_pair(10, 11));
}

// No actor has id 9999. The visual is still sent, with 0 in place of the caster. Skill 47 shoots
// from the caster and so launches nothing, while 2203 needs just the cell and leaves one launcher.
TEST_F(GroundSkillPacketsTest, AGroundSkillOfAnUnknownCasterPlaysOnlyTheCellCases) {
    Dispatch(GroundSkill(47, 9999, 1, 10, 10));
    Dispatch(GroundSkill(2203, 9999, 1, 10, 10));
    const std::vector<SentMessage> visuals = ModeMessages(86);
    ASSERT_EQ(visuals.size(), 2u);
    EXPECT_EQ(visuals[0].value2, 0);
    EXPECT_TRUE(m_mode.m_missileLaunches.empty());
    ASSERT_EQ(m_mode.m_dummyEffectLaunchers.size(), 1u);
    EXPECT_EQ(m_mode.m_dummyEffectLaunchers[0].effectId, 726);
}

TEST_F(GroundSkillPacketsTest, Skill47ShootsAnArrowAtTheCasterThenAtTheEightNeighbours) {
    ActorProbe* caster = AddProbe(kGsOtherAid, kGsPlayerJob);
    // Puts the caster far from the target cell, so its aim point (3, 4) cannot be mistaken for a
    // neighbour of (10, 10).
    m_mode.CellToWorld(3, 4, caster->m_pos.x, caster->m_pos.z);
    Dispatch(GroundSkill(47, kGsOtherAid, 1, 10, 10));
    std::vector<std::pair<int32_t, int32_t>> aimedCells;
    for (CGameObject* object : m_world->GetObjects()) {
        const auto* arrow = dynamic_cast<const CArrowEffect*>(object);
        if (arrow == nullptr) continue;
        aimedCells.push_back({});
        m_mode.WorldToCell(arrow->m_aim.x, arrow->m_aim.z, aimedCells.back().first, aimedCells.back().second);
    }
    // The order matters, since the vectors are compared element by element: the caster's cell,
    // then the column to the right, the column to the left, and last the cells above and below.
    // The target cell itself is not aimed at.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{3, 4},  {11, 10}, {11, 11}, {11, 9}, {9, 10},
                                                               {9, 11}, {9, 9},   {10, 11}, {10, 9}};
    EXPECT_EQ(aimedCells, expected);
}

TEST_F(GroundSkillPacketsTest, ThornWavesCircleTheCellAtTheDrawnRadii) {
    Dispatch(GroundSkill(2446, 9999, 1, 10, 10));
    // The scripted draws are all 0: each wave stands 5 units from the cell,
    // 72 degrees further round than the one before.
    C3dVector centre;
    m_mode.CellToWorld(10, 10, centre.x, centre.z);
    const auto& launches = CEffectMgr::GetInstance()->GetLaunchedEffects();
    // 15 waves with two effects each. Wave n owns entries 2n and 2n + 1, so wave 3 is read from
    // launches[6] and launches[7].
    ASSERT_EQ(launches.size(), 30u);
    for (size_t wave = 0; wave < 15; ++wave) {
        SCOPED_TRACE(wave);
        const auto& first = launches[2 * wave];
        EXPECT_EQ(first.effectId, 1465);
        EXPECT_EQ(launches[2 * wave + 1].effectId, 1622);
        const float dx = first.position.x - centre.x;
        const float dz = first.position.z - centre.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 5.0f, 1e-3f);
        // Five steps of 72 degrees make a full turn, so waves 0, 5 and 10 stand at the same angle,
        // straight along x from the cell.
        if (wave % 5 == 0) {
            EXPECT_NEAR(dx, 5.0f, 1e-3f);  // 0, 360, 720 degrees
        }
    }
}

// The wave count is level + 2 and a wave launches two effects: level 1 gives 3 waves and 6
// launches, level 0 gives 2 waves and 4. Level -2 gives 0 waves, so a negative level must end in
// no launch rather than a huge count. The effect option changes the ids, not the count.
TEST_F(GroundSkillPacketsTest, PsychicWavesNumberTheLevelPlusTwo) {
    struct Case {
        int16_t level;
        int32_t reduced;
        std::vector<std::pair<int32_t, int32_t>> launches;
    };
    const std::vector<Case> cases = {
        {1, 0, {{0, 1288}, {0, 1289}, {0, 1288}, {0, 1289}, {0, 1288}, {0, 1289}}},
        {0, 1, {{0, 1454}, {0, 1455}, {0, 1454}, {0, 1455}}},
        {-2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CEffectMgr::DestroyInstance();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        GetClientState().m_minEffect = c.reduced;
        Dispatch(GroundSkill(736, 9999, c.level, 10, 10));
        EXPECT_EQ(ManagerLaunches(), c.launches);
    }
}

// Skill 541 leaves a launcher for a player's cast, so the empty launcher list shows that a
// monster's cast skips that step. Effect 409 on the monster proves that the 712 packet was handled
// and not just dropped.
TEST_F(GroundSkillPacketsTest, AMonsterCasterShowsNoSkillVisual) {
    ActorProbe* monster = AddProbe(kGsOtherAid, kGsMonsterJob);
    Dispatch(GroundSkill(712, kGsOtherAid, 1, 10, 10));
    Dispatch(GroundSkill(541, kGsOtherAid, 1, 10, 10));
    EXPECT_TRUE(ModeMessages(86).empty());
    EXPECT_TRUE(m_mode.m_dummyEffectLaunchers.empty());
    EXPECT_TRUE(monster->HasEffect(409));
}

// The twin is a second actor registered under the player's own id. A plain lookup by id could
// return it, so the test requires that message 38 does not reach it and that the visual points to
// the player object.
TEST_F(GroundSkillPacketsTest, TheOwnAccountIdIsAlwaysThePlayer) {
    ActorProbe* twin = AddProbe(static_cast<int32_t>(kOwnAid), kGsPlayerJob);
    Dispatch(GroundSkill(541, kOwnAid, 1, 10, 10));
    EXPECT_FALSE(Received(*twin, 38));
    const std::vector<SentMessage> visuals = ModeMessages(86);
    ASSERT_EQ(visuals.size(), 1u);
    EXPECT_EQ(visuals[0].value2, reinterpret_cast<intptr_t>(static_cast<CGameActor*>(m_world->GetPlayer())));
}

// ---- Skill hits ----

GsWriter SkillHit2(uint16_t skillId, uint32_t attacker, uint32_t target, int32_t damage) {
    GsWriter writer(0x01DE);
    writer.U16(skillId).U32(attacker).U32(target).U32(1000).U32(300).U32(200);
    writer.U32(static_cast<uint32_t>(damage)).U16(5).U16(1).U8(8);
    return writer;
}

// A hit is queued when the packet arrives and applied later by DeliverDueHits. Delivering at once
// must show nothing; after 5000 ms, well past the times in the packet, the same call empties the
// queue, records 44 and creates the digits.
TEST_F(GroundSkillPacketsTest, ASkillHitShowsTheDamageOnTheTargetWhenItIsDue) {
    ActorProbe* target = AddProbe(kGsTargetId, kGsMonsterJob);
    Dispatch(SkillHit2(5, kOwnAid, kGsTargetId, 44));
    ASSERT_TRUE(target->HasQueuedHits());
    const std::vector<SentMessage> visuals = ModeMessages(86);
    ASSERT_EQ(visuals.size(), 1u);
    EXPECT_EQ(visuals[0].value1, 5);

    target->DeliverDueHits();
    EXPECT_TRUE(DigitColours(*target).empty());  // not due yet
    m_clock.AdvanceMilliseconds(5000.0);
    target->DeliverDueHits();
    EXPECT_FALSE(target->HasQueuedHits());
    EXPECT_EQ(target->m_lastPlayerDamage, 44);
    EXPECT_EQ(DigitColours(*target).size(), 2u);  // "44"
}

// Id 901 names a ground unit and not an actor. The hit is queued on the target either way, but the
// layouts differ in the visual: 0x0114 sends one with 0 as the actor, 0x01DE sends none, so the
// count stays at 1.
TEST_F(GroundSkillPacketsTest, AGroundUnitCanBeTheAttacker) {
    ActorProbe* target = AddProbe(kGsTargetId, kGsPlayerJob);
    Dispatch(UnitFixed(901, kGsOtherAid, 19, 19, 130));
    GsWriter hit(0x0114);
    hit.U16(12).U32(901).U32(kGsTargetId).U32(1000).U32(300).U32(200).U16(30).U16(3).U16(1).U8(6);
    Dispatch(hit);
    EXPECT_TRUE(target->HasQueuedHits());
    ASSERT_EQ(ModeMessages(86).size(), 1u);
    EXPECT_EQ(ModeMessages(86)[0].value2, 0);

    // The newest layout shows no visual for a unit.
    Dispatch(SkillHit2(12, 901, kGsTargetId, 30));
    EXPECT_EQ(ModeMessages(86).size(), 1u);
}

TEST_F(GroundSkillPacketsTest, AMonsterAttackerShowsNoSkillVisual) {
    AddProbe(kGsOtherAid, kGsMonsterJob);
    ActorProbe* target = AddProbe(kGsTargetId, kGsPlayerJob);
    GsWriter hit(0x0115);
    hit.U16(12).U32(kGsOtherAid).U32(kGsTargetId).U32(1000).U32(300).U32(200);
    hit.U16(21).U16(22).U16(30).U16(3).U16(1).U8(6);
    Dispatch(hit);
    EXPECT_TRUE(target->HasQueuedHits());
    EXPECT_TRUE(ModeMessages(86).empty());
}

// Neither side may react: message 37 does not reach the attacker, no hit is queued on the player
// and no visual is sent.
TEST_F(GroundSkillPacketsTest, Skill2242OnThePlayerChangesNothing) {
    ActorProbe* attacker = AddProbe(kGsOtherAid, kGsPlayerJob);
    Dispatch(SkillHit2(2242, kGsOtherAid, kOwnAid, 50));
    EXPECT_FALSE(Received(*attacker, 37));
    EXPECT_FALSE(m_world->GetPlayer()->HasQueuedHits());
    EXPECT_TRUE(ModeMessages(86).empty());
}

// Each row lists the launches in the exact order expected, the attacker's before the target's.
// Reduced mode selects other ids instead of fewer waves; for skill 5004 the attacker's id is 1390
// + 139 = 1529.
TEST_F(GroundSkillPacketsTest, SkillHitEffectsFollowTheSkillAndTheEffectOption) {
    struct Case {
        uint16_t skill;
        int32_t reduced;
        bool knownAttacker;
        std::vector<std::pair<int32_t, int32_t>> launches;  // owner, effect
    };
    const int32_t a = kGsOtherAid;
    const int32_t t = kGsTargetId;
    const std::vector<Case> cases = {
        {2477, 0, true, {{a, 1360}, {a, 1361}, {t, 1358}, {t, 1359}}},
        {2477, 1, true, {{a, 1498}, {t, 1496}, {t, 1497}}},
        {2213, 1, true, {{t, 1534}, {t, 1535}}},
        {2304, 0, true, {{t, 1312}, {t, 1313}}},
        // Facing 0 with the camera at 0 falls in the last band.
        {731, 0, true, {{a, 1382}, {t, 1378}, {t, 1379}}},
        {5004, 1, true, {{a, 1390 + 139}, {t, 1526}}},
        // Without an attacker only the target's own table plays.
        {2477, 0, false, {}},
        {2304, 0, false, {{t, 1312}, {t, 1313}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.skill << " reduced " << c.reduced << " known " << c.knownAttacker);
        CEffectMgr::DestroyInstance();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        // Both actors are removed and added again, so a case starts without effects or hits from
        // the one before. The rows without an attacker also depend on this, since the actor would
        // otherwise still be found.
        m_world->RemoveActor(static_cast<uint32_t>(a));
        m_world->RemoveActor(static_cast<uint32_t>(t));
        if (c.knownAttacker) AddProbe(a, kGsPlayerJob);
        AddProbe(t, kGsMonsterJob);
        GetClientState().m_minEffect = c.reduced;
        Dispatch(SkillHit2(c.skill, static_cast<uint32_t>(a), static_cast<uint32_t>(t), 10));
        EXPECT_EQ(ManagerLaunches(), c.launches);
    }
}

TEST_F(GroundSkillPacketsTest, SlashEffectsFollowTheAttackersAngle) {
    struct Case {
        float rotation;
        int32_t base;
    };
    // The facing picks one of four ids from 1380 to 1383. A turn of 0 gives 1382, the same as 270,
    // so the last band reaches over the zero point.
    const std::vector<Case> cases = {
        {45.0f, 1381}, {90.0f, 1380}, {180.0f, 1383}, {270.0f, 1382}, {0.0f, 1382}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        CEffectMgr::DestroyInstance();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        m_world->RemoveActor(static_cast<uint32_t>(kGsOtherAid));
        AddProbe(kGsOtherAid, kGsPlayerJob)->m_rotation = c.rotation;
        if (m_world->GetActor(kGsTargetId) == nullptr) AddProbe(kGsTargetId, kGsMonsterJob);
        Dispatch(SkillHit2(2008, kGsOtherAid, kGsTargetId, 10));
        // Stops the test on an empty list, because the next line reads element 0.
        ASSERT_FALSE(ManagerLaunches().empty());
        EXPECT_EQ(ManagerLaunches()[0], std::make_pair(kGsOtherAid, c.base));
    }
}

// ---- Skill casts ----

GsWriter CastNotice(uint16_t id, uint32_t caster, uint32_t target, uint16_t skill, uint32_t castTime) {
    GsWriter writer(id);
    writer.U32(caster).U32(target).U16(14).U16(15).U16(skill).U32(0).U32(castTime);
    return writer;
}

TEST_F(GroundSkillPacketsTest, AGroundCastShowsTheScopeAndTheCastBarForTheCastTime) {
    // Read before the packet is dispatched. The comparison with m_castEndTime can be exact because
    // the test clock moves just when the test advances it.
    const uint32_t start = Now();
    GsWriter cast(0x0B1A);
    cast.U32(kOwnAid).U32(0).U16(14).U16(15).U16(28).U32(0).U32(2000).U8(0).U32(0);
    Dispatch(cast);

    CPlayer* player = m_world->GetPlayer();
    EXPECT_EQ(player->m_state, 8);
    EXPECT_NE(player->m_castGauge, nullptr);
    EXPECT_EQ(player->m_castEndTime, start + 2000);
    const std::vector<CGroundScope*> scopes = GroundScopes();
    ASSERT_EQ(scopes.size(), 1u);
    EXPECT_EQ(std::make_pair(scopes[0]->m_cellX, scopes[0]->m_cellY), std::make_pair(14, 15));
    EXPECT_EQ(scopes[0]->m_casterId, static_cast<int32_t>(kOwnAid));
    // The end time itself still counts as casting: at start + 2000 the scope and the gauge are
    // both alive, and 1 ms later OnProcess returns false and the gauge is gone. The gauge is
    // removed by PlaceOverheadWindows, so that call is needed before each look at it.
    m_clock.AdvanceMilliseconds(2000.0);
    EXPECT_TRUE(scopes[0]->OnProcess());
    player->PlaceOverheadWindows();
    EXPECT_NE(player->m_castGauge, nullptr);
    m_clock.AdvanceMilliseconds(1.0);
    EXPECT_FALSE(scopes[0]->OnProcess());
    player->PlaceOverheadWindows();
    EXPECT_EQ(player->m_castGauge, nullptr);

    // The player's own cast without a target: the skill line alone.
    const std::string skillLine = "M1625 " + GetSkillNameById(28) + " ";
    EXPECT_EQ(m_chat->lines, (std::vector<std::string>{skillLine + "|ffff|15"}));
}

// The part of the name from '#' on is cut, so "Blobby#12" appears as "Blobby". A cast with a
// target marks that actor through message 86 with values 60 and 100, and creates no ground scope.
TEST_F(GroundSkillPacketsTest, ACastOnAMonsterNamesItAndMarksIt) {
    ActorProbe* monster = AddProbe(kGsTargetId, kGsMonsterJob);
    m_mode.GetNameCards().SetName(kGsTargetId, "Blobby#12");
    Dispatch(CastNotice(0x013E, kOwnAid, kGsTargetId, 28, 1600));

    const std::string expected = "M1624 Blobby M1625 " + GetSkillNameById(28) + " |ffff|15";
    EXPECT_EQ(m_chat->lines, (std::vector<std::string>{expected}));
    bool marked = false;
    for (const SentMessage& sent : monster->messages)
        if (sent.message == 86 && sent.value1 == 60 && sent.value2 == 100) marked = true;
    EXPECT_TRUE(marked);
    EXPECT_TRUE(GroundScopes().empty());
}

// The two packets are silent for different reasons: the first is the player's own cast with the
// quiet flag at 1, the second has the flag at 0 but its caster is not in the party list.
TEST_F(GroundSkillPacketsTest, QuietCastsAndCastsOfOthersGiveNoNotice) {
    AddProbe(kGsTargetId, kGsMonsterJob);
    AddProbe(kGsOtherAid, kGsPlayerJob);
    Dispatch(CastNotice(0x07FB, kOwnAid, kGsTargetId, 28, 1600).U8(1));
    Dispatch(CastNotice(0x07FB, kGsOtherAid, kGsTargetId, 28, 1600).U8(0));
    EXPECT_TRUE(m_chat->lines.empty());
}

// The caster is matched to the party list by account id. A member's cast adds the caster's name in
// front through text 1612 and changes the line's kind from 15 to 16. Setting m_offline on the same
// record is enough to silence the next identical packet.
TEST_F(GroundSkillPacketsTest, AnOnlinePartyMembersCastIsNamedAsKind16) {
    AddProbe(kGsOtherAid, kGsPlayerJob);
    AddProbe(kGsTargetId, kGsMonsterJob);
    m_mode.GetNameCards().SetName(kGsOtherAid, "Ann");
    PARTY_MEMBER_RECORD member;
    member.m_valid = 1;
    member.m_aid = kGsOtherAid;
    GetClientState().m_partyList.push_back(member);
    Dispatch(CastNotice(0x07FB, kGsOtherAid, kGsTargetId, 28, 1600).U8(0));
    // A target without a name is named by text 1604.
    const std::string expected = "M1612 Ann M1624 M1604 M1625 " + GetSkillNameById(28) + " |ffff|16";
    EXPECT_EQ(m_chat->lines, (std::vector<std::string>{expected}));

    m_chat->lines.clear();
    GetClientState().m_partyList.back().m_offline = 1;
    Dispatch(CastNotice(0x07FB, kGsOtherAid, kGsTargetId, 28, 1600).U8(0));
    EXPECT_TRUE(m_chat->lines.empty());
}

TEST_F(GroundSkillPacketsTest, ACastOfAnUnknownCasterShowsNothing) {
    Dispatch(CastNotice(0x013E, 9999, 0, 28, 1600));
    EXPECT_TRUE(m_chat->lines.empty());
    EXPECT_TRUE(GroundScopes().empty());
    EXPECT_TRUE(ModeMessages(86).empty());
}

// Message 82 starts the motion. With a cast time of 0, skill 28 stops before it and sends no
// visual, so the single visual counted at the end comes from skill 271, which goes on to the
// motion, the scope and the visual.
TEST_F(GroundSkillPacketsTest, AZeroCastTimeStopsBeforeTheMotionExceptForSkill271) {
    ActorProbe* caster = AddProbe(kGsOtherAid, kGsPlayerJob);
    Dispatch(CastNotice(0x013E, kGsOtherAid, 0, 28, 0));
    EXPECT_FALSE(Received(*caster, 82));
    EXPECT_TRUE(GroundScopes().empty());

    Dispatch(CastNotice(0x013E, kGsOtherAid, 0, 271, 0));
    EXPECT_TRUE(Received(*caster, 82));
    EXPECT_EQ(GroundScopes().size(), 1u);
    const std::vector<SentMessage> visuals = ModeMessages(86);
    ASSERT_EQ(visuals.size(), 1u);
    EXPECT_EQ(visuals[0].value1, 271);
}

// Rows with owner 0 belong to effects launched without the caster as owner (2447 and 736). For
// skill 2261 the facing changes the leading ids, while the closing pair, 1384 and 1385, stays the
// same at 90 and at 0.
TEST_F(GroundSkillPacketsTest, CastingEffectsFollowTheSkillTheOptionAndTheAngle) {
    struct Case {
        uint16_t skill;
        int32_t reduced;
        float rotation;
        std::vector<std::pair<int32_t, int32_t>> launches;  // owner, effect
    };
    const int32_t c = kGsOtherAid;
    const std::vector<Case> cases = {
        {2213, 0, 0.0f, {{c, 1415}, {c, 1421}}},
        {2213, 1, 0.0f, {{c, 1536}, {c, 1539}}},
        {2317, 1, 0.0f, {{c, 1687}}},
        {2454, 0, 0.0f, {{c, 1563}, {c, 1564}}},
        {2447, 1, 0.0f, {{0, 1452}}},
        {736, 0, 0.0f, {{0, 1290}}},
        {2214, 0, 0.0f, {{c, 1635}, {c, 1636}}},
        // The angle bands of skill 2261: 90 opens the second band, 0 falls in the last.
        {2261, 0, 90.0f, {{c, 1347}, {c, 1348}, {c, 1384}, {c, 1385}}},
        {2261, 0, 0.0f, {{c, 1351}, {c, 1352}, {c, 1384}, {c, 1385}}},
        {2261, 1, 45.0f, {{c, 1487}, {c, 1492}, {c, 1493}}},
        {28, 0, 0.0f, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.skill << " reduced " << k.reduced << " at " << k.rotation);
        CEffectMgr::DestroyInstance();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        m_world->RemoveActor(static_cast<uint32_t>(c));
        AddProbe(c, kGsPlayerJob)->m_rotation = k.rotation;
        GetClientState().m_minEffect = k.reduced;
        Dispatch(CastNotice(0x013E, static_cast<uint32_t>(c), 0, k.skill, 1200));
        // The common casting effect comes first.
        std::vector<std::pair<int32_t, int32_t>> launches = ManagerLaunches();
        // Drops effect 16 on the caster just when it stands first, so the rows list the skill's
        // own effects. Skill 28 has none and must leave an empty list.
        if (!launches.empty() && launches.front() == std::make_pair(c, 16)) launches.erase(launches.begin());
        EXPECT_EQ(launches, k.launches);
    }
}

// ---- Recovery notices ----

TEST_F(GroundSkillPacketsTest, RecoveryNoticesChangeTheStatusAndShowTheAmount) {
    struct Case {
        std::vector<uint8_t> packet;
        int32_t hpAfter;
        int32_t spAfter;
        std::vector<uint32_t> digitColours;
        int32_t effect;
    };
    const std::vector<Case> cases = {
        {GsWriter(0x013D).U16(5).U16(0).Bytes(), 100, 50, {0xFF00FF00}, 331},
        {GsWriter(0x013D).U16(5).U16(0xFFEC).Bytes(), 80, 50, {0xFF00FF00}, 331},
        {GsWriter(0x0A27).U16(5).U32(0xFFFFFFEC).Bytes(), 80, 50, {0xFF00FF00}, 331},
        {GsWriter(0x0A27).U16(7).U32(25).Bytes(), 100, 75, {0xFF0000FF, 0xFF0000FF}, 332},
        {GsWriter(0x013D).U16(6).U16(30).Bytes(), 100, 50, {}, -1},
        {GsWriter(0x013D).U16(8).U16(30).Bytes(), 100, 50, {}, -1},
    };
    CPlayer* player = m_world->GetPlayer();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        CClientState& state = GetClientState();
        state.SetStatusValue(CClientState::kStatusHp, 100);
        state.SetStatusValue(CClientState::kStatusSp, 50);
        // One player serves all cases and keeps the effects and digits of earlier ones, so counts
        // are taken before the packet and compared as differences.
        const size_t effectsBefore = player->GetEffectList().size();
        const size_t hpEffectsBefore = player->CountEffects(331);
        const size_t spEffectsBefore = player->CountEffects(332);
        const size_t digitsBefore = DigitColours(*player).size();
        Dispatch(c.packet);
        EXPECT_EQ(state.GetStatusValue(CClientState::kStatusHp), c.hpAfter);
        EXPECT_EQ(state.GetStatusValue(CClientState::kStatusSp), c.spAfter);
        const std::vector<uint32_t> digits = DigitColours(*player);
        // Compares just the digits added by this packet, that is, those after the first
        // digitsBefore entries. This works because new digits are appended to the owned objects.
        EXPECT_EQ(
            std::vector<uint32_t>(digits.begin() + static_cast<std::ptrdiff_t>(digitsBefore), digits.end()),
            c.digitColours);
        if (c.effect == -1) {
            EXPECT_EQ(player->GetEffectList().size(), effectsBefore);
        } else {
            EXPECT_EQ(player->CountEffects(331), hpEffectsBefore + (c.effect == 331 ? 1u : 0u));
            EXPECT_EQ(player->CountEffects(332), spEffectsBefore + (c.effect == 332 ? 1u : 0u));
        }
    }
}

// A packet is tried with 2 bytes, the bare id, and with one byte less than its full layout. The
// second length is the sharper test, since a handler that checks too few bytes would accept it. HP
// starts at 100 so that a recovery of 30 slipping through would show.
TEST_F(GroundSkillPacketsTest, ShortSkillPacketsChangeNothing) {
    ActorProbe* caster = AddProbe(kGsOtherAid, kGsPlayerJob);
    ActorProbe* target = AddProbe(kGsTargetId, kGsMonsterJob);
    GetClientState().SetStatusValue(CClientState::kStatusHp, 100);
    GsWriter cast(0x0B1A);
    cast.U32(kGsOtherAid).U32(0).U16(14).U16(15).U16(28).U32(0).U32(2000).U8(0).U32(0);
    GsWriter hit(0x0114);
    hit.U16(12).U32(kGsOtherAid).U32(kGsTargetId).U32(1000).U32(300).U32(200).U16(30).U16(3).U16(1).U8(6);
    GsWriter hitAtCell(0x0115);
    hitAtCell.U16(12).U32(kGsOtherAid).U32(kGsTargetId).U32(1000).U32(300).U32(200);
    hitAtCell.U16(21).U16(22).U16(30).U16(3).U16(1).U8(6);
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> packets = {
        {"ground skill", GroundSkill(541, kGsOtherAid, 1, 10, 10).Bytes()},
        {"skill hit", hit.Bytes()},
        {"skill hit at a cell", hitAtCell.Bytes()},
        {"skill hit, 32-bit damage", SkillHit2(5, kGsOtherAid, kGsTargetId, 44).Bytes()},
        {"skill cast", cast.Bytes()},
        {"cast notice", CastNotice(0x013E, kGsOtherAid, 0, 28, 1000).Bytes()},
        {"cast notice with the quiet flag", CastNotice(0x07FB, kGsOtherAid, 0, 28, 1000).U8(0).Bytes()},
        {"recovery", GsWriter(0x013D).U16(5).U16(30).Bytes()},
        {"recovery, 32-bit", GsWriter(0x0A27).U16(5).U32(30).Bytes()},
    };
    for (const auto& [name, packet] : packets) {
        SCOPED_TRACE(name);
        for (const int32_t length : {2, static_cast<int32_t>(packet.size()) - 1}) {
            packethandlertest::CallPacketHandler(m_mode, packet, length);
            EXPECT_TRUE(caster->messages.empty());
            EXPECT_FALSE(target->HasQueuedHits());
            EXPECT_TRUE(ModeMessages(86).empty());
            EXPECT_TRUE(GroundScopes().empty());
            EXPECT_TRUE(m_mode.m_dummyEffectLaunchers.empty());
            EXPECT_EQ(GetClientState().GetStatusValue(CClientState::kStatusHp), 100);
        }
    }
}

// Off-map coordinates refuse the whole packet: no unit, no waves, and the drop counter rises by
// one per packet. The counter is compared with its value at the start, so earlier drops do not
// matter.
TEST_F(GroundSkillPacketsTest, UnitsAndGroundSkillsOffTheMapAreRefused) {
    const int32_t dropped = m_mode.GetDroppedPacketCount();
    Dispatch(UnitFixed(1101, kGsOtherAid, -300, 32000, 130));
    Dispatch(GroundSkill(2446, kOwnAid, 1, -32768, 32767));
    EXPECT_EQ(m_world->GetSkillByID(1101), nullptr);
    // The thorn waves of 2446 would launch through the effect manager.
    EXPECT_TRUE(CEffectMgr::GetInstance()->GetLaunchedEffects().empty());
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), dropped + 2);
}

TEST_F(GroundSkillPacketsTest, ACastAimedOffTheMapIsHarmless) {
    GsWriter cast(0x0B1A);
    // Unlike a unit or a ground skill, this cast is accepted and its scope is created. The cell is
    // kept as 65535 and not read as -1.
    cast.U32(kOwnAid).U32(0).U16(65535).U16(65535).U16(28).U32(0).U32(2000).U8(0).U32(0);
    Dispatch(cast);
    ASSERT_EQ(GroundScopes().size(), 1u);
    EXPECT_EQ(GroundScopes()[0]->m_cellX, 65535);
    // The scope processes and draws without reaching outside the grid.
    EXPECT_TRUE(GroundScopes()[0]->OnProcess());
    GroundScopes()[0]->Render(TopView());
}

// ---- Through the map server's connection ----

// The fixture with the connection on a fake peer: what the peer sends is
// framed by the packet-length table and dispatched by the game mode.
class GroundSkillStreamTest : public GroundSkillPacketsTest {
protected:
    void SetUp() override {
        GroundSkillPacketsTest::SetUp();
        ASSERT_TRUE(CMorConnection::CreateInstance());
        // The peer must be queued before Connect, which takes its socket from the fake factory.
        m_peer = m_sockets.QueuePeer();
        ASSERT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 5121, ""}));
    }
    void TearDown() override {
        // The connection is destroyed here, while the fake sockets and their service scope still
        // exist; as members they last until the fixture itself is destroyed. The base TearDown
        // runs last, mirroring SetUp.
        CMorConnection::DestroyInstance();
        CReplayMgr::GetInstance().Reset();
        GroundSkillPacketsTest::TearDown();
    }
    // Joins the packets into one block of bytes with nothing between them, so the receiver has to
    // find each boundary from the packet lengths. One DispatchPackets call must handle the whole
    // block.
    void Receive(const std::vector<std::vector<uint8_t>>& packets) {
        std::vector<uint8_t> stream;
        for (const std::vector<uint8_t>& packet : packets)
            stream.insert(stream.end(), packet.begin(), packet.end());
        m_peer->Deliver(stream);
        m_mode.DispatchPackets();
    }

    testkit::FakeSocketFactory m_sockets;
    // Declared after m_sockets because it stores that object's address, the same order the base
    // fixture uses for its random source.
    testkit::ScopedServices m_netServices{platform::Services{.sockets = &m_sockets}};
    std::shared_ptr<testkit::FakePeer> m_peer;
};

// The order of the packets matters: the monster must appear before the cast and the hit that name
// it. Fixed and variable lengths are mixed, so a packet framed with the wrong size would spoil
// those behind it, and the later checks would fail.
TEST_F(GroundSkillStreamTest, AFightOfUnitsCastsAndHitsArrivesInOneStream) {
    constexpr int32_t kMonster = 7300;
    const uint32_t start = Now();
    actorpackettest::PacketBytes appear(0x0078, 55);
    appear.U8(2, 5).U32(3, kMonster).U16(7, 200).U16(15, kGsMonsterJob).Position(47, 22, 20, 0);
    GsWriter wideUnit(0x09CA);
    // The text makes this packet longer than its 23 fixed bytes, so the length word is what leads
    // the receiver to the 0x011F packet behind it.
    wideUnit.Var().U32(1001).U32(kOwnAid).U16(21).U16(20).U32(130).U8(2).U8(1).U8(4).Text("abc");
    Receive({
        appear.bytes,
        CastNotice(0x07FB, kOwnAid, kMonster, 13, 1000).U8(0).Bytes(),
        wideUnit.Bytes(),
        UnitFixed(1002, kOwnAid, 22, 21, 131).Bytes(),
        SkillHit2(13, kOwnAid, kMonster, 123).Bytes(),
    });

    CPlayer* player = m_world->GetPlayer();
    CGameActor* monster = m_world->GetActor(kMonster);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(player->m_castEndTime, start + 1000);
    ASSERT_NE(m_world->GetSkillByID(1001), nullptr);
    EXPECT_EQ(CellOf(*m_world->GetSkillByID(1001)), std::make_pair(21, 20));
    EXPECT_EQ(m_world->GetSkillByID(1001)->m_range, 2);
    ASSERT_NE(m_world->GetSkillByID(1002), nullptr);
    EXPECT_EQ(m_mode.m_groundUnitIds, (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(m_chat->lines.size(), 1u);

    EXPECT_TRUE(monster->HasQueuedHits());
    // 5000 ms passes both the hit's due time and the end of the 1000 ms cast. The gauge remains
    // until PlaceOverheadWindows runs, which is why it is checked before and after that call.
    m_clock.AdvanceMilliseconds(5000.0);
    monster->DeliverDueHits();
    EXPECT_EQ(DigitColours(*monster).size(), 3u);  // "123"
    EXPECT_NE(player->m_castGauge, nullptr);
    player->PlaceOverheadWindows();
    EXPECT_EQ(player->m_castGauge, nullptr);

    // A second delivery on the same connection shows that the first left no stray bytes behind:
    // 0x0120 is framed correctly and removes unit 1001.
    Receive({GsWriter(0x0120).U32(1001).Bytes()});
    EXPECT_EQ(m_world->GetSkillByID(1001), nullptr);
}

}  // namespace

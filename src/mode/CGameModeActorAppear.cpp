// The appearance packets: actors that come into the player's view (standing,
// just spawned or walking) and the packet that takes them out of it.

#include <cstdint>
#include <cstdio>
#include <optional>

#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/packets/ActorEntryPackets.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

using actorpacket::ActorEntryPacket;
using actorpacket::EntryForm;

// The rules of the appear packets are members of CGameMode::ActorAppearRules,
// so they live outside the unnamed namespace.

// How a packet picks the class of a new actor.
enum class ActorClassRule {
    ByJob,                 // NPC-class for non-character jobs
    ByJobOrMercenaryType,  // the same, and for object type 9
    AlwaysNpc,
    ByObjectType,  // object type 0 is a player character
};

// Which actors a packet takes for the player's pet.
enum class PetTest {
    None,
    Head33,
    ObjectType7,
    ObjectType7OrNewNonCharacter,  // known actors of type 7, new ones of any type but 0
};

// Some packets carry a guild id in the headgear fields of actors that wear none. The rule says
// which actors are read that way and, in ApplyHeadgearGuild, which field holds the emblem version.
enum class HeadgearGuildRule {
    None,
    ByDisplayJob,         // monster and NPC display jobs, the shield carries the version
    NonCharacterObjects,  // every object but a player character, with the emblem version
};

// Decides whether the emblem window is considered for an actor. EnterActor adds its own conditions
// on the map, the job and a window already present.
enum class EmblemRule {
    None,
    NotPet,                     // skipped for the pet case of the packet
    OnlyObjectType7,            // runs only for object type 7
    KnownNotType7NewOnlyType7,  // known actors but type 7; new actors of type 7 only
    CharacterOrSpecialJob,      // characters, and other objects of a special actor job
};

namespace {

// Appear kinds: the second argument of the appear message.
constexpr intptr_t kAppearStanding = 0;
constexpr intptr_t kAppearGhost = 1;
constexpr intptr_t kAppearSpawned = 2;

// The messages the actors take their entry records with.
constexpr int32_t kMsgStandRefresh = 3;
// Refresh messages go to an actor the world already holds, appear messages to one just made. The
// stand messages take a stand record and the move messages a move record.
constexpr int32_t kMsgStandAppear = 4;
constexpr int32_t kMsgMoveRefresh = 5;
constexpr int32_t kMsgMoveAppear = 6;
// The character forms of the four messages above. MessageForClass turns the two stand ones back
// into the plain ones for actors that are not CPc; the move ones pass unchanged.
constexpr int32_t kMsgStandAppearEx = 121;
constexpr int32_t kMsgMoveAppearEx = 122;
constexpr int32_t kMsgMoveRefreshEx = 123;
constexpr int32_t kMsgStandRefreshEx = 124;

constexpr int32_t kPetHead = 33;
constexpr int32_t kCharacterObject = 0;
constexpr int32_t kPetObject = 7;
constexpr int32_t kHomunculusObject = 8;
constexpr int32_t kMercenaryObject = 9;

// Jobs whose actors are drawn without the character look.
bool IsNpcClassJob(int32_t job) {
    // Job 1000 and the jobs from 3999 to 20020 lie in the gaps, so they give a character unless
    // the client state knows them as a homunculus or mercenary.
    return (job >= 45 && job <= 999) || (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999);
}

// Display jobs that take a guild from their headgear values.
bool IsHeadgearGuildJob(int32_t job) {
    // Starts at 46 where IsNpcClassJob starts at 45; the ranges are otherwise equal. Job 45 thus
    // gets the NPC class but no guild from its headgear.
    return (job >= 46 && job <= 999) || (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999);
}

}  // namespace

// One set of these rules describes how an appearance packet is treated, so that a single method,
// EnterActor, can serve the different packets. The defaults describe a plain standing packet, and
// a rule table names only what differs. The tables use designated initialisers, which must follow
// the order of declaration, so moving a member here can stop them from compiling.
struct CGameMode::ActorAppearRules {
    int32_t refreshMessage = kMsgStandRefresh;
    int32_t appearMessage = kMsgStandAppear;
    // The messages for objects that are no player character, where a packet
    // tells them apart (0 when it does not).
    int32_t otherRefreshMessage = 0;
    int32_t otherAppearMessage = 0;
    intptr_t appearKind = kAppearStanding;
    ActorClassRule classRule = ActorClassRule::ByJob;
    PetTest petTest = PetTest::None;
    // A known pet gets the accessory look only while it has no guild id.
    bool petLookOnlyWithoutGuild = false;
    // Chooses the actors whose headgear values are read as a guild id, and the source of the
    // emblem version.
    HeadgearGuildRule guildRule = HeadgearGuildRule::None;
    // A known actor that already has a guild id keeps it.
    bool guildSkipKnownWithGuild = false;
    // The same for a new actor, whose guild id is then the one it has after its appear message.
    bool guildSkipNewWithGuild = false;
    EmblemRule emblemRule = EmblemRule::None;
    // A known tracked actor moves its entries in the tracked-position maps
    // to its destination.
    bool movesTrackedCells = false;
    // A new actor whose id the tracked-position maps hold is tracked.
    bool tracksNewActors = false;
    // The actor's state words are applied at the end.
    bool appliesState = true;
};

namespace {

using Rules = CGameMode::ActorAppearRules;

// The known flag matters for one test alone, ObjectType7OrNewNonCharacter, which is stricter for
// known actors. With PetTest::None no actor is a pet.
bool IsPetCase(const Rules& rules, const ActorEntryPacket& entry, bool known) {
    switch (rules.petTest) {
        case PetTest::Head33:
            return entry.Head() == kPetHead;
        case PetTest::ObjectType7:
            return entry.objectType == kPetObject;
        case PetTest::ObjectType7OrNewNonCharacter:
            return known ? entry.objectType == kPetObject : entry.objectType != kCharacterObject;
        case PetTest::None:
            break;
    }
    return false;
}

// The client state's homunculus- and mercenary-present flags.
void MarkOwnCompanionById(int32_t id) {
    // The flags are only raised here; an id that matches neither companion leaves them as they
    // were.
    CClientState& state = GetClientState();
    if (state.IsMyHomunId(id)) state.m_homunPresent = 1;
    if (state.IsMyMercenaryId(id)) state.m_mercenaryPresent = 1;
}

// Goes by the object type alone, without comparing ids. EnterActor uses it for the packets that
// choose the class by object type, and MarkOwnCompanionById for the others.
void MarkCompanionByObjectType(int32_t objectType) {
    CClientState& state = GetClientState();
    if (objectType == kHomunculusObject) state.m_homunPresent = 1;
    if (objectType == kMercenaryObject) state.m_mercenaryPresent = 1;
}

bool MakesNpcClass(const Rules& rules, const ActorEntryPacket& entry) {
    const int32_t job = entry.Job();
    // Homunculus and mercenary jobs are asked for separately, because they may lie outside the
    // ranges of IsNpcClassJob.
    const bool npcJob = IsNpcClassJob(job) || GetClientState().IsHomunOrMercenaryJob(job);
    switch (rules.classRule) {
        case ActorClassRule::ByJob:
            return npcJob;
        case ActorClassRule::ByJobOrMercenaryType:
            return npcJob || entry.objectType == kMercenaryObject;
        case ActorClassRule::AlwaysNpc:
            return true;
        case ActorClassRule::ByObjectType:
            return entry.objectType != kCharacterObject;
    }
    return true;
}

// The pet step: the client state keeps the pet's accessory and the pet is
// drawn with the accessory's action file.
void ApplyPetLook(const Rules& rules, const ActorEntryPacket& entry, CGameActor& actor, bool known) {
    CClientState& state = GetClientState();
    // The id must be that of the player's own pet and the packet's pet test must hold as well, so
    // other players' pets are left alone.
    if (rules.petTest == PetTest::None || entry.Id() != state.m_petId || !IsPetCase(rules, entry, known))
        return;
    const int32_t accessory = entry.HeadgearBottom();
    // Stored before the checks below, so the client state follows the packet even when the
    // accessory is 0 or the look is not applied.
    state.m_petInfo.m_accessory = accessory;
    if (accessory == 0) return;
    if (known && rules.petLookOnlyWithoutGuild && actor.GetGuildId() != 0) return;
    actor.SetActRes(state.GetPetAccActName(accessory));
}

void ApplyHeadgearGuild(const Rules& rules, const ActorEntryPacket& entry, CGameActor& actor, bool known) {
    switch (rules.guildRule) {
        case HeadgearGuildRule::None:
            return;
        case HeadgearGuildRule::ByDisplayJob:
            if (!IsHeadgearGuildJob(actor.GetDisplayJob())) return;
            break;
        case HeadgearGuildRule::NonCharacterObjects:
            if (entry.objectType == kCharacterObject) return;
            break;
    }
    // Both guild checks read the actor after it took its entry record, because EnterActor calls
    // this step behind the message.
    if (known && rules.guildSkipKnownWithGuild && actor.GetGuildId() != 0) return;
    if (!known && rules.guildSkipNewWithGuild && actor.GetGuildId() != 0) return;
    // The top headgear is the upper half of the guild id and the middle one the lower half: top 1
    // and mid 2 give 65536 + 2 = 65538. The shift is done unsigned so that a large upper half does
    // not overflow a signed value.
    const int32_t guildId = static_cast<int32_t>(static_cast<uint32_t>(entry.HeadgearTop()) << 16) |
                            static_cast<int32_t>(static_cast<int16_t>(entry.HeadgearMid()));
    // Both halves zero means the actor names no guild, and its emblem stays as it is.
    if (guildId == 0) return;
    const int32_t version =
        rules.guildRule == HeadgearGuildRule::ByDisplayJob ? entry.Shield() : entry.EmblemVersion();
    actor.SetGuildEmblem(guildId, version);
}

// Answers for the packet alone. NotPet uses the packet's pet test without comparing ids, so it
// leaves out every actor that looks like a pet, not just the player's own.
bool EmblemStepRuns(const Rules& rules, const ActorEntryPacket& entry, bool known) {
    const CClientState& state = GetClientState();
    switch (rules.emblemRule) {
        case EmblemRule::None:
            return false;
        case EmblemRule::NotPet:
            return !IsPetCase(rules, entry, known);
        case EmblemRule::OnlyObjectType7:
            return entry.objectType == kPetObject;
        case EmblemRule::KnownNotType7NewOnlyType7:
            return known ? entry.objectType != kPetObject : entry.objectType == kPetObject;
        case EmblemRule::CharacterOrSpecialJob:
            return entry.objectType == kCharacterObject || state.IsSpecialActorJob(entry.Job());
    }
    return false;
}

void EntryMessages(const Rules& rules, const ActorEntryPacket& entry, int32_t& refresh, int32_t& appear) {
    refresh = rules.refreshMessage;
    appear = rules.appearMessage;
    // The two alternative messages are replaced as a pair, but only the refresh one is tested. A
    // rule table that sets one has to set the other too, or new objects would be sent message 0.
    if (rules.otherRefreshMessage != 0 && entry.objectType != kCharacterObject) {
        refresh = rules.otherRefreshMessage;
        appear = rules.otherAppearMessage;
    }
}

// The character stand messages (121, 124) are handled by player characters
// only: an actor of another class that the newer stand packets name would
// never take its id and place from them, and a copy of it would be made at
// each of its packets. It takes the plain stand messages, which read the same
// record, as the named stand packets give them to every other object.
int32_t MessageForClass(const CGameActor& actor, int32_t message) {
    // The cast also accepts classes derived from CPc, so the player's own actor class keeps the
    // character messages if it is one of them.
    if (dynamic_cast<const CPc*>(&actor) != nullptr) return message;
    if (message == kMsgStandAppearEx) return kMsgStandAppear;
    if (message == kMsgStandRefreshEx) return kMsgStandRefresh;
    return message;
}

// Gives the address of the stand or move record inside the entry. It is valid while the entry
// lives, and its kind must fit the message it goes with: stand rules belong to stand layouts, move
// rules to move layouts.
intptr_t EntryRecord(ActorEntryPacket& entry) {
    if (entry.layout->form == EntryForm::Stand) return reinterpret_cast<intptr_t>(&entry.stand);
    return reinterpret_cast<intptr_t>(&entry.move);
}

// The stand rules shared by the newer stand and spawn packets.
constexpr Rules NewerStandRules(intptr_t appearKind) {
    // The class follows the job, by the default rule, and no guild is read from the headgear. New
    // actors on the party or guild maps become tracked.
    return Rules{.refreshMessage = kMsgStandRefreshEx,
                 .appearMessage = kMsgStandAppearEx,
                 .appearKind = appearKind,
                 .petTest = PetTest::Head33,
                 .emblemRule = EmblemRule::NotPet,
                 .tracksNewActors = true};
}

constexpr Rules NamedStandRules(intptr_t appearKind) {
    // These packets are sorted by object type throughout: the class, the pet test and the guild
    // step all use it. Objects other than type 0 take the plain stand messages and may carry a
    // guild in their headgear.
    return Rules{.refreshMessage = kMsgStandRefreshEx,
                 .appearMessage = kMsgStandAppearEx,
                 .otherRefreshMessage = kMsgStandRefresh,
                 .otherAppearMessage = kMsgStandAppear,
                 .appearKind = appearKind,
                 .classRule = ActorClassRule::ByObjectType,
                 .petTest = PetTest::ObjectType7,
                 .guildRule = HeadgearGuildRule::NonCharacterObjects,
                 .guildSkipKnownWithGuild = true,
                 .emblemRule = EmblemRule::CharacterOrSpecialJob,
                 .tracksNewActors = true};
}

// Sets no messages, so the plain stand pair from the defaults applies.
constexpr Rules kStandRulesA{.appearKind = kAppearStanding,
                             .classRule = ActorClassRule::ByJobOrMercenaryType,
                             .petTest = PetTest::ObjectType7,
                             .guildRule = HeadgearGuildRule::ByDisplayJob,
                             .guildSkipKnownWithGuild = true,
                             .emblemRule = EmblemRule::NotPet};
// Unlike the standing rules above, it recognises pets by head 33, and object type 9 alone does not
// give an actor the NPC class.
constexpr Rules kSpawnRulesA{.appearKind = kAppearSpawned,
                             .petTest = PetTest::Head33,
                             .guildRule = HeadgearGuildRule::ByDisplayJob,
                             .guildSkipKnownWithGuild = true,
                             .emblemRule = EmblemRule::NotPet};
// The actor is an NPC whatever its job. There is no pet or emblem step, and the state words are
// not applied.
constexpr Rules kNpcSpawnRules{.appearKind = kAppearGhost,
                               .classRule = ActorClassRule::AlwaysNpc,
                               .guildRule = HeadgearGuildRule::ByDisplayJob,
                               .guildSkipKnownWithGuild = true,
                               .appliesState = false};
constexpr Rules kNewerStandRules = NewerStandRules(kAppearStanding);
constexpr Rules kNewerSpawnRules = NewerStandRules(kAppearSpawned);
constexpr Rules kNamedStandRules = NamedStandRules(kAppearStanding);
constexpr Rules kNamedSpawnRules = NamedStandRules(kAppearSpawned);
// Here the guild check is on new actors: one that received a guild from its record keeps it, while
// a known actor takes the headgear guild even if it has one.
constexpr Rules kMoveRulesA{.refreshMessage = kMsgMoveRefresh,
                            .appearMessage = kMsgMoveAppear,
                            .petTest = PetTest::Head33,
                            .petLookOnlyWithoutGuild = true,
                            .guildRule = HeadgearGuildRule::ByDisplayJob,
                            .guildSkipNewWithGuild = true,
                            .emblemRule = EmblemRule::NotPet};
// From here on the move rules use the newer messages and keep the tracked positions up to date;
// the headgear guild step is gone.
constexpr Rules kMoveRulesB{.refreshMessage = kMsgMoveRefreshEx,
                            .appearMessage = kMsgMoveAppearEx,
                            .petTest = PetTest::Head33,
                            .petLookOnlyWithoutGuild = true,
                            .emblemRule = EmblemRule::NotPet,
                            .movesTrackedCells = true,
                            .tracksNewActors = true};
// Pets are told by object type 7, which also splits the emblem step: known actors of other types,
// but new ones of type 7 only.
constexpr Rules kMoveRulesC{.refreshMessage = kMsgMoveRefreshEx,
                            .appearMessage = kMsgMoveAppearEx,
                            .classRule = ActorClassRule::ByJobOrMercenaryType,
                            .petTest = PetTest::ObjectType7,
                            .petLookOnlyWithoutGuild = true,
                            .emblemRule = EmblemRule::KnownNotType7NewOnlyType7,
                            .movesTrackedCells = true,
                            .tracksNewActors = true};
// A new actor of a type other than 0 passes the pet test here, while a known one needs type 7. The
// pet's id is still compared before its look is applied.
constexpr Rules kMoveRulesD{.refreshMessage = kMsgMoveRefreshEx,
                            .appearMessage = kMsgMoveAppearEx,
                            .classRule = ActorClassRule::ByJobOrMercenaryType,
                            .petTest = PetTest::ObjectType7OrNewNonCharacter,
                            .petLookOnlyWithoutGuild = true,
                            .emblemRule = EmblemRule::OnlyObjectType7,
                            .movesTrackedCells = true,
                            .tracksNewActors = true};

// Vanish kinds.
constexpr int32_t kVanishOutOfSight = 0;
constexpr int32_t kVanishDied = 1;
constexpr int32_t kVanishLoggedOut = 2;
constexpr int32_t kVanishTeleported = 3;
// 2 bytes of packet id, 4 of actor id and 1 for the kind.
constexpr int32_t kVanishLength = 7;

constexpr int32_t kActorMsgVanish = 99;
constexpr int32_t kActorMsgDeath = 28;
constexpr int32_t kActorMsgForgetCell = 13;
constexpr uint32_t kHiddenBit = 1u << 6;
constexpr int32_t kTeleportEffect = 304;
constexpr int32_t kTeleportEffectTime = 300;
constexpr int32_t kLogoutEffect = 314;
constexpr int32_t kLogoutEffectTime = 600;
constexpr int32_t kMessengerWndMsg = 6;
constexpr int32_t kMessengerCodeVanish = 34;
constexpr int32_t kCorpseDisplayJob = 565;
constexpr int32_t kRestartWnd = 155;
constexpr int32_t kDeathMessageBoxService = 4;
constexpr int32_t kMsgStrYouDied = 695;
// The pet's talk kind when the player dies.
constexpr int32_t kPetTalkDead = 3;
// Windows that close when the player dies.
constexpr int32_t kWindowsClosedOnDeath[] = {48, 16, 17, 25, 22, 23, 24};

}  // namespace

// Parses and checks the packet, then refreshes the known actor or makes a new one, and finishes
// with the steps common to both. The order matters: the entry message gives the actor its values,
// and the guild, emblem and state steps read or override them, so they come after it.
void CGameMode::EnterActor(const uint8_t* packet, int32_t length, const ActorAppearRules& rules) {
    std::optional<ActorEntryPacket> parsed = actorpacket::ParseActorEntry(packet, length);
    if (!parsed) {
        CountDroppedPacket();
        return;
    }
    ActorEntryPacket& entry = *parsed;
    CClientState& state = GetClientState();
    // The sex is settled before the record is handed out, because the actor reads it from there.
    entry.SetSex(actorpacket::SexForJob(entry.Job(), entry.Sex()));
    // Only a move entry holds a start time. The clock is adjusted ahead of the checks below, so a
    // packet that is refused later still counts for it.
    if (entry.layout->form == EntryForm::Move)
        state.AdjustServerTime(static_cast<uint32_t>(entry.move.moveStartTime));
    const int32_t id = entry.Id();
    // Kept by id and not by actor, so the name is stored before it is known whether the actor
    // exists.
    if (entry.carriesName && !entry.name.empty())
        GetNameCards().SetName(static_cast<uint32_t>(id), entry.name);
    if (m_world == nullptr) return;
    // Checked before an actor is made or moved, so a refused packet leaves the world unchanged.
    if (!IsEntryOnMap(entry)) {
        std::fprintf(stderr, "appear packet 0x%04X of actor %d refused: a cell off the map\n", entry.layout->id,
                     id);
        return CountDroppedPacket();
    }

    int32_t refreshMessage = 0;
    int32_t appearMessage = 0;
    EntryMessages(rules, entry, refreshMessage, appearMessage);
    // Tells a font type that the packet carries from one that its layout lacks; without it the
    // actor's font would be overwritten by a value that was not sent.
    const bool fontCarried = entry.layout->fontType.offset != actorpacket::EntryField::kNotCarried;

    CGameActor* actor = m_world->GetActor(static_cast<uint32_t>(id));
    // Remembered now, since actor is set in both branches below and the later steps still have to
    // tell a known actor from a new one.
    const bool known = actor != nullptr;
    // The named stand packets tell companions by their object type, for
    // known and new actors alike.
    if (rules.classRule == ActorClassRule::ByObjectType) MarkCompanionByObjectType(entry.objectType);
    if (known) {
        // Comes before the refresh, so the rule on pets without a guild sees the guild id from
        // before this packet.
        ApplyPetLook(rules, entry, *actor, true);
        actor->SendMsg(nullptr, MessageForClass(*actor, refreshMessage), EntryRecord(entry), 0, 0, 0);
    } else {
        if (MakesNpcClass(rules, entry)) {
            actor = MakeNpcClassActor(entry.Job());
            // Actors of the NPC class take their record with sex 0, so this must come before the
            // appear message.
            entry.SetSex(0);
            // The packets sorted by object type marked their companions above, for known actors
            // too. The others do so here, and only when the actor is new.
            if (rules.classRule != ActorClassRule::ByObjectType) MarkOwnCompanionById(id);
        } else {
            actor = new CPc();
        }
        // A negative type means the packet carries none, and the actor keeps the value it was made
        // with. A known actor's type is not changed by later packets.
        if (entry.objectType >= 0) actor->m_objectType = static_cast<uint8_t>(entry.objectType);
        ApplyPetLook(rules, entry, *actor, false);
        // The world takes the new actor before it receives its first message.
        m_world->AddActor(actor);
        actor->SendMsg(nullptr, MessageForClass(*actor, appearMessage), EntryRecord(entry), rules.appearKind,
                       0, 0);
    }
    if (fontCarried) actor->m_fontType = static_cast<int16_t>(entry.fontType);
    actor->m_baseLevel = static_cast<int16_t>(entry.baseLevel);
    ApplyHeadgearGuild(rules, entry, *actor, known);
    // The check for an existing window keeps a repeated packet from giving the actor a second one.
    if (EmblemStepRuns(rules, entry, known) && state.IsMapProperty8() != 0 && actor->m_emblemWnd == nullptr) {
        const int32_t displayJob = actor->GetDisplayJob();
        if (state.IsPlayerJob(displayJob) || state.IsSpecialActorJob(displayJob))
            MakeActorEmblemWnd(actor, entry.GuildId(), entry.EmblemVersion());
    }
    // Reads the move record, so movesTrackedCells belongs in rules for move packets alone.
    if (known && rules.movesTrackedCells && actor->m_tracked != 0) MoveTrackedCells(id, entry.move);
    // Tracking starts with the actor's first packet here; known actors keep their flag.
    if (!known && rules.tracksNewActors && IsTrackedPositionId(id)) actor->SetTracked(1);
    if (rules.appliesState)
        ApplyActorState(id, static_cast<uint32_t>(entry.EffectState()), entry.baseLevel,
                        static_cast<uint32_t>(entry.MarkFlags()));
}

void CGameMode::MoveTrackedCells(int32_t id, const MOVE_ENTRY_INFO& move) {
    // Entries are updated but not added, so an id that is in neither map stays out of both.
    for (auto* cells : {&m_partyMarks, &m_guildMemberMarks}) {
        const auto found = cells->find(id);
        if (found != cells->end()) found->second = {move.dstX, move.dstY};
    }
}

bool CGameMode::IsTrackedPositionId(int32_t id) const {
    return m_partyMarks.count(id) != 0 || m_guildMemberMarks.count(id) != 0;
}

void CGameMode::OnActorStandEntryA(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kStandRulesA);
}
void CGameMode::OnActorSpawnEntryA(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kSpawnRulesA);
}
void CGameMode::OnNpcSpawnEntry(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kNpcSpawnRules);
}
// The entry handlers differ only in the rules they pass. Variants B, C and D share theirs, because
// the differences in their bytes are settled by the layout that ParseActorEntry finds.
void CGameMode::OnActorStandEntryB(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kNewerStandRules);
}
void CGameMode::OnActorSpawnEntryB(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kNewerSpawnRules);
}
void CGameMode::OnActorStandEntryC(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kNewerStandRules);
}
void CGameMode::OnActorSpawnEntryC(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kNewerSpawnRules);
}
void CGameMode::OnActorStandEntryD(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kNewerStandRules);
}
void CGameMode::OnActorSpawnEntryD(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kNewerSpawnRules);
}
void CGameMode::OnActorStandEntryE(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kNamedStandRules);
}
void CGameMode::OnActorSpawnEntryE(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kNamedSpawnRules);
}
// The move handlers each have rules of their own, since pets, emblems and tracking are treated
// differently from one variant to the next.
void CGameMode::OnActorMoveEntryA(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kMoveRulesA);
}
void CGameMode::OnActorMoveEntryB(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kMoveRulesB);
}
void CGameMode::OnActorMoveEntryC(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kMoveRulesC);
}
void CGameMode::OnActorMoveEntryD(const uint8_t* packet, int32_t length) {
    EnterActor(packet, length, kMoveRulesD);
}

// Takes an actor out of view in the way its kind asks for. Death is the exception: the actor stays
// in the world and, if it is the player, the death windows follow.
void CGameMode::OnActorVanish(const uint8_t* packet, int32_t length) {
    if (packet == nullptr || length < kVanishLength) {
        CountDroppedPacket();
        return;
    }
    // Puts the id together from its lowest byte up: the bytes 01 02 00 00 give 1 + 2 * 256 = 513.
    // The bytes are widened to unsigned first, so that the top one can be shifted by 24 without
    // signed overflow.
    const int32_t id = static_cast<int32_t>(
        static_cast<uint32_t>(packet[2]) | (static_cast<uint32_t>(packet[3]) << 8) |
        (static_cast<uint32_t>(packet[4]) << 16) | (static_cast<uint32_t>(packet[5]) << 24));
    const int32_t kind = packet[6];
    // Runs for every kind, death included, and also when the world holds no such actor.
    GetNameCards().Remove(static_cast<uint32_t>(id));
    CGameActor* actor = m_world != nullptr ? m_world->GetActor(static_cast<uint32_t>(id)) : nullptr;
    CClientState& state = GetClientState();

    // The cell is forgotten only if the world really removed an actor. After this call the actor
    // pointer must not be used, so the cases below read its position and send its messages first.
    const auto removeActor = [this, id]() {
        if (m_world != nullptr && m_world->RemoveActor(static_cast<uint32_t>(id)))
            SendMsg(kMsgForgetCell, id);
    };

    switch (kind) {
        case kVanishOutOfSight:
        case kVanishTeleported:
            if (actor != nullptr && kind == kVanishOutOfSight) {
                actor->SendMsg(nullptr, kActorMsgVanish, 0, 0, 0, 0);
                SendMsg(kMsgForgetCell, id);
            }
            // A hidden actor leaves without the effect, which would show where it stood.
            if (actor != nullptr && kind == kVanishTeleported && (actor->m_effectState & kHiddenBit) == 0)
                MakeDummyEffectLauncher(actor->m_pos.x, actor->m_pos.y, actor->m_pos.z, kTeleportEffect,
                                        kTeleportEffectTime, 0);
            removeActor();
            // Sent even without an actor in view, as the group list goes by id.
            g_windowMgr.SendMsgIfOpen(UIWindowMgr::kMessengerGroupWnd, kMessengerWndMsg, kMessengerCodeVanish,
                                      id);
            return;
        case kVanishDied: {
            if (actor != nullptr) {
                CPlayer* player = m_world->GetPlayer();
                // Clears the target the player was heading for, so that no further action aims at
                // the dead actor.
                if (player != nullptr && player->m_intentTarget == id) player->m_intentTarget = 0;
                actor->SendMsg(nullptr, kActorMsgDeath, 0, 0, 0, 0);
                const int32_t job = actor->m_job;
                // These actors give up their cell at death. Others, such as player characters,
                // keep it, and none is removed from the world here.
                if (IsMonsterJob(job) || actor->m_objectType == kMercenaryObject ||
                    state.IsHomunOrMercenaryJob(job) || actor->GetDisplayJob() == kCorpseDisplayJob)
                    SendMsg(kMsgForgetCell, id);
            }
            // What follows concerns the player's own death.
            if (id != state.m_aid) return;
            // Fetched again through GetPlayer, so this part also runs when the id lookup above
            // found no actor.
            if (m_world != nullptr && m_world->GetPlayer() != nullptr) {
                CPlayer* player = m_world->GetPlayer();
                player->SendMsg(nullptr, kActorMsgForgetCell, 0, 0, 0, 0);
                player->SendMsg(nullptr, kActorMsgDeath, 0, 0, 0, 0);
            }
            m_playerDead = 1;
            for (const int32_t window : kWindowsClosedOnDeath) g_windowMgr.DeleteWindow(window);
            SendPetTalk(kPetTalkDead);
            // This service type gets a message box in place of the restart window.
            if (state.m_serviceType == kDeathMessageBoxService) {
                g_windowMgr.ModalMsgBox(MsgStr(kMsgStrYouDied));
            } else if (g_windowMgr.IsWindowOpen(kRestartWnd)) {
                g_windowMgr.DeleteWindow(kRestartWnd);
            } else {
                g_windowMgr.MakeWindow(kRestartWnd);
            }
            state.RefreshMessengerGroupWnd();
            return;
        }
        case kVanishLoggedOut:
            if (actor != nullptr)
                MakeDummyEffectLauncher(actor->m_pos.x, actor->m_pos.y, actor->m_pos.z, kLogoutEffect,
                                        kLogoutEffectTime, 0);
            // Applies when the one who left owns the shop being browsed. The mode is told before
            // the lists are cleared.
            if (g_windowMgr.IsWindowOpen(kVendingShopWnd) && m_browsedShopOwnerId == id) {
                SendMsg(kMsgBrowsedShopOwnerLeft);
                state.ClearMerchantShopLists();
            }
            removeActor();
            return;
        default:
            // An unknown kind still removes the actor, without effect or further messages.
            removeActor();
            return;
    }
}

// Sends two messages of the same kind, first the spoken line and then the emotion. Both depend on
// the talk kind and the hunger level; the emotion also uses intimacy. Returns false when there is
// no pet in the world, and nothing is sent then.
bool CGameMode::SendPetTalk(int32_t kind) {
    CClientState& state = GetClientState();
    CGameActor* pet = m_world != nullptr && state.m_petId != 0
                          ? m_world->GetActor(static_cast<uint32_t>(state.m_petId))
                          : nullptr;
    if (pet == nullptr) return false;
    // The stored fullness and intimacy are turned into levels first, as the talk and emotion
    // lookups work with levels.
    const int32_t hunger = state.GetPetHungerLevel(state.m_petFullness);
    const int32_t intimacy = state.GetPetIntimacyLevel(state.m_petIntimacy);
    SendMsg(kMsgPetTalk, state.GetPetTalkEntry(pet->GetDisplayJob(), kind, hunger));
    SendMsg(kMsgPetTalk, state.GetPetEmotion(hunger, intimacy, kind));
    return true;
}

/*
 * Builds the byte packets that take an actor through status changes, condition bits, job looks,
 * level-ups and the demo server's skill effects. The functions only return packets, in the order
 * they are to be sent; nothing is sent or remembered here. Most bodies are written field by field
 * with TestPacketWriter, so the order and width of its calls are the packet's layout and must not
 * be rearranged. The walks are built from the single-packet helpers.
 */
#include "tools/sample_client/StateShowPackets.h"

#include "server/DemoItemGame.h"
#include "server/DemoPlayerGame.h"
#include "support/TestPacketWriter.h"

namespace state_show {

namespace {

constexpr uint16_t kStatusChange = 0x0983;
constexpr uint16_t kCondition = 0x0229;
constexpr uint16_t kEffectKind = 0x019B;
constexpr uint16_t kStatusValue = 0x00B0;
constexpr uint16_t kLookChange = 0x01D7;
// The look change of the job.
constexpr uint8_t kLookJob = 0;

// The status ids the actors act on.
constexpr int32_t kFirstStatus = 2;
constexpr int32_t kLastStatus = 1167;
// A status that lasts a minute.
constexpr uint32_t kStatusTime = 60000;

// As wide as the 32-bit effect-state field that Condition writes, so the walks reach bits 0 to 31.
constexpr int32_t kEffectStateBits = 32;
constexpr int16_t kLastBodyState = 8;
constexpr int32_t kHealthStateBits = 8;

// The kinds of 0x019B (level up, job level up, ... ).
constexpr uint32_t kEffectKinds = 10;
// The status value types of the base and job level.
constexpr uint16_t kBaseLevelType = 11;
constexpr uint16_t kJobLevelType = 55;
// A job level up shows one effect up to level 50 and another above.
constexpr uint32_t kLowJobLevel = 9;
constexpr uint32_t kHighJobLevel = 51;
constexpr uint32_t kBaseLevel = 13;

// One packet carries all three states, so a caller that wants just one of them passes zero for the
// others.
Packet Condition(uint32_t actorId, int16_t bodyState, int16_t healthState, uint32_t effectState) {
    return testkit::TestPacketWriter(kCondition)
        .U32(actorId)
        .U16(static_cast<uint16_t>(bodyState))
        .U16(static_cast<uint16_t>(healthState))
        .U32(effectState)
        .U8(0)
        .Bytes();
}

Packet StatusValue(uint16_t type, uint32_t value) {
    return testkit::TestPacketWriter(kStatusValue).U16(type).U32(value).Bytes();
}

}  // namespace

// Both ends of the range are included, which makes 1166 packets. The time fields are filled in for
// an end as well as for a start; only the flag byte differs. A negative value keeps its bit
// pattern, so -1 is written as 0xFFFFFFFF.
std::vector<Packet> StatusChanges(uint32_t actorId, bool on, int32_t value) {
    std::vector<Packet> packets;
    for (int32_t status = kFirstStatus; status <= kLastStatus; ++status) {
        packets.push_back(testkit::TestPacketWriter(kStatusChange)
                              .U16(static_cast<uint16_t>(status))
                              .U32(actorId)
                              .U8(on ? 1 : 0)
                              .U32(kStatusTime)
                              .U32(kStatusTime)
                              .U32(static_cast<uint32_t>(value))
                              .U32(0)
                              .U32(0)
                              .Bytes());
    }
    return packets;
}

// The shift is done on an unsigned 32-bit one so that bit 31 is well defined; `bit` must lie
// between 0 and 31. Bit 4 gives 0x10.
Packet EffectStateBit(uint32_t actorId, int32_t bit) { return Condition(actorId, 0, 0, uint32_t{1} << bit); }

// Gives 32 + 8 + 8 + 1 = 49 packets. Body states are plain numbers counted from 1, while effect
// and health states are single bits.
std::vector<Packet> ConditionWalk(uint32_t actorId) {
    std::vector<Packet> packets;
    for (int32_t bit = 0; bit < kEffectStateBits; ++bit) packets.push_back(EffectStateBit(actorId, bit));
    for (int16_t body = 1; body <= kLastBodyState; ++body) packets.push_back(Condition(actorId, body, 0, 0));
    for (int32_t bit = 0; bit < kHealthStateBits; ++bit)
        packets.push_back(Condition(actorId, 0, static_cast<int16_t>(1 << bit), 0));
    packets.push_back(Condition(actorId, 0, 0, 0));
    return packets;
}

Packet JobLook(uint32_t actorId, int32_t job) {
    return testkit::TestPacketWriter(kLookChange)
        .U32(actorId)
        .U8(kLookJob)
        .U32(static_cast<uint32_t>(job))
        .U32(0)
        .Bytes();
}

// Gives 32 pairs and a closing pair, 66 packets. The job look comes after the condition each time
// because it is what dresses the body for the bit just set.
std::vector<Packet> DressWalk(uint32_t actorId, int32_t job) {
    const Packet jobLook = JobLook(actorId, job);
    std::vector<Packet> packets;
    for (int32_t bit = 0; bit < kEffectStateBits; ++bit) {
        packets.push_back(EffectStateBit(actorId, bit));
        packets.push_back(jobLook);
    }
    packets.push_back(Condition(actorId, 0, 0, 0));
    packets.push_back(jobLook);
    return packets;
}

// Gives ten effect packets and three status values. Job levels 9 and 51 lie on either side of the
// limit of 50, so both job effects are asked for.
std::vector<Packet> LevelUps(uint32_t playerId) {
    std::vector<Packet> packets;
    for (uint32_t kind = 0; kind < kEffectKinds; ++kind)
        packets.push_back(testkit::TestPacketWriter(kEffectKind).U32(playerId).U32(kind).Bytes());
    packets.push_back(StatusValue(kBaseLevelType, kBaseLevel));
    packets.push_back(StatusValue(kJobLevelType, kLowJobLevel));
    packets.push_back(StatusValue(kJobLevelType, kHighJobLevel));
    return packets;
}

// Skills are taken in the order of the starting sheet, and those that neither heal nor bolt add
// nothing. The burst is added in any case, so the result is not empty even without a matching
// skill.
std::vector<Packet> DemoSkillAndItemEffects(uint32_t playerId, uint32_t targetId) {
    std::vector<Packet> packets;
    for (const demo_server::DemoSkill& skill : demo_server::StartingSheet().skills) {
        if (skill.effect == demo_server::DemoSkillEffect::kHeal)
            packets.push_back(demo_server::SkillUsedPacket(skill, skill.power, playerId, playerId));
        if (skill.effect == demo_server::DemoSkillEffect::kBolt)
            packets.push_back(demo_server::SkillHitPacket(skill, playerId, targetId, 0));
    }
    packets.push_back(demo_server::ActorEffectPacket(playerId, demo_server::kHealBurstEffect));
    return packets;
}

}  // namespace state_show

/*
 * Keeps a character sheet per account and answers requests to raise stats and skills, use skills,
 * change shortcuts and restart. The sheet is made at the first map entry, which also reports it in
 * full; until then lookups find nothing and requests are ignored. There is no timer here: HP and
 * SP come back when the next request arrives, from the time passed since `regeneratedAt`. Heal,
 * Damage, SetWeight and ChangeMoney alter the sheet for callers and send the new value. Skill hits
 * and shop openings are handed on through callbacks.
 */
#include "server/DemoPlayerGame.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/ByteStream.h"

namespace demo_server {

namespace {

// Packets the game sends.
constexpr uint16_t kStatusValue = 0x00B0;
constexpr uint16_t kLongStatusValue = 0x00B1;
constexpr uint16_t kStatRaiseAnswer = 0x00BC;
constexpr uint16_t kStatBlock = 0x00BD;
constexpr uint16_t kStatRaiseCost = 0x00BE;
constexpr uint16_t kSkillList = 0x010F;
constexpr uint16_t kSkillLevel = 0x010E;
constexpr uint16_t kSkillFailed = 0x0110;
constexpr uint16_t kSkillUsed = 0x011A;
constexpr uint16_t kAttackRange = 0x013A;
constexpr uint16_t kStatParts = 0x0141;
constexpr uint16_t kSkillHit = 0x01DE;
constexpr uint16_t kCooldown = 0x043D;
constexpr uint16_t kShortcutList = 0x0B20;

// Requests the game answers.
constexpr uint16_t kRaiseStat = 0x00BB;
constexpr uint16_t kRaiseSkill = 0x0112;
constexpr uint16_t kSkillOnTarget = 0x0438;
constexpr uint16_t kChangeShortcut = 0x0B21;
constexpr uint16_t kRestart = 0x00B2;
constexpr uint8_t kRestartInPlace = 0;

// Status types of 0x00B0 and 0x00B1.
constexpr uint16_t kHp = 5;
constexpr uint16_t kMaxHp = 6;
constexpr uint16_t kSp = 7;
constexpr uint16_t kMaxSp = 8;
constexpr uint16_t kStatusPoints = 9;
constexpr uint16_t kSkillPoints = 12;
// The six stats have consecutive types, 13 to 18, so a type and an index into `stats` differ by
// this number. The raise costs run alongside from 32.
constexpr uint16_t kFirstStat = 13;
constexpr uint16_t kLastStat = 18;
constexpr uint16_t kMoney = 20;
constexpr uint16_t kWeight = 24;
constexpr uint16_t kCapacity = 25;
constexpr uint16_t kBaseExp = 1;
constexpr uint16_t kJobExp = 2;
constexpr uint16_t kBaseExpNeeded = 22;
constexpr uint16_t kJobExpNeeded = 23;
constexpr uint16_t kFirstRaiseCost = 32;

constexpr uint32_t kTargetEnemy = 1;
constexpr uint32_t kTargetSelf = 4;
// The causes of 0x0110: a skill that lacks SP, and one refused for what
// the player is doing (a vending skill without a cart or with a shop open).
constexpr uint8_t kCauseNoSp = 1;
constexpr uint8_t kCauseRefused = 0;
// The 38 slots of the shortcut list: two banks' first 36 and the 2 quick slots.
constexpr size_t kShortcutSlotSize = 7;
constexpr size_t kShortcutSlotCount = 38;
constexpr uint8_t kSkillSlot = 1;

constexpr uint16_t kMendSkill = 28;
constexpr uint16_t kBoltSkill = 19;
constexpr uint16_t kVendingSkill = 35;
constexpr int16_t kVendingStartLevel = 3;
// The shortcut bar's slots of the bolt and the vending skill (F2 and F3).
constexpr size_t kBoltShortcut = 1;
constexpr size_t kVendingShortcut = 2;

// Low byte first, without a bounds check: OnRequest tests the packet's size before a handler reads
// its fields.
uint16_t U16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(U16At(bytes, offset)) |
           (static_cast<uint32_t>(U16At(bytes, offset + 2)) << 16);
}

std::vector<uint8_t> StatusPacket(uint16_t id, uint16_t type, int32_t value) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U16(type);
    writer.U32(static_cast<uint32_t>(value));
    return std::move(writer.Bytes());
}

std::vector<uint8_t> StatPartsPacket(const DemoCharacterSheet& sheet, int index) {
    platform::ByteWriter writer;
    writer.U16(kStatParts);
    writer.U32(kFirstStat + static_cast<uint32_t>(index));
    writer.U32(static_cast<uint32_t>(sheet.stats[index]));
    writer.U32(static_cast<uint32_t>(sheet.statBonuses[index]));
    return std::move(writer.Bytes());
}

// Each stat is followed by the price of its next point, from the same StatRaiseCost that RaiseStat
// charges, so shown and charged prices agree.
std::vector<uint8_t> StatBlockPacket(const DemoCharacterSheet& sheet) {
    platform::ByteWriter writer;
    writer.U16(kStatBlock);
    writer.U16(static_cast<uint16_t>(sheet.statusPoints));
    for (int index = 0; index < 6; ++index) {
        writer.U8(static_cast<uint8_t>(sheet.stats[index]));
        writer.U8(static_cast<uint8_t>(StatRaiseCost(sheet.stats[index])));
    }
    for (const int16_t value : sheet.derived) writer.U16(static_cast<uint16_t>(value));
    return std::move(writer.Bytes());
}

// One record takes 2 + 4 + 2 + 2 + 2 + 24 + 1 = 37 bytes, the name left as zeros. SkillListPacket
// computes its length from that number, so a change here must be made there too.
void WriteSkillRecord(platform::ByteWriter& writer, const DemoSkill& skill) {
    constexpr size_t kIdNameSize = 24;
    writer.U16(skill.id);
    writer.U32(skill.type);
    writer.U16(static_cast<uint16_t>(skill.level));
    writer.U16(static_cast<uint16_t>(skill.spCost));
    writer.U16(static_cast<uint16_t>(skill.range));
    for (size_t index = 0; index < kIdNameSize; ++index) writer.U8(0);
    writer.U8(skill.level < skill.maxLevel ? 1 : 0);
}

std::vector<uint8_t> SkillListPacket(const DemoCharacterSheet& sheet) {
    constexpr size_t kRecordSize = 37;
    platform::ByteWriter writer;
    writer.U16(kSkillList);
    writer.U16(static_cast<uint16_t>(4 + kRecordSize * sheet.skills.size()));
    for (const DemoSkill& skill : sheet.skills) WriteSkillRecord(writer, skill);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> SkillLevelPacket(const DemoSkill& skill, bool raisable) {
    platform::ByteWriter writer;
    writer.U16(kSkillLevel);
    writer.U16(skill.id);
    writer.U16(static_cast<uint16_t>(skill.level));
    writer.U16(static_cast<uint16_t>(skill.spCost));
    writer.U16(static_cast<uint16_t>(skill.range));
    writer.U8(raisable && skill.level < skill.maxLevel ? 1 : 0);
    return std::move(writer.Bytes());
}

// The slots are sent byte for byte, so they must be stored in packet form: 38 * 7 = 266 bytes.
std::vector<uint8_t> ShortcutListPacket(const DemoCharacterSheet& sheet) {
    platform::ByteWriter writer;
    writer.U16(kShortcutList);
    writer.U8(0);   // the bar is shown
    writer.U16(0);  // the first bank
    for (const uint8_t byte : sheet.shortcutSlots) writer.U8(byte);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> CooldownPacket(uint16_t skillId, uint32_t milliseconds) {
    platform::ByteWriter writer;
    writer.U16(kCooldown);
    writer.U16(skillId);
    writer.U32(milliseconds);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> SkillFailedPacket(uint16_t skillId, uint8_t cause) {
    platform::ByteWriter writer;
    writer.U16(kSkillFailed);
    writer.U16(skillId);
    writer.U32(0);
    writer.U32(0);
    writer.U8(0);  // failed
    writer.U8(cause);
    return std::move(writer.Bytes());
}

}  // namespace

// Writes the target before the caster, the other way round from SkillHitPacket, and has only 16
// bits for the amount.
std::vector<uint8_t> SkillUsedPacket(const DemoSkill& skill, int32_t amount, uint32_t target,
                                     uint32_t caster) {
    platform::ByteWriter writer;
    writer.U16(kSkillUsed);
    writer.U16(skill.id);
    writer.U16(static_cast<uint16_t>(amount));
    writer.U32(target);
    writer.U32(caster);
    writer.U8(1);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> SkillHitPacket(const DemoSkill& skill, uint32_t caster, uint32_t target,
                                    uint32_t nowMs) {
    constexpr uint32_t kCasterDelay = 500;
    constexpr uint32_t kTargetDelay = 300;
    constexpr uint8_t kSkillAction = 8;
    platform::ByteWriter writer;
    writer.U16(kSkillHit);
    writer.U16(skill.id);
    writer.U32(caster);
    writer.U32(target);
    writer.U32(nowMs);
    writer.U32(kCasterDelay);
    writer.U32(kTargetDelay);
    writer.U32(static_cast<uint32_t>(skill.power));
    writer.U16(static_cast<uint16_t>(skill.level));
    writer.U16(1);
    writer.U8(kSkillAction);
    return std::move(writer.Bytes());
}

namespace {

// Writes in place, low bytes first, so the vector must already have its full size. Skill 19 at
// level 1 in slot 1 fills bytes 7 to 13 with 1, 19, 0, 0, 0, 1, 0.
void SetShortcutSlot(std::vector<uint8_t>& slots, size_t index, uint8_t kind, uint32_t id, uint16_t level) {
    const size_t at = index * kShortcutSlotSize;
    slots[at] = kind;
    for (size_t byte = 0; byte < 4; ++byte) slots[at + 1 + byte] = static_cast<uint8_t>(id >> (8 * byte));
    slots[at + 5] = static_cast<uint8_t>(level);
    slots[at + 6] = static_cast<uint8_t>(level >> 8);
}

// The pointer leads into `sheet.skills`, so changes made through it stay in the sheet; adding or
// removing skills would make it invalid.
DemoSkill* FindSkill(DemoCharacterSheet& sheet, uint16_t id) {
    for (DemoSkill& skill : sheet.skills)
        if (skill.id == id) return &skill;
    return nullptr;
}

// True once `now` has reached `when` on the wrapping millisecond clock.
bool Reached(uint32_t when, uint32_t now) { return static_cast<int32_t>(now - when) >= 0; }

}  // namespace

// The price rises by one every ten points: values 1 to 10 cost 2, 11 costs 3 and 98 costs 11.
int32_t StatRaiseCost(int32_t value) { return std::max(value - 1, 0) / 10 + 2; }

int16_t VendingShopSize(int16_t level) { return static_cast<int16_t>(2 + level); }

DemoCharacterSheet StartingSheet() {
    DemoCharacterSheet sheet;
    sheet.hp = 300;
    sheet.maxHp = 420;
    sheet.sp = 80;
    sheet.maxSp = 120;
    sheet.baseExp = 1500;
    sheet.baseExpNeeded = 2600;
    sheet.jobExp = 300;
    sheet.jobExpNeeded = 700;
    sheet.money = 5000;
    sheet.weight = 1200;
    sheet.capacity = 24000;
    sheet.statusPoints = 48;
    sheet.skillPoints = 3;
    const int32_t stats[6] = {5, 5, 5, 9, 5, 5};
    std::copy(std::begin(stats), std::end(stats), std::begin(sheet.stats));
    const int16_t derived[14] = {15, 2, 12, 0, 4, 1, 9, 0, 12, 5, 10, 0, 1, 150};
    std::copy(std::begin(derived), std::end(derived), std::begin(sheet.derived));
    sheet.skills = {
        {kMendSkill, kTargetSelf, 1, 5, 13, 9, 4000, 60, DemoSkillEffect::kHeal},
        {kBoltSkill, kTargetEnemy, 1, 5, 12, 9, 2000, 45, DemoSkillEffect::kBolt},
        {kVendingSkill, kTargetSelf, kVendingStartLevel, 10, 20, 1, 0, 0, DemoSkillEffect::kOpenShop},
    };
    // The full zeroed size comes first, since SetShortcutSlot and StoreShortcut write in place and
    // never grow the vector.
    sheet.shortcutSlots.assign(kShortcutSlotCount * kShortcutSlotSize, 0);
    SetShortcutSlot(sheet.shortcutSlots, kBoltShortcut, kSkillSlot, kBoltSkill, 1);
    SetShortcutSlot(sheet.shortcutSlots, kVendingShortcut, kSkillSlot, kVendingSkill, kVendingStartLevel);
    return sheet;
}

// The clock is called without a check for an empty function, so one has to be passed.
DemoPlayerGame::DemoPlayerGame(std::function<uint32_t()> nowMs) : m_nowMs(std::move(nowMs)) {}

// Null until the account's first map entry makes its sheet; the methods below use that to turn
// unknown accounts away.
const DemoCharacterSheet* DemoPlayerGame::Sheet(uint32_t accountId) const {
    const auto found = m_sheets.find(accountId);
    return found == m_sheets.end() ? nullptr : &found->second;
}

DemoCharacterSheet* DemoPlayerGame::Sheet(uint32_t accountId) {
    const auto found = m_sheets.find(accountId);
    return found == m_sheets.end() ? nullptr : &found->second;
}

// A negative amount counts as 0, so this never takes HP, and the sum stops at the maximum: 300
// plus 200 gives 420.
void DemoPlayerGame::Heal(uint32_t accountId, int32_t amount, const Reply& reply) {
    DemoCharacterSheet* sheet = Sheet(accountId);
    if (sheet == nullptr) return;
    sheet->hp = std::min(sheet->hp + std::max(amount, 0), sheet->maxHp);
    reply(StatusPacket(kStatusValue, kHp, sheet->hp));
}

void DemoPlayerGame::SetWeight(uint32_t accountId, int32_t weight, const Reply& reply) {
    DemoCharacterSheet* sheet = Sheet(accountId);
    if (sheet == nullptr) return;
    sheet->weight = weight;
    reply(StatusPacket(kStatusValue, kWeight, sheet->weight));
}

// The result tells three cases apart: -1 for an account without a sheet, 0 for a player who is
// dead, now or already, and otherwise the HP left. A further blow on a dead player sends nothing.
int32_t DemoPlayerGame::Damage(uint32_t accountId, int32_t amount, const Reply& reply) {
    DemoCharacterSheet* sheet = Sheet(accountId);
    if (sheet == nullptr) return -1;
    if (sheet->hp <= 0) return 0;
    sheet->hp = std::max(sheet->hp - std::max(amount, 0), 0);
    reply(StatusPacket(kStatusValue, kHp, sheet->hp));
    return sheet->hp;
}

bool DemoPlayerGame::ChangeMoney(uint32_t accountId, int64_t amount, const Reply& reply) {
    DemoCharacterSheet* sheet = Sheet(accountId);
    if (sheet == nullptr) return false;
    // Added in 64 bits so that a sum outside the 32-bit range is seen before it is stored. The
    // change is made whole or refused whole: with 5000, taking 6000 returns false and leaves 5000.
    const int64_t money = int64_t{sheet->money} + amount;
    if (money < 0 || money > std::numeric_limits<int32_t>::max()) return false;
    sheet->money = static_cast<int32_t>(money);
    reply(StatusPacket(kLongStatusValue, kMoney, sheet->money));
    return true;
}

bool DemoPlayerGame::IsAlive(uint32_t accountId) const {
    const DemoCharacterSheet* sheet = Sheet(accountId);
    return sheet != nullptr && sheet->hp > 0;
}

void DemoPlayerGame::OnMapLoaded(uint32_t accountId, const Reply& reply) {
    // try_emplace keeps a sheet that is already there, so a later map entry reports the player's
    // present values instead of starting anew.
    DemoCharacterSheet& sheet = m_sheets.try_emplace(accountId, StartingSheet()).first->second;
    // Restarts the regeneration clock, so the time before this entry brings no HP or SP.
    sheet.regeneratedAt = m_nowMs();
    for (const auto& [type, value] :
         {std::pair{kMaxHp, sheet.maxHp}, std::pair{kHp, sheet.hp}, std::pair{kMaxSp, sheet.maxSp},
          std::pair{kSp, sheet.sp}, std::pair{kCapacity, sheet.capacity}, std::pair{kWeight, sheet.weight},
          std::pair{kSkillPoints, sheet.skillPoints}})
        reply(StatusPacket(kStatusValue, type, value));
    // The pairs of one list must share a type, so the money is widened to match the 64-bit
    // experience values; each value is narrowed again for the packet.
    for (const auto& [type, value] :
         {std::pair{kBaseExpNeeded, sheet.baseExpNeeded}, std::pair{kBaseExp, sheet.baseExp},
          std::pair{kJobExpNeeded, sheet.jobExpNeeded}, std::pair{kJobExp, sheet.jobExp},
          std::pair{kMoney, int64_t{sheet.money}}})
        reply(StatusPacket(kLongStatusValue, type, static_cast<int32_t>(value)));
    reply(StatBlockPacket(sheet));
    for (int index = 0; index < 6; ++index) reply(StatPartsPacket(sheet, index));
    platform::ByteWriter range;
    range.U16(kAttackRange);
    range.U16(1);
    reply(range.Bytes());
    reply(SkillListPacket(sheet));
    reply(ShortcutListPacket(sheet));
}

void DemoPlayerGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    const auto found = m_sheets.find(accountId);
    if (found == m_sheets.end() || packet.size() < 2) return;
    DemoCharacterSheet& sheet = found->second;
    if (U16At(packet, 0) == kRestart && packet.size() >= 3 && packet[2] == kRestartInPlace) {
        // The new map entry that follows reports the full values.
        sheet.hp = sheet.maxHp;
        sheet.sp = sheet.maxSp;
        sheet.regeneratedAt = m_nowMs();
        return;
    }
    // The dead neither heal nor use skills.
    const bool dead = sheet.hp <= 0;
    if (dead) {
        // Moves the clock along while the player is dead, so that time is not paid out as HP
        // later.
        sheet.regeneratedAt = m_nowMs();
    } else {
        // Comes before the request is handled, so UseSkill judges the SP the player has by now.
        // Even a packet with an unknown id brings it about.
        Regenerate(sheet, reply);
    }
    switch (U16At(packet, 0)) {
        case kRaiseStat:
            if (packet.size() >= 5) RaiseStat(sheet, packet, reply);
            return;
        case kRaiseSkill:
            if (packet.size() >= 4) RaiseSkill(sheet, packet, reply);
            return;
        case kSkillOnTarget:
            // The dead may still raise stats and skills and change shortcuts. The size covers id,
            // level, skill id and target: 2 + 2 + 2 + 4.
            if (packet.size() >= 10 && !dead) UseSkill(accountId, sheet, packet, reply);
            return;
        case kChangeShortcut:
            if (packet.size() >= 13) StoreShortcut(sheet, packet);
            return;
        default:
            return;
    }
}

void DemoPlayerGame::Regenerate(DemoCharacterSheet& sheet, const Reply& reply) {
    // Unsigned subtraction gives the right span even when the clock has wrapped in between.
    const uint32_t periods = (m_nowMs() - sheet.regeneratedAt) / kRegenPeriodMs;
    if (periods == 0) return;
    // Advances by whole periods only, so the rest counts towards the next one: after two and a
    // half periods, two are paid and the half is kept.
    sheet.regeneratedAt += periods * kRegenPeriodMs;
    const auto gain = static_cast<int32_t>(std::min<uint32_t>(periods, 1000));
    const int32_t hp = std::min(sheet.maxHp, sheet.hp + gain * kRegenHp);
    const int32_t sp = std::min(sheet.maxSp, sheet.sp + gain * kRegenSp);
    // Stored and sent only if it changed, so a player with full values gets no packets.
    if (hp != sheet.hp) reply(StatusPacket(kStatusValue, kHp, sheet.hp = hp));
    if (sp != sheet.sp) reply(StatusPacket(kStatusValue, kSp, sheet.sp = sp));
}

// 0x00BB: u16 status type, u8 amount. One point is raised per request.
void DemoPlayerGame::RaiseStat(DemoCharacterSheet& sheet, const std::vector<uint8_t>& packet,
                               const Reply& reply) {
    const uint16_t type = U16At(packet, 2);
    if (type < kFirstStat || type > kLastStat) return;
    const int index = type - kFirstStat;
    // `stat` refers into the sheet, and the price is taken before the raise. The demo's stat of 9
    // (type 16, index 3) costs 2 of the 48 points: it becomes 10, 46 points are left, and the next
    // price, again 2, goes out as type 35.
    int32_t& stat = sheet.stats[index];
    const int32_t cost = StatRaiseCost(stat);
    const bool raised = sheet.statusPoints >= cost && stat < 99;
    if (raised) {
        ++stat;
        sheet.statusPoints -= cost;
    }
    // The answer goes out on a refusal too, with flag 0 and the unchanged value.
    platform::ByteWriter answer;
    answer.U16(kStatRaiseAnswer);
    answer.U16(type);
    answer.U8(raised ? 1 : 0);
    answer.U8(static_cast<uint8_t>(stat));
    reply(answer.Bytes());
    if (!raised) return;
    reply(StatusPacket(kStatusValue, kStatusPoints, sheet.statusPoints));
    platform::ByteWriter costPacket;
    costPacket.U16(kStatRaiseCost);
    costPacket.U16(static_cast<uint16_t>(kFirstRaiseCost + index));
    costPacket.U8(static_cast<uint8_t>(StatRaiseCost(stat)));
    reply(costPacket.Bytes());
}

// 0x0112: u16 skill id.
void DemoPlayerGame::RaiseSkill(DemoCharacterSheet& sheet, const std::vector<uint8_t>& packet,
                                const Reply& reply) {
    DemoSkill* skill = FindSkill(sheet, U16At(packet, 2));
    if (skill == nullptr || sheet.skillPoints <= 0 || skill->level >= skill->maxLevel) return;
    ++skill->level;
    // Grows by a fifth in whole numbers: 60 becomes 72, then 86. A power below 5 does not grow.
    skill->power += skill->power / 5;
    --sheet.skillPoints;
    // Built after the point is spent, so with the last point gone the skill shows as not raisable.
    reply(SkillLevelPacket(*skill, sheet.skillPoints > 0));
    reply(StatusPacket(kStatusValue, kSkillPoints, sheet.skillPoints));
}

// 0x0438: u16 level, u16 skill id, u32 target id.
void DemoPlayerGame::UseSkill(uint32_t accountId, DemoCharacterSheet& sheet,
                              const std::vector<uint8_t>& packet, const Reply& reply) {
    // The level in the packet is not read; the one in the sheet counts.
    DemoSkill* skill = FindSkill(sheet, U16At(packet, 4));
    if (skill == nullptr) return;
    const uint32_t now = m_nowMs();
    // A skill still cooling down is dropped without a reply; one never used has no entry and is
    // ready.
    const auto ready = sheet.readyAt.find(skill->id);
    if (ready != sheet.readyAt.end() && !Reached(ready->second, now)) return;
    if (sheet.sp < skill->spCost) {
        reply(SkillFailedPacket(skill->id, kCauseNoSp));
        return;
    }
    // A self skill lands on the caster whatever target was sent, while an enemy skill aimed at
    // oneself is dropped before any SP is spent.
    const uint32_t target = skill->type == kTargetSelf ? accountId : U32At(packet, 6);
    if (skill->type == kTargetEnemy && target == accountId) return;
    // This branch returns before the cooldown is set, so opening a shop starts none. Without a
    // callback the skill is refused.
    if (skill->effect == DemoSkillEffect::kOpenShop) {
        // The SP is spent only when the shop may be set up.
        if (!m_shopSkill || !m_shopSkill(accountId, VendingShopSize(skill->level), reply)) {
            reply(SkillFailedPacket(skill->id, kCauseRefused));
            return;
        }
        sheet.sp -= skill->spCost;
        reply(StatusPacket(kStatusValue, kSp, sheet.sp));
        return;
    }
    sheet.sp -= skill->spCost;
    reply(StatusPacket(kStatusValue, kSp, sheet.sp));
    if (skill->effect == DemoSkillEffect::kHeal) {
        // Limited to the HP missing, so the packet names what was really healed: a power of 60 at
        // level 1 heals 60 at 300 of 420 HP, but only 20 at 400.
        const int32_t healed = std::min(skill->power * skill->level, sheet.maxHp - sheet.hp);
        sheet.hp += healed;
        reply(SkillUsedPacket(*skill, healed, accountId, accountId));
        reply(StatusPacket(kStatusValue, kHp, sheet.hp));
        if (m_log)
            m_log("account " + std::to_string(accountId) + " heals " + std::to_string(healed) +
                  " HP: " + std::to_string(sheet.hp) + "/" + std::to_string(sheet.maxHp) + " HP");
    } else {
        reply(SkillHitPacket(*skill, accountId, target, now));
        // Reports the plain `power`, not multiplied by the level, which is the number the packet
        // shows too. What the hit does to the target is up to the callback.
        if (m_skillHit) m_skillHit(accountId, target, skill->power);
    }
    // The sum may wrap, which Reached allows for as long as a cooldown stays below 2^31
    // milliseconds.
    sheet.readyAt[skill->id] = now + skill->cooldownMs;
    reply(CooldownPacket(skill->id, skill->cooldownMs));
}

// 0x0B21: u16 bank, u16 slot index, then the 7-byte slot. The second bank
// is not kept: the demo bar only shows the first.
void DemoPlayerGame::StoreShortcut(DemoCharacterSheet& sheet, const std::vector<uint8_t>& packet) {
    const uint16_t bank = U16At(packet, 2);
    const uint16_t index = U16At(packet, 4);
    // The index check keeps the copy inside the list: the last slot, 37, fills bytes 259 to 265 of
    // 266. The stored bytes go back to the client at the next map entry.
    if (bank != 0 || index >= kShortcutSlotCount) return;
    std::copy(packet.begin() + 6, packet.begin() + 13,
              sheet.shortcutSlots.begin() + static_cast<std::ptrdiff_t>(index * kShortcutSlotSize));
}

}  // namespace demo_server

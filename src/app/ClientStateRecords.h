#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CMCStoreInfoBackup.h"
#include "data/CPlayerSkillBundle.h"
#include "data/CSkillInfo.h"
#include "data/CCooltimer.h"

// Small records that the client state holds. Records owned by later
// subsystems carry only the fields the client state itself touches; their
// subsystems add the rest.

// One chat tab or detached chat window. option[k] set: the tab shows chat
// lines of kind k. The position and size are used by detached windows only.
struct CHAT_TAB_INFO {
    static constexpr int32_t kOptionCount = 22;

    std::string TabName;
    std::array<uint8_t, kOptionCount> option{};
    int32_t XPos = 0;
    int32_t YPos = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// Two values kept under an int key.
struct InstantVarValue {
    int32_t first = 0;
    int32_t second = 0;
};

// An ordered map from int keys to value pairs; key 2 holds the pending state
// request.
struct CInstantVar {
    std::map<int32_t, InstantVarValue> m_map;
};

// A world-map rectangle in the 1280 x 1024 reference space.
struct MAP_POS_RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    uint8_t valid = 0;
};

// One slot of a shortcut bar or a quick slot.
struct SHORTCUT_SLOT {
    uint8_t m_isSkill = 0;
    int32_t m_id = 0;
    int16_t m_count = 0;
};

// The clocks drawn over the shortcut and quick slots of one skill.
using CooltimerList = std::vector<std::unique_ptr<CCooltimer>>;

// Drops the clock of display slot `slot` from the list; true when there was one.
inline bool RemoveClockOnSlot(CooltimerList& timers, int32_t slot) {
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if ((*it)->GetSlotPosition() != slot) continue;
        timers.erase(it);
        return true;
    }
    return false;
}

// A skill re-use time, with the clocks drawn on the slots that show it.
struct SkillCooldown {
    int32_t skillId = 0;
    uint32_t endTime = 0;  // timeGetTime() value at which the skill is ready again

    // ---- The clocks of the shortcut bar and the quick slots ----
    // When the re-use time began (same clock as endTime) and how long it
    // lasts in ms (0 when only the end is known).
    uint32_t startTime = 0;
    int32_t totalTime = 0;
    // One clock per slot of the shortcut bar that shows the skill, and one
    // per quick slot: the cooldown packets make them for the slots that
    // hold the skill, the windows add them for slots drawn later and
    // retire them.
    CooltimerList barTimers;
    CooltimerList quickTimers;
    // ---- end of the clocks ----
};

struct MemberMarker {
    int32_t state = 0;
    int32_t aid = 0;
    int32_t value = 0;
};

struct ActorValue {
    int32_t actorId = 0;
    int32_t value = 0;
};

// Entries of the shortcut and quick-slot windows (the chat and map windows fill them).
struct ShortcutWindowEntry {
    int32_t m_slot = 0;
    int32_t m_value = 0;
    // ---- A skill slot drawn this frame: the skill (0 for none), and where
    // its icon and cooldown clock stand in the window; m_slot is the display
    // slot, the key the clock is made with ----
    int32_t m_skillId = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    // ---- end of the drawn skill slot ----
};

// A cash-shop item of one shop tab.
struct CashShopItem {
    int32_t m_itemId = 0;
    int32_t m_price = 0;
    // The remaining quantity of a special offer.
    int32_t m_count = 0;
    // The tab the entry came from; search results keep the tab they were
    // found on.
    uint16_t m_cashTabCode = 0;
};

// A record of a name with its value texts (fog parameters, view points).
struct NamedValueTexts {
    std::string name;
    std::vector<std::string> values;
};

// Three values of a transparent item's pulse: two bounds and the period in ms.
struct TransparentItemInfo {
    int32_t boundA = 0;
    int32_t boundB = 0;
    int32_t period = 0;
};

// The party-booking window data (its subsystem adds its data).
struct CPartySeekInfo {};

// The camera values that the game mode's camera reads: the view latitudes
// and distances of the options and the distance limits they are clamped to.
struct CameraViewSettings {
    float outdoorViewLatitude = -45.0f;
    float outdoorViewDistance = 300.0f;
    float indoorViewLatitude = -45.0f;
    float indoorViewDistance = 300.0f;
    float minViewDistance = 230.0f;
    float indoorMaxViewDistance = 300.0f;
    float outdoorMaxViewDistance = 400.0f;
};

// The status blocks below are filled by packet handlers and read by windows
// of other subsystems; the client state only gives them their defaults.

// The pet information block.
struct PetInfoBlock {
    int32_t m_head[2] = {0, 0};
    int32_t m_secondId = 0;
    // Set to 1, 100, 100, 100, -1, 100 at start-up; [4] is the second value
    // that a pet selection reset clears.
    int32_t m_values[6] = {0, 0, 0, 0, 0, 0};
    int32_t m_autoFeeding = 0;
    int32_t m_accessory = 0;
};

// The homunculus information block.
struct HomunInfoBlock {
    std::string m_name;
    uint8_t m_block[32] = {};
    int32_t m_values[12] = {};
    uint8_t m_aiBlock[24] = {};
    // The six values that a homunculus reset zeroes.
    int32_t m_resetValues[6] = {};
};

// The mercenary information block.
struct MercenaryInfoBlock {
    int32_t m_first = 0;
    std::string m_name;
    uint8_t m_block[32] = {};
    int32_t m_values[5] = {};
    uint8_t m_block2[20] = {};
    // The values that a mercenary reset zeroes.
    int32_t m_resetValues[6] = {};
};

// The memorial dungeon block.
struct MemorialDungeonBlock {
    int32_t m_number = 0;  // the party's place in the queue
    std::string m_title;
    // The destroy time and the enter limit time (seconds since 1970).
    int32_t m_values[2] = {0, 0};
    int32_t m_counters[5] = {};
    // 0 waiting, 1 created (enter limit known), 2 created (enter limit 0).
    int32_t m_state = 0;
};

// The player's status block: two gauge pairs (current, maximum) read by the
// basic information window, a table of 1632 bytes and further values.
struct PlayerStatusBlock {
    int32_t m_gaugeA[2] = {0, 0};
    int32_t m_gaugeB[2] = {0, 0};
    int32_t m_values[7] = {};
    int32_t m_extraValue = 0;
    int32_t m_further[20] = {};
    int32_t m_capValues[4] = {};
    uint8_t m_block16[16] = {};
    int32_t m_tail[8] = {};
    int32_t m_switchValues[12] = {};
    uint8_t m_flagBytes[2] = {};
    float m_factor = 0.0f;
    uint8_t m_table[1632] = {};
    int32_t m_lastValue = 0;
};

// ---- Party, guild, friends, achievements and chat-ban log ----

// A member of the party or of the friend list.
struct PARTY_MEMBER_RECORD {
    int32_t m_valid = 0;  // 1 for a real entry; 0 in the empty record of a failed lookup
    int32_t m_aid = 0;    // account id (the id of the member's actor)
    int32_t m_gid = 0;    // character id
    std::string m_name;
    std::string m_mapName;  // world file name of the member's map
    int32_t m_role = 0;     // 0 party leader, 1 member
    int32_t m_offline = 0;  // non-zero while the member is offline
    uint32_t m_color = 0;   // name colour; its low and high bytes are exchanged before drawing
    int16_t m_job = 0;      // job id (job icons, job name)
    int16_t m_level = 0;    // base level
    int32_t m_dead = 0;     // 1 while the member is dead (set by the server's member flag)
};

// The progress of one achievement as the server reports it: ten 32-bit
// progress counters; objective k reads counter k.
struct AchievementState {
    static constexpr int32_t kProgressCount = 10;
    uint8_t m_achieved = 0;  // set when the achievement is completed
    uint8_t m_state = 0;     // the reward state: 1 once the reward was taken
    std::array<int32_t, kProgressCount> m_progress{};
    int32_t m_timeStamp = 0;  // completion time, seconds since 1970
    int16_t m_year = 0;
    int16_t m_month = 0;
    int16_t m_day = 0;
    int32_t m_score = 0;
};

// One achievement record of the server's achievement packets.
struct AchievementUpdate {
    int32_t m_id = 0;
    uint8_t m_achieved = 0;
    uint8_t m_state = 0;
    std::array<int32_t, AchievementState::kProgressCount> m_progress{};
    int32_t m_timeStamp = 0;
    int32_t m_score = 0;
};

// One objective line of the achievement tracing window.
struct AchievementTraceLine {
    std::string m_text;
    uint8_t m_done = 0;
};

// A traced achievement: the tracing window shows its title and one line per objective.
struct AchievementTraceEntry {
    uint8_t m_flag = 0;   // the tracing window's own flag
    uint8_t m_state = 0;  // mirrors the state byte of the achievement's state record
    int32_t m_achievementId = 0;
    std::string m_title;
    std::vector<AchievementTraceLine> m_lines;
};

// A chat ban that this client gave, as the ban log keeps it.
struct CHAT_BAN_ENTRY {
    static constexpr size_t kNameSize = 32;
    uint32_t targetId = 0;      // the target's actor id
    uint32_t targetCharId = 0;  // the second identifier of the target's player actor
    int32_t minutes = 0;
    uint32_t date = 0;                         // year << 16 | month << 8 | day, local time
    uint32_t time = 0;                         // hour << 16 | minute << 8 | second, local time
    std::array<char, kNameSize> targetName{};  // NUL-terminated
    std::array<char, kNameSize> serverName{};  // NUL-terminated
};
// ---- end of party, guild, friends, achievements and chat-ban log ----

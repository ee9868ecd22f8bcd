#pragma once

#include <cstdint>
#include <string>

class CAdvenPartyInfo;

// What the party-board windows share: the four wanted roles (always in the
// order Tanker, Healer, Dealer, Assist, the order of CAdvenPartyInfo's
// flags), the names of the entry kinds, the default level range of the
// level fields, the digit test of those fields and the whisper to an
// entry's owner.
namespace party_board {

inline constexpr int32_t kRoleCount = 4;
inline constexpr int32_t kKindCount = 7;
inline constexpr const char* kAgencyFolder = "유저인터페이스\\UIadventurerAgency\\";

struct RoleLook {
    const char* onImage;
    const char* offImage;
    int32_t toolTip;  // message-table id
};
// The roles' images (names inside the agency folder) and tooltips, in role order.
inline constexpr RoleLook kRoleLooks[kRoleCount] = {{"btn_job_def_on.bmp", "btn_job_def_off.bmp", 3420},
                                                    {"btn_job_heal_on.bmp", "btn_job_heal_off.bmp", 3491},
                                                    {"btn_job_atk_on.bmp", "btn_job_atk_off.bmp", 3444},
                                                    {"btn_job_buf_on.bmp", "btn_job_buf_off.bmp", 3508}};

// An image of the agency folder by its name.
std::string AgencyImage(const char* name);
// The entry's role flags in role order.
bool RoleWanted(const CAdvenPartyInfo& entry, int32_t role);
void SetRoleWanted(CAdvenPartyInfo& entry, int32_t role, bool wanted);

// The text of a kind code 0..6 (message 3377, then 3360 to 3365); empty for
// any other code.
const char* GetPartyKindName(int32_t kind);
// False for an empty text; true when every byte is a decimal digit.
bool IsAllDigits(const std::string& text);
// The level fields' defaults: the player's base level - 5 (at least 1) and
// base level + 5.
int32_t DefaultMinLevel();
int32_t DefaultMaxLevel();

// Whether the player leads a party: the player's own member record says
// leader.
bool IsPartyLeader();

// Opens a whisper window to the entry's owner (unless the entry is the
// player's own), with message 102 as the relation for a friend or
// "GuildMember" for a guild member.
void WhisperToOwner(const CAdvenPartyInfo& entry);

}  // namespace party_board

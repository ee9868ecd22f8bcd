/*
 * Translates role and kind numbers into entry flags and message texts, and answers questions about
 * the local player. Player data is read from the client state on each call, so the results follow
 * changes of level and party. Numbers out of range are tolerated: reads give false or an empty
 * text, and writes change nothing.
 */
#include "ui/windows/feature2/PartyBoardCommon.h"

#include <algorithm>
#include <cctype>

#include "app/CClientState.h"
#include "contents/adventureragency/CAdvenPartyInfo.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace party_board {

namespace {

// Indexed by kind code, so the order matters: kind 2 reads message 3361.
constexpr int32_t kKindNames[kKindCount] = {3377, 3360, 3361, 3362, 3363, 3364, 3365};
constexpr int32_t kLevelSpread = 5;
constexpr int32_t kMsgFriendRelation = 102;
constexpr const char* kGuildMemberRelation = "GuildMember";
constexpr int32_t kLeaderRole = 0;

}  // namespace

std::string AgencyImage(const char* name) { return std::string(kAgencyFolder) + name; }

bool RoleWanted(const CAdvenPartyInfo& entry, int32_t role) {
    switch (role) {
        case 0:
            return entry.Tanker;
        case 1:
            return entry.Healer;
        case 2:
            return entry.Dealer;
        case 3:
            return entry.Assist;
        default:
            return false;
    }
}

void SetRoleWanted(CAdvenPartyInfo& entry, int32_t role, bool wanted) {
    switch (role) {
        case 0:
            entry.Tanker = wanted;
            break;
        case 1:
            entry.Healer = wanted;
            break;
        case 2:
            entry.Dealer = wanted;
            break;
        case 3:
            entry.Assist = wanted;
            break;
        default:
            break;
    }
}

const char* GetPartyKindName(int32_t kind) {
    if (kind < 0 || kind >= kKindCount) return "";
    return MsgStr(kKindNames[kind]);
}

bool IsAllDigits(const std::string& text) {
    if (text.empty()) return false;
    // The cast matters because isdigit is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// At base level 3 the subtraction gives -2, which is raised to 1; the upper default is then 8 and
// has no cap.
int32_t DefaultMinLevel() { return std::max(1, GetClientState().m_baseLevel - kLevelSpread); }

int32_t DefaultMaxLevel() { return GetClientState().m_baseLevel + kLevelSpread; }

bool IsPartyLeader() {
    const PARTY_MEMBER_RECORD own = GetClientState().GetPartyMember(GetClientState().m_aid);
    // The leader's role is 0, the value of a zeroed field, so the role counts just for a valid
    // record.
    return own.m_valid != 0 && own.m_role == kLeaderRole;
}

void WhisperToOwner(const CAdvenPartyInfo& entry) {
    CClientState& state = GetClientState();
    if (entry.AID == static_cast<uint32_t>(state.m_aid) || entry.GID == static_cast<uint32_t>(state.m_gid))
        return;
    // Stays null for a stranger; friendship is tested first and wins over guild membership.
    const char* relation = nullptr;
    if (g_windowMgr.IsFriend(entry.CharName)) {
        relation = MsgStr(kMsgFriendRelation);
    } else if (state.IsGuildMemberByAid(static_cast<int32_t>(entry.AID))) {
        relation = kGuildMemberRelation;
    }
    const std::string code = CClientState::MakeNumberCode(entry.GID);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgOpenWhisperWnd, entry.CharName.c_str(),
                        reinterpret_cast<intptr_t>(relation), reinterpret_cast<intptr_t>(code.c_str()));
}

}  // namespace party_board

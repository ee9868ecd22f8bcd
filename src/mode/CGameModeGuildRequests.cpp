// The guild requests the game mode sends for the guild windows and the chat
// input: creating, disbanding, leaving, expelling, guild chat and the guild
// invitation by name.

#include <string>

#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "mode/CGameMode.h"
#include "mode/packets/GuildRequestPackets.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

namespace guildreq = guildrequest;

// The box for a name too long for the invitation's name field.
constexpr int32_t kMsgGuildInviteNameTooLong = 531;

std::string GuildRequestText(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

bool CGameMode::HandleGuildRequestMessage(int32_t message, intptr_t value1, intptr_t value2) {
    const char* text1 = reinterpret_cast<const char*>(value1);
    switch (message) {
        case kMsgCreateGuild:
            CreateGuild(text1);
            return true;
        case kMsgDisbandGuild:
            DisbandGuild(text1);
            return true;
        case kMsgLeaveGuild:
            LeaveGuild(text1);
            return true;
        case kMsgExpelGuildMember:
            ExpelGuildMember(reinterpret_cast<const int32_t*>(value1), reinterpret_cast<const char*>(value2));
            return true;
        case kMsgGuildChat:
            SendGuildChat(g_windowMgr.m_chatSendText);
            return true;
        default:
            return false;
    }
}

void CGameMode::CreateGuild(const char* guildName) {
    const auto packet = guildreq::BuildCreateGuild(static_cast<uint32_t>(GetClientState().m_aid),
                                                   GuildRequestText(guildName));
    if (packet) SendPacket(*packet);
}

void CGameMode::DisbandGuild(const char* typedName) {
    SendPacket(guildreq::BuildDisbandGuild(GuildRequestText(typedName)));
}

// The player leaves the guild of the guild store with the own account and
// character ids.
void CGameMode::LeaveGuild(const char* reason) {
    const CClientState& state = GetClientState();
    const guildreq::GuildMemberIds self{static_cast<uint32_t>(g_guildInfoStore.GetGuildId()),
                                        static_cast<uint32_t>(state.m_aid), static_cast<uint32_t>(state.m_gid)};
    SendPacket(guildreq::BuildLeaveGuild(self, GuildRequestText(reason)));
}

void CGameMode::ExpelGuildMember(const int32_t* ids, const char* reason) {
    if (ids == nullptr) return;
    const guildreq::GuildMemberIds member{static_cast<uint32_t>(ids[0]), static_cast<uint32_t>(ids[1]),
                                          static_cast<uint32_t>(ids[2])};
    SendPacket(guildreq::BuildExpelGuildMember(member, GuildRequestText(reason)));
}

// Like party chat, the line carries the speaker's name first.
void CGameMode::SendGuildChat(const std::string& text) {
    const std::string line = GetClientState().m_charName + " : " + text;
    if (const auto packet = guildreq::BuildGuildChat(line)) SendPacket(*packet);
}

void CGameMode::InviteToGuildByName(const std::string& name) {
    if (name.empty()) return;
    const auto packet = guildreq::BuildInviteToGuild(name);
    if (!packet) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgGuildInviteNameTooLong));
        return;
    }
    SendPacket(*packet);
}

/*
 * Holds the client's picture of the player's guild: members, positions, relations, expulsions and
 * castles, plus a separate store for guild tips. Changes are looked up by id or name and apply to
 * the first match; many of them then ask the window manager to refresh the guild windows.
 * Membership changes made by character id are also passed on to the actor in the live world, when
 * there is one. The tip store reads its text file on first use and keeps the parsed result.
 */
#include "data/CGuildInfoStore.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "framework/CLanguage.h"
#include "resource/CFile.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Message whose text stands in for a name that is not known yet; UpdateNames treats it like an
// empty name.
constexpr int32_t kMsgPlaceholderName = 581;

// Tells the actor of a character in the world its guild id.
void SetActorGuildId(int32_t gid, int32_t guildId) {
    CWorld* world = LiveWorld();
    if (world == nullptr) return;
    // A character that is not in the world at the moment has no actor and is skipped without an
    // error.
    if (CGameActor* actor = world->GetActorBySecondID(static_cast<uint32_t>(gid))) actor->SetGuildId(guildId);
}

template <typename List, typename Match>
auto FindFirst(List& list, Match match) {
    return std::find_if(list.begin(), list.end(), match);
}

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& name, bool fromClientFolder, std::string& text) {
    CFile file;
    const bool opened = fromClientFolder ? file.Open(name, CFile::kModeRead, false, true, CFile::kMaxTableSize)
                                         : file.Open(name, CFile::kModeRead, true, false, CFile::kMaxTableSize);
    if (!opened) return false;
    const uint8_t* bytes = file.Advance(file.GetSize());
    // Null is a failure only when the file has bytes; an empty file counts as read.
    if (bytes == nullptr && file.GetSize() != 0) return false;
    text.assign(reinterpret_cast<const char*>(bytes), file.GetSize());
    return true;
}

}  // namespace

// ---- CGuildInfoStore ----

void CGuildInfoStore::Clear() {
    m_guildId = 0;
    if (CWorld* world = LiveWorld()) {
        if (CPlayer* player = world->GetPlayer()) player->SetGuildId(0);
    }
    // The assignment of a fresh store resets every field, so the two values that must outlive a
    // clear are saved here and put back afterwards.
    const int32_t onlineCount = m_onlineCount;
    const int32_t masterId = m_masterId;
    *this = CGuildInfoStore();
    m_onlineCount = onlineCount;
    m_masterId = masterId;
}

void CGuildInfoStore::SetRequestFlag(int32_t kind) {
    // The position in this table is the meaning of `kind`: 0 relations, 1 members, 2 positions, 3
    // info, 4 window. Reordering it changes which flag a caller sets. Other kinds are ignored.
    int32_t* const flags[] = {&m_relationsFlag, &m_membersFlag, &m_positionsFlag, &m_infoFlag, &m_windowFlag};
    if (kind < 0 || kind >= static_cast<int32_t>(std::size(flags))) return;
    *flags[kind] = 1;
}

void CGuildInfoStore::SetMasterId(int32_t characterId) {
    m_masterId = characterId;
    // Worked out at the time of the call, so the client state must already hold the player's own
    // m_gid.
    m_isMaster = characterId == GetClientState().m_gid ? 1 : 0;
}

void CGuildInfoStore::AddMember(const Member& member) {
    m_members.push_back(member);
    // The actor receives the store's current guild id, so m_guildId has to be set before members
    // are added. Nothing here checks whether the member is already listed.
    SetActorGuildId(member.charId, m_guildId);
}

void CGuildInfoStore::RefreshMembers() {
    // Shares need the complete sum first, hence two passes. Contributions of 30 and 90 give a
    // total of 120 and shares of 25 and 75 percent; with a total of 0 every share is 0 instead of
    // a division by zero.
    double total = 0.0;
    for (const Member& member : m_members) total += member.contribution;
    for (Member& member : m_members) {
        member.share = total != 0.0
                           ? static_cast<float>(member.contribution) * 100.0f / static_cast<float>(total)
                           : 0.0f;
        // The title is looked up from the position id here, so this has to run again after
        // position names change.
        member.positionTitle = m_positionNames[member.positionId];
    }
}

void CGuildInfoStore::UpdateMemberPosition(int32_t aid, int32_t gid, int32_t positionId) {
    const auto member =
        FindFirst(m_members, [aid, gid](const Member& entry) { return entry.accountId == aid && entry.charId == gid; });
    // Both the account and the character must match; an unknown member changes nothing.
    if (member == m_members.end()) return;
    member->positionId = positionId;
    member->positionTitle = m_positionNames[positionId];
}

void CGuildInfoStore::UpdateMemberStatus(int32_t online, int32_t gid, int32_t sex, int32_t hairStyle,
                                         int32_t hairColour) {
    const auto member = FindFirst(m_members, [gid](const Member& entry) { return entry.charId == gid; });
    if (member != m_members.end()) {
        member->sex = sex;
        member->headStyle = hairStyle;
        member->headPalette = hairColour;
        member->online = online;
    }
    // Runs even when no member matched, so the windows are refreshed either way.
    RecountOnline();
}

void CGuildInfoStore::SetMemberOnline(int32_t aid, int32_t online) {
    // Matches by account id alone, unlike UpdateMemberStatus, which goes by character id.
    const auto member = FindFirst(m_members, [aid](const Member& entry) { return entry.accountId == aid; });
    if (member != m_members.end()) member->online = online;
    RecountOnline();
}

void CGuildInfoStore::RecountOnline() {
    // Counted anew from the list instead of stepped up or down, so a repeated status for the same
    // member cannot make the number drift. Any value other than 0 counts as online.
    m_onlineCount = static_cast<int32_t>(
        std::count_if(m_members.begin(), m_members.end(), [](const Member& member) { return member.online != 0; }));
    g_windowMgr.RefreshGuildWindows();
}

int32_t CGuildInfoStore::RemoveMemberById(int32_t gid) {
    const auto member = FindFirst(m_members, [gid](const Member& entry) { return entry.charId == gid; });
    if (member == m_members.end()) return 0;
    m_members.erase(member);
    // Uses the parameter because the erased entry can no longer be read.
    SetActorGuildId(gid, 0);
    g_windowMgr.RefreshGuildWindows();
    return 1;
}

int32_t CGuildInfoStore::RemoveMemberByName(const std::string& name) {
    // The name must match exactly. The result is 1 when a member was removed and 0 when none was
    // found, as in RemoveMemberById.
    const auto member = FindFirst(m_members, [&name](const Member& entry) { return entry.name == name; });
    if (member == m_members.end()) return 0;
    m_members.erase(member);
    g_windowMgr.RefreshGuildWindows();
    return 1;
}

void CGuildInfoStore::UpdateNames(int32_t gid, const std::string& name) {
    // The master's name is overwritten unconditionally, while the member and expulsion entries
    // below keep a real name they already have.
    if (gid == m_masterId) m_masterName = name;
    const std::string placeholder = MsgStr(kMsgPlaceholderName);
    const auto replaceable = [&placeholder](const std::string& current) {
        return current.empty() || current == placeholder;
    };
    const auto member = FindFirst(m_members, [gid](const Member& entry) { return entry.charId == gid; });
    if (member != m_members.end() && replaceable(member->name)) member->name = name;
    const auto expulsion = FindFirst(m_expelled, [gid](const Expulsion& entry) { return entry.charId == gid; });
    if (expulsion != m_expelled.end() && replaceable(expulsion->name)) expulsion->name = name;
    if (UIWindow* window = g_windowMgr.FirstOpenGuildWindow()) window->Invalidate();
}

bool CGuildInfoStore::IsAllyGuild(int32_t guildId) const {
    return std::any_of(m_relations.begin(), m_relations.end(), [guildId](const Relation& entry) {
        return entry.guildId == guildId && entry.relation == kRelationAlly;
    });
}

int32_t CGuildInfoStore::CountRelations(int32_t relation) const {
    return static_cast<int32_t>(std::count_if(m_relations.begin(), m_relations.end(),
                                              [relation](const Relation& entry) { return entry.relation == relation; }));
}

void CGuildInfoStore::RemoveRelation(int32_t guildId, int32_t relation) {
    // Both guild and kind must match, so an entry for the same guild under another kind stays.
    const auto found = FindFirst(m_relations, [guildId, relation](const Relation& entry) {
        return entry.guildId == guildId && entry.relation == relation;
    });
    if (found == m_relations.end()) return;
    m_relations.erase(found);
    g_windowMgr.RefreshGuildWindows();
}

void CGuildInfoStore::AddExpelled(const Expulsion& expulsion) {
    m_expelled.push_back(expulsion);
    g_windowMgr.RefreshGuildWindows();
}

void CGuildInfoStore::UpdatePositionInfo(const PositionInfo& info) {
    const auto found = FindFirst(m_positionInfos,
                                 [&info](const PositionInfo& entry) { return entry.positionId == info.positionId; });
    // Only a position that is already listed is replaced; information on an unknown id is dropped,
    // not appended.
    if (found != m_positionInfos.end()) *found = info;
}

// Adds a castle once and answers its index. With {3, 7} in the list, adding 7 again answers 1, and
// adding 9 answers 2.
int32_t CGuildInfoStore::AddCastle(uint8_t castleId) {
    const auto found = std::find(m_castleIds.begin(), m_castleIds.end(), castleId);
    if (found != m_castleIds.end()) return static_cast<int32_t>(found - m_castleIds.begin());
    m_castleIds.push_back(castleId);
    return static_cast<int32_t>(m_castleIds.size()) - 1;
}

void CGuildInfoStore::RemoveCastle(uint8_t castleId) {
    const auto found = std::find(m_castleIds.begin(), m_castleIds.end(), castleId);
    // Castles behind the erased one move down by one, so indexes obtained earlier no longer hold.
    if (found != m_castleIds.end()) m_castleIds.erase(found);
}

uint8_t CGuildInfoStore::GetCastle(int32_t index) const {
    // An index outside the list answers 0 instead of reading past the end.
    if (index < 0 || index >= GetCastleCount()) return 0;
    return m_castleIds[static_cast<size_t>(index)];
}

// ---- GuildTipStore ----

std::vector<GuildTipStore::Tip> GuildTipStore::GetTips() {
    if (m_loaded) return m_tips;
    // Set before the read, so a missing or unreadable file is tried once and later calls return
    // the empty list.
    m_loaded = true;
    std::string text;
    bool read = false;
    if (GetClientState().m_serviceType == 0) {
        read = ReadWholeFile(kFileName, true, text);
    } else {
        // Other service types take the path from the current language, or the plain file name when
        // no language is set. Existence is tested before the file is opened.
        const CLanguage* language = GetLanguageSettings().current;
        const std::string path = language != nullptr ? language->GetLangFilePath(kFileName) : std::string(kFileName);
        read = CFile::IsExist(path) && ReadWholeFile(path, false, text);
    }
    if (read) m_tips = ParseTips(text);
    return m_tips;
}

std::vector<GuildTipStore::Tip> GuildTipStore::ParseTips(const std::string& text) {
    std::vector<Tip> tips;
    Tip current;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both characters end a line, but only '#' also ends the tip. "a\nb#\nc#" gives {a, b} and
        // then {"", c}, because the line break after the first '#' closes an empty line.
        if (text[i] != '\n' && text[i] != '#') continue;
        current.push_back(text.substr(lineStart, i - lineStart));
        lineStart = i + 1;
        if (text[i] == '#') {
            tips.push_back(std::move(current));
            // A moved-from container has no guaranteed content; clearing it makes the next tip
            // start empty.
            current.clear();
        }
    }
    // Text after the last '#' belongs to no finished tip and is left out.
    return tips;
}

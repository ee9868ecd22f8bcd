#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "ui/windows/guild/GuildRecords.h"

// Everything the client knows about the player's own guild: the guild
// packet handlers fill it (mostly by writing its members directly), the
// guild windows, the name balloons and the targeting read it. It computes
// each member's share of the guild's contribution and fills each member's
// position title from the position names. Texts are in the game's code page.
class CGuildInfoStore {
public:
    // The member, position and expulsion records of the guild windows.
    using Member = GUILD_MEMBER_RECORD;
    using PositionInfo = GUILD_POSITION_RECORD;
    using Expulsion = GUILD_TEXT_RECORD;
    // A member's new position, waiting for the guild master to send it.
    struct PendingMemberPosition {
        int32_t aid = 0;
        int32_t gid = 0;
        int32_t positionId = 0;
    };
    struct Relation {
        int32_t guildId = 0;
        int32_t relation = 0;  // 0: allied
        std::string guildName{};
    };

    static constexpr int32_t kRelationAlly = 0;

    // A new store is cleared.
    CGuildInfoStore() = default;

    // Forgets the guild: no guild id (the player's actor is told so), no
    // texts, numbers, flags or lists; onlineCount and masterId stay.
    void Clear();
    // Stores the master's character id; the player is the master when it is
    // the player's own character id.
    void SetMasterId(int32_t characterId);

    // Appends the member; its actor in the world takes the guild id.
    void AddMember(const Member& member);
    void ClearMembers() { m_members.clear(); }
    // Recomputes every member's share of the total contribution and its
    // position title (a position without a name enters positionNames empty).
    void RefreshMembers();
    void UpdateMemberPosition(int32_t aid, int32_t gid, int32_t positionId);
    // The first member with the character id takes the online value and the
    // looks; then the online members are recounted and the guild windows
    // refreshed, whether a member matched or not.
    void UpdateMemberStatus(int32_t online, int32_t gid, int32_t sex, int32_t hairStyle, int32_t hairColour);
    // The same by account id, changing only the online value.
    void SetMemberOnline(int32_t aid, int32_t online);
    // Erase the first matching member and refresh the guild windows; 1 when
    // one was erased, else 0. The member's actor loses its guild id.
    int32_t RemoveMemberById(int32_t gid);
    int32_t RemoveMemberByName(const std::string& name);
    // A name the server answered: the master's name, and the name of the
    // first member and expulsion with that id while theirs is empty or the
    // placeholder text.
    void UpdateNames(int32_t gid, const std::string& name);

    bool IsAllyGuild(int32_t guildId) const;
    int32_t CountRelations(int32_t relation) const;
    void RemoveRelation(int32_t guildId, int32_t relation);

    void AddExpelled(const Expulsion& expulsion);
    // The first position with the record's position id takes all its values.
    void UpdatePositionInfo(const PositionInfo& info);

    // Appends the castle unless it is listed; its place in the list.
    int32_t AddCastle(uint8_t castleId);
    void RemoveCastle(uint8_t castleId);
    void ClearCastles() { m_castleIds.clear(); }
    int32_t GetCastleCount() const { return static_cast<int32_t>(m_castleIds.size()); }
    // The castle at an index; 0 for an index outside the list.
    uint8_t GetCastle(int32_t index) const;

    // A copy of the member list.
    std::vector<Member> GetMemberList() const { return {m_members.begin(), m_members.end()}; }
    const std::string& GetMasterName() const { return m_masterName; }
    int32_t GetGuildId() const { return m_guildId; }
    // The player's guild rights as the server last sent them (the tab rights
    // bits of the guild window); -1 until received.
    int32_t GetRightsMask() const { return m_memberStatus; }
    // The request flag of a kind of guild information as the game mode's
    // message 107 numbers them (0 basic information and relations, 1 members,
    // 2 positions, 3 the guild's own information, 4 expelled members): the
    // flags relationsFlag to windowFlag in order. Later updates of a kind are
    // applied only once it was asked for. Kinds outside 0 to 4 are ignored.
    void SetRequestFlag(int32_t kind);

    std::string m_guildName;
    std::string m_masterName;
    std::string m_noticeSubject;
    std::string m_noticeText;
    int32_t m_level = 0;
    int32_t m_memberCount = 0;
    int32_t m_onlineCount = 0;
    int32_t m_maxMembers = 0;
    int32_t m_averageLevel = 0;
    std::string m_landName;
    int32_t m_exp = 0;
    int32_t m_nextExp = 0;
    int32_t m_points = 0;
    int32_t m_tendency1 = 0;
    int32_t m_tendency2 = 0;
    int32_t m_memberStatus = -1;
    int32_t m_guildId = 0;
    int32_t m_rightsBit0 = 0;
    int32_t m_rightsBit4 = 0;
    int32_t m_isMaster = 0;
    int32_t m_relationsFlag = 0;
    int32_t m_membersFlag = 0;
    int32_t m_positionsFlag = 0;
    int32_t m_infoFlag = 0;
    int32_t m_windowFlag = 0;
    int32_t m_masterId = 0;
    std::list<PositionInfo> m_positionInfos;
    std::list<Member> m_members;
    std::list<Relation> m_relations;
    std::list<Expulsion> m_expelled;
    std::list<Expulsion> m_expelledNames;
    std::map<int32_t, std::string> m_positionNames;
    // Edits of the position tab not yet sent: members' new positions by
    // character id, and changed positions by position id.
    std::map<int32_t, PendingMemberPosition> m_pendingMemberPositions;
    std::map<int32_t, PositionInfo> m_pendingPositions;
    std::vector<uint8_t> m_castleIds;
    // The guild's total information: a name and four figures per line. The
    // total information tab shows it; no packet of the client fills it.
    struct TotalInfo {
        std::string name{};
        int32_t figure1 = 0;
        int32_t figure2 = 0;
        int32_t figure3 = 0;
        int32_t figure4 = 0;
    };
    std::vector<TotalInfo> m_totalInfos;

private:
    // Counts the online members and refreshes the guild windows.
    void RecountOnline();
};

// The one guild information store of the client.
inline CGuildInfoStore g_guildInfoStore;

// The texts of the guild tip window from "GuildTip.txt", read on first use:
// a line feed ends a line, "#" ends a line and the tip; text after the last
// "#" is dropped. A file that cannot be read leaves no tips and is not read
// again.
class GuildTipStore {
public:
    using Tip = std::vector<std::string>;
    static constexpr const char* kFileName = "GuildTip.txt";

    std::vector<Tip> GetTips();

    // The tips of a whole file's bytes.
    static std::vector<Tip> ParseTips(const std::string& text);

private:
    bool m_loaded = false;
    std::vector<Tip> m_tips;
};

// The one guild tip store of the client.
inline GuildTipStore g_guildTipStore;

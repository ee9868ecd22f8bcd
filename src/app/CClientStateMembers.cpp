// Party, friend and guild member lists, the member markers of the mini-party
// windows with their save file, and the stored guild emblems.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "data/CGuildMgr.h"
#include "data/CPlayerNameDictionary.h"
#include "mode/CGameMode.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "resource/CEmblemRes.h"
#include "script/LuaQuote.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// The owned effect that marks the actors of party members.
constexpr int32_t kPartyEffectId = 160;
// Notices of a friend going offline and coming online.
constexpr int32_t kMsgFriendOffline = 1042;
constexpr int32_t kMsgFriendOnline = 1041;
constexpr uint32_t kFriendNoticeColour = 0x00FFFF00;
// Names are compared in buffers of 24 bytes.
constexpr size_t kNameCompareLength = 23;
// Each line of the mini-party save file is formatted in a 512-byte buffer.
constexpr size_t kMiniPartyLineLimit = 511;
constexpr const char* kMiniPartyFile = "savedata\\MiniPartyInfo.lua";
// A save file holds a line per pinned member; a far larger one is damaged.
constexpr uint64_t kMiniPartyFileLimit = 64 * 1024;
constexpr const char* kEmblemFolder = "_tmpEmblem";

// Takes the party effect off a member's actor when it carries it.
void RemovePartyEffect(int32_t aid) {
    // The actor can be absent while its member is listed, and the null test comes first so that
    // g_liveGameMode is not touched in that case.
    CGameActor* actor = GetClientState().FindActor(aid);
    if (actor == nullptr || !g_liveGameMode->ActorHasEffect(*actor, kPartyEffectId)) return;
    actor->SendMsg(nullptr, CGameMode::kActorMsgRemoveEffect, kPartyEffectId, 0, 0, 0);
}

// Hands back a copy, so changes to the result do not reach the list. A miss gives an empty record,
// which callers tell apart by m_valid, the field the add methods set to 1.
PARTY_MEMBER_RECORD FindOrEmpty(const std::list<PARTY_MEMBER_RECORD>& list, auto matches) {
    const auto found = std::find_if(list.begin(), list.end(), matches);
    return found != list.end() ? *found : PARTY_MEMBER_RECORD{};
}

// An n below zero or at the list's size gives an empty record. The list is walked from its start,
// so the cost grows with n.
PARTY_MEMBER_RECORD NthOrEmpty(const std::list<PARTY_MEMBER_RECORD>& list, int32_t n) {
    if (n < 0 || static_cast<size_t>(n) >= list.size()) return {};
    return *std::next(list.begin(), n);
}

bool IsIOrL(char c) { return c == 'I' || c == 'l'; }

// Capital i and small L count as the same letter.
bool SameLetter(char a, char b) { return a == b || (IsIOrL(a) && IsIOrL(b)); }

// True when listed[i + shift] matches typed[i] for every i below `count`.
bool MatchesShifted(const std::string& listed, const std::string& typed, size_t shift, size_t count) {
    // The caller must make sure that typed holds `count` characters and listed holds shift +
    // count. IsNameDifferent does so by testing the lengths before each call.
    for (size_t i = 0; i < count; ++i) {
        if (!SameLetter(listed[i + shift], typed[i])) return false;
    }
    return true;
}

// The message text with its first "%s" replaced by `name` and "%%" by "%";
// any other '%' is kept as it is, so a text of the data files cannot make the
// formatting read arguments that are not there.
std::string FormatWithName(const char* format, const std::string& name) {
    std::string out;
    bool nameUsed = false;
    for (const char* p = format; *p != '\0'; ++p) {
        // Reading p[1] stays in bounds because p[0] is not the terminator. With the name "Ann",
        // "%s: 100%% %s" becomes "Ann: 100% %s": the second "%s" falls through to the plain copy.
        // The inserted name is not scanned again, so a '%' inside it survives.
        if (p[0] == '%' && p[1] == 's' && !nameUsed) {
            out += name;
            nameUsed = true;
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// A reader of the mini-party save file: one "{name,state,aid,value}" entry
// per line, the name quoted as Lua's %q writes it (an unquoted name runs to
// the first ','). Every read is bounded by the file's bytes, and a name by
// the 23 bytes a character name can have.
class MiniPartyReader {
public:
    explicit MiniPartyReader(const std::string& bytes) : m_bytes(bytes) {}

    // Moves to the next '{'; false at the end.
    bool NextEntry() {
        // Text in front of the brace is passed over without complaint. At the end m_pos becomes
        // npos, which Peek and LineNumber both have to cope with.
        m_pos = m_bytes.find('{', m_pos);
        if (m_pos == std::string::npos) return false;
        ++m_pos;
        return true;
    }
    // Moves past the end of the current line.
    void SkipLine() {
        // The position stops on the line feed itself, and the next search for '{' steps over it.
        // On a last line without a line feed it goes to the end of the bytes.
        m_pos = m_bytes.find('\n', m_pos);
        if (m_pos == std::string::npos) m_pos = m_bytes.size();
    }
    // The number of the line the reader is on, from 1.
    int32_t LineNumber() const {
        // m_pos can be npos after a failed NextEntry, so it is clamped before it is used as an
        // iterator offset. With two line feeds in front of the position the result is 3.
        const size_t end = std::min(m_pos, m_bytes.size());
        return 1 + static_cast<int32_t>(std::count(m_bytes.begin(), m_bytes.begin() + static_cast<ptrdiff_t>(end), '\n'));
    }
    // The first character picks the form. ReadQuoted gives up by itself once a name reaches 24
    // bytes; the length test here is what bounds the unquoted form.
    bool ReadName(std::string& name) {
        const bool read = Peek() == '"' ? ReadQuoted(name) : ReadUntilComma(name);
        return read && name.size() <= kNameCompareLength;
    }
    // A mismatch leaves the position where it is. At the end of the bytes Peek gives '\0', so a
    // cut-off entry fails here instead of reading on.
    bool Expect(char c) {
        if (Peek() != c) return false;
        ++m_pos;
        return true;
    }
    bool ReadInt(int32_t& value) {
        // The start is kept so that the sign counts towards the length limit and is part of the
        // text that gets parsed.
        const size_t start = m_pos;
        if (Peek() == '-') ++m_pos;
        const size_t digits = m_pos;
        while (m_pos < m_bytes.size() && m_bytes[m_pos] >= '0' && m_bytes[m_pos] <= '9') ++m_pos;
        // A lone '-' has no digits and is refused. Eleven characters are just enough for
        // "-2147483648", and so short a text cannot overflow long long in the call below.
        if (m_pos == digits || m_pos - start > 11) return false;
        const long long parsed = std::strtoll(m_bytes.substr(start, m_pos - start).c_str(), nullptr, 10);
        // Eleven digits such as 99999999999 pass the length test, so the range is checked before
        // the narrowing cast. `value` stays untouched on failure.
        if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
        value = static_cast<int32_t>(parsed);
        return true;
    }

private:
    // The end of the bytes reads as '\0', which is neither a digit, a quote nor a separator, so
    // callers can test a character without a bounds check of their own.
    char Peek() const { return m_pos < m_bytes.size() ? m_bytes[m_pos] : '\0'; }

    bool ReadUntilComma(std::string& name) {
        // Searching for the line feed and '}' as well keeps a name without a comma from swallowing
        // the following lines. The comma is left in place for the caller's Expect(',').
        const size_t comma = m_bytes.find_first_of(",\n}", m_pos);
        if (comma == std::string::npos || m_bytes[comma] != ',') return false;
        name = m_bytes.substr(m_pos, comma - m_pos);
        m_pos = comma;
        return true;
    }

    bool ReadQuoted(std::string& name) {
        // ReadName has only peeked at the opening quote, so it is stepped over here.
        ++m_pos;
        name.clear();
        // The size limit lets a 23-byte name go round once more to meet its closing quote, while a
        // 24th byte ends the loop and makes the read fail.
        while (m_pos < m_bytes.size() && name.size() <= kNameCompareLength) {
            const char c = m_bytes[m_pos++];
            if (c == '"') return true;
            if (c != '\\') {
                name += c;
                continue;
            }
            // A backslash as the very last byte has nothing to escape.
            if (m_pos >= m_bytes.size()) return false;
            const char escaped = m_bytes[m_pos++];
            // A decimal escape has one to three digits: "\065" gives byte 65, the letter A, and
            // "\10x" gives byte 10 followed by x.
            if (escaped >= '0' && escaped <= '9') {
                int code = escaped - '0';
                for (int n = 0; n < 2 && Peek() >= '0' && Peek() <= '9'; ++n)
                    code = code * 10 + (m_bytes[m_pos++] - '0');
                // Three digits reach up to 999, which does not fit in a byte, so "\300" makes the
                // whole name malformed.
                if (code > 255) return false;
                name += static_cast<char>(code);
            } else if (escaped == 'r') {
                name += '\r';
            } else if (escaped == 'n') {
                name += '\n';
            } else {
                name += escaped;  // '"', '\\' and an escaped line feed stand for themselves
            }
        }
        return false;
    }

    // Held by reference: the string given to the constructor must outlive the reader and must not
    // change while it is in use.
    const std::string& m_bytes;
    size_t m_pos = 0;
};

// Both the mini-party file and the emblems are written through here. False means the write failed,
// and what to do about that is left to the caller.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    return platform::GetFileSystem().WriteFileAtomically(path, bytes.data(), bytes.size());
}

// The parameter is unsigned so that bytes from 0x80 up, as found in multi-byte names, do not turn
// negative and pass for control characters.
bool IsUnsafeFileNameByte(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' ||
           c == '<' || c == '>' || c == '|';
}

// True when `name` is "<prefix><digits>.ebm".
bool IsEmblemFileOf(const std::string& name, const std::string& prefix) {
    const std::string suffix = ".ebm";
    // Demands at least one character between prefix and suffix. Without this the digit test below
    // would succeed on an empty version, and the length subtraction could wrap.
    if (name.size() <= prefix.size() + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::string version = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Versions are signed, so "-5" is accepted as well as "5", but a lone "-" is not. A middle
    // part such as "3_4" is refused, although a wildcard search would find it.
    return std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
           (version.size() > 1 && version[0] == '-' &&
            std::all_of(version.begin() + 1, version.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

}  // namespace

// --- Party ------------------------------------------------------------------

uint32_t CClientState::GetMemberColor(int32_t position) {
    static constexpr uint32_t kColors[16] = {
        0xFF0A3278, 0xFF007878, 0xFF000000, 0xFF780000, 0xFF007800, 0xFF787800, 0xFF780078, 0xFF783200,
        0xFF787878, 0xFF000078, 0xFF003232, 0xFF320000, 0xFF003200, 0xFF323200, 0xFF320032, 0xFF780000};
    // Positions beyond the table share one fallback colour, so a list may be longer than 16
    // entries.
    if (position < 0 || position >= 16) return 0xFF323232;
    return kColors[position];
}

void CClientState::AddPartyMember(PARTY_MEMBER_RECORD record) {
    // The last three characters are swapped for "rsw": "field.gat" is cut to "field." and becomes
    // "field.rsw". Names of four characters or fewer are left as they came.
    if (record.m_mapName.size() > 4) {
        record.m_mapName.resize(record.m_mapName.size() - 3);
        record.m_mapName += "rsw";
    }
    record.m_valid = 1;
    int32_t position = 0;
    // The name is the key here. A known member is overwritten in its place, so the order used by
    // GetPartyMemberByOrder holds, and its colour is worked out again from that place.
    for (PARTY_MEMBER_RECORD& member : m_partyList) {
        if (member.m_name == record.m_name) {
            record.m_color = GetMemberColor(position);
            member = record;
            return;
        }
        ++position;
    }
    // The size before the insertion is the position the new member is about to get, so the third
    // member takes entry 2 of the colour table.
    record.m_color = GetMemberColor(static_cast<int32_t>(m_partyList.size()));
    m_partyList.push_back(record);
    CGameActor* actor = GetClientState().FindActor(record.m_aid);
    // The member may have no actor at the moment. The effect test keeps a second copy from being
    // launched on an actor that already carries one.
    if (actor != nullptr && !g_liveGameMode->ActorHasEffect(*actor, kPartyEffectId)) {
        g_liveGameMode->LaunchActorEffect(*actor, kPartyEffectId);
    }
}

void CClientState::RemovePartyMemberByName(const std::string& name) {
    const auto found = std::find_if(m_partyList.begin(), m_partyList.end(),
                                    [&](const PARTY_MEMBER_RECORD& member) { return member.m_name == name; });
    if (found == m_partyList.end()) return;
    // The effect must go first, since the account id is read from the entry that the erase
    // destroys.
    RemovePartyEffect(found->m_aid);
    m_partyList.erase(found);
}

void CClientState::ClearParty() {
    // The list is the source of the ids, so the effects are taken off before it is emptied.
    for (const PARTY_MEMBER_RECORD& member : m_partyList) RemovePartyEffect(member.m_aid);
    m_partyList.clear();
    m_partyFlag = 0;
    m_partyName.clear();
}

// Stores the value in m_dead of the first entry with this id. An unknown id changes nothing.
void CClientState::SetPartyMemberFlag(int32_t aid, int32_t value) {
    for (PARTY_MEMBER_RECORD& member : m_partyList) {
        if (member.m_aid == aid) {
            member.m_dead = value;
            return;
        }
    }
}

// The two values are stored in m_job and m_level of the first entry with this id; an unknown id is
// ignored.
void CClientState::SetPartyMemberPosition(int32_t aid, int16_t x, int16_t y) {
    for (PARTY_MEMBER_RECORD& member : m_partyList) {
        if (member.m_aid == aid) {
            member.m_job = x;
            member.m_level = y;
            return;
        }
    }
}

void CClientState::SetPartyMemberRole(int32_t aid, int32_t role) {
    for (PARTY_MEMBER_RECORD& member : m_partyList) {
        if (member.m_aid == aid) {
            member.m_role = role;
            return;
        }
    }
}

PARTY_MEMBER_RECORD CClientState::GetPartyMember(int32_t aid) const {
    return FindOrEmpty(m_partyList, [aid](const PARTY_MEMBER_RECORD& member) { return member.m_aid == aid; });
}

PARTY_MEMBER_RECORD CClientState::GetPartyMemberByName(const std::string& name) const {
    return FindOrEmpty(m_partyList, [&](const PARTY_MEMBER_RECORD& member) { return member.m_name == name; });
}

PARTY_MEMBER_RECORD CClientState::GetPartyMemberByOrder(int32_t n) const {
    return NthOrEmpty(m_partyList, n);
}

// For a name that is not listed this is the m_aid of an empty record.
int32_t CClientState::GetPartyMemberAidByName(const std::string& name) const {
    return GetPartyMemberByName(name).m_aid;
}

int32_t CClientState::GetPartyMemberCount() const { return static_cast<int32_t>(m_partyList.size()); }

uint32_t CClientState::GetOnlinePartyMemberCount() const {
    return static_cast<uint32_t>(
        std::count_if(m_partyList.begin(), m_partyList.end(),
                      [](const PARTY_MEMBER_RECORD& member) { return member.m_offline == 0; }));
}

bool CClientState::IsPartyMember(int32_t aid, bool onlineOnly) const {
    for (const PARTY_MEMBER_RECORD& member : m_partyList) {
        // The first entry with the id decides. An offline member counts as long as onlineOnly is
        // false.
        if (member.m_aid == aid) return !(onlineOnly && member.m_offline != 0);
    }
    return false;
}

bool CClientState::CanTargetLowLevelPartyMember(int32_t actorId) const {
    // The tests on the player come first and need no actor. Level 70 is enough here, and further
    // down a target of level 50 still qualifies while 51 does not.
    if (m_baseLevel < 70) return false;
    if (IsSmallBodyJob(GetMountedJob())) return false;
    if (m_relationFlag == 0) return false;
    const CGameActor* actor = GetClientState().FindActor(actorId);
    if (actor == nullptr) return false;
    // Membership is decided by the actor's name, not its id. The lookup gives an empty record for
    // a stranger, and m_valid tells the two apart.
    if (GetPartyMemberByName(g_liveGameMode->GetActorName(actorId)).m_valid == 0) return false;
    if (g_liveGameMode->GetActorLevel(*actor) > 50) return false;
    // The target is also ruled out by its job, where both ends of 4001 to 4021 belong to the
    // excluded range.
    return !IsSmallBodyJob(actor->m_job) && !(actor->m_job >= 4001 && actor->m_job <= 4021);
}

// --- Friends -----------------------------------------------------------------

void CClientState::AddFriend(PARTY_MEMBER_RECORD record) {
    record.m_valid = 1;
    int32_t position = 0;
    for (PARTY_MEMBER_RECORD& member : m_friendList) {
        // Friends are keyed by m_gid rather than by name as the party is, so a record with a
        // changed name replaces the old one instead of adding a second.
        if (member.m_gid == record.m_gid) {
            record.m_color = GetMemberColor(position);
            member = record;
            return;
        }
        ++position;
    }
    record.m_color = GetMemberColor(static_cast<int32_t>(m_friendList.size()));
    m_friendList.push_back(record);
}

// Returns 1 when an entry was removed and 0 when the id was not listed. The colours of the
// remaining friends stay as they are.
int32_t CClientState::RemoveFriend(int32_t gid) {
    const auto found = std::find_if(m_friendList.begin(), m_friendList.end(),
                                    [gid](const PARTY_MEMBER_RECORD& member) { return member.m_gid == gid; });
    if (found == m_friendList.end()) return 0;
    m_friendList.erase(found);
    return 1;
}

void CClientState::ClearFriendList() { m_friendList.clear(); }

PARTY_MEMBER_RECORD CClientState::GetFriendByOrder(int32_t n) const { return NthOrEmpty(m_friendList, n); }

int32_t CClientState::GetFriendCount() const { return static_cast<int32_t>(m_friendList.size()); }

void CClientState::UpdateFriendName(int32_t gid, const std::string& name) {
    const auto found = std::find_if(m_friendList.begin(), m_friendList.end(),
                                    [gid](const PARTY_MEMBER_RECORD& member) { return member.m_gid == gid; });
    if (found != m_friendList.end()) {
        // An empty name drops the friend from the list instead of blanking the entry.
        if (!name.empty()) {
            found->m_name = name;
        } else {
            if (g_liveGameMode != nullptr) {
                // Posted before the erase, because both ids are read from the entry about to be
                // destroyed.
                g_liveGameMode->PostMsg(CGameMode::kMsgFriendWithoutName, found->m_aid, found->m_gid);
            }
            m_friendList.erase(found);
        }
    }
    // The window is redrawn even when no friend had this id.
    if (g_windowMgr.IsWindowOpen(UIWindowMgr::kMessengerGroupWnd)) {
        g_windowMgr.InvalidateWindow(UIWindowMgr::kMessengerGroupWnd);
    }
}

bool CClientState::SetFriendOnline(int32_t aid, int32_t gid, uint8_t offline) {
    // Both ids must match, so another character on the same account does not change this entry.
    const auto found = std::find_if(
        m_friendList.begin(), m_friendList.end(),
        [&](const PARTY_MEMBER_RECORD& member) { return member.m_aid == aid && member.m_gid == gid; });
    if (found == m_friendList.end()) return false;
    found->m_offline = offline;
    // The state is already stored at this point; the setting silences only the chat line. True
    // means the friend was found, not that a notice was shown.
    if (m_friendNotice != 1) return true;
    // The name looked up is kept in the entry, so later notices can use it without asking again.
    if (found->m_name.empty() && g_liveGameMode != nullptr) found->m_name = GetPlayerNameByID(static_cast<uint32_t>(gid));
    const std::string line =
        FormatWithName(MsgStr(offline != 0 ? kMsgFriendOffline : kMsgFriendOnline), found->m_name);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, line.c_str(), kFriendNoticeColour);
    return true;
}

bool CClientState::IsFriendName(const std::string& name) const {
    return std::any_of(m_friendList.begin(), m_friendList.end(),
                       [&](const PARTY_MEMBER_RECORD& member) { return member.m_name == name; });
}

bool CClientState::IsFriendNameLike(const std::string& name) const {
    return std::any_of(m_friendList.begin(), m_friendList.end(), [&](const PARTY_MEMBER_RECORD& member) {
        // The listed name has to come first, because the comparison allows extra characters in
        // front of that one only.
        return IsNameDifferent(member.m_name, name) == 0;
    });
}

// --- Member markers ----------------------------------------------------------

void CClientState::GetMemberMarker(int32_t aid, MemberMarker& out) const {
    for (const MemberMarker& marker : m_memberMarkerList) {
        if (marker.aid == aid) {
            out = marker;
            return;
        }
    }
    // On a miss the other fields of `out` keep what the caller had in them, so state must be
    // checked before aid or value is used.
    out.state = 0;
}

void CClientState::AddMemberMarker(int32_t aid, int32_t value) {
    // Duplicates are not checked for. With two markers for one id, the getter and the value setter
    // use the first, while RemoveMemberMarkers takes out both.
    m_memberMarkerList.push_back({1, aid, value});
}

void CClientState::SetMemberMarkerValue(int32_t aid, int32_t value) {
    for (MemberMarker& marker : m_memberMarkerList) {
        if (marker.aid == aid) {
            marker.value = value;
            return;
        }
    }
}

void CClientState::RemoveMemberMarkers(int32_t aid) {
    m_memberMarkerList.remove_if([aid](const MemberMarker& marker) { return marker.aid == aid; });
}

void CClientState::ClearMemberMarkers() { m_memberMarkerList.clear(); }

// One line per marker, "{<name>,<state>,<aid>,<value>}" and CR LF, the
// character name quoted as Lua's %q does so that no name can break the line.
// The file is replaced as a whole, so that a failed write keeps the old one.
void CClientState::SaveMiniPartyInfo() {
    // Without markers the text stays empty and is still written, so that unpinned members do not
    // come back on the next load.
    std::string text;
    const std::string name = QuoteLua(m_charName);
    for (const MemberMarker& marker : m_memberMarkerList) {
        // Three 32-bit numbers take at most 33 characters; with commas, brace, CR LF and
        // terminator that makes 40, well inside the buffer.
        char numbers[64];
        std::snprintf(numbers, sizeof(numbers), ",%d,%d,%d}\r\n", marker.state, marker.aid, marker.value);
        const std::string line = "{" + name + numbers;
        // An overlong line is left out whole, since a shortened one would lose its '}' and be
        // reported as damaged on loading.
        if (line.size() <= kMiniPartyLineLimit) text += line;
    }
    if (!WriteWholeFile(kMiniPartyFile, text))
        std::fprintf(stderr, "mini party file: %s cannot be written; the mini party windows are not saved\n",
                     kMiniPartyFile);
}

// Takes the markers of every well-formed line saved under the player's own
// character name as {1, aid, value}; lines of other characters add nothing
// and damaged lines are skipped with a log line. The file is read whenever
// the party list arrives, so a member that already has a marker keeps it
// (with the slot it has now) and every member gets one marker at most.
void CClientState::LoadMiniPartyInfo() {
    // Its own bound, tighter than that of the other saved files, checked
    // before the file is read.
    std::vector<uint8_t> saved;
    const platform::FileReadResult read =
        platform::ReadWholeFile(platform::GetFileSystem(), kMiniPartyFile, kMiniPartyFileLimit, saved);
    if (read.status != platform::FileReadStatus::Read) {
        // An empty description marks an outcome that needs no log line. Either way the markers in
        // memory stay as they are.
        const std::string refusal = platform::DescribeRefusedRead(kMiniPartyFile, read, kMiniPartyFileLimit);
        if (!refusal.empty()) std::fprintf(stderr, "mini party file: %s\n", refusal.c_str());
        return;
    }
    // Must stay alive through the loop, as the reader only refers to it.
    const std::string bytes(saved.begin(), saved.end());
    MiniPartyReader reader(bytes);
    while (reader.NextEntry()) {
        std::string name;
        int32_t savedState = 0;
        int32_t aid = 0;
        int32_t value = 0;
        // The reads depend on their order and stop at the first mismatch. {"Ann",1,150,3} gives
        // the name Ann, state 1, aid 150 and value 3. The state is checked for form only; a loaded
        // marker gets state 1.
        const bool wellFormed = reader.ReadName(name) && reader.Expect(',') && reader.ReadInt(savedState) &&
                                reader.Expect(',') && reader.ReadInt(aid) && reader.Expect(',') &&
                                reader.ReadInt(value) && reader.Expect('}');
        if (!wellFormed) {
            std::fprintf(stderr, "mini party file: line %d of %s is damaged and skipped\n", reader.LineNumber(),
                         kMiniPartyFile);
            // Skipping the rest of the line keeps a '{' inside the damaged part from being taken
            // for a new entry.
            reader.SkipLine();
            continue;
        }
        if (name != m_charName) continue;
        // Markers added earlier in this loop count too, so of several lines with the same aid the
        // first one wins.
        const bool known = std::any_of(m_memberMarkerList.begin(), m_memberMarkerList.end(),
                                       [aid](const MemberMarker& marker) { return marker.aid == aid; });
        if (!known) m_memberMarkerList.push_back({1, aid, value});
    }
}

void CClientState::RefreshMessengerGroupWnd() {
    RefreshMessengerGroupWndOnly();
    g_windowMgr.RebuildMiniPartyWnds();
}

void CClientState::RefreshMessengerGroupWndOnly() {
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kMessengerGroupWnd, UIWindowMgr::kMsgRefresh);
}

// --- Names -------------------------------------------------------------------

void CClientState::ResolvePendingWhisperName(int32_t id, const std::string& name) {
    if (name.empty()) return;
    // The window is looked up before the waiting id is erased, so without a chat window the id
    // goes on waiting.
    UIWindow* chat = g_windowMgr.GetWindow(UIWindowMgr::kChatWnd);
    if (chat == nullptr) return;
    const auto waiting = std::find(m_itemLinkNameWaits.begin(), m_itemLinkNameWaits.end(), id);
    if (waiting == m_itemLinkNameWaits.end()) return;
    // One wait is used up per call. If the same id was queued twice, the second entry waits for
    // the next answer.
    m_itemLinkNameWaits.erase(waiting);
    // The message carries a bare pointer into `name`, which is good only as long as the caller's
    // string lives.
    chat->SendMsg(nullptr, UIWindowMgr::kMsgWhisperName, reinterpret_cast<intptr_t>(name.c_str()));
    g_windowMgr.SendMsg(UIWindowMgr::kMsgWhisperName, name.c_str());
}

// Returns 0 for names that count as alike and 1 for different ones. The arguments are not
// interchangeable: the listed name may have up to four characters more than the typed one, the
// typed name at most two more than the listed one.
int32_t CClientState::IsNameDifferent(const std::string& listedName, const std::string& typedName) {
    const std::string listed = listedName.substr(0, std::min(listedName.size(), kNameCompareLength));
    const std::string typed = typedName.substr(0, std::min(typedName.size(), kNameCompareLength));
    const size_t a = listed.size();
    const size_t b = typed.size();
    const size_t d = a > b ? a - b : b - a;
    const size_t m = std::min(a, b);
    // Must come before the shifted comparisons, which succeed at once when there are no characters
    // to compare.
    if (b == 0) return 1;
    // Forgives two leading characters of the listed name: listed "xxBob" and typed "Bob" have
    // lengths 5 and 3 and match from index 2. The lower bound on the length also keeps the shifted
    // index inside the listed name.
    if (b + 2 <= a && a <= b + 4 && MatchesShifted(listed, typed, 2, m)) return 0;
    if (b + 1 <= a && a <= b + 4 && MatchesShifted(listed, typed, 1, m)) return 0;
    if (d > 2) return 1;
    size_t same = 0;
    for (size_t i = 0; i < m; ++i) {
        if (SameLetter(listed[i], typed[i])) ++same;
    }
    // Up to two differing positions are forgiven: "Robert" and "Rupert" agree in 4 of 6 places,
    // and 4 + 2 reaches 6.
    if (same + 2 >= m) return 0;
    // One character of the listed name may be extra: the typed index stays
    // in place once, at the first position where a match is missing.
    size_t matches = 0;
    // Listed "abXcdef" against typed "abcdef": X misses c, so j stays at 2 once, then c, d and e
    // match. That makes 5 matches of 6, which is alike. After the skip j trails i by one, so it
    // cannot run past the typed name.
    size_t j = 0;
    bool skipped = false;
    for (size_t i = 0; i < m; ++i) {
        if (SameLetter(listed[i], typed[j])) ++matches;
        if (!skipped && matches < i + 1) {
            skipped = true;
        } else {
            ++j;
        }
    }
    // A full m matches cannot occur here, because the position count above would already have
    // returned 0.
    return matches + 1 == m ? 0 : 1;
}

// --- Guild -------------------------------------------------------------------

bool CClientState::IsGuildMemberByName(const std::string& name) const {
    const std::vector<CGuildInfoStore::Member> members = g_guildInfoStore.GetMemberList();
    return std::any_of(members.begin(), members.end(), [&](const CGuildInfoStore::Member& member) {
        // Similar names count as well; IsGuildMemberNameExact is the strict counterpart.
        return IsNameDifferent(member.name, name) == 0;
    });
}

bool CClientState::IsGuildMemberNameExact(const std::string& name) const {
    const std::vector<CGuildInfoStore::Member> members = g_guildInfoStore.GetMemberList();
    return std::any_of(members.begin(), members.end(),
                       [&](const CGuildInfoStore::Member& member) { return member.name == name; });
}

bool CClientState::IsGuildMemberNameOrMaster(const std::string& name) const {
    const std::vector<CGuildInfoStore::Member> members = g_guildInfoStore.GetMemberList();
    // With an empty member list even the master's name is refused, so the stored master name
    // counts only alongside a list.
    if (members.empty()) return false;
    return IsGuildMemberNameExact(name) || name == g_guildInfoStore.GetMasterName();
}

bool CClientState::IsGuildMemberByAid(int32_t aid) const {
    const std::vector<CGuildInfoStore::Member> members = g_guildInfoStore.GetMemberList();
    return std::any_of(members.begin(), members.end(),
                       [aid](const CGuildInfoStore::Member& member) { return member.accountId == aid; });
}

bool CClientState::IsGuildMemberByCharId(int32_t gid) const {
    const std::vector<CGuildInfoStore::Member> members = g_guildInfoStore.GetMemberList();
    return std::any_of(members.begin(), members.end(),
                       [gid](const CGuildInfoStore::Member& member) { return member.charId == gid; });
}

std::string CClientState::MakeServerFileName(const std::string& serverName) {
    std::string name = serverName;
    for (char& c : name) {
        if (IsUnsafeFileNameByte(static_cast<unsigned char>(c))) c = '_';
    }
    // No name made of dots alone, and no ".." anywhere in it.
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '.' && name[i + 1] == '.') name[i] = name[i + 1] = '_';
    }
    if (!name.empty() && name[0] == '.') name[0] = '_';
    return name;
}

bool CClientState::StoreGuildEmblem(const uint8_t* data, int32_t length, int32_t guildId, int32_t version) {
    // The length is tested before the cast, which would turn a negative one into a huge size. Data
    // that cannot be decoded is refused before stored files or the version are touched.
    if (length <= 0 || !CEmblemRes::IsDecodableEmblem(data, static_cast<size_t>(length))) return false;
    // The version is passed on for the player's own guild only; emblems of other guilds are just
    // stored.
    if (guildId == g_guildInfoStore.GetGuildId() && CGuildMgr::GetInstance() != nullptr) {
        CGuildMgr::GetInstance()->SetEmblemVersion(guildId, version);
    }
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.CreateDirectories(kEmblemFolder)) return false;
    const std::string folder = std::string(kEmblemFolder) + "\\";
    // The closing underscore keeps guild 12 from matching the files of guild 123. The prefix has
    // to agree with the names BuildEmblemFileName makes, or older versions would not be found and
    // removed.
    const std::string prefix =
        MakeServerFileName(m_serverName) + "_" + std::to_string(static_cast<uint32_t>(guildId)) + "_";
    for (const platform::DirectoryEntry& entry : files.List(folder + prefix + "*.ebm")) {
        // The wildcard accepts more than version numbers, so each name is checked again before its
        // file is deleted.
        if (IsEmblemFileOf(entry.name, prefix)) files.RemoveFile(folder + entry.name);
    }
    // The name the emblem loader asks the cache for, so the emblem is shown.
    const std::string path = folder + CGuildMgr::BuildEmblemFileName(guildId, version);
    return WriteWholeFile(path, std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)));
}

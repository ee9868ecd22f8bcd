// The game's producers and consumers of the replay snapshot chunks. Chunks
// whose owners keep no reader yet (the client lists, name cards and quests)
// are written where a writer exists and skipped at playback.

#include "app/CClientState.h"
#include "net/CReplayMgr.h"
#include "net/ReplayRecords.h"
#include "platform/ByteStream.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/guild/CEntryQueueMgr.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

// The file-info chunk: the character and the map at the segment's start.
constexpr uint16_t kRecordInfoBegin = 1000;
constexpr uint16_t kRecordInfoEnd = 1001;
constexpr uint16_t kRecordInfoCharacter = 1010;
constexpr uint16_t kRecordInfoMap = 1011;

// The client-lists chunk.
constexpr uint16_t kRecordListsBegin = 13000;
constexpr uint16_t kRecordListsEnd = 13001;
constexpr uint16_t kRecordPartyList = 13010;
constexpr uint16_t kRecordFriendList = 13011;
constexpr uint16_t kRecordItemList = 13012;
constexpr uint16_t kRecordSkillList = 13013;
constexpr uint16_t kSkillListTag = 271;

// Wraps the two texts in a begin and an end marker. They are taken from the client state at the
// moment of the call, and their lengths are in the record headers, as no terminator is written.
std::vector<uint8_t> CollectFileInfo() {
    const CClientState& state = GetClientState();
    platform::ByteWriter writer;
    WriteReplayMarker(writer, kRecordInfoBegin);
    WriteReplayText(writer, kRecordInfoCharacter, state.m_charName);
    WriteReplayText(writer, kRecordInfoMap, state.m_curMapName);
    WriteReplayMarker(writer, kRecordInfoEnd);
    return std::move(writer.Bytes());
}

void WriteBlock(platform::ByteWriter& writer, uint16_t recordId, const std::vector<uint8_t>& bytes) {
    WriteReplayBytes(writer, recordId, bytes.data(), bytes.size());
}

// Each list is encoded by CClientState into one block and stored as the payload of one record, so
// a reader can step over a list by its record length without knowing the encoding.
std::vector<uint8_t> CollectClientLists() {
    const CClientState& state = GetClientState();
    platform::ByteWriter writer;
    WriteReplayMarker(writer, kRecordListsBegin);
    WriteBlock(writer, kRecordPartyList, CClientState::EncodeMemberList(state.m_partyList));
    WriteBlock(writer, kRecordFriendList, CClientState::EncodeMemberList(state.m_friendList));
    WriteBlock(writer, kRecordItemList, CClientState::EncodeItemList(state.m_itemList));
    // The skill encoder takes a tag as well as the list, unlike the other encoders used here.
    WriteBlock(writer, kRecordSkillList, CClientState::EncodeSkillList(kSkillListTag, state.m_skillList));
    WriteReplayMarker(writer, kRecordListsEnd);
    return std::move(writer.Bytes());
}

// The route guide's snapshot: read back at every map entry of a playback,
// after the map is loaded.
std::vector<uint8_t> CollectNavigation() {
    // Without a navigation manager the snapshot is an empty vector, not an error.
    CNaviMgr* navi = CNaviMgr::GetInstance();
    return navi != nullptr ? navi->WriteReplayChunk() : std::vector<uint8_t>();
}

bool RestoreNavigation(const std::vector<uint8_t>& bytes) {
    CNaviMgr* navi = CNaviMgr::GetInstance();
    // A missing manager counts as success, because there is nothing to restore into. Otherwise a
    // negative result from ReadReplayChunk means failure, and 0 already counts as success.
    return navi == nullptr || navi->ReadReplayChunk(bytes) >= 0;
}

// The entry queue's state, its application window's line and its waiting
// window's values.
std::vector<uint8_t> CollectEntryQueue() {
    CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
    return queue != nullptr ? queue->WriteReplayChunk() : std::vector<uint8_t>();
}

bool RestoreEntryQueue(const std::vector<uint8_t>& bytes) {
    CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
    // Same rule for a missing manager, but this ReadReplayChunk result is used directly as the
    // outcome; comparing it with 0 as in RestoreNavigation would turn a false into success.
    return queue == nullptr || queue->ReadReplayChunk(bytes);
}

}  // namespace

// Builds the table that ties each chunk type to the function that collects its bytes and the one
// that restores them. A null restorer marks a chunk that is written but not read back: the file
// info and the client lists. The lambdas adapt member functions to the table's form and look up
// their manager when they are called, not when the table is built. The window manager's restore
// functions return a number, so their lambdas turn it into success when it is not negative.
std::vector<ReplaySnapshotSource> MakeGameSnapshotSources() {
    return {
        {kReplayChunkFileInfo, CollectFileInfo, nullptr},
        {kReplayChunkWindows, [] { return g_windowMgr.CollectWindowStates(); },
         [](const std::vector<uint8_t>& bytes) { return g_windowMgr.RestoreWindowStates(bytes) >= 0; }},
        {kReplayChunkWindowOptions, [] { return g_windowMgr.CollectOptionState(); },
         [](const std::vector<uint8_t>& bytes) { return g_windowMgr.RestoreOptionState(bytes) >= 0; }},
        {kReplayChunkReserved, [] { return g_windowMgr.CollectReservedState(); },
         [](const std::vector<uint8_t>& bytes) { return g_windowMgr.SkipReservedState(bytes) >= 0; }},
        {kReplayChunkClientLists, CollectClientLists, nullptr},
        {kReplayChunkScene, [] { return CReplayMgr::GetInstance().CollectStoredPackets(); },
         [](const std::vector<uint8_t>& bytes) {
             // Returned as it is, without the comparison with 0 that the window entries need.
             return CReplayMgr::GetInstance().RestoreStoredPackets(bytes);
         }},
        {kReplayChunkEntryQueue, CollectEntryQueue, RestoreEntryQueue},
        {kReplayChunkNavigation, CollectNavigation, RestoreNavigation},
    };
}

// Fills only the fields known from the client state. The version text, start time, counters, file
// positions, options and window position keep what the caller has put there. The map name is the
// current one, so the call has to come while the recording's starting map is still set.
void FillReplayRecordingInfo(ReplayInfo& info) {
    const CClientState& state = GetClientState();
    info.serverType = state.m_serverType;
    info.characterName = state.m_charName;
    info.mapName = state.m_curMapName;
    info.accountId = state.m_aid;
    info.sex = state.m_sex;
}

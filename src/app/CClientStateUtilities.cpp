// Small services of the client state: the server clock and latency, the
// current map's properties, per-actor values and body overrides, id lists,
// the text tests of the name and number fields, and the replay encoding of
// the skill lists.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/CClientState.h"
#include "data/CMapPropertyMgr.h"
#include "framework/CLanguage.h"
#include "net/ReplayRecords.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Services.h"

namespace {

// The server clock runs this many milliseconds behind the server's tick.
constexpr uint32_t kServerTimeDelay = 72;
// Readings further than this ahead of the server's tick count as lag.
constexpr uint32_t kServerTimeTolerance = 144;
// The lag readings in a row that move the clock back.
constexpr int32_t kLagReadingsToAdjust = 4;
constexpr size_t kLatencySampleCount = 3;
constexpr uint32_t kIntervalMs = 5000;
constexpr int32_t kBit40 = 0x40;

// The display digits of MakeNumberCode: digit d is shown as kCodeDigits[d].
constexpr char kCodeDigits[] = "7306281549";

// A skill record of the replay encoding: id, value, three values, name, flag.
constexpr size_t kSkillNameFieldSize = 24;
constexpr uint16_t kSkillRecordSize = 37;
constexpr uint16_t kSkillListHeaderSize = 4;
// The most records whose total still fits the 16-bit length field.
constexpr size_t kMaxEncodedSkills = (0xFFFF - kSkillListHeaderSize) / kSkillRecordSize;

// Map properties read by the queries.
constexpr int32_t kMapProperty7 = 7;
constexpr int32_t kMapProperty8 = 8;
constexpr int32_t kMapProperty9 = 9;
constexpr int32_t kMapProperty15 = 15;
constexpr int32_t kMapProperty16 = 16;
constexpr int32_t kMapProperty17 = 17;
constexpr int32_t kMapProperty18 = 18;
constexpr int32_t kMapProperty19 = 19;

uint32_t Now() { return platform::GetClock().TimeGetTime(); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

uint32_t CurrentCodePage() {
    const uint32_t codePage = GetLanguageSettings().codePage;
    return codePage == 0 ? 1252u : codePage;
}

// A skill record as the server sends it: id, type, level, SP cost, range,
// id name and the upgradable flag.
void WriteSkillRecord(platform::ByteWriter& writer, const CSkillInfo& skill) {
    writer.U16(static_cast<uint16_t>(skill.m_id));
    writer.U32(static_cast<uint32_t>(skill.m_type));
    writer.U16(static_cast<uint16_t>(skill.m_level));
    writer.U16(static_cast<uint16_t>(skill.m_spCost));
    writer.U16(static_cast<uint16_t>(skill.m_range));
    // The name field keeps its last byte 0, so at most 23 name bytes fit.
    const size_t nameLength = std::min(skill.m_idName.size(), kSkillNameFieldSize - 1);
    for (size_t i = 0; i < nameLength; ++i) writer.U8(static_cast<uint8_t>(skill.m_idName[i]));
    writer.Zeros(kSkillNameFieldSize - nameLength);
    writer.U8(skill.m_upgradable != 0 ? 1 : 0);
}

// Member record field tags of the replay encoding.
constexpr uint16_t kTagMemberBegin = 251;
constexpr uint16_t kTagMemberEnd = 252;
constexpr uint16_t kTagValid = 253;
constexpr uint16_t kTagAid = 254;
constexpr uint16_t kTagGid = 255;
constexpr uint16_t kTagName = 256;
constexpr uint16_t kTagMapName = 257;
constexpr uint16_t kTagRole = 258;
constexpr uint16_t kTagOffline = 259;
constexpr uint16_t kTagColor = 260;

void WriteIntField(platform::ByteWriter& writer, uint16_t tag, uint32_t value) {
    WriteReplayValue(writer, tag, value, 4);
}

}  // namespace

uint32_t CClientState::GetServerTime() const { return Now() - m_serverTimeBase - kServerTimeDelay; }

void CClientState::SetServerTime(uint32_t tick) {
    m_serverTimeBase = Now() - tick;
    m_serverTimeLagCount = 0;
}

void CClientState::AdjustServerTime(uint32_t tick) {
    const uint32_t firstRead = Now();
    const uint32_t elapsed = firstRead - m_serverTimeBase;
    if (elapsed < tick) {
        m_serverTimeBase = firstRead - tick;
        m_serverTimeLagCount = 0;
    } else if (elapsed > tick + kServerTimeTolerance) {
        ++m_serverTimeLagCount;
        if (m_serverTimeLagCount < kLagReadingsToAdjust) return;
        const uint32_t secondRead = Now();
        m_serverTimeBase += (secondRead - firstRead) + kServerTimeTolerance;
        m_serverTimeLagCount = 0;
    } else {
        m_serverTimeLagCount = 0;
    }
}

uint32_t CClientState::AddLatencySample(uint32_t delay) {
    m_latencySamples.push_back(delay);
    while (m_latencySamples.size() > kLatencySampleCount) m_latencySamples.pop_front();
    uint32_t sum = 0;
    for (const uint32_t sample : m_latencySamples) sum += sample;
    m_latencyAverage = sum / static_cast<uint32_t>(m_latencySamples.size());
    return m_latencyAverage;
}

bool CClientState::IsIntervalElapsed() {
    const uint32_t now = Now();
    // The age as a difference of the wrapping clock holds across its wrap.
    if (now - m_lastIntervalTime < kIntervalMs) return false;
    m_lastIntervalTime = now;
    return true;
}

int32_t CClientState::QueryCurMapPropertyNumber(int32_t property) const {
    const CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    if (properties == nullptr) return 0;
    return properties->GetProperty(m_curMapId, property);
}

int32_t CClientState::QueryMapProperty8() const { return QueryCurMapPropertyNumber(kMapProperty8); }
int32_t CClientState::QueryMapProperty7() const { return QueryCurMapPropertyNumber(kMapProperty7); }
int32_t CClientState::QueryCurMapProperty() const { return QueryCurMapPropertyNumber(kMapProperty19); }
int32_t CClientState::QueryMapProperty17() const { return QueryCurMapPropertyNumber(kMapProperty17); }
int32_t CClientState::QueryMapProperty16() const { return QueryCurMapPropertyNumber(kMapProperty16); }
int32_t CClientState::QueryMapProperty18() const { return QueryCurMapPropertyNumber(kMapProperty18); }
int32_t CClientState::QueryMapProperty9() const { return QueryCurMapPropertyNumber(kMapProperty9); }
int32_t CClientState::QueryMapProperty15() const { return QueryCurMapPropertyNumber(kMapProperty15); }

void CClientState::SetActorValue(int32_t actorId, int32_t value) {
    for (ActorValue& entry : m_actorValueList) {
        if (entry.actorId != actorId) continue;
        entry.value = value;
        return;
    }
    m_actorValueList.push_back({actorId, value});
}

int32_t CClientState::GetActorValue(int32_t actorId) const {
    for (const ActorValue& entry : m_actorValueList) {
        if (entry.actorId == actorId) return entry.value;
    }
    return -1;
}

void CClientState::SetBodyOverride(int32_t job, int32_t kind) {
    if (kind == 0) m_bodyOverride0 = job;
    if (kind == 1) m_bodyOverride1 = job;
    if (kind == 2) m_bodyOverride2 = job;
}

int32_t CClientState::GetBodyOverride() const {
    if (m_bodyOverride2 != -1) return m_bodyOverride2;
    if (m_bodyOverride1 != -1) return m_bodyOverride1;
    return m_bodyOverride0;
}

void CClientState::AddGameModeId(int32_t id) { m_gameModeIdList.push_back(id); }

void CClientState::RemoveGameModeId(int32_t id) {
    const auto found = std::find(m_gameModeIdList.begin(), m_gameModeIdList.end(), id);
    if (found != m_gameModeIdList.end()) m_gameModeIdList.erase(found);
}

void CClientState::ClearGameModeIds() { m_gameModeIdList.clear(); }

bool CClientState::HasGameModeId(int32_t id) const {
    return std::find(m_gameModeIdList.begin(), m_gameModeIdList.end(), id) != m_gameModeIdList.end();
}

void CClientState::AddPendingNameRequest(int32_t characterId) { m_pendingNameRequestIds.insert(characterId); }

void CClientState::SetEnterPosition(int32_t x, int32_t y, int32_t direction) {
    m_enterPosX = x;
    m_enterPosY = y;
    m_enterDir = direction;
}

int32_t* CClientState::SetBit40(int32_t* value) {
    if (value != nullptr) *value |= kBit40;
    return value;
}

int32_t* CClientState::ClearBit40(int32_t* value) {
    if (value != nullptr) *value &= ~kBit40;
    return value;
}

// The decimal digits without leading zeros, each shown through the code
// digits, with a "-" before the last three when there are more than three.
std::string CClientState::MakeNumberCode(uint32_t number) {
    std::string code;
    uint32_t rest = number;
    for (uint32_t divisor = 1000000000u; divisor != 0; divisor /= 10) {
        if (divisor == 100 && !code.empty()) code += '-';
        const uint32_t digit = rest / divisor;
        rest %= divisor;
        if (digit == 0 && code.empty()) continue;
        code += kCodeDigits[digit];
    }
    return code;
}

// Thousands separators are squeezed out in place: the rest of the text moves
// left over each "," and a blank fills the freed last byte.
bool CClientState::IsNumberText(char* text) {
    if (text == nullptr) return true;
    const size_t length = std::strlen(text);
    size_t position = 0;
    while (position < length) {
        const char c = text[position];
        if (c == ',') {
            std::memmove(text + position, text + position + 1, length - position - 1);
            text[length - 1] = ' ';
            continue;
        }
        if (!IsDigit(c) && c != ' ') return false;
        ++position;
    }
    return true;
}

bool CClientState::HasControlChar(const char* text) {
    if (text == nullptr) return false;
    for (const char* p = text; *p != '\0'; ++p) {
        const uint8_t byte = static_cast<uint8_t>(*p);
        if ((byte >= 0x01 && byte <= 0x1F) || byte == 0x7F) return true;
    }
    return false;
}

bool CClientState::HasEdgeBlank(const char* text) {
    if (text == nullptr || text[0] == '\0') return true;
    const size_t length = std::strlen(text);
    return text[0] == ' ' || text[length - 1] == ' ';
}

bool CClientState::IsAsciiText(const char* text) {
    if (text == nullptr) return true;
    for (const char* p = text; *p != '\0'; ++p) {
        if ((static_cast<uint8_t>(*p) & 0x80) != 0) return false;
    }
    return true;
}

// Steps character by character in the service's code page, so a trail byte
// of a double-byte character that happens to be "_" stays as it is.
void CClientState::UnderscoreToBlank(const char* source, char* destination, size_t destinationSize) {
    if (destination == nullptr || destinationSize == 0) return;
    if (source != destination) {
        const size_t length = source != nullptr ? std::strlen(source) : 0;
        const size_t copied = std::min(length, destinationSize - 1);
        if (copied != 0) std::memcpy(destination, source, copied);
        destination[copied] = '\0';
    }
    const std::string_view text(destination, ::strnlen(destination, destinationSize));
    const uint32_t codePage = CurrentCodePage();
    for (size_t offset = 0; offset < text.size(); offset = platform::NextCharOffset(codePage, text, offset)) {
        if (destination[offset] == '_') destination[offset] = ' ';
    }
}

bool CClientState::IsShownNpcLetter(char c) { return c != '-' && c != 'h' && c != 'o'; }

// The position fields and the server's further value are not part of the encoding.
std::vector<uint8_t> CClientState::EncodeMemberRecord(const PARTY_MEMBER_RECORD& member) {
    platform::ByteWriter writer;
    WriteReplayMarker(writer, kTagMemberBegin);
    WriteIntField(writer, kTagValid, static_cast<uint32_t>(member.m_valid));
    WriteIntField(writer, kTagAid, static_cast<uint32_t>(member.m_aid));
    WriteIntField(writer, kTagGid, static_cast<uint32_t>(member.m_gid));
    WriteIntField(writer, kTagRole, static_cast<uint32_t>(member.m_role));
    WriteIntField(writer, kTagOffline, static_cast<uint32_t>(member.m_offline));
    WriteIntField(writer, kTagColor, member.m_color);
    WriteReplayText(writer, kTagName, member.m_name);
    WriteReplayText(writer, kTagMapName, member.m_mapName);
    WriteReplayMarker(writer, kTagMemberEnd);
    return writer.Bytes();
}

std::vector<uint8_t> CClientState::EncodeMemberList(const std::list<PARTY_MEMBER_RECORD>& list) {
    std::vector<uint8_t> bytes;
    for (const PARTY_MEMBER_RECORD& member : list) {
        const std::vector<uint8_t> record = EncodeMemberRecord(member);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

std::vector<uint8_t> CClientState::EncodeItemList(const std::list<ITEM_RECORD>& list) {
    std::vector<uint8_t> bytes;
    for (const ITEM_RECORD& item : list) {
        const std::vector<uint8_t> records = item.WriteReplayRecords();
        bytes.insert(bytes.end(), records.begin(), records.end());
    }
    return bytes;
}

std::vector<uint8_t> CClientState::EncodeSkillList(uint16_t tag, const std::list<CSkillInfo>& list) {
    const size_t count = std::min(list.size(), kMaxEncodedSkills);
    platform::ByteWriter writer;
    writer.U16(tag);
    writer.U16(static_cast<uint16_t>(kSkillRecordSize * count + kSkillListHeaderSize));
    size_t written = 0;
    for (const CSkillInfo& skill : list) {
        if (written == count) break;
        WriteSkillRecord(writer, skill);
        ++written;
    }
    return writer.Bytes();
}

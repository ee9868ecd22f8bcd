// The log of the chat bans this client gave: "ProhibitionLog.gd" in the
// client folder, read at start-up and written again after every change.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "framework/ErrorMsg.h"
#include "mode/CGameMode.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr const char* kLogFile = "ProhibitionLog.gd";
constexpr const char* kExportFile = "ProhibitionLog.txt";
constexpr const char* kRemoveFailed = "채팅 로그 삭제 실패 : 채팅 금지를 준 기록이 없습니다.";
constexpr const char* kRemoveRefused =
    "채팅 로그 삭제 안함 : 마이너스 된 시간이 기존의 채팅 금지 시간보다 짧습니다.";
constexpr const char* kRemoveDone = "채팅 로그 삭제 성공";
constexpr const char* kBoxCaption = "메시지";
constexpr int kBoxWidth = 280;
constexpr int kBoxHeight = 120;

using NameField = std::array<char, CHAT_BAN_ENTRY::kNameSize>;

// The text cut to fit the field with its terminating NUL (at most 31 bytes).
NameField MakeNameField(const std::string& text) {
    NameField field{};
    const size_t length = std::min(text.size(), field.size() - 1);
    std::copy_n(text.begin(), length, field.begin());
    return field;
}

// The text of a field, up to its NUL (or the whole field when it has none).
std::string FieldText(const NameField& field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    return std::string(field.begin(), end);
}

// A stored name: its length (at most the field size) and that many bytes,
// copied into the field up to the first NUL; the field always ends in NUL.
bool ReadName(platform::ByteReader& reader, NameField& field) {
    const std::optional<uint32_t> length = reader.U32();
    if (!length || *length > field.size()) return false;
    const uint8_t* bytes = reader.Bytes(*length);
    if (bytes == nullptr) return false;
    field.fill('\0');
    for (size_t i = 0; i < *length && i + 1 < field.size() && bytes[i] != 0; ++i) {
        field[i] = static_cast<char>(bytes[i]);
    }
    return true;
}

std::optional<CHAT_BAN_ENTRY> ReadEntry(platform::ByteReader& reader) {
    CHAT_BAN_ENTRY entry;
    if (!ReadName(reader, entry.targetName) || !ReadName(reader, entry.serverName)) return std::nullopt;
    const std::optional<uint32_t> targetId = reader.U32();
    const std::optional<uint32_t> targetCharId = reader.U32();
    const std::optional<int32_t> minutes = reader.I32();
    const std::optional<uint32_t> date = reader.U32();
    const std::optional<uint32_t> time = reader.U32();
    if (!time) return std::nullopt;
    entry.targetId = *targetId;
    entry.targetCharId = *targetCharId;
    entry.minutes = *minutes;
    entry.date = *date;
    entry.time = *time;
    return entry;
}

// A name with its NUL, as the file keeps it.
void WriteName(platform::ByteWriter& writer, const NameField& field) {
    const std::string text = FieldText(field);
    writer.U32(static_cast<uint32_t>(text.size() + 1));
    for (char c : text) writer.U8(static_cast<uint8_t>(c));
    writer.U8(0);
}

std::vector<uint8_t> EncodeLog(const std::vector<CHAT_BAN_ENTRY>& entries) {
    platform::ByteWriter writer;
    writer.U32(static_cast<uint32_t>(entries.size()));
    for (const CHAT_BAN_ENTRY& entry : entries) {
        WriteName(writer, entry.targetName);
        WriteName(writer, entry.serverName);
        writer.U32(entry.targetId);
        writer.U32(entry.targetCharId);
        writer.U32(static_cast<uint32_t>(entry.minutes));
        writer.U32(entry.date);
        writer.U32(entry.time);
    }
    return writer.Bytes();
}

// One export line: both names with their NUL bytes, the ids and the ban
// with its date and time, ending in CR LF.
std::string FormatExportLine(const CHAT_BAN_ENTRY& entry) {
    std::string line = FieldText(entry.targetName);
    line += '\0';
    line += " - ";
    line += FieldText(entry.serverName);
    line += '\0';
    line += " - " + std::to_string(entry.targetId) + " - " + std::to_string(entry.targetCharId) + " - ";
    char text[256];
    std::snprintf(text, sizeof(text), "%d분채금\t%d년 %d월 %d일\t%d시 %d분 %d초", entry.minutes,
                  static_cast<int>(entry.date >> 16), static_cast<int>((entry.date >> 8) & 0xFF),
                  static_cast<int>(entry.date & 0xFF), static_cast<int>((entry.time >> 16) & 0xFF),
                  static_cast<int>((entry.time >> 8) & 0xFF), static_cast<int>(entry.time & 0xFF));
    line += text;
    line += "\r\n";
    return line;
}

}  // namespace

void CClientState::LoadChatBanLog() {
    std::vector<uint8_t> bytes;
    if (!platform::ReadSavedFile(platform::GetFileSystem(), kLogFile, bytes)) return;
    platform::ByteReader reader(bytes.data(), bytes.size());
    const std::optional<uint32_t> count = reader.U32();
    if (!count) return;
    // A damaged entry ends the load; the entries before it are kept.
    for (uint32_t i = 0; i < *count; ++i) {
        const std::optional<CHAT_BAN_ENTRY> entry = ReadEntry(reader);
        if (!entry) return;
        m_chatBanList.push_back(*entry);
    }
}

// The log is replaced whole, so that a failed write leaves the previous log
// as it was.
bool CClientState::WriteChatBanLogFile() const {
    const std::vector<uint8_t> bytes = EncodeLog(m_chatBanList);
    if (platform::GetFileSystem().WriteFileAtomically(kLogFile, bytes.data(), bytes.size())) return true;
    ErrorMsg(kLogFile, platform::MB_OK);
    return false;
}

void CClientState::AddChatBanLogEntry(int32_t targetId, int32_t minutes) {
    const CGameActor* actor = GetClientState().FindActor(targetId);
    if (actor == nullptr) return;
    CHAT_BAN_ENTRY entry;
    entry.targetId = static_cast<uint32_t>(targetId);
    entry.targetCharId = actor->m_gid;
    entry.minutes = minutes;
    entry.targetName = MakeNameField(g_liveGameMode->GetActorName(targetId));
    entry.serverName = MakeNameField(m_loginServerName);
    const std::optional<platform::LocalDateTime> now =
        platform::BreakDownLocalTime(platform::GetClock().UnixTime());
    if (now) {
        entry.date = static_cast<uint32_t>((now->year << 16) + (now->month << 8) + now->day);
        entry.time = static_cast<uint32_t>((now->hour << 16) + (now->minute << 8) + now->second);
    }
    m_chatBanList.push_back(entry);
    WriteChatBanLogFile();
}

// The last ban of the target goes when the reduction covers all of it.
void CClientState::RemoveChatBanLogEntry(int32_t targetId, int32_t minutes) {
    const auto last =
        std::find_if(m_chatBanList.rbegin(), m_chatBanList.rend(), [targetId](const CHAT_BAN_ENTRY& entry) {
            return entry.targetId == static_cast<uint32_t>(targetId);
        });
    const char* text = kRemoveDone;
    if (last == m_chatBanList.rend()) {
        text = kRemoveFailed;
    } else if (static_cast<uint32_t>(last->minutes) > static_cast<uint32_t>(minutes)) {
        text = kRemoveRefused;
    } else {
        m_chatBanList.erase(std::next(last).base());
        WriteChatBanLogFile();
    }
    g_windowMgr.ModalMsgBox(text, 0, 1, 1, 0, kBoxCaption, kBoxWidth, kBoxHeight, 0);
}

int32_t CClientState::GetChatBanCount(int32_t targetId) {
    const CGameActor* actor = GetClientState().FindActor(targetId);
    if (actor == nullptr) return -1;
    m_chatBanQueryId = static_cast<int32_t>(actor->m_gid);
    const NameField server = MakeNameField(m_loginServerName);
    return static_cast<int32_t>(
        std::count_if(m_chatBanList.begin(), m_chatBanList.end(), [&](const CHAT_BAN_ENTRY& entry) {
            return entry.serverName == server && entry.targetCharId == actor->m_gid;
        }));
}

int32_t CClientState::CountChatBansByName(const std::string& name) const {
    const NameField server = MakeNameField(m_loginServerName);
    const NameField target = MakeNameField(name);
    if (name.size() >= target.size()) return 0;  // no stored name is this long
    return static_cast<int32_t>(
        std::count_if(m_chatBanList.begin(), m_chatBanList.end(), [&](const CHAT_BAN_ENTRY& entry) {
            return entry.serverName == server && entry.targetName == target;
        }));
}

void CClientState::ExportChatBanLog() {
    if (m_chatBanList.empty()) return;
    if (!WriteChatBanLogFile()) return;
    std::string text;
    for (const CHAT_BAN_ENTRY& entry : m_chatBanList) text += FormatExportLine(entry);
    if (!platform::GetFileSystem().WriteFileAtomically(kExportFile, text.data(), text.size()))
        ErrorMsg(kExportFile, platform::MB_OK);
}

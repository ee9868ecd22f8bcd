/*
 * Turns a stored ranking packet into a block of chat lines, holding the output back while the
 * names of ranked characters are still on their way. SetPacket takes a private copy of the bytes,
 * and the small readers at the end decode that copy at fixed offsets whenever a value is needed.
 * Run makes the decision: it ends the schedule when there is nothing to show, announces the wait,
 * or prints and then ends. Asking for a name is also what requests it, so the waiting check drives
 * the loading. The packet and a positive m_timeout must both be set before the first Run.
 */
#include "data/CShowRankingScheduler.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/CPlayerNameDictionary.h"
#include "framework/ReportSink.h"
#include "platform/ByteStream.h"
#include "script/MsgStr.h"

namespace {

// The offsets follow from the field sizes: ten 4-byte ids from 4 end at 44, ten 4-byte points end
// at 84, and the own points end at 88, which is kPacketSize.
constexpr size_t kIdsOffset = 4;
constexpr size_t kPointsOffset = 44;
constexpr size_t kOwnPointsOffset = 84;
constexpr const char* kRule = "===========================================";

struct RankingStyle {
    const char* title;
    uint32_t titleColour;
    uint32_t lineColour;
};

RankingStyle StyleOfKind(int16_t kind) {
    static const RankingStyle kStyles[] = {
        {"========== BLACKSMITH RANK ============", 0x9B9B9B, 0xCDCDCD},
        {"=========== ALCHEMIST RANK =============", 0x9BCD9B, 0xCDFFCD},
        {"============ TAEKWON RANK =============", 0xCD9B9B, 0xFFCDCD},
        {"=========== KILLER RANK ==============", 0x9B9B9B, 0xCDCDCD},
    };
    // A kind outside 0 to 3 gets the plain rule as its title and colour 0 for all its lines.
    if (kind >= 0 && kind < static_cast<int16_t>(std::size(kStyles))) return kStyles[kind];
    return {kRule, 0, 0};
}

void ChatLine(const std::string& text, uint32_t colour) { ReportChatLine(text.c_str(), colour); }

// The name a rank shows: the placeholder for an empty rank, an unknown name
// or a name the server marks as nameless.
std::string RankName(uint32_t characterId) {
    const std::string placeholder = MsgStr(CShowRankingScheduler::kMsgUnknownName);
    if (characterId == 0) return placeholder;
    const std::string name = GetPlayerNameByID(characterId);
    // The marker counts anywhere in the name, not only when it is the whole text.
    if (name.empty() || name.find("<NAMELESS>") != std::string::npos) return placeholder;
    return name;
}

// Asks the dictionary for the name (which requests an unknown one from the
// server) and answers whether it holds the name yet: the dictionary's
// placeholder for an unknown name is not empty, so the text alone does not tell.
bool IsNameKnown(uint32_t characterId) {
    // The returned text is dropped on purpose; the call is made for the request it triggers.
    GetPlayerNameByID(characterId);
    const CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
    return names != nullptr && names->HasName(characterId);
}

// "[ %2d ] %s  :  %4d POINT", built in parts so that a name of any length fits.
std::string RankLine(int32_t rank, const std::string& name, int32_t points) {
    // Even an 11-character number needs only 17 bytes here and 23 in the tail, so neither part is
    // cut.
    char head[24];
    std::snprintf(head, sizeof head, "[ %2d ] ", rank);
    char tail[32];
    std::snprintf(tail, sizeof tail, "  :  %4d POINT", points);
    return head + name + tail;
}

std::string OwnPointsLine(int32_t points) {
    char text[48];
    std::snprintf(text, sizeof text, "MY POINT    :  %4d POINT ", points);
    return text;
}

}  // namespace

CShowRankingScheduler::CShowRankingScheduler(int64_t startTime, int32_t interval, int32_t kind)
    : CSchedule(startTime, interval, kind) {}

// Clearing first keeps bytes of an earlier packet from showing through a shorter one. After a null
// packet the id is 0, which makes Run end without printing.
void CShowRankingScheduler::SetPacket(const uint8_t* packet, size_t length) {
    m_packet.fill(0);
    if (packet != nullptr) std::copy(packet, packet + std::min(length, kPacketSize), m_packet.begin());
}

void CShowRankingScheduler::Run(int64_t now) {
    const uint16_t packetId = static_cast<uint16_t>(m_packet[0] | m_packet[1] << 8);
    if (packetId == 0 || m_timeout <= 0) {
        m_alive = false;
        return;
    }
    // Once the timeout is reached the list is printed with placeholders for names still missing.
    // With start 1000 and timeout 5, that is from 1005 on.
    bool ready = now >= m_startTime + m_timeout;
    if (!ready) {
        ready = true;
        for (int32_t rank = 1; rank <= kRankCount; ++rank) {
            const uint32_t characterId = CharacterId(rank);
            // The loop goes on after the first missing name so that one pass requests them all.
            // Empty ranks do not hold the list back.
            if (characterId != 0 && !IsNameKnown(characterId)) ready = false;
        }
    }
    if (!ready) {
        // The schedule stays alive here, so this line appears again on each run that still waits.
        ChatLine(MsgStr(kMsgWaitingForNames), kWaitingColour);
        return;
    }
    PrintRanking();
    m_alive = false;
}

// Does not check that the names have arrived; RankName looks each one up again and puts in the
// placeholder where needed.
void CShowRankingScheduler::PrintRanking() {
    const RankingStyle style = StyleOfKind(Kind());
    ChatLine(style.title, style.titleColour);
    for (int32_t rank = 1; rank <= kRankCount; ++rank) {
        ChatLine(RankLine(rank, RankName(CharacterId(rank)), Points(rank)), style.lineColour);
    }
    ChatLine(kRule, style.titleColour);
    ChatLine(OwnPointsLine(OwnPoints()), style.lineColour);
    ChatLine(kRule, style.titleColour);
}

int16_t CShowRankingScheduler::Kind() const {
    platform::ByteReader reader(m_packet.data() + 2, 2);
    return static_cast<int16_t>(reader.U16().value_or(0));
}

uint32_t CShowRankingScheduler::CharacterId(int32_t rank) const {
    // Ranks count from 1: rank 1 reads bytes 4 to 7 and rank 10 bytes 40 to 43. The rank is not
    // checked, so callers must stay within 1 to kRankCount.
    platform::ByteReader reader(m_packet.data() + kIdsOffset + 4 * static_cast<size_t>(rank - 1), 4);
    return reader.U32().value_or(0);
}

int32_t CShowRankingScheduler::Points(int32_t rank) const {
    platform::ByteReader reader(m_packet.data() + kPointsOffset + 4 * static_cast<size_t>(rank - 1), 4);
    return reader.I32().value_or(0);
}

int32_t CShowRankingScheduler::OwnPoints() const {
    platform::ByteReader reader(m_packet.data() + kOwnPointsOffset, 4);
    return reader.I32().value_or(0);
}

/*
 * Answers name lookups from a cache at once and fetches missing or old names in the background. A
 * lookup only queues the id; ProcessRequests later takes it from the pending queue, sends the
 * packet and remembers it as sent. SetName completes the cycle by storing the name with a fresh
 * time and removing the sent record. Both queues exist to keep repeated lookups of one id from
 * producing repeated packets.
 */
#include "data/CPlayerNameDictionary.h"

#include <algorithm>
#include <new>

#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"

bool CPlayerNameDictionary::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CPlayerNameDictionary();
    return s_instance != nullptr;
}

void CPlayerNameDictionary::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

std::string CPlayerNameDictionary::GetPlayerNameByID(uint32_t playerId) {
    const auto found = m_names.find(playerId);
    if (found == m_names.end()) {
        RequestName(playerId);
        return MsgStr(kMsgUnknownName);
    }
    // A stale name is still returned below, so the display does not fall back to the placeholder
    // while the refresh is under way.
    if (IsStale(found->second, platform::GetClock().TimeGetTime())) RequestName(playerId);
    return found->second.name;
}

void CPlayerNameDictionary::SetName(uint32_t playerId, const std::string& name) {
    m_names[playerId] = NameEntry{name, platform::GetClock().TimeGetTime()};
    const auto sent = std::find_if(m_sent.begin(), m_sent.end(),
                                   [playerId](const SentRequest& request) { return request.playerId == playerId; });
    if (sent != m_sent.end()) m_sent.erase(sent);
}

void CPlayerNameDictionary::RequestName(uint32_t playerId) {
    if (std::find(m_pending.begin(), m_pending.end(), playerId) == m_pending.end()) m_pending.push_back(playerId);
}

void CPlayerNameDictionary::Clear() {
    m_names.clear();
    m_pending.clear();
    m_sent.clear();
}

void CPlayerNameDictionary::ProcessRequests() {
    // Sent records are appended in time order, so the oldest is in front and the loop can stop at
    // the first one still blocking. The unsigned difference stays right when the timer wraps: a
    // stamp of 0xFFFFFF00 and a time of 0x100 give 512 ms.
    const uint32_t now = platform::GetClock().TimeGetTime();
    while (!m_sent.empty() && now - m_sent.front().stamp >= kRequestBlockMs) m_sent.pop_front();
    uint32_t playerId = 0;
    // An id of 0 is taken off the queue without a packet, and it uses up this call.
    if (!TakeNextRequest(now, playerId) || playerId == 0) return;
    SendNameRequest(playerId);
    m_sent.push_back({playerId, now});
}

bool CPlayerNameDictionary::IsStale(const NameEntry& entry, uint32_t now) const {
    // The comparison is strict: an age of 600000 ms is still fresh, 600001 is stale.
    return now - entry.stamp > kStaleAfterMs;
}

bool CPlayerNameDictionary::IsSent(uint32_t playerId) const {
    return std::any_of(m_sent.begin(), m_sent.end(),
                       [playerId](const SentRequest& request) { return request.playerId == playerId; });
}

bool CPlayerNameDictionary::TakeNextRequest(uint32_t now, uint32_t& playerId) {
    while (!m_pending.empty()) {
        const uint32_t candidate = m_pending.front();
        m_pending.pop_front();
        const auto found = m_names.find(candidate);
        const bool needsName = found == m_names.end() || IsStale(found->second, now);
        // An id that no longer needs asking is dropped, not put back, and the loop goes on to the
        // next one. If its answer does not come, a later lookup queues it again.
        if (needsName && !IsSent(candidate)) {
            playerId = candidate;
            return true;
        }
    }
    return false;
}

void CPlayerNameDictionary::SendNameRequest(uint32_t playerId) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter packet;
    packet.U16(kPacketNameRequest);
    packet.U32(playerId);
    connection->Send(static_cast<int32_t>(packet.Bytes().size()), packet.Bytes().data());
}

std::string GetPlayerNameByID(uint32_t playerId) {
    CPlayerNameDictionary* dictionary = CPlayerNameDictionary::GetInstance();
    return dictionary != nullptr ? dictionary->GetPlayerNameByID(playerId) : std::string();
}

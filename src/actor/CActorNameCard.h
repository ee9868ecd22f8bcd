#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The name texts of one actor. Appearance packets carry at most the name; the
// other texts come with the server's name replies.
struct CActorNameCard {
    // Empties the six texts and sets groupId to 0; hasTexts stays.
    void Clear();

    std::string name;
    std::string partyName;
    std::string guildName;
    std::string positionName;
    std::string titleName;
    std::string subTitle;
    // Not 0: the actor's group, shown as a group icon in place of the
    // monster-rank icon.
    int32_t groupId = 0;
    // 1 once a name reply stored the texts.
    uint8_t hasTexts = 0;
};

// The name cards of the actors in view, keyed by actor id, with the ids whose
// texts are still to be asked for and the ids asked for lately. One name
// request goes out per frame at most, and an id is not asked for again within
// kRequestRepeatMs of its last request.
class CActorNameCardHolder {
public:
    static constexpr uint16_t kNameRequestPacket = 0x0368;
    static constexpr int32_t kNameRequestLength = 6;
    static constexpr uint32_t kRequestRepeatMs = 10000;

    // The id's card when its texts are there. Otherwise the id is queued for
    // a name request (once) and the shared empty card is returned; the caller
    // must neither keep nor change it.
    const CActorNameCard& GetCard(uint32_t id);
    // A copy of the card's name; a missing card is created empty first.
    std::string GetName(uint32_t id);
    bool HasCard(uint32_t id) const;

    // Set one text of the id's card, creating the card when missing; hasTexts
    // is left as it is.
    void SetName(uint32_t id, const std::string& text);
    void SetPositionName(uint32_t id, const std::string& text);
    void SetTitleName(uint32_t id, const std::string& text);
    // Stores the texts of a name reply and marks the card as having them.
    void SetCardTexts(uint32_t id, const std::string& name, const std::string& partyName,
                      const std::string& guildName, const std::string& positionName,
                      const std::string& titleName, const std::string& subTitle, int32_t groupId);

    // Deletes the id's card; the request queues stay as they are.
    void Remove(uint32_t id);
    // The smallest id whose card's name equals `text`, or 0.
    uint32_t FindIdByName(const std::string& text) const;

    // Drops requests older than kRequestRepeatMs and sends the name request
    // for the first pending id that still lacks its texts and was not asked
    // for lately. Called once per frame.
    void ProcessNameRequests();
    // Empties the cards and both queues.
    void Clear();

    // Replaces `bytes` by the snapshot of the cards (id, name, party name,
    // guild name, position name) and returns the card count; with no cards
    // returns 0 and leaves `bytes` unchanged.
    int32_t Save(std::vector<uint8_t>& bytes) const;
    // Replaces the cards by those of a snapshot written by Save and returns
    // the count of cards held afterwards; an empty range changes nothing and
    // returns 0. A snapshot that is cut short or holds a negative count or
    // length changes nothing and returns -1.
    int32_t Load(const uint8_t* bytes, size_t size);

    // The ids waiting for a name request, oldest first.
    const std::deque<int32_t>& PendingIds() const { return m_pending; }
    // The requests sent lately as {id, tick}, oldest first.
    const std::deque<std::pair<int32_t, uint32_t>>& RequestedIds() const { return m_requested; }

private:
    CActorNameCard& CardFor(uint32_t id) { return m_cards[id]; }
    bool HasTexts(uint32_t id) const;
    bool WasRequested(int32_t id) const;
    void SendNameRequest(int32_t id) const;

    std::map<uint32_t, CActorNameCard> m_cards;
    std::deque<int32_t> m_pending;
    std::deque<std::pair<int32_t, uint32_t>> m_requested;
};

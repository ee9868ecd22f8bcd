#pragma once

#include <cstdint>
#include <string>

// One entry of the party board: the roles a party master recruits, the level
// range, the kind code and a short text, with the owner's ids and name. The
// field names are the service's keys. A plain value: every request and every
// window gets its own copy.
class CAdvenPartyInfo {
public:
    CAdvenPartyInfo() = default;
    CAdvenPartyInfo(const CAdvenPartyInfo&) = default;
    CAdvenPartyInfo& operator=(const CAdvenPartyInfo&) = default;
    virtual ~CAdvenPartyInfo() = default;

    bool Tanker = false;
    bool Healer = false;
    bool Dealer = false;
    bool Assist = false;
    int32_t MinLV = 0;
    int32_t MaxLV = 999;
    int32_t Type = 0;
    std::string Memo;
    uint32_t AID = 0;
    uint32_t GID = 0;
    std::string CharName;
};

// What the party-board window (window 324) offers the board's client besides
// its window messages: its page count and its own-entry state.
class PartyBoardView {
public:
    virtual ~PartyBoardView() = default;
    virtual void SetTotalPage(int32_t totalPage) = 0;
    // Shows the player's own entry and switches to the own-entry state.
    virtual void ShowMyParty(const CAdvenPartyInfo& entry) = 0;
    // Switches to (true) or out of the own-entry state.
    virtual void SetMyPartyMode(bool hasOwnEntry) = 0;
    // Makes the stop-recruiting button usable or not.
    virtual void SetStopRecruitingActive(bool active) = 0;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contents/AsyncWorkResult.h"
#include "contents/adventureragency/CAdvenPartyInfo.h"

namespace Json {
class Value;
}  // namespace Json

// The client of the party board (the adventurer agency) web service: a party
// master publishes one recruiting entry; others browse the board page by
// page, search it and see their own entry. Each request is one web work;
// each answer, back on the main thread, becomes the board window's list, the
// player's own entry or a chat line. The board window owns the page number
// and the filter and passes them with every request.
class CAdventurerAgencyMgr {
public:
    static constexpr int32_t kPartyBoardWnd = 324;
    // The board window's messages: refill from the list, and a click.
    static constexpr int32_t kMsgRefill = 60;
    static constexpr int32_t kMsgClick = 6;
    static constexpr int32_t kRefreshControl = 400;
    static constexpr int32_t kMsgRegisterRefused = 3417;
    static constexpr int32_t kMsgRegistered = 3418;
    static constexpr int32_t kMsgOwnEntryRemoved = 3459;
    static constexpr int32_t kMsgOwnEntryNotRemoved = 3507;
    static constexpr uint32_t kColourRefused = 0x0000FF;
    static constexpr uint32_t kColourDone = 0xFFFF64;

    static bool CreateInstance();
    static void DestroyInstance();
    static CAdventurerAgencyMgr* GetInstance() { return s_instance; }

    virtual ~CAdventurerAgencyMgr() = default;

    void RequestRegisterParty(const CAdvenPartyInfo& entry);
    void RequestPartyList(int32_t page);
    void RequestSearch(const CAdvenPartyInfo& filter, int32_t page);
    // Withdraws the player's own entry; nothing while none is known.
    void RequestStopRecruiting();
    void RequestDeleteEntry(uint32_t ownerAccountId);
    void RequestMyParty();
    void RequestChangePartyMaster(uint32_t accountId, uint32_t characterId, const std::string& charName);

    void OnRegisterPartyComplete(const AsyncWorkResult& result, const std::string& answer);
    void OnPartyListLoaded(const AsyncWorkResult& result, const std::string& answer);
    void OnMyPartyLoaded(const AsyncWorkResult& result, const std::string& answer);
    void OnStopRecruitingComplete(const AsyncWorkResult& result, const std::string& answer);
    void OnChangePartyMasterComplete(const AsyncWorkResult& result, const std::string& answer);

    std::vector<CAdvenPartyInfo>& GetPartyList() { return partyList; }
    // The service's address for a request kind (0 register ... 6 change
    // master); empty above 6 or without a configured service.
    static std::string GetServiceUrl(int32_t index);
    // One entry read from an answer's object; absent roles read as wanted.
    static CAdvenPartyInfo ReadEntry(const Json::Value& object);

    bool m_created = false;
    bool myPartyRegistered = false;
    uint32_t stopTargetAid = 0;
    std::vector<CAdvenPartyInfo> partyList;

private:
    CAdventurerAgencyMgr();

    void ParsePartyList(const Json::Value& data);
    static void ChatLine(int32_t messageId, uint32_t colour);
    static void RefreshOpenBoard();

    inline static CAdventurerAgencyMgr* s_instance = nullptr;
};

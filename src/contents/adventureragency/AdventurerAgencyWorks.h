#pragma once

#include <cstdint>
#include <string>

#include "contents/CWebAsyncWork.h"
#include "contents/adventureragency/CAdvenPartyInfo.h"

// The party board's five web requests. Each keeps its own copies of what it
// sends and hands the answer to CAdventurerAgencyMgr on the main thread.
class CPartyBoardAsyncWork : public CWebAsyncWork {
public:
    using CWebAsyncWork::CWebAsyncWork;

    const std::string& GetAnswer() const { return m_answer; }

protected:
    uint32_t m_accountId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_authToken;
    std::string m_answer;
};

class CRegisterPartyAsyncWork : public CPartyBoardAsyncWork {
public:
    static constexpr const char* kPoolName = "Register_Party";
    CRegisterPartyAsyncWork() : CPartyBoardAsyncWork(kPoolName) {}
    void Setup(uint32_t accountId, uint32_t characterId, std::string worldName, std::string url,
               std::string authToken, std::string charName, const CAdvenPartyInfo& entry);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_characterId = 0;
    std::string m_charName;
    CAdvenPartyInfo m_entry;
};

class CLoadPartyListAsyncWork : public CPartyBoardAsyncWork {
public:
    static constexpr const char* kPoolName = "PartyList_Load";
    CLoadPartyListAsyncWork() : CPartyBoardAsyncWork(kPoolName) {}
    void Setup(uint32_t accountId, uint32_t characterId, std::string worldName, std::string url,
               std::string authToken, int32_t isSearch, const CAdvenPartyInfo& filter, int32_t page);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_characterId = 0;
    int32_t m_isSearch = 0;
    CAdvenPartyInfo m_filter;
    int32_t m_page = 0;
};

class CLoadMyPartyAsyncWork : public CPartyBoardAsyncWork {
public:
    static constexpr const char* kPoolName = "MyParty_Load";
    CLoadMyPartyAsyncWork() : CPartyBoardAsyncWork(kPoolName) {}
    void Setup(uint32_t accountId, uint32_t characterId, std::string worldName, std::string url,
               std::string authToken);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_characterId = 0;
};

class CStopRecruitingAsyncWork : public CPartyBoardAsyncWork {
public:
    static constexpr const char* kPoolName = "Stop_Recruiting";
    CStopRecruitingAsyncWork() : CPartyBoardAsyncWork(kPoolName) {}
    void Setup(uint32_t accountId, std::string worldName, std::string url, std::string authToken,
               uint32_t masterAccountId);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_masterAccountId = 0;
};

class CChangePartyMasterAsyncWork : public CPartyBoardAsyncWork {
public:
    static constexpr const char* kPoolName = "Change_PartyMaster";
    CChangePartyMasterAsyncWork() : CPartyBoardAsyncWork(kPoolName) {}
    void Setup(uint32_t accountId, uint32_t characterId, std::string charName, uint32_t toAccountId,
               uint32_t toCharacterId, std::string toCharName, std::string worldName, std::string url,
               std::string authToken);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_characterId = 0;
    std::string m_charName;
    uint32_t m_toAccountId = 0;
    uint32_t m_toCharacterId = 0;
    std::string m_toCharName;
};

#include "contents/adventureragency/AdventurerAgencyWorks.h"

#include <utility>

#include "contents/WebFormText.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "contents/curl/CCURLMgr.h"
#include "contents/curl/CCURLPostHander.h"

using web_form::FlagText;
using web_form::IdText;
using web_form::NumberText;

void CRegisterPartyAsyncWork::Setup(uint32_t accountId, uint32_t characterId, std::string worldName, std::string url,
                                    std::string authToken, std::string charName, const CAdvenPartyInfo& entry) {
    BeginSetup();
    m_accountId = accountId;
    m_characterId = characterId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_authToken = std::move(authToken);
    m_charName = std::move(charName);
    m_entry = entry;
}

bool CRegisterPartyAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", IdText(m_accountId));
    post.AddFormField("GID", IdText(m_characterId));
    post.AddFormField("AuthToken", m_authToken);
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    post.AddFormField("CharName", CCURLMgr::AnsiToUtf8(m_charName));
    post.AddFormField("MinLV", NumberText(m_entry.MinLV));
    post.AddFormField("MaxLV", NumberText(m_entry.MaxLV));
    post.AddFormField("Tanker", FlagText(m_entry.Tanker));
    post.AddFormField("Healer", FlagText(m_entry.Healer));
    post.AddFormField("Dealer", FlagText(m_entry.Dealer));
    post.AddFormField("Assist", FlagText(m_entry.Assist));
    post.AddFormField("Type", NumberText(m_entry.Type));
    post.AddFormField("Memo", CCURLMgr::AnsiToUtf8(m_entry.Memo));
    PostForm(post, "success", "fail", &m_answer);
    return false;
}

void CRegisterPartyAsyncWork::OnComplete() {
    if (CAdventurerAgencyMgr* manager = CAdventurerAgencyMgr::GetInstance())
        manager->OnRegisterPartyComplete(m_result, m_answer);
}

void CLoadPartyListAsyncWork::Setup(uint32_t accountId, uint32_t characterId, std::string worldName, std::string url,
                                    std::string authToken, int32_t isSearch, const CAdvenPartyInfo& filter,
                                    int32_t page) {
    BeginSetup();
    m_accountId = accountId;
    m_characterId = characterId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_authToken = std::move(authToken);
    m_isSearch = isSearch;
    m_filter = filter;
    m_page = page;
}

bool CLoadPartyListAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("GID", IdText(m_characterId));
    post.AddFormField("AID", IdText(m_accountId));
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    post.AddFormField("AuthToken", m_authToken);
    if (m_isSearch == 1) {
        // A role not asked for means "any": it is left out, never sent as "0".
        post.AddFormField("MinLV", NumberText(m_filter.MinLV));
        post.AddFormField("MaxLV", NumberText(m_filter.MaxLV));
        if (m_filter.Tanker) post.AddFormField("Tanker", "1");
        if (m_filter.Dealer) post.AddFormField("Dealer", "1");
        if (m_filter.Healer) post.AddFormField("Healer", "1");
        if (m_filter.Assist) post.AddFormField("Assist", "1");
        if (m_filter.Type != 0) post.AddFormField("Type", NumberText(m_filter.Type));
        if (!m_filter.Memo.empty()) post.AddFormField("Memo", CCURLMgr::AnsiToUtf8(m_filter.Memo));
    }
    if (m_isSearch == 0 || m_isSearch == 1) post.AddFormField("page", NumberText(m_page));
    // A failed list transfer leaves the result as Setup set it.
    PostForm(post, "success", nullptr, &m_answer);
    return false;
}

void CLoadPartyListAsyncWork::OnComplete() {
    if (CAdventurerAgencyMgr* manager = CAdventurerAgencyMgr::GetInstance())
        manager->OnPartyListLoaded(m_result, m_answer);
}

void CLoadMyPartyAsyncWork::Setup(uint32_t accountId, uint32_t characterId, std::string worldName, std::string url,
                                  std::string authToken) {
    BeginSetup();
    m_accountId = accountId;
    m_characterId = characterId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_authToken = std::move(authToken);
}

bool CLoadMyPartyAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", IdText(m_accountId));
    post.AddFormField("GID", IdText(m_characterId));
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    post.AddFormField("AuthToken", m_authToken);
    PostForm(post, "success", "fail", &m_answer);
    return false;
}

void CLoadMyPartyAsyncWork::OnComplete() {
    if (CAdventurerAgencyMgr* manager = CAdventurerAgencyMgr::GetInstance())
        manager->OnMyPartyLoaded(m_result, m_answer);
}

void CStopRecruitingAsyncWork::Setup(uint32_t accountId, std::string worldName, std::string url,
                                     std::string authToken, uint32_t masterAccountId) {
    BeginSetup();
    m_accountId = accountId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_authToken = std::move(authToken);
    m_masterAccountId = masterAccountId;
}

bool CStopRecruitingAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", IdText(m_accountId));
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    post.AddFormField("AuthToken", m_authToken);
    post.AddFormField("MasterAID", IdText(m_masterAccountId));
    PostForm(post, "success", "fail", &m_answer);
    return false;
}

void CStopRecruitingAsyncWork::OnComplete() {
    if (CAdventurerAgencyMgr* manager = CAdventurerAgencyMgr::GetInstance())
        manager->OnStopRecruitingComplete(m_result, m_answer);
}

void CChangePartyMasterAsyncWork::Setup(uint32_t accountId, uint32_t characterId, std::string charName,
                                        uint32_t toAccountId, uint32_t toCharacterId, std::string toCharName,
                                        std::string worldName, std::string url, std::string authToken) {
    BeginSetup();
    m_accountId = accountId;
    m_characterId = characterId;
    m_charName = std::move(charName);
    m_toAccountId = toAccountId;
    m_toCharacterId = toCharacterId;
    m_toCharName = std::move(toCharName);
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_authToken = std::move(authToken);
}

bool CChangePartyMasterAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", IdText(m_accountId));
    post.AddFormField("GID", IdText(m_characterId));
    post.AddFormField("CharName", CCURLMgr::AnsiToUtf8(m_charName));
    post.AddFormField("To_AID", IdText(m_toAccountId));
    post.AddFormField("To_GID", IdText(m_toCharacterId));
    post.AddFormField("To_CharName", CCURLMgr::AnsiToUtf8(m_toCharName));
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    post.AddFormField("AuthToken", m_authToken);
    PostForm(post, "success", "fail", &m_answer);
    return false;
}

void CChangePartyMasterAsyncWork::OnComplete() {
    if (CAdventurerAgencyMgr* manager = CAdventurerAgencyMgr::GetInstance())
        manager->OnChangePartyMasterComplete(m_result, m_answer);
}

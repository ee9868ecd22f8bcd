#include "contents/userdata/CharacterLinkedUserDataWorks.h"

#include <utility>

#include "contents/WebFormText.h"
#include "contents/curl/CCURLMgr.h"
#include "contents/curl/CCURLPostHander.h"
#include "contents/userdata/CCharacterLinkedUserDataMgr.h"

void CCharacterLinkedUserDataLoadAsyncWork::Setup(uint32_t accountId, uint32_t characterId, std::string worldName,
                                                  std::string url, std::string authToken) {
    BeginSetup();
    m_accountId = accountId;
    m_characterId = characterId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_authToken = std::move(authToken);
    m_answer.clear();
}

bool CCharacterLinkedUserDataLoadAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", web_form::IdText(m_accountId));
    post.AddFormField("GID", web_form::IdText(m_characterId));
    post.AddFormField("AuthToken", m_authToken);
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    PostForm(post, "good", nullptr, &m_answer);
    return false;
}

void CCharacterLinkedUserDataLoadAsyncWork::OnComplete() {
    if (CCharacterLinkedUserDataMgr* manager = CCharacterLinkedUserDataMgr::GetInstance())
        manager->OnLoadComplete(m_result, m_accountId, m_characterId, m_worldName, m_answer);
}

void CCharacterLinkedUserDataSaveAsyncWork::Setup(uint32_t accountId, uint32_t characterId, std::string worldName,
                                                  std::string url, std::string authToken, std::string data) {
    BeginSetup();
    m_accountId = accountId;
    m_characterId = characterId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_authToken = std::move(authToken);
    m_data = std::move(data);
}

bool CCharacterLinkedUserDataSaveAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", web_form::IdText(m_accountId));
    post.AddFormField("GID", web_form::IdText(m_characterId));
    post.AddFormField("AuthToken", m_authToken);
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    post.AddFormField("data", CCURLMgr::AnsiToUtf8(m_data));
    PostForm(post, "good", "fail", nullptr);
    return false;
}

void CCharacterLinkedUserDataSaveAsyncWork::OnComplete() {
    if (CCharacterLinkedUserDataMgr* manager = CCharacterLinkedUserDataMgr::GetInstance()) manager->OnSaveComplete();
}

/*
 * Loads and saves the user data tied to an account in a world through the web service. Setup
 * copies the inputs, Process posts them on a worker thread and OnComplete tells
 * CAccountLinkedUserDataMgr, if it still exists.
 */
#include "contents/userdata/AccountLinkedUserDataWorks.h"

#include <utility>

#include "contents/WebFormText.h"
#include "contents/curl/CCURLMgr.h"
#include "contents/curl/CCURLPostHander.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"

// The order is world name, address, token, all of them strings: a swapped pair compiles but posts
// wrong fields.
void CAccountLinkedUserDataLoadAsyncWork::Setup(uint32_t accountId, std::string worldName, std::string url,
                                                std::string authToken) {
    BeginSetup();
    m_accountId = accountId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_authToken = std::move(authToken);
    m_answer.clear();
}

bool CAccountLinkedUserDataLoadAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", web_form::IdText(m_accountId));
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    // The record is the account's own: the service checks the token.
    post.AddFormField("AuthToken", m_authToken);
    // With null as the failure word, a failed load keeps the result that BeginSetup left.
    PostForm(post, "good", nullptr, &m_answer);
    return false;
}

// Hands back the account and world of the request along with the answer, so the manager need not
// rely on what is current by then.
void CAccountLinkedUserDataLoadAsyncWork::OnComplete() {
    if (CAccountLinkedUserDataMgr* manager = CAccountLinkedUserDataMgr::GetInstance())
        manager->OnLoadComplete(m_result, m_accountId, m_worldName, m_answer);
}

// Has no answer to clear, because the save passes null to PostForm and keeps none.
void CAccountLinkedUserDataSaveAsyncWork::Setup(uint32_t accountId, std::string worldName, std::string url,
                                                std::string authToken, std::string data) {
    BeginSetup();
    m_accountId = accountId;
    m_worldName = std::move(worldName);
    m_url = std::move(url);
    m_authToken = std::move(authToken);
    m_data = std::move(data);
}

bool CAccountLinkedUserDataSaveAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", web_form::IdText(m_accountId));
    post.AddFormField("AuthToken", m_authToken);
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    post.AddFormField("data", CCURLMgr::AnsiToUtf8(m_data));
    PostForm(post, "good", "fail", nullptr);
    return false;
}

// The manager learns that the save has ended, but is not given its result.
void CAccountLinkedUserDataSaveAsyncWork::OnComplete() {
    if (CAccountLinkedUserDataMgr* manager = CAccountLinkedUserDataMgr::GetInstance()) manager->OnSaveComplete();
}

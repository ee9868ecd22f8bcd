/*
 * Loads and saves a character's shop record through the merchant-store web service. Each work
 * copies its inputs in Setup, posts one form in Process and hands result and answer to the store
 * backup object inside the client state. The two works share no data with each other.
 */
#include "contents/merchantstore/MCStoreInfoBackupWorks.h"

#include <utility>

#include "app/CClientState.h"
#include "contents/WebFormText.h"
#include "contents/curl/CCURLMgr.h"
#include "contents/curl/CCURLPostHander.h"

using web_form::IdText;
using web_form::NumberText;

// Here worldName comes before authToken, the reverse of the emblem works. Both are strings, so
// swapped arguments would still compile and send the token as the world name.
void CMCStoreInfoBackupLoadAsyncWork::Setup(std::string url, uint32_t accountId, uint32_t characterId,
                                            std::string worldName, std::string authToken, int32_t shopKind) {
    BeginSetup();
    m_url = std::move(url);
    m_accountId = accountId;
    m_characterId = characterId;
    m_worldName = std::move(worldName);
    m_authToken = std::move(authToken);
    m_shopKind = shopKind;
    m_answer.clear();
}

bool CMCStoreInfoBackupLoadAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", IdText(m_accountId));
    post.AddFormField("GID", IdText(m_characterId));
    post.AddFormField("AuthToken", m_authToken);
    // The kind is a signed number and goes through NumberText, while the unsigned ids go through
    // IdText.
    post.AddFormField("Type", NumberText(m_shopKind));
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    // A failed load leaves the result as Setup set it.
    PostForm(post, "good", nullptr, &m_answer);
    return false;
}

// Needs no null check, unlike works that report to a manager instance, because the backup object
// is a member of the client state. It is called on failure too, so the receiver has to look at the
// result.
void CMCStoreInfoBackupLoadAsyncWork::OnComplete() {
    GetClientState().m_storeInfoBackup.OnLoadComplete(m_result, m_answer);
}

void CMCStoreInfoBackupSaveAsyncWork::Setup(std::string url, uint32_t accountId, uint32_t characterId,
                                            std::string worldName, std::string authToken, std::string data,
                                            int32_t shopKind) {
    BeginSetup();
    m_url = std::move(url);
    m_accountId = accountId;
    m_characterId = characterId;
    m_worldName = std::move(worldName);
    m_authToken = std::move(authToken);
    m_data = std::move(data);
    m_shopKind = shopKind;
    m_answer.clear();
}

// Names a "fail" result, where the load passes null for it.
bool CMCStoreInfoBackupSaveAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", IdText(m_accountId));
    post.AddFormField("GID", IdText(m_characterId));
    post.AddFormField("AuthToken", m_authToken);
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    post.AddFormField("Type", NumberText(m_shopKind));
    // The record is converted from ANSI to UTF-8 here, so Setup has to be given ANSI text.
    post.AddFormField("data", CCURLMgr::AnsiToUtf8(m_data));
    PostForm(post, "good", "fail", &m_answer);
    return false;
}

void CMCStoreInfoBackupSaveAsyncWork::OnComplete() {
    GetClientState().m_storeInfoBackup.OnSaveComplete(m_result, m_answer);
}

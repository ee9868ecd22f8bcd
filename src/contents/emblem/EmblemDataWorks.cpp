/*
 * Carries out the emblem transfers that CEmblemDataMgr queues. Setup stores all the inputs,
 * Process builds and posts the form on a worker thread, and OnComplete passes the outcome to the
 * manager on the main thread. Process reports through the members, not through its return value,
 * which is false in either case.
 */
#include "contents/emblem/EmblemDataWorks.h"

#include <utility>

#include "contents/WebFormText.h"
#include "contents/curl/CCURLMgr.h"
#include "contents/curl/CCURLPostHander.h"
#include "contents/emblem/CEmblemDataMgr.h"

using web_form::IdText;

// Resets answer and status too, so a work object that is set up again can't deliver an earlier
// picture.
void CEmblemDataDownloadAsyncWork::Setup(std::string url, uint32_t accountId, std::string authToken,
                                         std::string worldName, uint32_t guildId, uint32_t version) {
    BeginSetup();
    m_url = std::move(url);
    m_accountId = accountId;
    m_authToken = std::move(authToken);
    m_worldName = std::move(worldName);
    m_guildId = guildId;
    m_version = version;
    m_answer.clear();
    m_httpStatus = kNoStatus;
}

bool CEmblemDataDownloadAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", IdText(m_accountId));
    post.AddFormField("AuthToken", m_authToken);
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    post.AddFormField("GDID", IdText(m_guildId));
    // The whole version: a cut number would name another emblem.
    post.AddFormField("Version", IdText(m_version));
    // The body is picture data: it is kept as received, not converted.
    if (PostForm(post, "good", "fail", nullptr)) {
        // Reached only when the post succeeded. Otherwise the status stays at kNoStatus (500) and
        // the answer empty, and the manager drops the download.
        m_httpStatus = post.GetResponseCode();
        m_answer = post.GetResponse();
    }
    return false;
}

// The manager may have been destroyed while the transfer ran; the outcome is then discarded.
void CEmblemDataDownloadAsyncWork::OnComplete() {
    if (CEmblemDataMgr* manager = CEmblemDataMgr::GetInstance())
        manager->OnDownloadComplete(m_result, m_httpStatus, m_answer, m_guildId, m_version);
}

void CEmblemDataUploadAsyncWork::Setup(std::string url, uint32_t accountId, std::string authToken,
                                       std::string worldName, uint32_t guildId, std::string filePath,
                                       std::string picture) {
    BeginSetup();
    m_url = std::move(url);
    m_accountId = accountId;
    m_authToken = std::move(authToken);
    m_worldName = std::move(worldName);
    m_guildId = guildId;
    m_filePath = std::move(filePath);
    m_picture = std::move(picture);
    m_answer.clear();
}

// Sends the bytes handed to Setup and does not read the file again, so a change on disk after
// queuing has no effect. The path serves just as the part's file name and as the source of
// ImgType: "emblem\a.gif" gives "GIF".
bool CEmblemDataUploadAsyncWork::Process() {
    CCURLPostHander post(m_url);
    post.AddFormField("AID", IdText(m_accountId));
    post.AddFormField("AuthToken", m_authToken);
    post.AddFormField("WorldName", CCURLMgr::AnsiToUtf8(m_worldName));
    post.AddFormField("GDID", IdText(m_guildId));
    post.AddFormField("ImgType", CCURLMgr::AnsiToUtf8(CEmblemDataMgr::ImageTypeOf(m_filePath)));
    post.AddFormFile("Img", CCURLMgr::AnsiToUtf8(m_filePath), m_picture);
    PostForm(post, "good", "fail", &m_answer);
    return false;
}

// Calls the manager after a failed transfer as well, since OnUploadComplete is what clears
// m_uploadPending.
void CEmblemDataUploadAsyncWork::OnComplete() {
    if (CEmblemDataMgr* manager = CEmblemDataMgr::GetInstance())
        manager->OnUploadComplete(m_result, m_answer, m_guildId);
}

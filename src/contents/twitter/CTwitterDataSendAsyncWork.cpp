/*
 * Reads a screenshot from disk and posts it with its text on a worker thread, then reports the
 * result to CTwitterDataMgr on the main thread. An unreadable file ends the work as a failure
 * before any transfer starts.
 */
#include "contents/twitter/CTwitterDataSendAsyncWork.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "contents/curl/CCURLMgr.h"
#include "contents/curl/CCURLPostHander.h"
#include "contents/twitter/CTwitterDataMgr.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace {

// A screenshot file is far smaller; a larger file is not sent.
constexpr uint64_t kTwitterSendMaxImageBytes = 16 * 1024 * 1024;

}  // namespace

// The token comes before the address here, while the other web works take the address first; both
// are strings, so the compiler won't notice a swap.
void CTwitterDataSendAsyncWork::Setup(uint32_t accountId, std::string authToken, std::string url, std::string tweet,
                                      std::string imagePath) {
    BeginSetup();
    m_accountId = accountId;
    m_authToken = std::move(authToken);
    m_url = std::move(url);
    m_tweet = std::move(tweet);
    m_imagePath = std::move(imagePath);
}

bool CTwitterDataSendAsyncWork::Process() {
    std::vector<uint8_t> image;
    const platform::FileReadResult read =
        platform::ReadWholeFile(platform::GetFileSystem(), m_imagePath, kTwitterSendMaxImageBytes, image);
    if (read.status != platform::FileReadStatus::Read) {
        // PostForm is not reached on this path, so the failure is set by hand for OnComplete to
        // report.
        m_result.Set("fail", false);
        return false;
    }
    // The largest 32-bit id, 4294967295, takes 10 digits and a terminator, so 16 bytes are enough.
    char accountText[16];
    std::snprintf(accountText, sizeof(accountText), "%lu", static_cast<unsigned long>(m_accountId));
    CCURLPostHander post(m_url);
    post.AddFormFile("image", CCURLMgr::AnsiToUtf8(m_imagePath), std::string(image.begin(), image.end()));
    post.AddFormField("tweet", CCURLMgr::AnsiToUtf8(m_tweet));
    post.AddFormField("AID", accountText);
    post.AddFormField("AuthToken", m_authToken);
    post.AddFormField("submit", "submit");
    PostForm(post, "success", "fail", nullptr);
    return false;
}

void CTwitterDataSendAsyncWork::OnComplete() {
    if (CTwitterDataMgr* manager = CTwitterDataMgr::GetInstance()) manager->OnSendComplete(m_result);
}

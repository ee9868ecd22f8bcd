/*
 * Readies a pooled work for its next use and turns the outcome of one form post into m_result.
 */
#include "contents/CWebAsyncWork.h"

#include "contents/curl/CCURLMgr.h"
#include "contents/curl/CCURLPostHander.h"
#include "platform/Clock.h"
#include "platform/Services.h"

void CWebAsyncWork::BeginSetup() {
    runKey = NAsyncWorkKey{platform::GetClock().TimeGetTime(), 0};
    m_result = AsyncWorkResult();
}

bool CWebAsyncWork::PostForm(CCURLPostHander& post, const char* succeeded, const char* failed,
                             std::string* answer) {
    if (post.Perform() != 0) {
        if (failed != nullptr) m_result.Set(failed, false);
        return false;
    }
    // Reached only after a successful transfer, so on failure the caller's string keeps its old
    // content.
    if (answer != nullptr) *answer = CCURLMgr::Utf8ToAnsi(post.GetResponse());
    m_result.Set(succeeded, true);
    return true;
}

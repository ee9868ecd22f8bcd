#pragma once

#include <string>

#include "contents/AsyncWorkResult.h"

// The microblog posting service: the addresses of its upload service and of
// its sign-in page, read once from the data scripts, and the posting of a
// screenshot with a text, which a worker sends in the background.
class CTwitterDataMgr {
public:
    // The chat lines of the posting's outcome.
    static constexpr int32_t kMsgPosted = 3240;
    static constexpr int32_t kMsgPostFailed = 3478;
    static constexpr uint32_t kOutcomeColour = 0xFF;

    // False when the manager exists already or its set-up failed (a script
    // error while reading the addresses).
    static bool CreateInstance();
    static void DestroyInstance();
    static CTwitterDataMgr* GetInstance() { return s_instance; }

    virtual ~CTwitterDataMgr();

    // Queues the post of the picture at `imagePath` with `text` for the
    // player's account.
    void PostTweet(const std::string& text, const std::string& imagePath);
    // The outcome of a post, as a chat line (main thread).
    void OnSendComplete(const AsyncWorkResult& result);

    const std::string& GetUploadUrl() const { return m_uploadUrl; }
    const std::string& GetAuthUrl() const { return m_authUrl; }

private:
    CTwitterDataMgr();
    bool Setup();

    bool m_created = false;
    int32_t m_state = 0;
    std::string m_uploadUrl;
    std::string m_authUrl;
    std::string m_firstText;
    std::string m_secondText;

    inline static CTwitterDataMgr* s_instance = nullptr;
};

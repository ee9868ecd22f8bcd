/*
 * Reads the posting service's two addresses from the Lua data scripts once, when the manager is
 * made, and queues posts that a worker sends. When a post ends, its work calls back and the
 * outcome appears as a chat line. The Lua bridge has to be in the client state before
 * CreateInstance, or the addresses stay empty.
 */
#include "contents/twitter/CTwitterDataMgr.h"

#include <new>

#include "app/CClientState.h"
#include "contents/WebFormText.h"
#include "contents/twitter/CTwitterDataSendAsyncWork.h"
#include "framework/CAsyncWorkMgr.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr const char* kTwitterUrlFunction = "GetTableStringValueForC";
constexpr const char* kTwitterUrlTable = "TwitterDataUrl";

}  // namespace

// A constructor can't return a failure, so m_created carries the outcome of Setup to
// CreateInstance.
CTwitterDataMgr::CTwitterDataMgr() { m_created = Setup(); }

CTwitterDataMgr::~CTwitterDataMgr() = default;

bool CTwitterDataMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    auto* manager = new (std::nothrow) CTwitterDataMgr();
    if (manager == nullptr) return false;
    if (!manager->m_created) {
        delete manager;
        return false;
    }
    // Published only after the set-up succeeded, so GetInstance never returns a half-made manager.
    s_instance = manager;
    return true;
}

void CTwitterDataMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// Data without the address function has no posting service: both addresses
// stay empty and the sharing window refuses to post. An error the script
// raises fails the set-up.
bool CTwitterDataMgr::Setup() {
    m_uploadUrl.clear();
    m_authUrl.clear();
    m_secondText.clear();
    m_firstText = "unknown";
    m_state = 0;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr || !lua->IsFunction(kTwitterUrlFunction)) return true;
    const char* upload = nullptr;
    // "ss>s" stands for two string arguments and one string result.
    if (!lua->CallFunc(kTwitterUrlFunction, "ss>s", kTwitterUrlTable, "Upload", &upload)) return false;
    // Copied before the next script call, because a Lua string's pointer is valid only while Lua
    // keeps that string. A null result leaves the address empty.
    if (upload != nullptr) m_uploadUrl = upload;
    const char* auth = nullptr;
    if (!lua->CallFunc(kTwitterUrlFunction, "ss>s", kTwitterUrlTable, "Auth", &auth)) return false;
    if (auth != nullptr) m_authUrl = auth;
    return true;
}

// Passes on the path, not the picture: the worker reads the file later, so it has to stay in place
// until then. Without a work manager the post is dropped and no chat line follows.
void CTwitterDataMgr::PostTweet(const std::string& text, const std::string& imagePath) {
    CAsyncWorkMgr* works = InstanceCAsyncWorkMgr();
    if (works == nullptr) return;
    const CClientState& state = GetClientState();
    works->Queue<CTwitterDataSendAsyncWork>(static_cast<uint32_t>(state.m_aid),
                                            web_form::TokenText(state.m_webAuthToken), m_uploadUrl, text,
                                            imagePath);
}

void CTwitterDataMgr::OnSendComplete(const AsyncWorkResult& result) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(result.success ? kMsgPosted : kMsgPostFailed),
                        kOutcomeColour);
}

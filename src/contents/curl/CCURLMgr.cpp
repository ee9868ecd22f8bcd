#include "contents/curl/CCURLMgr.h"

#include <curl/curl.h>

#include <new>

#include "framework/CLanguage.h"
#include "platform/CodePage.h"

bool CCURLMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CCURLMgr();
    if (s_instance == nullptr) return false;
    if (!s_instance->m_initialised) {
        DestroyInstance();
        return false;
    }
    return true;
}

void CCURLMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CCURLMgr::CCURLMgr() { m_initialised = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK; }

CCURLMgr::~CCURLMgr() {
    if (m_initialised) curl_global_cleanup();
}

std::string CCURLMgr::AnsiToUtf8(const std::string& text) {
    return platform::CodePageToUtf8(GetLanguageSettings().codePage, text);
}

std::string CCURLMgr::Utf8ToAnsi(const std::string& text) {
    const std::string converted = platform::Utf8ToCodePage(GetLanguageSettings().codePage, text);
    return converted.substr(0, converted.find('\0'));
}

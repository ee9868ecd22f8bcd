#include "ui/CWebBrowser.h"

#include "platform/Services.h"

CWebBrowser::CWebBrowser() {
    platform::WebBrowserFactory* factory = platform::GetServices().webBrowsers;
    if (factory != nullptr) m_native = factory->CreateWebBrowser();
}

CWebBrowser::~CWebBrowser() {
    if (m_native != nullptr) m_native->Destroy();
}

bool CWebBrowser::Create(int32_t width, int32_t height) {
    return m_native != nullptr && m_native->Create({0, 0, width, height});
}

bool CWebBrowser::Navigate(const std::string& address) {
    return m_native != nullptr && m_native->Navigate(address);
}

void CWebBrowser::SetVisible(bool visible) {
    if (m_native != nullptr) m_native->SetVisible(visible);
}

void CWebBrowser::Process() {
    if (m_native == nullptr) return;
    while (const std::optional<platform::WebLoadState> state = m_native->TakeLoadState()) m_loadState = state;
    m_isActive =
        m_native->IsVisible() && m_loadState.has_value() && *m_loadState != platform::WebLoadState::Failed;
}

uintptr_t CWebBrowser::GetHandle() const { return m_native != nullptr ? m_native->GetNativeHandle() : 0; }

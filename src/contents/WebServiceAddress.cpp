#include "contents/WebServiceAddress.h"

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "resource/CXmlNode.h"

namespace web_service {

namespace {

constexpr int kPrimaryServer = 0;
constexpr int kTestServer = 1;
constexpr int kLocalServer = 2;

// The host entry of the "webservice" element for the server type and flavour;
// null for a server type without web services.
const char* HostEntryName(int serverType, const std::string& flavour) {
    switch (serverType) {
    case kPrimaryServer:
        return flavour.find("Dev") != std::string::npos ? "qm" : "live";
    case kTestServer:
        return flavour.find("QmVantor") != std::string::npos ? "qm" : "live";
    case kLocalServer:
        return "local";
    default:
        return nullptr;
    }
}

bool IsWebAddress(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

}  // namespace

std::string BaseAddress() {
    const char* const entry = HostEntryName(GetClientInfo().serverType, GetClientState().m_launchFlavour);
    CXmlNode* const root = GetClientInfoRoot();
    if (entry == nullptr || root == nullptr) return {};
    CXmlNode* const services = root->FindChild("webservice");
    CXmlNode* const host = services != nullptr ? services->FindChild(entry) : nullptr;
    if (host == nullptr) return {};
    const std::string& address = host->GetText();
    if (address.size() > kClientInfoTextMaxLength || !IsWebAddress(address)) return {};
    return address;
}

std::string Url(const char* path) {
    const std::string base = BaseAddress();
    return base.empty() ? std::string() : base + path;
}

}  // namespace web_service

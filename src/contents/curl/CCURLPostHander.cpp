#include "contents/curl/CCURLPostHander.h"

#include <curl/curl.h>

#include <utility>

namespace {

// The request headers, in this order. The library adds the form's boundary
// to the content type.
constexpr const char* kPostHeaders[] = {"Content-Type: multipart/form-data", "Expect: 100-continue",
                                        "Connection: keep-alive"};
constexpr const char* kPostProtocols = "http,https";
// Loopback services are never reached through a proxy of the environment.
constexpr const char* kPostNoProxyHosts = "localhost,127.0.0.1,::1";

}  // namespace

CCURLPostHander::CCURLPostHander(std::string url) : m_url(std::move(url)) {
    m_easy = curl_easy_init();
    if (m_easy == nullptr) return;
    for (const char* header : kPostHeaders) {
        curl_slist* const grown = curl_slist_append(m_headers, header);
        if (grown == nullptr) return;
        m_headers = grown;
    }
    m_form = curl_mime_init(m_easy);
    m_ready = m_form != nullptr;
}

CCURLPostHander::~CCURLPostHander() {
    if (m_easy != nullptr) curl_easy_cleanup(m_easy);
    if (m_form != nullptr) curl_mime_free(m_form);
    if (m_headers != nullptr) curl_slist_free_all(m_headers);
}

curl_mimepart* CCURLPostHander::AddPart(const std::string& name) {
    if (!m_ready) return nullptr;
    curl_mimepart* const part = curl_mime_addpart(m_form);
    if (part == nullptr || curl_mime_name(part, name.c_str()) != CURLE_OK) return nullptr;
    return part;
}

int CCURLPostHander::AddFormField(const std::string& name, const std::string& value) {
    curl_mimepart* const part = AddPart(name);
    if (part == nullptr) return CURLE_FAILED_INIT;
    return curl_mime_data(part, value.data(), value.size());
}

int CCURLPostHander::AddFormFile(const std::string& name, const std::string& fileName, const std::string& bytes) {
    curl_mimepart* const part = AddPart(name);
    if (part == nullptr) return CURLE_FAILED_INIT;
    const CURLcode data = curl_mime_data(part, bytes.data(), bytes.size());
    if (data != CURLE_OK) return data;
    const CURLcode named = curl_mime_filename(part, fileName.c_str());
    if (named != CURLE_OK) return named;
    return curl_mime_type(part, "application/octet-stream");
}

size_t CCURLPostHander::WriteResponse(char* data, size_t size, size_t count, void* user) {
    if (user == nullptr) return 0;
    auto* const response = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // Returning less than was given aborts the transfer.
    if (bytes > kMaxResponseBytes - response->size()) return 0;
    response->append(data, bytes);
    return bytes;
}

int CCURLPostHander::Perform() {
    if (!m_ready) return kFailedInit;
    m_response.clear();
    curl_easy_setopt(m_easy, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
    curl_easy_setopt(m_easy, CURLOPT_MIMEPOST, m_form);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CCURLPostHander::WriteResponse);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &m_response);
    curl_easy_setopt(m_easy, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Two workers transfer at once: time-outs must not use signals.
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, kPostProtocols);
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_easy, CURLOPT_NOPROXY, kPostNoProxyHosts);
    curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxResponseBytes));
    return curl_easy_perform(m_easy);
}

long CCURLPostHander::GetResponseCode() const {
    if (m_easy == nullptr) return 0;
    long code = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

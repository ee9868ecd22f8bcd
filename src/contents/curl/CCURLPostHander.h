#pragma once

#include <cstddef>
#include <string>

typedef void CURL;
struct curl_mime;
struct curl_mimepart;
struct curl_slist;

// One HTTP POST of a multipart form to a web service: made, filled, performed
// once and read on one worker thread, then destroyed. The transfer is bounded
// by a connect time-out and a whole-transfer time-out, follows no redirect,
// speaks only http and https (with the peer and host checks of TLS on) and
// keeps at most kMaxResponseBytes of the answer: a longer answer fails the
// transfer.
class CCURLPostHander {
public:
    static constexpr long kTimeoutSeconds = 3;
    static constexpr long kConnectTimeoutSeconds = 3;
    static constexpr size_t kMaxResponseBytes = 256 * 1024;
    // The result of Perform when there is no transfer handle (CURLE_FAILED_INIT).
    static constexpr int kFailedInit = 2;

    explicit CCURLPostHander(std::string url);
    virtual ~CCURLPostHander();

    CCURLPostHander(const CCURLPostHander&) = delete;
    CCURLPostHander& operator=(const CCURLPostHander&) = delete;

    // Appends a text part; the parts go out in call order. 0 when added.
    int AddFormField(const std::string& name, const std::string& value);
    // Appends a file part carrying `bytes` under the file name `fileName`.
    int AddFormFile(const std::string& name, const std::string& fileName, const std::string& bytes);
    // Sends the form and reads the answer; 0 (CURLE_OK) on success, else the
    // library's error code.
    int Perform();
    std::string GetResponse() const { return m_response; }
    // The HTTP status of the finished transfer; 0 before one.
    long GetResponseCode() const;

    bool IsReady() const { return m_ready; }

private:
    static size_t WriteResponse(char* data, size_t size, size_t count, void* user);
    curl_mimepart* AddPart(const std::string& name);

    bool m_ready = false;
    std::string m_url;
    curl_slist* m_headers = nullptr;
    curl_mime* m_form = nullptr;
    CURL* m_easy = nullptr;
    std::string m_response;
};

#pragma once

#include <string>

#include "contents/AsyncWorkResult.h"
#include "framework/NAsyncWork.h"

class CCURLPostHander;

// The base of the web works: one HTTP form post run by a worker thread. The
// pool hands the object out again and again; each use starts with the work's
// Setup on the main thread, which calls BeginSetup.
class CWebAsyncWork : public NAsyncWork {
public:
    explicit CWebAsyncWork(std::string poolName) : NAsyncWork(std::move(poolName)) {}

    void Reset() override {}
    const AsyncWorkResult& GetResult() const { return m_result; }

protected:
    // Stamps the run key with the clock time and sets the result to "unknwon".
    void BeginSetup();

    // Sends the form (worker thread). When the transfer succeeds, `answer`
    // (when given) takes the response in the client's code page and the
    // result becomes {succeeded, true}; when it fails, the result becomes
    // {failed, false}, or stays as Setup left it when `failed` is null.
    // True when the transfer succeeded.
    bool PostForm(CCURLPostHander& post, const char* succeeded, const char* failed, std::string* answer);

    AsyncWorkResult m_result;
};

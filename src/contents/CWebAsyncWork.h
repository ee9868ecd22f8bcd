#pragma once

#include <string>

#include "contents/AsyncWorkResult.h"
#include "framework/NAsyncWork.h"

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

    AsyncWorkResult m_result;
};

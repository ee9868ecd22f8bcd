#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "support/web/LoopbackWebService.h"
#include "contents/CAsyncWorkRecycleObjectPoolMgr.h"
#include "contents/curl/CCURLMgr.h"
#include "framework/CAsyncWorkMgr.h"
#include "framework/CLanguage.h"
#include "framework/NMessageMgr.h"
#include "platform/Services.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

// The web-service client as the start-up chain builds it (the HTTP library,
// the work manager with its pools and two started workers), the client's
// code page 949 and a loopback service of the test's own.
class WebServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Services services;
        services.clock = &m_clock;
        services.codePage = platform::kCodePageKorean;
        m_services = std::make_unique<testkit::ScopedServices>(services);
        m_savedCodePage = GetLanguageSettings().codePage;
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        ASSERT_TRUE(CCURLMgr::CreateInstance());
        ASSERT_TRUE(NMessageMgr::CreateInstance());
        ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(2, std::make_unique<CAsyncWorkRecycleObjectPoolMgr>()));
        ASSERT_TRUE(InstanceCAsyncWorkMgr()->Start());
    }

    void TearDown() override {
        CAsyncWorkMgr::DestroyInstance();
        NMessageMgr::DestroyInstance();
        CCURLMgr::DestroyInstance();
        GetLanguageSettings().codePage = m_savedCodePage;
        m_services.reset();
    }

    // Completes finished works on this thread, as the frame loop does, until
    // every posted work has completed (at most ten seconds).
    void CompleteWorks() {
        CAsyncWorkMgr* const works = InstanceCAsyncWorkMgr();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (works->HasUncompletedWork() && std::chrono::steady_clock::now() < deadline) {
            works->ProcessResponses(NAsyncWorkMgr::kResponsesPerPass);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(works->HasUncompletedWork()) << "a web work did not complete";
    }

    testkit::ManualClock m_clock;
    LoopbackWebService m_service;

private:
    std::unique_ptr<testkit::ScopedServices> m_services;
    uint32_t m_savedCodePage = 0;
};

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "app/ClientInfoConfig.h"
#include "contents/CAsyncWorkRecycleObjectPoolMgr.h"
#include "contents/curl/CCURLMgr.h"
#include "framework/CAsyncWorkMgr.h"
#include "framework/CLanguage.h"
#include "framework/NMessageMgr.h"
#include "platform/CodePage.h"
#include "support/ClientFolderTest.h"
#include "support/FakeTextInput.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScriptedRandom.h"
#include "support/web/LoopbackWebService.h"

// The web-service client as the start-up chain builds it (the HTTP library,
// the work manager with its pools and two started workers), the client's
// code page 949, a client folder and a loopback service of the test's own.
class WebServiceFixture : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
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
        ResetClientInfoConfig();
        DestroyLanguages();
        GetLanguageSettings().codePage = m_savedCodePage;
    }

    // A client-info file of a local server whose web services are the
    // loopback service (or `address`), read as at start-up.
    void ReadClientInfoNamingTheService(const std::string& address = {}) {
        WriteDataFile("webclientinfo.xml",
                      "<clientinfo><servicetype>korea</servicetype><servertype>local</servertype>"
                      "<connection><address>127.0.0.1</address><port>6900</port></connection>"
                      "<webservice><local>" +
                          (address.empty() ? m_service.BaseAddress() : address) +
                          "</local></webservice></clientinfo>");
        ClientInfoConfig("webclientinfo.xml");
        GetLanguageSettings().codePage = platform::kCodePageKorean;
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

    LoopbackWebService m_service;

private:
    uint32_t m_savedCodePage = 0;
    testkit::ScriptedRandom m_random{5};
    testkit::FakeTextInput m_textInput;
    // The party board's answers open its window, which measures its texts.
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_moreServices{
        platform::Services{.random = &m_random, .textInput = &m_textInput, .text = &m_rasterizer}};
};

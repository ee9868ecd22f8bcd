#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WebBrowser.h"

namespace testkit {

// What one recording browser was asked and what it reports. It is shared by
// the browser and the factory that made it, so a test can still read it
// after the game destroyed the browser.
struct RecordedWebBrowser {
    uintptr_t handle = 0;  // the native handle it has once created
    bool createSucceeds = true;
    bool created = false;
    bool visible = false;
    bool destroyed = false;
    platform::WebBrowserRect rect;
    std::vector<std::string> navigated;
    // Load notifications the browser hands out, oldest first.
    std::deque<platform::WebLoadState> pendingLoadStates;

    void ReportLoadState(platform::WebLoadState state) { pendingLoadStates.push_back(state); }
};

// A browser that shows nothing and records every call.
class RecordingWebBrowser final : public platform::WebBrowser {
public:
    explicit RecordingWebBrowser(std::shared_ptr<RecordedWebBrowser> record) : m_record(std::move(record)) {}

    bool Create(const platform::WebBrowserRect& rect) override {
        m_record->rect = rect;
        m_record->created = m_record->createSucceeds;
        return m_record->created;
    }
    bool Navigate(const std::string& address) override {
        if (!IsOpen()) return false;
        m_record->navigated.push_back(address);
        m_record->visible = true;
        return true;
    }
    void SetVisible(bool visible) override {
        if (IsOpen()) m_record->visible = visible;
    }
    bool IsVisible() const override { return IsOpen() && m_record->visible; }
    void Destroy() override {
        m_record->destroyed = true;
        m_record->visible = false;
    }
    uintptr_t GetNativeHandle() const override { return IsOpen() ? m_record->handle : 0; }
    std::optional<platform::WebLoadState> TakeLoadState() override {
        if (m_record->pendingLoadStates.empty()) return std::nullopt;
        const platform::WebLoadState state = m_record->pendingLoadStates.front();
        m_record->pendingLoadStates.pop_front();
        return state;
    }

private:
    bool IsOpen() const { return m_record->created && !m_record->destroyed; }

    std::shared_ptr<RecordedWebBrowser> m_record;
};

// Makes recording browsers with the native handles 1001, 1002, ... in order.
// Queued answers decide whether the next browsers can create their windows;
// without one they can.
class RecordingWebBrowserFactory final : public platform::WebBrowserFactory {
public:
    std::unique_ptr<platform::WebBrowser> CreateWebBrowser() override {
        auto record = std::make_shared<RecordedWebBrowser>();
        record->handle = 1001 + made.size();
        if (!m_createAnswers.empty()) {
            record->createSucceeds = m_createAnswers.front();
            m_createAnswers.pop_front();
        }
        made.push_back(record);
        return std::make_unique<RecordingWebBrowser>(record);
    }

    void QueueCreateAnswer(bool succeeds) { m_createAnswers.push_back(succeeds); }

    // Every browser made, in order.
    std::vector<std::shared_ptr<RecordedWebBrowser>> made;

private:
    std::deque<bool> m_createAnswers;
};

}  // namespace testkit

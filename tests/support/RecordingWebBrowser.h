#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/BrowserMessageCodec.h"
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
    bool addressBarShown = false;
    platform::WebBrowserRect rect;
    std::string title;
    std::string addressText;
    // The page area's size, last set.
    int32_t width = 0;
    int32_t height = 0;
    // Addresses handed to Navigate (UTF-8), refused ones too.
    std::vector<std::string> navigated;
    // Events the browser hands out, oldest first.
    std::deque<platform::WebBrowserEvent> pendingEvents;

    void Report(platform::WebBrowserEvent::Kind kind, std::string text = {}) {
        pendingEvents.push_back(platform::WebBrowserEvent{kind, std::move(text)});
    }
};

// A browser that shows nothing and records every call. Like the real one it
// opens only http and https addresses.
class RecordingWebBrowser final : public platform::WebBrowser {
public:
    explicit RecordingWebBrowser(std::shared_ptr<RecordedWebBrowser> record) : m_record(std::move(record)) {}

    bool Create(const platform::WebBrowserRect& rect, const std::string& title) override {
        m_record->rect = rect;
        m_record->title = title;
        m_record->created = m_record->createSucceeds;
        return m_record->created;
    }
    bool Navigate(const std::string& address) override {
        if (!IsOpen()) return false;
        m_record->navigated.push_back(address);
        if (!platform::BrowserMessageCodec::IsWebPageAddress(address)) return false;
        m_record->visible = true;
        return true;
    }
    void SetVisible(bool visible) override {
        if (IsOpen()) m_record->visible = visible;
    }
    bool IsVisible() const override { return IsOpen() && m_record->visible; }
    void ShowAddressBar(bool show) override { m_record->addressBarShown = show; }
    void SetAddressText(const std::string& text) override { m_record->addressText = text; }
    void SetSize(int32_t width, int32_t height) override {
        m_record->width = width;
        m_record->height = height;
    }
    void Destroy() override {
        m_record->destroyed = true;
        m_record->visible = false;
    }
    uintptr_t GetNativeHandle() const override { return IsOpen() ? m_record->handle : 0; }
    std::optional<platform::WebBrowserEvent> TakeEvent() override {
        if (m_record->pendingEvents.empty()) return std::nullopt;
        platform::WebBrowserEvent event = m_record->pendingEvents.front();
        m_record->pendingEvents.pop_front();
        return event;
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

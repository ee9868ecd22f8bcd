// The client's end of the browser helper's connection, against small
// stand-in helpers (shell scripts) that misbehave on purpose.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/BrowserMessageCodec.h"
#include "platform/HelperProcessWebBrowser.h"
#include "support/TempFolder.h"

namespace {

using platform::HelperProcessWebBrowser;
using platform::WebBrowserEvent;

constexpr std::chrono::seconds kStandInLimit{20};

class HelperPipeTest : public ::testing::Test {
protected:
    // A stand-in helper: a shell script with its connection on descriptor 3.
    std::string StandIn(const std::string& body) {
        const std::string path = m_folder.File("helper.sh");
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
        return path;
    }

    // The events until Closed, or nothing when it does not come in time.
    static std::optional<std::vector<WebBrowserEvent>> EventsUntilClosed(HelperProcessWebBrowser& browser) {
        std::vector<WebBrowserEvent> events;
        const auto deadline = std::chrono::steady_clock::now() + kStandInLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            while (std::optional<WebBrowserEvent> event = browser.TakeEvent()) {
                events.push_back(*event);
                if (event->kind == WebBrowserEvent::Kind::Closed) return events;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    testkit::TempFolder m_folder;
};

TEST_F(HelperPipeTest, TheHelperIsToldToCreateItsWindowFirst) {
    const std::string received = m_folder.File("received");
    HelperProcessWebBrowser browser(StandIn("head -c 13 <&3 > '" + received + "'"), 4);
    ASSERT_TRUE(browser.Create({0, 0, 300, 200}, "Ab"));
    ASSERT_TRUE(EventsUntilClosed(browser).has_value()) << "the stand-in ends after reading";
    std::ifstream file(received, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Create: type 1, ten bytes: 300 and 200 as 32-bit values, then the title.
    EXPECT_EQ(bytes.substr(0, 13), std::string("\x01\x0A\x00\x2C\x01\x00\x00\xC8\x00\x00\x00" "Ab", 13));
}

TEST_F(HelperPipeTest, AHelperThatSendsAnUnknownMessageIsClosed) {
    HelperProcessWebBrowser browser(StandIn("printf '\\042\\001\\000x\\377\\000\\000' >&3\nexec sleep 30"), 4);
    ASSERT_TRUE(browser.Create({0, 0, 300, 200}, "T"));
    const std::optional<std::vector<WebBrowserEvent>> events = EventsUntilClosed(browser);
    ASSERT_TRUE(events.has_value()) << "the browser was not closed";
    // The good message before the bad one still counts.
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ(events->at(0).kind, WebBrowserEvent::Kind::LoadFinished);
    EXPECT_EQ(events->at(0).text, "x");
    EXPECT_FALSE(browser.IsVisible());
    EXPECT_EQ(browser.GetHelperProcessId(), -1);
}

TEST_F(HelperPipeTest, AHelperThatEndsIsClosed) {
    HelperProcessWebBrowser browser(StandIn("exit 3"), 4);
    ASSERT_TRUE(browser.Create({0, 0, 300, 200}, "T"));
    ASSERT_TRUE(EventsUntilClosed(browser).has_value());
    EXPECT_FALSE(browser.Navigate("http://example.org/"));
}

TEST_F(HelperPipeTest, AHelperThatReadsNothingIsClosedOnceTooMuchWaits) {
    HelperProcessWebBrowser browser(StandIn("exec sleep 30"), 4);
    ASSERT_TRUE(browser.Create({0, 0, 300, 200}, "T"));
    const std::string address = "http://example.org/" + std::string(8000, 'a');
    const auto started = std::chrono::steady_clock::now();
    int sent = 0;
    // Each request returns at once however full the connection is.
    while (browser.Navigate(address) && sent < 1000) ++sent;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_LT(sent, 1000);
    EXPECT_GT(sent, 0);
    ASSERT_TRUE(EventsUntilClosed(browser).has_value());
}

}  // namespace

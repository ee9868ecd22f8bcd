#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LoginWindowTestSupport.h"
#include "platform/RandomSource.h"
#include "support/FakeServerConnection.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/login/UISecondPasswordEditWnd.h"
#include "ui/windows/login/UISecondPasswordInputWnd.h"

namespace secondpasswordtest {

using Bytes = std::vector<uint8_t>;

// The login mode's second-password announcement a window opens with.
struct Announcement {
    int32_t code = 2;
    uint32_t seed = 0x2468'ACE0;
    uint32_t value = 0x0A0B0C0D;
    uint8_t newPassword = 0;
};

// The second-password windows with their bitmaps (keys 40 x 40, big buttons
// 100 x 24), a connection to a fake server and the C runtime's generator.
class SecondPasswordTest : public logintest::LoginWindowTest {
protected:
    SecondPasswordTest() {
        for (int32_t digit = 0; digit <= 9; ++digit) {
            for (const char* face : {"-a", "-b", "-c"}) {
                WriteInterfaceBitmap("basic_interface/" + std::to_string(digit) + face + ".bmp", 40, 40,
                                     0xFF000000u | static_cast<uint32_t>(0x101010 * (digit + 1)));
            }
        }
        for (const char* face : {"-a", "-b", "-c"}) {
            WriteInterfaceBitmap(std::string("basic_interface/reset") + face + ".bmp", 40, 40, 0xFF8080FF);
        }
        for (const char* name : {"ok", "change", "next", "cancel"}) {
            for (const char* face : {"", "_a", "_b", "_c"}) {
                WriteInterfaceBitmap(std::string("btn_big_") + name + face + ".bmp", 100, 24, 0xFF40A040);
            }
        }
    }

    // Opens window `id` in the running login mode after the announcement.
    UISecondPasswordInputWnd* Open(int32_t id, const Announcement& announcement) {
        m_mode->m_secondPasswordCode = announcement.code;
        m_mode->m_secondPasswordSeed = announcement.seed;
        m_mode->m_secondPasswordValue = announcement.value;
        m_mode->m_newSecondPassword = announcement.newPassword;
        auto* window = dynamic_cast<UISecondPasswordInputWnd*>(g_windowMgr.MakeWindow(id));
        EXPECT_NE(window, nullptr);
        if (window != nullptr) g_windowMgr.ProcessWindows();
        return window;
    }

    // Mouse clicks on the keys of these digits ("0" to "9").
    void ClickDigits(const UISecondPasswordInputWnd& window, const std::string& digits) {
        for (const char digit : digits)
            ClickId(window, UISecondPasswordInputWnd::kFirstDigitId + (digit - '0'));
    }
    // A mouse click on the shown child with this id.
    void ClickId(const UISecondPasswordInputWnd& window, int32_t id) {
        const UIWindow* child = ShownChild(window, id);
        ASSERT_NE(child, nullptr) << "no shown control " << id;
        ClickOn(*child);
    }
    // OK or Next, whichever is shown.
    void ClickAdvance(const UISecondPasswordInputWnd& window) {
        ClickOn(window.m_okButton->m_isShown != 0 ? *window.m_okButton : *window.m_nextButton);
    }

    static const UIWindow* ShownChild(const UIWindow& window, int32_t id) {
        for (const UIWindow* child : window.GetChildren()) {
            if (child->m_id == id && child->m_isShown != 0) return child;
        }
        return nullptr;
    }
    static std::vector<std::string> Entries(const UISecondPasswordInputWnd& window) {
        return {window.GetEntry(1), window.GetEntry(2), window.GetEntry(3)};
    }
    // The position characters that a click on each of these digits records
    // on the keypad of `seed`.
    static std::string Positions(uint32_t seed, const std::string& digits) {
        const CSecondPwdRandom::Digits layout = CSecondPwdRandom::ShuffledDigits(seed);
        std::string positions;
        for (const char digit : digits) {
            for (size_t p = 0; p < layout.size(); ++p) {
                if (layout[p] == digit - '0') positions += static_cast<char>('0' + p);
            }
        }
        return positions;
    }
    static Bytes Request(uint16_t id, uint32_t value, const std::vector<std::string>& codes) {
        Bytes bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
        for (const std::string& code : codes) bytes.insert(bytes.end(), code.begin(), code.end());
        return bytes;
    }

    platform::CRuntimeRandom m_random;
    testkit::ScopedServices m_randomService{platform::Services{.random = &m_random}};
    testkit::FakeServerConnection m_server;
};

}  // namespace secondpasswordtest

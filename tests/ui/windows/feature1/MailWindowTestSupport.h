#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"

namespace mailwindowtest {

// The real game mode running a test body; a yes/no box that comes up is
// answered with `answer` and its text recorded.
class MailBoxAnsweringMode : public basicwindowtest::BodyGameMode {
public:
    MailBoxAnsweringMode(std::function<void()> body, int32_t answer, std::vector<std::string>& boxTexts)
        : BodyGameMode(std::move(body)), m_answer(answer), m_boxTexts(boxTexts) {}
    void OnUpdate() override {
        if (!g_windowMgr.IsModalBoxOpen()) return;
        const auto* box = dynamic_cast<const UIMessageBox*>(g_windowMgr.GetWindowList().back());
        m_boxTexts.push_back(box != nullptr ? box->m_formatText : "?");
        g_windowMgr.m_modalAnswer = m_answer;
    }

private:
    int32_t m_answer;
    std::vector<std::string>& m_boxTexts;
};

// The mail windows' fixture: the mail store, a manual clock whose calendar
// time is kNow, the mail bitmaps in colours of their own, and the game mode.
class MailWindowTest : public basicwindowtest::BasicWindowTest {
protected:
    static constexpr int64_t kNow = 1'700'000'000;
    static constexpr int32_t kAnswerYes = 172;
    static constexpr int32_t kAnswerNo = 173;

    MailWindowTest() {
        CQuoroSystemMgr::DestroyInstance();
        EXPECT_TRUE(CQuoroSystemMgr::CreateInstance());
        for (const auto& [name, size, colour] : kBitmaps) {
            WriteInterfaceBitmap(std::string("basic_interface/quorosystem/renewal/") + name, size.first,
                                 size.second, colour);
        }
        g_windowMgr.TakePendingChatLines();
    }
    ~MailWindowTest() override { CQuoroSystemMgr::DestroyInstance(); }

    static CQuoroSystemMgr& Store() { return *CQuoroSystemMgr::GetInstance(); }

    // A stored mail that runs out `secondsLeft` after kNow.
    static QUORO_MAIL_INFO Mail(const std::string& title, uint8_t flags = 0, const std::string& sender = "Alder",
                                int32_t secondsLeft = 86400 * 3, int32_t time = 0) {
        QUORO_MAIL_INFO mail;
        mail.m_title = title;
        mail.m_sender = sender;
        mail.m_attachmentFlags = flags;
        mail.m_expiry = static_cast<int32_t>(kNow + secondsLeft);
        mail.m_time = time;
        return mail;
    }

    // Runs `body` in the game mode; boxes get `answer`.
    void RunWithAnswer(int32_t answer, const std::function<void()>& body) {
        g_modeHost.SetModeFactory([&](int) { return std::make_unique<MailBoxAnsweringMode>(body, answer, m_boxTexts); });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }

    // The chat lines in the mail notes' colour (bitmaps and item icons
    // the test folder lacks add lines of their own).
    std::vector<std::string> ChatTexts() {
        std::vector<std::string> texts;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines()) {
            if (line.colour == 0x64FFFFu) texts.push_back(line.text);
        }
        return texts;
    }

    // The packets the server received since the last call.
    std::vector<std::vector<uint8_t>> TakeSent() {
        std::vector<std::vector<uint8_t>> sent = m_server.SentPackets();
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(std::min(m_sentSeen, sent.size())));
        m_sentSeen = m_server.SentPackets().size();
        return sent;
    }

    // Colours of the bitmaps, for the pixel checks.
    static constexpr uint32_t kStatusReceived = 0xFF102030;
    static constexpr uint32_t kStatusRead = 0xFF203040;
    static constexpr uint32_t kStatusReturned = 0xFF304050;
    static constexpr uint32_t kIconZido = 0xFF00A000;
    static constexpr uint32_t kIconItem = 0xFF0000A0;
    static constexpr uint32_t kIconZidoAndItem = 0xFFA000A0;
    static constexpr uint32_t kShadowOn = 0xFF404040;
    static constexpr uint32_t kShadowOff = 0xFF808080;
    static constexpr uint32_t kBackground = 0xFFF0F0E0;

    struct MailBitmap {
        const char* name;
        std::pair<int32_t, int32_t> size;
        uint32_t colour;
    };
    static constexpr MailBitmap kBitmaps[] = {
        {"bg_quoro_list.bmp", {309, 416}, kBackground},
        {"bg_quoro_read.bmp", {300, 400}, kBackground},
        {"img_notice.bmp", {40, 40}, 0xFF506070},
        {"icon_status_mail_received.bmp", {20, 16}, kStatusReceived},
        {"icon_status_mail_read.bmp", {20, 16}, kStatusRead},
        {"icon_status_mail_returned.bmp", {20, 16}, kStatusReturned},
        {"icon_zido.bmp", {22, 22}, kIconZido},
        {"icon_item.bmp", {22, 22}, kIconItem},
        {"icon_zido_n_item.bmp", {22, 22}, kIconZidoAndItem},
        {"shadow_item_on.bmp", {32, 10}, kShadowOn},
        {"shadow_item_off.bmp", {32, 10}, kShadowOff},
        {"btn_listtab_empty_out.bmp", {66, 22}, 0xFF9090A0},
        {"btn_listtab_empty_over.bmp", {66, 22}, 0xFF90A0A0},
        {"btn_listtab_empty_press.bmp", {66, 22}, 0xFFA0A0A0},
        {"btn_refresh_out.bmp", {24, 20}, 0xFF112233},
        {"btn_write_out.bmp", {24, 20}, 0xFF223344},
        {"btn_prev_out.bmp", {20, 20}, 0xFF334455},
        {"btn_next_out.bmp", {20, 20}, 0xFF445566},
        {"btn_search_out.bmp", {30, 18}, 0xFF556677},
        {"checkbox_on.bmp", {14, 14}, 0xFF00FF00},
        {"checkbox_off.bmp", {14, 14}, 0xFFFFFFFF},
        {"checkbox_search_on.bmp", {12, 12}, 0xFF00FF00},
        {"checkbox_search_off.bmp", {12, 12}, 0xFFFFFFFF},
        {"btn_receive_out.bmp", {40, 24}, 0xFF667788},
        {"btn_receive_over.bmp", {40, 24}, 0xFF667789},
        {"btn_receive_press.bmp", {40, 24}, 0xFF66778A},
        {"btn_confirm_id_empty_out.bmp", {50, 18}, 0xFF778899},
        {"bg_id_balloon.bmp", {120, 40}, 0xFF8899AA},
        {"bg_weight.bmp", {90, 30}, 0xFF99AABB},
        {"bg_tax.bmp", {100, 20}, 0xFFAABBCC},
    };

    testkit::ManualClock m_clock{10'000'000, 5000, kNow};
    testkit::ScopedServices m_clockService{platform::Services{.clock = &m_clock}};
    std::vector<std::string> m_boxTexts;
    size_t m_sentSeen = 0;
};

// A request as the mail windows send it: {u16 id, i64 mail id, u8 tab}.
inline std::vector<uint8_t> MailReceiveRequest(uint16_t id, int64_t mailId, uint8_t tab) {
    std::vector<uint8_t> bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(mailId) >> shift));
    bytes.push_back(tab);
    return bytes;
}

// A read or delete request of the game mode: {u16 id, u8 tab, i64 mail id}.
inline std::vector<uint8_t> MailModeRequest(uint16_t id, int64_t mailId, uint8_t tab) {
    std::vector<uint8_t> bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), tab};
    for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(mailId) >> shift));
    return bytes;
}

}  // namespace mailwindowtest

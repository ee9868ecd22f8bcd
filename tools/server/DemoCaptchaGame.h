#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// A captcha a player registered: its answer and the picture (a BMP file).
struct DemoCaptcha {
    std::string owner;
    std::string answer;
    std::vector<uint8_t> picture;
};

// Captcha registration on the demo map. "!captcha" said on the map opens
// the registration window (0x0A38, kind 2) and "!botreport" the bot report
// window (kind 3). A registration (0x0A52: the answer and the compressed
// size) is accepted with an upload key (0x0A53, 0) when the answer has 4 or
// more characters and the size fits; the client then sends the picture in
// pieces under the key (0x0A54). A complete picture that uncompresses to a
// 220 x 90 BMP of at most 39600 bytes is kept and the client hears it is
// registered (0x0A55); a damaged one is refused (0x0A53, 1) and dropped.
class DemoCaptchaGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    static constexpr const char* kRegisterCommand = "!captcha";
    static constexpr const char* kReportCommand = "!botreport";
    static constexpr size_t kMaxPictureBytes = 39600;
    static constexpr int32_t kPictureWidth = 220;
    static constexpr int32_t kPictureHeight = 90;

    DemoCaptchaGame(testkit::LoginTestServer& server, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The captchas registered while the server runs, in order.
    const std::vector<DemoCaptcha>& Captchas() const { return m_captchas; }

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    // A registration whose picture is on its way.
    struct Upload {
        std::array<uint8_t, 4> key = {0, 0, 0, 0};
        std::string answer;
        size_t size = 0;
        std::vector<uint8_t> received;
    };

    void OnChat(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void OnRegister(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void OnPiece(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void Finish(const MapPlayer& player, const Upload& upload, const Reply& reply);

    testkit::LoginTestServer& m_server;
    LogLine m_log;
    std::map<uint32_t, Upload> m_uploads;  // by account id
    std::vector<DemoCaptcha> m_captchas;
    uint16_t m_nextKey = 1;
};

}  // namespace demo_server

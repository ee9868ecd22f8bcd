#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace demo_server {

// The demo world's web services on 127.0.0.1, over HTTP form posts that
// answer JSON: the party board ("/party/..."), the account- and
// character-linked user data ("/accountdata/...", "/charconfig/..."), guild
// emblems ("/emblem/..."), saved merchant shops ("/MerchantStore/...") and
// microblog posts of screenshots ("/sns/upload"), and one plain page for the
// in-game browser.
// Every form request must carry an account id and that account's web token;
// others are refused. Everything is kept in memory while the server runs.
// It serves on a thread of its own and stops when it goes.
class DemoWebService {
public:
    // Whether `token` is the web token of account `accountId`.
    using TokenCheck = std::function<bool(uint32_t accountId, const std::string& token)>;
    using Log = std::function<void(const std::string& line)>;

    // The largest form a request may carry (a screenshot post is the
    // largest), and the largest emblem image.
    static constexpr size_t kMaxRequestBytes = 2 * 1024 * 1024;
    static constexpr size_t kMaxEmblemBytes = 51200;
    static constexpr int kPartyBoardPageRows = 10;

    DemoWebService(TokenCheck tokenCheck, Log log);
    ~DemoWebService();

    DemoWebService(const DemoWebService&) = delete;
    DemoWebService& operator=(const DemoWebService&) = delete;

    // Listens on 127.0.0.1 at `port` (0: any free port). False, with
    // `error` set, when the port cannot be had.
    bool Start(uint16_t port, std::string& error);
    // The port it listens on; 0 before Start.
    uint16_t Port() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace demo_server

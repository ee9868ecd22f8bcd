#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/PosixSocket.h"

namespace {

using platform::ResolvedAddress;
using platform::Socket;
using ConnectStatus = platform::Socket::ConnectStatus;

// A listening TCP socket on 127.0.0.1 at a free port.
class LoopbackListener {
public:
    LoopbackListener() {
        m_descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        EXPECT_EQ(bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(listen(m_descriptor, 4), 0);
        EXPECT_EQ(getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &length), 0);
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { close(m_descriptor); }

    uint16_t Port() const { return m_port; }
    // Accepts the next connection (blocking); -1 on failure.
    int Accept() const { return accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC); }

private:
    int m_descriptor = -1;
    uint16_t m_port = 0;
};

// A resolver that answers only once the test lets it, as a slow name
// server does, and that remembers the names it was asked. Its state is
// shared with the lookup threads, which may outlive the test. A resolver
// that was never let go answers after a long wait and says so, so that a
// caller that waits for it fails instead of hanging.
class HeldResolver {
public:
    static constexpr std::chrono::seconds kLongWait{5};

    explicit HeldResolver(std::vector<ResolvedAddress> answer) : m_state(std::make_shared<State>()) {
        m_state->answer = std::move(answer);
        m_state->released = m_state->release.get_future().share();
    }

    platform::HostResolver Function() {
        return [state = m_state](const std::string& host, uint16_t) {
            {
                const std::lock_guard<std::mutex> lock(state->mutex);
                state->asked.push_back(host);
            }
            if (state->released.wait_for(kLongWait) == std::future_status::timeout)
                state->waitedTooLong = true;
            return state->answer;
        };
    }
    void Release() { m_state->release.set_value(); }
    // Whether a lookup answered without being let go.
    bool WaitedTooLong() const { return m_state->waitedTooLong; }
    std::vector<std::string> Asked() const {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->asked;
    }

private:
    struct State {
        std::vector<ResolvedAddress> answer;
        std::promise<void> release;
        std::shared_future<void> released;
        std::atomic<bool> waitedTooLong{false};
        std::mutex mutex;
        std::vector<std::string> asked;
    };
    std::shared_ptr<State> m_state;
};

// Asks until the connect is no longer pending (the lookup runs on another
// thread); gives up after a long time.
ConnectStatus WaitForConnect(Socket& socket) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    ConnectStatus status = socket.CheckConnect();
    while (status == ConnectStatus::kPending && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        status = socket.CheckConnect();
    }
    return status;
}

TEST(PosixSocketTest, AHostNameIsLookedUpWhileTheCallerGoesOn) {
    LoopbackListener listener;
    HeldResolver resolver(platform::ResolveNumericHost("127.0.0.1", listener.Port()));
    platform::PosixSocketFactory factory(resolver.Function());

    std::unique_ptr<Socket> socket = factory.Connect("login.morvania.test", listener.Port());
    ASSERT_NE(socket, nullptr);
    // Nothing waited for the resolver, which has not answered yet.
    EXPECT_FALSE(resolver.WaitedTooLong());
    EXPECT_EQ(socket->CheckConnect(), ConnectStatus::kPending);
    uint8_t byte = 0;
    EXPECT_EQ(socket->Receive(&byte, 1), 0);
    EXPECT_EQ(socket->Send(&byte, 1), 0);

    resolver.Release();
    ASSERT_EQ(WaitForConnect(*socket), ConnectStatus::kConnected);
    EXPECT_EQ(resolver.Asked(), std::vector<std::string>{"login.morvania.test"});
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    const uint8_t hello[] = {'h', 'i'};
    EXPECT_EQ(socket->Send(hello, sizeof(hello)), 2);
    uint8_t received[2] = {};
    EXPECT_EQ(recv(peer, received, sizeof(received), MSG_WAITALL), 2);
    EXPECT_EQ(received[1], 'i');
    close(peer);
}

TEST(PosixSocketTest, ANameThatDoesNotResolveFailsTheConnect) {
    HeldResolver resolver({});
    platform::PosixSocketFactory factory(resolver.Function());
    std::unique_ptr<Socket> socket = factory.Connect("nowhere.morvania.test", 6900);
    ASSERT_NE(socket, nullptr);
    resolver.Release();
    EXPECT_EQ(WaitForConnect(*socket), ConnectStatus::kFailed);
    uint8_t byte = 0;
    EXPECT_EQ(socket->Receive(&byte, 1), -1);
    EXPECT_EQ(socket->Send(&byte, 1), -1);
}

TEST(PosixSocketTest, ASocketClosedDuringItsLookupDoesNotWaitForIt) {
    HeldResolver resolver({});
    platform::PosixSocketFactory factory(resolver.Function());
    std::unique_ptr<Socket> socket = factory.Connect("slow.morvania.test", 6900);
    ASSERT_NE(socket, nullptr);
    socket.reset();
    EXPECT_FALSE(resolver.WaitedTooLong());
    resolver.Release();
}

TEST(PosixSocketTest, ANumericAddressConnectsWithoutTheResolver) {
    LoopbackListener listener;
    HeldResolver resolver({});
    platform::PosixSocketFactory factory(resolver.Function());
    std::unique_ptr<Socket> socket = factory.Connect("127.0.0.1", listener.Port());
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(WaitForConnect(*socket), ConnectStatus::kConnected);
    EXPECT_TRUE(resolver.Asked().empty());
    resolver.Release();
}

}  // namespace

// morvania-server run as a process on loopback, driven by the test kit's
// login client.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/PackedPosition.h"
#include "platform/PosixSocket.h"
#include "platform/Services.h"
#include "server/DemoWorld.h"
#include "support/LoginTestClient.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

using Bytes = std::vector<uint8_t>;

// Far beyond what a loaded machine needs; only reached when something is broken.
constexpr int64_t kServerPatienceMs = 20000;
constexpr int kServerSliceMs = 10;

int64_t ServerTestNowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void ServerTestSleep(int milliseconds) { poll(nullptr, 0, milliseconds); }

uint16_t ServerProcessU16At(const Bytes& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

std::string ReadServerFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A process started with an argument vector; killed and reaped at the end
// if it still runs.
class ServerChild {
public:
    // With `output`, the standard output goes into that file.
    explicit ServerChild(const std::vector<std::string>& arguments, const std::string& output = {}) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!output.empty())
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServerChild() {
        if (m_pid > 0 && !m_exitStatus) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    ServerChild(const ServerChild&) = delete;
    ServerChild& operator=(const ServerChild&) = delete;

    pid_t Pid() const { return m_pid; }

    // The exit status once the process ended within `patience`.
    std::optional<int> WaitForExit(int64_t patienceMs) {
        const int64_t end = ServerTestNowMs() + patienceMs;
        while (!m_exitStatus) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else if (ServerTestNowMs() >= end) {
                break;
            } else {
                ServerTestSleep(kServerSliceMs);
            }
        }
        return m_exitStatus;
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_exitStatus;
};

// A client that writes `total` bytes of keep-alives (0x0360, 6 bytes each)
// to 127.0.0.1:`port` as fast as the server takes them, from a thread of its
// own, then sends a login request on the same connection and reads the
// first bytes of its answer.
class KeepAliveBurst {
public:
    KeepAliveBurst(uint16_t port, size_t total) : m_total(total / 6 * 6) {
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return;
        m_thread = std::thread([this] { Run(); });
    }
    ~KeepAliveBurst() {
        shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        close(m_socket);
    }
    KeepAliveBurst(const KeepAliveBurst&) = delete;
    KeepAliveBurst& operator=(const KeepAliveBurst&) = delete;

    // True once `bytes` of the burst (all of it, at most) went out within
    // the patience.
    bool WaitUntilSent(size_t bytes) const {
        const int64_t end = ServerTestNowMs() + kServerPatienceMs;
        while (m_sent < std::min(bytes, m_total)) {
            if (ServerTestNowMs() >= end || m_failed) return false;
            ServerTestSleep(1);
        }
        return true;
    }
    // True once the login after the whole burst was answered.
    bool WaitUntilAnswered() const {
        const int64_t end = ServerTestNowMs() + kServerPatienceMs;
        while (!m_answered) {
            if (ServerTestNowMs() >= end || m_failed) return false;
            ServerTestSleep(kServerSliceMs);
        }
        return true;
    }

private:
    void Run() {
        const Bytes block = Repeated({0x60, 0x03, 0, 0, 0, 0}, 65536 / 6);
        while (m_sent < m_total) {
            const size_t size = std::min(block.size(), m_total - m_sent);
            if (!SendAll(block.data(), size)) return;
            m_sent += size;
        }
        Bytes login = {0x64, 0x00, 1, 0, 0, 0};
        const auto field = [&login](const char* text) {
            for (size_t at = 0; at < 24; ++at) login.push_back(at < strlen(text) ? static_cast<uint8_t>(text[at]) : 0);
        };
        field(demo_server::kDemoAccountName);
        field(demo_server::kDemoPassword);
        login.push_back(2);
        uint8_t answer[2];
        m_answered = SendAll(login.data(), login.size()) && recv(m_socket, answer, sizeof(answer), MSG_WAITALL) == 2;
        m_failed = !m_answered;
    }
    bool SendAll(const uint8_t* bytes, size_t size) {
        while (size > 0) {
            const ssize_t sent = send(m_socket, bytes, size, MSG_NOSIGNAL);
            if (sent <= 0) {
                m_failed = true;
                return false;
            }
            bytes += sent;
            size -= static_cast<size_t>(sent);
        }
        return true;
    }
    static Bytes Repeated(const Bytes& packet, size_t times) {
        Bytes bytes;
        for (size_t count = 0; count < times; ++count) bytes.insert(bytes.end(), packet.begin(), packet.end());
        return bytes;
    }

    const size_t m_total;
    int m_socket = -1;
    std::atomic<size_t> m_sent{0};
    std::atomic<bool> m_answered{false};
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

class MorvaniaServerProcessTest : public ::testing::Test {
protected:
    // Starts the server on a free port with `extra` options and waits for its port file.
    void Start(std::vector<std::string> extra) {
        std::vector<std::string> arguments = {MORVANIA_SERVER_PROGRAM, "--port-file", m_portFile, "--log",
                                              m_logFile};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        m_child.emplace(arguments);
        ASSERT_GT(m_child->Pid(), 0);
        const int64_t end = ServerTestNowMs() + kServerPatienceMs;
        while (ServerTestNowMs() < end) {
            const std::string text = ReadServerFile(m_portFile);
            if (!text.empty()) {
                m_port = static_cast<uint16_t>(std::stoi(text));
                return;
            }
            ASSERT_FALSE(m_child->WaitForExit(0)) << ReadServerFile(m_logFile);
            ServerTestSleep(kServerSliceMs);
        }
        FAIL() << "no port file";
    }

    // True once the log has a line matching `pattern`.
    bool LogShows(const std::string& pattern) const {
        const std::regex line(pattern);
        const int64_t end = ServerTestNowMs() + kServerPatienceMs;
        while (ServerTestNowMs() < end) {
            if (std::regex_search(ReadServerFile(m_logFile), line)) return true;
            ServerTestSleep(kServerSliceMs);
        }
        return false;
    }

    testkit::TempFolder m_folder;
    const std::string m_portFile = m_folder.File("port");
    const std::string m_logFile = m_folder.File("server.log");
    testkit::ManualClock m_clock;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    std::optional<ServerChild> m_child;
    uint16_t m_port = 0;
};

// The demo account reaches the sample map; after the map-loaded notice the
// NPCs and monsters stand there and a monster soon wanders; a walk moves the
// player, and the server's log says where the player is.
TEST_F(MorvaniaServerProcessTest, LogsInSeesMonstersWanderAndWalks) {
    Start({"--idle-exit", "60", "--parent", std::to_string(getpid())});
    testkit::LoginTestClient client;
    std::string error;
    ASSERT_TRUE(client.EnterMap(m_port, demo_server::kDemoAccountName, demo_server::kDemoPassword, 0, error))
        << error << "\n"
        << ReadServerFile(m_logFile);
    ASSERT_EQ(client.Characters().size(), 2u);
    EXPECT_EQ(client.Characters().at(0).Name(), "Alder");
    EXPECT_EQ(client.Characters().at(1).Name(), "Brianne");
    EXPECT_EQ(client.MapName(), "sample.gat");
    EXPECT_TRUE(LogShows("player Alder at " + std::to_string(client.EntryX()) + "," +
                         std::to_string(client.EntryY())));

    client.SendMapLoaded();
    std::vector<Bytes> seen;
    ASSERT_TRUE(client.WaitFor(0x0086, &seen)) << "no monster moved";
    size_t stands = 0;
    for (const Bytes& packet : seen) stands += ServerProcessU16At(packet, 0) == 0x0078 ? 1 : 0;
    EXPECT_GE(stands, 4u);

    const int32_t x = client.EntryX() + 3;
    const int32_t y = client.EntryY() - 2;
    client.Walk(x, y);
    const std::optional<Bytes> move = client.WaitFor(0x0087);
    ASSERT_TRUE(move);
    const PackedMove route = UnpackMove(move->data() + 6);
    EXPECT_EQ(route.x0, client.EntryX());
    EXPECT_EQ(route.x1, x);
    EXPECT_EQ(route.y1, y);
    EXPECT_TRUE(LogShows("player Alder at " + std::to_string(x) + "," + std::to_string(y)));
    EXPECT_TRUE(LogShows("map server received 0x035F"));

    kill(m_child->Pid(), SIGTERM);
    EXPECT_EQ(m_child->WaitForExit(kServerPatienceMs), 0);
    const std::string log = ReadServerFile(m_logFile);
    EXPECT_NE(log.find("ending: SIGTERM"), std::string::npos) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex("map server sent 0x0086 x [0-9]+"))) << log;
}

// Bytes that do not frame as packets close that connection; the server and
// its other clients go on.
TEST_F(MorvaniaServerProcessTest, ABadPacketClosesOnlyItsConnection) {
    Start({"--idle-exit", "60"});
    testkit::LoginTestClient player;
    std::string error;
    ASSERT_TRUE(player.EnterMap(m_port, demo_server::kDemoAccountName, demo_server::kDemoPassword, 1, error))
        << error;

    testkit::LoginTestClient intruder;
    ASSERT_TRUE(intruder.ConnectTo(m_port));
    intruder.Send({0xFF, 0xFF, 0x10, 0x00, 1, 2, 3});
    EXPECT_TRUE(intruder.WaitForClose());
    EXPECT_TRUE(LogShows("account server closed a connection: packet 0xFFFF cannot be read"));

    player.Walk(player.EntryX() + 1, player.EntryY());
    EXPECT_TRUE(player.WaitFor(0x0087));
    EXPECT_TRUE(LogShows("player Brianne at " + std::to_string(player.EntryX() + 1) + ","));
    EXPECT_FALSE(m_child->WaitForExit(0));
}

// Alder uses the vending skill and opens a shop with apples from the cart;
// Corwin sees its sign, asks for its list and buys one apple, and Alder
// hears of the sale.
TEST_F(MorvaniaServerProcessTest, APlayerBuysFromAnotherPlayersShop) {
    Start({"--idle-exit", "60"});
    testkit::LoginTestClient seller;
    testkit::LoginTestClient buyer;
    std::string error;
    ASSERT_TRUE(seller.EnterMap(m_port, demo_server::kDemoAccountName, demo_server::kDemoPassword, 0, error))
        << error;
    seller.SendMapLoaded();
    ASSERT_TRUE(seller.WaitFor(0x0993)) << "no cart";
    ASSERT_TRUE(buyer.EnterMap(m_port, demo_server::kGuestAccountName, demo_server::kGuestPassword, 0, error))
        << error;
    buyer.SendMapLoaded();

    // 0x0438: the vending skill (35) at level 3 on Alder (account 2000001)
    // sets up a shop of 5 items.
    seller.Send({0x38, 0x04, 3, 0, 35, 0, 0x81, 0x84, 0x1E, 0x00});
    const std::optional<Bytes> setUp = seller.WaitFor(0x012D);
    ASSERT_TRUE(setUp);
    ASSERT_EQ(setUp->size(), 4u);
    EXPECT_EQ(ServerProcessU16At(*setUp, 2), 5);

    // 0x01B2: title, open flag, one entry (cart index 2: the apples, 3 of
    // them at 25 zido).
    Bytes open = {0xB2, 0x01, 93, 0};
    const std::string title = "Apples";
    for (size_t at = 0; at < 80; ++at)
        open.push_back(at < title.size() ? static_cast<uint8_t>(title[at]) : 0);
    open.insert(open.end(), {1, 2, 0, 3, 0, 25, 0, 0, 0});
    seller.Send(open);
    const std::optional<Bytes> opened = seller.WaitFor(0x0A28);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->at(2), 0);

    const std::optional<Bytes> sign = buyer.WaitFor(0x0131);
    ASSERT_TRUE(sign);
    const std::vector<uint8_t> owner(sign->begin() + 2, sign->begin() + 6);
    Bytes ask = {0x30, 0x01};
    ask.insert(ask.end(), owner.begin(), owner.end());
    buyer.Send(ask);
    const std::optional<Bytes> list = buyer.WaitFor(0x0800);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 12u + 63);

    // 0x0801: owner, shop id, one (count, index) entry.
    Bytes buy = {0x01, 0x08, 16, 0};
    buy.insert(buy.end(), owner.begin(), owner.end());
    buy.insert(buy.end(), list->begin() + 8, list->begin() + 12);
    buy.insert(buy.end(), {1, 0, 2, 0});
    buyer.Send(buy);
    EXPECT_TRUE(buyer.WaitFor(0x0A37));
    const std::optional<Bytes> sale = seller.WaitFor(0x09E5);
    ASSERT_TRUE(sale);
    EXPECT_EQ(ServerProcessU16At(*sale, 2), 2);
    EXPECT_EQ(ServerProcessU16At(*sale, 4), 1);
    EXPECT_TRUE(LogShows("Corwin buys 1 x Apple from Alder"));
    EXPECT_TRUE(LogShows("Corwin pays 25 zido to Alder"));
}

// Alder comes in with a slime egg and an incubator; using the incubator
// lists the egg, and hatching it brings the pet out with its status.
TEST_F(MorvaniaServerProcessTest, AlderHatchesHisPet) {
    Start({"--idle-exit", "60"});
    testkit::LoginTestClient owner;
    std::string error;
    ASSERT_TRUE(owner.EnterMap(m_port, demo_server::kDemoAccountName, demo_server::kDemoPassword, 0, error))
        << error;
    owner.SendMapLoaded();
    // The bag indexes of the two items given with 0x0A37 (index @2, item id @6).
    std::optional<uint16_t> eggIndex;
    std::optional<uint16_t> incubatorIndex;
    while (!eggIndex || !incubatorIndex) {
        const std::optional<Bytes> obtained = owner.WaitFor(0x0A37);
        ASSERT_TRUE(obtained) << "no egg or incubator";
        const uint16_t itemId = ServerProcessU16At(*obtained, 6);
        if (itemId == 9001) eggIndex = ServerProcessU16At(*obtained, 2);
        if (itemId == 643) incubatorIndex = ServerProcessU16At(*obtained, 2);
    }
    // 0x0439: use the incubator (index, account 2000001).
    owner.Send({0x39, 0x04, static_cast<uint8_t>(*incubatorIndex), 0, 0x81, 0x84, 0x1E, 0x00});
    const std::optional<Bytes> list = owner.WaitFor(0x01A6);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (Bytes{0xA6, 0x01, 6, 0, static_cast<uint8_t>(*eggIndex), 0}));
    // 0x01A7: hatch the egg.
    owner.Send({0xA7, 0x01, static_cast<uint8_t>(*eggIndex), 0});
    const std::optional<Bytes> status = owner.WaitFor(0x01A2);
    ASSERT_TRUE(status);
    ASSERT_EQ(status->size(), 37u);
    EXPECT_EQ(ServerProcessU16At(*status, 35), 1002);
    EXPECT_TRUE(LogShows("Alder hatches Slime Pup"));
}

// Alder founds a guild (0x0165), invites Corwin by name (0x0916), Corwin
// accepts (0x016B) and Alder's guild chat (0x017E) reaches Corwin (0x017F).
TEST_F(MorvaniaServerProcessTest, AlderFoundsAGuildCorwinJoinsAndHearsItsChat) {
    Start({"--idle-exit", "60"});
    testkit::LoginTestClient master;
    testkit::LoginTestClient member;
    std::string error;
    ASSERT_TRUE(master.EnterMap(m_port, demo_server::kDemoAccountName, demo_server::kDemoPassword, 0, error))
        << error;
    master.SendMapLoaded();
    ASSERT_TRUE(member.EnterMap(m_port, demo_server::kGuestAccountName, demo_server::kGuestPassword, 0, error))
        << error;
    member.SendMapLoaded();

    // Account 2000001 and the name "Oakhold" in a 24-byte field.
    Bytes found = {0x65, 0x01, 0x81, 0x84, 0x1E, 0x00};
    const std::string name = "Oakhold";
    for (size_t at = 0; at < 24; ++at) found.push_back(at < name.size() ? static_cast<uint8_t>(name[at]) : 0);
    master.Send(found);
    EXPECT_EQ(master.WaitFor(0x0167), (Bytes{0x67, 0x01, 0}));
    const std::optional<Bytes> own = master.WaitFor(0x016C);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->at(14), 1);  // the master

    Bytes invite = {0x16, 0x09};
    const std::string invited = "Corwin";
    for (size_t at = 0; at < 24; ++at)
        invite.push_back(at < invited.size() ? static_cast<uint8_t>(invited[at]) : 0);
    master.Send(invite);
    const std::optional<Bytes> invitation = member.WaitFor(0x016A);
    ASSERT_TRUE(invitation);
    ASSERT_EQ(invitation->size(), 30u);
    Bytes accept = {0x6B, 0x01};
    accept.insert(accept.end(), invitation->begin() + 2, invitation->begin() + 6);
    accept.insert(accept.end(), {1, 0, 0, 0});
    member.Send(accept);
    EXPECT_EQ(master.WaitFor(0x0169), (Bytes{0x69, 0x01, 2}));
    EXPECT_TRUE(member.WaitFor(0x016C));

    const std::string line = "Alder : hello guild";
    Bytes chat = {0x7E, 0x01, static_cast<uint8_t>(4 + line.size() + 1), 0};
    chat.insert(chat.end(), line.begin(), line.end());
    chat.push_back(0);
    master.Send(chat);
    const std::optional<Bytes> heard = member.WaitFor(0x017F);
    ASSERT_TRUE(heard);
    EXPECT_EQ(std::string(heard->begin() + 4, heard->end() - 1), line);
    EXPECT_TRUE(LogShows("Alder founds the guild \"Oakhold\""));
    EXPECT_TRUE(LogShows("Corwin joins the guild \"Oakhold\""));
}

// A burst of small packets from one client does not hold up the others: a
// second client logs in within a second while the burst goes on, and the
// whole burst is handled after all.
TEST_F(MorvaniaServerProcessTest, AnotherClientLogsInWithinASecondDuringABurst) {
    constexpr size_t kBurstBytes = 6 * 1024 * 1024;
    Start({"--idle-exit", "60"});
    KeepAliveBurst burst(m_port, kBurstBytes);
    ASSERT_TRUE(burst.WaitUntilSent(512 * 1024));

    const int64_t start = ServerTestNowMs();
    testkit::LoginTestClient player;
    std::string error;
    ASSERT_TRUE(player.EnterCharacterServer(m_port, demo_server::kDemoAccountName, demo_server::kDemoPassword,
                                            error))
        << error;
    EXPECT_LT(ServerTestNowMs() - start, 1000);
    EXPECT_EQ(player.Characters().size(), 2u);

    EXPECT_TRUE(burst.WaitUntilSent(kBurstBytes));
    EXPECT_TRUE(burst.WaitUntilAnswered());
    EXPECT_FALSE(m_child->WaitForExit(0));
}

// SIGTERM ends the server within a second while it still works through a
// burst: the bytes a client has sent wait in the server and its socket.
TEST_F(MorvaniaServerProcessTest, EndsWithinASecondOfSigtermDuringABurst) {
    constexpr size_t kBurstBytes = 8 * 1024 * 1024;
    Start({"--idle-exit", "60"});
    KeepAliveBurst burst(m_port, kBurstBytes);
    ASSERT_TRUE(burst.WaitUntilSent(kBurstBytes));
    kill(m_child->Pid(), SIGTERM);
    // The stop is logged within a second; the exit itself may take longer
    // on a loaded machine.
    const int64_t signalled = ServerTestNowMs();
    while (ReadServerFile(m_logFile).find("ending: SIGTERM") == std::string::npos &&
           ServerTestNowMs() - signalled < kServerPatienceMs)
        ServerTestSleep(kServerSliceMs);
    EXPECT_LT(ServerTestNowMs() - signalled, 1000);
    EXPECT_EQ(m_child->WaitForExit(kServerPatienceMs), 0);
}

// A player whose connection closes is logged as leaving, with the place.
TEST_F(MorvaniaServerProcessTest, LogsAPlayerWhoseConnectionCloses) {
    Start({"--idle-exit", "60"});
    int32_t x = 0;
    int32_t y = 0;
    {
        testkit::LoginTestClient player;
        std::string error;
        ASSERT_TRUE(player.EnterMap(m_port, demo_server::kGuestAccountName, demo_server::kGuestPassword, 0, error))
            << error;
        player.SendMapLoaded();
        x = player.EntryX();
        y = player.EntryY();
        ASSERT_TRUE(LogShows("player Corwin at "));
    }
    EXPECT_TRUE(LogShows("Corwin leaves the game at sample " + std::to_string(x) + "," + std::to_string(y) +
                         " \\(connection closed\\)"));
}

// The monsters --crowd adds are fought like the world's own: a bolt at the
// one crowd monster (it stands on the spawn point) hurts it.
TEST_F(MorvaniaServerProcessTest, ACrowdMonsterCanBeFought) {
    Start({"--idle-exit", "60", "--crowd", "1"});
    testkit::LoginTestClient player;
    std::string error;
    ASSERT_TRUE(player.EnterMap(m_port, demo_server::kDemoAccountName, demo_server::kDemoPassword, 0, error))
        << error;
    player.SendMapLoaded();
    // 0x0438: the bolt (skill 19) at level 1 on the first crowd monster, 130001.
    player.Send({0x38, 0x04, 1, 0, 19, 0, 0xD1, 0xFB, 0x01, 0x00});
    ASSERT_TRUE(player.WaitFor(0x01DE));
    EXPECT_TRUE(LogShows("Alder hits Slime 130001 for [0-9]+, [0-9]+ HP left"));
}

TEST_F(MorvaniaServerProcessTest, EndsAfterItsIdleTime) {
    Start({"--idle-exit", "1"});
    EXPECT_EQ(m_child->WaitForExit(kServerPatienceMs), 0);
    EXPECT_TRUE(LogShows("ending: no packet for 1 s"));
}

TEST_F(MorvaniaServerProcessTest, EndsWhenItsParentIsGone) {
    ServerChild parent({"/bin/sleep", "60"});
    ASSERT_GT(parent.Pid(), 0);
    Start({"--parent", std::to_string(parent.Pid())});
    ServerTestSleep(100);
    EXPECT_FALSE(m_child->WaitForExit(0));
    kill(parent.Pid(), SIGKILL);
    ASSERT_TRUE(parent.WaitForExit(kServerPatienceMs));
    EXPECT_EQ(m_child->WaitForExit(kServerPatienceMs), 0);
    EXPECT_TRUE(LogShows("ending: parent process [0-9]+ is gone"));
}

// A second server on the ports of a running one ends with 1 and leaves the
// running server's log as it was.
TEST_F(MorvaniaServerProcessTest, ASecondServerOnTakenPortsKeepsTheFirstOnesLog) {
    Start({"--idle-exit", "60"});
    ASSERT_TRUE(LogShows("listening on 127.0.0.1"));
    const std::string logBefore = ReadServerFile(m_logFile);
    ServerChild second(
        {MORVANIA_SERVER_PROGRAM, "--account-port", std::to_string(m_port), "--log", m_logFile});
    ASSERT_GT(second.Pid(), 0);
    EXPECT_EQ(second.WaitForExit(kServerPatienceMs), 1);
    EXPECT_EQ(ReadServerFile(m_logFile), logBefore);
    EXPECT_FALSE(m_child->WaitForExit(0));
}

// The default port is the one the sample folder's client-info file names,
// so that the sample client finds the server without settings.
TEST(MorvaniaServerDefaultPortTest, IsTheSampleClientInfoPort) {
    const std::string info =
        ReadServerFile(testkit::SourcePath("tools/sample-client/data/vclientinfo.xml").string());
    std::smatch port;
    ASSERT_TRUE(std::regex_search(info, port, std::regex("<port>([0-9]+)</port>")));
    testkit::TempFolder folder;
    const std::string output = folder.File("help");
    ServerChild help({MORVANIA_SERVER_PROGRAM, "--help"}, output);
    EXPECT_EQ(help.WaitForExit(kServerPatienceMs), 0);
    const std::string text = ReadServerFile(output);
    EXPECT_NE(text.find("(default " + port[1].str() + ","), std::string::npos) << text;
}

}  // namespace

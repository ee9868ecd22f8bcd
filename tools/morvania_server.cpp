// morvania-server: the account, character and map servers of the sample
// client folder's small world, on 127.0.0.1.
//
//   morvania-server [--port-file FILE | --account-port N] [--log FILE]
//                   [--idle-exit SECONDS] [--parent PID] [--crowd N] [--crowd-kind KIND]
//
// It ends on SIGINT or SIGTERM, after --idle-exit seconds without a packet,
// or when the --parent process is gone, with exit code 0. Exit code 1: it
// could not listen or write its files; 2: a bad command line.

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostFiles.h"
#include "sample_data/SampleItems.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoAchievementGame.h"
#include "server/DemoAttendanceGame.h"
#include "server/DemoCashShopGame.h"
#include "server/DemoBankGame.h"
#include "server/DemoStylistGame.h"
#include "server/DemoBotCheckGame.h"
#include "server/DemoCaptchaGame.h"
#include "server/DemoChatRelay.h"
#include "server/DemoCombatGame.h"
#include "server/DemoGuildGame.h"
#include "server/DemoItemGame.h"
#include "server/DemoMailGame.h"
#include "server/DemoMapMoveGame.h"
#include "server/DemoNpcGame.h"
#include "server/DemoPartyBoardGame.h"
#include "server/DemoPartyBookingGame.h"
#include "server/DemoPartyGame.h"
#include "server/DemoPetGame.h"
#include "server/DemoPlayerGame.h"
#include "server/DemoPlayerSightings.h"
#include "server/DemoQuestGame.h"
#include "server/DemoEntryQueueGame.h"
#include "server/DemoRouletteGame.h"
#include "server/DemoServiceGame.h"
#include "server/DemoShopGame.h"
#include "server/DemoStorageGame.h"
#include "server/DemoStoreSearchGame.h"
#include "server/DemoTradeGame.h"
#include "server/DemoVendingGame.h"
#include "server/DemoWebService.h"
#include "server/DemoWorld.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "support/LoginTestServer.h"
#include "support/SourceTree.h"

namespace {

// The longest the loop waits for the sockets between two rounds, so that
// the world moves on and the stop conditions are checked.
constexpr int kPollSliceMs = 10;

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) { g_stopSignal = signal; }

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool ProcessGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// Writes the port atomically, so that a reader never sees a half-written
// file.
bool WritePortFile(const std::string& path, uint16_t port, std::string& error) {
    constexpr unsigned kPortFileMode = 0644;
    const std::string text = std::to_string(port) + "\n";
    return platform::WriteHostFileAtomically(path, text.data(), text.size(), kPortFileMode, error);
}

class Clock {
public:
    uint32_t NowMs() const {
        const auto elapsed = std::chrono::steady_clock::now() - m_start;
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Serves until a stop condition; returns the reason.
// `advance` moves the games on to the time given, after the requests.
std::string Serve(testkit::LoginTestServer& server, const std::function<void(uint32_t nowMs)>& advance,
                  const demo_server::ServerOptions& options, uint32_t& lastPacketMs, const Clock& clock) {
    for (;;) {
        if (g_stopSignal != 0) return g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM";
        if (options.parentPid && ProcessGone(*options.parentPid))
            return "parent process " + std::to_string(*options.parentPid) + " is gone";
        const uint32_t now = clock.NowMs();
        if (options.idleExitSeconds && now - lastPacketMs >= *options.idleExitSeconds * 1000)
            return "no packet for " + std::to_string(*options.idleExitSeconds) + " s";
        server.SetServerTick(now);
        server.Poll();
        server.AdvanceWorld(now);
        advance(now);
        server.WaitForActivity(kPollSliceMs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    demo_server::ServerOptions options;
    std::string error;
    if (!demo_server::ParseServerOptions(argc - 1, argv + 1, options, error)) {
        std::fprintf(stderr, "morvania-server: %s\n\n%s", error.c_str(), demo_server::ServerUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(demo_server::ServerUsage().c_str(), stdout);
        return 0;
    }

    // The ports are taken before the log is opened: a second server on the
    // same ports fails without emptying the log of the one that runs.
    testkit::LoginTestServer server(testkit::SourcePath("src/net/packet_lengths.tsv"), options.ListenPort());
    if (!server.Ready()) {
        std::fprintf(stderr, "morvania-server: %s\n", server.Error().c_str());
        return 1;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> logFile(nullptr, std::fclose);
    if (!options.logFile.empty()) {
        logFile.reset(std::fopen(options.logFile.c_str(), "w"));
        if (!logFile) {
            std::fprintf(stderr, "morvania-server: cannot write %s: %s\n", options.logFile.c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    demo_server::ServerLog log(logFile ? logFile.get() : stdout);
    InstallStopSignals();
    demo_server::PopulateDemoWorld(server);
    // The crowd is fought like the world's own monsters.
    std::vector<demo_server::DemoMonster> monsters = demo_server::DemoMonsters();
    const std::vector<demo_server::DemoMonster> crowd =
        demo_server::AddCrowd(server, options.crowd, *demo_server::FindCrowdKind(options.crowdKind));
    monsters.insert(monsters.end(), crowd.begin(), crowd.end());
    server.SetKeepReceived(false);
    const Clock clock;
    demo_server::DemoPlayerGame game([&clock] { return clock.NowMs(); });
    game.SetLog([&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&game);
    demo_server::DemoChatRelay chat(server, [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&chat);
    demo_server::DemoItemGame items(server, game, [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&items);
    demo_server::DemoCombatGame combat(server, game, items, monsters,
                                       [&clock] { return clock.NowMs(); },
                                       [&log](const std::string& line) { log.Line(line); });
    game.SetSkillHitHandler([&combat](uint32_t caster, uint32_t target, int32_t damage) {
        combat.HitWithSkill(caster, target, damage);
    });
    server.AddMapGame(&combat);
    // The storage keeper and the refiner.
    demo_server::DemoStorageGame storage(server, items, [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&storage);
    demo_server::DemoNpcGame talk(server, demo_server::DemoTalkingNpcs(),
                                  [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&talk);
    demo_server::DemoShopGame shops(server, game, items, demo_server::DemoShopNpcs(),
                                    [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&shops);
    // The map-move service on the meadow.
    demo_server::DemoMapMoveGame mapMoves(server, demo_server::DemoMapMoverOfTheMeadow(),
                                          [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&mapMoves);
    demo_server::DemoTradeGame trades(server, game, items, [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&trades);
    demo_server::DemoPlayerSightings sightings(server);
    server.AddMapGame(&sightings);
    // Player vending from the demo characters' carts; its signs follow the
    // players' sightings.
    const auto unixTime = [] { return static_cast<uint32_t>(std::time(nullptr)); };
    demo_server::DemoVendingGame vending(server, game, items, unixTime,
                                         [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&vending);
    game.SetShopSkillHandler([&vending](uint32_t caster, int16_t shopSize, const auto& reply) {
        return vending.SetUpShop(caster, shopSize, reply);
    });
    // The store search over the open shops ("!storesearch" opens it) and the
    // party bookings.
    demo_server::DemoStoreSearchGame storeSearch(server, vending,
                                                 [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&storeSearch);
    demo_server::DemoPartyBookingGame bookings(server, unixTime,
                                               [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&bookings);
    // Parties between the players; members hear each other's HP and cells.
    demo_server::DemoPartyGame parties(server, game, [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&parties);
    // Applications from the party board, which the party leader answers.
    demo_server::DemoPartyBoardGame partyBoard(server, parties, [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&partyBoard);
    // Alder's pet: its egg and the incubator that hatches it.
    demo_server::DemoPetGame pets(server, items, {{sample_world::kDemoCharacters[0].name, sample_world::kSlimeEggId}},
                                  [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&pets);
    // Guilds: Alder founds one, invites Corwin, and the members chat.
    demo_server::DemoGuildGame guilds(server, unixTime, [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&guilds);
    // The bot check: "!botcheck" on the map asks one.
    demo_server::DemoBotCheckGame botChecks(server, demo_server::DemoBotChecks(),
                                            [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&botChecks);
    // Captcha registration: "!captcha" opens its window, "!botreport" the bot report.
    demo_server::DemoCaptchaGame captchas(server, [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&captchas);
    // The post office: mail between the characters while the server runs.
    demo_server::DemoMailGame mail(server, game, items, [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&mail);
    // The roulette board: the roulette icon opens it, coins buy spins.
    demo_server::DemoRouletteGame roulette(server, items, demo_server::DemoRouletteBoard(),
                                           [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&roulette);
    // The battle queues: a duel is called in when two players applied.
    demo_server::DemoEntryQueueGame entryQueue(server, demo_server::DemoBattleQueues(),
                                               [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&entryQueue);
    // The hunter's slime hunt: kills count for the quest.
    demo_server::DemoQuestGame quests(server, items, demo_server::DemoHuntQuests(),
                                      [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&quests);
    // The banker: a balance per account.
    demo_server::DemoBankGame bank(server, game, demo_server::DemoBankers(),
                                   [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&bank);
    // The stylists: the dressing room, and the styling shop that sells looks.
    demo_server::DemoStylistGame stylist(server, game, demo_server::DemoStylists(),
                                         [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&stylist);
    // The mileage badge, the account-limited tool and "!camera".
    demo_server::DemoServiceGame services(server, demo_server::DemoCafeMileage(),
                                          demo_server::DemoServiceChatAnswers(), [&clock] { return clock.NowMs(); },
                                          [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&services);
    // The first hunt of the day and the attendance event.
    demo_server::DemoAchievementGame achievements(server, items, demo_server::DemoAchievements(), unixTime,
                                                  [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&achievements);
    demo_server::DemoAttendanceGame attendance(server, items, demo_server::DemoAttendanceRewards(), unixTime,
                                               [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&attendance);
    // The cash shop (a balance per account) and the lapine box.
    demo_server::DemoCashShopGame cashShop(
        server, items, {sample_world::kCashShopGoods.begin(), sample_world::kCashShopGoods.end()},
        {sample_world::kStartingCash, sample_world::kStartingFreeCash}, [&log](const std::string& line) { log.Line(line); });
    server.AddMapGame(&cashShop);
    combat.AddKillListener([&quests, &achievements](uint32_t accountId, const demo_server::DemoMonster& monster) {
        quests.OnMonsterKilled(accountId, monster.kind->job);
        achievements.OnMonsterKilled(accountId);
    });
    const auto advance = [&](uint32_t now) {
        chat.Tick(now);
        combat.Tick();
        trades.Tick();
        sightings.Tick(now);
        vending.Tick();
        parties.Tick();
        guilds.Tick();
        bookings.Tick();
    };
    // The party board, linked user data, guild emblems and saved shops.
    demo_server::DemoWebService web(
        [&server](uint32_t accountId, const std::string& token) {
            return demo_server::IsDemoWebToken(server, accountId, token);
        },
        [&log](const std::string& line) { log.Line(line); });
    if (web.Start(options.WebPort(), error)) {
        log.Line("web services on http://127.0.0.1:" + std::to_string(web.Port()));
    } else {
        log.Line("no web services: " + error);
    }
    uint32_t lastPacketMs = 0;
    server.SetEventHandler([&](const testkit::LoginTestServer::Event& event) {
        if (event.kind == testkit::LoginTestServer::EventKind::kPacketReceived) lastPacketMs = clock.NowMs();
        log.OnEvent(event);
    });
    log.Line("listening on 127.0.0.1: account server port " + std::to_string(server.AccountPort()) +
             ", character server port " + std::to_string(server.CharacterPort()) + ", map server port " +
             std::to_string(server.MapPort()));
    log.Line(std::string("demo account \"") + demo_server::kDemoAccountName + "\", map \"" +
             sample_world::kMapName + "\", " + std::to_string(server.WorldActors().size()) + " actors");
    log.Line("each packet kind is logged the first time it comes or goes; the counts follow at the end");
    if (!options.portFile.empty() && !WritePortFile(options.portFile, server.AccountPort(), error)) {
        log.Line("cannot start: " + error);
        std::fprintf(stderr, "morvania-server: %s\n", error.c_str());
        return 1;
    }

    const std::string reason = Serve(server, advance, options, lastPacketMs, clock);
    log.Line("ending: " + reason);
    log.WriteCounts();
    return 0;
}

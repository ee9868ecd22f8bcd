// Feeds damaged copies of valid inputs to every reader of untrusted data.
// Built with the sanitizers, a read or write out of bounds, a leak or
// undefined behaviour ends the run; the input that caused it is written to
// "fuzz-crash-<target>.bin" in the working folder first. An input that takes
// longer than the time limit (--timeout, seconds) is a hang: it is written to
// "fuzz-hang-<target>.bin" and the run ends with 1. A target that accepts
// none of its valid starting inputs is a finding as well (exit code 1): it
// would only ever be fed inputs that its reader refuses at the first check.
//
//   morvania_fuzz [--target NAME] [--runs N] [--seconds S] [--seed N] [--timeout S]
//   morvania_fuzz --target NAME --input FILE     replays one input
//   morvania_fuzz --list

// The clocks and durations come with <condition_variable>: <chrono> itself
// holds a literal that the game's execution character set cannot encode.
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"
#include "Mutator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

struct Options {
    std::string target;
    std::string input;
    long runs = 200;
    long seconds = 0;
    uint64_t seed = 1;
    long timeoutSeconds = 30;
    bool list = false;
};

// The input being fed, for the crash and hang reports.
const fuzz::Bytes* g_currentInput = nullptr;
const std::string* g_currentTarget = nullptr;

// Writes the current input to "<prefix><target>.bin".
void WriteCurrentInput(const char* prefix) {
    if (g_currentInput == nullptr || g_currentTarget == nullptr) return;
    const std::string name = prefix + *g_currentTarget + ".bin";
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(g_currentInput->data(), 1, g_currentInput->size(), file);
    std::fclose(file);
    std::fprintf(stderr, "input written to %s\n", name.c_str());
}

// Only sanitized builds install it as the death callback.
[[maybe_unused]] void WriteCrashInput() { WriteCurrentInput("fuzz-crash-"); }

// Watches the input being fed from a thread of its own: when one input runs
// longer than the limit, the input is written out as a hang and the process
// ends with 1 (the stuck reader cannot be stopped any other way).
class HangWatchdog {
public:
    explicit HangWatchdog(long limitSeconds) : m_limit(limitSeconds), m_thread([this] { Watch(); }) {}
    ~HangWatchdog() {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_quit = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;

    void InputStarted() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_started = std::chrono::steady_clock::now();
    }
    void InputDone() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_started.reset();
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_quit) {
            m_wake.wait_for(lock, std::chrono::milliseconds(100));
            if (m_started && std::chrono::steady_clock::now() - *m_started > m_limit) {
                std::fprintf(stderr, "%s: an input ran for more than %ld s: a hang\n",
                             g_currentTarget != nullptr ? g_currentTarget->c_str() : "?",
                             static_cast<long>(m_limit.count()));
                WriteCurrentInput("fuzz-hang-");
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    const std::chrono::seconds m_limit;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::optional<std::chrono::steady_clock::time_point> m_started;
    bool m_quit = false;
    std::thread m_thread;
};

HangWatchdog* g_watchdog = nullptr;

bool ParseNumber(const char* text, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0) return false;
    out = value;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long number = 0;
        if (arg == "--list") {
            options.list = true;
        } else if (arg == "--target" && hasValue) {
            options.target = argv[++i];
        } else if (arg == "--input" && hasValue) {
            options.input = argv[++i];
        } else if (arg == "--runs" && hasValue && ParseNumber(argv[++i], number)) {
            options.runs = number;
        } else if (arg == "--seconds" && hasValue && ParseNumber(argv[++i], number)) {
            options.seconds = number;
        } else if (arg == "--seed" && hasValue && ParseNumber(argv[++i], number)) {
            options.seed = static_cast<uint64_t>(number);
        } else if (arg == "--timeout" && hasValue && ParseNumber(argv[++i], number) && number > 0) {
            options.timeoutSeconds = number;
        } else {
            return false;
        }
    }
    return true;
}

// Feeds one input; true when the target's reader accepted it.
bool Feed(const fuzz::FuzzTarget& target, const fuzz::Bytes& input) {
    g_currentInput = &input;
    if (g_watchdog != nullptr) g_watchdog->InputStarted();
    const bool accepted = target.run(input);
    if (g_watchdog != nullptr) g_watchdog->InputDone();
    g_currentInput = nullptr;
    return accepted;
}

// The seeds first, then mutations of them until the run count or the time is
// used up. Returns the number of mutated inputs fed, or nothing when the
// target accepted none of its seeds.
std::optional<long> FuzzOne(const fuzz::FuzzTarget& target, const Options& options) {
    g_currentTarget = &target.name;
    const std::vector<fuzz::Bytes> seeds = target.seeds();
    size_t accepted = 0;
    for (const fuzz::Bytes& seed : seeds) {
        if (Feed(target, seed)) ++accepted;
    }
    if (accepted == 0) {
        std::fprintf(stderr, "%s: none of its %zu valid inputs is accepted\n", target.name.c_str(), seeds.size());
        return std::nullopt;
    }
    std::printf("%s: %zu of %zu valid inputs accepted\n", target.name.c_str(), accepted, seeds.size());

    fuzz::Mutator mutator(options.seed);
    const std::time_t start = std::time(nullptr);
    long fed = 0;
    for (long i = 0; options.seconds > 0 || i < options.runs; ++i) {
        if (options.seconds > 0 && std::time(nullptr) - start >= options.seconds) break;
        const fuzz::Bytes input = mutator.Mutate(seeds[static_cast<size_t>(i) % seeds.size()]);
        Feed(target, input);
        ++fed;
    }
    return fed;
}

bool ReadFile(const std::string& path, fuzz::Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: morvania_fuzz [--target NAME] [--runs N] [--seconds S] [--seed N] [--timeout S]\n"
                     "       morvania_fuzz --target NAME --input FILE\n"
                     "       morvania_fuzz --list\n");
        return 2;
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteCrashInput);
#endif

    fuzz::FuzzEnvironment environment;
    HangWatchdog watchdog(options.timeoutSeconds);
    g_watchdog = &watchdog;
    const std::vector<fuzz::FuzzTarget> targets = fuzz::AllFuzzTargets();
    bool found = options.target.empty();
    int findings = 0;
    for (const fuzz::FuzzTarget& target : targets) {
        if (options.list) {
            std::printf("%s\n", target.name.c_str());
            continue;
        }
        if (!options.target.empty() && target.name != options.target) continue;
        found = true;
        if (!options.input.empty()) {
            fuzz::Bytes input;
            if (!ReadFile(options.input, input)) {
                std::fprintf(stderr, "cannot read %s\n", options.input.c_str());
                return 2;
            }
            g_currentTarget = &target.name;
            const bool accepted = Feed(target, input);
            std::printf("%s: input read without fault (%s)\n", target.name.c_str(),
                        accepted ? "accepted" : "refused");
            continue;
        }
        const std::optional<long> fed = FuzzOne(target, options);
        if (!fed) {
            ++findings;
            continue;
        }
        std::printf("%s: %ld damaged inputs read without fault\n", target.name.c_str(), *fed);
        std::fflush(stdout);
    }
    g_watchdog = nullptr;
    if (!found) {
        std::fprintf(stderr, "no target named %s (see --list)\n", options.target.c_str());
        return 2;
    }
    return findings == 0 ? 0 : 1;
}

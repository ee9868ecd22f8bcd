// Feeds damaged copies of valid inputs to every reader of untrusted data.
// Built with the sanitizers, a read or write out of bounds, a leak or
// undefined behaviour ends the run; the input that caused it is written to
// "fuzz-crash-<target>.bin" in the working folder first.
//
//   morvania_fuzz [--target NAME] [--runs N] [--seconds S] [--seed N]
//   morvania_fuzz --target NAME --input FILE     replays one input
//   morvania_fuzz --list

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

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
    bool list = false;
};

// The input being fed, for the crash report.
const fuzz::Bytes* g_currentInput = nullptr;
const std::string* g_currentTarget = nullptr;

void WriteCrashInput() {
    if (g_currentInput == nullptr || g_currentTarget == nullptr) return;
    const std::string name = "fuzz-crash-" + *g_currentTarget + ".bin";
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(g_currentInput->data(), 1, g_currentInput->size(), file);
    std::fclose(file);
    std::fprintf(stderr, "input written to %s\n", name.c_str());
}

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
        } else {
            return false;
        }
    }
    return true;
}

void Feed(const fuzz::FuzzTarget& target, const fuzz::Bytes& input) {
    g_currentInput = &input;
    target.run(input);
    g_currentInput = nullptr;
}

// The seeds first, then mutations of them until the run count or the time is used up.
long FuzzOne(const fuzz::FuzzTarget& target, const Options& options) {
    g_currentTarget = &target.name;
    const std::vector<fuzz::Bytes> seeds = target.seeds();
    for (const fuzz::Bytes& seed : seeds) Feed(target, seed);
    if (seeds.empty()) return 0;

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
                     "usage: morvania_fuzz [--target NAME] [--runs N] [--seconds S] [--seed N]\n"
                     "       morvania_fuzz --target NAME --input FILE\n"
                     "       morvania_fuzz --list\n");
        return 2;
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteCrashInput);
#endif

    fuzz::FuzzEnvironment environment;
    const std::vector<fuzz::FuzzTarget> targets = fuzz::AllFuzzTargets();
    bool found = options.target.empty();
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
            Feed(target, input);
            std::printf("%s: input read without fault\n", target.name.c_str());
            continue;
        }
        const long fed = FuzzOne(target, options);
        std::printf("%s: %ld damaged inputs read without fault\n", target.name.c_str(), fed);
        std::fflush(stdout);
    }
    if (!found) {
        std::fprintf(stderr, "no target named %s (see --list)\n", options.target.c_str());
        return 2;
    }
    return 0;
}

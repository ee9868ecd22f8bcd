#include "app/LaunchSettings.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kReplayWord = "Replay";
constexpr std::string_view kAutoLoginMark = "-t:";
constexpr std::string_view kAccountMark = "/account:";
constexpr std::string_view kPcWord = "pc";
// After the second blank of "-t:", one character and a blank come before the flavour.
constexpr size_t kFlavourSkip = 3;

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// At most size - 1 bytes of `text`, as a zero-terminated buffer of `size` bytes holds.
std::string Bounded(std::string_view text, size_t size) { return std::string(text.substr(0, size - 1)); }

bool HasLaunchToken(std::string_view commandLine) {
    return std::any_of(std::begin(kLaunchTokens), std::end(kLaunchTokens),
                       [&](const char* token) { return Contains(commandLine, token); });
}

// The QM launchers mark their runs with a word of their own: a QM test run
// with the test-server token, an in-house run without.
void ReadQmFlavour(std::string_view commandLine, LaunchSettings& settings) {
    if (!Contains(commandLine, kQmFlavourWord)) return;
    const bool testServer = Contains(commandLine, kTestServerLaunchToken);
    settings.flavour = Bounded(testServer ? "QmVantor" : "Dev", kFlavourSize);
}

// "-t:TOKEN ACCOUNT x FLAVOUR": the token runs to the first blank, the account
// name to the second, and the flavour starts three characters after that.
// A shorter argument gives what it holds: without a second blank the account
// runs to the end and the flavour stays as it was.
void ReadAutoLogin(std::string_view commandLine, LaunchSettings& settings) {
    const size_t mark = commandLine.find(kAutoLoginMark);
    if (mark == std::string_view::npos || settings.replayMode) {
        settings.autoLogin = false;
        settings.autoLoginToken.clear();
        settings.autoLoginAccount.clear();
        return;
    }
    settings.autoLogin = true;
    const std::string_view rest = commandLine.substr(mark + kAutoLoginMark.size());
    const size_t firstBlank = rest.find(' ');
    settings.autoLoginToken = Bounded(rest.substr(0, firstBlank), kAutoLoginTokenSize);
    if (firstBlank == std::string_view::npos) return;
    const std::string_view afterToken = rest.substr(firstBlank + 1);
    const size_t secondBlank = afterToken.find(' ');
    settings.autoLoginAccount = Bounded(afterToken.substr(0, secondBlank), kAutoLoginAccountSize);
    if (secondBlank == std::string_view::npos || secondBlank + kFlavourSkip > afterToken.size()) return;
    settings.flavour = Bounded(afterToken.substr(secondBlank + kFlavourSkip), kFlavourSize);
}

// "/account:NAME" names another client-info file; the name ends at a tab, a
// blank or the end. An empty name, or one longer than the name buffer holds,
// is refused: the default file is read.
void ReadClientInfoFile(std::string_view commandLine, LaunchSettings& settings) {
    const size_t mark = commandLine.find(kAccountMark);
    if (mark == std::string_view::npos) return;
    const std::string_view rest = commandLine.substr(mark + kAccountMark.size());
    const std::string_view name = rest.substr(0, rest.find_first_of(" \t"));
    if (name.empty() || name.size() > kMaxClientInfoFileName) return;
    settings.clientInfoFile = std::string(name);
    settings.ownClientInfoFile = true;
}

// With ".mrf" on the command line, the replay file is the text after the
// first blank that follows "Replay".
void ReadReplayFileName(std::string_view commandLine, LaunchSettings& settings) {
    if (!settings.replayMode || !Contains(commandLine, ".mrf")) return;
    const size_t blank = commandLine.find(' ', commandLine.find(kReplayWord));
    if (blank == std::string_view::npos) return;
    settings.replayFileName = std::string(commandLine.substr(blank + 1));
}

}  // namespace

LaunchSettings& GetLaunchSettings() {
    static LaunchSettings settings;
    return settings;
}

LaunchSettings ParseLaunchCommandLine(std::string_view commandLine) {
    LaunchSettings settings;
    settings.replayMode = Contains(commandLine, kReplayWord);
    ReadQmFlavour(commandLine, settings);
    ReadAutoLogin(commandLine, settings);
    settings.hasLaunchToken = HasLaunchToken(commandLine);
    if (!settings.hasLaunchToken) return settings;
    settings.pcFlag = Contains(commandLine, kPcWord);
    ReadClientInfoFile(commandLine, settings);
    ReadReplayFileName(commandLine, settings);
    return settings;
}

TokenSpan FindLoginTokenSpan(std::string_view argument) {
    const size_t mark = argument.find(kAutoLoginMark);
    if (mark == std::string_view::npos) return {};
    const size_t start = mark + kAutoLoginMark.size();
    const size_t end = std::min(argument.find(' ', start), argument.size());
    return {start, end - start};
}

void ClearLoginTokenArgument(char* const* arguments, size_t count) {
    for (size_t index = 0; index < count; ++index) {
        char* argument = arguments[index];
        if (argument == nullptr) continue;
        const std::string_view text(argument);
        if (text.find(kAutoLoginMark) == std::string_view::npos) continue;
        const TokenSpan span = FindLoginTokenSpan(text);
        std::memset(argument + span.offset, 0, span.length);
        return;
    }
}

int32_t ChooseLoginFirstSubState(int32_t serviceType, int32_t serverType) {
    constexpr int32_t kPrimary = 0;
    constexpr int32_t kPk = 5;
    switch (serviceType) {
        case 0:
            return 0;
        case 4:
        case 8:
        case 9:
        case 12:
            return 1;
        case 6:
            if (serverType == kPrimary) return 1;
            return serverType == kPk ? 2 : 0;
        case 2:
        case 3:
        case 19:
            return 2;
        default:
            return serverType == kPrimary || serverType == kPk ? 2 : 0;
    }
}

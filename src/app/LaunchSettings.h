#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The values the launcher hands the client on its command line, read once at
// start-up and then read by the login mode, the connection and the
// configuration.

// The sizes of the fixed text buffers the login requests are built from.
inline constexpr size_t kAutoLoginTokenSize = 500;
inline constexpr size_t kAutoLoginAccountSize = 24;
inline constexpr size_t kFlavourSize = 24;
// The most bytes of a client-info file name given with "/account:".
inline constexpr size_t kMaxClientInfoFileName = 63;

inline constexpr char kDefaultClientInfoFile[] = "vclientinfo.xml";

// The launch tokens: one of them must be on the command line, or the client
// was not started by a launcher. They gate the start and select nothing else.
inline constexpr const char* kLaunchTokens[] = {"1mor1", "2tst2", "3loc3", "4gld4", "5pk5", "6ev6"};
// The launch token of the test-server launcher.
inline constexpr char kTestServerLaunchToken[] = "2tst2";
// The word of the in-house QM launchers.
inline constexpr char kQmFlavourWord[] = "9qm9";

struct LaunchSettings {
    // The command line contains "Replay".
    bool replayMode = false;
    // "-t:" was given outside replay mode.
    bool autoLogin = false;
    // The first word after "-t:" (at most kAutoLoginTokenSize - 1 bytes).
    std::string autoLoginToken;
    // The second word after "-t:" (at most kAutoLoginAccountSize - 1 bytes).
    std::string autoLoginAccount;
    // "QmVantor", "Dev", the rest of the "-t:" argument, or empty.
    std::string flavour;
    // The command line contains "pc" anywhere.
    bool pcFlag = false;
    // One of kLaunchTokens is on the command line.
    bool hasLaunchToken = false;
    // The client-info file, and whether "/account:" named it.
    std::string clientInfoFile = kDefaultClientInfoFile;
    bool ownClientInfoFile = false;
    // The replay file named after "Replay" when the command line holds ".mrf".
    std::string replayFileName;
    // The login mode's first sub-state, chosen at start-up.
    int32_t loginFirstSubState = 0;
    // Set by the graphic settings window when it changed the display during
    // the run; the shut-down then opens the restart page.
    bool restartAfterGraphicsChange = false;
};

// The process-wide launch settings.
LaunchSettings& GetLaunchSettings();

// Reads the command line by the launcher's grammar into fresh settings. The
// launch token is only looked for; without one nothing else is read.
LaunchSettings ParseLaunchCommandLine(std::string_view commandLine);

// Where the auto-login token lies inside one argument string: the bytes after
// "-t:" up to the first blank or the end of the argument. Empty (length 0)
// when the argument holds no "-t:".
struct TokenSpan {
    size_t offset = 0;
    size_t length = 0;
};
TokenSpan FindLoginTokenSpan(std::string_view argument);

// Overwrites the auto-login token in the process's own argument strings with
// zero bytes, so that other local users cannot read it from the process list.
// Only the first argument that holds "-t:" is touched.
void ClearLoginTokenArgument(char* const* arguments, size_t count);

// The login mode's first sub-state by service type and server type.
int32_t ChooseLoginFirstSubState(int32_t serviceType, int32_t serverType);

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// One reader of untrusted input: valid example inputs to start from, and the
// call that feeds it one input and answers whether the reader accepted it
// (loaded it, or took at least one record from it). A target must take any
// bytes: it may fail, report or refuse, but never read or write out of
// bounds, leak, hang or abort. At least one of its seeds must be accepted.
struct FuzzTarget {
    std::string name;
    std::function<std::vector<Bytes>()> seeds;
    std::function<bool(const Bytes&)> run;
};

// The file system root every target writes its input into: a client folder
// whose "data" folder the readers search. Installed by the driver for the
// whole run, with a manual clock and message boxes that only count.
std::string ClientFolder();
// Writes `bytes` to "data/<name>" below the client folder (folders made as
// needed); the name uses '/' separators.
void WriteDataFile(const std::string& name, const Bytes& bytes);
// The number of message boxes shown so far in the run.
long MessageBoxCount();
// Writes `bytes` to "<name>" below the client folder itself.
void WriteClientFile(const std::string& name, const Bytes& bytes);
// The bytes of a string (the test kit's writers give their files as strings).
Bytes TextBytes(const std::string& text);

// The targets, by group; each group lives in fuzz/targets/.
std::vector<FuzzTarget> SpriteTargets();
std::vector<FuzzTarget> ImageAndSoundTargets();
std::vector<FuzzTarget> WorldAndModelTargets();
std::vector<FuzzTarget> ArchiveAndTextTargets();
std::vector<FuzzTarget> ClientStateTargets();
std::vector<FuzzTarget> ScriptTargets();
std::vector<FuzzTarget> InterfaceTargets();
std::vector<FuzzTarget> ConnectionTargets();
std::vector<FuzzTarget> ReplayTargets();
std::vector<FuzzTarget> QuestDataTargets();
std::vector<FuzzTarget> ItemDataTargets();
std::vector<FuzzTarget> WorldDataTargets();
std::vector<FuzzTarget> GuildDataTargets();
std::vector<FuzzTarget> LoginPacketTargets();
std::vector<FuzzTarget> DispatchTargets();
std::vector<FuzzTarget> WebAnswerTargets();
std::vector<FuzzTarget> ServiceWindowTargets();
std::vector<FuzzTarget> BrowserMessageTargets();

// Every target, in a fixed order.
std::vector<FuzzTarget> AllFuzzTargets();

}  // namespace fuzz

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/CMode.h"

namespace testkit {
class FakeSocketFactory;
class ManualClock;
}  // namespace testkit

// The account id of the player the sample client enters the map as.
inline constexpr uint32_t kSampleClientAccountId = 2000001;

// Runs the client as a player starts it, for the benches that measure a game
// mode on the sample map: WinMain on a sample client folder, with the manual
// clock, the recording render device (which keeps no trace), the real font
// rasterizer and a fake server connection. Its login mode enters the sample
// map at once, as the map server's acceptance does; the game mode is the
// bench's own, made by `makeGameMode`, which runs its benchmarks in its
// frames and quits. Answers WinMain's exit code.
int RunSampleClient(const std::filesystem::path& folder, testkit::ManualClock& clock,
                    testkit::FakeSocketFactory& sockets,
                    const std::function<std::unique_ptr<CMode>()>& makeGameMode);

// Writes the sample client folder into `folder`; prints why and answers
// false when it cannot.
bool WriteSampleClientFolder(const std::filesystem::path& folder);

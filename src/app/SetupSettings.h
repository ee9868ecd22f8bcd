#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/CSoundMgr.h"

// The hardware and sound settings kept under the product's registry key
// (HKEY_LOCAL_MACHINE), and the start-up chores that prepare the
// installation: the AI script folder swap and the check for launcher updates.

// The key whose existence shows that the settings were set up.
inline constexpr char kSetupProgramKey[] = "Software\\Kestrel Soft\\ZezovAdore";
inline constexpr size_t kDeviceNameSize = 40;
inline constexpr size_t kProviderNameSize = 1024;
inline constexpr size_t kGuidSize = 16;

struct SetupSettings {
    int32_t isVoodoo = 0;                         // "ISVOODOO": the 3D layer's card flag
    int32_t showTipsAtStartup = 1;                // "SHOWTIPSATSTARTUP": 0 or 1
    int32_t trilinearFilter = 0;                  // "TRILINEARFILTER"
    std::string deviceName;                       // "DEVICENAME": fewer than kDeviceNameSize bytes
    std::array<uint8_t, kGuidSize> guidDevice{};  // "GUIDDEVICE"
    std::array<uint8_t, kGuidSize> guidDriver{};  // "GUIDDRIVER"
    SoundSetup sound;                             // "SOUNDMODE" ... "NUMSAMPLETYPE"
    std::string providerName;                     // "PROVIDERNAME": fewer than kProviderNameSize bytes
};

SetupSettings& GetSetupSettings();
// Puts the defaults back and forgets which updates were reported (tests).
void ResetSetupSettings();

// 0 when the setup key or the product key is missing; otherwise reads the
// values (missing ones keep their defaults), copies "TRILINEARFILTER" into
// the client options and answers 1.
int ReadSetupSettings();

// Creates the setup key and the product key when missing and writes the
// default of every setup value that is missing (sound on, no special card,
// tips shown), so that ReadSetupSettings finds them. Existing values stay.
// True when both keys exist afterwards.
bool SeedSetupSettings();

// Makes `value` (0 or 1) the start-up tips option and writes it as
// "SHOWTIPSATSTARTUP" under the product key, which is created when missing.
// False when the value could not be written (the option keeps the value).
bool WriteShowTipsAtStartup(int32_t value);

// Moves "AI_patch" into place of "AI", keeping the old scripts in
// "AI_backup" (a previous backup is deleted for good). Only when both "AI"
// and "AI_patch" are real folders; when any of the three names is a symbolic
// link nothing is touched. True when the swap was made.
bool ApplyAiPatch();

// Launcher updates are the package manager's work: nothing in "PatchClient"
// is moved or run. Pending "*.mvup" files are reported once on the error
// output. Always false (nothing was moved).
bool ApplyLauncherPatchFiles();

// The start-up update step: the AI swap, then the report of pending launcher
// updates (the patch files, or the launcher-update file `launcherUpdateFile`
// of the launcher `launcherFile`). No program is replaced or started, so the
// answer is always false: the start goes on.
bool ApplyPendingUpdates(std::string_view launcherFile, std::string_view launcherUpdateFile);

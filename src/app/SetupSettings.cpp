/*
 * Loads the setup program's stored choices into one process-wide settings object, seeds and
 * updates them in the settings store, and deals with updates left in the client folder. Reads go
 * through small helpers that leave their target untouched when a value is absent or too large, so
 * the defaults set just before the read survive. Seeding creates the two keys that reading
 * requires, so it has to come first on a store without them. Of the pending updates, only the AI
 * folder swap is carried out; launcher updates are merely reported on stderr, once until the
 * settings are reset.
 */
#include "app/SetupSettings.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/ClientOptions.h"
#include "app/ClientInfoConfig.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

namespace {

using platform::RegistryRoot;

constexpr char kAiFolder[] = "AI";
constexpr char kAiPatchFolder[] = "AI_patch";
constexpr char kAiBackupFolder[] = "AI_backup";
constexpr char kLauncherPatchPattern[] = "PatchClient\\*.mvup";

// The raw bytes of a value when they fit in `capacity` bytes, as a registry
// read into a buffer of that size succeeds.
std::optional<std::vector<uint8_t>> ReadFitting(std::string_view name, size_t capacity) {
    const std::optional<platform::RegistryValue> value =
        platform::GetSettings().QueryValue(RegistryRoot::LocalMachine, kProductRegistryKey, name);
    // An oversized value counts as missing rather than being cut, so the caller's default stands.
    if (!value || value->data.size() > capacity) return std::nullopt;
    return value->data;
}

// A 4-byte value, little-endian; shorter data fills the low bytes.
void ReadInt(std::string_view name, int32_t& out) {
    const std::optional<std::vector<uint8_t>> data = ReadFitting(name, 4);
    if (!data) return;
    uint32_t value = 0;
    // Bytes 01 02 give 1 | 2 << 8 = 513. A value that exists with no data gives 0, which replaces
    // the default, unlike a missing value.
    for (size_t i = 0; i < data->size(); ++i) value |= static_cast<uint32_t>((*data)[i]) << (8 * i);
    out = static_cast<int32_t>(value);
}

// A text value up to its first zero, at most capacity - 1 bytes.
void ReadText(std::string_view name, size_t capacity, std::string& out) {
    const std::optional<std::vector<uint8_t>> data = ReadFitting(name, capacity);
    if (!data) return;
    const auto end = std::find(data->begin(), data->end(), uint8_t{0});
    // The cap matters only when the data fills the buffer without a zero: with capacity 4, "abcd"
    // becomes "abc", while "ab" followed by a zero stays "ab".
    const size_t length = std::min<size_t>(static_cast<size_t>(end - data->begin()), capacity - 1);
    out.assign(reinterpret_cast<const char*>(data->data()), length);
}

void ReadGuid(std::string_view name, std::array<uint8_t, kGuidSize>& out) {
    const std::optional<std::vector<uint8_t>> data = ReadFitting(name, kGuidSize);
    // Data shorter than a GUID overwrites only the leading bytes; the rest keep what `out` held.
    if (data) std::copy(data->begin(), data->end(), out.begin());
}

// Presence alone decides: an existing value is kept whatever its content or size, and counts as
// success.
bool WriteDwordIfMissing(std::string_view name, uint32_t value) {
    platform::SettingsStore& store = platform::GetSettings();
    if (store.QueryValue(RegistryRoot::LocalMachine, kProductRegistryKey, name)) return true;
    return platform::WriteDword(store, RegistryRoot::LocalMachine, kProductRegistryKey, name, value);
}

// Clears the backup name so that the rename in ApplyAiPatch can take it, whether a folder or a
// plain file stands there. True also when there was nothing to remove.
bool RemoveOldBackup() {
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.Exists(kAiBackupFolder)) return true;
    if (files.IsDirectory(kAiBackupFolder)) return files.RemoveDirectoryTree(kAiBackupFolder);
    return files.RemoveFile(kAiBackupFolder);
}

// `what` is the subject of the printed sentence, so it must read well before "is waiting".
void ReportPendingUpdate(const char* what) {
    std::fprintf(stderr,
                 "morvania: %s is waiting in the client folder; the client does not install or run "
                 "updates itself, please update the game through the system's package manager\n",
                 what);
}

// These keep repeated update checks from printing the same notice again. They are set only after a
// notice was printed, so an update that appears later is still reported.
bool g_patchFilesReported = false;
bool g_launcherUpdateReported = false;

}  // namespace

SetupSettings& GetSetupSettings() {
    static SetupSettings settings;
    return settings;
}

// Clearing the flags as well lets a still pending update be reported again.
void ResetSetupSettings() {
    GetSetupSettings() = SetupSettings{};
    g_patchFilesReported = false;
    g_launcherUpdateReported = false;
}

// Answers 1 after a read and 0 when either key is missing; in that case the settings and the
// client options stay as they were.
int ReadSetupSettings() {
    const platform::SettingsStore& store = platform::GetSettings();
    if (!store.KeyExists(RegistryRoot::LocalMachine, kSetupProgramKey)) return 0;
    if (!store.KeyExists(RegistryRoot::LocalMachine, kProductRegistryKey)) return 0;

    SetupSettings& settings = GetSetupSettings();
    // Starting from defaults keeps values of an earlier read from showing through where the store
    // now has none.
    settings = SetupSettings{};
    ReadInt("ISVOODOO", settings.isVoodoo);
    ReadInt("SHOWTIPSATSTARTUP", settings.showTipsAtStartup);
    settings.showTipsAtStartup = settings.showTipsAtStartup != 0 ? 1 : 0;
    ReadInt("TRILINEARFILTER", settings.trilinearFilter);
    ReadText("DEVICENAME", kDeviceNameSize, settings.deviceName);
    ReadGuid("GUIDDEVICE", settings.guidDevice);
    ReadGuid("GUIDDRIVER", settings.guidDriver);
    // The filter choice has a second copy in the client options, which this read brings into line.
    GetClientOptions().trilinearFilter = settings.trilinearFilter;

    ReadInt("SOUNDMODE", settings.sound.soundMode);
    ReadInt("SPEAKERTYPE", settings.sound.speakerType);
    ReadInt("DIGITALRATETYPE", settings.sound.digitalRateType);
    ReadInt("DIGITALBITSTYPE", settings.sound.digitalBitsType);
    ReadInt("NUMSAMPLETYPE", settings.sound.numSampleType);
    ReadText("PROVIDERNAME", kProviderNameSize, settings.providerName);
    return 1;
}

// Can run on every start, since values already stored are not overwritten. False when a key cannot
// be created or at least one write fails.
bool SeedSetupSettings() {
    platform::SettingsStore& store = platform::GetSettings();
    if (!store.CreateKey(RegistryRoot::LocalMachine, kSetupProgramKey)) return false;
    if (!store.CreateKey(RegistryRoot::LocalMachine, kProductRegistryKey)) return false;
    const SoundSetup sound;
    bool written = WriteDwordIfMissing("ISVOODOO", 0);
    // The call stands before `&& written` on purpose: the other way round, one failed write would
    // short-circuit and skip all the values after it.
    written = WriteDwordIfMissing("SHOWTIPSATSTARTUP", 1) && written;
    written = WriteDwordIfMissing("TRILINEARFILTER", 0) && written;
    written = WriteDwordIfMissing("SOUNDMODE", CSoundMgr::kMode2D) && written;
    written = WriteDwordIfMissing("SPEAKERTYPE", static_cast<uint32_t>(sound.speakerType)) && written;
    written = WriteDwordIfMissing("DIGITALRATETYPE", static_cast<uint32_t>(sound.digitalRateType)) && written;
    written = WriteDwordIfMissing("DIGITALBITSTYPE", static_cast<uint32_t>(sound.digitalBitsType)) && written;
    written = WriteDwordIfMissing("NUMSAMPLETYPE", static_cast<uint32_t>(sound.numSampleType)) && written;
    return written;
}

// The value in memory changes first and stays changed even when the store refuses it and the
// answer is false. It is stored as given; ReadSetupSettings folds nonzero values to 1.
bool WriteShowTipsAtStartup(int32_t value) {
    GetSetupSettings().showTipsAtStartup = value;
    platform::SettingsStore& store = platform::GetSettings();
    if (!store.CreateKey(RegistryRoot::LocalMachine, kProductRegistryKey)) return false;
    return platform::WriteDword(store, RegistryRoot::LocalMachine, kProductRegistryKey, "SHOWTIPSATSTARTUP",
                                static_cast<uint32_t>(value));
}

// Swaps in the patch by renaming: AI becomes AI_backup, then AI_patch becomes AI. True only when
// both renames worked; false covers both "no patch waiting" and a failed step.
bool ApplyAiPatch() {
    platform::FileSystem& files = platform::GetFileSystem();
    // A link under one of the three names stops the swap before anything is removed or renamed.
    for (const char* name : {kAiFolder, kAiPatchFolder, kAiBackupFolder}) {
        if (files.IsSymbolicLink(name)) return false;
    }
    // Both folders must exist before the old backup is deleted, so a start without a patch leaves
    // that backup alone.
    if (!files.IsDirectory(kAiPatchFolder) || !files.IsDirectory(kAiFolder)) return false;
    if (!RemoveOldBackup()) return false;
    if (!files.Rename(kAiFolder, kAiBackupFolder)) return false;
    if (files.Rename(kAiPatchFolder, kAiFolder)) return true;
    // Without the patch in place the scripts in use go back where they were.
    files.Rename(kAiBackupFolder, kAiFolder);
    return false;
}

// Installs nothing and answers false in every case; its one effect is the notice.
bool ApplyLauncherPatchFiles() {
    if (g_patchFilesReported) return false;
    const std::vector<platform::DirectoryEntry> entries =
        platform::GetFileSystem().List(kLauncherPatchPattern);
    // A folder whose name happens to match the pattern does not count as an update.
    const bool anyFile =
        std::any_of(entries.begin(), entries.end(),
                    [](const platform::DirectoryEntry& entry) { return !entry.isDirectory; });
    if (anyFile) {
        ReportPendingUpdate("a launcher update (PatchClient\\*.mvup)");
        g_patchFilesReported = true;
    }
    return false;
}

// The AI swap's result is dropped, so false here does not mean that nothing changed on disk. The
// launcher names serve only for the lookup and the notice.
bool ApplyPendingUpdates(std::string_view launcherFile, std::string_view launcherUpdateFile) {
    ApplyAiPatch();
    ApplyLauncherPatchFiles();
    // The flag and the empty-name test come first, so the file system is asked only while a notice
    // could still be due.
    if (!g_launcherUpdateReported && !launcherUpdateFile.empty() &&
        platform::GetFileSystem().Exists(launcherUpdateFile)) {
        const std::string what =
            "an update of " + std::string(launcherFile) + " (" + std::string(launcherUpdateFile) + ")";
        ReportPendingUpdate(what.c_str());
        g_launcherUpdateReported = true;
    }
    return false;
}

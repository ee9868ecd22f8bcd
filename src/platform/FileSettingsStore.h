#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"

namespace platform {

// The settings file's place: $XDG_CONFIG_HOME/morvania/registry.txt, or
// $HOME/.config/morvania/registry.txt when XDG_CONFIG_HOME is unset, empty or
// not absolute. Each argument is the variable's value ("" when unset). Gives
// "" when neither yields an absolute path.
std::string SettingsFilePath(std::string_view xdgConfigHome, std::string_view home);

// What loading the settings file found.
struct SettingsLoadResult {
    enum class Status {
        Loaded,   // the file was read
        Missing,  // there was no file: the store starts empty
        Damaged,  // the file could not be read or parsed: see `error`
    };
    Status status = Status::Missing;
    // For Damaged: a sentence naming the file, the line and the fault, and
    // where the file went, ready to be shown to the user.
    std::string error;
    // For Damaged: where the file was moved; "" when it could not be moved.
    std::string movedTo;
};

// The settings store kept in a text file (format described in the .cpp).
// The constructor loads the file. Changes take effect at once in memory and
// are written by Flush, which rewrites the whole file atomically when anything
// changed since the last write; the destructor flushes too. A write that fails
// keeps the changes in memory and is tried again at the flush after the next
// change. A file larger than kMaxFileBytes is not read. A file that cannot be
// read or parsed is moved aside, never overwritten: when it cannot be moved,
// the store refuses every change for the rest of the run.
class FileSettingsStore final : public SettingsStore {
public:
    // Real settings files hold a few kilobytes.
    static constexpr uint64_t kMaxFileBytes = 8 * 1024 * 1024;

    explicit FileSettingsStore(std::string filePath);
    ~FileSettingsStore() override;

    FileSettingsStore(const FileSettingsStore&) = delete;
    FileSettingsStore& operator=(const FileSettingsStore&) = delete;

    const SettingsLoadResult& GetLoadResult() const { return m_loadResult; }
    const std::string& GetFilePath() const { return m_filePath; }
    // Why the last write failed ("" after a successful one).
    const std::string& GetLastSaveError() const { return m_lastSaveError; }
    // How many times the file was written (tests).
    int GetWriteCount() const { return m_writeCount; }

    // Test hook: runs after the new contents are written and synced to the
    // temp file, before it is renamed over the settings file.
    void SetBeforeRenameHook(std::function<void()> hook) { m_beforeRename = std::move(hook); }

    bool CreateKey(RegistryRoot root, std::string_view path) override;
    bool KeyExists(RegistryRoot root, std::string_view path) const override;
    bool DeleteKey(RegistryRoot root, std::string_view path) override;

    std::optional<RegistryValue> QueryValue(RegistryRoot root, std::string_view path,
                                            std::string_view name) const override;
    bool SetValue(RegistryRoot root, std::string_view path, std::string_view name,
                  const RegistryValue& value) override;
    bool DeleteValue(RegistryRoot root, std::string_view path, std::string_view name) override;

    std::vector<std::string> ListSubkeys(RegistryRoot root, std::string_view path) const override;
    std::vector<std::string> ListValues(RegistryRoot root, std::string_view path) const override;

    bool Flush() override;

private:
    void Load();
    // Moves the settings file to a free "<file>.damaged-<n>"; gives 0 or the errno.
    int MoveAside(std::string& movedTo);
    // Applies `change` to the settings and marks them for the next flush
    // when it succeeds.
    bool Change(const std::function<bool(MemorySettingsStore&)>& change);
    bool WriteFileAtomically(const std::string& text);

    std::string m_filePath;
    MemorySettingsStore m_settings;
    SettingsLoadResult m_loadResult;
    bool m_changesBlocked = false;
    // Changes not yet written, and whether the last write of them failed
    // (then only a new change makes the next flush try again).
    bool m_unsaved = false;
    bool m_lastWriteFailed = false;
    int m_writeCount = 0;
    std::string m_lastSaveError;
    std::function<void()> m_beforeRename;
};

}  // namespace platform

#pragma once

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
// The constructor loads the file. Every successful change rewrites the whole
// file atomically; a change whose file cannot be written fails and leaves the
// store as it was. A damaged file is moved aside, never overwritten: when it
// cannot be moved, the store refuses every change for the rest of the run.
class FileSettingsStore final : public SettingsStore {
public:
    explicit FileSettingsStore(std::string filePath);

    const SettingsLoadResult& GetLoadResult() const { return m_loadResult; }
    const std::string& GetFilePath() const { return m_filePath; }
    // Why the last change could not be saved ("" after a successful one).
    const std::string& GetLastSaveError() const { return m_lastSaveError; }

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

private:
    void Load();
    // Moves the settings file to a free "<file>.damaged-<n>"; gives 0 or the errno.
    int MoveAside(std::string& movedTo);
    // Applies `change` to a copy of the settings; saves and keeps the copy only
    // when the change succeeds and the file is written.
    bool Change(const std::function<bool(MemorySettingsStore&)>& change);
    bool WriteFileAtomically(const std::string& text);

    std::string m_filePath;
    MemorySettingsStore m_settings;
    SettingsLoadResult m_loadResult;
    bool m_changesBlocked = false;
    std::string m_lastSaveError;
    std::function<void()> m_beforeRename;
};

}  // namespace platform

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsStore.h"

namespace platform {

// The settings store held in memory: the test backend, and the working copy
// behind the file store. It is an ordinary value; copies are independent.
class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore();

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
    struct NamedValue {
        std::string name;  // as it was created
        RegistryValue value;
    };
    struct Key {
        std::string name;                          // the last path segment, as it was created
        std::map<std::string, NamedValue> values;  // by case-folded name
    };
    // A key's path as its case-folded segments. The map orders a key right
    // before its descendants, and children in the order of their folded names.
    using FoldedPath = std::vector<std::string>;
    using KeyMap = std::map<FoldedPath, Key>;

    KeyMap& Keys(RegistryRoot root);
    const KeyMap& Keys(RegistryRoot root) const;
    Key* FindKey(RegistryRoot root, std::string_view path);
    const Key* FindKey(RegistryRoot root, std::string_view path) const;

    KeyMap m_localMachine;
    KeyMap m_currentUser;
};

}  // namespace platform

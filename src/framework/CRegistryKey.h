#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"

// One open key of the settings store (platform::GetSettings()). Every query
// and set fails while no key is open.
class CRegistryKey {
public:
    // Creates the key, or opens it when it exists; keeps it open on success.
    bool Create(platform::RegistryRoot root, std::string_view subKey);
    // Opens an existing key; keeps it open on success.
    bool Open(platform::RegistryRoot root, std::string_view subKey);

    // Copies the value into `buffer`; true only when it fits and its type is
    // `expectedType` (a value of another type is still copied). A buffer
    // smaller than the value gets nothing. The value's size is not reported.
    bool QueryValue(std::string_view name, uint32_t expectedType, void* buffer, uint32_t bufferSize) const;
    bool QueryValueSize(std::string_view name, uint32_t& size) const;
    bool SetValue(std::string_view name, uint32_t type, const void* data, uint32_t size);

private:
    struct Handle {
        platform::RegistryRoot root;
        std::string path;
    };

    std::optional<Handle> m_key;
};

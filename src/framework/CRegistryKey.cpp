/*
 * Remembers a root and path once the settings store has confirmed them, and passes both along with
 * each query or set. It holds no store handle, so there is nothing to close.
 */
#include "framework/CRegistryKey.h"

#include <cstring>

#include "platform/Services.h"

bool CRegistryKey::Create(platform::RegistryRoot root, std::string_view subKey) {
    if (!platform::GetSettings().CreateKey(root, subKey)) {
        return false;
    }
    // Reached only on success, so a failed call leaves an earlier key open.
    m_key = Handle{root, std::string(subKey)};
    return true;
}

bool CRegistryKey::Open(platform::RegistryRoot root, std::string_view subKey) {
    if (!platform::GetSettings().KeyExists(root, subKey)) {
        return false;
    }
    m_key = Handle{root, std::string(subKey)};
    return true;
}

bool CRegistryKey::QueryValue(std::string_view name, uint32_t expectedType, void* buffer,
                              uint32_t bufferSize) const {
    if (!m_key) {
        return false;
    }
    const std::optional<platform::RegistryValue> value =
        platform::GetSettings().QueryValue(m_key->root, m_key->path, name);
    // Checked before the copy, so the buffer receives the whole value or nothing.
    if (!value || value->data.size() > bufferSize) {
        return false;
    }
    // A null buffer skips the copy, yet the size check above still applies.
    if (buffer != nullptr && !value->data.empty()) {
        std::memcpy(buffer, value->data.data(), value->data.size());
    }
    // Compared after the copy, so false does not mean that the buffer is unchanged.
    return value->type == expectedType;
}

bool CRegistryKey::QueryValueSize(std::string_view name, uint32_t& size) const {
    if (!m_key) {
        return false;
    }
    const std::optional<platform::RegistryValue> value =
        platform::GetSettings().QueryValue(m_key->root, m_key->path, name);
    if (!value) {
        return false;
    }
    // Written only on success; on failure the caller's `size` keeps its value.
    size = static_cast<uint32_t>(value->data.size());
    return true;
}

bool CRegistryKey::SetValue(std::string_view name, uint32_t type, const void* data, uint32_t size) {
    // Null data is accepted only with size 0, which stores an empty value.
    if (!m_key || (data == nullptr && size != 0)) {
        return false;
    }
    platform::RegistryValue value;
    value.type = type;
    const auto* bytes = static_cast<const uint8_t*>(data);
    value.data.assign(bytes, bytes + size);
    return platform::GetSettings().SetValue(m_key->root, m_key->path, name, value);
}

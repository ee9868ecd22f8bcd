/*
 * Converts between typed values and the raw bytes a SettingsStore keeps. Each reader undoes its
 * writer's layout and gives nothing when the type does not fit, so a caller can tell a missing
 * value from 0 or an empty text. The writers pass on the result of SetValue, which is false when
 * the key does not exist, so the key must be created first.
 */
#include "platform/SettingsStore.h"

namespace platform {

std::optional<uint32_t> ReadDword(const SettingsStore& store, RegistryRoot root, std::string_view path,
                                  std::string_view name) {
    const std::optional<RegistryValue> value = store.QueryValue(root, path, name);
    if (!value || value->type != REG_DWORD || value->data.size() != 4) {
        return std::nullopt;
    }
    // Registry numbers are little-endian.
    const std::vector<uint8_t>& bytes = value->data;
    // Each byte is widened before its shift, so the top byte cannot run into a sign bit. The bytes
    // 10 27 00 00 give 0x2710, or 10000.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

std::optional<std::string> ReadString(const SettingsStore& store, RegistryRoot root, std::string_view path,
                                      std::string_view name) {
    const std::optional<RegistryValue> value = store.QueryValue(root, path, name);
    if (!value || value->type != REG_SZ) {
        return std::nullopt;
    }
    // The text ends at the first zero byte, as a reader of the raw value sees it;
    // a value written without its terminator is read up to its end.
    std::string text(value->data.begin(), value->data.end());
    const size_t end = text.find('\0');
    if (end != std::string::npos) {
        text.resize(end);
    }
    return text;
}

bool WriteDword(SettingsStore& store, RegistryRoot root, std::string_view path, std::string_view name,
                uint32_t value) {
    RegistryValue stored;
    stored.type = REG_DWORD;
    // Built by shifts, so the stored order is the same on any processor.
    stored.data = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                   static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return store.SetValue(root, path, name, stored);
}

bool WriteString(SettingsStore& store, RegistryRoot root, std::string_view path, std::string_view name,
                 std::string_view value) {
    RegistryValue stored;
    stored.type = REG_SZ;
    // A zero byte inside the value is stored as well, but ReadString stops there.
    stored.data.assign(value.begin(), value.end());
    stored.data.push_back(0);
    return store.SetValue(root, path, name, stored);
}

}  // namespace platform

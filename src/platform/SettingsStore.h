#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The two registry roots the game uses.
enum class RegistryRoot { LocalMachine, CurrentUser };

// Value types, with the registry's numbers.
inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;
inline constexpr uint32_t REG_MULTI_SZ = 7;
inline constexpr uint32_t REG_QWORD = 11;

struct RegistryValue {
    uint32_t type = REG_NONE;
    std::vector<uint8_t> data;

    bool operator==(const RegistryValue&) const = default;
};

// A typed key/value store with the registry's rules:
// - key paths are separated by '\'; empty segments are ignored;
// - key and value names compare case-insensitively (ASCII letters only;
//   other bytes compare as they are) and keep the case they were created with;
// - a missing value is distinct from a value holding 0;
// - values live in existing keys only: SetValue on a missing key fails;
// - the empty value name is the key's default value.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Creates the key and every missing key above it; true when it exists afterwards.
    virtual bool CreateKey(RegistryRoot root, std::string_view path) = 0;
    virtual bool KeyExists(RegistryRoot root, std::string_view path) const = 0;
    // Deletes a key that has no subkeys, with its values; false when it is
    // missing or has subkeys.
    virtual bool DeleteKey(RegistryRoot root, std::string_view path) = 0;

    virtual std::optional<RegistryValue> QueryValue(RegistryRoot root, std::string_view path,
                                                    std::string_view name) const = 0;
    // False when the key does not exist.
    virtual bool SetValue(RegistryRoot root, std::string_view path, std::string_view name,
                          const RegistryValue& value) = 0;
    // False when the key or the value does not exist.
    virtual bool DeleteValue(RegistryRoot root, std::string_view path, std::string_view name) = 0;

    // Names of the subkeys and values of a key, in the order of their
    // case-folded names; empty when the key is missing.
    virtual std::vector<std::string> ListSubkeys(RegistryRoot root, std::string_view path) const = 0;
    virtual std::vector<std::string> ListValues(RegistryRoot root, std::string_view path) const = 0;

    // Writes the changes made since the last flush to where the store keeps
    // them. The program calls it at the end of every frame and at shut-down,
    // so that the changes of one frame are written once. False when they
    // could not be written. A store that keeps nothing on disk gives true.
    virtual bool Flush() { return true; }
};

// Typed helpers over any store. Reads give nothing when the value is missing
// or has another type (a REG_DWORD must hold exactly 4 bytes). Strings are
// stored as REG_SZ with their terminating zero, as the registry does, and
// read back up to their first zero byte (the whole value when it has none).
std::optional<uint32_t> ReadDword(const SettingsStore& store, RegistryRoot root, std::string_view path,
                                  std::string_view name);
std::optional<std::string> ReadString(const SettingsStore& store, RegistryRoot root, std::string_view path,
                                      std::string_view name);
bool WriteDword(SettingsStore& store, RegistryRoot root, std::string_view path, std::string_view name,
                uint32_t value);
bool WriteString(SettingsStore& store, RegistryRoot root, std::string_view path, std::string_view name,
                 std::string_view value);

}  // namespace platform

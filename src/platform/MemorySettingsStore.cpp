/*
 * Holds two trees of settings keys, one per root, each as a flat sorted map from case-folded path
 * to key. Every public call folds the path it is given, and value names are folded too, so lookups
 * ignore ASCII case while the stored names keep the case they were created with. The map's order
 * puts descendants directly after their key, and DeleteKey and ListSubkeys rely on that instead of
 * keeping child lists.
 */
#include "platform/MemorySettingsStore.h"

#include "platform/AsciiCase.h"

#include <iterator>

namespace platform {

namespace {

// Folds ASCII A-Z only; every other byte compares as it is.
std::string FoldName(std::string_view name) {
    std::string folded(name);
    FoldAsciiInPlace(folded);
    return folded;
}

// The non-empty segments of a '\'-separated path, as written.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> segments;
    size_t start = 0;
    // Start reaches path.size() after a trailing separator and passes it after the last segment,
    // which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            segments.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return segments;
}

std::vector<std::string> FoldPath(std::string_view path) {
    std::vector<std::string> folded = SplitPath(path);
    for (std::string& segment : folded) {
        segment = FoldName(segment);
    }
    return folded;
}

// True when `path` lies below `ancestor`.
bool IsBelow(const std::vector<std::string>& path, const std::vector<std::string>& ancestor) {
    // A path of equal length is at best the same key, so a key does not count as below itself. The
    // test also keeps the loop within both paths.
    if (path.size() <= ancestor.size()) {
        return false;
    }
    for (size_t i = 0; i < ancestor.size(); ++i) {
        if (path[i] != ancestor[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

MemorySettingsStore::MemorySettingsStore() {
    // The roots always exist and have no name of their own.
    m_localMachine.emplace(FoldedPath{}, Key{});
    // The empty path folds to an empty segment list, so it finds these entries like any other key.
    m_currentUser.emplace(FoldedPath{}, Key{});
}

MemorySettingsStore::KeyMap& MemorySettingsStore::Keys(RegistryRoot root) {
    // Every root other than LocalMachine lands in the current user's map.
    return root == RegistryRoot::LocalMachine ? m_localMachine : m_currentUser;
}

const MemorySettingsStore::KeyMap& MemorySettingsStore::Keys(RegistryRoot root) const {
    return root == RegistryRoot::LocalMachine ? m_localMachine : m_currentUser;
}

MemorySettingsStore::Key* MemorySettingsStore::FindKey(RegistryRoot root, std::string_view path) {
    KeyMap& keys = Keys(root);
    const auto found = keys.find(FoldPath(path));
    return found == keys.end() ? nullptr : &found->second;
}

const MemorySettingsStore::Key* MemorySettingsStore::FindKey(RegistryRoot root, std::string_view path) const {
    const KeyMap& keys = Keys(root);
    const auto found = keys.find(FoldPath(path));
    return found == keys.end() ? nullptr : &found->second;
}

bool MemorySettingsStore::CreateKey(RegistryRoot root, std::string_view path) {
    KeyMap& keys = Keys(root);
    FoldedPath folded;
    // Each prefix gets its own entry, so no key lacks a parent: Soft\Game adds {soft}, then {soft,
    // game}. An empty path adds nothing, as the root is already there.
    for (const std::string& segment : SplitPath(path)) {
        folded.push_back(FoldName(segment));
        // An existing key keeps the case it was created with.
        keys.try_emplace(folded, Key{segment, {}});
    }
    return true;
}

bool MemorySettingsStore::KeyExists(RegistryRoot root, std::string_view path) const {
    return FindKey(root, path) != nullptr;
}

bool MemorySettingsStore::DeleteKey(RegistryRoot root, std::string_view path) {
    const FoldedPath folded = FoldPath(path);
    if (folded.empty()) {
        return false;  // a root cannot be deleted
    }
    KeyMap& keys = Keys(root);
    const auto found = keys.find(folded);
    if (found == keys.end()) {
        return false;
    }
    // One look at the neighbour is enough, since any descendant would sort right here. Comparison
    // goes segment by segment, so {a, b} comes before {ab}, and a sibling that merely shares
    // leading letters is not taken for a subkey.
    const auto next = std::next(found);
    if (next != keys.end() && IsBelow(next->first, folded)) {
        return false;  // it has subkeys
    }
    // The key's values go with it.
    keys.erase(found);
    return true;
}

std::optional<RegistryValue> MemorySettingsStore::QueryValue(RegistryRoot root, std::string_view path,
                                                             std::string_view name) const {
    // A missing key and a missing value both come back as nullopt; KeyExists tells them apart.
    const Key* key = FindKey(root, path);
    if (key == nullptr) {
        return std::nullopt;
    }
    const auto found = key->values.find(FoldName(name));
    if (found == key->values.end()) {
        return std::nullopt;
    }
    return found->second.value;
}

bool MemorySettingsStore::SetValue(RegistryRoot root, std::string_view path, std::string_view name,
                                   const RegistryValue& value) {
    Key* key = FindKey(root, path);
    // Writing does not create the key; CreateKey must have done so before.
    if (key == nullptr) {
        return false;
    }
    // A value written again under another case keeps its first name.
    auto [entry, inserted] = key->values.try_emplace(FoldName(name), NamedValue{std::string(name), value});
    // try_emplace leaves an existing entry untouched, so the new value has to be assigned here.
    if (!inserted) {
        entry->second.value = value;
    }
    return true;
}

bool MemorySettingsStore::DeleteValue(RegistryRoot root, std::string_view path, std::string_view name) {
    Key* key = FindKey(root, path);
    if (key == nullptr) {
        return false;
    }
    // Names are unique once folded, so erase removes one entry or none; none gives false.
    return key->values.erase(FoldName(name)) == 1;
}

std::vector<std::string> MemorySettingsStore::ListSubkeys(RegistryRoot root, std::string_view path) const {
    std::vector<std::string> names;
    const KeyMap& keys = Keys(root);
    const FoldedPath folded = FoldPath(path);
    const auto found = keys.find(folded);
    // A missing key gives an empty list, just like a key without subkeys.
    if (found == keys.end()) {
        return names;
    }
    // Descendants follow the key in the map; the children among them come in
    // the order of their folded names.
    for (auto it = std::next(found); it != keys.end() && IsBelow(it->first, folded); ++it) {
        // Deeper descendants are passed over: listing {a} reports {a, b} but not {a, b, c}.
        if (it->first.size() == folded.size() + 1) {
            names.push_back(it->second.name);
        }
    }
    return names;
}

std::vector<std::string> MemorySettingsStore::ListValues(RegistryRoot root, std::string_view path) const {
    std::vector<std::string> names;
    const Key* key = FindKey(root, path);
    if (key == nullptr) {
        return names;
    }
    // The order is that of the folded names, while the names returned have their original case.
    for (const auto& [folded, value] : key->values) {
        names.push_back(value.name);
    }
    return names;
}

}  // namespace platform

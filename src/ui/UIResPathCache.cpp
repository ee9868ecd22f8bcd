/*
 * Finding and remembering both pass through UseSources first, so the map never mixes paths
 * resolved under different sources.
 */
#include "ui/UIResPathCache.h"

#include <utility>

const std::string* UIResPathCache::Find(const Sources& sources, std::string_view path) {
    UseSources(sources);
    const auto found = m_paths.find(path);
    return found != m_paths.end() ? &found->second : nullptr;
}

void UIResPathCache::Remember(const Sources& sources, std::string_view path, std::string resolved) {
    UseSources(sources);
    // Cleared before the insert, so the map never grows past kMaxPaths.
    if (m_paths.size() >= kMaxPaths) m_paths.clear();
    m_paths.insert_or_assign(std::string(path), std::move(resolved));
}

void UIResPathCache::UseSources(const Sources& sources) {
    if (sources == m_sources) return;
    m_paths.clear();
    m_sources = sources;
}

#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ZipArchive.h"

namespace testkit {

// Opens the archives it was given, recognised by their file bytes: a test
// writes some marker text as the ".zip" file and registers the files the
// archive holds under that text. Any other bytes are not an archive.
class FakeZipArchiveReader final : public platform::ZipArchiveReader {
public:
    struct File {
        std::string name;
        std::string content;
    };

    void AddArchive(const std::string& fileBytes, std::vector<File> files) { m_archives[fileBytes] = std::move(files); }

    std::unique_ptr<platform::ZipArchive> Open(std::vector<uint8_t> bytes) override {
        ++m_openCount;
        const auto found = m_archives.find(std::string(bytes.begin(), bytes.end()));
        if (found == m_archives.end()) return nullptr;
        return std::make_unique<Archive>(found->second);
    }

    int OpenCount() const { return m_openCount; }

private:
    class Archive final : public platform::ZipArchive {
    public:
        explicit Archive(std::vector<File> files) : m_files(std::move(files)) {
            for (const File& file : m_files) m_entries.push_back({file.name, false, file.content.size(), false});
        }
        const std::vector<platform::ZipEntry>& Entries() const override { return m_entries; }
        bool ReadEntry(size_t index, uint64_t maxBytes, std::vector<uint8_t>& bytes) override {
            bytes.clear();
            if (index >= m_files.size() || m_files[index].content.size() > maxBytes) return false;
            bytes.assign(m_files[index].content.begin(), m_files[index].content.end());
            return true;
        }

    private:
        std::vector<File> m_files;
        std::vector<platform::ZipEntry> m_entries;
    };

    std::map<std::string, std::vector<File>> m_archives;
    int m_openCount = 0;
};

}  // namespace testkit

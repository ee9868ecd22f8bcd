/*
 * Wraps each file it opens in a CountedFile that forwards every call and adds what Read returns to
 * one total owned by the file system. The total runs across all opened files and isn't reset, so a
 * test measures one step by subtracting an earlier BytesRead().
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "support/ForwardingFileSystem.h"

namespace testkit {

// The disk of a PosixFileSystem that counts the bytes read from the files it
// opens, and maps no file, so that every read goes through a counted file.
class ReadCountingFileSystem final : public ForwardingFileSystem {
public:
    explicit ReadCountingFileSystem(std::string root) : ForwardingFileSystem(std::move(root)) {}

    std::unique_ptr<platform::HostFile> Open(std::string_view p, platform::FileMode mode) override {
        std::unique_ptr<platform::HostFile> file = ForwardingFileSystem::Open(p, mode);
        // A failed open stays null; wrapping it would give a non-null file that crashes on first
        // use.
        if (file == nullptr) return nullptr;
        return std::make_unique<CountedFile>(std::move(file), m_bytesRead);
    }
    std::unique_ptr<platform::MappedFile> MapReadOnly(std::string_view) override { return nullptr; }

    uint64_t BytesRead() const { return m_bytesRead; }

private:
    class CountedFile final : public platform::HostFile {
    public:
        // Holds a reference to the file system's counter, so the file system must outlive the
        // files it opened.
        CountedFile(std::unique_ptr<platform::HostFile> file, uint64_t& bytesRead)
            : m_file(std::move(file)), m_bytesRead(bytesRead) {}
        size_t Read(void* buffer, size_t size) override {
            const size_t read = m_file->Read(buffer, size);
            // Counts the bytes delivered, not those asked for; reading the same range twice counts
            // twice.
            m_bytesRead += read;
            return read;
        }
        size_t Write(const void* data, size_t size) override { return m_file->Write(data, size); }
        std::optional<uint64_t> Seek(int64_t offset, Origin origin) override {
            return m_file->Seek(offset, origin);
        }
        uint64_t Tell() const override { return m_file->Tell(); }
        uint64_t Size() const override { return m_file->Size(); }
        bool Flush() override { return m_file->Flush(); }
        bool Truncate(uint64_t size) override { return m_file->Truncate(size); }

    private:
        std::unique_ptr<platform::HostFile> m_file;
        uint64_t& m_bytesRead;
    };

    uint64_t m_bytesRead = 0;
};

}  // namespace testkit

/*
 * Wraps a real disk so that a test can replace single file operations and leave the rest working.
 * Calls go straight to m_disk and not through this object's other virtual methods, so an override
 * changes only the method it replaces. The wrapper keeps no state besides that disk.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/PosixFileSystem.h"

namespace testkit {

// The disk of a PosixFileSystem, every call handed on unchanged; test file
// systems derive from it and change the few calls they are about.
class ForwardingFileSystem : public platform::FileSystem {
public:
    explicit ForwardingFileSystem(std::string root) : m_disk(std::move(root)) {}

    std::string HostPath(std::string_view p) const override { return m_disk.HostPath(p); }
    bool Exists(std::string_view p) const override { return m_disk.Exists(p); }
    bool IsDirectory(std::string_view p) const override { return m_disk.IsDirectory(p); }
    bool IsSymbolicLink(std::string_view p) const override { return m_disk.IsSymbolicLink(p); }
    std::optional<uint64_t> FileSize(std::string_view p) const override { return m_disk.FileSize(p); }
    bool CreateDirectories(std::string_view p) override { return m_disk.CreateDirectories(p); }
    bool RemoveFile(std::string_view p) override { return m_disk.RemoveFile(p); }
    bool RemoveDirectoryTree(std::string_view p) override { return m_disk.RemoveDirectoryTree(p); }
    bool Rename(std::string_view from, std::string_view to) override { return m_disk.Rename(from, to); }
    std::vector<platform::DirectoryEntry> List(std::string_view p) const override { return m_disk.List(p); }
    std::unique_ptr<platform::HostFile> Open(std::string_view p, platform::FileMode mode) override {
        return m_disk.Open(p, mode);
    }
    // The disk does this write without calling Open or Rename of this object. A derived class that
    // makes those fail must override this method as well if atomic writes are to fail.
    bool WriteFileAtomically(std::string_view p, const void* data, size_t size) override {
        return m_disk.WriteFileAtomically(p, data, size);
    }
    std::unique_ptr<platform::MappedFile> MapReadOnly(std::string_view p) override {
        return m_disk.MapReadOnly(p);
    }

private:
    // Private, so a derived class reaches the disk through the base version of a method, such as
    // ForwardingFileSystem::Open.
    platform::PosixFileSystem m_disk;
};

}  // namespace testkit

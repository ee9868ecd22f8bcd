/*
 * Unpacks a zip archive into a folder in two passes, so that an archive refused by its directory
 * leaves the disk untouched. The archive is read into memory and opened, then every entry's name,
 * kind and stated size is checked and turned into a plan. Only a complete plan is written out,
 * with the real sizes limited again while reading. A failure in either pass puts a reason into the
 * result, and a failure while writing also clears the target folder.
 */
#include "platform/ZipExtraction.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/ZipArchive.h"

namespace platform {

namespace {

// An entry to extract: its index in the archive, its name in the code page,
// the parts of its path below the target folder, and whether it is a folder.
struct PlannedEntry {
    size_t index = 0;
    // Kept as the archive spells it, for error messages; paths are built from `parts`.
    std::string name;
    std::vector<std::string> parts;
    bool isFolder = false;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Appends only the first `count` parts, so passing one less than all of them gives the parent
// folder: "out" with {"a", "b.txt"} and 1 gives out\a. A count of 0 gives `folder` itself.
std::string JoinParts(std::string_view folder, const std::vector<std::string>& parts, size_t count) {
    std::string path(folder);
    for (size_t i = 0; i < count; ++i) path += "\\" + parts[i];
    return path;
}

// Checks every entry against the limits and the name rules; fills `plan`, or
// gives the reason for refusing the archive in `reason`.
bool PlanExtraction(const std::vector<ZipEntry>& entries, uint32_t codePage, const ZipExtractLimits& limits,
                    std::vector<PlannedEntry>& plan, std::string& reason) {
    if (entries.size() > limits.maxEntries) {
        reason = "it holds more than " + std::to_string(limits.maxEntries) + " entries";
        return false;
    }
    uint64_t statedTotal = 0;
    for (size_t index = 0; index < entries.size(); ++index) {
        const ZipEntry& entry = entries[index];
        // Converted before the check, so that the name being checked is the one used for the path.
        // A name not marked as UTF-8 is taken to be in `codePage` already.
        const std::string name = entry.nameIsUtf8 ? Utf8ToCodePage(codePage, entry.name) : entry.name;
        // Comes first because the code below relies on it: name.back() needs a name that is not
        // empty, and the writing pass needs at least one part.
        if (!IsSafeZipEntryName(codePage, name)) {
            reason = "its entry " + Quoted(name) + " would leave the folder it is unpacked into";
            return false;
        }
        if (entry.isSymbolicLink) {
            reason = "its entry " + Quoted(name) + " is a symbolic link";
            return false;
        }
        // Rejects early by the stated size alone; the writing pass applies the limits again to the
        // bytes really unpacked.
        if (entry.size > limits.maxEntryBytes) {
            reason = "its entry " + Quoted(name) + " is larger than " + std::to_string(limits.maxEntryBytes) +
                     " bytes";
            return false;
        }
        // Each stated size is at most maxEntryBytes, so the sum cannot wrap.
        statedTotal += entry.size;
        if (statedTotal > limits.maxTotalBytes) {
            reason = "its entries together are larger than " + std::to_string(limits.maxTotalBytes) + " bytes";
            return false;
        }
        PlannedEntry planned;
        planned.index = index;
        planned.name = name;
        // The parts are views, so they are copied into strings that outlive this iteration's
        // `name`.
        for (const std::string_view part : SplitGamePath(codePage, name)) planned.parts.emplace_back(part);
        planned.isFolder = name.back() == '/' || name.back() == '\\';
        plan.push_back(std::move(planned));
    }
    return true;
}

bool WriteWholeFile(FileSystem& files, const std::string& path, const std::vector<uint8_t>& bytes) {
    std::unique_ptr<HostFile> file = files.Open(path, FileMode::Create);
    if (!file) return false;
    // An empty entry skips the write but still leaves an empty file. A short write counts as
    // failure.
    if (!bytes.empty() && file->Write(bytes.data(), bytes.size()) != bytes.size()) return false;
    // The flush decides the result, so an error that appears only when buffered data goes out is
    // reported too.
    return file->Flush();
}

// Writes the planned entries below `targetFolder`; gives the reason for
// stopping in `reason`.
bool WritePlannedEntries(FileSystem& files, ZipArchive& archive, const std::vector<PlannedEntry>& plan,
                         std::string_view targetFolder, const ZipExtractLimits& limits, std::string& reason) {
    // Counts the bytes really unpacked. Each read is capped by what is left of the total, so this
    // never exceeds maxTotalBytes and the subtraction below cannot wrap.
    uint64_t written = 0;
    std::vector<uint8_t> bytes;
    for (const PlannedEntry& entry : plan) {
        const std::string path = JoinParts(targetFolder, entry.parts, entry.parts.size());
        if (entry.isFolder) {
            if (!files.CreateDirectories(path)) {
                reason = "the folder " + Quoted(path) + " cannot be made";
                return false;
            }
            continue;
        }
        // An archive may list a file without listing its folder, so the parent is made for every
        // file. The plan holds no entry without parts, so size() - 1 cannot wrap.
        const std::string folder = JoinParts(targetFolder, entry.parts, entry.parts.size() - 1);
        if (!files.CreateDirectories(folder)) {
            reason = "the folder " + Quoted(folder) + " cannot be made";
            return false;
        }
        // The smaller of the entry limit and the rest of the total: with limits of 100 and 250 and
        // 200 bytes written, the next entry may have 50.
        const uint64_t budget = std::min(limits.maxEntryBytes, limits.maxTotalBytes - written);
        if (!archive.ReadEntry(entry.index, budget, bytes)) {
            reason = "its entry " + Quoted(entry.name) +
                     " cannot be read, is damaged or is larger than it may be";
            return false;
        }
        written += bytes.size();
        if (!WriteWholeFile(files, path, bytes)) {
            reason = "the file " + Quoted(path) + " cannot be written";
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsSafeZipEntryName(uint32_t codePage, std::string_view name) {
    // A leading separator would make the path absolute.
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // A colon could name a drive, and a zero byte would end the path early in calls that take C
    // strings.
    if (name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    const std::vector<std::string_view> parts = SplitGamePath(codePage, name);
    if (parts.empty()) return false;
    // Only a part that is exactly ".." is refused, wherever it stands; "a..b" passes.
    return std::none_of(parts.begin(), parts.end(), [](std::string_view part) { return part == ".."; });
}

ZipExtractResult ExtractZipArchive(FileSystem& files, ZipArchiveReader& reader, uint32_t codePage,
                                   std::string_view archivePath, std::string_view targetFolder,
                                   const ZipExtractLimits& limits) {
    ZipExtractResult result;
    const std::string archiveName(archivePath);
    std::vector<uint8_t> bytes;
    const FileReadResult read = ReadWholeFile(files, archivePath, limits.maxArchiveBytes, bytes);
    if (read.status == FileReadStatus::Missing) {
        result.error = archiveName + " is missing";
        return result;
    }
    if (read.status != FileReadStatus::Read) {
        result.error = DescribeRefusedRead(archiveName, read, limits.maxArchiveBytes);
        return result;
    }
    // Hands the bytes over to the archive; `bytes` must not be used after this.
    std::unique_ptr<ZipArchive> archive = reader.Open(std::move(bytes));
    if (!archive) {
        result.error = archiveName + " is not a readable zip archive";
        return result;
    }
    std::vector<PlannedEntry> plan;
    std::string reason;
    // Nothing has been written yet, so a refusal here needs no cleanup.
    if (!PlanExtraction(archive->Entries(), codePage, limits, plan, reason)) {
        result.error = archiveName + " is not unpacked: " + reason;
        return result;
    }
    if (!WritePlannedEntries(files, *archive, plan, targetFolder, limits, reason)) {
        // Removes the partly unpacked files by clearing the whole folder, including anything it
        // held before, and then makes it again empty.
        files.RemoveDirectoryTree(targetFolder);
        files.CreateDirectories(targetFolder);
        result.error = archiveName + " is not unpacked: " + reason;
        return result;
    }
    // Reached only once every planned entry has been written.
    result.ok = true;
    return result;
}

}  // namespace platform

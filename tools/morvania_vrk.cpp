// morvania-vrk: lists, extracts and packs resource archives.
//
//   morvania-vrk list ARCHIVE
//   morvania-vrk extract ARCHIVE OUTDIR [NAME...]
//   morvania-vrk pack ARCHIVE --layout 1|2 [--version N] [--flags N] FILES/FOLDERS...
//
// Names inside archives are code page 949 text with '\' between folders;
// on disk they are UTF-8 with '/'.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/CodePage.h"
#include "resource/CKPak.h"
#include "resource/CKPakWriter.h"
#include "resource/CMemFile.h"
#include "resource/IdNameKey.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  morvania-vrk list ARCHIVE\n"
    "  morvania-vrk extract ARCHIVE OUTDIR [NAME...]\n"
    "  morvania-vrk pack ARCHIVE --layout 1|2 [--version N] [--flags N] FILES/FOLDERS...\n"
    "\n"
    "pack stores each file under its path relative to the folder given (a file\n"
    "given by itself under its own name). --version defaults to 0x103 for layout 1\n"
    "and 0x200 for layout 2; --flags (default 1) combines 1 = zlib, 2 = mixed\n"
    "scrambling, 4 = header scrambling.\n";

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr uint32_t kCodePage = platform::kCodePageKorean;

// A whole archive held in memory as its byte source.
class ArchiveBytes final : public CMemFile {
public:
    explicit ArchiveBytes(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    uint32_t GetSize() override { return static_cast<uint32_t>(m_bytes.size()); }
    const uint8_t* Read(uint32_t offset, uint32_t length) override {
        if (offset > m_bytes.size() || length > m_bytes.size() - offset) return nullptr;
        return m_bytes.data() + offset;
    }

private:
    std::vector<uint8_t> m_bytes;
};

void PrintError(const std::string& message) { std::fprintf(stderr, "morvania-vrk: %s\n", message.c_str()); }

std::optional<std::vector<uint8_t>> ReadHostFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        PrintError("cannot open " + path.string());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        PrintError("cannot read " + path.string());
        return std::nullopt;
    }
    return bytes;
}

bool WriteHostFile(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    file.close();
    if (!file) {
        PrintError("cannot write " + path.string());
        return false;
    }
    return true;
}

std::optional<uint32_t> ParseNumber(const std::string& text) {
    if (text.empty() || text[0] == '-') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

// ---- Reading archives

struct OpenArchive {
    std::unique_ptr<ArchiveBytes> source;
    CKPak pak;
};

bool OpenArchiveFile(const fs::path& path, OpenArchive& archive) {
    std::optional<std::vector<uint8_t>> bytes = ReadHostFile(path);
    if (!bytes) return false;
    if (bytes->size() > UINT32_MAX) {
        PrintError(path.string() + " is larger than an archive can be");
        return false;
    }
    archive.source = std::make_unique<ArchiveBytes>(std::move(*bytes));
    if (!archive.pak.Open(archive.source.get())) {
        PrintError(path.string() +
                   " is not a readable archive (wrong magic, unknown version or damaged table)");
        return false;
    }
    return true;
}

// The entries sorted by name, for output that people read.
std::vector<const PakEntry*> EntriesByName(const CKPak& pak) {
    std::vector<const PakEntry*> entries;
    for (const PakEntry& entry : pak.GetEntries()) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const PakEntry* a, const PakEntry* b) { return a->key.name < b->key.name; });
    return entries;
}

int List(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    OpenArchive archive;
    if (!OpenArchiveFile(arguments[0], archive)) return kExitFailure;
    std::printf("version 0x%X, %zu entries\n", archive.pak.GetVersion(), archive.pak.GetEntries().size());
    std::printf("%5s %12s %12s %12s  %s\n", "flags", "size", "compressed", "stored", "name");
    for (const PakEntry* entry : EntriesByName(archive.pak)) {
        std::printf("%5u %12u %12u %12u  %s\n", unsigned{entry->flags}, entry->realSize,
                    entry->compressedSize, entry->storedSize,
                    platform::CodePageToUtf8(kCodePage, entry->key.name).c_str());
    }
    return 0;
}

// The path below the output folder for an archive name, or nothing when the
// name could reach outside it: an empty name or part, "." or "..", a leading
// separator (absolute name) or a drive letter.
std::optional<fs::path> SafeRelativePath(std::string_view name) {
    fs::path relative;
    size_t start = 0;
    bool first = true;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        if (first && part.size() >= 2 && part[1] == ':') return std::nullopt;
        relative /= platform::CodePageToUtf8(kCodePage, part);
        first = false;
        start = end + 1;
    }
    return relative;
}

bool ExtractEntry(OpenArchive& archive, const PakEntry& entry, const fs::path& outFolder) {
    const std::string shownName = platform::CodePageToUtf8(kCodePage, entry.key.name);
    const std::optional<fs::path> relative = SafeRelativePath(entry.key.name);
    if (!relative) {
        PrintError("refused to extract \"" + shownName + "\": the name would leave the output folder");
        return false;
    }
    std::vector<uint8_t> content(size_t{entry.realSize} + 8);
    if (!archive.pak.ReadEntry(entry, content.data())) {
        PrintError("cannot read the entry \"" + shownName + "\" (damaged)");
        return false;
    }
    const fs::path target = outFolder / *relative;
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error) {
        PrintError("cannot create " + target.parent_path().string() + ": " + error.message());
        return false;
    }
    return WriteHostFile(target, content.data(), entry.realSize);
}

int Extract(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    OpenArchive archive;
    if (!OpenArchiveFile(arguments[0], archive)) return kExitFailure;
    const fs::path outFolder = arguments[1];
    std::error_code error;
    fs::create_directories(outFolder, error);
    if (error) {
        PrintError("cannot create " + outFolder.string() + ": " + error.message());
        return kExitFailure;
    }

    bool ok = true;
    if (arguments.size() == 2) {
        for (const PakEntry* entry : EntriesByName(archive.pak))
            ok = ExtractEntry(archive, *entry, outFolder) && ok;
    } else {
        for (size_t i = 2; i < arguments.size(); ++i) {
            PakEntry entry;
            if (!archive.pak.FindEntry(IdNameKey(platform::Utf8ToCodePage(kCodePage, arguments[i])),
                                       &entry)) {
                PrintError("no entry named \"" + arguments[i] + "\"");
                ok = false;
                continue;
            }
            ok = ExtractEntry(archive, entry, outFolder) && ok;
        }
    }
    return ok ? 0 : kExitFailure;
}

// ---- Packing

struct PackOptions {
    fs::path archive;
    uint32_t layout = 0;
    std::optional<uint32_t> version;
    uint32_t flags = kPakFlagCompressed;
    std::vector<fs::path> inputs;
};

std::optional<PackOptions> ParsePackOptions(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return std::nullopt;
    PackOptions options;
    options.archive = arguments[0];
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "--layout" || argument == "--version" || argument == "--flags";
        if (!takesValue) {
            options.inputs.emplace_back(argument);
            continue;
        }
        if (i + 1 == arguments.size()) {
            PrintError(argument + " needs a value");
            return std::nullopt;
        }
        const std::optional<uint32_t> value = ParseNumber(arguments[++i]);
        if (!value) {
            PrintError("not a number: " + arguments[i]);
            return std::nullopt;
        }
        if (argument == "--layout") options.layout = *value;
        if (argument == "--version") options.version = *value;
        if (argument == "--flags") options.flags = *value;
    }
    if (options.layout != 1 && options.layout != 2) {
        PrintError("--layout 1 or --layout 2 is needed");
        return std::nullopt;
    }
    if (!options.version) options.version = options.layout == 1 ? kPakLastLayoutOneVersion : kPakLayoutTwo;
    if ((*options.version & kPakLayoutMask) != options.layout << 8 ||
        !CKPakWriter::IsWritableVersion(*options.version)) {
        char version[16];
        std::snprintf(version, sizeof(version), "0x%X", *options.version);
        PrintError(std::string("version ") + version +
                   " does not fit: layout 1 takes 0x100-0x103, layout 2 takes 0x200-0x2FF");
        return std::nullopt;
    }
    if (options.flags > 7) {
        PrintError("--flags must be 0 to 7");
        return std::nullopt;
    }
    if (options.inputs.empty()) {
        PrintError("nothing to pack");
        return std::nullopt;
    }
    return options;
}

// A file to pack and its name inside the archive.
struct PackFile {
    fs::path path;
    std::string name;  // code page 949, '\' between folders
};

// The archive name for a path relative to the folder given, or nothing when
// the name cannot be written in the code page.
std::optional<std::string> ArchiveName(const fs::path& relative) {
    std::string utf8 = relative.generic_string();
    const std::string name = platform::Utf8ToCodePage(kCodePage, utf8);
    if (platform::CodePageToUtf8(kCodePage, name) != utf8) return std::nullopt;
    std::string result = name;
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

bool CollectFiles(const PackOptions& options, std::vector<PackFile>& files) {
    std::error_code error;
    for (const fs::path& input : options.inputs) {
        std::vector<fs::path> found;
        fs::path base;
        if (fs::is_directory(input, error)) {
            base = input;
            for (fs::recursive_directory_iterator it(input, error), end; !error && it != end;
                 it.increment(error)) {
                if (it->is_regular_file(error)) found.push_back(it->path());
            }
            if (error) {
                PrintError("cannot list " + input.string() + ": " + error.message());
                return false;
            }
            std::sort(found.begin(), found.end());
        } else if (fs::is_regular_file(input, error)) {
            base = input.parent_path();
            found.push_back(input);
        } else {
            PrintError("no such file or folder: " + input.string());
            return false;
        }
        for (const fs::path& path : found) {
            // An earlier archive of the same name inside the folder is not packed into itself.
            if (fs::exists(options.archive, error) && fs::equivalent(path, options.archive, error)) continue;
            const std::optional<std::string> name =
                ArchiveName(base.empty() ? path : path.lexically_relative(base));
            if (!name) {
                PrintError("the name of " + path.string() + " cannot be written in code page 949");
                return false;
            }
            files.push_back(PackFile{path, *name});
        }
    }
    return true;
}

int Pack(const std::vector<std::string>& arguments) {
    const std::optional<PackOptions> options = ParsePackOptions(arguments);
    if (!options) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    std::vector<PackFile> files;
    if (!CollectFiles(*options, files)) return kExitFailure;

    CKPakWriter writer(*options->version);
    for (const PackFile& file : files) {
        const std::optional<std::vector<uint8_t>> content = ReadHostFile(file.path);
        if (!content) return kExitFailure;
        if (!writer.AddEntry(file.name, *content, static_cast<uint8_t>(options->flags))) {
            PrintError(file.path.string() + ": " + writer.GetError());
            return kExitFailure;
        }
    }
    const std::optional<std::vector<uint8_t>> archive = writer.Build();
    if (!archive) {
        PrintError(writer.GetError());
        return kExitFailure;
    }
    // Written beside the target first, so that a failed write leaves an
    // existing archive as it was.
    fs::path temporary = options->archive;
    temporary += ".tmp";
    if (!WriteHostFile(temporary, archive->data(), archive->size())) return kExitFailure;
    std::error_code error;
    fs::rename(temporary, options->archive, error);
    if (error) {
        PrintError("cannot write " + options->archive.string() + ": " + error.message());
        fs::remove(temporary, error);
        return kExitFailure;
    }
    std::printf("packed %zu files into %s\n", files.size(), options->archive.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const std::string command = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "list") return List(arguments);
    if (command == "extract") return Extract(arguments);
    if (command == "pack") return Pack(arguments);
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    PrintError("unknown command: " + command);
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

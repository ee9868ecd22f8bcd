// morvania-skin: writes a skinned-model file from its text description.
//
//   morvania-skin TEXT_FILE OUTPUT_FILE
//
// The description's items are listed in src/platform/SkinnedModelText.h and
// the file layout in src/platform/SkinnedModelFile.h.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/HostFiles.h"
#include "platform/SkinnedModelFile.h"
#include "platform/SkinnedModelText.h"

namespace {

// The permission bits of a written output file.
constexpr unsigned kOutputFileMode = 0644;

constexpr const char* kUsage =
    "Usage: morvania-skin TEXT_FILE OUTPUT_FILE\n"
    "\n"
    "Reads a skinned-model description (textures, materials, skeletons, meshes,\n"
    "models and animations, one item a line) and writes the skinned-model file.\n";

// Failure covers a text that cannot be read or parsed and an output that cannot be written; a
// wrong argument count ends with the usage code, so a calling script can tell the two apart.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void PrintError(const std::string& message) { std::fprintf(stderr, "morvania-skin: %s\n", message.c_str()); }

// Reports its own failure, so the caller only picks the exit code. An empty file gives an empty
// string, not nullopt.
std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        PrintError("cannot open " + path);
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        PrintError("cannot read " + path);
        return std::nullopt;
    }
    return text;
}

bool WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    if (!platform::WriteHostFileAtomically(path, bytes.data(), bytes.size(), kOutputFileMode, error)) {
        PrintError(error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Help counts only as the sole argument: in "--help out.bin" argc is 3, and "--help" is taken
    // as the text file's path.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const std::string textPath = argv[1];
    const std::optional<std::string> text = ReadTextFile(textPath);
    if (!text) return kExitFailure;
    std::string error;
    const std::optional<platform::SkinnedModelFile> file = platform::ParseSkinnedModelText(*text, error);
    if (!file) {
        PrintError(textPath + ": " + error);
        return kExitFailure;
    }
    // The output is touched only once the whole description has parsed, so a faulty text leaves an
    // existing output file as it was.
    if (!WriteBinaryFile(argv[2], file->Write())) return kExitFailure;
    return 0;
}

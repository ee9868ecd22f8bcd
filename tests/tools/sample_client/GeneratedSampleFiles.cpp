/*
 * Generates the sample files once and serves lookups, message texts, decoded pictures and a full
 * client folder from that one list. The first call that needs the list pays for generating it.
 * Returned file pointers point into the list, so callers must not free them.
 */
#include "tools/sample_client/GeneratedSampleFiles.h"

#include <cstdint>
#include <sstream>

#include "support/SourceTree.h"

namespace sample_test {

namespace {

// The generator's file names are UTF-8, as on disk.
const std::string kInterfacePictureFolder = reinterpret_cast<const char*>(u8"data/texture/유저인터페이스/");

}  // namespace

const std::vector<sample_data::GeneratedFile>& GeneratedSampleFiles() {
    static const std::vector<sample_data::GeneratedFile> files = sample_data::GenerateSampleFiles();
    return files;
}

const sample_data::GeneratedFile* FindGeneratedFile(const std::string& path) {
    // Paths are compared byte for byte, so case and slashes must match; the first match wins.
    for (const sample_data::GeneratedFile& file : GeneratedSampleFiles()) {
        if (file.path == path) return &file;
    }
    return nullptr;
}

std::vector<std::string> GeneratedMessageTexts() {
    const sample_data::GeneratedFile* table = FindGeneratedFile("data/msgStringTable.txt");
    std::vector<std::string> messages;
    if (table == nullptr) return messages;
    std::istringstream lines(table->bytes);
    // Each line adds one entry, even an empty one, so an index stays equal to its zero-based line
    // number. "Yes#" gives "Yes", "#" gives "", and a line without '#' is kept whole because find
    // then returns npos.
    for (std::string line; std::getline(lines, line);) messages.push_back(line.substr(0, line.find('#')));
    return messages;
}

std::unique_ptr<CBitmapRes> LoadInterfacePicture(const std::string& name) {
    const sample_data::GeneratedFile* file = FindGeneratedFile(kInterfacePictureFolder + name);
    if (file == nullptr) return nullptr;
    auto bitmap = std::make_unique<CBitmapRes>();
    const auto* bytes = reinterpret_cast<const uint8_t*>(file->bytes.data());
    if (!bitmap->LoadFromBuffer(name, bytes, file->bytes.size(), false)) return nullptr;
    return bitmap;
}

bool WriteSampleClientFolder(const std::filesystem::path& output, std::string& error) {
    return sample_data::WriteSampleClient(testkit::SourcePath("tools/sample-client"), output, GeneratedSampleFiles(),
                                          error);
}

}  // namespace sample_test

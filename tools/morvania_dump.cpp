// morvania-dump: prints a stable text form of one data file.
//
//   morvania-dump FILE
//
// The loader is chosen by the file's extension (spr, act, pal, imf, rma, bmp,
// tga, jpg, png, gif, ebm, gat, str, gnd, rsw, rsm, rsm2) and reads the file
// through the game's own file layer; the text form is described in
// src/resource/ResourceDump.h. An action file finds its sprite beside it.
// Texts of the file are printed as UTF-8. A file that cannot be loaded gives a message on standard error and
// exit status 1; a wrong command line gives the usage text and exit status 2.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "dump/FlatFolderFileSystem.h"
#include "platform/CodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/SystemClock.h"
#include "platform/native/JpegImageCodec.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "resource/ResourceDump.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Usage: morvania-dump FILE\n"
    "Prints the content of a spr, act, pal, imf, rma, bmp, tga, jpg, png, gif,\n"
    "ebm, gat, str, gnd, rsw, rsm or rsm2 file as text, one field per line.\n";

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr uint32_t kCodePage = platform::kCodePageKorean;

void PrintError(const std::string& message) { std::fprintf(stderr, "morvania-dump: %s\n", message.c_str()); }

// Loads and prints the file; the services must be installed.
int Dump(const fs::path& path) {
    const std::string fileName = platform::Utf8ToCodePage(kCodePage, path.filename().string());
    std::string text;
    std::string error;
    if (!DumpResourceFile(fileName, text, error)) {
        PrintError(path.string() + ": " + error);
        return kExitFailure;
    }
    std::fputs(platform::CodePageToUtf8(kCodePage, text).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const fs::path path = argv[1];
    std::error_code status;
    if (!fs::is_regular_file(path, status)) {
        PrintError("cannot open " + path.string() + ": not a readable file");
        return kExitFailure;
    }
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    platform::SystemClock clock;
    platform::HeadlessMessageBoxes messageBoxes;
    FlatFolderFileSystem files(folder.string(), kCodePage);
    platform::JpegImageCodec imageCodec;
    platform::Services& services = platform::GetServices();
    services.clock = &clock;
    services.messageBoxes = &messageBoxes;
    services.files = &files;
    services.imageCodec = &imageCodec;
    services.codePage = kCodePage;

    // Action files of some versions ask the resource cache for their sprite.
    RegisterSprResType(CResourceCache::GetInstance());
    const int result = Dump(path);
    // Unloaded while the services above still exist.
    CResourceCache::GetInstance().ReleaseAll();
    services = platform::Services();
    return result;
}

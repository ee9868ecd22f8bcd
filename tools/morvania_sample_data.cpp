// morvania-sample-data: writes the sample client folder.
//
//   morvania-sample-data TEMPLATE_FOLDER OUTPUT_FOLDER
//
// Copies the committed sample files of TEMPLATE_FOLDER into OUTPUT_FOLDER and
// adds what is made in code: the pictures of the start-up, the login and the
// windows on the way to the map, the message table, the sample map, the
// character, NPC and monster sprites and a few sounds. What the client saved in OUTPUT_FOLDER is kept; see
// sample_data/SampleClientFolder.h.

#include <cstdio>
#include <string>

#include "sample_data/SampleClientFolder.h"

namespace {

constexpr const char* kUsage = "Usage: morvania-sample-data TEMPLATE_FOLDER OUTPUT_FOLDER\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    if (!sample_data::WriteSampleClient(argv[1], argv[2], error)) {
        std::fprintf(stderr, "morvania-sample-data: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

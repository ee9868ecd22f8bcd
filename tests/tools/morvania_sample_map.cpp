// morvania-sample-map: writes the test kit's sample map into a client folder,
// for the command-line tests of the map tool.
//
//   morvania-sample-map FOLDER WIDTH HEIGHT MODELS [--loose]
//
// WIDTH x HEIGHT ground tiles with MODELS model placements, packed into
// FOLDER/data.vrk, or with --loose as files below FOLDER/data/.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/SampleMapBuilder.h"

namespace {

constexpr const char* kUsage = "Usage: morvania-sample-map FOLDER WIDTH HEIGHT MODELS [--loose]\n";
constexpr long kLargestSide = 2000;
constexpr long kMostModels = 100000;

bool ParseNumber(const char* text, long lowest, long highest, int32_t& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < lowest || number > highest) return false;
    value = static_cast<int32_t>(number);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool loose = argc == 6 && std::string_view(argv[5]) == "--loose";
    testkit::SampleMapPlan plan;
    plan.packed = !loose;
    const bool valid = (argc == 5 || loose) && ParseNumber(argv[2], 1, kLargestSide, plan.width) &&
                       ParseNumber(argv[3], 1, kLargestSide, plan.height) &&
                       ParseNumber(argv[4], 0, kMostModels, plan.modelCount);
    if (!valid) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    if (!testkit::SampleMapBuilder(plan).WriteTo(argv[1], error)) {
        std::fprintf(stderr, "morvania-sample-map: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

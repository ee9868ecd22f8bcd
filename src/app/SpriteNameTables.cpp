/*
 * Hands out views of the constant sprite name rows and turns job identifiers into table indexes.
 */
#include "app/SpriteNameTables.h"

namespace {

#include "app/SpriteNameTables.inc"

}  // namespace

int32_t SpriteTableIndex(int32_t job) {
    // The limit itself is not shifted: 3950 stays 3950, while 3951 becomes 1, the same entry as
    // job 1.
    return job > kSpriteTableJobShift ? job - kSpriteTableJobShift : job;
}

std::span<const JobTextRow> GetBodyJobNameRows() { return kBodyJobNameRows; }
std::span<const JobTextRow> GetImfJobNameRows() { return kImfJobNameRows; }
std::span<const JobTextRow> GetPaletteJobNameRows() { return kPaletteJobNameRows; }
std::span<const JobTextRow> GetKoreaPaletteJobNameRows() { return kKoreaPaletteJobNameRows; }
std::span<const JobTextRow> GetWeaponJobFolderRows() { return kWeaponJobFolderRows; }

#pragma once

#include <cstdint>
#include <span>

#include "app/JobNameTable.h"

// Entries of the four per-job sprite name tables (body, layer order,
// palette, weapon folder).
inline constexpr int32_t kSpriteTableSize = 28051;
// Identifiers above this one are stored this much lower in the sprite tables.
inline constexpr int32_t kSpriteTableJobShift = 3950;

// The entry index of a job in the sprite name tables: identifiers up to 3950
// as they are, higher ones minus 3950 (4001 is entry 51, 32000 entry 28050).
// The result is only a valid index for jobs 0-32000; callers check it
// against the table's size before reading.
int32_t SpriteTableIndex(int32_t job);

// The built-in rows of the sprite name tables, listed by job identifier.
std::span<const JobTextRow> GetBodyJobNameRows();
std::span<const JobTextRow> GetImfJobNameRows();
// Palette job names of every service type but the Korean one ...
std::span<const JobTextRow> GetPaletteJobNameRows();
// ... and the entries that the Korean service (type 0) has instead.
std::span<const JobTextRow> GetKoreaPaletteJobNameRows();
// Folder and file name of the weapon and shield sprites, joined by a backslash.
std::span<const JobTextRow> GetWeaponJobFolderRows();

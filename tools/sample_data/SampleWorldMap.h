#pragma once

#include <span>
#include <string>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// A map of the world map: its world file name and the name the player reads.
struct WorldMapPlace {
    std::string fileName;  // "sample.rsw"
    std::string displayName;
};

// The maps of a map name table ("name.rsw#Display Name#" lines), in order.
std::vector<WorldMapPlace> ReadMapNameTable(const std::string& table);

// The world map of the sample folder, laid out from `places`: the world-view
// scripts with one page that holds every map (and the meadow's map-move
// service to the others), the page's picture with a captioned box per map,
// a preview per map, and the pictures of the world map's controls and marks.
std::vector<GeneratedFile> WorldMapFiles(const std::vector<WorldMapPlace>& places);

// The texts of the world map's controls.
std::span<const MessageText> WorldMapMessageTexts();

}  // namespace sample_data

#pragma once

#include <cstdint>

// The switches of the saved options that the drawing code reads. The options
// store fills them at start-up and when the player changes them.
struct ClientOptions {
    int32_t lightmap = 1;         // "/lightmap": the ground is drawn with its light maps
    int32_t effect = 1;           // "/effect": screen effects such as the distortion are shown
    int32_t trilinearFilter = 0;  // "TRILINEARFILTER": textures get mipmaps filtered between levels
};

ClientOptions& GetClientOptions();

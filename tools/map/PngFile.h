#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height pixels (0x00RRGGBB, rows top-down) as an 8-bit RGB
// PNG file at `path`. False, with `error` set, when the file cannot be written.
bool WritePngFile(const std::string& path, int32_t width, int32_t height, const std::vector<uint32_t>& pixels,
                  std::string& error);

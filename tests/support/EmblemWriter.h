#pragma once

#include <cstdint>
#include <vector>

namespace testkit {

// A guild emblem file as the emblem cache holds it: the emblem's picture
// bytes (GIF or BMP) packed by zlib's compress.
std::vector<uint8_t> PackEmblem(const std::vector<uint8_t>& picture);

}  // namespace testkit

/*
 * Packs bytes with zlib in one call, using a buffer sized for the worst case.
 */
#include "support/EmblemWriter.h"

#include <zlib.h>

#include <stdexcept>

namespace testkit {

std::vector<uint8_t> PackEmblem(const std::vector<uint8_t>& picture) {
    uLongf packedSize = compressBound(static_cast<uLong>(picture.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, picture.data(), static_cast<uLong>(picture.size())) != Z_OK) {
        throw std::runtime_error("PackEmblem: compress failed");
    }
    // compress has replaced the bound with the real packed length.
    packed.resize(packedSize);
    return packed;
}

}  // namespace testkit

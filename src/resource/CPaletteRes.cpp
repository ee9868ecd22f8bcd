/*
 * Loads palettes for the resource cache, which clones the registered prototype and calls Load on
 * the clone; Load keeps the file's bytes and a converted copy side by side.
 */
#include "resource/CPaletteRes.h"

#include <algorithm>

#include "3dlib/C3dDevice.h"
#include "framework/ErrorMsg.h"
#include "platform/ByteStream.h"
#include "platform/MessageBoxes.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"

namespace {

// The one prototype the cache clones.
CPaletteRes g_palettePrototype;

}  // namespace

std::unique_ptr<CRes> CPaletteRes::Clone() { return std::make_unique<CPaletteRes>(); }

bool CPaletteRes::Load(const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) {
        ErrorMsg("CPaletteRes :: Cannot find File : " + name, platform::MB_OK);
        return false;
    }
    platform::ByteReader reader(file.Advance(0), file.GetSize());
    const uint8_t* raw = reader.Bytes(kRawColourBytes);
    // Checked before either array is written, so a short file leaves both unchanged.
    if (raw == nullptr) return false;  // shorter than one palette: refused, the cache reports it

    std::copy_n(raw, kRawColourBytes, m_rawColours.begin());
    ConvertPaletteTo1555(m_colours.data(), m_rawColours.data(), static_cast<int32_t>(kColourCount));
    return true;
}

void CPaletteRes::CopyRawColours(std::span<uint8_t, kRawColourBytes> out) const {
    std::copy(m_rawColours.begin(), m_rawColours.end(), out.begin());
}

void RegisterPaletteResType(CResourceCache& cache) {
    // The cache stores this bare pointer, so the prototype needs static lifetime; a repeated call
    // changes nothing, as the first row for an extension stays.
    cache.RegisterType("pal", "palette\\", &g_palettePrototype);
}

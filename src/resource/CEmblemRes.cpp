#include "resource/CEmblemRes.h"

#include <zlib.h>

#include <vector>

#include "resource/CFile.h"
#include "resource/CResourceCache.h"

namespace {

constexpr int32_t kEmblemResEmblemSize = 24;

EmblemGuildServices* g_emblemGuildServices = nullptr;

// The one prototype the cache clones.
CEmblemRes g_emblemPrototype;

// The unpack buffer holds 1.2 times the size limit (61440 bytes for 51200).
uLongf UnpackBufferSize() {
    const uint32_t base = g_emblemGuildServices != nullptr ? g_emblemGuildServices->GetEmblemBufferBase()
                                                           : kDefaultEmblemBufferBase;
    return static_cast<uLongf>(static_cast<uint64_t>(base) * 6 / 5);
}

}  // namespace

void SetEmblemGuildServices(EmblemGuildServices* services) { g_emblemGuildServices = services; }

std::unique_ptr<CRes> CEmblemRes::Clone() { return std::make_unique<CEmblemRes>(); }

bool CEmblemRes::Load(const std::string& name) {
    if (g_emblemGuildServices != nullptr && g_emblemGuildServices->IsBadEmblem(name)) {
        m_picture.Create(kEmblemResEmblemSize, kEmblemResEmblemSize);
        return true;
    }

    CFile file;
    if (!file.Open(name, CFile::kModeRead)) return false;
    const uint32_t size = file.GetSize();
    const uint8_t* data = file.Advance(size);
    if (data == nullptr || !DecodeEmblem(data, size)) {
        if (g_emblemGuildServices != nullptr) g_emblemGuildServices->AddBadEmblem(name);
        m_picture.Create(kEmblemResEmblemSize, kEmblemResEmblemSize);
    }
    file.Close();
    return true;
}

bool CEmblemRes::IsDecodableEmblem(const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0 || size > UnpackBufferSize()) return false;
    CEmblemRes probe;
    return probe.DecodeEmblem(data, static_cast<uint32_t>(size));
}

bool CEmblemRes::DecodeEmblem(const uint8_t* data, uint32_t size) {
    std::vector<uint8_t> unpacked(UnpackBufferSize());
    uLongf unpackedSize = static_cast<uLongf>(unpacked.size());
    // Data that does not fit the buffer, or is not a complete zlib stream,
    // fails here.
    if (uncompress(unpacked.data(), &unpackedSize, data, size) != Z_OK) return false;
    // The picture's name chooses the BMP decoder for data that is not a GIF.
    return m_picture.LoadFromBuffer("_emblem.bmp", unpacked.data(), unpackedSize, true);
}

void CEmblemRes::Reset() { m_picture.Reset(); }

void CEmblemRes::Update() { m_picture.Update(); }

bool CEmblemRes::IsAnimated() { return m_picture.IsAnimated(); }

void RegisterEmblemResType(CResourceCache& cache) {
    cache.RegisterType("ebm", "..\\_tmpEmblem\\", &g_emblemPrototype);
}

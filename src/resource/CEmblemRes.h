#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "resource/CGifRes.h"
#include "resource/CRes.h"

class CResourceCache;

// What the emblem loader asks of the guild manager: its set of emblem names
// known to be bad, and the emblem size limit that sizes the unpack buffer.
// The guild manager installs itself with SetEmblemGuildServices.
class EmblemGuildServices {
public:
    virtual ~EmblemGuildServices() = default;

    // True when the name after the last backslash of `path` is a bad emblem.
    virtual bool IsBadEmblem(const std::string& path) const = 0;
    // Remembers the name after the last backslash of `path` as a bad emblem.
    virtual void AddBadEmblem(const std::string& path) = 0;
    // The emblem size limit in bytes.
    virtual uint32_t GetEmblemBufferBase() const = 0;
};

// The emblem size limit while no guild manager is installed.
inline constexpr uint32_t kDefaultEmblemBufferBase = 51200;

// Installs the guild manager that emblem loads ask (null for none). Without
// one no emblem is known to be bad and the default size limit applies.
void SetEmblemGuildServices(EmblemGuildServices* services);

// A guild emblem from the emblem cache folder: a file made by zlib's compress
// from the emblem's 24 x 24 GIF or BMP data, as the web service delivered it.
// The picture is decoded into a CGifRes, so an animated emblem animates. An
// emblem that is known to be bad, or that does not unpack or decode, becomes
// a blank white 24 x 24 picture and is remembered as bad.
class CEmblemRes : public CRes {
public:
    CEmblemRes() = default;

    std::unique_ptr<CRes> Clone() override;
    // False only when the file cannot be read; bad data gives a blank emblem.
    bool Load(const std::string& name) override;
    void Reset() override;
    void Update() override;
    bool IsAnimated() override;

    // True when the bytes are an emblem file's contents: no larger than the
    // unpack buffer, a complete zlib stream that unpacks within it, and a
    // picture the emblem loader decodes (24 x 24 GIF or BMP).
    static bool IsDecodableEmblem(const uint8_t* data, size_t size);

    // The picture that the texture cache and the windows draw.
    CGifRes& GetPicture() { return m_picture; }
    const CGifRes& GetPicture() const { return m_picture; }

private:
    // Unpacks and decodes the file's bytes; false when either fails.
    bool DecodeEmblem(const uint8_t* data, uint32_t size);

    CGifRes m_picture;
};

// Registers the emblem loader for the extension "ebm" with the emblem cache
// folder "..\_tmpEmblem\" beside the data folder.
void RegisterEmblemResType(CResourceCache& cache);

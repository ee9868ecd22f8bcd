#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class CTexture;

// The process-wide store of textures loaded from image files. A texture is
// handed out by file name, loaded through the resource cache on the first
// request and kept under its name with the time of its last use. Textures
// that count no use and were not asked for during the keep time are released
// when a map is left. The cache also makes textures straight from pixels
// (not entered under a name) and reloads every texture when the texture
// quality changes.
//
// The main thread and the world's loading thread both use the cache, so the
// map is guarded by one lock. That lock is never held while the resource
// cache is asked for a file: model loaders run under the resource cache's
// lock and ask this cache for their textures, so holding both the other way
// round could deadlock.
class CTextureCache {
public:
    // The longest name a texture can carry (its name field holds 256 bytes
    // with the terminating NUL).
    static constexpr size_t kMaxNameLength = 255;

    CTextureCache();
    // Deletes every texture still entered.
    ~CTextureCache();

    CTextureCache(const CTextureCache&) = delete;
    CTextureCache& operator=(const CTextureCache&) = delete;

    // The one process-wide cache, made on first use; the resource loaders
    // below the engine make their textures only through it.
    static CTextureCache& GetInstance();

    // The texture of `name`, loaded on the first request; never null. A file
    // that cannot be loaded gets a 1 x 1 transparent texture entered under
    // its name, so it is asked for only once. A null or empty name, or one
    // longer than kMaxNameLength, gives the default texture and enters
    // nothing. `blackKey` makes pure black texels transparent; `exactSize`
    // ignores the texture divisor.
    CTexture* GetTexture(const char* name, bool blackKey, bool exactSize);

    // A new texture (not entered) of width x height when `exactSize`, else of
    // the size divided by the texture divisor, of pixel kind `kind`, holding
    // the width x height pixels 0xAARRGGBB; null when it cannot be made.
    CTexture* CreateTextureFromPixels(int32_t width, int32_t height, const uint32_t* pixels, int32_t kind,
                                      bool blackKey, bool exactSize);
    // A new empty texture (not entered); null when it cannot be made.
    CTexture* CreateTexture(int32_t width, int32_t height, int32_t kind);

    // Deletes an entered texture that counts no use and removes its entry.
    // Nothing for the default texture, a used texture or one not entered.
    void ReleaseTexture(CTexture* texture);
    // Deletes every entered texture that counts no use and was not asked for
    // during the keep time, then lets the device evict its managed textures.
    void PurgeTextures();
    // Recreates every entered texture from its file at the current divisor
    // (textures whose file cannot be loaded stay as they are).
    void ReloadAllTextures();
    // Deletes every entered texture (at shut-down).
    void DeleteAllTextures();

    // The 1 x 1 texture without a surface that draws as no texture at all.
    // It is never released.
    CTexture* GetDefaultTexture();

    // 1, 2 or 4 (any other value is taken as 1): textures from image files are
    // made at the image size divided by it unless asked for at exact size.
    void SetTextureDivisor(int32_t divisor);
    int32_t GetTextureDivisor() const { return m_divisor; }

    // The texture entered under `name`, or null; stamps nothing.
    CTexture* FindTexture(const char* name);
    size_t GetTextureCount();

private:
    // The texture of a file, or null when none could be made (not entered).
    CTexture* LoadTexture(const char* name, bool blackKey, bool exactSize);
    // A movie texture that the movie player fills, or null when there is no
    // movie to play.
    CTexture* LoadMovieTexture(const char* name);
    // The texture of an image file through the resource cache, or null.
    CTexture* LoadImageTexture(const char* name, bool blackKey, bool exactSize);
    // The 1 x 1 transparent texture a name gets when its file cannot be loaded.
    CTexture* CreateFallbackTexture(bool blackKey);
    // Recreates one entered texture from its file.
    void ReloadTexture(const std::string& name);

    std::mutex m_lock;
    std::map<std::string, std::unique_ptr<CTexture>> m_textures;
    std::unique_ptr<CTexture> m_defaultTexture;
    std::atomic<int32_t> m_divisor{1};
};

/*
 * Hands out textures by file name from a map that owns them, guarded by one mutex. A request looks
 * the name up under the lock, loads the picture without it on a miss, then locks again to enter
 * the result, so two threads may load the same name but only one texture is kept. Pictures come
 * from the resource cache through a holder that keeps the bitmap in use while its pixels are
 * converted. Release, purge and reload work on the same map, while the default texture stays
 * outside it and so outlives them. Callers get plain pointers, valid until the entry is erased.
 */
#include "3dlib/CTextureCache.h"

#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"

namespace {

uint32_t TextureCacheNow() { return platform::GetClock().TimeGetTime(); }

// A name the cache can enter: present and short enough for the texture's
// name field, so that two long names can never be cut to the same key.
bool IsUsableName(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    return std::strlen(name) <= CTextureCache::kMaxNameLength;
}

// The bitmap resource of `name`, held with one use so that no other thread
// unloads it while its pixels are read, when it holds a whole picture. The
// holder gives it back with ReleaseBitmap, which unloads it: the picture then
// lives on only in its texture.
class HeldBitmap {
public:
    explicit HeldBitmap(const std::string& name)
        : m_resource(CResourceCache::GetInstance().GetResWithUse(name.c_str())) {}
    ~HeldBitmap() { CResourceCache::GetInstance().ReleaseResUse(m_resource); }
    // A copy would give the same single use back a second time in its destructor.
    HeldBitmap(const HeldBitmap&) = delete;
    HeldBitmap& operator=(const HeldBitmap&) = delete;

    const CBitmapRes* Get() const {
        // The cast gives null both for a missing resource and for one that is not a bitmap.
        const auto* bitmap = dynamic_cast<const CBitmapRes*>(m_resource);
        if (bitmap == nullptr || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) return nullptr;
        // The sides are widened before multiplying: 50000 x 50000 is 2,500,000,000, which a signed
        // 32-bit product cannot hold.
        const size_t pixelCount =
            static_cast<size_t>(bitmap->GetWidth()) * static_cast<size_t>(bitmap->GetHeight());
        if (bitmap->GetPixels().size() != pixelCount) return nullptr;
        return bitmap;
    }

private:
    CRes* m_resource;
};

}  // namespace

CTextureCache::CTextureCache()
    : m_defaultTexture(std::make_unique<CTexture>(1, 1, PIXELKIND_1555, CTexture::NoSurface{})) {}

CTextureCache::~CTextureCache() { DeleteAllTextures(); }

CTextureCache& CTextureCache::GetInstance() {
    static CTextureCache cache;
    return cache;
}

// The name alone is the key: a hit returns the texture as first loaded, whatever blackKey and
// exactSize ask for this time.
CTexture* CTextureCache::GetTexture(const char* name, bool blackKey, bool exactSize) {
    if (!IsUsableName(name)) return GetDefaultTexture();
    const std::string key(name);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto found = m_textures.find(key);
        if (found != m_textures.end()) {
            found->second->SetLastUse(TextureCacheNow());
            return found->second.get();
        }
    }

    // Loaded without the lock: the resource cache takes its own lock, and the
    // model loaders call here while holding it.
    std::unique_ptr<CTexture> loaded(LoadTexture(name, blackKey, exactSize));
    if (!loaded) return GetDefaultTexture();

    // The guard is declared after the loaded texture, so a duplicate that loses the race is
    // destroyed only once the lock is free again.
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_textures.find(key);
    if (found != m_textures.end()) {
        // Another thread entered the same name meanwhile: keep its texture.
        found->second->SetLastUse(TextureCacheNow());
        return found->second.get();
    }
    // ReleaseTexture finds the entry through this name, so it must equal the map key; the length
    // check above keeps it from being cut.
    loaded->SetName(name);
    loaded->SetLastUse(TextureCacheNow());
    CTexture* texture = loaded.get();
    m_textures.emplace(key, std::move(loaded));
    return texture;
}

CTexture* CTextureCache::LoadTexture(const char* name, bool blackKey, bool exactSize) {
    CTexture* texture = nullptr;
    // The match is case-sensitive and finds ".bik" anywhere in the name, not just at its end.
    if (std::strstr(name, ".bik") != nullptr) {
        texture = LoadMovieTexture(name);
    } else {
        texture = LoadImageTexture(name, blackKey, exactSize);
    }
    if (texture == nullptr) texture = CreateFallbackTexture(blackKey);
    return texture;
}

CTexture* CTextureCache::LoadMovieTexture(const char* /*name*/) {
    // Movies play only in the game mode, through its world's movie player;
    // until they exist every movie name takes the fallback texture.
    return nullptr;
}

CTexture* CTextureCache::LoadImageTexture(const char* name, bool blackKey, bool exactSize) {
    // The holder must live until the texture is built, because the bitmap and its pixel pointer
    // are borrowed from the resource.
    const HeldBitmap held(name);
    const CBitmapRes* bitmap = held.Get();
    if (bitmap == nullptr) return nullptr;
    const int32_t kind = bitmap->HasAlpha() ? PIXELKIND_4444 : PIXELKIND_1555;
    return CreateTextureFromPixels(bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPixels().data(), kind,
                                   blackKey, exactSize);
}

CTexture* CTextureCache::CreateFallbackTexture(bool blackKey) {
    const int32_t size = 1 / m_divisor;
    CTexture* texture = CreateTexture(size, size, PIXELKIND_1555);
    if (texture == nullptr) return nullptr;
    const uint32_t transparentBlack = 0x00000000;
    texture->Update(0, 0, 1, 1, &transparentBlack, blackKey, 0);
    texture->SetExactSize(false);
    return texture;
}

CTexture* CTextureCache::CreateTextureFromPixels(int32_t width, int32_t height, const uint32_t* pixels,
                                                 int32_t kind, bool blackKey, bool exactSize) {
    // The division drops remainders: a 100 x 50 picture at divisor 4 asks for a 25 x 12 texture.
    // Update still receives the full 100 x 50 pixels and samples them down.
    const int32_t divisor = exactSize ? 1 : m_divisor.load();
    CTexture* texture = CreateTexture(width / divisor, height / divisor, kind);
    if (texture == nullptr) return nullptr;
    texture->Update(0, 0, width, height, pixels, blackKey, 0);
    texture->SetExactSize(exactSize);
    return texture;
}

CTexture* CTextureCache::CreateTexture(int32_t width, int32_t height, int32_t kind) {
    try {
        return new CTexture(width, height, kind);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CTextureCache::ReleaseTexture(CTexture* texture) {
    if (texture == nullptr || texture == m_defaultTexture.get()) return;
    std::lock_guard<std::mutex> guard(m_lock);
    if (texture->GetUseCount() != 0) return;
    auto found = m_textures.find(texture->GetName());
    // Comparing the pointer as well protects an entry of the same name when the caller passes a
    // texture that was made but never entered.
    if (found != m_textures.end() && found->second.get() == texture) m_textures.erase(found);
}

void CTextureCache::PurgeTextures() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const uint32_t now = TextureCacheNow();
        for (auto entry = m_textures.begin(); entry != m_textures.end();) {
            const CTexture& texture = *entry->second;
            // Unsigned subtraction stays right when the millisecond clock wraps: last use
            // 0xFFFFFF00 and now 0x00000100 give 512 ms.
            if (texture.GetUseCount() != 0 || now - texture.GetLastUse() <= kResourceKeepTimeMs) {
                ++entry;
            } else {
                entry = m_textures.erase(entry);
            }
        }
    }
    platform::RenderDevice* device = GetC3dDevice().GetRenderDevice();
    if (device != nullptr) device->EvictManagedTextures();
}

void CTextureCache::ReloadAllTextures() {
    // The names are copied first because ReloadTexture takes the same non-recursive mutex for each
    // one.
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const auto& entry : m_textures) names.push_back(entry.first);
    }
    for (const std::string& name : names) ReloadTexture(name);
}

void CTextureCache::ReloadTexture(const std::string& name) {
    // Movie names are not files: the resource cache would only refuse them.
    if (name.find(".bik") != std::string::npos) return;
    // Declared before the guard, the holder is destroyed after it, so the resource cache is called
    // neither to load nor to release while the map is locked.
    const HeldBitmap held(name);
    const CBitmapRes* bitmap = held.Get();
    if (bitmap == nullptr) return;

    std::lock_guard<std::mutex> guard(m_lock);
    // The entry is looked up anew, since it may have been erased after the names were copied.
    auto found = m_textures.find(name);
    if (found == m_textures.end()) return;
    CTexture& texture = *found->second;
    const int32_t divisor = texture.IsExactSize() ? 1 : m_divisor.load();
    const int32_t width = bitmap->GetWidth();
    const int32_t height = bitmap->GetHeight();
    // The surface is remade inside the same object, so pointers already handed out stay valid.
    texture.Recreate(width / divisor, height / divisor, texture.GetPixelKind());
    texture.Update(0, 0, width, height, bitmap->GetPixels().data(), texture.GetBlackKey(), 0);
}

void CTextureCache::DeleteAllTextures() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_textures.clear();
}

CTexture* CTextureCache::GetDefaultTexture() { return m_defaultTexture.get(); }

void CTextureCache::SetTextureDivisor(int32_t divisor) {
    // Only textures made later use the new divisor; entered ones keep their size until
    // ReloadAllTextures runs.
    m_divisor = (divisor == 2 || divisor == 4) ? divisor : 1;
}

CTexture* CTextureCache::FindTexture(const char* name) {
    if (!IsUsableName(name)) return nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_textures.find(name);
    return found == m_textures.end() ? nullptr : found->second.get();
}

size_t CTextureCache::GetTextureCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_textures.size();
}

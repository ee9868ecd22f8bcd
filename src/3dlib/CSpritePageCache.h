#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "resource/CSprRes.h"

class CTexture;

// The shared texture pages palette-indexed sprite images are decoded into
// for drawing. A page is an ARGB1555 texture divided into equal slots; the
// slot size follows the image size, so every image belongs to one of 25 size
// classes with a list of pages each. A slot is reused for another image once
// it has not been drawn for a quarter of the keep time; a page not used for
// the whole keep time is released. The same image with two palettes takes
// two slots. The renderer owns one cache and forwards to it; main thread only.
//
// Use times come from the platform clock. With the frame clock on, the uses
// of one frame share one reading, taken at the first use after the frame
// began (by EndFrame or Purge), instead of reading the clock at every find:
// a frame's stamps are then its first use's time, no more than a frame's
// length early, and within a frame no stamp is ever newer than the time the
// reuse test compares it with.
class CSpritePageCache {
public:
    static constexpr int32_t kClassCount = 25;
    static constexpr int32_t kSpareCount = 50;
    static constexpr int32_t kSparePageSize = 256;
    // Images wider or taller than this do not fit a slot and are refused.
    static constexpr int32_t kMaxImageSize = 512;

    // Makes no textures.
    CSpritePageCache();
    // Releases every page and every spare texture.
    ~CSpritePageCache();

    CSpritePageCache(const CSpritePageCache&) = delete;
    CSpritePageCache& operator=(const CSpritePageCache&) = delete;

    // Makes the spare 256 x 256 page textures, each counting one use.
    void CreateSpares();

    // Turns the frame clock on or off (off by default: every use reads the
    // clock). The owner that turns it on ends each frame with EndFrame.
    void SetFrameClock(bool on);
    // Ends the frame: the next use reads the clock again.
    void EndFrame() { m_hasFrameTime = false; }

    // The page texture holding (image, palette), or null. A hit stamps the
    // slot and the page with the current time and copies the slot's texture
    // coordinates (u0, v0, u1, v1) into outUV.
    CTexture* Find(const CSprImage* image, const uint32_t* palette, float outUV[4]);
    // Find of an indexed image (one without its own texture) through the
    // hint the image keeps: the slot that last handed it out with this
    // palette, while that slot still holds the pair. Null when the hint does
    // not answer; the caller then looks the pair up as usual. Hints are
    // trusted only while one cache lives, which is then the renderer's, and
    // only while no page was released since they were written.
    static CTexture* FindHinted(const CSprImage& image, const uint32_t* palette, float outUV[4]);
    // Decodes the image through the palette into a free slot and returns the
    // page texture with the slot's coordinates in outUV. Null when the page
    // texture could not be made, or for images larger than kMaxImageSize or
    // without a size.
    CTexture* Cache(const CSprImage* image, const uint32_t* palette, float outUV[4]);
    // Releases the pages not used for the keep time, as of a fresh clock
    // reading, and ends the frame.
    void Purge();
    // Releases every page.
    void ReleaseAll();

    // The size class 0..24 of an image of that stored size.
    static int32_t GetSizeClass(int32_t width, int32_t height);
    size_t GetPageCount(int32_t sizeClass) const;
    size_t GetSpareCount() const { return m_spares.size(); }

private:
    struct SPRITE_PAGE;

    struct SPRITE_SLOT {
        SPRITE_PAGE* page = nullptr;        // the page the slot lies on
        const CSprImage* image = nullptr;   // identity only, not owned
        const uint32_t* palette = nullptr;  // identity only, not owned
        uint64_t imageSerial = 0;           // tells the image from one at the same address before
        uint32_t lastUse = 0;
        float tu0 = 0.0f;
        float tv0 = 0.0f;
        float tu1 = 0.0f;
        float tv1 = 0.0f;
        int32_t x = 0;
        int32_t y = 0;
    };

    struct SPRITE_PAGE {
        CSpritePageCache* owner = nullptr;  // the cache the page belongs to
        std::unique_ptr<CTexture> texture;
        int32_t columns = 0;
        int32_t rows = 0;
        int32_t slotWidth = 0;
        int32_t slotHeight = 0;
        // The texture's size, by which slot positions become texture coordinates.
        int32_t width = 0;
        int32_t height = 0;
        std::vector<SPRITE_SLOT> slots;
        uint32_t lastUse = 0;
    };

    using PageList = std::vector<std::unique_ptr<SPRITE_PAGE>>;

    // Where an (image, palette) pair lies: its page and the slot's index there.
    struct SlotKey {
        const CSprImage* image = nullptr;
        const uint32_t* palette = nullptr;
        uint64_t imageSerial = 0;
        bool operator==(const SlotKey& other) const = default;
    };
    struct SlotKeyHash {
        size_t operator()(const SlotKey& key) const;
    };
    struct SlotPlace {
        SPRITE_PAGE* page = nullptr;
        size_t slot = 0;
    };

    // The first slot of the class list that is empty or was not drawn for
    // longer than the reuse time at `now`, or null. Ages are differences of
    // the wrapping millisecond clock, so they hold right after the clock
    // started and across its wrap.
    SPRITE_SLOT* FindStaleSlot(PageList& pages, uint32_t now, SPRITE_PAGE*& page);
    // Appends a new page for an image of that size to the class list.
    void AddPage(PageList& pages, int32_t sizeClass, int32_t imageWidth, int32_t imageHeight);
    // A spare texture, or a new 256 x 256 one when none is left.
    std::unique_ptr<CTexture> TakeSpare();
    // Gives a page's texture back to the spares when it counts a use;
    // otherwise it is deleted.
    void ReturnPage(SPRITE_PAGE& page);

    // Forgets the pairs that the page's slots hold, and the recent finds on the page.
    void ForgetPageSlots(const SPRITE_PAGE& page);

    // A pair found or cached lately and its slot. It answers a find only
    // while its slot still holds the pair; the entries on a page go with
    // the page.
    struct RecentFind {
        const CSprImage* image = nullptr;
        const uint32_t* palette = nullptr;
        SPRITE_PAGE* page = nullptr;
        SPRITE_SLOT* slot = nullptr;
    };
    static constexpr size_t kRecentFindCount = 512;
    // The recent-find entry a pair may sit in.
    static size_t RecentFindIndex(const CSprImage* image, const uint32_t* palette);
    void RememberFind(const CSprImage* image, const uint32_t* palette, SPRITE_PAGE& page, SPRITE_SLOT& slot);

    // Stamps a use of the slot and its page at `now` and gives the slot's
    // texture coordinates and the page's texture.
    // Inline: every find ends in it.
    CTexture* HandOut(SPRITE_PAGE& page, SPRITE_SLOT& slot, uint32_t now, float outUV[4]) {
        slot.lastUse = now;
        page.lastUse = now;
        outUV[0] = slot.tu0;
        outUV[1] = slot.tv0;
        outUV[2] = slot.tu1;
        outUV[3] = slot.tv1;
        return page.texture.get();
    }

    // The time a use is stamped with: the frame's reading with the frame
    // clock on, otherwise the clock read now.
    // Inline: every find stamps its slot with it.
    uint32_t UseTime() {
        if (m_frameClock && m_hasFrameTime) return m_frameTime;
        return ReadUseTime();
    }
    // UseTime once the frame has no reading yet, or without the frame clock.
    uint32_t ReadUseTime();

    // Writes the image's hint for the pair found or cached in `slot`.
    static void RememberHint(const CSprImage& image, const uint32_t* palette, SPRITE_SLOT& slot);
    // Advances the page epoch: hints written before no longer answer.
    static void ForgetHints() { ++s_pageEpoch; }

    // Advanced when a cache is made or destroyed and when a page is
    // released: a hint's slot is alive, in the one live cache, while the
    // epoch it was written in lasts.
    static inline uint64_t s_pageEpoch = 1;
    static inline int32_t s_liveCaches = 0;

    std::array<PageList, kClassCount> m_classes;
    // Every filled slot by its pair, so that a frame's look-ups do not walk the pages.
    std::unordered_map<SlotKey, SlotPlace, SlotKeyHash> m_slotIndex;
    // In front of the index: most of a frame's finds are pairs found in the
    // frames before, and this answers them without hashing into the index.
    std::array<RecentFind, kRecentFindCount> m_recentFinds{};
    std::vector<std::unique_ptr<CTexture>> m_spares;
    bool m_frameClock = false;
    bool m_hasFrameTime = false;
    uint32_t m_frameTime = 0;
};

inline CTexture* CSpritePageCache::FindHinted(const CSprImage& image, const uint32_t* palette, float outUV[4]) {
    const CSprImage::PageHint& hint = image.pageHint;
    if (image.texture != nullptr || palette == nullptr || hint.palette != palette || hint.pageEpoch != s_pageEpoch ||
        s_liveCaches != 1) {
        return nullptr;
    }
    SPRITE_SLOT& slot = *static_cast<SPRITE_SLOT*>(hint.slot);
    if (slot.image != &image || slot.palette != palette || slot.imageSerial != image.serial) return nullptr;
    CSpritePageCache& owner = *slot.page->owner;
    return owner.HandOut(*slot.page, slot, owner.UseTime(), outUV);
}

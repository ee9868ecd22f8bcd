/*
 * Packs sprite images, each paired with a palette, into shared texture pages that are cut into
 * equal slots. Find answers only for pairs that Cache has stored, and Cache does not look for an
 * existing entry, so Find belongs first. Cache takes an empty or long unused slot of the image's
 * size class, or adds a page, then uploads the pixels and indexes the pair. The slot index, the
 * recent finds and the hints left on images all point into pages, so Purge and ReleaseAll drop
 * those references together with the pages.
 */
#include "3dlib/CSpritePageCache.h"

#include "3dlib/CTexture.h"
#include "framework/CLanguage.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"

namespace {

// Slots are reused once they were not drawn for a quarter of the keep time.
constexpr uint32_t kSlotReuseMs = kResourceKeepTimeMs / 4;
// The language type whose slots are drawn slightly inset.
constexpr int kInsetLanguageType = 10;
// A share of the page, not a number of pixels: on a page 256 wide it is 1.28 pixels.
constexpr float kInset = 0.005f;
constexpr int32_t kSlotSizes[5] = {32, 64, 128, 256, 512};

uint32_t Now() { return platform::GetClock().TimeGetTime(); }

// 0 for a size up to 32, 1 up to 64, 2 up to 128, 3 up to 256, 4 above.
int32_t SizeStep(int32_t size) {
    int32_t step = 0;
    while (step < 4 && size > kSlotSizes[step]) ++step;
    return step;
}

// The page size along one axis for an image of that size.
int32_t PageSize(int32_t imageSize) {
    if (imageSize <= 256) return 256;
    // An image 300 wide gets a page of (1 + 1) * 256 = 512, which holds one slot of 512.
    return (imageSize / 256 + 1) * 256;
}

// The 64-bit golden ratio, which spreads the bits of the pointers the slot
// index and the recent finds are keyed by.
constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;

}  // namespace

CSpritePageCache::CSpritePageCache() {
    ++s_liveCaches;
    ForgetHints();
}

CSpritePageCache::~CSpritePageCache() {
    --s_liveCaches;
    ForgetHints();
    // Must come before the spares are released, because it moves page textures back into m_spares.
    ReleaseAll();
    for (auto& spare : m_spares) spare->Release();
    m_spares.clear();
}

void CSpritePageCache::CreateSpares() {
    for (int32_t i = 0; i < kSpareCount; ++i) {
        auto texture = std::make_unique<CTexture>(kSparePageSize, kSparePageSize, PIXELKIND_1555);
        // This use is what later lets ReturnPage tell a pool texture from one made for a single
        // page: only a texture with a use count of at least 1 goes back to m_spares.
        texture->AddRef();
        m_spares.push_back(std::move(texture));
    }
}

void CSpritePageCache::SetFrameClock(bool on) {
    m_frameClock = on;
    m_hasFrameTime = false;
}

// With the frame clock on, the time read is kept in m_frameTime and flagged as present; with it
// off, nothing is stored and the clock is read afresh.
uint32_t CSpritePageCache::ReadUseTime() {
    if (!m_frameClock) return Now();
    m_frameTime = Now();
    m_hasFrameTime = true;
    return m_frameTime;
}

int32_t CSpritePageCache::GetSizeClass(int32_t width, int32_t height) {
    // Width step times 5 plus height step, which AddPage takes apart again with / 5 and % 5. An
    // image of 40 x 100 has steps 1 and 2, so class 7, with slots of 64 x 128.
    return 5 * SizeStep(width) + SizeStep(height);
}

size_t CSpritePageCache::GetPageCount(int32_t sizeClass) const {
    if (sizeClass < 0 || sizeClass >= kClassCount) return 0;
    return m_classes[sizeClass].size();
}

size_t CSpritePageCache::SlotKeyHash::operator()(const SlotKey& key) const {
    const std::size_t image = std::hash<const CSprImage*>()(key.image);
    const std::size_t palette = std::hash<const uint32_t*>()(key.palette) ^ std::hash<uint64_t>()(key.imageSerial);
    return image ^ (palette + kGoldenRatio + (image << 6) + (image >> 2));
}

size_t CSpritePageCache::RecentFindIndex(const CSprImage* image, const uint32_t* palette) {
    constexpr int32_t kIndexBits = 9;
    static_assert(kRecentFindCount == size_t{1} << kIndexBits);
    // The shift keeps an image and a palette with equal addresses from cancelling out to 0. The
    // product's top 9 bits are then taken, giving an index of 0 to 511.
    const uint64_t pair = reinterpret_cast<uintptr_t>(image) ^ (reinterpret_cast<uintptr_t>(palette) << 1);
    return static_cast<size_t>((pair * kGoldenRatio) >> (64 - kIndexBits));
}

void CSpritePageCache::RememberFind(const CSprImage* image, const uint32_t* palette, SPRITE_PAGE& page,
                                    SPRITE_SLOT& slot) {
    // Pairs that share an index overwrite each other here; the one pushed out is still found
    // through m_slotIndex.
    m_recentFinds[RecentFindIndex(image, palette)] = RecentFind{image, palette, &page, &slot};
    RememberHint(*image, palette, slot);
}

void CSpritePageCache::RememberHint(const CSprImage& image, const uint32_t* palette, SPRITE_SLOT& slot) {
    image.pageHint = CSprImage::PageHint{palette, &slot, s_pageEpoch};
}

CTexture* CSpritePageCache::Find(const CSprImage* image, const uint32_t* palette, float outUV[4]) {
    if (image == nullptr) return nullptr;
    SPRITE_PAGE* page = nullptr;
    SPRITE_SLOT* slot = nullptr;
    const RecentFind& recent = m_recentFinds[RecentFindIndex(image, palette)];
    // The recorded pair alone is not enough: the slot may have been given to another pair since,
    // or a new image may live at the old address with a different serial. So the slot's own
    // contents are compared too. The image test comes first, which keeps an empty entry's slot
    // pointer from being followed.
    if (recent.image == image && recent.palette == palette && recent.slot->image == image &&
        recent.slot->palette == palette && recent.slot->imageSerial == image->serial) {
        page = recent.page;
        slot = recent.slot;
        RememberHint(*image, palette, *slot);
    } else {
        const auto found = m_slotIndex.find(SlotKey{image, palette, image->serial});
        if (found == m_slotIndex.end()) return nullptr;
        page = found->second.page;
        slot = &page->slots[found->second.slot];
        RememberFind(image, palette, *page, *slot);
    }
    return HandOut(*page, *slot, UseTime(), outUV);
}

CTexture* CSpritePageCache::Cache(const CSprImage* image, const uint32_t* palette, float outUV[4]) {
    // The decoder writes the image's whole width and height into one slot,
    // so an image must fit the largest slot.
    if (image == nullptr || palette == nullptr) return nullptr;
    if (image->width <= 0 || image->height <= 0) return nullptr;
    if (image->width > kMaxImageSize || image->height > kMaxImageSize) return nullptr;

    const int32_t sizeClass = GetSizeClass(image->width, image->height);
    PageList& pages = m_classes[sizeClass];
    SPRITE_PAGE* page = nullptr;
    // One time serves both the search for a stale slot and the hand-out below.
    const uint32_t now = UseTime();
    SPRITE_SLOT* slot = FindStaleSlot(pages, now, page);
    if (slot == nullptr) {
        AddPage(pages, sizeClass, image->width, image->height);
        page = pages.back().get();
        slot = &page->slots.front();
    }

    const SlotPlace place{page, static_cast<size_t>(slot - page->slots.data())};
    if (slot->image != nullptr) {
        // The stale pair this slot held is no longer found.
        const auto stale = m_slotIndex.find(SlotKey{slot->image, slot->palette, slot->imageSerial});
        // The pair may have been cached again elsewhere, which redirects its index entry to the
        // newer slot. The entry is erased only if it still names this slot. This has to happen
        // before the slot's fields are overwritten, as they form the key.
        if (stale != m_slotIndex.end() && stale->second.page == page && stale->second.slot == place.slot)
            m_slotIndex.erase(stale);
    }
    slot->image = image;
    slot->palette = palette;
    slot->imageSerial = image->serial;
    m_slotIndex[SlotKey{image, palette, image->serial}] = place;
    RememberFind(image, palette, *page, *slot);
    // The far edge follows the image's own size, not the slot's, so it is set on each use of the
    // slot, while tu0 and tv0 stay as AddPage set them. A 40 wide image at x 64 on a 256 wide page
    // ends at 104 / 256 = 0.40625.
    slot->tu1 = static_cast<float>(slot->x + image->width) / static_cast<float>(page->width);
    slot->tv1 = static_cast<float>(slot->y + image->height) / static_cast<float>(page->height);
    if (GetLanguageSettings().serviceType == kInsetLanguageType) {
        if (image->width > 64) slot->tu1 -= kInset;
        if (image->height > 64) slot->tv1 -= kInset;
    }
    // A page without a texture still hands out slots; only the upload is skipped.
    if (page->texture) {
        page->texture->UploadSprite(slot->x, slot->y, page->slotWidth, page->slotHeight, *image, palette);
    }
    return HandOut(*page, *slot, now, outUV);
}

CSpritePageCache::SPRITE_SLOT* CSpritePageCache::FindStaleSlot(PageList& pages, uint32_t now,
                                                               SPRITE_PAGE*& page) {
    for (auto& candidate : pages) {
        for (SPRITE_SLOT& slot : candidate->slots) {
            // The unsigned difference stays right when the millisecond clock wraps: last use
            // 0xFFFFFFF0 and now 0x10 give 32. A slot never filled is free whatever its lastUse
            // says. page is written only when a slot is found.
            if (slot.image == nullptr || now - slot.lastUse > kSlotReuseMs) {
                page = candidate.get();
                return &slot;
            }
        }
    }
    return nullptr;
}

void CSpritePageCache::AddPage(PageList& pages, int32_t sizeClass, int32_t imageWidth, int32_t imageHeight) {
    auto page = std::make_unique<SPRITE_PAGE>();
    page->owner = this;
    const int32_t pageWidth = PageSize(imageWidth);
    const int32_t pageHeight = PageSize(imageHeight);
    if (imageWidth <= kSparePageSize && imageHeight <= kSparePageSize) {
        page->texture = TakeSpare();
    } else {
        page->texture = std::make_unique<CTexture>(pageWidth, pageHeight, PIXELKIND_1555);
    }
    // A texture whose surface could not be made is no page texture.
    if (page->texture && page->texture->GetDeviceSurface() == nullptr) page->texture.reset();
    // A texture from the pool still holds the pixels of its former page.
    if (page->texture) page->texture->Clear(nullptr, 0);

    page->slotWidth = kSlotSizes[sizeClass / 5];
    page->slotHeight = kSlotSizes[sizeClass % 5];
    // Columns and rows come from the requested page size, not the texture's real size. Class 7 on
    // a 256 x 256 page gives 4 columns and 2 rows, so 8 slots.
    page->columns = pageWidth / page->slotWidth;
    page->rows = pageHeight / page->slotHeight;
    // Coordinates are normalised by the texture's real size, which the
    // device may have rounded up from the page size.
    page->width = page->texture ? page->texture->GetWidth() : pageWidth;
    page->height = page->texture ? page->texture->GetHeight() : pageHeight;

    // Sized once, before any pointer to a slot is taken. Resizing it later would leave the recent
    // finds and image hints pointing at freed slots. The page itself is held by unique_ptr, so
    // growth of the page list does not move it.
    page->slots.resize(static_cast<size_t>(page->columns) * static_cast<size_t>(page->rows));
    for (int32_t row = 0; row < page->rows; ++row) {
        for (int32_t column = 0; column < page->columns; ++column) {
            SPRITE_SLOT& slot = page->slots[static_cast<size_t>(row * page->columns + column)];
            slot.page = page.get();
            slot.x = column * page->slotWidth;
            slot.y = row * page->slotHeight;
            slot.tu0 = static_cast<float>(slot.x) / static_cast<float>(page->width);
            slot.tv0 = static_cast<float>(slot.y) / static_cast<float>(page->height);
        }
    }
    pages.push_back(std::move(page));
}

std::unique_ptr<CTexture> CSpritePageCache::TakeSpare() {
    // An empty pool is no failure: a new texture is made, without the extra use that CreateSpares
    // takes.
    if (m_spares.empty()) return std::make_unique<CTexture>(kSparePageSize, kSparePageSize, PIXELKIND_1555);
    std::unique_ptr<CTexture> texture = std::move(m_spares.back());
    m_spares.pop_back();
    return texture;
}

void CSpritePageCache::ReturnPage(SPRITE_PAGE& page) {
    // Moves the texture out before the page is destroyed; one with no use is deleted by the reset
    // below.
    if (page.texture && page.texture->GetUseCount() >= 1) m_spares.push_back(std::move(page.texture));
    page.texture.reset();
}

void CSpritePageCache::Purge() {
    EndFrame();
    const uint32_t now = Now();
    for (PageList& pages : m_classes) {
        for (auto page = pages.begin(); page != pages.end();) {
            // Judged by the page's last use, so a page stays whole, stale slots included, while
            // its time is within the keep time.
            if (now - (*page)->lastUse > kResourceKeepTimeMs) {
                ForgetHints();
                // Needs the page alive, since the keys to erase are read from its slots; the erase
                // from the list comes last.
                ForgetPageSlots(**page);
                ReturnPage(**page);
                page = pages.erase(page);
            } else {
                ++page;
            }
        }
    }
}

void CSpritePageCache::ReleaseAll() {
    ForgetHints();
    for (PageList& pages : m_classes) {
        for (auto& page : pages) ReturnPage(*page);
        pages.clear();
    }
    m_slotIndex.clear();
    // Find follows a recent entry's slot pointer once image and palette match, so no entry may
    // outlive the pages.
    m_recentFinds.fill(RecentFind{});
}

void CSpritePageCache::ForgetPageSlots(const SPRITE_PAGE& page) {
    for (const SPRITE_SLOT& slot : page.slots) {
        if (slot.image == nullptr) continue;
        const auto found = m_slotIndex.find(SlotKey{slot.image, slot.palette, slot.imageSerial});
        // A pair cached again on another page has its entry there, and that entry must survive
        // this page.
        if (found != m_slotIndex.end() && found->second.page == &page) m_slotIndex.erase(found);
    }
    for (RecentFind& recent : m_recentFinds) {
        if (recent.page == &page) recent = RecentFind{};
    }
}

#include "resource/CSprRes.h"

#include <atomic>
#include <optional>
#include <utility>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"
#include "resource/SpriteHalving.h"

namespace {

constexpr uint16_t kVersionWithPalette = 0x0101;
constexpr uint16_t kVersionWithTrueColour = 0x0200;
constexpr uint16_t kVersionWithCodedImages = 0x0201;
constexpr uint16_t kNewestVersion = 0x0201;

constexpr size_t kPaletteBytes = CSprRes::kPaletteSize * 4;
// Widths and heights are kept as signed 16-bit values.
constexpr uint16_t kMaxImageSide = 32767;
// The longest zero run one count byte holds.
constexpr size_t kLongestRun = 255;

// Reads 256 entries of red, green, blue and an unused byte.
std::array<uint32_t, CSprRes::kPaletteSize> ConvertPalette(const uint8_t* entries) {
    std::array<uint32_t, CSprRes::kPaletteSize> palette{};
    platform::ByteReader reader(entries, kPaletteBytes);
    for (uint32_t& colour : palette) {
        const uint8_t* entry = reader.Bytes(4);
        ConvertPaletteTo1555(&colour, entry, 1);
    }
    return palette;
}

// A file that is a sprite file but cannot be read to its end.
void ReportIllegalFormat(const std::string& name) {
    ErrorMsg("Illegal File Format", platform::MB_OK);
    ErrorMsg(name, platform::MB_OK);
}

// Width and height of an image, each at most kMaxImageSide.
bool ReadImageSize(platform::ByteReader& reader, int& width, int& height) {
    const std::optional<uint16_t> storedWidth = reader.U16();
    const std::optional<uint16_t> storedHeight = reader.U16();
    if (!storedWidth || !storedHeight) return false;
    if (*storedWidth > kMaxImageSide || *storedHeight > kMaxImageSide) return false;
    width = *storedWidth;
    height = *storedHeight;
    return true;
}

// Stores the image's size, halved along each axis whose flag is set.
void SetStoredSize(CSprImage& image, int width, int height, SpriteHalvingFlags halving) {
    image.width = static_cast<int16_t>(halving.horizontal ? width / 2 : width);
    image.height = static_cast<int16_t>(halving.vertical ? height / 2 : height);
    image.halvedX = halving.horizontal ? 1 : 0;
    image.halvedY = halving.vertical ? 1 : 0;
}

// The one prototype the cache clones.
CSprRes g_sprPrototype;

}  // namespace

namespace {

// Sprites load on the main thread and on the loader's threads.
std::atomic<uint64_t> g_nextImageSerial{1};

}  // namespace

CSprImage::CSprImage() : serial(g_nextImageSerial.fetch_add(1, std::memory_order_relaxed)) {}

CSprImage::~CSprImage() { delete texture; }

std::unique_ptr<CRes> CSprRes::Clone() { return std::make_unique<CSprRes>(); }

bool CSprRes::Load(const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) {
        ErrorMsg("Spr :: Cannot find File : " + name, platform::MB_OK);
        return false;
    }
    const uint8_t* bytes = file.Advance(0);
    const size_t size = file.GetSize();
    platform::ByteReader reader(bytes, size);

    const uint8_t* magic = reader.Bytes(2);
    if (magic == nullptr || magic[0] != 'S' || magic[1] != 'P') {
        ReportIllegalFormat(name);
        return false;
    }
    const std::optional<uint16_t> version = reader.U16();
    const std::optional<uint16_t> indexedCount = reader.U16();
    if (!version || !indexedCount) {
        ReportIllegalFormat(name);
        return false;
    }
    if (*version > kNewestVersion) {
        ErrorMsg("Unsupported Version. Content may be corrupted", platform::MB_OK);
        return false;
    }

    uint16_t trueColourCount = 0;
    if (*version >= kVersionWithTrueColour) {
        const std::optional<uint16_t> count = reader.U16();
        if (!count) {
            ReportIllegalFormat(name);
            return false;
        }
        trueColourCount = *count;
    }
    // The palette is the last 1024 bytes, whatever lies before them; it may
    // not reach into the header.
    const bool hasPalette = *version >= kVersionWithPalette;
    if (hasPalette && size - reader.Position() < kPaletteBytes) {
        ReportIllegalFormat(name);
        return false;
    }

    std::vector<std::unique_ptr<CSprImage>> indexed;
    std::vector<std::unique_ptr<CSprImage>> trueColour;
    if (!ReadImages(reader, *version, *indexedCount, trueColourCount, indexed, trueColour)) {
        ReportIllegalFormat(name);
        return false;
    }

    m_indexedCount = *indexedCount;
    if (hasPalette) m_palette = ConvertPalette(bytes + size - kPaletteBytes);
    for (std::unique_ptr<CSprImage>& image : indexed) m_indexedImages.push_back(std::move(image));
    for (std::unique_ptr<CSprImage>& image : trueColour) m_trueColourImages.push_back(std::move(image));
    return true;
}

bool CSprRes::ReadImages(platform::ByteReader& reader, uint16_t version, uint16_t indexedCount,
                         uint16_t trueColourCount, std::vector<std::unique_ptr<CSprImage>>& indexed,
                         std::vector<std::unique_ptr<CSprImage>>& trueColour) {
    for (uint16_t i = 0; i < indexedCount; ++i) {
        auto image = std::make_unique<CSprImage>();
        if (!ReadIndexedImage(reader, version, *image)) return false;
        indexed.push_back(std::move(image));
    }
    for (uint16_t i = 0; i < trueColourCount; ++i) {
        auto image = std::make_unique<CSprImage>();
        if (!ReadTrueColourImage(reader, *image)) return false;
        trueColour.push_back(std::move(image));
    }
    return true;
}

// Without halving, a coded block is kept byte for byte and raw indices are
// coded; with halving the picture is decoded, halved and coded again. A coded
// block is decoded in any case, so that a damaged one is refused here rather
// than drawn later.
bool CSprRes::ReadIndexedImage(platform::ByteReader& reader, uint16_t version, CSprImage& image) {
    int width = 0;
    int height = 0;
    if (!ReadImageSize(reader, width, height)) return false;
    const SpriteHalvingFlags halving = GetSpriteHalving();
    const bool halve = halving.horizontal || halving.vertical;

    std::vector<uint8_t> decoded;
    const uint8_t* indices = nullptr;
    if (version >= kVersionWithCodedImages) {
        const std::optional<uint16_t> length = reader.U16();
        const uint8_t* block = length ? reader.Bytes(*length) : nullptr;
        if (block == nullptr) return false;
        if (!DecodeZeroRuns(block, *length, width, height, decoded)) return false;
        if (!halve) image.data.assign(block, block + *length);
        indices = decoded.data();
    } else {
        indices = reader.Bytes(static_cast<size_t>(width) * static_cast<size_t>(height));
        if (indices == nullptr) return false;
        if (!halve) image.data = EncodeZeroRuns(indices, width, height);
    }
    if (halve) {
        const std::vector<uint8_t> halved =
            HalveImage(indices, width, height, halving.horizontal, halving.vertical);
        image.data = EncodeZeroRuns(halved.data(), halving.horizontal ? width / 2 : width,
                                    halving.vertical ? height / 2 : height);
    }
    SetStoredSize(image, width, height, halving);
    return true;
}

// The file holds the bottom row first, each pixel as alpha, blue, green, red;
// the image keeps the top row first as 0xAARRGGBB.
bool CSprRes::ReadTrueColourImage(platform::ByteReader& reader, CSprImage& image) {
    int width = 0;
    int height = 0;
    if (!ReadImageSize(reader, width, height)) return false;
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    const uint8_t* raw = reader.Bytes(pixelCount * 4);
    if (raw == nullptr) return false;

    platform::ByteReader pixelReader(raw, pixelCount * 4);
    std::vector<uint32_t> pixels(pixelCount);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        uint32_t* row =
            pixels.data() + static_cast<size_t>(height - 1 - fileRow) * static_cast<size_t>(width);
        for (int column = 0; column < width; ++column) {
            const uint8_t* pixel = pixelReader.Bytes(4);
            const uint32_t alpha = pixel[0];
            const uint32_t blue = pixel[1];
            const uint32_t green = pixel[2];
            const uint32_t red = pixel[3];
            row[column] = alpha << 24 | red << 16 | green << 8 | blue;
        }
    }
    image.trueColourPixels = std::move(pixels);
    image.trueColourWidth = width;
    image.trueColourHeight = height;
    SetStoredSize(image, width, height, GetSpriteHalving());
    CreateTrueColourTexture(image);
    return true;
}

// Without an open device the texture has no surface: the image then keeps its
// pixels (the dump tool reads them) and no texture.
void CSprRes::CreateTrueColourTexture(CSprImage& image) {
    std::unique_ptr<CTexture> texture(
        CTextureCache::GetInstance().CreateTexture(image.width, image.height, PIXELKIND_4444));
    if (texture == nullptr || texture->GetDeviceSurface() == nullptr) return;
    // The full-size picture: the texture samples it down to a halved size.
    texture->Update(0, 0, image.trueColourWidth, image.trueColourHeight, image.trueColourPixels.data(), false,
                    0);
    image.texture = texture.release();
    image.trueColourPixels.clear();
    image.trueColourPixels.shrink_to_fit();
}

void CSprRes::Reset() {
    m_indexedImages.clear();
    m_trueColourImages.clear();
}

size_t CSprRes::GetImageCount(int list) const {
    if (list == kIndexedList) return m_indexedImages.size();
    if (list == kTrueColourList) return m_trueColourImages.size();
    return 0;
}

std::vector<uint8_t> CSprRes::EncodeZeroRuns(const uint8_t* pixels, int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> coded;
    size_t run = 0;  // length of the open zero run, 0 when none is open
    for (size_t i = 0; i < count; ++i) {
        if (pixels[i] == 0) {
            if (run == 0) coded.push_back(0);
            ++run;
            if (run == kLongestRun) {
                coded.push_back(static_cast<uint8_t>(run));
                run = 0;
            }
            continue;
        }
        if (run > 0) coded.push_back(static_cast<uint8_t>(run));
        run = 0;
        coded.push_back(pixels[i]);
    }
    if (run > 0) coded.push_back(static_cast<uint8_t>(run));
    return coded;
}

bool CSprRes::DecodeZeroRuns(const uint8_t* block, size_t size, int width, int height,
                             std::vector<uint8_t>& pixels) {
    if (width < 0 || height < 0) return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Two bytes give at most 255 pixels: a picture larger than the block can
    // fill is refused before its buffer is made.
    if (count > size / 2 * kLongestRun + size % 2) return false;

    pixels.assign(count, 0);
    size_t in = 0;
    size_t out = 0;
    while (out < count) {
        if (in == size) return false;
        const uint8_t byte = block[in++];
        if (byte != 0) {
            pixels[out++] = byte;
            continue;
        }
        if (in == size) return false;
        // A count byte of 0 stands for a single pixel.
        const size_t run = block[in] == 0 ? 1 : block[in];
        ++in;
        if (run > count - out) return false;
        out += run;  // the buffer is zero already
    }
    return true;
}

std::vector<uint8_t> CSprRes::HalveImage(const uint8_t* pixels, int width, int height, bool halveX,
                                         bool halveY) {
    const int stepX = halveX ? 2 : 1;
    const int stepY = halveY ? 2 : 1;
    const int newWidth = width / stepX;
    const int newHeight = height / stepY;
    std::vector<uint8_t> halved(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
    for (int row = 0; row < newHeight; ++row) {
        const uint8_t* source = pixels + static_cast<size_t>(row * stepY) * static_cast<size_t>(width);
        uint8_t* target = halved.data() + static_cast<size_t>(row) * static_cast<size_t>(newWidth);
        for (int column = 0; column < newWidth; ++column) target[column] = source[column * stepX];
    }
    return halved;
}

void RegisterSprResType(CResourceCache& cache) { cache.RegisterType("spr", "sprite\\", &g_sprPrototype); }

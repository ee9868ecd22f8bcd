#include "resource/CGifRes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/Services.h"
#include "resource/BitmapPixels.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"

namespace {

constexpr uint16_t kMinimumDelay = 10;  // hundredths of a second
constexpr uint32_t kGifEmblemSize = 24;
constexpr int kMaxCodeBits = 12;
constexpr uint32_t kMaxCodes = 1u << kMaxCodeBits;
constexpr uint16_t kNoCode = 0xFFFF;
// Frames are numbered with 16 bits.
constexpr size_t kMaxFrames = 0xFFFF;

bool HasGifSignature(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F';
}

// A colour table of 256 entries; the entries a file does not give are
// opaque black, so that every byte index has a colour.
using ColourTable = std::array<uint32_t, 256>;

ColourTable BlackTable() {
    ColourTable table;
    table.fill(OpaquePixel(0, 0, 0));
    return table;
}

// Reads the table announced by `packed` (bit 7 set, 2^((packed & 7) + 1)
// entries of red, green, blue). False when the data ends inside it.
bool ReadColourTable(platform::ByteReader& reader, uint8_t packed, ColourTable& table) {
    const size_t entries = size_t{2} << (packed & 7);
    const uint8_t* bytes = reader.Bytes(entries * 3);
    if (bytes == nullptr) return false;
    table = BlackTable();
    for (size_t i = 0; i < entries; ++i)
        table[i] = OpaquePixel(bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]);
    return true;
}

// Skips a chain of data sub-blocks (a length byte, then that many bytes)
// up to and including its empty closing block. False when the data ends first.
bool SkipSubBlocks(platform::ByteReader& reader) {
    for (;;) {
        const std::optional<uint8_t> length = reader.U8();
        if (!length) return false;
        if (*length == 0) return true;
        if (!reader.Skip(*length)) return false;
    }
}

// The data sub-blocks of an image, concatenated. False when the data ends first.
bool ReadSubBlocks(platform::ByteReader& reader, std::vector<uint8_t>& data) {
    for (;;) {
        const std::optional<uint8_t> length = reader.U8();
        if (!length) return false;
        if (*length == 0) return true;
        const uint8_t* bytes = reader.Bytes(*length);
        if (bytes == nullptr) return false;
        data.insert(data.end(), bytes, bytes + *length);
    }
}

// Reads codes of a given width from a byte string, least significant bit first.
class CodeReader {
public:
    explicit CodeReader(const std::vector<uint8_t>& data) : m_data(data) {}

    // The next code, or nothing when fewer than `bits` bits are left.
    std::optional<uint16_t> Next(int bits) {
        if (m_bitPosition + static_cast<size_t>(bits) > m_data.size() * 8) return std::nullopt;
        uint32_t code = 0;
        for (int i = 0; i < bits; ++i) {
            const size_t position = m_bitPosition + static_cast<size_t>(i);
            const uint32_t bit = (m_data[position / 8] >> (position % 8)) & 1u;
            code |= bit << i;
        }
        m_bitPosition += static_cast<size_t>(bits);
        return static_cast<uint16_t>(code);
    }
    // Whole bytes not yet touched by a code.
    size_t BytesLeft() const { return m_data.size() - (m_bitPosition + 7) / 8; }

private:
    const std::vector<uint8_t>& m_data;
    size_t m_bitPosition = 0;
};

// GIF's LZW decoder. Each decoded index goes to `sink`. False for a damaged
// stream: a code beyond the next free entry, a first code that needs a
// previous one, or an end code followed by two or more bytes of data.
// Decoding ends at the end code or at the end of the data.
template <typename Sink>
bool DecodeLzw(uint8_t minCodeSize, const std::vector<uint8_t>& data, Sink&& sink) {
    if (minCodeSize < 1 || minCodeSize > 8) return false;  // indices must fit a byte
    const uint16_t clearCode = static_cast<uint16_t>(1u << minCodeSize);
    const uint16_t endCode = static_cast<uint16_t>(clearCode + 1);

    std::array<uint16_t, kMaxCodes> prefix{};
    std::array<uint8_t, kMaxCodes> suffix{};
    std::array<uint8_t, kMaxCodes> firstByte{};
    for (uint16_t code = 0; code < clearCode; ++code) {
        prefix[code] = kNoCode;
        suffix[code] = static_cast<uint8_t>(code);
        firstByte[code] = static_cast<uint8_t>(code);
    }
    std::array<uint8_t, kMaxCodes> stack{};

    int width = minCodeSize + 1;
    uint32_t nextFree = endCode + 1u;
    uint16_t previous = kNoCode;
    CodeReader reader(data);

    for (;;) {
        const std::optional<uint16_t> read = reader.Next(width);
        if (!read) return true;
        const uint16_t code = *read;
        if (code == clearCode) {
            width = minCodeSize + 1;
            nextFree = endCode + 1u;
            previous = kNoCode;
            continue;
        }
        if (code == endCode) return reader.BytesLeft() <= 1;
        if (code > nextFree || (code == nextFree && previous == kNoCode)) return false;

        // The entry added now is the previous string and the first byte of
        // this one; for the code not yet in the table (code == nextFree) that
        // first byte is the previous string's own.
        const uint8_t first = code == nextFree ? firstByte[previous] : firstByte[code];
        if (previous != kNoCode && nextFree < kMaxCodes) {
            prefix[nextFree] = previous;
            suffix[nextFree] = first;
            firstByte[nextFree] = firstByte[previous];
            ++nextFree;
            if (nextFree == (1u << width) && width < kMaxCodeBits) ++width;
        }

        // Entries only ever refer to older ones, so a chain holds at most
        // kMaxCodes links; a longer one would be a table that refers to itself.
        size_t depth = 0;
        for (uint16_t link = code; link != kNoCode; link = prefix[link]) {
            if (depth == stack.size()) return false;
            stack[depth++] = suffix[link];
        }
        while (depth > 0) sink(stack[--depth]);
        previous = code;
    }
}

// The settings of the last graphic control extension; they apply to every
// following image until the next one.
struct GraphicControl {
    bool transparent = false;
    uint16_t delay = 0;
    uint8_t transparentIndex = 0;
};

// One image's place on the canvas and the colours that draw it.
struct ImagePlacement {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    const ColourTable* colours = nullptr;
    bool interlaced = false;
    bool skipTransparent = false;
    uint32_t transparentColour = 0;
};

// The image row that the n-th stored row of an interlaced image fills: the
// rows come in four passes, every 8th row from row 0, every 8th from row 4,
// every 4th from row 2 and every 2nd from row 1.
uint64_t InterlacedRow(uint64_t storedRow, uint64_t height) {
    constexpr uint64_t kPassStart[4] = {0, 4, 2, 1};
    constexpr uint64_t kPassStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const uint64_t rowsInPass = height > kPassStart[pass]
                                        ? (height - kPassStart[pass] + kPassStep[pass] - 1) / kPassStep[pass]
                                        : 0;
        if (storedRow < rowsInPass) return kPassStart[pass] + storedRow * kPassStep[pass];
        storedRow -= rowsInPass;
    }
    return height;
}

// Draws decoded indices onto a canvas, rows in stored order or, for an
// interlaced image, in the order of its passes. Pixels that fall outside the
// canvas and indices beyond the image's own size are dropped.
class CanvasPainter {
public:
    CanvasPainter(std::vector<uint32_t>& canvas, uint32_t canvasWidth, uint32_t canvasHeight,
                  const ImagePlacement& image)
        : m_canvas(canvas),
          m_canvasWidth(canvasWidth),
          m_canvasHeight(canvasHeight),
          m_image(image),
          m_imagePixels(static_cast<uint64_t>(image.width) * image.height) {}

    void operator()(uint8_t index) {
        if (m_count >= m_imagePixels) return;
        const uint64_t x = m_image.left + m_count % m_image.width;
        const uint64_t storedRow = m_count / m_image.width;
        const uint64_t y =
            m_image.top + (m_image.interlaced ? InterlacedRow(storedRow, m_image.height) : storedRow);
        ++m_count;
        if (x >= m_canvasWidth || y >= m_canvasHeight) return;
        const uint32_t colour = (*m_image.colours)[index];
        if (m_image.skipTransparent && colour == m_image.transparentColour) return;
        m_canvas[static_cast<size_t>(y * m_canvasWidth + x)] = colour;
    }

private:
    std::vector<uint32_t>& m_canvas;
    uint32_t m_canvasWidth;
    uint32_t m_canvasHeight;
    const ImagePlacement& m_image;
    uint64_t m_imagePixels;
    uint64_t m_count = 0;
};

// Walks the blocks of a GIF file and appends a frame for every image. Each
// frame starts as a copy of the previous one (the disposal method is not
// used) and its image is drawn over it.
class GifDecoder {
public:
    GifDecoder(const uint8_t* data, size_t size, std::vector<CGifRes::Frame>& frames)
        : m_reader(data, size), m_frames(frames) {}

    // Reads the header and the global colour table. False when they are cut
    // short or fail the emblem check.
    bool ReadHeader(bool emblemCheck) {
        m_reader.Skip(6);  // "GIF" and the version, which is not read
        const std::optional<uint16_t> width = m_reader.U16();
        const std::optional<uint16_t> height = m_reader.U16();
        const std::optional<uint8_t> flags = m_reader.U8();
        const std::optional<uint8_t> background = m_reader.U8();
        if (!m_reader.Skip(1) || !width || !height || !flags || !background) return false;
        if (emblemCheck && (*width != kGifEmblemSize || *height != kGifEmblemSize)) return false;
        m_width = *width;
        m_height = *height;
        m_backgroundIndex = *background;
        m_globalTable = BlackTable();
        return (*flags & 0x80) == 0 || ReadColourTable(m_reader, *flags, m_globalTable);
    }

    // Reads the blocks up to the trailer. False when the data ends first or
    // the frames would hold more pixels than one picture may have.
    bool ReadBlocks() {
        while (!m_reader.AtEnd()) {
            const uint8_t introducer = *m_reader.U8();
            if (introducer == 0x3B) return true;
            if (introducer == 0x21 && !ReadExtension()) return false;
            if (introducer == 0x2C && !ReadImage()) return false;
            // Any other byte is skipped.
        }
        return false;
    }

    uint16_t GetWidth() const { return m_width; }
    uint16_t GetHeight() const { return m_height; }
    uint16_t GetLoopCount() const { return m_loopCount; }

private:
    bool ReadExtension() {
        const std::optional<uint8_t> label = m_reader.U8();
        if (!label) return false;
        if (*label == 0xF9 && !ReadGraphicControl()) return false;
        if (*label == 0xFF) ReadLoopCount();
        return SkipSubBlocks(m_reader);
    }

    // A block of four bytes: flags, delay, transparent colour index.
    bool ReadGraphicControl() {
        platform::ByteReader fields = m_reader;
        fields.Skip(1);
        const std::optional<uint8_t> flags = fields.U8();
        const std::optional<uint16_t> delay = fields.U16();
        const std::optional<uint8_t> transparentIndex = fields.U8();
        if (!flags || !delay || !transparentIndex) return false;
        m_control.transparent = (*flags & 1) != 0;
        m_control.delay = *delay < kMinimumDelay ? kMinimumDelay : *delay;
        m_control.transparentIndex = *transparentIndex;
        return true;
    }

    // The application extension "NETSCAPE" carries the loop count two bytes
    // into its data block.
    void ReadLoopCount() {
        platform::ByteReader fields = m_reader;
        const std::optional<uint8_t> identifierLength = fields.U8();
        if (!identifierLength) return;
        const uint8_t* identifier = fields.Bytes(*identifierLength);
        if (identifier == nullptr) return;
        const std::string_view text(reinterpret_cast<const char*>(identifier), *identifierLength);
        if (text.find("NETSCAPE") == std::string_view::npos) return;
        if (!fields.Skip(2)) return;
        const std::optional<uint16_t> count = fields.U16();
        if (!count) return;
        m_loopCount = *count == 0 ? 0 : static_cast<uint16_t>(*count + 1);
    }

    bool ReadImage() {
        const std::optional<uint16_t> left = m_reader.U16();
        const std::optional<uint16_t> top = m_reader.U16();
        const std::optional<uint16_t> width = m_reader.U16();
        const std::optional<uint16_t> height = m_reader.U16();
        const std::optional<uint8_t> flags = m_reader.U8();
        if (!left || !top || !width || !height || !flags) return false;
        ColourTable localTable;
        const bool hasLocalTable = (*flags & 0x80) != 0;
        if (hasLocalTable && !ReadColourTable(m_reader, *flags, localTable)) return false;
        const std::optional<uint8_t> minCodeSize = m_reader.U8();
        std::vector<uint8_t> data;
        if (!minCodeSize || !ReadSubBlocks(m_reader, data)) return false;

        // All frames together may hold as many pixels as one picture may have.
        const size_t canvasPixels = static_cast<size_t>(m_width) * m_height;
        if (m_frames.size() >= kMaxFrames || m_totalPixels + canvasPixels > platform::kMaxDecodedPixels) {
            return false;
        }

        const ColourTable& colours = hasLocalTable ? localTable : m_globalTable;
        std::vector<uint32_t> canvas;
        if (m_frames.empty()) {
            canvas.assign(canvasPixels, colours[m_backgroundIndex]);
        } else {
            canvas = m_frames.back().pixels;
        }
        ImagePlacement image;
        image.left = *left;
        image.top = *top;
        image.width = *width;
        image.height = *height;
        image.colours = &colours;
        image.interlaced = (*flags & 0x40) != 0;
        image.skipTransparent = m_control.transparent && !m_frames.empty();
        image.transparentColour = colours[m_control.transparentIndex];

        // A damaged image is dropped; the walk goes on after its data.
        if (!DecodeLzw(*minCodeSize, data, CanvasPainter(canvas, m_width, m_height, image))) return true;
        m_frames.push_back(CGifRes::Frame{m_control.delay, std::move(canvas)});
        m_totalPixels += canvasPixels;
        return true;
    }

    platform::ByteReader m_reader;
    std::vector<CGifRes::Frame>& m_frames;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint8_t m_backgroundIndex = 0;
    ColourTable m_globalTable{};
    GraphicControl m_control;
    uint16_t m_loopCount = 0;
    uint64_t m_totalPixels = 0;
};

// The one prototype the cache clones.
CGifRes g_gifPrototype;

}  // namespace

std::unique_ptr<CRes> CGifRes::Clone() { return std::make_unique<CGifRes>(); }

void CGifRes::Reset() {
    m_frames = {};
    m_loopCount = 0;
    m_currentFrame = 0;
    m_animated = 0;
    m_changed = 0;
    CBitmapRes::Reset();
    m_hasAlpha = 0;
}

bool CGifRes::IsAnimated() { return m_animated != 0; }

bool CGifRes::LoadFromBuffer(const std::string& name, const uint8_t* data, size_t size, bool emblemCheck) {
    if (data != nullptr && HasGifSignature(data, size)) return DecodeGif(data, size, emblemCheck);
    return CBitmapRes::LoadFromBuffer(name, data, size, emblemCheck);
}

bool CGifRes::DecodeGif(const uint8_t* data, size_t size, bool emblemCheck) {
    Reset();
    GifDecoder decoder(data, size, m_frames);
    if (!decoder.ReadHeader(emblemCheck)) return false;
    m_width = decoder.GetWidth();
    m_height = decoder.GetHeight();
    const bool complete = decoder.ReadBlocks();
    m_loopCount = decoder.GetLoopCount();
    if (!complete || m_frames.empty()) return false;

    ShowFrame(0);
    m_lastSwitchTime = platform::GetClock().TimeGetTime();
    m_animated = 1;
    return true;
}

void CGifRes::Create(int32_t width, int32_t height) {
    Reset();
    CBitmapRes::Create(width, height);
    if (m_pixels.empty()) return;
    m_frames.push_back(Frame{0, m_pixels});
}

void CGifRes::ShowFrame(uint16_t index) {
    m_currentFrame = index;
    m_pixels = m_frames[index].pixels;
}

void CGifRes::Update() {
    if (m_frames.size() < 2 || m_currentFrame >= m_frames.size()) {
        m_changed = 0;
        return;
    }
    const uint32_t now = platform::GetClock().TimeGetTime();
    // Measured as a difference, so that the wrap of the millisecond clock
    // does not stop the animation.
    const uint32_t elapsed = now - m_lastSwitchTime;
    if (elapsed < static_cast<uint32_t>(m_frames[m_currentFrame].delay) * 10u) {
        m_changed = 0;
        return;
    }
    m_lastSwitchTime = now;
    const size_t next = m_currentFrame + 1u;
    ShowFrame(next < m_frames.size() ? static_cast<uint16_t>(next) : 0);
    m_changed = 1;
}

void RegisterGifResType(CResourceCache& cache) { cache.RegisterType("gif", "texture\\", &g_gifPrototype); }

/*
 * Converts single pixels between ARGB8888 and formats described by channel masks. DescribeChannel
 * turns a mask into a shift and a width, and both directions build on it: reading masks, shifts
 * down and widens to 8 bits, writing narrows, shifts up and masks.
 */
#include "platform/PixelFormats.h"

namespace platform {

namespace {

// Widens a channel value of `width` bits to 8 bits by repeating its top bits,
// so that the largest value becomes 255 and 0 stays 0.
uint32_t WidenTo8(uint32_t value, uint32_t width) {
    if (width == 0) return 0;
    // A channel wider than 8 bits keeps its top 8: a 10-bit value loses its low 2 bits.
    if (width >= 8) return value >> (width - 8);
    uint32_t result = 0;
    int32_t filled = 0;
    // Copies of the value are laid down from bit 7 until 8 bits are filled. For the 5-bit value 16
    // the first copy is 16 << 3 = 128 and the second 16 >> 2 = 4, which gives 132.
    while (filled < 8) {
        const int32_t shift = 8 - filled - static_cast<int32_t>(width);
        if (shift >= 0) {
            result |= value << shift;
        } else {
            result |= value >> -shift;
        }
        filled += static_cast<int32_t>(width);
    }
    return result & 0xFF;
}

// Narrows an 8-bit channel value to `width` bits, keeping the top bits.
uint32_t NarrowFrom8(uint32_t value, uint32_t width) {
    if (width == 0) return 0;
    if (width >= 8) return value << (width - 8);
    return value >> (8 - width);
}

uint32_t ExtractChannel(uint32_t pixel, uint32_t mask) {
    const ChannelLayout layout = DescribeChannel(mask);
    return WidenTo8((pixel & mask) >> layout.shift, layout.width);
}

// A zero mask has width 0 and gives 0, so alpha vanishes in formats without it.
uint32_t PlaceChannel(uint32_t value8, uint32_t mask) {
    const ChannelLayout layout = DescribeChannel(mask);
    return (NarrowFrom8(value8, layout.width) << layout.shift) & mask;
}

}  // namespace

ChannelLayout DescribeChannel(uint32_t mask) {
    ChannelLayout layout;
    // Must come before the search for the lowest set bit, which would find none in a zero mask.
    if (mask == 0) return layout;
    while (((mask >> layout.shift) & 1) == 0) ++layout.shift;
    // Mask 0x07E0 gives shift 5 and width 6. The bound of 32 stops a mask that reaches bit 31
    // before a shift by 32, which is undefined.
    while (layout.shift + layout.width < 32 && ((mask >> (layout.shift + layout.width)) & 1) != 0) {
        ++layout.width;
    }
    return layout;
}

int32_t BytesPerPixel(const PixelFormat& format) {
    if (format.bitCount == 16) return 2;
    if (format.bitCount == 32) return 4;
    return 0;
}

bool IsSupportedPixelFormat(const PixelFormat& format) {
    return BytesPerPixel(format) != 0 && format.redMask != 0 && format.greenMask != 0 && format.blueMask != 0;
}

uint32_t PixelToArgb(const PixelFormat& format, uint32_t pixel) {
    const uint32_t alpha = format.alphaMask == 0 ? 0xFF : ExtractChannel(pixel, format.alphaMask);
    return (alpha << 24) | (ExtractChannel(pixel, format.redMask) << 16) |
           (ExtractChannel(pixel, format.greenMask) << 8) | ExtractChannel(pixel, format.blueMask);
}

uint32_t ArgbToPixel(const PixelFormat& format, uint32_t argb) {
    return PlaceChannel((argb >> 24) & 0xFF, format.alphaMask) |
           PlaceChannel((argb >> 16) & 0xFF, format.redMask) |
           PlaceChannel((argb >> 8) & 0xFF, format.greenMask) | PlaceChannel(argb & 0xFF, format.blueMask);
}

}  // namespace platform

#pragma once

#include <cstdint>

#include "platform/RenderDevice.h"

namespace platform {

// Screen formats of 16-bit displays that the game's 16-bit paths must cope
// with: 5-5-5 without alpha, and 5-6-5 with red in the low bits.
inline constexpr PixelFormat kFormatXrgb1555{16, 0x7C00, 0x03E0, 0x001F, 0};
inline constexpr PixelFormat kFormatBgr565{16, 0x001F, 0x07E0, 0xF800, 0};

// Where a channel sits inside a pixel: its lowest bit and how many bits it has.
struct ChannelLayout {
    uint32_t shift = 0;
    uint32_t width = 0;
};

// The layout of a contiguous channel mask (a zero mask gives width 0).
ChannelLayout DescribeChannel(uint32_t mask);

// 2 for 16-bit formats, 4 for 32-bit ones, 0 for anything else.
int32_t BytesPerPixel(const PixelFormat& format);

// True for the formats surfaces can hold: 16 or 32 bits per pixel with
// non-empty colour masks.
bool IsSupportedPixelFormat(const PixelFormat& format);

// A pixel of `format` as ARGB8888. Narrow channels are widened by repeating
// their top bits (5-bit 31 becomes 255); a format without alpha gives 0xFF.
uint32_t PixelToArgb(const PixelFormat& format, uint32_t pixel);

// An ARGB8888 colour as a pixel of `format`, keeping the top bits of each
// channel.
uint32_t ArgbToPixel(const PixelFormat& format, uint32_t argb);

}  // namespace platform

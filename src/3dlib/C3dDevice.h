#pragma once

#include <cstdint>
#include <memory>

#include "platform/RenderDevice.h"

class CDCBitmap;
class CRenderer;

// Result codes of the device (negative: failure).
inline constexpr int32_t DEV_E_DIRECTDRAW = static_cast<int32_t>(0x82000001);
inline constexpr int32_t DEV_E_COOPLEVEL = static_cast<int32_t>(0x82000002);
inline constexpr int32_t DEV_E_DIRECT3D = static_cast<int32_t>(0x82000003);
inline constexpr int32_t DEV_E_DEVICE = static_cast<int32_t>(0x82000004);
inline constexpr int32_t DEV_E_ZBUFFER = static_cast<int32_t>(0x82000005);
inline constexpr int32_t DEV_E_VIEWPORT = static_cast<int32_t>(0x82000006);
inline constexpr int32_t DEV_E_PRIMARY = static_cast<int32_t>(0x82000007);
inline constexpr int32_t DEV_E_CLIPPER = static_cast<int32_t>(0x82000008);
inline constexpr int32_t DEV_E_DISPLAYMODE = static_cast<int32_t>(0x82000009);
inline constexpr int32_t DEV_E_BACKBUFFER = static_cast<int32_t>(0x8200000A);
inline constexpr int32_t DEV_E_REFCOUNT = static_cast<int32_t>(0x8200000B);
inline constexpr int32_t DEV_E_NOPRIMARY = static_cast<int32_t>(0x8200000E);
// The platform's own codes that pass through.
inline constexpr int32_t DEV_E_OUTOFVIDEOMEMORY = static_cast<int32_t>(0x8876017C);
inline constexpr int32_t DEV_E_OUTOFMEMORY = static_cast<int32_t>(0x8007000E);
inline constexpr int32_t DEV_E_INVALIDARG = static_cast<int32_t>(0x80070057);

// Flags of C3dDevice::Open.
inline constexpr uint32_t DEVOPEN_FULLSCREEN = 0x1;
inline constexpr uint32_t DEVOPEN_BACKBUFFER = 0x2;
inline constexpr uint32_t DEVOPEN_STENCIL = 0x8;

// The display mode start-up asks for.
struct DisplayModeDesc {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitCount = 32;
    int32_t refreshRate = 0;
};

// Where one colour channel sits in a screen pixel: the zero bits below its
// mask and how many bits short of 8 the mask is.
struct ChannelFormat {
    uint32_t shift = 0;
    uint32_t deficit = 8;
};

// The texture size limits of the device.
struct TextureLimits {
    uint32_t minWidth = 0;
    uint32_t minHeight = 0;
    uint32_t maxWidth = 0;
    uint32_t maxHeight = 0;
    uint32_t maxAspectRatio = 0;  // 0: any
};

// Pixel modes handed to the renderer.
inline constexpr int32_t PIXELMODE_565 = 2;
inline constexpr int32_t PIXELMODE_555 = 3;
inline constexpr int32_t PIXELMODE_32 = 4;
inline constexpr int32_t PIXELMODE_UNSUPPORTED = -1;

// The one 3D device of the process: the platform render device, the system
// copy of the render target, the screen pixel format split into channels, the
// texture limits and the rule that fits texture sizes into them.
class C3dDevice {
public:
    C3dDevice();
    ~C3dDevice();
    C3dDevice(const C3dDevice&) = delete;
    C3dDevice& operator=(const C3dDevice&) = delete;

    // Opens the render device through `factory` (DEVOPEN_* flags); 0 or a
    // DEV_E_* code. A failure leaves the device closed.
    int32_t Open(platform::RenderDeviceFactory& factory, const DisplayModeDesc& mode, uint32_t flags);
    // Makes the renderer (owned by the caller) and runs the texel-offset
    // calibration unless it is switched off.
    CRenderer* CreateRenderer();
    void DeleteRenderer(CRenderer* renderer);
    int32_t Present();
    // Present that leaves the picture to show later
    // (RenderDevice::PresentShownLater): for a frame loop that starts its
    // next frame at once.
    int32_t PresentShownLater();
    // Shows a picture a present left for later, once the GPU has finished
    // it, waiting for that at most `milliseconds`.
    void ShowPresentedFrameIfDoneWithin(double milliseconds);
    // Surfaces keep their pixels on the CPU side: nothing is ever lost.
    int32_t RestoreSurfaces();
    void SaveBackBuffer();
    void RestoreBackBuffer();
    int32_t ClearTarget(uint32_t colour);
    int32_t ClearDepth();
    // Frees everything; 0.
    int32_t Release();
    // The mipmap flag pair from the trilinear option and the filter caps.
    void UpdateMipmapFlags();
    void FitTextureSize(int32_t& width, int32_t& height) const;
    // Measures the texel offsets on the open device (C3dDeviceCalibration.cpp).
    bool CalibrateTexelOffset();
    // A new window back buffer of width x height (owned by the caller),
    // cleared to the transparent colour 0xFFFF00FF.
    CDCBitmap* CreateDCBitmap(int32_t width, int32_t height);

    // Tests switch the calibration off; it is on by default.
    void SetCalibrationEnabled(bool enabled) { m_calibrationEnabled = enabled; }

    platform::RenderDevice* GetRenderDevice() const { return m_device.get(); }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    const platform::PixelFormat& GetScreenFormat() const { return m_screenFormat; }
    bool IsOpen() const { return m_device != nullptr; }
    bool IsFullScreen() const { return m_fullScreen; }
    // Channel formats in the order red, green, blue, alpha.
    const ChannelFormat& GetChannel(int32_t index) const { return m_channels[index]; }
    const TextureLimits& GetTextureLimits() const { return m_textureLimits; }
    void SetTextureLimits(const TextureLimits& limits) { m_textureLimits = limits; }
    // A colour 0xAARRGGBB packed into a screen pixel through the channel formats.
    uint32_t PackColour(uint32_t colour) const;
    // The 8-bit red, green or blue value (channel 0, 1, 2) of a screen pixel.
    uint32_t ExtractChannel(uint32_t pixel, int32_t channel) const;
    platform::Surface* GetSystemCopy() const { return m_systemCopy.get(); }

private:
    void DeriveChannelFormats(const platform::PixelFormat& format);
    void SetDefaultRenderStates();
    int32_t PixelModeFromScreen() const;
    void ReadTextureLimits();
    // Texture limits, two-stage blend and mipmap flags.
    void ReadCaps();

    std::unique_ptr<platform::RenderDevice> m_device;
    std::unique_ptr<platform::Surface> m_systemCopy;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    bool m_fullScreen = false;
    platform::PixelFormat m_screenFormat;
    ChannelFormat m_channels[4];
    TextureLimits m_textureLimits;
    bool m_calibrationEnabled = true;
};

// The one process-wide device (closed until Open).
C3dDevice& GetC3dDevice();

// Sub-texel offsets added (divided by the texture size) to the texture
// coordinates of textured screen rectangles; 0.5 until calibrated.
extern float g_texelOffsetU;
extern float g_texelOffsetV;
// Added to every texture's description: both 0, or 0x20000 and 0x400008 when
// textures get mipmaps.
extern uint32_t g_mipmapSurfaceFlags;
extern uint32_t g_mipmapCapsFlags;
// 1 when the device has two blend stages and modulate-alpha-add-colour.
extern uint8_t g_twoStageBlend;

// The value kept for the colour-key entry of a palette: alpha bit clear,
// each 5-bit channel 1.
inline constexpr uint32_t kTransparentPaletteValue = 0x0421;

// Converts `count` file palette entries (red, green, blue, unused) to
// ARGB1555; the magenta colour key (red >= 0xFE, green <= 3, blue >= 0xFE)
// becomes kTransparentPaletteValue.
void ConvertPaletteTo1555(uint32_t* out, const uint8_t* paletteBytes, int32_t count);

// Gives the screen back to the window system before a message box. The
// platform device shows boxes over its window, so there is nothing to undo.
void ShowGdiSurface();

// A perspective projection into `out` (row-major 4 x 4); 0, or
// DEV_E_INVALIDARG with `out` untouched when near and far are (almost) equal
// or the field of view is (almost) 0.
int32_t SetProjectionMatrix(float out[16], float fov, float aspect, float nearZ, float farZ);

// The renderer's pixel mode for a screen format: 2 for red mask 0xF800, 3 for
// 0x7C00, 4 for 32 bits. A red mask 0x001F shows "BGR 565 MODE. NOT SUPPORTED"
// and gives 2; anything else shows "NOT SUPPORTED MODE" and gives -1.
int32_t PixelModeForScreen(const platform::PixelFormat& format);

// The shift and bit deficit of one channel mask (0xF800 -> 11, 3); a zero
// mask gives shift 0, deficit 8.
ChannelFormat ChannelFormatFromMask(uint32_t mask);

// Scores one read-back picture of the calibration: `cellCount` cells of 4 x 4
// pixels laid out row-major, `columns` per row, cell k showing offset
// firstOffset + k. Pixels are 2 or 4 bytes of `format`. Every qualifying cell
// that beats the best score so far updates bestScore and bestOffset.
void ScoreCalibrationCells(const uint8_t* pixels, int32_t pitch, const platform::PixelFormat& format,
                           int32_t columns, int32_t cellCount, uint32_t firstOffset, int32_t& bestScore,
                           uint32_t& bestOffset);

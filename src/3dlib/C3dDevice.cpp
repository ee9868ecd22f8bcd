/*
 * Opens the rendering device through a platform factory, gives it its default drawing states and
 * derives channel shifts, texture limits and capability flags from what it reports. Open comes
 * first and replaces any earlier device; CreateRenderer then reads the remaining capabilities and
 * builds a renderer. That renderer holds a plain pointer to the device, so it must not be used
 * after Release or another Open. Calls that return a status give 0 for success. The free functions
 * at the end convert masks, palettes and projection values without needing a device.
 */
#include "3dlib/C3dDevice.h"

#include <bit>
#include <cmath>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/ClientOptions.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"

float g_texelOffsetU = 0.5f;
float g_texelOffsetV = 0.5f;
// UpdateMipmapFlags sets this and the next value together: both are nonzero or both are 0.
uint32_t g_mipmapSurfaceFlags = 0;
uint32_t g_mipmapCapsFlags = 0;
// Set to 1 by ReadCaps when the device can blend two textures in one pass the way stage 1 is set
// up.
uint8_t g_twoStageBlend = 0;

namespace {

// The generic failure of a platform call that reports only false.
constexpr int32_t kFailed = static_cast<int32_t>(0x80004005);

// The two mipmap flag values: mipmap count present; mipmap and complex surface.
constexpr uint32_t kMipmapSurfaceFlags = 0x20000;
constexpr uint32_t kMipmapCapsFlags = 0x400008;

// The guard band reaches one screen size beyond each edge of a 640 x 480 screen.
constexpr float kGuardBandX = 640.0f;
constexpr float kGuardBandY = 480.0f;

int32_t OpenErrorCode(platform::DeviceOpenError error) {
    switch (error) {
        case platform::DeviceOpenError::InvalidArgument:
            return DEV_E_INVALIDARG;
        case platform::DeviceOpenError::DisplayMode:
            return DEV_E_DISPLAYMODE;
        case platform::DeviceOpenError::OutOfVideoMemory:
            return DEV_E_OUTOFVIDEOMEMORY;
        case platform::DeviceOpenError::Device:
        // Open also gets here without an error code, when the factory reports success but hands
        // over no device.
        case platform::DeviceOpenError::None:
            break;
    }
    return DEV_E_DEVICE;
}

// The smallest power of two that is not below `value` (1 for 0 and 1).
uint32_t RoundUpToPowerOfTwo(int32_t value) {
    // Catches negative values too, before the cast would turn them into huge ones. Otherwise 100
    // becomes 128 and 128 stays 128.
    if (value <= 1) return 1;
    return std::bit_ceil(static_cast<uint32_t>(value));
}

uint32_t FitSide(int32_t value, uint32_t minimum, uint32_t maximum) {
    uint32_t side = RoundUpToPowerOfTwo(value);
    if (side < minimum) side = minimum;
    // The maximum is applied last and so wins over the minimum: 300 rounds up to 512 and comes
    // down to a maximum of 256. A maximum of 0 gives 0, which FitTextureSize checks for before it
    // divides.
    if (side > maximum) side = maximum;
    return side;
}

}  // namespace

// The one shared device, constructed on the first call.
C3dDevice& GetC3dDevice() {
    static C3dDevice device;
    return device;
}

C3dDevice::C3dDevice() = default;

C3dDevice::~C3dDevice() = default;

int32_t C3dDevice::Open(platform::RenderDeviceFactory& factory, const DisplayModeDesc& mode, uint32_t flags) {
    // The old device goes first, so a failed open leaves the object closed rather than on its
    // former device.
    Release();
    platform::DeviceOpenRequest request;
    request.width = mode.width;
    request.height = mode.height;
    request.bitCount = mode.bitCount;
    request.fullScreen = (flags & DEVOPEN_FULLSCREEN) != 0;
    request.stencil = (flags & DEVOPEN_STENCIL) != 0;

    platform::DeviceOpenResult result = factory.Open(request);
    if (result.error != platform::DeviceOpenError::None || result.device == nullptr) {
        return OpenErrorCode(result.error);
    }
    // Both resources are made in locals and moved into the members once both exist. If this
    // surface fails, the new device is destroyed with `result` and the members stay empty.
    std::unique_ptr<platform::Surface> systemCopy =
        result.device->CreatePlainSurface(result.device->GetWidth(), result.device->GetHeight());
    if (systemCopy == nullptr) return DEV_E_OUTOFMEMORY;

    m_device = std::move(result.device);
    m_systemCopy = std::move(systemCopy);
    m_fullScreen = request.fullScreen;
    // The size is read back from the device, which need not match the one requested.
    m_width = static_cast<uint32_t>(m_device->GetWidth());
    m_height = static_cast<uint32_t>(m_device->GetHeight());
    m_screenFormat = m_device->GetScreenFormat();
    DeriveChannelFormats(m_screenFormat);
    // Known from the start, so that textures made before the renderer get a size.
    ReadTextureLimits();
    // Uses m_device without a check, so it has to come after the move above.
    SetDefaultRenderStates();
    return 0;
}

// The order red, green, blue, alpha is fixed: PackColour and ExtractChannel index the channels by
// it.
void C3dDevice::DeriveChannelFormats(const platform::PixelFormat& format) {
    m_channels[0] = ChannelFormatFromMask(format.redMask);
    m_channels[1] = ChannelFormatFromMask(format.greenMask);
    m_channels[2] = ChannelFormatFromMask(format.blueMask);
    m_channels[3] = ChannelFormatFromMask(format.alphaMask);
}

void C3dDevice::SetDefaultRenderStates() {
    using platform::RenderState;
    using platform::StageState;
    namespace Arg = platform::TextureArg;
    namespace Op = platform::TextureOp;
    platform::RenderDevice& device = *m_device;

    device.SetRenderState(RenderState::CullMode, platform::Cull::None);
    device.SetRenderState(RenderState::ZFunc, platform::Compare::LessEqual);
    device.SetRenderState(RenderState::TexturePerspective, 1);
    device.SetRenderState(RenderState::AlphaFunc, platform::Compare::GreaterEqual);
    // Together with GreaterEqual, the alpha test, where it is switched on, lets through alpha of
    // 240 and above.
    device.SetRenderState(RenderState::AlphaRef, 240);
    device.SetRenderState(RenderState::ColorKeyEnable, 1);
    device.SetRenderState(RenderState::ZEnable, 1);
    device.SetRenderState(RenderState::ZWriteEnable, 1);
    // Ordinary transparency: the new colour times its alpha plus the old colour times one minus
    // that alpha.
    device.SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
    device.SetRenderState(RenderState::DestBlend, platform::Blend::InvSrcAlpha);

    // Stage 0 multiplies the texture by the vertex colour, in colour and in alpha.
    device.SetTextureStageState(0, StageState::TexCoordIndex, 0);
    device.SetTextureStageState(0, StageState::ColorOp, Op::Modulate);
    device.SetTextureStageState(0, StageState::ColorArg1, Arg::Texture);
    device.SetTextureStageState(0, StageState::ColorArg2, Arg::Diffuse);
    device.SetTextureStageState(0, StageState::AlphaOp, Op::Modulate);
    device.SetTextureStageState(0, StageState::AlphaArg1, Arg::Texture);
    device.SetTextureStageState(0, StageState::AlphaArg2, Arg::Diffuse);

    // Stage 1 reads the second set of texture coordinates. Its operation adds the texture's colour
    // to the stage 0 result multiplied by the texture's alpha.
    device.SetTextureStageState(1, StageState::TexCoordIndex, 1);
    device.SetTextureStageState(1, StageState::ColorOp, Op::ModulateAlphaAddColor);
    device.SetTextureStageState(1, StageState::ColorArg1, Arg::Texture);
    device.SetTextureStageState(1, StageState::ColorArg2, Arg::Current);
    device.SetTextureStageState(1, StageState::AlphaOp, Op::Disable);

    device.SetTextureStageState(2, StageState::ColorOp, Op::Disable);
    device.SetTextureStageState(2, StageState::AlphaOp, Op::Disable);

    for (int32_t stage = 0; stage < 2; ++stage) {
        device.SetTextureStageState(stage, StageState::MinFilter, platform::TextureFilter::Linear);
        device.SetTextureStageState(stage, StageState::MagFilter, platform::TextureFilter::Linear);
    }
    device.SetTextureStageState(0, StageState::Address, platform::TextureAddress::Clamp);
    device.SetTextureStageState(1, StageState::Address, platform::TextureAddress::Border);
    // Opaque black leaves the stage 0 result unchanged outside the second texture: the colour adds
    // 0 and the alpha multiplies by 1.
    device.SetTextureStageState(1, StageState::BorderColor, 0xFF000000);
}

// The red mask decides first, and the bit count matters just when no mask matches. A mask of
// 0x001F means red sits in the lowest bits; the user is told and the 565 mode is used all the
// same.
int32_t PixelModeForScreen(const platform::PixelFormat& format) {
    if (format.redMask == 0xF800) return PIXELMODE_565;
    if (format.redMask == 0x7C00) return PIXELMODE_555;
    if (format.redMask == 0x001F) {
        ErrorMsg("BGR 565 MODE. NOT SUPPORTED", platform::MB_OK);
        return PIXELMODE_565;
    }
    if (format.bitCount == 32) return PIXELMODE_32;
    ErrorMsg("NOT SUPPORTED MODE", platform::MB_OK);
    return PIXELMODE_UNSUPPORTED;
}

void C3dDevice::ReadTextureLimits() {
    const platform::DeviceCaps& caps = m_device->GetCaps();
    m_textureLimits.minWidth = caps.minTextureWidth;
    m_textureLimits.minHeight = caps.minTextureHeight;
    m_textureLimits.maxWidth = caps.maxTextureWidth;
    m_textureLimits.maxHeight = caps.maxTextureHeight;
    m_textureLimits.maxAspectRatio = caps.maxTextureAspectRatio;
}

void C3dDevice::ReadCaps() {
    ReadTextureLimits();
    const platform::DeviceCaps& caps = m_device->GetCaps();
    const bool modulateAlphaAddColor =
        (caps.textureOpCaps & platform::Caps::TextureOpModulateAlphaAddColor) != 0;
    // Two stages alone are not enough: the device must also offer the operation that
    // SetDefaultRenderStates gives stage 1.
    g_twoStageBlend = (caps.maxTextureBlendStages >= 2 && modulateAlphaAddColor) ? 1 : 0;
    UpdateMipmapFlags();
}

// Returns null while no device is open. The caller owns the renderer and gives it back through
// DeleteRenderer.
CRenderer* C3dDevice::CreateRenderer() {
    if (m_device == nullptr) return nullptr;
    const int32_t pixelMode = PixelModeForScreen(m_screenFormat);
    ReadCaps();

    auto* renderer = new CRenderer(m_device.get());
    renderer->SetPixelKind(pixelMode);
    const auto width = static_cast<int32_t>(m_width);
    const auto height = static_cast<int32_t>(m_height);
    renderer->SetScreenSize(width, height);
    // On an 800 x 600 screen the band runs from -640 to 1440 in x and from -480 to 1080 in y.
    renderer->SetGuardBand(-kGuardBandX, static_cast<float>(width) + kGuardBandX, -kGuardBandY,
                           static_cast<float>(height) + kGuardBandY);
    if (m_calibrationEnabled) CalibrateTexelOffset();
    return renderer;
}

void C3dDevice::DeleteRenderer(CRenderer* renderer) { delete renderer; }

int32_t C3dDevice::Present() {
    if (m_device == nullptr) return DEV_E_NOPRIMARY;
    // The platform reports only true or false, so a failure becomes the generic code.
    return m_device->Present() ? 0 : kFailed;
}

int32_t C3dDevice::PresentShownLater() {
    if (m_device == nullptr) return DEV_E_NOPRIMARY;
    return m_device->PresentShownLater() ? 0 : kFailed;
}

void C3dDevice::ShowPresentedFrameIfDoneWithin(double milliseconds) {
    if (m_device != nullptr) m_device->ShowPresentedFrameIfDoneWithin(milliseconds);
}

int32_t C3dDevice::RestoreSurfaces() { return 0; }

void C3dDevice::SaveBackBuffer() {
    if (m_device == nullptr || m_systemCopy == nullptr) return;
    // Open made the copy at the device's size, so no scaling is involved. RestoreBackBuffer is the
    // reverse and brings back the last picture saved here.
    m_systemCopy->Blt(nullptr, m_device->GetBackBuffer(), nullptr, false);
}

void C3dDevice::RestoreBackBuffer() {
    if (m_device == nullptr || m_systemCopy == nullptr) return;
    m_device->GetBackBuffer().Blt(nullptr, *m_systemCopy, nullptr, false);
}

int32_t C3dDevice::ClearTarget(uint32_t colour) {
    if (m_device == nullptr) return DEV_E_NOPRIMARY;
    const platform::SurfaceRect rect{0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)};
    const uint32_t flags = platform::ClearFlags::Target | platform::ClearFlags::ZBuffer;
    // A depth of 1.0 is the far end, so with the LessEqual depth test whatever is drawn next
    // passes.
    return m_device->Clear(&rect, flags, colour, 1.0f, 0) ? 0 : kFailed;
}

int32_t C3dDevice::ClearDepth() {
    if (m_device == nullptr) return DEV_E_NOPRIMARY;
    const platform::SurfaceRect rect{0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)};
    // The target flag is left out, so the picture stays and the colour argument has no effect.
    return m_device->Clear(&rect, platform::ClearFlags::ZBuffer, 0, 1.0f, 0) ? 0 : kFailed;
}

// Can be called on a closed object, as the first Open does. The surface is released before the
// device that created it.
int32_t C3dDevice::Release() {
    m_systemCopy.reset();
    m_device.reset();
    m_width = 0;
    m_height = 0;
    m_fullScreen = false;
    m_screenFormat = platform::PixelFormat{};
    for (ChannelFormat& channel : m_channels) channel = ChannelFormat{};
    m_textureLimits = TextureLimits{};
    CTexture::ForgetTextureFormats();
    return 0;
}

// Needs both the client's option and the device's support. It also works without a device, giving
// 0, and has to run again for a changed option to take effect.
void C3dDevice::UpdateMipmapFlags() {
    const bool trilinear = GetClientOptions().trilinearFilter != 0;
    const bool capable = m_device != nullptr &&
                         (m_device->GetCaps().textureFilterCaps & platform::Caps::FilterLinearMipLinear) != 0;
    g_mipmapSurfaceFlags = (trilinear && capable) ? kMipmapSurfaceFlags : 0;
    g_mipmapCapsFlags = (trilinear && capable) ? kMipmapCapsFlags : 0;
}

void C3dDevice::FitTextureSize(int32_t& width, int32_t& height) const {
    uint32_t w = FitSide(width, m_textureLimits.minWidth, m_textureLimits.maxWidth);
    uint32_t h = FitSide(height, m_textureLimits.minHeight, m_textureLimits.maxHeight);
    const uint32_t ratio = m_textureLimits.maxAspectRatio;
    if (ratio != 0) {
        // The shorter side is raised, the longer one is never cut: 1000 x 100 first becomes 1024 x
        // 128, and a ratio limit of 4 then makes it 1024 x 256. At most one of these two lines
        // changes anything. A limit of 0 means none.
        if (h != 0 && w / h > ratio) h = w / ratio;
        if (w != 0 && h / w > ratio) w = h / ratio;
    }
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
}

// Takes 0xRRGGBB and ignores higher bits. Each channel loses its low bits and moves to its place:
// on a 565 screen 0xFF8040 gives 0xF800 + 0x0400 + 0x0008 = 0xFC08.
uint32_t C3dDevice::PackColour(uint32_t colour) const {
    const uint32_t red = (colour >> 16) & 0xFF;
    const uint32_t green = (colour >> 8) & 0xFF;
    const uint32_t blue = colour & 0xFF;
    return ((red >> m_channels[0].deficit) << m_channels[0].shift) |
           ((green >> m_channels[1].deficit) << m_channels[1].shift) |
           ((blue >> m_channels[2].deficit) << m_channels[2].shift);
}

uint32_t C3dDevice::ExtractChannel(uint32_t pixel, int32_t channel) const {
    // Three entries, so `channel` must be 0, 1 or 2. The bits dropped in packing come back as
    // zeros: a full 5-bit red of 31 reads as 248, not 255.
    const uint32_t masks[3] = {m_screenFormat.redMask, m_screenFormat.greenMask, m_screenFormat.blueMask};
    return ((pixel & masks[channel]) >> m_channels[channel].shift) << m_channels[channel].deficit;
}

ChannelFormat ChannelFormatFromMask(uint32_t mask) {
    ChannelFormat format;
    // A mask without bits has no lowest or highest one, so the default is returned.
    if (mask == 0) return format;
    const auto lowest = static_cast<uint32_t>(std::countr_zero(mask));
    const auto highest = 31u - static_cast<uint32_t>(std::countl_zero(mask));
    format.shift = lowest;
    // Expects the mask's bits to be adjacent. Green of 565, 0x07E0, runs from bit 5 to bit 10:
    // shift 5, span 6, deficit 2.
    const uint32_t span = highest - lowest + 1;
    // The subtraction is unsigned and would wrap for a channel wider than 8 bits, hence the test.
    format.deficit = span >= 8 ? 0 : 8 - span;
    return format;
}

void ConvertPaletteTo1555(uint32_t* out, const uint8_t* paletteBytes, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t red = paletteBytes[i * 4];
        const uint8_t green = paletteBytes[i * 4 + 1];
        const uint8_t blue = paletteBytes[i * 4 + 2];
        // Near-magenta marks a transparent entry. It is tested on the full bytes, because at 5
        // bits every red from 248 to 255 would look alike.
        if (red >= 0xFE && green <= 3 && blue >= 0xFE) {
            out[i] = kTransparentPaletteValue;
            continue;
        }
        // Bit 15 marks the entry opaque. Red 255, green 128, blue 0 gives 0x8000 + 0x7C00 + 0x0200
        // = 0xFE00. The fourth byte of a palette entry is not read.
        out[i] = 0x8000u | (static_cast<uint32_t>(red >> 3) << 10) |
                 (static_cast<uint32_t>(green >> 3) << 5) | static_cast<uint32_t>(blue >> 3);
    }
}

void ShowGdiSurface() {}

int32_t SetProjectionMatrix(float out[16], float fov, float aspect, float nearZ, float farZ) {
    const float half = fov * 0.5f;
    const float sinHalf = std::sin(half);
    // Both values are divisors below. The sine limit rejects a field of view under about 1.15
    // degrees; `fov` is in radians. On this error `out` is left untouched.
    if (std::fabs(farZ - nearZ) < 0.01f || std::fabs(sinHalf) < 0.01f) return DEV_E_INVALIDARG;
    const float cosHalf = std::cos(half);
    const float q = farZ / (farZ - nearZ);
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    // `aspect` multiplies the x scale, so it is height over width, and `fov` is the vertical
    // angle.
    out[0] = aspect * cosHalf / sinHalf;
    out[5] = cosHalf / sinHalf;
    out[10] = q;
    out[11] = 1.0f;
    // Depth after the division by z runs from 0 at nearZ to 1 at farZ. With 1 and 101, q is 1.01:
    // z = 1 gives 0 and z = 101 gives (102.01 - 1.01) / 101 = 1.
    out[14] = -q * nearZ;
    return 0;
}

// The caller owns the bitmap. It starts out filled with magenta, the colour ConvertPaletteTo1555
// treats as transparent.
CDCBitmap* C3dDevice::CreateDCBitmap(int32_t width, int32_t height) {
    auto* bitmap = new CDCBitmap(width, height);
    // Clear takes 0xAABBGGRR; magenta reads the same either way.
    bitmap->Clear(nullptr, 0xFFFF00FF);
    return bitmap;
}

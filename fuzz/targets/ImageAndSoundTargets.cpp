// Pictures (BMP, TGA, PNG, GIF, guild emblems), model action files, effect
// clips and sound effects.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "effect/CEZ2STRParticle.h"
#include "platform/SoundMixing.h"
#include "resource/AniClipLayer.h"
#include "resource/CBitmapRes.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "resource/CEmblemRes.h"
#include "resource/CGifRes.h"
#include "resource/CRmaRes.h"
#include "resource/CWave.h"
#include "support/EffectClipWriter.h"
#include "support/EmblemWriter.h"
#include "support/GifWriter.h"
#include "support/ImageWriter.h"
#include "support/RmaWriter.h"
#include "support/WaveWriter.h"

namespace fuzz {

namespace {


// A small picture of distinct colours, top row first.
std::vector<uint32_t> Pixels(int32_t width, int32_t height) {
    std::vector<uint32_t> pixels;
    // The unsigned product is cut to its low 24 bits and the top byte stays 0x80, so pixel 0 is
    // 0x80000000, pixel 1 is 0x80251F0B and pixel 2 is 0x804A3E16. The multiplier is odd, so no
    // colour repeats within 2^24 pixels.
    for (int32_t i = 0; i < width * height; ++i)
        pixels.push_back(0x80000000u | (static_cast<uint32_t>(i) * 0x00251F0Bu & 0xFFFFFFu));
    return pixels;
}

// Palette indices counted through row by row without restarting, so with 5 columns and 4 colours
// the second row starts at index 1. `colours` must not be 0, as it is the divisor.
std::vector<uint8_t> Indices(int32_t width, int32_t height, uint8_t colours) {
    std::vector<uint8_t> indices;
    for (int32_t i = 0; i < width * height; ++i) indices.push_back(static_cast<uint8_t>(i % colours));
    return indices;
}

// Pictures drawn with this palette take their indices from Indices(..., 4), which keeps them
// within 0 to 3.
const std::vector<uint32_t> kFourColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF};

// Loads a picture file through the bitmap loader, as the texture code does.
bool LoadPicture(const std::string& extension, const Bytes& bytes) {
    // The file is written with '/' and loaded with '\\'; both spellings have to name the same file
    // or the load sees nothing of the input.
    WriteDataFile("texture/fuzz." + extension, bytes);
    CBitmapRes picture;
    if (!picture.Load("texture\\fuzz." + extension)) return false;
    picture.MakeTintedCopy(1);
    // Coordinates count from 0, so a 3 by 2 picture is read at (2, 1), its last pixel.
    picture.GetPixel(picture.GetWidth() - 1, picture.GetHeight() - 1);
    return true;
}

// Widths of 3 and 5 make the BMP rows end off a four-byte boundary, so row padding is exercised: 3
// pixels of 24 bits take 9 bytes and are stored in 12. The last seed hands over no palette
// although its pixels use indices 0 to 2.
std::vector<Bytes> BmpSeeds() {
    return {
        testkit::WriteBmp24(3, 2, Pixels(3, 2)),
        testkit::WriteBmp8(5, 2, kFourColours, Indices(5, 2, 4), 0),
        testkit::WriteBmp8(3, 3, kFourColours, Indices(3, 3, 4), 4),
        testkit::WriteScrambledBmp24(3, 2, Pixels(3, 2)),
        testkit::WriteScrambledBmp8(5, 2, kFourColours, Indices(5, 2, 4)),
        testkit::WriteScrambledBmp8(2, 2, {}, Indices(2, 2, 3)),
    };
}

std::vector<Bytes> TgaSeeds() {
    std::vector<Bytes> seeds;
    // Both depths with and without run-length packing, four seeds in all.
    for (const int depth : {24, 32}) {
        for (const bool runLength : {false, true}) {
            std::vector<uint32_t> pixels = Pixels(4, 3);
            // The assignment runs from the right, so pixels 1 and 2 take the value of pixel 3. In
            // a row of 4 that leaves one single pixel and then a run of three.
            pixels[1] = pixels[2] = pixels[3];  // a run for the run-length form
            seeds.push_back(testkit::WriteTga(4, 3, pixels, depth, runLength));
        }
    }
    return seeds;
}

std::vector<Bytes> PngSeeds() {
    std::vector<Bytes> seeds;
    // At 3 by 5 the one-bit rows do not fill a byte, and the second pass of PNG's interlacing is
    // empty because it starts at column 4.
    for (const testkit::PngKind kind :
         {testkit::PngKind::Rgba8, testkit::PngKind::Rgb8, testkit::PngKind::Rgb16, testkit::PngKind::Grey1,
          testkit::PngKind::GreyAlpha8, testkit::PngKind::PaletteTrns8, testkit::PngKind::Rgba8Interlaced}) {
        seeds.push_back(testkit::WritePng(3, 5, Pixels(3, 5), kind));
    }
    return seeds;
}

// Sets only placement and indices; control data, local table and interlacing keep their defaults
// until the caller changes them.
testkit::GifImage GifFrame(uint16_t left, uint16_t top, uint16_t width, uint16_t height, uint8_t colours) {
    testkit::GifImage image;
    image.left = left;
    image.top = top;
    image.width = width;
    image.height = height;
    image.indices = Indices(width, height, colours);
    return image;
}

// A still picture, an animation with local tables, transparency, disposal
// and a loop count, an interlaced one, and one whose codes outgrow the table.
std::vector<std::vector<uint8_t>> GifFiles(uint16_t size) {
    testkit::GifWriter still;
    still.screenWidth = size;
    still.screenHeight = size;
    still.globalTable = kFourColours;
    still.images.push_back(GifFrame(0, 0, size, size, 4));

    // Copies the finished still, so screen size, global table and first frame must be set before
    // this point.
    testkit::GifWriter animation = still;
    animation.loopCount = 0;
    animation.images[0].hasControl = true;
    animation.images[0].delay = 5;
    animation.images[0].disposal = 2;
    // Starts at column 1 and is one narrower than the screen, so it ends exactly at the right
    // edge. It covers rows 2 to 4, which needs a `size` of at least 5.
    testkit::GifImage second = GifFrame(1, 2, static_cast<uint16_t>(size - 1), 3, 7);
    // Seven entries for the indices 0 to 6. GIF colour tables hold a power of two entries, so this
    // one does not fill its table.
    second.localTable = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203, 0x040506};
    second.hasControl = true;
    second.transparent = true;
    second.transparentIndex = 1;
    second.disposal = 3;
    animation.images.push_back(second);
    testkit::GifImage third = GifFrame(0, 0, 2, 2, 4);
    third.hasControl = true;
    third.disposal = 1;
    animation.images.push_back(third);

    testkit::GifWriter interlaced = still;
    // Without a global table the local one below is the only source of colours.
    interlaced.globalTable.clear();
    interlaced.images[0].interlaced = true;
    interlaced.images[0].localTable = kFourColours;
    interlaced.images[0].minCodeSize = 3;

    testkit::GifWriter large;
    large.screenWidth = 64;
    large.screenHeight = 80;
    large.globalTable = std::vector<uint32_t>(256, 0x336699);
    testkit::GifImage noisy = GifFrame(0, 0, 64, 80, 251);
    // 37 and 251 share no factor, so the indices run through all 251 values before repeating: 0,
    // 37, 74, 111, 148, 185, 222, 8 and so on. The 5120 pixels compress poorly, while every index
    // stays inside the 256-entry table.
    for (size_t i = 0; i < noisy.indices.size(); ++i) noisy.indices[i] = static_cast<uint8_t>(i * 37 % 251);
    large.images.push_back(noisy);

    return {still.Build(), animation.Build(), interlaced.Build(), large.Build()};
}

std::vector<Bytes> GifSeeds() { return GifFiles(6); }

bool LoadGif(const Bytes& bytes) {
    WriteDataFile("texture/fuzz.gif", bytes);
    CGifRes gif;
    if (!gif.Load("texture\\fuzz.gif")) return false;
    // One call more than there are frames, so a still picture is updated twice.
    for (size_t i = 0; i < gif.GetFrameCount() + 1; ++i) gif.Update();
    return true;
}

std::vector<Bytes> EmblemSeeds() {
    std::vector<Bytes> seeds;
    // The size applies to the first three files only; the last one stays 64 by 80 and gives an
    // emblem larger than the others.
    for (const std::vector<uint8_t>& gif : GifFiles(24)) seeds.push_back(testkit::PackEmblem(gif));
    seeds.push_back(testkit::PackEmblem(testkit::WriteBmp24(24, 24, Pixels(24, 24))));
    seeds.push_back(testkit::PackEmblem(testkit::WriteBmp8(24, 24, kFourColours, Indices(24, 24, 4), 4)));
    seeds.push_back(testkit::PackEmblem(testkit::WriteScrambledBmp24(24, 24, Pixels(24, 24))));
    return seeds;
}

bool LoadEmblem(const Bytes& bytes) {
    WriteDataFile("emblem/fuzz.ebm", bytes);
    CEmblemRes emblem;
    const bool loaded = emblem.Load("emblem\\fuzz.ebm");
    // Runs after a failed load too, so Update has to cope with an emblem that holds no picture.
    emblem.Update();
    return loaded;
}

std::vector<Bytes> RmaSeeds() {
    testkit::RmaWriter rma;
    rma.RsxName("door.rsx").Action(0, 4, 1, 2).Action(3, 5, 7, 9, {1, 2, 3});
    rma.RsxName("gate.rsx").Action(2, 1, 1, 1, {-4});
    rma.Line("#interiorzoom 1.5").Line("#shadowzoom 0.5 // half");
    rma.Line("#interioroffsetx -12").Line("#interioroffsety 30").Line("#interiorframes 2 8");
    // Lines the parser has to get past: a comment, an unknown keyword and an action number above
    // the 16-bit limit of 65535.
    rma.Line("// a comment").Line("#unknown 1 2").Line("#action 70000 1 2 3");
    // The second text mixes both line endings, gives #interiorframes one value instead of two and
    // ends without a newline.
    return {TextBytes(rma.Text()), TextBytes("#action 1 2 3 4\n#rsxname a\r\n#interiorframes 1")};
}

bool LoadRma(const Bytes& bytes) {
    WriteDataFile("model/fuzz.rma", bytes);
    CRmaRes rma;
    return rma.Load("model\\fuzz.rma");
}

AniClipKey ClipKey(int32_t frame) {
    AniClipKey key;
    key.frame = frame;
    key.type = 1;
    key.x = 20.5f;
    key.textureRect = {0.0f, 0.0f, 1.0f, 1.0f};
    key.cornerX = {-10, 10, -10, 10};
    key.cornerY = {-20, -20, 20, 20};
    key.colour = {255, 128, 64, 32};
    key.sourceBlend = 5;
    key.destinationBlend = 2;
    return key;
}

std::vector<Bytes> EffectClipSeeds() {
    testkit::EffectClipWriter layers;
    layers.SetHeaderValue(60).SetFrameCount(45);
    // The gaps between keys 0, 7 and 12 make playback pass through frames that have no key of
    // their own.
    layers.AddLayer({"spark", "ring.tga"}, {ClipKey(0), ClipKey(7), ClipKey(12)});
    layers.AddLayer();
    layers.AddLayer({std::string(130, 'x')}, {ClipKey(3)});

    testkit::EffectClipWriter empty;
    empty.SetFrameCount(1);
    return {TextBytes(layers.Bytes()), TextBytes(empty.Bytes())};
}

// Advances a clip particle through the clip (twice its frame count at most,
// looping), as an effect plays it: the key stepping and the texture
// animation read every key of every layer.
void PlayEffectClip() {
    // Static because the cache is given its address, which must stay valid after this function
    // returns.
    static CEZeffectRes prototype;
    CResourceCache& cache = CResourceCache::GetInstance();
    cache.RegisterType("str", "texture\\effect\\", &prototype);
    {
        // The inner block ends the particle's life before ReleaseAll drops the cached clips it may
        // still refer to.
        CEZ2STRParticle particle(0.0f, 0.0f, 0.0f, 0);
        particle.SetClip("fuzz.str");
        particle.loopForever = 1;
        // A looping particle need not stop by itself, so this fixed cap ends the playback whatever
        // frame count the clip claims.
        constexpr int32_t kMaxPlayedFrames = 400;
        for (int32_t frame = 0; frame < kMaxPlayedFrames; ++frame) {
            if (!particle.AdvanceFrame(0.0f, 0.0f, 0.0f)) break;
        }
    }
    // Every input uses the same file name; without emptying the cache, the next one could be
    // played from the earlier clip.
    cache.ReleaseAll();
}

// Loads a clip and reads every key frame and texture path, as the effect code does.
bool LoadEffectClip(const Bytes& bytes) {
    WriteDataFile("texture/effect/fuzz.str", bytes);
    CEZeffectRes clip;
    if (!clip.Load("texture\\effect\\fuzz.str")) return false;
    for (int32_t i = 0; i < clip.GetLayerCount(); ++i) {
        const AniClipLayer& layer = *clip.GetLayer(i);
        for (int32_t k = 0; k < layer.GetKeyFrameCount(); ++k) layer.GetKeyFrame(k);
        for (int32_t t = 0; t < layer.GetTextureCount(); ++t) layer.GetTexturePath(t);
    }
    // Reached only for a clip that loaded; playback then fetches the same file again through the
    // cache.
    PlayEffectClip();
    return true;
}

std::vector<Bytes> WaveSeeds() {
    using testkit::AdpcmBlock;
    const std::vector<uint8_t> monoBlocks = AdpcmBlock({{100, 10}}, {0x12, 0x9F, 0x70, 0x08});
    std::vector<uint8_t> stereoBlocks =
        AdpcmBlock({{-50, 3}, {2000, 88}}, {1, 2, 3, 4, 0xF1, 0xE2, 0xD3, 0xC4});
    const std::vector<uint8_t> more = AdpcmBlock({{0, 0}, {0, 0}}, {0x77, 0x88, 0x99, 0xAA, 5, 6, 7, 8});
    // Both stereo blocks have two channel headers and eight data bytes, so the size of `more`
    // serves as the block size for the joined data.
    stereoBlocks.insert(stereoBlocks.end(), more.begin(), more.end());

    testkit::WaveFormat mpeg;
    mpeg.formatTag = 0x55;
    mpeg.blockAlign = 1;
    // With zero bits per sample, a parser cannot divide by a sample size taken from this header.
    mpeg.bitsPerSample = 0;
    mpeg.extra = {1, 0, 2, 0, 0, 0, 0x20, 0x01, 1, 0, 0x71, 0x05};
    return {
        TextBytes(testkit::PcmWave16(2, 22050, {0, 100, -100, 32767, -32768, 5})),
        TextBytes(testkit::PcmWave8(1, 11025, {0, 128, 255, 7})),
        TextBytes(testkit::ImaAdpcmWave(1, 22050, static_cast<uint16_t>(monoBlocks.size()), monoBlocks)),
        TextBytes(testkit::ImaAdpcmWave(2, 44100, static_cast<uint16_t>(more.size()), stereoBlocks)),
        TextBytes(testkit::WaveImage(mpeg, {0xFF, 0xFB, 0x90, 0x00})),
        Bytes{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0},
    };
}

// Loads a sound and parses the image the loader keeps, as the mixer does when it plays it.
bool LoadWave(const Bytes& bytes) {
    WriteDataFile("wav/fuzz.wav", bytes);
    CWave wave;
    if (!wave.Load("wav\\fuzz.wav")) return false;
    // The parse result does not count: an input is accepted once the load succeeds, even if its
    // image cannot be parsed.
    platform::ParseWave(wave.GetData(), wave.GetSize());
    return true;
}

}  // namespace

// The three bitmap formats share one loader, and the lambdas supply the extension that a target's
// one-argument function has no room for.
std::vector<FuzzTarget> ImageAndSoundTargets() {
    return {
        {"bmp", BmpSeeds, [](const Bytes& bytes) { return LoadPicture("bmp", bytes); }},
        {"tga", TgaSeeds, [](const Bytes& bytes) { return LoadPicture("tga", bytes); }},
        {"png", PngSeeds, [](const Bytes& bytes) { return LoadPicture("png", bytes); }},
        {"gif", GifSeeds, LoadGif},
        {"ebm", EmblemSeeds, LoadEmblem},
        {"rma", RmaSeeds, LoadRma},
        {"str", EffectClipSeeds, LoadEffectClip},
        {"wav", WaveSeeds, LoadWave},
    };
}

}  // namespace fuzz

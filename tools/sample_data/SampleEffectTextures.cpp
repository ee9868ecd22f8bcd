/*
 * Turns fixed lists of file names into image and clip bytes and appends them to the caller's list
 * of generated files. For a picture the name alone decides the result: words in it pick the colour
 * and the shape, and its ending picks the encoding. For a clip, one shared sparkle is stored under
 * each listed path, and the pictures it needs are added to the folder of that path. No state is
 * kept here between calls; the entries follow the order of the lists.
 */
#include "sample_data/SampleEffectTextures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sample_data/SampleEffects.h"
#include "sample_data/SamplePictures.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

// Names are appended straight to this, so the closing '/' has to stay.
constexpr const char* kTextureFolder = "data/texture/";
constexpr int32_t kPictureSize = 64;
// 32 bits leave room for the alpha byte that TgaWithLightAsAlpha fills; a 24-bit pixel would have
// no place for it.
constexpr int32_t kTgaDepth = 32;

// Pictures named by the effect classes, below the texture folder.
constexpr std::array kEffectPictures = {
    "effect/alpha_down.tga",
    "effect/cherry_circle.bmp",
    "effect/cir0002.tga",
    "effect/cloud1.tga",
    "effect/cloud2.tga",
    "effect/cloud3.tga",
    "effect/cloud4.tga",
    "effect/cloud11.tga",
    "effect/coin_a.bmp",
    "effect/emp shock.tga",
    "effect/EVILLAND/demonground.tga",
    "effect/EVILLAND/demonground_alpha_translucent.tga",
    "effect/FireOrb.bmp",
    "effect/fog1.tga",
    "effect/freezing_circle.bmp",
    "effect/hero_001.tga",
    "effect/hero_002.tga",
    "effect/hero_003.tga",
    "effect/hero_005.tga",
    "effect/hero_011.tga",
    "effect/hero_021.tga",
    "effect/hero_031.tga",
    "effect/kiss.bmp",
    "effect/LightningOrb.bmp",
    "effect/magic_target.tga",
    "effect/makibishi.bmp",
    "effect/new_cloud_kill/ef_cloud_circle.tga",
    "effect/new_cloud_kill/ef_cloud_kill.tga",
    "effect/new_cloud_kill/ef_comm_lightning_cloud.tga",
    "effect/party.tga",
    "effect/pikapika2.bmp",
    "effect/plazma_a.bmp",
    "effect/plazma_b.bmp",
    "effect/plazma_c.bmp",
    "effect/pok1.tga",
    "effect/pok3.tga",
    "effect/ra_unlimit.tga",
    "effect/ring_blue.tga",
    "effect/ring_red.tga",
    "effect/ring_white.tga",
    "effect/ring_yellow.tga",
    "effect/rl_richs_coin_b/light.bmp",
    "effect/rl_richs_coin_b/rcoin1.bmp",
    "effect/rl_richs_coin_b/rcoin2.bmp",
    "effect/rl_richs_coin_b/rcoin3.bmp",
    "effect/rl_richs_coin_b/rcoin4.bmp",
    "effect/rl_richs_coin_b/rcoin5.bmp",
    "effect/shockwave_a.bmp",
    "effect/shockwave_b.bmp",
    "effect/shockwave_c.bmp",
    "effect/shockwave_d.bmp",
    "effect/shockwave_e.bmp",
    "effect/soul_collect/soul_collect.bmp",
    "effect/soul_unity/soul_unity.bmp",
    "effect/SquareRange.tga",
    "effect/star_emperor/boom.tga",
    "effect/star_emperor/ring_white.tga",
    "effect/StoneOrb.bmp",
    "effect/storm2.tga",
    "effect/sun_stance/lunar_stance.tga",
    "effect/sun_stance/star_stance.tga",
    "effect/sun_stance/sun_stance.tga",
    "effect/thunder_ball_d.bmp",
    "effect/thunder_ball_e.bmp",
    "effect/thunder_ball_f.bmp",
    "effect/thunder_center.bmp",
    "effect/thunder_plazma_blast_a.bmp",
    "effect/thunder_plazma_blast_b.bmp",
    "effect/torch_violet08.bmp",
    "effect/WaterOrb.bmp",
    "effect/white02.bmp",
    "effect/whitelight.tga",
    "effect/번개3.bmp",
    "effect/불화살1.tga",
    "effect/불화살2.tga",
    "effect/불화살3.tga",
    "effect/불화살4.tga",
    "effect/불화살5.tga",
    "effect/불화살6.tga",
    "smoke2.bmp",
    "warning_plane.tga",
};

// Clips named by the clip-playing effect classes and by the effects the demo
// world shows (the fire hits, the player's death), below "data/texture/effect/".
constexpr std::array kEffectClips = {
    "devil.str",
    "FireHit1.str",
    "FireHit2.str",
    "FireHit3.str",
    "new_axeboomerang/new_axeboomerang/new_axeboomerang.str",
    "new_cart_cannon/new_cart_cannon/new_cart_cannon.str",
    "new_severerainstorm/new_severerainstorm/new_severerainstorm.str",
    "new_triangleshot/new_triangleshot_arrow/new_triangleshot_arrow.str",
    "RL_fallen_angel/Penne.str",
    "su_nyanggrass/su_nyanggrass.str",
    "tetravortex/tetra_ball_01_fire/tetra_01_fire.str",
    "tetravortex/tetra_ball_02_wind/tetra_02_wind.str",
    "tetravortex/tetra_ball_03_earth/tetra_03_earth.str",
    "tetravortex/tetra_ball_04_water/tetra_04_water.str",
    "WL_TELEKINESIS_INTENSE.str",
};

// A colour that suits a picture's name: what the name says of its colour or
// its element, else a pale blue light.
uint32_t ColourForName(std::string_view name) {
    struct Hint {
        std::string_view word;
        uint32_t rgb;
    };
    // The first word found wins, so the order of the rows matters. The search is case-sensitive,
    // hence both "Fire" and "fire". The whole path counts, folders included:
    // "effect/sun_stance/lunar_stance.tga" gets 0xFFB030 through its folder. Keep the array size
    // equal to the number of rows: a spare element would hold an empty word, which is found in
    // every name, and names that no row matches would turn black.
    constexpr std::array<Hint, 16> hints = {{{"blue", 0x5A78FF},
                                             {"Water", 0x50A0FF},
                                             {"freezing", 0xA0E0FF},
                                             {"yellow", 0xFFE050},
                                             {"coin", 0xFFD040},
                                             {"sun", 0xFFB030},
                                             {"Fire", 0xFF6030},
                                             {"fire", 0xFF6030},
                                             {"cherry", 0xFFA0C0},
                                             {"kiss", 0xFF70A0},
                                             {"violet", 0xB060FF},
                                             {"demon", 0xA02040},
                                             {"warning", 0xFF3020},
                                             {"Stone", 0xC09060},
                                             {"soul", 0x80FFC0},
                                             {"cloud", 0xB0B0C0}}};
    for (const Hint& hint : hints) {
        if (name.find(hint.word) != std::string_view::npos) return hint.rgb;
    }
    // Tested after the table, so a name that holds both a table word and "white" takes the table's
    // colour.
    if (name.find("white") != std::string_view::npos || name.find("smoke") != std::string_view::npos) {
        return 0xF0F0F0;
    }
    return 0x78C8FF;
}

// Sparkle pictures are stars, ring and wall pictures bands that run around
// the ring; everything else a round glow.
Picture PictureForName(std::string_view name) {
    const uint32_t rgb = ColourForName(name);
    // Bands are tested before stars because folder names match too:
    // "effect/star_emperor/ring_white.tga" holds both "star" and "ring" and has to come out as a
    // band, while "effect/star_emperor/boom.tga" beside it becomes a star.
    const bool band = name.find("ring") != std::string_view::npos ||
                      name.find("bubble") != std::string_view::npos ||
                      name.find("alpha_down") != std::string_view::npos;
    if (band) return DrawBand(kPictureSize, kPictureSize, rgb);
    const bool sparkle = name.find("pok") != std::string_view::npos ||
                         name.find("pika") != std::string_view::npos ||
                         name.find("star") != std::string_view::npos;
    return sparkle ? DrawStar(kPictureSize, rgb, 0.9f) : DrawGlow(kPictureSize, rgb);
}

// A targa's light doubles as its alpha, so blended draws fade out at its rim.
std::vector<uint8_t> TgaWithLightAsAlpha(const Picture& picture) {
    std::vector<uint32_t> pixels = picture.pixels;
    for (uint32_t& pixel : pixels) {
        // The brightest channel counts as the light, so a pure colour is as opaque as white. For
        // 0x3C647F the channels are 0x3C, 0x64 and 0x7F, the light is 0x7F and the pixel becomes
        // 0x7F3C647F; a black pixel becomes fully transparent.
        const uint32_t light = std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
        // The old top byte is masked off first, or its bits would mix with the new alpha. The
        // shift binds tighter than the |, so only the light is moved.
        pixel = (pixel & 0xFFFFFF) | light << 24;
    }
    return testkit::WriteTga(picture.width, picture.height, pixels, kTgaDepth, false);
}

// The numbered picture families: the bubbles a level aura's band runs
// through and the two rows of ten paw pictures.
std::vector<std::string> NumberedPictureNames() {
    std::vector<std::string> names;
    constexpr int32_t kBubblePictures = 27;
    for (int32_t i = 1; i <= kBubblePictures; ++i) {
        // Only the bubbles are padded to two digits: W_bubble01 to W_bubble09, then W_bubble10 to
        // W_bubble27. The paw names below run from 1-1 to 2-10 without padding.
        names.push_back((i < 10 ? "effect/W_bubble0" : "effect/W_bubble") + std::to_string(i) + ".tga");
    }
    constexpr int32_t kPawRows = 2;
    constexpr int32_t kPawPictures = 10;
    for (int32_t row = 1; row <= kPawRows; ++row) {
        for (int32_t i = 1; i <= kPawPictures; ++i) {
            names.push_back("effect/" + std::to_string(row) + "-" + std::to_string(i) + ".tga");
        }
    }
    return names;
}

// Keeps the last '/', because AddSparklePictures appends file names directly to the folder:
// "data/texture/effect/devil.str" gives "data/texture/effect/". A path without a '/' gives an
// empty string.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void AddEffectPicture(std::vector<GeneratedFile>& files, std::string_view name) {
    const Picture picture = PictureForName(name);
    // The client finds files whatever the case of their names (icons end in ".TGA").
    const bool targa = name.ends_with(".tga") || name.ends_with(".TGA");
    const std::vector<uint8_t> bytes =
        targa ? TgaWithLightAsAlpha(picture)
              : testkit::WriteBmp24(picture.width, picture.height, picture.pixels);
    // Built from the byte range rather than as a C string, so zero bytes inside the image do not
    // cut it short.
    files.push_back({kTextureFolder + std::string(name), std::string(bytes.begin(), bytes.end())});
}

void AddEffectClassTextures(std::vector<GeneratedFile>& files) {
    for (const std::string_view name : kEffectPictures) AddEffectPicture(files, name);
    for (const std::string& name : NumberedPictureNames()) AddEffectPicture(files, name);
    // Each clip is the sample sparkle, whose pictures it finds in its own folder.
    const std::string sparkle = SampleSparkleClip();
    for (const std::string_view clip : kEffectClips) {
        // Clip names are relative to "effect/", which is added here; the picture names above carry
        // that folder themselves.
        const std::string path = std::string(kTextureFolder) + "effect/" + std::string(clip);
        files.push_back({path, sparkle});
        // Clips that share a folder add the same pictures again: "devil.str" and "FireHit1.str"
        // both add "data/texture/effect/glow.bmp". The repeated entries have equal bytes, so it
        // does not matter which one is written last.
        AddSparklePictures(files, FolderOf(path));
    }
}

}  // namespace sample_data

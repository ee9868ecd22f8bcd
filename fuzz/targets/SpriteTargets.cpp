// Sprites, actions, palettes and layer-order files.

#include "FuzzTarget.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CPaletteRes.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/LayerPriorityWriter.h"
#include "support/PaletteWriter.h"
#include "support/SpriteWriter.h"

namespace fuzz {

namespace {


// Version decides the content: 0x0100 and 0x0101 get a raw image, 0x0200 adds a true colour one,
// and 0x0201 swaps the raw image for two coded ones.
std::vector<Bytes> SpriteSeeds() {
    std::vector<Bytes> seeds;
    for (const uint16_t version : {0x0100, 0x0101, 0x0200, 0x0201}) {
        testkit::SpriteWriter writer(version);
        writer.PaletteEntry(1, 255, 0, 0);
        // Version 0x0201 stores every indexed image with its zero runs coded.
        if (version >= 0x0201) {
            // A zero is followed by its run length, so {1, 0, 1, 2, 3} is five bytes for the four
            // pixels 1, 0, 2, 3. In the second image 0, 2 opens and closes the row data: 2 + 1 + 1
            // + 2 = 6 pixels.
            writer.CodedImage(2, 2, {1, 0, 1, 2, 3}).CodedImage(3, 2, {0, 2, 1, 1, 0, 2});
        } else {
            writer.RawImage(2, 2, {1, 0, 2, 3});
        }
        if (version >= 0x0200) writer.TrueColourImage(2, 1, {0xFF00FF00u, 0x80FF0000u});
        seeds.push_back(TextBytes(writer.Bytes()));
    }
    return seeds;
}

// The file is written with '/' and loaded with '\\'; both spellings must keep naming the same
// file.
bool LoadSprite(const Bytes& bytes) {
    WriteDataFile("sprite/fuzz.spr", bytes);
    CSprRes sprite;
    return sprite.Load("sprite\\fuzz.spr");
}

std::vector<Bytes> ActionSeeds() {
    testkit::ActionFileClip clip;
    clip.clip.spriteIndex = 0;
    clip.width = 2;
    clip.height = 2;
    testkit::ActionFileMotion motion;
    motion.clips = {clip, clip};
    motion.eventId = 0;
    motion.attachPoints.push_back(CAttachPoint{});
    std::vector<Bytes> seeds;
    for (const uint16_t version : {0x0101, 0x0200, 0x0201, 0x0203, 0x0204, 0x0205}) {
        testkit::ActionWriter writer(version);
        // Two actions with two motions and one motion, each motion holding the same clip twice.
        writer.Action({motion, motion}).Action({motion});
        if (version >= 0x0201) writer.EventName("atk.wav");
        // Of the versions listed, 0x0203 is the first to get delays. There are two values because
        // the file has two actions.
        if (version >= 0x0202) writer.Delays({4.0f, 2.0f});
        seeds.push_back(TextBytes(writer.Bytes()));
    }
    return seeds;
}

bool LoadAction(const Bytes& bytes) {
    WriteDataFile("sprite/fuzz.act", bytes);
    CActRes action;
    return action.Load("sprite\\fuzz.act");
}

std::vector<Bytes> PaletteSeeds() {
    testkit::PaletteWriter writer;
    writer.Colour(1, 0x12, 0x34, 0x56).Colour(255, 1, 2, 3);
    return {TextBytes(writer.Bytes())};
}

bool LoadPalette(const Bytes& bytes) {
    WriteDataFile("palette/fuzz.pal", bytes);
    CPaletteRes palette;
    return palette.Load("palette\\fuzz.pal");
}

std::vector<Bytes> LayerOrderSeeds() {
    testkit::LayerPriorityWriter writer;
    // The first layer has a list of two entries and a list of one; the second has a single entry.
    writer.AddLayer({{{1, 0, 0}, {0, 2, -3}}, {{2, 1, 1}}}).AddLayer({{{0, 0, 0}}});
    return {TextBytes(writer.Bytes())};
}

bool LoadLayerOrder(const Bytes& bytes) {
    WriteDataFile("imf/fuzz.imf", bytes);
    CImfRes layers;
    return layers.Load("imf\\fuzz.imf");
}

}  // namespace

std::vector<FuzzTarget> SpriteTargets() {
    return {
        {"spr", SpriteSeeds, LoadSprite},
        {"act", ActionSeeds, LoadAction},
        {"pal", PaletteSeeds, LoadPalette},
        {"imf", LayerOrderSeeds, LoadLayerOrder},
    };
}

}  // namespace fuzz

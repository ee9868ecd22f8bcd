/*
 * Appends the dress room window's bitmaps and the slot machine's sprite and action files to the
 * caller's list, and gives out the table of message texts. The bitmaps are drawn with the shared
 * picture functions, while the slot machine is written straight as palette indices. Its two files
 * depend on each other: the motions name reel pictures by number, so the order in which the sprite
 * receives its images must match.
 */
#include "sample_data/SamplePreviewWindows.h"

#include <string>

#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleFont.h"
#include "sample_data/SamplePictures.h"
#include "support/ActionWriter.h"
#include "support/ImageWriter.h"
#include "support/SpriteWriter.h"

namespace sample_data {

namespace {

constexpr const char* kInterfaceFolder = "data/texture/유저인터페이스/";
constexpr uint16_t kSpriteVersion = 0x0200;
constexpr uint16_t kActionVersion = 0x0205;

constexpr MessageText kPreviewTexts[] = {
    {2763, "Hair colour"},
    {2764, "Hair style"},
    {2765, "Clothes colour"},
    {2766, "Costume"},
    {3142, "Stop the movie?"},
};

// The turn arrows are this square, the background fills the right part of
// the window below its title bar.
constexpr int32_t kArrowSize = 16;
constexpr int32_t kBackgroundWidth = 200;
constexpr int32_t kBackgroundHeight = 180;
constexpr int32_t kBackgroundCaptionTop = 6;

// Palette indices of the slot machine.
constexpr uint8_t kSlotClear = 0;
constexpr uint8_t kSlotBody = 1;
constexpr uint8_t kSlotWindow = 2;
constexpr uint8_t kSlotText = 3;
constexpr int32_t kSlotBorder = 6;
constexpr int32_t kSlotDigitScale = 6;

// Takes the bytes by range, so zero bytes within a bitmap are kept.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// `name` may include a subfolder, as the dress room's background does.
void AddInterfaceBitmap(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    files.push_back({std::string(kInterfaceFolder) + name,
                     Text(testkit::WriteBmp24(picture.width, picture.height, picture.pixels))});
}

void AddDressRoomPictures(std::vector<GeneratedFile>& files) {
    // ButtonSymbol has no arrow to the left, so both turn buttons are drawn without a symbol and
    // captioned with characters, which keeps them a matching pair.
    Picture left = DrawButton(kArrowSize, kArrowSize, ButtonState::Normal, ButtonSymbol::None);
    DrawCaption(left, "<");
    AddInterfaceBitmap(files, "scroll1left.bmp", left);
    Picture right = DrawButton(kArrowSize, kArrowSize, ButtonState::Normal, ButtonSymbol::None);
    DrawCaption(right, ">");
    AddInterfaceBitmap(files, "scroll1right.bmp", right);
    // The caption goes along the top: the character stands in the middle.
    Picture back = DrawPanel(kBackgroundWidth, kBackgroundHeight);
    const std::string caption = "Dress room";
    DrawText(back, (kBackgroundWidth - TextWidth(caption)) / 2, kBackgroundCaptionTop, caption, kCaptionDark);
    AddInterfaceBitmap(files, "basic_interface/dressroomback.bmp", back);
}

// A reel picture: a golden body with a dark window showing `number` large.
std::vector<uint8_t> DrawReel(int32_t number) {
    // Painted in layers, each over the last: body everywhere, then the window inside the border,
    // the digit and finally the clear corners.
    std::vector<uint8_t> indices(static_cast<size_t>(kSlotMachineWidth * kSlotMachineHeight), kSlotBody);
    for (int32_t y = kSlotBorder; y < kSlotMachineHeight - kSlotBorder; ++y) {
        for (int32_t x = kSlotBorder; x < kSlotMachineWidth - kSlotBorder; ++x)
            indices[static_cast<size_t>(y * kSlotMachineWidth + x)] = kSlotWindow;
    }
    // Gives a single character, so `number` must be from 0 to 9.
    const char digit = static_cast<char>('0' + number);
    // Centres the enlarged glyph. The loop below writes without a bounds check, so the machine
    // must be at least as large as the scaled digit.
    const int32_t left = (kSlotMachineWidth - kGlyphWidth * kSlotDigitScale) / 2;
    const int32_t top = (kSlotMachineHeight - kGlyphHeight * kSlotDigitScale) / 2;
    for (int32_t y = 0; y < kGlyphHeight * kSlotDigitScale; ++y) {
        for (int32_t x = 0; x < kGlyphWidth * kSlotDigitScale; ++x) {
            // Dividing by the scale turns each glyph cell into a 6 x 6 block of pixels.
            if (GlyphPixel(digit, x / kSlotDigitScale, y / kSlotDigitScale))
                indices[static_cast<size_t>((top + y) * kSlotMachineWidth + left + x)] = kSlotText;
        }
    }
    // The corners stay clear, so the machine looks rounded.
    for (const int32_t corner : {0, kSlotMachineWidth - 1, (kSlotMachineHeight - 1) * kSlotMachineWidth,
                                 kSlotMachineHeight * kSlotMachineWidth - 1})
        indices[static_cast<size_t>(corner)] = kSlotClear;
    return indices;
}

// A motion with a single clip. `picture` is the position of the reel image in the sprite, counted
// in the order AddSlotMachine adds them.
testkit::ActionFileMotion ReelMotion(int32_t picture) {
    testkit::ActionFileClip clip;
    // Both offsets are minus half the size; an odd size rounds toward zero, so 25 would give -12.
    clip.clip.x = -kSlotMachineWidth / 2;
    clip.clip.y = -kSlotMachineHeight / 2;
    clip.clip.spriteIndex = picture;
    clip.width = kSlotMachineWidth;
    clip.height = kSlotMachineHeight;
    testkit::ActionFileMotion motion;
    motion.clips.push_back(clip);
    return motion;
}

void AddSlotMachine(std::vector<GeneratedFile>& files) {
    testkit::SpriteWriter sprite(kSpriteVersion);
    // Image n shows the digit n, and DrawReel handles one digit only, so there can be at most ten
    // spin frames.
    for (int32_t number = 0; number < kSlotMachineSpinFrames; ++number)
        sprite.RawImage(kSlotMachineWidth, kSlotMachineHeight, DrawReel(number));
    // Colours are set for the three painted indices; kSlotClear gets no entry here.
    sprite.PaletteEntry(kSlotBody, 220, 180, 60).PaletteEntry(kSlotWindow, 40, 30, 50).PaletteEntry(kSlotText, 250,
                                                                                                  250, 240);
    std::vector<testkit::ActionFileMotion> idle;
    // The idle motions reuse the first reel images and add none of their own, so there must not be
    // more idle frames than spin frames.
    for (int32_t number = 0; number < kSlotMachineIdleFrames; ++number) idle.push_back(ReelMotion(number));
    std::vector<testkit::ActionFileMotion> spin;
    for (int32_t number = 0; number < kSlotMachineSpinFrames; ++number) spin.push_back(ReelMotion(number));
    files.push_back({"data/sprite/SlotMachine.spr", sprite.Bytes()});
    // The order of the calls sets the action numbers: idle comes first and spin second.
    files.push_back({"data/sprite/SlotMachine.act", testkit::ActionWriter(kActionVersion).Action(idle).Action(spin).Bytes()});
}

}  // namespace

void AddPreviewWindowFiles(std::vector<GeneratedFile>& files) {
    AddDressRoomPictures(files);
    AddSlotMachine(files);
}

// A view of the constant table, which lives as long as the program, so callers may keep it.
std::span<const MessageText> PreviewWindowMessageTexts() { return kPreviewTexts; }

}  // namespace sample_data

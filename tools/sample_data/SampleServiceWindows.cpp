/*
 * Makes the pictures, the animated sprite and the message texts of several service windows. Plain
 * panels and buttons come from a table that AddFaceBitmaps draws, while the mileage badge and the
 * slot machine are drawn by code here. The slot machine passes through two writers: its frames
 * become the images of a sprite file, and an action file refers to those images by index, so both
 * must be built from the same frame count. AddServiceWindowPictures appends all the files to the
 * caller's list, and the texts are returned separately as a span over constant data.
 */
#include "sample_data/SampleServiceWindows.h"

#include <cstdint>
#include <string>

#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleFacePictures.h"
#include "sample_data/SampleFont.h"
#include "sample_data/SamplePictures.h"
#include "support/ActionWriter.h"
#include "support/SpriteWriter.h"

namespace sample_data {

namespace {

constexpr const char* kServiceInterfaceFolder = "data/texture/유저인터페이스/";
constexpr const char* kServiceSpriteFolder = "data/sprite/";

// Below the interface folder.
constexpr FacePicture kServicePictures[] = {
    // The rebirth menu's background (its buttons are the escape menu's).
    {"win_msgbox1.bmp", 280, 143, PictureFace::Panel, ""},
    // The account-limited tool's buttons: normal, hovered, pressed, disabled.
    {"btn_search.bmp", 60, 20, PictureFace::Button, "Search"},
    {"btn_search_a.bmp", 60, 20, PictureFace::Button, "Search"},
    {"btn_search_b.bmp", 60, 20, PictureFace::Pressed, "Search"},
    {"btn_search_c.bmp", 60, 20, PictureFace::Panel, "Search"},
    {"btn_AddItem.bmp", 70, 20, PictureFace::Button, "Add item"},
    {"btn_AddItem_a.bmp", 70, 20, PictureFace::Button, "Add item"},
    {"btn_AddItem_b.bmp", 70, 20, PictureFace::Pressed, "Add item"},
    {"btn_AddItem_c.bmp", 70, 20, PictureFace::Panel, "Add item"},
    {"btn_deleteItem.bmp", 80, 20, PictureFace::Button, "Delete item"},
    {"btn_deleteItem_a.bmp", 80, 20, PictureFace::Button, "Delete item"},
    {"btn_deleteItem_b.bmp", 80, 20, PictureFace::Pressed, "Delete item"},
    {"btn_deleteItem_c.bmp", 80, 20, PictureFace::Panel, "Delete item"},
};

// The mileage badge: the time shows in its middle, the points at its
// bottom right; the picture names both.
constexpr int32_t kMileageWidth = 120;
// The badge's lower label is placed from this height, at 46 - 13 = 33, so it stays at the bottom
// when the height changes; the upper label keeps its distance of 3 from the top.
constexpr int32_t kMileageHeight = 46;
constexpr uint32_t kMileageColour = 0xFF305890;
constexpr uint32_t kMileageLabel = kCaptionLight;

// The slot machine: eight frames of a cabinet with three reels.
constexpr int32_t kSlotWidth = 150;
// The title, reels and lower line stand at fixed rows of 12, 50 and 130 within this height, so a
// smaller cabinet needs those moved too.
constexpr int32_t kSlotHeight = 180;
constexpr int32_t kSlotFrames = 8;
// Frames count from 0, so this is the last of the eight. It must stay below kSlotFrames, or no
// frame shows the three sevens.
constexpr int32_t kWinningFrame = 7;
constexpr uint32_t kCabinetColour = 0xFFB02828;
constexpr uint32_t kReelColour = 0xFFF8F4E8;
constexpr uint32_t kReelDigitColour = 0xFF202020;
constexpr uint32_t kCabinetTextColour = 0xFFFFFFFF;
constexpr uint16_t kSlotSpriteVersion = 0x0200;
constexpr uint16_t kSlotActionVersion = 0x0205;

// The note's close caption is the game windows' 3045. The note's text
// (3221) is the shop help; the limited tool's entry line (3660) takes the
// name, the item number and the start and end month, day, hour and minute.
constexpr MessageText kServiceTexts[] = {
    {1711, "Novice"},
    {1767, "Tick at least one job."},
    {2508, "Enter an item number above 0."},
    {2509, "Fill in every date and time field."},
    {2510, "A date or time field is out of range."},
    {2512, "Enter a name to search."},
    {2513, "No account has that name."},
    {2515, "The item entry is registered."},
    {2516, "The item entry was refused."},
    {2517, "The item entry could not be registered now."},
    {2518, "The item entry could not be deleted."},
    {2519, "The item entry of %s is deleted."},
    {2619, "Play on to earn mileage: one point an hour, up to %d."},
    {3221,
     "Setting up a shop: drag the items to sell from your inventory into the shop window, give each a "
     "price, name the shop and press OK. The shop stays open while you sit; buyers see its sign above "
     "your head. Closing the shop window takes the items back. Prices are checked against the usual "
     "price of each item so that a slip of the finger does not sell a rare item for a few coins."},
    {3650, "Account-Limited Tool"},
    {3651, "Name"},
    {3652, "Number"},
    {3653, "Item no."},
    {3654, "Start"},
    {3655, "End"},
    {3660, "%s: item %d from %d/%d %d:%02d to %d/%d %d:%02d"},
};

// Centres by the measured width of the text, rounding the half down. A text wider than the picture
// gets a negative left edge, so captions have to be short enough for their picture.
void DrawServiceCentredText(Picture& picture, int32_t top, const std::string& text, uint32_t colour) {
    DrawText(picture, (picture.width - TextWidth(text)) / 2, top, text, colour);
}

// Two labels are placed separately here, whereas an entry of the picture table carries a single
// caption. The middle and the bottom right stay free of text for the values shown there.
Picture DrawMileageBadge() {
    Picture picture = Filled(kMileageWidth, kMileageHeight, kMileageColour);
    DrawServiceCentredText(picture, 3, "Mileage", kMileageLabel);
    DrawText(picture, 6, kMileageHeight - 13, "Points", kMileageLabel);
    return picture;
}

// The three reel digits of a frame: three sevens on the winning frame.
std::string ReelDigits(int32_t frame) {
    // Without this case frame 7 would read "702", since (7 + 3) % 10 is 0 and (7 + 5) % 10 is 2.
    if (frame == kWinningFrame) return "777";
    // The remainders keep the second and third parts to one digit: frame 0 gives "035" and frame 6
    // gives "691". The first part has no such limit, so from frame 10 on the string would grow to
    // four characters and the reels would show the wrong ones.
    return std::to_string(frame) + std::to_string((frame + 3) % 10) + std::to_string((frame + 5) % 10);
}

// Each frame is a complete picture of the cabinet, so the sprite needs no separate layers for the
// background and the reels.
Picture DrawSlotFrame(int32_t frame) {
    Picture picture;
    picture.width = kSlotWidth;
    picture.height = kSlotHeight;
    picture.pixels.assign(static_cast<size_t>(kSlotWidth * kSlotHeight), kCabinetColour);
    DrawServiceCentredText(picture, 12, "Slot machine", kCabinetTextColour);
    const std::string digits = ReelDigits(frame);
    constexpr int32_t kReelWidth = 34;
    constexpr int32_t kReelHeight = 50;
    constexpr int32_t kReelTop = 50;
    for (int32_t reel = 0; reel < 3; ++reel) {
        // The reels are 34 wide with gaps of 6, so they start at 17, 57 and 97. The last ends at
        // 131, inside the cabinet's 150.
        const int32_t left = 17 + reel * (kReelWidth + 6);
        FillBox(picture, left, kReelTop, kReelWidth, kReelHeight, kReelColour);
        // The reel index picks one character, which relies on ReelDigits returning at least three.
        const std::string digit(1, digits[static_cast<size_t>(reel)]);
        // The digit is centred across its reel by its own width, but its row is a fixed 21 pixels
        // below the reel's top.
        DrawText(picture, left + (kReelWidth - TextWidth(digit)) / 2, kReelTop + 21, digit, kReelDigitColour);
    }
    DrawServiceCentredText(picture, 130, "Click to pull", kCabinetTextColour);
    return picture;
}

void AddSlotMachine(std::vector<GeneratedFile>& files) {
    testkit::SpriteWriter sprite(kSlotSpriteVersion);
    // The images are added in frame order because the clips below find them by their position in
    // the sprite.
    for (int32_t frame = 0; frame < kSlotFrames; ++frame) {
        const Picture picture = DrawSlotFrame(frame);
        sprite.TrueColourImage(static_cast<uint16_t>(picture.width), static_cast<uint16_t>(picture.height),
                               picture.pixels);
    }
    std::vector<testkit::ActionFileMotion> motions;
    for (int32_t frame = 0; frame < kSlotFrames; ++frame) {
        testkit::ActionFileClip clip;
        // The index counts the sprite's true-colour images from 0. As the sprite holds no others,
        // image and frame have the same number.
        clip.clip.spriteIndex = frame;
        // Type 1 selects the true-colour images; the figures with a palette in the sample sprites
        // use type 0. With the wrong type the index would refer to an image this sprite does not
        // have.
        clip.clip.spriteType = 1;
        clip.width = kSlotWidth;
        clip.height = kSlotHeight;
        testkit::ActionFileMotion motion;
        // Every motion has one clip at its default position, so playing the motions in turn shows
        // frames 0 to 7.
        motion.clips.push_back(clip);
        motions.push_back(motion);
    }
    // Action 0 cycles before the pull, action 1 after it.
    const std::string action = testkit::ActionWriter(kSlotActionVersion)
                                   .Action(motions)
                                   .Action(motions)
                                   .Delays({4.0f, 4.0f})
                                   .Bytes();
    // The two files share their name up to the extension, which is how a sprite and its actions
    // belong together; rename them as a pair.
    files.push_back({std::string(kServiceSpriteFolder) + "collection_slotmachine.spr", sprite.Bytes()});
    files.push_back({std::string(kServiceSpriteFolder) + "collection_slotmachine.act", action});
}

}  // namespace

void AddServiceWindowPictures(std::vector<GeneratedFile>& files) {
    AddFaceBitmaps(files, kServiceInterfaceFolder, kServicePictures);
    // The name adds a subfolder to the interface folder, so the badge does not lie beside the
    // buttons of the table.
    AddBitmapFile(files, std::string(kServiceInterfaceFolder) + "basic_interface/mileage_bg1.bmp",
                  DrawMileageBadge());
    AddSlotMachine(files);
}

// The entries live as long as the program, so the caller may keep the span.
std::span<const MessageText> ServiceWindowMessageTexts() { return kServiceTexts; }

}  // namespace sample_data

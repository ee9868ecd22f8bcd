#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/CSeekPartyData.h"

class UIBitmapButton;
class UIComboBoxDefWnd;
class UIStaticText;
class UIWindow;

// What the party booking windows share: the job categories, the region and
// map lists of the data scripts, the level check, the boxes and the direct
// requests to the map server.
namespace party_booking {

// One of the eight job categories: its name, the first job code and the
// number of jobs; the jobs of a category have consecutive codes.
struct JobCategory {
    int32_t nameMessage;
    int16_t firstCode;
    int16_t count;
};
inline constexpr std::array<JobCategory, 8> kJobCategories = {{
    {1755, 1, 4},
    {1756, 5, 6},
    {1757, 11, 13},
    {1758, 24, 6},
    {1759, 30, 7},
    {1760, 37, 6},
    {1761, 43, 13},
    {1762, 56, 8},
}};
inline constexpr int32_t kMsgAllJobs = 1766;
// A booking of level L covers the levels L to L + 15 (at most the cap).
inline constexpr int32_t kLevelSpan = 15;
inline constexpr int32_t kMsgLevelNotDigits = 1770;
inline constexpr int32_t kMsgLevelAboveCap = 2601;
// A booking names six jobs; an empty slot holds -1.
inline constexpr size_t kJobSlots = 6;
using JobSlots = std::array<int16_t, kJobSlots>;

// The region and map lists by the data scripts' region index.
using RegionMaps = std::map<int32_t, std::vector<SeekPartyMap>>;

// The regions of the data scripts from `firstIndex` on, added to the combo
// in order, and the maps of each of them under its index. The walk ends at
// the first region without a name or at a failed call.
void LoadRegions(UIComboBoxDefWnd& regions, int32_t firstIndex, RegionMaps& maps);
// The combo holds the maps of the region, in their list colours.
void FillMapCombo(UIComboBoxDefWnd& combo, const RegionMaps& maps, int32_t regionIndex);

// A combo of the booking windows: an 80-pixel list on a light grey field.
UIComboBoxDefWnd* MakeCombo(UIWindow& parent, int32_t x, int32_t y, int32_t width);
// A button of three faces (normal, hovered, pressed) placed at (x, y).
UIBitmapButton* MakeFaceButton(UIWindow& parent, const std::string& normal, const std::string& hover,
                               const std::string& pressed, int32_t id, int32_t x, int32_t y);
// The same with the faces "<name>.bmp", "<name>_a.bmp" and "<name>_b.bmp" of
// the interface folder.
UIBitmapButton* MakeNamedButton(UIWindow& parent, const char* name, int32_t id, int32_t x, int32_t y);
// A caption with a white shadow, optionally outlined.
UIStaticText* MakeCaption(UIWindow& parent, int32_t x, int32_t y, int32_t width, int32_t height,
                          const char* text, bool outlined);

// True when every character of the text is a digit 0 to 9 (an empty text
// is).
bool IsAllDigits(const char* text);
// The box that refuses a level above the cap.
void ShowLevelAboveCapBox();
// An OK box of the booking windows.
void ShowBox(const char* text);
// Sends the request as it stands when its length is the length the packet
// table gives its id.
void SendRequest(const std::vector<uint8_t>& bytes);

}  // namespace party_booking

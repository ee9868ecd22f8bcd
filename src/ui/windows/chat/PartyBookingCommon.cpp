/*
 * Fills the region and map combos of the booking windows from the Lua data scripts, builds their
 * buttons, combos and captions, and shows their boxes. LoadRegions comes first: it fills the
 * region combo and the map table that FillMapCombo later reads by region index. The Make functions
 * configure a control, attach it to the parent and return it for further setup. SendRequest is the
 * way out to the server and drops requests whose size does not match the packet table.
 */
#include "ui/windows/chat/PartyBookingCommon.h"

#include <cstdio>

#include "app/CClientState.h"
#include "net/CMorConnection.h"
#include "script/CLuaBridge.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIStaticText.h"

namespace party_booking {

namespace {

constexpr int32_t kBookingComboListHeight = 80;
constexpr int32_t kBookingComboHeight = 18;
constexpr int32_t kBookingFieldGrey = 232;
constexpr int32_t kBookingFrameGrey = 100;
constexpr int32_t kBookingBoxWidth = 280;
constexpr int32_t kBookingBoxHeight = 120;
// Region indexes are one byte in a map code.
constexpr int32_t kBookingRegionIndexLimit = 256;

}  // namespace

void LoadRegions(UIComboBoxDefWnd& regions, int32_t firstIndex, RegionMaps& maps) {
    maps.clear();
    CLuaBridge* lua = GetClientState().m_luaState;
    // Without the script state or either query function, the map table stays empty and the combo
    // unchanged.
    if (lua == nullptr || !lua->IsFunction("queryRegionInfo") || !lua->IsFunction("queryMapInfo")) return;
    int32_t index = firstIndex;
    for (; index < kBookingRegionIndexLimit; ++index) {
        int32_t unused = 0;
        const char* name = nullptr;
        // The failing index is not counted: with firstIndex 0 and names for 0 to 4, the walk stops
        // at 5 and the loop below loads maps for 0 to 4.
        if (!lua->CallFunc("queryRegionInfo", "d>ds", index, &unused, &name) || name == nullptr) break;
        regions.AddItem(name, 0);
    }
    // Every region added to the combo gets a key here, so combo position p belongs to region
    // firstIndex + p if the combo was empty before.
    for (int32_t region = firstIndex; region < index; ++region)
        maps[region] = CSeekPartyData::LoadMaps(*lua, region);
}

void FillMapCombo(UIComboBoxDefWnd& combo, const RegionMaps& maps, int32_t regionIndex) {
    combo.ClearItems();
    // A lookup with find keeps the table const and adds no empty entry for an unknown region,
    // which simply leaves the combo empty.
    const auto found = maps.find(regionIndex);
    if (found != maps.end()) {
        for (const SeekPartyMap& map : found->second)
            combo.AddItem(map.name.c_str(), static_cast<uint32_t>(map.packed));
    }
    combo.SelectItem(0);
}

UIBitmapButton* MakeFaceButton(UIWindow& parent, const std::string& normal, const std::string& hover,
                               const std::string& pressed, int32_t id, int32_t x, int32_t y) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName(normal.c_str(), 0);
    button->SetBitmapName(hover.c_str(), 1);
    button->SetBitmapName(pressed.c_str(), 2);
    // The size comes from the bitmaps, so the three faces must be set before this call.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

UIBitmapButton* MakeNamedButton(UIWindow& parent, const char* name, int32_t id, int32_t x, int32_t y) {
    const std::string base = std::string("유저인터페이스\\") + name;
    return MakeFaceButton(parent, base + ".bmp", base + "_a.bmp", base + "_b.bmp", id, x, y);
}

UIComboBoxDefWnd* MakeCombo(UIWindow& parent, int32_t x, int32_t y, int32_t width) {
    auto* combo = new UIComboBoxDefWnd();
    combo->m_listHeight = kBookingComboListHeight;
    combo->m_backColorR = combo->m_backColorG = combo->m_backColorB = kBookingFieldGrey;
    combo->m_borderColorR = combo->m_borderColorG = combo->m_borderColorB = kBookingFrameGrey;
    combo->Create(width, kBookingComboHeight);
    combo->Move(x, y);
    parent.AddChild(combo);
    return combo;
}

UIStaticText* MakeCaption(UIWindow& parent, int32_t x, int32_t y, int32_t width, int32_t height,
                          const char* text, bool outlined) {
    auto* caption = new UIStaticText();
    caption->Create(width, height);
    caption->m_shadow = 1;
    caption->SetText(text, outlined ? 1 : 0);
    caption->Move(x, y);
    parent.AddChild(caption);
    return caption;
}

bool IsAllDigits(const char* text) {
    // Null and empty text both pass, so a caller that needs a number must test for emptiness
    // itself. A sign, a space or a decimal point fails.
    if (text == nullptr) return true;
    for (const char* c = text; *c != '\0'; ++c)
        if (*c < '0' || *c > '9') return false;
    return true;
}

void ShowLevelAboveCapBox() {
    std::string text;
    // If the cap cannot be formatted into the message, the raw message text is shown, so the
    // refusal still appears.
    if (!CheckedFormat(text, MsgStr(kMsgLevelAboveCap), {CSeekPartyData::LevelCap()}).IsOk())
        text = MsgStr(kMsgLevelAboveCap);
    ShowBox(text.c_str());
}

void ShowBox(const char* text) {
    g_windowMgr.ModalMsgBox(text, 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, kBookingBoxWidth,
                            kBookingBoxHeight);
}

void SendRequest(const std::vector<uint8_t>& bytes) {
    CMorConnection* connection = CMorConnection::GetInstance();
    // The id takes two bytes, so anything shorter has no id to read.
    if (connection == nullptr || bytes.size() < 2) return;
    // The id is stored low byte first: bytes 0x34 0x12 give 0x1234.
    const uint16_t id = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    // A request of the wrong length is reported on stderr and dropped here; the caller gets no
    // result back.
    if (connection->GetPacketSize(id) != static_cast<int32_t>(bytes.size())) {
        std::fprintf(stderr, "party booking: request 0x%04X of %zu bytes not sent\n", id, bytes.size());
        return;
    }
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

}  // namespace party_booking

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIPlainFrameWnd.h"

class CMotion;
class UIBitmapButton;
class UICheckBox;
struct CharacterRecord;

// The unified-server character selection of the login mode (window id 127):
// the account's characters stand in a grid, each with a check box; the
// player ticks at most nine and confirms, and the window sends the chosen
// character ids to the character server and closes. Hovering a character
// shows a balloon of its details.
//
// The records come from the current mode's message 8 (slot number); the
// number of cells is the login mode's character count.
class UISelCharForUServerWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kWindowId = 127;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCheckBoxId = 198;
    static constexpr int32_t kMaxCells = 18;
    static constexpr int32_t kMaxChosen = 9;
    // Up to this many characters the grid has 6 columns, beyond it 9.
    static constexpr int32_t kFewCharacters = 12;
    static constexpr uint16_t kPacketSelect = 0x028C;

    // The grid geometry: cell anchors, check boxes and the hover area.
    static constexpr int32_t kColumnStep = 81;
    static constexpr int32_t kRowStep = 149;
    static constexpr int32_t kCellX = 68;
    static constexpr int32_t kCellY = 191;
    static constexpr int32_t kBoxX = 63;
    static constexpr int32_t kBoxY = 77;

    // The login mode's character count, kept to 0..kMaxCells.
    static int32_t GetCharacterCount();

    UISelCharForUServerWnd();
    ~UISelCharForUServerWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnMouseMove(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The five drawn layers of a character, in drawing order.
    enum Layer { kBody, kHead, kHeadgear1, kHeadgear2, kHeadgear3, kLayerCount };

    // One grid position and the paths of its character's picture.
    struct Cell {
        int32_t x = 0;
        int32_t y = 0;
        std::array<std::string, kLayerCount> actNames;
        std::array<std::string, kLayerCount> sprNames;
        std::string imfName;
        int32_t headPalette = 0;
        int32_t bodyPalette = 0;
        std::string headPaletteName;
        std::string bodyPaletteName;
        int32_t baseDirection = 0;
        int32_t action = 0;
        int32_t motion = 0;
        int32_t job = 0;
        int32_t robe = 0;
        // The headgear id of each layer (0 for the body and the head), for
        // the Doram offsets.
        std::array<int32_t, kLayerCount> headgearIds{};
    };

    // The slot under window point (x, y), or -1 outside the character area.
    int32_t SlotAt(int32_t x, int32_t y) const;
    // The balloon now shown, or null.
    UIWindow* GetBalloon() const;

    uint32_t m_startTime = 0;
    std::array<Cell, kMaxCells> m_cells;
    std::array<int32_t, kMaxCells> m_emptyFlags{};
    std::array<UICheckBox*, kMaxCells> m_checkBoxes{};  // children
    std::array<int16_t, kMaxCells> m_headgear2{};
    UIBitmapButton* m_okButton = nullptr;  // child
    std::vector<std::string> m_balloonLines;
    int32_t m_checkedCount = 0;
    int32_t m_columns = 6;

private:
    void FillCell(int32_t index, const CharacterRecord& record);
    void DrawCell(const Cell& cell, int32_t index);
    void DrawRobe(const Cell& cell);
    // The layer's offset that a Doram job takes from the script.
    void AddDoramOffset(const Cell& cell, int32_t headgearId, int32_t& dx, int32_t& dy) const;
    void ShowBalloon(int32_t x, int32_t y, const CharacterRecord& record);
    void RemoveBalloon();
    void OnCheckBox(UICheckBox* box);
    void OnOk();
    void SendSelection(const std::vector<uint32_t>& ids);

    int32_t m_characterCount = 0;
    int32_t m_sex = 0;
    // The balloon is a top-level window of the window manager; it is found
    // by its serial, 0 for none.
    int32_t m_balloonSerial = 0;
    // The head's attach offset of the last head that had one.
    int32_t m_headOffsetX = 0;
    int32_t m_headOffsetY = 0;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"
#include "ui/WindowPlacement.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UIScrollBar;
class UITextButton;
class CGameActor;

// The bot report window (window 286): the player collects characters
// suspected of being run by a program, one by one or every player in a
// square around a cell, and reports the whole list. The list and the
// picking switch live on in the window's saved record between openings.
class UIMacroReporterWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 286;
    static constexpr int32_t kRemoveId = 196;
    static constexpr int32_t kPickingId = 198;
    static constexpr int32_t kModeId = 200;
    // The picking modes: one clicked character, or the players of a square of cells.
    static constexpr int32_t kSingleMode = 0;
    static constexpr int32_t kAreaMode = 1;
    static constexpr int32_t kOkId = 330;
    static constexpr int32_t kVisibleRows = 10;
    static constexpr int32_t kLargestRadius = 5;
    static constexpr int32_t kPageRows = 9;
    static constexpr int32_t kNameWidth = 142;
    static constexpr uint16_t kPacketReport = 0x0A56;
    static constexpr uint16_t kPacketAreaQuery = 0x0A6C;

    struct Row {
        UIBitmapButton* remove = nullptr;  // children
        UITextButton* name = nullptr;
    };

    UIMacroReporterWnd();
    ~UIMacroReporterWnd() override;

    // Writes the list back into the saved record before the window goes.
    void DeleteThis(uint32_t flags) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Lists the player character of that id that stands in the world.
    void SetSuspect(int32_t characterId);
    void SetSuspectFromActor(const CGameActor* actor);
    // Asks the server for every player within `radius` cells of the cell.
    void SendAreaReport(int32_t cellX, int32_t cellY, int32_t radius);

    const std::vector<MacroSuspect>& GetSuspects() const { return m_suspects; }
    const std::vector<Row>& GetRows() const { return m_rows; }
    int32_t GetFirstVisibleRow() const { return m_firstVisibleRow; }
    bool IsScrollingNeeded() const { return m_scrollingNeeded != 0; }
    int32_t GetMode() const { return m_mode; }
    int32_t GetRadius() const { return m_radius; }
    bool IsPicking() const { return m_pickingMode != 0; }
    UIBitmapButton* GetOkButton() const { return m_okButton; }
    UICheckBox* GetPickingToggle() const { return m_pickingToggle; }
    UIEditCtrl* GetRadiusEdit() const { return m_radiusEdit; }
    UIScrollBar* GetScrollBar() const { return m_scrollBar; }
    UIRadioBtn* GetModeButton(int32_t index) const { return m_modeButtons[index]; }
    // The name as its row shows it: whole, or cut to fit with "...".
    std::string FitName(const std::string& name);

private:
    void MakeModeButtons();
    void MakeRadiusEdit();
    void AddRow(int32_t id, const std::string& name);
    void UpdateScrollBar();
    intptr_t Scroll(int32_t change);
    void RemoveSuspect(UIWindow* sender, int32_t id);
    void RetireRow(const Row& row);
    void SetPicking(int32_t state);
    void ChooseMode(UIWindow* sender, int32_t index);
    void Report();
    void ValidateRadius();
    void Restore(MacroReportPlacement* record);
    void ToggleUserInfo(UIWindow* sender, int32_t id);

    std::vector<Row> m_rows;
    UIScrollBar* m_scrollBar = nullptr;  // children
    uint8_t m_scrollingNeeded = 0;
    int32_t m_firstVisibleRow = 0;
    UICheckBox* m_pickingToggle = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    UIRadioBtn* m_modeButtons[2] = {nullptr, nullptr};
    int32_t m_mode = 0;
    UIEditCtrl* m_radiusEdit = nullptr;
    int32_t m_radius = 1;
    MacroReportPlacement* m_placement = nullptr;  // the window manager's record
    std::vector<MacroSuspect> m_suspects;
    uint8_t m_pickingMode = 0;
    std::vector<UIWindow*> m_deadControls;  // still children until OnProcess
};

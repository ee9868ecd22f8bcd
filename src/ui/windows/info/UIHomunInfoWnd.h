#pragma once

#include <cstdint>
#include <string>

#include "ui/UIPlainFrameWnd.h"

class WindowPlacement;
class UIBarGraph4;
class UIBarGraphHomun;
class UIBitmapButton;
class UICheckBox;
class UIEditCtrl2;
class UINormalMB;

// The homunculus information window: the unit's status column, gauges,
// experience and fullness bars, intimacy, its name (which the player can
// change) and its level, with buttons to remove it, open its skill window
// and feed it, and a self-feeding check box. Every value is read from the
// homunculus record at each draw; requests go to the game mode.
class UIHomunInfoWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kWindowId = 113;
    static constexpr int32_t kSkillWnd = 114;
    // Button ids.
    static constexpr int32_t kRenameId = 169;
    static constexpr int32_t kSelfFeedId = 198;
    static constexpr int32_t kSkillId = 274;
    static constexpr int32_t kFeedId = 275;
    static constexpr int32_t kRemoveId = 276;
    // The self-feeding setting: packet 0x02D8 with option kind 3.
    static constexpr uint16_t kPacketConfig = 0x02D8;
    static constexpr uint32_t kConfigSelfFeeding = 3;

    UIHomunInfoWnd();
    ~UIHomunInfoWnd() override;

    // Writes the position and size into the placement record.
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The message of the intimacy text of a value.
    static int32_t IntimacyMessage(int32_t intimacy);
    // The open feed confirmation, or null.
    UINormalMB* GetFeedBox() const;

    UIEditCtrl2* m_nameEdit = nullptr;         // child
    UIBitmapButton* m_renameButton = nullptr;  // child
    UIBarGraphHomun* m_gauge1 = nullptr;       // child
    UIBarGraphHomun* m_gauge2 = nullptr;       // child
    UIBarGraph4* m_expBar = nullptr;           // child
    UIBarGraph4* m_fullnessBar = nullptr;      // child
    UICheckBox* m_selfFeedCheck = nullptr;     // child

private:
    // The placement record handed over with message 34; not owned.
    WindowPlacement* m_placement = nullptr;
    void OnCommand(UIWindow* sender, int32_t id, intptr_t a2);
    void OpenFeedBox();
    void OnFeedAnswer(intptr_t answer);
    void CloseFeedBox();
    void Rename();
    // Puts the stored name back into the name input.
    void RestoreName();
    void Remove();
    void DrawUnitValues();

    // The feed confirmation is found again by its serial, so that a box
    // that went first is never touched.
    int32_t m_feedBoxSerial = 0;
};

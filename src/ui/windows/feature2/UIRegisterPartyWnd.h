#pragma once

#include <array>
#include <cstdint>

#include "contents/adventureragency/CAdvenPartyInfo.h"
#include "ui/UIFrameWnd.h"

class UIBasicButton;
class UIComboBoxDef2Wnd;
class UIEditCtrl2;
class UIJobSlotButton;
class UIStaticText;
class WindowPlacement;

// The form with which a party leader puts the party's recruiting entry on
// the party board, or changes it (window 323): wanted roles, level range,
// kind and a memo.
class UIRegisterPartyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 323;
    static constexpr int32_t kWidth = 220;
    static constexpr int32_t kHeight = 215;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgKindChosen = 39;
    static constexpr int32_t kChangeId = 549;
    static constexpr int32_t kRegisterId = 550;
    static constexpr int32_t kMemoLength = 24;
    // The refusals' chat lines.
    static constexpr int32_t kMsgNotLeader = 3506;
    static constexpr int32_t kMsgForbiddenWord = 3372;
    static constexpr int32_t kMsgLevelsReversed = 3516;
    static constexpr uint32_t kRefusalColour = 0x0000FF;

    UIRegisterPartyWnd();
    ~UIRegisterPartyWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Fills the form from the player's own entry.
    void SetInfo(const CAdvenPartyInfo& entry);
    // Puts the default levels into level fields that do not hold digits.
    void FixLevelFields();

    UIEditCtrl2* GetMinLevelField() const { return m_minLevelField; }
    UIEditCtrl2* GetMaxLevelField() const { return m_maxLevelField; }
    UIEditCtrl2* GetMemoField() const { return m_memoField; }
    UIJobSlotButton* GetRoleButton(int32_t role) const { return m_roleButtons[static_cast<size_t>(role)]; }
    UIBasicButton* GetRegisterButton() const { return m_registerButton; }
    int32_t GetKind() const { return m_kind; }

private:
    void MakeLabel(int32_t x, int32_t y, int32_t width, int32_t textId, bool shadow);
    void MakeFields();
    void MakeNotes();
    void UsePlacement(WindowPlacement* record);
    void Submit();

    UIComboBoxDef2Wnd* m_kindSelector = nullptr;
    UIEditCtrl2* m_minLevelField = nullptr;
    UIEditCtrl2* m_maxLevelField = nullptr;
    UIEditCtrl2* m_memoField = nullptr;
    std::array<UIJobSlotButton*, 4> m_roleButtons{};
    int32_t m_kind = 0;
    UIStaticText* m_charNameText = nullptr;
    UIBasicButton* m_registerButton = nullptr;
    WindowPlacement* m_placement = nullptr;
};

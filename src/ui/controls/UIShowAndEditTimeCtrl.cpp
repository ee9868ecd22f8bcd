/*
 * Lays out two small number fields with the letters m and s behind them and clamps a field's
 * number when that field reports a command. The getters read the text of the fields, so typed
 * input reaches them without passing through the setters. Until OnCreate has made the fields, the
 * setters only store their value and the getters return 0.
 */
#include "ui/controls/UIShowAndEditTimeCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ui/controls/UIEditCtrlVariants.h"

namespace {

constexpr uint32_t kTimeCtrlKeyColour = 0xFFFF00FF;
constexpr int32_t kUnitFontHeight = 12;

UIEditCtrlVarId* AddField(UIWindow& parent, int32_t x) {
    auto* field = new UIEditCtrlVarId();
    field->Create(20, 18);
    field->Move(x, 0);
    field->SetBackColor(232, 232, 232);
    field->SetBorderColor(192, 192, 192);
    field->m_fillOnly = 0;
    field->m_maxLength = 2;
    field->SetText("0");
    field->m_id = UIShowAndEditTimeCtrl::kFieldId;
    parent.AddChild(field);
    return field;
}

// atoi yields 0 for text that does not start with a number, so an emptied field counts as 0.
int32_t FieldNumber(UIEditCtrlVarId* field) {
    return field != nullptr ? std::atoi(field->GetText()) : 0;
}

void ShowNumber(UIEditCtrlVarId* field, int32_t value) {
    if (field != nullptr) field->SetText(std::to_string(value).c_str());
}

}  // namespace

UIShowAndEditTimeCtrl::UIShowAndEditTimeCtrl() : UIWindow(0) {}

UIShowAndEditTimeCtrl::~UIShowAndEditTimeCtrl() = default;

void UIShowAndEditTimeCtrl::Create() { UIWindow::Create(70, 18); }

void UIShowAndEditTimeCtrl::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_minutesField = AddField(*this, 0);
    m_secondsField = AddField(*this, 38);
}

void UIShowAndEditTimeCtrl::OnDraw() {
    ClearDC(kTimeCtrlKeyColour);
    DrawTextAt(22, 3, "m", 1, 0, kUnitFontHeight, 0, 0, 0);
    DrawTextAt(60, 3, "s", 1, 0, kUnitFontHeight, 0, 0, 0);
}

intptr_t UIShowAndEditTimeCtrl::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                        intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message != kWndMsgCommand || a1 != kFieldId) return 0;
    // Both fields share one id, so the sender tells them apart from other windows and makes the
    // cast below valid.
    if (sender != m_minutesField && sender != m_secondsField) return 0;
    auto* field = static_cast<UIEditCtrlVarId*>(sender);
    const int32_t value = FieldNumber(field);
    // 99 becomes 60. The text is rewritten for values in range too, which turns "07" into "7".
    ShowNumber(field, std::clamp(value, 0, kMaxValue));
    return 0;
}

void UIShowAndEditTimeCtrl::SetMinutes(int32_t minutes) {
    // The member keeps the last value set here; edits in the field do not change it.
    m_minutes = minutes;
    ShowNumber(m_minutesField, minutes);
}

void UIShowAndEditTimeCtrl::SetSeconds(int32_t seconds) {
    m_seconds = seconds;
    ShowNumber(m_secondsField, seconds);
}

int32_t UIShowAndEditTimeCtrl::GetMinutes() const { return FieldNumber(m_minutesField); }

int32_t UIShowAndEditTimeCtrl::GetSeconds() const { return FieldNumber(m_secondsField); }

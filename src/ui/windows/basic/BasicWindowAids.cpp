/*
 * Builds common child controls for any window and opens or closes windows by id. The two button
 * makers differ in their face suffixes and in how they form the path, then share one helper that
 * sets the button up and adds it to the parent. The plain check box maker forwards to the extended
 * one with default label and bitmaps. The returned pointers refer to controls that are already
 * children of the window.
 */
#include "ui/windows/basic/BasicWindowAids.h"

#include <string>

#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"

namespace {

constexpr const char* kInterfaceFolder = "유저인터페이스\\";
constexpr const char* kDefaultTickedBox = "유저인터페이스\\checkbox_1.bmp";
constexpr const char* kDefaultEmptyBox = "유저인터페이스\\checkbox_0.bmp";
constexpr int32_t kDefaultCheckLabelHeight = 12;
constexpr uint32_t kDefaultCheckLabelColour = 0;
// A bitmap button of three faces named base + suffix, set up and added.
UIBitmapButton* MakeFacedButton(UIWindow& parent, int32_t id, int32_t x, int32_t y, const std::string& base,
                                const char* const (&suffixes)[3], const char* toolTip) {
    auto* button = new UIBitmapButton();
    // The index of a suffix is also the button state it is set for, so the order of the three
    // suffixes matters. The faces come before Create, which needs the largest bitmap size.
    for (int32_t face = 0; face < 3; ++face) button->SetBitmapName((base + suffixes[face]).c_str(), face);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    button->SetToolTip(toolTip);
    parent.AddChild(button);
    return button;
}

}  // namespace

// ---- Child builders ----

UIBitmapButton* UIWindow::MakeStateButton(int32_t id, int32_t x, int32_t y, const char* baseName,
                                          const char* toolTip) {
    // Without this test a null name would be added to a std::string, which is undefined behaviour.
    // Callers have to expect a null result.
    if (baseName == nullptr) return nullptr;
    static constexpr const char* kSuffixes[3] = {"_out.bmp", "_over.bmp", "_press.bmp"};
    return MakeFacedButton(*this, id, x, y, std::string(kInterfaceFolder) + baseName, kSuffixes, toolTip);
}

UIBitmapButton* UIWindow::MakeNumberedButton(int32_t id, int32_t x, int32_t y, const char* baseName,
                                             const char* toolTip, int32_t prefixFlag) {
    if (baseName == nullptr) return nullptr;
    static constexpr const char* kSuffixes[3] = {"_1.bmp", "_2.bmp", "_3.bmp"};
    // The low byte of the flag alone decides: 1 adds the interface folder, while 0 and 0x100 leave
    // the base name as a full path of its own.
    const std::string base = ((prefixFlag & 0xFF) != 0 ? std::string(kInterfaceFolder) : std::string()) + baseName;
    return MakeFacedButton(*this, id, x, y, base, kSuffixes, toolTip);
}

UICheckBox* UIWindow::MakeCheckBoxEx(int32_t id, int32_t w, int32_t h, const char* label, int32_t x, int32_t y,
                                     int32_t checkState, const char* toolTip, int32_t labelHeight,
                                     uint32_t labelColour, const char* tickedBitmap, const char* emptyBitmap) {
    auto* box = new UICheckBox();
    box->Create(w, h);
    // Each bitmap falls back on its own, so a caller can replace the ticked face and keep the
    // default empty one.
    box->SetBitmapsAndLabel(tickedBitmap != nullptr ? tickedBitmap : kDefaultTickedBox,
                            emptyBitmap != nullptr ? emptyBitmap : kDefaultEmptyBox, label);
    box->Move(x, y);
    box->m_id = id;
    // Just the low byte of the state counts, so 256 is passed on as 0.
    box->SetCheck(checkState & 0xFF);
    box->SetToolTip(toolTip);
    box->m_labelFontHeight = labelHeight;
    box->m_labelColor = labelColour;
    AddChild(box);
    return box;
}

UICheckBox* UIWindow::MakeCheckBox(int32_t id, int32_t w, int32_t h, const char* label, int32_t x, int32_t y,
                                   int32_t checkState, const char* toolTip) {
    // The two null bitmaps select the default faces in MakeCheckBoxEx.
    return MakeCheckBoxEx(id, w, h, label, x, y, checkState, toolTip, kDefaultCheckLabelHeight,
                          kDefaultCheckLabelColour, nullptr, nullptr);
}

int32_t UIWindow::GetStringWidth(const char* text, int32_t length) {
    return GetTextWidth(text, length, 0, 12, 0, 0);
}

// ---- Window toggles ----

bool ToggleWindowById(int32_t id) {
    // Deleting comes first and doubles as the test for an open window. A false result can
    // therefore mean that the window was closed or that making it failed.
    if (g_windowMgr.DeleteWindow(id)) return false;
    return g_windowMgr.MakeWindow(id) != nullptr;
}


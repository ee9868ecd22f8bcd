#include "ui/windows/basic/UIMenuIcon.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"

namespace {

// The tooltip of an icon: the window number asked of the key table and the
// message that names the window.
struct MenuToolTip {
    int32_t id;
    int32_t windowNumber;
    int32_t message;
};
constexpr MenuToolTip kMenuToolTips[] = {
    {177, 11, 105},    {180, 10, 104},    {179, 8, 106},     {181, 37, 283},    {184, 69, 103},
    {358, 59, 3134},   {361, 157, 2003},  {346, 134, 1317},  {204, 140, 2859},  {415, 203, 2353},
    {178, 346, 265},   {384, 198, 2350},  {355, 346, 3128},  {446, 251, 3135},  {461, 263, 3136},
    {458, 270, 2646},  {496, 315, 3239},  {525, 328, 3473},  {529, 324, 3514}};

// The option icon's window is opened with Escape, whatever the key table says.
constexpr int32_t kMenuOptionIconId = 178;

}  // namespace

void UIMenuIcon::OnMouseMove(int32_t x, int32_t y) {
    UpdateToolTip();
    UIBitmapButton::OnMouseMove(x, y);
}

void UIMenuIcon::UpdateToolTip() {
    const auto* tip = std::find_if(std::begin(kMenuToolTips), std::end(kMenuToolTips),
                                   [this](const MenuToolTip& entry) { return entry.id == m_id; });
    if (tip == std::end(kMenuToolTips)) return;
    const std::string name = MsgStr(tip->message);
    const char* key = nullptr;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua != nullptr && !lua->CallFunc("GetBeHaviorOfWindow", "d>s", tip->windowNumber, &key)) key = nullptr;
    m_toolTip = key != nullptr && key[0] != '\0' ? name + " (" + key + ")" : name;
    if (m_id == kMenuOptionIconId) m_toolTip = name + " (Esc)";
}


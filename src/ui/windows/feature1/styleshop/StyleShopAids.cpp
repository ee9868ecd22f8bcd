#include "ui/windows/feature1/styleshop/StyleShopAids.h"

#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {
constexpr int32_t kStyleShopBoxWidth = 280;
constexpr int32_t kStyleShopBoxHeight = 120;
}  // namespace

void SetStyleShopButtonFaces(UIBitmapButton& button, const std::string& normal, const std::string& hover,
                             const std::string& pressed) {
    button.SetBitmapName(normal.c_str(), UIButton::kStateNormal);
    button.SetBitmapName(hover.c_str(), UIButton::kStateHover);
    button.SetBitmapName(pressed.c_str(), UIButton::kStatePressed);
}

UIBitmapButton* AddStyleShopButton(UIWindow& parent, UIBitmapButton* button, const std::string& normal,
                                   const std::string& hover, const std::string& pressed, int32_t id,
                                   int32_t x, int32_t y) {
    SetStyleShopButtonFaces(*button, normal, hover, pressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

UIStylingShopWnd* OpenStylingShop() {
    return dynamic_cast<UIStylingShopWnd*>(g_windowMgr.GetWindow(UIStylingShopWnd::kWindowId));
}

int32_t StyleShopModalBox(int32_t msgId, int32_t kind) {
    return g_windowMgr.ModalMsgBox(MsgStr(msgId), kind, 1, 0, 0, UIWindowMgr::kMessageBoxTitle,
                                   kStyleShopBoxWidth, kStyleShopBoxHeight);
}

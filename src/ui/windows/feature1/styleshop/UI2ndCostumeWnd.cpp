#include "ui/windows/feature1/styleshop/UI2ndCostumeWnd.h"

#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature1/styleshop/StyleShopAids.h"
#include "ui/windows/feature1/styleshop/UI2ndCostumeCheckBox.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIShowInfoWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {

constexpr int32_t kBoxX = 6;
constexpr int32_t kNormalBoxY = 140;
constexpr int32_t kSecondBoxY = 170;
constexpr int32_t kLabelX = 26;
constexpr int32_t kLabelDrop = 3;
constexpr int32_t kLabelWidth = 100;
constexpr int32_t kLabelHeight = 12;
constexpr int32_t kLabelFontHeight = 11;

}  // namespace

void UI2ndCostumeWnd::OnCreate(int32_t w, int32_t h) {
    MakePreview(w, h);
    m_normalBox = MakeBox(kNormalBoxY, kMsgNormalCostume);
    m_secondBox = MakeBox(kSecondBoxY, kMsgSecondCostume);
    MakePriceList(UIStylingShopWnd::kSecondCostumeTabId, 194, 182, 142, 13);
    SyncCostumeBoxes();
}

UI2ndCostumeCheckBox* UI2ndCostumeWnd::MakeBox(int32_t y, int32_t labelMsg) {
    auto* box = new UI2ndCostumeCheckBox();
    box->Create(17, 13);
    box->SetBitmaps("유저인터페이스\\styleshop\\check_able.bmp", "유저인터페이스\\styleshop\\Notcheck.bmp");
    box->SetCheckSilent(0);
    box->Move(kBoxX, y);
    AddChild(box);
    auto* label = new UIStaticText();
    label->Create(kLabelWidth, kLabelHeight);
    label->Move(kLabelX, y + kLabelDrop);
    label->SetFont(0, kLabelFontHeight, 0, 0);
    label->SetText(MsgStr(labelMsg), 0);
    AddChild(label);
    return box;
}

void UI2ndCostumeWnd::SyncCostumeBoxes() {
    if (m_preview == nullptr || m_normalBox == nullptr || m_secondBox == nullptr) return;
    const bool normal = m_preview->Look().bodyStyle == 0;
    m_normalBox->SetCheckSilent(normal ? 1 : 0);
    m_secondBox->SetCheckSilent(normal ? 0 : 1);
}

void UI2ndCostumeWnd::OnDraw() {
    ClearDC(kStyleShopWhite);
    const std::string box = "유저인터페이스\\styleshop\\checkbox.bmp";
    DrawBitmap(5, kNormalBoxY, LoadUIBitmap(box.c_str()), true);
    DrawBitmap(5, kSecondBoxY, LoadUIBitmap(box.c_str()), true);
    DrawBitmap(119, 0, LoadUIBitmap("유저인터페이스\\styleshop\\line_dotted_2px.bmp"), true);
}

intptr_t UI2ndCostumeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    if (message != kWndMsgCommand || a1 != UI2ndCostumeCheckBox::kBoxId)
        return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    if (m_preview != nullptr && sender == m_secondBox && m_secondBox->m_state == 1) {
        m_preview->Look().bodyStyle = 1;
        m_normalBox->SetCheckSilent(0);
    } else if (m_preview != nullptr && sender == m_normalBox && m_normalBox->m_state == 1) {
        m_preview->Look().bodyStyle = 0;
        m_secondBox->SetCheckSilent(0);
    }
    if (m_priceList != nullptr) m_priceList->Invalidate();
    Invalidate();
    return 0;
}

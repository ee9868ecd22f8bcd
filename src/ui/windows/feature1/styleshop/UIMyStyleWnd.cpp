/*
 * Keeps the player's favourite looks in a row of slots and carries them between sessions in a
 * file. OnCreate loads the slots and then lays a click catcher and the buttons over them; the
 * destructor writes the slots back. A click selects a column, and the price list, purchase and
 * double click all work on that selection. A null entry in m_slots means an empty slot, and the
 * delete and turn buttons of a column are active only while it is filled. A damaged file blocks
 * saving, so it is never overwritten.
 */
#include "ui/windows/feature1/styleshop/UIMyStyleWnd.h"

#include <cstdio>

#include "app/CClientState.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature1/styleshop/LikeListFile.h"
#include "ui/windows/feature1/styleshop/StyleShopAids.h"
#include "ui/windows/feature1/styleshop/StylingShopGoods.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIShowInfoWnd.h"
#include "ui/windows/feature1/styleshop/UISlotForSelectWnd.h"
#include "ui/windows/feature1/styleshop/UISlotOfMyStyleWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {

constexpr int32_t kDeleteTop = 4;
constexpr int32_t kDeleteLeft = 7;
constexpr int32_t kTurnTop = 111;
constexpr int32_t kTurnLeftX = 40;
constexpr int32_t kTurnRightX = 61;
constexpr int32_t kMyStyleSlotLeft = 4;

const std::string& CharacterName() { return GetClientState().m_charName; }

void ReportDamagedFile(const std::string& reason) {
    const std::string text = "The saved styles are not shown, and their file is left as it is: " + reason;
    g_windowMgr.AddMessageBox(text.c_str(), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120, nullptr);
}

}  // namespace

UIMyStyleWnd::UIMyStyleWnd() = default;

// Saving reads the previews of the child slots, so it must run in this body, before the base class
// part is destroyed.
UIMyStyleWnd::~UIMyStyleWnd() { SaveStyles(); }

// The order of the steps sets the stacking: saved slots first, then the catcher, then the buttons
// on top. MakeSlot works from m_width and m_height, so these must hold the window's size by now.
void UIMyStyleWnd::OnCreate(int32_t w, int32_t h) {
    LoadSavedStyles();
    auto* catcher = new UISlotForSelectWnd();
    catcher->Create(w, h);
    catcher->Move(0, 0);
    AddChild(catcher);
    for (int32_t i = 0; i < kSlotCount; ++i) {
        // Positions are worked out as fractions and cut to whole pixels at the end. For w = 410
        // the step is 134.3, so buttons 1 and 2 stand at x 141 and 275.
        const auto x = static_cast<int32_t>((w * 0.33 - 1) * i + kDeleteLeft);
        m_deleteButtons[static_cast<size_t>(i)] =
            AddStyleShopButton(*this, new UIBitmapButton(), "유저인터페이스\\styleshop\\btn_delete_out.bmp",
                               "유저인터페이스\\styleshop\\btn_delete_over.bmp",
                               "유저인터페이스\\styleshop\\btn_delete_press.bmp", kDeleteId, x, kDeleteTop);
    }
    for (int32_t i = 0; i < kSlotCount; ++i) {
        // The turn buttons use a whole-number step, unlike the delete buttons above, so the two
        // rows can differ by a few pixels.
        const int32_t column = (w / kSlotCount - 1) * i;
        m_turnLeftButtons[static_cast<size_t>(i)] = AddStyleShopButton(
            *this, new UIBitmapButton(), "유저인터페이스\\styleshop\\btn_rotatearrow_l_out.bmp",
            "유저인터페이스\\styleshop\\btn_rotatearrow_l_over.bmp",
            "유저인터페이스\\styleshop\\btn_rotatearrow_l_press.bmp", kTurnLeftId, column + kTurnLeftX,
            kTurnTop);
        m_turnRightButtons[static_cast<size_t>(i)] = AddStyleShopButton(
            *this, new UIBitmapButton(), "유저인터페이스\\styleshop\\btn_rotatearrow_r_out.bmp",
            "유저인터페이스\\styleshop\\btn_rotatearrow_r_over.bmp",
            "유저인터페이스\\styleshop\\btn_rotatearrow_r_press.bmp", kTurnRightId, column + kTurnRightX,
            kTurnTop);
    }
    // The buttons did not exist yet when the saved slots were loaded, so their state is set in one
    // go here.
    for (int32_t i = 0; i < kSlotCount; ++i)
        SetSlotButtonsActive(i, m_slots[static_cast<size_t>(i)] != nullptr);
}

void UIMyStyleWnd::OnDraw() {
    ClearDC(kStyleShopWhite);
    const CBitmapRes* line = LoadUIBitmap("유저인터페이스\\styleshop\\line_dotted_2px.bmp");
    DrawBitmap(static_cast<int32_t>(m_width * 0.33), 0, line, true);
    DrawBitmap(static_cast<int32_t>(m_width * 0.33 * 2), 0, line, true);
}

// ---- Slots ----

UISlotOfMyStyleWnd* UIMyStyleWnd::MakeSlot(int32_t index, const StyleLook& look, bool first) {
    auto* slot = new UISlotOfMyStyleWnd();
    slot->Create(static_cast<int32_t>(m_width * 0.31), m_height);
    slot->Move(static_cast<int32_t>(m_width * 0.33 * index + kMyStyleSlotLeft), 0);
    // The look is set after Create because a preview's OnCreate resets it to the player's current
    // look.
    slot->GetPreview()->SetLook(look);
    // While the file is being loaded there is nothing to go beneath, so AddChild will do. A slot
    // added later has to go to the front of the child list by hand, which is why parent link,
    // texture mark and repaint are taken care of here.
    if (first) {
        // Beneath the catcher and the buttons, which are hit first.
        slot->m_parent = this;
        m_children.insert(m_children.begin(), slot);
        if (slot->m_texturesBelow) MarkTexturesBelow();
        Invalidate();
    } else {
        AddChild(slot);
    }
    // A second pointer to the child, used to find it by index; RemoveSlot has to clear it when the
    // child goes.
    m_slots[static_cast<size_t>(index)] = slot;
    return slot;
}

void UIMyStyleWnd::SetSlotButtonsActive(int32_t index, bool active) {
    const auto i = static_cast<size_t>(index);
    for (UIBitmapButton* button : {m_deleteButtons[i], m_turnLeftButtons[i], m_turnRightButtons[i]}) {
        // A button is null until OnCreate has made it.
        if (button != nullptr) button->SetActive(active);
    }
}

// Gives the lowest free index, or -1 when all slots are filled.
int32_t UIMyStyleWnd::FirstEmptySlot() const {
    for (int32_t i = 0; i < kSlotCount; ++i) {
        if (m_slots[static_cast<size_t>(i)] == nullptr) return i;
    }
    return -1;
}

bool UIMyStyleWnd::HoldsStyle(const StyleLook& look) const {
    for (const UISlotOfMyStyleWnd* slot : m_slots) {
        if (slot != nullptr && slot->GetPreview()->Look().SameStyleAs(look)) return true;
    }
    return false;
}

// Returns false and leaves the preview untouched when no slot is free. It does not look for an
// equal style; HoldsStyle answers that question.
bool UIMyStyleWnd::AddLook(UIDisplayCharacter& preview) {
    const int32_t index = FirstEmptySlot();
    if (index < 0) return false;
    // Set before the look is copied into the slot, because SaveStyles writes the number found in
    // the look. The caller's own preview keeps the number too.
    preview.Look().slotNumber = index;
    MakeSlot(index, preview.Look(), true);
    SetSlotButtonsActive(index, true);
    return true;
}

void UIMyStyleWnd::RemoveSlot(int32_t index) {
    // A reference to the array entry, so the assignment after RemoveChild empties the slot itself.
    // The other slots do not move up: with 0 and 1 filled, removing 0 leaves 1 in place, and the
    // next AddLook fills 0.
    UISlotOfMyStyleWnd*& slot = m_slots[static_cast<size_t>(index)];
    if (slot == nullptr) return;
    RemoveChild(slot, 1);
    slot = nullptr;
    SetSlotButtonsActive(index, false);
}

UIShowInfoWnd* UIMyStyleWnd::GetSelectedPriceList() const {
    // The selection can lie outside the slots, since Select stores whatever column the click
    // gives.
    if (m_selected < 0 || m_selected >= kSlotCount) return nullptr;
    const UISlotOfMyStyleWnd* slot = m_slots[static_cast<size_t>(m_selected)];
    return slot != nullptr ? slot->GetPriceList() : nullptr;
}

void UIMyStyleWnd::BuySelectedSlot() {
    UIShowInfoWnd* list = GetSelectedPriceList();
    // The slot is given up only if the purchase was sent. The list comes from that slot, so it
    // must not be used after RemoveSlot.
    if (list != nullptr && list->SendPurchase()) RemoveSlot(m_selected);
}

// ---- The favourites file ----

void UIMyStyleWnd::LoadRecord(const LikeListRecord& record) {
    StyleLook values;
    values.slotNumber = record.slotNum;
    values.robe = record.robe;
    values.hairStyle = record.headStyle;
    values.bodyStyle = record.bodyStyle;
    values.hairPalette = record.headPaletteNum;
    values.bodyPalette = record.bodyPaletteNum;
    values.topView = record.topAccNum;
    values.midView = record.midAccNum;
    values.bottomView = record.bottomAccNum;
    // The file holds view numbers but no item ids, so each id is looked up in the goods table of
    // its group.
    StylingShopGoods::FindAccessoryItemForView("TopAccessory", values.topView, values.topItem);
    StylingShopGoods::FindAccessoryItemForView("MidAccessory", values.midView, values.midItem);
    StylingShopGoods::FindAccessoryItemForView("BottomAccessory", values.bottomView, values.bottomItem);
    MakeSlot(record.slotNum, values, false);
}

void UIMyStyleWnd::LoadSavedStyles() {
    const LikeListFile::Contents contents = LikeListFile::Read();
    if (contents.status == LikeListFile::Status::Damaged) {
        // Remembered so that SaveStyles leaves the file alone; otherwise closing the page would
        // replace it with the few slots shown.
        m_fileDamaged = true;
        ReportDamagedFile(contents.reason);
        return;
    }
    // Any other status leaves the slots empty without a message.
    if (contents.status != LikeListFile::Status::Loaded) return;
    const std::string& name = CharacterName();
    LikeListFile::Scan(contents.text, [this, &name](LikeListRecord& record) {
        // The range check protects m_slots, which MakeSlot indexes with this number unchecked: a
        // slotNum equal to kSlotCount is already refused.
        if (!record.BelongsTo(name) || record.slotNum < 0 || record.slotNum >= kSlotCount) return false;
        LoadRecord(record);
        // Comes after LoadRecord, which still needs the numbers.
        record.ResetNumbers();
        return true;
    });
}

// Rebuilds the whole file: records of other characters are copied first, then one record is added
// per filled slot. The file is read again for this, and if it proves damaged now it is left as it
// is.
void UIMyStyleWnd::SaveStyles() {
    if (m_fileDamaged) return;
    std::string output;
    const std::string& name = CharacterName();
    const LikeListFile::Contents contents = LikeListFile::Read();
    if (contents.status == LikeListFile::Status::Damaged) return;
    if (contents.status == LikeListFile::Status::Loaded) {
        LikeListFile::Scan(contents.text, [&output, &name](LikeListRecord& record) {
            // This character's old records are not copied, since the slots below write them anew.
            // That is also how a deleted favourite disappears from the file.
            if (record.BelongsTo(name) || record.slotNum > 3) return false;
            output += LikeListFile::Format(record);
            record.ResetNumbers();
            return true;
        });
    }
    for (const UISlotOfMyStyleWnd* slot : m_slots) {
        if (slot == nullptr) continue;
        const StyleLook& look = slot->GetPreview()->Look();
        LikeListRecord record;
        // Keeps at most kNameSize - 1 bytes of the name; a shorter name stays whole.
        record.characterName = name.substr(0, LikeListRecord::kNameSize - 1);
        // Taken from the look and not from the array position. The two agree because AddLook and
        // LoadRecord both set the number to the index they pass to MakeSlot.
        record.slotNum = look.slotNumber;
        record.headPaletteNum = look.hairPalette;
        record.headStyle = look.hairStyle;
        record.bodyStyle = look.bodyStyle;
        record.bodyPaletteNum = look.bodyPalette;
        record.topAccNum = look.topView;
        record.midAccNum = look.midView;
        record.bottomAccNum = look.bottomView;
        record.robe = look.robe;
        output += LikeListFile::Format(record);
    }
    std::string reason;
    if (!LikeListFile::Write(output, reason))
        std::fprintf(stderr, "styling shop: favourites not saved: %s\n", reason.c_str());
}

// ---- Messages ----

int32_t UIMyStyleWnd::IndexOfButton(const UIWindow* sender,
                                    const std::array<UIBitmapButton*, kSlotCount>& buttons) const {
    for (int32_t i = 0; i < kSlotCount; ++i) {
        if (buttons[static_cast<size_t>(i)] == sender) return i;
    }
    return -1;
}

// Turns a click's x into a column and lights the shadow of that slot alone. An empty column can be
// selected as well; the users of m_selected check for a null slot.
void UIMyStyleWnd::Select(int32_t x) {
    if (m_isShown == 0) return;
    const int32_t column = m_width / kSlotCount;
    // With columns 130 pixels wide, x = 270 gives slot 2. Pixels left over by the division at the
    // right edge can give kSlotCount, which matches no slot, and so does a window too narrow for
    // any column.
    m_selected = column > 0 ? x / column : kSlotCount;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        UISlotOfMyStyleWnd* slot = m_slots[static_cast<size_t>(i)];
        if (slot == nullptr) continue;
        slot->GetPreview()->SetShadow(i == m_selected);
        slot->InvalidateAll();
    }
}

// Uses the slot chosen by an earlier click, as the double click brings no position along.
void UIMyStyleWnd::CarryToHairPage() {
    if (m_isShown == 0 || m_selected < 0 || m_selected >= kSlotCount) return;
    const UISlotOfMyStyleWnd* slot = m_slots[static_cast<size_t>(m_selected)];
    UIStylingShopWnd* shop = OpenStylingShop();
    if (slot == nullptr || shop == nullptr) return;
    // Copied before the tab command is sent, so the carry-over preview already holds this look
    // when the shop handles it.
    shop->GetCarryOverPreview()->CopyFrom(*slot->GetPreview());
    shop->SendMsg(nullptr, kWndMsgCommand, UIStylingShopWnd::kHairTabId, 0, 0, 0);
    shop->Invalidate();
}

intptr_t UIMyStyleWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    if (message == UISlotForSelectWnd::kMsgDoubleClick) {
        CarryToHairPage();
    } else if (message == kWndMsgCommand && a1 == UISlotForSelectWnd::kCatcherId) {
        Select(static_cast<int32_t>(a2));
    } else if (message == kWndMsgCommand && a1 == kDeleteId) {
        // The delete buttons share one id, so the sender's pointer tells which column was meant. A
        // sender that is not among them gives -1 and nothing happens.
        const int32_t index = IndexOfButton(sender, m_deleteButtons);
        // Any answer other than kAnswerNo deletes the slot.
        if (index >= 0 && StyleShopModalBox(kMsgAskDelete, kStyleShopYesNo) != UIWindowMgr::kAnswerNo)
            RemoveSlot(index);
    } else if (message == kWndMsgCommand && (a1 == kTurnLeftId || a1 == kTurnRightId)) {
        // Looks among the left buttons first, then the right ones, only to find the column. The
        // direction lies in a1, which is passed on to the slot's preview, so the ids used here
        // must match those the preview acts on.
        int32_t index = IndexOfButton(sender, m_turnLeftButtons);
        if (index < 0) index = IndexOfButton(sender, m_turnRightButtons);
        if (index >= 0 && m_slots[static_cast<size_t>(index)] != nullptr)
            m_slots[static_cast<size_t>(index)]->GetPreview()->SendMsg(nullptr, kWndMsgCommand, a1, 0, 0, 0);
    } else {
        UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    // Reached by every message, including those given to the base class, whose result is dropped
    // in favour of 0.
    Invalidate();
    return 0;
}

/*
 * Turns a pair of egg item ids into two pet pictures, their names and a material list, and an OK
 * click into one request packet. kMsgSetPets starts it: SetPets stores the ids, looks up the
 * recipe and rebuilds the name buttons. OnDraw then reads the same ids and lists and places the
 * counts by the material buttons, so the button list and m_materials must stay in the same order.
 * Evolve checks the recipe against the inventory at click time, not when the pair is set.
 */
#include "ui/windows/item/UIPetEvolutionWnd.h"

#include <array>
#include <string>

#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "data/CPetEvolutionMgr.h"
#include "data/ItemRecord.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextButton.h"

namespace {

// Message-table texts.
constexpr int32_t kEvolutionMsgTitle = 2567;
constexpr int32_t kEvolutionMsgMaterials = 2569;
constexpr int32_t kEvolutionMsgNotice = 2570;
constexpr int32_t kEvolutionMsgMaterialShort = 2574;
constexpr int32_t kEvolutionMsgAccessoryWorn = 2607;

// The item description window and its message that shows an item record.
constexpr int32_t kEvolutionItemInfoWnd = 12;
constexpr int32_t kEvolutionMsgShowItem = 24;

constexpr uint32_t kEvolutionNoticeRed = 0x0000FF;
constexpr uint32_t kEvolutionBackground = 0xFFFFFFFF;
constexpr uint32_t kEvolutionShadow = 0x9B9B9B;
constexpr uint32_t kEvolutionNameColour = 0xFF6464;
constexpr uint32_t kEvolutionNameHover = 0x9B9B9B;
constexpr int32_t kEvolutionFontHeight = 12;

// Where the pictures stand and how tall their row is (the arrow is centred in it).
constexpr int32_t kPictureLeft = 10;
constexpr int32_t kPictureTop = 27;
constexpr int32_t kPictureRowHeight = 134;
// The pet name buttons: their row, the right one's distance from the right
// edge and the width of the box each is centred in.
constexpr int32_t kPetNameTop = 171;
constexpr int32_t kPetNameRightInset = 100;
constexpr int32_t kPetNameBoxWidth = 90;
// The material rows.
constexpr int32_t kMaterialTop = 230;
constexpr int32_t kMaterialStep = 20;

constexpr size_t kPetIllustNameSize = 260;
constexpr const char* kNoPetPicture = "userinterface\\illust\\pet_noimage.bmp";
constexpr const char* kArrowBitmap = "유저인터페이스\\img_next.bmp";

// The evolution request's header: id, length and the evolved egg's item id.
constexpr uint16_t kEvolveHeaderLength = 8;
constexpr uint16_t kEvolvePairLength = 4;

// The base name gives three files, such as btn_big_ok.bmp, btn_big_ok_a.bmp for hover and
// btn_big_ok_b.bmp for pressed. They are set before Create because the button takes its size from
// the bitmap maximums.
UIBitmapButton* MakeEvolutionButton(const char* base, int32_t id) {
    const std::string folder = "유저인터페이스\\";
    auto* button = new UIBitmapButton();
    button->SetBitmapName((folder + base + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((folder + base + "_a.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((folder + base + "_b.bmp").c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    return button;
}

// A name that gives no bitmap, by a null result or another resource type, falls back to the
// no-image picture. That one can fail too, so the result may be null and the caller has to check
// it.
const CBitmapRes* LoadPetPicture(const char* name) {
    CResourceCache& cache = CResourceCache::GetInstance();
    if (const auto* bitmap = dynamic_cast<const CBitmapRes*>(cache.GetRes(name))) return bitmap;
    return dynamic_cast<const CBitmapRes*>(cache.GetRes(kNoPetPicture));
}

void ShowEvolutionNotice(int32_t msg) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(msg), kEvolutionNoticeRed);
}

}  // namespace

UIPetEvolutionWnd::UIPetEvolutionWnd() { m_id = kWindowId; }

UIPetEvolutionWnd::~UIPetEvolutionWnd() = default;

void UIPetEvolutionWnd::OnCreate(int32_t w, int32_t h) {
    MakeCloseButton("", w);

    UIBitmapButton* ok = MakeEvolutionButton("btn_big_ok", kOkId);
    // Two button widths and two 10 pixel gaps from the right edge: with w 300 and both buttons 60
    // wide, OK covers 160 to 220 and Cancel 230 to 290. The even gap relies on both bitmaps having
    // the same width.
    ok->Move(w - 2 * ok->m_width - 20, h - ok->m_height - 10);
    AddChild(ok);

    UIBitmapButton* cancel = MakeEvolutionButton("btn_big_cancel", kCancelId);
    cancel->Move(w - cancel->m_width - 10, h - cancel->m_height - 10);
    AddChild(cancel);
}

intptr_t UIPetEvolutionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    switch (message) {
        case kMsgSetPets:
            SetPets(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            Invalidate();
            return 0;
        case kMsgShowItem:
            ShowItemDescription(static_cast<int32_t>(a1));
            Invalidate();
            return 0;
        case kWndMsgCommand:
            if (a1 == kOkId) {
                Evolve();
            } else if (a1 == kCancelId || a1 == kCloseButtonId) {
                g_windowMgr.DeleteWindow(kWindowId);
            }
            Invalidate();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIPetEvolutionWnd::SetPets(int32_t petEggItem, int32_t targetEggItem) {
    m_petEggItem = petEggItem;
    m_targetEggItem = targetEggItem;
    // Cleared before the lookup, so a pair without a recipe shows no materials instead of those of
    // the previous pair. BuildButtons comes last because it makes one button per entry of this
    // list.
    m_materials.clear();
    std::vector<PetEvolutionMaterial> recipe;
    const CPetEvolutionMgr* evolutions = CPetEvolutionMgr::GetInstance();
    if (evolutions != nullptr && evolutions->GetEvolutionMaterials(petEggItem, targetEggItem, recipe)) {
        for (const PetEvolutionMaterial& material : recipe) m_materials.emplace_back(material.itemId, material.count);
    }
    BuildButtons();
}

// The buttons of an earlier pair go first, so that only the names of the
// pair shown are on the window.
void UIPetEvolutionWnd::RemoveOldButtons() {
    for (UITextButton* button : m_petButtons) RemoveChild(button, 1);
    for (UITextButton* button : m_materialButtons) RemoveChild(button, 1);
    // The vectors hold plain pointers to the children just removed; they are emptied here so that
    // OnDraw can't read a button that has left the window.
    m_petButtons.clear();
    m_materialButtons.clear();
}

void UIPetEvolutionWnd::BuildButtons() {
    RemoveOldButtons();
    AddPetNameButton(m_petEggItem, kPictureLeft);
    AddPetNameButton(m_targetEggItem, m_width - kPetNameRightInset);

    for (size_t k = 0; k < m_materials.size(); ++k) {
        ITEM_RECORD item;
        item.SetItemId(m_materials[k].first);
        std::string caption;
        item.CopyName(caption);
        UITextButton* button = MakeNameButton(caption.c_str(), m_materials[k].first);
        // The width set here also places the count, which OnDraw writes 10 pixels right of the
        // button.
        button->SizeToText();
        // Row k stands at 230 + 20 * k, so the third material is at 270.
        button->Move(kPictureLeft, kMaterialTop + kMaterialStep * static_cast<int32_t>(k));
        AddChild(button);
        m_materialButtons.push_back(button);
    }
}

void UIPetEvolutionWnd::AddPetNameButton(int32_t eggItem, int32_t x) {
    CClientState& state = GetClientState();
    const char* name = state.GetPetString(state.GetPetJobByEggItem(eggItem));
    // An egg whose pet has no name gets no button, so m_petButtons may hold fewer than two entries
    // and a position in it doesn't tell left from right.
    if (name == nullptr || name[0] == '\0') return;
    UITextButton* button = MakeNameButton(name, eggItem);
    button->FitToWidth(button->m_width - 10, button->m_height);
    button->Move(x, kPetNameTop);
    // Centres the name in a 90 pixel box that starts at x: a 60 pixel button with x 10 moves to 10
    // + 15 = 25. A name wider than the box sticks out on both sides.
    button->Move(button->m_x + (kPetNameBoxWidth - button->m_width) / 2, button->m_y);
    AddChild(button);
    m_petButtons.push_back(button);
}

UITextButton* UIPetEvolutionWnd::MakeNameButton(const char* caption, int32_t id) {
    auto* button = new UITextButton();
    button->SetTextAndStyle(caption, kEvolutionNameColour, 0, kEvolutionFontHeight, true, true);
    button->m_hoverColour = kEvolutionNameHover;
    button->m_id = id;
    return button;
}

void UIPetEvolutionWnd::ShowItemDescription(int32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.m_identified = 1;
    // The message carries the address of a local record, so it is valid only until SendMsg
    // returns.
    if (UIWindow* info = g_windowMgr.MakeWindow(kEvolutionItemInfoWnd))
        info->SendMsg(this, kEvolutionMsgShowItem, reinterpret_cast<intptr_t>(&item));
}

void UIPetEvolutionWnd::Evolve() {
    // The pairs go to a buffer of their own, because the header before them needs their number and
    // a failed check must leave nothing sent.
    platform::ByteWriter pairs;
    size_t pairCount = 0;
    const CClientState& state = GetClientState();
    for (const auto& [itemId, need] : m_materials) {
        const ITEM_RECORD held = state.GetItemById(itemId, true);
        // An item the inventory lacks comes back as an empty record: count 0.
        if (held.m_count < need) {
            ShowEvolutionNotice(kEvolutionMsgMaterialShort);
            return;
        }
        // The request has room for a fixed number of pairs; the ones beyond
        // it are checked but not sent.
        if (pairCount == kMaxMaterials) continue;
        pairs.U16(static_cast<uint16_t>(held.m_index));
        pairs.U16(static_cast<uint16_t>(need));
        ++pairCount;
    }
    // Tested after the materials, so a player who lacks materials and has an accessory on the pet
    // sees only the material notice. Both refusals leave the window open.
    if (g_petRecord.accessory != 0) {
        ShowEvolutionNotice(kEvolutionMsgAccessoryWorn);
        return;
    }

    platform::ByteWriter request;
    request.U16(kPacketEvolve);
    // The length counts the header itself, 2 + 2 + 4 bytes, and 4 bytes a pair: three materials
    // give 8 + 12 = 20, the full 63 give 260.
    request.U16(static_cast<uint16_t>(kEvolveHeaderLength + kEvolvePairLength * pairCount));
    request.U32(static_cast<uint32_t>(m_targetEggItem));
    request.Append(pairs.Bytes());
    const std::vector<uint8_t>& packet = request.Bytes();
    if (CMorConnection* connection = CMorConnection::GetInstance())
        connection->Send(static_cast<int32_t>(packet.size()), packet.data());
    g_windowMgr.DeleteWindow(kWindowId);
}

void UIPetEvolutionWnd::OnDraw() {
    ClearDC(kEvolutionBackground);
    DrawTitleBar(true, MsgStr(kEvolutionMsgTitle), 0);

    DrawPetPicture(m_petEggItem, false);
    if (const CBitmapRes* arrow = LoadUIBitmap(kArrowBitmap)) {
        const int32_t x = static_cast<int32_t>((m_width - arrow->GetWidth()) * 0.5);
        // An arrow 24 pixels high lands at (134 - 24) * 0.5 + 27 = 82.
        const int32_t y = static_cast<int32_t>((kPictureRowHeight - arrow->GetHeight()) * 0.5 + kPictureTop);
        DrawBitmap(x, y, arrow, true);
    }
    DrawPetPicture(m_targetEggItem, true);

    DrawTextAt(10, 200, MsgStr(kEvolutionMsgMaterials), 0, 0, kEvolutionFontHeight, 0, 0, 0);
    // Entry k of both lists is the same material; the two bounds keep the index inside the shorter
    // list.
    for (size_t k = 0; k < m_materialButtons.size() && k < m_materials.size(); ++k) {
        const UITextButton* button = m_materialButtons[k];
        const std::string count = std::to_string(m_materials[k].second) + "개";
        DrawTextAt(button->m_x + button->m_width + 10, button->m_y + 1, count.c_str(), 0, 0, kEvolutionFontHeight,
                   0, 1, 0);
    }
    DrawTextAt(10, m_height - 52, MsgStr(kEvolutionMsgNotice), 0, 0, kEvolutionFontHeight, 0, 0, 0);
}

// The pet's picture with a grey shadow two pixels down and right and a black
// outline; the left picture stands at (10, 27), the right one as far from
// the right edge.
void UIPetEvolutionWnd::DrawPetPicture(int32_t eggItem, bool rightSide) {
    CClientState& state = GetClientState();
    const int32_t job = state.GetPetJobByEggItem(eggItem);
    if (job == -1) return;
    std::array<char, kPetIllustNameSize> name{};
    // Both pictures follow the current pet's accessory: the flag comes from g_petRecord, not from
    // eggItem.
    state.GetPetIllustName(job, g_petRecord.accessory != 0 ? 1 : 0, name.data(), name.size());
    const CBitmapRes* picture = LoadPetPicture(name.data());
    if (picture == nullptr) return;
    const int32_t width = picture->GetWidth();
    const int32_t height = picture->GetHeight();
    const int32_t x = rightSide ? m_width - width - kPictureLeft : kPictureLeft;
    // The order matters: the picture covers the shadow but for a strip of two pixels at the right
    // and bottom, and the outline goes over the picture's edge.
    FillBox(x + 2, kPictureTop + 2, width, height, kEvolutionShadow);
    DrawBitmap(x, kPictureTop, picture, false);
    DrawBox(x, kPictureTop, width, height, 0);
}

/*
 * Presents one item record in a window: its description, random option lines, cards, and buttons
 * for a book, an illustration or a preview. A record arrives through Show or the show message, and
 * ShowItem copies it to m_item, from which the later steps work. Their order matters: the option
 * height and the card row flag feed each height calculation, and the text must be in the viewer
 * before the window grows to fit it. The window id decides whether a comparison window is opened
 * and which partner window takes over the fade. OnCreate must come first, as the child pointers
 * are mostly used unchecked.
 */
#include "ui/windows/item/UIItemCollectionWnd.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemDesc.h"
#include "framework/CLanguage.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"
#include "resource/CFile.h"
#include "script/CLuaBridge.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIItemMoveInfo.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextViewer.h"

namespace {

constexpr uint32_t kCollectionOpaque = 0xFF000000;
constexpr uint32_t kCollectionGripColour = 0xFFFF00FF;
constexpr uint32_t kBookMissingColour = 0x0000FF;
constexpr int32_t kCollectionGripSize = 16;
constexpr int32_t kViewerX = 91;
constexpr int32_t kViewerY = 31;
// The viewer starts at x 91 and is 98 narrower than the window, which leaves 7 pixels on its
// right. In height, 40 less from y 31 leaves 9 pixels below.
constexpr int32_t kViewerWidthLess = 98;
constexpr int32_t kViewerHeightLess = 40;
// The card row takes 29 pixels: 69 against 40 here, and 46 against 17 for the grip. The two pairs
// have to change together or the grip no longer lines up with the viewer.
constexpr int32_t kViewerCardRowHeightLess = 69;
constexpr int32_t kGripInset = 17;
constexpr int32_t kGripCardRowInset = 46;
constexpr int32_t kButtonMargin = 6;
// Buttons are hidden by moving them above the window's top edge, so the child objects and their
// ids stay in place for the next item.
constexpr int32_t kHiddenButtonY = -94;
constexpr int32_t kKeptOpenViewY = -100;
constexpr int32_t kOutOfSight = -100;
constexpr int32_t kMaxViewerRows = 4;
constexpr int32_t kMoveInfoGap = 3;
constexpr int32_t kDragStripLeft = 60;
constexpr int32_t kDragStripBottom = 16;
constexpr uint32_t kBookAnimPeriodMs = 100;
// The viewer's re-layout message after a size change.
constexpr int32_t kViewerMsgRelayout = 7;
constexpr int32_t kLinePerLine = 26;
constexpr int32_t kExpiryPerLine = 32;
constexpr int32_t kNarrowPerLine = 24;
constexpr int32_t kNarrowServiceType = 6;
constexpr int32_t kPetNameBytes = 23;
constexpr int32_t kCardItemKind = 6;
constexpr int32_t kPreviewWidth = 77;
constexpr int32_t kPreviewX = 9;
constexpr int32_t kPreviewY = 117;
constexpr int32_t kPreviewMinHeight = 172;
constexpr int32_t kMoveInfoFontHeight = 12;
// The longest id text a book file name takes.
constexpr size_t kMaxBookIdDigits = 10;

// Messages of the message table.
constexpr int32_t kMsgReadTip = 1294;
constexpr int32_t kMsgAutoReadTip = 1295;
constexpr int32_t kMsgExpiryLine = 1255;
constexpr int32_t kMsgExpiryDate = 1260;
constexpr int32_t kMsgMoveRestricted = 2796;
constexpr int32_t kMsgPetIntimacy = 2865;
constexpr int32_t kMsgCollectionIntimacyUnknown = 2866;
constexpr int32_t kMsgPreviewCaption = 2922;

constexpr const char* kViewButtonBase = "유저인터페이스\\btn_view";
constexpr const char* kBookSprite = "book\\책읽기.spr";
constexpr const char* kBookAct = "book\\책읽기.act";
constexpr const char* kResizeGripBitmap = "유저인터페이스\\btn_resize.bmp";
constexpr const char* kCollectionFolder = "유저인터페이스\\collection\\";
constexpr const char* kBookMissingText = "책이 없습니다";

// The location masks of the gear the preview window can show.
constexpr int32_t kPreviewMasks[] = {1,    4,    256,  257,  512,  513,  768,  769,
                                     1024, 2048, 3072, 4096, 5120, 6144, 7168, 8192};

// The message of the intimacy class that slot 2 of a pet egg carries.
int32_t IntimacyClassMsg(int32_t intimacyClass) {
    // The messages do not follow the class number, as class 3 answers 669 between 673 and 674, so
    // they cannot be computed from it. A class outside 1 to 5 gets the unknown text.
    switch (intimacyClass) {
        case 1:
            return 672;
        case 2:
            return 673;
        case 3:
            return 669;
        case 4:
            return 674;
        case 5:
            return 675;
        default:
            return kMsgCollectionIntimacyUnknown;
    }
}

uint32_t CollectionNow() { return platform::GetClock().TimeGetTime(); }

// The language's character-set tag, empty while the tags are off.
std::string CollectionCharsetTag() {
    const CLanguage* language = GetLanguageSettings().current;
    return language != nullptr ? language->GetCharsetTag(true) : std::string();
}

// The expiry time in the date format of the message table; empty when the
// time cannot be broken down.
std::string FormatExpiryDate(int32_t expiry) {
    const std::optional<platform::LocalDateTime> local = platform::BreakDownLocalTime(expiry);
    if (!local) return {};
    std::tm fields{};
    // The tm record counts years from 1900 and months from 0, so March 2024 is stored as 124 and
    // 2. The weekday and the day of the year stay zero, so the format should not rely on them.
    fields.tm_year = static_cast<int>(local->year - 1900);
    fields.tm_mon = static_cast<int>(local->month - 1);
    fields.tm_mday = static_cast<int>(local->day);
    fields.tm_hour = static_cast<int>(local->hour);
    fields.tm_min = static_cast<int>(local->minute);
    fields.tm_sec = static_cast<int>(local->second);
    char text[128];
    // strftime reads only the time record and writes at most the buffer, so
    // a format from the message table cannot do harm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const size_t length = std::strftime(text, sizeof text, MsgStr(kMsgExpiryDate), &fields);
#pragma GCC diagnostic pop
    // strftime answers 0 when the result does not fit into 128 bytes and then leaves the buffer
    // unspecified; taking exactly that length makes the answer an empty string.
    return std::string(text, length);
}

// A data format with one text; the format itself when it does not take one.
std::string FormatWithText(int32_t formatMsg, const std::string& text) {
    std::string out;
    if (CheckedFormat(out, MsgStr(formatMsg), {FormatArg(text.c_str())}).IsOk()) return out;
    return MsgStr(formatMsg);
}

// The text of a random option: the script's format with the value and the
// parameter. A format that takes only the value, or nothing, is accepted
// too; any other format gives no text.
std::optional<std::string> FormatOptionText(const char* format, int16_t value, uint8_t param) {
    std::string out;
    const int32_t v = value;
    const int32_t p = param;
    // The attempts go from two arguments down to none. With the value 5, a format such as "ATK
    // +%d" is refused here and gives "ATK +5" on the next attempt.
    if (CheckedFormat(out, format, {FormatArg(v), FormatArg(p)}).IsOk()) return out;
    if (CheckedFormat(out, format, {FormatArg(v)}).IsOk()) return out;
    if (CheckedFormat(out, format, std::initializer_list<FormatArg>{}).IsOk()) return out;
    return std::nullopt;
}

}  // namespace

UIItemCollectionWnd::UIItemCollectionWnd() = default;

UIItemCollectionWnd::~UIItemCollectionWnd() {
    // The move-restriction button's tooltip outlives a hover that ends with
    // the window.
    if (g_windowMgr.GetWindow(UIItemMoveInfo::kTooltipWindowId) != nullptr)
        g_windowMgr.DeleteWindow(UIItemMoveInfo::kTooltipWindowId);
    m_optionLines.clear();
}

UIItemCollectionWnd* UIItemCollectionWnd::Show(const ITEM_RECORD& item, bool keepOpen, bool noComparison) {
    auto* window = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.MakeWindow(kWindowId));
    if (window == nullptr) return nullptr;
    // The record travels as an address in an integer argument, so it has to stay alive until the
    // message returns; ShowItem makes its own copy.
    window->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(&item), keepOpen ? 1 : 0, 0,
                    noComparison ? 1 : 0);
    // The window is looked up again because showing the same item a second time deletes it.
    // Answering the earlier pointer could hand the caller a window that is gone.
    return dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(kWindowId));
}

// ---- Creation ----

void UIItemCollectionWnd::OnCreate(int32_t w, int32_t h) {
    // The id is compared later to tell the main window from the others that share these methods,
    // as in ShowItem and the mouse handlers.
    m_windowId = kWindowId;

    m_descViewer = new UITextViewer();
    m_descViewer->Create(kViewerX, kViewerY, w - kViewerWidthLess, h - kViewerHeightLess, 0);
    m_descViewer->m_colour = kCollectionOpaque | GetColorChipGdi(2, 2);
    AddChild(m_descViewer);

    m_closeButton = MakeCloseButton("ESC", 0);

    m_viewButton = new UIBitmapButton();
    m_viewButton->SetBitmapName((std::string(kViewButtonBase) + ".bmp").c_str(), 0);
    m_viewButton->SetBitmapName((std::string(kViewButtonBase) + "_a.bmp").c_str(), 1);
    m_viewButton->SetBitmapName((std::string(kViewButtonBase) + "_b.bmp").c_str(), 2);
    // The lower limit of 1 keeps a usable size when the bitmaps report a width or height of zero.
    m_viewButton->Create(std::max(m_viewButton->m_maxBitmapWidth, 1),
                         std::max(m_viewButton->m_maxBitmapHeight, 1));
    m_viewButton->Move(kButtonMargin, kButtonMargin);
    m_viewButton->m_id = kViewButtonId;
    AddChild(m_viewButton);

    MakeBookButtons();

    m_resizeGrip = new UIResizer();
    m_resizeGrip->Create(kCollectionGripSize, kCollectionGripSize);
    m_resizeGrip->SetDirection(UIResizer::kBottomRight);
    m_resizeGrip->SetBitmapName(kResizeGripBitmap);
    m_resizeGrip->SetColors(kCollectionGripColour, kCollectionGripColour);
    m_resizeGrip->Move(w - kGripInset, h - kGripInset);
    AddChild(m_resizeGrip);

    m_bookAnimTime = 0;
    // SetHeight and GrowWithText read this button's height without a null check, so it has to
    // exist before the first item is shown.
    if (m_moveInfoButton == nullptr) MakeMoveInfoButton();
}

void UIItemCollectionWnd::MakeBookButtons() {
    const int32_t tips[2] = {kMsgReadTip, kMsgAutoReadTip};
    const int32_t ids[2] = {kReadButtonId, kAutoReadButtonId};
    // Index 0 is the read button and index 1 the automatic one; PlaceBookButtons and OnProcess
    // rely on that order when they animate index 1. Both wait out of sight until an item is shown.
    for (size_t k = 0; k < m_bookButtons.size(); ++k) {
        auto* button = new UISpriteButton();
        button->SetSpriteName(kBookSprite);
        button->SetActName(kBookAct);
        button->Create(std::max(button->GetFrameWidth(0, 0), 1), std::max(button->GetFrameHeight(0, 0), 1));
        button->Move(kOutOfSight, kOutOfSight);
        button->m_id = ids[k];
        button->SetToolTip(MsgStr(tips[k]));
        AddChild(button);
        m_bookButtons[k] = button;
    }
}

void UIItemCollectionWnd::MakeMoveInfoButton() {
    m_moveInfoButton = new UIItemMoveInfo();
    m_moveInfoButton->Create(1, 1);
    m_moveInfoButton->SetTextAndStyle(MsgStr(kMsgMoveRestricted), 0, 0, kMoveInfoFontHeight, false, false);
    m_moveInfoButton->m_id = kMoveInfoButtonId;
    // The size can only be measured once the caption is set, since its text comes from the message
    // table. The button therefore starts at 1 by 1 and is fitted afterwards; its final height
    // later becomes part of the window's height.
    const int32_t width = GetTextWidth(m_moveInfoButton->m_caption.c_str(), 0, 0, kMoveInfoFontHeight, 0, 0);
    const int32_t height =
        GetTextHeight(m_moveInfoButton->m_caption.c_str(), 0, 0, kMoveInfoFontHeight, 0, 0);
    m_moveInfoButton->FitToWidth(width + 1, std::max(height, 1));
    m_moveInfoButton->Move(-1000, -1000);
    AddChild(m_moveInfoButton);
}

// ---- Placement and moving ----

void UIItemCollectionWnd::Move(int32_t x, int32_t y) {
    // The base class moves first because the follower's position is computed from this window's
    // new coordinates.
    UIFrameWnd::Move(x, y);
    GlueFollower(kComparisonWndId);
}

void UIItemCollectionWnd::GlueFollower(int32_t followerId) {
    // The comparison window follows the main window; any other follower id is tied to the combined
    // card window.
    const int32_t leaderId = followerId == kComparisonWndId ? kWindowId : kCombinedCardWndId;
    if (UIWindow* follower = g_windowMgr.GetWindow(followerId)) GlueToLeader(*follower, leaderId);
}

void UIItemCollectionWnd::GlueToLeader(UIWindow& follower, int32_t leaderId) {
    const UIWindow* leader = g_windowMgr.GetWindow(leaderId);
    if (leader == nullptr) return;
    // Set directly: snapping the follower to the screen edge would tear it
    // off its leader.
    follower.m_x = leader->m_x - leader->m_width;
    follower.m_y = leader->m_y;
}

void UIItemCollectionWnd::ApplyPlacement(WindowPlacement* record) {
    if (record == nullptr) return;
    if (record->IsValid()) {
        Move(record->x, record->y);
        return;
    }
    record->SetDefault();
    const ScreenSize screen = CurrentScreenSize();
    // The default position is given for a screen 640 wide. At a width of 1024 the x value is
    // shifted by 192 and a y of 100 becomes 160; multiplying before dividing avoids losing the
    // fraction early.
    Move((screen.width - 640) / 2 + record->x, record->y * screen.width / 640);
}

void UIItemCollectionWnd::SaveInfo() {
    // No record is known until the placement message has arrived, and there is then nowhere to
    // save to.
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
}

// ---- Messages ----

intptr_t UIItemCollectionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            switch (a1) {
                case kCloseButtonId:
                    // No member is touched after this call, since the window may no longer exist.
                    g_windowMgr.DeleteWindow(m_windowId);
                    break;
                case kViewButtonId:
                    if (UIWindow* illust = g_windowMgr.MakeWindow(kCardIllustWndId)) {
                        illust->SendMsg(this, kMsgCardIllust,
                                        reinterpret_cast<intptr_t>(m_item.m_idText.c_str()),
                                        m_item.m_identified);
                    }
                    break;
                case kReadButtonId:
                case kAutoReadButtonId:
                    OpenBook(static_cast<int32_t>(a1));
                    break;
                case kPreviewButtonId:
                    if (UIWindow* preview = g_windowMgr.MakeWindow(kEquipPreviewWndId))
                        preview->SendMsg(this, kMsgPreviewItem, reinterpret_cast<intptr_t>(&m_item));
                    break;
                default:
                    break;
            }
            return 0;
        case UIResizer::kMsgResize:
            // Only the proposed height in a3 is used, so dragging the grip leaves the width as it
            // is.
            if (a1 == UIResizer::kBottomRight) SetHeight(static_cast<int32_t>(a3));
            return 0;
        case kMsgShowItem:
            ShowItem(reinterpret_cast<const ITEM_RECORD*>(a1), a2 != 0, a4 != 0);
            return 0;
        case kMsgShowPetData:
            ShowPetData();
            return 0;
        case kMsgPlacement:
            // The pointer is kept for SaveInfo, so the record has to outlive the window or be
            // replaced by another placement message.
            m_placement = reinterpret_cast<WindowPlacement*>(a1);
            ApplyPlacement(m_placement);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Showing an item ----

void UIItemCollectionWnd::ShowItem(const ITEM_RECORD* item, bool keepOpen, bool noComparison) {
    if (item == nullptr) return;
    // Before the first item the record is empty: nothing to compare with.
    const bool sameItem =
        !m_item.m_idText.empty() && item->m_idText == m_item.m_idText && item->m_refine == m_item.m_refine &&
        std::equal(std::begin(item->m_cards), std::end(item->m_cards), std::begin(m_item.m_cards));
    // Asking for the same item again acts as a toggle and closes the window. The same id, refine
    // level and cards count as the same item. A caller that passes keepOpen gets a refresh
    // instead.
    if (sameItem && !keepOpen) {
        g_windowMgr.DeleteWindow(m_windowId);
        return;
    }

    // The value -1 means that no pet data is set, and ShowPetData then leaves out the pet lines.
    // Pet values therefore have to be filled in after the item is shown.
    m_petLevel = -1;
    // The record may live in a container that the windows opened below change.
    const ITEM_RECORD shown = *item;
    m_item = shown;
    // The count comes with the record and is used to index m_options, so it is limited to the size
    // of that array first.
    m_optionCount = std::clamp(shown.m_optionCount, 0, ITEM_RECORD::kOptionCount);
    FillOptionLines();

    // This has to be settled before ResetHeight, because the minimum height and the room left for
    // the viewer depend on the card row. An unidentified item gets no row.
    m_showCardRow = shown.m_identified != 0 && !shown.IsSpecialRangeItem() && shown.IsSlottedKind();
    ResetHeight();
    m_collectionBmp = std::string(kCollectionFolder) + shown.GetResName() + ".bmp";
    PlaceViewButton(keepOpen);
    PlaceBookButtons();
    AddDescriptionLines(shown);

    Invalidate();
    g_windowMgr.BringToTop(this);

    if (keepOpen) {
        if (UIWindow* paramChange = g_windowMgr.GetWindow(kParamChangeWndId)) {
            paramChange->SendMsg(this, kMsgParamChangeItem,
                                 reinterpret_cast<intptr_t>(m_item.m_idText.c_str()), m_item.m_identified);
        }
    }
    // The comparison window is sent the same show message. Without this test it would ask for a
    // comparison of its own.
    if (m_windowId == kWindowId) UpdateComparison(noComparison);
    // Growth counts the viewer's rows and so has to follow AddDescriptionLines. The preview button
    // comes last because it may raise the height once more.
    GrowWithText();
    UpdatePreviewButton();
}

void UIItemCollectionWnd::FillOptionLines() {
    m_optionLines.clear();
    m_optionHeight = 0;
    CLuaBridge* lua = GetClientState().m_luaState;
    // An unidentified item reveals no options: the list stays empty and the option height zero, so
    // the window reserves no space for them.
    if (m_item.m_identified == 0 || lua == nullptr) return;
    for (int32_t i = 0; i < m_optionCount; ++i) {
        const ITEM_RANDOM_OPTION& option = m_item.m_options[i];
        // An option id of 0 marks an unused slot. Such a slot, like one whose name or format
        // cannot be obtained, is passed over without stopping the others.
        if (option.m_id == 0) continue;
        const char* format = nullptr;
        if (!lua->CallFunc("GetVarOptionName", "d>s", static_cast<int32_t>(option.m_id), &format)) continue;
        if (format == nullptr) continue;
        const std::optional<std::string> text = FormatOptionText(format, option.m_value, option.m_param);
        if (!text) continue;
        std::vector<std::string> lines;
        WrapTextToList(*text, kOptionWrapWidth, lines);
        // The lines are stored under the option's slot number, so skipped slots leave gaps and the
        // others keep their index.
        m_optionLines[i] = std::move(lines);
    }
    // The padding is counted once per option and the line height once per wrapped line: an option
    // of two lines adds two line heights and one padding.
    for (const auto& [index, lines] : m_optionLines)
        m_optionHeight += static_cast<int32_t>(lines.size()) * kOptionLineHeight + kOptionBoxPadding;
}

void UIItemCollectionWnd::ResetHeight() {
    if (m_showCardRow) {
        if (m_height == 144) return;
        SetHeight(m_optionHeight + 149);
    } else {
        if (m_height == kBaseHeight) return;
        SetHeight(m_optionHeight + kBaseHeight);
    }
    KeepOnScreen();
}

void UIItemCollectionWnd::PlaceViewButton(bool keepOpen) {
    int32_t y = kHiddenButtonY;
    // A window that is kept open hides the view button even for a card; otherwise the button shows
    // for cards only.
    if (keepOpen) {
        y = kKeptOpenViewY;
    } else if (IsCardItem(ItemIdOf(m_item))) {
        y = kButtonMargin;
    }
    m_viewButton->Move(kButtonMargin, y);
}

void UIItemCollectionWnd::PlaceBookButtons() {
    const int32_t itemId = ItemIdOf(m_item);
    if (GetClientState().GetItemById(itemId, false).m_count <= 0) return;
    const bool book = IsBookItem(itemId);
    for (size_t k = 0; k < m_bookButtons.size(); ++k) {
        UISpriteButton* button = m_bookButtons[k];
        // The buttons stand side by side: with a width of 20 they would start at x 6 and x 26.
        button->Move(static_cast<int32_t>(k) * button->m_width + kButtonMargin,
                     book ? kButtonMargin : kHiddenButtonY);
    }
    // The time doubles as a switch, since OnProcess does nothing while it is 0.
    m_bookAnimTime = book ? CollectionNow() : 0;
    m_bookButtons[1]->m_animate = book ? 1 : 0;
}

void UIItemCollectionWnd::AddViewerLine(const std::string& text, int32_t perLine, bool tagged) {
    const std::string tag = tagged ? CollectionCharsetTag() : std::string();
    const std::string line = tag + text;
    m_descViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()), perLine,
                          0, 0);
}

void UIItemCollectionWnd::AddDescriptionLines(const ITEM_RECORD& item) {
    m_descViewer->ClearItems();
    const bool tagsOn = !CollectionCharsetTag().empty();
    // The narrow limit applies to one service type and only while the character-set tags are off.
    // It then holds for the expiry line as well, which otherwise gets 32 instead of 26.
    const bool narrow = GetClientState().m_serviceType == kNarrowServiceType && !tagsOn;
    const int32_t perLine = narrow ? kNarrowPerLine : kLinePerLine;
    if (item.m_expire != 0) {
        const std::string line = FormatWithText(kMsgExpiryLine, FormatExpiryDate(item.m_expire));
        AddViewerLine(line, narrow ? kNarrowPerLine : kExpiryPerLine, tagsOn);
    }
    for (const std::string& line : item.GetDescLines()) AddViewerLine(line, perLine, tagsOn);
    if (CClientState::IsPetEggItem(ItemIdOf(item))) {
        // A pet egg carries its intimacy class in card slot 2, so this entry is read as a number
        // from 1 to 5 and not as a card id.
        const std::string intimacy = MsgStr(IntimacyClassMsg(item.m_cards[2]));
        AddViewerLine(FormatWithText(kMsgPetIntimacy, intimacy), perLine, tagsOn);
    }
}

void UIItemCollectionWnd::UpdateComparison(bool noComparison) {
    CClientState& state = GetClientState();
    const ITEM_RECORD* worn = state.GetEquipItemByLocation(&m_item);
    if (state.m_itemCompareOption != 0 && worn != nullptr && !noComparison) {
        // The worn record is copied: the comparison window keeps its own.
        const ITEM_RECORD wornCopy = *worn;
        // The final 1 is the keepOpen argument. Without it, two items in a row that compare with
        // the same worn piece would close the comparison window on the second one.
        if (UIWindow* comparison = g_windowMgr.MakeWindow(kComparisonWndId))
            comparison->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&wornCopy), 1);
        return;
    }
    g_windowMgr.DeleteFollowerWindow(kComparisonWndId);
}

bool UIItemCollectionWnd::IsMoveRestricted() const {
    const ItemMoveInfo& info = GetItemMoveInfo(ItemIdOf(m_item));
    // An item id below 1 means that the table has no entry for this item, and it then counts as
    // unrestricted.
    if (info.itemId < 1) return false;
    return std::any_of(std::begin(info.moveFlags), std::end(info.moveFlags), [](bool flag) { return flag; });
}

void UIItemCollectionWnd::GrowWithText() {
    const int32_t rows = m_descViewer->GetItemCount();
    const bool restricted = IsMoveRestricted();
    const int32_t extra = m_moveInfoButton->m_height + kMoveInfoGap;
    if (rows > kMaxViewerRows) {
        if (restricted && m_height != kBaseHeight) {
            // The current height already contains the restriction button's share, and SetHeight
            // adds that share again. It is taken off first so that it is counted once: 15 extra
            // pixels in a height of 215 are passed on as part of 200.
            SetHeight(m_height + kViewerRowHeight * rows - 72 - extra);
        } else {
            SetHeight(m_height + kViewerRowHeight * (rows - kMaxViewerRows));
        }
    } else if (restricted) {
        if (m_height == kBaseHeight) {
            // SetHeight returns early when the height it is given equals the present one, so the
            // strip for the restriction button is added directly. The viewer keeps its size and
            // the grip moves down by the same amount.
            Resize(m_width, kBaseHeight + extra);
            m_moveInfoButton->m_itemId = ItemIdOf(m_item);
            m_resizeGrip->Move(m_resizeGrip->m_x, m_resizeGrip->m_y + extra);
        } else {
            SetHeight(m_height + kViewerRowHeight * rows - 72);
        }
    }
}

void UIItemCollectionWnd::UpdatePreviewButton() {
    if (m_previewButton != nullptr) {
        // The old button is dropped on each item and made again only if the new one qualifies, so
        // it cannot linger from the item before.
        RemoveChild(m_previewButton, 1);
        m_previewButton = nullptr;
    }
    // The whole mask has to equal a listed value. 257, which is 256 plus 1, is listed and gets a
    // button; 5, which is 4 plus 1, is not and gets none.
    const bool previewMask = std::find(std::begin(kPreviewMasks), std::end(kPreviewMasks),
                                       m_item.m_wearMask) != std::end(kPreviewMasks);
    if (!previewMask || m_item.m_identified == 0) return;
    bool effectHat = false;
    if (CLuaBridge* lua = GetClientState().m_luaState) {
        bool answer = false;
        // If there is no script state or the call fails, the item counts as an ordinary one and
        // keeps its preview button.
        if (lua->CallFunc("IsEffectHatItem", "d>b", ItemIdOf(m_item), &answer)) effectHat = answer;
    }
    if (effectHat) return;

    m_previewButton = new UIBasicButton();
    m_previewButton->Create(kPreviewWidth, UIBasicButton::kDefaultHeight);
    m_previewButton->SetText(kPreviewWidth, MsgStr(kMsgPreviewCaption));
    m_previewButton->Move(kPreviewX, kPreviewY);
    m_previewButton->m_id = kPreviewButtonId;
    m_previewButton->m_invalidateParent = 1;
    AddChild(m_previewButton);
    // The button sits at y 117, so a lower window is raised to 172; a taller one is left alone.
    if (m_height < kPreviewMinHeight) SetHeight(kPreviewMinHeight);
    Invalidate();
}

void UIItemCollectionWnd::ShowPetData() {
    std::vector<std::string> lines;
    const CClientState& state = GetClientState();
    if (m_petLevel != -1) {
        // The name is cut after 23 bytes, not characters; a shorter name is taken whole.
        lines.push_back(m_petName.substr(0, kPetNameBytes));
        lines.emplace_back(m_petNameChanged != 0 ? "이름 변경됨" : "이름 변경되지않음");
        lines.push_back("레벨 : " + std::to_string(m_petLevel));
        char word[64] = {};
        state.GetPetHungerText(m_petFullness, word, sizeof word);
        lines.push_back(std::string("만복도 : ") + word);
        state.GetPetIntimacyText(m_petIntimacy, word, sizeof word);
        lines.push_back(std::string("친밀도 : ") + word);
        lines.emplace_back(m_petAccessory != 0 ? "악세사리 : 장착됨" : "악세사리 : 장착안됨");
    }
    for (const std::string& line : m_item.GetDescLines()) lines.push_back(line);

    m_viewButton->Move(kButtonMargin, IsCardItem(ItemIdOf(m_item)) ? kButtonMargin : kHiddenButtonY);
    PlaceBookButtons();
    // This replaces the text that ShowItem wrote, so the pet message belongs after the item
    // message. The pet lines come first and the item's own description follows.
    m_descViewer->ClearItems();
    for (const std::string& line : lines) AddViewerLine(line, kLinePerLine, false);
    Invalidate();
    g_windowMgr.BringToTop(this);
}

// ---- The book ----

std::string UIItemCollectionWnd::BookFilePath(const std::string& idText) {
    // Only an id of one to ten digits becomes a file name: "501" gives book\501.txt. An empty
    // answer is what OpenBook treats as a missing book.
    if (idText.empty() || idText.size() > kMaxBookIdDigits) return {};
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    const bool digits = std::all_of(idText.begin(), idText.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!digits) return {};
    const std::string path = "book\\" + idText + ".txt";
    // The language folder's copy, where the service type has one.
    const CLanguage* language = GetLanguageSettings().current;
    return language != nullptr ? language->GetLangFilePath(path) : path;
}

void UIItemCollectionWnd::OpenBook(int32_t buttonId) {
    const std::string path = BookFilePath(m_item.m_idText);
    CFile file;
    // The file is opened only to find out whether it exists. The book window is given the id text,
    // not this file, so the file is closed again before that window is made.
    if (path.empty() || !file.Open(path, CFile::kModeRead)) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, kBookMissingText, kBookMissingColour);
        return;
    }
    file.Close();
    // The button id goes along so that the book window can tell reading from automatic reading.
    if (UIWindow* book = g_windowMgr.MakeWindow(kBookWndId))
        book->SendMsg(this, kMsgOpenBook, reinterpret_cast<intptr_t>(m_item.m_idText.c_str()), buttonId, 0);
}

// ---- Height ----

void UIItemCollectionWnd::SetHeight(int32_t height) {
    const int32_t minimum = (m_showCardRow ? 175 : kBaseHeight) + m_optionHeight;
    // Many option lines can push the minimum above kMaxHeight. The upper limit is raised with it,
    // since std::clamp is undefined when its lower bound exceeds the upper one.
    const int32_t h = std::clamp(height, minimum, std::max(minimum, kMaxHeight));
    if (h == m_height) return;
    if (IsMoveRestricted()) {
        // The height passed in does not include the restriction button; its height and gap are
        // added on top, so m_height ends up larger than h.
        Resize(m_width, h + m_moveInfoButton->m_height + kMoveInfoGap);
        m_moveInfoButton->m_itemId = ItemIdOf(m_item);
    } else {
        Resize(m_width, h);
    }
    const int32_t viewerLess = m_showCardRow ? kViewerCardRowHeightLess : kViewerHeightLess;
    // The viewer gets what the options and the frame leave over: without a card row, a height of
    // 200 with 50 for options gives 110. The limit of 1 keeps the size positive.
    m_descViewer->Resize(m_width - kViewerWidthLess, std::max(h - m_optionHeight - viewerLess, 1));
    const int32_t gripInset = m_showCardRow ? kGripCardRowInset : kGripInset;
    // The grip is placed from the height after the resize and stays above the option boxes, so
    // their height is subtracted here too.
    m_resizeGrip->Move(m_width - kGripInset, m_height - m_optionHeight - gripInset);
    m_descViewer->SendMsg(this, kViewerMsgRelayout, 0);
}

// ---- Time, mouse ----

void UIItemCollectionWnd::OnProcess() {
    if (m_bookAnimTime == 0) return;
    const uint32_t now = CollectionNow();
    // Unsigned subtraction gives the right elapsed time even when the millisecond clock wraps to
    // 0. The button is redrawn once more than 100 ms have passed.
    if (now - m_bookAnimTime <= kBookAnimPeriodMs) return;
    m_bookButtons[1]->Invalidate();
    m_bookAnimTime = now;
}

int32_t UIItemCollectionWnd::CardSlotAt(int32_t x, int32_t y, int32_t& balloonX, int32_t& balloonY) {
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // The balloon position is written even when the answer is -1. Dividing and multiplying by the
    // pitch snaps x to the left edge of the slot, so the balloon does not follow the mouse within
    // one slot.
    balloonX = screenX + ((x - 3) / kCardSlotPitch) * kCardSlotPitch + 4;
    balloonY = screenY + m_height - 50;
    // Only the lowest part of the window belongs to the slots: at a height of 200 the first row
    // that counts is y 175.
    if (y <= m_height - 26) return -1;
    // A slotted item without a signature exposes the full set of card entries, including those
    // beyond its own slots. Other items are limited to their slot count, and the minimum keeps the
    // index inside m_cards.
    const bool fourSlots = m_item.IsSlottedKind() && !m_item.IsSpecialRangeItem() && !m_item.HasSignature();
    const int32_t count = std::min(fourSlots ? ITEM_RECORD::kCardSlotCount : m_item.GetSlotCount(),
                                   ITEM_RECORD::kCardSlotCount);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t dx = x - 3;
        // Both comparisons are strict, so the pixel on the border between two slots belongs to
        // neither. An empty slot answers -1 as well, which spares the callers a check for card 0.
        if (i * kCardSlotPitch < dx && dx < i * kCardSlotPitch + kCardSlotPitch)
            return m_item.m_cards[i] != 0 ? i : -1;
    }
    return -1;
}

void UIItemCollectionWnd::CopyFadeTo(int32_t followerId) const {
    UIWindow* follower = g_windowMgr.GetWindow(followerId);
    if (follower == nullptr) return;
    // The target and the start time are copied together; with only one of them the two windows
    // would fade out of step.
    follower->m_targetAlpha = m_targetAlpha;
    follower->m_fadeStart = m_fadeStart;
}

void UIItemCollectionWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only the strip along the top, right of x 60, passes the press on to the base class: (61, 16)
    // gets through, while (60, 16) and (61, 17) do not.
    if (x <= kDragStripLeft || y > kDragStripBottom) return;
    UIFrameWnd::OnLBtnDown(x, y);
    if (m_windowId == kWindowId) CopyFadeTo(kComparisonWndId);
    if (m_windowId == kCombinedCardWndId) CopyFadeTo(kCombinedCardComparisonWndId);
}

void UIItemCollectionWnd::OnLBtnUp(int32_t x, int32_t y) {
    UIFrameWnd::OnLBtnUp(x, y);
    if (m_windowId == kWindowId) CopyFadeTo(kComparisonWndId);
}

void UIItemCollectionWnd::OnMouseHover(int32_t x, int32_t y) {
    if (!m_showCardRow) return;
    int32_t balloonX = 0;
    int32_t balloonY = 0;
    const int32_t slot = CardSlotAt(x, y, balloonX, balloonY);
    if (slot < 0) return;
    ITEM_RECORD card;
    card.m_type = kCardItemKind;
    card.m_identified = 1;
    card.SetItemId(m_item.m_cards[slot]);
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    // Cards in the item's own slots are named in white and those beyond them in the item's name
    // colour: with two slots, slots 0 and 1 are white and slot 2 is coloured.
    const uint32_t colour = slot < m_item.GetSlotCount() ? 0xFFFFFFFF : m_item.GetNameColor();
    mode->ShowBalloonText(card.GetDisplayName().c_str(), balloonX, balloonY, colour, 0);
}

void UIItemCollectionWnd::OnRBtnDown(int32_t x, int32_t y) {
    int32_t balloonX = 0;
    int32_t balloonY = 0;
    const int32_t slot = CardSlotAt(x, y, balloonX, balloonY);
    if (slot < 0) return;
    OpenCombinedCard(slot, true);
}

void UIItemCollectionWnd::OpenCombinedCard(int32_t slot, bool withComparison) {
    // Taken before the windows below are made: they may close this one.
    const int32_t cardId = m_item.m_cards[slot];
    const bool beyondOwnSlots = slot >= m_item.GetSlotCount();
    ITEM_RECORD card;
    card.m_type = kCardItemKind;
    card.m_identified = 1;
    card.SetItemId(cardId);
    if (UIWindow* combined = g_windowMgr.MakeWindow(kCombinedCardWndId)) {
        combined->SendMsg(this, kMsgCardSetup, 1);
        // The card lies on the stack, so its address is good only during this call. The last
        // argument is keepOpen, set for a card beyond the item's own slots; in ShowItem it hides
        // the view button and stops a repeated request from closing the window.
        combined->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&card), beyondOwnSlots ? 1 : 0);
    }
    if (!withComparison) return;
    const auto* comparison =
        dynamic_cast<const UIItemCollectionWnd*>(g_windowMgr.GetWindow(kComparisonWndId));
    if (comparison == nullptr) return;
    // The worn item's card is taken from the same slot number, so the two card windows show
    // matching positions.
    const int32_t otherCard = comparison->m_item.m_cards[slot];
    // 0 is an empty slot, and 254 and 255 are not treated as card ids, so no second card window
    // opens for them.
    if (otherCard == 0 || otherCard == 254 || otherCard == 255) return;
    ITEM_RECORD other;
    other.m_type = kCardItemKind;
    other.m_identified = 1;
    other.SetItemId(otherCard);
    if (UIWindow* follower = g_windowMgr.MakeWindow(kCombinedCardComparisonWndId)) {
        follower->SendMsg(this, kMsgCardSetup, 1);
        follower->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&other), 1);
    }
}

// ---- Wrapping ----

void UIItemCollectionWnd::WrapTextToList(const std::string& text, int32_t maxWidth,
                                         std::vector<std::string>& lines) {
    auto width = [this](const std::string& piece) {
        return piece.empty() ? 0
                             : GetTextWidth(piece.c_str(), static_cast<int32_t>(piece.size()), 0, 12, 0, 0);
    };
    // Text that fits and has no line break is stored whole, which saves measuring it piece by
    // piece. An empty text still yields one empty line here.
    if (text.find('\n') == std::string::npos && width(text) <= maxWidth) {
        lines.push_back(text);
        return;
    }
    size_t start = 0;
    size_t p = 0;
    while (p < text.size()) {
        const auto byte = static_cast<unsigned char>(text[p]);
        // A line break ends the current line even if it is empty, so "a\n\nb" gives "a", an empty
        // line and "b". A break at the very end adds no further line.
        if (byte == '\n') {
            lines.push_back(text.substr(start, p - start));
            start = p + 1;
            p = start;
            continue;
        }
        // Two bytes in a row with the high bit set are taken as one character, so a wrap cannot
        // cut a Korean character in half. A lone high byte at the end of the text counts as one
        // step.
        const bool doubleByte = (byte & 0x80) != 0 && p + 1 < text.size() &&
                                (static_cast<unsigned char>(text[p + 1]) & 0x80) != 0;
        const size_t step = doubleByte ? 2 : 1;
        // Each line takes at least one character, even one wider than the limit, so no empty line
        // arises from wrapping. With a limit of 10 and characters 6 wide, "abc" becomes "a", "b"
        // and "c". Breaks fall between characters, not words.
        if (p > start && width(text.substr(start, p + step - start)) > maxWidth) {
            lines.push_back(text.substr(start, p - start));
            start = p;
        }
        // The character that caused a wrap is already the first of the new line, so the position
        // moves past it in either case.
        p += step;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
}

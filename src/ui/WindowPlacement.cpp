/*
 * Checks stored window rectangles against a screen size and replaces them with defaults. A check
 * calls IsValidOn, which applies either one of the common rules or a record's own test, nearly all
 * of them built on FitsOn; SetDefaultOn then writes a rectangle worked out from the screen, plus
 * any extra fields the record resets. The two steps are separate: a check never alters the record,
 * and a default is written without being checked. Constructors only store rules and default
 * rectangles, so a record's x, y, w and h stay 0 until something fills them. WindowLayout owns the
 * records, and its ResetOn runs the defaults over most of them in one pass.
 */
#include "ui/WindowPlacement.h"

namespace {

using Rule = WindowPlacement::Rule;
using Origin = WindowPlacement::Origin;

// The rule values of CURTAB, CURRADIO1..3 and the guild tab are compared
// unsigned, so that negative values fail.
bool AtMost(int32_t value, uint32_t limit) { return static_cast<uint32_t>(value) <= limit; }

}  // namespace

// ---- WindowPlacement ----

WindowPlacement::WindowPlacement(Rule rule, int32_t ruleWidth, int32_t ruleHeight, PlacementRect defaultRect,
                                 Origin origin)
    : m_rule(rule),
      m_ruleWidth(ruleWidth),
      m_ruleHeight(ruleHeight),
      m_defaultRect(defaultRect),
      m_origin(origin) {}

// Records with tests of their own override this and then call FitsOn or RuleHolds directly. A
// record built with Rule::None that does not override it accepts any content.
bool WindowPlacement::IsValidOn(const ScreenSize& screen) const { return RuleHolds(screen); }

// Overrides that add fields call this version by its qualified name first; an unqualified call
// there would dispatch back to the override and recurse.
void WindowPlacement::SetDefaultOn(const ScreenSize& screen) { SetRect(DefaultRectOn(screen)); }

// Writes the four values as given, with no check, and leaves the fields of derived records alone.
void WindowPlacement::SetRect(const PlacementRect& rect) {
    x = rect.x;
    y = rect.y;
    w = rect.w;
    h = rect.h;
}

// The limits are inclusive, so a window may touch the right and bottom edges: 280 wide on a 1280
// screen allows x up to 1000. If the window is larger than the screen, the limit turns negative
// and no x or y can pass.
bool WindowPlacement::FitsOn(const ScreenSize& screen, int32_t width, int32_t height) const {
    return x >= 0 && y >= 0 && x <= screen.width - width && y <= screen.height - height;
}

// The rule's size is used in two ways: Exact compares with it and fits with it, while Minimum uses
// it only as a lower bound and fits with the stored size. With a 280 x 120 minimum, a 300 x 200
// record at x 1000 fails on a 1280 wide screen, because 1000 is above 980.
bool WindowPlacement::RuleHolds(const ScreenSize& screen) const {
    switch (m_rule) {
        case Rule::None:
            return true;
        case Rule::Exact:
            return w == m_ruleWidth && h == m_ruleHeight && FitsOn(screen, m_ruleWidth, m_ruleHeight);
        case Rule::Minimum:
            return w >= m_ruleWidth && h >= m_ruleHeight && FitsOn(screen, w, h);
        case Rule::Positive:
            return w > 0 && h > 0 && FitsOn(screen, w, h);
    }
    // Reached only for a value outside the enum; such a record counts as invalid and gets its
    // default.
    return false;
}

PlacementRect WindowPlacement::DefaultRectOn(const ScreenSize& screen) const {
    // Works on a copy, so the stored default stays in its own coordinates and can be placed again
    // on another screen size.
    PlacementRect rect = m_defaultRect;
    switch (m_origin) {
        case Origin::Screen:
            break;
        // Only the position is converted; width and height remain plain pixels.
        case Origin::Layout640:
            rect.x = screen.CenterX(rect.x);
            rect.y = screen.ScaleY(rect.y);
            break;
        case Origin::RightEdge:
            // Here the stored x is a distance from the right edge: 124 on a 1280 wide screen gives
            // x 1156. y is used unchanged.
            rect.x = screen.width - rect.x;
            break;
    }
    return rect;
}

// ---- ShowPlacement ----

ShowPlacement::ShowPlacement(Rule rule, int32_t ruleWidth, int32_t ruleHeight, PlacementRect defaultRect,
                             int32_t defaultShow, bool defaultSetsShow)
    : WindowPlacement(rule, ruleWidth, ruleHeight, defaultRect),
      m_defaultShow(defaultShow),
      m_defaultSetsShow(defaultSetsShow) {}

void ShowPlacement::SetDefaultOn(const ScreenSize& screen) {
    WindowPlacement::SetDefaultOn(screen);
    // Without this test a reset would overwrite the flag of records built with defaultSetsShow
    // false, such as merchantItemWnd.
    if (m_defaultSetsShow) show = m_defaultShow;
}

// Rule::None is given because IsValidOn is overridden below and does not consult the common rule.
ShortcutWndPlacement::ShortcutWndPlacement() : ShowPlacement(Rule::None, 0, 0, {230, 0, 290, 67}, 1) {}

// The width must be exactly 290, so a record still holding zeros fails and gets the default. The
// height may vary up to 136, and the fit uses the stored height.
bool ShortcutWndPlacement::IsValidOn(const ScreenSize& screen) const {
    return w == 290 && h <= 136 && FitsOn(screen, 290, h);
}

// ---- FoldingPlacement ----

FoldingPlacement::FoldingPlacement(PlacementRect defaultRect, int32_t defaultOrgHeight)
    : WindowPlacement(Rule::None, 0, 0, defaultRect), m_defaultOrgHeight(defaultOrgHeight) {}

// Restores the unfolded height along with the rectangle, so a window that was rolled up when saved
// comes back unfolded and with its show flag cleared.
void FoldingPlacement::SetDefaultOn(const ScreenSize& screen) {
    WindowPlacement::SetDefaultOn(screen);
    orgHeight = m_defaultOrgHeight;
    show = 0;
}

StatusWndPlacement::StatusWndPlacement() : FoldingPlacement({185, 300, 280, 120}, 120) {}

bool StatusWndPlacement::IsValidOn(const ScreenSize& screen) const {
    // orgHeight must be 120 even when h is the rolled-up 17, since it holds the height to unfold
    // to. The fit uses the current h, so on a 720 high screen a rolled-up window may sit at y 703,
    // but an unfolded one only down to 600.
    return w == 280 && (h == 120 || h == 17) && orgHeight == 120 && FitsOn(screen, 280, h);
}

EquipWndPlacement::EquipWndPlacement() : FoldingPlacement({185, 300, 280, 167}, 167) {}

bool EquipWndPlacement::IsValidOn(const ScreenSize& screen) const {
    // Height 345 depends on swapEquipmentPanel, which SetDefaultOn does not touch. The same
    // rectangle can therefore pass while the panel is open and fail once the field is no longer 1.
    const bool heightFits = h == 167 || h == 17 || h == 187 || (h == 345 && swapEquipmentPanel == 1);
    // orgHeight has no 345 case: it must be 167 or 187 even while the panel makes the window
    // taller.
    return w == 280 && heightFits && (orgHeight == 167 || orgHeight == 187) && FitsOn(screen, 280, h);
}

// ---- Records with their own fields ----

BasicInfoPlacement::BasicInfoPlacement() : WindowPlacement(Rule::None, 0, 0, {0, 0, 220, 134}) {}

// Two heights are accepted, and the fit is tested with the stored one, so the folded window may
// stand lower on the screen. isShow plays no part in the check.
bool BasicInfoPlacement::IsValidOn(const ScreenSize& screen) const {
    return w == 220 && (h == 55 || h == 134) && FitsOn(screen, 220, h);
}

void BasicInfoPlacement::SetDefaultOn(const ScreenSize& screen) {
    WindowPlacement::SetDefaultOn(screen);
    isShow = 0;
}

ItemWndPlacement::ItemWndPlacement() : WindowPlacement(Rule::None, 0, 0, {0, 120, 280, 120}) {}

bool ItemWndPlacement::IsValidOn(const ScreenSize& screen) const {
    // The size has no limits of its own here beyond fitting the screen. One selector out of range
    // rejects the whole record, so the position is reset along with the tab and radio values.
    return FitsOn(screen, w, h) && AtMost(curTab, 3) && AtMost(curRadio1, 3) && AtMost(curRadio2, 3) &&
           AtMost(curRadio3, 4);
}

void ItemWndPlacement::SetDefaultOn(const ScreenSize& screen) {
    WindowPlacement::SetDefaultOn(screen);
    orgHeight = 120;
    curTab = 0;
    // These radio defaults are the highest values IsValidOn accepts; raising one without its limit
    // would make the default fail its own check.
    curRadio1 = 3;
    curRadio2 = 3;
    curRadio3 = 4;
    show = 0;
}

// Rule::None and no IsValidOn override mean that IsValid holds for any content, so the default
// applies only when it is set explicitly.
QuestWndPlacement::QuestWndPlacement() : WindowPlacement(Rule::None, 0, 0, {0, 120, 280, 200}) {}

void QuestWndPlacement::SetDefaultOn(const ScreenSize& screen) {
    WindowPlacement::SetDefaultOn(screen);
    orgHeight = 200;
    curTab = 0;
    show = 0;
}

ItemStorePlacement::ItemStorePlacement() : WindowPlacement(Rule::Minimum, 280, 120, {360, 200, 280, 458}) {}

// Resets subWnd but not findWnd; a caller that wants findWnd cleared must do it itself.
void ItemStorePlacement::SetDefaultOn(const ScreenSize& screen) {
    WindowPlacement::SetDefaultOn(screen);
    subWnd = 0;
}

// The empty default rectangle is never used, because SetDefaultOn computes the position from the
// index.
ItemStoreSubPlacement::ItemStoreSubPlacement(int32_t index)
    : WindowPlacement(Rule::Minimum, 140, 145, {}), m_index(index) {}

// Two columns (x 210 for even and 60 for odd indices) of four rows 155
// pixels apart from y 50.
void ItemStoreSubPlacement::SetDefaultOn(const ScreenSize& /*screen*/) {
    // Integer division puts indices 2k and 2k + 1 in the same row. Index 5 gives x 60 and y 50 +
    // 155 * 2 = 360, beside index 4 at x 210. At 140 x 145 the windows stay 10 pixels apart both
    // ways.
    SetRect({m_index % 2 == 0 ? 210 : 60, 50 + 155 * (m_index / 2), 140, 145});
}

MessengerGroupPlacement::MessengerGroupPlacement()
    : WindowPlacement(Rule::None, 0, 0, {300, 200, 273, 326}) {}

bool MessengerGroupPlacement::IsValidOn(const ScreenSize& screen) const {
    // The minimum size is tested here and not through the common rule, which is None for this
    // record. A radio value other than 0 or 1 also discards the saved rectangle.
    return w >= 243 && h >= 166 && FitsOn(screen, w, h) && (radio == 0 || radio == 1) && sizeMode <= 2;
}

void MessengerGroupPlacement::SetDefaultOn(const ScreenSize& screen) {
    WindowPlacement::SetDefaultOn(screen);
    show = 0;
    radio = 1;
    sizeMode = 0;
}

MerchantShopPlacement::MerchantShopPlacement(int32_t mode) : m_mode(mode) {}

// Shared by the check and the default, so the default width meets the minimum in either mode. Any
// mode other than 1 takes the 280 limit.
int32_t MerchantShopPlacement::MinimumWidth() const { return m_mode == 1 ? 350 : 280; }

bool MerchantShopPlacement::IsValidOn(const ScreenSize& screen) const {
    return w >= MinimumWidth() && h >= 120 && FitsOn(screen, w, h);
}

void MerchantShopPlacement::SetDefaultOn(const ScreenSize& /*screen*/) {
    SetRect({0, 120, MinimumWidth(), 312});
}

GuildPlacement::GuildPlacement() : WindowPlacement(Rule::Exact, 400, 317, {0, 34, 400, 317}) {}

bool GuildPlacement::IsValidOn(const ScreenSize& screen) const {
    // Combines the common Exact rule with the page range, so a bad tab value resets the position
    // as well.
    return RuleHolds(screen) && AtMost(tab, kLastTab);
}

void GuildPlacement::SetDefaultOn(const ScreenSize& screen) {
    WindowPlacement::SetDefaultOn(screen);
    tab = 0;
}

SubChatPlacement::SubChatPlacement(int32_t which)
    : WindowPlacement(Rule::Positive, 0, 0, {}), m_which(which) {}

// Any `which` other than 0 and 1 leaves x as it is.
void SubChatPlacement::SetDefaultOn(const ScreenSize& screen) {
    if (m_which == 0) x = 0;
    if (m_which == 1) x = 300;
    // Leaves 24 pixels free below the 95 high window: on a 720 high screen it runs from 601 to
    // 696. With both windows 300 wide, x 0 and x 300 place them side by side without overlap.
    y = screen.height - 119;
    w = 300;
    h = 95;
}

// ---- Navigation ----

NavigationPlacement::NavigationPlacement() = default;

void NavigationPlacement::SetDefaultOn(const ScreenSize& screen) {
    // 136 and 169 are half of kWideWidth and kHeight, so they must change with those constants to
    // keep the window centred. On 1280 x 720 this gives 504, 191.
    SetRect({screen.width / 2 - 136, screen.height / 2 - 169, kWideWidth, kHeight});
    // Must agree with the wide width just set, because ClampNavigationOn derives w from this flag.
    isScreen = 1;
}

void NavigationPlacement::ClampNavigationOn(const ScreenSize& screen) {
    h = kHeight;
    // The stored size is discarded and w is derived from the mode before the edges are tested,
    // since the right limit depends on it. A narrow window at x 1100 on a 1280 wide screen moves
    // to 1280 - 228 = 1052.
    w = isScreen != 0 ? kWideWidth : kNarrowWidth;
    if (x < 0) x = 0;
    if (x > screen.width - w) x = screen.width - w;
    if (y < 0) y = 0;
    if (y > screen.height - kHeight) y = screen.height - kHeight;
}

// ---- Records with another layout ----

MiniMapPlacement::MiniMapPlacement() : WindowPlacement(Rule::Positive, 0, 0, {}) {}

void MiniMapPlacement::SetDefaultOn(const ScreenSize& screen) {
    // 536 is the 516 width plus a 20 pixel margin at the right. The first pair receives the same
    // position as the rectangle, so a change to one default belongs in both.
    firstX = screen.width - 536;
    firstY = 190;
    SetRect({screen.width - 536, 190, 516, 559});
    showQuest = 1;
    whowNpc = 1;
    whowMember = 1;
}

AchTracingPlacement::AchTracingPlacement() = default;

bool AchTracingPlacement::IsValidOn(const ScreenSize& screen) const {
    // Assumes a 300 x 150 window and ignores w and h, which SetDefaultOn leaves alone too. Zero is
    // refused for x and y, so an unfilled record fails, whereas FitsOn would accept it.
    return x > 0 && x <= screen.width - 300 && y > 0 && y <= screen.height - 150;
}

void AchTracingPlacement::SetDefaultOn(const ScreenSize& screen) {
    x = screen.width - 350;
    y = (screen.height - 150) / 2;
}

MacroReportPlacement::MacroReportPlacement() = default;

bool MacroReportPlacement::IsValidOn(const ScreenSize& screen) const {
    // Uses the stored size for the right and bottom limits, so w and h must be filled in before
    // the check means anything. As with the tracing record, 0 is refused for x and y.
    return x > 0 && x <= screen.width - w && y > 0 && y <= screen.height - h;
}

void MacroReportPlacement::SetDefaultOn(const ScreenSize& screen) {
    // 259 is the 209 width plus 50 pixels of margin. On 1280 x 720 this gives 1021, 206.
    // pickingMode and the suspects list survive the reset.
    SetRect({screen.width - 259, (screen.height - 308) / 2, 209, 308});
}

PreviewEquipPlacement::PreviewEquipPlacement() = default;

// Fits with a fixed 280 x 260, not the stored w and h. The same two numbers centre the default
// below, so all of them must change together.
bool PreviewEquipPlacement::IsValidOn(const ScreenSize& screen) const { return FitsOn(screen, 280, 260); }

void PreviewEquipPlacement::SetDefaultOn(const ScreenSize& screen) {
    x = (screen.width - 280) / 2;
    y = (screen.height - 260) / 2;
}

SwapEquipmentPlacement::SwapEquipmentPlacement() = default;

void SwapEquipmentPlacement::SetDefaultOn(const ScreenSize& screen) {
    // The vertical centring takes 177 as the height, not the 167 that is stored: a 720 high screen
    // gives y 271.
    SetRect({(screen.width - 280) / 2, (screen.height - 177) / 2, 280, 167});
}

// ---- WindowLayout ----

WindowLayout::WindowLayout()
    : optionWnd({185, 300, 250, 60}, 60),
      shortenItemWnd(Rule::None, 0, 0, {185, 300, 140, 30}, 0),
      sayDialogWnd(Rule::Exact, 280, 180, {200, 100, 280, 180}),
      chooseWnd(Rule::Exact, 280, 120, {200, 300, 280, 120}),
      chatRoomWnd(Rule::Minimum, 280, 120, {500, 180, 280, 120}),
      itemStoreSubWnd{ItemStoreSubPlacement(0), ItemStoreSubPlacement(1), ItemStoreSubPlacement(2),
                      ItemStoreSubPlacement(3), ItemStoreSubPlacement(4), ItemStoreSubPlacement(5),
                      ItemStoreSubPlacement(6), ItemStoreSubPlacement(7)},
      itemStoreFindWnd(Rule::Minimum, 140, 145, {510, 360, 280, 312}),
      bookingListWnd(Rule::Minimum, 550, 350, {510, 360, 550, 350}),
      bookingMbWnd(Rule::Minimum, 360, 350, {510, 360, 360, 350}),
      bookingWnd(Rule::Minimum, 152, 199, {510, 360, 152, 199}),
      bookingMbCheckWnd(Rule::Minimum, 152, 199, {510, 360, 152, 199}),
      itemShopWnd(Rule::Minimum, 280, 120, {0, 120, 280, 312}),
      itemSellWnd(Rule::Minimum, 280, 120, {280, 280, 280, 152}),
      itemPurchaseWnd(Rule::Minimum, 280, 120, {280, 280, 280, 152}),
      exchangeAcceptWnd(Rule::Exact, 280, 120, {200, 200, 280, 120}),
      skillListWnd(Rule::Minimum, 280, 120, {360, 200, 280, 240}, 0),
      skillListInstances{ShowPlacement(Rule::Minimum, 280, 120, {360, 200, 280, 240}, 0),
                         ShowPlacement(Rule::Minimum, 280, 120, {360, 200, 280, 240}, 0)},
      merchantItemWnd(Rule::Minimum, 280, 120, {200, 120, 280, 120}, 0, false),
      merchantItemMyShopWnd(Rule::Minimum, 280, 120, {200, 120, 280, 120}),
      buyingStoreItemMyShopWnd(Rule::Minimum, 280, 120, {200, 120, 280, 120}),
      merchantMirrorItemWnd(Rule::Minimum, 280, 120, {0, 120, 280, 120}),
      buyingStoreMirrorItemWnd(Rule::Minimum, 280, 120, {0, 120, 280, 120}),
      buyingStoreMirrorSellListWnd(Rule::Minimum, 280, 120, {0, 120, 280, 120}),
      merchantShopMakeWnd(Rule::Exact, 280, 220, {0, 240, 280, 220}),
      buyingStoreMakeWnd(Rule::Exact, 280, 220, {0, 240, 280, 220}),
      merchantItemShopWnd(0),
      buyingStoreItemShopWnd(1),
      merchantItemPurchaseWnd(Rule::Minimum, 280, 120, {280, 280, 280, 152}),
      buyingStoreItemSellWnd(Rule::Minimum, 280, 120, {280, 280, 280, 152}),
      itemCollectionWnd(Rule::Exact, 280, 120, {280, 126, 280, 120}),
      combinedCardItemCollectionWnd(Rule::Exact, 280, 120, {280, 278, 280, 120}),
      itemParamChangeDisplayWnd(Rule::Exact, 280, 34, {280, 246, 280, 34}),
      // The party setting window (130 wide) and the friend options window
      // (213 x 90) save their own sizes: their records are checked with the
      // size they hold, so a saved position is kept.
      partySettingWnd(Rule::Positive, 0, 0, {280, 246, 280, 180}),
      clanWnd(Rule::Exact, 400, 317, {0, 34, 400, 317}),
      whisperWnd(Rule::Minimum, 280, 120, {0, 347, 280, 120}),
      friendOptionWnd(Rule::Positive, 0, 0, {200, 120, 280, 120}),
      itemCompositionWnd(Rule::Exact, 200, 200, {200, 200, 200, 200}, Origin::Layout640),
      itemIdentifyWnd(Rule::Exact, 200, 200, {200, 200, 200, 200}, Origin::Layout640),
      emotionWnd(Rule::Positive, 0, 0, {200, 150, 375, 280}),
      emotionListWnd(Rule::Positive, 0, 0, {200, 200, 246, 330}),
      petInfoWnd(Rule::Positive, 0, 0, {150, 100, 280, 200}),
      homunInfoWnd(Rule::Positive, 0, 0, {150, 100, 280, 180}),
      merInfoWnd(Rule::Positive, 0, 0, {150, 100, 280, 180}),
      subChatSt(0),
      subChatBt(1),
      quickSlotWnd(Rule::Positive, 0, 0, {124, 0, 77, 34}, Origin::RightEdge),
      battlefieldWnd(Rule::Positive, 0, 0, {350, 150, 280, 360}),
      cashWnd(Rule::Positive, 0, 0, {0, 30, 640, 508}),
      guildHelperWnd(Rule::Positive, 0, 0, {230, 0, 200, 150}),
      unusedDetailLevelWnd(Rule::Exact, 260, 175, {200, 200, 260, 175}),
      detailLevelWnd(Rule::Exact, 400, 350, {200, 200, 400, 350}),
      advenRegisterWnd(Rule::Positive, 0, 0, {200, 200, 220, 197}),
      advenJoinWnd(Rule::Positive, 0, 0, {200, 200, 220, 190}),
      advenPartyBoardWnd(Rule::Positive, 0, 0, {200, 200, 480, 340}),
      replayRecControlWnd(Rule::Positive, 0, 0, {259, 230, 194, 34}) {}

void WindowLayout::ResetOn(const ScreenSize& screen) {
    // The skill list's flag needs this copy, because its SetDefaultOn writes 0. The defaults of
    // the other two records leave the copied values alone.
    const int32_t skillListShow = skillListWnd.show;
    const int32_t merchantItemShow = merchantItemWnd.show;
    const int32_t storeFindWnd = itemStoreWnd.findWnd;

    // A record added to WindowLayout must also be listed here, or a reset leaves its old content
    // in place. The order has no effect, since each SetDefaultOn writes only to its own record.
    WindowPlacement* const records[] = {
        &basicInfoWnd,
        &itemWnd,
        &questWnd,
        &statusWnd,
        &equipWnd,
        &optionWnd,
        &shortenItemWnd,
        &sayDialogWnd,
        &chooseWnd,
        &chatRoomWnd,
        &itemStoreWnd,
        &itemStoreFindWnd,
        &bookingListWnd,
        &bookingMbWnd,
        &bookingWnd,
        &bookingMbCheckWnd,
        &itemShopWnd,
        &itemSellWnd,
        &itemPurchaseWnd,
        &messengerGroupWnd,
        &shortcutWnd,
        &exchangeAcceptWnd,
        &skillListWnd,
        &merchantItemWnd,
        &merchantItemMyShopWnd,
        &buyingStoreItemMyShopWnd,
        &merchantMirrorItemWnd,
        &buyingStoreMirrorItemWnd,
        &buyingStoreMirrorSellListWnd,
        &merchantShopMakeWnd,
        &buyingStoreMakeWnd,
        &merchantItemShopWnd,
        &buyingStoreItemShopWnd,
        &merchantItemPurchaseWnd,
        &buyingStoreItemSellWnd,
        &itemCollectionWnd,
        &combinedCardItemCollectionWnd,
        &itemParamChangeDisplayWnd,
        &partySettingWnd,
        &guildWnd,
        &whisperWnd,
        &itemCompositionWnd,
        &itemIdentifyWnd,
        &emotionWnd,
        &emotionListWnd,
        &petInfoWnd,
        &homunInfoWnd,
        &merInfoWnd,
        &subChatSt,
        &subChatBt,
        &quickSlotWnd,
        &battlefieldWnd,
        &cashWnd,
        &detailLevelWnd,
        &advenRegisterWnd,
        &advenJoinWnd,
        &advenPartyBoardWnd,
        &replayRecControlWnd,
        &navigationWnd,
        &miniMapWnd,
        &achTracingWnd,
        &macroReportWnd,
        &previewEquipWnd,
        &swapEquipmentWnd,
    };
    // The virtual call through the base pointer runs each record's own override, so tabs, flags
    // and unfolded heights are reset along with the rectangle.
    for (WindowPlacement* record : records) record->SetDefaultOn(screen);
    // The sub windows sit in an array of the derived type and are reset in their own loop;
    // questDisplay follows separately because it is not a WindowPlacement.
    for (ItemStoreSubPlacement& record : itemStoreSubWnd) record.SetDefaultOn(screen);
    questDisplay.SetDefault();

    // Must come after the loop above, which has just cleared the skill list's flag.
    skillListWnd.show = skillListShow;
    merchantItemWnd.show = merchantItemShow;
    itemStoreWnd.findWnd = storeFindWnd;

    itemStoreWndNum = kItemStoreSubWindows;
    unusedDetailLevelWnd.SetDefaultOn(screen);
}

/*
 * Answers how a window id is to be created, sized, placed and remembered. The rows form a constant
 * table, checked at compile time for count and order, which FindWindowFactoryRow searches by id. A
 * row's size and position hold rules rather than finished pixels; InitialWindowSize and
 * EvaluatePosition turn them into numbers for a given screen. The size comes first, because
 * centring a window needs its extent. PlacementRecordOf works apart from the table and links an id
 * to its record in the layout.
 */
#include "ui/WindowFactoryTables.h"

#include <algorithm>
#include <iterator>

#include "ui/WindowPlacement.h"

namespace {

// Short names for the columns of the table.
constexpr WindowFind kSlot = WindowFind::Slot;
constexpr WindowFind kLookUp = WindowFind::GetWindow;
constexpr WindowFind kFresh = WindowFind::Fresh;
constexpr WindowFind kScript = WindowFind::Script;
constexpr WindowFind kDispatch = WindowFind::Dispatch;
constexpr WhenOpen kShowOpen = WhenOpen::Show;
constexpr WhenOpen kUnchanged = WhenOpen::Unchanged;
constexpr WhenOpen kRefuse = WhenOpen::Refuse;
constexpr WhenOpen kRecreate = WhenOpen::Recreate;
constexpr WhenOpen kToggle = WhenOpen::Toggle;
constexpr ShowOnCreate kShown = ShowOnCreate::Show;
constexpr ShowOnCreate kNotShown = ShowOnCreate::NotShown;
constexpr ShowOnCreate kHidden = ShowOnCreate::Hidden;
constexpr ShowOnCreate kShowFlag = ShowOnCreate::Flag;
constexpr WindowDocking kNoDock = WindowDocking::None;
constexpr WindowDocking kAnchor = WindowDocking::Anchor;
constexpr WindowDocking kRegister = WindowDocking::Register;

// These helpers build the size column. The last number is an extra value whose meaning depends on
// the rule, and it is 0 where the rule has no use for it.
constexpr WindowSize Fixed(int16_t width, int16_t height) {
    return {WindowSizeRule::Fixed, width, height, 0};
}
constexpr WindowSize FullScreen() { return {WindowSizeRule::Screen, 0, 0, 0}; }
constexpr WindowSize QuarterScreen() { return {WindowSizeRule::QuarterScreen, 0, 0, 0}; }
constexpr WindowSize ChatHeight(int16_t width) { return {WindowSizeRule::ChatHeight, width, 0, 0}; }
// The third argument travels in the extra field; InitialWindowSize does not read it and returns
// the first two numbers.
constexpr WindowSize PartyHeight(int16_t width, int16_t height, int16_t partyHeight) {
    return {WindowSizeRule::PartyHeight, width, height, partyHeight};
}
constexpr WindowSize CharacterCount(int16_t width, int16_t height, int16_t manyWidth) {
    return {WindowSizeRule::CharacterCount, width, height, manyWidth};
}
constexpr WindowSize Picture(int16_t width, int16_t height) {
    return {WindowSizeRule::Picture, width, height, 0};
}
constexpr WindowSize MiniMapRecord() { return {WindowSizeRule::MiniMapRecord, 0, 0, 0}; }
constexpr WindowSize Built() { return {WindowSizeRule::Built, 0, 0, 0}; }
constexpr WindowSize NotCreated() { return {WindowSizeRule::NotCreated, 0, 0, 0}; }

// These helpers build one coordinate each. The same term serves both axes; EvaluatePosition is
// told which one it is working on.
constexpr PositionCoordinate C(int16_t value) { return {PositionTerm::Constant, value, 0}; }
constexpr PositionCoordinate Center(int16_t value, int16_t offset) {
    return {PositionTerm::Center, value, offset};
}
constexpr PositionCoordinate Scale(int16_t value, int16_t offset) {
    return {PositionTerm::Scale, value, offset};
}
constexpr PositionCoordinate FromEnd(int16_t offset) { return {PositionTerm::FromEnd, 0, offset}; }
constexpr PositionCoordinate Half(int16_t offset) { return {PositionTerm::Half, 0, offset}; }
constexpr PositionCoordinate Centred(int16_t offset) { return {PositionTerm::Centred, 0, offset}; }

constexpr WindowPosition At(PositionCoordinate x, PositionCoordinate y) {
    return {WindowPositionRule::Expression, x, y, false};
}
// Carries the same rule as the form without arguments. The flag at the end is what tells them
// apart: true here, where coordinates are supplied, and false there.
constexpr WindowPosition Special(PositionCoordinate x, PositionCoordinate y) {
    return {WindowPositionRule::Special, x, y, true};
}
constexpr WindowPosition Special() { return {WindowPositionRule::Special, {}, {}, false}; }
constexpr WindowPosition NotMoved() { return {}; }

// The rows are pulled into the initialiser as text, so they can use the short names and helpers
// above, which must therefore stay in front of it.
constexpr WindowFactoryRow kRows[] = {
#include "ui/WindowFactoryTable.inc"
};
// Adding or removing a row needs kHandledWindowIds changed along with it, or the build stops here.
static_assert(std::size(kRows) == kHandledWindowIds);

// Checks for strictly rising ids, so a duplicate fails as well as a row out of order. The binary
// search in FindWindowFactoryRow depends on this.
constexpr bool RowsAreSortedById() {
    for (size_t i = 1; i < std::size(kRows); ++i) {
        if (kRows[i - 1].id >= kRows[i].id) return false;
    }
    return true;
}
static_assert(RowsAreSortedById());

}  // namespace

// Returns a pointer into the constant table, valid for the whole run, or null for an id without a
// row.
const WindowFactoryRow* FindWindowFactoryRow(int32_t id) {
    const auto row = std::lower_bound(std::begin(kRows), std::end(kRows), id,
                                      [](const WindowFactoryRow& r, int32_t value) { return r.id < value; });
    // lower_bound stops at the first id not below the one sought. With rows 5 and 8, a search for
    // 7 lands on 8, so the id must be compared again; the end test has to come first because the
    // end cannot be read.
    if (row == std::end(kRows) || row->id != id) return nullptr;
    return row;
}

// Gives the size known from the row and the screen alone. Other rules than the two screen ones
// return the row's own numbers, which may be 0: a ChatHeight row of width 250 gives 250 by 0.
WindowExtent InitialWindowSize(const WindowFactoryRow& row, const ScreenSize& screen) {
    switch (row.size.rule) {
        case WindowSizeRule::Screen:
            return {screen.width, screen.height};
        case WindowSizeRule::QuarterScreen:
            // A quarter of each side, rounded down: a 1366 by 768 screen gives 341 by 192.
            return {screen.width / 4, screen.height / 4};
        default:
            return {row.size.width, row.size.height};
    }
}

// Turns one coordinate into pixels. `windowExtent` is the window's size along the same axis and
// matters only for Centred, so the caller needs the final size by then.
int32_t EvaluatePosition(const PositionCoordinate& coordinate, const ScreenSize& screen, bool horizontal,
                         int32_t windowExtent) {
    const int32_t screenExtent = horizontal ? screen.width : screen.height;
    switch (coordinate.term) {
        case PositionTerm::Constant:
            return coordinate.value;
        case PositionTerm::Center:
            return (horizontal ? screen.CenterX(coordinate.value) : screen.CenterY(coordinate.value)) +
                   coordinate.offset;
        case PositionTerm::Scale:
            return (horizontal ? screen.ScaleX(coordinate.value) : screen.ScaleY(coordinate.value)) +
                   coordinate.offset;
        case PositionTerm::FromEnd:
            // The offset is added, so a negative one moves inwards from the right or bottom edge:
            // extent 800 with offset -200 gives 600.
            return screenExtent + coordinate.offset;
        case PositionTerm::Half:
            // Puts the window's left or top edge at the middle of the screen, whatever its size:
            // extent 1024 with offset 0 gives 512.
            return screenExtent / 2 + coordinate.offset;
        case PositionTerm::Centred:
            // Puts the window's own middle there instead: extent 1024 and a window of 280 give
            // 372. A window larger than the screen gets a negative start before the offset is
            // added.
            return (screenExtent - windowExtent) / 2 + coordinate.offset;
    }
    // Reached only if the term holds a value outside the cases above.
    return 0;
}

// Returns a pointer into the caller's `layout`, so a write through it changes that layout and it
// must not outlive it. Null means the id has no record here, and callers have to test for it.
// Several ids can share one record, so a change made for one of them shows up for the others.
WindowPlacement* PlacementRecordOf(WindowLayout& layout, int32_t id) {
    constexpr int32_t kFirstStoreSubWnd = 146;
    constexpr int32_t kLastStoreSubWnd = 152;
    if (id >= kFirstStoreSubWnd && id <= kLastStoreSubWnd) {
        // Maps ids 146 to 152 onto elements 0 to 6, so 149 gives element 3. Element 7 belongs to
        // id 309 in the switch below, so the array needs at least eight elements.
        return &layout.itemStoreSubWnd[static_cast<size_t>(id - kFirstStoreSubWnd)];
    }
    // Eight neighbouring ids share a single record, so these windows have one remembered placement
    // between them.
    if (id >= 59 && id <= 66) return &layout.guildWnd;
    switch (id) {
        case 0:
            return &layout.basicInfoWnd;
        case 8:
            return &layout.itemWnd;
        case 10:
        case 139:
            return &layout.equipWnd;
        case 11:
            return &layout.statusWnd;
        case 12:
            return &layout.itemCollectionWnd;
        case 16:
            return &layout.sayDialogWnd;
        case 17:
            return &layout.chooseWnd;
        case 22:
        case 160:
        case 254:
        case 334:
            return &layout.itemShopWnd;
        case 23:
        case 255:
        case 335:
            return &layout.itemPurchaseWnd;
        case 24:
        case 161:
            return &layout.itemSellWnd;
        case 28:
            return &layout.chatRoomWnd;
        case 32:
            return &layout.exchangeAcceptWnd;
        case 33:
            return &layout.itemStoreWnd;
        case 34:
            return &layout.messengerGroupWnd;
        case 36:
            return &layout.shortcutWnd;
        case 37:
            return &layout.skillListWnd;
        case 40:
            return &layout.merchantItemWnd;
        case 41:
            return &layout.merchantShopMakeWnd;
        case 42:
            return &layout.merchantMirrorItemWnd;
        case 43:
            return &layout.merchantItemShopWnd;
        case 44:
            return &layout.merchantItemPurchaseWnd;
        case 45:
            return &layout.merchantItemMyShopWnd;
        case 50:
            return &layout.itemParamChangeDisplayWnd;
        case 53:
        case 207:
            return &layout.partySettingWnd;
        case 68:
            return &layout.friendOptionWnd;
        case 73:
            return &layout.itemIdentifyWnd;
        case 74:
            return &layout.itemCompositionWnd;
        case 82:
        case 250:
            return &layout.combinedCardItemCollectionWnd;
        case 86:
            return &layout.emotionWnd;
        case 87:
            return &layout.emotionListWnd;
        case 88:
            return &layout.petInfoWnd;
        case 113:
            return &layout.homunInfoWnd;
        // Ids 114 and 126 use the two elements of this array, apart from skillListWnd, which id 37
        // has to itself.
        case 114:
            return &layout.skillListInstances[0];
        case 125:
            return &layout.merInfoWnd;
        case 126:
            return &layout.skillListInstances[1];
        case 130:
            return &layout.subChatSt;
        case 131:
            return &layout.subChatBt;
        case 153:
            return &layout.itemStoreFindWnd;
        case 157:
            return &layout.battlefieldWnd;
        case 159:
            return &layout.quickSlotWnd;
        case 164:
            return &layout.bookingWnd;
        case 168:
            return &layout.bookingMbWnd;
        case 169:
            return &layout.bookingListWnd;
        case 170:
            return &layout.bookingMbCheckWnd;
        case 174:
            return &layout.buyingStoreMakeWnd;
        case 175:
            return &layout.buyingStoreMirrorItemWnd;
        case 176:
            return &layout.buyingStoreItemMyShopWnd;
        case 177:
            return &layout.buyingStoreItemShopWnd;
        case 178:
            return &layout.buyingStoreItemSellWnd;
        case 179:
            return &layout.buyingStoreMirrorSellListWnd;
        case 184:
            return &layout.cashWnd;
        case 198:
            return &layout.replayRecControlWnd;
        case 203:
            return &layout.navigationWnd;
        case 212:
            return &layout.guildHelperWnd;
        case 237:
            return &layout.clanWnd;
        case 271:
            return &layout.achTracingWnd;
        case 273:
            return &layout.miniMapWnd;
        case 286:
            return &layout.macroReportWnd;
        case 294:
            return &layout.previewEquipWnd;
        case 305:
            return &layout.detailLevelWnd;
        // Continues the run of elements started by ids 146 to 152, though its id lies outside that
        // range.
        case 309:
            return &layout.itemStoreSubWnd[7];
        case 321:
            return &layout.questWnd;
        case 323:
            return &layout.advenRegisterWnd;
        case 324:
            return &layout.advenPartyBoardWnd;
        case 345:
            return &layout.advenJoinWnd;
        default:
            return nullptr;
    }
}

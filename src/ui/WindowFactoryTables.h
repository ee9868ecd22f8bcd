#pragma once

#include <cstdint>

#include "ui/ScreenLayout.h"

class WindowPlacement;
struct WindowLayout;

// What the window factory (UIWindowMgr::MakeWindow) knows about each window
// id 0 to 345 as data: the class it builds, how it treats an open window of
// the kind, the initial size and position, whether it shows the new window,
// docking, and the small per-kind values (title, constructor mode, companion
// window). The behaviour that goes beyond these values stays in the factory.

// How the factory finds an open window of the kind.
enum class WindowFind : uint8_t {
    None,       // the id makes nothing
    Slot,       // single instance, kept in the manager's slot of the kind
    GetWindow,  // single instance, found with UIWindowMgr::GetWindow(id)
    Fresh,      // a new window every call; nothing is looked up
    Script,     // delegated to UIWindowMgr::MakeWindowFromScript(id)
    Dispatch,   // makes another id's window (59 guild tabs, 69 messenger tab)
};

// What the factory does when a window of the kind is already open.
enum class WhenOpen : uint8_t {
    Show,       // UIWindow::SetShow(1) and the per-kind extras
    Unchanged,  // returned without SetShow or anything else
    Refuse,     // the call returns null and changes nothing
    Recreate,   // the open window is removed and a new one made
    Toggle,     // the open window is closed and null returned
};

// The size passed to UIWindow::Create.
enum class WindowSizeRule : uint8_t {
    Fixed,           // width x height
    Screen,          // W x H
    QuarterScreen,   // W / 4 x H / 4
    ChatHeight,      // width x M_CHATWNDHEIGHT
    PartyHeight,     // width x height, or width x altHeight while the party has members
    CharacterCount,  // width x height, or altWidth x height after more than 12 characters
    Picture,         // the size of the kind's background picture; width x height without it
    MiniMapRecord,   // the mini-map record's width x height
    Built,           // the window's Build call sizes it
    NotCreated,      // the factory does not create a window of its own for the id
};

struct WindowSize {
    WindowSizeRule rule = WindowSizeRule::NotCreated;
    int16_t width = 0;
    int16_t height = 0;
    int16_t alternative = 0;  // altHeight (PartyHeight) or altWidth (CharacterCount)
};

// One coordinate of an initial position. For x, "layout" is CenterX or ScaleX
// and the screen extent is W; for y they are CenterY or ScaleToScreenHeight
// and H. The window extent is the window's width or height.
enum class PositionTerm : uint8_t {
    Constant,  // value
    Center,    // CenterX(value) or CenterY(value), + offset
    Scale,     // ScaleX(value) or ScaleToScreenHeight(value), + offset
    FromEnd,   // screen extent + offset
    Half,      // screen extent / 2 + offset
    Centred,   // (screen extent - window extent) / 2 + offset
};

struct PositionCoordinate {
    PositionTerm term = PositionTerm::Constant;
    int16_t value = 0;
    int16_t offset = 0;
};

enum class WindowPositionRule : uint8_t {
    NotMoved,    // the factory does not move the window
    Expression,  // x and y below
    Special,     // decided by the factory from other windows or state; x and
                 // y are the position the factory uses without them, when
                 // `hasFallback` is set
};

struct WindowPosition {
    WindowPositionRule rule = WindowPositionRule::NotMoved;
    PositionCoordinate x;
    PositionCoordinate y;
    bool hasFallback = false;
};

// Whether a new window is shown by the factory.
enum class ShowOnCreate : uint8_t {
    Show,      // UIWindow::SetShow(1)
    NotShown,  // the factory leaves the window as it was created
    Hidden,    // UIWindow::SetShow(0)
    Flag,      // SetShow with a flag kept by the game mode or the replay player
};

enum class WindowDocking : uint8_t {
    None,
    Anchor,    // CSnapMgr::RegisterAnchor
    Register,  // CSnapMgr::Register
};

struct WindowFactoryRow {
    int16_t id = 0;
    // The class built for the id; nullptr for the dispatch ids and for the
    // script-placed ids whose window the script mechanism builds elsewhere.
    const char* className = nullptr;
    WindowFind find = WindowFind::None;
    WhenOpen whenOpen = WhenOpen::Show;
    WindowSize size;
    WindowPosition position;
    ShowOnCreate show = ShowOnCreate::Show;
    WindowDocking docking = WindowDocking::None;
    // The message-table id of the window's title; 0 when the factory gives none.
    int16_t titleMsg = 0;
    // The mode value passed to the constructor; -1 when it takes none.
    int8_t constructorMode = -1;
    // The window the factory also makes, new or open; -1 for none.
    int16_t companionId = -1;
};

inline constexpr int32_t kWindowIdCount = 346;
// Ids 0 to 345 that the factory handles, and those that make nothing.
inline constexpr int32_t kHandledWindowIds = 243;
inline constexpr int32_t kNullWindowIds = 103;

// The row of a window id; nullptr for ids outside 0 to 345 and for the ids
// that make nothing.
const WindowFactoryRow* FindWindowFactoryRow(int32_t id);

// The initial size of a Fixed, Screen or QuarterScreen row on `screen`; the
// other rules give their base width and height (the factory resolves them).
struct WindowExtent {
    int32_t width = 0;
    int32_t height = 0;
};
WindowExtent InitialWindowSize(const WindowFactoryRow& row, const ScreenSize& screen);

// The value of one coordinate on an axis of `screenExtent` pixels for a
// window `windowExtent` pixels long; `horizontal` picks CenterX/ScaleX or
// CenterY/ScaleToScreenHeight.
int32_t EvaluatePosition(const PositionCoordinate& coordinate, const ScreenSize& screen, bool horizontal,
                         int32_t windowExtent);

// The placement record that the windows of `id` are handed with message 34
// (28 gets its record with message 53); nullptr for ids without one. The
// quest display (204) gets QUESTDISPWNDINFO.QUESTDISPLAY, which is no
// rectangle record: see WindowLayout::questDisplay.
WindowPlacement* PlacementRecordOf(WindowLayout& layout, int32_t id);

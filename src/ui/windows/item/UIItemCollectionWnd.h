#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIBasicButton;
class UIBitmapButton;
class UIItemMoveInfo;
class UIResizer;
class UISpriteButton;
class UITextViewer;
class WindowPlacement;

// The item description window (window id 12): one item with its collection
// picture, its composed name, the description lines of the item table, an
// expiry line for time-limited items, the texts of its random options in
// framed boxes and its four card slots, with buttons to the card
// illustration, the book reader, the equipment preview and the item's move
// restrictions. It has no title bar: it is dragged by the strip right of the
// picture and grows with its text.
//
// Other windows open it with
//     g_windowMgr.MakeWindow(12)->SendMsg(sender, 24, (intptr_t)&item, keepOpen, 0, noComparison)
// (UIItemCollectionWnd::Show wraps exactly that), or through the frame
// window message 98. Showing the same item again with keepOpen 0 closes it.
//
// The comparison window (234) and the combined card windows (82, 250) are
// subclasses that differ only in a few operations.
class UIItemCollectionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 12;
    static constexpr int32_t kComparisonWndId = 234;
    static constexpr int32_t kCombinedCardWndId = 82;
    static constexpr int32_t kCombinedCardComparisonWndId = 250;
    static constexpr int32_t kCardIllustWndId = 47;
    static constexpr int32_t kBookWndId = 106;
    static constexpr int32_t kParamChangeWndId = 50;
    static constexpr int32_t kEquipPreviewWndId = 294;

    // Messages.
    static constexpr int32_t kMsgShowItem = 24;     // item record, keep-open, -, no-comparison
    static constexpr int32_t kMsgShowPetData = 29;  // none
    static constexpr int32_t kMsgPlacement = 34;    // placement record
    static constexpr int32_t kMsgCardIllust = 62;   // to window 47: id text, identified
    static constexpr int32_t kMsgOpenBook = 94;     // to window 106: id text, button, page
    static constexpr int32_t kMsgCardSetup = 76;    // to windows 82 and 250 before a card
    static constexpr int32_t kMsgPreviewItem = 23;  // to window 294: item record
    static constexpr int32_t kMsgParamChangeItem = 64;

    // Control ids.
    static constexpr int32_t kViewButtonId = 235;
    static constexpr int32_t kReadButtonId = 272;
    static constexpr int32_t kAutoReadButtonId = 273;
    static constexpr int32_t kPreviewButtonId = 339;
    static constexpr int32_t kMoveInfoButtonId = 472;

    // Layout.
    static constexpr int32_t kBaseWidth = 280;
    static constexpr int32_t kBaseHeight = 120;
    static constexpr int32_t kCardRowHeight = 29;
    static constexpr int32_t kMaxHeight = 450;
    static constexpr int32_t kOptionWrapWidth = 254;
    static constexpr int32_t kOptionLineHeight = 15;
    static constexpr int32_t kOptionBoxPadding = 14;
    static constexpr int32_t kViewerRowHeight = 18;
    static constexpr int32_t kCardSlotPitch = 25;

    UIItemCollectionWnd();
    ~UIItemCollectionWnd() override;

    // Opens window 12 through the window manager and shows `item` in it (the
    // call a right click on an item makes). Null when the window cannot be
    // made or the item closed it again (the same item shown twice).
    static UIItemCollectionWnd* Show(const ITEM_RECORD& item, bool keepOpen = false,
                                     bool noComparison = false);

    void Move(int32_t x, int32_t y) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The only way the window changes its height: clamped to the room the
    // card row and option boxes need and to 450 pixels.
    void SetHeight(int32_t height);
    // The card slot under a window point and where its balloon goes (screen
    // coordinates); -1 when no slot holding a card is hit.
    int32_t CardSlotAt(int32_t x, int32_t y, int32_t& balloonX, int32_t& balloonY);
    // Greedy line breaking by pixel width (font 0, height 12): '\n' breaks,
    // double-byte characters are never split.
    void WrapTextToList(const std::string& text, int32_t maxWidth, std::vector<std::string>& lines);

    // The path of an item's book file below the data folder ("book\<id>.txt",
    // or its copy in the language folder); empty when the id
    // text is not a plain decimal number, so that no outside text can reach
    // another folder.
    static std::string BookFilePath(const std::string& idText);

    // An item's composed name at (x, y) of `window`, cut to maxWidth: on one
    // line when it fits, else on two lines ending in "...". Colour 0 takes
    // the item's grade colour.
    static void DrawFittedItemName(UIFrameWnd& window, int32_t x, int32_t y, int32_t maxWidth,
                                   const ITEM_RECORD& item, uint32_t colour);

    ITEM_RECORD m_item;
    UITextViewer* m_descViewer = nullptr;            // child
    UIBitmapButton* m_viewButton = nullptr;          // child
    std::array<UISpriteButton*, 2> m_bookButtons{};  // children
    uint32_t m_bookAnimTime = 0;                     // 0: the book button is not animated
    std::string m_collectionBmp;
    int32_t m_windowId = kWindowId;
    int32_t m_optionCount = 0;
    WindowPlacement* m_placement = nullptr;   // the manager's record; not owned
    UIResizer* m_resizeGrip = nullptr;        // child
    UIBitmapButton* m_closeButton = nullptr;  // child
    bool m_showCardRow = false;
    UIItemMoveInfo* m_moveInfoButton = nullptr;  // child
    // Pet data of a pet egg, written by the pet-status packet handler before
    // it sends message 29; -1 where nothing is known.
    int16_t m_petLevel = -1;
    int16_t m_petFullness = -1;
    int16_t m_petIntimacy = -1;
    std::string m_petName;  // at most 23 bytes are shown
    int16_t m_petAccessory = -1;
    uint32_t m_petNameChanged = 0;
    UIBasicButton* m_previewButton = nullptr;  // child; null when absent
    std::map<int32_t, std::vector<std::string>> m_optionLines;
    int32_t m_optionHeight = 0;

protected:
    // Message 24.
    void ShowItem(const ITEM_RECORD* item, bool keepOpen, bool noComparison);
    // Message 29.
    void ShowPetData();
    // Buttons 272 and 273.
    void OpenBook(int32_t buttonId);
    // Message 34 for windows 12 and 82: takes the record, or resets an
    // invalid one to its default, and moves there.
    void ApplyPlacement(WindowPlacement* record);
    // The window the shown card of slot `slot` goes to: window 82 with
    // message 76 and the card record; then, from windows 12, 82 and 250, the
    // comparison window's card of the same slot to window 250.
    void OpenCombinedCard(int32_t slot, bool withComparison);
    // Copies this window's fade to a follower window.
    void CopyFadeTo(int32_t followerId) const;
    // Places the open follower window of `followerId` (234 or 250) at the
    // left side of its leader (12 or 82) when both are open.
    static void GlueFollower(int32_t followerId);
    // Places `follower` at the left side of the open window `leaderId`.
    static void GlueToLeader(UIWindow& follower, int32_t leaderId);
    // True when the shown item has move restrictions.
    bool IsMoveRestricted() const;

    // Drawing (UIItemCollectionWndDrawing.cpp).
    void DrawOptionBoxes(int32_t top, const char* prefix, int32_t& offset);
    void DrawCardRow(int32_t top);
    bool UsesComparisonFrame() const {
        return m_windowId == kComparisonWndId || m_windowId == kCombinedCardComparisonWndId;
    }

private:
    void MakeBookButtons();
    void MakeMoveInfoButton();
    void FillOptionLines();
    void ResetHeight();
    void PlaceViewButton(bool keepOpen);
    void PlaceBookButtons();
    void AddDescriptionLines(const ITEM_RECORD& item);
    void AddViewerLine(const std::string& text, int32_t perLine, bool tagged);
    void UpdateComparison(bool noComparison);
    void GrowWithText();
    void UpdatePreviewButton();
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIBmpTextButton;
class UICheckBox;
class UIEditCtrl4;
class UIListBoxID;
class UIStaticText;
class UITextViewer;

// An animated marker of the current tip: it blinks, moves from its start to
// its end point over `duration` seconds and starts over, or both.
struct TipEffectIcon {
    uint32_t moveStart = 0;   // ms
    uint32_t blinkStart = 0;  // ms
    int32_t kind = 0;         // its picture is "ico_effect" + kind
    int32_t blink = 0;
    float x = 0.0f;
    float y = 0.0f;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t endX = 0;
    int32_t endY = 0;
    float duration = 0.0f;  // s
    uint8_t visible = 0;
};

// One dot of a dotted path of the current tip.
struct TipEffectDot {
    float x = 0.0f;
    float y = 0.0f;
    uint8_t visible = 0;
};

// A marker as the panel draws it: its picture's kind and its place in whole
// pixels.
struct TipEffectMark {
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const TipEffectMark&) const = default;
};

// The tip box (window 315): the illustrated tips of the tip store with
// their pages, a picture with animated markers, a title search and the
// option that opens the box at the first map entry.
class UITipboxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 315;
    // Control ids and the command ShowTip sends.
    static constexpr int32_t kResultListId = 169;
    static constexpr int32_t kCloseId = 186;
    static constexpr int32_t kStartupBoxId = 198;
    static constexpr int32_t kNextId = 203;
    static constexpr int32_t kBackId = 231;
    static constexpr int32_t kSearchId = 350;
    static constexpr int32_t kShowTipCommand = 528;
    // The path dots of an effect of this kind; the others are icons.
    static constexpr int32_t kPathEffectKind = 6;
    static constexpr int32_t kDefaultPathDots = 5;
    static constexpr uint32_t kDotStepMs = 300;
    static constexpr uint32_t kBlinkHalfMs = 500;
    // Title lines hold at most this many bytes.
    static constexpr size_t kTitleLineBytes = 30;

    // Opens the tip box (or takes the open one) and shows tip `tipNumber` of
    // the tip store on its first page.
    static void ShowTip(int32_t tipNumber);

    UITipboxWnd();
    ~UITipboxWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The title split into lines of at most kTitleLineBytes bytes of whole
    // characters, cut before its first "#".
    static std::vector<std::string> TitleLines(const std::string& title);

    UIEditCtrl4* m_searchEdit = nullptr;       // child
    UIListBoxID* m_resultList = nullptr;       // child
    UITextViewer* m_textViewer = nullptr;      // child
    UIStaticText* m_titleLines[2] = {};        // children
    UIStaticText* m_pageNumber = nullptr;      // child
    UIStaticText* m_pageCount = nullptr;       // child
    UIBitmapButton* m_backArrow = nullptr;     // child
    UIBitmapButton* m_nextArrow = nullptr;     // child
    UICheckBox* m_startupBox = nullptr;        // child
    UIBmpTextButton* m_closeButton = nullptr;  // child
    std::vector<TipEffectIcon> m_effectIcons;
    std::vector<TipEffectDot> m_pathDots;
    std::vector<TipEffectMark> m_drawnMarks;  // the markers of the last drawing
    uint32_t m_dotTime = 0;
    uint32_t m_frameTime = 0;
    uint8_t m_pageTextPending = 0;
    int32_t m_showAtStartup = 0;

private:
    void CreateTextParts();
    void CreateButtons(int32_t w);
    void CreateSearchParts();
    // Page indicator, effects, title lines and the text viewer's place.
    void ShowCurrentTip();
    void UpdatePageIndicator();
    void ReloadEffects();
    void ShowTitle();
    void LoadPageText();
    void StepDots(uint32_t now);
    void AnimateIcons(uint32_t now);
    // The shown icons, then the shown dots, as DrawEffects draws them.
    std::vector<TipEffectMark> VisibleMarks() const;
    void OnResultChosen(int32_t tipNumber);
    void OnShowTipCommand();
    void OnNextPage();
    void OnPreviousPage();
    void OnStartupOption(int32_t state);
    void Search();
    void DrawLeftPanel();
    void DrawTipPicture();
    void DrawEffects();
};

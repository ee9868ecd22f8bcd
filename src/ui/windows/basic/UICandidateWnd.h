#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

// The input method's candidate list (window id 51): the page of at most 9
// candidates around the selection, numbered 1 to 9. Japanese shows them in a
// column with the page number; Korean and Chinese in one row between two
// page arrows. The main window procedure hands it each page with message 65.
class UICandidateWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 51;
    // a1: the candidate page (const CandidatePage*).
    static constexpr int32_t kMsgCandidates = 65;
    static constexpr int32_t kPageSize = 9;
    // The size the window is made at for the row layouts.
    static constexpr int32_t kRowWidth = 292;
    static constexpr int32_t kRowHeight = 34;

    // Language kinds of the layouts.
    static constexpr int32_t kKorean = 0;
    static constexpr int32_t kJapanese = 2;
    static constexpr int32_t kSimplifiedChinese = 3;
    static constexpr int32_t kTraditionalChinese = 4;

    // Colours of the page arrows (GDI) and of the selected Chinese candidate.
    static constexpr uint32_t kArrowActive = 0xFF9F70;
    static constexpr uint32_t kArrowInactive = 0xD2D2D2;
    static constexpr uint32_t kSelectedColour = 0x0000FF;

    UICandidateWnd();
    ~UICandidateWnd() override;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // True when the configured language lists candidates in a column.
    static bool IsColumnLayout();
    // "%d %s": the candidate's number on the page (from 1) and its text.
    std::string Label(int32_t index) const;

    std::array<std::string, kPageSize> m_candidates;
    int32_t m_selection = 0;
    int32_t m_page = 0;
    int32_t m_lastPage = 0;
    int32_t m_count = 0;

private:
    int32_t LabelWidth(int32_t index);
    void FitToCandidates();
    void DrawRow(uint32_t selectedColour);
    void DrawColumn();
    void DrawArrows();
};

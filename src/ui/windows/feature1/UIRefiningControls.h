#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"

// The refine button of the refining window: its caption and, while enabled,
// the cost of the chosen material.
class UIRefining_BtnRefining : public UIBitmapButton {
public:
    void OnDraw() override;
    // Deactivating releases the mouse capture first.
    void SetActive(bool active) override;

    int32_t m_cost = 0;
};

// The return button: a success or a failure look.
class UIRefining_BtnReturn : public UIBitmapButton {
public:
    void OnDraw() override;
    // Loads the faces of the success flag, sizes the button to them and redraws.
    void UpdateBitmaps();

    bool m_success = true;
};

// The again button: caption, and while enabled the rate and cost of the
// next attempt.
class UIRefining_BtnAgain : public UIBitmapButton {
public:
    void OnDraw() override;
    void SetActive(bool active) override;
    void UpdateBitmaps();

    int32_t m_cost = 0;
    bool m_success = false;
    uint8_t m_rate = 0;
};

// The one-line notice under the refining picture: a steady hint, and timed
// warnings that fall back to it.
class UIRefining_Notice : public UIStaticText {
public:
    void OnProcess() override;
    void OnDraw() override;
    // durationMs 0 makes the text the steady one.
    void SetNotice(const std::string& text, uint32_t durationMs, bool highlight);

    std::string m_steadyText;
    bool m_steadyHighlight = false;
    uint32_t m_revertTime = 0;
    bool m_hideOnRevert = false;
    bool m_highlight = false;
};

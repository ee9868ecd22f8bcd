#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBasicButton;
class UIBitmapButton;
class UICheckBox;
class UIStaticText;
class UITextViewer;
struct PARTY_JOIN_REQUEST;

// The window in which a party leader answers one application to join the
// party (window 326): the applicant's job icon, level and name, accept and
// refuse buttons and a check box that blocks the applicant's account for
// the rest of the run. Closing it refuses. After each answer
// UIRequestJoinPartyMgr shows the next waiting request or closes it.
class UIRequestJoinPartyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 326;
    static constexpr int32_t kWidth = 220;
    static constexpr int32_t kHeight = 160;
    static constexpr int32_t kAcceptId = 526;
    static constexpr int32_t kRefuseId = 527;
    static constexpr int32_t kBlockId = 198;
    // The game mode's message that sends the answer (packet 0x0AF8).
    static constexpr int32_t kModeMsgAnswer = 264;

    UIRequestJoinPartyWnd();
    ~UIRequestJoinPartyWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    uint32_t GetShownCharacterId() const { return m_characterId; }
    uint32_t GetShownAccountId() const { return m_accountId; }
    UITextViewer* GetRequestViewer() const { return m_requestViewer; }
    UIStaticText* GetLevelText() const { return m_levelText; }
    UIBitmapButton* GetJobIcon() const { return m_jobIcon; }
    UICheckBox* GetBlockBox() const { return m_blockBox; }

private:
    void ShowRequest(const PARTY_JOIN_REQUEST& request);
    // Sends the answer for the shown request, then shows the next one.
    void Answer(bool accept);

    UITextViewer* m_requestViewer = nullptr;
    UITextViewer* m_notesViewer = nullptr;
    UICheckBox* m_blockBox = nullptr;
    UIBitmapButton* m_jobIcon = nullptr;
    UIStaticText* m_levelText = nullptr;
    uint32_t m_characterId = 0;
    uint32_t m_accountId = 0;
    uint16_t m_job = 0;
    uint16_t m_level = 0;
};

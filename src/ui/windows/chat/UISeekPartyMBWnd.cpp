/*
 * Builds the form for registering a party booking and turns its fields into one request to the map
 * server. OnCreate lays out the controls and makes the job check boxes of all categories up front;
 * choosing a category only changes which boxes are visible, so checks made in several categories
 * add up. Combo choices come in through SendMsg and are kept as row numbers, which Register later
 * packs into a map code. OK runs Register, which tests the jobs first and the level second, and
 * stops with a message box at the first failure. Register itself does not close the form.
 */
#include "ui/windows/chat/UISeekPartyMBWnd.h"

#include <cstdlib>
#include <string>

#include "app/CClientState.h"
#include "data/CSeekPartyData.h"
#include "platform/ByteStream.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr uint16_t kFormRegisterRequest = 0x0802;
constexpr int32_t kFormMsgTitle = 1688;
constexpr int32_t kFormMsgDefaultLevel = 1949;
constexpr int32_t kFormMsgNoJob = 1768;
constexpr int32_t kFormMsgTooManyJobs = 1769;
constexpr int32_t kFormOwnBookingWnd = 164;
constexpr int32_t kFormJobListWnd = 170;
constexpr int32_t kFormMinimisedHeight = 17;
constexpr int32_t kFormLevelDigits = 5;
// Added to a region combo row to get the index FillMapCombo takes, so row 0 gives 2. LoadRegions
// is given the same number, and the two must agree or the map list will not fit the chosen region.
constexpr int32_t kFormFirstRegion = 2;
constexpr int32_t kFormBoxesPerColumn = 8;
constexpr uint32_t kFormPanelBack = 0xF0F0F0;

}  // namespace

UISeekPartyMBWnd::UISeekPartyMBWnd() = default;
UISeekPartyMBWnd::~UISeekPartyMBWnd() = default;

void UISeekPartyMBWnd::OnCreate(int32_t w, int32_t h) {
    party_booking::MakeCaption(*this, 16, 2, w - 32, 15, MsgStr(kFormMsgTitle), false);
    MakeCloseButton("", 0);
    MakeMiniButton("", 0);
    party_booking::MakeCaption(*this, 10, 23, w - 10, 30, "LEVEL", true);
    party_booking::MakeCaption(*this, 10, 45, w - 10, 30, "MAP", true);
    party_booking::MakeCaption(*this, 10, 70, w - 10, 30, "JOB", true);
    party_booking::MakeNamedButton(*this, "btn_ok", kOkId, w - 93, h - 24);
    party_booking::MakeNamedButton(*this, "btn_cancel", kCancelId, w - 46, h - 24);
    MakeJobCheckBoxes();
    m_levelField = new UIEditCtrl();
    m_levelField->Create(40, 16);
    m_levelField->Move(50, 20);
    m_levelField->m_maxLength = kFormLevelDigits;
    m_levelField->SetBackColor(232, 232, 232);
    m_levelField->SetBorderColor(100, 100, 100);
    m_levelField->m_fillOnly = 0;
    m_levelField->SetText(MsgStr(kFormMsgDefaultLevel));
    AddChild(m_levelField);
    m_categoryCombo = party_booking::MakeCombo(*this, 50, 68, 150);
    m_regionCombo = party_booking::MakeCombo(*this, 50, 43, 100);
    m_mapCombo = party_booking::MakeCombo(*this, 155, 43, 190);
    // The fill steps dereference the combos, and filling the regions also fills the map combo, so
    // all three must exist by now.
    FillRegionCombos();
    FillJobCategoryCombo();
}

// Makes one box per job code, counting up from the category's first code, in two columns of eight.
// Box 9 of a category, for example, goes to x 180 and y 99 + 25 * 1 = 124. Box n of each category
// has the same position, so at most one category may be visible at a time.
void UISeekPartyMBWnd::MakeJobCheckBoxes() {
    for (size_t c = 0; c < party_booking::kJobCategories.size(); ++c) {
        const party_booking::JobCategory& category = party_booking::kJobCategories[c];
        for (int16_t i = 0; i < category.count; ++i) {
            const int16_t code = static_cast<int16_t>(category.firstCode + i);
            auto* box = new UICheckBox();
            box->Create(110, 12);
            const int32_t x = i < kFormBoxesPerColumn ? 54 : 180;
            const int32_t y = 99 + 25 * (i < kFormBoxesPerColumn ? i : i - kFormBoxesPerColumn);
            box->Move(x, y);
            box->SetBitmapsAndLabel("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                                    CSeekPartyData::JobName(code).c_str());
            box->SetCheckSilent(0);
            // Hidden and disabled at first; ShowJobCategory always changes both together.
            box->SetHidden(true);
            box->m_disabled = 1;
            AddChild(box);
            m_jobBoxes[c][code] = box;
        }
    }
    ShowJobCategory(0);
}

// The first call finds m_shownCategory at -1 and skips the hiding, since the boxes are made
// hidden. Later calls hide all categories before showing one. Check states are not touched, so
// Register still counts boxes that are out of sight.
void UISeekPartyMBWnd::ShowJobCategory(int32_t index) {
    if (index == m_shownCategory || index < 0 || static_cast<size_t>(index) >= m_jobBoxes.size()) return;
    if (m_shownCategory != -1) {
        for (const auto& category : m_jobBoxes) {
            for (const auto& [code, box] : category) {
                box->SetHidden(true);
                box->m_disabled = 1;
            }
        }
    }
    for (const auto& [code, box] : m_jobBoxes[static_cast<size_t>(index)]) {
        box->m_disabled = 0;
        box->SetHidden(false);
    }
    m_shownCategory = index;
    Invalidate();
}

UICheckBox* UISeekPartyMBWnd::GetJobBox(int16_t code) const {
    for (const auto& category : m_jobBoxes) {
        const auto found = category.find(code);
        if (found != category.end()) return found->second;
    }
    return nullptr;
}

void UISeekPartyMBWnd::FillRegionCombos() {
    party_booking::LoadRegions(*m_regionCombo, kFormFirstRegion, m_regionMaps);
    m_regionCombo->SelectItem(0);
    // SelectItem is followed by an explicit choice message, so that the first map list is filled
    // and the stored rows are reset by the same code that serves a user's choice.
    SendMsg(m_regionCombo, UIComboBoxDefWnd::kMsgChoice, 0);
}

void UISeekPartyMBWnd::FillJobCategoryCombo() {
    for (const party_booking::JobCategory& category : party_booking::kJobCategories)
        m_categoryCombo->AddItem(MsgStr(category.nameMessage), 0);
    // No choice message is needed here: MakeJobCheckBoxes has already shown category 0.
    m_categoryCombo->SelectItem(0);
}

void UISeekPartyMBWnd::ChooseFromCombo(UIWindow* sender, int32_t row) {
    if (sender == m_regionCombo) {
        party_booking::FillMapCombo(*m_mapCombo, m_regionMaps, row + kFormFirstRegion);
        m_regionSelection = static_cast<int16_t>(row);
        // The old map row belonged to the previous region's list, so a new region starts again at
        // its first map.
        m_mapSelection = 0;
    } else if (sender == m_mapCombo) {
        m_mapSelection = static_cast<int16_t>(row);
    } else if (sender == m_categoryCombo) {
        ShowJobCategory(row);
    }
}

void UISeekPartyMBWnd::Register() {
    // Clears the jobs of an earlier press. Slots still at -1 when the packet is built are sent as
    // 0xFFFF.
    m_jobs.fill(-1);
    size_t count = 0;
    for (const auto& category : m_jobBoxes) {
        for (const auto& [code, box] : category) {
            if (box->m_state != 1) continue;
            if (count < m_jobs.size()) m_jobs[count] = code;
            // Counts on past the last slot so that the message can give the real total: with eight
            // boxes checked, six codes are stored and the box reports 8.
            ++count;
        }
    }
    if (count == 0) return party_booking::ShowBox(MsgStr(kFormMsgNoJob));
    if (count > m_jobs.size()) {
        std::string text;
        // When the message cannot be formatted, its raw text is shown instead.
        if (!CheckedFormat(text, MsgStr(kFormMsgTooManyJobs), {static_cast<int32_t>(count)}).IsOk())
            text = MsgStr(kFormMsgTooManyJobs);
        return party_booking::ShowBox(text.c_str());
    }
    const char* levelText = m_levelField->GetText();
    if (!party_booking::IsAllDigits(levelText))
        return party_booking::ShowBox(MsgStr(party_booking::kMsgLevelNotDigits));
    m_level = static_cast<int16_t>(std::atoi(levelText));
    CSeekPartyData& bookings = GetClientState().m_seekPartyData;
    // Stored in the client state because the own booking window builds its caption from there.
    bookings.m_ownLevel = m_level;
    // A level below 1 gets the same box as one above the cap.
    if (m_level < 1 || m_level > CSeekPartyData::LevelCap()) return party_booking::ShowLevelAboveCapBox();
    // High byte: region row plus one; low byte: map row. Region row 2 with map row 5 gives 3 * 256
    // + 5 = 773.
    m_mapCode = static_cast<uint16_t>((m_regionSelection + 1) * 256 + m_mapSelection);
    // With the own booking window open, OK only closes that window and sends nothing; the request
    // goes out when OK is pressed while it is closed.
    if (g_windowMgr.IsWindowOpen(kFormOwnBookingWnd)) {
        g_windowMgr.DeleteWindow(kFormOwnBookingWnd);
        return;
    }
    platform::ByteWriter packet;
    packet.U16(kFormRegisterRequest);
    packet.U16(static_cast<uint16_t>(m_level));
    packet.U16(m_mapCode);
    for (const int16_t job : m_jobs) packet.U16(static_cast<uint16_t>(job));
    party_booking::SendRequest(packet.Bytes());
}

void UISeekPartyMBWnd::OnDraw() {
    DrawTitleBar(true, "", 0);
    // A minimised window is just the title bar, so the panel and button bar are left out.
    if (m_minimised) return;
    FillBox(0, 17, m_width, m_height - 38, GetColorChipGdi(2, 2));
    ClearRect(0, 50, 95, 310, 293);
    // Drawn one pixel inside the rectangle above, which leaves a thin border of colour 0 around
    // the job boxes.
    ClearRect(kFormPanelBack, 51, 96, 309, 292);
    DrawButtonBar(2, m_width, 1);
}

intptr_t UISeekPartyMBWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kWndMsgCommand) {
        switch (a1) {
            case kOkId:
                Register();
                return 0;
            case kCancelId:
            case kCloseButtonId:
                g_windowMgr.DeleteWindow(kWindowId);
                // The job list window goes along with the form.
                g_windowMgr.DeleteWindow(kFormJobListWnd);
                return 0;
            case kMiniButtonId:
                ToggleMinimised(kFormMinimisedHeight);
                Invalidate();
                return 0;
            default:
                break;
        }
    } else if (message == kMsgPlacement) {
        UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
        return 0;
    } else if (message == UIComboBoxDefWnd::kMsgChoice) {
        ChooseFromCombo(sender, static_cast<int32_t>(a1));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

/*
 * Keeps a copy of one recruiting entry with the texts made from it and paints them as a row.
 * SetInfo and Clear set m_hasData and m_disabled to opposite values: the first decides whether
 * anything is drawn, the second whether clicks are handled. The role icons and the whisper read
 * the stored entry; the level, name and memo columns use the texts prepared by SetInfo.
 */
#include "ui/windows/feature2/UIPartyInfoWnd.h"

#include "ui/UIResBitmap.h"
#include "ui/windows/feature2/PartyBoardCommon.h"

namespace {

constexpr uint32_t kPartyRowTransparent = 0xFFFF00FF;
constexpr uint32_t kPartyRowTextColour = 0x000000;
constexpr int32_t kPartyRowFontHeight = 12;
constexpr int32_t kPartyRowTextY = 5;
constexpr int32_t kPartyRowLevelX = 11;
constexpr int32_t kPartyRowKindX = 64;
constexpr int32_t kPartyRowFirstRoleX = 109;
constexpr int32_t kPartyRowRoleStep = 18;
constexpr int32_t kPartyRowRoleY = 3;
constexpr int32_t kPartyRowNameX = 192;
constexpr int32_t kPartyRowMemoX = 315;

}  // namespace

UIPartyInfoWnd::UIPartyInfoWnd() = default;
UIPartyInfoWnd::~UIPartyInfoWnd() = default;

void UIPartyInfoWnd::SetInfo(const CAdvenPartyInfo& entry) {
    m_disabled = false;
    m_hasData = true;
    m_memoText = entry.Memo;
    // The cut leaves two four-digit levels whole, since "1000~2000" is exactly 9 bytes; a longer
    // text loses its end.
    m_levelText =
        (std::to_string(entry.MinLV) + "~" + std::to_string(entry.MaxLV)).substr(0, kMaxLevelTextBytes);
    m_kind = entry.Type;
    m_charNameText = entry.CharName;
    m_info = entry;
}

void UIPartyInfoWnd::Clear() {
    // m_info keeps the previous entry, so GetInfo describes the row only while HasData is true.
    m_hasData = false;
    m_memoText.clear();
    m_levelText.clear();
    m_charNameText.clear();
    m_kind = 0;
    m_disabled = true;
    Invalidate();
}

void UIPartyInfoWnd::OnDraw() {
    ClearDC(kPartyRowTransparent);
    if (!m_hasData) return;
    DrawBitmap(0, 0, CurrentFace(), true);
    DrawTextAt(kPartyRowLevelX, kPartyRowTextY, m_levelText.c_str(), 0, 0, kPartyRowFontHeight,
               kPartyRowTextColour, 0, 0);
    DrawTextAt(kPartyRowKindX, kPartyRowTextY, party_board::GetPartyKindName(m_kind), 0, 0,
               kPartyRowFontHeight, kPartyRowTextColour, 0, 0);
    for (int32_t role = 0; role < party_board::kRoleCount; ++role) {
        const party_board::RoleLook& look = party_board::kRoleLooks[role];
        const std::string image =
            party_board::AgencyImage(party_board::RoleWanted(m_info, role) ? look.onImage : look.offImage);
        DrawBitmap(kPartyRowFirstRoleX + role * kPartyRowRoleStep, kPartyRowRoleY,
                   LoadUIBitmap(image.c_str()), true);
    }
    // Shortened for drawing only. The column starts at 192, so a width of 119 ends it at 311,
    // before the memo at 315.
    const std::string name = EllipsizeString(m_charNameText.c_str(), kNameWidth);
    DrawTextAt(kPartyRowNameX, kPartyRowTextY, name.c_str(), 0, 0, kPartyRowFontHeight, kPartyRowTextColour,
               0, 0);
    DrawTextAt(kPartyRowMemoX, kPartyRowTextY, m_memoText.c_str(), 0, 0, kPartyRowFontHeight,
               kPartyRowTextColour, 0, 0);
}

void UIPartyInfoWnd::OnLBtnUp(int32_t x, int32_t y) {
    // Returning before the base class keeps an empty row from acting as a pressed button.
    if (m_disabled) return;
    UIBitmapButton::OnLBtnUp(x, y);
}

void UIPartyInfoWnd::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (m_disabled) return;
    party_board::WhisperToOwner(m_info);
}

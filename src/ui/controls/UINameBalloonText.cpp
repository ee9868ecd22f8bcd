/*
 * Builds and draws the name tags of actors. ComposeName or SetSingleName fills m_lines and sizes
 * the window to the text alone; SetEmblemName then widens a horizontal tag from the m_textWidth
 * they left, so it has to be called after them. OnDraw paints the emblem or icon first and the
 * lines to its right. The text settings are read anew from the client info for measuring and for
 * drawing. The vertical variant stands each line up as a column and swaps the roles of width and
 * height.
 */
#include "ui/controls/UINameBalloonText.h"

#include <algorithm>
#include <vector>

#include "actor/CActorNameCard.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "resource/CBitmapRes.h"
#include "resource/CEmblemRes.h"
#include "resource/CGifRes.h"
#include "resource/CResourceCache.h"
#include "ui/CSkinMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

constexpr uint32_t kColorKey = 0xFFFF00FF;
constexpr int32_t kMinTextWidth = 32;
constexpr int32_t kTextMargin = 8;
constexpr int32_t kEmblemSize = 24;
constexpr int32_t kEmblemAdvance = 28;
constexpr const char* kBossIcon = "유저인터페이스\\montype_boss.bmp";
constexpr const char* kMvpIcon = "유저인터페이스\\montype_mvp.bmp";
constexpr const char* kEmblemFrame = "유저인터페이스\\emblem_frame.bmp";

// The service whose name tags use the double corner brackets.
constexpr int32_t kBracketService = 0;

// The name tags' text settings, as the client-info start-up chose them by
// service type and the login mode or a chat command changed them since.
struct NameTagSettings {
    int32_t nameFontHeight = 12;
    int32_t nameFontBold = 0;
    int32_t stackedNameLayout = 0;
};

NameTagSettings Settings() {
    const ClientInfo& info = GetClientInfo();
    // The first flag turns on bold text, the second the stacked layout.
    return {info.nameTextHeight, info.nameBalloonFirst ? 1 : 0, info.nameBalloonSecond ? 1 : 0};
}

// `text`, filtered when it holds an unwanted word.
std::string ShownPart(const std::string& text) { return CMannerFilter::GetInstance().MaskedText(text); }

// Null for kinds other than boss and MVP, which then show no icon.
const CBitmapRes* MonsterIcon(uint8_t monsterKind) {
    if (monsterKind == UINameBalloonText::kMonsterBoss) return LoadUIBitmap(kBossIcon);
    if (monsterKind == UINameBalloonText::kMonsterMvp) return LoadUIBitmap(kMvpIcon);
    return nullptr;
}

bool IsPictureName(const std::string& name) {
    // Matches the ending anywhere in the name and in lower case only: "a.BMP" does not count as a
    // picture.
    return name.find(".bmp") != std::string::npos || name.find(".gif") != std::string::npos;
}

// The emblem's resource as the cache holds it; null when it is missing.
CRes* FindEmblemRes(const std::string& name) {
    CResourceCache& cache = CResourceCache::GetInstance();
    if (!cache.IsExistStr(name)) return nullptr;
    // A picture is fetched by its resolved UI path, any other name as it stands.
    if (IsPictureName(name)) return cache.GetResStr(ResolveUIResPath(name));
    return cache.GetResStr(name);
}

}  // namespace

UINameBalloonText::UINameBalloonText() {
    m_textColor = 0xFFFFFF;
    m_shadowColor = 0;
}

bool UINameBalloonText::IsEnabled() { return false; }

bool UINameBalloonText::HasEmblem() const {
    return !m_emblemName.empty() && CResourceCache::GetInstance().IsExistStr(m_emblemName);
}

const CBitmapRes* UINameBalloonText::LoadEmblemImage() const {
    if (IsPictureName(m_emblemName)) return LoadUIBitmap(m_emblemName.c_str());
    // The cast gives null for a resource of another type as well. The picture returned below
    // belongs to the emblem resource and is not the caller's to free.
    auto* emblem = dynamic_cast<CEmblemRes*>(CResourceCache::GetInstance().GetResStr(m_emblemName));
    return emblem != nullptr ? &emblem->GetPicture() : nullptr;
}

void UINameBalloonText::OnProcess() {
    if (m_emblemName.empty()) return;
    // Asks the resource again on each call, so a picture that changes later is drawn without
    // another SetEmblemName. A missing resource is null, fails both casts and causes no redraw.
    CRes* resource = FindEmblemRes(m_emblemName);
    bool arrived = false;
    if (auto* emblem = dynamic_cast<CEmblemRes*>(resource)) arrived = emblem->GetPicture().IsChanged();
    if (auto* gif = dynamic_cast<CGifRes*>(resource)) arrived = gif->IsChanged();
    if (arrived) Invalidate();
}

void UINameBalloonText::OnDraw() {
    ClearDC(kColorKey);
    int32_t x = 4;
    if (m_framed == 1) {
        if (const CBitmapRes* frame = LoadUIBitmap(kEmblemFrame)) {
            DrawBitmap(2, (m_height - frame->GetHeight()) / 2, frame, true);
            // The text starts 4 pixels past the frame: a frame 28 pixels wide would put it at 32,
            // where it also stands after an unframed emblem.
            x = frame->GetWidth() + 4;
        }
    }
    // An emblem takes precedence over the monster icon; the two are not drawn together.
    if (HasEmblem()) {
        if (const CBitmapRes* image = LoadEmblemImage())
            DrawBitmap(4, (m_height - kEmblemSize) / 2, image, true);
        // With a frame, x has already been moved past the picture, so only an unframed emblem
        // advances it.
        if (m_framed == 0) x += kEmblemAdvance;
    } else if (const CBitmapRes* icon = MonsterIcon(m_monsterKind)) {
        DrawBitmap(0, 0, icon, true);
        x += icon->GetWidth();
    }
    const NameTagSettings settings = Settings();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // At font height 12 the lines start at y 4, 18 and 32, the same spacing that ComposeName
        // reserves.
        const int32_t y = 4 + static_cast<int32_t>(i) * (settings.nameFontHeight + 2);
        DrawOutlinedText(x, y, m_lines[i].c_str(), 0, m_textColor, m_shadowColor, 0, settings.nameFontHeight,
                         settings.nameFontBold, 0);
    }
}

void UINameBalloonText::SetEmblemName(const char* name, uint8_t framed) {
    // Dropped before the checks below, so a name that has no resource leaves the tag without an
    // emblem and not with the old one.
    m_emblemName.clear();
    m_framed = framed;
    std::string chosen = name != nullptr ? name : "";
    // An empty name with a frame goes on, because the frame is drawn without an emblem too.
    if (chosen.empty() && framed == 0) return;
    CResourceCache& cache = CResourceCache::GetInstance();
    const size_t bmp = chosen.find(".bmp");
    if (bmp != std::string::npos) {
        const std::string gif = chosen.substr(0, bmp) + ".gif";
        // The twin is taken only when it exists; otherwise the ".bmp" name stays.
        if (cache.IsExistStr(gif)) chosen = gif;
    }
    if (!chosen.empty() && cache.IsExistStr(chosen)) {
        m_emblemName = chosen;
        if (framed == 0) {
            // For a text 60 pixels wide m_textWidth is 68 and the tag becomes 93 wide: the text
            // runs from 32 to 92 and leaves one pixel for its outline. The height only grows, so a
            // tag of several lines keeps its own.
            Resize(m_textWidth + 25, std::max(m_height, kEmblemSize));
            Invalidate();
        }
    }
    // The frame gets its room whether or not an emblem was found.
    if (framed == 1) Resize(m_textWidth + 29, std::max(m_height, 28));
    if (framed != 0) Invalidate();
}

void UINameBalloonText::ComposeName(const CActorNameCard& card, bool cutAtHash, uint8_t monsterKind) {
    const NameTagSettings settings = Settings();
    m_lines.clear();
    std::string name = card.name;
    // "Guard#2" becomes "Guard". Without a '#', find returns npos and substr keeps the whole name.
    if (cutAtHash) name = name.substr(0, name.find('#'));
    const std::string party = ShownPart(card.partyName);
    const std::string guild = ShownPart(card.guildName);
    const std::string position = ShownPart(card.positionName);
    const bool brackets = GetClientState().m_serviceType == kBracketService;

    if (!card.subTitle.empty()) m_lines.push_back(card.subTitle);
    // The stacked layout puts the position and the name on lines of their own and leaves out
    // title, party and guild.
    if (settings.stackedNameLayout != 0) {
        if (!position.empty()) m_lines.push_back(position);
        m_lines.push_back(name);
    } else {
        // With title "Hero", name "Rook" and party "Red" the line reads "[Hero] Rook (Red)" where
        // the corner brackets are not used.
        if (!card.titleName.empty()) name = "[" + card.titleName + "] " + name;
        if (party.empty()) {
            m_lines.push_back(name);
        } else {
            m_lines.push_back(brackets ? name + "『" + party + "』" : name + " (" + party + ")");
        }
        if (!guild.empty()) {
            m_lines.push_back(brackets ? guild + "『" + position + "』" : guild + " [" + position + "]");
        }
    }

    // The widest line sets the width, but never below the minimum, so a very short name still gets
    // a tag of 32 pixels.
    m_textWidth = kMinTextWidth;
    for (const std::string& line : m_lines) {
        const int32_t width =
            GetTextWidth(line.c_str(), 0, 0, settings.nameFontHeight, settings.nameFontBold, 0) + kTextMargin;
        m_textWidth = std::max(m_textWidth, width);
    }
    // Kept for OnDraw, which picks the icon from it.
    m_monsterKind = monsterKind;

    // Two lines at font height 12 need 14 * 2 + 6 = 34 pixels.
    const int32_t height = (settings.nameFontHeight + 2) * static_cast<int32_t>(m_lines.size()) + 6;
    // Room for an icon is added only when the card's group is 0; otherwise the tag is sized to the
    // text alone.
    if (monsterKind != 0 && card.groupId == 0) {
        if (const CBitmapRes* icon = MonsterIcon(monsterKind)) {
            Resize(icon->GetWidth() + m_textWidth, std::max(height, icon->GetHeight()));
        }
    } else {
        Resize(m_textWidth, height);
    }
    Invalidate();
}

bool UINameBalloonText::SetSingleName(const char* name) {
    // Null keeps the old lines and gives the same answer as a changed name, so false alone does
    // not mean that the tag was rebuilt.
    if (name == nullptr) return false;
    if (!m_lines.empty() && m_lines.front() == name) return true;
    const NameTagSettings settings = Settings();
    m_lines.assign(1, name);
    m_textWidth =
        std::max(kMinTextWidth,
                 GetTextWidth(name, 0, 0, settings.nameFontHeight, settings.nameFontBold, 0) + kTextMargin);
    // Matches what ComposeName gives one line: at font height 12 both come to 20.
    Resize(m_textWidth, settings.nameFontHeight + 8);
    Invalidate();
    return false;
}

// ---- UIVerticalNameBalloonText ----

void UIVerticalNameBalloonText::DrawColumnText(int32_t x, int32_t y, const std::string& text) {
    const NameTagSettings settings = Settings();
    const int32_t height = settings.nameFontHeight;
    // The outline is the text drawn four times in the shadow colour, one pixel to each side. The
    // pass in the text colour has to follow, or the shadows would cover it.
    static constexpr int32_t kOutline[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& offset : kOutline) {
        DrawVerticalText(x + offset[0], y + offset[1], text.c_str(), 0, 0, height, m_shadowColor);
    }
    DrawVerticalText(x, y, text.c_str(), 0, 0, height, m_textColor);
}

void UIVerticalNameBalloonText::OnDraw() {
    ClearDC(kColorKey);
    int32_t top = 4;
    if (HasEmblem()) {
        if (const CBitmapRes* image = LoadEmblemImage())
            DrawBitmap((m_width - kEmblemSize) / 2, 0, image, true);
        // The columns begin below the 24-pixel emblem with a gap of 4, even when its picture could
        // not be loaded.
        top = kEmblemAdvance;
    }
    const int32_t step = Settings().nameFontHeight + 2;
    for (size_t i = 0; i < m_lines.size(); ++i)
        DrawColumnText(4 + static_cast<int32_t>(i) * step, top, m_lines[i]);
}

bool UIVerticalNameBalloonText::SetSingleName(const char* name) {
    if (name == nullptr) return false;
    if (!m_lines.empty() && m_lines.front() == name) return true;
    const NameTagSettings settings = Settings();
    m_lines.assign(1, name);
    const int32_t length =
        GetVerticalTextHeight(name, 0, 0, settings.nameFontHeight, settings.nameFontBold) + kTextMargin;
    m_textLength = std::max(kMinTextWidth, length);
    // One column wide and as tall as the text is long, the reverse of the horizontal tag.
    Resize(settings.nameFontHeight + 8, m_textLength);
    Invalidate();
    return false;
}

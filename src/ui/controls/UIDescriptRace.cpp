/*
 * Shows one race of a two-race choice as a bitmap button with name, description and animated
 * figure drawn over it. The race number indexes several two-entry tables, so SendMsg and OnDraw
 * test its range before any lookup. A press changes nothing here: it is reported to window 278,
 * and the selection and face change when message 13 comes back in. The preview advances inside
 * OnDraw, so it moves only as often as the control is redrawn.
 */
#include "ui/controls/UIDescriptRace.h"

#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "app/CClientState.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/TextLineBreaking.h"

namespace {

constexpr int32_t kMakeCharWnd = 278;
constexpr int32_t kRaceButtonId = 189;
// Indexed by race first, then by 0 for deselected and 1 for selected.
constexpr const char* kFaces[2][2] = {
    {"유저인터페이스\\make_character_ver2\\img_human_off.bmp",
     "유저인터페이스\\make_character_ver2\\img_human_on.bmp"},
    {"유저인터페이스\\make_character_ver2\\img_doram_off.bmp",
     "유저인터페이스\\make_character_ver2\\img_doram_on.bmp"},
};
constexpr int32_t kNameMsg[2] = {3016, 3018};
constexpr int32_t kDescriptionMsg[2] = {3020, 3021};
constexpr int32_t kNoviceJob[2] = {0, 4218};
constexpr uint32_t kNameShadowColour = 0x99634C;
constexpr int32_t kPreviewX = 60;
constexpr int32_t kPreviewY = 140;
constexpr int32_t kActionSelected = 9;
constexpr int32_t kActionIdle = 1;
constexpr int32_t kHeadStyle = 1;
constexpr int32_t kBodyLayer = 0;
constexpr int32_t kHeadLayer = 1;

// Gives null for an empty name and, through the dynamic_cast, for a resource of another type. The
// pointer belongs to the cache and must not be freed by the caller.
template <typename T>
const T* CachedRes(const std::string& name) {
    if (name.empty()) return nullptr;
    return dynamic_cast<const T*>(CResourceCache::GetInstance().GetRes(name.c_str()));
}

// The first attach point of `head` whose kind `body` has too, as the offset
// that moves the head's point onto the body's.
bool AttachOffset(const CMotion& body, const CMotion& head, int32_t& dx, int32_t& dy) {
    // With a body point at (2, -50) and a head point of the same kind at (1, -3), the result is dx
    // 1 and dy -47. Without a common kind dx and dy stay untouched, so the caller must set them
    // beforehand.
    for (const CAttachPoint& headPoint : head.attachPoints) {
        for (const CAttachPoint& bodyPoint : body.attachPoints) {
            if (bodyPoint.attr != headPoint.attr) continue;
            dx = bodyPoint.x - headPoint.x;
            dy = bodyPoint.y - headPoint.y;
            return true;
        }
    }
    return false;
}

}  // namespace

UIDescriptRace::UIDescriptRace(int32_t race)
    : m_race(race), m_selected(race == kRaceHuman), m_previewTime(platform::GetClock().TimeGetTime()) {}

UIDescriptRace::~UIDescriptRace() = default;

// Only the doram race is gated. A number outside the table also answers true here, which is why
// callers test the range separately.
bool UIDescriptRace::IsRaceOffered() const {
    return m_race != kRaceDoram || GetClientState().m_bDoramMakeable != 0;
}

void UIDescriptRace::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // Goes through the message handler so that the initial face is loaded by the same code, and
    // under the same tests, as a later selection.
    SendMsg(this, kMsgSetSelected, m_selected ? 1 : 0);
}

intptr_t UIDescriptRace::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                 intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message != kMsgSetSelected || !IsRaceOffered() || m_race < kRaceHuman || m_race > kRaceDoram)
        return 0;
    m_selected = a1 != 0;
    SetBitmapName(kFaces[m_race][m_selected ? 1 : 0], kStateNormal);
    return 0;
}

void UIDescriptRace::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    // Both races send the same button id, so the sender is what tells them apart. Without the
    // window the press is dropped.
    if (UIWindow* makeChar = g_windowMgr.GetWindow(kMakeCharWnd))
        makeChar->SendMsg(this, kWndMsgCommand, kRaceButtonId, 0, 0, 0);
}

void UIDescriptRace::DrawTexts() {
    const char* name = MsgStr(kNameMsg[m_race]);
    // The shadow goes first, one pixel right and down, so that the white name covers it.
    DrawTextAt(50, 23, name, 0, 0, 12, kNameShadowColour, 1, 0);
    DrawTextAt(49, 22, name, 0, 0, 12, 0xFFFFFF, 1, 0);
    std::vector<std::string> lines;
    WrapTextToLines(MsgStr(kDescriptionMsg[m_race]), lines, 40);
    for (size_t i = 0; i < lines.size(); ++i)
        DrawTextAt(112, 22 + static_cast<int32_t>(i) * 20, lines[i].c_str(), 0, 0, 12, 0x000000, 0, 0);
}

void UIDescriptRace::DrawPreview() {
    CClientState& state = GetClientState();
    const int32_t job = kNoviceJob[m_race];
    const int32_t sex = state.m_sex;
    // Both head lookups get the address of this style and the offset lookup comes after them, so
    // it uses whatever value they leave.
    int32_t headStyle = kHeadStyle;
    std::string name;
    const auto* bodyAct = CachedRes<CActRes>(state.GetBodyActName(name, job, sex, 0, 0));
    name.clear();
    const auto* bodySpr = CachedRes<CSprRes>(state.GetBodySprName(name, job, sex, 0, 0));
    name.clear();
    const auto* headAct = CachedRes<CActRes>(state.GetHeadActName(name, job, sex, &headStyle));
    name.clear();
    const auto* headSpr = CachedRes<CSprRes>(state.GetHeadSprName(name, job, sex, &headStyle));
    name.clear();
    const auto* imf = CachedRes<CImfRes>(state.GetImfName(name, job, sex, headStyle));
    if (bodyAct == nullptr) return;

    const int32_t action = m_selected ? kActionSelected : kActionIdle;
    if (!m_selected) {
        m_previewFrame = 0;
    } else if (platform::GetClock().TimeGetTime() - m_previewTime >= kPreviewFrameMs) {
        m_previewTime = platform::GetClock().TimeGetTime();
        ++m_previewFrame;
        if (m_previewFrame >= bodyAct->GetMotionCount(action)) m_previewFrame = 0;
    }
    CDCBitmap* surface = GetSurface();
    if (surface == nullptr) return;
    const CMotion& body = bodyAct->GetMotion(action, m_previewFrame);
    CImfRes::Offset bodyOffset;
    if (imf != nullptr) bodyOffset = imf->GetOffset(kBodyLayer, action, m_previewFrame);
    surface->DrawMotion(0, 0, m_width, m_height, bodySpr, &body, kPreviewX + bodyOffset.x,
                        kPreviewY + bodyOffset.y, 1.0f, nullptr);
    if (headAct == nullptr) return;
    // The head uses the body's action and frame number so that the two stay in step.
    const CMotion& head = headAct->GetMotion(action, m_previewFrame);
    CImfRes::Offset headOffset;
    if (imf != nullptr) headOffset = imf->GetOffset(kHeadLayer, action, m_previewFrame);
    int32_t attachX = 0;
    int32_t attachY = 0;
    // The result can be ignored because both offsets start at 0: without a common point the head
    // is placed by the preview position and its own offset.
    AttachOffset(body, head, attachX, attachY);
    surface->DrawMotion(0, 0, m_width, m_height, headSpr, &head, kPreviewX + headOffset.x + attachX,
                        kPreviewY + headOffset.y + attachY, 1.0f, nullptr);
}

void UIDescriptRace::OnDraw() {
    UIBitmapButton::OnDraw();
    if (m_race < kRaceHuman || m_race > kRaceDoram || !IsRaceOffered()) return;
    DrawTexts();
    DrawPreview();
}

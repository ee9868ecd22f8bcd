/*
 * Feeds an NPC's appear records and current pose into an owned character renderer and draws
 * through it. SendMsg first lets a base class handle the record, then ReadyRenderFor decides
 * whether the look is to be copied by FillRender. Render hands over action and frame, collects the
 * layers, registers the pick rectangle and queues the primitives; until a renderer has been made
 * it draws nothing.
 */
#include "actor/CCharacterNpc.h"

#include <vector>

#include "3dlib/CRenderer.h"
#include "actor/ActorRecords.h"
#include "actor/CCharacterRender.h"

namespace {

constexpr int32_t kMsgStandEntryUpdate = 3;
constexpr int32_t kMsgStandEntry = 4;
constexpr int32_t kMsgMoveEntry = 5;
constexpr int32_t kMsgMoveEntryFromSource = 6;
constexpr int32_t kMsgMoveEntryFromSourceEx = 122;
constexpr int32_t kMsgMoveEntryEx = 123;

}  // namespace

CCharacterNpc::~CCharacterNpc() { delete m_charRender; }

// The viewport size can be 0 by 0 because RenderLayers takes its bounds from g_renderer.
CCharacterRender* CCharacterNpc::MakeCharacterRender() { return new CCharacterRender(0, 0); }

void CCharacterNpc::SetBodyByJob(int32_t /*job*/) {}

intptr_t CCharacterNpc::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                                intptr_t value3, intptr_t value4) {
    switch (message) {
        case kMsgStandEntry:
        case kMsgStandEntryUpdate: {
            if (message == kMsgStandEntry) {
                CNpc::SendMsg(sender, message, value1, value2, value3, value4);
            } else {
                // The update skips CNpc's handler and goes straight to CGameActor's.
                CGameActor::SendMsg(sender, message, value1, value2, value3, value4);
            }
            // FillRender reads position, job, sex and m_entryValue from this object, so it must
            // run after the base handler has seen the record.
            if (value1 != 0 && ReadyRenderFor(message == kMsgStandEntry)) {
                FillRender(*reinterpret_cast<const STAND_ENTRY_INFO*>(value1));
            }
            return 0;
        }
        case kMsgMoveEntry:
        case kMsgMoveEntryFromSource:
        case kMsgMoveEntryFromSourceEx:
        case kMsgMoveEntryEx: {
            CGameActor::SendMsg(sender, message, value1, value2, value3, value4);
            const bool creates = message == kMsgMoveEntryFromSource || message == kMsgMoveEntryFromSourceEx;
            if (value1 != 0 && ReadyRenderFor(creates)) {
                FillRender(*reinterpret_cast<const MOVE_ENTRY_INFO*>(value1));
            }
            return 0;
        }
        default:
            return CNpc::SendMsg(sender, message, value1, value2, value3, value4);
    }
}

bool CCharacterNpc::ReadyRenderFor(bool createMessage) {
    if (!createMessage) return m_charRender != nullptr;
    // A second create message for the same NPC makes no new renderer and leaves the present look
    // alone; only update messages refresh it.
    if (m_charRender != nullptr) return false;
    m_charRender = MakeCharacterRender();
    return true;
}

// The stand and move records name the look fields alike.
template <typename Entry>
void CCharacterNpc::FillRender(const Entry& entry) {
    m_charRender->m_pos = m_pos;
    m_charRender->m_job = m_job;
    m_charRender->m_sex = m_sex;
    m_charRender->m_head = m_entryValue;
    m_charRender->m_bodyPalette = entry.bodyPalette;
    m_charRender->m_headPalette = entry.headPalette;
    m_charRender->m_headgearBottom = entry.headgearBottom;
    m_charRender->m_headgearTop = entry.headgearTop;
    m_charRender->m_headgearMid = entry.headgearMid;
    m_charRender->SetRobeItem(entry.robe);
    m_charRender->m_bodyStyle = entry.costume;
}

void CCharacterNpc::Render(const C3dMatrix& viewMatrix) {
    if (m_visible == 0 || m_shown == 0 || m_charRender == nullptr) return;
    // RenderLayers reads the pose from the renderer, not from the NPC, so it is copied before each
    // draw.
    m_charRender->m_action = m_curAction;
    m_charRender->m_motion = m_curFrame;
    std::vector<CharLayerRenderItem> items;
    bool anyLayerDrawn = false;
    m_charRender->RenderLayers(viewMatrix, items, m_pickable != 0, anyLayerDrawn);
    // Without a drawn layer there is no rectangle to pick, but the screen position is still kept
    // up to date.
    if (anyLayerDrawn) {
        RegisterPickRect(m_charRender->m_pickRect, m_charRender->m_screenX, m_charRender->m_screenY);
    } else {
        SetScreenPos(m_charRender->m_screenX, m_charRender->m_screenY);
    }
    if (g_renderer == nullptr) return;
    for (const CharLayerRenderItem& item : items) g_renderer->AddPrim(item.prim, item.flags);
}

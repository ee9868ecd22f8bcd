/*
 * The marker loops one action of the cursor sprite by elapsed time, while its hiding is counted in
 * OnProcess calls. Messages only set position, colour, visibility and countdown; OnProcess then
 * picks the frame and carries out a delayed hide.
 */
#include "actor/CMousePointer.h"

#include <algorithm>

#include "resource/C3dAttr.h"
#include "resource/CActRes.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

CMousePointer::CMousePointer() {
    m_screenLayer = 1;
    m_visible = 0;
    m_actionStartTime = GetObjectTime();
    SetSprRes("cursors.spr");
    SetActRes("cursors.act");
    SetAction(kMarkerAction, 2, 0);
}

bool CMousePointer::OnProcess() {
    m_curAction = m_baseAction;
    const float t =
        static_cast<float>(GetObjectTime() - m_actionStartTime) / kAnimationUnitMs / m_motionSpeed;
    // At least 1, since the count divides below and a missing resource or empty action would
    // otherwise give zero.
    const int32_t count = m_actRes != nullptr ? std::max(m_actRes->GetMotionCount(m_curAction), 1) : 1;
    m_curFrame = static_cast<int32_t>(t) % count;
    if (m_hideCountdown != 0) {
        // Hides on the last counted step: a countdown of 3 hides the marker in the third call.
        if (m_hideCountdown == 1) m_visible = 0;
        --m_hideCountdown;
    }
    return true;
}

intptr_t CMousePointer::SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t value2,
                                intptr_t /*value3*/, intptr_t /*value4*/) {
    switch (message) {
        case kMsgShowAt:
            ShowAt(reinterpret_cast<const float*>(value1), value2 != 0);
            break;
        case kMsgHide:
            if (value1 != 0) {
                m_hideCountdown = static_cast<int32_t>(value1);
            } else {
                m_visible = 0;
            }
            break;
        default:
            break;
    }
    return 0;
}

void CMousePointer::ShowAt(const float* point, bool red) {
    if (point == nullptr) return;
    m_pos.x = point[0];
    m_pos.z = point[1];
    const CWorld* world = LiveWorld();
    const C3dAttr* attr = world != nullptr ? world->GetAttr() : nullptr;
    // Without height data the marker keeps its previous height.
    if (attr != nullptr) m_pos.y = attr->GetHeight(m_pos.x, m_pos.z);
    m_visible = 1;
    // Cancels a pending hide, which would otherwise remove the newly placed marker.
    m_hideCountdown = 0;
    m_color = red ? kRedColor : kWhiteColor;
}

/*
 * Turns one frame's mouse and keyboard state into camera movement, a highlighted ground cell and
 * world clicks. ProcessWorldInput drives the frame: it moves the camera and limits it, picks the
 * cell under the mouse, then handles the left and right buttons. Screen positions become targets
 * in two ways, through the actor pick tree or by casting a ray against the terrain grid. A left
 * click is offered to the bot report first, then to picked items and actors, and last to the
 * ground. The view, the world and its grid may each be absent, and the steps that need them are
 * then skipped.
 */
#include <algorithm>
#include <cmath>

#include "3dlib/C3dGround15.h"
#include "3dlib/CActorPickNode.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CSceneQuadNode.h"
#include "3dlib/CSceneRayQuery.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "actor/CItem.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CSkillInfo.h"
#include "framework/CMouse.h"
#include "mode/CGameMode.h"
#include "mode/packets/LoginPacketFields.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "resource/C3dAttr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/UIMacroReporterWnd.h"

namespace {

// The own character's walk message.
constexpr int32_t kPlayerMsgSendWalk = CPlayer::kMsgSendWalk;
// The request that opens the dialog of an NPC: u32 NPC id @2, u8 1 @6.
constexpr uint16_t kNpcContactId = 0x0090;
constexpr size_t kNpcContactLength = 7;
// The wheel reports 120 per notch; each notch moves the camera this far.
constexpr float kWheelNotch = 120.0f;
constexpr float kZoomPerNotch = 10.0f;
// Degrees of longitude per pixel of mouse movement while the right button is held.
constexpr float kRotationPerPixel = 1.0f;
constexpr float kFullTurn = 360.0f;
// A shake request with this value is the short shake; values from the
// default length up last that many milliseconds.
constexpr int32_t kShortShakeValue = 1;
// The cursor mode of a skill that waits for its target.
constexpr int32_t kSkillTargetCursor = 2;
// The bot report's area highlight: translucent blue.
constexpr uint32_t kBotReportAreaColour = 0x660000FF;

const C3dAttr* GridOf(const CWorld* world) { return world != nullptr ? world->GetAttr() : nullptr; }

}  // namespace

// ---- Cell conversions ----

void CGameMode::CellToWorld(int32_t cellX, int32_t cellY, float& worldX, float& worldZ) const {
    // Eight sixteenths on each axis add half a cell to the grid's position: with a cell size of 5,
    // that is 2.5 units.
    CellSubToWorld(cellX, cellY, 8, 8, worldX, worldZ);
}

// The sub-positions count sixteenths of a cell. Without a grid both outputs are 0.
void CGameMode::CellSubToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& worldX,
                               float& worldZ) const {
    worldX = 0.0f;
    worldZ = 0.0f;
    const C3dAttr* attr = GridOf(m_world);
    if (attr == nullptr) return;
    const float sixteenth = static_cast<float>(attr->GetCellSize()) / 16.0f;
    attr->CellToWorld(cellX, cellY, worldX, worldZ);
    worldX += static_cast<float>(subX) * sixteenth;
    worldZ += static_cast<float>(subY) * sixteenth;
}

void CGameMode::WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY) const {
    int32_t subX = 0;
    int32_t subY = 0;
    WorldToCellSub(worldX, worldZ, cellX, cellY, subX, subY);
}

void CGameMode::WorldToCellSub(float worldX, float worldZ, int32_t& cellX, int32_t& cellY, int32_t& subX,
                               int32_t& subY) const {
    cellX = 0;
    cellY = 0;
    subX = 0;
    subY = 0;
    const C3dAttr* attr = GridOf(m_world);
    if (attr == nullptr) return;
    const float cellSize = static_cast<float>(attr->GetCellSize());
    // The split below divides by the cell size, so a size of zero or less leaves all four outputs
    // at 0.
    if (cellSize <= 0.0f) return;
    // World coordinates are centred on the grid, so half the grid size is added to get a cell
    // number. With 200 cells of size 5, coordinate 12 gives 100 + 2.4 = 102.4: cell 102,
    // sub-position 6 (0.4 * 16 = 6.4, cut).
    const auto split = [cellSize](float gridSize, float coordinate, int32_t& cell, int32_t& sub) {
        const float cells = gridSize / 2.0f + coordinate / cellSize;
        // Floor, not a cast, so that -0.5 lands in cell -1 instead of 0. The cell number is not
        // limited to the grid.
        const float whole = std::floor(cells);
        cell = static_cast<int32_t>(whole);
        // The clamp keeps the sub-position within 0 to 15 even if rounding brings the fraction up
        // to a whole 1.
        sub = std::clamp(static_cast<int32_t>((cells - whole) * 16.0f), 0, 15);
    };
    split(static_cast<float>(attr->GetGridWidth()), worldX, cellX, subX);
    split(static_cast<float>(attr->GetGridHeight()), worldZ, cellY, subY);
}

// ---- Camera ----

void CGameMode::StartCameraShake(int32_t v) {
    if (m_view == nullptr || !m_cameraShakeOn) return;
    // The view reads 0 as its default length and 1 as its short one.
    const int32_t duration = v == kShortShakeValue ? 1 : v >= CView::kDefaultShakeMs ? v : 0;
    m_view->StartShake(1, duration, kShakeSideways, kShakeDistance, kShakeLatitude);
}

void CGameMode::SetCameraShakeValues(float sideways, float distance, float latitude) {
    if (m_view != nullptr) m_view->SetShakeAmplitudes(sideways, distance, latitude);
}

float CGameMode::GetCameraRotation() const { return m_view != nullptr ? m_view->GetLongitude() : 0.0f; }

void CGameMode::ApplyCameraLimits() {
    if (m_view == nullptr) return;
    const CameraViewSettings& camera = GetClientState().m_camera;
    const float lowest = camera.minViewDistance;
    // std::clamp needs its lower bound not to exceed its upper one. If the settings give a maximum
    // below the minimum, the minimum serves as both.
    const float highest = std::max(lowest, camera.outdoorMaxViewDistance);
    m_view->SetDestDistance(std::clamp(m_view->GetDestDistance(), lowest, highest));
    m_view->SetDestLatitude(std::clamp(m_view->GetDestLatitude(), kMinCameraLatitude, kMaxCameraLatitude));
    // fmod keeps the sign of its input, so a negative rest gets a full turn added: 725 becomes 5,
    // and -30 becomes 330.
    float longitude = std::fmod(m_view->GetDestLongitude(), kFullTurn);
    if (longitude < 0.0f) longitude += kFullTurn;
    m_view->SetDestLongitude(longitude);
}

// ---- Picking ----

bool CGameMode::PickCell(float screenX, float screenY, int32_t& cellX, int32_t& cellY) const {
    // The outputs are written only when a cell is hit; on false they keep the caller's values.
    const C3dAttr* attr = GridOf(m_world);
    if (g_renderer == nullptr || m_view == nullptr || attr == nullptr) return false;
    C3dRay ray;
    g_renderer->GetPickRay(screenX, screenY, m_view->GetInverseViewMatrix(), m_view->GetEye(), ray);
    CSceneRayQuery query;
    query.Query(ray.origin, ray.direction, m_world->GetSceneRoot());
    float nearest = C3dAttr::kNoHeight;
    bool found = false;
    // The scene query only narrows the search to quad leaves. Each leaf's cells are then tested
    // one by one, both ends of the rectangle included, and the nearest hit over all leaves wins;
    // on a tie the first one found stays.
    for (const CSceneQuadNode* leaf : query.hits) {
        const TileRect& cells = leaf->cellRect;
        for (int32_t y = cells.y0; y <= cells.y1; ++y) {
            for (int32_t x = cells.x0; x <= cells.x1; ++x) {
                if (attr->GetCell(x, y) == nullptr) continue;
                const float distance = attr->RayHitCell(ray, x, y);
                // A hit behind the eye is no hit.
                if (distance < 0.0f || distance >= nearest) continue;
                nearest = distance;
                cellX = x;
                cellY = y;
                found = true;
            }
        }
    }
    return found;
}

void CGameMode::UpdateCellCursor() {
    int32_t cellX = 0;
    int32_t cellY = 0;
    if (!PickCell(static_cast<float>(g_mouse.GetXPos()), static_cast<float>(g_mouse.GetYPos()), cellX,
                  cellY)) {
        // The coordinates keep the last picked cell, so readers must check the hidden flag before
        // using them.
        CellCursor.hidden = 1;
        return;
    }
    CellCursor.x = cellX;
    CellCursor.y = cellY;
    CellCursor.hidden = 0;
}

// ---- Clicks ----

// A click on an item or a monster becomes an intent of the own character,
// which walks into reach first and asks for the pick-up or the attack once
// there (in its frame step).
void CGameMode::OnWorldClick(int32_t x, int32_t y) {
    if (m_world == nullptr) return;
    // While the bot report is picking, it takes the click, which then neither walks nor attacks.
    if (PickForBotReport(x, y)) return;
    CPlayer* player = m_world->GetPlayer();
    if (const PICK_ENTRY* picked = CActorPickNode::GetRoot().Pick(x, y)) {
        const auto id = static_cast<uint32_t>(picked->id);
        // Items are looked up before actors, and a click on one ends here even without an own
        // character. An id that matches neither falls through to the ground.
        if (m_world->GetItemByID(id) != nullptr) {
            if (player != nullptr) player->SendMsg(nullptr, CPlayer::kMsgPickUp, static_cast<intptr_t>(id), 0, 0, 0);
            return;
        }
        if (const CGameActor* actor = m_world->GetActor(id)) {
            // A waiting skill gets the actor first; contact or attack follows only if it declines.
            if (AimSkillAtActor(actor->m_id)) return;
            if (GetClientState().IsNpcJob(actor->m_job)) {
                // Contact goes straight to the server and needs no own character, unlike the
                // attack below.
                SendNpcContact(actor->m_id);
            } else if (player != nullptr) {
                player->SendMsg(nullptr, CPlayer::kMsgAttackActor, static_cast<intptr_t>(id), CPlayer::kAttackOnce,
                                0, 0);
            }
            return;
        }
    }
    int32_t cellX = 0;
    int32_t cellY = 0;
    if (player == nullptr || !PickCell(static_cast<float>(x), static_cast<float>(y), cellX, cellY)) return;
    if (AimSkillAtCell(cellX, cellY)) return;
    player->SendMsg(nullptr, kPlayerMsgSendWalk, cellX, cellY, 0, 0);
}

// Returns true when the click is used up, even if it hit nothing. The world must exist:
// OnWorldClick checks that before calling.
bool CGameMode::PickForBotReport(int32_t x, int32_t y) {
    auto* reporter = dynamic_cast<UIMacroReporterWnd*>(g_windowMgr.GetWindow(UIMacroReporterWnd::kWindowId));
    if (reporter == nullptr || !reporter->IsPicking()) return false;
    if (reporter->GetMode() == UIMacroReporterWnd::kSingleMode) {
        const PICK_ENTRY* picked = CActorPickNode::GetRoot().Pick(x, y);
        // A click that finds no actor passes null to the reporter.
        reporter->SetSuspectFromActor(picked != nullptr ? m_world->GetActor(static_cast<uint32_t>(picked->id)) : nullptr);
        return true;
    }
    int32_t cellX = 0;
    int32_t cellY = 0;
    if (PickCell(static_cast<float>(x), static_cast<float>(y), cellX, cellY))
        reporter->SendAreaReport(cellX, cellY, reporter->GetRadius());
    return true;
}

void CGameMode::DrawBotReportArea() {
    if (m_view == nullptr || m_world == nullptr || CellCursor.hidden != 0) return;
    const auto* reporter =
        dynamic_cast<const UIMacroReporterWnd*>(g_windowMgr.GetWindow(UIMacroReporterWnd::kWindowId));
    if (reporter == nullptr || !reporter->IsPicking() || reporter->GetMode() != UIMacroReporterWnd::kAreaMode)
        return;
    C3dGround15* ground = m_world->GetGround();
    if (ground == nullptr) return;
    const int32_t radius = reporter->GetRadius();
    // Covers a square around the cursor cell with a side of 2 * radius + 1: radius 2 draws 5 by 5
    // cells.
    for (int32_t cellY = CellCursor.y - radius; cellY <= CellCursor.y + radius; ++cellY) {
        for (int32_t cellX = CellCursor.x - radius; cellX <= CellCursor.x + radius; ++cellX)
            ground->DrawGrid(m_view->GetViewMatrix(), cellX, cellY, kBotReportAreaColour);
    }
}

void CGameMode::SendNpcContact(int32_t npcId) {
    std::vector<uint8_t> packet = loginpacket::NewFixedPacket(kNpcContactId, kNpcContactLength);
    loginpacket::WriteU32(packet, 2, static_cast<uint32_t>(npcId));
    // The NPC id fills bytes 2 to 5, so this is the last of the packet's 7 bytes.
    packet[6] = 1;
    SendPacket(packet);
}

// ---- The frame's world input ----

void CGameMode::ProcessWorldInput() {
    if (m_view != nullptr) {
        // Scrolling forward brings the camera closer: a wheel value of 240 is two notches and
        // changes the distance by -20.
        if (g_mouse.GetWheel() != 0)
            m_view->AddDistance(-static_cast<float>(g_mouse.GetWheel()) / kWheelNotch * kZoomPerNotch);
        if (g_mouse.GetRBtn() == BTN_HELD && g_mouse.GetXDelta() != 0) {
            m_view->AddLongitude(static_cast<float>(g_mouse.GetXDelta()) * kRotationPerPixel);
            m_cameraTurnedSinceRightPress = true;
        }
        // Runs after both the wheel and the rotation, so that neither leaves the target distance
        // or longitude outside its range.
        ApplyCameraLimits();
    }
    m_shiftHeld = platform::GetKeyboardState().IsKeyHeld(platform::VK_SHIFT);
    m_shiftTargetSkillAimed =
        m_skillCursorMode == kSkillTargetCursor && IsShiftTargetSkill(m_targetingSkillId);
    UpdateCellCursor();
    if (g_mouse.GetLBtn() == BTN_PRESSED) OnWorldClick(g_mouse.GetXPos(), g_mouse.GetYPos());
    // A press starts a new right-button gesture and clears the mark; horizontal movement while
    // held sets it again above. The second press of a double click reports its own state, so it
    // has to clear the mark too.
    if (g_mouse.GetRBtn() == BTN_PRESSED || g_mouse.GetRBtn() == BTN_DBLCLK) m_cameraTurnedSinceRightPress = false;
    // The menu waits for the release, because only then is it known whether the gesture turned the
    // camera.
    if (g_mouse.GetRBtn() == BTN_RELEASED && !m_cameraTurnedSinceRightPress)
        OnWorldRightClick(g_mouse.GetXPos(), g_mouse.GetYPos());
}

// A right click that did not turn the camera: on another player's character
// it opens the popup menu that offers a trade. The character's name card is
// read, which asks the server for the name when the card lacks it, so that
// the trade window can name the player.
void CGameMode::OnWorldRightClick(int32_t x, int32_t y) {
    if (m_world == nullptr) return;
    const PICK_ENTRY* picked = CActorPickNode::GetRoot().Pick(x, y);
    if (picked == nullptr) return;
    const CGameActor* actor = m_world->GetActor(static_cast<uint32_t>(picked->id));
    // Ends the click for anything that is not an actor with a player job, such as an NPC or a
    // monster.
    if (actor == nullptr || !GetClientState().IsPcJob(actor->m_job)) return;
    const auto id = static_cast<uint32_t>(actor->m_id);
    GetNameCards().GetCard(id);
    OpenPlayerPopupMenu(actor->m_id, GetNameCards().GetName(id), x, y);
}

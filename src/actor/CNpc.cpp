/*
 * Builds the sprite names of a non-player actor from its job, takes in the stand entry and gauge
 * messages, and makes the gauge windows under the actor. A stand entry runs through the base
 * handler before visibility and emblem are set. A gauge message picks one of two windows, made on
 * first use and kept in a member until the destructor asks the window manager to remove it.
 */
#include "actor/CNpc.h"

#include <string>

#include "3dlib/CRenderer.h"
#include "actor/ActorInternals.h"
#include "actor/ActorRecords.h"
#include "app/CClientState.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIGage.h"

namespace {

constexpr int32_t kPcGaugeHeight = 5;

// The sprite folder of a job and whether the sprite job is the job itself.
struct NpcSpriteFolder {
    const char* folder;
    bool keepsJob;
};

// The first match wins, so the client state's NPC test overrides the number ranges. Otherwise 6020
// gives the human body folder and 6050 the homun folder, both without keeping the job, and a job
// outside the ranges falls through to the last folder.
NpcSpriteFolder FolderOfJob(int32_t job) {
    if (GetClientState().IsNpcJob(job)) return {"NPC\\", true};
    if (CNpc::IsHumanBodyJob(job)) return {"인간족\\몸통\\", false};
    if (InRange(job, 6001, 6016) || InRange(job, 6047, 6052)) return {"homun\\", false};
    return {"몬스터\\", true};
}

// The vertical offset of a gauge under the actor: 12 lines of the 480-line screen.
int32_t GaugeOffsetY() {
    // Multiplying before dividing keeps the integer result close: a height of 768 gives 9216 / 480
    // = 19, while dividing first would give 12. Without a renderer the offset is 0.
    const int32_t height = g_renderer != nullptr ? g_renderer->GetHeight() : 0;
    return height * 12 / 480;
}

}  // namespace

// Starting the timer at creation makes class 104 wait one full period before its first launch in
// ProcessByClass.
CNpc::CNpc() { m_lastLaunchTime = GetObjectTime(); }

CNpc::~CNpc() {
    if (m_unitGauge != nullptr) g_windowMgr.PostRemoveWindow(m_unitGauge);
    if (m_npcGauge != nullptr) g_windowMgr.PostRemoveWindow(m_npcGauge);
    m_unitGauge = nullptr;
    m_npcGauge = nullptr;
}

bool CNpc::IsHumanBodyJob(int32_t job) { return InRange(job, 6017, 6046); }

// Kinds 0 to 5 become 36 to 41, and from 6 on the numbering jumps to 60. UpdateNpcMark filters out
// kNoMark before it calls this.
int32_t CNpc::MarkEffectKind(int32_t markKind) { return markKind < 6 ? markKind + 36 : markKind + 54; }

// ---- Look ----

void CNpc::InitLook(int32_t job, int32_t sex, int32_t /*kind*/) {
    SetJob(job);
    SetSex(sex);
    m_paletteNo = 0;
}

void CNpc::SetBodyByJob(int32_t job) {
    // Cleared first, so that a job from a folder that does not keep it leaves 0 here and not the
    // job of an earlier call.
    m_spriteJob = 0;
    m_shadowFactor = GetClientState().GetNpcLocationRadius(job, false);
    const NpcSpriteFolder folder = FolderOfJob(job);
    if (folder.keepsJob) m_spriteJob = job;
    const std::string base = std::string(folder.folder) + GetClientState().GetJobName(job, -1);
    SetSprRes((base + ".spr").c_str());
    SetActRes((base + ".act").c_str());
}

// ---- Messages ----

intptr_t CNpc::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                       intptr_t value3, intptr_t value4) {
    // value1 carries the address of the entry; a stand entry with 0 there is not read and goes to
    // the base handler.
    if (message == kMsgStandEntry && value1 != 0) {
        HandleStandEntry(sender, *reinterpret_cast<const STAND_ENTRY_INFO*>(value1), value1, value2, value3,
                         value4);
        return 0;
    }
    if (message == kMsgGauge) {
        ShowGauge(static_cast<int32_t>(value1), static_cast<int32_t>(value2));
        return 0;
    }
    return CGameActor::SendMsg(sender, message, value1, value2, value3, value4);
}

void CNpc::HandleStandEntry(CGameObject* sender, const STAND_ENTRY_INFO& entry, intptr_t value1,
                            intptr_t value2, intptr_t value3, intptr_t value4) {
    // The base handler runs first, so the visibility by class is the value that remains. The entry
    // is read again afterwards and must stay valid through that call.
    CGameActor::SendMsg(sender, kMsgStandEntry, value1, value2, value3, value4);
    m_visible = GetClientState().IsVisibleNpcClass(entry.job) ? 1 : 0;
    SetGuildEmblem(entry.guildId, entry.emblemVersion);
}

// Message 34: the player's own companions get the bars of their kind, read
// from the client state at every draw; any other NPC a hit-point bar with the
// values of the message.
void CNpc::ShowGauge(int32_t hp, int32_t maxHp) {
    const int32_t x = m_screenX - kGaugeOffsetX;
    const int32_t y = m_screenY + GaugeOffsetY();
    // For the player's own units hp and maxHp are ignored, because their bars are bound to the
    // client state.
    if (GetClientState().IsMyUnitId(m_id)) {
        if (m_unitGauge == nullptr) MakeUnitGauge();
        m_unitGauge->Move(x, y);
        return;
    }
    if (m_npcGauge == nullptr) {
        m_npcGauge = new UIPcGage();
        m_npcGauge->Create(kGaugeWidth, kPcGaugeHeight);
        g_windowMgr.AddWindowAtBack(m_npcGauge);
    }
    m_npcGauge->SetHp(hp, maxHp);
    m_npcGauge->SetSp(0, 0);
    m_npcGauge->Move(x, y);
}

void CNpc::MakeUnitGauge() {
    CClientState& state = GetClientState();
    auto* gauge = new UIPlayerGage();
    switch (m_objectType) {
        case 8:
            // The gauge receives addresses, not numbers, so these client state fields must stay in
            // place as long as the window lives. The heights follow the bars: 4 lines for each
            // plus 1, hence 13 for three, 9 for two and 5 for one.
            gauge->SetHpSource(&state.m_homunAiStatus.hp, &state.m_homunAiStatus.maxHp);
            gauge->SetSpSource(&state.m_homunAiStatus.sp, &state.m_homunAiStatus.maxSp);
            gauge->SetExtraSource(&state.m_homunThird, &state.m_homunMaxThird);
            gauge->Create(kGaugeWidth, 13);
            gauge->m_kind = UIPlayerGage::kThreeBars;
            break;
        case 7:
            gauge->SetExtraSource(&state.m_petFullness, &state.m_petMaxFullness);
            gauge->Create(kGaugeWidth, 5);
            gauge->m_kind = UIPlayerGage::kThirdOnly;
            break;
        case 9:
            gauge->SetHpSource(&state.m_mercenaryAiStatus.hp, &state.m_mercenaryAiStatus.maxHp);
            gauge->SetSpSource(&state.m_mercenaryAiStatus.sp, &state.m_mercenaryAiStatus.maxSp);
            gauge->Create(kGaugeWidth, 9);
            break;
        case 10:
            gauge->SetHpSource(&state.m_fourthUnitHp, &state.m_fourthUnitMaxHp);
            gauge->SetSpSource(&state.m_fourthUnitSp, &state.m_fourthUnitMaxSp);
            gauge->Create(kGaugeWidth, 9);
            break;
        default:
            break;
    }
    g_windowMgr.AddWindowAtBack(gauge);
    // The kept pointer stops the next gauge message from making a second window.
    m_unitGauge = gauge;
}

// Sprite animation effects: one animated sprite (primitive 5) at the effect,
// chosen by a kind number. Each kind is a row of a table: the settings of the
// sprite primitive, the sprite, the action it starts and the sound it plays.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

// A value of the row: `base`, plus rand() % `randomRange` when that is above 0.
struct SpriteKindValue {
    int32_t base = 0;
    // The range is exclusive: {3, 5} gives 3 to 7. With a range of 0 the value is fixed and no
    // random number is drawn for it.
    int32_t randomRange = 0;
};

// kNone and kFixed with actions[0] at 0 are different cases: the first makes no SetAction call at
// all, the second starts action 0.
enum class SpriteKindAction : uint8_t {
    kNone,      // no action is started
    kFixed,     // actions[0]
    kCoin,      // actions[0] when rand() % 2 is 0, else actions[1]
    kRandom8,   // rand() % 8
    kByFacing,  // actions[quarter of the facing angle], see SpriteKindFacingAngle
};

// Picks between PlayScriptSound and PlayListenerSound. With kNone the row's sound pointer is not
// read, so it may stay null.
enum class SpriteKindSound : uint8_t { kNone, kAtEffect, kAtListener };

// One kind. A field left at its "keep" value leaves the common set-up alone.
struct SpriteKindRow {
    // The search key. It is not the row's index in the table, because the kinds have gaps, such as
    // 39 to 50.
    int32_t kind = 0;
    // One name serves both the .spr and the .act file. It must not be null, since SpriteKindPath
    // builds a string_view from it.
    const char* sprite = nullptr;  // without folder unless it names "몬스터\"
    // Has no "keep" value: it is written to the primitive for every row, 0 included.
    float followY = 0.0f;
    int32_t renderFlags = 0;         // 0 keeps the common flags; else replaces them whole
    SpriteKindValue interval{2, 0};  // 2 is the common interval
    uint8_t loop = 0;
    // Sets the primitive's m_flags to 0, which also drops the kSpriteKindBit that PlaySpriteKind
    // has just put there.
    bool clearMotion = false;
    SpriteKindValue alpha{-1, 0};  // base -1 keeps the alpha
    // Scale = scaleBase + (rand() % scaleRange) x scaleStep; scaleBase below 0 keeps it.
    float scaleBase = -1.0f;
    // The number of possible sizes, not the largest step: 11 draws 0 to 10. With 0 the scale is
    // exactly scaleBase.
    int32_t scaleRange = 0;
    float scaleStep = 0.0f;
    // Only the first entry is tested for the "keep" value, so the three have to be set together.
    std::array<int32_t, 3> colour{-1, -1, -1};  // -1 keeps the colour
    SpriteKindAction action = SpriteKindAction::kNone;
    std::array<int32_t, 4> actions{};
    SpriteKindSound soundWay = SpriteKindSound::kNone;
    const char* sound = nullptr;
};

constexpr int32_t kSpriteKindLateKind = 30;
// The frame on which kind 30 launches; the other kinds launch on frame 0. The kind number and the
// frame number are equal here but are separate settings.
constexpr int32_t kSpriteKindLateFrame = 30;
constexpr int32_t kSpriteKindPrim = 5;
// Goes into both m_renderFlags and m_flags of the primitive as part of the common set-up.
constexpr uint32_t kSpriteKindBit = 0x200;
// The trailing separator belongs to the prefix, so a name that merely begins with the same word
// still goes to the effect folder.
constexpr std::string_view kSpriteKindMonsterFolder = "몬스터\\";

// The starting point of the other builders. They take a row by value, change some fields and
// return it, so they can be nested and the whole table is built as a constant.
constexpr SpriteKindRow SpriteKindPlain(int32_t kind, const char* sprite, int32_t interval = 2, uint8_t loop = 0) {
    SpriteKindRow row;
    row.kind = kind;
    row.sprite = sprite;
    row.interval = {interval, 0};
    row.loop = loop;
    return row;
}

// With the default arguments kFixed means action 0. For kRandom8 the numbers are stored but not
// read.
constexpr SpriteKindRow SpriteKindAct(SpriteKindRow row, SpriteKindAction action, int32_t first = 0,
                                      int32_t second = 0) {
    row.action = action;
    row.actions = {first, second, 0, 0};
    return row;
}

constexpr SpriteKindRow SpriteKindFacing(SpriteKindRow row, std::array<int32_t, 4> actions) {
    row.action = SpriteKindAction::kByFacing;
    row.actions = actions;
    return row;
}

// Sets both fields at once, so a row that only needs the height passes 0 for the flags, as kinds
// 18 and 91 do.
constexpr SpriteKindRow SpriteKindLift(SpriteKindRow row, float followY, int32_t renderFlags) {
    row.followY = followY;
    row.renderFlags = renderFlags;
    return row;
}

// The way and the name are set together because a way other than kNone makes PlaySpriteKind pass
// the name on.
constexpr SpriteKindRow SpriteKindWithSound(SpriteKindRow row, SpriteKindSound way, const char* sound) {
    row.soundWay = way;
    row.sound = sound;
    return row;
}

// The grounded sphere and trap sprites: follow y -1, flags 1, looping, action 0.
constexpr SpriteKindRow SpriteKindGrounded(int32_t kind, const char* sprite) {
    return SpriteKindAct(SpriteKindLift(SpriteKindPlain(kind, sprite, 2, 1), -1.0f, 1), SpriteKindAction::kFixed);
}

constexpr SpriteKindRow SpriteKindFirework(int32_t kind, const char* sprite) {
    return SpriteKindWithSound(SpriteKindAct(SpriteKindPlain(kind, sprite, 4), SpriteKindAction::kFixed),
                               SpriteKindSound::kAtListener, "effect\\itempokjuk.wav");
}

constexpr SpriteKindRow SpriteKindFireHit() {
    SpriteKindRow row = SpriteKindPlain(7, "m_ef01", 3);
    row.clearMotion = true;
    row.alpha = {220, 0};
    return SpriteKindWithSound(row, SpriteKindSound::kAtEffect, "effect\\ef_firehit.wav");
}

constexpr SpriteKindRow SpriteKindFireCircle() {
    SpriteKindRow row = SpriteKindLift(SpriteKindPlain(19, "화염진", 3, 1), -1.0f, 1);
    // Replaces the fixed interval 3 with a drawn one: 3 plus 0 to 4, so 3 to 7.
    row.interval = {3, 5};
    return SpriteKindAct(row, SpriteKindAction::kFixed);
}

constexpr SpriteKindRow SpriteKindStapo() {
    SpriteKindRow row = SpriteKindPlain(60, "몬스터\\stapo", 4);
    // Only the height is set, so the render flags stay 0 and the common ones are kept.
    row.followY = -8.0f;
    return SpriteKindAct(row, SpriteKindAction::kCoin, 0, 7);
}

// Each launch looks different: interval 8 to 10, alpha 70 to 140, and a scale from 0.4 to 0.8 in
// steps of 0.04 (10 x 0.04 + 0.4 at the top).
constexpr SpriteKindRow SpriteKindAncientTree() {
    SpriteKindRow row = SpriteKindLift(SpriteKindPlain(61, "몬스터\\Ancient_tree", 8, 1), -1.0f, 5);
    row.interval = {8, 3};
    row.clearMotion = true;
    row.alpha = {70, 71};
    row.scaleBase = 0.4f;
    row.scaleRange = 11;
    row.scaleStep = 0.04f;
    row.colour = {85, 255, 85};
    return SpriteKindAct(row, SpriteKindAction::kRandom8);
}

constexpr SpriteKindRow SpriteKindMavkaBullet() {
    SpriteKindRow row = SpriteKindLift(SpriteKindPlain(63, "몬스터\\mavka_bullet", 6, 1), -12.0f, 5);
    row.clearMotion = true;
    row.alpha = {255, 0};
    row.scaleBase = 0.7f;
    row.colour = {155, 255, 155};
    return SpriteKindAct(row, SpriteKindAction::kRandom8);
}

constexpr SpriteKindRow SpriteKindBreeze(int32_t kind, int32_t interval, int32_t action) {
    SpriteKindRow row = SpriteKindLift(SpriteKindPlain(kind, "몬스터\\breeze", interval, 1), -1.0f, 5);
    row.clearMotion = true;
    row.alpha = {205, 0};
    row.scaleBase = 2.5f;
    row.colour = {155, 155, 155};
    return SpriteKindAct(row, SpriteKindAction::kFixed, action);
}

constexpr SpriteKindRow SpriteKindIceMine(int32_t kind, const char* sprite, uint8_t loop) {
    return SpriteKindLift(SpriteKindPlain(kind, sprite, 10, loop), -1.0f, 1);
}

// Rows may stand in any order, since they are found by kind. The array size has to change with the
// number of rows: too small does not compile, and too large adds default rows with kind 0 and a
// null sprite.
constexpr std::array<SpriteKindRow, 71> kSpriteKinds{{
    SpriteKindPlain(0, "캐슬링"),
    SpriteKindWithSound(SpriteKindPlain(1, "블러드러스트"), SpriteKindSound::kAtEffect, "effect\\h_blood_lust.wav"),
    SpriteKindPlain(2, "item_thunder"),
    SpriteKindPlain(3, "item_cloud"),
    SpriteKindPlain(4, "item_curse"),
    SpriteKindPlain(5, "item_zzz"),
    SpriteKindPlain(6, "item_rain"),
    SpriteKindFireHit(),
    SpriteKindFacing(SpriteKindPlain(8, "m_ef02", 4), {0, 3, 2, 1}),
    SpriteKindPlain(9, "m_ef03", 4),
    SpriteKindPlain(10, "m_ef04", 4, 1),
    SpriteKindPlain(11, "m_ef05", 4),
    SpriteKindPlain(12, "m_ef06", 4),
    SpriteKindPlain(13, "m_ef07", 4),
    SpriteKindPlain(14, "합격_"),
    SpriteKindAct(SpriteKindPlain(15, "그림자베기", 4), SpriteKindAction::kCoin, 4, 0),
    SpriteKindAct(SpriteKindLift(SpriteKindPlain(16, "다다미", 6), -6.0f, 1), SpriteKindAction::kFixed),
    SpriteKindAct(SpriteKindPlain(17, "안개베기", 4), SpriteKindAction::kCoin, 2, 0),
    SpriteKindAct(SpriteKindLift(SpriteKindPlain(18, "일섬"), -6.0f, 0), SpriteKindAction::kFixed),
    SpriteKindFireCircle(),
    SpriteKindAct(SpriteKindPlain(20, "데스페라도", 4), SpriteKindAction::kFixed),
    SpriteKindGrounded(21, "라이트닝스피어"),
    SpriteKindGrounded(22, "블라인드스피어"),
    SpriteKindGrounded(23, "포이즌스피어"),
    SpriteKindGrounded(24, "프리징스피어"),
    SpriteKindGrounded(25, "플레어스피어"),
    SpriteKindAct(SpriteKindPlain(26, "래피드샤워", 4), SpriteKindAction::kFixed),
    SpriteKindAct(SpriteKindPlain(27, "매지컬불릿"), SpriteKindAction::kFixed),
    SpriteKindFacing(SpriteKindPlain(28, "스프레드", 4), {0, 6, 4, 2}),
    SpriteKindAct(SpriteKindPlain(29, "트래킹"), SpriteKindAction::kFixed),
    SpriteKindAct(SpriteKindPlain(kSpriteKindLateKind, "트리플액션"), SpriteKindAction::kFixed),
    SpriteKindAct(SpriteKindPlain(31, "어스퀘이크", 4), SpriteKindAction::kFixed),
    SpriteKindFirework(32, "폭죽_러브"),
    SpriteKindFirework(33, "폭죽_화이트데이"),
    SpriteKindFirework(34, "폭죽_발렌타인"),
    SpriteKindFirework(35, "폭죽_생일"),
    SpriteKindFirework(36, "폭죽_크리스마스"),
    SpriteKindAct(SpriteKindPlain(37, "mobile_ef04", 4), SpriteKindAction::kFixed),
    SpriteKindWithSound(SpriteKindAct(SpriteKindPlain(38, "mashofa", 4), SpriteKindAction::kFixed), SpriteKindSound::kAtListener,
                        "effect\\t_에너지방출.wav"),
    SpriteKindWithSound(SpriteKindAct(SpriteKindPlain(39, "soule", 4), SpriteKindAction::kFixed), SpriteKindSound::kAtListener,
                        "effect\\매직 크래쉬.wav"),
    SpriteKindGrounded(50, "기본트랩"),
    SpriteKindGrounded(51, "담황색트랩"),
    SpriteKindGrounded(52, "암청색트랩"),
    SpriteKindGrounded(53, "자홍색트랩"),
    SpriteKindGrounded(54, "청록색트랩"),
    SpriteKindStapo(),
    SpriteKindAncientTree(),
    SpriteKindMavkaBullet(),
    SpriteKindBreeze(64, 3, 0),
    SpriteKindBreeze(65, 2, 4),
    SpriteKindPlain(70, "거스트", 2, 1),
    SpriteKindPlain(71, "블래스트", 2, 1),
    SpriteKindPlain(72, "아쿠아플레이", 2, 1),
    SpriteKindPlain(73, "업히벌", 2, 1),
    SpriteKindPlain(74, "와일드스톰", 2, 1),
    SpriteKindPlain(75, "칠리에어", 2, 1),
    SpriteKindPlain(76, "커즈드소일", 2, 1),
    SpriteKindPlain(77, "쿨러", 2, 1),
    SpriteKindPlain(78, "트로픽", 2, 1),
    SpriteKindPlain(79, "파이로테크닉", 2, 1),
    SpriteKindPlain(80, "페트롤로지", 2, 1),
    SpriteKindPlain(81, "히터", 2, 1),
    SpriteKindPlain(82, "silent_brz", 4, 1),
    SpriteKindPlain(83, "magma_flow", 4, 0),
    SpriteKindIceMine(84, "icemine", 1),
    SpriteKindAct(SpriteKindIceMine(85, "icemine_", 0), SpriteKindAction::kFixed),
    SpriteKindPlain(86, "RK_DRAGONBREATH_WATER", 4),
    SpriteKindPlain(87, "wideweb", 4),
    SpriteKindPlain(88, "burnt", 4, 1),
    SpriteKindGrounded(90, "그라운드드리프트"),
    SpriteKindLift(SpriteKindPlain(91, "나뭇잎_완성", 4, 1), -4.0f, 0),
}};

// Goes through the table from the start, so the first row wins if a kind appears twice. A kind
// without a row, such as 40, gives null. The pointer stays valid, as the table is static.
const SpriteKindRow* FindSpriteKind(int32_t kind) {
    for (const SpriteKindRow& row : kSpriteKinds) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

int32_t SpriteKindDraw(const SpriteKindValue& value) {
    return value.randomRange > 0 ? value.base + RandomBelow(value.randomRange) : value.base;
}

// The sprite's files without extension: in the effect sprite folder unless
// the name already names the monster folder.
std::string SpriteKindPath(const char* sprite) {
    const std::string_view name = sprite;
    // Kind 60 already carries its folder and is returned as it is; kind 9 becomes the effect
    // folder plus "m_ef03".
    if (name.starts_with(kSpriteKindMonsterFolder)) return std::string(name);
    return "이팩트\\" + std::string(name);
}

// The direction from the target to the effect plus the camera heading, in 0..359.
int32_t SpriteKindFacingAngle(const CMorEffect& effect) {
    const CView* view = LiveView();
    // Without a view the heading counts as 0, and the angle then depends on the two positions
    // alone.
    const int32_t heading = view != nullptr ? TruncateScriptValue(view->GetLongitude()) : 0;
    const int32_t angle =
        AngleFromVector(effect.m_pos.x - effect.m_param.x, effect.m_pos.z - effect.m_param.z) + heading;
    // In C++ the remainder keeps the sign of the left side, so -30 % 360 is -30. Adding 360 and
    // taking the remainder again gives 330, while 725 gives 5. SpriteKindChooseAction needs this
    // range for its array index.
    return ((angle % 360) + 360) % 360;
}

int32_t SpriteKindChooseAction(const CMorEffect& effect, const SpriteKindRow& row) {
    switch (row.action) {
        case SpriteKindAction::kFixed:
            return row.actions[0];
        case SpriteKindAction::kCoin:
            return RandomBelow(2) == 0 ? row.actions[0] : row.actions[1];
        case SpriteKindAction::kRandom8:
            return RandomBelow(8);
        case SpriteKindAction::kByFacing:
            // 0 to 359 divided by 90 gives 0 to 3, which fits the four entries. For kind 8 an
            // angle of 100 falls in quarter 1 and picks action 3.
            return row.actions[static_cast<size_t>(SpriteKindFacingAngle(effect) / 90)];
        case SpriteKindAction::kNone:
            break;
    }
    // A negative result tells PlaySpriteKind to leave out the SetAction call.
    return -1;
}

// The row's settings over the common set-up, in the row's order.
void ApplySpriteKindSettings(CEffectPrim& prim, const SpriteKindRow& row) {
    prim.m_relPos.y = row.followY;
    // A full replacement: a row with flags 1 ends with exactly 1, without the kSpriteKindBit of
    // the common set-up.
    if (row.renderFlags != 0) prim.m_renderFlags = row.renderFlags;
    prim.m_animLoop = row.loop;
    // The random draws happen in the order interval, alpha, scale. Moving these steps changes
    // which value each one gets from the same random sequence.
    prim.m_animDelay = SpriteKindDraw(row.interval);
    if (row.clearMotion) prim.m_flags = 0;
    if (row.alpha.base >= 0) prim.m_alpha = static_cast<float>(SpriteKindDraw(row.alpha));
    if (row.scaleBase >= 0.0f) {
        const int32_t steps = row.scaleRange > 0 ? RandomBelow(row.scaleRange) : 0;
        prim.m_scale = static_cast<float>(steps) * row.scaleStep + row.scaleBase;
    }
    if (row.colour[0] >= 0) {
        prim.m_red = row.colour[0];
        prim.m_green = row.colour[1];
        prim.m_blue = row.colour[2];
    }
}

}  // namespace

// Called with a running frame count and launches on one frame of it. The owner refresh comes
// first, so it also happens on frames that launch nothing.
void CMorEffect::PlaySpriteKind(int8_t kind) {
    RefreshFromOwner();
    // Setting the count back to 0 makes most kinds launch again in this same call; kind 30 has to
    // wait until the count reaches 30 again.
    if (m_stateCnt == routinekit::kRestartMarkerFrame) m_stateCnt = 0;
    const int32_t launchFrame = kind == kSpriteKindLateKind ? kSpriteKindLateFrame : 0;
    if (m_stateCnt != launchFrame) return;
    const SpriteKindRow* row = FindSpriteKind(kind);
    // An unknown kind ends here, before a primitive is launched.
    if (row == nullptr) return;

    CEffectPrim* prim = routinekit::LaunchAtEffect(*this, kSpriteKindPrim);
    if (prim == nullptr) return;
    // From here to the alpha speed is the common set-up. The row is applied on top of it
    // afterwards, so the two parts must keep this order.
    prim->m_lifeTime = m_duration;
    prim->m_relPos.y = 0.0f;
    prim->m_renderFlags = static_cast<int32_t>(static_cast<uint32_t>(prim->m_renderFlags) | kSpriteKindBit);
    prim->m_flags |= kSpriteKindBit;
    prim->m_animDelay = 2;
    prim->m_animLoop = 0;
    prim->m_alphaSpeed = 0.0f;

    ApplySpriteKindSettings(*prim, *row);
    const std::string path = SpriteKindPath(row->sprite);
    prim->SetSprRes((path + ".spr").c_str());
    prim->SetActRes((path + ".act").c_str());
    // Chosen once, at launch: the camera heading and the random draw of this moment decide the
    // action.
    const int32_t action = SpriteKindChooseAction(*this, *row);
    if (action >= 0) prim->SetAction(action, 16, 1);
    if (row->soundWay == SpriteKindSound::kAtEffect) PlayScriptSound(row->sound);
    if (row->soundWay == SpriteKindSound::kAtListener) PlayListenerSound(row->sound);
    prim->FillTrail();
}

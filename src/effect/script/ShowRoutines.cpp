#include "effect/CMorEffect.h"

// Placeholder bodies, replaced as the routines are written.

void CMorEffect::ShowOverThrust() {
}

void CMorEffect::ShowYellowRingSparks() {
}

void CMorEffect::ShowBlueRingPulse() {
}

bool CMorEffect::ShowConcentration() {
    return true;
}

void CMorEffect::ShowRemoveTrap() {
}

void CMorEffect::ShowShadowParticles() {
}

void CMorEffect::ShowSandDust() {
}

void CMorEffect::ShowSight() {
}

void CMorEffect::ShowSightRasher() {
}

bool CMorEffect::ShowSignum() {
    return true;
}

void CMorEffect::ShowSnowFall() {
}

void CMorEffect::ShowSonicBlow() {
}

void CMorEffect::ShowSoulStrike(int32_t spriteSet) {
    (void)spriteSet;
}

void CMorEffect::ShowFireBallLance() {
}

void CMorEffect::ShowParticleSpray() {
}

void CMorEffect::ShowPondWater() {
}

void CMorEffect::ShowWhiteFlash() {
}

void CMorEffect::ShowSteal() {
}

bool CMorEffect::ShowStormGust() {
    return true;
}

void CMorEffect::ShowCenterSpark() {
}

void CMorEffect::ShowBashRings() {
}

void CMorEffect::ShowTwoHandQuicken() {
}

void CMorEffect::ShowYellowRingParticles() {
}

void CMorEffect::ShowBlueRingParticles() {
}

void CMorEffect::ShowWaterBallSprite() {
}

void CMorEffect::ShowShockwaveTrap(int32_t textureFlag) {
    (void)textureFlag;
}

void CMorEffect::ShowThunderBlast(int32_t textureFlag) {
    (void)textureFlag;
}

void CMorEffect::ShowBlueSpellRings() {
}

void CMorEffect::ShowParticleFountain() {
}

void CMorEffect::ShowGrandCross(int32_t unused, int32_t variant) {
    (void)unused;
    (void)variant;
}

void CMorEffect::ShowSoulChange() {
}

void CMorEffect::ShowSoulChange2() {
}

void CMorEffect::PlayMagicRodSound() {
}

void CMorEffect::ShowPokBurst() {
}

void CMorEffect::ShowSakuraPetals() {
}

void CMorEffect::ShowBlueIvyBurst() {
}

void CMorEffect::ShowSharpShooting() {
}

void CMorEffect::ShowArrowVulcan() {
}

void CMorEffect::NotifyWindowAtStart(int32_t value) {
    (void)value;
}

void CMorEffect::ShowHealCloud() {
}

bool CMorEffect::ShowCenterBurst() {
    return true;
}

void CMorEffect::ShowWaterBall() {
}

void CMorEffect::ShowWhiteYellowRings() {
}

void CMorEffect::ShowAsuraCast(int32_t kind) {
    (void)kind;
}

void CMorEffect::ShowStrikeSprite(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowRisingGlow(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowColourSpellRings(const char* textureName) {
    (void)textureName;
}

void CMorEffect::ShowBlackSpellRings(int32_t kind) {
    (void)kind;
}

void CMorEffect::ShowDemonstrationSprite() {
}

void CMorEffect::ShowSpriteEffect(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowPortal() {
}

void CMorEffect::ShowTeleport(const char* textureName) {
    (void)textureName;
}

void CMorEffect::ShowSparkleHeal() {
}

void CMorEffect::ShowGhostBats(int32_t variant) {
    (void)variant;
}

bool CMorEffect::ShowGlassWall(const char* textureName) {
    (void)textureName;
    return true;
}

bool CMorEffect::ShowGlassWalls(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
    return true;
}

void CMorEffect::ShowStoneIce() {
}

void CMorEffect::ShowPowerSword(const char* textureName) {
    (void)textureName;
}

void CMorEffect::ShowGuardShield(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::ShowHealColumn(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::ShowHealBurst(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::ShowCherryArrows() {
}

void CMorEffect::ShowMagnumRing(const char* textureName) {
    (void)textureName;
}

void CMorEffect::MakeBlueAfterImage() {
}

void CMorEffect::MakePaleAfterImage() {
}

void CMorEffect::ShowMapleLeaves() {
}

void CMorEffect::ShowConfineSprite(int32_t variant) {
    (void)variant;
}

void CMorEffect::PlayFireworkSound() {
}

void CMorEffect::ShowColourRingSet(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowRedVioletRings(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowReadyPortal() {
}

void CMorEffect::ThrowShieldBoomerang(const char* textureName) {
    (void)textureName;
}

void CMorEffect::ThrowBoomerang(const char* textureName) {
    (void)textureName;
}

void CMorEffect::ShowAngelSprites(int32_t variant, int32_t kind) {
    (void)variant;
    (void)kind;
}

void CMorEffect::ShowTeleportColumn(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::ShowHitCloud() {
}

void CMorEffect::ThrowItem(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::ThrowPotion(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowEventSprite(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowDownLight(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::CloakOwner() {
}

void CMorEffect::ShowCenterGlow(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowTetraVortex(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowMonsterEffectSprite(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowRocketPunch() {
}

void CMorEffect::ShowFireBalls() {
}

void CMorEffect::ShowFireBallsB() {
}

void CMorEffect::ShowRocketPunchB() {
}

void CMorEffect::ShowWhiteSpellRings() {
}

void CMorEffect::ShowAbsorbSparkle(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::ShowCenterGlowDown(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowDigitalSpace(int32_t effectId) {
    (void)effectId;
}

void CMorEffect::ShowMavkaSprite(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowMonsterSprite(int32_t variant) {
    (void)variant;
}

void CMorEffect::ShowHitCloudB() {
}

void CMorEffect::ShowHitCloudC() {
}

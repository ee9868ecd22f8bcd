#include "effect/CMorEffect.h"

// Placeholder bodies, replaced as the routines are written.

void CMorEffect::LaunchReflectCloud(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchPerformanceRing(const char* textureName, int32_t variant) {
    (void)textureName;
    (void)variant;
}

void CMorEffect::LaunchProvidenceRing(const char* textureName, int32_t variant) {
    (void)textureName;
    (void)variant;
}

void CMorEffect::LaunchPurpleSlash(int32_t angleDegrees) {
    (void)angleDegrees;
}

void CMorEffect::LaunchQuadBurst(const char* textureName, int32_t value1, int32_t value2, int32_t value3) {
    (void)textureName;
    (void)value1;
    (void)value2;
    (void)value3;
}

void CMorEffect::LaunchMagneticArc(int32_t value, int32_t angle) {
    (void)value;
    (void)angle;
}

void CMorEffect::LaunchParticleSprite(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchRedTorch(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchMagicTarget() {
}

void CMorEffect::LaunchMagicCircle(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchPoisonBand(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchPillarLight(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchPeongPuff(const char* textureName, int32_t angle, int32_t kind) {
    (void)textureName;
    (void)angle;
    (void)kind;
}

void CMorEffect::LaunchMusicNote(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchRainCylinder(int32_t size, const char* textureName, int32_t variant, int32_t scale) {
    (void)size;
    (void)textureName;
    (void)variant;
    (void)scale;
}

void CMorEffect::LaunchMelody(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchMetalParticle(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchEmpShock(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchBlackRingPair(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchFloorRing(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchElectricArcs(int32_t variant, int32_t angle) {
    (void)variant;
    (void)angle;
}

void CMorEffect::LaunchElectricBolt(int32_t variant, int32_t angleDegrees) {
    (void)variant;
    (void)angleDegrees;
}

void CMorEffect::LaunchComfortRing(const char* textureName, int32_t size, int32_t variant) {
    (void)textureName;
    (void)size;
    (void)variant;
}

void CMorEffect::LaunchGrandCrossRing(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchAuraSpark(const char* textureName, int32_t variant) {
    (void)textureName;
    (void)variant;
}

void CMorEffect::LaunchBlueMagicCircle(int32_t startAngleDegrees) {
    (void)startAngleDegrees;
}

void CMorEffect::LaunchIvyBlessing(const char* textureName, int32_t angleOffset, int32_t variant) {
    (void)textureName;
    (void)angleOffset;
    (void)variant;
}

void CMorEffect::LaunchBlueIvy() {
}

void CMorEffect::LaunchLensFlare(const char* textureName, int32_t variant) {
    (void)textureName;
    (void)variant;
}

void CMorEffect::LaunchAlphaBeam(const char* textureName, int32_t index, int32_t kind) {
    (void)textureName;
    (void)index;
    (void)kind;
}

void CMorEffect::LaunchBodyGlow(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchItemIconOrbit(const char* textureName, int32_t angle, int32_t kind) {
    (void)textureName;
    (void)angle;
    (void)kind;
}

void CMorEffect::LaunchFireWall(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchFlashTexture(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchGemstones(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchGroundRing(const char* textureName, int32_t kind, int32_t value1, int32_t value2) {
    (void)textureName;
    (void)kind;
    (void)value1;
    (void)value2;
}

void CMorEffect::LaunchElementOrb(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchConfetti(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchBillboard(const char* textureName, int32_t style) {
    (void)textureName;
    (void)style;
}

void CMorEffect::LaunchDustTorch(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchElectricArc(int32_t value, int32_t angle) {
    (void)value;
    (void)angle;
}

void CMorEffect::LaunchFootprint(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchCloudPuff(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchBlueRingPulse(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchHeartPoint(const char* textureName, int32_t offsetX, int32_t offsetZ) {
    (void)textureName;
    (void)offsetX;
    (void)offsetZ;
}

void CMorEffect::LaunchGreenCircle(int32_t startAngle) {
    (void)startAngle;
}

void CMorEffect::LaunchBlueCircle(int32_t startAngle) {
    (void)startAngle;
}

void CMorEffect::LaunchCloudOnActor(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchCastingDisc(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchCastingPulse(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchGhostCircle(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchCircleRay(const char* textureName, int32_t index, int32_t kind) {
    (void)textureName;
    (void)index;
    (void)kind;
}

void CMorEffect::LaunchCirclePulse(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchLightSpray(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchColourFlash(int32_t kind, int32_t red, int32_t green, int32_t blue) {
    (void)kind;
    (void)red;
    (void)green;
    (void)blue;
}

void CMorEffect::LaunchEnergyBurst(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchBlueWaveRing() {
}

void CMorEffect::LaunchLightShaft(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchLightPillar(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchIvy(const char* textureName, int32_t angle, int32_t kind) {
    (void)textureName;
    (void)angle;
    (void)kind;
}

void CMorEffect::LaunchDragonAura(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchCounterDial(const char* textureName, int32_t kind, int32_t value) {
    (void)textureName;
    (void)kind;
    (void)value;
}

void CMorEffect::LaunchBubbleSphere(int32_t size, const char* textureName, int32_t variant) {
    (void)size;
    (void)textureName;
    (void)variant;
}

void CMorEffect::LaunchBubbleTop(int32_t size, const char* textureName, int32_t variant) {
    (void)size;
    (void)textureName;
    (void)variant;
}

void CMorEffect::LaunchFireBubble(int32_t size, const char* textureName, int32_t variant) {
    (void)size;
    (void)textureName;
    (void)variant;
}

void CMorEffect::LaunchFrameColumn(const char* textureName, int32_t variant, int32_t angle) {
    (void)textureName;
    (void)variant;
    (void)angle;
}

void CMorEffect::LaunchCompositeRing(const char* textureName, const char* secondTextureName, int32_t kind) {
    (void)textureName;
    (void)secondTextureName;
    (void)kind;
}

void CMorEffect::LaunchDamageLine(int32_t kind, const char* textureName) {
    (void)kind;
    (void)textureName;
}

void CMorEffect::LaunchFreezeTexture(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchCenterRay(const char* textureName, int32_t value1, int32_t value2) {
    (void)textureName;
    (void)value1;
    (void)value2;
}

void CMorEffect::LaunchEpiTree(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchBubbleRing(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchBandingBeam(const char* textureName, int32_t kind, int32_t value) {
    (void)textureName;
    (void)kind;
    (void)value;
}

void CMorEffect::LaunchCrashTexture(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchFreezingStick(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

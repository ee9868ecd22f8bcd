#include "effect/CMorEffect.h"

// Placeholder bodies, replaced as the routines are written.

void CMorEffect::LaunchRisingHalo(float heightSpeed, int32_t lifeFrames) {
    (void)heightSpeed;
    (void)lifeFrames;
}

void CMorEffect::LaunchRingWave(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchSafeLine(const char* textureName, int32_t variant) {
    (void)textureName;
    (void)variant;
}

void CMorEffect::LaunchSuperFlash(int32_t count, int32_t variant) {
    (void)count;
    (void)variant;
}

void CMorEffect::LaunchSuperRays(int32_t count, int32_t variant) {
    (void)count;
    (void)variant;
}

void CMorEffect::LaunchWhiteBeam(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchWhiteSpin(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchWhiteSpin2(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchWhiteSpin3(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchTextureDisc(const char* textureName, int32_t sizeVariant) {
    (void)textureName;
    (void)sizeVariant;
}

void CMorEffect::LaunchWindCloud(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchStealCoin(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchThunderFlash() {
}

void CMorEffect::LaunchRingFan(const char* textureName, int32_t variant) {
    (void)textureName;
    (void)variant;
}

void CMorEffect::LaunchTextureColumn(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchSoulLetters(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchShardTexture(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchWaterfall(int32_t variantA, int32_t variantB, int32_t variantC) {
    (void)variantA;
    (void)variantB;
    (void)variantC;
}

void CMorEffect::LaunchSpinTexture(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchSlashTexture(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchRisingRing(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchStormParticles() {
}

void CMorEffect::LaunchWhiteCone(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchSlash(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchSpeedLine(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchShockwave(int32_t baseAngleDegrees) {
    (void)baseAngleDegrees;
}

void CMorEffect::LaunchUpperLight(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchShockTexture(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchWeatherParticle(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchSnowflake(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchRisingTexture(const char* textureName, int32_t heightOffset, int32_t kind) {
    (void)textureName;
    (void)heightOffset;
    (void)kind;
}

void CMorEffect::LaunchWhiteBand(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchWhiteStreak(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchWhiteSpark(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchRingDisc(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchThunderCenter() {
}

void CMorEffect::LaunchThrownItem(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchThunderBall(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchWarmSparkle(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchSpinningItem(const char* textureName, float size, int32_t kind) {
    (void)textureName;
    (void)size;
    (void)kind;
}

void CMorEffect::LaunchWhiteRingWall() {
}

void CMorEffect::LaunchWaveRing(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchWindKick(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchWindSeal(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchWindRelease(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchWindSpell(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchWing(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchSonicWave(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchStormRing(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchStateRing(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchWaterfallColumn(const char* textureName, int32_t variantA, int32_t variantB, int32_t variantC) {
    (void)textureName;
    (void)variantA;
    (void)variantB;
    (void)variantC;
}

void CMorEffect::LaunchWaterDrop(int32_t variantA, int32_t variantB) {
    (void)variantA;
    (void)variantB;
}

void CMorEffect::LaunchWhiteRays(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchSpeedLineYellow(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchThrowLine(int32_t kind, const char* textureName) {
    (void)kind;
    (void)textureName;
}

void CMorEffect::LaunchYellowLine(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchThunderFreeze(int32_t variant) {
    (void)variant;
}

void CMorEffect::LaunchRingSweep(int32_t size, const char* textureName, int32_t kind) {
    (void)size;
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchShockwaveA(const char* textureName, int32_t value1, int32_t value2) {
    (void)textureName;
    (void)value1;
    (void)value2;
}

void CMorEffect::LaunchShockwaveB(const char* textureName, int32_t value1, int32_t value2) {
    (void)textureName;
    (void)value1;
    (void)value2;
}

void CMorEffect::LaunchShockwaveC(const char* textureName, int32_t value1, int32_t value2) {
    (void)textureName;
    (void)value1;
    (void)value2;
}

void CMorEffect::LaunchWhiteWall(const char* textureName) {
    (void)textureName;
}

void CMorEffect::LaunchScanArc(int32_t value, int32_t kind) {
    (void)value;
    (void)kind;
}

void CMorEffect::LaunchSpiralTexture(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchRingBurst(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchRingBurstB(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchWhiteRingWallB(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchWhiteRingWallC(int32_t kind) {
    (void)kind;
}

void CMorEffect::LaunchShockPair(const char* textureName, int32_t value1, int32_t value2) {
    (void)textureName;
    (void)value1;
    (void)value2;
}

void CMorEffect::LaunchSnowBurst(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchSonicWaveRing(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchWhiteLightBeam(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchStormLight(const char* textureName, int32_t kind) {
    (void)textureName;
    (void)kind;
}

void CMorEffect::LaunchWaterSpray(int32_t variantA, int32_t variantB) {
    (void)variantA;
    (void)variantB;
}

void CMorEffect::LaunchWaterColumn(int32_t variant) {
    (void)variant;
}

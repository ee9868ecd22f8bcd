#include "effect/CMorEffect.h"

// Placeholder bodies, replaced as the routines are written.

bool CMorEffect::ProcessClip() { return StepStrClip(0.0f, -80.0f, 0.0f); }

bool CMorEffect::ProcessClipOrStop() { return StepStrClip(0.0f, -80.0f, 0.0f); }

bool CMorEffect::Offertorium() { return ProcessClip(); }

bool CMorEffect::FullThrottle() { return ProcessClip(); }

bool CMorEffect::Angelus() { return ProcessClip(); }

bool CMorEffect::AutoCounter() { return ProcessClip(); }

bool CMorEffect::Benedictio() { return ProcessClip(); }

bool CMorEffect::BlastMine() { return ProcessClip(); }

bool CMorEffect::ClaymoreTrap() { return ProcessClip(); }

bool CMorEffect::Concentration() { return ProcessClip(); }

bool CMorEffect::FirePillarBurst() { return ProcessClip(); }

bool CMorEffect::Cure() { return ProcessClip(); }

bool CMorEffect::FireHit() { return ProcessClip(); }

bool CMorEffect::FirePillarA() { return ProcessClip(); }

bool CMorEffect::FirePillarB() { return ProcessClip(); }

bool CMorEffect::FreezingTrap() { return ProcessClip(); }

bool CMorEffect::Gloria() { return ProcessClip(); }

bool CMorEffect::IllusionDoping() { return ProcessClip(); }

bool CMorEffect::Invenom() { return ProcessClip(); }

bool CMorEffect::KyrieEleison() { return ProcessClip(); }

bool CMorEffect::LexAeterna() { return ProcessClip(); }

bool CMorEffect::LexDivina() { return ProcessClip(); }

bool CMorEffect::MeteorRain() { return ProcessClip(); }

bool CMorEffect::Magnificat() { return ProcessClip(); }

bool CMorEffect::Magnus() { return ProcessClip(); }

bool CMorEffect::MaximizePower() { return ProcessClip(); }

bool CMorEffect::Meteor() { return ProcessClip(); }

bool CMorEffect::Mvp() { return ProcessClip(); }

void CMorEffect::Cloaking() {}

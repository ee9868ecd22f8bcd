#pragma once

#include <cstdint>
#include <vector>

class CMorEffect;

// The main effect table: the case of every effect id from 0 to 490 but 300
// to 373 (those run their own table). Each case belongs to one family, which
// says how its frame runs and when it ends the effect.
enum class MainCaseFamily : uint8_t {
    kEmpty = 1,          // nothing but the duration
    kNoCase = 2,         // an invalid id: reported before the dispatch, ends the effect
    kClip = 3,           // the effect is its clip: the clip step, ending with the clip
    kRoutine = 4,        // one routine every frame; the effect goes on whatever it answers
    kRoutineStops = 5,   // one routine every frame; false ends the effect
    kRoutineScript = 6,  // the routine is the whole script; a false result ends the effect
    kSoundClip = 7,      // a sound at set frames, then the clip step, ending with the clip
    kInline = 8,         // a script written out case by case
};

// One case of the main table: the ids that run it, its family, the routine
// call it makes (empty where it makes none) and the code of one frame, which
// returns false to end the effect (null for the ids without a case).
struct MainEffectCase {
    std::vector<int32_t> ids;
    MainCaseFamily family = MainCaseFamily::kEmpty;
    const char* call = "";
    bool (*run)(CMorEffect& effect) = nullptr;
};

// Where a sound case plays its wave: at the effect (relative to the player)
// or at the listener.
enum class MainSoundPlace : uint8_t { kEffect, kListener };

// A case that plays a wave at set frames of the frame counter, then steps
// the clip and ends with it. The cases that follow their owner move the
// effect to the owner every frame, before the sound.
struct MainSoundClipCase {
    std::vector<int32_t> ids;
    std::vector<int32_t> frames;
    const char* wave = "";
    MainSoundPlace place = MainSoundPlace::kEffect;
    float height = 0.0f;
    bool followOwner = false;
    // Above 0: at its frame the wave plays only when a random number modulo
    // this is 0.
    int32_t randomModulo = 0;
};

// Every case of the table, and the sound cases in detail.
const std::vector<MainEffectCase>& MainEffectCases();
const std::vector<MainSoundClipCase>& MainSoundClipCases();

// The case of `effectId`, or null for an id the table does not hold.
const MainEffectCase* FindMainEffectCase(int32_t effectId);
// The sound case of `effectId`, or null.
const MainSoundClipCase* FindMainSoundClipCase(int32_t effectId);

// One frame of the sound case of the effect's id; false ends the effect.
bool RunMainSoundClipCase(CMorEffect& effect);

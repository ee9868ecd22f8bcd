/*
 * Builds the table of effect scripts for a range of ids and hands it to the dispatch as case rows.
 * Eight fill functions append rows to one vector, which is made on first use and stays unchanged
 * afterwards. HighRangeCaseRows turns each script into a case row, and all of these rows carry the
 * same function, RunHighRangeScript. That function takes the id from the effect, finds the script
 * through an array of pointers into the vector and runs it. Scripts that a list of fixed calls
 * can't express end in one of the HighCase functions, which do their whole frame in plain code.
 */
#include "effect/script/HighRangeRows.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "actor/CGameActor.h"
#include "effect/CMorEffect.h"
#include "effect/script/HighRangeDispatch.h"
#include "effect/script/HighRangeScript.h"

// The scripts of the effect ids 491 to 1709, one table row per script: the
// ids, the script as the table writes it, the calls of each frame with their
// arguments, and the call whose result ends the effect. HighRangeScript::Run
// reads every row. The few rows whose calls take arguments worked out while
// the effect runs (the level, the effect id, the lighter form's folder and
// count, the owner's effect height, the clip restart) name a function of
// their own as their last call. The building blocks (the colour, draw-flag,
// spin, view-shake, spell-ring and casting-circle families and the cases with
// their own primitives, actors and owner messages) look the effect id up
// themselves.

namespace {

// 621: at frame 0: refresh, sound "effect\풍인.wav"; every frame, for i = 0 to m_level - 1,
// CMorEffect::WindSeal("effect\270바람.tga", i modulo 2); goes on.
bool HighCase621(CMorEffect& effect) {
    // The equality test makes this a one-frame step. With a counter running 0, 1, 2, the refresh
    // and the sound fall on 0, while the loop below runs on 0, 1 and 2 alike. An effect whose
    // counter is already past 0 when it first gets here draws its seals without the sound. Row 621
    // lists no steps of its own, so this test does here what an At({0}, ...) step does in other
    // rows.
    if (effect.m_stateCnt == 0) {
        // The refresh stands before the sound, in the order used by the table rows that pair the
        // two. Some rows play a sound without it, and their text then says "(no refresh)", as 505
        // does. Dropping or adding a refresh therefore also means changing the text of the row.
        effect.RefreshFromOwner();
        // The path is written twice, here and in the text of row 621. This one decides what is
        // played and the other only describes it, so a change of file has to be made in both
        // places to keep the description true.
        effect.PlayScriptSound("effect\\풍인.wav");
    }
    // One seal per level; the level is bounded when it is handed over.
    for (int32_t i = 0; i < effect.m_level; ++i) {
        // The second argument alternates with the parity of i: a level of 5 gives 0, 1, 0, 1, 0,
        // so three seals of the first kind and two of the other. A level of 0 or below skips the
        // loop and draws nothing. The backslash in the path must stay doubled, because a single
        // one followed by 270 would be read as an octal escape and swallow the digits of the file
        // name.
        effect.WindSeal("effect\\270바람.tga", i % 2);
    }
    // True is the "goes on" of the row. There is no path to false in this function, so script 621
    // doesn't end the effect through its result, not even at a level that draws no seal.
    return true;
}

// 813, 814, 815, 816, 817, 818: CMorEffect::LaunchSparkBurst(k) with k = 0 for 813 up to 5 for 818; clip step
// (0, -80, 0); goes on.
bool HighCase813(CMorEffect& effect) {
    // 813 to 818 differ only in the glow: 0 for 813 up to 5 for 818.
    effect.LaunchSparkBurst(effect.m_effectId - 813);
    // The result of the clip step is dropped here, unlike in HighCase1057, which returns it. A
    // clip that has run out therefore doesn't end the effect through this function. It isn't
    // restarted either, which is the difference from HighCase926.
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    // The burst and the clip step are both called on each frame, with no test of the frame
    // counter. Any limit on when sparks appear has to come from LaunchSparkBurst itself, as this
    // function hands over nothing but the kind, for example 3 for effect 816.
    return true;
}

// 828: every frame CMorEffect::TexturedDisc with "effect\new_maelstrom\new_maelstrom\mae_flare_00.bmp"
// (10), "effect\new_maelstrom\new_maelstrom\mae_ring_00.tga" (11) and
// "effect\new_maelstrom\new_maelstrom\mae_ring_01.tga" (12), from the "effect\mineffect\" folder when the
// minimal-effect flag is 1; goes on.
bool HighCase828(CMorEffect& effect) {
    // The three discs are told apart by their last argument: 10 for the flare, 11 for the first
    // ring and 12 for the second. Each texture belongs to its number, so swapping two paths
    // without their numbers would draw a picture under another disc's kind. All three calls are
    // made on each frame.
    effect.TexturedDisc(
        CMorEffect::MinimalEffectPath("effect\\new_maelstrom\\new_maelstrom\\mae_flare_00.bmp").c_str(), 10);
    // The path goes through MinimalEffectPath at each call instead of being kept, so a change of
    // the minimal-effect flag shows on the next frame. The string it gives lasts at least until
    // TexturedDisc returns, because a temporary lives to the end of the full expression. Storing
    // the bare c_str() pointer in a local first would break that when the string is a temporary.
    effect.TexturedDisc(
        CMorEffect::MinimalEffectPath("effect\\new_maelstrom\\new_maelstrom\\mae_ring_00.tga").c_str(), 11);
    // Number 12 uses the second ring picture, mae_ring_01, and comes last. The order flare, first
    // ring, second ring is the same one the row's text gives, so the two can be compared line by
    // line when a texture changes.
    effect.TexturedDisc(
        CMorEffect::MinimalEffectPath("effect\\new_maelstrom\\new_maelstrom\\mae_ring_01.tga").c_str(), 12);
    // The function ends with true on each path, so how long the discs last isn't decided here.
    // Nothing in the row for 828 gives a clip or another last call that could end it.
    return true;
}

// 889: at frame 5: refresh, sound "effect\mon_맹룡과강.wav"; every frame
// CMorEffect::LensFlash("effect\alpha_center.tga", 2), 6 times when the minimal-effect flag is 1, else
// 20 times; goes on.
bool HighCase889(CMorEffect& effect) {
    // The sound waits for frame 5, while the flashes below are issued from the first frame on. On
    // frames 0 to 4 the effect is therefore seen but not heard, and on frame 5 the refresh and the
    // sound run before that frame's flashes.
    if (effect.m_stateCnt == 5) {
        // The refresh happens on this single frame. The flashes drawn on the other frames work
        // with whatever state the effect already holds, since the loop below does not refresh
        // again.
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\mon_맹룡과강.wav");
    }
    // The flag is read again on each frame, so switching it while the effect runs changes the
    // count from the next frame on. The lighter form makes 6 calls instead of 20, under a third of
    // the work. The texture path stays the same in both forms here, unlike in HighCase828, where
    // the flag selects the folder.
    const int32_t count = CMorEffect::IsMinimalEffect() ? 6 : 20;
    // The index n is only a counter and isn't passed on, so the 6 or 20 calls are identical as far
    // as this function goes. Any difference between the flashes has to arise inside LensFlash.
    for (int32_t n = 0; n < count; ++n) {
        // Both arguments are fixed, which would suit a Repeat step. The count is what can't be
        // written in the table, because Repeat takes a number fixed when the table is built, while
        // this one follows the flag during play.
        effect.LensFlash("effect\\alpha_center.tga", 2);
    }
    // The result doesn't depend on the flag or the frame, so both the light and the full form go
    // on in the same way and neither ends the effect from here.
    return true;
}

// 926: clip step (0, -80, 0), restarted with CMorEffect::RestartStrClip when it returns false; goes on.
bool HighCase926(CMorEffect& effect) {
    // The clip plays again from its start whenever it ends.
    if (!effect.PlayClip(0.0f, -80.0f, 0.0f)) effect.RestartStrClip();
    // The restart takes the place of ending: the false from PlayClip is used up by the test above,
    // and the function still reports true. A caller can't tell from the result that the clip has
    // just started over. Returning the result of PlayClip instead would end the effect after one
    // pass, as happens with rows that give the clip step as their last call.
    return true;
}

// 1057: nothing else; ends with clip step (0, -5 - owner's effect height, 0).
bool HighCase1057(CMorEffect& effect) {
    // The clip stands 5 above the height at which effects are drawn on the owner.
    float height = 0.0f;
    // The owner may be null or something other than a CGameActor. A dynamic_cast of a null pointer
    // gives null, and so does one to a class the object isn't, so this one test covers both cases.
    // The height then stays 0 and the clip is drawn at -5.
    if (const auto* actor = dynamic_cast<const CGameActor*>(effect.m_owner); actor != nullptr) {
        // The height is asked for on each frame, not kept from the first one, so the clip follows
        // an owner whose offset changes while the effect runs. The cast makes the value a float,
        // the type in which the sum below is worked out.
        height = static_cast<float>(actor->GetEffectHeightOffset());
    }
    // Up is the negative direction, so the height is subtracted: an owner offset of 12 gives -5 -
    // 12 = -17, and no actor gives -5. This is the one HighCase function that returns the result
    // of the clip step, so the effect ends when PlayClip reports false. That is why row 1057 needs
    // no other last call.
    return effect.PlayClip(0.0f, -5.0f - height, 0.0f);
}

// 1568: every frame 2 x (CMorEffect::LineFanTextured with 10 and 11 for
// "effect\new_crossimpact\new_crossimpact_line\line_pitch.tga", then 10 and 11 for
// "effect\new_crossimpact\new_crossimpact_line\line_red.tga"), from the "effect\mineffect\" folder when the
// minimal-effect flag is 1; goes on.
bool HighCase1568(CMorEffect& effect) {
    // The path is worked out once per frame and kept in a string, because the loop uses it four
    // times: two calls in each of two rounds. The string must outlive the loop, since c_str()
    // points into its buffer. A change of the minimal-effect flag takes effect on the next frame,
    // when both paths are built again.
    const std::string pitch =
        CMorEffect::MinimalEffectPath("effect\\new_crossimpact\\new_crossimpact_line\\line_pitch.tga");
    // The two paths are resolved one after the other within the same call, before anything is
    // drawn, so the eight fans of one frame all use the paths chosen here and none is looked up
    // inside the loop.
    const std::string red =
        CMorEffect::MinimalEffectPath("effect\\new_crossimpact\\new_crossimpact_line\\line_red.tga");
    // Two rounds of four calls make eight fans per frame. The loop goes round the whole group of
    // four, so the order is pitch, pitch, red, red and then the same again, not four pitch fans
    // followed by four red ones. A Repeat step can't hold this row, as its arguments would be
    // fixed when the table is built, before the flag is known.
    for (int32_t n = 0; n < 2; ++n) {
        // Kinds 10 and 11 come as a pair for each texture, as in rows 836 and 904, which pair them
        // with a single picture. A texture added here needs both calls to match the others.
        effect.LineFanTextured(10, pitch.c_str());
        effect.LineFanTextured(11, pitch.c_str());
        // The red fans are issued after the pitch fans of the same round and with the same two
        // kinds, so the texture is the only thing that differs between this pair and the one
        // above.
        effect.LineFanTextured(10, red.c_str());
        effect.LineFanTextured(11, red.c_str());
    }
    // The result is fixed, so the fans don't decide when the effect ends. There is no frame test
    // in this function either: all eight calls are made each time it runs.
    return true;
}

// 1569: every frame CMorEffect::MelodyNote("effect\new_reverberation\melody_a.bmp", 2) (the
// "effect\mineffect\" folder when the minimal-effect flag is 1), CMorEffect::LaunchGroundRingsSized(28); goes
// on.
bool HighCase1569(CMorEffect& effect) {
    // Only the note's texture depends on the minimal-effect flag. The kind, 2, is the same in both
    // forms and differs from the 0 and 1 that rows 856 and 860 pass with their own melody picture.
    // The path is built inside the argument, so it lasts until MelodyNote returns.
    effect.MelodyNote(CMorEffect::MinimalEffectPath("effect\\new_reverberation\\melody_a.bmp").c_str(), 2);
    // The number is a kind picked for this script. Row 1655 calls the same method with 29 and can
    // stay a plain table row, because it has no path that depends on the flag. The rings aren't
    // touched by the flag here.
    effect.LaunchGroundRingsSized(28);
    // Both calls above are made on each frame and neither result is looked at, so the note and the
    // rings have no say in whether the script goes on.
    return true;
}

// 1575: every frame 4 x (CMorEffect::LineFanTextured(10, "effect\new_gateofhell\line_hell.tga"),
// CMorEffect::LineFanTextured(11, the same)), from the "effect\mineffect\" folder when the minimal-effect
// flag is 1; goes on.
bool HighCase1575(CMorEffect& effect) {
    // One string serves all eight calls of the frame. It is built before the loop so that the
    // folder is chosen once and the pointer from c_str() stays valid through all the rounds.
    // Building it inside the loop would give the same picture at four times the string work.
    const std::string line = CMorEffect::MinimalEffectPath("effect\\new_gateofhell\\line_hell.tga");
    // Four rounds of two calls make eight fans per frame. That is the same total as in
    // HighCase1568, which reaches it with two rounds and two textures. The shape matches rows 836
    // and 904, which use Repeat(4, ...) because their path is fixed.
    for (int32_t n = 0; n < 4; ++n) {
        // The kind comes first and the texture second, the reverse of methods such as TexturedDisc
        // or MelodyNote, so a line copied from one of those needs its arguments turned round.
        effect.LineFanTextured(10, line.c_str());
        effect.LineFanTextured(11, line.c_str());
    }
    // The loop leaves no state behind in this function: the string is dropped on return and made
    // anew on the next frame. The fixed result keeps the effect going whatever the fans do.
    return true;
}

// 1584: every frame CMorEffect::LineBeam(2,
// "effect\new_metalicsound\new_metalicsound_line\met_damege_line_1.tga"), CMorEffect::LaunchNoteFlight
// with kind 2 for "effect\new_metalicsound\new_metalicsound_icon\met_particle_1.tga",
// "effect\new_metalicsound\new_metalicsound_icon\met_particle_2.tga" and
// "effect\new_metalicsound\new_metalicsound_icon\met_particle_3.tga", all from the "effect\mineffect\" folder
// when the minimal-effect flag is 1; goes on.
bool HighCase1584(CMorEffect& effect) {
    // The beam comes first and uses kind 2, as row 863 does with its own line texture. The path is
    // wrapped in MinimalEffectPath like the three particles below, so the whole script moves to
    // the lighter folder together. The string holding the path lasts until LineBeam returns.
    effect.LineBeam(2, CMorEffect::MinimalEffectPath(
                           "effect\\new_metalicsound\\new_metalicsound_line\\met_damege_line_1.tga")
                           .c_str());
    // The array is constant and static, so it is laid down once and not filled again on each
    // frame. It holds the plain paths; the folder for the lighter form can't be put in here,
    // because it depends on a flag read while the effect runs. String literals live for the whole
    // program, so the pointers stay good.
    static constexpr const char* kParticles[] = {
        "effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_1.tga",
        "effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_2.tga",
        "effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_3.tga",
    };
    // The loop takes its length from the array, so a fourth particle needs only another entry
    // there. The textures are launched in array order, 1, 2, 3, after the beam. With the beam that
    // makes four calls per frame.
    for (const char* texture : kParticles) {
        // The folder is looked up for each texture in turn and the string lasts for just that one
        // launch. The kind is 2 for all three, in step with the 2 given to the beam, where rows
        // 854 and 858 pair a beam and notes of kind 0 and of kind 1.
        effect.LaunchNoteFlight(CMorEffect::MinimalEffectPath(texture).c_str(), 2);
    }
    // As in the other scripts with a flag-dependent path, the value is the same in the light and
    // the full form. The beam and the notes are asked for again on each frame and none of their
    // results is kept.
    return true;
}

// 1594: every frame CMorEffect::NoteStream("effect\new_reverberation\rev_note_01.tga", 3),
// CMorEffect::NoteStream("effect\new_reverberation\rev_note_02.tga", 3), from the "effect\mineffect\"
// folder when the minimal-effect flag is 1; goes on.
bool HighCase1594(CMorEffect& effect) {
    // Each stream has its own picture and both share kind 3. Row 969 uses the same method with
    // kind 1 and plain paths, which is why it can be written with fixed calls, while this script
    // has to build its paths as it runs.
    effect.NoteStream(CMorEffect::MinimalEffectPath("effect\\new_reverberation\\rev_note_01.tga").c_str(), 3);
    // The second stream differs from the first in its picture alone. It is issued after it on the
    // same frame, and the order is the one in the row's text.
    effect.NoteStream(CMorEffect::MinimalEffectPath("effect\\new_reverberation\\rev_note_02.tga").c_str(), 3);
    // Nothing in this script tests the frame counter, so both streams are asked for from frame 0
    // onwards and the function reports true each time.
    return true;
}

// The rows in order, some sixty to a function: as one initializer the whole
// table made a single function so large that compiling it with the
// sanitizers took minutes.
void AddHighRangeScripts491To558(std::vector<HighRangeScript>& scripts) {
    // A row is the list of ids, the text, the steps in the order they run and, where needed, a
    // last call. Order matters within a row: 503 refreshes on each frame before the sounds of
    // frames 0 and 145, and 512 puts its sound step after the view shake. Repeat multiplies a
    // whole group, so row 495 makes 4 x 2 = 8 icon calls per frame. A row's ids may lie far
    // outside the range in the function's name, like 1398 beside 544, so look for an id through
    // the whole table.
    scripts.insert(scripts.end(), {
        {{491, 492, 507, 508, 646, 649, 670, 699, 704, 705, 706, 709, 721, 731, 987, 988, 1006},
         "clip step (0, -80, 0)",
         {Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{493},
         "CMorEffect::EnchantPoison(); blink",
         {Every({Call(&CMorEffect::EnchantPoison), Call(&CMorEffect::RunBlinkFamily)})}},
        {{494},
         "CMorEffect::ThrowBoomerang(\"effect\\토마.bmp\")",
         {Every({Call(&CMorEffect::ThrowBoomerang, "effect\\토마.bmp")})}},
        {{495},
         "at frames 1, 11, 21 and 31: refresh, sound \"effect\\복호격.wav\"; every frame 4 x "
         "(CMorEffect::ScatterIcons(\"effect\\shield.bmp\", 5.0, 0), "
         "CMorEffect::ScatterIcons(\"effect\\sword.bmp\", 9.0, 0))",
         {At({1, 11, 21, 31},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\복호격.wav")}),
          Repeat(4, {Call(&CMorEffect::ScatterIcons, "effect\\shield.bmp", 5.0f, 0),
                     Call(&CMorEffect::ScatterIcons, "effect\\sword.bmp", 9.0f, 0)})}},
        {{496},
         "CMorEffect::HolyShell(\"effect\\a01.bmp\"); blink",
         {Every({Call(&CMorEffect::HolyShell, "effect\\a01.bmp"), Call(&CMorEffect::RunBlinkFamily)})}},
        {{497},
         "CMorEffect::FallingIcon(\"유저인터페이스\\item\\레드슬림포션.bmp\", 1); "
         "CMorEffect::Blast(\"effect\\bbbb.bmp\", -16, 1)",
         {Every({Call(&CMorEffect::FallingIcon, "유저인터페이스\\item\\레드슬림포션.bmp", 1),
                 Call(&CMorEffect::Blast, "effect\\bbbb.bmp", -16, 1)})}},
        {{498},
         "CMorEffect::FallingIcon(\"유저인터페이스\\item\\옐로우슬림포션.bmp\", 2); "
         "CMorEffect::Blast(\"effect\\bbbb.bmp\", -16, 2)",
         {Every({Call(&CMorEffect::FallingIcon, "유저인터페이스\\item\\옐로우슬림포션.bmp", 2),
                 Call(&CMorEffect::Blast, "effect\\bbbb.bmp", -16, 2)})}},
        {{499},
         "CMorEffect::FallingIcon(\"유저인터페이스\\item\\화이트슬림포션.bmp\", 3); "
         "CMorEffect::Blast(\"effect\\bbbb.bmp\", -16, 0)",
         {Every({Call(&CMorEffect::FallingIcon, "유저인터페이스\\item\\화이트슬림포션.bmp", 3),
                 Call(&CMorEffect::Blast, "effect\\bbbb.bmp", -16, 0)})}},
        {{500}, "blink", {Every({Call(&CMorEffect::RunBlinkFamily)})}},
        {{501},
         "at frame 0: refresh, sound \"effect\\EF_BeginSpell.wav\"; spin",
         {Every({Call(&CMorEffect::RunSpinFamily)})}},
        {{502},
         "at frame 0: refresh, sound \"effect\\EF_BeginSpell.wav\"; blink",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\EF_BeginSpell.wav")}),
          Every({Call(&CMorEffect::RunBlinkFamily)})}},
        {{503},
         "every frame: refresh; at frame 0: sound \"effect\\T_캐스팅.wav\"; at frame 145: sound "
         "\"effect\\T_영혼.wav\" below the effect; every frame "
         "CMorEffect::WhiteLightPillar(\"effect\\whitelight.tga\"), CMorEffect::SoulLetters()",
         {Every({Call(&CMorEffect::RefreshFromOwner)}),
          At({0}, {Call(&CMorEffect::PlayScriptSound, "effect\\T_캐스팅.wav")}),
          At({145}, {Call(&CMorEffect::PlayScriptSoundAt, "effect\\T_영혼.wav", -50.0f)}),
          Every({Call(&CMorEffect::WhiteLightPillar, "effect\\whitelight.tga"),
                 Call(&CMorEffect::SoulLetters)})}},
        {{504}, "CMorEffect::CountedSpheres(1)", {Every({Call(&CMorEffect::CountedSpheres, 1)})}},
        {{505},
         "at frame 0: sound \"effect\\priest_suffragium.wav\" (no refresh); blink",
         {At({0}, {Call(&CMorEffect::PlayScriptSound, "effect\\priest_suffragium.wav")}),
          Every({Call(&CMorEffect::RunBlinkFamily)})}},
        {{506},
         "CMorEffect::WhiteLightBurst(\"effect\\whitelight.tga\", 0)",
         {Every({Call(&CMorEffect::WhiteLightBurst, "effect\\whitelight.tga", 0)})}},
        {{509}, "CMorEffect::SpriteBurst(2)", {Every({Call(&CMorEffect::SpriteBurst, 2)})}},
        {{510}, "CMorEffect::AsuraGlyphs(1)", {Every({Call(&CMorEffect::AsuraGlyphs, 1)})}},
        {{512},
         "as 835, and at frame 44 after the view shake: refresh, sound \"effect\\연주붕격.wav\"",
         {Repeat(4, {Call(&CMorEffect::LineBurst, 10), Call(&CMorEffect::LineBurst, 11)}),
          Every({Call(&CMorEffect::RunViewShakeFamily), Call(&CMorEffect::RunSteadyColourFamily)}),
          At({44}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\연주붕격.wav")})}},
        {{513}, "CMorEffect::TargetMark()", {Every({Call(&CMorEffect::TargetMark)})}},
        {{514},
         "CMorEffect::WideRing(\"effect\\ring_blue.tga\")",
         {Every({Call(&CMorEffect::WideRing, "effect\\ring_blue.tga")})}},
        {{515},
         "every frame 80 x CMorEffect::MapAmbience(3)",
         {Repeat(80, {Call(&CMorEffect::MapAmbience, 3)})}},
        {{516},
         "every frame 80 x CMorEffect::MapAmbience(4)",
         {Repeat(80, {Call(&CMorEffect::MapAmbience, 4)})}},
        {{517},
         "CMorEffect::RandomTiltRing(\"effect\\white02.bmp\")",
         {Every({Call(&CMorEffect::RandomTiltRing, "effect\\white02.bmp")})}},
        {{518},
         "at frame 30: refresh, sound \"effect\\wizard_fire_pillar_b.wav\"; every frame 4 x "
         "CMorEffect::FirePillarFlares(\"effect\\whitelight.tga\", 0)",
         {At({30}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\wizard_fire_pillar_b.wav")}),
          Repeat(4, {Call(&CMorEffect::FirePillarFlares, "effect\\whitelight.tga", 0)})}},
        {{519}, "CMorEffect::SpriteBurst(3)", {Every({Call(&CMorEffect::SpriteBurst, 3)})}},
        {{520},
         "CMorEffect::BoomerangSpin(\"effect\\shield_boomerang.bmp\")",
         {Every({Call(&CMorEffect::BoomerangSpin, "effect\\shield_boomerang.bmp")})}},
        {{521}, "blink", {Every({Call(&CMorEffect::RunBlinkFamily)})}},
        {{522}, "CMorEffect::StoneAndIceShards()", {Every({Call(&CMorEffect::StoneAndIceShards)})}},
        {{523},
         "CMorEffect::MarkerLayer(\"effect\\Tarot01.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot01.tga", 1)})}},
        {{524},
         "CMorEffect::MarkerLayer(\"effect\\Tarot02.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot02.tga", 1)})}},
        {{525},
         "CMorEffect::MarkerLayer(\"effect\\Tarot03.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot03.tga", 1)})}},
        {{526},
         "CMorEffect::MarkerLayer(\"effect\\Tarot04.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot04.tga", 1)})}},
        {{527},
         "CMorEffect::MarkerLayer(\"effect\\Tarot05.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot05.tga", 1)})}},
        {{528},
         "CMorEffect::MarkerLayer(\"effect\\Tarot06.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot06.tga", 1)})}},
        {{529},
         "CMorEffect::MarkerLayer(\"effect\\Tarot07.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot07.tga", 1)})}},
        {{530},
         "CMorEffect::MarkerLayer(\"effect\\Tarot08.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot08.tga", 1)})}},
        {{531},
         "CMorEffect::MarkerLayer(\"effect\\Tarot09.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot09.tga", 1)})}},
        {{532},
         "CMorEffect::MarkerLayer(\"effect\\Tarot10.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot10.tga", 1)})}},
        {{533},
         "CMorEffect::MarkerLayer(\"effect\\Tarot11.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot11.tga", 1)})}},
        {{534},
         "CMorEffect::MarkerLayer(\"effect\\Tarot12.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot12.tga", 1)})}},
        {{535},
         "CMorEffect::MarkerLayer(\"effect\\Tarot13.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot13.tga", 1)})}},
        {{536},
         "CMorEffect::MarkerLayer(\"effect\\Tarot14.tga\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Tarot14.tga", 1)})}},
        {{537},
         "at frame 5: view shake; every frame CMorEffect::FireWallRings(\"effect\\ring_black.tga\")",
         {Every({Call(&CMorEffect::RunViewShakeFamily),
                 Call(&CMorEffect::FireWallRings, "effect\\ring_black.tga")})}},
        {{538}, "blink", {Every({Call(&CMorEffect::RunBlinkFamily)})}},
        {{539},
         "CMorEffect::ThrowItem(\"유저인터페이스\\item\\화염병.bmp\", 10); "
         "CMorEffect::ThrowItem(\"유저인터페이스\\item\\염산병.bmp\", 11)",
         {Every({Call(&CMorEffect::ThrowItem, "유저인터페이스\\item\\화염병.bmp", 10),
                 Call(&CMorEffect::ThrowItem, "유저인터페이스\\item\\염산병.bmp", 11)})}},
        {{540}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{541},
         "CMorEffect::ThrowItem(\"유저인터페이스\\item\\버서크포션.bmp\", 1)",
         {Every({Call(&CMorEffect::ThrowItem, "유저인터페이스\\item\\버서크포션.bmp", 1)})}},
        {{542}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{543},
         "level; every frame CMorEffect::PokMotes(\"effect\\white02.bmp\", 1)",
         {Every({Call(&CMorEffect::RunLevelFamily), Call(&CMorEffect::PokMotes, "effect\\white02.bmp", 1)})}},
        {{544, 1398}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{545}, "CMorEffect::SpriteBurst(4)", {Every({Call(&CMorEffect::SpriteBurst, 4)})}},
        {{546},
         "CMorEffect::PokMotes(\"effect\\white02.bmp\", 2)",
         {Every({Call(&CMorEffect::PokMotes, "effect\\white02.bmp", 2)})}},
        {{547},
         "at frame 10: refresh, sound \"effect\\T_바람마법.wav\"; every frame "
         "CMorEffect::WindBlades(\"effect\\270바람.tga\")",
         {At({10}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\T_바람마법.wav")}),
          Every({Call(&CMorEffect::WindBlades, "effect\\270바람.tga")})}},
        {{548}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{549}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{550}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{551}, "CMorEffect::RisingColumn(0)", {Every({Call(&CMorEffect::RisingColumn, 0)})}},
        {{552},
         "CMorEffect::TargetRingSet(\"effect\\ring_blue.tga\")",
         {Every({Call(&CMorEffect::TargetRingSet, "effect\\ring_blue.tga")})}},
        {{553},
         "at frames 5, 20, 35, 50 and 65: refresh, rising sound \"effect\\T_날라차기.wav\"; every frame "
         "CMorEffect::WindSpiral(\"effect\\270바람.tga\", 0), "
         "CMorEffect::WindSpiral(\"effect\\270바람.tga\", 1)",
         {At({5, 20, 35, 50, 65},
             {Call(&CMorEffect::RefreshFromOwner), RisingSound("effect\\T_날라차기.wav")}),
          Every({Call(&CMorEffect::WindSpiral, "effect\\270바람.tga", 0),
                 Call(&CMorEffect::WindSpiral, "effect\\270바람.tga", 1)})}},
        {{554},
         "CMorEffect::MarkerLayer(\"effect\\freeze_a.bmp\", 2)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\freeze_a.bmp", 2)})}},
        {{555},
         "at frame 0: refresh, sound \"effect\\T_에너지방출.wav\"; every frame CMorEffect::RisingColumn(1)",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\T_에너지방출.wav")}),
          Every({Call(&CMorEffect::RisingColumn, 1)})}},
        {{556},
         "CMorEffect::ThunderBallSparks(\"effect\\thunder_ball_0001.bmp\", 1)",
         {Every({Call(&CMorEffect::ThunderBallSparks, "effect\\thunder_ball_0001.bmp", 1)})}},
        {{557},
         "CMorEffect::WaterfallLayers(0, 0, 0)",
         {Every({Call(&CMorEffect::WaterfallLayers, 0, 0, 0)})}},
        {{558},
         "CMorEffect::WaterfallLayers(1, 0, 0)",
         {Every({Call(&CMorEffect::WaterfallLayers, 1, 0, 0)})}},
    });
}

// The place of the clip step decides what it does. In row 569 it is the last call, after an empty
// list of steps, so its result ends the effect. In row 612 the same call stands inside Every, as
// one of the frame's calls. Moving it from one place to the other changes when the effect stops,
// even though the clip looks the same. The texts of rows 565 to 568 give the steps and leave the
// last call out, so read the row itself and not just its text.
void AddHighRangeScripts559To629(std::vector<HighRangeScript>& scripts) {
    // The arguments don't follow the ids by a fixed difference: PlaySpriteKind gets 0 for 570 and
    // 1 for 571, but 2 for 576 and 14 for 612. A new row therefore needs its number looked up, not
    // worked out. Loops in the texts are written out as separate calls, so "i = 0 to 5" in row 628
    // is six SpinArcs calls with 0, 1, 2, 3, 4 and 5. Row 590 has one At step and nothing on the
    // other frames. No row lists 591, so its entry in the index stays null.
    scripts.insert(scripts.end(), {
        {{559},
         "CMorEffect::WaterfallLayers(0, 1, 0)",
         {Every({Call(&CMorEffect::WaterfallLayers, 0, 1, 0)})}},
        {{560},
         "CMorEffect::WaterfallLayers(1, 1, 0)",
         {Every({Call(&CMorEffect::WaterfallLayers, 1, 1, 0)})}},
        {{561}, "CMorEffect::WarpRingsLow(0)", {Every({Call(&CMorEffect::WarpRingsLow, 0)})}},
        {{562}, "CMorEffect::WarpRingsLow(1)", {Every({Call(&CMorEffect::WarpRingsLow, 1)})}},
        {{563},
         "view shake on frames below 100 divisible by 5",
         {Every({Call(&CMorEffect::RunViewShakeFamily)})}},
        {{564},
         "CMorEffect::RedCastingCircles(\"effect\\ring_red.tga\")",
         {Every({Call(&CMorEffect::RedCastingCircles, "effect\\ring_red.tga")})}},
        {{565},
         "at frame 0: refresh, sound \"effect\\h_moonlight_1.wav\"",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\h_moonlight_1.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{566},
         "at frame 0: refresh, sound \"effect\\h_moonlight_2.wav\"",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\h_moonlight_2.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{567},
         "at frame 0: refresh, sound \"effect\\h_moonlight_3.wav\"",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\h_moonlight_3.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{568},
         "at frame 0: refresh, sound \"levelup.wav\"",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "levelup.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{569, 603, 717, 959, 960, 964, 965, 966, 967, 975, 1019, 1020, 1021, 1029, 1031, 1033, 1055},
         "nothing but the clip step",
         {},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{570}, "CMorEffect::PlaySpriteKind(0)", {Every({Call(&CMorEffect::PlaySpriteKind, 0)})}},
        {{571}, "CMorEffect::PlaySpriteKind(1)", {Every({Call(&CMorEffect::PlaySpriteKind, 1)})}},
        {{572},
         "at frame 10: refresh, sound \"effect\\T_따듯한마법.wav\"; every frame "
         "CMorEffect::PokMotes(\"effect\\white02.bmp\", 3)",
         {At({10}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\T_따듯한마법.wav")}),
          Every({Call(&CMorEffect::PokMotes, "effect\\white02.bmp", 3)})}},
        {{573}, "every frame 80 x CMorEffect::ItemRain(0)", {Repeat(80, {Call(&CMorEffect::ItemRain, 0)})}},
        {{574}, "every frame 80 x CMorEffect::ItemRain(1)", {Repeat(80, {Call(&CMorEffect::ItemRain, 1)})}},
        {{575}, "every frame 80 x CMorEffect::ItemRain(2)", {Repeat(80, {Call(&CMorEffect::ItemRain, 2)})}},
        {{576}, "CMorEffect::PlaySpriteKind(2)", {Every({Call(&CMorEffect::PlaySpriteKind, 2)})}},
        {{577}, "CMorEffect::PlaySpriteKind(3)", {Every({Call(&CMorEffect::PlaySpriteKind, 3)})}},
        {{578}, "CMorEffect::PlaySpriteKind(4)", {Every({Call(&CMorEffect::PlaySpriteKind, 4)})}},
        {{579}, "CMorEffect::PlaySpriteKind(5)", {Every({Call(&CMorEffect::PlaySpriteKind, 5)})}},
        {{580}, "CMorEffect::PlaySpriteKind(6)", {Every({Call(&CMorEffect::PlaySpriteKind, 6)})}},
        {{581},
         "CMorEffect::GatherCloud(\"effect\\cloud11.tga\", 11)",
         {Every({Call(&CMorEffect::GatherCloud, "effect\\cloud11.tga", 11)})}},
        {{582},
         "CMorEffect::AngelSprites(11); CMorEffect::AngelSprites(10)",
         {Every({Call(&CMorEffect::AngelSprites, 11), Call(&CMorEffect::AngelSprites, 10)})}},
        {{583}, "CMorEffect::PlaySpriteKind(7)", {Every({Call(&CMorEffect::PlaySpriteKind, 7)})}},
        {{584},
         "at frame 5: refresh, sound \"effect\\풀버스터.wav\"; every frame CMorEffect::PlaySpriteKind(8)",
         {At({5}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\풀버스터.wav")}),
          Every({Call(&CMorEffect::PlaySpriteKind, 8)})}},
        {{585}, "CMorEffect::PlaySpriteKind(9)", {Every({Call(&CMorEffect::PlaySpriteKind, 9)})}},
        {{586}, "CMorEffect::PlaySpriteKind(10)", {Every({Call(&CMorEffect::PlaySpriteKind, 10)})}},
        {{587}, "CMorEffect::PlaySpriteKind(11)", {Every({Call(&CMorEffect::PlaySpriteKind, 11)})}},
        {{588}, "CMorEffect::PlaySpriteKind(12)", {Every({Call(&CMorEffect::PlaySpriteKind, 12)})}},
        {{589}, "CMorEffect::PlaySpriteKind(13)", {Every({Call(&CMorEffect::PlaySpriteKind, 13)})}},
        {{590},
         "at frame 15: CMorEffect::BlueCircle(0), CMorEffect::BlueCircle(45)",
         {At({15}, {Call(&CMorEffect::BlueCircle, 0), Call(&CMorEffect::BlueCircle, 45)})}},
        {{592},
         "every frame 80 x CMorEffect::MapAmbience(5)",
         {Repeat(80, {Call(&CMorEffect::MapAmbience, 5)})}},
        {{593, 594, 595, 596, 597, 598},
         "at frame 0: refresh, sound \"_heal_effect.wav\"",
         {At({0},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "_heal_effect.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{599},
         "at frame 5: sound \"effect\\EF_BeginSpell.wav\" (no refresh); blink",
         {At({5}, {Call(&CMorEffect::PlayScriptSound, "effect\\EF_BeginSpell.wav")}),
          Every({Call(&CMorEffect::RunBlinkFamily)})}},
        {{600},
         "CMorEffect::ThrowItem(\"유저인터페이스\\item\\베넘나이프.bmp\", 3)",
         {Every({Call(&CMorEffect::ThrowItem, "유저인터페이스\\item\\베넘나이프.bmp", 3)})}},
        {{601}, "circling sight sprites", {Every({Call(&CMorEffect::CircleSightSprites)})}},
        {{602},
         "at frame 20: refresh, sound \"effect\\ef_hit6.wav\"; level",
         {At({20}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\ef_hit6.wav")}),
          Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{604}, "CMorEffect::HoldSprite(2)", {Every({Call(&CMorEffect::HoldSprite, 2)})}},
        {{605}, "message 109 to the owner", {Every({Call(&CMorEffect::RemoveOwnerEffect)})}},
        {{606}, "CMorEffect::DirectionalSprite(2)", {Every({Call(&CMorEffect::DirectionalSprite, 2)})}},
        {{607}, "CMorEffect::DirectionalSprite(1)", {Every({Call(&CMorEffect::DirectionalSprite, 1)})}},
        {{608},
         "at frame 45: refresh, sound \"_heal_effect.wav\"",
         {At({45},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "_heal_effect.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{609},
         "at frame 50: refresh, sound \"caramel_die.wav\"",
         {At({50},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "caramel_die.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{610},
         "at frame 0: refresh, sound \"_heal_effect.wav\"; every frame "
         "CMorEffect::MarkerLayer(\"effect\\success.bmp\", 3)",
         {At({0},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "_heal_effect.wav")}),
          Every({Call(&CMorEffect::MarkerLayer, "effect\\success.bmp", 3)})}},
        {{611},
         "at frame 0: refresh, sound \"caramel_die.wav\"; every frame "
         "CMorEffect::MarkerLayer(\"effect\\failed.bmp\", 3)",
         {At({0},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "caramel_die.wav")}),
          Every({Call(&CMorEffect::MarkerLayer, "effect\\failed.bmp", 3)})}},
        {{612},
         "CMorEffect::PlaySpriteKind(14); clip step (0, -80, 0)",
         {Every({Call(&CMorEffect::PlaySpriteKind, 14), Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{613},
         "CMorEffect::ThrowItem(\"유저인터페이스\\item\\수리검.bmp\", 3)",
         {Every({Call(&CMorEffect::ThrowItem, "유저인터페이스\\item\\수리검.bmp", 3)})}},
        {{614},
         "CMorEffect::ThrowItem(\"유저인터페이스\\item\\쿠나이_독.bmp\", 3)",
         {Every({Call(&CMorEffect::ThrowItem, "유저인터페이스\\item\\쿠나이_독.bmp", 3)})}},
        {{615},
         "CMorEffect::ThrowItem(\"유저인터페이스\\item\\풍마_열화.bmp\", 3)",
         {Every({Call(&CMorEffect::ThrowItem, "유저인터페이스\\item\\풍마_열화.bmp", 3)})}},
        {{616},
         "CMorEffect::ThrowItem(\"effect\\coin_a.bmp\", 3)",
         {Every({Call(&CMorEffect::ThrowItem, "effect\\coin_a.bmp", 3)})}},
        {{617}, "CMorEffect::AfterimageSlow()", {Every({Call(&CMorEffect::AfterimageSlow)})}},
        {{618},
         "CMorEffect::FireArrowPetals(); CMorEffect::SpinArcs(\"effect\\alpha_center.tga\", i, 2) for i = 0 "
         "and 1",
         {Every({Call(&CMorEffect::FireArrowPetals),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 0, 2),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 1, 2)})}},
        {{619}, "CMorEffect::EarthSpike(2)", {Every({Call(&CMorEffect::EarthSpike, 2)})}},
        {{620},
         "CMorEffect::TallRing(\"effect\\ring_blue.tga\", 14)",
         {Every({Call(&CMorEffect::TallRing, "effect\\ring_blue.tga", 14)})}},
        {{621},
         "at frame 0: refresh, sound \"effect\\풍인.wav\"; every frame, for i = 0 to m_level - 1, "
         "CMorEffect::WindSeal(\"effect\\270바람.tga\", i modulo 2)",
         {},
         &HighCase621},
        {{622}, "storm sprite", {Every({Call(&CMorEffect::StormSprite)})}},
        {{623},
         "at frame 28: refresh, sound \"effect\\피어싱샷.wav\"; every frame 4 x (CMorEffect::LineBurst(20), "
         "CMorEffect::LineBurst(21))",
         {At({28}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\피어싱샷.wav")}),
          Repeat(4, {Call(&CMorEffect::LineBurst, 20), Call(&CMorEffect::LineBurst, 21)})}},
        {{624},
         "at frame 1: refresh, sound \"effect\\t_바람방출.wav\"; every frame "
         "CMorEffect::WindBurst(\"effect\\270바람.tga\")",
         {At({1}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\t_바람방출.wav")}),
          Every({Call(&CMorEffect::WindBurst, "effect\\270바람.tga")})}},
        {{625}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{626}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{627},
         "at frame 21: refresh, sound \"effect\\디스암.wav\"; every frame CMorEffect::LaunchSpinningItem "
         "with 5.0 and 0 for \"유저인터페이스\\item\\골드룩스.bmp\", \"유저인터페이스\\item\\더개리슨.bmp\", "
         "\"유저인터페이스\\item\\더블샷건.bmp\" and \"유저인터페이스\\item\\더스크.bmp\"",
         {At({21},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\디스암.wav")}),
          Every({Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\골드룩스.bmp", 5.0f, 0),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\더개리슨.bmp", 5.0f, 0),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\더블샷건.bmp", 5.0f, 0),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\더스크.bmp", 5.0f, 0)})}},
        {{628},
         "at frame 0: refresh, sound \"effect\\더스트샷.wav\"; every frame "
         "CMorEffect::SpinArcs(\"effect\\alpha_center.tga\", i, 5) for i = 0 to 5",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\더스트샷.wav")}),
          Every({Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 0, 5),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 1, 5),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 2, 5),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 3, 5),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 4, 5),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 5, 5)})}},
        {{629}, "CMorEffect::CountedSpheres(3)", {Every({Call(&CMorEffect::CountedSpheres, 3)})}},
    });
}

// Rows with the same call are kept apart where the call reads the effect id itself: 652, 653 and
// 654 each name SendOwnerColourMessage with no argument, as do the level rows 655, 656 and 667
// with RunLevelFamily. Such a row can't be told from its neighbour by its calls, and giving an
// effect another id changes what the call does. The ids 657 to 664 are in no row, and 646, 649 and
// 670 belong to the first row of the table, not to this function.
void AddHighRangeScripts630To708(std::vector<HighRangeScript>& scripts) {
    // Steps run in the order written, and the order isn't the same in all rows: 676 puts its
    // marker first and the sound of frame 10 after it, while 666 refreshes and plays its sound
    // ahead of the sprite and the view shake. The spark columns of 651 are the loop i = 2, 4, ...
    // 20 written out, ten calls, which with the two discs makes twelve calls per frame. Row 695
    // has the same ten columns with a last argument of 2 and a single disc, so eleven.
    scripts.insert(scripts.end(), {
        {{630},
         "at frame 0: refresh, sound \"effect\\그림자베기.wav\"; every frame CMorEffect::PlaySpriteKind(15)",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\그림자베기.wav")}),
          Every({Call(&CMorEffect::PlaySpriteKind, 15)})}},
        {{631}, "CMorEffect::PlaySpriteKind(16)", {Every({Call(&CMorEffect::PlaySpriteKind, 16)})}},
        {{632},
         "at frame 0: refresh, sound \"effect\\안개베기.wav\"; every frame CMorEffect::PlaySpriteKind(17)",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\안개베기.wav")}),
          Every({Call(&CMorEffect::PlaySpriteKind, 17)})}},
        {{633},
         "at frame 0: refresh, sound \"effect\\일섬.wav\"; every frame CMorEffect::PlaySpriteKind(18)",
         {At({0},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\일섬.wav")}),
          Every({Call(&CMorEffect::PlaySpriteKind, 18)})}},
        {{634}, "CMorEffect::PlaySpriteKind(19)", {Every({Call(&CMorEffect::PlaySpriteKind, 19)})}},
        {{635},
         "at frame 0: refresh, sound \"effect\\폭염룡.wav\"; clip step (0, -80, 0)",
         {At({0},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\폭염룡.wav")}),
          Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{636},
         "at frame 0: refresh, sound \"effect\\빙정락.wav\"; clip step (0, -80, 0)",
         {At({0},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\빙정락.wav")}),
          Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{637},
         "at frame 10: refresh, sound \"effect\\데스페라도.wav\"; every frame CMorEffect::PlaySpriteKind(20)",
         {At({10}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\데스페라도.wav")}),
          Every({Call(&CMorEffect::PlaySpriteKind, 20)})}},
        {{638}, "CMorEffect::PlaySpriteKind(21)", {Every({Call(&CMorEffect::PlaySpriteKind, 21)})}},
        {{639}, "CMorEffect::PlaySpriteKind(22)", {Every({Call(&CMorEffect::PlaySpriteKind, 22)})}},
        {{640}, "CMorEffect::PlaySpriteKind(23)", {Every({Call(&CMorEffect::PlaySpriteKind, 23)})}},
        {{641}, "CMorEffect::PlaySpriteKind(24)", {Every({Call(&CMorEffect::PlaySpriteKind, 24)})}},
        {{642}, "CMorEffect::PlaySpriteKind(25)", {Every({Call(&CMorEffect::PlaySpriteKind, 25)})}},
        {{643},
         "at frame 20: refresh, sound \"effect\\래피드샤워.wav\"; every frame CMorEffect::PlaySpriteKind(26)",
         {At({20}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\래피드샤워.wav")}),
          Every({Call(&CMorEffect::PlaySpriteKind, 26)})}},
        {{644},
         "at frame 0: refresh, sound \"effect\\매지컬블릿.wav\"; every frame CMorEffect::PlaySpriteKind(27)",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\매지컬블릿.wav")}),
          Every({Call(&CMorEffect::PlaySpriteKind, 27)})}},
        {{645}, "CMorEffect::PlaySpriteKind(28)", {Every({Call(&CMorEffect::PlaySpriteKind, 28)})}},
        {{647}, "CMorEffect::PlaySpriteKind(29)", {Every({Call(&CMorEffect::PlaySpriteKind, 29)})}},
        {{648},
         "at frame 25: refresh, sound \"effect\\트리플액션.wav\" at the listener; every frame "
         "CMorEffect::PlaySpriteKind(30)",
         {At({25}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayListenerSound, "effect\\트리플액션.wav", 0.0f)}),
          Every({Call(&CMorEffect::PlaySpriteKind, 30)})}},
        {{650},
         "CMorEffect::MagicCircleDisc(\"effect\\mjin2.tga\", 0); "
         "CMorEffect::MagicCircleDisc(\"effect\\mjin.tga\", 1); "
         "CMorEffect::TwinRingFlat(\"effect\\pikapika2.bmp\"); "
         "CMorEffect::TripleRingLow(\"effect\\ring_blue.tga\")",
         {Every({Call(&CMorEffect::MagicCircleDisc, "effect\\mjin2.tga", 0),
                 Call(&CMorEffect::MagicCircleDisc, "effect\\mjin.tga", 1),
                 Call(&CMorEffect::TwinRingFlat, "effect\\pikapika2.bmp"),
                 Call(&CMorEffect::TripleRingLow, "effect\\ring_blue.tga")})}},
        {{651},
         "CMorEffect::MagicCircleDisc(\"effect\\mjin2.tga\", 2), "
         "CMorEffect::MagicCircleDisc(\"effect\\mjin.tga\", 3); "
         "CMorEffect::SparkColumn(\"effect\\mpa3.tga\", i, 0) for i = 2, 4, ... 20",
         {Every({Call(&CMorEffect::MagicCircleDisc, "effect\\mjin2.tga", 2),
                 Call(&CMorEffect::MagicCircleDisc, "effect\\mjin.tga", 3),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 2, 0),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 4, 0),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 6, 0),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 8, 0),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 10, 0),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 12, 0),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 14, 0),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 16, 0),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 18, 0),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 20, 0)})}},
        {{652}, "message 88 to the owner", {Every({Call(&CMorEffect::SendOwnerColourMessage)})}},
        {{653}, "message 88 to the owner", {Every({Call(&CMorEffect::SendOwnerColourMessage)})}},
        {{654}, "message 88 to the owner", {Every({Call(&CMorEffect::SendOwnerColourMessage)})}},
        {{655}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{656}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{665}, "CMorEffect::ThunderParticles()", {Every({Call(&CMorEffect::ThunderParticles)})}},
        {{666},
         "at frame 0: refresh, sound \"effect\\earth_quake.wav\"; every frame "
         "CMorEffect::PlaySpriteKind(31); view shake at frames 0, 35 and 70",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\earth_quake.wav")}),
          Every({Call(&CMorEffect::PlaySpriteKind, 31), Call(&CMorEffect::RunViewShakeFamily)})}},
        {{667}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{668},
         "at frame 1: refresh, sound \"effect\\dragonfear.wav\", view shake; clip step (0, -80, 0)",
         {At({1}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\dragonfear.wav")}),
          Every({Call(&CMorEffect::RunViewShakeFamily), Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{669},
         "at frame 1: refresh, sound \"effect\\wideb.wav\"; every frame CMorEffect::ColourMark(1, 255, 0, "
         "0); clip step (0, -80, 0)",
         {At({1},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\wideb.wav")}),
          Every({Call(&CMorEffect::ColourMark, 1, 255, 0, 0),
                 Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{671},
         "CMorEffect::TexturedDisc(\"effect\\hanmoon1.tga\", 3)",
         {Every({Call(&CMorEffect::TexturedDisc, "effect\\hanmoon1.tga", 3)})}},
        {{672},
         "CMorEffect::TexturedDisc(\"effect\\hanmoon2.tga\", 3)",
         {Every({Call(&CMorEffect::TexturedDisc, "effect\\hanmoon2.tga", 3)})}},
        {{673},
         "CMorEffect::ColourMark(2, 0, 0, 255)",
         {Every({Call(&CMorEffect::ColourMark, 2, 0, 0, 255)})}},
        {{674},
         "CMorEffect::FloatingSymbol(\"effect\\curse.bmp\", 6)",
         {Every({Call(&CMorEffect::FloatingSymbol, "effect\\curse.bmp", 6)})}},
        {{675},
         "CMorEffect::GuardShell(\"effect\\guardK.tga\", 2)",
         {Every({Call(&CMorEffect::GuardShell, "effect\\guardK.tga", 2)})}},
        {{676},
         "every frame CMorEffect::MarkerLayer(\"effect\\blast_mine##clock.bmp\", 4); at frame 10: refresh, "
         "sound \"effect\\EF_DecAgility.wav\"",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\blast_mine##clock.bmp", 4)}),
          At({10}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\EF_DecAgility.wav")})}},
        {{677},
         "at frame 1: refresh, sound \"effect\\wideb.wav\"; clip step (0, -80, 0)",
         {At({1},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\wideb.wav")}),
          Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{678}, "CMorEffect::PointLayers(2)", {Every({Call(&CMorEffect::PointLayers, 2)})}},
        {{679},
         "CMorEffect::TripleRing(\"effect\\ring_white.tga\", 1)",
         {Every({Call(&CMorEffect::TripleRing, "effect\\ring_white.tga", 1)})}},
        {{680},
         "CMorEffect::TwinRing(\"effect\\pikapika2.bmp\", 1)",
         {Every({Call(&CMorEffect::TwinRing, "effect\\pikapika2.bmp", 1)})}},
        {{681},
         "CMorEffect::MarkerLayer(\"effect\\구체2.bmp\", 12); CMorEffect::MarkerLayer(\"effect\\구체3.bmp\", "
         "13); CMorEffect::MarkerLayer(\"effect\\구체4.bmp\", 11); "
         "CMorEffect::MarkerLayer(\"effect\\구체5.bmp\", 10)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\구체2.bmp", 12),
                 Call(&CMorEffect::MarkerLayer, "effect\\구체3.bmp", 13),
                 Call(&CMorEffect::MarkerLayer, "effect\\구체4.bmp", 11),
                 Call(&CMorEffect::MarkerLayer, "effect\\구체5.bmp", 10)})}},
        {{682}, "CMorEffect::PlaySpriteKind(32)", {Every({Call(&CMorEffect::PlaySpriteKind, 32)})}},
        {{683}, "CMorEffect::PlaySpriteKind(33)", {Every({Call(&CMorEffect::PlaySpriteKind, 33)})}},
        {{684}, "CMorEffect::PlaySpriteKind(34)", {Every({Call(&CMorEffect::PlaySpriteKind, 34)})}},
        {{685}, "CMorEffect::PlaySpriteKind(35)", {Every({Call(&CMorEffect::PlaySpriteKind, 35)})}},
        {{686}, "CMorEffect::PlaySpriteKind(36)", {Every({Call(&CMorEffect::PlaySpriteKind, 36)})}},
        {{687},
         "CMorEffect::MagicCircleDisc(\"effect\\마법진1-1.bmp\", 4); "
         "CMorEffect::MagicCircleDisc(\"effect\\마법진1-2.bmp\", 14); "
         "CMorEffect::MagicCircleDisc(\"effect\\마법진1-3.bmp\", 4)",
         {Every({Call(&CMorEffect::MagicCircleDisc, "effect\\마법진1-1.bmp", 4),
                 Call(&CMorEffect::MagicCircleDisc, "effect\\마법진1-2.bmp", 14),
                 Call(&CMorEffect::MagicCircleDisc, "effect\\마법진1-3.bmp", 4)})}},
        {{688},
         "CMorEffect::MagicCircleDisc(\"effect\\마법진2-1.bmp\", 4); "
         "CMorEffect::MagicCircleDisc(\"effect\\마법진2-2.bmp\", 14); "
         "CMorEffect::MagicCircleDisc(\"effect\\마법진2-3.bmp\", 4)",
         {Every({Call(&CMorEffect::MagicCircleDisc, "effect\\마법진2-1.bmp", 4),
                 Call(&CMorEffect::MagicCircleDisc, "effect\\마법진2-2.bmp", 14),
                 Call(&CMorEffect::MagicCircleDisc, "effect\\마법진2-3.bmp", 4)})}},
        {{689}, "CMorEffect::TorchLayer(0)", {Every({Call(&CMorEffect::TorchLayer, 0)})}},
        {{690}, "CMorEffect::TorchLayer(1)", {Every({Call(&CMorEffect::TorchLayer, 1)})}},
        {{691}, "CMorEffect::TorchLayer(2)", {Every({Call(&CMorEffect::TorchLayer, 2)})}},
        {{692}, "CMorEffect::PointLayers(3)", {Every({Call(&CMorEffect::PointLayers, 3)})}},
        {{693},
         "CMorEffect::MarkerLayer(\"effect\\glow01.bmp\", 14)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\glow01.bmp", 14)})}},
        {{694},
         "CMorEffect::MarkerLayer(\"effect\\glow02.bmp\", 14)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\glow02.bmp", 14)})}},
        {{695},
         "CMorEffect::MagicCircleDisc(\"effect\\glow04.bmp\", 5); "
         "CMorEffect::SparkColumn(\"effect\\mpa3.tga\", i, 2) for i = 2, 4, ... 20",
         {Every({Call(&CMorEffect::MagicCircleDisc, "effect\\glow04.bmp", 5),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 2, 2),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 4, 2),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 6, 2),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 8, 2),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 10, 2),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 12, 2),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 14, 2),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 16, 2),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 18, 2),
                 Call(&CMorEffect::SparkColumn, "effect\\mpa3.tga", 20, 2)})}},
        {{696}, "CMorEffect::TorchLayer(3)", {Every({Call(&CMorEffect::TorchLayer, 3)})}},
        {{697},
         "every frame 80 x CMorEffect::MapAmbience(7)",
         {Repeat(80, {Call(&CMorEffect::MapAmbience, 7)})}},
        {{698},
         "every frame 80 x CMorEffect::MapAmbience(8)",
         {Repeat(80, {Call(&CMorEffect::MapAmbience, 8)})}},
        {{700},
         "CMorEffect::MarkerLayer(\"effect\\구체12.bmp\", 12); "
         "CMorEffect::MarkerLayer(\"effect\\구체3.bmp\", 13); "
         "CMorEffect::MarkerLayer(\"effect\\구체14.bmp\", 11); "
         "CMorEffect::MarkerLayer(\"effect\\구체15.bmp\", 10)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\구체12.bmp", 12),
                 Call(&CMorEffect::MarkerLayer, "effect\\구체3.bmp", 13),
                 Call(&CMorEffect::MarkerLayer, "effect\\구체14.bmp", 11),
                 Call(&CMorEffect::MarkerLayer, "effect\\구체15.bmp", 10)})}},
        {{701},
         "CMorEffect::MarkerLayer(\"effect\\glow11.bmp\", 15)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\glow11.bmp", 15)})}},
        {{702},
         "CMorEffect::MarkerLayer(\"effect\\glow12b .bmp\", 14)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\glow12b .bmp", 14)})}},
        {{703},
         "CMorEffect::UpperAlphaColumns(\"effect\\alpha_upper.tga\", 0); CMorEffect::PointLayers(4)",
         {Every({Call(&CMorEffect::UpperAlphaColumns, "effect\\alpha_upper.tga", 0),
                 Call(&CMorEffect::PointLayers, 4)})}},
        {{707}, "CMorEffect::PlaySpriteKind(37)", {Every({Call(&CMorEffect::PlaySpriteKind, 37)})}},
        {{708},
         "at frame 0: sound \"effect\\wizard_stormgust.wav\" (no refresh); clip step (0, -80, 0)",
         {At({0}, {Call(&CMorEffect::PlayScriptSound, "effect\\wizard_stormgust.wav")}),
          Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
    });
}

// Rows 750, 754 and 756 end with a call other than the clip step: Concentration, GrowingGlassWall
// and ShowCenterBurst. The result of that call is what ends the effect, so it must stay in the
// last place and not slip into the list of steps. Row 756 has no steps at all, and its text
// "nothing else" means that only the last call is made. Arguments bound to a last call work as
// they do in a step, as the texture and the 0 of row 754 show.
void AddHighRangeScripts710To778(std::vector<HighRangeScript>& scripts) {
    // A refresh may be tied to one frame or made on each frame. Row 723 refreshes in an Every step
    // of its own, placed before the sound of frame 0, so that the sound comes after the refresh
    // there too. Row 720 refreshes on frame 20 alone. Steps with different counts need separate
    // entries: 711 draws its waterfall once and its point layers twice, three calls per frame. In
    // rows 758 to 767 the number in the picture's name is the id less 757, so 763 uses picture 6.
    scripts.insert(scripts.end(), {
        {{710},
         "CMorEffect::MarkerLayer(\"effect\\b.bmp\", 18); CMorEffect::MarkerLayer(\"effect\\glow02.bmp\", "
         "16); CMorEffect::MarkerLayer(\"effect\\glow02.bmp\", 17); CMorEffect::PointLayers(5)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\b.bmp", 18),
                 Call(&CMorEffect::MarkerLayer, "effect\\glow02.bmp", 16),
                 Call(&CMorEffect::MarkerLayer, "effect\\glow02.bmp", 17),
                 Call(&CMorEffect::PointLayers, 5)})}},
        {{711},
         "CMorEffect::WaterfallLayers(0, 10, 10); 2 x CMorEffect::PointLayers(6)",
         {Every({Call(&CMorEffect::WaterfallLayers, 0, 10, 10)}),
          Repeat(2, {Call(&CMorEffect::PointLayers, 6)})}},
        {{712},
         "CMorEffect::MarkerLayer(\"effect\\b.bmp\", 18); CMorEffect::MarkerLayer(\"effect\\glow03.bmp\", "
         "16); CMorEffect::MarkerLayer(\"effect\\glow03.bmp\", 17); CMorEffect::PointLayers(7)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\b.bmp", 18),
                 Call(&CMorEffect::MarkerLayer, "effect\\glow03.bmp", 16),
                 Call(&CMorEffect::MarkerLayer, "effect\\glow03.bmp", 17),
                 Call(&CMorEffect::PointLayers, 7)})}},
        {{713}, "CMorEffect::LightShafts(0)", {Every({Call(&CMorEffect::LightShafts, 0)})}},
        {{714}, "CMorEffect::LightShafts(1)", {Every({Call(&CMorEffect::LightShafts, 1)})}},
        {{715, 716},
         "CMorEffect::WallLayers(\"effect\\ring_blue.tga\", 10); "
         "CMorEffect::WallLayers(\"effect\\ring_blue.tga\", 11)",
         {Every({Call(&CMorEffect::WallLayers, "effect\\ring_blue.tga", 10),
                 Call(&CMorEffect::WallLayers, "effect\\ring_blue.tga", 11)})}},
        {{718},
         "CMorEffect::FlameRings(1); 3 x CMorEffect::LaunchRingScatter(\"effect\\ring_white.tga\", 11)",
         {Every({Call(&CMorEffect::FlameRings, 1)}),
          Repeat(3, {Call(&CMorEffect::LaunchRingScatter, "effect\\ring_white.tga", 11)})}},
        {{719},
         "CMorEffect::GatherCloud(\"effect\\cloud11.tga\", 12)",
         {Every({Call(&CMorEffect::GatherCloud, "effect\\cloud11.tga", 12)})}},
        {{720},
         "at frame 20: refresh, sound \"effect\\기공포.wav\"; steady colour; CMorEffect::SonicSlash(1)",
         {At({20},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\기공포.wav")}),
          Every({Call(&CMorEffect::RunSteadyColourFamily), Call(&CMorEffect::SonicSlash, 1)})}},
        {{722},
         "CMorEffect::GroundFlash(7); clip step (0, -80, 0)",
         {Every({Call(&CMorEffect::GroundFlash, 7), Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{723},
         "every frame: refresh; at frame 0: sound \"hundred.wav\"; every frame "
         "CMorEffect::DirectionalSprite(12)",
         {Every({Call(&CMorEffect::RefreshFromOwner)}),
          At({0}, {Call(&CMorEffect::PlayScriptSound, "hundred.wav")}),
          Every({Call(&CMorEffect::DirectionalSprite, 12)})}},
        {{724},
         "at frame 1: refresh, sound \"effect\\wl_siennaexecrate.wav\"; every frame "
         "CMorEffect::GroundFlash(8)",
         {At({1}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\wl_siennaexecrate.wav")}),
          Every({Call(&CMorEffect::GroundFlash, 8)})}},
        {{725}, "CMorEffect::GroundFlash(2)", {Every({Call(&CMorEffect::GroundFlash, 2)})}},
        {{726},
         "at frame 10: refresh, sound \"effect\\t_에너지방출.wav\"; every frame "
         "CMorEffect::TextureRing(\"effect\\freeze_a.bmp\"), CMorEffect::LaunchSnowOrbs(empty, 1)",
         {At({10}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\t_에너지방출.wav")}),
          Every({Call(&CMorEffect::TextureRing, "effect\\freeze_a.bmp"),
                 Call(&CMorEffect::LaunchSnowOrbs, "", 1)})}},
        {{727},
         "every frame: refresh; at frame 1: sound \"crimson_r.wav\"; clip step (0, -80, 0)",
         {Every({Call(&CMorEffect::RefreshFromOwner)}),
          At({1}, {Call(&CMorEffect::PlayScriptSound, "crimson_r.wav")}),
          Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{728},
         "every frame: refresh; at frame 1: sound \"hell_in.wav\"; clip step (0, -80, 0)",
         {Every({Call(&CMorEffect::RefreshFromOwner)}),
          At({1}, {Call(&CMorEffect::PlayScriptSound, "hell_in.wav")}),
          Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{729}, "CMorEffect::PlaySpriteKind(38)", {Every({Call(&CMorEffect::PlaySpriteKind, 38)})}},
        {{730}, "CMorEffect::PlaySpriteKind(39)", {Every({Call(&CMorEffect::PlaySpriteKind, 39)})}},
        {{732}, "CMorEffect::IceWall()", {Every({Call(&CMorEffect::IceWall)})}},
        {{733},
         "at frame 20: refresh, sound \"effect\\기공포.wav\"; steady colour; CMorEffect::SonicSlash(1)",
         {At({20},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\기공포.wav")}),
          Every({Call(&CMorEffect::RunSteadyColourFamily), Call(&CMorEffect::SonicSlash, 1)})}},
        {{734},
         "every frame: refresh; at frame 1: sound \"chainlight.wav\"; clip step (0, -80, 0)",
         {Every({Call(&CMorEffect::RefreshFromOwner)}),
          At({1}, {Call(&CMorEffect::PlayScriptSound, "chainlight.wav")}),
          Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{735}, "CMorEffect::CountedSpheres(10)", {Every({Call(&CMorEffect::CountedSpheres, 10)})}},
        {{736}, "CMorEffect::CountedSpheres(11)", {Every({Call(&CMorEffect::CountedSpheres, 11)})}},
        {{737}, "CMorEffect::CountedSpheres(12)", {Every({Call(&CMorEffect::CountedSpheres, 12)})}},
        {{738}, "CMorEffect::CountedSpheres(13)", {Every({Call(&CMorEffect::CountedSpheres, 13)})}},
        {{739}, "CMorEffect::PlaySpriteKind(53)", {Every({Call(&CMorEffect::PlaySpriteKind, 53)})}},
        {{740}, "CMorEffect::PlaySpriteKind(52)", {Every({Call(&CMorEffect::PlaySpriteKind, 52)})}},
        {{741}, "CMorEffect::PlaySpriteKind(51)", {Every({Call(&CMorEffect::PlaySpriteKind, 51)})}},
        {{742}, "CMorEffect::PlaySpriteKind(54)", {Every({Call(&CMorEffect::PlaySpriteKind, 54)})}},
        {{743}, "CMorEffect::PlaySpriteKind(50)", {Every({Call(&CMorEffect::PlaySpriteKind, 50)})}},
        {{744}, "CMorEffect::Cloaking()", {Every({Call(&CMorEffect::Cloaking)})}},
        {{745},
         "every frame: refresh; at frame 1: sound \"aimed.wav\"; clip step (0, -80, 0)",
         {Every({Call(&CMorEffect::RefreshFromOwner)}),
          At({1}, {Call(&CMorEffect::PlayScriptSound, "aimed.wav")}),
          Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{746},
         "every frame: refresh; at frame 1: sound \"arrowstorm.wav\"; clip step (0, -80, 0)",
         {Every({Call(&CMorEffect::RefreshFromOwner)}),
          At({1}, {Call(&CMorEffect::PlayScriptSound, "arrowstorm.wav")}),
          Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{747, 748},
         "every frame: refresh; at frame 1: sound \"lauagnus.wav\"; clip step (0, -80, 0)",
         {Every({Call(&CMorEffect::RefreshFromOwner)}),
          At({1}, {Call(&CMorEffect::PlayScriptSound, "lauagnus.wav")}),
          Every({Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{749},
         "every frame: refresh; clip step (0, -80, 0)",
         {Every({Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)})}},
        {{750},
         "steady colour",
         {Every({Call(&CMorEffect::RunSteadyColourFamily)})},
         Call(&CMorEffect::Concentration)},
        {{751}, "CMorEffect::FireBallTriple()", {Every({Call(&CMorEffect::FireBallTriple)})}},
        {{752}, "CMorEffect::AfterimageFast()", {Every({Call(&CMorEffect::AfterimageFast)})}},
        {{753},
         "at frame 1: sound \"effect\\샤프슈팅.wav\" (no refresh); every frame "
         "CMorEffect::LaunchRisingOrbs(\"effect\\white02.bmp\", 1), "
         "CMorEffect::StormSwirl(\"effect\\storm2.tga\", 8)",
         {At({1}, {Call(&CMorEffect::PlayScriptSound, "effect\\샤프슈팅.wav")}),
          Every({Call(&CMorEffect::LaunchRisingOrbs, "effect\\white02.bmp", 1),
                 Call(&CMorEffect::StormSwirl, "effect\\storm2.tga", 8)})}},
        {{754},
         "CMorEffect::WhiteRingPulse()",
         {Every({Call(&CMorEffect::WhiteRingPulse)})},
         Call(&CMorEffect::GrowingGlassWall, "effect\\alpha_down.tga", 0)},
        {{755},
         "CMorEffect::MarkerLayer(\"effect\\마법진1-3.bmp\", 19)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\마법진1-3.bmp", 19)})}},
        {{756}, "nothing else", {}, Call(&CMorEffect::ShowCenterBurst)},
        {{757},
         "CMorEffect::ShockPulse(\"effect\\emp shock.tga\", 0)",
         {Every({Call(&CMorEffect::ShockPulse, "effect\\emp shock.tga", 0)})}},
        {{758},
         "CMorEffect::FlatSign(\"effect\\회전카운터1.tga\", 0, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\회전카운터1.tga", 0, 0)})}},
        {{759},
         "CMorEffect::FlatSign(\"effect\\회전카운터2.tga\", 0, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\회전카운터2.tga", 0, 0)})}},
        {{760},
         "CMorEffect::FlatSign(\"effect\\회전카운터3.tga\", 0, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\회전카운터3.tga", 0, 0)})}},
        {{761},
         "CMorEffect::FlatSign(\"effect\\회전카운터4.tga\", 0, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\회전카운터4.tga", 0, 0)})}},
        {{762},
         "CMorEffect::FlatSign(\"effect\\회전카운터5.tga\", 0, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\회전카운터5.tga", 0, 0)})}},
        {{763},
         "CMorEffect::FlatSign(\"effect\\회전카운터6.tga\", 0, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\회전카운터6.tga", 0, 0)})}},
        {{764},
         "CMorEffect::FlatSign(\"effect\\회전카운터7.tga\", 0, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\회전카운터7.tga", 0, 0)})}},
        {{765},
         "CMorEffect::FlatSign(\"effect\\회전카운터8.tga\", 0, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\회전카운터8.tga", 0, 0)})}},
        {{766},
         "CMorEffect::FlatSign(\"effect\\회전카운터9.tga\", 0, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\회전카운터9.tga", 0, 0)})}},
        {{767},
         "CMorEffect::FlatSign(\"effect\\회전카운터10.tga\", 0, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\회전카운터10.tga", 0, 0)})}},
        {{768}, "blink", {Every({Call(&CMorEffect::RunBlinkFamily)})}},
        {{769},
         "at frames 5, 20, 35, 50 and 65: refresh, rising sound \"effect\\T_날라차기.wav\"",
         {At({5, 20, 35, 50, 65},
             {Call(&CMorEffect::RefreshFromOwner), RisingSound("effect\\T_날라차기.wav")})}},
        {{770},
         "at frames 1, 11, 21 and 31: refresh, sound \"effect\\복호격.wav\"; every frame "
         "CMorEffect::LaunchSpinningItem with 5.0 and 0 for \"유저인터페이스\\item\\루드라의활.bmp\", "
         "\"유저인터페이스\\item\\아트로스의흉기.bmp\", \"유저인터페이스\\item\\모닝스타.bmp\", "
         "\"유저인터페이스\\item\\바스타드소드.bmp\", \"유저인터페이스\\item\\글레이브.bmp\", "
         "\"유저인터페이스\\item\\블레이드휩.bmp\", \"유저인터페이스\\item\\드래곤슬레이어.bmp\" and "
         "\"유저인터페이스\\item\\배틀액스.bmp\"",
         {At({1, 11, 21, 31},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\복호격.wav")}),
          Every({Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\루드라의활.bmp", 5.0f, 0),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\아트로스의흉기.bmp", 5.0f, 0),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\모닝스타.bmp", 5.0f, 0),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\바스타드소드.bmp", 5.0f, 0),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\글레이브.bmp", 5.0f, 0),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\블레이드휩.bmp", 5.0f, 0),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\드래곤슬레이어.bmp", 5.0f, 0),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\배틀액스.bmp", 5.0f, 0)})}},
        {{771},
         "at frame 1: sounds \"effect\\assasin_enchantpoison.wav\" and \"effect\\EF_PoisonAttack.wav\" at "
         "the listener",
         {At({1}, {Call(&CMorEffect::PlayListenerSound, "effect\\assasin_enchantpoison.wav", 0.0f),
                   Call(&CMorEffect::PlayListenerSound, "effect\\EF_PoisonAttack.wav", 0.0f)})}},
        {{772, 924}, "CMorEffect::PoisonAttack(1)", {Every({Call(&CMorEffect::PoisonAttack, 1)})}},
        {{773},
         "CMorEffect::ColourRing(\"effect\\ring_purple.tga\", 1)",
         {Every({Call(&CMorEffect::ColourRing, "effect\\ring_purple.tga", 1)})}},
        {{774},
         "CMorEffect::ThrowBoomerang(\"유저인터페이스\\item\\배틀액스.bmp\")",
         {Every({Call(&CMorEffect::ThrowBoomerang, "유저인터페이스\\item\\배틀액스.bmp")})}},
        {{775},
         "at frame 0: refresh, sound \"effect\\EF_BeginSpell.wav\"; spin",
         {Every({Call(&CMorEffect::RunSpinFamily)})}},
        {{776},
         "at frame 45: sound \"effect\\데스페라도.wav\" at the listener",
         {At({45}, {Call(&CMorEffect::PlayListenerSound, "effect\\데스페라도.wav", 0.0f)})}},
        {{777},
         "blink; every frame CMorEffect::RisingGlow(2)",
         {Every({Call(&CMorEffect::RunBlinkFamily), Call(&CMorEffect::RisingGlow, 2)})}},
        {{778}, "CMorEffect::GroundFlash(3)", {Every({Call(&CMorEffect::GroundFlash, 3)})}},
    });
}

// Some rows spell out a progression, which makes a slip easy to check. Row 803 passes 30 x i + 1
// for i = 0 to 9, so 1, 31, 61 and on to 271, and row 808 stops at i = 4 with 121. Row 799 steps
// its heights by -4 over six pictures: -10 for the first, -10 - 4 x 5 = -30 for the sixth. In rows
// 840 to 845 the last argument is the id less 837, so 843 gives 6. The id 837 itself is in no row.
void AddHighRangeScripts779To848(std::vector<HighRangeScript>& scripts) {
    // Rows 813 and 828 have an empty list of steps and a function as last call, because their
    // arguments depend on the effect id or on the minimal-effect flag. The function then does the
    // whole frame, so a step added to the row would run beside it and should not repeat its work.
    // Row 791 says "then as 928" and holds copies of those steps, not a link to them: a change to
    // 928 doesn't reach 791 unless it is made there as well. Rows 512 and 835 are tied by text in
    // the same way.
    scripts.insert(scripts.end(), {
        {{779},
         "blink; every frame CMorEffect::RisingGlow(3)",
         {Every({Call(&CMorEffect::RunBlinkFamily), Call(&CMorEffect::RisingGlow, 3)})}},
        {{780}, "CMorEffect::GroundFlash(4)", {Every({Call(&CMorEffect::GroundFlash, 4)})}},
        {{781},
         "at frame 5: refresh, sound \"effect\\MAGNETICFIELD.wav\"; every frame CMorEffect::ElecSpokes0(0, "
         "0), CMorEffect::ElecSpokes0(0, 180)",
         {At({5}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\MAGNETICFIELD.wav")}),
          Every({Call(&CMorEffect::ElecSpokes0, 0, 0), Call(&CMorEffect::ElecSpokes0, 0, 180)})}},
        {{782},
         "CMorEffect::HolyShell(\"effect\\성체강복.tga\"); blink",
         {Every({Call(&CMorEffect::HolyShell, "effect\\성체강복.tga"), Call(&CMorEffect::RunBlinkFamily)})}},
        {{783},
         "CMorEffect::ArcBand(\"effect\\slash01.tga\", 8)",
         {Every({Call(&CMorEffect::ArcBand, "effect\\slash01.tga", 8)})}},
        {{784},
         "CMorEffect::ArcBand(\"effect\\썬더스톰파티클.tga\", 8)",
         {Every({Call(&CMorEffect::ArcBand, "effect\\썬더스톰파티클.tga", 8)})}},
        {{785},
         "CMorEffect::LaunchRisingOrbs(\"유저인터페이스\\item\\스패너.bmp\", 2)",
         {Every({Call(&CMorEffect::LaunchRisingOrbs, "유저인터페이스\\item\\스패너.bmp", 2)})}},
        {{786},
         "blink; every frame CMorEffect::GroundFlash(5), CMorEffect::MarkerLayer(\"effect\\target3.bmp\", "
         "21)",
         {Every({Call(&CMorEffect::RunBlinkFamily), Call(&CMorEffect::GroundFlash, 5),
                 Call(&CMorEffect::MarkerLayer, "effect\\target3.bmp", 21)})}},
        {{787}, "CMorEffect::TorchToTarget(0)", {Every({Call(&CMorEffect::TorchToTarget, 0)})}},
        {{788},
         "CMorEffect::MarkerLayer(\"effect\\베놈_상태.bmp\", 22)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\베놈_상태.bmp", 22)})}},
        {{789},
         "CMorEffect::MarkerLayer(\"effect\\빙결_상태.bmp\", 22)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\빙결_상태.bmp", 22)})}},
        {{790},
         "CMorEffect::MarkerLayer(\"effect\\발화_상태.bmp\", 22)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\발화_상태.bmp", 22)})}},
        {{791},
         "at frame 0: sound \"ice_titan_attack.wav\" at the listener; then as 928",
         {At({0}, {Call(&CMorEffect::PlayListenerSound, "ice_titan_attack.wav", 0.0f)}),
          Every({Call(&CMorEffect::RunBlinkFamily)}), Repeat(3, {Call(&CMorEffect::SnowBlast, 0)})}},
        {{792}, "CMorEffect::HalluImageNpc()", {Every({Call(&CMorEffect::HalluImageNpc)})}},
        {{793},
         "CMorEffect::LaunchRisingOrbs(\"effect\\white02.bmp\", 3)",
         {Every({Call(&CMorEffect::LaunchRisingOrbs, "effect\\white02.bmp", 3)})}},
        {{794},
         "at frame 0: sound \"effect\\INFRAREDSCAN.wav\" at the listener; every frame "
         "CMorEffect::LaunchElectricRing(0, 0), CMorEffect::LaunchElectricRing(0, 1)",
         {At({0}, {Call(&CMorEffect::PlayListenerSound, "effect\\INFRAREDSCAN.wav", 0.0f)}),
          Every({Call(&CMorEffect::LaunchElectricRing, 0, 0), Call(&CMorEffect::LaunchElectricRing, 0, 1)})}},
        {{795}, "nothing else", {}, Call(&CMorEffect::FirePillarBurst)},
        {{796},
         "CMorEffect::StormSwirl(\"effect\\storm2.tga\", 10); "
         "CMorEffect::LaunchWhiteFlash(\"effect\\white01.bmp\", 0)",
         {Every({Call(&CMorEffect::StormSwirl, "effect\\storm2.tga", 10),
                 Call(&CMorEffect::LaunchWhiteFlash, "effect\\white01.bmp", 0)})}},
        {{797},
         "at frame 0: sound \"effect\\wl_siennaexecrate.wav\" at the listener; every frame "
         "CMorEffect::PlaySpriteKind(60)",
         {At({0}, {Call(&CMorEffect::PlayListenerSound, "effect\\wl_siennaexecrate.wav", 0.0f)}),
          Every({Call(&CMorEffect::PlaySpriteKind, 60)})}},
        {{798},
         "every frame 16 x CMorEffect::LightShards(2)",
         {Repeat(16, {Call(&CMorEffect::LightShards, 2)})}},
        {{799},
         "at frame 6: sound \"effect\\wl_stasis.wav\" at the listener; blink; every frame CMorEffect::Blast "
         "with kind 3 for \"effect\\thunder_ball_0001.bmp\" to \"effect\\thunder_ball_0006.bmp\" and the "
         "height offsets -10, -14, -18, -22, -26 and -30",
         {At({6}, {Call(&CMorEffect::PlayListenerSound, "effect\\wl_stasis.wav", 0.0f)}),
          Every({Call(&CMorEffect::RunBlinkFamily),
                 Call(&CMorEffect::Blast, "effect\\thunder_ball_0001.bmp", -10, 3),
                 Call(&CMorEffect::Blast, "effect\\thunder_ball_0002.bmp", -14, 3),
                 Call(&CMorEffect::Blast, "effect\\thunder_ball_0003.bmp", -18, 3),
                 Call(&CMorEffect::Blast, "effect\\thunder_ball_0004.bmp", -22, 3),
                 Call(&CMorEffect::Blast, "effect\\thunder_ball_0005.bmp", -26, 3),
                 Call(&CMorEffect::Blast, "effect\\thunder_ball_0006.bmp", -30, 3)})}},
        {{800},
         "every frame 3 x CMorEffect::LaunchRingScatter(\"effect\\ring_red.tga\", 3)",
         {Repeat(3, {Call(&CMorEffect::LaunchRingScatter, "effect\\ring_red.tga", 3)})}},
        {{801}, "CMorEffect::IceTrail(3)", {Every({Call(&CMorEffect::IceTrail, 3)})}},
        {{802},
         "at frame 6: sound \"effect\\wl_whiteimprison.wav\" at the listener; every frame "
         "CMorEffect::WallLayers(\"effect\\alpha_down.tga\", 20), "
         "CMorEffect::WallLayers(\"effect\\alpha_down.tga\", 21)",
         {At({6}, {Call(&CMorEffect::PlayListenerSound, "effect\\wl_whiteimprison.wav", 0.0f)}),
          Every({Call(&CMorEffect::WallLayers, "effect\\alpha_down.tga", 20),
                 Call(&CMorEffect::WallLayers, "effect\\alpha_down.tga", 21)})}},
        {{803},
         "every frame CMorEffect::SymbolDisc(empty, 30 x i + 1, 0) for i = 0 to 9",
         {Every({Call(&CMorEffect::SymbolDisc, "", 1, 0), Call(&CMorEffect::SymbolDisc, "", 31, 0),
                 Call(&CMorEffect::SymbolDisc, "", 61, 0), Call(&CMorEffect::SymbolDisc, "", 91, 0),
                 Call(&CMorEffect::SymbolDisc, "", 121, 0), Call(&CMorEffect::SymbolDisc, "", 151, 0),
                 Call(&CMorEffect::SymbolDisc, "", 181, 0), Call(&CMorEffect::SymbolDisc, "", 211, 0),
                 Call(&CMorEffect::SymbolDisc, "", 241, 0), Call(&CMorEffect::SymbolDisc, "", 271, 0)})}},
        {{804, 970, 971, 972, 973},
         "view shake at frames 0, 40 and 80; every frame CMorEffect::LaunchTvScreenRing(4), 7 x "
         "CMorEffect::LaunchAimedRingScatter(\"effect\\ring_red.tga\", 10)",
         {Every({Call(&CMorEffect::RunViewShakeFamily), Call(&CMorEffect::LaunchTvScreenRing, 4)}),
          Repeat(7, {Call(&CMorEffect::LaunchAimedRingScatter, "effect\\ring_red.tga", 10)})}},
        {{805},
         "at frame 0: sound \"effect\\EF_BeginSpell.wav\" at the listener; random colour; every frame "
         "CMorEffect::LaunchTieredRing(25, \"effect\\ring_white.tga\", 0), CMorEffect::LaunchTieredRing(45, "
         "\"effect\\ring_white.tga\", 0)",
         {At({0}, {Call(&CMorEffect::PlayListenerSound, "effect\\EF_BeginSpell.wav", 0.0f)}),
          Every({Call(&CMorEffect::RunRandomColourFamily),
                 Call(&CMorEffect::LaunchTieredRing, 25, "effect\\ring_white.tga", 0),
                 Call(&CMorEffect::LaunchTieredRing, 45, "effect\\ring_white.tga", 0)})}},
        {{806}, "CMorEffect::FireRocketPunch()", {Every({Call(&CMorEffect::FireRocketPunch)})}},
        {{807},
         "at frame 0: refresh, sound \"effect\\EF_Bash.wav\"; at frame 35: sound "
         "\"effect\\rog_intimidate.wav\" (no refresh); every frame 20 x CMorEffect::LightShards(3)",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\EF_Bash.wav")}),
          At({35}, {Call(&CMorEffect::PlayScriptSound, "effect\\rog_intimidate.wav")}),
          Repeat(20, {Call(&CMorEffect::LightShards, 3)})}},
        {{808},
         "every frame CMorEffect::SymbolDisc(empty, 30 x i + 1, 2) for i = 0 to 4",
         {Every({Call(&CMorEffect::SymbolDisc, "", 1, 2), Call(&CMorEffect::SymbolDisc, "", 31, 2),
                 Call(&CMorEffect::SymbolDisc, "", 61, 2), Call(&CMorEffect::SymbolDisc, "", 91, 2),
                 Call(&CMorEffect::SymbolDisc, "", 121, 2)})}},
        {{809}, "CMorEffect::CloakMaster()", {Every({Call(&CMorEffect::CloakMaster)})}},
        {{810},
         "at frame 25: sound \"effect\\triangle.wav\" (no refresh); every frame 10 x "
         "CMorEffect::LightShards(4)",
         {At({25}, {Call(&CMorEffect::PlayScriptSound, "effect\\triangle.wav")}),
          Repeat(10, {Call(&CMorEffect::LightShards, 4)})}},
        {{811},
         "CMorEffect::LaunchFreezingSticks(\"effect\\freezing_stick.bmp\", 0)",
         {Every({Call(&CMorEffect::LaunchFreezingSticks, "effect\\freezing_stick.bmp", 0)})}},
        {{812},
         "blink and the late colour; every frame CMorEffect::GroundFlash(6)",
         {Every({Call(&CMorEffect::RunBlinkFamily), Call(&CMorEffect::LateColour),
                 Call(&CMorEffect::GroundFlash, 6)})}},
        {{813, 814, 815, 816, 817, 818},
         "CMorEffect::LaunchSparkBurst(k) with k = 0 for 813 up to 5 for 818; clip step (0, -80, 0)",
         {},
         &HighCase813},
        {{819}, "CMorEffect::TargetLinkCloud(2)", {Every({Call(&CMorEffect::TargetLinkCloud, 2)})}},
        {{820},
         "at frames 1, 11, 21 and 31: refresh, sound \"effect\\복호격.wav\"; every frame "
         "CMorEffect::LaunchSpinningItem with kind 1 and 5.0 for \"유저인터페이스\\item\\갈색반지.bmp\", "
         "\"유저인터페이스\\item\\금반지.bmp\", \"유저인터페이스\\item\\금방울.bmp\", "
         "\"유저인터페이스\\item\\꽃반지.bmp\", \"유저인터페이스\\item\\낡은펜던트.bmp\", "
         "\"유저인터페이스\\item\\눈구슬반지.bmp\", 4.0 for \"유저인터페이스\\item\\상자.bmp\" and 5.0 for "
         "\"유저인터페이스\\item\\수제초콜렛.bmp\"",
         {At({1, 11, 21, 31},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\복호격.wav")}),
          Every({Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\갈색반지.bmp", 5.0f, 1),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\금반지.bmp", 5.0f, 1),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\금방울.bmp", 5.0f, 1),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\꽃반지.bmp", 5.0f, 1),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\낡은펜던트.bmp", 5.0f, 1),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\눈구슬반지.bmp", 5.0f, 1),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\상자.bmp", 4.0f, 1),
                 Call(&CMorEffect::ScatterIcons, "유저인터페이스\\item\\수제초콜렛.bmp", 5.0f, 1)})}},
        {{821}, "CMorEffect::LaunchWaterColumn(0)", {Every({Call(&CMorEffect::LaunchWaterColumn, 0)})}},
        {{822},
         "CMorEffect::TexturedDisc(\"effect\\twirl.bmp\", 4); CMorEffect::LaunchGroundRings(0)",
         {Every({Call(&CMorEffect::TexturedDisc, "effect\\twirl.bmp", 4),
                 Call(&CMorEffect::LaunchGroundRings, 0)})}},
        {{823}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{824}, "CMorEffect::HalluImage()", {Every({Call(&CMorEffect::HalluImage)})}},
        {{825},
         "at frame 1: sound \"effect\\dimension.wav\" at the listener; every frame "
         "CMorEffect::GatherCloud(\"effect\\cloud11.tga\", 13), "
         "CMorEffect::TexturedDisc(\"effect\\구체15.bmp\", 4), CMorEffect::LaunchGroundRings(0)",
         {At({1}, {Call(&CMorEffect::PlayListenerSound, "effect\\dimension.wav", 0.0f)}),
          Every({Call(&CMorEffect::GatherCloud, "effect\\cloud11.tga", 13),
                 Call(&CMorEffect::TexturedDisc, "effect\\구체15.bmp", 4),
                 Call(&CMorEffect::LaunchGroundRings, 0)})}},
        {{826}, "CMorEffect::BlackCastingCircles(2)", {Every({Call(&CMorEffect::BlackCastingCircles, 2)})}},
        {{827},
         "CMorEffect::DustSheet(empty, 0, 0); CMorEffect::LaunchGroundRings(1)",
         {Every({Call(&CMorEffect::DustSheet, "", 0, 0), Call(&CMorEffect::LaunchGroundRings, 1)})}},
        {{828},
         "every frame CMorEffect::TexturedDisc with "
         "\"effect\\new_maelstrom\\new_maelstrom\\mae_flare_00.bmp\" (10), "
         "\"effect\\new_maelstrom\\new_maelstrom\\mae_ring_00.tga\" (11) and "
         "\"effect\\new_maelstrom\\new_maelstrom\\mae_ring_01.tga\" (12), from the \"effect\\mineffect\\\" "
         "folder when the minimal-effect flag is 1",
         {},
         &HighCase828},
        {{829},
         "CMorEffect::DustSheet(empty, 1, 0); CMorEffect::DustSheet(empty, 1, 120); "
         "CMorEffect::DustSheet(empty, 1, 240); CMorEffect::LaunchGroundRings(2)",
         {Every({Call(&CMorEffect::DustSheet, "", 1, 0), Call(&CMorEffect::DustSheet, "", 1, 120),
                 Call(&CMorEffect::DustSheet, "", 1, 240), Call(&CMorEffect::LaunchGroundRings, 2)})}},
        {{830},
         "at frame 1: sound \"effect\\EF_BeginSpell.wav\" at the listener; every frame "
         "CMorEffect::BubbleRingsTall(45, empty, 1), CMorEffect::BubbleRingsTall(25, empty, 0)",
         {At({1}, {Call(&CMorEffect::PlayListenerSound, "effect\\EF_BeginSpell.wav", 0.0f)}),
          Every({Call(&CMorEffect::BubbleRingsTall, 45, "", 1),
                 Call(&CMorEffect::BubbleRingsTall, 25, "", 0)})}},
        {{831},
         "CMorEffect::BubbleColumn(45, empty, 0); CMorEffect::LaunchTwinCircle(\"effect\\cir0002.bmp\", 3)",
         {Every({Call(&CMorEffect::BubbleColumn, 45, "", 0),
                 Call(&CMorEffect::LaunchTwinCircle, "effect\\cir0002.bmp", 3)})}},
        {{832},
         "blink; every frame CMorEffect::LaunchBubbleRing(\"effect\\ring_white.tga\", 0)",
         {Every({Call(&CMorEffect::RunBlinkFamily),
                 Call(&CMorEffect::LaunchBubbleRing, "effect\\ring_white.tga", 0)})}},
        {{833}, "CMorEffect::OrbitOrbs(3)", {Every({Call(&CMorEffect::OrbitOrbs, 3)})}},
        {{834},
         "CMorEffect::GreenCircle(0); CMorEffect::GreenCircle(45)",
         {Every({Call(&CMorEffect::GreenCircle, 0), Call(&CMorEffect::GreenCircle, 45)})}},
        {{835},
         "every frame 4 x (CMorEffect::LineBurst(10), CMorEffect::LineBurst(11)); view shake at frame 44; "
         "steady colour",
         {Repeat(4, {Call(&CMorEffect::LineBurst, 10), Call(&CMorEffect::LineBurst, 11)}),
          Every({Call(&CMorEffect::RunViewShakeFamily), Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{836},
         "every frame 4 x (CMorEffect::LineFanTextured(10, \"effect\\throw.bmp\"), "
         "CMorEffect::LineFanTextured(11, \"effect\\throw.bmp\"))",
         {Repeat(4, {Call(&CMorEffect::LineFanTextured, 10, "effect\\throw.bmp"),
                     Call(&CMorEffect::LineFanTextured, 11, "effect\\throw.bmp")})}},
        {{838}, "CMorEffect::DustSheet(empty, 2, 0)", {Every({Call(&CMorEffect::DustSheet, "", 2, 0)})}},
        {{839},
         "CMorEffect::CompassSheet(\"effect\\W_Comp_00.tga\", \"effect\\W_Comp_24.tga\", 0)",
         {Every({Call(&CMorEffect::CompassSheet, "effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga", 0)})}},
        {{840},
         "CMorEffect::BubbleColumn(45, empty, 3)",
         {Every({Call(&CMorEffect::BubbleColumn, 45, "", 3)})}},
        {{841},
         "CMorEffect::BubbleColumn(45, empty, 4)",
         {Every({Call(&CMorEffect::BubbleColumn, 45, "", 4)})}},
        {{842},
         "CMorEffect::BubbleColumn(45, empty, 5)",
         {Every({Call(&CMorEffect::BubbleColumn, 45, "", 5)})}},
        {{843},
         "CMorEffect::BubbleColumn(45, empty, 6)",
         {Every({Call(&CMorEffect::BubbleColumn, 45, "", 6)})}},
        {{844},
         "CMorEffect::BubbleColumn(45, empty, 7)",
         {Every({Call(&CMorEffect::BubbleColumn, 45, "", 7)})}},
        {{845},
         "CMorEffect::BubbleColumn(45, empty, 8)",
         {Every({Call(&CMorEffect::BubbleColumn, 45, "", 8)})}},
        {{846},
         "every frame 40 x CMorEffect::LaunchIceShards(0, 0)",
         {Repeat(40, {Call(&CMorEffect::LaunchIceShards, 0, 0)})}},
        {{847},
         "blink; every frame CMorEffect::LaunchTintedSparkBurst(1)",
         {Every({Call(&CMorEffect::RunBlinkFamily), Call(&CMorEffect::LaunchTintedSparkBurst, 1)})}},
        {{848},
         "blink; every frame CMorEffect::LaunchTintedSparkBurst(2)",
         {Every({Call(&CMorEffect::RunBlinkFamily), Call(&CMorEffect::LaunchTintedSparkBurst, 2)})}},
    });
}

// Two families of rows interleave here. From 866 to 878 the even ids call SummonCircleFigures with
// (id - 866) / 2 + 2, so 866 gives 2, 872 gives 5 and 878 gives 8. The odd ids beside them call
// LaunchFreezeRings, with 4 for 867 and 5 for 871, and 869 breaks the run with a script of its
// own. A row put in by pattern alone could therefore take the place of a different script. The id
// 855 is in no row.
void AddHighRangeScripts849To913(std::vector<HighRangeScript>& scripts) {
    // A row can have several At steps with different frames: 906 refreshes and plays one sound on
    // frame 3 and another on frame 25, while its icon and its blast are called on each frame.
    // Large repeat counts are per frame, not per effect, so the 40 in rows 882, 908, 909 and 910
    // stands for 40 calls each time the row runs. Those four differ in the second argument, 0 to
    // 3, and in the step before the repeat: 908 refreshes on frame 0 without a sound.
    scripts.insert(scripts.end(), {
        {{849},
         "CMorEffect::LaunchLightPillar(\"effect\\whitelight.tga\", 0)",
         {Every({Call(&CMorEffect::LaunchLightPillar, "effect\\whitelight.tga", 0)})}},
        {{850},
         "CMorEffect::WhiteLightBurst(\"effect\\whitelight.tga\", 2)",
         {Every({Call(&CMorEffect::WhiteLightBurst, "effect\\whitelight.tga", 2)})}},
        {{851}, "CMorEffect::SummonMavka(0)", {Every({Call(&CMorEffect::SummonMavka, 0)})}},
        {{852}, "CMorEffect::SummonMavka(2)", {Every({Call(&CMorEffect::SummonMavka, 2)})}},
        {{853}, "CMorEffect::SummonCircleFigures(0)", {Every({Call(&CMorEffect::SummonCircleFigures, 0)})}},
        {{854},
         "CMorEffect::LineBeam(0, \"effect\\line3.tga\"); "
         "CMorEffect::LaunchNoteFlight(\"effect\\melody_a.bmp\", 0); "
         "CMorEffect::LaunchNoteFlight(\"effect\\melody_b.bmp\", 0)",
         {Every({Call(&CMorEffect::LineBeam, 0, "effect\\line3.tga"),
                 Call(&CMorEffect::LaunchNoteFlight, "effect\\melody_a.bmp", 0),
                 Call(&CMorEffect::LaunchNoteFlight, "effect\\melody_b.bmp", 0)})}},
        {{856},
         "CMorEffect::MelodyNote(\"effect\\melody_a.bmp\", 0)",
         {Every({Call(&CMorEffect::MelodyNote, "effect\\melody_a.bmp", 0)})}},
        {{857},
         "CMorEffect::LaunchShardRain(\"effect\\번개1.bmp\", 0)",
         {Every({Call(&CMorEffect::LaunchShardRain, "effect\\번개1.bmp", 0)})}},
        {{858},
         "CMorEffect::LineBeam(1, \"effect\\line3.tga\"); "
         "CMorEffect::LaunchNoteFlight(\"effect\\melody_a.bmp\", 1); "
         "CMorEffect::LaunchNoteFlight(\"effect\\melody_b.bmp\", 1)",
         {Every({Call(&CMorEffect::LineBeam, 1, "effect\\line3.tga"),
                 Call(&CMorEffect::LaunchNoteFlight, "effect\\melody_a.bmp", 1),
                 Call(&CMorEffect::LaunchNoteFlight, "effect\\melody_b.bmp", 1)})}},
        {{859},
         "CMorEffect::FlatSign(\"effect\\priest_spell.bmp\", 1, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\priest_spell.bmp", 1, 0)})}},
        {{860},
         "CMorEffect::MelodyNote(\"effect\\melody_a.bmp\", 1)",
         {Every({Call(&CMorEffect::MelodyNote, "effect\\melody_a.bmp", 1)})}},
        {{861},
         "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 2)",
         {Every({Call(&CMorEffect::LaunchFreezeRings, "effect\\freeze_a.bmp", 2)})}},
        {{862},
         "CMorEffect::FlatSign(\"effect\\priest_spell.bmp\", 2, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\priest_spell.bmp", 2, 0)})}},
        {{863},
         "CMorEffect::LineBeam(2, \"effect\\line3.tga\")",
         {Every({Call(&CMorEffect::LineBeam, 2, "effect\\line3.tga")})}},
        {{864},
         "blink; every frame CMorEffect::LaunchTintedSparkBurst(2), CMorEffect::LaunchSparkBurst(6)",
         {Every({Call(&CMorEffect::RunBlinkFamily), Call(&CMorEffect::LaunchTintedSparkBurst, 2),
                 Call(&CMorEffect::LaunchSparkBurst, 6)})}},
        {{865},
         "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 3)",
         {Every({Call(&CMorEffect::LaunchFreezeRings, "effect\\freeze_a.bmp", 3)})}},
        {{866}, "CMorEffect::SummonCircleFigures(2)", {Every({Call(&CMorEffect::SummonCircleFigures, 2)})}},
        {{867},
         "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 4)",
         {Every({Call(&CMorEffect::LaunchFreezeRings, "effect\\freeze_a.bmp", 4)})}},
        {{868}, "CMorEffect::SummonCircleFigures(3)", {Every({Call(&CMorEffect::SummonCircleFigures, 3)})}},
        {{869},
         "at frames 1, 11, 21 and 31: refresh, sound \"effect\\복호격.wav\"; every frame 2 x "
         "(CMorEffect::ScatterIcons(\"effect\\melody_a.bmp\", 6.0, 1), "
         "CMorEffect::ScatterIcons(\"effect\\melody_b.bmp\", 6.0, 1))",
         {At({1, 11, 21, 31},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\복호격.wav")}),
          Repeat(2, {Call(&CMorEffect::ScatterIcons, "effect\\melody_a.bmp", 6.0f, 1),
                     Call(&CMorEffect::ScatterIcons, "effect\\melody_b.bmp", 6.0f, 1)})}},
        {{870}, "CMorEffect::SummonCircleFigures(4)", {Every({Call(&CMorEffect::SummonCircleFigures, 4)})}},
        {{871},
         "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 5)",
         {Every({Call(&CMorEffect::LaunchFreezeRings, "effect\\freeze_a.bmp", 5)})}},
        {{872}, "CMorEffect::SummonCircleFigures(5)", {Every({Call(&CMorEffect::SummonCircleFigures, 5)})}},
        {{873},
         "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 6)",
         {Every({Call(&CMorEffect::LaunchFreezeRings, "effect\\freeze_a.bmp", 6)})}},
        {{874}, "CMorEffect::SummonCircleFigures(6)", {Every({Call(&CMorEffect::SummonCircleFigures, 6)})}},
        {{875},
         "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 7)",
         {Every({Call(&CMorEffect::LaunchFreezeRings, "effect\\freeze_a.bmp", 7)})}},
        {{876}, "CMorEffect::SummonCircleFigures(7)", {Every({Call(&CMorEffect::SummonCircleFigures, 7)})}},
        {{877},
         "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 8)",
         {Every({Call(&CMorEffect::LaunchFreezeRings, "effect\\freeze_a.bmp", 8)})}},
        {{878}, "CMorEffect::SummonCircleFigures(8)", {Every({Call(&CMorEffect::SummonCircleFigures, 8)})}},
        {{879},
         "CMorEffect::FlatSign(\"effect\\kiss2.bmp\", 2, 0)",
         {Every({Call(&CMorEffect::FlatSign, "effect\\kiss2.bmp", 2, 0)})}},
        {{880},
         "CMorEffect::BubbleRings(45, empty, 1); CMorEffect::BubbleRings(25, empty, 1)",
         {Every({Call(&CMorEffect::BubbleRings, 45, "", 1), Call(&CMorEffect::BubbleRings, 25, "", 1)})}},
        {{881},
         "CMorEffect::TwinRing(\"effect\\emp shock.tga\", 2); CMorEffect::TwinRing(\"effect\\cir0002.bmp\", "
         "3)",
         {Every({Call(&CMorEffect::TwinRing, "effect\\emp shock.tga", 2),
                 Call(&CMorEffect::TwinRing, "effect\\cir0002.bmp", 3)})}},
        {{882},
         "at frame 10: refresh, sound \"effect\\LG_EXEEDBREAK.wav\"; every frame 40 x "
         "CMorEffect::LaunchSphereSparks(\"effect\\alpha_center.tga\", 0, 0)",
         {At({10}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\LG_EXEEDBREAK.wav")}),
          Repeat(40, {Call(&CMorEffect::LaunchSphereSparks, "effect\\alpha_center.tga", 0, 0)})}},
        {{883},
         "CMorEffect::LaunchPillarRing(\"effect\\ef_epitree.tga\", 30); CMorEffect::WhiteRingPulse(); "
         "CMorEffect::GrowingGlassWall(\"effect\\alpha_down.tga\", 1)",
         {Every({Call(&CMorEffect::LaunchPillarRing, "effect\\ef_epitree.tga", 30),
                 Call(&CMorEffect::WhiteRingPulse),
                 Call(&CMorEffect::GrowingGlassWall, "effect\\alpha_down.tga", 1)})}},
        {{884},
         "CMorEffect::LaunchTripleHalo(\"effect\\white02.bmp\")",
         {Every({Call(&CMorEffect::LaunchTripleHalo, "effect\\white02.bmp")})}},
        {{885},
         "at frame 5: refresh, sound \"effect\\mon_맹룡과강.wav\"; every frame "
         "CMorEffect::SpinArcs(\"effect\\alpha_center.tga\", i, 6) for i = 0 to 7",
         {At({5}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\mon_맹룡과강.wav")}),
          Every({Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 0, 6),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 1, 6),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 2, 6),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 3, 6),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 4, 6),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 5, 6),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 6, 6),
                 Call(&CMorEffect::SpinArcs, "effect\\alpha_center.tga", 7, 6)})}},
        {{886},
         "every frame CMorEffect::ColourRing(\"effect\\ring_blue.tga\", 3); steady colour",
         {Every({Call(&CMorEffect::ColourRing, "effect\\ring_blue.tga", 3),
                 Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{887}, "CMorEffect::LightStreakBurst(8)", {Every({Call(&CMorEffect::LightStreakBurst, 8)})}},
        {{888},
         "CMorEffect::ElecSpokes11(0, 0); CMorEffect::ElecSpokes11(0, 180)",
         {Every({Call(&CMorEffect::ElecSpokes11, 0, 0), Call(&CMorEffect::ElecSpokes11, 0, 180)})}},
        {{889},
         "at frame 5: refresh, sound \"effect\\mon_맹룡과강.wav\"; every frame "
         "CMorEffect::LensFlash(\"effect\\alpha_center.tga\", 2), 6 times when the minimal-effect flag is 1, "
         "else 20 times",
         {},
         &HighCase889},
        {{890}, "spin", {Every({Call(&CMorEffect::RunSpinFamily)})}},
        {{891}, "CMorEffect::FireFireballVolleys()", {Every({Call(&CMorEffect::FireFireballVolleys)})}},
        {{892}, "CMorEffect::LaunchCloudStrike()", {Every({Call(&CMorEffect::LaunchCloudStrike)})}},
        {{893},
         "every frame 4 x (CMorEffect::LineFan(0), CMorEffect::LineFan(1))",
         {Repeat(4, {Call(&CMorEffect::LineFan, 0), Call(&CMorEffect::LineFan, 1)})}},
        {{894},
         "at frame 3: refresh (no sound); every frame CMorEffect::Blast(\"effect\\explosive_1_128.bmp\", 0, "
         "4)",
         {At({3}, {Call(&CMorEffect::RefreshFromOwner)}),
          Every({Call(&CMorEffect::Blast, "effect\\explosive_1_128.bmp", 0, 4)})}},
        {{895},
         "CMorEffect::LaunchWaveRing162(\"effect\\alpha_center.tga\")",
         {Every({Call(&CMorEffect::LaunchWaveRing162, "effect\\alpha_center.tga")})}},
        {{896},
         "CMorEffect::LaunchWaveRing163(\"effect\\shockwave_c.bmp\")",
         {Every({Call(&CMorEffect::LaunchWaveRing163, "effect\\shockwave_c.bmp")})}},
        {{897},
         "CMorEffect::LaunchWaveRing164(\"effect\\shockwave_c.bmp\")",
         {Every({Call(&CMorEffect::LaunchWaveRing164, "effect\\shockwave_c.bmp")})}},
        {{898},
         "CMorEffect::LaunchWaveRing165(\"effect\\shockwave_c.bmp\")",
         {Every({Call(&CMorEffect::LaunchWaveRing165, "effect\\shockwave_c.bmp")})}},
        {{899},
         "every frame 6 x CMorEffect::LaunchRingScatter(\"effect\\ring_blue.tga\", 12)",
         {Repeat(6, {Call(&CMorEffect::LaunchRingScatter, "effect\\ring_blue.tga", 12)})}},
        {{900},
         "CMorEffect::LaunchWaveRing166(\"effect\\shockwave_c.bmp\")",
         {Every({Call(&CMorEffect::LaunchWaveRing166, "effect\\shockwave_c.bmp")})}},
        {{901}, "CMorEffect::LaunchOrbitSprites(9)", {Every({Call(&CMorEffect::LaunchOrbitSprites, 9)})}},
        {{902},
         "CMorEffect::MarkerLayer(\"pe_fur1_01.bmp\", 1)",
         {Every({Call(&CMorEffect::MarkerLayer, "pe_fur1_01.bmp", 1)})}},
        {{903},
         "CMorEffect::BubbleColumn(45, empty, 10)",
         {Every({Call(&CMorEffect::BubbleColumn, 45, "", 10)})}},
        {{904},
         "every frame 4 x (CMorEffect::LineFanTextured(10, \"effect\\throw.bmp\"), "
         "CMorEffect::LineFanTextured(11, \"effect\\throw.bmp\"))",
         {Repeat(4, {Call(&CMorEffect::LineFanTextured, 10, "effect\\throw.bmp"),
                     Call(&CMorEffect::LineFanTextured, 11, "effect\\throw.bmp")})}},
        {{905},
         "at frame 3: refresh (no sound); every frame CMorEffect::Blast(\"effect\\explosive_1_128.bmp\", 0, "
         "10)",
         {At({3}, {Call(&CMorEffect::RefreshFromOwner)}),
          Every({Call(&CMorEffect::Blast, "effect\\explosive_1_128.bmp", 0, 10)})}},
        {{906},
         "at frame 3: refresh, sound \"effect\\프레셔.wav\"; at frame 25: refresh, sound "
         "\"effect\\LG_SHIELDPRESS.wav\"; every frame CMorEffect::FallingIcon(\"effect\\shield.bmp\", 0), "
         "CMorEffect::Blast(\"effect\\explosive_1_128.bmp\", -28, 0)",
         {At({3},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\프레셔.wav")}),
          At({25}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\LG_SHIELDPRESS.wav")}),
          Every({Call(&CMorEffect::FallingIcon, "effect\\shield.bmp", 0),
                 Call(&CMorEffect::Blast, "effect\\explosive_1_128.bmp", -28, 0)})}},
        {{907},
         "at frame 26: refresh, sound \"effect\\LG_PINPOINTATTACK.wav\"; level; every frame 4 x "
         "(CMorEffect::ScatterIcons(\"effect\\shield.bmp\", 5.0, 7), "
         "CMorEffect::ScatterIcons(\"effect\\sword.bmp\", 9.0, 7))",
         {At({26}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\LG_PINPOINTATTACK.wav")}),
          Every({Call(&CMorEffect::RunLevelFamily)}),
          Repeat(4, {Call(&CMorEffect::ScatterIcons, "effect\\shield.bmp", 5.0f, 7),
                     Call(&CMorEffect::ScatterIcons, "effect\\sword.bmp", 9.0f, 7)})}},
        {{908},
         "at frame 0: refresh (no sound); every frame 40 x "
         "CMorEffect::LaunchSphereSparks(\"effect\\alpha_center.tga\", 1, 0)",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner)}),
          Repeat(40, {Call(&CMorEffect::LaunchSphereSparks, "effect\\alpha_center.tga", 1, 0)})}},
        {{909},
         "at frame 10: refresh, sound \"effect\\LG_BANDING.wav\"; every frame 40 x "
         "CMorEffect::LaunchSphereSparks(\"effect\\alpha_center.tga\", 2, 0)",
         {At({10}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\LG_BANDING.wav")}),
          Repeat(40, {Call(&CMorEffect::LaunchSphereSparks, "effect\\alpha_center.tga", 2, 0)})}},
        {{910},
         "at frame 10: refresh, sound \"effect\\LG_INSPIRATION.wav\"; every frame 40 x "
         "CMorEffect::LaunchSphereSparks(\"effect\\alpha_center.tga\", 3, 0)",
         {At({10}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\LG_INSPIRATION.wav")}),
          Repeat(40, {Call(&CMorEffect::LaunchSphereSparks, "effect\\alpha_center.tga", 3, 0)})}},
        {{911}, "CMorEffect::CastBeginSpellRings()", {Every({Call(&CMorEffect::CastBeginSpellRings)})}},
        {{912}, "CMorEffect::PlaySpriteKind(61)", {Every({Call(&CMorEffect::PlaySpriteKind, 61)})}},
        {{913},
         "CMorEffect::FirePaleFireballVolleys()",
         {Every({Call(&CMorEffect::FirePaleFireballVolleys)})}},
    });
}

// In rows 947 to 958 the sprite kind is the id less 877, so 947 gives 70 and 958 gives 81. The run
// then stops: 959 and 960 belong to the shared clip row of 569, and 961 and 962 go on with 82 and
// 83. Rows 970 to 973 are listed with 804. Ids missing from their expected place here should be
// looked for in those shared rows first, while 933 and 968 are in none.
void AddHighRangeScripts914To1046(std::vector<HighRangeScript>& scripts) {
    // Rows 1015 to 1018 refresh before their sound, but 1042, 1043, 1044 and 1046 play theirs
    // without one, and their texts say so. Row 1040 gives its clip a positive second value, 40,
    // where the usual step has -80; since negative is up, this clip stands lower. Row 969 lists
    // the same two notes twice on purpose of the count: a, b, a, b makes four streams per frame,
    // and Repeat(2, ...) over one pair would make the same calls.
    scripts.insert(scripts.end(), {
        {{914},
         "CMorEffect::ThrowItem(\"유저인터페이스\\item\\폭탄버섯포자.bmp\", 1)",
         {Every({Call(&CMorEffect::ThrowItem, "유저인터페이스\\item\\폭탄버섯포자.bmp", 1)})}},
        {{915}, "CMorEffect::SummonCircleFigures(9)", {Every({Call(&CMorEffect::SummonCircleFigures, 9)})}},
        {{916}, "CMorEffect::SummonCircleFigures(10)", {Every({Call(&CMorEffect::SummonCircleFigures, 10)})}},
        {{917}, "CMorEffect::SummonCircleFigures(11)", {Every({Call(&CMorEffect::SummonCircleFigures, 11)})}},
        {{918}, "CMorEffect::SummonCircleFigures(12)", {Every({Call(&CMorEffect::SummonCircleFigures, 12)})}},
        {{919, 1610}, "CMorEffect::PlaySpriteKind(63)", {Every({Call(&CMorEffect::PlaySpriteKind, 63)})}},
        {{920}, "CMorEffect::PlayAttachedClip()", {}, Call(&CMorEffect::PlayAttachedClip)},
        {{921},
         "CMorEffect::PlaySpriteKind(64); CMorEffect::PlaySpriteKind(65)",
         {Every({Call(&CMorEffect::PlaySpriteKind, 64), Call(&CMorEffect::PlaySpriteKind, 65)})}},
        {{922}, "CMorEffect::SummonCircleFigures(13)", {Every({Call(&CMorEffect::SummonCircleFigures, 13)})}},
        {{923}, "CMorEffect::LaunchOrbitSprites(10)", {Every({Call(&CMorEffect::LaunchOrbitSprites, 10)})}},
        {{925}, "CMorEffect::HalluImage2()", {Every({Call(&CMorEffect::HalluImage2)})}},
        {{926},
         "clip step (0, -80, 0), restarted with CMorEffect::RestartStrClip when it returns false",
         {},
         &HighCase926},
        {{927}, "CMorEffect::SummonCircleFigures(14)", {Every({Call(&CMorEffect::SummonCircleFigures, 14)})}},
        {{928},
         "blink; every frame 3 x CMorEffect::SnowBlast(0)",
         {Every({Call(&CMorEffect::RunBlinkFamily)}), Repeat(3, {Call(&CMorEffect::SnowBlast, 0)})}},
        {{929}, "CMorEffect::SummonCircleFigures(15)", {Every({Call(&CMorEffect::SummonCircleFigures, 15)})}},
        {{930},
         "at frame 3: refresh, sound \"effect\\프레셔.wav\"; at frame 22: refresh, sound "
         "\"effect\\S바레티르스피어.wav\"; every frame CMorEffect::LaunchThrownItem with kind 4 for "
         "\"유저인터페이스\\item\\스피어.bmp\", \"유저인터페이스\\item\\파이크.bmp\" and "
         "\"유저인터페이스\\item\\궁그닐.bmp\", then CMorEffect::Blast(\"effect\\explosive_1_128.bmp\", -28, "
         "0)",
         {At({3},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\프레셔.wav")}),
          At({22}, {Call(&CMorEffect::RefreshFromOwner),
                    Call(&CMorEffect::PlayScriptSound, "effect\\S바레티르스피어.wav")}),
          Every({Call(&CMorEffect::FallingIcon, "유저인터페이스\\item\\스피어.bmp", 4),
                 Call(&CMorEffect::FallingIcon, "유저인터페이스\\item\\파이크.bmp", 4),
                 Call(&CMorEffect::FallingIcon, "유저인터페이스\\item\\궁그닐.bmp", 4),
                 Call(&CMorEffect::Blast, "effect\\explosive_1_128.bmp", -28, 0)})}},
        {{931},
         "CMorEffect::LaunchLightPillar(\"effect\\whitelight.tga\", 2); "
         "CMorEffect::LaunchLightPillar(\"effect\\whitelight.tga\", 1)",
         {Every({Call(&CMorEffect::LaunchLightPillar, "effect\\whitelight.tga", 2),
                 Call(&CMorEffect::LaunchLightPillar, "effect\\whitelight.tga", 1)})}},
        {{932},
         "CMorEffect::WhiteLightBurst(\"effect\\whitelight.tga\", 3)",
         {Every({Call(&CMorEffect::WhiteLightBurst, "effect\\whitelight.tga", 3)})}},
        {{934},
         "CMorEffect::ColourRing(\"effect\\ring_white.tga\", 4); flags",
         {Every({Call(&CMorEffect::ColourRing, "effect\\ring_white.tga", 4),
                 Call(&CMorEffect::RunDrawFlagFamily)})}},
        {{935}, "CMorEffect::FireGreenRocketPunch()", {Every({Call(&CMorEffect::FireGreenRocketPunch)})}},
        {{936},
         "every frame CMorEffect::ColourRing(\"effect\\ring_red.tga\", 4); steady colour",
         {Every({Call(&CMorEffect::ColourRing, "effect\\ring_red.tga", 4),
                 Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{937},
         "every frame CMorEffect::ColourRing(\"effect\\ring_yellow.tga\", 4); steady colour",
         {Every({Call(&CMorEffect::ColourRing, "effect\\ring_yellow.tga", 4),
                 Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{938},
         "every frame CMorEffect::ColourRing(\"effect\\ring_brown.tga\", 4); steady colour",
         {Every({Call(&CMorEffect::ColourRing, "effect\\ring_brown.tga", 4),
                 Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{939},
         "CMorEffect::GrowingRings(\"effect\\ring_blue.tga\", 0)",
         {Every({Call(&CMorEffect::GrowingRings, "effect\\ring_blue.tga", 0)})}},
        {{940},
         "CMorEffect::MarkerLayer(\"effect\\얼음결정체1.tga\", 22)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\얼음결정체1.tga", 22)})}},
        {{941}, "CMorEffect::LaunchOrbitSprites(20)", {Every({Call(&CMorEffect::LaunchOrbitSprites, 20)})}},
        {{942}, "CMorEffect::WaterSplashRings()", {Every({Call(&CMorEffect::WaterSplashRings)})}},
        {{943},
         "blink; every frame CMorEffect::LaunchBubbleRing(\"effect\\ring_white.tga\", 1)",
         {Every({Call(&CMorEffect::RunBlinkFamily),
                 Call(&CMorEffect::LaunchBubbleRing, "effect\\ring_white.tga", 1)})}},
        {{944},
         "at frame 1: sound \"effect\\매직 크래쉬.wav\" at the listener; every frame "
         "CMorEffect::LaunchShardRain(\"effect\\stone_part.bmp\", 0)",
         {At({1}, {Call(&CMorEffect::PlayListenerSound, "effect\\매직 크래쉬.wav", 0.0f)}),
          Every({Call(&CMorEffect::LaunchShardRain, "effect\\stone_part.bmp", 0)})}},
        {{945},
         "every frame 65 x CMorEffect::MapAmbience(9)",
         {Repeat(65, {Call(&CMorEffect::MapAmbience, 9)})}},
        {{946}, "CMorEffect::LightShafts(2)", {Every({Call(&CMorEffect::LightShafts, 2)})}},
        {{947}, "CMorEffect::PlaySpriteKind(70)", {Every({Call(&CMorEffect::PlaySpriteKind, 70)})}},
        {{948}, "CMorEffect::PlaySpriteKind(71)", {Every({Call(&CMorEffect::PlaySpriteKind, 71)})}},
        {{949}, "CMorEffect::PlaySpriteKind(72)", {Every({Call(&CMorEffect::PlaySpriteKind, 72)})}},
        {{950}, "CMorEffect::PlaySpriteKind(73)", {Every({Call(&CMorEffect::PlaySpriteKind, 73)})}},
        {{951}, "CMorEffect::PlaySpriteKind(74)", {Every({Call(&CMorEffect::PlaySpriteKind, 74)})}},
        {{952}, "CMorEffect::PlaySpriteKind(75)", {Every({Call(&CMorEffect::PlaySpriteKind, 75)})}},
        {{953}, "CMorEffect::PlaySpriteKind(76)", {Every({Call(&CMorEffect::PlaySpriteKind, 76)})}},
        {{954}, "CMorEffect::PlaySpriteKind(77)", {Every({Call(&CMorEffect::PlaySpriteKind, 77)})}},
        {{955}, "CMorEffect::PlaySpriteKind(78)", {Every({Call(&CMorEffect::PlaySpriteKind, 78)})}},
        {{956}, "CMorEffect::PlaySpriteKind(79)", {Every({Call(&CMorEffect::PlaySpriteKind, 79)})}},
        {{957}, "CMorEffect::PlaySpriteKind(80)", {Every({Call(&CMorEffect::PlaySpriteKind, 80)})}},
        {{958}, "CMorEffect::PlaySpriteKind(81)", {Every({Call(&CMorEffect::PlaySpriteKind, 81)})}},
        {{961}, "CMorEffect::PlaySpriteKind(82)", {Every({Call(&CMorEffect::PlaySpriteKind, 82)})}},
        {{962}, "CMorEffect::PlaySpriteKind(83)", {Every({Call(&CMorEffect::PlaySpriteKind, 83)})}},
        {{963},
         "owner colour (105, 105, 105) on every frame",
         {Every({Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{969},
         "CMorEffect::NoteStream(\"effect\\melody_a.bmp\", 1); "
         "CMorEffect::NoteStream(\"effect\\melody_b.bmp\", 1); "
         "CMorEffect::NoteStream(\"effect\\melody_a.bmp\", 1); "
         "CMorEffect::NoteStream(\"effect\\melody_b.bmp\", 1)",
         {Every({Call(&CMorEffect::NoteStream, "effect\\melody_a.bmp", 1),
                 Call(&CMorEffect::NoteStream, "effect\\melody_b.bmp", 1),
                 Call(&CMorEffect::NoteStream, "effect\\melody_a.bmp", 1),
                 Call(&CMorEffect::NoteStream, "effect\\melody_b.bmp", 1)})}},
        {{1003}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{1004}, "after-image copies of the owner", {Every({Call(&CMorEffect::OwnerAfterImageCopy)})}},
        {{1015},
         "at frame 0: refresh, sound \"effect\\p_success.wav\"",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\p_success.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{1016, 1017, 1018},
         "at frame 0: refresh, sound \"effect\\p_failed.wav\"",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\p_failed.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{1026}, "CMorEffect::PlaySpriteKind(84)", {Every({Call(&CMorEffect::PlaySpriteKind, 84)})}},
        {{1028}, "CMorEffect::PlaySpriteKind(85)", {Every({Call(&CMorEffect::PlaySpriteKind, 85)})}},
        {{1030}, "CMorEffect::LaunchWideCloudStrike()", {Every({Call(&CMorEffect::LaunchWideCloudStrike)})}},
        {{1032},
         "CMorEffect::GuardShell(\"effect\\guardK.tga\", 3)",
         {Every({Call(&CMorEffect::GuardShell, "effect\\guardK.tga", 3)})}},
        {{1037},
         "owner colour (251, 200, 4) on every frame",
         {Every({Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{1038},
         "every frame 50 x CMorEffect::WeddingSparkles(\"effect\\white02.bmp\", 1)",
         {Repeat(50, {Call(&CMorEffect::WeddingSparkles, "effect\\white02.bmp", 1)})}},
        {{1040}, "nothing else", {}, Call(&CMorEffect::PlayClip, 0.0f, 40.0f, 0.0f)},
        {{1041}, "CMorEffect::PlaySpriteKind(86)", {Every({Call(&CMorEffect::PlaySpriteKind, 86)})}},
        {{1042},
         "at frame 0: sound \"effect\\all_full_throttle.wav\" (no refresh)",
         {At({0}, {Call(&CMorEffect::PlayScriptSound, "effect\\all_full_throttle.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{1043},
         "at frame 0: sound \"effect\\sr_flashcombo.wav\" (no refresh)",
         {At({0}, {Call(&CMorEffect::PlayScriptSound, "effect\\sr_flashcombo.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{1044},
         "at frame 0: sound \"effect\\rk_luxanima.wav\" (no refresh)",
         {At({0}, {Call(&CMorEffect::PlayScriptSound, "effect\\rk_luxanima.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{1045},
         "every frame 30 x CMorEffect::MapAmbience(5)",
         {Repeat(30, {Call(&CMorEffect::MapAmbience, 5)})}},
        {{1046},
         "at frame 0: sound \"effect\\so_elemental_shield.wav\" (no refresh)",
         {At({0}, {Call(&CMorEffect::PlayScriptSound, "effect\\so_elemental_shield.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
    });
}

// The ids are sparse in this last group, from 1047 to 1709, and the gaps have no row. The index
// still has an entry for each id of the range, so a gap costs one null pointer and not a search.
// Several rows name a family call without arguments, such as RunSpellRingFamily in 1556, 1560,
// 1565 and 1677. The same call then stands for different scripts, because the method looks the
// effect id up itself. Row 1240 is the opposite case and passes its own id as a constant.
void AddHighRangeScripts1047To1709(std::vector<HighRangeScript>& scripts) {
    // Counts multiply quickly here. Row 1115 makes 40 x 4 = 160 ambience calls per frame. Row 1150
    // makes 30 mote calls and then 16 puffs: four angles, 0, 90, 180 and 270, with the pictures 1,
    // 2, 3, 2 at each, so the second picture comes twice per angle by design of the list. The
    // flag-dependent rows 1568 to 1594 hold only a text and a function. Their paths can't be bound
    // here, since the table is built once and the flag may differ later.
    scripts.insert(scripts.end(), {
        {{1047},
         "at frame 0: sound \"effect\\ab_offertorium.wav\" (no refresh)",
         {At({0}, {Call(&CMorEffect::PlayScriptSound, "effect\\ab_offertorium.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{1048}, "nothing else", {}, Call(&CMorEffect::PlayClip, 0.0f, 0.0f, 0.0f)},
        {{1049},
         "at frame 0: sound \"effect\\gn_illusiondoping.wav\" (no refresh)",
         {At({0}, {Call(&CMorEffect::PlayScriptSound, "effect\\gn_illusiondoping.wav")})},
         Call(&CMorEffect::PlayClip, 0.0f, -80.0f, 0.0f)},
        {{1050}, "nothing else", {}, Call(&CMorEffect::PlayClip, 0.0f, -25.0f, 0.0f)},
        {{1051}, "four rotating textures", {Every({Call(&CMorEffect::FourRotatingTextures)})}},
        {{1052}, "CMorEffect::RedStreaks(1)", {Every({Call(&CMorEffect::RedStreaks, 1)})}},
        {{1053}, "CMorEffect::PlaySpriteKind(87)", {Every({Call(&CMorEffect::PlaySpriteKind, 87)})}},
        {{1054}, "CMorEffect::PlaySpriteKind(88)", {Every({Call(&CMorEffect::PlaySpriteKind, 88)})}},
        {{1057}, "nothing else", {}, &HighCase1057},
        {{1065}, "steady colour", {Every({Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{1072},
         "at frame 0: refresh, sound \"effect\\T_회피2.wav\"; level",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\T_회피2.wav")}),
          Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{1081}, "CMorEffect::AfterimageChase()", {Every({Call(&CMorEffect::AfterimageChase)})}},
        {{1082},
         "at frame 20: refresh, sound \"effect\\기공포.wav\"; steady colour; every frame "
         "CMorEffect::SonicSlash(2)",
         {At({20},
             {Call(&CMorEffect::RefreshFromOwner), Call(&CMorEffect::PlayScriptSound, "effect\\기공포.wav")}),
          Every({Call(&CMorEffect::RunSteadyColourFamily), Call(&CMorEffect::SonicSlash, 2)})}},
        {{1088},
         "CMorEffect::FadingRing(\"effect\\ring_yellow.tga\", 4)",
         {Every({Call(&CMorEffect::FadingRing, "effect\\ring_yellow.tga", 4)})}},
        {{1115},
         "every frame 40 x (CMorEffect::MapAmbience(11), (12), (13), (14))",
         {Repeat(40, {Call(&CMorEffect::MapAmbience, 11), Call(&CMorEffect::MapAmbience, 12),
                      Call(&CMorEffect::MapAmbience, 13), Call(&CMorEffect::MapAmbience, 14)})}},
        {{1120}, "CMorEffect::PlaySpriteKind(90)", {Every({Call(&CMorEffect::PlaySpriteKind, 90)})}},
        {{1122},
         "frame loop; every frame CMorEffect::ShockPulse(\"effect\\emp shock.tga\", 0)",
         {Every({Call(&CMorEffect::FrameLoop), Call(&CMorEffect::ShockPulse, "effect\\emp shock.tga", 0)})}},
        {{1131},
         "frame loop; steady colour",
         {Every({Call(&CMorEffect::FrameLoop), Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{1132},
         "at frame 0: refresh, sound \"effect\\mon_금강불괴.wav\"",
         {At({0}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\mon_금강불괴.wav")})}},
        {{1135}, "CMorEffect::CountedSpheres(4)", {Every({Call(&CMorEffect::CountedSpheres, 4)})}},
        {{1145},
         "every frame 65 x CMorEffect::MapAmbience(15)",
         {Repeat(65, {Call(&CMorEffect::MapAmbience, 15)})}},
        {{1148},
         "owner colour (220, 150, 0) on every frame",
         {Every({Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{1149},
         "CMorEffect::GuardShell(\"effect\\guardK.tga\", 4)",
         {Every({Call(&CMorEffect::GuardShell, "effect\\guardK.tga", 4)})}},
        {{1150},
         "every frame 30 x CMorEffect::WhiteMotes(\"effect\\whitelight.tga\", 1); for a = 0, 90, 180 and "
         "270: CMorEffect::LaunchPeongPuff with (a, 1) for \"effect\\peong1.tga\", \"effect\\peong2.tga\", "
         "\"effect\\peong3.tga\" and \"effect\\peong2.tga\"",
         {Repeat(30, {Call(&CMorEffect::WhiteMotes, "effect\\whitelight.tga", 1)}),
          Every({Call(&CMorEffect::PeongBurst, "effect\\peong1.tga", 0, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong2.tga", 0, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong3.tga", 0, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong2.tga", 0, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong1.tga", 90, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong2.tga", 90, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong3.tga", 90, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong2.tga", 90, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong1.tga", 180, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong2.tga", 180, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong3.tga", 180, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong2.tga", 180, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong1.tga", 270, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong2.tga", 270, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong3.tga", 270, 1),
                 Call(&CMorEffect::PeongBurst, "effect\\peong2.tga", 270, 1)})}},
        {{1185},
         "CMorEffect::RingColumn(\"effect\\ring_red.tga\", 1)",
         {Every({Call(&CMorEffect::RingColumn, "effect\\ring_red.tga", 1)})}},
        {{1195},
         "at frame 0: refresh, sound \"effect\\EF_BeginSpell.wav\"; spin",
         {Every({Call(&CMorEffect::RunSpinFamily)})}},
        {{1204}, "CMorEffect::RisingColumn(99)", {Every({Call(&CMorEffect::RisingColumn, 99)})}},
        {{1205}, "CMorEffect::TargetRingSetBlue()", {Every({Call(&CMorEffect::TargetRingSetBlue)})}},
        {{1206},
         "at frames 5, 20, 35, 50 and 65: refresh, rising sound \"effect\\T_날라차기.wav\"; every frame "
         "CMorEffect::WindSpiral(\"effect\\270바람.tga\", 4), "
         "CMorEffect::WindSpiral(\"effect\\270바람.tga\", 5)",
         {At({5, 20, 35, 50, 65},
             {Call(&CMorEffect::RefreshFromOwner), RisingSound("effect\\T_날라차기.wav")}),
          Every({Call(&CMorEffect::WindSpiral, "effect\\270바람.tga", 4),
                 Call(&CMorEffect::WindSpiral, "effect\\270바람.tga", 5)})}},
        {{1207},
         "CMorEffect::SpiralBurst(1); steady colour",
         {Every({Call(&CMorEffect::SpiralBurst, 1), Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{1208},
         "CMorEffect::SpiralBurst(2); steady colour",
         {Every({Call(&CMorEffect::SpiralBurst, 2), Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{1209}, "blink", {Every({Call(&CMorEffect::RunBlinkFamily)})}},
        {{1210}, "CMorEffect::TargetLinkCloud(0)", {Every({Call(&CMorEffect::TargetLinkCloud, 0)})}},
        {{1224},
         "at frame 5: refresh, sound \"effect\\mon_침투경.wav\"; level",
         {At({5}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\mon_침투경.wav")}),
          Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{1240}, "CMorEffect::PlayDigitalSpace(1240)", {Every({Call(&CMorEffect::PlayDigitalSpace, 1240)})}},
        {{1286}, "rain of the storm", {Every({Call(&CMorEffect::StormRain)})}},
        {{1365},
         "at frame 5: refresh, sound \"effect\\T_회오리차기.wav\"; spin",
         {At({5}, {Call(&CMorEffect::RefreshFromOwner),
                   Call(&CMorEffect::PlayScriptSound, "effect\\T_회오리차기.wav")}),
          Every({Call(&CMorEffect::RunSpinFamily)})}},
        {{1399}, "CMorEffect::StoneField()", {Every({Call(&CMorEffect::StoneField)})}},
        {{1409},
         "every frame 4 x (CMorEffect::LineFanYellow(0), CMorEffect::LineFanYellow(1))",
         {Repeat(4, {Call(&CMorEffect::LineFanYellow, 0), Call(&CMorEffect::LineFanYellow, 1)})}},
        {{1418}, "spell ring", {Every({Call(&CMorEffect::RunSpellRingFamily)})}},
        {{1420}, "level", {Every({Call(&CMorEffect::RunLevelFamily)})}},
        {{1448}, "frost runes", {Every({Call(&CMorEffect::FrostRunes)})}},
        {{1449}, "casting circle", {Every({Call(&CMorEffect::RunCastingCircleFamily)})}},
        {{1525},
         "CMorEffect::MarkerLayer(\"effect\\Buff_Prison.bmp\", 31)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\Buff_Prison.bmp", 31)})}},
        {{1531}, "CMorEffect::PlaySpriteKind(91)", {Every({Call(&CMorEffect::PlaySpriteKind, 91)})}},
        {{1545}, "steady colour", {Every({Call(&CMorEffect::RunSteadyColourFamily)})}},
        {{1556}, "spell rings", {Every({Call(&CMorEffect::RunSpellRingFamily)})}},
        {{1560}, "spell rings", {Every({Call(&CMorEffect::RunSpellRingFamily)})}},
        {{1565}, "spell rings", {Every({Call(&CMorEffect::RunSpellRingFamily)})}},
        {{1568},
         "every frame 2 x (CMorEffect::LineFanTextured with 10 and 11 for "
         "\"effect\\new_crossimpact\\new_crossimpact_line\\line_pitch.tga\", then 10 and 11 for "
         "\"effect\\new_crossimpact\\new_crossimpact_line\\line_red.tga\"), from the \"effect\\mineffect\\\" "
         "folder when the minimal-effect flag is 1",
         {},
         &HighCase1568},
        {{1569},
         "every frame CMorEffect::MelodyNote(\"effect\\new_reverberation\\melody_a.bmp\", 2) (the "
         "\"effect\\mineffect\\\" folder when the minimal-effect flag is 1), "
         "CMorEffect::LaunchGroundRingsSized(28)",
         {},
         &HighCase1569},
        {{1575},
         "every frame 4 x (CMorEffect::LineFanTextured(10, \"effect\\new_gateofhell\\line_hell.tga\"), "
         "CMorEffect::LineFanTextured(11, the same)), from the \"effect\\mineffect\\\" folder when the "
         "minimal-effect flag is 1",
         {},
         &HighCase1575},
        {{1584},
         "every frame CMorEffect::LineBeam(2, "
         "\"effect\\new_metalicsound\\new_metalicsound_line\\met_damege_line_1.tga\"), "
         "CMorEffect::LaunchNoteFlight with kind 2 for "
         "\"effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_1.tga\", "
         "\"effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_2.tga\" and "
         "\"effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_3.tga\", all from the "
         "\"effect\\mineffect\\\" folder when the minimal-effect flag is 1",
         {},
         &HighCase1584},
        {{1594},
         "every frame CMorEffect::NoteStream(\"effect\\new_reverberation\\rev_note_01.tga\", 3), "
         "CMorEffect::NoteStream(\"effect\\new_reverberation\\rev_note_02.tga\", 3), from the "
         "\"effect\\mineffect\\\" folder when the minimal-effect flag is 1",
         {},
         &HighCase1594},
        {{1600},
         "CMorEffect::GuardShell(\"effect\\guardK.tga\", 5)",
         {Every({Call(&CMorEffect::GuardShell, "effect\\guardK.tga", 5)})}},
        {{1601},
         "CMorEffect::MarkerLayer(\"effect\\마법진1-3.bmp\", 32)",
         {Every({Call(&CMorEffect::MarkerLayer, "effect\\마법진1-3.bmp", 32)})}},
        {{1602, 1603, 1604, 1605, 1606}, "plant monsters", {Every({Call(&CMorEffect::PlantMonster)})}},
        {{1655},
         "CMorEffect::LaunchGroundRingsSized(29)",
         {Every({Call(&CMorEffect::LaunchGroundRingsSized, 29)})}},
        {{1656},
         "CMorEffect::BubbleColumn(45, empty, 9)",
         {Every({Call(&CMorEffect::BubbleColumn, 45, "", 9)})}},
        {{1664}, "casting circle", {Every({Call(&CMorEffect::RunCastingCircleFamily)})}},
        {{1677}, "spell rings", {Every({Call(&CMorEffect::RunSpellRingFamily)})}},
        {{1678},
         "CMorEffect::LaunchSonicWave(\"effect\\new_sonicwave\\new_sonicwave\\son_wave_01.tga\", 1); "
         "CMorEffect::LaunchSonicWave(\"effect\\new_sonicwave\\new_sonicwave\\son_wave_00.tga\", 0)",
         {Every(
             {Call(&CMorEffect::LaunchSonicWave, "effect\\new_sonicwave\\new_sonicwave\\son_wave_01.tga", 1),
              Call(&CMorEffect::LaunchSonicWave, "effect\\new_sonicwave\\new_sonicwave\\son_wave_00.tga",
                   0)})}},
        {{1709}, "casting circle", {Every({Call(&CMorEffect::RunCastingCircleFamily)})}},
    });
}

// Gives the one table that both HighRangeCaseRows and the index read. It returns a reference, and
// the index keeps addresses of its elements, so it must not be changed to return a copy: the
// pointers would then refer to a vector that is gone. Whichever of the two users comes first
// causes the table to be built.
const std::vector<HighRangeScript>& HighRangeScripts() {
    // A local static is set up on the first call, and the language makes other threads wait until
    // that is done. Building on demand also avoids depending on the order in which global objects
    // of different source files are set up. The vector is const, so no row can be added later;
    // that keeps the element addresses steady. Code run by this lambda must not call
    // HighRangeScripts again, as entering the setup of the same static a second time is undefined
    // behaviour.
    static const std::vector<HighRangeScript> scripts = [] {
        // The vector starts empty and grows with each fill function, so its elements may move to
        // new memory several times while it is built. No address of a row may be kept during this
        // phase. The index is made only after the finished table has been returned.
        std::vector<HighRangeScript> built;
        // Each function inserts at the end, so the order of these calls is the order of the table.
        // It carries through to the case rows, and it settles which row is used if an id is listed
        // twice, because the index keeps the first. A new fill function has to be called here,
        // otherwise its rows reach neither the case rows nor the index.
        AddHighRangeScripts491To558(built);
        AddHighRangeScripts559To629(built);
        AddHighRangeScripts630To708(built);
        AddHighRangeScripts710To778(built);
        AddHighRangeScripts779To848(built);
        AddHighRangeScripts849To913(built);
        AddHighRangeScripts914To1046(built);
        AddHighRangeScripts1047To1709(built);
        // The local vector is handed over by move or built in place, so the rows aren't copied
        // again here. From now on the table belongs to the static and lives until the program
        // ends.
        return built;
    }();
    // After the first call this is all that happens, apart from the check that the static is
    // ready. Callers get a const reference and can't alter the shared rows.
    return scripts;
}

// The script of each id of the range; null for the default.
using HighRangeScriptIndex = std::array<const HighRangeScript*, HighRangeDispatch::kCaseCount>;

// Turns the table round from "ids of a script" to "script of an id", so that a running effect
// finds its script with one array access instead of searching all rows and their id lists on each
// frame. The result holds plain pointers and is returned by value; copying it is harmless, as the
// scripts it points to stay where they are in the static table.
HighRangeScriptIndex IndexHighRangeScripts() {
    // The braces set all entries to null. This is needed twice over: the test below relies on null
    // to mean "not taken yet", and the ids that no row lists, such as 511, keep that null as their
    // final value. Without the braces the pointers would start with indeterminate values.
    HighRangeScriptIndex index{};
    // The loop variable has to be a reference. Its address is stored below, and with a copy it
    // would be the address of a local that is gone after each round. The table is already complete
    // here, so the elements no longer move.
    for (const HighRangeScript& script : HighRangeScripts()) {
        // A row shared by several ids fills one entry for each of them, all with the same pointer.
        // The first row of the table, for example, sets 17 entries, from 491 to 1006, that lead to
        // one script.
        for (const int32_t effectId : script.ids) {
            // The array starts at the first id of the range, so the entry is the distance from it.
            // With a first id of 491, the id 621 goes to entry 130 and 1709 to entry 1218, which
            // needs a count of at least 1219. The access below isn't bounds-checked, and an id
            // under the first would turn into a huge number in the cast to size_t. An id added to
            // a row must therefore lie inside the dispatch's range, or the range must grow with
            // it.
            const auto slot = static_cast<size_t>(effectId - HighRangeDispatch::kFirstId);
            // The first row that names an id keeps it, and a later one naming the same id is
            // passed over without notice. That is the result a search from the top of the table
            // would give. Adding a second row to override an earlier one therefore has no effect;
            // the id has to be taken out of the first.
            if (index[slot] == nullptr) index[slot] = &script;
        }
    }
    // By this point an entry is null exactly when no row names its id. The function changes
    // nothing else, so calling it again would give the same array.
    return index;
}

// The code of every row: the dispatch calls it only for the ids of a row.
bool RunHighRangeScript(CMorEffect& effect) {
    // The index is built on the first effect that runs through here and kept for the rest of the
    // program. Building it asks for the table, which is made then if nothing has asked for it
    // before. The array needs no clean-up of its own at exit, as it consists of pointers it
    // doesn't own.
    static const HighRangeScriptIndex index = IndexHighRangeScripts();
    // All case rows share this function, so it can't know from its caller which row was chosen and
    // takes the id from the effect again. The id in the effect must therefore still be the one the
    // dispatch used. The subtraction has to match the one in IndexHighRangeScripts: if one of them
    // changed alone, each effect would run the script of some other id.
    const auto slot = static_cast<size_t>(effect.m_effectId - HighRangeDispatch::kFirstId);
    // The pointer is used without a null test, which rests on the rule that only ids named by a
    // row are sent here. The case rows are made from the same table as the index, so the ids they
    // carry all have an entry. The result of Run is passed on untouched; it tells whether the
    // effect goes on, true in the HighCase functions that say "goes on".
    return index[slot]->Run(effect);
}

}  // namespace

// The one function of this source file that is visible outside it, as the rest sits in the unnamed
// namespace. It gives the dispatch what it needs to pick a case: the ids, the text and the
// function to call. It doesn't build the index; that waits until a script is first run.
const std::vector<EffectCaseRow>& HighRangeCaseRows() {
    // The rows are made once, like the table, and given out by reference afterwards. The table is
    // finished while this static is still being set up, so at exit it is destroyed after the rows.
    // Ids or text in a row thus have a living source for as long as the row exists, whether the
    // row copies them or just refers to them.
    static const std::vector<EffectCaseRow> rows = [] {
        std::vector<EffectCaseRow> built;
        // One case row comes out of each script, in table order. A script shared by several ids
        // stays a single row with its whole id list and isn't split up, so there are fewer rows
        // than ids.
        for (const HighRangeScript& script : HighRangeScripts()) {
            // The function is the same for all rows, and what tells them apart is the ids and the
            // text. Even scripts that end in a HighCase function go through RunHighRangeScript,
            // and their function is reached through the script's last call. Putting &HighCase621
            // or a similar function here directly would skip the steps of a row that has any.
            built.push_back(EffectCaseRow{script.ids, script.text, &RunHighRangeScript});
        }
        // The finished list moves into the static. The scripts themselves stay in their own table,
        // which the index points into, and nothing here changes them.
        return built;
    }();
    // The reference stays valid until the program ends, so a caller may keep it instead of asking
    // again. The rows are const, as is the table behind them, and their order is that of the fill
    // functions.
    return rows;
}

/*
 * Holds a table with one entry per effect script row and checks it against effects that are
 * actually run. The launch tests put an effect on the world's player, step the world and watch the
 * effect's primitives and whether the player still holds it; the sound test drives a lone effect
 * by its frame counter instead. The world tests reset the world after an id, so that the next one
 * starts without leftovers. Ids that the table leaves out, apart from 837, are checked to launch
 * nothing and to end with their duration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../EffectSoundFixture.h"
#include "../MapEffectFixture.h"
#include "3dlib/CTexture.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/CodePage.h"

// Every script of the effect ids 491 to 1709 as the effect player runs it:
// the textures its calls name, the sounds it plays at its frames and whether
// it goes on or ends with its clip. The table below is written from the
// script tables of the effect ids, one entry per script row.

namespace {

// How the effect of an entry ends. Continue goes on when its clip cannot be opened and
// StopWithClip ends in that very first frame. StopOther, used by 750, 754, 756, 795 and 920, marks
// rows that the clip test leaves out.
enum class HighEnd { Continue, StopWithClip, StopOther };

// One wave and the frames at which it plays. A row with several waves has several cues: 503 has
// one at frame 0 and another at frame 145.
struct HighSoundCue {
    // Backslashes separate folders and the name is relative to the wave folder: "levelup.wav" has
    // no folder of its own. DiskPath turns it into the path of the file that the fixture writes.
    const char* wave;  // the game's name of the wave
    // Values of the effect's frame counter, starting at 0. A row with sounds needs at least one
    // frame here, because the sound test reads the largest of them to decide how long to run.
    std::vector<int32_t> frames;
};

// Entries are filled by position, so the order of the fields is part of the table's format: ids,
// textures, sounds, end. An empty pair of braces means nothing is listed, and the test of that
// field then passes over the entry.
struct HighScriptEntry {
    // Ids separated by commas and read by HighTableIds. Each id has to be written out: a range
    // such as "593-598" would be read as 593 alone, since std::stoi stops at the dash.
    const char* ids;
    // Matched as whole strings with the name that CTexture reports, so folder, letter case and
    // spaces count, as in "effect\\glow12b .bmp". The order within the list has no effect.
    std::vector<const char*> textures;  // every texture the row's calls name
    // Sounds heard when the row runs, whichever function plays them. For 501, 775 and 1195 the
    // sound at frame 0 comes from the spin routines, and it is listed here just like a sound of
    // the row.
    std::vector<HighSoundCue> sounds;   // the row's own sounds
    // Read by the clip test alone. The sound test does not depend on it, since it runs even a
    // stopped row on past its last cue.
    HighEnd end;
};

// clang-format off
const std::vector<HighScriptEntry>& HighScriptTable() {
    // A static local is built on the first call and lives until the program ends, so the tests and
    // the sound fixture's constructor can share it by reference. The narrow literals with Korean
    // names have to reach the program as code page 949 bytes, because DiskPath converts them from
    // that page. An id belongs in one entry only; HighTableHandledIds gathers the ids in a set
    // whose size must be 568, so adding or removing an id means changing that number as well.
    static const std::vector<HighScriptEntry> table = {
        {"491, 492, 507, 508, 646, 649, 670, 699, 704, 705, 706, 709, 721, 731, 987, 988, 1006", {}, {}, HighEnd::Continue},
        {"493", {}, {}, HighEnd::Continue},
        {"494", {"effect\\토마.bmp"}, {}, HighEnd::Continue},
        {"495", {"effect\\shield.bmp", "effect\\sword.bmp"}, {{"effect\\복호격.wav", {1, 11, 21, 31}}}, HighEnd::Continue},
        {"496", {"effect\\a01.bmp"}, {}, HighEnd::Continue},
        {"497", {"유저인터페이스\\item\\레드슬림포션.bmp", "effect\\bbbb.bmp"}, {}, HighEnd::Continue},
        {"498", {"유저인터페이스\\item\\옐로우슬림포션.bmp", "effect\\bbbb.bmp"}, {}, HighEnd::Continue},
        {"499", {"유저인터페이스\\item\\화이트슬림포션.bmp", "effect\\bbbb.bmp"}, {}, HighEnd::Continue},
        {"500", {}, {}, HighEnd::Continue},
        {"501", {}, {{"effect\\EF_BeginSpell.wav", {0}}}, HighEnd::Continue},
        {"502", {}, {{"effect\\EF_BeginSpell.wav", {0}}}, HighEnd::Continue},
        {"503", {"effect\\whitelight.tga"}, {{"effect\\T_캐스팅.wav", {0}}, {"effect\\T_영혼.wav", {145}}}, HighEnd::Continue},
        {"504", {}, {}, HighEnd::Continue},
        {"505", {}, {{"effect\\priest_suffragium.wav", {0}}}, HighEnd::Continue},
        {"506", {"effect\\whitelight.tga"}, {}, HighEnd::Continue},
        {"509", {}, {}, HighEnd::Continue},
        {"510", {}, {}, HighEnd::Continue},
        {"512", {}, {{"effect\\연주붕격.wav", {44}}}, HighEnd::Continue},
        {"513", {}, {}, HighEnd::Continue},
        {"514", {"effect\\ring_blue.tga"}, {}, HighEnd::Continue},
        {"515", {}, {}, HighEnd::Continue},
        {"516", {}, {}, HighEnd::Continue},
        {"517", {"effect\\white02.bmp"}, {}, HighEnd::Continue},
        {"518", {"effect\\whitelight.tga"}, {{"effect\\wizard_fire_pillar_b.wav", {30}}}, HighEnd::Continue},
        {"519", {}, {}, HighEnd::Continue},
        {"520", {"effect\\shield_boomerang.bmp"}, {}, HighEnd::Continue},
        {"521", {}, {}, HighEnd::Continue},
        {"522", {}, {}, HighEnd::Continue},
        {"523", {"effect\\Tarot01.tga"}, {}, HighEnd::Continue},
        {"524", {"effect\\Tarot02.tga"}, {}, HighEnd::Continue},
        {"525", {"effect\\Tarot03.tga"}, {}, HighEnd::Continue},
        {"526", {"effect\\Tarot04.tga"}, {}, HighEnd::Continue},
        {"527", {"effect\\Tarot05.tga"}, {}, HighEnd::Continue},
        {"528", {"effect\\Tarot06.tga"}, {}, HighEnd::Continue},
        {"529", {"effect\\Tarot07.tga"}, {}, HighEnd::Continue},
        {"530", {"effect\\Tarot08.tga"}, {}, HighEnd::Continue},
        {"531", {"effect\\Tarot09.tga"}, {}, HighEnd::Continue},
        {"532", {"effect\\Tarot10.tga"}, {}, HighEnd::Continue},
        {"533", {"effect\\Tarot11.tga"}, {}, HighEnd::Continue},
        {"534", {"effect\\Tarot12.tga"}, {}, HighEnd::Continue},
        {"535", {"effect\\Tarot13.tga"}, {}, HighEnd::Continue},
        {"536", {"effect\\Tarot14.tga"}, {}, HighEnd::Continue},
        {"537", {"effect\\ring_black.tga"}, {}, HighEnd::Continue},
        {"538", {}, {}, HighEnd::Continue},
        {"539", {"유저인터페이스\\item\\화염병.bmp", "유저인터페이스\\item\\염산병.bmp"}, {}, HighEnd::Continue},
        {"540", {}, {}, HighEnd::Continue},
        {"541", {"유저인터페이스\\item\\버서크포션.bmp"}, {}, HighEnd::Continue},
        {"542", {}, {}, HighEnd::Continue},
        {"543", {"effect\\white02.bmp"}, {}, HighEnd::Continue},
        {"544, 1398", {}, {}, HighEnd::Continue},
        {"545", {}, {}, HighEnd::Continue},
        {"546", {"effect\\white02.bmp"}, {}, HighEnd::Continue},
        {"547", {"effect\\270바람.tga"}, {{"effect\\T_바람마법.wav", {10}}}, HighEnd::Continue},
        {"548", {}, {}, HighEnd::Continue},
        {"549", {}, {}, HighEnd::Continue},
        {"550", {}, {}, HighEnd::Continue},
        {"551", {}, {}, HighEnd::Continue},
        {"552", {"effect\\ring_blue.tga"}, {}, HighEnd::Continue},
        {"553", {"effect\\270바람.tga"}, {{"effect\\T_날라차기.wav", {5, 20, 35, 50, 65}}}, HighEnd::Continue},
        {"554", {"effect\\freeze_a.bmp"}, {}, HighEnd::Continue},
        {"555", {}, {{"effect\\T_에너지방출.wav", {0}}}, HighEnd::Continue},
        {"556", {"effect\\thunder_ball_0001.bmp"}, {}, HighEnd::Continue},
        {"557", {}, {}, HighEnd::Continue},
        {"558", {}, {}, HighEnd::Continue},
        {"559", {}, {}, HighEnd::Continue},
        {"560", {}, {}, HighEnd::Continue},
        {"561", {}, {}, HighEnd::Continue},
        {"562", {}, {}, HighEnd::Continue},
        {"563", {}, {}, HighEnd::Continue},
        {"564", {"effect\\ring_red.tga"}, {}, HighEnd::Continue},
        {"565", {}, {{"effect\\h_moonlight_1.wav", {0}}}, HighEnd::StopWithClip},
        {"566", {}, {{"effect\\h_moonlight_2.wav", {0}}}, HighEnd::StopWithClip},
        {"567", {}, {{"effect\\h_moonlight_3.wav", {0}}}, HighEnd::StopWithClip},
        {"568", {}, {{"levelup.wav", {0}}}, HighEnd::StopWithClip},
        {"569, 603, 717, 959, 960, 964, 965, 966, 967, 975, 1019, 1020, 1021, 1029, 1031, 1033, 1055", {}, {}, HighEnd::StopWithClip},
        {"570", {}, {}, HighEnd::Continue},
        {"571", {}, {}, HighEnd::Continue},
        {"572", {"effect\\white02.bmp"}, {{"effect\\T_따듯한마법.wav", {10}}}, HighEnd::Continue},
        {"573", {}, {}, HighEnd::Continue},
        {"574", {}, {}, HighEnd::Continue},
        {"575", {}, {}, HighEnd::Continue},
        {"576", {}, {}, HighEnd::Continue},
        {"577", {}, {}, HighEnd::Continue},
        {"578", {}, {}, HighEnd::Continue},
        {"579", {}, {}, HighEnd::Continue},
        {"580", {}, {}, HighEnd::Continue},
        {"581", {"effect\\cloud11.tga"}, {}, HighEnd::Continue},
        {"582", {}, {}, HighEnd::Continue},
        {"583", {}, {}, HighEnd::Continue},
        {"584", {}, {{"effect\\풀버스터.wav", {5}}}, HighEnd::Continue},
        {"585", {}, {}, HighEnd::Continue},
        {"586", {}, {}, HighEnd::Continue},
        {"587", {}, {}, HighEnd::Continue},
        {"588", {}, {}, HighEnd::Continue},
        {"589", {}, {}, HighEnd::Continue},
        {"590", {}, {}, HighEnd::Continue},
        {"592", {}, {}, HighEnd::Continue},
        {"593, 594, 595, 596, 597, 598", {}, {{"_heal_effect.wav", {0}}}, HighEnd::StopWithClip},
        {"599", {}, {{"effect\\EF_BeginSpell.wav", {5}}}, HighEnd::Continue},
        {"600", {"유저인터페이스\\item\\베넘나이프.bmp"}, {}, HighEnd::Continue},
        {"601", {}, {}, HighEnd::Continue},
        {"602", {}, {{"effect\\ef_hit6.wav", {20}}}, HighEnd::Continue},
        {"604", {}, {}, HighEnd::Continue},
        {"605", {}, {}, HighEnd::Continue},
        {"606", {}, {}, HighEnd::Continue},
        {"607", {}, {}, HighEnd::Continue},
        {"608", {}, {{"_heal_effect.wav", {45}}}, HighEnd::StopWithClip},
        {"609", {}, {{"caramel_die.wav", {50}}}, HighEnd::StopWithClip},
        {"610", {"effect\\success.bmp"}, {{"_heal_effect.wav", {0}}}, HighEnd::Continue},
        {"611", {"effect\\failed.bmp"}, {{"caramel_die.wav", {0}}}, HighEnd::Continue},
        {"612", {}, {}, HighEnd::Continue},
        {"613", {"유저인터페이스\\item\\수리검.bmp"}, {}, HighEnd::Continue},
        {"614", {"유저인터페이스\\item\\쿠나이_독.bmp"}, {}, HighEnd::Continue},
        {"615", {"유저인터페이스\\item\\풍마_열화.bmp"}, {}, HighEnd::Continue},
        {"616", {"effect\\coin_a.bmp"}, {}, HighEnd::Continue},
        {"617", {}, {}, HighEnd::Continue},
        {"618", {"effect\\alpha_center.tga"}, {}, HighEnd::Continue},
        {"619", {}, {}, HighEnd::Continue},
        {"620", {"effect\\ring_blue.tga"}, {}, HighEnd::Continue},
        {"621", {"effect\\270바람.tga"}, {{"effect\\풍인.wav", {0}}}, HighEnd::Continue},
        {"622", {}, {}, HighEnd::Continue},
        {"623", {}, {{"effect\\피어싱샷.wav", {28}}}, HighEnd::Continue},
        {"624", {"effect\\270바람.tga"}, {{"effect\\t_바람방출.wav", {1}}}, HighEnd::Continue},
        {"625", {}, {}, HighEnd::Continue},
        {"626", {}, {}, HighEnd::Continue},
        {"627", {"유저인터페이스\\item\\골드룩스.bmp", "유저인터페이스\\item\\더개리슨.bmp", "유저인터페이스\\item\\더블샷건.bmp", "유저인터페이스\\item\\더스크.bmp"}, {{"effect\\디스암.wav", {21}}}, HighEnd::Continue},
        {"628", {"effect\\alpha_center.tga"}, {{"effect\\더스트샷.wav", {0}}}, HighEnd::Continue},
        {"629", {}, {}, HighEnd::Continue},
        {"630", {}, {{"effect\\그림자베기.wav", {0}}}, HighEnd::Continue},
        {"631", {}, {}, HighEnd::Continue},
        {"632", {}, {{"effect\\안개베기.wav", {0}}}, HighEnd::Continue},
        {"633", {}, {{"effect\\일섬.wav", {0}}}, HighEnd::Continue},
        {"634", {}, {}, HighEnd::Continue},
        {"635", {}, {{"effect\\폭염룡.wav", {0}}}, HighEnd::Continue},
        {"636", {}, {{"effect\\빙정락.wav", {0}}}, HighEnd::Continue},
        {"637", {}, {{"effect\\데스페라도.wav", {10}}}, HighEnd::Continue},
        {"638", {}, {}, HighEnd::Continue},
        {"639", {}, {}, HighEnd::Continue},
        {"640", {}, {}, HighEnd::Continue},
        {"641", {}, {}, HighEnd::Continue},
        {"642", {}, {}, HighEnd::Continue},
        {"643", {}, {{"effect\\래피드샤워.wav", {20}}}, HighEnd::Continue},
        {"644", {}, {{"effect\\매지컬블릿.wav", {0}}}, HighEnd::Continue},
        {"645", {}, {}, HighEnd::Continue},
        {"647", {}, {}, HighEnd::Continue},
        {"648", {}, {{"effect\\트리플액션.wav", {25}}}, HighEnd::Continue},
        {"650", {"effect\\mjin2.tga", "effect\\mjin.tga", "effect\\pikapika2.bmp", "effect\\ring_blue.tga"}, {}, HighEnd::Continue},
        {"651", {"effect\\mjin2.tga", "effect\\mjin.tga", "effect\\mpa3.tga"}, {}, HighEnd::Continue},
        {"652", {}, {}, HighEnd::Continue},
        {"653", {}, {}, HighEnd::Continue},
        {"654", {}, {}, HighEnd::Continue},
        {"655", {}, {}, HighEnd::Continue},
        {"656", {}, {}, HighEnd::Continue},
        {"665", {}, {}, HighEnd::Continue},
        {"666", {}, {{"effect\\earth_quake.wav", {0}}}, HighEnd::Continue},
        {"667", {}, {}, HighEnd::Continue},
        {"668", {}, {{"effect\\dragonfear.wav", {1}}}, HighEnd::Continue},
        {"669", {}, {{"effect\\wideb.wav", {1}}}, HighEnd::Continue},
        {"671", {"effect\\hanmoon1.tga"}, {}, HighEnd::Continue},
        {"672", {"effect\\hanmoon2.tga"}, {}, HighEnd::Continue},
        {"673", {}, {}, HighEnd::Continue},
        {"674", {"effect\\curse.bmp"}, {}, HighEnd::Continue},
        {"675", {"effect\\guardK.tga"}, {}, HighEnd::Continue},
        {"676", {"effect\\blast_mine##clock.bmp"}, {{"effect\\EF_DecAgility.wav", {10}}}, HighEnd::Continue},
        {"677", {}, {{"effect\\wideb.wav", {1}}}, HighEnd::Continue},
        {"678", {}, {}, HighEnd::Continue},
        {"679", {"effect\\ring_white.tga"}, {}, HighEnd::Continue},
        {"680", {"effect\\pikapika2.bmp"}, {}, HighEnd::Continue},
        {"681", {"effect\\구체2.bmp", "effect\\구체3.bmp", "effect\\구체4.bmp", "effect\\구체5.bmp"}, {}, HighEnd::Continue},
        {"682", {}, {}, HighEnd::Continue},
        {"683", {}, {}, HighEnd::Continue},
        {"684", {}, {}, HighEnd::Continue},
        {"685", {}, {}, HighEnd::Continue},
        {"686", {}, {}, HighEnd::Continue},
        {"687", {"effect\\마법진1-1.bmp", "effect\\마법진1-2.bmp", "effect\\마법진1-3.bmp"}, {}, HighEnd::Continue},
        {"688", {"effect\\마법진2-1.bmp", "effect\\마법진2-2.bmp", "effect\\마법진2-3.bmp"}, {}, HighEnd::Continue},
        {"689", {}, {}, HighEnd::Continue},
        {"690", {}, {}, HighEnd::Continue},
        {"691", {}, {}, HighEnd::Continue},
        {"692", {}, {}, HighEnd::Continue},
        {"693", {"effect\\glow01.bmp"}, {}, HighEnd::Continue},
        {"694", {"effect\\glow02.bmp"}, {}, HighEnd::Continue},
        {"695", {"effect\\glow04.bmp", "effect\\mpa3.tga"}, {}, HighEnd::Continue},
        {"696", {}, {}, HighEnd::Continue},
        {"697", {}, {}, HighEnd::Continue},
        {"698", {}, {}, HighEnd::Continue},
        {"700", {"effect\\구체12.bmp", "effect\\구체3.bmp", "effect\\구체14.bmp", "effect\\구체15.bmp"}, {}, HighEnd::Continue},
        {"701", {"effect\\glow11.bmp"}, {}, HighEnd::Continue},
        {"702", {"effect\\glow12b .bmp"}, {}, HighEnd::Continue},
        {"703", {"effect\\alpha_upper.tga"}, {}, HighEnd::Continue},
        {"707", {}, {}, HighEnd::Continue},
        {"708", {}, {{"effect\\wizard_stormgust.wav", {0}}}, HighEnd::Continue},
        {"710", {"effect\\b.bmp", "effect\\glow02.bmp"}, {}, HighEnd::Continue},
        {"711", {}, {}, HighEnd::Continue},
        {"712", {"effect\\b.bmp", "effect\\glow03.bmp"}, {}, HighEnd::Continue},
        {"713", {}, {}, HighEnd::Continue},
        {"714", {}, {}, HighEnd::Continue},
        {"715, 716", {"effect\\ring_blue.tga"}, {}, HighEnd::Continue},
        {"718", {"effect\\ring_white.tga"}, {}, HighEnd::Continue},
        {"719", {"effect\\cloud11.tga"}, {}, HighEnd::Continue},
        {"720", {}, {{"effect\\기공포.wav", {20}}}, HighEnd::Continue},
        {"722", {}, {}, HighEnd::Continue},
        {"723", {}, {{"hundred.wav", {0}}}, HighEnd::Continue},
        {"724", {}, {{"effect\\wl_siennaexecrate.wav", {1}}}, HighEnd::Continue},
        {"725", {}, {}, HighEnd::Continue},
        {"726", {"effect\\freeze_a.bmp"}, {{"effect\\t_에너지방출.wav", {10}}}, HighEnd::Continue},
        {"727", {}, {{"crimson_r.wav", {1}}}, HighEnd::Continue},
        {"728", {}, {{"hell_in.wav", {1}}}, HighEnd::Continue},
        {"729", {}, {}, HighEnd::Continue},
        {"730", {}, {}, HighEnd::Continue},
        {"732", {}, {}, HighEnd::Continue},
        {"733", {}, {{"effect\\기공포.wav", {20}}}, HighEnd::Continue},
        {"734", {}, {{"chainlight.wav", {1}}}, HighEnd::Continue},
        {"735", {}, {}, HighEnd::Continue},
        {"736", {}, {}, HighEnd::Continue},
        {"737", {}, {}, HighEnd::Continue},
        {"738", {}, {}, HighEnd::Continue},
        {"739", {}, {}, HighEnd::Continue},
        {"740", {}, {}, HighEnd::Continue},
        {"741", {}, {}, HighEnd::Continue},
        {"742", {}, {}, HighEnd::Continue},
        {"743", {}, {}, HighEnd::Continue},
        {"744", {}, {}, HighEnd::Continue},
        {"745", {}, {{"aimed.wav", {1}}}, HighEnd::Continue},
        {"746", {}, {{"arrowstorm.wav", {1}}}, HighEnd::Continue},
        {"747, 748", {}, {{"lauagnus.wav", {1}}}, HighEnd::Continue},
        {"749", {}, {}, HighEnd::Continue},
        {"750", {}, {}, HighEnd::StopOther},
        {"751", {}, {}, HighEnd::Continue},
        {"752", {}, {}, HighEnd::Continue},
        {"753", {"effect\\white02.bmp", "effect\\storm2.tga"}, {{"effect\\샤프슈팅.wav", {1}}}, HighEnd::Continue},
        {"754", {}, {}, HighEnd::StopOther},
        {"755", {"effect\\마법진1-3.bmp"}, {}, HighEnd::Continue},
        {"756", {}, {}, HighEnd::StopOther},
        {"757", {"effect\\emp shock.tga"}, {}, HighEnd::Continue},
        {"758", {"effect\\회전카운터1.tga"}, {}, HighEnd::Continue},
        {"759", {"effect\\회전카운터2.tga"}, {}, HighEnd::Continue},
        {"760", {"effect\\회전카운터3.tga"}, {}, HighEnd::Continue},
        {"761", {"effect\\회전카운터4.tga"}, {}, HighEnd::Continue},
        {"762", {"effect\\회전카운터5.tga"}, {}, HighEnd::Continue},
        {"763", {"effect\\회전카운터6.tga"}, {}, HighEnd::Continue},
        {"764", {"effect\\회전카운터7.tga"}, {}, HighEnd::Continue},
        {"765", {"effect\\회전카운터8.tga"}, {}, HighEnd::Continue},
        {"766", {"effect\\회전카운터9.tga"}, {}, HighEnd::Continue},
        {"767", {"effect\\회전카운터10.tga"}, {}, HighEnd::Continue},
        {"768", {}, {}, HighEnd::Continue},
        {"769", {}, {{"effect\\T_날라차기.wav", {5, 20, 35, 50, 65}}}, HighEnd::Continue},
        {"770", {"유저인터페이스\\item\\루드라의활.bmp", "유저인터페이스\\item\\아트로스의흉기.bmp", "유저인터페이스\\item\\모닝스타.bmp", "유저인터페이스\\item\\바스타드소드.bmp", "유저인터페이스\\item\\글레이브.bmp", "유저인터페이스\\item\\블레이드휩.bmp", "유저인터페이스\\item\\드래곤슬레이어.bmp", "유저인터페이스\\item\\배틀액스.bmp"}, {{"effect\\복호격.wav", {1, 11, 21, 31}}}, HighEnd::Continue},
        {"771", {}, {}, HighEnd::Continue},
        {"772, 924", {}, {}, HighEnd::Continue},
        {"773", {"effect\\ring_purple.tga"}, {}, HighEnd::Continue},
        {"774", {"유저인터페이스\\item\\배틀액스.bmp"}, {}, HighEnd::Continue},
        {"775", {}, {{"effect\\EF_BeginSpell.wav", {0}}}, HighEnd::Continue},
        {"776", {}, {{"effect\\데스페라도.wav", {45}}}, HighEnd::Continue},
        {"777", {}, {}, HighEnd::Continue},
        {"778", {}, {}, HighEnd::Continue},
        {"779", {}, {}, HighEnd::Continue},
        {"780", {}, {}, HighEnd::Continue},
        {"781", {}, {{"effect\\MAGNETICFIELD.wav", {5}}}, HighEnd::Continue},
        {"782", {"effect\\성체강복.tga"}, {}, HighEnd::Continue},
        {"783", {"effect\\slash01.tga"}, {}, HighEnd::Continue},
        {"784", {"effect\\썬더스톰파티클.tga"}, {}, HighEnd::Continue},
        {"785", {"유저인터페이스\\item\\스패너.bmp"}, {}, HighEnd::Continue},
        {"786", {"effect\\target3.bmp"}, {}, HighEnd::Continue},
        {"787", {}, {}, HighEnd::Continue},
        {"788", {"effect\\베놈_상태.bmp"}, {}, HighEnd::Continue},
        {"789", {"effect\\빙결_상태.bmp"}, {}, HighEnd::Continue},
        {"790", {"effect\\발화_상태.bmp"}, {}, HighEnd::Continue},
        {"791", {}, {{"ice_titan_attack.wav", {0}}}, HighEnd::Continue},
        {"792", {}, {}, HighEnd::Continue},
        {"793", {"effect\\white02.bmp"}, {}, HighEnd::Continue},
        {"794", {}, {{"effect\\INFRAREDSCAN.wav", {0}}}, HighEnd::Continue},
        {"795", {}, {}, HighEnd::StopOther},
        {"796", {"effect\\storm2.tga", "effect\\white01.bmp"}, {}, HighEnd::Continue},
        {"797", {}, {{"effect\\wl_siennaexecrate.wav", {0}}}, HighEnd::Continue},
        {"798", {}, {}, HighEnd::Continue},
        {"799", {"effect\\thunder_ball_0001.bmp", "effect\\thunder_ball_0006.bmp"}, {{"effect\\wl_stasis.wav", {6}}}, HighEnd::Continue},
        {"800", {"effect\\ring_red.tga"}, {}, HighEnd::Continue},
        {"801", {}, {}, HighEnd::Continue},
        {"802", {"effect\\alpha_down.tga"}, {{"effect\\wl_whiteimprison.wav", {6}}}, HighEnd::Continue},
        {"803", {}, {}, HighEnd::Continue},
        {"804, 970, 971, 972, 973", {"effect\\ring_red.tga"}, {}, HighEnd::Continue},
        {"805", {"effect\\ring_white.tga"}, {{"effect\\EF_BeginSpell.wav", {0}}}, HighEnd::Continue},
        {"806", {}, {}, HighEnd::Continue},
        {"807", {}, {{"effect\\EF_Bash.wav", {0}}, {"effect\\rog_intimidate.wav", {35}}}, HighEnd::Continue},
        {"808", {}, {}, HighEnd::Continue},
        {"809", {}, {}, HighEnd::Continue},
        {"810", {}, {{"effect\\triangle.wav", {25}}}, HighEnd::Continue},
        {"811", {"effect\\freezing_stick.bmp"}, {}, HighEnd::Continue},
        {"812", {}, {}, HighEnd::Continue},
        {"813, 814, 815, 816, 817, 818", {}, {}, HighEnd::Continue},
        {"819", {}, {}, HighEnd::Continue},
        {"820", {"유저인터페이스\\item\\갈색반지.bmp", "유저인터페이스\\item\\금반지.bmp", "유저인터페이스\\item\\금방울.bmp", "유저인터페이스\\item\\꽃반지.bmp", "유저인터페이스\\item\\낡은펜던트.bmp", "유저인터페이스\\item\\눈구슬반지.bmp", "유저인터페이스\\item\\상자.bmp", "유저인터페이스\\item\\수제초콜렛.bmp"}, {{"effect\\복호격.wav", {1, 11, 21, 31}}}, HighEnd::Continue},
        {"821", {}, {}, HighEnd::Continue},
        {"822", {"effect\\twirl.bmp"}, {}, HighEnd::Continue},
        {"823", {}, {}, HighEnd::Continue},
        {"824", {}, {}, HighEnd::Continue},
        {"825", {"effect\\cloud11.tga", "effect\\구체15.bmp"}, {{"effect\\dimension.wav", {1}}}, HighEnd::Continue},
        {"826", {}, {}, HighEnd::Continue},
        {"827", {}, {}, HighEnd::Continue},
        {"828", {"effect\\new_maelstrom\\new_maelstrom\\mae_flare_00.bmp", "effect\\new_maelstrom\\new_maelstrom\\mae_ring_00.tga", "effect\\new_maelstrom\\new_maelstrom\\mae_ring_01.tga"}, {}, HighEnd::Continue},
        {"829", {}, {}, HighEnd::Continue},
        {"830", {}, {{"effect\\EF_BeginSpell.wav", {1}}}, HighEnd::Continue},
        {"831", {"effect\\cir0002.bmp"}, {}, HighEnd::Continue},
        {"832", {"effect\\ring_white.tga"}, {}, HighEnd::Continue},
        {"833", {}, {}, HighEnd::Continue},
        {"834", {}, {}, HighEnd::Continue},
        {"835", {}, {}, HighEnd::Continue},
        {"836", {"effect\\throw.bmp"}, {}, HighEnd::Continue},
        {"838", {}, {}, HighEnd::Continue},
        {"839", {"effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga"}, {}, HighEnd::Continue},
        {"840", {}, {}, HighEnd::Continue},
        {"841", {}, {}, HighEnd::Continue},
        {"842", {}, {}, HighEnd::Continue},
        {"843", {}, {}, HighEnd::Continue},
        {"844", {}, {}, HighEnd::Continue},
        {"845", {}, {}, HighEnd::Continue},
        {"846", {}, {}, HighEnd::Continue},
        {"847", {}, {}, HighEnd::Continue},
        {"848", {}, {}, HighEnd::Continue},
        {"849", {"effect\\whitelight.tga"}, {}, HighEnd::Continue},
        {"850", {"effect\\whitelight.tga"}, {}, HighEnd::Continue},
        {"851", {}, {}, HighEnd::Continue},
        {"852", {}, {}, HighEnd::Continue},
        {"853", {}, {}, HighEnd::Continue},
        {"854", {"effect\\line3.tga", "effect\\melody_a.bmp", "effect\\melody_b.bmp"}, {}, HighEnd::Continue},
        {"856", {"effect\\melody_a.bmp"}, {}, HighEnd::Continue},
        {"857", {"effect\\번개1.bmp"}, {}, HighEnd::Continue},
        {"858", {"effect\\line3.tga", "effect\\melody_a.bmp", "effect\\melody_b.bmp"}, {}, HighEnd::Continue},
        {"859", {"effect\\priest_spell.bmp"}, {}, HighEnd::Continue},
        {"860", {"effect\\melody_a.bmp"}, {}, HighEnd::Continue},
        {"861", {"effect\\freeze_a.bmp"}, {}, HighEnd::Continue},
        {"862", {"effect\\priest_spell.bmp"}, {}, HighEnd::Continue},
        {"863", {"effect\\line3.tga"}, {}, HighEnd::Continue},
        {"864", {}, {}, HighEnd::Continue},
        {"865", {"effect\\freeze_a.bmp"}, {}, HighEnd::Continue},
        {"866", {}, {}, HighEnd::Continue},
        {"867", {"effect\\freeze_a.bmp"}, {}, HighEnd::Continue},
        {"868", {}, {}, HighEnd::Continue},
        {"869", {"effect\\melody_a.bmp", "effect\\melody_b.bmp"}, {{"effect\\복호격.wav", {1, 11, 21, 31}}}, HighEnd::Continue},
        {"870", {}, {}, HighEnd::Continue},
        {"871", {"effect\\freeze_a.bmp"}, {}, HighEnd::Continue},
        {"872", {}, {}, HighEnd::Continue},
        {"873", {"effect\\freeze_a.bmp"}, {}, HighEnd::Continue},
        {"874", {}, {}, HighEnd::Continue},
        {"875", {"effect\\freeze_a.bmp"}, {}, HighEnd::Continue},
        {"876", {}, {}, HighEnd::Continue},
        {"877", {"effect\\freeze_a.bmp"}, {}, HighEnd::Continue},
        {"878", {}, {}, HighEnd::Continue},
        {"879", {"effect\\kiss2.bmp"}, {}, HighEnd::Continue},
        {"880", {}, {}, HighEnd::Continue},
        {"881", {"effect\\emp shock.tga", "effect\\cir0002.bmp"}, {}, HighEnd::Continue},
        {"882", {"effect\\alpha_center.tga"}, {{"effect\\LG_EXEEDBREAK.wav", {10}}}, HighEnd::Continue},
        {"883", {"effect\\ef_epitree.tga", "effect\\alpha_down.tga"}, {}, HighEnd::Continue},
        {"884", {"effect\\white02.bmp"}, {}, HighEnd::Continue},
        {"885", {"effect\\alpha_center.tga"}, {{"effect\\mon_맹룡과강.wav", {5}}}, HighEnd::Continue},
        {"886", {"effect\\ring_blue.tga"}, {}, HighEnd::Continue},
        {"887", {}, {}, HighEnd::Continue},
        {"888", {}, {}, HighEnd::Continue},
        {"889", {"effect\\alpha_center.tga"}, {{"effect\\mon_맹룡과강.wav", {5}}}, HighEnd::Continue},
        {"890", {}, {}, HighEnd::Continue},
        {"891", {}, {}, HighEnd::Continue},
        {"892", {}, {}, HighEnd::Continue},
        {"893", {}, {}, HighEnd::Continue},
        {"894", {"effect\\explosive_1_128.bmp"}, {}, HighEnd::Continue},
        {"895", {"effect\\alpha_center.tga"}, {}, HighEnd::Continue},
        {"896", {"effect\\shockwave_c.bmp"}, {}, HighEnd::Continue},
        {"897", {"effect\\shockwave_c.bmp"}, {}, HighEnd::Continue},
        {"898", {"effect\\shockwave_c.bmp"}, {}, HighEnd::Continue},
        {"899", {"effect\\ring_blue.tga"}, {}, HighEnd::Continue},
        {"900", {"effect\\shockwave_c.bmp"}, {}, HighEnd::Continue},
        {"901", {}, {}, HighEnd::Continue},
        {"902", {"pe_fur1_01.bmp"}, {}, HighEnd::Continue},
        {"903", {}, {}, HighEnd::Continue},
        {"904", {"effect\\throw.bmp"}, {}, HighEnd::Continue},
        {"905", {"effect\\explosive_1_128.bmp"}, {}, HighEnd::Continue},
        {"906", {"effect\\shield.bmp", "effect\\explosive_1_128.bmp"}, {{"effect\\프레셔.wav", {3}}, {"effect\\LG_SHIELDPRESS.wav", {25}}}, HighEnd::Continue},
        {"907", {"effect\\shield.bmp", "effect\\sword.bmp"}, {{"effect\\LG_PINPOINTATTACK.wav", {26}}}, HighEnd::Continue},
        {"908", {"effect\\alpha_center.tga"}, {}, HighEnd::Continue},
        {"909", {"effect\\alpha_center.tga"}, {{"effect\\LG_BANDING.wav", {10}}}, HighEnd::Continue},
        {"910", {"effect\\alpha_center.tga"}, {{"effect\\LG_INSPIRATION.wav", {10}}}, HighEnd::Continue},
        {"911", {}, {}, HighEnd::Continue},
        {"912", {}, {}, HighEnd::Continue},
        {"913", {}, {}, HighEnd::Continue},
        {"914", {"유저인터페이스\\item\\폭탄버섯포자.bmp"}, {}, HighEnd::Continue},
        {"915", {}, {}, HighEnd::Continue},
        {"916", {}, {}, HighEnd::Continue},
        {"917", {}, {}, HighEnd::Continue},
        {"918", {}, {}, HighEnd::Continue},
        {"919, 1610", {}, {}, HighEnd::Continue},
        {"920", {}, {}, HighEnd::StopOther},
        {"921", {}, {}, HighEnd::Continue},
        {"922", {}, {}, HighEnd::Continue},
        {"923", {}, {}, HighEnd::Continue},
        {"925", {}, {}, HighEnd::Continue},
        {"926", {}, {}, HighEnd::Continue},
        {"927", {}, {}, HighEnd::Continue},
        {"928", {}, {}, HighEnd::Continue},
        {"929", {}, {}, HighEnd::Continue},
        {"930", {"유저인터페이스\\item\\스피어.bmp", "유저인터페이스\\item\\파이크.bmp", "유저인터페이스\\item\\궁그닐.bmp", "effect\\explosive_1_128.bmp"}, {{"effect\\프레셔.wav", {3}}, {"effect\\S바레티르스피어.wav", {22}}}, HighEnd::Continue},
        {"931", {"effect\\whitelight.tga"}, {}, HighEnd::Continue},
        {"932", {"effect\\whitelight.tga"}, {}, HighEnd::Continue},
        {"934", {"effect\\ring_white.tga"}, {}, HighEnd::Continue},
        {"935", {}, {}, HighEnd::Continue},
        {"936", {"effect\\ring_red.tga"}, {}, HighEnd::Continue},
        {"937", {"effect\\ring_yellow.tga"}, {}, HighEnd::Continue},
        {"938", {"effect\\ring_brown.tga"}, {}, HighEnd::Continue},
        {"939", {"effect\\ring_blue.tga"}, {}, HighEnd::Continue},
        {"940", {"effect\\얼음결정체1.tga"}, {}, HighEnd::Continue},
        {"941", {}, {}, HighEnd::Continue},
        {"942", {}, {}, HighEnd::Continue},
        {"943", {"effect\\ring_white.tga"}, {}, HighEnd::Continue},
        {"944", {"effect\\stone_part.bmp"}, {{"effect\\매직 크래쉬.wav", {1}}}, HighEnd::Continue},
        {"945", {}, {}, HighEnd::Continue},
        {"946", {}, {}, HighEnd::Continue},
        {"947", {}, {}, HighEnd::Continue},
        {"948", {}, {}, HighEnd::Continue},
        {"949", {}, {}, HighEnd::Continue},
        {"950", {}, {}, HighEnd::Continue},
        {"951", {}, {}, HighEnd::Continue},
        {"952", {}, {}, HighEnd::Continue},
        {"953", {}, {}, HighEnd::Continue},
        {"954", {}, {}, HighEnd::Continue},
        {"955", {}, {}, HighEnd::Continue},
        {"956", {}, {}, HighEnd::Continue},
        {"957", {}, {}, HighEnd::Continue},
        {"958", {}, {}, HighEnd::Continue},
        {"961", {}, {}, HighEnd::Continue},
        {"962", {}, {}, HighEnd::Continue},
        {"963", {}, {}, HighEnd::Continue},
        {"969", {"effect\\melody_a.bmp", "effect\\melody_b.bmp"}, {}, HighEnd::Continue},
        {"1003", {}, {}, HighEnd::Continue},
        {"1004", {}, {}, HighEnd::Continue},
        {"1015", {}, {{"effect\\p_success.wav", {0}}}, HighEnd::StopWithClip},
        {"1016, 1017, 1018", {}, {{"effect\\p_failed.wav", {0}}}, HighEnd::StopWithClip},
        {"1026", {}, {}, HighEnd::Continue},
        {"1028", {}, {}, HighEnd::Continue},
        {"1030", {}, {}, HighEnd::Continue},
        {"1032", {"effect\\guardK.tga"}, {}, HighEnd::Continue},
        {"1037", {}, {}, HighEnd::Continue},
        {"1038", {"effect\\white02.bmp"}, {}, HighEnd::Continue},
        {"1040", {}, {}, HighEnd::StopWithClip},
        {"1041", {}, {}, HighEnd::Continue},
        {"1042", {}, {{"effect\\all_full_throttle.wav", {0}}}, HighEnd::StopWithClip},
        {"1043", {}, {{"effect\\sr_flashcombo.wav", {0}}}, HighEnd::StopWithClip},
        {"1044", {}, {{"effect\\rk_luxanima.wav", {0}}}, HighEnd::StopWithClip},
        {"1045", {}, {}, HighEnd::Continue},
        {"1046", {}, {{"effect\\so_elemental_shield.wav", {0}}}, HighEnd::StopWithClip},
        {"1047", {}, {{"effect\\ab_offertorium.wav", {0}}}, HighEnd::StopWithClip},
        {"1048", {}, {}, HighEnd::StopWithClip},
        {"1049", {}, {{"effect\\gn_illusiondoping.wav", {0}}}, HighEnd::StopWithClip},
        {"1050", {}, {}, HighEnd::StopWithClip},
        {"1051", {}, {}, HighEnd::Continue},
        {"1052", {}, {}, HighEnd::Continue},
        {"1053", {}, {}, HighEnd::Continue},
        {"1054", {}, {}, HighEnd::Continue},
        {"1057", {}, {}, HighEnd::StopWithClip},
        {"1065", {}, {}, HighEnd::Continue},
        {"1072", {}, {{"effect\\T_회피2.wav", {0}}}, HighEnd::Continue},
        {"1081", {}, {}, HighEnd::Continue},
        {"1082", {}, {{"effect\\기공포.wav", {20}}}, HighEnd::Continue},
        {"1088", {"effect\\ring_yellow.tga"}, {}, HighEnd::Continue},
        {"1115", {}, {}, HighEnd::Continue},
        {"1120", {}, {}, HighEnd::Continue},
        {"1122", {"effect\\emp shock.tga"}, {}, HighEnd::Continue},
        {"1131", {}, {}, HighEnd::Continue},
        {"1132", {}, {{"effect\\mon_금강불괴.wav", {0}}}, HighEnd::Continue},
        {"1135", {}, {}, HighEnd::Continue},
        {"1145", {}, {}, HighEnd::Continue},
        {"1148", {}, {}, HighEnd::Continue},
        {"1149", {"effect\\guardK.tga"}, {}, HighEnd::Continue},
        {"1150", {"effect\\whitelight.tga", "effect\\peong1.tga", "effect\\peong2.tga", "effect\\peong3.tga"}, {}, HighEnd::Continue},
        {"1185", {"effect\\ring_red.tga"}, {}, HighEnd::Continue},
        {"1195", {}, {{"effect\\EF_BeginSpell.wav", {0}}}, HighEnd::Continue},
        {"1204", {}, {}, HighEnd::Continue},
        {"1205", {}, {}, HighEnd::Continue},
        {"1206", {"effect\\270바람.tga"}, {{"effect\\T_날라차기.wav", {5, 20, 35, 50, 65}}}, HighEnd::Continue},
        {"1207", {}, {}, HighEnd::Continue},
        {"1208", {}, {}, HighEnd::Continue},
        {"1209", {}, {}, HighEnd::Continue},
        {"1210", {}, {}, HighEnd::Continue},
        {"1224", {}, {{"effect\\mon_침투경.wav", {5}}}, HighEnd::Continue},
        {"1240", {}, {}, HighEnd::Continue},
        {"1286", {}, {}, HighEnd::Continue},
        {"1365", {}, {{"effect\\T_회오리차기.wav", {5}}}, HighEnd::Continue},
        {"1399", {}, {}, HighEnd::Continue},
        {"1409", {}, {}, HighEnd::Continue},
        {"1418", {}, {}, HighEnd::Continue},
        {"1420", {}, {}, HighEnd::Continue},
        {"1448", {}, {}, HighEnd::Continue},
        {"1449", {}, {}, HighEnd::Continue},
        {"1525", {"effect\\Buff_Prison.bmp"}, {}, HighEnd::Continue},
        {"1531", {}, {}, HighEnd::Continue},
        {"1545", {}, {}, HighEnd::Continue},
        {"1556", {}, {}, HighEnd::Continue},
        {"1560", {}, {}, HighEnd::Continue},
        {"1565", {}, {}, HighEnd::Continue},
        {"1568", {"effect\\new_crossimpact\\new_crossimpact_line\\line_pitch.tga", "effect\\new_crossimpact\\new_crossimpact_line\\line_red.tga"}, {}, HighEnd::Continue},
        {"1569", {"effect\\new_reverberation\\melody_a.bmp"}, {}, HighEnd::Continue},
        {"1575", {"effect\\new_gateofhell\\line_hell.tga"}, {}, HighEnd::Continue},
        {"1584", {"effect\\new_metalicsound\\new_metalicsound_line\\met_damege_line_1.tga", "effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_1.tga", "effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_2.tga", "effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_3.tga"}, {}, HighEnd::Continue},
        {"1594", {"effect\\new_reverberation\\rev_note_01.tga", "effect\\new_reverberation\\rev_note_02.tga"}, {}, HighEnd::Continue},
        {"1600", {"effect\\guardK.tga"}, {}, HighEnd::Continue},
        {"1601", {"effect\\마법진1-3.bmp"}, {}, HighEnd::Continue},
        {"1602, 1603, 1604, 1605, 1606", {}, {}, HighEnd::Continue},
        {"1655", {}, {}, HighEnd::Continue},
        {"1656", {}, {}, HighEnd::Continue},
        {"1664", {}, {}, HighEnd::Continue},
        {"1677", {}, {}, HighEnd::Continue},
        {"1678", {"effect\\new_sonicwave\\new_sonicwave\\son_wave_01.tga", "effect\\new_sonicwave\\new_sonicwave\\son_wave_00.tga"}, {}, HighEnd::Continue},
        {"1709", {}, {}, HighEnd::Continue},
    };
    return table;
}
// clang-format on

// The rows whose routine takes a texture name and does not use it, as the
// routines' own descriptions say: the warm sparkles of 543, 546 and 572, the
// thunder ball of 556, the rising orbs of kinds other than 2 (753, 793) and
// the bubble ring of 832 and 943.
bool HighTextureNotUsed(int32_t effectId, const std::string& texture) {
    // Pairs of id and texture name, not ids alone: 753 also names "effect\\storm2.tga", which is
    // not listed here and so still has to appear on a primitive.
    const std::pair<int32_t, const char*> notUsed[] = {
        {543, "effect\\white02.bmp"},           {546, "effect\\white02.bmp"},    {572, "effect\\white02.bmp"},
        {556, "effect\\thunder_ball_0001.bmp"}, {753, "effect\\white02.bmp"},    {793, "effect\\white02.bmp"},
        {832, "effect\\ring_white.tga"},        {943, "effect\\ring_white.tga"},
    };
    for (const auto& [id, name] : notUsed) {
        if (id == effectId && texture == name) return true;
    }
    // The usual answer: a texture named by a row is expected to be launched unless it stands in
    // the list above.
    return false;
}

// Turns the id text of an entry into numbers. "1016, 1017, 1018" splits at the commas into "1016",
// " 1017" and " 1018"; std::stoi skips the leading space. Text that does not start with a number
// makes it throw, which fails the test.
std::vector<int32_t> HighTableIds(const char* text) {
    std::vector<int32_t> ids;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) ids.push_back(std::stoi(item));
    return ids;
}

// Collects the ids of the whole table into a sorted set. A repeated id is kept once, so the size
// falls below the number of ids written if one is entered twice; the caller compares that size
// with 568.
std::set<int32_t> HighTableHandledIds() {
    std::set<int32_t> handled;
    for (const HighScriptEntry& entry : HighScriptTable()) {
        for (const int32_t id : HighTableIds(entry.ids)) handled.insert(id);
    }
    return handled;
}

// Tells whether the owner still holds the effect by comparing addresses with its list. It does not
// read through effect, so it can be asked about an effect that has ended since, which makes it the
// check to run before touching a pointer kept across a world frame.
bool HighTableHasEffect(const CAbleToMakeEffect& owner, const CMorEffect* effect) {
    for (const CMorEffect* held : owner.GetEffectList()) {
        if (held == effect) return true;
    }
    return false;
}

// ---- Launches and ends, through the player's effect list and the world ----

class HighScriptTableTest : public mapeffecttest::MapEffectTest {
protected:
    // The window of world frames in which a named texture must show up; one launched after it
    // would go unseen. The durations set in the texture and clip tests derive from it, so they
    // move together.
    static constexpr int32_t kFrames = 250;

    // Gives the next id a world without leftovers: the objects are removed, then a new player is
    // made and given kPlayerAid as its id. Player and effect pointers obtained before this call
    // must not be used after it; the tests fetch the player again for each id.
    void StartOver() {
        m_world.ClearObjects();
        m_world.CreatePlayer();
        m_world.GetPlayer()->m_id = kPlayerAid;
    }

    // The textures of the primitives that `effectId` had live after each of
    // its first kFrames world frames.
    std::set<std::string> TexturesLaunched(int32_t effectId) {
        // Names collected over the watched frames, each kept once however many primitives carry
        // it. A texture therefore counts as launched if a single primitive shows it after a single
        // frame.
        std::set<std::string> textures;
        CPlayer* player = m_world.GetPlayer();
        CMorEffect* effect = player->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        // The ASSERT macros need a void function, so a failed launch is recorded here and the next
        // line returns the empty set. The textures that the caller expects then fail there as
        // well.
        EXPECT_NE(effect, nullptr);
        if (effect == nullptr) return textures;
        // With kFrames at 250 the duration is 260, so it does not run out while the frames are
        // being watched, and an early end comes from the row itself.
        effect->SetDuration(kFrames + 10);
        effect->m_level = 2;  // the rows that call once per level (621) call twice
        // The loop stops as soon as the player has let go of the effect. The check before the
        // first frame covers an effect that is gone right after its launch.
        for (int32_t frame = 0; frame < kFrames && HighTableHasEffect(*player, effect); ++frame) {
            m_world.ProcessFrame();
            // The frame just run may have ended the effect. Its primitive list is read next, so
            // the lookup has to be repeated between ProcessFrame and that read.
            if (!HighTableHasEffect(*player, effect)) break;
            // The list is read after the frame, so a primitive that appears and is removed within
            // one frame would not be seen.
            for (const CEffectPrim* prim : effect->GetPrimList()) {
                // A primitive carries a list of textures, and the whole list is recorded, not just
                // slot 0. Slots can be null, so each is tested before its name is asked for.
                for (const CTexture* texture : prim->m_texture) {
                    if (texture != nullptr) textures.insert(texture->GetName());
                }
            }
        }
        // Clears the effect away with its primitives. The set holds copies of the names, so it
        // remains valid after the world is emptied.
        StartOver();
        return textures;
    }
};

// Runs the rows that name textures and checks each name against the primitives. The check goes one
// way: a texture that is launched without being named in the entry is not reported, so routines
// are free to add textures of their own.
TEST_F(HighScriptTableTest, EveryRowLaunchesTheTexturesItsCallsName) {
    for (const HighScriptEntry& entry : HighScriptTable()) {
        // An entry without names makes no statement about textures, and running its frames would
        // prove nothing here.
        if (entry.textures.empty()) continue;
        // Each id of a shared row is run by itself: 804 and 970 to 973 make five runs, and
        // "effect\\ring_red.tga" has to show up in all five.
        for (const int32_t id : HighTableIds(entry.ids)) {
            SCOPED_TRACE(id);
            const std::set<std::string> launched = TexturesLaunched(id);
            for (const char* texture : entry.textures) {
                // count() on a set yields 0 or 1. For 753 the expected values are 0 for
                // "effect\\white02.bmp" and 1 for "effect\\storm2.tga". A listed exception is thus
                // checked as well: if its texture began to appear, this would fail and the pair
                // would have to leave HighTextureNotUsed.
                EXPECT_EQ(launched.count(texture), HighTextureNotUsed(id, texture) ? 0u : 1u) << texture;
            }
        }
    }
}

TEST_F(HighScriptTableTest, RowsGoOnOrEndWithTheirMissingClip) {
    // No clip files exist: a row that stops on its clip step ends in its
    // first frame, every other row goes on.
    for (const HighScriptEntry& entry : HighScriptTable()) {
        // The two outcomes expected below cover Continue and StopWithClip; entries marked
        // StopOther have no expected outcome after one frame.
        if (entry.end == HighEnd::StopOther) continue;
        for (const int32_t id : HighTableIds(entry.ids)) {
            SCOPED_TRACE(id);
            // Fetched anew for each id, because StartOver at the end of the loop replaces the
            // player.
            CPlayer* player = m_world.GetPlayer();
            CMorEffect* effect = player->LaunchEffect(id, 0.0f, 0.0f, 0.0f, 0.0f);
            ASSERT_NE(effect, nullptr);
            // 250 frames are far more than the one that is run, so an effect that is gone
            // afterwards was ended by its row and not by its duration.
            effect->SetDuration(kFrames);
            m_world.ProcessFrame();
            // Both directions are checked at once: 565 must be gone from the player's list, 491
            // must still be in it. The lookup compares addresses, so it works for an effect that
            // has just ended.
            EXPECT_EQ(HighTableHasEffect(*player, effect), entry.end == HighEnd::Continue);
            StartOver();
        }
    }
}

// Shows what an id does when no row matches it: the effect holds no primitives, leaves its owner's
// draw flags at 0, stays where it was put and ends when its duration is up.
TEST_F(HighScriptTableTest, IdsWithoutARowDoNothingAndRunTheirDuration) {
    const std::set<int32_t> handled = HighTableHandledIds();
    // A wrong size would shift ids between the two groups: an id forgotten in the table would be
    // tested below as if it did nothing. Stopping here points at the table instead of at such an
    // id.
    ASSERT_EQ(handled.size(), 568u);
    // Of the 1219 ids in the range 568 have a row, and 837 is passed over too, which leaves 1219 -
    // 568 - 1 = 650 to run.
    for (int32_t id = 491; id <= 1709; ++id) {
        // 837 is the rolling cutter: the owner makes it as an effect of its own kind.
        if (handled.count(id) != 0 || id == CAbleToMakeEffect::kRollingCutterEffect) continue;
        SCOPED_TRACE(id);
        CPlayer* player = m_world.GetPlayer();
        // Away from the origin in x and z, while the effect is put at the origin further down. A
        // refresh from the owner would thus show as x = 7.
        const C3dVector ownerPos{7.0f, 0.0f, 9.0f};
        player->m_pos = ownerPos;
        CMorEffect* effect = player->LaunchEffect(id, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(effect, nullptr);
        // The duration is the one thing that should end this effect, so it is short and the frames
        // below are counted against it: 29 that leave it running and one more that ends it.
        effect->SetDuration(30);
        // Set after the launch, so that a position taken from the player during the launch is
        // overwritten.
        effect->m_pos = C3dVector{};
        // Stops one frame short of the duration. The counter then has to read 29, one step for
        // each world frame.
        for (int32_t frame = 0; frame < 29; ++frame) m_world.ProcessFrame();
        // ASSERT rather than EXPECT, because the lines that follow read the effect and need it to
        // be still held.
        ASSERT_TRUE(HighTableHasEffect(*player, effect));
        EXPECT_EQ(effect->m_stateCnt, 29);
        EXPECT_TRUE(effect->GetPrimList().empty());
        // The draw flags belong to the player, so an effect that changed how its owner is drawn
        // would show here.
        EXPECT_EQ(player->m_drawFlags, 0u);
        EXPECT_FLOAT_EQ(effect->m_pos.x, 0.0f);  // never refreshed from the owner
        // The thirtieth frame uses up the duration of 30, and the player drops the effect.
        m_world.ProcessFrame();
        EXPECT_FALSE(HighTableHasEffect(*player, effect));
        StartOver();
    }
}

// ---- Sounds: frame by frame, beside the listener ----

class HighScriptSoundTest : public effectsoundtest::EffectSoundTest {
protected:
    // Every wave that a row names is on disk from the start; the waves that
    // the routines play of their own accord are not.
    HighScriptSoundTest() : EffectSoundTest("wav/unused.wav") {
        // The files are written before a test body runs, so a row finds its waves from the first
        // frame on. A wave named by several rows, such as "effect\\복호격.wav" in 495, 770, 820 and
        // 869, is simply written again with the same samples.
        for (const HighScriptEntry& entry : HighScriptTable()) {
            for (const HighSoundCue& cue : entry.sounds) {
                // Four samples at 22050 are enough: the tests count sounds that start and do not
                // examine what is heard, and so short a wave is over within one call of PlayOut.
                WriteDataFile(DiskPath(cue.wave), testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
            }
        }
    }

    // "effect\x.wav" -> "wav/effect/x.wav", in the disk's UTF-8.
    static std::string DiskPath(const std::string& gameName) {
        // The conversion to UTF-8 comes before the backslashes are replaced. In UTF-8 the bytes of
        // a Korean character are all 0x80 or above, so the loop below cannot take part of one for
        // a backslash. "effect\\ef_hit6.wav" becomes "wav/effect/ef_hit6.wav" and "hundred.wav"
        // becomes "wav/hundred.wav".
        std::string path = "wav/" + platform::CodePageToUtf8(platform::kCodePageKorean, gameName);
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        return path;
    }

    // Plays the started sounds to their end, so that their voices are free again.
    void PlayOut() {
        // Room for 1024 stereo frames of two samples each, matching the frame count passed to Mix.
        // The mixed samples are thrown away; the call matters for moving the voices past the end
        // of their waves. If the frame count is raised, the buffer has to grow with it, or Mix
        // would write past its end.
        std::vector<int16_t> out(2 * 1024);
        m_mixer.Mix(out.data(), 1024);
    }

    // The frames of 0..last at which `effectId`, on an owner beside the
    // listener, played a sound.
    std::vector<int32_t> SoundFrames(int32_t effectId, int32_t last) {
        // Declared before the effect, so it is destroyed after it; the effect is given its address
        // in Init.
        CAbleToMakeEffect owner;
        // sqrt(3 * 3 + 4 * 4) = 5, so the owner stands 5 from a listener at the origin, and a
        // refresh from the owner keeps the effect in earshot.
        owner.m_pos = C3dVector{3.0f, 0.0f, 4.0f};
        CMorEffect effect;
        // The effect is a local object driven by the loop below, not launched into a world, so no
        // world frame advances it in between.
        effect.Init(&owner, effectId, C3dVector{});
        // The duration lies ten frames past the last frame run, so the effect does not reach its
        // end within the loop. For last = 75 it is 85.
        effect.SetDuration(last + 10);
        std::vector<int32_t> frames;
        for (int32_t frame = 0; frame <= last; ++frame) {
            // A row that stops on its missing clip is run on regardless:
            // its later sounds are the row's all the same.
            effect.m_stateCnt = frame;
            // The count of sounds goes on rising for the whole test, so it is compared with its
            // value just before the frame.
            const size_t before = SoundsPlayed();
            // Goes through the effect's full processing rather than the dispatch alone. Whatever
            // this does to the counter is overridden when the loop sets it for the next frame.
            effect.OnProcess();
            // A frame is entered once even if two sounds start in it, so the list rises without
            // repeats.
            if (SoundsPlayed() != before) frames.push_back(frame);
            // Done in each frame, after the count is taken. Otherwise voices would stay busy
            // through the run, and a later sound might find none free and not be counted.
            PlayOut();
        }
        return frames;
    }
};

// Compares the frames at which something was heard with the frames of the entry, both ways: a
// sound at an unlisted frame fails just as a silent listed one does. The name of the wave is not
// compared; it decides which file is on disk.
TEST_F(HighScriptSoundTest, EveryRowPlaysItsSoundsAtTheirFrames) {
    for (const HighScriptEntry& entry : HighScriptTable()) {
        if (entry.sounds.empty()) continue;
        std::set<int32_t> expected;
        // Merges the cues of the row: 906 has {3} and {25}, which gives {3, 25}. Two cues at the
        // same frame would become one entry, as they do in SoundFrames.
        for (const HighSoundCue& cue : entry.sounds) expected.insert(cue.frames.begin(), cue.frames.end());
        // The set is sorted, so rbegin is the largest frame. Thirty more are run to catch a sound
        // that repeats too often: 495 has its last cue at 31 and is run to frame 61, where a
        // further sound at 41 or 51 would show.
        const int32_t last = *expected.rbegin() + 30;
        for (const int32_t id : HighTableIds(entry.ids)) {
            SCOPED_TRACE(id);
            // Each id gets its own owner and effect inside SoundFrames, so ids sharing a row, such
            // as 593 to 598, start from the same state.
            const std::vector<int32_t> frames = SoundFrames(id, last);
            EXPECT_EQ(std::set<int32_t>(frames.begin(), frames.end()), expected);
        }
    }
}

}  // namespace

#include "sample_data/SampleStateFiles.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "sample_data/SampleEffectTextures.h"
#include "sample_data/SampleEffects.h"
#include "sample_data/SampleSprites.h"
#include "sample_data/SampleWorldFiles.h"

namespace sample_data {

namespace {

// Sounds, below "data/wav/": the body and health states, the sight and
// hiding bits, the level-up, and the statuses that play a sound.
constexpr std::string_view kStateSounds[] = {
    "_blind.wav",
    "_confusion.wav",
    "_curse.wav",
    "_frozen_explosion.wav",
    "_poison.wav",
    "_silence.wav",
    "_stone_explosion.wav",
    "_stonecurse.wav",
    "_stun.wav",
    "effect/_blind.wav",
    "effect/assasin_cloaking.wav",
    "effect/ef_bash.wav",
    "effect/ef_decagility.wav",
    "effect/ef_incagility.wav",
    "effect/EF_Sight.wav",
    "effect/gn_illusiondoping.wav",
    "effect/knight_twohandquicken.wav",
    "effect/lg_banding.wav",
    "effect/manhole.wav",
    "effect/mon_금강불괴.wav",
    "effect/priest_lexaeterna.wav",
    "effect/priest_lexdivina.wav",
    "effect/su_roottwist.wav",
    "effect/s포이즌버스터.wav",
    "effect/t_공격력.wav",
    "effect/t_바람방출.wav",
    "effect/t_벽튕김.wav",
    "effect/t_에너지방출.wav",
    "effect/t_캐스팅.wav",
    "effect/wl_stasis.wav",
    "lava_golem_move.wav",
    "levelup.wav",
};

// Effect sprites with their action sets, below "data/sprite/" without
// extension: the state marks over a head (sight, stun, sleep, curse, the
// message balloon), the sparks and smokes of the statuses, and the missiles
// of the monsters a status turns an actor into. The job a status turns a
// non-player actor into (a mage in the sample's status walk) is named as the
// service names that job: "magician" or "mage".
constexpr std::string_view kStateSprites[] = {
    "몬스터/mage",
    "몬스터/magician",
    "몬스터/mavka_bullet",
    "이팩트/burnt",
    "이팩트/cconfine",
    "이팩트/ef_immune_property/ef_immune_property_darkness",
    "이팩트/ef_immune_property/ef_immune_property_fire",
    "이팩트/ef_immune_property/ef_immune_property_ground",
    "이팩트/ef_immune_property/ef_immune_property_nothing",
    "이팩트/ef_immune_property/ef_immune_property_poison",
    "이팩트/ef_immune_property/ef_immune_property_saint",
    "이팩트/ef_immune_property/ef_immune_property_telekinesis",
    "이팩트/ef_immune_property/ef_immune_property_undead",
    "이팩트/ef_immune_property/ef_immune_property_water",
    "이팩트/ef_immune_property/ef_immune_property_wind",
    "이팩트/m_ef04",
    "이팩트/mashofa",
    "이팩트/msg",
    "이팩트/particle2",
    "이팩트/sight",
    "이팩트/smoke",
    "이팩트/status-curse",
    "이팩트/status-sleep",
    "이팩트/status-stun",
    "이팩트/su_spritemable/su_spritemable_blue",
    "이팩트/su_spritemable/su_spritemable_green",
    "이팩트/su_spritemable/su_spritemable_red",
    "이팩트/su_sv_roottwist/su_sv_roottwist",
    "이팩트/su_tunaparty/su_tunaparty",
    "이팩트/스톱",
};

// The bodies a costume bit of the effect state or a look status shows
// instead of the job's own, below "data/sprite/인간족/몸통/<sex>/", without
// the "_<sex>" ending; the costume bodies share the wedding body's layer
// order (below "data/imf/").
constexpr std::string_view kStateBodies[] = {"결혼",  "노비스포링", "산타",         "여름",
                                             "여름2", "여우마법사", "옥토버패스트", "한복"};
constexpr std::string_view kCostumeLayerOrder = "결혼";

// Clips, below "data/texture/effect/": the job level-up and the statuses
// that play a clip.
constexpr std::string_view kStateClips[] = {
    "ab_offertorium_ring.str",
    "angel.str",
    "arrows_effect_finish/pol.str",
    "bite_scar/bite_scar.str",
    "chill.str",
    "efst_qscaraba/qscaraba.str",
    "flash_kick/flash_kick.str",
    "gc_darkcrow.str",
    "gn_illusiondoping.str",
    "guardian.str",
    "joblvup.str",
    "lexdivina.str",
    "new_rollingcutter/new_rollingcutter_count_02/new_rollingcutter_count_02.str",
    "new_soundofdestruction/new_soundofdestruction_target/new_soundofdestruction_target.str",
    "red_cross.str",
    "rl_anti_material/anti.str",
    "rl_c_maker/cm.str",
    "rl_c_maker/deffender.str",
    "rl_explosion/boom.str",
    "rl_h_mine/mine.str",
    "rl_quick_draw/qd2.str",
    "tetravortex/tetra_ball_00_core/tetra_ball_00_core.str",
    "twohand.str",
};

// Pictures, below "data/texture/": the textures of the status effects and
// the status icons.
constexpr std::string_view kStatePictures[] = {
    "effect/ac_center2.tga",
    "effect/Agi_gogi.tga",
    "effect/alpha_center.tga",
    "effect/ARCWANDCLAN.TGA",
    "effect/buff_prison.bmp",
    "effect/CROSSBOWCLAN.TGA",
    "effect/death.tga",
    "effect/Dex_gogi.tga",
    "effect/exp.tga",
    "effect/fire_ivy.bmp",
    "effect/freeze_a.bmp",
    "effect/fullb.tga",
    "effect/gogi.tga",
    "effect/GOLDENMACECLAN.TGA",
    "effect/i_p_EARTH.tga",
    "effect/i_p_FIRE.tga",
    "effect/i_p_SAINT.tga",
    "effect/i_p_WATER.tga",
    "effect/i_p_WIND.tga",
    "effect/Int_gogi.tga",
    "effect/item.tga",
    "effect/job.tga",
    "effect/kiss2.bmp",
    "effect/Luk_gogi.tga",
    "effect/magic_green.tga",
    "effect/poison_f.bmp",
    "effect/ring_black.tga",
    "effect/SETMDEF.TGA",
    "effect/slow.bmp",
    "effect/spiderweb.tga",
    "effect/Str_gogi.tga",
    "effect/super1.bmp",
    "effect/super2.bmp",
    "effect/super3.bmp",
    "effect/super4.bmp",
    "effect/super5.bmp",
    "effect/SWORDCLAN.TGA",
    "effect/thunder_ball_0001.bmp",
    "effect/thunder_ball_0002.bmp",
    "effect/thunder_ball_0003.bmp",
    "effect/thunder_ball_0004.bmp",
    "effect/thunder_ball_0005.bmp",
    "effect/thunder_ball_0006.bmp",
    "effect/Vit_gogi.tga",
    "effect/공속물약.tga",
    "effect/라이딩.tga",
    "effect/라이트닝로더.tga",
    "effect/마법진1-3.bmp",
    "effect/민첩성감소.tga",
    "effect/민첩성증가.tga",
    "effect/발화_상태.bmp",
    "effect/베놈_상태.bmp",
    "effect/빙결_상태.bmp",
    "effect/사이즈믹웨폰.tga",
    "effect/아스페르시오.tga",
    "effect/얼음결정체1.tga",
    "effect/프레임런쳐.tga",
    "effect/프로스트웨폰.tga",
};

constexpr int32_t kSpriteSize = 12;

// A number from a name, the same on every run: it varies the pitch of a
// tone and the colour of a blob from one file to the next.
uint32_t NameSeed(std::string_view name) {
    uint32_t seed = 2166136261u;
    for (const char c : name) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
    return seed;
}

// A short tone that falls by a third, pitched by the name.
void AddTone(std::vector<GeneratedFile>& files, std::string_view name) {
    const float pitch = 300.0f + static_cast<float>(NameSeed(name) % 900);
    files.push_back({"data/wav/" + std::string(name), ToneWave(pitch, pitch * 0.66f, 0.15f, 0.4f)});
}

// A light colour chosen by the name.
uint32_t ColourOf(std::string_view name) { return 0x808080 | (NameSeed(name) & 0x7F7F7F); }

constexpr std::string_view kSexes[] = {"남", "여"};

void AddBodies(std::vector<GeneratedFile>& files, std::string_view body) {
    for (const std::string_view sex : kSexes) {
        const std::string path =
            "인간족/몸통/" + std::string(sex) + "/" + std::string(body) + "_" + std::string(sex);
        // The bodies have the size of the sample world's own.
        AddBlobSprite(files, path, kBodyWidth, kBodyHeight, ColourOf(body));
    }
}

// The sample sparkle, with its pictures in the clip's folder.
void AddClip(std::vector<GeneratedFile>& files, std::string_view name) {
    const std::string path = "data/texture/effect/" + std::string(name);
    files.push_back({path, SampleSparkleClip()});
    AddSparklePictures(files, path.substr(0, path.rfind('/') + 1));
}

}  // namespace

void AddStateFiles(std::vector<GeneratedFile>& files) {
    for (const std::string_view name : kStateSounds) AddTone(files, name);
    for (const std::string_view name : kStateSprites)
        AddBlobSprite(files, std::string(name), kSpriteSize, kSpriteSize, ColourOf(name));
    for (const std::string_view body : kStateBodies) AddBodies(files, body);
    for (const std::string_view sex : kSexes)
        files.push_back({"data/imf/" + std::string(kCostumeLayerOrder) + "_" + std::string(sex) + ".imf",
                         BodyLayerOrder()});
    for (const std::string_view name : kStateClips) AddClip(files, name);
    for (const std::string_view name : kStatePictures) AddEffectPicture(files, name);
}

}  // namespace sample_data

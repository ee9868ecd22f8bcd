/*
 * Turns a chosen target into what the navigation window draws: info lines, a bitmap name, sprite
 * and action names and a mark on the map picture. The select methods copy an entry into m_selected
 * and then call LoadTargetPicture, which clears the old picture state, has BuildInfoLines rebuild
 * the text and picks a bitmap by map type. Only resource names are stored, so the getters look the
 * resource up on every call. A change to m_selected shows in the picture only after
 * LoadTargetPicture has run again.
 */
#include <string>
#include <utility>

#include "app/CClientState.h"
#include "platform/CodePage.h"
#include "resource/CActRes.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviWindowText.h"

// The selected target as the navigation window shows it: the selection, its
// picture (the map's bitmap or a stand-in picture, the NPC's or monster's
// sprite) and its info text.

namespace {

constexpr uint32_t kPictureInfoColour = 0xDCDCDC;
constexpr uint32_t kPictureInfoSecondColour = 0xCB6B54;
constexpr uint32_t kPictureBossColour = 0xC8C8C8;
constexpr uint32_t kPictureBossSecondColour = 0xFF;
constexpr int32_t kPictureInfoX = 141;
constexpr int32_t kPictureInfoY = 46;
constexpr int32_t kPictureDetailX = 142;
constexpr int32_t kPicturePositionY = 149;
constexpr int32_t kPictureStyleMap = 1;
constexpr int32_t kPictureStyleObject = 2;
// Counted in UTF-16 units rather than bytes, so a line break can't split a two-byte Korean
// character.
constexpr int32_t kPictureWrapCharacters = 11;
constexpr size_t kPictureWrapMaxCharacters = 100;
constexpr size_t kPictureWrapLineBytes = 40;
constexpr int32_t kPictureWrapLineStep = 14;
constexpr int32_t kPictureMsgBoss = 2230;
constexpr int32_t kPictureMsgFirstElement = 2263;  // elements 1 to 9, then 0 at 2272
constexpr int32_t kPictureMsgNeutralElement = 2272;
constexpr int32_t kPictureMsgFirstRace = 2276;  // races 1 to 9
constexpr int32_t kPictureMsgFormlessRace = 2285;
constexpr int32_t kPictureMsgMediumSize = 2273;
constexpr int32_t kPictureMsgLargeSize = 2274;
constexpr int32_t kPictureMsgSmallSize = 2275;
constexpr int32_t kPictureMarkPictureSize = 126;

constexpr const char* kPictureScrollPicture = "유저인터페이스\\collection\\불의주문서.bmp";
constexpr const char* kPictureInteriorPicture = "유저인터페이스\\navigation_interface\\Interior.bmp";
constexpr const char* kPictureNoImagePicture = "유저인터페이스\\navigation_interface\\NoImage.bmp";

// Byte n of a packed value, with n = 0 the lowest. The unsigned cast keeps the shift free of sign
// bits: 0x00530102 gives 2 for n = 0, 1 for n = 1 and 0x53 (83) for n = 2.
int32_t PictureByteOf(int32_t value, int32_t n) { return static_cast<int32_t>((static_cast<uint32_t>(value) >> (8 * n)) & 0xFF); }

int32_t PictureElementMessage(int32_t element) { return element == 0 ? kPictureMsgNeutralElement : kPictureMsgFirstElement + element - 1; }

// Race 2 maps to message 2277 and race 9 to 2284; 0 and anything above 9 fall back to 2285.
int32_t PictureRaceMessage(int32_t race) { return race >= 1 && race <= 9 ? kPictureMsgFirstRace + race - 1 : kPictureMsgFormlessRace; }

int32_t PictureSizeMessage(int32_t size) {
    if (size == 1) return kPictureMsgMediumSize;
    if (size == 2) return kPictureMsgLargeSize;
    // Size 0 and unknown sizes end up here too.
    return kPictureMsgSmallSize;
}

// The sprite and action names of a job from the first of two folders whose
// pair both exist.
bool PictureFindSpritePair(const std::string& job, bool npcFirst, std::string& sprite, std::string& action) {
    CResourceCache& cache = CResourceCache::GetInstance();
    const char* folders[2] = {"npc\\", "몬스터\\"};
    // A monster looks in its own folder first, yet still finds a pair that exists only in the
    // other folder.
    if (!npcFirst) std::swap(folders[0], folders[1]);
    for (const char* folder : folders) {
        const std::string spr = std::string(folder) + job + ".spr";
        const std::string act = std::string(folder) + job + ".act";
        // Both files have to come from the same folder, and the outputs are written only once both
        // are found, so a failed search leaves the caller's strings untouched.
        if (!cache.IsExist(spr.c_str()) || !cache.IsExist(act.c_str())) continue;
        sprite = spr;
        action = act;
        return true;
    }
    return false;
}

// The name of a picture that may be missing, or "": looked up first, so that
// a map without a picture reports no loading failure.
std::string PictureIfPresent(const std::string& name) {
    // The existence test has to stand first, because || then skips the load for an absent file. A
    // file that exists but yields no bitmap gives "" as well.
    if (!CResourceCache::GetInstance().IsExist(name.c_str()) || LoadUIBitmap(name.c_str()) == nullptr) return "";
    return name;
}

}  // namespace

// A bad index or an entry without an object returns false before m_selected is touched, so the
// previous selection and its picture stay.
bool CNaviMgr::SelectTargetListEntry(int32_t n) {
    if (n < 0 || n >= GetTargetListCount()) return false;
    const NAVI_TARGET& entry = m_targetList[static_cast<size_t>(n)];
    if (!entry.HasObject()) return false;
    m_selected = entry;
    return LoadTargetPicture();
}

// Resolves group and row to an index into m_targetList. A row that names no entry clears the
// selection, while a row whose index is out of range or whose entry has no object keeps the old
// one; all of these return false.
bool CNaviMgr::SelectGroupedEntry() {
    const bool groupValid = m_groupIndex >= 0 && m_groupIndex < static_cast<int32_t>(m_targetGroups.size());
    if (groupValid) {
        const std::vector<int32_t>& group = m_targetGroups[static_cast<size_t>(m_groupIndex)];
        // -1 marks a row that stands for no list entry and is handled like a row outside the
        // group.
        if (m_rowIndex >= 0 && m_rowIndex < static_cast<int32_t>(group.size()) &&
            group[static_cast<size_t>(m_rowIndex)] != -1) {
            const int32_t entry = group[static_cast<size_t>(m_rowIndex)];
            if (entry < 0 || entry >= GetTargetListCount()) return false;
            if (!m_targetList[static_cast<size_t>(entry)].HasObject()) return false;
            m_selected = m_targetList[static_cast<size_t>(entry)];
            return LoadTargetPicture();
        }
    }
    m_selected.Reset();
    LoadTargetPicture();
    // With nothing selected LoadTargetPicture returns before it reaches BuildInfoLines, so the old
    // text has to be cleared here.
    ClearInfoLines();
    return false;
}

void CNaviMgr::ClearSelectedTarget() {
    m_selected.Reset();
    LoadTargetPicture();
    ClearInfoLines();
}

std::string CNaviMgr::GetTargetMapName() const {
    const NAVI_MAP_RECORD* map = TargetMap(m_selected);
    return map != nullptr ? map->GetName() : "";
}

int32_t CNaviMgr::WrapInfoText(int32_t style, int32_t x, int32_t y, const std::string& text) {
    std::u16string wide = platform::CodePageToUtf16(platform::kCodePageKorean, "[" + text);
    if (wide.size() > kPictureWrapMaxCharacters) wide.resize(kPictureWrapMaxCharacters);
    int32_t lines = 0;
    for (size_t start = 0; start < wide.size(); start += kPictureWrapCharacters) {
        std::string line = platform::Utf16ToCodePage(platform::kCodePageKorean, wide.substr(start, kPictureWrapCharacters));
        if (line.size() > kPictureWrapLineBytes) line.resize(kPictureWrapLineBytes);
        m_infoLines.push_back({style, x, y + kPictureWrapLineStep * lines, line, kPictureInfoColour, kPictureInfoSecondColour});
        ++lines;
    }
    // The closing bracket is added after wrapping and cutting, so it never starts a line of its
    // own, but the last line can be one character longer than the limits.
    if (!m_infoLines.empty() && lines > 0) m_infoLines.back().text += "]";
    return lines;
}

// Returns false only when nothing is selected. A kind without text of its own, such as a route
// step, still returns true, and LoadTargetPicture relies on that to go on to the picture.
bool CNaviMgr::BuildInfoLines() {
    ClearInfoLines();
    if (!m_selected.HasObject()) return false;
    const auto detail = [this](int32_t style, int32_t y, const std::string& text) {
        m_infoLines.push_back({style, kPictureDetailX, y, text, kPictureInfoColour, kPictureInfoSecondColour});
    };
    const CNavi_Object* object = m_selected.object;
    switch (m_selected.kind) {
        case kNaviTargetMap:
            if (m_selected.map == nullptr) break;
            WrapInfoText(kPictureStyleMap, kPictureInfoX, kPictureInfoY, m_selected.map->GetSecondName());
            break;
        case kNaviTargetNpc:
            if (object == nullptr) break;
            WrapInfoText(kPictureStyleObject, kPictureInfoX, kPictureInfoY, object->GetName());
            detail(kPictureStyleObject, kPicturePositionY, navitext::Format("( %d %d )", object->GetPos().x, object->GetPos().y));
            break;
        case kNaviTargetMonster: {
            if (object == nullptr) break;
            WrapInfoText(kPictureStyleObject, kPictureInfoX, kPictureInfoY, object->GetName());
            // For a monster the position fields don't hold a cell: x is the level and y packs
            // race, size and element into bytes 0, 1 and 2. An element byte of 83 gives element 3
            // (83 % 10, message 2265) and the number 4 (83 / 20).
            const int32_t traits = object->GetPos().y;
            const int32_t element = PictureByteOf(traits, 2);
            detail(kPictureStyleObject, 77, navitext::Format("Lv. %d", object->GetPos().x));
            detail(kPictureStyleObject, 93, navitext::FillNumber(MsgStr(PictureElementMessage(element % 10)), element / 20));
            detail(kPictureStyleObject, 109, MsgStr(PictureRaceMessage(PictureByteOf(traits, 0))));
            detail(kPictureStyleObject, 125, MsgStr(PictureSizeMessage(PictureByteOf(traits, 1))));
            if (object->GetType() == kNaviBossMonsterType)
                m_infoLines.push_back({kPictureStyleObject, kPictureDetailX, kPicturePositionY, MsgStr(kPictureMsgBoss), kPictureBossColour,
                                       kPictureBossSecondColour});
            break;
        }
        case kNaviTargetCell:
            if (m_selected.map == nullptr) break;
            WrapInfoText(kPictureStyleMap, kPictureInfoX, kPictureInfoY, m_selected.map->GetName());
            detail(kPictureStyleMap, kPicturePositionY, navitext::Format("( %d %d )", m_selected.x, m_selected.y));
            break;
        default:
            break;
    }
    return true;
}

// Clears the mark and all names first, so that an early return can't leave the picture of the
// former target behind. Returns false when nothing is selected.
bool CNaviMgr::LoadTargetPicture() {
    m_pictureMarkX = -1;
    m_pictureMarkY = -1;
    m_pictureSpriteName.clear();
    m_pictureActionName.clear();
    m_pictureName.clear();
    if (!m_selected.HasObject() || !BuildInfoLines()) return false;
    // 1 stands for a bitmap alone; it becomes 2 below once a sprite and action pair is found. The
    // bitmap name is worked out in both cases.
    m_pictureKind = 1;
    const CNavi_Object* object = m_selected.object;
    int32_t type = kNaviFieldMapType;
    std::string mapName;
    const NAVI_MAP_RECORD* pictureMap = nullptr;
    if (m_selected.kind == kNaviTargetCell || m_selected.kind == kNaviTargetMap) {
        pictureMap = m_selected.map;
    } else if (m_selected.kind == kNaviTargetRouteStep && object != nullptr &&
               object->GetType() == kNaviScrollLinkType) {
        type = kNaviScrollPictureMapType;
        mapName = object->GetName();
    } else if (object != nullptr) {
        pictureMap = object->GetOwnerMap();
        const bool creature = m_selected.kind != kNaviTargetRouteStep;
        // The id is tested as a signed number, so one with the top bit set gets no job lookup and
        // keeps kind 1.
        if (creature && static_cast<int32_t>(object->GetId()) >= 0) {
            const char* job = GetClientState().GetJobName(static_cast<int32_t>(object->GetId()), -1);
            if (job != nullptr && PictureFindSpritePair(job, m_selected.kind != kNaviTargetMonster, m_pictureSpriteName,
                                                 m_pictureActionName))
                m_pictureKind = 2;
        }
    }
    // A known map overrides the defaults above. A scroll step has no pictureMap and so keeps the
    // type set in its branch.
    if (pictureMap != nullptr) {
        type = pictureMap->GetType();
        mapName = pictureMap->GetName();
    }

    if (type == kNaviFieldMapType || type == kNaviPictureMapType) {
        m_pictureName = PictureIfPresent("유저인터페이스\\map\\" + mapName + ".bmp");
        // Only these two map types show a bitmap of the map itself, so a mark makes sense only
        // here; for the others it stays at -1, -1.
        if (!m_pictureName.empty()) MarkPicture();
    } else if (type == kNaviScrollPictureMapType) {
        m_pictureName = PictureIfPresent(kPictureScrollPicture);
    } else {
        m_pictureName = PictureIfPresent(kPictureInteriorPicture);
    }
    // Has to follow the choice above, since GetPicture reads m_pictureName. A missing bitmap, or
    // one of at most 1 by 1 pixel, is replaced by the no-image picture.
    const CBitmapRes* picture = GetPicture();
    if (picture == nullptr || (picture->GetWidth() <= 1 && picture->GetHeight() <= 1))
        m_pictureName = PictureIfPresent(kPictureNoImagePicture);
    return true;
}

const CBitmapRes* CNaviMgr::GetPicture() const {
    return m_pictureName.empty() ? nullptr : LoadUIBitmap(m_pictureName.c_str());
}

CSprRes* CNaviMgr::GetPictureSprite() const {
    if (m_pictureSpriteName.empty()) return nullptr;
    // The cast gives null when the resource under this name is of another type, so callers have to
    // expect null even with a name set.
    return dynamic_cast<CSprRes*>(CResourceCache::GetInstance().GetRes(m_pictureSpriteName.c_str()));
}

CActRes* CNaviMgr::GetPictureAction() const {
    if (m_pictureActionName.empty()) return nullptr;
    return dynamic_cast<CActRes*>(CResourceCache::GetInstance().GetRes(m_pictureActionName.c_str()));
}

void CNaviMgr::MarkPicture() {
    NaviCell mark{-1, -1};
    const CNavi_Object* object = m_selected.object;
    // A cell target without coordinates of its own is marked at the current goal. This test has to
    // precede the general cell branch, which would project the negative x.
    if (m_selected.kind == kNaviTargetCell && m_selected.x < 0) {
        mark = ProjectToPicture(m_goalMap, m_goalX, m_goalY, kPictureMarkPictureSize);
    } else if (m_selected.kind == kNaviTargetCell) {
        mark = ProjectToPicture(m_selected.map, m_selected.x, m_selected.y, kPictureMarkPictureSize);
    } else if ((m_selected.kind == kNaviTargetNpc || m_selected.kind == kNaviTargetRouteStep) && object != nullptr) {
        mark = ProjectToPicture(object->GetOwnerMap(), object->GetPos().x, object->GetPos().y, kPictureMarkPictureSize);
    }
    // Maps and monsters reach this with -1, -1 and get no mark; a monster's position fields hold
    // its level and traits, not a place.
    m_pictureMarkX = mark.x;
    m_pictureMarkY = mark.y;
}

/*
 * Reads the sign board table from the Lua scripts into m_entries, then turns the entries of the
 * current map into render objects placed in the game world. Load runs both steps in that order,
 * since BuildSignBoards works only from the stored entries. The entries stay after building, so
 * BuildSignBoards can run again for another map without asking the scripts. Both steps return
 * quietly when what they need is absent: the script functions for the first, a game mode with a
 * world for the second.
 */
#include "ui/windows/feature1/CSignBoardMgr.h"

#include <new>
#include <optional>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "resource/C3dAttr.h"
#include "resource/StringUtils.h"
#include "script/CLuaBridge.h"
#include "ui/windows/feature1/C3DCooRendering.h"
#include "ui/windows/feature1/CIcon.h"
#include "world/CWorld.h"

namespace {

constexpr const char* kSignListInterfaceFolder = "유저인터페이스";
constexpr const char* kSignListWorldFileExtension = ".rsw";
// Taken off the table's height on loading: a table height of 10 is stored as 7, and
// BuildSignBoards then places the sign at ground - 7.
constexpr int32_t kSignListHeightOffset = 3;

// One row of the table as the script answers it; a text the script leaves
// nil is missing.
struct SignListSignBoardRow {
    std::optional<std::string> mapName;
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t height = 0;
    int32_t kind = 0;
    std::optional<std::string> bitmap;
    std::optional<std::string> text;
    std::optional<std::string> colour;
};

std::optional<std::string> SignListTextOf(const char* text) {
    if (text == nullptr) return std::nullopt;
    return std::string(text);
}

// The texts come back as raw pointers and are copied into the row before returning, so a row stays
// usable while later rows are read. The numbers start at 0 and the pointers at null, which
// SignListTextOf turns into a missing text.
SignListSignBoardRow SignListReadRow(CLuaBridge& lua, int32_t index) {
    const char* mapName = nullptr;
    const char* bitmap = nullptr;
    const char* text = nullptr;
    const char* colour = nullptr;
    SignListSignBoardRow row;
    lua.CallFunc("GetSignBoardListTable", "d>sddddsss", index, &mapName, &row.cellX, &row.cellY, &row.height,
                 &row.kind, &bitmap, &text, &colour);
    row.mapName = SignListTextOf(mapName);
    row.bitmap = SignListTextOf(bitmap);
    row.text = SignListTextOf(text);
    row.colour = SignListTextOf(colour);
    return row;
}

// Whether `text` holds `part` at a character boundary of the game's code page.
bool SignListContainsAtCharacter(const std::string& text, const std::string& part) {
    const uint32_t codePage = platform::GetServices().codePage;
    // In a double-byte code page a trail byte can equal the first byte of another character.
    // Stepping by 2 over a lead byte keeps a match from starting in the middle of a character. A
    // part longer than the text never enters the loop.
    for (size_t at = 0; at + part.size() <= text.size();) {
        if (text.compare(at, part.size(), part) == 0) return true;
        at += platform::IsLeadByte(codePage, static_cast<uint8_t>(text[at])) ? 2 : 1;
    }
    return false;
}

// The world file name up to its first ".rsw", lower-cased.
std::string SignListCurrentMapName(const std::string& worldName) {
    // "Field01.rsw" gives "field01". Without the extension find returns npos and substr keeps the
    // whole name.
    std::string name = worldName.substr(0, worldName.find(kSignListWorldFileExtension));
    MakeLowerString(name);
    return name;
}

// Returns a new object that the caller must hand on. A sprite sign takes its bitmap name
// unchanged, while the other kinds send it through SignBitmapPath. The text and its colour are set
// for a labelled sign only.
CRenderObject* SignListMakeSignObject(const SIGNBOARD_INFO& entry) {
    if (entry.kind == CSignBoardMgr::kSpriteSign) {
        auto* icon = new CIcon();
        icon->SetSprite(entry.bitmap);
        return icon;
    }
    auto* sign = new C3DCooRendering();
    sign->m_kind = entry.kind;
    sign->CreateSignWindow();
    sign->SetSignBitmap(CSignBoardMgr::SignBitmapPath(entry.bitmap));
    if (entry.kind == CSignBoardMgr::kLabelledSign) sign->SetSignText(entry.text, entry.colour);
    return sign;
}

}  // namespace

// The instance stays in place even when m_ready is false, so a false result does not by itself
// mean that GetInstance returns null.
bool CSignBoardMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CSignBoardMgr();
    return s_instance != nullptr && s_instance->m_ready;
}

void CSignBoardMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CSignBoardMgr::Load() {
    LoadSignBoardList();
    BuildSignBoards();
}

void CSignBoardMgr::LoadSignBoardList() {
    CLuaBridge* lua = GetClientState().m_luaState;
    // Data without the sign board table has no signs.
    if (lua == nullptr || !lua->IsFunction("GetSignBoardListTable") || !lua->IsFunction("GetTableSizeForC")) return;
    // Row 1 holds the defaults and is no sign itself, so the signs run from row 2 to the table
    // size. A table with one row or none gives no entries.
    const SignListSignBoardRow defaults = SignListReadRow(*lua, 1);
    int32_t count = 0;
    lua->CallFunc("GetTableSizeForC", "s>d", "SignBoardList", &count);
    for (int32_t index = 2; index <= count; ++index) {
        const SignListSignBoardRow row = SignListReadRow(*lua, index);
        SIGNBOARD_INFO entry;
        // A kind other than 2 or 3 becomes a bitmap sign, so the code that follows meets only the
        // three known kinds.
        entry.kind = row.kind == kSpriteSign || row.kind == kLabelledSign ? row.kind : kBitmapSign;
        std::optional<std::string> text = row.text;
        std::optional<std::string> colour = row.colour;
        // Text and colour fall back to row 1 for labelled signs only, whereas the bitmap below
        // does so for every kind. What is still missing after that becomes an empty string.
        if (entry.kind == kLabelledSign) {
            if (!text) text = defaults.text;
            if (!colour) colour = defaults.colour;
        }
        const std::optional<std::string> bitmap = row.bitmap ? row.bitmap : defaults.bitmap;
        entry.mapName = row.mapName.value_or("");
        entry.cellX = row.cellX;
        entry.cellY = row.cellY;
        entry.height = row.height - kSignListHeightOffset;
        entry.text = text.value_or("");
        entry.bitmap = bitmap.value_or("");
        entry.colour = colour.value_or("");
        // Entries are appended to those already there, so a second call would add the whole table
        // again.
        m_entries.push_back(entry);
    }
}

void CSignBoardMgr::BuildSignBoards() {
    auto* game = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
    if (game == nullptr || game->GetWorld() == nullptr) return;
    CWorld& world = *game->GetWorld();
    const std::string mapName = SignListCurrentMapName(game->GetWorldName());
    for (const SIGNBOARD_INFO& entry : m_entries) {
        // Lower-cases a copy to match the lower-cased current name; the stored entry keeps the
        // script's spelling.
        std::string entryMap = entry.mapName;
        MakeLowerString(entryMap);
        if (entryMap != mapName) continue;
        CRenderObject* sign = SignListMakeSignObject(entry);
        float x = 0.0f;
        float z = 0.0f;
        world.CellToWorld(entry.cellX, entry.cellY, x, z);
        // World data without height attributes counts as ground level 0, so the sign is still
        // placed.
        const float ground = world.GetAttr() != nullptr ? world.GetAttr()->GetHeight(x, z) : 0.0f;
        sign->m_pos = C3dVector{x, ground - static_cast<float>(entry.height), z};
        world.AddObject(sign);
    }
}

// "a.bmp" gets the folder and a backslash in front. A name that holds the folder anywhere, not
// just at its start, is returned as it is.
std::string CSignBoardMgr::SignBitmapPath(const std::string& bitmap) {
    if (SignListContainsAtCharacter(bitmap, kSignListInterfaceFolder)) return bitmap;
    return std::string(kSignListInterfaceFolder) + "\\" + bitmap;
}

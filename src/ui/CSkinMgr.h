#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The name of the built-in interface look.
inline constexpr char kDefaultSkinName[] = "<Basic Skin>";

// The interface skins: one process-wide object that knows the installed skins
// and which of them is selected. A skin replaces interface bitmaps by files
// of the same inner path. It is a folder inside the client folder's "skin"
// folder, or a zip file there ("<name>.zip") that is unpacked into
// "_tmpskin_\<name>" the first time it is needed.
class CSkinMgr {
public:
    static CSkinMgr& GetInstance();

    // The skin the options ask for; ScanSkins selects the skin of that name.
    void SetCurSkinName(std::string_view name) { m_curName = name; }
    const std::string& GetWantedSkinName() const { return m_curName; }

    // Rebuilds the skin list from the "skin" folder, sorted by name: each
    // folder is a skin, each ".zip" file (any case) a zip skin named without
    // the extension; other files, and names that could step out of a folder,
    // are left out. Selects the skin named like the wanted name (case
    // counts), or none.
    void ScanSkins();

    int32_t GetSkinCount() const { return static_cast<int32_t>(m_names.size()); }
    // The selected skin's index, -1 for none.
    int32_t GetCurSkinIndex() const { return m_curIndex; }
    // The selected skin's name, or kDefaultSkinName when none is selected.
    std::string GetCurSkinName() const;
    // The selected skin's folder as the resource cache reaches it from the
    // data folder's texture folder ("..\..\skin\<name>\" or
    // "..\..\_tmpskin_\<name>\"); empty when none is selected.
    std::string GetCurSkinFolder() const;
    // The name of the skin at `index`, or kDefaultSkinName for -1 (and for any
    // index outside the list).
    std::string GetSkinName(int32_t index) const;
    // Selects the skin at `index` (-1 for none; an index outside the list is
    // ignored). When the selection changes, the bitmaps not in use are
    // unloaded, so that they load again through the new skin.
    void SetCurSkin(int32_t index);

    // Unpacks the selected zip skin the first time it is needed. A failure is
    // shown once; the skin's bitmaps then fall back to the standard ones and
    // the unpack is not tried again while the program runs.
    void PrepareCurSkin();

    // Deletes the folder of unpacked zip skins ("_tmpskin_") with everything
    // in it; done once at shut-down, while the file system is still there.
    void DeleteUnpackedSkins();

    // Moves on whenever the skin list, the selection or the selected skin's
    // files may have changed (a scan, another selection, an unpack).
    uint64_t GetVersion() const { return m_version; }

private:
    CSkinMgr() = default;

    std::string m_curName = kDefaultSkinName;
    int32_t m_curIndex = -1;
    // Parallel lists: entry i of each describes skin i.
    std::vector<std::string> m_names;
    std::vector<std::string> m_folders;
    std::vector<int32_t> m_unpacked;
    std::vector<int32_t> m_isZip;
    uint64_t m_version = 0;
};

// The path to load for an interface bitmap path ("유저인터페이스\..."):
// - in the game mode with a skin selected, the skin's copy when it exists
//   (a zip skin is unpacked first);
// - in service types other than 0, the language folder's copy when it
//   exists, else the copy under "UI\" when that exists;
// - otherwise the path itself. A path that does not start with the interface
//   folder is never redirected into the skin or "UI\" folder. An empty path
//   stays empty.
// What a path resolved to is remembered, found or not, so a frame does not
// probe the disk: it is looked up again once the disk, the archives, the
// skins, the mode or the language changed. Main thread only.
std::string ResolveUIResPath(std::string_view path);

// The interface colour at (column, row) of the bitmap
// "유저인터페이스\colorchip.bmp" (resolved as above), as red, green and blue
// from 0 to 255. A pixel outside the bitmap, or no bitmap at all, reads as
// pure red.
void GetColorChip(int32_t column, int32_t row, int32_t& red, int32_t& green, int32_t& blue);

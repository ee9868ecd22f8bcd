#pragma once

#include <string>
#include <string_view>
#include <vector>

// The name of the built-in interface skin.
inline constexpr char kDefaultSkinName[] = "<Basic Skin>";

// The interface skin manager: one process-wide object that knows the skin
// folders and which of them is in use. Stand-in: the UI framework will add
// the zip skins and the skins' images.
class CSkinMgr {
public:
    static CSkinMgr& GetInstance();

    // The skin the options ask for; chosen by the next Refresh.
    void SetCurSkinName(std::string_view name) { m_curSkinName = name; }
    const std::string& GetWantedSkinName() const { return m_curSkinName; }
    // Lists the skin folders (the folders inside the client folder's "skin"
    // folder, one skin each, named like it) and selects the one named by the
    // current skin name; none when no folder has that name.
    void Refresh();
    // The selected skin folder's name, or kDefaultSkinName when none is selected.
    std::string GetCurSkinName() const;

private:
    std::string m_curSkinName = kDefaultSkinName;
    std::vector<std::string> m_skinNames;
    int m_selectedSkin = -1;
};

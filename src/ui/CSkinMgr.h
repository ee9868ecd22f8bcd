#pragma once

#include <string>
#include <string_view>
#include <vector>

// The name of the built-in interface skin.
inline constexpr char kDefaultSkinName[] = "<Basic Skin>";

// The interface skin manager: one process-wide object that knows the skin
// folders and which of them is in use. Stand-in: the UI framework will add
// the enumeration of the skin folders and their images.
class CSkinMgr {
public:
    static CSkinMgr& GetInstance();

    // The skin the options ask for; chosen by the next Refresh.
    void SetCurSkinName(std::string_view name) { m_curSkinName = name; }
    const std::string& GetWantedSkinName() const { return m_curSkinName; }
    // Lists the skin folders and selects the one named by the current skin
    // name. No folders are listed yet, so none is selected.
    void Refresh();
    // The selected skin folder's name, or kDefaultSkinName when none is selected.
    std::string GetCurSkinName() const;

private:
    std::string m_curSkinName = kDefaultSkinName;
    std::vector<std::string> m_skinNames;
    int m_selectedSkin = -1;
};

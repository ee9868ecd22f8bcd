/*
 * Checks how UIWindowMgr reads its WindowLayout from named settings values and writes it back. The
 * fixture installs a store as the settings service; LoadWindowInfo and SaveWindowInfo work on
 * whichever store is installed at that moment, so a test switches stores between calls to separate
 * reading from writing. Loading has two paths: without the layout key the start-up defaults are
 * applied, and with it each missing value follows its own rule. Tests of the second path therefore
 * store at least one value first, which also creates the key.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ClientInfoConfig.h"
#include "platform/FileSettingsStore.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"

namespace {

using platform::RegistryRoot;

// The helpers write below this path. If the manager looked elsewhere, it would find no key and
// take the defaults path instead of reading the test's values.
const std::string kLayoutKey = std::string(kProductRegistryKey) + "\\UIRectInfo";

// A memory store that notes the name of every value written, in order.
class WriteLoggingStore final : public platform::SettingsStore {
public:
    bool CreateKey(RegistryRoot root, std::string_view path) override {
        return m_store.CreateKey(root, path);
    }
    bool KeyExists(RegistryRoot root, std::string_view path) const override {
        return m_store.KeyExists(root, path);
    }
    bool DeleteKey(RegistryRoot root, std::string_view path) override {
        return m_store.DeleteKey(root, path);
    }
    std::optional<platform::RegistryValue> QueryValue(RegistryRoot root, std::string_view path,
                                                      std::string_view name) const override {
        return m_store.QueryValue(root, path, name);
    }
    bool SetValue(RegistryRoot root, std::string_view path, std::string_view name,
                  const platform::RegistryValue& value) override {
        // The name is noted on each call, so a name written twice appears twice here, while the
        // inner store keeps only its last value.
        m_written.emplace_back(name);
        return m_store.SetValue(root, path, name, value);
    }
    bool DeleteValue(RegistryRoot root, std::string_view path, std::string_view name) override {
        return m_store.DeleteValue(root, path, name);
    }
    std::vector<std::string> ListSubkeys(RegistryRoot root, std::string_view path) const override {
        return m_store.ListSubkeys(root, path);
    }
    std::vector<std::string> ListValues(RegistryRoot root, std::string_view path) const override {
        return m_store.ListValues(root, path);
    }

    const std::vector<std::string>& Written() const { return m_written; }

private:
    platform::MemorySettingsStore m_store;
    std::vector<std::string> m_written;
};

// A window manager on an 800 x 600 screen with its settings in `store`.
class LayoutTest : public ::testing::Test {
protected:
    void UseStore(platform::SettingsStore& store) {
        // The old scope is ended first. A plain assignment would build the new scope before
        // destroying the old one, and the two would overlap with the old one ending last.
        m_services.reset();
        platform::Services services;
        services.settings = &store;
        m_services = std::make_unique<testkit::ScopedServices>(services);
    }

    void SetUp() override { UseStore(m_store); }

    void Store(const std::string& name, uint32_t value) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(m_store.CreateKey(RegistryRoot::LocalMachine, kLayoutKey));
        ASSERT_TRUE(platform::WriteDword(m_store, RegistryRoot::LocalMachine, kLayoutKey, name, value));
    }
    // Writes raw bytes under a chosen type, for values WriteDword could not produce, such as a
    // five-byte one.
    void StoreBytes(const std::string& name, uint32_t type, std::vector<uint8_t> bytes) {
        ASSERT_TRUE(m_store.CreateKey(RegistryRoot::LocalMachine, kLayoutKey));
        ASSERT_TRUE(m_store.SetValue(RegistryRoot::LocalMachine, kLayoutKey, name, {type, std::move(bytes)}));
    }
    std::optional<uint32_t> Stored(const platform::SettingsStore& store, const std::string& name) const {
        return platform::ReadDword(store, RegistryRoot::LocalMachine, kLayoutKey, name);
    }

    testkit::ScreenFixture m_screen{800, 600};
    platform::MemorySettingsStore m_store;
    // Declared last and so destroyed first, while m_store still exists.
    std::unique_ptr<testkit::ScopedServices> m_services;
};

TEST_F(LayoutTest, WithoutTheKeyTheLayoutGetsTheStartUpDefaults) {
    UIWindowMgr manager;
    manager.LoadWindowInfo();
    const WindowLayout& layout = manager.GetWindowLayout();
    EXPECT_EQ(layout.basicInfoWnd.Rect(), (PlacementRect{0, 0, 220, 134}));
    EXPECT_EQ(layout.itemStoreWndNum, 8);
    EXPECT_EQ(layout.quickSlotWnd.Rect(), (PlacementRect{676, 0, 77, 34}));
    // This default is centred on the 800 x 600 screen: (800 - 272) / 2 = 264 and (600 - 338) / 2 =
    // 131.
    EXPECT_EQ(layout.navigationWnd.Rect(), (PlacementRect{264, 131, 272, 338}));
    // The options keep the values the manager was made with.
    EXPECT_EQ(layout.isDragAll, 1);
    EXPECT_EQ(layout.chatWndHeight, 98);
    EXPECT_EQ(layout.minimapArgb, 0xAAFFFFFFu);
    // Loading must not create the key, or the next load would take the other path.
    EXPECT_FALSE(m_store.KeyExists(RegistryRoot::LocalMachine, kLayoutKey));
}

TEST_F(LayoutTest, WithTheKeyMissingValuesKeepTheirTargets) {
    // One stored value is enough to make the key exist, so the start-up defaults are not applied
    // to the rest.
    Store("M_CHATWNDHEIGHT", 150);
    UIWindowMgr manager;
    manager.LoadWindowInfo();
    const WindowLayout& layout = manager.GetWindowLayout();
    EXPECT_EQ(layout.chatWndHeight, 150);
    EXPECT_EQ(layout.chatWndX, 0);
    // No reset: the record stays zeroed until its window checks it.
    EXPECT_EQ(layout.basicInfoWnd.Rect(), (PlacementRect{0, 0, 0, 0}));
    EXPECT_EQ(layout.messengerGroupWnd.radio, 1);
    EXPECT_EQ(layout.isDrawCompass, 0);
}

TEST_F(LayoutTest, OptionsAreNormalisedOnLoad) {
    // An empty `stored` leaves the value out of the store; `loaded` is what must be found there
    // after a load and a save.
    struct Case {
        const char* name;
        std::optional<uint32_t> stored;
        uint32_t loaded;
    };
    // Each option has its own rule. M_ISDRAGALL turns a nonzero 5 into 1 and counts as 1 when
    // missing, while M_ISDRAWCOMPASS keeps 7 as it is and counts as 0 when missing. M_MINIMAPARGB
    // replaces 0x80FFFFFF by 0xAAFFFFFF but keeps 0xFFFFFFFF. ONBTSUBCHAT keeps only the low byte,
    // so 0x1234 becomes 0x34.
    const Case cases[] = {
        {"M_ISDRAGALL", 5, 1},
        {"M_ISDRAGALL", 0, 0},
        {"M_ISDRAGALL", std::nullopt, 1},
        {"M_MINIMAPARGB", 0x80FFFFFF, 0xAAFFFFFF},
        {"M_MINIMAPARGB", 0xFFFFFFFF, 0xFFFFFFFF},
        {"M_MINIMAPARGB", std::nullopt, 0xAAFFFFFF},
        {"M_ISDRAWCOMPASS", std::nullopt, 0},
        {"M_ISDRAWCOMPASS", 7, 7},
        {"MESSENGERGROUPWNDINFO.RADIO", std::nullopt, 1},
        {"MESSENGERGROUPWNDINFO.RADIO", 0, 0},
        {"ONBTSUBCHAT", 0x1234, 0x34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.stored.value_or(0xDEAD));
        // The store is replaced in place, so the installed settings pointer stays valid and
        // nothing carries over from the last case.
        m_store = platform::MemorySettingsStore();
        Store("M_CHATWNDY", 0);  // the key exists
        if (c.stored) Store(c.name, *c.stored);
        UIWindowMgr manager;
        manager.LoadWindowInfo();
        manager.SaveWindowInfo();
        EXPECT_EQ(Stored(m_store, c.name), c.loaded);
    }
}

TEST_F(LayoutTest, AZoomThatIsNoFiniteNumberCountsAsMissing) {
    // These are the bit patterns of a NaN, plus infinity and minus infinity. Each gives the
    // fallback 1.0, while the finite 0.75 (0x3F400000) is kept.
    for (const uint32_t bits : {0x7FC00000u, 0x7F800000u, 0xFF800000u}) {
        SCOPED_TRACE(bits);
        m_store = platform::MemorySettingsStore();
        Store("m_minimapZoomWnd", bits);
        UIWindowMgr manager;
        manager.LoadWindowInfo();
        EXPECT_EQ(manager.GetWindowLayout().minimapZoom, 1.0f);
    }
    m_store = platform::MemorySettingsStore();
    Store("m_minimapZoomWnd", std::bit_cast<uint32_t>(0.75f));
    UIWindowMgr manager;
    manager.LoadWindowInfo();
    EXPECT_EQ(manager.GetWindowLayout().minimapZoom, 0.75f);
}

TEST_F(LayoutTest, ShownFlagsAreClearedWhenMissing) {
    UIWindowMgr manager;
    WindowLayout& layout = manager.GetWindowLayout();
    // The fields are set before loading, so a zero afterwards shows that the load cleared them.
    // The item window's flag is missing from the store as well but keeps its 1.
    layout.statusWnd.show = 1;
    layout.shortcutWnd.show = 1;
    layout.skillListWnd.show = 1;
    layout.messengerGroupWnd.sizeMode = 2;
    layout.itemWnd.show = 1;
    Store("M_CHATWNDY", 0);
    manager.LoadWindowInfo();
    EXPECT_EQ(layout.statusWnd.show, 0);
    EXPECT_EQ(layout.shortcutWnd.show, 0);
    EXPECT_EQ(layout.skillListWnd.show, 0);
    EXPECT_EQ(layout.messengerGroupWnd.sizeMode, 0);
    // Not one of the cleared flags.
    EXPECT_EQ(layout.itemWnd.show, 1);
}

TEST_F(LayoutTest, AValueLongerThanFourBytesCountsAsMissing) {
    // Length decides, not type. Five bytes are refused, so the height stays at 98. Four binary
    // bytes 2C 01 00 00 are read as 0x012C, which is 300. Eight bytes are refused although their
    // type is REG_DWORD, so the option stays at 1 and not 0.
    StoreBytes("M_CHATWNDHEIGHT", platform::REG_BINARY, {1, 0, 0, 0, 0});
    StoreBytes("M_CHATWNDX", platform::REG_BINARY, {0x2C, 0x01, 0, 0});  // the type is not checked
    StoreBytes("M_ISDRAGALL", platform::REG_DWORD, {0, 0, 0, 0, 0, 0, 0, 0});
    UIWindowMgr manager;
    manager.LoadWindowInfo();
    const WindowLayout& layout = manager.GetWindowLayout();
    EXPECT_EQ(layout.chatWndHeight, 98);
    EXPECT_EQ(layout.chatWndX, 300);
    EXPECT_EQ(layout.isDragAll, 1);
}

TEST_F(LayoutTest, StorageSubWindowsAreReadOnlyWhenAllEightWereSaved) {
    // Both a count of 7 and a missing count must lead to the defaults.
    for (const std::optional<uint32_t> count : {std::optional<uint32_t>(7), std::optional<uint32_t>()}) {
        SCOPED_TRACE(count.value_or(0xDEAD));
        m_store = platform::MemorySettingsStore();
        Store("M_CHATWNDY", 0);
        if (count) Store("ITEMSTOREWNDNUM", *count);
        Store("ITEMSTOREWNDINFO_5.X", 1);
        Store("ITEMSTOREWNDINFO.X", 2);
        // This value is outside the group guarded by the count: it is loaded as 1, while the
        // stored X values 1 and 2 are ignored in favour of 60 and 360.
        Store("ITEMSTOREWNDINFO.findWnd", 1);
        UIWindowMgr manager;
        manager.LoadWindowInfo();
        const WindowLayout& layout = manager.GetWindowLayout();
        EXPECT_EQ(layout.itemStoreWndNum, 8);
        EXPECT_EQ(layout.itemStoreSubWnd[5].Rect(), (PlacementRect{60, 360, 140, 145}));
        EXPECT_EQ(layout.itemStoreWnd.Rect(), (PlacementRect{360, 200, 280, 458}));
        EXPECT_EQ(layout.itemStoreWnd.findWnd, 1);

        // Saving writes the count as 8 together with the default rectangles, so the next load will
        // read the sub-windows.
        manager.SaveWindowInfo();
        EXPECT_EQ(Stored(m_store, "ITEMSTOREWNDNUM"), 8u);
        EXPECT_EQ(Stored(m_store, "ITEMSTOREWNDINFO_5.X"), 60u);
        EXPECT_EQ(Stored(m_store, "ITEMSTOREWNDINFO_7.H"), 145u);
    }

    m_store = platform::MemorySettingsStore();
    Store("ITEMSTOREWNDNUM", 8);
    Store("ITEMSTOREWNDINFO_5.X", 1);
    Store("ITEMSTOREWNDINFO.X", 2);
    UIWindowMgr manager;
    manager.LoadWindowInfo();
    // With a count of 8, both the sub-window's and the main storage window's X come from the
    // store.
    EXPECT_EQ(manager.GetWindowLayout().itemStoreSubWnd[5].x, 1);
    EXPECT_EQ(manager.GetWindowLayout().itemStoreWnd.x, 2);
}

TEST_F(LayoutTest, TheMiniMapKeepsItsDefaultSize) {
    Store("MINIMAPWNDINFO.X", 40);
    Store("MINIMAPWNDINFO.Y", 50);
    Store("MINIMAPWNDINFO.WHOWNPC", 0);
    UIWindowMgr manager;
    // Width 3 and height 4 are set beforehand to show that loading replaces them with 516 and 559
    // instead of leaving the old size. Only the position comes from the store.
    manager.GetWindowLayout().miniMapWnd.SetRect({1, 2, 3, 4});
    manager.LoadWindowInfo();
    const MiniMapPlacement& miniMap = manager.GetWindowLayout().miniMapWnd;
    EXPECT_EQ(miniMap.Rect(), (PlacementRect{40, 50, 516, 559}));
    EXPECT_EQ(miniMap.firstX, 264);
    EXPECT_EQ(miniMap.showQuest, 1);
    EXPECT_EQ(miniMap.whowNpc, 0);
}

TEST_F(LayoutTest, TheGraphicSettingsRecordPrevailsOverTheUnusedOneOfTheSameName) {
    // Both records are saved under the same names and the graphic settings record is written
    // later, so its 5 to 8 overwrite 1 to 4. On loading both records read the same values and end
    // up equal.
    UIWindowMgr saving;
    saving.GetWindowLayout().unusedDetailLevelWnd.SetRect({1, 2, 3, 4});
    saving.GetWindowLayout().detailLevelWnd.SetRect({5, 6, 7, 8});
    saving.SaveWindowInfo();
    EXPECT_EQ(Stored(m_store, "DETAILLEVELWNDINFO.X"), 5u);
    EXPECT_EQ(Stored(m_store, "DETAILLEVELWNDINFO.H"), 8u);

    UIWindowMgr loading;
    loading.LoadWindowInfo();
    EXPECT_EQ(loading.GetWindowLayout().unusedDetailLevelWnd.Rect(), (PlacementRect{5, 6, 7, 8}));
    EXPECT_EQ(loading.GetWindowLayout().detailLevelWnd.Rect(), (PlacementRect{5, 6, 7, 8}));
}

TEST_F(LayoutTest, SaveWritesEveryValueInItsOrder) {
    WriteLoggingStore store;
    UseStore(store);
    UIWindowMgr manager;
    manager.SaveWindowInfo();
    const std::vector<std::string>& written = store.Written();
    // The log holds 317 writes but the store only 313 names, because four values are written
    // twice. DETAILLEVELWNDINFO.X shows this at places 200 and 289.
    ASSERT_EQ(written.size(), 317u);
    EXPECT_EQ(store.ListValues(RegistryRoot::LocalMachine, kLayoutKey).size(), 313u);

    // Gives the place of the first write of a name; a name that was never written gives 317, the
    // size of the list.
    const auto position = [&written](const std::string& name) {
        return std::find(written.begin(), written.end(), name) - written.begin();
    };
    EXPECT_EQ(written.front(), "m_minimapZoomWnd");
    EXPECT_EQ(written[8], "M_CHATWNDSHOW");
    EXPECT_EQ(written[9], "SAYDIALOGWNDINFO.X");
    EXPECT_EQ(written[31], "ITEMWNDINFO.SHOW");
    EXPECT_EQ(written[39], "QUESTDISPWNDINFO.QUESTDISPLAY");
    EXPECT_EQ(written[76], "ITEMSTOREWNDINFO.subWnd");
    EXPECT_EQ(written[77], "ITEMSTOREWNDNUM");
    // Eight sub-windows with four values each fill places 78 to 109, so findWnd follows at 110.
    EXPECT_EQ(written[78], "ITEMSTOREWNDINFO_0.X");
    EXPECT_EQ(written[109], "ITEMSTOREWNDINFO_7.H");
    EXPECT_EQ(written[110], "ITEMSTOREWNDINFO.findWnd");
    EXPECT_EQ(position("CHATWNDSTICKON"), 228);
    EXPECT_EQ(position("MEMORIALDUNWND.Y"), 232);
    EXPECT_EQ(position("MINIMAPWNDINFO.X"), 278);
    EXPECT_EQ(written[282], "MINIMAPWNDINFO.WHOWMEMBER");
    EXPECT_EQ(written[200], "DETAILLEVELWNDINFO.X");
    EXPECT_EQ(written[289], "DETAILLEVELWNDINFO.X");
    EXPECT_EQ(written.back(), "ADVEN_PARTYBOARDWNDINFO.H");
}

TEST_F(LayoutTest, FloatAndByteOptionsAreStoredAsFourByteValues) {
    UIWindowMgr manager;
    manager.GetWindowLayout().minimapZoom = 2.5f;
    manager.GetWindowLayout().chatWndStickOn = 0;
    manager.GetWindowLayout().onStSubChat = 1;
    manager.SaveWindowInfo();
    // The zoom is stored as the bits of the float, not as a rounded number: 2.5 becomes
    // 0x40200000.
    EXPECT_EQ(Stored(m_store, "m_minimapZoomWnd"), std::bit_cast<uint32_t>(2.5f));
    EXPECT_EQ(Stored(m_store, "CHATWNDSTICKON"), 0u);
    EXPECT_EQ(Stored(m_store, "ONSTSUBCHAT"), 1u);
}

TEST_F(LayoutTest, ResetRunsOncePerManager) {
    UIWindowMgr manager;
    manager.ResetWindowInfo();
    EXPECT_EQ(manager.GetWindowLayout().basicInfoWnd.Rect(), (PlacementRect{0, 0, 220, 134}));
    // The rectangle is changed after the first reset, so a second reset that did any work would
    // show by bringing back 220 x 134.
    manager.GetWindowLayout().basicInfoWnd.SetRect({1, 2, 3, 4});
    manager.ResetWindowInfo();
    EXPECT_EQ(manager.GetWindowLayout().basicInfoWnd.Rect(), (PlacementRect{1, 2, 3, 4}));
    manager.LoadWindowInfo();  // no key: the reset is not repeated either
    EXPECT_EQ(manager.GetWindowLayout().basicInfoWnd.Rect(), (PlacementRect{1, 2, 3, 4}));
}

// Every value is stored distinctly, loaded, saved to the settings file, read
// back by a fresh store from that file into a fresh manager and saved again:
// nothing changes on the way.
TEST_F(LayoutTest, PlacementsSurviveARestartThroughTheSettingsFile) {
    UIWindowMgr first;
    // Saving the untouched layout is how the test learns the 313 names, so a newly saved value
    // joins the round trip by itself.
    first.SaveWindowInfo();
    const std::vector<std::string> names = m_store.ListValues(RegistryRoot::LocalMachine, kLayoutKey);
    ASSERT_EQ(names.size(), 313u);
    // Values run from 11 in steps of 3 up to 947, so two swapped fields would be noticed. Read as
    // float bits, they are tiny but finite numbers, so the zoom value survives too.
    uint32_t next = 11;
    for (const std::string& name : names) {
        uint32_t value = next;
        next += 3;
        // These values would otherwise be changed on load: a count other than 8 makes the storage
        // windows take defaults, a nonzero drag option becomes 1, and byte options lose all but
        // their low eight bits.
        if (name == "ITEMSTOREWNDNUM") value = 8;
        if (name == "M_ISDRAGALL") value = 0;
        if (name == "M_MINIMAPARGB") value = 0xFFFFFFFF;
        if (name == "CHATWNDSTICKON" || name == "ONSTSUBCHAT" || name == "ONBTSUBCHAT") value &= 0xFF;
        Store(name, value);
    }
    const platform::MemorySettingsStore stored = m_store;

    testkit::TempFolder folder;
    const std::string file = folder.File("registry.txt");
    {
        UIWindowMgr loaded;
        loaded.LoadWindowInfo();
        platform::FileSettingsStore fileStore(file);
        // The layout was loaded from m_store; only now is the file store installed, so the save
        // goes to the file.
        UseStore(fileStore);
        loaded.SaveWindowInfo();
        ASSERT_TRUE(fileStore.Flush());
        // The file store ends with this block, so m_store takes its place first.
        UseStore(m_store);
    }

    platform::FileSettingsStore reopened(file);
    ASSERT_EQ(reopened.GetLoadResult().status, platform::SettingsLoadResult::Status::Loaded);
    UseStore(reopened);
    UIWindowMgr restarted;
    restarted.LoadWindowInfo();
    platform::MemorySettingsStore resaved;
    // The second save goes to an empty store, so each value found there must have come through the
    // file and the new manager.
    UseStore(resaved);
    restarted.SaveWindowInfo();

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Stored(resaved, name), Stored(stored, name));
    }
    const WindowLayout& layout = restarted.GetWindowLayout();
    // Comparing the two stores alone would miss a name tied to the wrong field in both loading and
    // saving, so a few fields are checked directly.
    EXPECT_EQ(layout.replayRecControlWnd.x,
              static_cast<int32_t>(*Stored(stored, "REPLAYRECCONTROLWNDINFO.X")));
    EXPECT_EQ(layout.onBtSubChat, static_cast<uint8_t>(*Stored(stored, "ONBTSUBCHAT")));
    EXPECT_EQ(layout.itemWnd.curRadio2, static_cast<int32_t>(*Stored(stored, "ITEMWNDINFO.CURRADIO2")));
    // The mini map's width is not taken from the store, so it has its default despite all the
    // changed values.
    EXPECT_EQ(layout.miniMapWnd.w, 516);
}

}  // namespace

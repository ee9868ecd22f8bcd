/*
 * Checks what RegisterStartupTables sets up: the folder and the loader that a resource cache uses
 * for a file extension, along with the message table and the default skin. Files are written into
 * a temporary client folder and then asked for by bare name, so a hit shows that the cache added
 * the right folder itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/StartupRegistration.h"
#include "resource/C3dModelResV1.h"
#include "resource/C3dModelResV2.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/Model2Writer.h"
#include "support/ModelWriter.h"
#include "ui/CSkinMgr.h"

namespace {

using testkit::Model2Writer;
using testkit::ModelWriter;

class StartupRegistrationTest : public testkit::ClientFolderTest {
protected:
    // Each test gets a new fixture and with it an empty cache, so the tables are registered again
    // before any lookup.
    void SetUp() override { RegisterStartupTables(m_cache); }

    CResourceCache m_cache;
};

TEST_F(StartupRegistrationTest, EveryExtensionIsLookedUpInItsFolder) {
    struct Row {
        const char* extension;
        const char* folder;
    };
    const Row rows[] = {
        {"act", "sprite/"},         {"rma", "model/"},   {"gat", ""},         {"tga", "texture/"},
        {"jpg", "texture/"},        {"png", "texture/"}, {"bmp", "texture/"}, {"gif", "texture/"},
        {"str", "texture/effect/"}, {"gnd", ""},         {"imf", "imf/"},     {"rsx", "model/"},
        {"gr2", "model/3dmob/"},    {"rsm", "model/"},   {"rsm2", "model/"},  {"pal", "palette/"},
        {"spr", "sprite/"},         {"wav", "wav/"},     {"rsw", ""},
    };
    // Asking before the file exists rules out a false hit and shows that a miss is not remembered.
    // For example, "probe.act" is missing at first and found once sprite/probe.act is written.
    for (const Row& row : rows) {
        const std::string name = std::string("probe.") + row.extension;
        EXPECT_FALSE(m_cache.IsExistStr(name)) << name;
        WriteDataFile(std::string(row.folder) + name, "x");
        EXPECT_TRUE(m_cache.IsExistStr(name)) << name << " under '" << row.folder << "'";
    }
}

TEST_F(StartupRegistrationTest, NamesOutsideTheirFolderAreNotFound) {
    // An empty folder means the data folder itself, not a search below it, so b.gat in texture/
    // stays unfound.
    WriteDataFile("a.spr", "x");
    WriteDataFile("texture/b.gat", "x");
    EXPECT_FALSE(m_cache.IsExist("a.spr"));
    EXPECT_FALSE(m_cache.IsExist("b.gat"));
    // The emblem cache lies beside the data folder.
    testkit::WriteDiskFile(m_client.File("_tmpEmblem/c.ebm"), "x");
    EXPECT_TRUE(m_cache.IsExist("c.ebm"));
}

TEST_F(StartupRegistrationTest, ModelVersionsHaveTheirOwnLoaders) {
    // Unlike the one-letter files of the other tests, these are really loaded, so they need valid
    // contents. Both share the name "m" and the model folder; only the extension picks the loader.
    ModelWriter first;
    first.SetVersion(1, 4).SetMainNode("root");
    Model2Writer second(2);
    second.SetHeader(0, 0, 255, 30.0f);
    WriteDataFile("model/m.rsm", first.Bytes());
    WriteDataFile("model/m.rsm2", second.Bytes());
    EXPECT_NE(dynamic_cast<C3dModelResV1*>(m_cache.GetRes("m.rsm")), nullptr);
    EXPECT_NE(dynamic_cast<C3dModelResV2*>(m_cache.GetRes("m.rsm2")), nullptr);
}

TEST_F(StartupRegistrationTest, MessageTableAndDefaultSkin) {
    EXPECT_STREQ(GetRawMsgStr(0), "NO MSG");
    // 3808 and 3809 lie on either side of the table's end: beyond it the answer names the id.
    EXPECT_STREQ(GetRawMsgStr(3808), "NO MSG");
    EXPECT_STREQ(GetRawMsgStr(3809), "NO MSG : 3809");
    // The wanted name is set before any scan, while the current one is checked after ScanSkins.
    EXPECT_EQ(CSkinMgr::GetInstance().GetWantedSkinName(), "<Basic Skin>");
    CSkinMgr::GetInstance().ScanSkins();
    EXPECT_EQ(CSkinMgr::GetInstance().GetCurSkinName(), "<Basic Skin>");
}

}  // namespace

/*
 * Prepares and cleans up the global state that sprite tests share: the installed services, the
 * resource cache and the pending chat lines. SetUp runs the base fixture first and TearDown runs
 * it last.
 */
#include "support/SpriteFilesFixture.h"

#include "3dlib/C3dMath.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/DiskFiles.h"
#include "ui/UIWindowMgr.h"

namespace testkit {

void PrepareSpriteDrawing() {
    InitDegreeTables();
    CResourceCache& cache = CResourceCache::GetInstance();
    RegisterSprResType(cache);
    RegisterActResType(cache);
    RegisterImfResType(cache);
    RegisterPaletteResType(cache);
}

void SpriteFilesFixture::SetUp() {
    GraphicsFixture::SetUp();
    // Only the file system is replaced; ScopedServices keeps the other installed services, but
    // takes the code page from this set.
    platform::Services services;
    services.files = &m_files;
    m_fileServices = std::make_unique<ScopedServices>(services);
    PrepareSpriteDrawing();
}

void SpriteFilesFixture::TearDown() {
    CResourceCache::GetInstance().ReleaseAll();
    // The result is dropped; taking the lines keeps them from reaching the next test.
    g_windowMgr.TakePendingChatLines();
    m_fileServices.reset();
    GraphicsFixture::TearDown();
}

void SpriteFilesFixture::WriteData(const std::string& relative, const std::string& bytes) {
    WriteDiskFile(m_client.File("data/" + relative), bytes);
}

}  // namespace testkit

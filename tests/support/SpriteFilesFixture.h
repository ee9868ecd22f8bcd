#pragma once

#include <memory>
#include <string>

#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "resource/SpriteHalving.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace testkit {

// Sets up the degree tables and tells the resource cache the sprite, action,
// layer-priority and palette file types, as a character drawing needs.
void PrepareSpriteDrawing();

// A graphics test that draws sprites from files it writes: the client
// folder is a temporary folder read through the plain file system (no
// archives), sprites load at full size, and the resource cache knows the
// sprite, action, layer-priority and palette files. The degree tables are
// set up for the drawing. Tear-down releases every cached resource and the
// chat lines that load errors posted.
class SpriteFilesFixture : public GraphicsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` to the file `relative` under the client's data folder.
    void WriteData(const std::string& relative, const std::string& bytes);

    TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    ScopedArchiveSet m_archives;
    ScopedFullSizeSprites m_fullSize;

private:
    std::unique_ptr<ScopedServices> m_fileServices;
};

}  // namespace testkit

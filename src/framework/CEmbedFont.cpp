/*
 * Turns font files into registered faces: LoadGameFont checks that the path names a file,
 * LoadEmbeddedFont reads and parses it, and the registry's answer becomes one of the class's
 * result codes. A failure before the registry is reached leaves the reference 0. The registry
 * pointer is taken when the instance is made, so a registry installed later is not seen until the
 * instance is made again.
 */
#include "framework/CEmbedFont.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/EmbeddedOpenType.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

CEmbedFont* CEmbedFont::s_instance = nullptr;
CEmbedFont::FontReference CEmbedFont::s_lastReference = 0;

namespace {

// Font files are a few hundred kilobytes; anything far larger is not one.
constexpr uint64_t kMaxFontFileSize = 64u * 1024u * 1024u;

// The whole file, or nothing when it cannot be read completely.
bool ReadWholeFile(platform::HostFile& file, std::vector<uint8_t>& bytes) {
    const uint64_t size = file.Size();
    // Checked before the resize, so an oversized file costs no allocation.
    if (size > kMaxFontFileSize) return false;
    bytes.resize(static_cast<size_t>(size));
    // A short read counts as failure, so a partly read file never reaches the parser.
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}

int32_t ResultOf(platform::FontAddResult result) {
    switch (result) {
        case platform::FontAddResult::Added:
            return CEmbedFont::kLoaded;
        case platform::FontAddResult::AlreadyPresent:
            return CEmbedFont::kAlreadyPresent;
        case platform::FontAddResult::InvalidData:
            return CEmbedFont::kInvalidFontData;
    }
    // Reached by a result that the switch does not name.
    return CEmbedFont::kFailed;
}

}  // namespace

bool CEmbedFont::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CEmbedFont(platform::GetServices().fonts);
    return true;
}

void CEmbedFont::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CEmbedFont::LoadGameFonts() {
    CreateInstance();
    // Each pass overwrites s_lastReference, so it ends with the outcome of the ninth file, even
    // when earlier ones loaded.
    for (const char* fileName : kGameFontFiles) LoadGameFont(s_lastReference, fileName);
}

int32_t CEmbedFont::LoadGameFont(FontReference& reference, const char* fileName) {
    const std::string path = std::string(kFontFolder) + fileName;
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.Exists(path) || files.IsDirectory(path)) {
        // The fonts only decorate text: the program goes on without this one.
        std::fprintf(stderr,
                     "CEmbedFont: the font file %s is missing; its face falls back to the default font\n",
                     path.c_str());
        reference = 0;
        return kNotOpened;
    }
    // This method is static, so it can be called while no instance exists.
    if (s_instance == nullptr) {
        reference = 0;
        return kNotOpened;
    }
    return s_instance->LoadEmbeddedFont(reference, fileName, path.c_str());
}

int32_t CEmbedFont::LoadEmbeddedFont(FontReference& reference, const char* fontName, const char* path) {
    // Cleared first so that the early returns below cannot leave a caller's old handle in place.
    reference = 0;
    if (m_registry == nullptr) return kNotOpened;
    const std::unique_ptr<platform::HostFile> file =
        platform::GetFileSystem().Open(path, platform::FileMode::Read);
    if (!file) return kNotOpened;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(*file, bytes)) return kFailed;

    platform::EmbeddedOpenType font;
    if (platform::ParseEmbeddedOpenType(bytes, font) != platform::EotError::None) return kInvalidFontData;
    return ResultOf(m_registry->AddFont(fontName, font.fontData, reference));
}

void CEmbedFont::DeleteEmbeddedFont(FontReference reference) {
    if (m_registry == nullptr || reference == 0) return;
    m_registry->RemoveFont(reference);
}

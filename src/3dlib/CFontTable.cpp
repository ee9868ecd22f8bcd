/*
 * Creates text fonts on request and caches them per exact combination of kind, height, charset,
 * bold and italic. A request first searches the cached entries; on a miss the kind picks one of
 * three builders, which fill a font spec and hand it to the text rasterizer. The private kind also
 * reads a font file, takes the family name out of its name table and adds the font to the platform
 * registry, falling back to the system builder when that fails. Destroying the table undoes those
 * registrations and invalidates the font pointers it gave out.
 */
#include "3dlib/CFontTable.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "platform/ByteStream.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "resource/CFile.h"

namespace {

constexpr int32_t kSystemFaceCount = 12;
// Used for the web kinds whatever height was requested, so requests for two heights of one web
// kind give two entries with the same spec.
constexpr int32_t kWebFontHeight = -13;
// A face name holds at most 31 bytes, as in a GDI logical font.
constexpr size_t kMaxFaceBytes = 31;
constexpr const char* kPrivateFontRegular = "system\\font\\SCDream4.otf";
constexpr const char* kPrivateFontBold = "system\\font\\SCDream6.otf";

// One row per system kind. The native name is raw bytes that mean nothing without their code page,
// so it must be converted before it is compared or used.
struct SystemFace {
    const char* native;  // in the code page of the language
    uint32_t nativeCodePage;
    const char* latin;
};

// Korean 굴림, Japanese ＭＳ Ｐゴシック, Simplified Chinese 宋体 and Traditional
// Chinese 細明體 as the bytes of their own code pages.
constexpr SystemFace kSystemFaces[kSystemFaceCount] = {
    {"\xB1\xBC\xB8\xB2", 949, "Gulim"},
    {"Arial", 1252, "Arial"},
    {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", 932, "MS Gothic"},
    {"\xCB\xCE\xCC\xE5", 936, "SimSun"},
    {"\xB2\xD3\xA9\xFA\xC5\xE9", 950, "MingLiU"},
    {"Tahoma", 1252, "Tahoma"},
    {"Arial", 1252, "Arial"},
    {"Verdana", 1252, "Verdana"},
    {"Verdana", 1252, "Verdana"},
    {"Arial", 1252, "Arial"},
    {"Arial", 1252, "Arial"},
    {"Tahoma", 1252, "Tahoma"},
};

// Indexed by kind minus kFirstWebFont: kind 23 takes index 3, the fourth name. The array size
// follows the two constants, so a wider range needs more names here.
constexpr const char* kWebFontFaces[CFontTable::kLastWebFont - CFontTable::kFirstWebFont + 1] = {
    "RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot",
    "RixDiary_10.eot",    "RixMiniHeart_10.eot", "RixFreshman_10.eot",
    "RixKid_10.eot",      "RixMagic_10.eot",     "RixJJangu_10.eot",
};

CFontTable* s_instance = nullptr;

// Keeps the low byte only, while the cache compares the full value: 0x181 and 0x81 give the same
// charset byte but separate entries.
uint8_t CharsetByte(int32_t charset) { return static_cast<uint8_t>(charset & 0xFF); }

int32_t Weight(uint8_t bold) { return bold != 0 ? platform::kFontWeightBold : platform::kFontWeightNormal; }

// Big-endian values of font files, read through the checked reader.
std::optional<uint16_t> ReadU16BE(platform::ByteReader& reader) {
    const uint8_t* bytes = reader.Bytes(2);
    if (bytes == nullptr) return std::nullopt;
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

// Joins two big-endian halves: 0x6E61 and 0x6D65 give 0x6E616D65. If either half is missing there
// is no value.
std::optional<uint32_t> ReadU32BE(platform::ByteReader& reader) {
    const std::optional<uint16_t> high = ReadU16BE(reader);
    const std::optional<uint16_t> low = ReadU16BE(reader);
    if (!high || !low) return std::nullopt;
    return (static_cast<uint32_t>(*high) << 16) | *low;
}

// The bytes of the table with the tag, empty when the file has none.
std::span<const uint8_t> FindTable(std::span<const uint8_t> fontData, uint32_t tag) {
    platform::ByteReader reader(fontData.data(), fontData.size());
    const std::optional<uint32_t> version = ReadU32BE(reader);
    const std::optional<uint16_t> tableCount = ReadU16BE(reader);
    // The 6 skipped bytes complete the 12-byte header, which leaves the reader on the first
    // 16-byte table record.
    if (!version || !tableCount || !reader.Skip(6)) return {};
    for (uint16_t i = 0; i < *tableCount; ++i) {
        const std::optional<uint32_t> recordTag = ReadU32BE(reader);
        const std::optional<uint32_t> checksum = ReadU32BE(reader);
        const std::optional<uint32_t> offset = ReadU32BE(reader);
        const std::optional<uint32_t> length = ReadU32BE(reader);
        if (!recordTag || !checksum || !offset || !length) return {};
        if (*recordTag != tag) continue;
        // The offset is tested first so that the subtraction cannot wrap. In a 1000-byte file,
        // offset 900 with length 200 is refused because only 100 bytes remain.
        if (*offset > fontData.size() || *length > fontData.size() - *offset) return {};
        return fontData.subspan(*offset, *length);
    }
    return {};
}

// The bytes are a view into the font data, so a record must not outlive the buffer it was read
// from.
struct NameRecord {
    uint16_t platform = 0;
    uint16_t language = 0;
    std::span<const uint8_t> bytes;
};

// How well a family-name record suits: Windows Unicode in US English first,
// then Windows Unicode in any language, then Macintosh Roman; 0 unusable.
int RecordRank(const NameRecord& record) {
    if (record.platform == 3) return record.language == 0x0409 ? 3 : 2;
    if (record.platform == 1) return 1;
    return 0;
}

// Both branches go through UTF-16 to reach the requested code page. Records of platform 1 hold one
// byte per character, the others big-endian pairs.
std::string DecodeName(const NameRecord& record, uint32_t codePage) {
    if (record.platform == 1) {
        const std::string_view latin(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
        return platform::Utf16ToCodePage(codePage, platform::CodePageToUtf16(1252, latin));
    }
    std::u16string units;
    // Bytes 0x00 0x41 become U+0041; an odd byte at the end is ignored.
    for (size_t i = 0; i + 1 < record.bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>((record.bytes[i] << 8) | record.bytes[i + 1]));
    }
    return platform::Utf16ToCodePage(codePage, units);
}

// The first `maxBytes` bytes of a code-page text, never splitting a character.
std::string CutToWholeCharacters(const std::string& text, size_t maxBytes, uint32_t codePage) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = platform::NextCharOffset(codePage, text, end);
        // A character that would cross the limit is dropped whole: with 31 bytes allowed and
        // two-byte characters, the fifteenth ends at 30 and the next would end at 32, so the cut
        // is at 30.
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

// A file that cannot be opened, is empty or fails to read gives the same empty vector, so callers
// need a single test.
std::vector<uint8_t> ReadClientFile(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kModeRead, false, true)) return {};
    std::vector<uint8_t> bytes(file.GetSize());
    if (!bytes.empty() && !file.Read(bytes.data(), file.GetSize())) return {};
    return bytes;
}

}  // namespace

std::string ReadFontFamilyName(std::span<const uint8_t> fontData) {
    constexpr uint32_t kNameTag = 0x6E616D65;  // "name"
    constexpr uint16_t kFamilyNameId = 1;
    const std::span<const uint8_t> table = FindTable(fontData, kNameTag);
    platform::ByteReader reader(table.data(), table.size());
    const std::optional<uint16_t> format = ReadU16BE(reader);
    const std::optional<uint16_t> count = ReadU16BE(reader);
    const std::optional<uint16_t> stringOffset = ReadU16BE(reader);
    if (!format || !count || !stringOffset || *stringOffset > table.size()) return {};
    // Name records store their offsets relative to this string area, not to the table or the file.
    const std::span<const uint8_t> strings = table.subspan(*stringOffset);
    NameRecord best;
    for (uint16_t i = 0; i < *count; ++i) {
        const std::optional<uint16_t> platformId = ReadU16BE(reader);
        const std::optional<uint16_t> encoding = ReadU16BE(reader);
        const std::optional<uint16_t> language = ReadU16BE(reader);
        const std::optional<uint16_t> nameId = ReadU16BE(reader);
        const std::optional<uint16_t> length = ReadU16BE(reader);
        const std::optional<uint16_t> offset = ReadU16BE(reader);
        // A truncated record list ends the search but keeps the best name found so far.
        if (!platformId || !encoding || !language || !nameId || !length || !offset) break;
        if (*nameId != kFamilyNameId || *offset > strings.size() || *length > strings.size() - *offset)
            continue;
        const NameRecord record{*platformId, *language, strings.subspan(*offset, *length)};
        // The comparison is strict, so the first of several equally ranked records wins. The
        // initial record ranks 0 and loses to any usable one.
        if (RecordRank(record) > RecordRank(best)) best = record;
    }
    if (RecordRank(best) == 0) return {};
    return DecodeName(best, platform::GetServices().codePage);
}

CFontTable& CFontTable::GetInstance() {
    if (s_instance == nullptr) s_instance = new CFontTable();
    return *s_instance;
}

// The next GetInstance call starts with an empty table and no face query, so a query has to be set
// again.
void CFontTable::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CFontTable::~CFontTable() {
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        // The font is released before its face leaves the registry. Only an entry that holds a
        // nonzero handle from a successful add removes anything.
        entry->font.reset();
        const bool added =
            entry->kind == kPrivateFont && entry->privateResult > 0 && entry->privateHandle != 0;
        if (added && entry->privateRegistry != nullptr)
            entry->privateRegistry->RemoveFont(entry->privateHandle);
    }
}

platform::TextFont* CFontTable::GetFont(int32_t kind, int32_t height, int32_t charset, uint8_t bold,
                                        uint8_t italic) {
    // A font that could not be made is cached too: its entry matches here and returns null again
    // without another attempt.
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (entry->kind == kind && entry->height == height && entry->charset == charset &&
            entry->bold == bold && entry->italic == italic) {
            return entry->font.get();
        }
    }
    auto entry = std::make_unique<Entry>();
    entry->kind = kind;
    entry->height = height;
    entry->charset = charset;
    entry->bold = bold;
    entry->italic = italic;
    if (kind >= kFirstWebFont && kind <= kLastWebFont) {
        CreateWebFont(*entry);
    } else if (kind == kPrivateFont) {
        CreatePrivateFont(*entry);
    } else {
        CreateSystemFont(*entry);
    }
    // The pointer is taken before the entry is moved into the vector. Sorting later moves only the
    // owning pointers, so fonts already handed out stay where they are.
    platform::TextFont* font = entry->font.get();
    m_entries.push_back(std::move(entry));
    // Bold and italic are not part of the sort key; entries that differ only in them keep their
    // order of creation.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto& left, const auto& right) {
        return std::tie(left->kind, left->height, left->charset) <
               std::tie(right->kind, right->height, right->charset);
    });
    return font;
}

bool CFontTable::IsFaceInstalled(std::string_view face, uint8_t charset) const {
    if (!m_faceQuery) return true;
    return m_faceQuery(face, charset);
}

void CFontTable::CreateSystemFont(Entry& entry) const {
    platform::FontSpec& fontSpec = entry.fontSpec;
    const uint8_t charset = CharsetByte(entry.charset);
    // Kinds without a face row take no face name: the rasterizer picks one
    // for the character set.
    if (entry.kind >= 0 && entry.kind < kSystemFaceCount) {
        const SystemFace& faces = kSystemFaces[entry.kind];
        // The face query and the spec take UTF-8, so the native name is converted from its own
        // code page, not from the game's.
        const std::string native = platform::CodePageToUtf8(faces.nativeCodePage, faces.native);
        if (IsFaceInstalled(native, charset)) {
            fontSpec.faceName = native;
        } else if (IsFaceInstalled(faces.latin, charset)) {
            fontSpec.faceName = faces.latin;
        }
    }
    fontSpec.height = entry.height;
    fontSpec.weight = Weight(entry.bold);
    fontSpec.italic = entry.italic != 0;
    fontSpec.charset = charset;
    entry.font = platform::GetTextRasterizer().CreateFont(fontSpec);
}

void CFontTable::CreateWebFont(Entry& entry) const {
    platform::FontSpec& fontSpec = entry.fontSpec;
    fontSpec.faceName = kWebFontFaces[entry.kind - kFirstWebFont];
    fontSpec.height = kWebFontHeight;
    fontSpec.weight = platform::kFontWeightNormal;
    fontSpec.italic = false;
    fontSpec.charset = platform::kCharsetDefault;
    entry.font = platform::GetTextRasterizer().CreateFont(fontSpec);
}

// Tries to register the font file and then asks for the font by its family name. privateResult
// stays 0 when the file, the name or the registry is missing, or when the data is rejected.
void CFontTable::CreatePrivateFont(Entry& entry) const {
    const char* path = entry.bold == 1 ? kPrivateFontBold : kPrivateFontRegular;
    const std::vector<uint8_t> data = ReadClientFile(path);
    const std::string family = data.empty() ? std::string() : ReadFontFamilyName(data);
    platform::FontRegistry* registry = platform::GetServices().fonts;
    if (!family.empty() && registry != nullptr) {
        const platform::FontAddResult result = registry->AddFont(family, data, entry.privateHandle);
        // Remembered so that the destructor removes the font from the registry that took it.
        entry.privateRegistry = registry;
        // A font of that family added by an earlier entry is still there.
        entry.privateResult = result == platform::FontAddResult::InvalidData ? 0 : 1;
    }
    if (entry.privateResult == 0) {
        CreateSystemFont(entry);
        return;
    }
    const uint32_t codePage = platform::GetServices().codePage;
    platform::FontSpec& fontSpec = entry.fontSpec;
    // The registry got the full family name, but the spec gets a shortened one. The cut comes
    // before the conversion because the limit counts bytes of the game's code page, not of UTF-8.
    fontSpec.faceName =
        platform::CodePageToUtf8(codePage, CutToWholeCharacters(family, kMaxFaceBytes, codePage));
    // The height is negated here, unlike for system fonts: a request for 12 becomes -12.
    fontSpec.height = -entry.height;
    fontSpec.weight = Weight(entry.bold);
    fontSpec.italic = entry.italic != 0;
    fontSpec.charset = CharsetByte(entry.charset);
    entry.font = platform::GetTextRasterizer().CreateFont(fontSpec);
}

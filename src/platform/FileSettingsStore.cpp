// The settings file
//
// A text file of lines. Blank lines and lines starting with '#' are ignored.
// A section header opens a key; the value lines below it belong to that key:
//
//   [CurrentUser "Software\\Morvania\\Options"]
//   "WindowMode" dword 1
//   "Language" sz "ko"
//   "" sz "the key's default value"
//   "Position" binary 0a0bff
//   "Counter" qword 1234567890123
//   "Odd" type:5 0000002a
//
// The root is LocalMachine or CurrentUser; the path "" stands for the root
// itself. Every key is written, parents before their subkeys, so that empty
// keys survive. Names, paths and texts are quoted code-page bytes: printable
// ASCII stands for itself, '"' and '\' are written \" and \\, and every other
// byte is written \xHH, so the file is plain ASCII and every byte comes back.
//
// Value forms (the writer uses the first one that fits the value exactly):
//   dword N          REG_DWORD of 4 bytes; N in decimal
//   qword N          REG_QWORD of 8 bytes; N in decimal
//   sz "T"           REG_SZ whose bytes are T and one final zero byte
//   expand_sz "T"    the same for REG_EXPAND_SZ
//   multi_sz "T"     the same for REG_MULTI_SZ (inner zeros appear as \x00)
//   binary H         REG_BINARY; H its bytes in hex, nothing for no bytes
//   type:N H         any value: type number N in decimal, its bytes in hex
//
// A file that breaks any of these rules is damaged as a whole: the loader
// moves it aside and starts empty rather than guess.

#include "platform/FileSettingsStore.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "platform/HostFiles.h"

namespace platform {

namespace {

constexpr const char* kHeaderComment =
    "# Morvania settings. Names and texts are quoted bytes: \\\" \\\\ and \\xHH escapes.\n";

struct RootName {
    RegistryRoot root;
    const char* name;
};
constexpr RootName kRoots[] = {{RegistryRoot::LocalMachine, "LocalMachine"},
                               {RegistryRoot::CurrentUser, "CurrentUser"}};

struct TextType {
    uint32_t type;
    const char* word;
};
constexpr TextType kTextTypes[] = {{REG_SZ, "sz"}, {REG_EXPAND_SZ, "expand_sz"}, {REG_MULTI_SZ, "multi_sz"}};

std::string ErrnoText(int error) { return std::strerror(error); }

// --- Writing -------------------------------------------------------------

void AppendQuoted(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte <= 0x7e) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    out += '"';
}

// Text from the file as it would be written there, for error messages: keeps
// control and code-page bytes out of what the user is shown.
std::string Quoted(std::string_view bytes) {
    std::string quoted;
    AppendQuoted(quoted, bytes);
    return quoted;
}

void AppendHex(std::string& out, const std::vector<uint8_t>& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const uint8_t byte : bytes) {
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    }
}

uint64_t LittleEndian(const std::vector<uint8_t>& bytes) {
    uint64_t number = 0;
    for (size_t i = bytes.size(); i > 0; --i) {
        number = number << 8 | bytes[i - 1];
    }
    return number;
}

const char* TextTypeWord(uint32_t type) {
    for (const TextType& textType : kTextTypes) {
        if (textType.type == type) {
            return textType.word;
        }
    }
    return nullptr;
}

void AppendValue(std::string& out, std::string_view name, const RegistryValue& value) {
    AppendQuoted(out, name);
    const std::vector<uint8_t>& data = value.data;
    const char* textWord = TextTypeWord(value.type);
    if (value.type == REG_DWORD && data.size() == 4) {
        out += " dword " + std::to_string(LittleEndian(data));
    } else if (value.type == REG_QWORD && data.size() == 8) {
        out += " qword " + std::to_string(LittleEndian(data));
    } else if (textWord != nullptr && !data.empty() && data.back() == 0) {
        out += ' ';
        out += textWord;
        out += ' ';
        AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(data.data()), data.size() - 1));
    } else if (value.type == REG_BINARY) {
        out += " binary ";
        AppendHex(out, data);
    } else {
        out += " type:" + std::to_string(value.type) + ' ';
        AppendHex(out, data);
    }
    out += '\n';
}

void AppendKey(std::string& out, const MemorySettingsStore& settings, const RootName& root,
               const std::string& path) {
    const std::vector<std::string> values = settings.ListValues(root.root, path);
    // A root is written only when it holds values; every other key always.
    if (!path.empty() || !values.empty()) {
        out += '[';
        out += root.name;
        out += ' ';
        AppendQuoted(out, path);
        out += "]\n";
        for (const std::string& name : values) {
            AppendValue(out, name, *settings.QueryValue(root.root, path, name));
        }
    }
    for (const std::string& subkey : settings.ListSubkeys(root.root, path)) {
        AppendKey(out, settings, root, path.empty() ? subkey : path + '\\' + subkey);
    }
}

std::string FormatSettings(const MemorySettingsStore& settings) {
    std::string out = kHeaderComment;
    for (const RootName& root : kRoots) {
        AppendKey(out, settings, root, "");
    }
    return out;
}

// --- Reading -------------------------------------------------------------

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the tokens of one line. Each Read... gives false and sets `error` on
// malformed input.
class LineReader {
public:
    explicit LineReader(std::string_view line) : m_rest(line) {}

    std::string error;

    void SkipSpaces() {
        while (!m_rest.empty() && IsSpace(m_rest.front())) {
            m_rest.remove_prefix(1);
        }
    }
    bool AtEnd() const { return m_rest.empty(); }
    bool NextIs(char c) const { return !m_rest.empty() && m_rest.front() == c; }
    bool Consume(char c) {
        if (m_rest.empty() || m_rest.front() != c) {
            return false;
        }
        m_rest.remove_prefix(1);
        return true;
    }

    // A run of characters up to a space, a quote, ']' or the end.
    std::string_view ReadWord() {
        size_t length = 0;
        while (length < m_rest.size() && !IsSpace(m_rest[length]) && m_rest[length] != '"' &&
               m_rest[length] != ']') {
            ++length;
        }
        const std::string_view word = m_rest.substr(0, length);
        m_rest.remove_prefix(length);
        return word;
    }

    bool ReadQuoted(std::string& bytes) {
        bytes.clear();
        if (!Consume('"')) {
            return Fail("expected a quoted text");
        }
        while (!m_rest.empty()) {
            const char c = m_rest.front();
            m_rest.remove_prefix(1);
            if (c == '"') {
                return true;
            }
            if (c != '\\') {
                bytes += c;
            } else if (!ReadEscape(bytes)) {
                return false;
            }
        }
        return Fail("a quoted text is not closed");
    }

    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }

private:
    bool ReadEscape(std::string& bytes) {
        if (Consume('"')) {
            bytes += '"';
            return true;
        }
        if (Consume('\\')) {
            bytes += '\\';
            return true;
        }
        if (m_rest.size() >= 3 && m_rest[0] == 'x' && HexDigit(m_rest[1]) >= 0 && HexDigit(m_rest[2]) >= 0) {
            bytes += static_cast<char>(HexDigit(m_rest[1]) * 16 + HexDigit(m_rest[2]));
            m_rest.remove_prefix(3);
            return true;
        }
        return Fail("a '\\' in a quoted text must be followed by '\"', '\\' or xHH");
    }

    std::string_view m_rest;
};

template <typename Number>
bool ParseDecimal(std::string_view text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return !text.empty() && error == std::errc() && stop == end;
}

bool ParseHex(std::string_view text, std::vector<uint8_t>& bytes) {
    if (text.size() % 2 != 0) {
        return false;
    }
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

std::vector<uint8_t> ToLittleEndian(uint64_t number, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(number >> (8 * i));
    }
    return bytes;
}

// The value after its name: the type word and the payload.
bool ReadTypedValue(LineReader& reader, RegistryValue& value) {
    reader.SkipSpaces();
    const std::string_view word = reader.ReadWord();
    reader.SkipSpaces();
    if (word == "dword") {
        uint32_t number = 0;
        if (!ParseDecimal(reader.ReadWord(), number)) {
            return reader.Fail("expected a decimal number of 32 bits after \"dword\"");
        }
        value.type = REG_DWORD;
        value.data = ToLittleEndian(number, 4);
        return true;
    }
    if (word == "qword") {
        uint64_t number = 0;
        if (!ParseDecimal(reader.ReadWord(), number)) {
            return reader.Fail("expected a decimal number of 64 bits after \"qword\"");
        }
        value.type = REG_QWORD;
        value.data = ToLittleEndian(number, 8);
        return true;
    }
    for (const TextType& textType : kTextTypes) {
        if (word == textType.word) {
            std::string text;
            if (!reader.ReadQuoted(text)) {
                return false;
            }
            value.type = textType.type;
            value.data.assign(text.begin(), text.end());
            value.data.push_back(0);
            return true;
        }
    }
    if (word == "binary") {
        value.type = REG_BINARY;
    } else if (word.starts_with("type:")) {
        if (!ParseDecimal(word.substr(5), value.type)) {
            return reader.Fail("expected a type number after \"type:\"");
        }
    } else {
        return reader.Fail("unknown value type " + Quoted(word));
    }
    if (!ParseHex(reader.ReadWord(), value.data)) {
        return reader.Fail("expected bytes as pairs of hex digits");
    }
    return true;
}

struct Section {
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::string path;
};

bool ReadSectionHeader(LineReader& reader, Section& section) {
    reader.Consume('[');
    reader.SkipSpaces();
    const std::string_view rootWord = reader.ReadWord();
    bool knownRoot = false;
    for (const RootName& root : kRoots) {
        if (rootWord == root.name) {
            section.root = root.root;
            knownRoot = true;
        }
    }
    if (!knownRoot) {
        return reader.Fail("unknown root " + Quoted(rootWord));
    }
    reader.SkipSpaces();
    if (!reader.ReadQuoted(section.path)) {
        return false;
    }
    reader.SkipSpaces();
    if (!reader.Consume(']')) {
        return reader.Fail("expected ']' after the key path");
    }
    return true;
}

// Parses one line into `settings`; `section` is the key opened last, empty
// before the first header.
bool ParseLine(std::string_view line, MemorySettingsStore& settings, std::optional<Section>& section,
               std::string& error) {
    while (!line.empty() && (IsSpace(line.back()) || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    LineReader reader(line);
    reader.SkipSpaces();
    if (reader.AtEnd() || reader.Consume('#')) {
        return true;
    }
    bool ok = true;
    if (reader.NextIs('[')) {
        Section opened;
        ok = ReadSectionHeader(reader, opened);
        if (ok) {
            settings.CreateKey(opened.root, opened.path);
            section = opened;
        }
    } else if (!section) {
        ok = reader.Fail("a value comes before the first key header");
    } else {
        std::string name;
        RegistryValue value;
        ok = reader.ReadQuoted(name) && ReadTypedValue(reader, value);
        if (ok && settings.QueryValue(section->root, section->path, name)) {
            ok = reader.Fail("the value " + Quoted(name) + " appears twice in its key");
        }
        if (ok) {
            settings.SetValue(section->root, section->path, name, value);
        }
    }
    reader.SkipSpaces();
    if (ok && !reader.AtEnd()) {
        ok = reader.Fail("unexpected text at the end of the line");
    }
    if (!ok) {
        error = reader.error;
    }
    return ok;
}

// Parses the whole file; on failure `error` names the line and the fault.
bool ParseSettings(std::string_view text, MemorySettingsStore& settings, std::string& error) {
    std::optional<Section> section;
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string lineError;
        if (!ParseLine(line, settings, section, lineError)) {
            error = "line " + std::to_string(lineNumber) + ": " + lineError;
            return false;
        }
    }
    return true;
}

std::string FolderOf(const std::string& filePath) {
    const size_t slash = filePath.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : filePath.substr(0, slash);
}

// Renames `from` to `to` unless `to` exists.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // The file system cannot refuse to replace: look first.
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string SettingsFilePath(std::string_view xdgConfigHome, std::string_view home) {
    const auto withoutTrailingSlashes = [](std::string_view folder) {
        while (!folder.empty() && folder.back() == '/') {
            folder.remove_suffix(1);
        }
        return std::string(folder);
    };
    // Relative values are ignored, as the base directory rules ask.
    if (xdgConfigHome.starts_with('/')) {
        return withoutTrailingSlashes(xdgConfigHome) + "/morvania/registry.txt";
    }
    if (home.starts_with('/')) {
        return withoutTrailingSlashes(home) + "/.config/morvania/registry.txt";
    }
    return "";
}

FileSettingsStore::FileSettingsStore(std::string filePath) : m_filePath(std::move(filePath)) { Load(); }

FileSettingsStore::~FileSettingsStore() { Flush(); }

void FileSettingsStore::Load() {
    std::string text;
    const FileReadResult loaded = ReadHostFile(m_filePath, kMaxFileBytes, text);
    if (loaded.status == FileReadStatus::Missing) {
        m_loadResult.status = SettingsLoadResult::Status::Missing;
        return;
    }
    std::string problem;
    if (loaded.status != FileReadStatus::Read) {
        problem = DescribeRefusedRead("The settings file " + m_filePath, loaded, kMaxFileBytes) + ". ";
    } else {
        MemorySettingsStore parsed;
        std::string parseError;
        if (ParseSettings(text, parsed, parseError)) {
            m_settings = std::move(parsed);
            m_loadResult.status = SettingsLoadResult::Status::Loaded;
            return;
        }
        problem = "The settings file " + m_filePath + " is damaged at " + parseError + ". ";
    }

    // Keep the file for the user and start empty.
    m_loadResult.status = SettingsLoadResult::Status::Damaged;
    m_loadResult.error = problem;
    std::string movedTo;
    const int moveError = MoveAside(movedTo);
    if (moveError == 0) {
        m_loadResult.movedTo = movedTo;
        m_loadResult.error += "It was moved to " + movedTo + " and the settings start empty.";
    } else {
        m_changesBlocked = true;
        m_loadResult.error += "It could not be moved aside (" + ErrnoText(moveError) +
                              "), so it is left as it is and no setting will be saved in this run.";
    }
}

int FileSettingsStore::MoveAside(std::string& movedTo) {
    // Never replaces an earlier damaged file: the first free number is used.
    constexpr int kMaxAttempts = 10000;
    for (int n = 1; n <= kMaxAttempts; ++n) {
        movedTo = m_filePath + ".damaged-" + std::to_string(n);
        if (RenameWithoutReplacing(m_filePath, movedTo)) {
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

bool FileSettingsStore::Change(const std::function<bool(MemorySettingsStore&)>& change) {
    if (m_changesBlocked) {
        m_lastSaveError = "the settings file " + m_filePath + " was damaged and could not be moved aside";
        return false;
    }
    if (!change(m_settings)) {
        return false;
    }
    m_unsaved = true;
    m_lastWriteFailed = false;
    return true;
}

bool FileSettingsStore::Flush() {
    if (!m_unsaved) {
        return true;
    }
    if (m_lastWriteFailed) {
        return false;
    }
    if (!WriteFileAtomically(FormatSettings(m_settings))) {
        m_lastWriteFailed = true;
        return false;
    }
    m_unsaved = false;
    m_lastSaveError.clear();
    return true;
}

bool FileSettingsStore::WriteFileAtomically(const std::string& text) {
    const std::string folder = FolderOf(m_filePath);
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        m_lastSaveError = "cannot create the folder " + folder + ": " + folderError.message();
        return false;
    }
    ++m_writeCount;
    // The settings are the user's own: readable by the user alone.
    return WriteHostFileAtomically(m_filePath, text.data(), text.size(), 0600, m_lastSaveError,
                                   m_beforeRename);
}

bool FileSettingsStore::CreateKey(RegistryRoot root, std::string_view path) {
    return Change([&](MemorySettingsStore& settings) { return settings.CreateKey(root, path); });
}

bool FileSettingsStore::KeyExists(RegistryRoot root, std::string_view path) const {
    return m_settings.KeyExists(root, path);
}

bool FileSettingsStore::DeleteKey(RegistryRoot root, std::string_view path) {
    return Change([&](MemorySettingsStore& settings) { return settings.DeleteKey(root, path); });
}

std::optional<RegistryValue> FileSettingsStore::QueryValue(RegistryRoot root, std::string_view path,
                                                           std::string_view name) const {
    return m_settings.QueryValue(root, path, name);
}

bool FileSettingsStore::SetValue(RegistryRoot root, std::string_view path, std::string_view name,
                                 const RegistryValue& value) {
    return Change([&](MemorySettingsStore& settings) { return settings.SetValue(root, path, name, value); });
}

bool FileSettingsStore::DeleteValue(RegistryRoot root, std::string_view path, std::string_view name) {
    return Change([&](MemorySettingsStore& settings) { return settings.DeleteValue(root, path, name); });
}

std::vector<std::string> FileSettingsStore::ListSubkeys(RegistryRoot root, std::string_view path) const {
    return m_settings.ListSubkeys(root, path);
}

std::vector<std::string> FileSettingsStore::ListValues(RegistryRoot root, std::string_view path) const {
    return m_settings.ListValues(root, path);
}

}  // namespace platform

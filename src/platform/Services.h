#pragma once

#include <cstdint>

#include "platform/CodePage.h"

namespace platform {

class Clock;
class RandomSource;
class MessageBoxes;
class SettingsStore;
class FileSystem;
class TextInput;
class Clipboard;
class FontRegistry;
class ImageCodec;
class RenderDeviceFactory;
class TextRasterizer;
class SoundMixer;
class MovieDecoderFactory;
class SkinnedModelRuntime;
class ProcessLauncher;
class ZipArchiveReader;
class WebBrowserFactory;
class SocketFactory;

// The one process-wide set of platform services. main() fills it with the
// real backends, each test with fakes; game code reaches the clock, random
// numbers, message boxes, settings and the disk only through it.
struct Services {
    Clock* clock = nullptr;
    RandomSource* random = nullptr;
    MessageBoxes* messageBoxes = nullptr;
    SettingsStore* settings = nullptr;
    FileSystem* files = nullptr;
    TextInput* textInput = nullptr;
    Clipboard* clipboard = nullptr;
    FontRegistry* fonts = nullptr;
    ImageCodec* imageCodec = nullptr;
    RenderDeviceFactory* renderDevices = nullptr;
    TextRasterizer* text = nullptr;
    SoundMixer* sound = nullptr;
    MovieDecoderFactory* movies = nullptr;
    SkinnedModelRuntime* skinnedModels = nullptr;
    ProcessLauncher* processes = nullptr;
    ZipArchiveReader* zipArchives = nullptr;
    // Embedded web browsers; optional: without it no browser window can be made.
    WebBrowserFactory* webBrowsers = nullptr;
    // Network connections to the game's servers.
    SocketFactory* sockets = nullptr;
    // The code page of the game's text (949 until the service type says otherwise).
    uint32_t codePage = kCodePageKorean;
};

Services& GetServices();

// Checked accessors: each aborts with a clear message when its service was
// never installed.
Clock& GetClock();
RandomSource& GetRandom();
MessageBoxes& GetMessageBoxes();
SettingsStore& GetSettings();
FileSystem& GetFileSystem();
TextInput& GetTextInput();
Clipboard& GetClipboard();
FontRegistry& GetFontRegistry();
ImageCodec& GetImageCodec();
RenderDeviceFactory& GetRenderDeviceFactory();
TextRasterizer& GetTextRasterizer();
SoundMixer& GetSoundMixer();
MovieDecoderFactory& GetMovieDecoderFactory();
SkinnedModelRuntime& GetSkinnedModelRuntime();
ProcessLauncher& GetProcessLauncher();
ZipArchiveReader& GetZipArchiveReader();
SocketFactory& GetSocketFactory();

}  // namespace platform

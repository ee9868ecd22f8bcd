/*
 * Turns rows of picture descriptions into bitmap files held in memory: each row is drawn, encoded
 * and appended to the caller's list, in table order.
 */
#include "sample_data/SampleFacePictures.h"

#include "sample_data/SampleCaptions.h"
#include "support/ImageWriter.h"

namespace sample_data {

Picture DrawFace(const FacePicture& sample) {
    Picture picture;
    switch (sample.face) {
        case PictureFace::Panel:
            picture = DrawPanel(sample.width, sample.height);
            break;
        case PictureFace::Button:
            picture = DrawButton(sample.width, sample.height, ButtonState::Normal, ButtonSymbol::None);
            break;
        case PictureFace::Pressed:
            picture = DrawButton(sample.width, sample.height, ButtonState::Pressed, ButtonSymbol::None);
            break;
        case PictureFace::Mark:
            picture = Filled(sample.width, sample.height, kMarkColour);
            break;
    }
    // Comes after the switch because the caption is drawn over the finished face. The first
    // character is read unchecked, so a picture without a caption needs "", not null.
    if (sample.caption[0] != '\0') DrawCaption(picture, sample.caption);
    return picture;
}

void AddBitmapFile(std::vector<GeneratedFile>& files, const std::string& path, const Picture& picture) {
    const std::vector<uint8_t> bytes = testkit::WriteBmp24(picture.width, picture.height, picture.pixels);
    // Copying by iterator range keeps the zero bytes of the bitmap, which would end a C string
    // early.
    files.push_back({path, std::string(bytes.begin(), bytes.end())});
}

void AddFaceBitmaps(std::vector<GeneratedFile>& files, const char* folder,
                    std::span<const FacePicture> pictures) {
    // Folder and name are joined as they stand: "ui/" and "ok.bmp" give "ui/ok.bmp", but "ui"
    // gives "uiok.bmp".
    for (const FacePicture& sample : pictures)
        AddBitmapFile(files, std::string(folder) + sample.name, DrawFace(sample));
}

}  // namespace sample_data

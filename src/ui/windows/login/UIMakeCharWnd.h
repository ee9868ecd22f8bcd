#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "ui/UIPlainFrameWnd.h"
#include "ui/windows/login/CharacterNameRules.h"

class UIBitmapButton;
class UIBitmapEditCtrl;
class UIScrollBar;

// The compact character creation window of the login flow (window id 4): a
// name field, a turning preview of the new character, a hair-style bar and
// a hair-colour bar, OK and Cancel.
//
// It fills a character record laid out like the character server's records.
// OK checks the name, copies the record into the login mode's new-character
// record and asks the login mode to make the character; the name and the
// values chosen are handed to the login mode for the next opening.
class UIMakeCharWnd : public UIPlainFrameWnd {
public:
    // Control ids.
    static constexpr int32_t kNameEditId = 169;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kTurnRightId = 211;
    static constexpr int32_t kTurnLeftId = 212;

    // Offsets of the record's fields.
    static constexpr size_t kJobOffset = 64;
    static constexpr size_t kHairStyleOffset = 66;
    static constexpr size_t kHairColourOffset = 84;
    static constexpr size_t kBodyPaletteOffset = 86;
    static constexpr size_t kNameOffset = 88;
    static constexpr size_t kNameSize = 24;
    static constexpr size_t kBaseValuesOffset = 112;
    static constexpr size_t kSlotOffset = 118;
    static constexpr int32_t kBaseValueCount = 6;

    static constexpr int32_t kMaxHairStyleBarPos = 22;
    static constexpr int32_t kMaxHairColour = 8;
    static constexpr int32_t kDirections = 8;
    // The preview's origin in the window.
    static constexpr int32_t kPreviewX = 70;
    static constexpr int32_t kPreviewY = 123;

    // The reserved name written in Hangul that a new character may not carry.
    static constexpr const char* kReservedHangulName = kReservedHangulCharacterName;

    // Reads the stored make-character values from the current mode.
    UIMakeCharWnd();
    ~UIMakeCharWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Where one preview layer (0 the body, 1 the head) is drawn at the
    // current action and frame: the clip of the layer's number moved by the
    // layer-order offset (and, for the head, by the body's attach point
    // minus the head's). `drawn` is false when the layer has no image there.
    struct LayerPlacement {
        bool drawn = false;
        int32_t x = 0;
        int32_t y = 0;
        int32_t spriteIndex = -1;
    };
    LayerPlacement PlaceLayer(int32_t layer) const;

    const std::vector<uint8_t>& GetRecord() { return m_record.Bytes(); }
    int32_t GetHairStyle() const { return m_hairStyle; }
    int32_t GetHairColour() const { return m_hairColour; }
    int32_t GetCurrentAction() const { return m_curAction; }

    UIBitmapEditCtrl* m_nameEdit = nullptr;       // child
    UIScrollBar* m_hairStyleBar = nullptr;        // child
    UIScrollBar* m_hairColourBar = nullptr;       // child
    UIBitmapButton* m_turnLeftButton = nullptr;   // child
    UIBitmapButton* m_turnRightButton = nullptr;  // child

    // The preview's resource names.
    std::string m_bodyActName;
    std::string m_bodySprName;
    std::string m_headActName;
    std::string m_headSprName;
    std::string m_bodyPaletteName;
    std::string m_headPaletteName;
    std::string m_imfName;

private:
    void WriteStartRecord(const int32_t* storedValues);
    void BuildBodyNames();
    void BuildHeadNames();
    void SetHairStyle(int32_t style);
    void SetHairColour(int32_t colour);
    int32_t ScrollHairStyle(int32_t message, intptr_t amount);
    int32_t ScrollHairColour(int32_t message, intptr_t amount);
    void Turn(int32_t step);
    void CopyNameIntoRecord(const std::string& name);
    void OnOk();
    void StoreChoices(const std::string& name);
    void DrawPreview();
    void DrawLayer(int32_t layer);

    platform::ByteWriter m_record;
    int32_t m_sex = 0;
    int32_t m_job = 0;
    int32_t m_baseAction = 0;
    int32_t m_curAction = 0;
    int32_t m_frame = 0;
    int32_t m_hairStyle = 0;
    int32_t m_hairColour = 0;
    int32_t m_bodyPalette = 0;
    std::array<int32_t, kBaseValueCount> m_baseValues{};
};

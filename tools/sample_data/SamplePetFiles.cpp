#include "sample_data/SamplePetFiles.h"

#include <string>

#include "sample_data/SamplePets.h"
#include "sample_data/SamplePictures.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

using sample_world::SamplePet;

// The pictures of the pet windows: wide enough for the pet information
// window's left column, short enough for the evolution window's row.
constexpr int32_t kPetPictureWidth = 90;
constexpr int32_t kPetPictureHeight = 110;
constexpr uint32_t kPetFaceRgb = 0xF0F0D0;
constexpr uint32_t kNoPetPictureRgb = 0xA0A0A0;
constexpr const char* kPetPictureFolder = "data/texture/userinterface/illust/";

// Copies the encoded bytes by range rather than as a C string, so zero bytes in the bitmap do not
// cut it short.
std::string PetBitmap(const Picture& picture) {
    const std::vector<uint8_t> bytes = testkit::WriteBmp24(picture.width, picture.height, picture.pixels);
    return std::string(bytes.begin(), bytes.end());
}

// A Lua string literal of `text`.
std::string PetLuaString(const std::string& text) {
    // Quotes and backslashes get a backslash in front, so the separators in a picture's path are
    // doubled in the script and Lua reads them back as single ones.
    std::string quoted = "\"";
    for (const char letter : text) {
        if (letter == '"' || letter == '\\') quoted += '\\';
        quoted += letter;
    }
    return quoted + "\"";
}

// The path as the script names it, with backslashes and relative to the texture folder;
// kPetPictureFolder is the same place written as a file path.
std::string PictureName(const char* illustration) {
    return std::string(sample_world::kPetIllustrationFolder) + illustration + ".bmp";
}

// The pet data script: the pet table and the functions the client asks.
std::string PetInfoScript() {
    std::string script = "-- The pets of the sample world.\nlocal pets = {\n";
    for (const SamplePet& pet : sample_world::kSamplePets) {
        script += "\t{ egg = " + std::to_string(pet.eggId) + ", class = " + std::to_string(pet.petClass) +
                  ", name = " + PetLuaString(pet.name) + ", picture = " +
                  PetLuaString(PictureName(pet.illustration)) + ", food = " + std::to_string(pet.foodId) + " },\n";
    }
    script +=
        "}\n"
        "\n"
        "local function FindPet(key, value)\n"
        "\tfor _, pet in ipairs(pets) do\n"
        "\t\tif pet[key] == value then return pet end\n"
        "\tend\n"
        "\treturn nil\n"
        "end\n"
        "\n"
        "function GetPetJTID_by_PetEggITID(egg)\n"
        "\tlocal pet = FindPet(\"egg\", egg)\n"
        "\tif pet then return pet.class end\n"
        "\treturn -1\n"
        "end\n"
        "\n"
        "function GetPetString(class)\n"
        "\tlocal pet = FindPet(\"class\", class)\n"
        "\tif pet then return pet.name end\n"
        "\treturn nil\n"
        "end\n"
        "\n"
        "function GetPetName(class) return GetPetString(class) end\n"
        "\n"
        "function GetPetFood(class)\n"
        "\tlocal pet = FindPet(\"class\", class)\n"
        "\tif pet then return pet.food end\n"
        "\treturn -1\n"
        "end\n"
        "\n"
        "function GetPetIllustName_V3(class, accessory)\n"
        "\tlocal pet = FindPet(\"class\", class)\n"
        "\tif pet then return pet.picture end\n"
        "\treturn " +
        PetLuaString(PictureName("pet_noimage")) +
        "\n"
        "end\n"
        "\n"
        "function IsPetAccessory(item) return false end\n";
    return script;
}

// The pet evolution script: the recipe, added by the script's main function.
std::string PetEvolutionScript() {
    std::string script = "-- The pet evolutions of the sample world.\nfunction main()\n\tlocal ok, message\n";
    // Each material becomes its own call with the same pair of eggs, here two calls with counts 2
    // and 1; main stops at the first that fails and returns its message.
    for (const sample_world::SampleEvolutionMaterial& material : sample_world::kEvolutionMaterials) {
        script += "\tok, message = InsertEvolutionRecipeLGU(" + std::to_string(sample_world::kEvolvingEggId) + ", " +
                  std::to_string(sample_world::kEvolvedEggId) + ", " + std::to_string(material.itemId) + ", " +
                  std::to_string(material.count) + ")\n\tif not ok then return false, message end\n";
    }
    script += "\treturn true, \"good\"\nend\n";
    return script;
}

}  // namespace

void AddSamplePets(std::vector<GeneratedFile>& files) {
    files.push_back({"data/LuaFiles514/Lua Files/DataInfo/PetInfo.lua", PetInfoScript()});
    files.push_back({"System/PetEvolutionCln_van.lub", PetEvolutionScript()});
    for (const SamplePet& pet : sample_world::kSamplePets) {
        const sample_world::SampleItemKind* egg = sample_world::FindSampleItem(pet.eggId);
        // The portrait's body takes the egg item's colour, or grey when the item table has no such
        // egg.
        const uint32_t bodyRgb = egg != nullptr ? egg->colour : kNoPetPictureRgb;
        files.push_back({std::string(kPetPictureFolder) + pet.illustration + ".bmp",
                         PetBitmap(DrawPortrait(kPetPictureWidth, kPetPictureHeight, bodyRgb, kPetFaceRgb))});
    }
    // The name must stay the one PetInfoScript returns for unknown classes. Body and face share
    // one grey, so only the outline and the eyes mark the figure.
    files.push_back({std::string(kPetPictureFolder) + "pet_noimage.bmp",
                     PetBitmap(DrawPortrait(kPetPictureWidth, kPetPictureHeight, kNoPetPictureRgb, kNoPetPictureRgb))});
}

}  // namespace sample_data

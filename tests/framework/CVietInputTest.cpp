#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CVietInput.h"
#include "platform/VirtualKeys.h"

namespace {

// Letters of code page 1258; a toned letter carries its combining tone byte
// in the high byte.
constexpr uint16_t kBack = 8;
constexpr uint16_t kLetterA = 0x61, aCircumflex = 0xE2, aBreve = 0xE3;
constexpr uint16_t kLetterO = 0x6F, oCircumflex = 0xF4, oHorn = 0xF5;
constexpr uint16_t kLetterU = 0x75, uHorn = 0xFD, kLetterD = 0x64, dStroke = 0xF0, kLetterI = 0x69;
constexpr uint16_t kAcute = 0xEC00, kGrave = 0xCC00;

class CVietInputTest : public ::testing::Test {
protected:
    void Start(int32_t modeKind) {
        input.Init([this](const platform::WindowMessage& message) { Receive(message); },
                   CVietInput::kCreateComposer, modeKind);
        ToggleWithCtrlAlt();
    }

    void ToggleWithCtrlAlt() {
        input.OnModifierDown(platform::VK_CONTROL);
        input.OnModifierDown(platform::VK_MENU);
        input.OnModifierUp(platform::VK_MENU);
        input.OnModifierUp(platform::VK_CONTROL);
    }

    // Types keys the way the owner of the front does.
    std::vector<uint16_t> Type(const std::string& keys) {
        sent.clear();
        for (const char key : keys) {
            const uint8_t byte = static_cast<uint8_t>(key);
            if (input.OnKey(byte)) input.OnComposeKey(byte);
        }
        return sent;
    }

    struct TypingCase {
        const char* keys;
        std::vector<uint16_t> expected;
    };

    // Types each case from a reset front; a space after it ends the letter
    // and is sent as typed.
    void ExpectTyping(const std::vector<TypingCase>& cases) {
        for (const TypingCase& c : cases) {
            SCOPED_TRACE(c.keys);
            input.Reset();
            EXPECT_EQ(Type(c.keys), c.expected);
            EXPECT_EQ(Type(" "), std::vector<uint16_t>{' '});
        }
    }

    void Receive(const platform::WindowMessage& message) {
        EXPECT_EQ(message.message, CVietInput::kCharMessage);
        EXPECT_EQ(message.lParam, 1);
        sent.push_back(static_cast<uint16_t>(message.wParam));
    }

    CVietInput input;
    std::vector<uint16_t> sent;
};

TEST_F(CVietInputTest, Telex) {
    Start(CVietComposer::kTELEX);
    ExpectTyping({
        {"aa", {kLetterA, kBack, aCircumflex}},
        {"aas", {kLetterA, kBack, aCircumflex, kBack, kAcute | aCircumflex}},
        // The second s undoes the tone: two backspaces for the toned letter,
        // the plain letter back, then a literal s.
        {"ass", {kLetterA, kBack, kAcute | kLetterA, kBack, kBack, kLetterA, 's'}},
        {"uw", {kLetterU, kBack, uHorn}},
        {"ow", {kLetterO, kBack, oHorn}},
        {"oow", {kLetterO, kBack, oCircumflex, kBack, oHorn}},
        {"awa", {kLetterA, kBack, aBreve, kBack, aCircumflex}},
        {"dd", {kLetterD, kBack, dStroke}},
        {"ii", {kLetterI, kBack, kLetterI, 'i'}},
        {"asf", {kLetterA, kBack, kAcute | kLetterA, kBack, kBack, kGrave | kLetterA}},
        {"AA", {'A', kBack, 0xC2}},
        // A letter that is not a modifier starts a new letter.
        {"ae", {kLetterA, 'e'}},
        {"ab", {kLetterA, 'b'}},
        // The tone stays when the shape changes, and a shape given again
        // keeps the letter.
        {"asa", {kLetterA, kBack, kAcute | kLetterA, kBack, kBack, kAcute | aCircumflex}},
        {"aasa",
         {kLetterA, kBack, aCircumflex, kBack, kAcute | aCircumflex, kBack, kBack, kAcute | aCircumflex}},
        {"uwsw", {kLetterU, kBack, uHorn, kBack, kAcute | uHorn, kBack, kBack, kAcute | uHorn}},
    });
}

TEST_F(CVietInputTest, Vni) {
    Start(CVietComposer::kVNI);
    ExpectTyping({
        {"a61", {kLetterA, kBack, aCircumflex, kBack, kAcute | aCircumflex}},
        {"o67", {kLetterO, kBack, oCircumflex, kBack, oHorn}},
        {"u7", {kLetterU, kBack, uHorn}},
        {"d9", {kLetterD, kBack, dStroke}},
        {"a8", {kLetterA, kBack, aBreve}},
        {"a68", {kLetterA, kBack, aCircumflex, kBack, aBreve}},
        {"a11", {kLetterA, kBack, kAcute | kLetterA, kBack, kBack, kLetterA, '1'}},
        {"d1", {kLetterD, kBack, kLetterD, '1'}},
        {"i6", {kLetterI, kBack, kLetterI, '6'}},
        {"u717", {kLetterU, kBack, uHorn, kBack, kAcute | uHorn, kBack, kBack, kAcute | uHorn}},
        {"a2b", {kLetterA, kBack, kGrave | kLetterA, 'b'}},
    });
}

TEST_F(CVietInputTest, CtrlAltSwitchesComposingOnAndOff) {
    input.Init([this](const platform::WindowMessage& message) { Receive(message); },
               CVietInput::kCreateComposer, CVietComposer::kTELEX);
    EXPECT_FALSE(input.IsOn());
    EXPECT_EQ(Type("aa"), (std::vector<uint16_t>{kLetterA, kLetterA}));

    ToggleWithCtrlAlt();
    EXPECT_TRUE(input.IsOn());
    EXPECT_EQ(Type("aa"), (std::vector<uint16_t>{kLetterA, kBack, aCircumflex}));

    // Releasing either key while both are held toggles; Ctrl alone does not.
    input.OnModifierDown(platform::VK_MENU);
    input.OnModifierDown(platform::VK_CONTROL);
    input.OnModifierUp(platform::VK_CONTROL);
    EXPECT_FALSE(input.IsOn());
    input.OnModifierUp(platform::VK_MENU);
    EXPECT_FALSE(input.IsOn());
    input.OnModifierDown(platform::VK_CONTROL);
    input.OnModifierUp(platform::VK_CONTROL);
    EXPECT_FALSE(input.IsOn());
}

TEST_F(CVietInputTest, WithoutAComposerKeysPassThrough) {
    input.Init([this](const platform::WindowMessage& message) { Receive(message); }, 0,
               CVietComposer::kTELEX);
    ToggleWithCtrlAlt();
    EXPECT_EQ(Type("aa"), (std::vector<uint16_t>{kLetterA, kLetterA}));
}

}  // namespace

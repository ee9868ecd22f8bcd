#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIBalloonText.h"

class CBitmapRes;
class CRes;
struct CActorNameCard;

// The name tag over an actor: a guild emblem (optionally framed) or a
// monster-rank icon, then the outlined name lines.
class UINameBalloonText : public UIBalloonText {
public:
    static constexpr uint8_t kMonsterBoss = 1;
    static constexpr uint8_t kMonsterMvp = 2;

    UINameBalloonText();

    bool IsEnabled() override;
    void OnProcess() override;
    void OnDraw() override;

    // Chooses the emblem shown left of the lines (a ".gif" twin of a ".bmp"
    // name is preferred) and widens the tag for it.
    virtual void SetEmblemName(const char* name, uint8_t framed);
    // Rebuilds the lines from the card and sizes the tag to them.
    virtual void ComposeName(const CActorNameCard& card, bool cutAtHash, uint8_t monsterKind);
    // Shows `name` as the only line; true, with nothing changed, when the
    // first line already is that name.
    virtual bool SetSingleName(const char* name);

    std::string m_emblemName;
    int32_t m_textWidth = 0;
    uint8_t m_monsterKind = 0;
    uint8_t m_framed = 0;

protected:
    // Whether `m_emblemName` is set and its resource exists.
    bool HasEmblem() const;
    // The picture of the emblem; null when it cannot be loaded.
    const CBitmapRes* LoadEmblemImage() const;
};

// A name tag whose lines stand as columns side by side.
class UIVerticalNameBalloonText : public UINameBalloonText {
public:
    void OnDraw() override;
    bool SetSingleName(const char* name) override;

    int32_t m_textLength = 0;

private:
    // One line as a column of outlined characters.
    void DrawColumnText(int32_t x, int32_t y, const std::string& text);
};

#pragma once
// The system colours (a colour value whose high byte is $FF names one by the index in its
// low byte) and their places in the Qt palette, with the names the colour palette shows.
// Once InstallPaletteColorResolver has run, ColorToRGB answers from the application's
// palette.
#include "Colors.h"

#include <QColor>
#include <QPalette>
#include <QString>

#include <span>

constexpr TColor SystemColor(int Index) {
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(Index & 0xFF));
}
constexpr int SystemColorIndex(TColor C) {
    return C & 0xFF;
}

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// One named system colour and the palette entry that stands for it.
struct TSystemColorInfo {
    TColor Color;        // the system colour value ($FF0000nn)
    const char* Name;    // identifier, e.g. "clBtnFace"
    const char* Caption; // what the colour palette shows, e.g. "Поверхность кнопки"
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The named system colours in index order (index 25 names none).
std::span<const TSystemColorInfo> SystemColorTable();
// The entry of a system colour value, or nullptr for a plain colour or an unnamed index.
const TSystemColorInfo* FindSystemColor(TColor C);

// The RGB value of a system colour index in the given palette; an unnamed index answers
// the standard default.
TColor PaletteSystemColor(int Index, const QPalette& Palette);

// Makes ColorToRGB resolve system colours from the application's current palette.
void InstallPaletteColorResolver();

// Colour values to and from QColor; a system colour is resolved first.
QColor ToQColor(TColor C);
TColor FromQColor(const QColor& C);

// A short text for a colour: the caption of a system colour or "#RRGGBB".
QString ColorCaption(TColor C);

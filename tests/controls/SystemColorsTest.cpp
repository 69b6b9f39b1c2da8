/*
 * Checks how symbolic system colours become real ones and how the palette widget and the picker
 * button offer them. A system colour stays a negative number until it is resolved against the
 * application's palette, so PaletteScope installs known colours for the tests that look at
 * resolved values. The widget tests draw into an image and compare pixels, and send mouse events
 * straight to widgets that are not shown.
 */
#include "SystemColors.h"
#include "ColorPalette.h"
#include "ColorPickerButton.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace {

// Installs a palette with recognisable colours for one test, and the resolver reading it.
class PaletteScope {
public:
    // Saves the palette before changing it, since it is shared by the whole run.
    PaletteScope() : FSaved(QApplication::palette()) {
        QPalette P = FSaved;
        P.setColor(QPalette::All, QPalette::Button, QColor(11, 12, 13));
        P.setColor(QPalette::All, QPalette::Base, QColor(250, 251, 252));
        P.setColor(QPalette::All, QPalette::Text, QColor(1, 2, 3));
        // Must follow the line for all groups, which would otherwise overwrite the disabled
        // colour. clGrayText is expected to come from this one.
        P.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 121, 122));
        QApplication::setPalette(P);
        InstallPaletteColorResolver();
    }
    ~PaletteScope() {
        QApplication::setPalette(FSaved);
        SetSystemColorResolver(nullptr);
    }

private:
    // The application's palette as it was, put back by the destructor.
    QPalette FSaved;
};

// Indexes run from 0 to 30 with 25 left out, which makes 30 entries; the set also catches two
// names sharing an index. The numbers checked last have FF in the top byte: -16777201 is
// 0xFF00000F, with 15 in the low byte.
TEST(SystemColors, TableNamesEveryIndexButTwentyFive) {
    std::set<int> Indexes;
    for (const TSystemColorInfo& Info : SystemColorTable()) {
        EXPECT_TRUE(IsSystemColor(Info.Color)) << Info.Name;
        EXPECT_TRUE(Indexes.insert(SystemColorIndex(Info.Color)).second) << Info.Name;
        EXPECT_EQ(std::string(Info.Name).substr(0, 2), "cl");
    }
    EXPECT_EQ(Indexes.size(), 30u);
    EXPECT_EQ(Indexes.count(25), 0u);
    EXPECT_EQ(*Indexes.rbegin(), 30);
    // The values the options file keeps for them.
    EXPECT_EQ(clBtnFace, -16777201);
    EXPECT_EQ(clHighlight, -16777203);
    EXPECT_EQ(clWindow, -16777211);
    EXPECT_EQ(clWindowText, -16777208);
}

// Index 25 has no name in the table but must still resolve, through its built-in default.
TEST(SystemColors, ResolvedFromTheApplicationPalette) {
    PaletteScope Scope;
    struct Case {
        TColor Color;
        QColor Expected;
    };
    const Case Cases[] = {
        {clBtnFace, QColor(11, 12, 13)},      {clWindow, QColor(250, 251, 252)},
        {clWindowText, QColor(1, 2, 3)},      {clGrayText, QColor(120, 121, 122)},
        {RGBColor(5, 6, 7), QColor(5, 6, 7)}, {SystemColor(25), ToQColor(DefaultSystemColor(25))},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ToQColor(C.Color), C.Expected) << C.Color;
    EXPECT_EQ(ColorToRGB(clBtnFace), RGBColor(11, 12, 13));
    EXPECT_EQ(FromQColor(QColor(200, 100, 50)), RGBColor(200, 100, 50));
    EXPECT_EQ(ColorCaption(clBtnFace), "Поверхность кнопки");
    EXPECT_EQ(ColorCaption(RGBColor(255, 128, 0)), "#FF8000");
}

// Drawing and hit testing have to agree on the layout, so both are checked at the centre of a
// cell. The spacing is set before sizeHint is asked, as it affects the size.
TEST(ColorPalette, CellsAreFoundWhereTheyAreDrawnInTheirCurrentValue) {
    PaletteScope Scope;
    TColorPalette Palette;
    Palette.SetSpacing(8);
    Palette.resize(Palette.sizeHint());
    const QImage Img = Palette.grab().toImage();
    int System = 0;
    for (int I = 0; I < Palette.CellCount(); ++I) {
        const QPoint Centre = Palette.CellRect(I).center();
        EXPECT_EQ(Palette.CellAt(Centre), I);
        EXPECT_EQ(QColor(Img.pixel(Centre)), ToQColor(Palette.CellColor(I))) << I;
        System += IsSystemColor(Palette.CellColor(I));
    }
    EXPECT_EQ(System, 30);
    Palette.SetShowSystemColors(false);
    for (int I = 0; I < Palette.CellCount(); ++I)
        EXPECT_FALSE(IsSystemColor(Palette.CellColor(I)));
}

// The button's own click has a different meaning (in the settings dialog it opens the colour
// dialog), so a pick must report a changed colour and no click. The right button picks nothing and
// the colour stays black.
TEST(ColorPickerButton, PickingFromThePaletteSetsTheColourWithoutAClick) {
    TColorPickerButton Button;
    Button.resize(53, 21);
    QSignalSpy Clicked(&Button, &QToolButton::clicked);
    QSignalSpy Changed(&Button, &TColorPickerButton::SelectionColorChanged);
    TColorPalette* Palette = Button.Palette();
    Palette->resize(Palette->sizeHint());
    // Looked up by colour, so the test does not depend on the order of the cells.
    int Red = -1;
    for (int I = 0; I < Palette->CellCount(); ++I)
        if (Palette->CellColor(I) == RGBColor(255, 0, 0))
            Red = I;
    ASSERT_GE(Red, 0);
    QTest::mouseClick(Palette, Qt::RightButton, {}, Palette->CellRect(Red).center());
    EXPECT_EQ(Button.SelectionColor(), clBlack);
    QTest::mouseClick(Palette, Qt::LeftButton, {}, Palette->CellRect(Red).center());
    EXPECT_EQ(Button.SelectionColor(), RGBColor(255, 0, 0));
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(Clicked.count(), 0);
    // The swatch shows the colour.
    const QImage Img = Button.grab().toImage();
    EXPECT_EQ(QColor(Img.pixel(Button.SwatchRect().center())), QColor(255, 0, 0));
}

} // namespace

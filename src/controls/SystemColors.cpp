#include "SystemColors.h"

#include <QGuiApplication>

#include <array>

namespace {

using G = QPalette::ColorGroup;
using R = QPalette::ColorRole;

// clang-format off
constexpr std::array<TSystemColorInfo, 30> CSystemColors = {{
    {clScrollBar, "clScrollBar", "Полоса прокрутки", G::Active, R::Midlight},
    {clBackground, "clBackground", "Рабочий стол", G::Active, R::Shadow},
    {clActiveCaption, "clActiveCaption", "Заголовок активного окна", G::Active, R::Highlight},
    {clInactiveCaption, "clInactiveCaption", "Заголовок неактивного окна", G::Inactive, R::Highlight},
    {clMenu, "clMenu", "Меню", G::Active, R::Window},
    {clWindow, "clWindow", "Окно", G::Active, R::Base},
    {clWindowFrame, "clWindowFrame", "Рамка окна", G::Active, R::Dark},
    {clMenuText, "clMenuText", "Текст меню", G::Active, R::WindowText},
    {clWindowText, "clWindowText", "Текст окна", G::Active, R::Text},
    {clCaptionText, "clCaptionText", "Текст заголовка", G::Active, R::HighlightedText},
    {clActiveBorder, "clActiveBorder", "Граница активного окна", G::Active, R::Window},
    {clInactiveBorder, "clInactiveBorder", "Граница неактивного окна", G::Inactive, R::Window},
    {clAppWorkSpace, "clAppWorkSpace", "Рабочая область приложения", G::Active, R::Mid},
    {clHighlight, "clHighlight", "Выделение", G::Active, R::Highlight},
    {clHighlightText, "clHighlightText", "Текст выделения", G::Active, R::HighlightedText},
    {clBtnFace, "clBtnFace", "Поверхность кнопки", G::Active, R::Button},
    {clBtnShadow, "clBtnShadow", "Тень кнопки", G::Active, R::Dark},
    {clGrayText, "clGrayText", "Недоступный текст", G::Disabled, R::Text},
    {clBtnText, "clBtnText", "Текст кнопки", G::Active, R::ButtonText},
    {clInactiveCaptionText, "clInactiveCaptionText", "Текст заголовка неактивного окна", G::Inactive, R::HighlightedText},
    {clBtnHighlight, "clBtnHighlight", "Блик кнопки", G::Active, R::Light},
    {cl3DDkShadow, "cl3DDkShadow", "Тёмная тень объёмных элементов", G::Active, R::Shadow},
    {cl3DLight, "cl3DLight", "Светлая грань объёмных элементов", G::Active, R::Midlight},
    {clInfoText, "clInfoText", "Текст подсказки", G::Active, R::ToolTipText},
    {clInfoBk, "clInfoBk", "Фон подсказки", G::Active, R::ToolTipBase},
    {clHotLight, "clHotLight", "Гиперссылка", G::Active, R::Link},
    {clGradientActiveCaption, "clGradientActiveCaption", "Градиент заголовка активного окна", G::Active, R::Highlight},
    {clGradientInactiveCaption, "clGradientInactiveCaption", "Градиент заголовка неактивного окна", G::Inactive, R::Highlight},
    {clMenuHighlight, "clMenuHighlight", "Выделение в меню", G::Active, R::Highlight},
    {clMenuBar, "clMenuBar", "Полоса меню", G::Active, R::Window},
}};
// clang-format on

TColor RGBOf(const QColor& C) {
    return RGBColor(C.red(), C.green(), C.blue());
}

} // namespace

std::span<const TSystemColorInfo> SystemColorTable() {
    return CSystemColors;
}

const TSystemColorInfo* FindSystemColor(TColor C) {
    if (!IsSystemColor(C))
        return nullptr;
    for (const TSystemColorInfo& Info : CSystemColors)
        if (Info.Color == C)
            return &Info;
    return nullptr;
}

TColor PaletteSystemColor(int Index, const QPalette& Palette) {
    const TSystemColorInfo* Info = FindSystemColor(SystemColor(Index));
    if (Info == nullptr || Index != SystemColorIndex(Info->Color))
        return DefaultSystemColor(Index);
    return RGBOf(Palette.color(Info->Group, Info->Role));
}

void InstallPaletteColorResolver() {
    SetSystemColorResolver(
        [](int Index) { return PaletteSystemColor(Index, QGuiApplication::palette()); });
}

QColor ToQColor(TColor C) {
    const TColor Rgb = ColorToRGB(C);
    return QColor(RedOf(Rgb), GreenOf(Rgb), BlueOf(Rgb));
}

TColor FromQColor(const QColor& C) {
    return RGBOf(C.toRgb());
}

QString ColorCaption(TColor C) {
    if (const TSystemColorInfo* Info = FindSystemColor(C))
        return QString::fromUtf8(Info->Caption);
    return ToQColor(C).name(QColor::HexRgb).toUpper();
}

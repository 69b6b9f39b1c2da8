/*
 * Ties system colour values to the Qt palette through one constant table that gives each named
 * colour a palette group, a role and a translatable caption. Once the resolver is installed,
 * converting a system colour to QColor goes through ColorToRGB to the palette lookup, which
 * searches the table and reads the application palette. Captions use the same search and fall back
 * to a hex text. Nothing is cached here, so each palette lookup reads the palette it is given.
 */
#include "SystemColors.h"

#include <QGuiApplication>

#include <array>

namespace {

using G = QPalette::ColorGroup;
using R = QPalette::ColorRole;

// clang-format off
constexpr std::array<TSystemColorInfo, 30> CSystemColors = {{
    {clScrollBar, "clScrollBar", QT_TRANSLATE_NOOP("SystemColors", "Полоса прокрутки"), G::Active, R::Midlight},
    {clBackground, "clBackground", QT_TRANSLATE_NOOP("SystemColors", "Рабочий стол"), G::Active, R::Shadow},
    {clActiveCaption, "clActiveCaption", QT_TRANSLATE_NOOP("SystemColors", "Заголовок активного окна"), G::Active, R::Highlight},
    {clInactiveCaption, "clInactiveCaption", QT_TRANSLATE_NOOP("SystemColors", "Заголовок неактивного окна"), G::Inactive, R::Highlight},
    {clMenu, "clMenu", QT_TRANSLATE_NOOP("SystemColors", "Меню"), G::Active, R::Window},
    {clWindow, "clWindow", QT_TRANSLATE_NOOP("SystemColors", "Окно"), G::Active, R::Base},
    {clWindowFrame, "clWindowFrame", QT_TRANSLATE_NOOP("SystemColors", "Рамка окна"), G::Active, R::Dark},
    {clMenuText, "clMenuText", QT_TRANSLATE_NOOP("SystemColors", "Текст меню"), G::Active, R::WindowText},
    {clWindowText, "clWindowText", QT_TRANSLATE_NOOP("SystemColors", "Текст окна"), G::Active, R::Text},
    {clCaptionText, "clCaptionText", QT_TRANSLATE_NOOP("SystemColors", "Текст заголовка"), G::Active, R::HighlightedText},
    {clActiveBorder, "clActiveBorder", QT_TRANSLATE_NOOP("SystemColors", "Граница активного окна"), G::Active, R::Window},
    {clInactiveBorder, "clInactiveBorder", QT_TRANSLATE_NOOP("SystemColors", "Граница неактивного окна"), G::Inactive, R::Window},
    {clAppWorkSpace, "clAppWorkSpace", QT_TRANSLATE_NOOP("SystemColors", "Рабочая область приложения"), G::Active, R::Mid},
    {clHighlight, "clHighlight", QT_TRANSLATE_NOOP("SystemColors", "Выделение"), G::Active, R::Highlight},
    {clHighlightText, "clHighlightText", QT_TRANSLATE_NOOP("SystemColors", "Текст выделения"), G::Active, R::HighlightedText},
    {clBtnFace, "clBtnFace", QT_TRANSLATE_NOOP("SystemColors", "Поверхность кнопки"), G::Active, R::Button},
    {clBtnShadow, "clBtnShadow", QT_TRANSLATE_NOOP("SystemColors", "Тень кнопки"), G::Active, R::Dark},
    {clGrayText, "clGrayText", QT_TRANSLATE_NOOP("SystemColors", "Недоступный текст"), G::Disabled, R::Text},
    {clBtnText, "clBtnText", QT_TRANSLATE_NOOP("SystemColors", "Текст кнопки"), G::Active, R::ButtonText},
    {clInactiveCaptionText, "clInactiveCaptionText", QT_TRANSLATE_NOOP("SystemColors", "Текст заголовка неактивного окна"), G::Inactive, R::HighlightedText},
    {clBtnHighlight, "clBtnHighlight", QT_TRANSLATE_NOOP("SystemColors", "Блик кнопки"), G::Active, R::Light},
    {cl3DDkShadow, "cl3DDkShadow", QT_TRANSLATE_NOOP("SystemColors", "Тёмная тень объёмных элементов"), G::Active, R::Shadow},
    {cl3DLight, "cl3DLight", QT_TRANSLATE_NOOP("SystemColors", "Светлая грань объёмных элементов"), G::Active, R::Midlight},
    {clInfoText, "clInfoText", QT_TRANSLATE_NOOP("SystemColors", "Текст подсказки"), G::Active, R::ToolTipText},
    {clInfoBk, "clInfoBk", QT_TRANSLATE_NOOP("SystemColors", "Фон подсказки"), G::Active, R::ToolTipBase},
    {clHotLight, "clHotLight", QT_TRANSLATE_NOOP("SystemColors", "Гиперссылка"), G::Active, R::Link},
    {clGradientActiveCaption, "clGradientActiveCaption", QT_TRANSLATE_NOOP("SystemColors", "Градиент заголовка активного окна"), G::Active, R::Highlight},
    {clGradientInactiveCaption, "clGradientInactiveCaption", QT_TRANSLATE_NOOP("SystemColors", "Градиент заголовка неактивного окна"), G::Inactive, R::Highlight},
    {clMenuHighlight, "clMenuHighlight", QT_TRANSLATE_NOOP("SystemColors", "Выделение в меню"), G::Active, R::Highlight},
    {clMenuBar, "clMenuBar", QT_TRANSLATE_NOOP("SystemColors", "Полоса меню"), G::Active, R::Window},
}};
// clang-format on

TColor RGBOf(const QColor& C) {
    // Alpha is dropped: a half-transparent colour gives the same value as the opaque one.
    return RGBColor(C.red(), C.green(), C.blue());
}

} // namespace

std::span<const TSystemColorInfo> SystemColorTable() {
    // The span views a constant with static storage, so callers may keep it without copying.
    return CSystemColors;
}

const TSystemColorInfo* FindSystemColor(TColor C) {
    if (!IsSystemColor(C))
        return nullptr;
    // The index can't serve as the array position: 25 has no entry, so clHotLight, index 26,
    // stands at position 25. The whole value is compared, not just its low byte.
    for (const TSystemColorInfo& Info : CSystemColors)
        if (Info.Color == C)
            return &Info;
    return nullptr;
}

TColor PaletteSystemColor(int Index, const QPalette& Palette) {
    const TSystemColorInfo* Info = FindSystemColor(SystemColor(Index));
    // SystemColor keeps only the low eight bits, so index 271 would find clBtnFace (271 - 256 =
    // 15). Comparing with the unmasked index sends such values to the default, as the null test
    // does for 25.
    if (Info == nullptr || Index != SystemColorIndex(Info->Color))
        return DefaultSystemColor(Index);
    return RGBOf(Palette.color(Info->Group, Info->Role));
}

void InstallPaletteColorResolver() {
    // The palette is fetched inside the lambda on every call, so a later palette change takes
    // effect without installing again.
    SetSystemColorResolver(
        [](int Index) { return PaletteSystemColor(Index, QGuiApplication::palette()); });
}

QColor ToQColor(TColor C) {
    // Resolving must come before the channels are split, because the low byte of a system colour
    // is an index, not an intensity.
    const TColor Rgb = ColorToRGB(C);
    return QColor(RedOf(Rgb), GreenOf(Rgb), BlueOf(Rgb));
}

TColor FromQColor(const QColor& C) {
    // Colours held in another model, such as HSV, are converted first. The link to a system colour
    // is not restored: clBtnFace passed through ToQColor comes back as its RGB value.
    return RGBOf(C.toRgb());
}

QString ColorCaption(TColor C) {
    // The context string must match the one in the table's QT_TRANSLATE_NOOP marks, which only tag
    // the captions for extraction; the translation happens here, at each call.
    if (const TSystemColorInfo* Info = FindSystemColor(C))
        return QCoreApplication::translate("SystemColors", Info->Caption);
    // A system value without an entry also lands here and shows its resolved colour. Channels 255,
    // 128, 0 give "#ff8000", then "#FF8000".
    return ToQColor(C).name(QColor::HexRgb).toUpper();
}

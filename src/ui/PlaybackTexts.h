/*
 * Keeps the captions as untranslated source strings and looks each one up only when it is asked
 * for. QT_TRANSLATE_NOOP yields the literal itself and marks it for Qt's translation tools, so the
 * constants can be constexpr and exist before any translator is installed. PlaybackText then
 * searches by context and source text together. The context in each marker therefore has to stay
 * the same as the one in PlaybackText, or the lookup finds nothing and the Russian source is
 * shown.
 */
#pragma once
// The captions of playback, the colour modes and the ruler: Russian sources (UTF-8), shown in
// the user's language through PlaybackText.
#include <QCoreApplication>
#include <QString>

namespace PlaybackTexts {

// The ampersand marks the shortcut letter for Qt's menus and is part of the lookup key, so moving
// it separates the caption from its existing translations.
inline constexpr const char* Menu = QT_TRANSLATE_NOOP("Playback", "Во&спроизведение");
inline constexpr const char* PlayPause = QT_TRANSLATE_NOOP("Playback", "&Пуск/пауза");
inline constexpr const char* Play = QT_TRANSLATE_NOOP("Playback", "Пуск");
inline constexpr const char* Pause = QT_TRANSLATE_NOOP("Playback", "Пауза");
inline constexpr const char* ToStart = QT_TRANSLATE_NOOP("Playback", "В &начало");
inline constexpr const char* ToEnd = QT_TRANSLATE_NOOP("Playback", "В &конец");
inline constexpr const char* LineForward = QT_TRANSLATE_NOOP("Playback", "Строка &вперёд");
inline constexpr const char* LineBack = QT_TRANSLATE_NOOP("Playback", "Строка на&зад");
inline constexpr const char* MoveForward = QT_TRANSLATE_NOOP("Playback", "Пере&мещение вперёд");
inline constexpr const char* MoveBack = QT_TRANSLATE_NOOP("Playback", "Перемещение наза&д");
inline constexpr const char* Faster = QT_TRANSLATE_NOOP("Playback", "&Быстрее");
inline constexpr const char* Slower = QT_TRANSLATE_NOOP("Playback", "М&едленнее");
inline constexpr const char* SpeedMenu = QT_TRANSLATE_NOOP("Playback", "С&корость");
inline constexpr const char* AsFastAsDrawn = QT_TRANSLATE_NOOP("Playback", "&Как можно быстрее");
inline constexpr const char* Follow = QT_TRANSLATE_NOOP("Playback", "С&ледить за инструментом");
inline constexpr const char* Leave = QT_TRANSLATE_NOOP("Playback", "&Остановить воспроизведение");
// The leading space belongs to the caption, and a translation has to bring its own.
inline constexpr const char* Untimed = QT_TRANSLATE_NOOP("Playback", " (без подачи)");
// The caller fills %1 through QString::arg after translation; the last percent sign has no digit
// after it and stays as text, so 40 gives "40 %".
inline constexpr const char* Preparing =
    QT_TRANSLATE_NOOP("Playback", "Подготовка воспроизведения: %1 %");

inline constexpr const char* ColorMenu = QT_TRANSLATE_NOOP("Playback", "&Цвет по");
// A caption is reached by its position, so reordering changes what an index shows: 0 is the kind
// of move, 3 the Z depth, 5 the program order.
inline constexpr const char* ColorModes[] = {QT_TRANSLATE_NOOP("Playback", "&виду перемещения"),
                                             QT_TRANSLATE_NOOP("Playback", "&подаче"),
                                             QT_TRANSLATE_NOOP("Playback", "&оборотам шпинделя"),
                                             QT_TRANSLATE_NOOP("Playback", "&глубине Z"),
                                             QT_TRANSLATE_NOOP("Playback", "&инструменту"),
                                             QT_TRANSLATE_NOOP("Playback", "по&рядку программы")};
inline constexpr const char* Ruler = QT_TRANSLATE_NOOP("Playback", "&Линейка");
inline constexpr const char* RulerStart =
    QT_TRANSLATE_NOOP("Playback", "Линейка: укажите первую точку");
inline constexpr const char* RulerSecond =
    QT_TRANSLATE_NOOP("Playback", "Линейка: укажите вторую точку");

} // namespace PlaybackTexts

// A caption of PlaybackTexts in the user's language.
inline QString PlaybackText(const char* ASource) {
    return QCoreApplication::translate("Playback", ASource);
}

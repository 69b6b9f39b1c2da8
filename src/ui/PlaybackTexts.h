#pragma once
// The captions of playback, the colour modes and the ruler (UTF-8).
namespace PlaybackTexts {

inline constexpr const char* Menu = "Во&спроизведение";
inline constexpr const char* PlayPause = "&Пуск/пауза";
inline constexpr const char* Play = "Пуск";
inline constexpr const char* Pause = "Пауза";
inline constexpr const char* ToStart = "В &начало";
inline constexpr const char* ToEnd = "В &конец";
inline constexpr const char* LineForward = "Строка &вперёд";
inline constexpr const char* LineBack = "Строка на&зад";
inline constexpr const char* MoveForward = "Пере&мещение вперёд";
inline constexpr const char* MoveBack = "Перемещение наза&д";
inline constexpr const char* Faster = "&Быстрее";
inline constexpr const char* Slower = "М&едленнее";
inline constexpr const char* SpeedMenu = "С&корость";
inline constexpr const char* AsFastAsDrawn = "&Как можно быстрее";
inline constexpr const char* Follow = "С&ледить за инструментом";
inline constexpr const char* Leave = "&Остановить воспроизведение";
inline constexpr const char* Untimed = " (без подачи)";

inline constexpr const char* ColorMenu = "&Цвет по";
inline constexpr const char* ColorModes[] = {"&виду перемещения",  "&подаче",
                                             "&оборотам шпинделя", "&глубине Z",
                                             "&инструменту",       "по&рядку программы"};
inline constexpr const char* Ruler = "&Линейка";
inline constexpr const char* RulerStart = "Линейка: укажите первую точку";
inline constexpr const char* RulerSecond = "Линейка: укажите вторую точку";

} // namespace PlaybackTexts

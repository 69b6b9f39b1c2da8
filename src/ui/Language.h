#pragma once
// The language of the interface: the program's texts are written in Russian; another language
// comes from its translation (translations/voxtrel_<language>.ts, compiled into the program),
// Qt's own texts from Qt's translation for it (qtbase_<language>.qm).
#include <string>

// The languages the program speaks, the first its own.
inline constexpr const char* Languages[] = {"ru", "en"};

// Loads the translations of Language ("ru": the program's own texts; an unknown one reads as
// "ru"), hands the core a translator of its texts, and installs both into the running
// application when there is one. Needs no application: the core's texts are translated
// without one. Called again, it replaces what the earlier call installed.
void UseLanguage(const std::string& Language);

// Installs the translations loaded by UseLanguage into the application created after it.
void InstallLanguageIntoApplication();

// The language UseLanguage took ("ru" before any call).
std::string CurrentLanguage();

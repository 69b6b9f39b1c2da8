#include "Language.h"

#include "TextTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include <algorithm>
#include <iterator>
#include <memory>

// The compiled translations live in this static library (outside any namespace: the macro
// names a function of the global one).
static void InitTranslationResources() {
    Q_INIT_RESOURCE(translations);
}

namespace {

struct TLoadedLanguage {
    std::string Name = "ru";
    std::unique_ptr<QTranslator> Own; // the program's texts; none for Russian
    std::unique_ptr<QTranslator> Qt;  // Qt's own texts
};

TLoadedLanguage& Loaded() {
    static TLoadedLanguage L;
    return L;
}

std::unique_ptr<QTranslator> LoadTranslator(const QString& Name, const QString& Folder) {
    auto T = std::make_unique<QTranslator>();
    if (!T->load(Name, Folder))
        return nullptr;
    return T;
}

void RemoveFromApplication(const TLoadedLanguage& L) {
    if (!QCoreApplication::instance())
        return;
    for (QTranslator* T : {L.Own.get(), L.Qt.get()})
        if (T)
            QCoreApplication::removeTranslator(T);
}

} // namespace

void UseLanguage(const std::string& Language) {
    InitTranslationResources();
    TLoadedLanguage& L = Loaded();
    RemoveFromApplication(L);
    const bool Known = std::find_if(std::begin(Languages), std::end(Languages), [&](const char* N) {
                           return Language == N;
                       }) != std::end(Languages);
    L.Name = Known ? Language : std::string(Languages[0]);
    const QString Name = QString::fromStdString(L.Name);
    L.Own = L.Name == Languages[0]
                ? nullptr
                : LoadTranslator(QStringLiteral("voxtrel_") + Name, QStringLiteral(":/i18n"));
    L.Qt.reset(); // read with the application: a command without one needs none of Qt's texts
    SetTextTranslator([](const char* Context, const char* Source) -> std::string {
        const QTranslator* T = Loaded().Own.get();
        return T ? T->translate(Context, Source).toStdString() : std::string();
    });
    InstallLanguageIntoApplication();
}

void InstallLanguageIntoApplication() {
    if (!QCoreApplication::instance())
        return;
    TLoadedLanguage& L = Loaded();
    RemoveFromApplication(L); // installing twice would ask each one twice
    // A missing translation of Qt leaves its standard dialogs in English.
    if (!L.Qt)
        L.Qt = LoadTranslator(QStringLiteral("qtbase_") + QString::fromStdString(L.Name),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    for (QTranslator* T : {L.Qt.get(), L.Own.get()})
        if (T)
            QCoreApplication::installTranslator(T);
}

std::string CurrentLanguage() {
    return Loaded().Name;
}

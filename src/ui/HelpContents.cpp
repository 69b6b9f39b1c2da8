/*
 * Finds the manual for the interface's language and hands it to the desktop. The name follows
 * CurrentLanguage, so UseLanguage has to run first or the Russian manual is chosen. Paths are
 * worked out afresh on each call, and a missing file raises an error only in OpenHelpDocument.
 */
#include "HelpContents.h"

#include "Language.h"
#include "OptionsLocation.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

QString HelpDocumentName() {
    const std::string Language = CurrentLanguage();
    return Language == Languages[0]
               ? QStringLiteral("help.pdf")
               : QStringLiteral("help_%1.pdf").arg(QString::fromStdString(Language));
}

QString HelpFileName(const QString& ExecutableFolder) {
    const QString Name = HelpDocumentName();
    const QString Portable = QDir(ExecutableFolder).filePath(Name);
    const QString Installed =
        QDir(QString::fromStdString(InstalledDataFolder(ExecutableFolder.toStdString())))
            .filePath(Name);
    // isFile is false for a folder, so a directory with the manual's name does not count.
    return !QFileInfo(Portable).isFile() && QFileInfo(Installed).isFile()
               ? QDir::cleanPath(Installed)
               : Portable;
}

QString HelpFileName() {
    return HelpFileName(QCoreApplication::applicationDirPath());
}

void OpenHelpDocument(const QString& FileName) {
    const QString Shown = QDir::toNativeSeparators(FileName);
    if (!QFileInfo(FileName).isFile())
        throw std::runtime_error(
            QCoreApplication::translate("HelpContents", "Файл справки \"%1\" не найден.")
                .arg(Shown)
                .toStdString());
    // A relative name would give a relative URL, so it is first made absolute against the current
    // directory.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath())))
        throw std::runtime_error(
            QCoreApplication::translate(
                "HelpContents", "Не удалось открыть файл справки \"%1\": не найдена программа для "
                                "просмотра PDF.")
                .arg(Shown)
                .toStdString());
}

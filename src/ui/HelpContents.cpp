#include "HelpContents.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

QString HelpFileName() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help.pdf"));
}

void OpenHelpDocument(const QString& FileName) {
    const QString Shown = QDir::toNativeSeparators(FileName);
    if (!QFileInfo(FileName).isFile())
        throw std::runtime_error(
            QStringLiteral("Файл справки \"%1\" не найден.").arg(Shown).toStdString());
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath())))
        throw std::runtime_error(
            QStringLiteral("Не удалось открыть файл справки \"%1\": не найдена программа для "
                           "просмотра PDF.")
                .arg(Shown)
                .toStdString());
}

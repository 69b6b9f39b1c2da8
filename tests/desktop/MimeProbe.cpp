// Prints the type that Qt's MIME database gives each file named on the command line, one
// "NAME TYPE" line each: what Voxtrel's own dialogs and Qt's file managers see.
#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    const QMimeDatabase Database;
    for (int I = 1; I < argc; ++I)
        std::printf("%s %s\n", argv[I],
                    qPrintable(Database.mimeTypeForFile(QString::fromLocal8Bit(argv[I])).name()));
    return 0;
}

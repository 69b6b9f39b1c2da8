/*
 * Turns a caught exception into a text and reports it. RunGuarded and the application's notify
 * catch whatever escapes, take the text from CurrentExceptionText and pass it to ShowError, which
 * picks the sink or the message box.
 */
#include "ErrorDisplay.h"

#include "Errors.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

namespace {
TErrorSink ErrorSink = nullptr;
}

void SetErrorSink(TErrorSink Sink) {
    ErrorSink = Sink;
}

void ShowError(const QString& Text, QWidget* Parent) {
    if (ErrorSink) {
        ErrorSink(Text);
        return;
    }
    if (!Parent)
        Parent = QApplication::activeWindow();
    QMessageBox::critical(Parent, QApplication::applicationDisplayName(), Text);
}

QString CurrentExceptionText() {
    try {
        // Rethrown just to sort it by type, so call this from inside a catch block: with no
        // exception being handled, throw ends the program.
        throw;
    } catch (const std::bad_alloc&) {
        return QString::fromUtf8(EOutOfMemory().what());
    } catch (const EProgramError& E) {
        // The line is numbered as the program list numbers its rows, from 0.
        const QString Text = QString::fromUtf8(E.what());
        if (E.Line() < 0)
            return Text;
        return Text + QCoreApplication::translate("ErrorDisplay", " (строка %1)").arg(E.Line());
    } catch (const std::exception& E) {
        return QString::fromUtf8(E.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

bool RunGuarded(const std::function<void()>& Command, QWidget* Parent) {
    try {
        Command();
        return true;
    } catch (...) {
        ShowError(CurrentExceptionText(), Parent);
        return false;
    }
}

TVoxtrelApplication::TVoxtrelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVoxtrelApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        ShowError(CurrentExceptionText());
        return false;
    }
}

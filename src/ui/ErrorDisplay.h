#pragma once
// The one place where a failed command is reported to the user: a message box showing the
// error's text. Commands run through RunGuarded, so no exception reaches the event loop.
#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class QWidget;

// Shows Text in a message box over Parent (the active window when null).
void ShowError(const QString& Text, QWidget* Parent = nullptr);

// The text of the exception being handled (UTF-8 what() of a std::exception).
QString CurrentExceptionText();

// Runs Command; a failure is shown by ShowError and does not propagate.
// Returns false when the command failed.
bool RunGuarded(const std::function<void()>& Command, QWidget* Parent = nullptr);

// Where errors go instead of the message box; null (the default) shows the box. Meant for
// tests, which record the texts instead of waiting on a modal box.
using TErrorSink = void (*)(const QString& Text);
void SetErrorSink(TErrorSink Sink);

// The application object: an exception that escapes an event handler is shown by the error
// display instead of ending the program.
class TVoxtrelApplication : public QApplication {
public:
    TVoxtrelApplication(int& argc, char** argv);
    bool notify(QObject* Receiver, QEvent* Event) override;
};

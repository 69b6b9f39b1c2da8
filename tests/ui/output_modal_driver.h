#pragma once
// Drives modal dialogs in tests: every modal widget that shows up is handed to a function,
// found by polling the event loop (no fixed waits).
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>

class TModalDriver : public QObject {
public:
    // Act gets each new modal widget in turn; returning false stops the driver.
    explicit TModalDriver(std::function<bool(QWidget*)> AAct) : Act(std::move(AAct)) {
        connect(&Timer, &QTimer::timeout, this, [this] {
            QWidget* Modal = QApplication::activeModalWidget();
            if (!Modal || Modal == Last)
                return;
            Last = Modal;
            ++Seen;
            if (!Act(Modal))
                Timer.stop();
        });
        Timer.start(5);
    }
    // How many modal widgets were handed over.
    int Count() const { return Seen; }

private:
    std::function<bool(QWidget*)> Act;
    QWidget* Last = nullptr;
    int Seen = 0;
    QTimer Timer;
};

// Closes a dialog later from the event loop, as a click would.
inline void AcceptLater(QDialog* D) {
    QTimer::singleShot(0, D, [D] { D->accept(); });
}
inline void RejectLater(QDialog* D) {
    QTimer::singleShot(0, D, [D] { D->reject(); });
}

#pragma once
// The About box: a small modal window that paints a coloured title band with the program's
// icon and title, the version embedded in the executable, the owner and rights notice, two
// clickable contact links and the computer's total physical memory.
#include <QDialog>
#include <QLocale>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;

// The product's own settings shown by the About box.
namespace AboutProduct {
inline constexpr char Owner[] = "Voxtrel developers";
inline constexpr char Rights[] = QT_TRANSLATE_NOOP("TfrmAbout", "Все права защищены.");
inline constexpr char Email[] = "voxtrel@example.org";
inline constexpr char WebSite[] = "https://example.org";
} // namespace AboutProduct

// "Всего физической памяти: <n> МБ" with n = Bytes / 1048576 (remainder dropped), grouped by
// the locale's thousands separator.
QString MemoryLineText(std::uint64_t Bytes, const QLocale& Locale = QLocale());

// "Версия <version>, 2013-2020" for the executable ExeFileName; "1.1" stands for the version
// when the file carries none.
QString VersionLineText(const QString& ExeFileName);

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // Reads the version and the memory size; a failing memory query raises std::system_error.
    explicit TfrmAbout(QWidget* Parent = nullptr);

    QLabel* MailLabel() const { return lblMail; }
    QLabel* InternetLabel() const { return lblInternet; }
    QPushButton* OkButton() const { return btnOk; }

    // Esc and the close box end the window with the OK result, as the OK button does.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FormCreate();
    void FormPaint();
    void lblMailClick();
    void lblInternetClick();
    void SetUnderlined(QLabel* Label, bool Underlined);

    QLabel* lblMail = nullptr;
    QLabel* lblInternet = nullptr;
    QPushButton* btnOk = nullptr;
    QString FVersionLine;
    QString FMemoryLine;
};

// Shows the About box modally over Parent and frees it when it closes, also when showing
// fails.
void ShowAboutBox(QWidget* Parent = nullptr);

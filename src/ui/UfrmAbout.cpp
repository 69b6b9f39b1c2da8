/*
 * Paints the fixed texts straight onto the dialog and uses child widgets for the two links and the
 * OK button. The constructor creates the children and then calls FormCreate, which composes the
 * version and memory lines once; each paint only draws the stored strings. The captions beside the
 * links take their height from the labels, so both stay on one row. Mouse events of the links
 * arrive in eventFilter, which underlines them and starts the mail program or the browser.
 */
#include "UfrmAbout.h"

#include "moxPaint.h"
#include "moxUtils.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>

#include <memory>

namespace {

constexpr int ClientWidth = 372;
constexpr int ClientHeight = 206;
constexpr int BandHeight = 56;
constexpr int TextLeft = 56;
constexpr int CaptionLeft = 184;
// TColor holds red in its lowest byte: 0x00E8FF splits into blue 0x00, green 0xE8 = 232 and red
// 0xFF = 255.
constexpr TColor BandFrom = 0x00E8FF; // (255, 232, 0)
constexpr TColor BandTo = 0x4080FF;   // (255, 128, 64)

QLabel* NewLinkLabel(QWidget* Parent, const char* Name, const QString& Text, const QRect& Place) {
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setGeometry(Place);
    // Coming after setGeometry, this keeps only the position of Place: the label takes the size of
    // its text, and so does the area that can be clicked.
    Label->adjustSize();
    Label->setCursor(Qt::PointingHandCursor);
    Label->setToolTip(Text);
    return Label;
}

} // namespace

QString MemoryLineText(std::uint64_t Bytes, const QLocale& Locale) {
    QLocale Grouping = Locale;
    // Grouping is switched on even where the locale's options leave it out: 17179869184 bytes give
    // 16384, written 16,384 in US English.
    Grouping.setNumberOptions(Locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return QCoreApplication::translate("TfrmAbout", "Всего физической памяти: %1 МБ")
        .arg(Grouping.toString(static_cast<qulonglong>(Bytes / 1048576)));
}

QString VersionLineText(const QString& ExeFileName) {
    return QCoreApplication::translate("TfrmAbout", "Версия %1, 2013-2020")
        .arg(QString::fromStdString(FileVersionText(ExeFileName.toStdString(), "1.1")));
}

TfrmAbout::TfrmAbout(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(ClientWidth, ClientHeight);
    // "MS Sans Serif" where it exists, else a face of the same narrow build.
    QFont Font;
    Font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(11);
    setFont(Font);
    QPalette Colors = palette();
    Colors.setColor(QPalette::Window, Colors.color(QPalette::Button));
    setPalette(Colors);
    setAutoFillBackground(true);

    lblMail = NewLinkLabel(this, "lblMail", QString::fromUtf8(AboutProduct::Email),
                           QRect(232, 76, 111, 13));
    lblInternet = NewLinkLabel(this, "lblInternet", QString::fromUtf8(AboutProduct::WebSite),
                               QRect(232, 96, 120, 13));
    // QLabel has no clicked signal, so eventFilter makes the clicks out of the labels' mouse
    // events.
    lblMail->installEventFilter(this);
    lblInternet->installEventFilter(this);

    btnOk = new QPushButton(QCoreApplication::translate("TfrmAbout", "ОК"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(288, 172, 75, 25);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    // Comes after the labels are made, because it sets their colours.
    FormCreate();
}

void TfrmAbout::FormCreate() {
    setWindowTitle(QCoreApplication::translate("TfrmAbout", "О программе %1")
                       .arg(QGuiApplication::applicationDisplayName()));
    const QColor Link = palette().color(QPalette::Link);
    for (QLabel* Label : {lblMail, lblInternet}) {
        QPalette Colors = Label->palette();
        Colors.setColor(QPalette::WindowText, Link);
        Label->setPalette(Colors);
    }
    FVersionLine = VersionLineText(QCoreApplication::applicationFilePath());
    FMemoryLine = MemoryLineText(TotalPhysicalMemory());
}

void TfrmAbout::reject() {
    accept();
}

// Centres the box on the part of its screen that panels and task bars leave free. With 1920 x 1040
// free from (0, 0) the centres are (959, 519) and (185, 102), so the box goes to (774, 417).
void TfrmAbout::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (const QScreen* Screen = screen())
        move(Screen->availableGeometry().center() - rect().center());
}

void TfrmAbout::paintEvent(QPaintEvent*) {
    FormPaint();
}

void TfrmAbout::FormPaint() {
    QPainter Canvas(this);
    Canvas.setFont(font());
    const int W = width();
    // X and Y are the top left corner of the text, not its baseline; text that reaches past the
    // window's right edge is cut off.
    const auto TextAt = [&](int X, int Y, const QString& Text) {
        Canvas.drawText(QRect(X, Y, W - X, height() - Y), Qt::AlignLeft | Qt::AlignTop, Text);
    };
    // A dark line with a light one below it looks like a groove. The light pen stays set
    // afterwards.
    const auto EtchedLine = [&](int Y) {
        Canvas.setPen(palette().color(QPalette::Dark));
        Canvas.drawLine(0, Y, W, Y);
        Canvas.setPen(palette().color(QPalette::Light));
        Canvas.drawLine(0, Y + 1, W, Y + 1);
    };

    FillGradient(Canvas, QRect(0, 0, W, BandHeight), BandFrom, BandTo, true);
    EtchedLine(BandHeight);
    QIcon Icon = QApplication::windowIcon();
    if (Icon.isNull())
        Icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    Icon.paint(&Canvas, QRect(12, 12, 32, 32));

    // EtchedLine has left its light pen behind, so the text colour must be set before the first
    // text.
    Canvas.setPen(palette().color(QPalette::WindowText));
    QFont Bold = font();
    Bold.setBold(true);
    Canvas.setFont(Bold);
    TextAt(TextLeft, 12, QGuiApplication::applicationDisplayName());
    Canvas.setFont(font());
    TextAt(TextLeft, 28, FVersionLine);

    TextAt(TextLeft, lblMail->y(), QStringLiteral("© ") + QString::fromUtf8(AboutProduct::Owner));
    TextAt(CaptionLeft, lblMail->y(), QStringLiteral("Email:"));
    TextAt(TextLeft, lblInternet->y(),
           QCoreApplication::translate("TfrmAbout", AboutProduct::Rights));
    TextAt(CaptionLeft, lblInternet->y(), QStringLiteral("Internet:"));
    TextAt(TextLeft, 132, FMemoryLine);
    EtchedLine(160);
}

bool TfrmAbout::eventFilter(QObject* Watched, QEvent* Event) {
    auto* Label = qobject_cast<QLabel*>(Watched);
    // A watched object that is no label casts to null and matches neither link.
    if (Label != lblMail && Label != lblInternet)
        return QDialog::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::Enter:
        SetUnderlined(Label, true);
        break;
    case QEvent::Leave:
        SetUnderlined(Label, false);
        break;
    case QEvent::MouseButtonRelease: {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        // Qt sends the release to the label that was pressed even when the pointer has left it, so
        // the position is checked: dragging off the link before letting go cancels the click.
        if (Mouse->button() == Qt::LeftButton &&
            Label->rect().contains(Mouse->position().toPoint()))
            Label == lblMail ? lblMailClick() : lblInternetClick();
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TfrmAbout::SetUnderlined(QLabel* Label, bool Underlined) {
    QFont F = Label->font();
    F.setUnderline(Underlined);
    Label->setFont(F);
}

// The mail program starts a new message; a missing one is not reported.
void TfrmAbout::lblMailClick() {
    // The label's text is the address itself: what is displayed is also what is opened.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + lblMail->text()));
}

// The browser shows the site; a missing one is not reported.
void TfrmAbout::lblInternetClick() {
    QDesktopServices::openUrl(QUrl(lblInternet->text()));
}

void ShowAboutBox(QWidget* Parent) {
    // Deleting the box takes it off Parent's list of children, so Parent does not delete it a
    // second time.
    const auto Box = std::make_unique<TfrmAbout>(Parent);
    Box->exec();
}

/*
 * Builds the modal settings dialog in code with fixed pixel positions, fills it from an options
 * object and writes the edits back to that same object. EditSettings drives it: it constructs the
 * dialog, points FNewSettings at the caller's options, loads the controls, runs the dialog and
 * stores the controls only after an accepted close. The constructor creates one tab page after
 * another through small factory helpers, and no option values are read until loading, so
 * FNewSettings must be set before LoadControls runs. The two line patterns take another path: a
 * click on a square changes the options at once, and a cancelled dialog has to put the old
 * patterns back.
 */
#include "UfrmSettings.h"

#include "ColorPickerButton.h"
#include "Shape.h"
#include "SystemColors.h"
#include "moxNumericEdit.h"
#include "moxUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <initializer_list>

// The numeric fields keep the values they typed inside Min..Max: leaving a field corrects a
// value outside to the bound, and OK stores values clamped the same way, so that an arc
// segment size of 0 or below (which would never finish an arc) or a selection width below
// 1 (an invisible line) cannot come from this dialog. A field the user has not edited
// stores exactly the value it was loaded with, whatever its display picture rounds; OK is
// refused while a field holds no number.

namespace {

// Pattern squares, bit 15 leftmost: their x positions inside the pattern group.
constexpr int CSquareX[16] = {8,   30,  52,  74,  98,  120, 142, 164,
                              188, 210, 232, 254, 278, 300, 322, 344};
constexpr int CSquareY = 24;
// Neighbouring squares start 22 pixels apart, which leaves a gap of 5, and every fourth step is
// 24, so the 16 bits read as four groups of four. The last square ends at 344 + 17 = 361, inside
// the 377 pixels of its group box.
constexpr int CSquareSize = 17;

// The label takes the size of its caption in the font inherited from Parent, so Parent must
// already have the dialog's font. KeepRowApart relies on this size to see whether a translated
// caption reaches the next field.
QLabel* CreateLabel(QWidget* Parent, const char* Name, const QString& Text, QPoint Pos) {
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(Name);
    Label->move(Pos);
    Label->adjustSize();
    return Label;
}

// Moves each of Row (labels and their fields, left to right) right of the one before it when
// a longer caption of another language would touch it; the Russian captions move nothing.
void KeepRowApart(std::initializer_list<QWidget*> Row) {
    const QWidget* Before = nullptr;
    for (QWidget* W : Row) {
        // right() is the last pixel column inside the widget, so the test is true when no free
        // column is left between the two. A label at 8 that is 40 wide ends at 47; a button at 40
        // is then moved to 51, which leaves three free columns.
        if (Before && W->x() <= Before->geometry().right() + 1)
            W->move(Before->geometry().right() + 4, W->y());
        // The next widget is compared with this one where it stands after its move, so a shift
        // carries on along the row only as far as it is needed.
        Before = W;
    }
}

QGroupBox* CreateGroup(QWidget* Parent, const char* Name, const QString& Title, QRect Geometry) {
    auto* Group = new QGroupBox(Title, Parent);
    Group->setObjectName(Name);
    Group->setGeometry(Geometry);
    return Group;
}

QCheckBox* CreateCheckBox(QWidget* Parent, const char* Name, const QString& Text, QPoint Pos,
                          int Width = 0) {
    auto* Box = new QCheckBox(Text, Parent);
    Box->setObjectName(Name);
    Box->move(Pos);
    Box->adjustSize();
    // Width is a minimum, not a fixed size: a longer translated caption keeps the width it needs.
    // With the default of 0 the box stays at its natural size.
    if (Width > 0)
        Box->resize(std::max(Width, Box->width()), 17);
    return Box;
}

QLabel* CreateNumberPanel(QWidget* Parent, const char* Name, QRect Geometry, bool Lowered) {
    auto* Panel = new QLabel(Parent);
    Panel->setObjectName(Name);
    Panel->setGeometry(Geometry);
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setFrameStyle(Lowered ? QFrame::Panel | QFrame::Sunken : QFrame::Box | QFrame::Plain);
    return Panel;
}

QSlider* CreateSlider(QWidget* Parent, const char* Name, QRect Geometry, int Min, int Max) {
    auto* Slider = new QSlider(Qt::Horizontal, Parent);
    Slider->setObjectName(Name);
    Slider->setGeometry(Geometry);
    Slider->setRange(Min, Max);
    // The ranges here are short, such as 1 to 3 or 2 to 10; with Qt's default page step of 10, one
    // click beside the handle would jump to the end of the range.
    Slider->setPageStep(1);
    Slider->setTickInterval(1);
    Slider->setTickPosition(QSlider::TicksBothSides);
    return Slider;
}

// Min and Max are kept in the field itself, and Stored reads them back from there, so a range is
// written down only once. Fields that name no Blank or Format get 1 and one decimal.
TmoxNumericEdit* CreateNumericEdit(QWidget* Parent, const char* Name, QRect Geometry,
                                   long double Min, long double Max, long double Blank = 1,
                                   const char* Format = "0.0") {
    auto* Edit = new TmoxNumericEdit(Parent);
    Edit->setObjectName(Name);
    Edit->setGeometry(Geometry);
    Edit->SetIntegersOnly(false);
    Edit->SetMax(Max);
    Edit->SetMin(Min);
    Edit->SetBlankValue(Blank);
    Edit->SetDisplayFormat(Format);
    Edit->SetCheckRange(true);
    Edit->Loaded();
    return Edit;
}

// The value to store: the loaded one while the field is unedited, else the typed one
// clamped to the field's range.
long double Stored(TmoxNumericEdit* Edit) {
    // This return comes before the clamp on purpose. An arc segment size loaded as 0.05 goes back
    // as 0.05 although the minimum is 0.1, while a typed 0.05 becomes 0.1.
    if (Edit->ShowsSetValue())
        return Edit->Value();
    return std::clamp(Edit->Value(), Edit->Min(), Edit->Max());
}

} // namespace

TfrmSettings::TfrmSettings(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmSettings");
    setWindowTitle(tr("Настройки"));
    QFont DialogFont("MS Sans Serif");
    DialogFont.setPixelSize(11);
    // The font is set before any page is built, because the labels and check boxes measure their
    // captions as they are created. Its size is in pixels, as are all the positions, so text and
    // layout keep the same proportion.
    setFont(DialogFont);
    setFixedSize(419, 368);

    pcSettings = new QTabWidget(this);
    pcSettings->setObjectName("pcSettings");
    pcSettings->setGeometry(8, 8, 401, 321);
    CreateDisplayPage();
    CreateArcsPage();
    CreateRunTimePage();
    CreatePlaybackPage();
    CreateLanguagePage();
    pcSettings->setCurrentWidget(tsDisplay);

    btnOk = new QPushButton(tr("ОК"), this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(248, 336, 75, 25);
    btnOk->setDefault(true);
    // accept is virtual, so although QDialog's slot is named here, the click runs
    // TfrmSettings::accept with its check for unreadable fields.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(tr("Отмена"), this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(336, 336, 75, 25);
    // Without this, Cancel would take over as the default button while it has the focus, and Enter
    // would no longer mean OK.
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // One colour dialog serves all the colour buttons; SelectColorClick sets it to the colour of
    // the clicked button each time before showing it.
    ColorDlg = new QColorDialog(this);
    ColorDlg->setObjectName("ColorDlg");
    ColorDlg->setOption(QColorDialog::DontUseNativeDialog);
}

// The button itself holds the chosen colour between LoadControls and StoreControls. The handler
// gets the clicked button through the capture, so one method serves them all.
TColorPickerButton* TfrmSettings::CreateColorButton(QWidget* Parent, const char* Name,
                                                    QRect Geometry) {
    auto* Button = new TColorPickerButton(Parent);
    Button->setObjectName(Name);
    Button->setGeometry(Geometry);
    Button->SetFlat(true);
    Button->SetPaletteSpacing(8);
    Button->SetShowSystemColors(true);
    connect(Button, &QToolButton::clicked, this, [this, Button] { SelectColorClick(Button); });
    return Button;
}

void TfrmSettings::CreatePatternSquares(QGroupBox* Group, const char* Prefix,
                                        TShape* (&Squares)[16]) {
    for (int I = 0; I < 16; ++I) {
        const int Bit = 15 - I;
        auto* Square = new TShape(Group);
        Square->setObjectName(QString("%1%2").arg(Prefix).arg(Bit, 2, 10, QChar('0')));
        Square->setGeometry(CSquareX[I], CSquareY, CSquareSize, CSquareSize);
        // The tag is how painting and clicking find the bit of a square. Which of the two patterns
        // it belongs to is told by its parent, so the squares must stay direct children of their
        // group box.
        Square->SetTag(Bit);
        connect(Square, &TShape::MouseDown, this, &TfrmSettings::shBitMouseDown);
        Squares[Bit] = Square;
    }
}

void TfrmSettings::CreateDisplayPage() {
    tsDisplay = new QWidget;
    tsDisplay->setObjectName("tsDisplay");
    // The page joins the tab widget before anything is put on it, so that it already inherits the
    // dialog's font when its labels measure themselves. The other pages built here keep the same
    // order.
    pcSettings->addTab(tsDisplay, tr("Экран"));

    gbColors = CreateGroup(tsDisplay, "gbColors", tr(" Цвет "), QRect(8, 8, 377, 49));
    lblBackgroundColor = CreateLabel(gbColors, "lblBackgroundColor", tr("Фон:"), QPoint(8, 20));
    btnBackColor = CreateColorButton(gbColors, "btnBackColor", QRect(40, 16, 53, 21));
    lblCuttingColor = CreateLabel(gbColors, "lblCuttingColor", tr("Рез:"), QPoint(120, 20));
    btnCutColor = CreateColorButton(gbColors, "btnCutColor", QRect(152, 16, 53, 21));
    lblMovingColor = CreateLabel(gbColors, "lblMovingColor", tr("Перемещение:"), QPoint(224, 20));
    btnFeedColor = CreateColorButton(gbColors, "btnFeedColor", QRect(312, 16, 53, 21));
    KeepRowApart({lblBackgroundColor, btnBackColor, lblCuttingColor, btnCutColor, lblMovingColor,
                  btnFeedColor});

    gbArrowsSize = CreateGroup(tsDisplay, "gbArrowsSize", tr(" Указатель системы координат "),
                               QRect(8, 64, 377, 77));
    pnlArrowsSize = CreateNumberPanel(gbArrowsSize, "pnlArrowsSize", QRect(8, 22, 49, 25), false);
    trbArrowsSize = CreateSlider(gbArrowsSize, "trbArrowsSize", QRect(64, 16, 305, 33), 2, 10);
    connect(trbArrowsSize, &QSlider::valueChanged, this, &TfrmSettings::trbArrowsSizeChange);
    chbArrowsVisible =
        CreateCheckBox(gbArrowsSize, "chbArrowsVisible", tr("Отображать"), QPoint(8, 56));

    gbFeedPattern = CreateGroup(tsDisplay, "gbFeedPattern", tr(" Шаблон линий перемещений "),
                                QRect(8, 148, 377, 53));
    CreatePatternSquares(gbFeedPattern, "shfBit", shfBit);
    gbBoundPattern = CreateGroup(tsDisplay, "gbBoundPattern", tr(" Шаблон линий границ "),
                                 QRect(8, 208, 377, 53));
    CreatePatternSquares(gbBoundPattern, "shbBit", shbBit);

    chbShowFeed = CreateCheckBox(tsDisplay, "chbShowFeed", tr("Отобр&ажать холостые перемещения"),
                                 QPoint(8, 268), 377);
}

void TfrmSettings::CreateArcsPage() {
    tsArcs = new QWidget;
    tsArcs->setObjectName("tsArcs");
    pcSettings->addTab(tsArcs, tr("Параметры"));

    gbArcs = CreateGroup(tsArcs, "gbArcs", tr(" Дуги "), QRect(8, 8, 377, 81));
    lblArcSegmentSize =
        CreateLabel(gbArcs, "lblArcSegmentSize", tr("Размер сегмента:"), QPoint(16, 20));
    edArcSegmentSize =
        CreateNumericEdit(gbArcs, "edArcSegmentSize", QRect(192, 16, 61, 21), 0.1L, 2);
    lblArcSegmentSize->setBuddy(edArcSegmentSize);
    chbSmoothSmallArcs =
        CreateCheckBox(gbArcs, "chbSmoothSmallArcs", tr("Улучшенное сглаживание малоразмерных дуг"),
                       QPoint(16, 56), 353);

    gbSelection = CreateGroup(tsArcs, "gbSelection", tr(" Выделение "), QRect(8, 112, 377, 137));
    gbPickSens =
        CreateGroup(gbSelection, "gbPickSens", tr(" Радиус захвата "), QRect(8, 16, 137, 57));
    pnlPickSens = CreateNumberPanel(gbPickSens, "pnlPickSens", QRect(8, 22, 49, 25), true);
    trbPickSens = CreateSlider(gbPickSens, "trbPickSens", QRect(72, 16, 57, 33), 1, 3);
    connect(trbPickSens, &QSlider::valueChanged, this, &TfrmSettings::trbPickSensChange);
    gbSelColor = CreateGroup(gbSelection, "gbSelColor", tr("Цвет"), QRect(152, 16, 217, 57));
    lblSelFromColor = CreateLabel(gbSelColor, "lblSelFromColor", tr("От:"), QPoint(8, 28));
    btnSelFromColor = CreateColorButton(gbSelColor, "btnSelFromColor", QRect(40, 24, 61, 21));
    // SelToColor is only the caption in front of the button. The colour of the same name in the
    // options is held by btnSelToColor.
    SelToColor = CreateLabel(gbSelColor, "SelToColor", tr("До:"), QPoint(112, 28));
    btnSelToColor = CreateColorButton(gbSelColor, "btnSelToColor", QRect(144, 24, 61, 21));
    KeepRowApart({lblSelFromColor, btnSelFromColor, SelToColor, btnSelToColor});
    lblSelWidth = CreateLabel(gbSelection, "lblSelWidth", tr("Утолщение:"), QPoint(216, 100));
    edSelWidth = CreateNumericEdit(gbSelection, "edSelWidth", QRect(296, 96, 61, 21), 1, 10);
    lblSelWidth->setBuddy(edSelWidth);
    chbExtendedDialect =
        CreateCheckBox(tsArcs, "chbExtendedDialect",
                       tr("Диалект RS274/NGC (циклы, смещения, параметры)"), QPoint(8, 258), 377);
    chbExtendedDialect->setToolTip(
        tr("Читать программы в диалекте RS274/NGC (LinuxCNC): несколько слов G в строке, дуги в "
           "любой плоскости и по радиусу, винтовые дуги, постоянные циклы, смещения систем "
           "координат, параметры и выражения, подпрограммы и циклы. Открытая программа читается "
           "заново."));
}

// A page of its own for the machining-time estimate: the rapid speed, the acceleration and the
// junction deviation, one row each with its unit after the field and a hint in the tool tip.
void TfrmSettings::CreateRunTimePage() {
    tsRunTime = new QWidget;
    tsRunTime->setObjectName("tsRunTime");
    pcSettings->addTab(tsRunTime, tr("Время"));
    gbRunTime = CreateGroup(tsRunTime, "gbRunTime", tr(" Время обработки "), QRect(8, 8, 377, 113));
    // Label and Edit are references to the dialog's pointer members, so the loop below fills in
    // the members themselves. The rows being const does not prevent that, since only the
    // references are const, not the pointers they refer to.
    struct TRow {
        QLabel*& Label;
        TmoxNumericEdit*& Edit;
        const char* LabelName;
        QString Caption;
        const char* EditName;
        QString Unit;
        long double Min, Max, Blank;
        const char* Format;
        QString Hint;
    };
    const TRow Rows[] = {
        {lblRapidSpeed, edRapidSpeed, "lblRapidSpeed", tr("Холостые перемещения (G0):"),
         "edRapidSpeed", tr("мм/мин"), 1, 100000, 5000, "0", tr("Скорость холостых перемещений")},
        {lblAcceleration, edAcceleration, "lblAcceleration", tr("Ускорение:"), "edAcceleration",
         tr("мм/с²"), 0, 100000, 500, "0", tr("Ускорение; 0 - без разгона и торможения")},
        {lblJunctionDeviation, edJunctionDeviation, "lblJunctionDeviation",
         tr("Отклонение на углах:"), "edJunctionDeviation", tr("мм"), 0, 10, 0.01L, "0.000",
         tr("Допустимое отклонение от пути на углах")},
    };
    // The rows start at 24, 52 and 80; the last field ends at 80 + 21 = 101, inside the group's
    // height of 113. A fourth row would need a taller group.
    int Y = 24;
    for (const TRow& R : Rows) {
        R.Label = CreateLabel(gbRunTime, R.LabelName, R.Caption, QPoint(16, Y + 4));
        R.Edit = CreateNumericEdit(gbRunTime, R.EditName, QRect(192, Y, 61, 21), R.Min, R.Max,
                                   R.Blank, R.Format);
        // The unit label is named after its field, for example edRapidSpeedUnit. The temporary
        // byte array lives until the end of this statement, which is long enough because the
        // object name is stored as a copy.
        QLabel* Unit = CreateLabel(gbRunTime, (QString(R.EditName) + "Unit").toLatin1().constData(),
                                   R.Unit, QPoint(260, Y + 4));
        R.Label->setBuddy(R.Edit);
        for (QWidget* W : {static_cast<QWidget*>(R.Label), static_cast<QWidget*>(R.Edit),
                           static_cast<QWidget*>(Unit)})
            W->setToolTip(R.Hint + ", " + R.Unit);
        Y += 28;
    }
}

// A page of its own for the language of the interface: each language named in itself, and the
// word that the change waits for the next start.
void TfrmSettings::CreateLanguagePage() {
    tsLanguage = new QWidget;
    tsLanguage->setObjectName("tsLanguage");
    pcSettings->addTab(tsLanguage, tr("Язык"));
    gbLanguage =
        CreateGroup(tsLanguage, "gbLanguage", tr(" Язык интерфейса "), QRect(8, 8, 377, 89));
    lblLanguage = CreateLabel(gbLanguage, "lblLanguage", tr("Язык:"), QPoint(16, 24));
    cbLanguage = new QComboBox(gbLanguage);
    cbLanguage->setObjectName("cbLanguage");
    cbLanguage->setGeometry(192, 20, 121, 21);
    // The second argument is the code that is stored in the options. Loading finds the entry by
    // this code and storing reads it back, so the entries can be reordered but their codes must
    // stay the same.
    cbLanguage->addItem(QStringLiteral("Русский"), QStringLiteral("ru"));
    cbLanguage->addItem(QStringLiteral("English"), QStringLiteral("en"));
    lblLanguage->setBuddy(cbLanguage);
    lblLanguageNextStart =
        CreateLabel(gbLanguage, "lblLanguageNextStart",
                    tr("Язык сменится при следующем запуске программы."), QPoint(16, 56));
}

// Only reads the options, and needs FNewSettings to be set. For the numeric fields, the value
// given here is also what Stored returns if the user leaves the field alone.
void TfrmSettings::LoadControls() {
    const TVoxtrelOptions& O = *FNewSettings;
    btnBackColor->SetSelectionColor(O.BackColor());
    // A slider limits what it is given to its range and has no memory of the loaded value, unlike
    // the numeric fields: a size of 12 would show as 10, and OK would then store 10.
    trbArrowsSize->setValue(O.ArrowsSize());
    chbArrowsVisible->setChecked(O.ArrowsVisible());
    // Called directly because setValue emits no signal when the value stays the same. The slider
    // already stands at 2, the low end of its range, so a loaded size of 2 would leave the number
    // panel empty.
    trbArrowsSizeChange();
    btnCutColor->SetSelectionColor(O.CutColor());
    btnFeedColor->SetSelectionColor(O.FeedColor());
    trbPickSens->setValue(O.PickSensitiv());
    // The same holds here for a loaded value of 1, where this slider starts.
    trbPickSensChange();
    btnSelFromColor->SetSelectionColor(O.SelFromColor());
    btnSelToColor->SetSelectionColor(O.SelToColor());
    edSelWidth->SetValue(O.SelWidth());
    chbShowFeed->setChecked(O.ShowFeed());
    edArcSegmentSize->SetValue(O.ArcSegmentSize());
    chbSmoothSmallArcs->setChecked(O.SmoothSmallArcs());
    edRapidSpeed->SetValue(O.RapidSpeed());
    edAcceleration->SetValue(O.Acceleration());
    edJunctionDeviation->SetValue(O.JunctionDeviation());
    chbExtendedDialect->setChecked(O.ExtendedDialect());
    LoadPlaybackControls();
    cbLanguage->setCurrentIndex(cbLanguage->findData(QString::fromStdString(O.Language())));
    PaintPatternSquares();
}

// Runs only after accept has let the dialog close, so the fields that UnreadableField checks hold
// numbers by now. The line patterns are not written here, because the clicks on the squares have
// already put them into the options.
void TfrmSettings::StoreControls() {
    TVoxtrelOptions& O = *FNewSettings;
    O.SetBackColor(btnBackColor->SelectionColor());
    O.SetCutColor(btnCutColor->SelectionColor());
    O.SetFeedColor(btnFeedColor->SelectionColor());
    O.SetSelFromColor(btnSelFromColor->SelectionColor());
    O.SetSelToColor(btnSelToColor->SelectionColor());
    O.SetArrowsSize(trbArrowsSize->value());
    O.SetArrowsVisible(chbArrowsVisible->isChecked());
    O.SetPickSensitiv(trbPickSens->value());
    // A typed selection width is a whole number of pixels: 2.5 stores 2.
    const long double Width = Stored(edSelWidth);
    // The clamp to 1..10 comes before the cut to a whole number, so a typed 0.4 becomes 1 and not
    // 0, and 12.5 becomes 10. An unedited width keeps its fraction: a loaded 2.5 stays 2.5.
    O.SetSelWidth(static_cast<float>(edSelWidth->ShowsSetValue() ? Width : std::trunc(Width)));
    O.SetShowFeed(chbShowFeed->isChecked());
    O.SetArcSegmentSize(static_cast<double>(Stored(edArcSegmentSize)));
    O.SetSmoothSmallArcs(chbSmoothSmallArcs->isChecked());
    O.SetRapidSpeed(static_cast<double>(Stored(edRapidSpeed)));
    O.SetAcceleration(static_cast<double>(Stored(edAcceleration)));
    O.SetJunctionDeviation(static_cast<double>(Stored(edJunctionDeviation)));
    O.SetExtendedDialect(chbExtendedDialect->isChecked());
    StorePlaybackControls();
    // An unknown value in the file reads as Russian and stays unless another language is chosen.
    const std::string Language = cbLanguage->currentData().toString().toStdString();
    if (Language != O.Language())
        O.SetLanguage(Language);
}

// Gives the first field in the order of this list that holds no number, or null when accept may go
// on. Only one field is reported at a time; the next one turns up at the next OK.
TmoxNumericEdit* TfrmSettings::UnreadableField() const {
    for (TmoxNumericEdit* Edit :
         {edArcSegmentSize, edSelWidth, edRapidSpeed, edAcceleration, edJunctionDeviation})
        if (!Edit->Readable())
            return Edit;
    return nullptr;
}

void TfrmSettings::accept() {
    // The walk goes from the field up through its parents, and indexOf is -1 for anything that is
    // not a tab page. From edSelWidth it passes gbSelection and switches the tab at tsArcs.
    if (TmoxNumericEdit* Edit = UnreadableField()) {
        // Shown where it stands, marked and selected for the user to mend.
        for (QWidget* Page = Edit; Page != nullptr; Page = Page->parentWidget())
            if (pcSettings->indexOf(Page) >= 0)
                pcSettings->setCurrentWidget(Page);
        Edit->MarkUnreadable();
        // The field's page has to be in front by now, because a widget on a hidden page does not
        // take the keyboard focus until it is shown.
        Edit->setFocus(Qt::OtherFocusReason);
        Edit->selectAll();
        QApplication::beep();
        // Leaving without QDialog::accept keeps the dialog open and its exec running, so nothing
        // is stored.
        return;
    }
    QDialog::accept();
}

void TfrmSettings::PaintBitSquare(TShape* Shape, std::uint16_t Pattern) {
    Shape->SetBrushColor(ToQColor(IsBitSet(Pattern, Shape->Tag()) ? clWindowText : clWindow));
}

void TfrmSettings::PaintPatternSquares() {
    // The search covers the whole dialog, not one group, so the parent decides which pattern a
    // square shows; a shape with any other parent is left as it is.
    for (TShape* Square : findChildren<TShape*>()) {
        if (Square->parentWidget() == gbFeedPattern)
            PaintBitSquare(Square, FNewSettings->FeedLinePattern());
        else if (Square->parentWidget() == gbBoundPattern)
            PaintBitSquare(Square, FNewSettings->BoundLinePattern());
    }
}

void TfrmSettings::shBitMouseDown(TShape* Sender, Qt::MouseButton, Qt::MouseButtons Buttons) {
    // The squares can exist before EditSettings has set FNewSettings, and without options there is
    // no pattern to change.
    if (!(Buttons & Qt::LeftButton) || FNewSettings == nullptr)
        return;
    TVoxtrelOptions& O = *FNewSettings;
    if (Sender->parentWidget() == gbFeedPattern) {
        O.SetFeedLinePattern(ToggleBit(O.FeedLinePattern(), Sender->Tag()));
        // The square is painted from the pattern just written, not from its own previous look, so
        // the picture and the options cannot drift apart.
        PaintBitSquare(Sender, O.FeedLinePattern());
    } else if (Sender->parentWidget() == gbBoundPattern) {
        O.SetBoundLinePattern(ToggleBit(O.BoundLinePattern(), Sender->Tag()));
        PaintBitSquare(Sender, O.BoundLinePattern());
    }
}

void TfrmSettings::SelectColorClick(TColorPickerButton* Sender) {
    ColorDlg->setCurrentColor(ToQColor(Sender->SelectionColor()));
    // The new colour goes only to the button. It reaches the options in StoreControls, so
    // cancelling the settings dialog drops it.
    if (ColorDlg->exec() == QDialog::Accepted)
        Sender->SetSelectionColor(FromQColor(ColorDlg->selectedColor()));
}

void TfrmSettings::trbArrowsSizeChange() {
    pnlArrowsSize->setText(QString::number(trbArrowsSize->value()));
}

void TfrmSettings::trbPickSensChange() {
    pnlPickSens->setText(QString::number(trbPickSens->value()));
}

// Returns true when the user accepted and AOptions holds the new values, false after a cancel.
// AOptions is edited in place through a pointer, so it has to stay alive while the dialog runs.
bool EditSettings(TVoxtrelOptions& AOptions, QWidget* Parent) {
    // The pattern squares edit AOptions at once; a cancelled dialog gives their words back.
    const std::uint16_t FeedPattern = AOptions.FeedLinePattern();
    const std::uint16_t BoundPattern = AOptions.BoundLinePattern();
    TfrmSettings Dialog(Parent);
    // Must come before LoadControls, which dereferences the pointer without a check.
    Dialog.FNewSettings = &AOptions;
    Dialog.LoadControls();
    // The dialog has its fixed size before it is shown, so its centre is known: 419 by 368 gives
    // (209, 183). On an available area of 1920 by 1040 at the origin, the dialog is moved to (750,
    // 336).
    if (const QScreen* Screen = Parent ? Parent->screen() : Dialog.screen())
        Dialog.move(Screen->availableGeometry().center() - Dialog.rect().center());
    // StoreControls has not run on this path, so only the two patterns changed by clicks need to
    // be put back. Closing the window from its title bar ends here as well.
    if (Dialog.exec() != QDialog::Accepted) {
        AOptions.SetFeedLinePattern(FeedPattern);
        AOptions.SetBoundLinePattern(BoundPattern);
        return false;
    }
    Dialog.StoreControls();
    return true;
}

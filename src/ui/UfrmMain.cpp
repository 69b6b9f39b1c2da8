/*
 * Builds the main window in code and connects its commands to the methods that carry them out. The
 * constructor makes the actions first, since menus, tool bar and connections share the same
 * QAction objects, and runs FormCreate last, when the controls exist. Commands pass through
 * Guarded, which asks FBusy whether their kind is allowed now and then requests a refresh of the
 * enabled states. BusyChanged shows the wait cursor and the progress bar while work runs, and
 * afterwards carries out a close that closeEvent had to put off.
 */
#include "UfrmMain.h"

#include "ElidedLabel.h"
#include "ErrorDisplay.h"
#include "FileTextList.h"
#include "GLSceneViewer.h"
#include "ShortcutText.h"
#include "TextLines.h"
#include "ToolpathScene.h"
#include "VoxtrelOptions.h"
#include "gCodeReader.h"
#include "moxGrabSplitter.h"
#include "moxStatusBar.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The tool images, by their index in the command table: the icon theme's image where a
// standard one fits, else the program's own. Open and the zoom commands always have the
// program's own, in colour, so that they look plainly different when they are disabled.
QIcon ToolImage(int Index) {
    // A null Theme skips the icon theme. A null Own makes the style's standard image the fallback;
    // where Own is set, Style is not used.
    struct TImage {
        const char* Theme;
        const char* Own;
        QStyle::StandardPixmap Style;
    };
    // The position in this table is the number the command table gives as Image, so a row inserted
    // in the middle would shift the images of the commands after it.
    static const TImage Images[] = {
        {nullptr, ":/icons/open.svg", QStyle::SP_DialogOpenButton},   // 0
        {"x-office-drawing", ":/icons/dxf.svg", QStyle::SP_FileIcon}, // 1
        {"image-x-generic", ":/icons/picture.svg", QStyle::SP_FileIcon},
        {"text-x-generic", ":/icons/coords.svg", QStyle::SP_FileIcon},
        {"document-print", ":/icons/print.svg", QStyle::SP_FileIcon},
        {"application-exit", nullptr, QStyle::SP_DialogCloseButton}, // 5
        {nullptr, ":/icons/zoom-in.svg", QStyle::SP_ArrowUp},
        {nullptr, ":/icons/zoom-out.svg", QStyle::SP_ArrowDown},
        {nullptr, ":/icons/zoom-fit.svg", QStyle::SP_TitleBarMaxButton},
        {nullptr, ":/icons/view-above.svg", QStyle::SP_FileIcon},  // 9: from above
        {nullptr, ":/icons/view-front.svg", QStyle::SP_FileIcon},  // 10: from the front
        {nullptr, ":/icons/view-left.svg", QStyle::SP_FileIcon},   // 11
        {nullptr, ":/icons/view-right.svg", QStyle::SP_FileIcon},  // 12
        {nullptr, ":/icons/view-sw-iso.svg", QStyle::SP_FileIcon}, // 13
        {nullptr, ":/icons/view-se-iso.svg", QStyle::SP_FileIcon}, // 14
        {nullptr, ":/icons/view-ne-iso.svg", QStyle::SP_FileIcon}, // 15
        {nullptr, ":/icons/view-nw-iso.svg", QStyle::SP_FileIcon}, // 16
        {"help-about", nullptr, QStyle::SP_MessageBoxInformation}, // 17
    };
    // Index must lie in 0 .. 17; CreateActions does not call for a command whose Image is -1.
    const TImage& I = Images[Index];
    QIcon Fallback =
        I.Own ? QIcon(QString::fromLatin1(I.Own)) : QApplication::style()->standardIcon(I.Style);
    if (!I.Theme)
        return Fallback;
    const QString Name = QString::fromLatin1(I.Theme);
    if (QIcon::hasThemeIcon(Name))
        return QIcon::fromTheme(Name);
    // Some themes carry only the symbolic variant. For "document-print" the plain name is tried
    // first, then "document-print-symbolic", and Fallback, here the program's own print.svg, comes
    // last.
    return QIcon::fromTheme(Name + QStringLiteral("-symbolic"), Fallback);
}

// The default argument is evaluated anew at each call, so each row gets a label of its own; the
// file name row passes an eliding label instead. The grid hands both labels to its page, which
// frees them.
QLabel* AddInfoRow(QGridLayout* Grid, int Row, const QString& Caption, const char* Name,
                   const QString& Text, QLabel* Value = new QLabel) {
    auto* CaptionLabel = new QLabel(Caption);
    Value->setText(Text);
    Value->setObjectName(QString::fromLatin1(Name));
    Value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Grid->addWidget(CaptionLabel, Row, 0);
    Grid->addWidget(Value, Row, 1);
    return Value;
}

// Five rows fit the tabs' height with a pixel less above them and between them.
void FitFiveRows(QGridLayout* Grid) {
    // Compared with InfoGrid, the top margin falls from 6 to 5 and the spacing from 2 to 1: with
    // four gaps between five rows that saves 1 + 4 = 5 pixels. It must run after InfoGrid, whose
    // values it replaces.
    Grid->setContentsMargins(8, 5, 8, 4);
    Grid->setVerticalSpacing(1);
}

QGridLayout* InfoGrid(QWidget* Page) {
    auto* Grid = new QGridLayout(Page);
    Grid->setContentsMargins(8, 6, 8, 4);
    Grid->setVerticalSpacing(2);
    // The value column takes the width that the captions leave.
    Grid->setColumnStretch(1, 1);
    return Grid;
}

} // namespace

// The sample text sets the room for three signed coordinates with four digits before the point and
// three after it; 12 pixels are added for the space around it. If the text measures 170 pixels,
// the result is 182.
int ReadoutPanelWidth(const QFontMetrics& Metrics) {
    return Metrics.horizontalAdvance(QStringLiteral("-0000.000 : -0000.000 : -0000.000")) + 12;
}

// The tool images live in the library's resources.
static void InitResources() {
    // The linker can drop the resources of a static library when nothing refers to them; this
    // macro refers to them and registers them. It may not be used inside a namespace, hence a
    // static function outside the unnamed one.
    Q_INIT_RESOURCE(voxtrel);
}

// Takes a single options file and leaves the second part of the location empty.
TfrmMain::TfrmMain(const QString& IniFileName, const QString& Program, QWidget* Parent)
    : TfrmMain(TOptionsLocation{IniFileName.toStdString(), {}}, Program, Parent) {}

TfrmMain::TfrmMain(const TOptionsLocation& Options, const QString& Program, QWidget* Parent)
    : QMainWindow(Parent), FCommandLineFile(Program) {
    // The order matters from here on: the icons in CreateActions need the resources, menus and
    // tool bar need the actions, the open button needs mnuDrop from CreateMenus, and
    // ConnectActions and FormCreate need the finished controls.
    InitResources();
    setObjectName(QStringLiteral("frmMain"));
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateCentralArea();
    CreateStatusBar();
    ConnectActions();
    FormCreate(Options);
}

TfrmMain::~TfrmMain() {
    // C++ destroys the members of this class before the QWidget base deletes the child widgets.
    // Widgets that use member data are therefore detached first: the text model from its lines
    // here, the viewer from its scene on the next line.
    FormDestroy();
    scViewer->SetScene(nullptr); // the scene goes before the child widgets
}

// ---- Controls ------------------------------------------------------------------------------

void TfrmMain::CreateActions() {
    struct TActionDef {
        // The address of the member that receives the new action.
        QAction** Action;
        const char* Name;
        const char* Caption;
        const char* Tip;    // the short part: the tool tip
        const char* Status; // the long part: the status bar text
        QKeySequence Shortcut;
        // The index in ToolImage's table, or -1 for a command without an image.
        int Image;
    };
    // The modifier tells a keypad key from the same sign on the main keys: the shortcut is the
    // keypad's plus, not the one typed with the digits row.
    const auto Keypad = [](Qt::Key K) { return QKeySequence(Qt::KeypadModifier | K); };
    // QT_TRANSLATE_NOOP only marks a text for the translation files and leaves it unchanged; the
    // translation is looked up by tr in the loop below.
    const TActionDef Defs[] = {
        {&acFileOpen, "acFileOpen", QT_TRANSLATE_NOOP("TfrmMain", "&Открыть..."),
         QT_TRANSLATE_NOOP("TfrmMain", "Открыть"),
         QT_TRANSLATE_NOOP("TfrmMain", "Открыть файл g-code"), QKeySequence(Qt::CTRL | Qt::Key_O),
         0},
        {&acFileExportAsPicture,
         "acFileExportAsPicture",
         QT_TRANSLATE_NOOP("TfrmMain", "Изобра&жение..."),
         QT_TRANSLATE_NOOP("TfrmMain", "Сохранить в файл изображение"),
         nullptr,
         {},
         2},
        {&acFileExportAsCoords,
         "acFileExportAsCoords",
         QT_TRANSLATE_NOOP("TfrmMain", "Коорд&инаты..."),
         QT_TRANSLATE_NOOP("TfrmMain", "Сохранить в файл координаты"),
         nullptr,
         {},
         3},
        {&acFileExportAsDXF,
         "acFileExportAsDXF",
         "&DXF...",
         QT_TRANSLATE_NOOP("TfrmMain", "Сохранить как файл AutoCAD DXF"),
         nullptr,
         {},
         1},
        {&acFilePrint, "acFilePrint", QT_TRANSLATE_NOOP("TfrmMain", "&Печать..."),
         QT_TRANSLATE_NOOP("TfrmMain", "Печать"),
         QT_TRANSLATE_NOOP("TfrmMain", "Вывести изображение на принтер"),
         QKeySequence(Qt::CTRL | Qt::Key_P), 4},
        {&acFilePageSetup,
         "acFilePageSetup",
         QT_TRANSLATE_NOOP("TfrmMain", "Пара&метры страницы..."),
         QT_TRANSLATE_NOOP("TfrmMain", "Параметры страницы"),
         QT_TRANSLATE_NOOP("TfrmMain", "Изменение параметров разметки страницы"),
         {},
         -1},
        {&acFileOptions,
         "acFileOptions",
         QT_TRANSLATE_NOOP("TfrmMain", "&Настройки..."),
         QT_TRANSLATE_NOOP("TfrmMain", "Изменить настройки"),
         nullptr,
         {},
         -1},
        {&acExit, "acExit", QT_TRANSLATE_NOOP("TfrmMain", "В&ыход"),
         QT_TRANSLATE_NOOP("TfrmMain", "Выход"),
         QT_TRANSLATE_NOOP("TfrmMain", "Выход из программы"), QKeySequence(Qt::ALT | Qt::Key_F4),
         5},
        {&acViewZoomIn, "acViewZoomIn", QT_TRANSLATE_NOOP("TfrmMain", "Ув&еличить"),
         QT_TRANSLATE_NOOP("TfrmMain", "Увеличить масштаб изображения"), nullptr,
         Keypad(Qt::Key_Plus), 6},
        {&acViewZoomOut, "acViewZoomOut", QT_TRANSLATE_NOOP("TfrmMain", "Уме&ньшить"),
         QT_TRANSLATE_NOOP("TfrmMain", "Уменьшить масштаб изображения"), nullptr,
         Keypad(Qt::Key_Minus), 7},
        {&acViewZoomToFit, "acViewZoomToFit", QT_TRANSLATE_NOOP("TfrmMain", "Вписат&ь"),
         QT_TRANSLATE_NOOP("TfrmMain", "Вписать изображение в экран"), nullptr,
         Keypad(Qt::Key_Asterisk), 8},
        {&acViewFront,
         "acViewFront",
         QT_TRANSLATE_NOOP("TfrmMain", "С&верху"),
         QT_TRANSLATE_NOOP("TfrmMain", "Вид сверху"),
         nullptr,
         {},
         9},
        {&acViewLeft,
         "acViewLeft",
         QT_TRANSLATE_NOOP("TfrmMain", "С&лева"),
         QT_TRANSLATE_NOOP("TfrmMain", "Вид слева"),
         nullptr,
         {},
         11},
        {&acViewTop,
         "acViewTop",
         QT_TRANSLATE_NOOP("TfrmMain", "С&переди"),
         QT_TRANSLATE_NOOP("TfrmMain", "Вид спереди"),
         nullptr,
         {},
         10},
        {&acViewRight,
         "acViewRight",
         QT_TRANSLATE_NOOP("TfrmMain", "Спр&ава"),
         QT_TRANSLATE_NOOP("TfrmMain", "Вид справа"),
         nullptr,
         {},
         12},
        {&acViewSWIso,
         "acViewSWIso",
         QT_TRANSLATE_NOOP("TfrmMain", "ЮЗ &изометрия"),
         QT_TRANSLATE_NOOP("TfrmMain", "ЮЗ изометрия"),
         nullptr,
         {},
         13},
        {&acViewSEIso,
         "acViewSEIso",
         QT_TRANSLATE_NOOP("TfrmMain", "ЮВ и&зометрия"),
         QT_TRANSLATE_NOOP("TfrmMain", "ЮВ изометрия"),
         nullptr,
         {},
         14},
        {&acViewNEIso,
         "acViewNEIso",
         QT_TRANSLATE_NOOP("TfrmMain", "СВ из&ометрия"),
         QT_TRANSLATE_NOOP("TfrmMain", "СВ изометрия"),
         nullptr,
         {},
         15},
        {&acViewNWIso,
         "acViewNWIso",
         QT_TRANSLATE_NOOP("TfrmMain", "СЗ изо&метрия"),
         QT_TRANSLATE_NOOP("TfrmMain", "СЗ изометрия"),
         nullptr,
         {},
         16},
        {&acHelpContents, "acHelpContents", QT_TRANSLATE_NOOP("TfrmMain", "&Содержание..."),
         QT_TRANSLATE_NOOP("TfrmMain", "Содержание..."), nullptr, QKeySequence(Qt::Key_F1), -1},
        {&acHelpAbout,
         "acHelpAbout",
         QT_TRANSLATE_NOOP("TfrmMain", "&О программе..."),
         QT_TRANSLATE_NOOP("TfrmMain", "О программе..."),
         nullptr,
         {},
         17},
    };
    for (const TActionDef& D : Defs) {
        auto* A = new QAction(tr(D.Caption), this);
        A->setObjectName(QString::fromLatin1(D.Name));
        A->setToolTip(tr(D.Tip));
        // Without a long text of its own a command shows its tool tip in the status bar too.
        A->setStatusTip(tr(D.Status ? D.Status : D.Tip));
        if (!D.Shortcut.isEmpty()) {
            A->setShortcut(D.Shortcut);
            A->setShortcutContext(Qt::WindowShortcut);
        }
        if (D.Image >= 0)
            A->setIcon(ToolImage(D.Image));
        *D.Action = A;
    }
    CreatePlaybackActions();
}

void TfrmMain::CreateMenus() {
    // Menus and tool bar hold the same QAction objects, so actMainUpdate enables or disables a
    // command in one step wherever it appears. TShortcutMenu is used where keypad shortcuts have
    // to read "Num +".
    QMenuBar* Bar = menuBar();
    Bar->setObjectName(QStringLiteral("mnuMain"));
    miFile = new TShortcutMenu(tr("&Файл"), Bar);
    Bar->addMenu(miFile);
    miFile->setObjectName(QStringLiteral("miFile"));
    miFile->addAction(acFileOpen);
    miFile->addSeparator();
    miFileExport = new TShortcutMenu(tr("Э&кспорт"), miFile);
    miFile->addMenu(miFileExport);
    miFileExport->setObjectName(QStringLiteral("miFileExport"));
    miFileExport->addActions({acFileExportAsPicture, acFileExportAsCoords, acFileExportAsDXF});
    miFile->addSeparator();
    miFile->addAction(acFilePrint);
    miFile->addAction(acFilePageSetup);
    miFile->addSeparator();
    miFile->addAction(acFileOptions);
    miFile->addSeparator();
    miFile->addAction(acExit);
    // A second name for acExit, not another object.
    miFileExit = acExit;

    miView = new TShortcutMenu(tr("&Вид"), Bar);
    Bar->addMenu(miView);
    miView->setObjectName(QStringLiteral("miView"));
    miView->addActions({acViewZoomIn, acViewZoomOut, acViewZoomToFit});
    miView->addSeparator();
    miView->addActions({acViewFront, acViewLeft, acViewTop, acViewRight, acViewSWIso, acViewSEIso,
                        acViewNEIso, acViewNWIso});

    miHelp = new TShortcutMenu(QStringLiteral("&?"), Bar);
    Bar->addMenu(miHelp);
    miHelp->setObjectName(QStringLiteral("miHelp"));
    miHelp->addAction(acHelpContents);
    miHelp->addSeparator();
    miHelp->addAction(acHelpAbout);

    // Offers the same commands as miView but belongs to the window instead of the menu bar, so it
    // can be popped up by itself.
    mnuView = new TShortcutMenu(this);
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuView->addActions({acViewZoomIn, acViewZoomOut, acViewZoomToFit});
    mnuView->addSeparator();
    mnuView->addActions({acViewFront, acViewLeft, acViewTop, acViewRight, acViewSWIso, acViewSEIso,
                         acViewNEIso, acViewNWIso});

    // A plain QMenu is enough, because its two entries have no shortcuts.
    mnuFileText = new QMenu(this);
    mnuFileText->setObjectName(QStringLiteral("mnuFileText"));
    miScrollUp = mnuFileText->addAction(tr("Прокрутить вверх"));
    miScrollUp->setObjectName(QStringLiteral("miScrollUp"));
    mnuFileText->addSeparator()->setObjectName(QStringLiteral("N7"));
    miScrollDown = mnuFileText->addAction(tr("Прокрутить вниз"));
    miScrollDown->setObjectName(QStringLiteral("miScrollDown"));

    // Gets no entries in this method, but must exist before CreateToolBar, which hangs it on the
    // open button.
    mnuDrop = new QMenu(this);
    mnuDrop->setObjectName(QStringLiteral("mnuDrop"));
    CreatePlaybackMenus();
}

void TfrmMain::CreateToolBar() {
    tbMain = addToolBar(QStringLiteral("tbMain"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    tbMain->setIconSize(QSize(16, 16));
    tbMain->setFixedHeight(31);
    // QMainWindow offers to hide its tool bars in a context menu. Hiding the toggle action and
    // turning that menu off keep the tool bar in place.
    tbMain->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    // Made by hand, unlike the buttons below, because it needs a menu beside its command: a click
    // on the button opens a file, a click on its arrow drops mnuDrop down. The default action
    // supplies its icon, tip and enabled state.
    btnFileOpen = new QToolButton(tbMain);
    btnFileOpen->setObjectName(QStringLiteral("btnFileOpen"));
    btnFileOpen->setDefaultAction(acFileOpen);
    btnFileOpen->setMenu(mnuDrop);
    btnFileOpen->setPopupMode(QToolButton::MenuButtonPopup);
    tbMain->addWidget(btnFileOpen);

    // The tool bar creates the button for an action itself; the lambda looks that button up,
    // stores it in the given member and names it.
    const auto Button = [this](QAction* A, QToolButton*& Field, const char* Name) {
        tbMain->addAction(A);
        Field = qobject_cast<QToolButton*>(tbMain->widgetForAction(A));
        Field->setObjectName(QString::fromLatin1(Name));
    };
    tbMain->addSeparator();
    Button(acFilePrint, btnPrint, "btnPrint");
    tbMain->addSeparator();
    Button(acViewZoomIn, btnZoomIn, "btnZoomIn");
    Button(acViewZoomOut, btnZoomOut, "btnZoomOut");
    tbMain->addSeparator();
    Button(acViewZoomToFit, btnViewZoomToFit, "btnViewZoomToFit");
    tbMain->addSeparator();
    Button(acViewFront, btnViewFront, "btnViewFront");
    Button(acViewLeft, btnViewLeft, "btnViewLeft");
    Button(acViewTop, btnViewTop, "btnViewTop");
    Button(acViewRight, btnViewRight, "btnViewRight");
    Button(acViewSWIso, btnViewSWIso, "btnViewSWIso");
    Button(acViewSEIso, btnViewSEIso, "btnViewSEIso");
    Button(acViewNEIso, btnViewNEIso, "btnViewNEIso");
    Button(acViewNWIso, btnViewNWIso, "btnViewNWIso");
}

void TfrmMain::CreateFileTab() {
    tsFile = new QWidget;
    tsFile->setObjectName(QStringLiteral("tsFile"));
    QGridLayout* Grid = InfoGrid(tsFile);
    const QString Zero = QStringLiteral("0");
    lblFileName = AddInfoRow(Grid, 0, tr("Имя:"), "lblFileName", QString(), new TElidedLabel);
    lblPoints = AddInfoRow(Grid, 1, tr("Точек:"), "lblPoints", Zero);
    lblLines = AddInfoRow(Grid, 2, tr("Кривых:"), "lblLines", Zero);
    lblMaxNodes = AddInfoRow(Grid, 3, tr("Сегментов:"), "lblMaxNodes", Zero);
    lblRunTime = AddInfoRow(Grid, 4, tr("Время:"), "lblRunTime", QStringLiteral("0:00:00"));
    CreateIgnoredLinesRow(Grid);
    FitFiveRows(Grid);
    Grid->setRowStretch(5, 1);
    pcInfo->addTab(tsFile, tr("Фа&йл"));
}

void TfrmMain::CreateBoundsTab() {
    tsBounds = new QWidget;
    tsBounds->setObjectName(QStringLiteral("tsBounds"));
    QGridLayout* Grid = InfoGrid(tsBounds);
    lblBoundsWHD =
        AddInfoRow(Grid, 0, tr("Ш x Г x В:"), "lblBoundsWHD", QStringLiteral("0 x 0 x 0"));
    lblBoundsPosition =
        AddInfoRow(Grid, 1, tr("Позиция:"), "lblBoundsPosition", QStringLiteral("0 ; 0 ; 0"));
    lblBoundsRadius = AddInfoRow(Grid, 2, tr("Радиус:"), "lblBoundsRadius", QStringLiteral("0"));
    chbShowBounds = new QCheckBox(tr("Ото&бражать"));
    chbShowBounds->setObjectName(QStringLiteral("chbShowBounds"));
    Grid->addWidget(chbShowBounds, 3, 0, 1, 2);
    // Row 4 is empty and takes the spare height, which keeps the rows above it together at the
    // top.
    Grid->setRowStretch(4, 1);
    pcInfo->addTab(tsBounds, tr("Гр&аницы"));
}

void TfrmMain::CreateSelectionTab() {
    tsSelection = new QWidget;
    tsSelection->setObjectName(QStringLiteral("tsSelection"));
    QGridLayout* Grid = InfoGrid(tsSelection);
    const QString Unknown = QStringLiteral("? ; ? ; ?");
    lblSelStart = AddInfoRow(Grid, 0, tr("Начало:"), "lblSelStart", Unknown);
    lblSelEnd = AddInfoRow(Grid, 1, tr("Конец:"), "lblSelEnd", Unknown);
    lblSelLen = AddInfoRow(Grid, 2, tr("Длина:"), "lblSelLen", QStringLiteral("0"));
    lblSelCount = AddInfoRow(Grid, 3, tr("Сегментов:"), "lblSelCount", QStringLiteral("0"));
    // AddInfoRow returns only the value label, so the captions are reached through their cells in
    // column 0. Rows 0 to 3 must have been added by then, as an empty cell gives a null item.
    const char* CaptionNames[] = {"Label1", "Label2", "Label13", "Label14"};
    for (int Row = 0; Row < 4; ++Row)
        Grid->itemAtPosition(Row, 0)->widget()->setObjectName(
            QString::fromLatin1(CaptionNames[Row]));
    lblSelTime = AddInfoRow(Grid, 4, tr("Время от начала:"), "lblSelTime", QStringLiteral("?"));
    FitFiveRows(Grid);
    Grid->setRowStretch(5, 1);
    pcInfo->addTab(tsSelection, tr("В&ыделение"));
}

void TfrmMain::CreateLayersTab() {
    tsLayers = new QWidget;
    tsLayers->setObjectName(QStringLiteral("tsLayers"));
    auto* Row = new QHBoxLayout(tsLayers);
    Row->setContentsMargins(6, 6, 6, 6);
    auto* Buttons = new QVBoxLayout;
    btnSetLayers = new QPushButton(tr("&Указать границы слоев"));
    btnSetLayers->setObjectName(QStringLiteral("btnSetLayers"));
    btnShowLayers = new QPushButton(tr("П&одсветить слои"));
    btnShowLayers->setObjectName(QStringLiteral("btnShowLayers"));
    for (QPushButton* B : {btnSetLayers, btnShowLayers}) {
        // The buttons take the focus by Tab but not by a click, so after a click the keys still go
        // to the widget that had them.
        B->setFocusPolicy(Qt::TabFocus);
        B->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
        Buttons->addWidget(B);
    }
    Buttons->addStretch(1);
    Row->addLayout(Buttons, 0);
    pnlLayers = new QFrame;
    pnlLayers->setObjectName(QStringLiteral("pnlLayers"));
    auto* PanelLayout = new QVBoxLayout(pnlLayers);
    PanelLayout->setContentsMargins(0, 0, 0, 0);
    lbLayers = new QListView;
    lbLayers->setObjectName(QStringLiteral("lbLayers"));
    // The view measures one row and uses its size for the others, which keeps a long list quick to
    // lay out.
    lbLayers->setUniformItemSizes(true);
    lbLayers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PanelLayout->addWidget(lbLayers);
    // The list takes the width the buttons leave: the layers' names are their heights.
    pnlLayers->setMinimumWidth(90);
    Row->addWidget(pnlLayers, 1);
    // Esc presses the highlighting button.
    auto* Esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut belongs to the window and not to this page, so it also works while another tab
    // is in front.
    connect(Esc, &QShortcut::activated, this, [this] { EscapePressed(); });
    pcInfo->addTab(tsLayers, tr("&Слои"));
}

void TfrmMain::CreateInfoTabs() {
    pcInfo = new QTabWidget;
    pcInfo->setObjectName(QStringLiteral("pcInfo"));
    // The height is fixed, so the program text below gets what a taller window adds. The tabs with
    // five rows need FitFiveRows to fit into it.
    pcInfo->setFixedHeight(111);
    CreateFileTab();
    CreateBoundsTab();
    CreateSelectionTab();
    CreateLayersTab();
}

void TfrmMain::CreateCentralArea() {
    pnlLeft = new QFrame;
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    auto* Left = new QVBoxLayout(pnlLeft);
    Left->setContentsMargins(2, 2, 2, 2);
    Left->setSpacing(0);
    CreateInfoTabs();
    Left->addWidget(pcInfo);
    bvlSpacer = new QWidget;
    bvlSpacer->setObjectName(QStringLiteral("bvlSpacer"));
    // A fixed gap between the tabs and the program text, as the layout itself has no spacing.
    bvlSpacer->setFixedHeight(4);
    Left->addWidget(bvlSpacer);

    auto* TextView = new TFileTextView;
    lbFileText = TextView;
    lbFileText->setObjectName(QStringLiteral("lbFileText"));
    FFileTextModel = new TFileTextModel(lbFileText);
    FFileTextDelegate = new TFileTextDelegate(&FBitmap, lbFileText);
    lbFileText->setModel(FFileTextModel);
    lbFileText->setItemDelegate(FFileTextDelegate);
    lbFileText->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position relative to its viewport, so the viewport and not the
    // list must map it to the screen.
    connect(lbFileText, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
        mnuFileText->popup(lbFileText->viewport()->mapToGlobal(P));
    });
    connect(TextView, &TFileTextView::RowClicked, this, [this](int Row) {
        // After a failed load the list still shows the previous program while no file is
        // loaded: lines are matched only for a loaded file.
        Guarded(TCommand::View, [this, Row] { lbFileTextClick(Row); });
    });
    Left->addWidget(lbFileText, 1);

    pnlViewer = new QFrame;
    pnlViewer->setObjectName(QStringLiteral("pnlViewer"));
    pnlViewer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlViewer->setLineWidth(1);
    auto* ViewerLayout = new QVBoxLayout(pnlViewer);
    ViewerLayout->setContentsMargins(3, 3, 3, 3);
    CreateScene();
    ViewerLayout->addWidget(scViewer);
    ViewerLayout->addWidget(CreatePlaybackBar());

    vSplitter = new TmoxGrabSplitter(Qt::Horizontal);
    vSplitter->setObjectName(QStringLiteral("vSplitter"));
    vSplitter->setHandleWidth(4);
    // Together with the minimum widths of 128 below, this stops the user from dragging either side
    // out of sight.
    vSplitter->setChildrenCollapsible(false);
    vSplitter->addWidget(pnlLeft);
    vSplitter->addWidget(pnlViewer);
    pnlLeft->setMinimumWidth(128);
    pnlViewer->setMinimumWidth(128);
    // When the window changes its width, the viewer takes up the difference and the left panel
    // keeps its own.
    vSplitter->setStretchFactor(0, 0);
    vSplitter->setStretchFactor(1, 1);
    // 321 + 535 and the 4 pixels of the handle make 860, the width that FormCreate gives the
    // window.
    vSplitter->setSizes({321, 535});
    setCentralWidget(vSplitter);
}

void TfrmMain::CreateStatusBar() {
    sBar = new TmoxStatusBar(this);
    sBar->setObjectName(QStringLiteral("sBar"));
    sBar->setFixedHeight(19);
    // The two readout panels are 160 pixels wide by design, and wider where this desktop's
    // font needs more room for three coordinates.
    const int Readout = std::max(160, ReadoutPanelWidth(sBar->fontMetrics()));
    // The order counts: panels 0 and 1 are the readouts, and PlaceProgressBar lays the progress
    // bar over panel 2.
    for (int Width : {Readout, Readout, 50})
        sBar->AddPanel(Width);
    setStatusBar(sBar);
    // A child of the status bar, but in no layout: PlaceProgressBar has to set its geometry each
    // time the panels may have moved.
    pbLoadProgress = new QProgressBar(sBar);
    pbLoadProgress->setObjectName(QStringLiteral("pbLoadProgress"));
    pbLoadProgress->setTextVisible(false);
    pbLoadProgress->setRange(0, 100);
    pbLoadProgress->setValue(0);
}

void TfrmMain::ConnectActions() {
    // For commands that do not depend on the busy state. Execute is copied into the connection,
    // which outlives this method.
    const auto On = [this](QAction* A, std::function<void()> Execute) {
        connect(A, &QAction::triggered, this, [this, Execute] { Guarded(Execute); });
    };
    // A command of a kind that the busy state may refuse.
    const auto OnKind = [this](QAction* A, TCommand Kind, std::function<void()> Execute) {
        // The kind is checked again when the command runs: the enabled state is refreshed later,
        // from the event loop, and may be out of date by then.
        connect(A, &QAction::triggered, this, [this, Kind, Execute] { Guarded(Kind, Execute); });
    };
    OnKind(acFileOpen, TCommand::Load, [this] { OpenFile(); });
    OnKind(acFileExportAsPicture, TCommand::Output, [this] { ExportPicture(); });
    OnKind(acFileExportAsCoords, TCommand::Output, [this] { ExportCoordinates(); });
    OnKind(acFileExportAsDXF, TCommand::Output, [this] { ExportDxf(); });
    OnKind(acFilePrint, TCommand::Output, [this] { PrintPicture(); });
    OnKind(acFilePageSetup, TCommand::Output, [this] { PageSetup(); });
    OnKind(acFileOptions, TCommand::Options, [this] { ApplyOptions(); });
    // Needs no kind, because closeEvent decides itself whether the window may close now.
    On(acExit, [this] { close(); });
    OnKind(acViewZoomIn, TCommand::View, [this] { acViewZoomInExecute(); });
    OnKind(acViewZoomOut, TCommand::View, [this] { acViewZoomOutExecute(); });
    OnKind(acViewZoomToFit, TCommand::View, [this] { acViewZoomToFitExecute(); });
    // The pairs follow the identifiers, not the captions: acViewFront, captioned "Сверху" (from
    // above), selects tdFront, and acViewTop, captioned "Спереди" (from the front), selects tdTop.
    const std::pair<QAction*, T3DView> Views[] = {
        {acViewFront, T3DView::tdFront}, {acViewTop, T3DView::tdTop},
        {acViewLeft, T3DView::tdLeft},   {acViewRight, T3DView::tdRight},
        {acViewSWIso, T3DView::tdSWIso}, {acViewSEIso, T3DView::tdSEIso},
        {acViewNEIso, T3DView::tdNEIso}, {acViewNWIso, T3DView::tdNWIso},
    };
    // View = View copies the value into the lambda, which runs long after the loop has ended.
    for (const auto& [Action, View] : Views)
        OnKind(Action, TCommand::View, [this, View = View] { SetView(View); });
    On(acHelpContents, [this] { ShowHelpContents(); });
    On(acHelpAbout, [this] { ShowAboutBox(); });
    On(miScrollUp, [this] { miScrollUpClick(); });
    On(miScrollDown, [this] { miScrollDownClick(); });
    // The clicked signal, unlike toggled, is not sent when code calls setChecked, so setting the
    // box from the program does not run the command.
    connect(chbShowBounds, &QCheckBox::clicked, this,
            [this] { Guarded([this] { chbShowBoundsClick(); }); });
    connect(btnSetLayers, &QPushButton::clicked, this,
            [this] { Guarded(TCommand::Layers, [this] { btnSetLayersClick(); }); });
    connect(btnShowLayers, &QPushButton::clicked, this,
            [this] { Guarded(TCommand::Layers, [this] { btnShowLayersClick(); }); });
    connect(lbLayers, &QListView::clicked, this, [this](const QModelIndex& Index) {
        Guarded(TCommand::Layers, [this, Row = Index.row()] { lbLayersClick(Row); });
    });
    connect(FFileTextModel, &QAbstractItemModel::modelReset, this, [this] { ShowIgnoredLines(); });
}

// ---- Start-up and shut-down -------------------------------------------------------------------

void TfrmMain::FormCreate(const TOptionsLocation& Options) {
    setWindowTitle(QApplication::applicationDisplayName());
    FPrintBitmap = QImage(1, 1, QImage::Format_RGB888);
    // Binding the options to their file creates its folder; the file waits for the first save.
    ViewerOptions = std::make_unique<TVoxtrelOptions>(Options.File);
    // Fills the options object just made, before the steps below that work from the options.
    LoadLayeredOptions(*ViewerOptions, Options);
    SetUpMruHandler();
    ApplySceneOptions();
    ShowPlaybackState();
    FX0 = FY0 = 0;
    ResetLayerButtons();
    SetUpLayerList();
    // Gives the bar a first place over its panel; later resizes and layouts correct it.
    PlaceProgressBar(false);
    pbLoadProgress->hide();
    // The status tips of commands reach event() as the application's hints.
    setAcceptDrops(true);
    FDropFileLoaded = false;

    resize(860, 617);
    setMinimumSize(480, 480);
    if (const QScreen* Screen = QApplication::primaryScreen())
        move(Screen->availableGeometry().center() - rect().center());
    scViewer->setFocus(); // the view has the focus at start
    // The refresh runs from the event loop, when the constructor has finished.
    ScheduleUpdate();
}

void TfrmMain::FormDestroy() {
    // The count goes to 0 before the layers are cleared, so the list does not count layers that
    // are gone.
    SetLayerListCount(0);
    FLayersBitmap = QImage();
    FLayerState.ClearLayers();
    FFileTextModel->SetLines(nullptr); // a late request for row text gets an empty text
    // From here on SaveOptions finds a null pointer and writes nothing.
    ViewerOptions.reset();
    FPrintBitmap = QImage();
    FBitmap = QImage();
}

void TfrmMain::SaveOptions() {
    RunGuarded(
        [] {
            // ViewerOptions is not part of this object, so the lambda needs no capture.
            if (ViewerOptions)
                ViewerOptions->SaveOptions();
        },
        this);
}

void TfrmMain::closeEvent(QCloseEvent* Event) {
    if (!FBusy.Allows(TCommand::Close)) {
        // The work pumps events from inside: the window closes once it ends.
        FCloseWhenIdle = true;
        // BusyChanged finds FCloseWhenIdle set when the work ends and calls close again, which
        // brings the window back to this method.
        Event->ignore();
        return;
    }
    // Sections "Options" and "MRU" share one file: a file that cannot be written is
    // reported once, with the first failure.
    std::exception_ptr Failure;
    // The two saves have separate try blocks, so a failure in the first does not keep the second
    // from being tried.
    try {
        if (ViewerOptions)
            ViewerOptions->SaveOptions();
    } catch (...) {
        Failure = std::current_exception();
    }
    try {
        SaveMruHandler();
    } catch (...) {
        // A second failure is dropped when the first save has already failed.
        if (!Failure)
            Failure = std::current_exception();
    }
    // Throwing the stored exception again inside RunGuarded gives it the same treatment as a
    // failure in a command.
    if (Failure)
        RunGuarded([&Failure] { std::rethrow_exception(Failure); }, this);
    // Reached after a failed save as well: a file that cannot be written does not hold the window
    // open.
    Event->accept();
}

// ---- Enabling rules, hints, progress bar -------------------------------------------------------

void TfrmMain::actMainUpdate() {
    // Cleared first, so that a request made during this refresh schedules another one instead of
    // being lost.
    FUpdateScheduled = false;
    // FBusy must know whether a file is loaded before it is asked about the kinds below.
    FBusy.SetFileLoaded(FDocument.Loaded());
    // The kinds in these two loops must match those in ConnectActions; otherwise a command could
    // look enabled and do nothing. Open and the options command are not switched here: while they
    // are not allowed, Guarded just skips them.
    for (QAction* A : {acFileExportAsPicture, acFileExportAsCoords, acFileExportAsDXF, acFilePrint,
                       acFilePageSetup})
        A->setEnabled(FBusy.Allows(TCommand::Output));
    for (QAction* A : {acViewZoomIn, acViewZoomOut, acViewZoomToFit, acViewFront, acViewLeft,
                       acViewTop, acViewRight, acViewSWIso, acViewSEIso, acViewNEIso, acViewNWIso})
        A->setEnabled(FBusy.Allows(TCommand::View));
    UpdatePlaybackActions();
}

void TfrmMain::ScheduleUpdate() {
    // Requests are gathered: three commands before the next pass of the event loop lead to one
    // refresh. The timer is tied to this window and does not fire once the window is gone.
    if (FUpdateScheduled)
        return;
    FUpdateScheduled = true;
    QTimer::singleShot(0, this, [this] { actMainUpdate(); });
}

void TfrmMain::BusyChanged(TBusy Before, TBusy Now) {
    // Only the step out of Idle sets the wait cursor. Override cursors form a stack, and the end
    // of the work takes one off, so a change from one busy state to another must not add a second.
    if (Before == TBusy::Idle) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        pbLoadProgress->show();
    }
    // Called directly, because a scheduled refresh would have to wait until the running load
    // handles events.
    if (Now == TBusy::Loading)
        actMainUpdate(); // the file commands are off while the load runs
    if (Now != TBusy::Idle)
        return;
    pbLoadProgress->hide();
    QApplication::restoreOverrideCursor();
    ScheduleUpdate();
    // The close is posted and not called, so that the code which has just ended its work can
    // return before the window goes.
    if (FCloseWhenIdle)
        QTimer::singleShot(0, this, &QWidget::close);
}

// A refresh follows each command, since it may have changed what is allowed, for instance by
// loading a file.
void TfrmMain::Guarded(const std::function<void()>& Command) {
    RunGuarded(Command, this);
    ScheduleUpdate();
}

void TfrmMain::Guarded(TCommand Kind, const std::function<void()>& Command) {
    // A refused command ends silently, without a message, and the refresh still follows. Command
    // may be captured by reference, because the lambda is used up before this method returns.
    Guarded([this, Kind, &Command] {
        if (FBusy.Allows(Kind))
            Command();
    });
}

void TfrmMain::ShowApplicationHint(const QString& Hint) {
    // Qt sends an empty tip when the pointer leaves a command; the normal panels then come back.
    if (Hint.isEmpty()) {
        sBar->SetSimplePanel(false);
    } else {
        // The text is set before the switch, so the previous hint does not appear for a moment.
        sBar->SetSimpleText(Hint);
        sBar->SetSimplePanel(true);
    }
}

// Inset leaves one pixel free above and below: over a panel 19 pixels high the bar is 17 high and
// starts one pixel lower.
void TfrmMain::PlaceProgressBar(bool Inset) {
    const QRect R = sBar->GetPanelRect(2);
    if (Inset)
        pbLoadProgress->setGeometry(R.left(), R.top() + 1, R.width(), R.height() - 2);
    else
        pbLoadProgress->setGeometry(R);
}

void TfrmMain::resizeEvent(QResizeEvent* Event) {
    QMainWindow::resizeEvent(Event);
    PlaceProgressBar(true);
}

bool TfrmMain::event(QEvent* Event) {
    switch (Event->type()) {
    case QEvent::StatusTip:
        ShowApplicationHint(static_cast<QStatusTipEvent*>(Event)->tip());
        // Ends the handling here; QMainWindow would otherwise put the tip into the status bar in
        // its own way.
        return true;
    case QEvent::WindowActivate:
        // FormActivate is called at each activation and also after each showing, so it has to bear
        // repeated calls.
        Guarded([this] { FormActivate(); });
        break;
    case QEvent::Show:
        // Without a window manager a shown window may never be activated: the command-line
        // file is also taken once the first showing has been handled.
        QTimer::singleShot(0, this, [this] { Guarded([this] { FormActivate(); }); });
        PlaceProgressBar(true);
        // Without a program the view looks at the origin, where the axis arrows stand, sized
        // to the view as it is shown.
        if (!FDocument.Loaded())
            SetView(FCurView);
        break;
    case QEvent::LayoutRequest: {
        // The base class goes first, as its layout may move the panels; only then is the panel's
        // rectangle right for the progress bar. Its result is kept and returned, so the event is
        // not handled twice.
        const bool Result = QMainWindow::event(Event);
        PlaceProgressBar(true);
        return Result;
    }
    default:
        break;
    }
    // The cases left with break only add to the normal handling, which still takes place here.
    return QMainWindow::event(Event);
}

// Every window and dialog of the program in each language: the main window with a program
// loaded (menus, context menus, tool bar, tabs, hints), the settings dialog with all its pages,
// the About box, the page setup, the open and export dialogs' own texts, and the errors that
// are easy to cause. In English no text is left in Cyrillic; in Russian the texts are those the
// program has without any translation.
#include "ErrorDisplay.h"
#include "ExportDialogs.h"
#include "Language.h"
#include "PageSetupDialog.h"
#include "SystemColors.h"
#include "UfrmAbout.h"
#include "UfrmSettings.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// A program with something ignored (an arc by radius in the viewer's own dialect) and cutting
// moves before the first F, so that the File tab shows its link and the time's hint.
constexpr char Program[] = "G0 X0 Y0\nG1 Z-1\nG1 X10 Y10\nG2 X20 Y0 R10\nG1 X5 F100\nM30\n";

// Texts as "where: text", in the order they were found.
class TTexts {
public:
    void Add(const QObject* Where, const QString& Text) {
        if (!Text.isEmpty())
            FList << Where->objectName() + QStringLiteral(": ") + Text;
    }
    void Add(const QString& Where, const QString& Text) {
        if (!Text.isEmpty())
            FList << Where + QStringLiteral(": ") + Text;
    }
    const QStringList& List() const { return FList; }

private:
    QStringList FList;
};

void AddAction(TTexts& T, const QAction* A) {
    T.Add(A, A->text());
    T.Add(A, A->toolTip());
    T.Add(A, A->statusTip());
}

// The rows of a list the program fills itself (not the program text).
void AddRows(TTexts& T, const QAbstractItemView* View) {
    const QAbstractItemModel* Model = View->model();
    if (!Model || View->objectName() == QStringLiteral("lbFileText"))
        return;
    for (int Row = 0; Row < Model->rowCount(); ++Row)
        for (int Role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
            T.Add(View, Model->index(Row, 0).data(Role).toString());
}

// What a widget shows of its own, then its children; of Qt's own dialogs only what the program
// gives them: the file dialogs' titles and filters, nothing of the colour dialog.
void AddWidget(TTexts& T, const QWidget* W) {
    if (qobject_cast<const QColorDialog*>(W))
        return;
    T.Add(W, W->windowTitle());
    T.Add(W, W->toolTip());
    T.Add(W, W->statusTip());
    if (auto* F = qobject_cast<const QFileDialog*>(W)) {
        T.Add(W, F->nameFilters().join(QStringLiteral(" | ")));
        return;
    }
    if (auto* L = qobject_cast<const QLabel*>(W))
        T.Add(W, L->text());
    if (auto* B = qobject_cast<const QAbstractButton*>(W))
        T.Add(W, B->text());
    if (auto* G = qobject_cast<const QGroupBox*>(W))
        T.Add(W, G->title());
    if (auto* M = qobject_cast<const QMenu*>(W))
        T.Add(W, M->title());
    if (auto* Tabs = qobject_cast<const QTabWidget*>(W))
        for (int I = 0; I < Tabs->count(); ++I) {
            T.Add(W, Tabs->tabText(I));
            T.Add(W, Tabs->tabToolTip(I));
        }
    if (auto* C = qobject_cast<const QComboBox*>(W))
        for (int I = 0; I < C->count(); ++I)
            T.Add(W, C->itemText(I));
    if (auto* V = qobject_cast<const QAbstractItemView*>(W))
        AddRows(T, V);
    for (const QAction* A : W->actions())
        AddAction(T, A);
    for (const QObject* Child : W->children())
        if (Child->isWidgetType())
            AddWidget(T, static_cast<const QWidget*>(Child));
}

class LanguageWindowTest : public TMainWindowFixture {
protected:
    void TearDown() override {
        TMainWindowFixture::TearDown();
        UseLanguage("ru");
    }

    // Every text of the windows and dialogs, and of the errors caused on the way.
    // Each walk has an options file of its own, so the recent files of one do not show in the
    // next.
    QStringList Walk(const char* Ini) {
        TTexts T;
        TfrmMain& W = Open({}, Dir.filePath(QString::fromLatin1(Ini)));
        Load(Write("part.nc", Program));
        AddWidget(T, &W);
        for (const QAction* A : W.findChildren<QAction*>())
            AddAction(T, A);
        // The settings, the About box, the page setup and the file dialogs' own texts.
        TfrmSettings Settings(&W);
        AddWidget(T, &Settings);
        TfrmAbout About(&W);
        AddWidget(T, &About);
        T.Add(QStringLiteral("About"), MemoryLineText(1u << 30));
        T.Add(QStringLiteral("About"), VersionLineText(QStringLiteral("missing")));
        T.Add(QStringLiteral("About"),
              QCoreApplication::translate("TfrmAbout", AboutProduct::Rights));
        TPageSetupDialog PageSetup(&W);
        AddWidget(T, &PageSetup);
        std::unique_ptr<QFileDialog> Open(TfrmMain::CreateOpenDialog(&W, {}));
        AddWidget(T, Open.get());
        for (TExportKind K : {TExportKind::Picture, TExportKind::Coordinates, TExportKind::Dxf})
            AddWidget(T, CreateExportDialog(&W, K, QStringLiteral("part.nc")).get());
        for (const TSystemColorInfo& Info : SystemColorTable())
            T.Add(QStringLiteral("SystemColors"), ColorCaption(Info.Color));
        // Errors: unbalanced parentheses, an error of the extended dialect, a missing manual.
        ErrorsShown.clear();
        const QString Bad = Write("bad.nc", "G0 X1\n(open\n");
        RunGuarded([&] { W.LoadFile(Bad); });
        RunGuarded([&] { W.findChild<QAction*>(QStringLiteral("acHelpContents"))->trigger(); });
        for (const QString& E : ErrorsShown)
            T.Add(QStringLiteral("Error"), E);
        EXPECT_EQ(ErrorsShown.size(), 2) << ErrorsShown.join('\n').toStdString();
        return T.List();
    }
};

// The texts that keep Cyrillic in English: each language's name in itself.
bool MayStayCyrillic(const QString& Text) {
    return Text.endsWith(QStringLiteral(": Русский"));
}

} // namespace

TEST_F(LanguageWindowTest, RussianIsTheProgramsOwnTextsUnchanged) {
    // The program's texts as they were before there were translations, with Qt's own in
    // Russian as the program has always had them.
    QTranslator QtRussian;
    ASSERT_TRUE(QtRussian.load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&QtRussian);
    const QStringList Own = Walk("own.ini");
    ASSERT_GT(Own.size(), 200);
    EXPECT_TRUE(Own.contains(QStringLiteral("miFile: &Файл")));
    UseLanguage("ru");
    const QStringList Russian = Walk("ru.ini");
    QCoreApplication::removeTranslator(&QtRussian);
    EXPECT_EQ(Russian.size(), Own.size());
    for (int I = 0; I < std::min(Own.size(), Russian.size()); ++I)
        if (Own[I] != Russian[I]) {
            ADD_FAILURE() << Own[I].toStdString() << " became " << Russian[I].toStdString();
            break;
        }
}

TEST_F(LanguageWindowTest, EnglishLeavesNoTextInCyrillic) {
    UseLanguage("en");
    const QStringList English = Walk("en.ini");
    ASSERT_GT(English.size(), 200);
    const QRegularExpression Cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const QString& Text : English)
        if (!MayStayCyrillic(Text)) {
            EXPECT_FALSE(Cyrillic.match(Text).hasMatch()) << Text.toStdString();
        }
    for (const char* Expected : {"miFile: &File", "acFileOpen: &Open...", "pcInfo: F&ile",
                                 "Error: Unbalanced parentheses in line 1 (line 1)",
                                 "frmSettings: Settings", "cbLanguage: English",
                                 "lblLanguageNextStart: The new language takes "
                                 "effect the next time the program starts."})
        EXPECT_TRUE(English.contains(QString::fromUtf8(Expected))) << Expected;
}

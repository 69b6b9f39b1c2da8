// The About box, the version marker, the memory line, the gradient fill and the help command.
#include "HelpContents.h"
#include "Language.h"
#include "UfrmAbout.h"
#include "VoxtrelVersion.h"
#include "moxPaint.h"
#include "moxUtils.h"
#include "output_modal_driver.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records the addresses handed to the desktop instead of starting programs.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    // The handler is registered by slot name and called through the meta-object system, so Open
    // must stay an invokable slot that takes one QUrl; a rename would still compile but no address
    // would be recorded.
    explicit TUrlRecorder(const QStringList& Schemes) : FSchemes(Schemes) {
        for (const auto& S : FSchemes)
            QDesktopServices::setUrlHandler(S, this, "Open");
    }
    // Registration is process-wide and outlives a single test, so the schemes taken in the
    // constructor are given back here and later tests get the default handling again.
    ~TUrlRecorder() override {
        for (const auto& S : FSchemes)
            QDesktopServices::unsetUrlHandler(S);
    }
    QList<QUrl> Urls;

public slots:
    void Open(const QUrl& Url) { Urls << Url; }

private:
    QStringList FSchemes;
};

// GoogleTest builds a new fixture for each test, so each one gets its own directory, which is
// removed together with its files when the test ends.
class TempFiles : public ::testing::Test {
protected:
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is returned. An existing file of that name is truncated, and zero bytes
    // inside Bytes are written because its length comes from the std::string.
    std::string Write(const std::string& Name, const std::string& Bytes) {
        const std::string Path =
            QDir(Dir.path()).filePath(QString::fromStdString(Name)).toStdString();
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }
    QTemporaryDir Dir;
};

// ---- Version marker -------------------------------------------------------------------------

using ReadFileVersionTest = TempFiles;

TEST_F(ReadFileVersionTest, FindsFirstCompleteMarker) {
    const std::string P(FileVersionMarkerPrefix);
    // Built with an explicit length: a "\0" literal would be appended as an empty C string and the
    // terminator would be lost.
    const std::string Zero(1, '\0');
    // The broken markers have three parts, five parts, a part above 65535 and an empty part. The
    // last of them has no zero after it, so the search must pick up the good prefix that follows
    // at once. For the boundary cases, the filler puts half of the prefix before offset 65536, or
    // ends the prefix at 65534 so that "12" fills the last two bytes and ".34" begins the next
    // block.
    const struct {
        std::string Name, Bytes, Expected;
    } Cases[] = {
        {"plain", "MZ\x90" + P + "1.2.0.19" + Zero + "tail", "1.2.0.19"},
        {"at end", P + "7.0.3.65535", "7.0.3.65535"},
        {"reader's own prefix first", "abc" + P + Zero + "x" + P + "1.1.0.0" + Zero, "1.1.0.0"},
        {"broken markers first",
         P + "1.2.3" + Zero + P + "1.2.3.4.5" + Zero + P + "65536.0.0.0" + Zero + P + "1..2.3" + P +
             "2.0.0.1" + Zero,
         "2.0.0.1"},
        {"across block boundary", std::string(65536 - P.size() / 2, 'x') + P + "3.4.5.6" + Zero,
         "3.4.5.6"},
        {"digits at block boundary", std::string(65536 - P.size() - 2, 'x') + P + "12.34.56.78",
         "12.34.56.78"},
        {"no marker", std::string(200000, 'z'), "1.1"},
        {"empty", "", "1.1"},
        {"prefix only", P, "1.1"},
    };
    // The cases reuse the file name "f", so each write replaces the bytes of the case before it.
    for (const auto& C : Cases)
        EXPECT_EQ(FileVersionText(Write("f", C.Bytes), "1.1"), C.Expected) << C.Name;
    // A second fallback text shows that the result for a file without a marker is the caller's
    // argument and not a fixed "1.1".
    EXPECT_EQ(FileVersionText(Write("f", "x"), "n/a"), "n/a");

    // The fives are there to be overwritten: a missing file has to set Major to -1, and a reader
    // that merely returned early would leave the 5 in place.
    TFileVersion V{5, 5, 5, 5};
    ReadFileVersion(QDir(Dir.path()).filePath("missing").toStdString(), V);
    EXPECT_EQ(V.Major, -1);
    ReadFileVersion(Write("g", P + "1.2.3.4"), V);
    EXPECT_EQ((std::vector<int>{V.Major, V.Minor, V.Release, V.Build}),
              (std::vector<int>{1, 2, 3, 4}));
}

TEST(ReadFileVersion, BuildEmbedsProjectVersion) {
    // This test program links the marker, as the executable does.
    EXPECT_EQ(FileVersionText("", "1.1"), VoxtrelFileVersion);
    // The macro must expand to a string literal, because the compiler joins it with ".0" to form
    // the expected text.
    EXPECT_EQ(std::string(VoxtrelFileVersion), VOXTREL_PROJECT_VERSION ".0");
    const std::string Exe = VOXTREL_BINARY_DIR "/voxtrel";
    // Opening a temporary stream serves as the existence test. The skip comes after the checks on
    // the linked marker, so those run even when only the tests have been built.
    if (!std::ifstream(Exe))
        GTEST_SKIP() << "the executable is not built";
    EXPECT_EQ(FileVersionText(Exe, "1.1"), VoxtrelFileVersion);
}

// ---- Memory line ----------------------------------------------------------------------------

TEST(MemoryLine, WholeMebibytesGroupedByLocale) {
    const QLocale Ru(QLocale::Russian, QLocale::Russia);
    const QLocale En(QLocale::English, QLocale::UnitedStates);
    // The separator is asked of the locale, since a plain space typed here need not be the
    // character that Qt's locale data uses.
    const QString Space = Ru.groupSeparator();
    // Bytes are divided by 1048576 and rounded down: 16 << 30 gives 16384, one byte less than 1
    // GiB gives 1023, and 1048575 gives 0. QLocale::c() omits group separators by default, so its
    // "16,384" requires MemoryLineText to switch grouping on.
    const struct {
        std::uint64_t Bytes;
        QLocale Locale;
        QString Number;
    } Cases[] = {
        {16ull << 30, En, "16,384"},
        {16ull << 30, Ru, "16" + Space + "384"},
        {16ull << 30, QLocale::c(), "16,384"},
        {(1ull << 30) - 1, En, "1,023"},
        {1048575, En, "0"},
        {123456789ull << 20, En, "123,456,789"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(MemoryLineText(C.Bytes, C.Locale), "Всего физической памяти: " + C.Number + " МБ")
            << C.Bytes;
}

TEST(MemoryLine, TotalMatchesKernelCount) {
    std::ifstream Info("/proc/meminfo");
    std::string Key;
    std::uint64_t KiB = 0;
    // Each pass reads the first word of a line and drops the rest of it. At "MemTotal:" the loop
    // stops with the stream just before the number; if the key is absent, the next read fails, KiB
    // stays 0 and the assertion reports it.
    while (Info >> Key && Key != "MemTotal:")
        Info.ignore(256, '\n');
    Info >> KiB;
    ASSERT_GT(KiB, 0u);
    // The kernel's "kB" in this file means 1024 bytes.
    EXPECT_EQ(TotalPhysicalMemory(), KiB * 1024);
}

// ---- Gradient -------------------------------------------------------------------------------

TEST(FillGradient, RunsFromFirstToLastColumnOrRow) {
    for (const bool Horizontal : {true, false}) {
        QImage Image(101, 101, QImage::Format_RGB32);
        Image.fill(Qt::black);
        QPainter P(&Image);
        // The colours are written as blue, green, red from the high byte down: 0x00E8FF is red
        // 255, green 232, blue 0, and 0x4080FF is red 255, green 128, blue 64. With 101 pixels,
        // index 50 is the exact middle, where green is (232 + 128) / 2 = 180 and blue is (0 + 64)
        // / 2 = 32.
        FillGradient(P, QRect(0, 0, 101, 101), 0x00E8FF, 0x4080FF, Horizontal);
        // Painting has to be finished before the pixels of the image are read.
        P.end();
        // At walks along the gradient and Across at right angles to it, so the same expectations
        // serve both directions.
        const auto At = [&](int I) { return Horizontal ? Image.pixel(I, 50) : Image.pixel(50, I); };
        const auto Across = [&](int I) {
            return Horizontal ? Image.pixel(50, I) : Image.pixel(I, 50);
        };
        EXPECT_EQ(At(0), QColor(255, 232, 0).rgb()) << Horizontal;
        EXPECT_EQ(At(100), QColor(255, 128, 64).rgb()) << Horizontal;
        EXPECT_NEAR(qGreen(At(50)), 180, 2) << Horizontal;
        EXPECT_NEAR(qBlue(At(50)), 32, 2) << Horizontal;
        EXPECT_EQ(Across(0), Across(100)) << Horizontal; // constant across the direction
    }
}

// ---- About box ------------------------------------------------------------------------------

// The rows of the picture that hold text, as runs from top to bottom. Ink is a pixel that
// differs from what it stands on: the band's colour of its column above the band's rule, the
// window's face below it. The icon at the left is passed over, and so are the etched rules,
// which run across the whole width. Rows from Bottom down are not looked at.
struct TTextRuns {
    std::vector<std::pair<int, int>> Runs; // first and last row
    std::vector<int> Rules;                // rows inked across the width
};

// Scans the picture row by row, counting inked pixels right of the left fifth. Row 0 is the colour
// reference for the band, which works because the gradient there runs sideways and as long as no
// text touches that row.
TTextRuns FindTextRuns(const QImage& Shot, QRgb Face, int Bottom) {
    TTextRuns T;
    const int Left = Shot.width() / 5;
    bool InBand = true;
    for (int Y = 0; Y < Bottom; ++Y) {
        int Ink = 0;
        for (int X = Left; X < Shot.width(); ++X)
            Ink += Shot.pixel(X, Y) != (InBand ? Shot.pixel(X, 0) : Face);
        // More than nine tenths inked makes a row a rule: in a picture 500 wide, 400 columns are
        // scanned and at least 361 must differ. The first rule also ends the band, so the rows
        // after it are compared with Face. A rule two rows thick adds two entries.
        if (Ink > (Shot.width() - Left) * 9 / 10) {
            T.Rules.push_back(Y);
            InBand = false;
        } else if (Ink > 0) {
            // A run grows only if its last row is the one just above; a blank row or a rule starts
            // a new one. Inked rows 10, 11 and 13 give {10, 11} and {13, 13}.
            if (T.Runs.empty() || T.Runs.back().second != Y - 1)
                T.Runs.push_back({Y, Y});
            else
                T.Runs.back().second = Y;
        }
    }
    return T;
}

TEST(AboutBox, ShowsEveryLineWholeAndApart) {
    TfrmAbout Box;
    EXPECT_EQ(Box.windowTitle(), "О программе Voxtrel");
    QLabel* Mail = Box.MailLabel();
    QLabel* Internet = Box.InternetLabel();
    EXPECT_EQ(Mail->text(), "voxtrel@example.org");
    EXPECT_TRUE(Internet->text().startsWith("https://"));
    EXPECT_EQ(Mail->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Box.OkButton()->text(), "ОК");
    // The links and the button show their whole texts inside the box.
    for (QWidget* W : std::initializer_list<QWidget*>{Mail, Internet, Box.OkButton()})
        EXPECT_TRUE(Box.rect().contains(W->geometry())) << W->objectName().toStdString();
    for (QLabel* L : {Mail, Internet})
        EXPECT_GE(L->width(), L->fontMetrics().horizontalAdvance(L->text()));
    EXPECT_GE(Box.OkButton()->width(), Box.OkButton()->sizeHint().width() * 3 / 4);

    // The conversion makes the pixels opaque 32-bit values that can be compared directly with
    // QColor::rgb().
    const QImage Shot = Box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Shot.save(QDir(VOXTREL_BINARY_DIR).filePath("about_box.png"));
    EXPECT_EQ(Shot.pixel(0, 2), QColor(255, 232, 0).rgb()); // the band, yellow to orange
    EXPECT_EQ(Shot.pixel(Shot.width() - 1, 2), QColor(255, 128, 64).rgb());
    // The button's y is in widget coordinates and is used as an image row, which holds while the
    // grabbed picture has one pixel per unit. Stopping there keeps the button's own text out of
    // the runs.
    const TTextRuns T =
        FindTextRuns(Shot, Box.palette().color(QPalette::Window).rgb(), Box.OkButton()->y());
    // Two lines in the band (name, version), three under it (owner and mail, rights and
    // site, memory), each apart from the next; a rule under them, then the button.
    ASSERT_EQ(T.Runs.size(), 5u);
    // These two assertions are fatal because the code below indexes Runs up to 4 and takes the
    // front and back of Rules.
    ASSERT_FALSE(T.Rules.empty());
    const int BandRule = T.Rules.front();
    EXPECT_LT(T.Runs[1].second, BandRule);
    EXPECT_GT(T.Runs[2].first, BandRule);
    // A link counts as being on a text line when its vertical centre falls within the rows of that
    // run.
    const auto OnRow = [](const std::pair<int, int>& Run, const QWidget* W) {
        return Run.first <= W->geometry().center().y() && W->geometry().center().y() <= Run.second;
    };
    EXPECT_TRUE(OnRow(T.Runs[2], Mail));
    EXPECT_TRUE(OnRow(T.Runs[3], Internet));
    EXPECT_GT(T.Rules.back(), T.Runs[4].second);
    // The captions before the links end before them.
    for (QLabel* L : {Mail, Internet}) {
        // Looks at the one-pixel column just left of the link: a caption that runs up to or under
        // the link would leave ink there.
        bool Gap = true;
        for (int Y = L->y(); Y < L->y() + L->height(); ++Y)
            Gap = Gap && Shot.pixel(L->x() - 1, Y) == Box.palette().color(QPalette::Window).rgb();
        EXPECT_TRUE(Gap) << L->objectName().toStdString();
    }
}

TEST(AboutBox, LinksUnderlineOnHoverAndOpenOnClick) {
    // Registered before the clicks, so they are recorded and no mail program or browser starts.
    TUrlRecorder Recorder({"mailto", "https", "http"});
    TfrmAbout Box;
    Box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Box));
    for (QLabel* Label : {Box.MailLabel(), Box.InternetLabel()}) {
        // The events are sent straight to the label, so the result doesn't depend on where the
        // real pointer is.
        QEvent Enter(QEvent::Enter);
        QApplication::sendEvent(Label, &Enter);
        EXPECT_TRUE(Label->font().underline()) << Label->objectName().toStdString();
        QEvent Leave(QEvent::Leave);
        QApplication::sendEvent(Label, &Leave);
        EXPECT_FALSE(Label->font().underline());
        QTest::mouseClick(Label, Qt::LeftButton);
    }
    // Comparing the whole list checks order and number too: one address per click and none from
    // hovering. The mail text gains "mailto:", while the site's text is used unchanged.
    EXPECT_EQ(Recorder.Urls,
              (QList<QUrl>{QUrl("mailto:voxtrel@example.org"), QUrl(Box.InternetLabel()->text())}));
}

TEST(AboutBox, EnterAndEscCloseWithOk) {
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Escape}) {
        TfrmAbout Box;
        // Starting from Rejected means that Accepted can only come from the key. Esc normally
        // rejects a QDialog, so this box has to treat it as OK.
        Box.setResult(QDialog::Rejected);
        Box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Box));
        QTest::keyClick(&Box, Key);
        EXPECT_FALSE(Box.isVisible()) << Key;
        EXPECT_EQ(Box.result(), QDialog::Accepted) << Key;
    }
}

TEST(AboutBox, ShowAboutBoxRunsModallyAndFreesTheBox) {
    // Poll for the modal box and close it with Esc.
    QPointer<QWidget> Shown;
    // The driver must exist before ShowAboutBox is called, since that call holds the test until
    // the box is closed. Shown is a QPointer, which turns null by itself when the box is deleted.
    TModalDriver Driver([&](QWidget* Modal) {
        Shown = Modal;
        EXPECT_TRUE(qobject_cast<TfrmAbout*>(Modal));
        QTest::keyClick(Modal, Qt::Key_Escape);
        return false;
    });
    ShowAboutBox();
    EXPECT_EQ(Driver.Count(), 1);
    EXPECT_TRUE(Shown.isNull()); // it was shown, then freed
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---- Help -----------------------------------------------------------------------------------

TEST(Help, OpensManualBesideExecutableOrNamesMissingFile) {
    EXPECT_EQ(HelpFileName(), QCoreApplication::applicationDirPath() + "/help.pdf");
    QTemporaryDir Dir;
    const QString Pdf = Dir.filePath("help.pdf");
    try {
        OpenHelpDocument(Pdf);
        // FAIL leaves the test at once, so the steps below run only after the missing file has
        // been reported.
        FAIL() << "a missing manual was not reported";
    } catch (const std::runtime_error& E) {
        EXPECT_EQ(QString::fromUtf8(E.what()), "Файл справки \"" + Pdf + "\" не найден.");
    }
    QFile File(Pdf);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("%PDF-1.4\n");
    File.close();
    // Takes over the "file" scheme before the second call, which would otherwise start the
    // desktop's PDF viewer.
    TUrlRecorder Recorder({"file"});
    OpenHelpDocument(Pdf);
    EXPECT_EQ(Recorder.Urls, QList<QUrl>{QUrl::fromLocalFile(Pdf)});
}

TEST(Help, PortableManualFirstThenTheInstalledOne) {
    QTemporaryDir Dir;
    // The two directories imitate an installed tree. HelpFileName gets only Bin, so it has to
    // reach usr/share/voxtrel relative to it.
    const QString Bin = Dir.filePath("usr/bin"), Share = Dir.filePath("usr/share/voxtrel");
    ASSERT_TRUE(QDir().mkpath(Bin) && QDir().mkpath(Share));
    // The file is closed when F goes out of scope, so it is complete before the next lookup. A
    // failed assertion here leaves only the lambda, not the test.
    const auto Write = [](const QString& Name) {
        QFile F(Name);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("%PDF-1.4\n");
    };
    EXPECT_EQ(HelpFileName(Bin), Bin + "/help.pdf"); // neither: the error names this one
    Write(Share + "/help.pdf");
    EXPECT_EQ(HelpFileName(Bin), Share + "/help.pdf");
    // With both manuals present, the one beside the executable wins over the installed one.
    Write(Bin + "/help.pdf");
    EXPECT_EQ(HelpFileName(Bin), Bin + "/help.pdf");
}

// In English F1 takes the English manual, looked for as the Russian one is, and its errors
// speak English.
TEST(Help, TheManualOfTheLanguage) {
    QTemporaryDir Dir;
    const QString Bin = Dir.filePath("usr/bin"), Share = Dir.filePath("usr/share/voxtrel");
    ASSERT_TRUE(QDir().mkpath(Bin) && QDir().mkpath(Share));
    QFile Installed(Share + "/help_en.pdf");
    // An empty file is enough, because the lookup depends on the file being there and not on its
    // contents.
    ASSERT_TRUE(Installed.open(QIODevice::WriteOnly));
    Installed.close();
    UseLanguage("en");
    EXPECT_EQ(HelpDocumentName(), "help_en.pdf");
    EXPECT_EQ(HelpFileName(Bin), Share + "/help_en.pdf");
    const QString Missing = Bin + "/help_en.pdf";
    try {
        OpenHelpDocument(Missing);
        // Unlike FAIL, this lets the test go on, so the language is still set back below.
        ADD_FAILURE() << "a missing manual was not reported";
    } catch (const std::runtime_error& E) {
        EXPECT_EQ(QString::fromUtf8(E.what()), "Help file \"" + Missing + "\" not found.");
    }
    // The language outlasts the test, and other tests in this program expect Russian texts, so it
    // must be restored.
    UseLanguage("ru");
    EXPECT_EQ(HelpDocumentName(), "help.pdf");
    // Only help_en.pdf is installed here, so the Russian lookup finds nothing and returns the path
    // beside the executable.
    EXPECT_EQ(HelpFileName(Bin), Bin + "/help.pdf");
}

} // namespace

#include "about_test.moc"

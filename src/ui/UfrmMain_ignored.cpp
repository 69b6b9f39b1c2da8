// The lines with something that the interpreter ignored: their count on the File tab, and
// stepping from one to the next. The program text list marks them itself (FileTextList.cpp).
#include "UfrmMain.h"

#include "Dialect.h"
#include "FileTextList.h"
#include "IgnoredLinesText.h"
#include "VoxtrelOptions.h"
#include "gCodeReader.h"

#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

// "Не учтено: 9 строк" stands right of the rows of the counts, which leave room for it; the
// name and the time take that room as long as it stays empty. The row is hidden until a program
// has such lines, so the tab looks as before for the others.
void TfrmMain::CreateIgnoredLinesRow(QGridLayout* Grid) {
    for (QLabel* Wide : {lblFileName, lblRunTime}) {
        const int Row = Grid->indexOf(Wide);
        int R, C, Rows, Columns;
        Grid->getItemPosition(Row, &R, &C, &Rows, &Columns);
        Grid->addWidget(Wide, R, C, 1, 2);
    }
    lblIgnored = new QLabel;
    lblIgnored->setObjectName(QStringLiteral("lblIgnored"));
    lblIgnored->setTextFormat(Qt::RichText);
    lblIgnored->setToolTip(tr("Строки, в которых не учтено то, что меняет путь "
                              "инструмента.\nСледующая: щелчок или F8, "
                              "предыдущая: Shift+F8"));
    lblIgnored->hide();
    Grid->addWidget(lblIgnored, 1, 2, Qt::AlignRight | Qt::AlignTop);
    connect(lblIgnored, &QLabel::linkActivated, this, [this] { StepToIgnoredLine(); });
    // Under it, the dialect that drew the picture when it is RS274/NGC, or the offer to draw
    // it so when that dialect would draw lines that the viewer's own one leaves out.
    lblDialect = new QLabel;
    lblDialect->setObjectName(QStringLiteral("lblDialect"));
    lblDialect->setTextFormat(Qt::RichText);
    lblDialect->hide();
    Grid->addWidget(lblDialect, 2, 2, Qt::AlignRight | Qt::AlignTop);
    connect(lblDialect, &QLabel::linkActivated, this,
            [this] { Guarded([this] { ShowInExtendedDialect(); }); });
    auto* Next = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(Next, &QShortcut::activated, this, [this] { StepToIgnoredLine(); });
    auto* Previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8), this);
    connect(Previous, &QShortcut::activated, this, [this] { StepToIgnoredLine(true); });
}

// The text list is reset exactly when the text of a program that was interpreted without a
// failure takes its place: the reader's marks are then those of that program.
void TfrmMain::ShowIgnoredLines() {
    FFileTextModel->SetIgnored(FFileTextModel->Count() > 0 ? FDocument.Reader().IgnoredLines()
                                                           : TIgnoredLines());
    const std::int32_t N = FFileTextModel->Ignored().Count();
    lblIgnored->setText(
        tr("<a href=\"next\">Не учтено: %1</a>").arg(QString::fromStdString(LineCountText(N))));
    lblIgnored->setVisible(N > 0);
    const bool Loaded = FFileTextModel->Count() > 0;
    const bool Extended = DialectOf(FDocument.Reader()) == TDialect::Extended;
    const bool Offer = !Extended && ExtendedDialectDrawsMore(FFileTextModel->Ignored());
    lblDialect->setText(Extended ? QStringLiteral("RS274/NGC")
                                 : tr("<a href=\"extended\">Показать как RS274/NGC</a>"));
    lblDialect->setToolTip(Extended
                               ? tr("Программа прочитана в диалекте RS274/NGC (LinuxCNC)")
                               : tr("Прочитать программу заново в диалекте RS274/NGC: циклы, "
                                    "смещения, параметры, подпрограммы, дуги в любой плоскости"));
    lblDialect->setVisible(Loaded && (Extended || Offer));
}

void TfrmMain::ShowInExtendedDialect() {
    const QString Name = FileName();
    if (Name.isEmpty())
        return;
    ViewerOptions->SetExtendedDialect(true);
    LoadFile(Name);
}

void TfrmMain::StepToIgnoredLine(bool Backward) {
    const TIgnoredLines& Lines = FFileTextModel->Ignored();
    const int From = FileTextItemIndex();
    const int Row = Backward ? Lines.PreviousBefore(From) : Lines.NextAfter(From);
    if (Row < 0)
        return;
    SetFileTextItemIndex(Row);
    // The line's segments are selected as a click on it selects them.
    Guarded(TCommand::View, [this, Row] { lbFileTextClick(Row); });
}

// Picking and selection: a left click in the view picks the toolpath object under the mouse
// and narrows a short run to the segment under it; a click on a program line highlights the
// segments that line made. The Selection tab, the program list and status panel 1 follow.
#include "UfrmMain.h"

#include "GLSceneViewer.h"
#include "GuiHelpers.h"
#include "LineEntries.h"
#include "LocaleFormat.h"
#include "Picking.h"
#include "RunTimeText.h"
#include "Selection.h"
#include "ToolpathScene.h"
#include "OptionStyles.h"
#include "VoxtrelOptions.h"
#include "gCodeReader.h"
#include "moxStatusBar.h"

#include <QLabel>

namespace {

// Runs of more nodes are highlighted whole: segment picking splits the run.
constexpr std::int32_t MaxSegmentPickNodes = 512;
constexpr float WholeObjectWidth = 2.5f;

// "%.2f"
QString Fixed2(double V) {
    return QString::fromStdString(FormatFixed(V, 2, GuiDecimalSeparator()));
}

// "%.2f ; %.2f ; %.2f"
QString NodeText(const TVector3f& P) {
    return Fixed2(P.X) + QStringLiteral(" ; ") + Fixed2(P.Y) + QStringLiteral(" ; ") + Fixed2(P.Z);
}

// "%8.3f"
QString Padded3(double V) {
    return QString::fromStdString(FormatFixed(V, 3, GuiDecimalSeparator()))
        .rightJustified(8, QLatin1Char(' '));
}

// "%u"
QString Unsigned(std::int32_t V) {
    return QString::number(static_cast<std::uint32_t>(V));
}

TGLLines* AsLines(TGLBaseSceneObject* O) {
    return dynamic_cast<TGLLines*>(O);
}

} // namespace

bool TfrmMain::ShownByRule(const TGLLines& ALines) const {
    const auto* Run = dynamic_cast<const TToolpathRun*>(&FSelectionState.ShownAs(ALines));
    if (!Run)
        return ALines.Visible();
    return RunShown(Run->Cutting(),
                    !FLayerState.ShowLayers() || FLayerState.LayerShown(Run->Layer()),
                    ViewerOptions->ShowFeed());
}

void TfrmMain::ShowEntryPoint(std::int32_t AEntry) {
    const TgCodePoint& P = FDocument.Reader().Points().GetPoint(AEntry);
    sBar->SetPanelText(1, Padded3(P.X()) + QStringLiteral(" : ") + Padded3(P.Y()) +
                              QStringLiteral(" : ") + Padded3(P.Z()));
}

void TfrmMain::ClearSelection() {
    if (FSelectionState.Clear(*FScene->scDCMain))
        scViewer->Invalidate(); // the highlight is undone on screen too
}

void TfrmMain::WarmPickIndex() {
    if (!FPickIndex)
        FPickIndex = std::make_shared<TPickIndex>();
    // A pick far outside the view hits nothing but measures every shown run on its way.
    constexpr std::int32_t Away = -(1 << 20);
    FPickIndex->PickNearestLines(FScene->Objects, PickViewOf(scViewer->Buffer()),
                                 TPickRect{Away, Away, Away, Away});
}

void TfrmMain::PickAt(int X, int Y) {
    ClearSelection();
    const TPickRect Rect = PickRectAround(X, Y, ViewerOptions->PickSensitiv());
    if (!FPickIndex)
        FPickIndex = std::make_shared<TPickIndex>();
    const TPickHit Hit =
        FPickIndex->PickNearestLines(FScene->Objects, PickViewOf(scViewer->Buffer()), Rect);
    PickSegment(Hit.Lines, X, Y);
    scViewer->Invalidate();
    ShowSelectionInfo();
}

void TfrmMain::PickSegment(TGLBaseSceneObject* APicked, int X, int Y) {
    // Its look is kept whatever follows, so that ClearSelection always puts it back.
    FSelectionState.SetPicked(APicked);
    if (TGLLines* H = AsLines(APicked)) {
        const std::int32_t N = H->Nodes().Count();
        if (N == 1 || N > MaxSegmentPickNodes) {
            H->SetLineColor(ViewerOptions->SelToColor());
            H->SetLineWidth(WholeObjectWidth);
        } else {
            const TPickRect Rect = PickRectAround(X, Y, ViewerOptions->PickSensitiv());
            const TPickHit Hit = PickNearestSegment(*H, PickViewOf(scViewer->Buffer()), Rect);
            if (Hit) {
                auto* G = FScene->scDCMain->AddNewChild<TGLLines>();
                CopySegment(*H, Hit.Segment, *G);
                ColorGradient(*G, ViewerOptions->SelFromColor(), ViewerOptions->SelToColor());
                StyleSelection(*G, ViewerOptions->SelWidth());
                G->SetVisible(ShownByRule(*H));
                FSelectionState.SetSelection(G);
            }
        }
    }
}

void TfrmMain::ShowLineTime(std::int32_t Line) {
    FTimeLine = Line;
    lblSelTime->setText(QString::fromStdString(LineTimeText(FDocument.Reader().RunTime(), Line)));
}

void TfrmMain::lbFileTextClick(int Index) {
    ClearSelection();
    ShowLineTime(Index); // every line has its time, also one that made no move
    const TPointsStorage& Points = FDocument.Reader().Points();
    // A line inside a loop or a subroutine made entries each time it ran.
    const std::vector<std::int32_t> Stretches = FDocument.LineEntries().StretchesOf(Index);
    if (Stretches.empty())
        return; // a comment or an empty line
    const std::int32_t First = Stretches.front();
    ShowEntryPoint(First);
    if (Points.GetPoint(First).MCode() >= 0 || !FindEntryNode(*FScene->scDCMain, First))
        return; // a machine-function entry never becomes a node
    auto* S = FScene->scDCMain->AddNewChild<TGLLines>();
    FSelectionState.SetSelection(S);
    for (const std::int32_t Stretch : Stretches)
        AddLineSegments(Points, Stretch, Index, *S);
    ColorGradient(*S, ViewerOptions->SelFromColor(), ViewerOptions->SelToColor());
    StyleSelection(*S, ViewerOptions->SelWidth());
    if (Stretches.size() > 1)
        S->SetOptions(S->Options() | loSegmentPairs);
    scViewer->Invalidate();
    ShowSelectionInfo();
}

void TfrmMain::ShowSelectionInfo() {
    SetFileTextItemIndex(-1);
    const TPointsStorage& Points = FDocument.Reader().Points();
    const TGLLines* Picked = AsLines(FSelectionState.Picked());
    if (const TGLLines* S = FSelectionState.Selection(); S && !S->Nodes().Empty()) {
        const TGLNodes& Nodes = S->Nodes();
        lblSelStart->setText(NodeText(Nodes.Position(0)));
        lblSelEnd->setText(NodeText(Nodes.Position(Nodes.Count() - 1)));
        const std::int32_t Entry = Nodes.Tag(Nodes.Count() - 1);
        SetFileTextItemIndex(Points.GetPoint(Entry).Line());
        ShowLineTime(Points.GetPoint(Entry).Line());
        ShowEntryPoint(Entry);
        if (Picked) {
            lblSelLen->setText(Fixed2(GetLinesLength(*S)) + QStringLiteral(" / ") +
                               Fixed2(GetLinesLength(*Picked)));
            lblSelCount->setText(Unsigned(Picked->Nodes().Count() - 1));
        } else {
            lblSelLen->setText(Fixed2(GetLinesLength(*S)));
            lblSelCount->setText(Unsigned(Nodes.Count() / 2));
        }
    } else if (Picked && !Picked->Nodes().Empty()) {
        const TGLNodes& Nodes = Picked->Nodes();
        lblSelStart->setText(NodeText(Nodes.Position(0)));
        lblSelEnd->setText(NodeText(Nodes.Position(Nodes.Count() - 1)));
        lblSelLen->setText(Fixed2(GetLinesLength(*Picked)));
        lblSelCount->setText(Unsigned(Nodes.Count() - 1));
        SetFileTextItemIndex(Points.GetPoint(Nodes.Tag(0)).Line());
        ShowLineTime(Points.GetPoint(Nodes.Tag(0)).Line());
    } else {
        const QString Unknown = QStringLiteral("? ; ? ; ?");
        lblSelStart->setText(Unknown);
        lblSelEnd->setText(Unknown);
        lblSelLen->setText(QStringLiteral("0"));
        lblSelCount->setText(QStringLiteral("0"));
        lblSelTime->setText(QStringLiteral("?"));
        FTimeLine = -1;
    }
}

#include "Selection.h"

#include "VectorMath.h"

double GetLinesLength(const TGLLines& ALines) {
    const TGLNodes& Nodes = ALines.Nodes();
    // Separate segments leave out the gaps between one segment's end and the next one's start.
    const std::int32_t Step = (ALines.Options() & loSegmentPairs) ? 2 : 1;
    double Sum = 0;
    for (std::int32_t I = 1; I < Nodes.Count(); I += Step)
        Sum += Length(TVector3d(Nodes.Position(I)) - TVector3d(Nodes.Position(I - 1)));
    return Sum;
}

TColor GradientColor(TColor AFrom, TColor ATo, std::int32_t I, std::int32_t N) {
    // Integer division truncates toward zero, as the byte steps are meant to.
    auto Step = [&](int From, int To) { return From + (To - From) * I / (N - 1); };
    return RGBColor(Step(RedOf(AFrom), RedOf(ATo)), Step(GreenOf(AFrom), GreenOf(ATo)),
                    Step(BlueOf(AFrom), BlueOf(ATo)));
}

void ColorGradient(TGLLines& ALines, TColor AFrom, TColor ATo) {
    TGLNodes& Nodes = ALines.Nodes();
    const TColor From = ColorToRGB(AFrom), To = ColorToRGB(ATo);
    const std::int32_t N = Nodes.Count();
    for (std::int32_t I = 0; I < N; ++I)
        Nodes.SetColor(I, N >= 2 ? GradientColor(From, To, I, N) : To);
}

void StyleSelection(TGLLines& ALines, float AWidth) {
    ALines.SetNodesAspect(lnaInvisible);
    // A width below one pixel (or not a number) can only come from a hand-edited options
    // file; the selection is then drawn one pixel wide rather than vanishing.
    ALines.SetLineWidth(AWidth >= 1.0f ? AWidth : 1.0f);
    ALines.SetAntiAliased(true);
    ALines.SetOptions(loUseNodeColorForLines);
}

void CopySegment(const TGLLines& AFrom, std::int32_t ANode, TGLLines& ATo) {
    const TGLNodes& Nodes = AFrom.Nodes();
    ATo.Nodes().Add(Nodes.Position(ANode - 1), Nodes.Tag(ANode - 1));
    ATo.Nodes().Add(Nodes.Position(ANode), Nodes.Tag(ANode));
}

namespace {

const TGLLines* LinesWithNodes(const TGLBaseSceneObject* O) {
    const auto* Lines = dynamic_cast<const TGLLines*>(O);
    return Lines && !Lines->Nodes().Empty() ? Lines : nullptr;
}

} // namespace

TNodeRef FindEntryNode(const TGLBaseSceneObject& AMain, std::int32_t AEntry) {
    // The toolpath objects follow the axis arrows and the ball: find where they begin.
    std::int32_t Lo = 0;
    const std::int32_t Count = AMain.Count();
    while (Lo < Count && !LinesWithNodes(AMain.Children(Lo)))
        ++Lo;
    // The first object whose last tag reaches AEntry.
    std::int32_t Hi = Count;
    while (Lo < Hi) {
        const std::int32_t Mid = Lo + (Hi - Lo) / 2;
        const TGLLines* Lines = LinesWithNodes(AMain.Children(Mid));
        const TGLNodes* Nodes = Lines ? &Lines->Nodes() : nullptr;
        if (Nodes && Nodes->Tag(Nodes->Count() - 1) < AEntry)
            Lo = Mid + 1;
        else
            Hi = Mid;
    }
    if (Lo >= Count)
        return {};
    auto* Lines = const_cast<TGLLines*>(LinesWithNodes(AMain.Children(Lo)));
    if (!Lines)
        return {};
    const TGLNodes& Nodes = Lines->Nodes();
    const std::int32_t Node = Nodes.LowerBoundTag(AEntry);
    if (Node == Nodes.Count() || Nodes.Tag(Node) != AEntry)
        return {};
    return {Lines, Node};
}

std::int32_t AddLineSegments(const TPointsStorage& APoints, std::int32_t AFirst, std::int32_t ALine,
                             TGLLines& ASelection) {
    const TgCodePoint* Begin = APoints.begin();
    const std::int32_t Count = APoints.Count();
    // The coordinate entry before AFirst; only machine-function entries lie between.
    std::int32_t Prev = AFirst - 1;
    while (Prev >= 0 && Begin[Prev].MCode() >= 0)
        --Prev;
    TVector3f Start = Prev >= 0 ? Begin[Prev].AsVector() : TVector3f{};
    std::int32_t Last = AFirst;
    while (Last < Count && Begin[Last].Line() == ALine)
        ++Last;
    ASelection.Nodes().Reserve(ASelection.Nodes().Count() + 2 * std::size_t(Last - AFirst));
    std::int32_t Added = 0;
    for (std::int32_t I = AFirst; I < Last; ++I) {
        if (Begin[I].MCode() >= 0)
            continue;
        const TVector3f End = Begin[I].AsVector();
        ASelection.Nodes().Add(Start, I);
        ASelection.Nodes().Add(End, I);
        Start = End;
        ++Added;
    }
    return Added;
}

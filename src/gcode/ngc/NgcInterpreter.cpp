/*
 * Runs one program of the extended dialect and turns it into moves and machine function entries.
 * RunLines keeps asking RunLine for the number of the next line, so loops and calls are mere jumps
 * of that number. Each line is prepared and then either handed to the flow control as an O-word
 * line or read into FBlock and executed, which changes the modal state, the offsets and the
 * position held by FMotion. What a line asks for but the path leaves out is kept as marks, which
 * Flush puts in line order when the run ends, even by an error.
 */
#include "NgcInterpreter.h"

#include "NgcBlock.h"
#include "NgcControlFlow.h"
#include "NgcCycles.h"
#include "NgcError.h"
#include "NgcModal.h"
#include "NgcMotion.h"
#include "NgcOffsets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::size_t G(TGGroup Group) {
    return static_cast<std::size_t>(Group);
}
std::size_t M(TMGroup Group) {
    return static_cast<std::size_t>(Group);
}

// V shifted by Offset, unchanged when there is none (so -0 stays -0 as in the other dialect).
double Shift(double V, double Offset) {
    return Offset == 0 ? V : V + Offset;
}

// The state of one run of a program.
class TNgcRun {
public:
    TNgcRun(const TInterpretJob& Job, std::int64_t MaxLines)
        : FJob(Job), FMaxLines(MaxLines),
          FMotion(Job.Writer, Job.ArcSegmentSize, Job.SmoothSmallArcs) {}

    void Run();

private:
    void RunLines();
    // Runs line I; returns the line to run next.
    std::int32_t RunLine(std::int32_t I);
    std::int32_t SubprogramWords(const TNgcBlock& B, std::int32_t I);
    // Marks line I: in order, or kept aside for a line run again after later ones (a loop, a
    // subroutine) until Flush sorts them in.
    void Mark(std::int32_t I, TIgnoredKinds Kinds);
    std::int32_t AfterEnd(std::int32_t I, std::string_view Line);
    void Flush();
    void Execute(const TNgcBlock& B);
    void ReadFeedAndTool(const TNgcBlock& B);
    void MachineFunctions(const TNgcBlock& B);
    void Entry(std::int32_t Code);
    void ModalCodes(const TNgcBlock& B);
    void NonModal(const TNgcBlock& B, std::int32_t Code);
    void SetSystem(const TNgcBlock& B);
    void GoHome(const TNgcBlock& B, bool Second);
    void Motion(const TNgcBlock& B);
    void Arc(const TNgcBlock& B, std::int32_t Code, const TFloatPoint& Target);
    void Cycle(const TNgcBlock& B, std::int32_t Code);
    void Stop(const TNgcBlock& B);
    void ApplySettings(const TNgcBlock& B);
    void UpdateFeed();
    // The point the axis words of B name: program coordinates made machine ones (Machine:
    // already machine coordinates, G53).
    TFloatPoint Target(const TNgcBlock& B, bool Machine) const;
    // Words are converted on use, so the cycle words and the feed can be stored as the program
    // wrote them.
    double Length(double V) const { return V * FModal.UnitFactor(); }

    // Held by reference: the job has to outlive the run.
    const TInterpretJob& FJob;
    std::int64_t FMaxLines;
    TNgcMotion FMotion;
    TNgcParameters FParameters;
    // Takes FParameters at construction, so it has to stay declared after it.
    TNgcOffsets FOffsets{FParameters};
    TNgcModal FModal;
    // Reused for each line. The B that the methods receive is this same block, which is how they
    // can add to FBlock.Kinds although B is const.
    TNgcBlock FBlock;
    TNgcFlow FFlow;
    TNgcOWord FOWord;
    std::string FBuffer;
    std::int32_t FLastMarked = -1;
    std::int32_t FReported = 0; // the lines handed to the callback
    std::vector<TIgnoredLines::TMark> FLate;
    std::int32_t FLine = 0;
    // Lines run so far, repeats included, checked against FMaxLines.
    std::int64_t FExecuted = 0;
    bool FEnded = false;
    bool FPercentStart = false; // the program began with "%": the next "%" ends it
    bool FAnyLine = false;
    bool FInProgramBody = false; // after the end: within a subprogram O1234 ... M99
};

// Flush stands on all three ways out, so the marks waiting in FLate reach the job even when the
// program fails.
void TNgcRun::Run() {
    try {
        RunLines();
    } catch (EProgramError& E) {
        E.SetLineOnce(FLine); // an error of the line being run
        Flush();
        throw;
    } catch (...) {
        Flush();
        throw;
    }
    Flush();
}

void TNgcRun::RunLines() {
    // Has to come first: RunLine relies on the mapped O-word lines, and an unclosed block fails
    // before a move is made.
    FFlow.Map(FJob.Lines);
    const std::int32_t N = FJob.Lines.Count();
    // The program's end does not leave this loop; the remaining lines still pass through AfterEnd
    // to be marked.
    for (std::int32_t I = 0; I < N;) {
        // The callback sees every line once, in order, as the run first passes it.
        for (; FJob.Callback && FReported < I; ++FReported)
            FJob.Callback(FJob.Lines[FReported], FReported);
        I = RunLine(I);
    }
    // The loop above reports only lines before the one about to run, so the last line is reported
    // here. A line that raises an error is not reported.
    for (; FJob.Callback && FReported < N; ++FReported)
        FJob.Callback(FJob.Lines[FReported], FReported);
}

void TNgcRun::Mark(std::int32_t I, TIgnoredKinds Kinds) {
    if (I >= FLastMarked) {
        FJob.Ignored.Mark(I, Kinds);
        FLastMarked = I;
    } else {
        FLate.push_back({I, Kinds});
    }
}

void TNgcRun::Flush() {
    if (FLate.empty())
        return;
    // A copy, because the job's list is cleared before the sorted marks are put back.
    std::vector<TIgnoredLines::TMark> All = FJob.Ignored.Marks();
    All.insert(All.end(), FLate.begin(), FLate.end());
    std::stable_sort(All.begin(), All.end(),
                     [](const auto& A, const auto& B) { return A.Line < B.Line; });
    FJob.Ignored.Clear();
    for (const auto& M : All)
        FJob.Ignored.Mark(M.Line, M.Kinds);
    FLate.clear();
}

std::int32_t TNgcRun::RunLine(std::int32_t I) {
    FLine = I;
    // Blank lines and lines after the end count as well.
    if (++FExecuted > FMaxLines)
        NgcFail(I,
                QT_TRANSLATE_NOOP("Ngc", "программа выполнила больше %1 строк (бесконечный цикл?)"),
                {std::to_string(FMaxLines)});
    const std::string_view Line = NgcPrepareLine(FJob.Lines[I], I, FBuffer);
    if (Line.empty())
        return I + 1;
    if (FEnded)
        return AfterEnd(I, Line);
    if (Line == "%") {
        // Only a "%" on the first non-empty line makes the next "%" the end; one that first turns
        // up in mid-program does nothing.
        if (FPercentStart)
            FEnded = true;
        FPercentStart = !FAnyLine;
        FAnyLine = true;
        return I + 1;
    }
    FAnyLine = true;
    if (FFlow.IsOLine(I) && NgcReadOWord(Line, I, FOWord)) {
        TNgcCursor C{Line, 0, I};
        return FFlow.Run(I, FOWord, C, FParameters);
    }
    NgcReadBlock(Line, I, FParameters, FBlock);
    std::int32_t Next = I + 1;
    if (!FBlock.Skip) {
        Execute(FBlock);
        // Looked at after Execute, so the line's own moves are made before the jump of a call or
        // return.
        Next = SubprogramWords(FBlock, I);
    }
    // Tested last, since Execute may have added kinds to those found while reading.
    if (FBlock.Kinds)
        Mark(I, FBlock.Kinds);
    return Next;
}

// The lines after the end are not run and are reported, but for the subroutines and
// subprograms kept there (O... sub ... endsub, O1234 ... M99), which are run only when called.
std::int32_t TNgcRun::AfterEnd(std::int32_t I, std::string_view Line) {
    if (NgcReadOWord(Line, I, FOWord)) {
        if (FOWord.Keyword == TOKeyword::Sub && FFlow.IsOLine(I)) {
            TNgcCursor C{Line, 0, I};
            return FFlow.Run(I, FOWord, C, FParameters);
        }
        // A bare O1234 opens a body whose lines are passed over without marks, up to and including
        // the one with M99; any other O word closes it.
        FInProgramBody = FOWord.Keyword == TOKeyword::None;
        return I + 1;
    }
    if (FInProgramBody) {
        FInProgramBody = Line.find("M99") == std::string_view::npos;
        return I + 1;
    }
    if (Line != "%")
        Mark(I, KindBit(TIgnoredKind::AfterProgramEnd));
    return I + 1;
}

// M98 P<program> L<times> calls a subprogram of the file, M99 returns from it (in the main
// program it ends the run).
std::int32_t TNgcRun::SubprogramWords(const TNgcBlock& B, std::int32_t I) {
    const std::int32_t Code = B.M[M(TMGroup::Other)];
    if (Code == 98) {
        const double Program = B.Value('P'), Times = B.Has('L') ? B.Value('L') : 1;
        if (!B.Has('P') || !NgcIsInteger(Program) || !NgcIsInteger(Times))
            NgcFail(I, QT_TRANSLATE_NOOP("Ngc", "M98 без целого номера подпрограммы P"));
        return FFlow.CallProgram(I, static_cast<std::int32_t>(std::lround(Program)),
                                 static_cast<std::int32_t>(std::lround(Times)));
    }
    if (Code == 99) {
        const std::int32_t Next = FFlow.ReturnFromProgram(I, FParameters);
        // A negative line means that no call is open: the main program ends here and the lines
        // below go to AfterEnd.
        if (Next >= 0)
            return Next;
        FEnded = true;
    }
    return I + 1;
}

// The standard order of execution.
void TNgcRun::Execute(const TNgcBlock& B) {
    // The order matters. Feed, tool and M codes take effect before the move, stops after it, so G1
    // X10 M2 still cuts to X10.
    ReadFeedAndTool(B);
    MachineFunctions(B);
    ModalCodes(B);
    const std::int32_t NonModalCode = B.G[G(TGGroup::NonModal)];
    // A non-modal code takes the line's axis words for itself, so such a line makes no modal move.
    if (NonModalCode != TNgcBlock::None)
        NonModal(B, NonModalCode);
    else
        Motion(B);
    Stop(B);
    ApplySettings(B);
}

void TNgcRun::UpdateFeed() {
    // From program units per minute to mm/s: with a unit factor of 1, F600 gives 10. Zero,
    // negative, infinite and NaN speeds become 0.
    const double Speed = FModal.FeedValue * FModal.UnitFactor() / 60;
    FModal.FeedSpeed = Speed > 0 && Speed < INFINITY ? Speed : 0;
}

void TNgcRun::ReadFeedAndTool(const TNgcBlock& B) {
    if (B.Has('F')) {
        FModal.FeedValue = B.Value('F');
        UpdateFeed();
    }
    // An S out of range is passed over and the old speed stays; the limit keeps the rounded value
    // inside int32.
    if (B.Has('S') && std::fabs(B.Value('S')) < 2e9)
        FModal.Speed = static_cast<std::int32_t>(std::lround(B.Value('S')));
    if (B.Has('T')) {
        // T only chooses the next tool, which becomes the current one at a tool change. The range
        // fits the 8-bit tool number that Entry writes.
        const double T = B.Value('T');
        if (!NgcIsInteger(T) || T < 0 || T > 255)
            NgcFail(FLine, QT_TRANSLATE_NOOP("Ngc", "номер инструмента T вне 0..255"));
        FModal.NextTool = static_cast<std::int32_t>(std::lround(T));
    }
}

void TNgcRun::Entry(std::int32_t Code) {
    // The code is written as an 8-bit signed number; codes outside 0..127 make no entry.
    if (Code >= 0 && Code <= 127)
        FJob.Writer.MachineFunction(static_cast<std::int8_t>(Code), FModal.Speed,
                                    static_cast<std::uint8_t>(FModal.Tool), FLine);
}

void TNgcRun::MachineFunctions(const TNgcBlock& B) {
    // The tool change goes first, so the entries after it carry the new tool: with T5, a tool
    // change and M3 on one line, both entries name tool 5.
    if (const std::int32_t Change = B.M[M(TMGroup::ToolChange)]; Change != TNgcBlock::None) {
        if (Change == 61 && B.Has('Q'))
            FModal.NextTool = static_cast<std::int32_t>(std::lround(B.Value('Q'))) & 0xFF;
        FModal.Tool = FModal.NextTool;
        Entry(Change);
    }
    if (B.M[M(TMGroup::Spindle)] != TNgcBlock::None)
        Entry(B.M[M(TMGroup::Spindle)]);
    if (B.Mist)
        Entry(7);
    for (const TMGroup Group : {TMGroup::Coolant, TMGroup::Override, TMGroup::Other})
        if (const std::int32_t Code = B.M[M(Group)];
            Code != TNgcBlock::None && Code != 98 && Code != 99) // calls: SubprogramWords
            Entry(Code);
    for (const std::int32_t Code : B.UnknownM)
        Entry(Code);
}

void TNgcRun::ModalCodes(const TNgcBlock& B) {
    // Codes are ten times the G number: 170 is G17 and 901 is G90.1.
    const auto Code = [&](TGGroup Group) { return B.G[G(Group)]; };
    if (const auto C = Code(TGGroup::Plane); C != TNgcBlock::None)
        FModal.Plane = C == 170 ? PlaneXY : C == 180 ? PlaneZX : PlaneYZ;
    if (const auto C = Code(TGGroup::Units); C != TNgcBlock::None) {
        FModal.Inch = C == 200;
        // ReadFeedAndTool ran under the old units, so the speed is worked out again from the
        // stored FeedValue.
        UpdateFeed();
    }
    // Compensation is marked, not applied to the path; G40 here and G49 below switch it off and
    // leave no mark.
    if (const auto C = Code(TGGroup::CutterComp); C != TNgcBlock::None && C != 400)
        FBlock.Kinds |= KindBit(TIgnoredKind::ToolCompensation);
    if (const auto C = Code(TGGroup::ToolLength); C != TNgcBlock::None && C != 490)
        FBlock.Kinds |= KindBit(TIgnoredKind::ToolCompensation);
    // G54..G58 are systems 1..5 and G59..G59.3 are 6..9: 560 gives 3, 592 gives 592 - 584 = 8.
    if (const auto C = Code(TGGroup::System); C != TNgcBlock::None)
        FOffsets.Select(C < 590 ? (C - 540) / 10 + 1 : C - 584);
    if (const auto C = Code(TGGroup::Distance); C != TNgcBlock::None)
        FModal.Absolute = C == 900;
    if (const auto C = Code(TGGroup::ArcDistance); C != TNgcBlock::None)
        FModal.ArcAbsolute = C == 901;
    if (const auto C = Code(TGGroup::Retract); C != TNgcBlock::None)
        FModal.RetractToOld = C == 980;
}

TFloatPoint TNgcRun::Target(const TNgcBlock& B, bool Machine) const {
    // Starting from the current point leaves the axes without a word where they are.
    TFloatPoint T = FMotion.Current();
    for (int A = 0; A < 3; ++A) {
        const char Letter = static_cast<char>('X' + A);
        if (!B.Has(Letter))
            continue;
        const double V = Length(B.Value(Letter));
        if (Machine)
            AxisOf(T, A) = V;
        else if (FModal.Absolute)
            AxisOf(T, A) = Shift(V, FOffsets.Offset(A));
        else
            AxisOf(T, A) += V;
    }
    return T;
}

void TNgcRun::NonModal(const TNgcBlock& B, std::int32_t Code) {
    const std::int32_t Motion = B.G[G(TGGroup::Motion)];
    // The axis words cannot serve two codes at once, as in G92 G1 X5. G80 is let through because
    // it makes no move.
    if (Motion != TNgcBlock::None && Motion != 800 && B.HasAxes())
        NgcFail(FLine, QT_TRANSLATE_NOOP("Ngc", "оси строки нужны и %1, и %2"),
                {GCodeText(Code), GCodeText(Motion)});
    // The motion code is not run on this line but stays in force for the next ones.
    if (Motion != TNgcBlock::None)
        FModal.Motion = Motion;
    const TFloatPoint& At = FMotion.Current();
    switch (Code) {
    case 100:
        return SetSystem(B);
    case 280:
    case 300:
        return GoHome(B, Code == 300);
    case 281:
    case 301:
        return FOffsets.SetHome(Code == 301, At);
    case 520:
    case 920:
        for (int A = 0; A < 3; ++A)
            if (B.Has(static_cast<char>('X' + A))) {
                const double V = Length(B.Value(static_cast<char>('X' + A)));
                // G52 gives the offset itself. G92 chooses it so that the current point reads V:
                // at machine X100 with a system offset of 30, G92 X10 stores 100 - 30 - 10 = 60.
                FOffsets.SetG92(A, Code == 520 ? V
                                               : AxisOf(At, A) -
                                                     FOffsets.System(FOffsets.Current(), A) - V);
            }
        return;
    case 921:
        return FOffsets.ClearG92();
    case 922:
        return FOffsets.SuspendG92();
    case 923:
        return FOffsets.RestoreG92();
    default:
        return;
    }
}

// G10 L2 / L20: the offsets of coordinate system P (0: the one in use); L1, L10 and L11 set
// tool tables, which the path does not use.
void TNgcRun::SetSystem(const TNgcBlock& B) {
    const double L = B.Value('L');
    if (!B.Has('L') || !(L == 2 || L == 20)) {
        if (!(L == 1 || L == 10 || L == 11))
            FBlock.Kinds |= KindBit(TIgnoredKind::UnknownCode);
        return;
    }
    // A missing P becomes -1, which the range test refuses.
    const double P = B.Has('P') ? B.Value('P') : -1;
    if (!NgcIsInteger(P) || P < 0 || P > 9)
        NgcFail(FLine, QT_TRANSLATE_NOOP("Ngc", "G10: номер системы координат P вне 0..9"));
    const std::int32_t System = P == 0 ? FOffsets.Current() : static_cast<std::int32_t>(P);
    if (B.Has('R'))
        FBlock.Kinds |= KindBit(TIgnoredKind::WorkOffset); // rotation is not drawn
    for (int A = 0; A < 3; ++A) {
        const char Letter = static_cast<char>('X' + A);
        if (!B.Has(Letter))
            continue;
        const double V = Length(B.Value(Letter));
        // L2 gives the offset directly. L20 chooses it so that the current point reads V in that
        // system: at machine X100 with a G92 offset of 5, X20 stores 100 - 5 - 20 = 75.
        FOffsets.SetSystem(System, A,
                           L == 2 ? V : AxisOf(FMotion.Current(), A) - FOffsets.G92(A) - V);
    }
}

// G28, G30: the axes named go through the point their words name to the stored home
// position; without axis words every axis goes home.
void TNgcRun::GoHome(const TNgcBlock& B, bool Second) {
    const TFloatPoint Home = FOffsets.Home(Second);
    if (!B.HasAxes())
        return FMotion.Rapid(Home, FLine);
    // The point on the way follows G90, G91 and G53 like other targets.
    const TFloatPoint Through = Target(B, B.G[G(TGGroup::Machine)] != TNgcBlock::None);
    FMotion.Rapid(Through, FLine);
    // Axes without a word keep their place: G28 Z5 moves to Z5 and then takes only Z home.
    TFloatPoint End = Through;
    for (int A = 0; A < 3; ++A)
        if (B.Has(static_cast<char>('X' + A)))
            AxisOf(End, A) = AxisOf(Home, A);
    FMotion.Rapid(End, FLine);
}

void TNgcRun::Motion(const TNgcBlock& B) {
    const std::int32_t Given = B.G[G(TGGroup::Motion)];
    // Stored before the axis test below, so a G1 alone on a line sets the mode for the lines after
    // it.
    if (Given != TNgcBlock::None)
        FModal.Motion = Given;
    const std::int32_t Code = FModal.Motion;
    const bool Machine = B.G[G(TGGroup::Machine)] != TNgcBlock::None;
    if (Machine && (Code > 10 || !FModal.Absolute))
        NgcFail(FLine, QT_TRANSLATE_NOOP("Ngc", "G53 только с G0 или G1 и G90"));
    // A full circle may name only its centre: G2 I5 in the XY plane ends where it began. The arc
    // code has to be on the line itself, and R alone is not enough, since it gives no centre when
    // start and end coincide.
    const bool ArcWithoutAxes =
        (Code == 20 || Code == 30) && Given != TNgcBlock::None &&
        (B.Has(FModal.Plane.FirstOffset) || B.Has(FModal.Plane.SecondOffset));
    if (!B.HasAxes() && !ArcWithoutAxes)
        return;
    if (Code == 800) {
        // With G80 in force the axis words move nothing, so they are only marked.
        FBlock.Kinds |= KindBit(TIgnoredKind::CoordinatesUnused);
        return;
    }
    if (IsUndrawnMotion(Code)) {
        FBlock.Kinds |= KindBit(TIgnoredKind::UnsupportedMotion);
        return;
    }
    if (IsCannedCycle(Code))
        return Cycle(B, Code);
    const TFloatPoint To = Target(B, Machine);
    if (Code == 0)
        FMotion.Rapid(To, FLine);
    else if (Code == 10)
        FMotion.Feed(To, FModal.FeedSpeed, FLine);
    else
        Arc(B, Code, To);
}

void TNgcRun::Arc(const TNgcBlock& B, std::int32_t Code, const TFloatPoint& To) {
    TNgcArc A;
    A.End = To;
    A.Plane = FModal.Plane;
    A.Clockwise = Code == 20;
    const TFloatPoint& From = FMotion.Current();
    if (B.Has('P')) {
        const double P = B.Value('P');
        if (!NgcIsInteger(P) || P < 1 || P > 10000)
            NgcFail(FLine, QT_TRANSLATE_NOOP("Ngc", "число оборотов дуги P не целое от 1"));
        A.Turns = static_cast<std::int32_t>(std::lround(P));
    }
    // R wins when the line has centre words too.
    if (B.Has('R')) {
        NgcCentreFromRadius(A, From, Length(B.Value('R')), FModal.Inch, FLine);
    } else {
        const char First = A.Plane.FirstOffset, Second = A.Plane.SecondOffset;
        if (!B.Has(First) && !B.Has(Second))
            NgcFail(FLine, QT_TRANSLATE_NOOP("Ngc", "у дуги нет ни центра (%1, %2), ни радиуса R"),
                    {std::string(1, First), std::string(1, Second)});
        const int U = A.Plane.Axes[0], V = A.Plane.Axes[1];
        // With G90.1 the centre words are program coordinates and take the work offsets; otherwise
        // they are distances from the start: from X10, I5 puts the centre at X15.
        if (FModal.ArcAbsolute) {
            A.CenterFirst = Shift(Length(B.Value(First)), FOffsets.Offset(U));
            A.CenterSecond = Shift(Length(B.Value(Second)), FOffsets.Offset(V));
        } else {
            A.CenterFirst = AxisOf(From, U) + Length(B.Value(First));
            A.CenterSecond = AxisOf(From, V) + Length(B.Value(Second));
        }
        // Centre and end are given separately here and may disagree, whereas with R the centre is
        // derived from the end.
        NgcCheckEndOnCircle(A, From, FModal.Inch, FLine);
    }
    FMotion.Arc(A, FModal.FeedSpeed, FLine);
}

// The cycle's words stay in force for the next lines; L repeats (with G91, each time moved
// by the increments of the plane's axes).
void TNgcRun::Cycle(const TNgcBlock& B, std::int32_t Code) {
    const int U = FModal.Plane.Axes[0], V = FModal.Plane.Axes[1], W = FModal.Plane.Axes[2];
    const char ULetter = static_cast<char>('X' + U), VLetter = static_cast<char>('X' + V),
               WLetter = static_cast<char>('X' + W);
    // Stored words let a later line with only a position drill the same hole again. The depth word
    // is that of the plane's third axis.
    if (B.Has(WLetter))
        FModal.CycleZ = B.Value(WLetter);
    if (B.Has('R'))
        FModal.CycleR = B.Value('R');
    if (B.Has('Q'))
        FModal.CycleQ = B.Value('Q');
    if (B.Has('P'))
        FModal.CycleP = B.Value('P');
    // Q may come from an earlier line. With a step of 0 the pecking loop would stay at one depth
    // and not end.
    if ((Code == 730 || Code == 830) && !(FModal.CycleQ > 0))
        NgcFail(FLine, QT_TRANSLATE_NOOP("Ngc", "%1: шаг Q должен быть больше 0"),
                {GCodeText(Code)});
    const double Repeats = B.Has('L') ? B.Value('L') : 1;
    // L0 is allowed: the words are stored and no hole is made. L itself is not stored.
    if (!NgcIsInteger(Repeats) || Repeats < 0 || Repeats > 100000)
        NgcFail(FLine, QT_TRANSLATE_NOOP("Ngc", "число повторов L не целое от 0 до 100000"));
    // Read before the cycle moves the tool: G98 returns to this level and G91 counts R from it.
    const double Old = AxisOf(FMotion.Current(), W);
    TNgcHole H;
    H.Code = Code;
    H.FeedSpeed = FModal.FeedSpeed;
    H.Peck = Length(FModal.CycleQ);
    H.Retreat = FModal.Inch ? 0.010 * 25.4 : 0.254;
    if (FModal.Absolute) {
        H.R = Shift(Length(FModal.CycleR), FOffsets.Offset(W));
        H.Bottom = Shift(Length(FModal.CycleZ), FOffsets.Offset(W));
    } else {
        // With G91, R counts from the old level and the depth from R: from 10, R-8 and Z-5 give R
        // at 2 and the bottom at -3.
        H.R = Old + Length(FModal.CycleR);
        H.Bottom = H.R + Length(FModal.CycleZ);
    }
    // The end level is at least R: from 20 with R at 2, G98 ends at 20 and G99 at 2; from 1, both
    // end at 2.
    H.Clear = FModal.RetractToOld && Old > H.R ? Old : H.R;
    H.BackFirst = Length(B.Value(FModal.Plane.FirstOffset));
    H.BackSecond = Length(B.Value(FModal.Plane.SecondOffset));
    H.BackTop = FModal.Absolute ? Shift(Length(B.Value('K')), FOffsets.Offset(W))
                                : H.Bottom + Length(B.Value('K'));
    const TFloatPoint First = Target(B, false);
    H.First = AxisOf(First, U);
    H.Second = AxisOf(First, V);
    // Target already holds the first increment, so from X10 with G91, X5 L3 drills at 15, 20 and
    // 25. With G90 the steps are 0 and the repeats stay at one hole.
    const double StepU = FModal.Absolute ? 0 : Length(B.Value(ULetter));
    const double StepV = FModal.Absolute ? 0 : Length(B.Value(VLetter));
    for (std::int32_t I = 0; I < static_cast<std::int32_t>(Repeats); ++I) {
        NgcCycleAtHole(FMotion, FModal.Plane, H, FLine);
        H.First += StepU;
        H.Second += StepV;
    }
}

void TNgcRun::Stop(const TNgcBlock& B) {
    const std::int32_t Code = B.M[M(TMGroup::Stop)];
    if (Code == TNgcBlock::None)
        return;
    Entry(Code);
    // Other stop codes are only written as entries and the run goes on.
    if (Code == 2 || Code == 30)
        FEnded = true;
}

void TNgcRun::ApplySettings(const TNgcBlock& B) {
    // The values were worked out when the block was read and are stored last, so X#1 beside #1=5
    // still moves by the old #1.
    for (const TNgcSetting& S : B.Settings)
        if (S.Ref.Name.empty())
            FParameters.Set(S.Ref.Index, S.Value, FLine);
        else
            FParameters.SetNamed(S.Ref.Name, S.Value);
}

} // namespace

void TNgcInterpreter::Interpret(const TInterpretJob& Job) {
    // A new run for each call, so modal state, offsets and marks in waiting do not pass from one
    // program to the next.
    TNgcRun Run(Job, FMaxLines);
    Run.Run();
}

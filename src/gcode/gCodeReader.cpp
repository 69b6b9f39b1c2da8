#include "gCodeReader.h"

#include "ArcSegments.h"
#include "EntryLimit.h"

#include <cmath>
#include <new>

namespace {

std::size_t Slot(char Letter) {
    return static_cast<std::size_t>(Letter - 'A');
}

// The value text of Letter: the number characters right after its first occurrence.
std::string_view ValueText(std::string_view Line, const TLetterPositions& L, char Letter) {
    const std::uint32_t Pos = L[Slot(Letter)];
    return Pos == NoLetter ? std::string_view() : NumberRunAt(Line, Pos + 1);
}

// The value of Letter's number (the run's valid leading part is the valid leading part of
// the rest of the line, so the run need not be cut out first).
double ValueOf(std::string_view Line, const TLetterPositions& L, char Letter) {
    const std::uint32_t Pos = L[Slot(Letter)];
    return Pos == NoLetter ? 0.0 : NumberTextToReal({Line.data() + Pos + 1, Line.size() - Pos - 1});
}

bool Has(const TLetterPositions& L, char Letter) {
    return L[Slot(Letter)] != NoLetter;
}

std::int32_t CheckedRange(std::int32_t V, std::int32_t Lo, std::int32_t Hi) {
    if (V < Lo || V > Hi)
        throw ERangeError();
    return V;
}

} // namespace

TgCodeReader::TgCodeReader() = default;

void TgCodeReader::LoadFormFile(const std::string& AFileName, TFileKinds Kinds,
                                const std::function<void()>& ATick) {
    FSrc.LoadFromFile(AFileName, Kinds, ATick);
    FLinesCount = FSrc.Count();
    FFileName = AFileName;
}

void TgCodeReader::LoadFromBytes(std::string_view Bytes) {
    FSrc.SetBytes(Bytes);
    FLinesCount = FSrc.Count();
    FFileName.clear();
}

void TgCodeReader::Clear() {
    FSrc.Clear();
}

TTextLines TgCodeReader::TakeLines() {
    TTextLines Lines = std::move(FSrc);
    FSrc.Clear();
    return Lines;
}

void TgCodeReader::Recognize(const TParseStrCallback& ACallback) {
    FAbsMode = true;
    FIncMode = false;
    FFeedSpeed = 0;
    if (FPoints.use_count() > 1)
        FPoints = std::make_shared<TPointsStorage>();
    else
        FPoints->Clear();
    FIgnored.Clear();
    FScanner.Reset();
    FWriter.Start(*FPoints, FPlanner, FMotionRecord);
    // Most programs make about one entry per 25 bytes; the list grows in place beyond that.
    FPoints->Reserve(FSrc.TextBytes() / 25 + 16);
    FPlanner.Start(FMotionSettings, FSrc.Count(), FRunTime);
    FMotionRecord.Start(FSrc.Count());
    try {
        if (FInterpreter)
            FInterpreter->Interpret(
                {FSrc, FWriter, FIgnored, FArcSegmentSize, FSmoothSmallArcs, ACallback});
        else
            InterpretLines(ACallback);
        FPlanner.Finish();
        FMotionRecord.Finish();
    } catch (const std::bad_alloc&) {
        FRunTime.Clear();
        throw EOutOfMemory();
    } catch (EProgramError& E) {
        FRunTime.Clear();
        if (!FInterpreter)
            E.SetLineOnce(FCurStr); // the error names the line it arose on
        throw;
    } catch (...) {
        FRunTime.Clear();
        throw;
    }
}

void TgCodeReader::InterpretLines(const TParseStrCallback& ACallback) {
    std::string Prepared;
    TLetterPositions Letters;
    TLetterSet Set = 0;
    const std::int32_t N = FSrc.Count();
    for (std::int32_t I = 0; I < N; ++I) {
        FCurStr = I;
        const std::string_view Raw = FSrc[I];
        const std::string_view Line = PrepareLineUpper(Raw, I, Prepared, Letters, Set);
        if (!Line.empty() && Line.front() != '/') {
            const double ZBefore = FWriter.Current().Z;
            const std::int32_t Code = InterpretLine(Line, Letters);
            if (FScanner.NeedsScan(Code, Set))
                ScanIgnored(Line, Set, Code, ZBefore);
        } else if (!Line.empty()) {
            if (const TIgnoredKinds Kinds = TIgnoredWordScanner::ScanSkipped(Set))
                FIgnored.Mark(I, Kinds);
        }
        if (ACallback)
            ACallback(Raw, I);
    }
}

// Out of the loop: most lines need no closer look.
[[gnu::noinline]] void TgCodeReader::ScanIgnored(std::string_view Line, TLetterSet Letters,
                                                 std::int32_t Code, double ZBefore) {
    const TInterpretedLine State{Code, FMoveCode, FAbsMode, FIncMode,
                                 FWriter.Current().Z != ZBefore};
    if (const TIgnoredKinds Kinds = FScanner.Scan(Line, Letters, State))
        FIgnored.Mark(FCurStr, Kinds);
}

std::int32_t TgCodeReader::InterpretLine(std::string_view Line, const TLetterPositions& L) {
    if (Has(L, 'M'))
        InterpretMWord(ValueText(Line, L, 'M'), ValueText(Line, L, 'S'), ValueText(Line, L, 'T'));
    if (!Has(L, 'G') && !Has(L, 'X') && !Has(L, 'Y') && !Has(L, 'Z')) {
        if (Has(L, 'F'))
            ReadFeed(Line, L, UnitFactor());
        return -1;
    }
    std::int32_t Code = FMoveCode;
    if (Has(L, 'G')) {
        Code = CheckedRange(StrToInt(ValueText(Line, L, 'G')), 0, 255);
        if (Code <= 3)
            FMoveCode = static_cast<std::uint8_t>(Code);
    }
    if (Has(L, 'F')) // «G20 F10» is 10 inches per minute
        ReadFeed(Line, L, Code == 20 ? 25.4 : Code == 21 ? 1.0 : UnitFactor());
    switch (Code) {
    case 20:
        FIncMode = true;
        return Code;
    case 21:
        FIncMode = false;
        return Code;
    case 90:
        FAbsMode = true;
        return Code;
    case 91:
        FAbsMode = false;
        return Code;
    default:
        break;
    }
    if (Code > 3)
        return Code;
    const double K = UnitFactor();
    TFloatPoint Target = FWriter.Current();
    if (FAbsMode) {
        if (Has(L, 'X'))
            Target.X = K * ValueOf(Line, L, 'X');
        if (Has(L, 'Y'))
            Target.Y = K * ValueOf(Line, L, 'Y');
        if (Has(L, 'Z'))
            Target.Z = K * ValueOf(Line, L, 'Z');
    } else {
        Target.X += K * ValueOf(Line, L, 'X');
        Target.Y += K * ValueOf(Line, L, 'Y');
        Target.Z += K * ValueOf(Line, L, 'Z');
    }
    if (Code <= 1)
        StraightMove(Target);
    else
        ArcMove(Target, ValueOf(Line, L, 'I'), ValueOf(Line, L, 'J'), Code == 2);
    return Code;
}

void TgCodeReader::InterpretMWord(std::string_view MText, std::string_view SText,
                                  std::string_view TText) {
    FMCode = static_cast<std::int8_t>(CheckedRange(StrToInt(MText), -128, 127));
    if (FMCode == 3 || FMCode == 4)
        FSpeed = StrToIntDef(SText, FSpeed);
    if (FMCode == 6)
        FTool = static_cast<std::uint8_t>(CheckedRange(StrToIntDef(TText, FTool), 0, 255));
    FWriter.MachineFunction(FMCode, FSpeed, FTool, FCurStr);
}

void TgCodeReader::ReadFeed(std::string_view Line, const TLetterPositions& L, double UnitFactor) {
    const double PerMinute = ValueOf(Line, L, 'F') * UnitFactor;
    FFeedSpeed = TimedSpeed(PerMinute) ? PerMinute / 60 : 0;
}

void TgCodeReader::StraightMove(const TFloatPoint& Target) {
    FWriter.Straight(Target, FMoveCode != 0, FMoveCode == 0 ? FPlanner.RapidSpeed() : FFeedSpeed,
                     FCurStr);
}

void TgCodeReader::ArcMove(const TFloatPoint& Target, double I, double J, bool Clockwise) {
    const double K = UnitFactor();
    const TFloatPoint& Current = FWriter.Current();
    const TArc Arc = MakeArc(Current, Target, Current.X + K * I, Current.Y + K * J, Clockwise);
    const double Size = EffectiveArcSegmentSize(FArcSegmentSize);
    const std::int32_t N = ArcSegmentCount(Arc.Length(), Size, K, FSmoothSmallArcs);
    FWriter.CheckRoom(static_cast<std::size_t>(N));
    TArcWalk Walk(Arc, N);
    FWriter.Arc(N, std::cos(Arc.Sweep / N), FFeedSpeed, FCurStr, [&] { return Walk.Next(); });
}

void TgCodeReader::Retime(const TMotionSettings& Settings, const TReplayTick& ATick) {
    if (!FMotionRecord.Complete())
        return;
    TRunTime Time;
    try {
        FPlanner.Start(Settings, FMotionRecord.LinesCount(), Time);
        ReplayMotion(*FPoints, FMotionRecord, FPlanner, ATick);
        FPlanner.Finish();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    FRunTime = std::move(Time);
    FMotionSettings = Settings;
}

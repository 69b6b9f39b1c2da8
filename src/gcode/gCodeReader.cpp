/*
 * Turns program lines into toolpath entries and, in the same pass, works out the machining time
 * and marks the lines with ignored words. Recognize and RecognizeFile both go through Run, which
 * resets the state of a pass, starts the writer, planner and motion record, and finishes them
 * after the last line. In between, each line is prepared, its words are interpreted and its
 * leftovers scanned, either in a plain loop or from blocks read on a second thread. FCurStr ties
 * the entries, marks and errors of the reader's own interpreter to their line.
 */
#include "gCodeReader.h"

#include "ArcSegments.h"
#include "EntryLimit.h"
#include "LineReadAhead.h"
#include "LineSources.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <system_error>
#include <type_traits>

namespace {

// Returns V when it lies within Lo..Hi, both ends included, so that the narrowing casts around the
// calls cannot change the value.
std::int32_t CheckedRange(std::int32_t V, std::int32_t Lo, std::int32_t Hi) {
    if (V < Lo || V > Hi)
        throw ERangeError();
    return V;
}

} // namespace

TgCodeReader::TgCodeReader() = default;

void TgCodeReader::LoadFormFile(const std::string& AFileName, TFileKinds Kinds,
                                const std::function<void()>& ATick) {
    // May raise, so it runs before the count and the name are touched.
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
    // A moved-from object need not be empty; this puts the text into a defined state.
    FSrc.Clear();
    return Lines;
}

void TgCodeReader::Recognize(const TParseStrCallback& ACallback) {
    // Both interpreters work inside Run and so share its reset, its finishing steps and its error
    // handling.
    Run(FSrc.Count(), [&] {
        if (FInterpreter)
            FInterpreter->Interpret(
                {FSrc, FWriter, FIgnored, FArcSegmentSize, FSmoothSmallArcs, ACallback});
        else
            InterpretLines(ACallback);
    });
}

bool TgCodeReader::RecognizeFile(const std::string& AFileName) {
    if (FInterpreter)
        return false;
    std::optional<TFileLineSource> Source;
    try {
        // Opened before anything is changed: a file refused here leaves the previous program in
        // place.
        Source.emplace(AFileName);
    } catch (const ENotStreamed&) {
        return false;
    }
    FSrc.Clear();
    FFileName = AFileName;
    FLinesCount = 0;
    try {
        // The number of lines is not known yet, so the planner and the motion record start at 0
        // and grow as lines arrive.
        Run(0, [&] { InterpretSource(*Source, {}); });
    } catch (...) {
        return false; // the usual load decides what the program gives
    }
    FLinesCount = static_cast<std::int32_t>(Source->Count());
    return true;
}

void TgCodeReader::Run(std::int32_t LinesCount, const std::function<void()>& Interpret) {
    FAbsMode = true;
    FIncMode = false;
    FFeedSpeed = 0;
    if (FPoints.use_count() > 1)
        FPoints = std::make_shared<TPointsStorage>();
    else
        FPoints->Clear();
    FIgnored.Clear();
    FScanner.Reset();
    FEntriesCount = 0;
    FWriter.Start(*FPoints, FPlanner, FMotionRecord, &FEntryBlocks);
    // Most programs make about one entry per 25 bytes; the list grows in place beyond that.
    FPoints->Reserve(FEntryBlocks ? TPathWriter::BlockEntries + 1024 : FSrc.TextBytes() / 25 + 16);
    FPlanner.Start(FMotionSettings, LinesCount, FRunTime);
    FMotionRecord.Start(LinesCount);
    // Declared before AheadScope and therefore destroyed after it, since locals go in reverse
    // order.
    std::optional<TResidentAhead> Ahead;
    if (FResidentAhead) {
        try {
            Ahead.emplace();
        } catch (const std::system_error&) {
            // no second thread: the interpreter makes the memory resident itself
        }
    }
    // The list stops using the thread however the run ends, before the thread goes.
    const struct TAheadScope {
        TPointsStorage& Points;
        ~TAheadScope() { Points.SetResidentAhead(nullptr); }
    } AheadScope{*FPoints};
    if (Ahead)
        FPoints->SetResidentAhead(&*Ahead);
    try {
        Interpret();
        FPlanner.Finish();
        FMotionRecord.Finish();
        FWriter.Finish();
        FEntriesCount = FWriter.Count();
    } catch (const std::bad_alloc&) {
        FEntriesCount = FWriter.Count();
        // A time that covers only part of the program is not left behind, while the entries made
        // so far stay counted.
        FRunTime.Clear();
        throw EOutOfMemory();
    } catch (EProgramError& E) {
        FEntriesCount = FWriter.Count();
        FRunTime.Clear();
        // FCurStr is moved by the reader's own loops only; with another dialect's interpreter it
        // would name a line of some earlier run.
        if (!FInterpreter)
            E.SetLineOnce(FCurStr); // the error names the line it arose on
        // Rethrows the same object, which was caught by reference, so the line set above travels
        // with it.
        throw;
    } catch (...) {
        FEntriesCount = FWriter.Count();
        FRunTime.Clear();
        throw;
    }
}

void TgCodeReader::InterpretLines(const TParseStrCallback& ACallback) {
    TTextLineSource Source(FSrc);
    InterpretSource(Source, ACallback);
}

template <class TSource>
void TgCodeReader::InterpretSource(TSource& Source, const TParseStrCallback& ACallback) {
    if (FReadAhead) {
        std::optional<TLineReadAhead> Ahead;
        try {
            Ahead.emplace(Source);
        } catch (const std::system_error&) {
            // no second thread: the lines are read here
        }
        // Stands outside the try, so that a system_error raised while interpreting is not taken
        // for a missing thread.
        if (Ahead) {
            InterpretAhead(*Ahead, ACallback);
            return;
        }
    }
    // Each line is interpreted as soon as it is prepared, its words read where they are needed.
    std::string Buffer;
    TLetterPositions Letters;
    // Points at Letters, which is refilled for each line together with Buffer, so the words of a
    // line are valid only until the next one is prepared.
    TPreparedLine Line{{}, 0, &Letters};
    std::string_view Raw;
    for (FCurStr = 0; Source.Next(Raw); ++FCurStr) {
        // The 16 extra characters are room for the preparation, which stores and reads sixteen at
        // a time. Doubling keeps reallocations rare: after a line of 100 characters the buffer has
        // 116, and one of 101 takes it to 232.
        if (Buffer.size() < Raw.size() + 16)
            Buffer.resize(std::max(Raw.size() + 16, 2 * Buffer.size()));
        if constexpr (std::is_same_v<TSource, TFileLineSource>) {
            // a file read as it goes tells its lines one by one
            FPlanner.GrowLines(FCurStr + 1);
            FMotionRecord.GrowLines(FCurStr + 1);
        }
        Line.Text =
            PrepareLineUpper(Raw, FCurStr, Buffer.data(), Letters, Line.Set, Source.Padded());
        InterpretWords(Line);
        if (ACallback)
            ACallback(Raw, FCurStr);
    }
}

void TgCodeReader::InterpretAhead(TLineReadAhead& Ahead, const TParseStrCallback& ACallback) {
    while (const TWordBlock* Block = Ahead.Next()) {
        FCurStr = Block->First;
        // A file read as it goes tells its lines block by block.
        const std::int32_t Lines = Block->First + Block->Count + (Block->Error ? 1 : 0);
        FPlanner.GrowLines(Lines);
        FMotionRecord.GrowLines(Lines);
        for (std::int32_t K = 0; K < Block->Count; ++K) {
            InterpretWords(Block->Lines[static_cast<std::size_t>(K)]);
            // Needs the text in FSrc, which is empty under RecognizeFile; that path passes no
            // callback.
            if (ACallback)
                ACallback(FSrc[FCurStr], FCurStr);
            ++FCurStr;
        }
        // The loop has moved FCurStr past the good lines: with First 100 and Count 20 it is now
        // 120, the failing line, which the 121 lines announced above include.
        if (Block->Error)
            std::rethrow_exception(Block->Error); // raised by the line FCurStr
    }
}

template <class TWords> void TgCodeReader::InterpretWords(const TWords& Words) {
    if (!Words.IsEmpty() && !Words.IsSkipped()) {
        // Kept now because interpreting the line can move the writer's current point; ScanIgnored
        // compares the two heights.
        const double ZBefore = FWriter.Current().Z;
        const std::int32_t Code = InterpretLine(Words);
        if (FScanner.NeedsScan(Code, Words.Set))
            ScanIgnored(Words.Text, Words.Set, Code, ZBefore);
    } else if (Words.IsSkipped()) {
        if (const TIgnoredKinds Kinds = TIgnoredWordScanner::ScanSkipped(Words.Set))
            FIgnored.Mark(FCurStr, Kinds);
    }
}

// Out of the loop: most lines need no closer look.
[[gnu::noinline]] void TgCodeReader::ScanIgnored(std::string_view Line, TLetterSet Letters,
                                                 std::int32_t Code, double ZBefore) {
    // The modes are those in force after the line, so a G91 line already counts as relative.
    const TInterpretedLine State{Code, FMoveCode, FAbsMode, FIncMode,
                                 FWriter.Current().Z != ZBefore};
    if (const TIgnoredKinds Kinds = FScanner.Scan(Line, Letters, State))
        FIgnored.Mark(FCurStr, Kinds);
}

template <class TWords> std::int32_t TgCodeReader::InterpretLine(const TWords& W) {
    using V = TValueLetter;
    // The M word goes first, so in "M3 S500 X10" the machine-function entry precedes the move.
    if (W.Has('M'))
        InterpretMWord(W.WordText('M'), W.WordText('S'), W.WordText('T'));
    if (!W.Has('G') && !W.Has('X') && !W.Has('Y') && !W.Has('Z')) {
        if (W.Has('F'))
            ReadFeed(W.Value(V::F), UnitFactor());
        return -1;
    }
    // Without a G word the last motion code applies: "X20" after "G1 X10" is another G1.
    std::int32_t Code = FMoveCode;
    if (W.Has('G')) {
        Code = W.GCode();
        // Only motion codes are remembered, so a G90 between two moves does not disturb the code
        // in force.
        if (Code <= 3)
            FMoveCode = static_cast<std::uint8_t>(Code);
    }
    if (W.Has('F')) // «G20 F10» is 10 inches per minute
        ReadFeed(W.Value(V::F), Code == 20 ? 25.4 : Code == 21 ? 1.0 : UnitFactor());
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
    // Any other code makes no move even with coordinates on its line: "G4 X5" leaves the current
    // point alone.
    if (Code > 3)
        return Code;
    const double K = UnitFactor();
    // Starting from the current point lets an axis without a word keep its position in absolute
    // mode.
    TFloatPoint Target = FWriter.Current();
    if (FAbsMode) {
        if (W.Has('X'))
            Target.X = K * W.Value(V::X);
        if (W.Has('Y'))
            Target.Y = K * W.Value(V::Y);
        if (W.Has('Z'))
            Target.Z = K * W.Value(V::Z);
    } else {
        // Adds without asking Has, so this branch counts on Value reading 0 for a letter that the
        // line lacks.
        Target.X += K * W.Value(V::X);
        Target.Y += K * W.Value(V::Y);
        Target.Z += K * W.Value(V::Z);
    }
    if (Code <= 1)
        StraightMove(Target);
    else
        ArcMove(Target, W.Value(V::I), W.Value(V::J), Code == 2);
    return Code;
}

void TgCodeReader::InterpretMWord(std::string_view MText, std::string_view SText,
                                  std::string_view TText) {
    FMCode = static_cast<std::int8_t>(CheckedRange(StrToInt(MText), -128, 127));
    // A malformed M number raises, but missing or malformed S and T texts keep the value in force.
    // S is read only with M3 and M4, T only with M6.
    if (FMCode == 3 || FMCode == 4)
        FSpeed = StrToIntDef(SText, FSpeed);
    if (FMCode == 6)
        FTool = static_cast<std::uint8_t>(CheckedRange(StrToIntDef(TText, FTool), 0, 255));
    FWriter.MachineFunction(FMCode, FSpeed, FTool, FCurStr);
}

void TgCodeReader::ReadFeed(double F, double UnitFactor) {
    // Millimetres per minute: F60 in inch units is 1524, which gives 25.4 mm/s below.
    const double PerMinute = F * UnitFactor;
    // A rate that TimedSpeed turns down sets 0 instead of keeping the previous feed.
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
    // Asked for the whole arc before its first segment is written, so that an arc is not begun
    // without room for all of it.
    FWriter.CheckRoom(static_cast<std::size_t>(N));
    TArcWalk Walk(Arc, N);
    // All segments turn by the same angle, so one cosine serves every joint: a quarter circle in
    // 90 segments turns 1 degree at each.
    FWriter.Arc(N, std::cos(Arc.Sweep / N), FFeedSpeed, FCurStr, [&] { return Walk.Next(); });
}

void TgCodeReader::Retime(const TMotionSettings& Settings, const TReplayTick& ATick) {
    if (!FMotionRecord.Complete())
        return;
    // The planner fills this local, and the members are replaced only after Finish, so an
    // exception, also one from ATick, leaves the old time and settings together.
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

// libFuzzer target: reading any bytes as a program and interpreting them. Checks that only the
// documented errors come out, that the point list and the marked lines keep their invariants,
// that timing the program again from its points gives the figures of the interpretation, and
// that the one-pass line preparation agrees with its step-by-step definition, and that reading
// the lines ahead on a second thread changes nothing.
#include "EntryLimit.h"
#include "Errors.h"
#include "LinePrepReference.h"
#include "LocaleFormat.h"
#include "NgcInterpreter.h"
#include "TextDecoding.h"
#include "TextLines.h"
#include "gCodeReader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

namespace {

struct TBudgetExceeded {};

// The entries one run may make, so that programs of many huge arcs stay within the fuzzer's
// memory limit (a single arc makes at most a million entries).
constexpr std::int32_t EntryBudget = 500'000;

void CheckPreparation(std::string_view Line) {
    std::string Fast, Slow;
    bool FastFailed = false, SlowFailed = false;
    try {
        Fast = PrepareLine(Line, 0);
    } catch (const EgCodeError&) {
        FastFailed = true;
    }
    try {
        Slow = PrepareLineStepByStep(Line, 0);
    } catch (const EgCodeError&) {
        SlowFailed = true;
    }
    if (FastFailed != SlowFailed || Fast != Slow)
        std::abort();
    if (FastFailed)
        return;
    // the upper-cased form and the first position of every letter
    for (char& C : Slow)
        C = (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C;
    std::string Buffer;
    TLetterPositions Letters;
    if (PrepareLineUpper(Line, 0, Buffer, Letters) != Slow)
        std::abort();
    for (char L = 'A'; L <= 'Z'; ++L) {
        const auto P = Slow.find(L);
        if (Letters[static_cast<std::size_t>(L - 'A')] !=
            (P == std::string::npos ? NoLetter : static_cast<std::uint32_t>(P)))
            std::abort();
    }
}

// For plain UTF-8 input the lines are the bytes cut at CR LF, LF and CR, up to a NUL.
void CheckAgainstPlainSplit(std::string_view Bytes, const TTextLines& Lines) {
    Bytes = Bytes.substr(0, Bytes.find('\0'));
    if (Bytes.starts_with("\xEF\xBB\xBF") || Bytes.starts_with("\xFF\xFE") ||
        Bytes.starts_with("\xFE\xFF") || !IsValidUtf8(Bytes))
        return;
    std::int32_t N = 0;
    std::size_t P = 0;
    while (P < Bytes.size()) {
        std::size_t E = Bytes.find_first_of("\r\n", P);
        if (E == std::string_view::npos)
            E = Bytes.size();
        if (N >= Lines.Count() || Lines[N] != Bytes.substr(P, E - P))
            std::abort();
        ++N;
        P = E + (Bytes.substr(E, 2) == "\r\n" ? 2 : 1);
    }
    if (N != Lines.Count())
        std::abort();
}

// Lines rise along the list but in the extended dialect, whose loops and subroutines run lines
// again.
void CheckPoints(const TPointsStorage& Points, std::int32_t LinesCount, bool Extended) {
    std::int32_t LastLine = -1;
    for (const TgCodePoint& P : Points) {
        if ((P.Line() < LastLine && !Extended) || P.Line() < 0 || P.Line() >= LinesCount)
            std::abort();
        LastLine = P.Line();
        if (P.MCode() >= 0 && (P.X() != 0 || P.Y() != 0 || P.Z() != 0 || P.Cutting()))
            std::abort();
        if (P.MCode() < 0 && P.Speed() != 1000)
            std::abort();
    }
}

// The marked lines ascend within the program, each with some kinds, and the counts per kind
// agree with them.
void CheckIgnoredLines(const TIgnoredLines& L, std::int32_t LinesCount) {
    std::int32_t Last = -1;
    std::array<std::int32_t, IgnoredKindCount> PerKind{};
    for (const TIgnoredLines::TMark& M : L.Marks()) {
        if (M.Line <= Last || M.Line >= LinesCount || M.Kinds == 0 || M.Kinds >> IgnoredKindCount)
            std::abort();
        Last = M.Line;
        for (int K = 0; K < IgnoredKindCount; ++K)
            PerKind[static_cast<std::size_t>(K)] += (M.Kinds >> K) & 1;
    }
    for (int K = 0; K < IgnoredKindCount; ++K)
        if (PerKind[static_cast<std::size_t>(K)] != L.LinesWith(static_cast<TIgnoredKind>(K)))
            std::abort();
}

void CheckFixed(double V) {
    if (!std::isfinite(V) || std::fabs(V) > 1e15)
        return;
    char Buf[64];
    std::snprintf(Buf, sizeof Buf, "%.4f", V);
    std::string Expected = Buf;
    if (Expected == "-0.0000")
        Expected = "0.0000";
    if (FormatFixed(V, 4, '.') != Expected)
        std::abort();
}

// Re-timing replays the moves the interpreter gave the planner, whatever the settings: with
// the same settings it must give the very same figures, bit for bit.
void CheckRetiming(TgCodeReader& R) {
    const TRunTime Before = R.RunTime();
    R.Retime(R.MotionSettings());
    const TRunTime& After = R.RunTime();
    const auto Same = [](double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; };
    if (!Same(After.Seconds, Before.Seconds) || !Same(After.UntimedLength, Before.UntimedLength) ||
        After.UntimedMoves != Before.UntimedMoves ||
        After.FirstUntimedLine != Before.FirstUntimedLine ||
        After.LineSeconds.Size() != Before.LineSeconds.Size())
        std::abort();
    if (!Before.LineSeconds.Empty() &&
        std::memcmp(After.LineSeconds.Data(), Before.LineSeconds.Data(),
                    Before.LineSeconds.Size() * sizeof(float)) != 0)
        std::abort();
}

// An error of the program text names a line of the program.
void CheckErrorLine(const EProgramError& E, std::int32_t LinesCount) {
    if (E.Line() < 0 || E.Line() >= LinesCount)
        std::abort();
}

// What an error says, for comparing two readings.
std::string Describe(const EProgramError& E) {
    return std::string(typeid(E).name()) + ":" + std::to_string(E.Line()) + ":" + E.what();
}

bool SameEntries(const TPointsStorage& A, const TPointsStorage& B) {
    if (A.Count() != B.Count())
        return false;
    const auto Same = [](double X, double Y) { return std::memcmp(&X, &Y, sizeof X) == 0; };
    for (std::int32_t I = 0; I < A.Count(); ++I) {
        const TgCodePoint &P = A[I], &Q = B[I];
        if (P.Line() != Q.Line() || P.MCode() != Q.MCode() || P.Cutting() != Q.Cutting())
            return false;
        if (P.MCode() < 0 ? !Same(P.X(), Q.X()) || !Same(P.Y(), Q.Y()) || !Same(P.Z(), Q.Z())
                          : P.Speed() != Q.Speed() || P.Tool() != Q.Tool())
            return false;
    }
    return true;
}

// Reading the lines ahead on a second thread gives what R's one thread gave: the same entries,
// ignored lines and times, or the same first error.
void CheckReadAhead(const TgCodeReader& R, std::string_view Bytes, const std::string& Failure) {
    TgCodeReader A;
    A.SetArcSegmentSize(R.ArcSegmentSize());
    A.SetSmoothSmallArcs(R.SmoothSmallArcs());
    A.SetReadAhead(true);
    A.LoadFromBytes(Bytes);
    std::string AFailure;
    try {
        A.Recognize([&](std::string_view, std::int32_t) {
            if (A.Points().Count() > EntryBudget)
                throw TBudgetExceeded();
        });
    } catch (const EProgramError& E) {
        AFailure = Describe(E);
    } catch (const TBudgetExceeded&) {
        AFailure = "budget";
    }
    const TRunTime &T = A.RunTime(), &U = R.RunTime();
    if (AFailure != Failure || !SameEntries(A.Points(), R.Points()) ||
        A.IgnoredLines().Marks().size() != R.IgnoredLines().Marks().size() ||
        std::memcmp(&T.Seconds, &U.Seconds, sizeof(double)) != 0 ||
        T.LineSeconds.Size() != U.LineSeconds.Size())
        std::abort();
    for (std::size_t I = 0; I < A.IgnoredLines().Marks().size(); ++I)
        if (A.IgnoredLines().Marks()[I].Line != R.IgnoredLines().Marks()[I].Line ||
            A.IgnoredLines().Marks()[I].Kinds != R.IgnoredLines().Marks()[I].Kinds)
            std::abort();
    if (!T.LineSeconds.Empty() && std::memcmp(T.LineSeconds.Data(), U.LineSeconds.Data(),
                                              T.LineSeconds.Size() * sizeof(float)) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    // The first byte picks the arc settings, including sizes no dialog would allow; the
    // tiny one (a million segments per arc) only rarely, as it is slow. Its bit 16 picks the
    // extended dialect, whose loops may make entries between two calls of the callback: the
    // entry limit keeps them within the budget, and fewer executed lines keep a run short.
    static const double Sizes[] = {0.5, 1, 0.05, 0, -1, NAN, INFINITY};
    const bool Extended = (Data[0] & 16) != 0 && Data[0] != 0xFF;
    SetEntryLimit(Extended ? EntryBudget + 1'000'000 : 0);
    TgCodeReader R;
    if (Extended)
        R.SetInterpreter(std::make_shared<TNgcInterpreter>(1'000'000));
    R.SetArcSegmentSize(Data[0] == 0xFF ? 1e-300 : Sizes[Data[0] % 7]);
    R.SetSmoothSmallArcs(Data[0] & 8);
    const std::string_view Bytes(reinterpret_cast<const char*>(Data) + 1, Size - 1);

    R.LoadFromBytes(Bytes);
    const TTextLines& Lines = R.Lines();
    if (Lines.Count() != R.LinesCount())
        std::abort();
    std::size_t TotalBytes = 0;
    for (std::int32_t I = 0; I < Lines.Count(); ++I) {
        const std::string_view L = Lines[I];
        if (L.find_first_of("\r\n") != std::string_view::npos)
            std::abort();
        TotalBytes += L.size();
        CheckPreparation(L);
    }
    if (TotalBytes > Lines.TextBytes())
        std::abort();
    CheckAgainstPlainSplit(Bytes, Lines);

    std::int32_t Calls = 0;
    std::string Failure;
    try {
        R.Recognize([&](std::string_view, std::int32_t N) {
            if (N != Calls++)
                std::abort();
            if (R.Points().Count() > EntryBudget)
                throw TBudgetExceeded();
        });
        if (Calls != Lines.Count())
            std::abort();
        CheckRetiming(R);
    } catch (const EOutOfMemory&) {
        if (!Extended)
            throw;
    } catch (const EgCodeError& E) {
        CheckErrorLine(E, Lines.Count());
        Failure = Describe(E);
    } catch (const EConvertError& E) {
        CheckErrorLine(E, Lines.Count());
        Failure = Describe(E);
    } catch (const ERangeError& E) {
        CheckErrorLine(E, Lines.Count());
        Failure = Describe(E);
    } catch (const TBudgetExceeded&) {
        Failure = "budget";
    }
    if (!Extended && Failure != "budget")
        CheckReadAhead(R, Bytes, Failure);
    CheckPoints(R.Points(), R.LinesCount(), Extended);
    CheckIgnoredLines(R.IgnoredLines(), R.LinesCount());
    std::int32_t Checked = 0;
    for (const TgCodePoint& P : R.Points()) {
        if (++Checked > 64)
            break;
        CheckFixed(P.X());
        CheckFixed(P.Y());
    }
    return 0;
}

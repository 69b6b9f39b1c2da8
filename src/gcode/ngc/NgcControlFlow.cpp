/*
 * Runs the O words of a program as jumps between line numbers. Map goes through the whole text
 * once, pairs each opening word with its closing one and fails on bad nesting; it must come before
 * Run, which relies on those blocks. NgcReadOWord splits a prepared line into label, keyword and
 * the place where the arguments start, and Run returns the 0-based line to go on with. Open calls
 * lie on one frame stack, shared by O calls and the numbered programs of CallProgram; the Fanuc
 * flag keeps their returns apart.
 */
#include "NgcControlFlow.h"

#include "NgcBlock.h"
#include "NgcError.h"

#include <cmath>
#include <cstring>

namespace {

bool IsDigit(char Ch) {
    return Ch >= '0' && Ch <= '9';
}

TOKeyword KeywordOf(std::string_view Text) {
    static constexpr struct {
        std::string_view Text;
        TOKeyword Keyword;
    } Keywords[] = {
        {"SUB", TOKeyword::Sub},
        {"ENDSUB", TOKeyword::EndSub},
        {"CALL", TOKeyword::Call},
        {"RETURN", TOKeyword::Return},
        {"IF", TOKeyword::If},
        {"ELSEIF", TOKeyword::ElseIf},
        {"ELSE", TOKeyword::Else},
        {"ENDIF", TOKeyword::EndIf},
        {"WHILE", TOKeyword::While},
        {"ENDWHILE", TOKeyword::EndWhile},
        {"DO", TOKeyword::Do},
        {"REPEAT", TOKeyword::Repeat},
        {"ENDREPEAT", TOKeyword::EndRepeat},
        {"BREAK", TOKeyword::Break},
        {"CONTINUE", TOKeyword::Continue},
    };
    for (const auto& K : Keywords)
        if (K.Text == Text)
            return K.Keyword;
    return TOKeyword::None;
}

// The label's digits without leading zeros: O0100 and O100 are one label.
std::string NumberLabel(std::string_view Digits) {
    const auto First = Digits.find_first_not_of('0');
    return First == std::string_view::npos ? std::string("0") : std::string(Digits.substr(First));
}

bool Opens(TOKeyword K) {
    return K == TOKeyword::Sub || K == TOKeyword::If || K == TOKeyword::While ||
           K == TOKeyword::Do || K == TOKeyword::Repeat;
}

bool IsLoop(TOKeyword K) {
    return K == TOKeyword::While || K == TOKeyword::Do || K == TOKeyword::Repeat;
}

} // namespace

// S must come from NgcPrepareLine, since blanks and lower case are not handled here. In
// "/N10O101WHILE[#1LT3]" the slash and N10 are passed over, the label is "101", the keyword While,
// and Rest points at the "[". On false Word is unchanged.
bool NgcReadOWord(std::string_view S, std::int32_t Line, TNgcOWord& Word) {
    std::size_t P = 0;
    if (P < S.size() && S[P] == '/')
        ++P;
    if (P < S.size() && S[P] == 'N')
        for (++P; P < S.size() && (IsDigit(S[P]) || S[P] == '.'); ++P) {
        }
    if (P >= S.size() || S[P] != 'O')
        return false;
    ++P;
    if (P < S.size() && S[P] == '<') {
        const auto End = S.find('>', P);
        if (End == std::string_view::npos)
            NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "имя после O без «>»"));
        Word.Label = std::string(S.substr(P + 1, End - P - 1));
        P = End + 1;
    } else {
        const std::size_t Start = P;
        while (P < S.size() && IsDigit(S[P]))
            ++P;
        if (P == Start)
            NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "после O нет ни номера, ни имени"));
        Word.Label = NumberLabel(S.substr(Start, P - Start));
    }
    std::size_t End = P;
    while (End < S.size() && S[End] >= 'A' && S[End] <= 'Z')
        ++End;
    Word.Keyword = KeywordOf(S.substr(P, End - P));
    // After a number, other letters are ordinary words, as in "O100G1", and Rest stays in front of
    // them; after a name they are an error.
    if (Word.Keyword == TOKeyword::None && End > P && !IsDigit(Word.Label.front()))
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "неизвестное слово после O: %1"),
                {S.substr(P, End - P)});
    Word.Rest = Word.Keyword == TOKeyword::None ? P : End;
    return true;
}

void TNgcFlow::Map(const TTextLines& Lines) {
    FLines.clear();
    FBlocks.clear();
    FSubs.clear();
    FPrograms.clear();
    FRepeats.clear();
    FFrames.clear();
    // Open holds indexes into FBlocks, innermost last, and Labels runs parallel to it: both must
    // be pushed and popped together.
    std::vector<std::int32_t> Open; // blocks not yet closed
    std::vector<std::string> Labels;
    std::string Buffer;
    TNgcOWord Word;
    const auto Fail = [](std::int32_t Line, TOKeyword) {
        NgcFail(Line,
                QT_TRANSLATE_NOOP("Ngc", "O-слово вне своего блока (sub, if, while, do, repeat)"));
    };
    for (std::int32_t I = 0; I < Lines.Count(); ++I) {
        const std::string_view Raw = Lines[I];
        // A cheap test that spares lines without the letter the preparation; both cases are sought
        // because Raw is not upper-cased yet.
        if (!std::memchr(Raw.data(), 'O', Raw.size()) && !std::memchr(Raw.data(), 'o', Raw.size()))
            continue;
        const std::string_view S = NgcPrepareLine(Raw, I, Buffer);
        if (!NgcReadOWord(S, I, Word))
            continue;
        const TOKeyword K = Word.Keyword;
        if (K == TOKeyword::None) {
            // Nine digits at most keep a number within 32 bits. When a number occurs twice,
            // emplace keeps the first line.
            if (Word.Label.size() < 10)
                FPrograms.emplace(std::stoi(Word.Label), I);
            continue;
        }
        if (K == TOKeyword::Call || K == TOKeyword::Return) {
            FLines[I] = -1;
            continue;
        }
        // A while ends a do only if that do is the innermost open block and has the same label;
        // otherwise it opens a loop of its own.
        const bool ClosesDo =
            K == TOKeyword::While && !Open.empty() &&
            FBlocks[static_cast<std::size_t>(Open.back())].Kind == TOKeyword::Do &&
            Labels.back() == Word.Label;
        if (Opens(K) && !ClosesDo) {
            // The size before push_back is the index that the new block will get.
            Open.push_back(static_cast<std::int32_t>(FBlocks.size()));
            Labels.push_back(Word.Label);
            FBlocks.push_back({K, I, -1, {}});
            FLines[I] = Open.back();
            if (K == TOKeyword::Sub)
                FSubs[Word.Label] = Open.back();
            continue;
        }
        if (K == TOKeyword::Break || K == TOKeyword::Continue) {
            // Searches outwards for a loop with this label, passing over blocks between, such as
            // the if around a break.
            std::size_t J = Open.size();
            while (J > 0 && !(Labels[J - 1] == Word.Label &&
                              IsLoop(FBlocks[static_cast<std::size_t>(Open[J - 1])].Kind)))
                --J;
            if (J == 0)
                Fail(I, K);
            FLines[I] = Open[J - 1];
            continue;
        }
        // Blocks must nest strictly: a closing or else word has to name the innermost open block.
        if (Open.empty() || Labels.back() != Word.Label)
            Fail(I, K);
        TBlock& B = FBlocks[static_cast<std::size_t>(Open.back())];
        const bool Fits =
            (K == TOKeyword::EndSub && B.Kind == TOKeyword::Sub) ||
            ((K == TOKeyword::ElseIf || K == TOKeyword::Else || K == TOKeyword::EndIf) &&
             B.Kind == TOKeyword::If) ||
            (K == TOKeyword::EndWhile && B.Kind == TOKeyword::While) || (ClosesDo) ||
            (K == TOKeyword::EndRepeat && B.Kind == TOKeyword::Repeat);
        if (!Fits)
            Fail(I, K);
        FLines[I] = Open.back();
        if (K == TOKeyword::ElseIf || K == TOKeyword::Else) {
            // Lines are added in ascending order, which NextBranch in Jump relies on.
            B.Branches.push_back(I);
            continue;
        }
        B.End = I;
        Open.pop_back();
        Labels.pop_back();
    }
    // Past this check every block has its End set, so Jump uses it untested.
    if (!Open.empty())
        NgcFail(FBlocks[static_cast<std::size_t>(Open.back())].Start,
                QT_TRANSLATE_NOOP("Ngc", "блок O%1 не закрыт"), {Labels.back()});
}

// Only for lines that Map tied to a block: at() throws for an unmapped line, and call and return
// lines hold -1, which is no index. Run sends those elsewhere first.
const TNgcFlow::TBlock& TNgcFlow::BlockOf(std::int32_t Line) const {
    return FBlocks[static_cast<std::size_t>(FLines.at(Line))];
}

void TNgcFlow::Push(const TFrame& Frame, std::int32_t Line) {
    // Stops endless recursion with an error that names the line.
    if (FFrames.size() >= MaxDepth)
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "вызовы вложены глубже 1000"));
    FFrames.push_back(Frame);
}

// C must stand over the text that Word was read from, since Rest is a position in it. The result
// can be one past the last line, when a block ends there.
std::int32_t TNgcFlow::Run(std::int32_t Line, const TNgcOWord& Word, TNgcCursor& C,
                           TNgcParameters& P) {
    C.Pos = Word.Rest;
    switch (Word.Keyword) {
    case TOKeyword::Call:
        return Call(Line, Word, C, P);
    case TOKeyword::EndSub:
    case TOKeyword::Return:
        return Return(Line, C, P);
    case TOKeyword::Sub: // a definition met on the way: passed over
        return BlockOf(Line).End + 1;
    default:
        return Jump(Line, Word, C, P);
    }
}

std::int32_t TNgcFlow::Jump(std::int32_t Line, const TNgcOWord& Word, TNgcCursor& C,
                            TNgcParameters& P) {
    const TBlock& B = BlockOf(Line);
    const auto Condition = [&] { return NgcReadValue(C, P) != 0; };
    // The branch after Line of an if, or its end.
    const auto NextBranch = [&](std::int32_t After) {
        for (const std::int32_t L : B.Branches)
            if (L > After)
                return L;
        // The end line itself, not the one after it, so that EndIf clears FTesting.
        return B.End;
    };
    switch (Word.Keyword) {
    case TOKeyword::If:
        if (Condition())
            return Line + 1;
        // FTesting tells the next branch how it was reached: true by a failed test, false by
        // running off the end of the branch before. With a false if and a true elseif, the elseif
        // clears it, and the else then jumps past the end.
        FTesting = true;
        return NextBranch(Line);
    case TOKeyword::ElseIf:
    case TOKeyword::Else:
        if (!FTesting)
            return B.End + 1; // the branch before was run
        FTesting = false;
        if (Word.Keyword == TOKeyword::Else || Condition())
            return Line + 1;
        FTesting = true;
        return NextBranch(Line);
    case TOKeyword::EndIf:
    case TOKeyword::Do:
        FTesting = false;
        return Line + 1;
    case TOKeyword::While:
        if (B.Kind == TOKeyword::Do) // the end of do ... while
            return Condition() ? B.Start + 1 : Line + 1;
        return Condition() ? Line + 1 : B.End + 1;
    case TOKeyword::EndWhile:
        return B.Start;
    case TOKeyword::Repeat: {
        const double Times = std::floor(NgcReadValue(C, P));
        // Written as a negation so that a NaN skips the loop too, as do 0.9 (floored to 0) and
        // negative counts.
        if (!(Times >= 1))
            return B.End + 1;
        // The count is stored under the line of the repeat, and the cap keeps the conversion
        // within 32 bits.
        FRepeats[Line] = Times > 2e9 ? 2000000000 : static_cast<std::int32_t>(Times);
        return Line + 1;
    }
    case TOKeyword::EndRepeat:
        // The body has already run once here: a count of 3 goes to 2 and 1, jumping back each
        // time, then to 0 and on. The jump goes behind the repeat line, which would set the count
        // anew.
        if (--FRepeats[B.Start] > 0)
            return B.Start + 1;
        FRepeats.erase(B.Start);
        return Line + 1;
    case TOKeyword::Break:
        // Does nothing for while and do loops, which have no count.
        FRepeats.erase(B.Start);
        return B.End + 1;
    case TOKeyword::Continue:
        // A while tests again at its start; do and repeat go to their closing line, which tests
        // the condition or counts down.
        return B.Kind == TOKeyword::While ? B.Start : B.End;
    default:
        return Line + 1;
    }
}

std::int32_t TNgcFlow::Call(std::int32_t Line, const TNgcOWord& Word, TNgcCursor& C,
                            TNgcParameters& P) {
    const auto Sub = FSubs.find(Word.Label);
    if (Sub == FSubs.end())
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "подпрограмма O%1 не найдена"), {Word.Label});
    std::vector<double> Args;
    // Arguments are computed before EnterCall, so their expressions see P as the caller left it.
    // Reading stops after 30.
    while (C.Peek() == '[' && Args.size() < 30)
        Args.push_back(NgcReadValue(C, P));
    Push({Line + 1}, Line);
    P.EnterCall(Args);
    return FBlocks[static_cast<std::size_t>(Sub->second)].Start + 1;
}

std::int32_t TNgcFlow::Return(std::int32_t Line, TNgcCursor& C, TNgcParameters& P) {
    if (FFrames.empty() || FFrames.back().Fanuc)
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "конец подпрограммы без её вызова"));
    // The returned value is computed and stored before LeaveCall, while P is still in the state of
    // the call.
    if (C.Peek() == '[')
        P.SetNamed("_VALUE", NgcReadValue(C, P));
    const std::int32_t Next = FFrames.back().Return;
    FFrames.pop_back();
    P.LeaveCall();
    return Next;
}

// Runs a numbered program Times times from the line after its O number. P is not touched, unlike
// in Call, so there is no LeaveCall on the way back. A missing program fails even when Times is 0.
std::int32_t TNgcFlow::CallProgram(std::int32_t Line, std::int32_t Program, std::int32_t Times) {
    const auto It = FPrograms.find(Program);
    if (It == FPrograms.end())
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "подпрограмма O%1 не найдена"),
                {std::to_string(Program)});
    if (Times < 1)
        return Line + 1;
    // The first run starts at once, so the frame holds the runs still to come: 2 for Times 3.
    Push({Line + 1, It->second + 1, Times - 1, true}, Line);
    return It->second + 1;
}

// Gives -1 when the innermost frame is not from CallProgram, and leaves the stack as it is; the
// caller must test for that before using the result as a line.
std::int32_t TNgcFlow::ReturnFromProgram(std::int32_t, TNgcParameters&) {
    if (FFrames.empty() || !FFrames.back().Fanuc)
        return -1;
    TFrame& F = FFrames.back();
    if (F.Repeats > 0) {
        --F.Repeats;
        return F.Start;
    }
    // Copied first, because pop_back ends the life of the frame that F refers to.
    const std::int32_t Next = F.Return;
    FFrames.pop_back();
    return Next;
}

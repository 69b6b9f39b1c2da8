/*
 * Chooses how a reader interprets a program, from a dialect name or a TDialect value. The choice
 * is kept only in the reader: DialectOf derives it from the type of the interpreter that the
 * reader holds, and UseDialect compares with that before it changes anything.
 */
#include "Dialect.h"

#include "NgcInterpreter.h"

#include <memory>

std::optional<TDialect> DialectByName(std::string_view Name) {
    std::string Lower(Name);
    for (char& Ch : Lower)
        if (Ch >= 'A' && Ch <= 'Z')
            Ch = static_cast<char>(Ch - 'A' + 'a');
    if (Lower == "base")
        return TDialect::Base;
    if (Lower == "extended")
        return TDialect::Extended;
    return std::nullopt;
}

std::string_view DialectName(TDialect Dialect) {
    return Dialect == TDialect::Extended ? "extended" : "base";
}

void UseDialect(TgCodeReader& Reader, TDialect Dialect) {
    // Without this check, choosing the same dialect again would replace the TNgcInterpreter in use
    // with a new one.
    if (Dialect == DialectOf(Reader))
        return;
    Reader.SetInterpreter(Dialect == TDialect::Extended ? std::make_shared<TNgcInterpreter>()
                                                        : nullptr);
}

TDialect DialectOf(const TgCodeReader& Reader) {
    // A reader without an interpreter gives a null pointer here and so counts as Base.
    return dynamic_cast<const TNgcInterpreter*>(Reader.Interpreter().get()) ? TDialect::Extended
                                                                            : TDialect::Base;
}

bool ExtendedDialectDrawsMore(const TIgnoredLines& Lines) {
    // OtherAxes and UnknownCode are absent because NgcReadBlock reports such words too.
    constexpr TIgnoredKind Handled[] = {
        TIgnoredKind::LaterGWord,        TIgnoredKind::CoordinatesUnused, TIgnoredKind::ArcByRadius,
        TIgnoredKind::ArcOutsideXY,      TIgnoredKind::HelicalArc,        TIgnoredKind::CannedCycle,
        TIgnoredKind::UnsupportedMotion, TIgnoredKind::WorkOffset,        TIgnoredKind::Parameters,
        TIgnoredKind::SubprogramOrLoop,  TIgnoredKind::BlockDelete,
    };
    for (const TIgnoredKind Kind : Handled)
        if (Lines.LinesWith(Kind) > 0)
            return true;
    return false;
}

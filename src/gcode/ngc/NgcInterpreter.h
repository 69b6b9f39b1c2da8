#pragma once
// The interpreter of the extended dialect (RS274/NGC for 3-axis milling): the words of each
// line executed in the standard order, with the modal state, the frames, the parameters and
// the canned cycles, written into the same point list as the reader's own dialect.
#include "DialectInterpreter.h"

#include <cstdint>

class TNgcInterpreter : public TDialectInterpreter {
public:
    // The most lines one program may run; more stop it with an error.
    static constexpr std::int64_t MaxExecutedLines = 100'000'000;

    explicit TNgcInterpreter(std::int64_t MaxLines = MaxExecutedLines) : FMaxLines(MaxLines) {}
    void Interpret(const TInterpretJob& Job) override;

private:
    std::int64_t FMaxLines;
};

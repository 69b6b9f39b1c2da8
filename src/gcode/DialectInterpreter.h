#pragma once
// The interpreter of another dialect, which the reader runs in place of its own: it reads the
// same program lines and writes the same point list, run time and ignored lines.
#include "IgnoredWords.h"
#include "PathWriter.h"
#include "TextLines.h"

#include <cstdint>
#include <functional>
#include <string_view>

// Called after each interpreted line with the raw line text and its 0-based index.
using TParseStrCallback = std::function<void(std::string_view Str, std::int32_t Num)>;

// What one run of an interpreter reads and fills. The writer has been started on an empty
// point list and a started planner; the ignored lines are empty.
struct TInterpretJob {
    const TTextLines& Lines;
    TPathWriter& Writer;
    TIgnoredLines& Ignored;
    double ArcSegmentSize; // as set on the reader (not yet made effective)
    bool SmoothSmallArcs;
    const TParseStrCallback& Callback; // may be empty
};

class TDialectInterpreter {
public:
    virtual ~TDialectInterpreter() = default;
    // Interprets every line of Job.Lines; raises on an error that stops the program, leaving
    // what was written before it.
    virtual void Interpret(const TInterpretJob& Job) = 0;
};

/*
 * Holds the program on screen (FReader, FText) apart from one just read (FReadReader, FPacking)
 * and moves the second into the first in steps. Read starts a TReadJob and polls it on the calling
 * thread, then TakePoints and TakeText hand over the two halves.
 */
#include "ProgramDocument.h"

#include "LineEntries.h"
#include "ProgramReadJob.h"
#include "gCodeReader.h"

#include <chrono>

TProgramDocument::TProgramDocument()
    : FReader(std::make_unique<TgCodeReader>()), FText(std::make_unique<TProgramText>()) {}

TProgramDocument::~TProgramDocument() = default;

void TProgramDocument::Read(const std::string& LocalPath, const TReadSettings& Settings,
                            const TReadProgress& Progress) {
    // A program read before and never taken goes first: its memory is the new one's.
    FPacking.reset();
    // Goes after the packing, whose thread reads the lines this reader holds.
    FReadReader.reset();
    TReadJob Job(LocalPath, Settings);
    FReading = &Job;
    // The job is forgotten with it, however the wait ends.
    const struct TForget {
        TReadJob*& Reading;
        ~TForget() { Reading = nullptr; }
    } Forget{FReading};
    std::int32_t Lines = -1, Reported = 0;
    // The lines done since the last report, in one call.
    const auto Report = [&] {
        // The count is fetched until it is known, so LinesRead is called at most once.
        if (Lines < 0 && (Lines = Job.LinesCount()) >= 0 && Progress.LinesRead)
            Progress.LinesRead(Lines);
        const std::int32_t Done = Job.LinesDone();
        if (Lines < 0 || Done == Reported)
            return;
        // Each call starts where the last one stopped: 500 and then 1200 lines done give 0 to 500
        // and 500 to 1200.
        if (Progress.LinesDone)
            Progress.LinesDone(Reported, Done, Lines);
        Reported = Done;
    };
    constexpr std::chrono::milliseconds WaitTick(15);
    for (bool Ended = false; !Ended;) {
        if (Progress.Waiting)
            Progress.Waiting();
        Ended = Job.WaitFor(WaitTick);
        // Also runs after the final wait, so the last lines are reported before Take.
        Report();
    }
    // Rethrows what the worker raised; the members below are then still empty from the resets
    // above.
    TReadJob::TResult Result = Job.Take();
    FReadReader = std::move(Result.Reader);
    FPacking = std::move(Result.Packing);
}

void TProgramDocument::CancelRead() {
    // Null outside Read, which makes a late cancel do nothing.
    if (FReading)
        FReading->Cancel();
}

void TProgramDocument::Retime(const TMotionSettings& Settings, const TReplayTick& Tick) {
    FReader->Retime(Settings, Tick);
}

void TProgramDocument::TakePoints() {
    if (!FReadReader)
        return;
    // The index was built from the old reader's points, so it goes with them and is rebuilt on
    // demand.
    FLineEntries.reset();
    FReader = std::move(FReadReader);
}

const TLineEntries& TProgramDocument::LineEntries() const {
    if (!FLineEntries)
        FLineEntries = std::make_unique<TLineEntries>(FReader->Points(), FReader->LinesCount());
    return *FLineEntries;
}

bool TProgramDocument::TextPacked() const {
    return FPacking && FPacking->Ended();
}

std::unique_ptr<TProgramText> TProgramDocument::TakeText(const std::function<void()>& AWaiting) {
    if (!FPacking)
        return nullptr;
    std::unique_ptr<TProgramText> Text = FPacking->Take(AWaiting);
    // Joins the packing thread before the lines it was reading are moved out.
    FPacking.reset();
    // The lines are still the reader's, whether or not it has handed over its points.
    TTextLines Lines = (FReadReader ? *FReadReader : *FReader).TakeLines();
    if (!Text)
        Text = TProgramText::Plain(std::move(Lines));
    std::unique_ptr<TProgramText> Before = std::move(FText);
    FText = std::move(Text);
    return Before;
}

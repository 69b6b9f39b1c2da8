/*
 * Runs the index build on a worker thread and passes its end, result or exception, to the caller
 * through a promise that Ended polls and Take waits on.
 */
#include "PlaybackIndexJob.h"

#include <algorithm>

TPlaybackIndexJob::TPlaybackIndexJob(std::shared_ptr<const TPointsStorage> APoints,
                                     const TMotionRecord& ARecord, const TMotionSettings& ASettings)
    : FPoints(std::move(APoints)), FRecord(ARecord), FSettings(ASettings),
      FWorker([this](std::stop_token AStop) { Run(AStop); }) {}

TPlaybackIndexJob::~TPlaybackIndexJob() {
    Cancel();
}

bool TPlaybackIndexJob::Ended(std::chrono::milliseconds ATimeout) const {
    return FEnd.wait_for(ATimeout) == std::future_status::ready;
}

double TPlaybackIndexJob::Progress() const {
    const std::int32_t Count = FPoints ? FPoints->Count() : 0;
    return Count > 0 ? std::min(1.0, FDone.load(std::memory_order_relaxed) / double(Count)) : 1.0;
}

TPlaybackIndex TPlaybackIndexJob::Take() {
    // Must come before the move: it waits until the worker has finished with FIndex and rethrows
    // its exception.
    FEnd.get();
    return std::move(FIndex);
}

void TPlaybackIndexJob::Run(std::stop_token AStop) {
    try {
        FIndex.Build(FPoints, FRecord, FSettings, [this, &AStop](std::int32_t Done, std::int32_t) {
            if (AStop.stop_requested())
                throw TCancelled();
            FDone.store(Done, std::memory_order_relaxed);
        });
        // Catches a stop requested after the last tick, so that a cancelled job does not end as
        // built.
        if (AStop.stop_requested())
            throw TCancelled();
        FDone.store(FPoints ? FPoints->Count() : 0, std::memory_order_relaxed);
        FEndedPromise.set_value();
    } catch (...) {
        // Drops the partly built index before the end is announced.
        FIndex.Clear();
        FEndedPromise.set_exception(std::current_exception());
    }
}

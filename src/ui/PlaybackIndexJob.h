#pragma once
// Building playback's time index aside: a worker thread times the point list while the
// window keeps drawing and answering. The job holds what the worker reads (the shared point
// list and its own copy of the motion record), so nothing it reads can go while it runs; the
// caller polls Ended, then takes the index. Dropping the job stops the worker and waits for it.
#include "MotionRecord.h"
#include "PlaybackIndex.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <thread>

class TPlaybackIndexJob {
public:
    TPlaybackIndexJob(std::shared_ptr<const TPointsStorage> APoints, const TMotionRecord& ARecord,
                      const TMotionSettings& ASettings);
    ~TPlaybackIndexJob();
    TPlaybackIndexJob(const TPlaybackIndexJob&) = delete;
    TPlaybackIndexJob& operator=(const TPlaybackIndexJob&) = delete;

    // What the index is built for.
    const std::shared_ptr<const TPointsStorage>& Points() const { return FPoints; }
    const TMotionSettings& Settings() const { return FSettings; }

    // True once the work has ended (built, failed or cancelled), waiting for it up to ATimeout.
    bool Ended(std::chrono::milliseconds ATimeout = {}) const;
    // The share of the entries timed so far, 0 to 1.
    double Progress() const;
    // Asks the worker to stop at its next tick; Take then raises TCancelled.
    void Cancel() { FWorker.request_stop(); }

    struct TCancelled : std::exception {
        const char* what() const noexcept override { return "the time index was cancelled"; }
    };
    // Waits for the end and hands the index over; raises what the work raised.
    TPlaybackIndex Take();

private:
    void Run(std::stop_token AStop);

    const std::shared_ptr<const TPointsStorage> FPoints;
    const TMotionRecord FRecord;
    const TMotionSettings FSettings;
    std::atomic<std::int32_t> FDone{0};
    TPlaybackIndex FIndex;
    std::promise<void> FEndedPromise;
    std::shared_future<void> FEnd = FEndedPromise.get_future().share();
    std::jthread FWorker; // started last, stopped and joined first
};

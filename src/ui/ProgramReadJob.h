#pragma once
// Reading a program aside: a worker thread reads and interprets it while the caller's thread
// goes on (a window keeps drawing and answering), and the program's text is packed for the
// list on a thread of its own meanwhile.
#include "ProgramDocument.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

class TgCodeReader;
class TTextLines;

// Packs a text on a thread of its own; the text must stay unchanged until the packing is
// taken or dropped (dropping it stops and waits for the thread).
class TTextPacking {
public:
    explicit TTextPacking(const TTextLines& ALines);
    // The packed text, or nullptr when packing failed; AWaiting is called every WaitTick
    // while the packing is still at work.
    std::unique_ptr<TProgramText> Take(const std::function<void()>& AWaiting);
    // Whether the packing has ended, so that Take does not wait.
    bool Ended() const;

private:
    std::future<std::unique_ptr<TProgramText>> FResult;
    std::jthread FWorker; // destroyed first: stops and joins
};

// Reads and interprets the file Path with Settings on a worker thread. The caller follows
// its progress through LinesCount and LinesDone, may cancel it, and takes its result once
// it has ended; dropping the job cancels it and waits for the worker.
class TReadJob {
public:
    TReadJob(std::string Path, const TReadSettings& Settings);
    ~TReadJob();
    TReadJob(const TReadJob&) = delete;
    TReadJob& operator=(const TReadJob&) = delete;

    // True once the work has ended, waiting for it up to ATimeout.
    bool WaitFor(std::chrono::milliseconds ATimeout) const;
    // The program's lines, -1 until the file is read.
    std::int32_t LinesCount() const { return FLinesCount.load(std::memory_order_acquire); }
    // The lines interpreted so far.
    std::int32_t LinesDone() const { return FLinesDone.load(std::memory_order_acquire); }
    // Asks the worker to stop: it raises ELoadCancelled at its next line.
    void Cancel() { FWorker.request_stop(); }

    struct TResult {
        std::unique_ptr<TgCodeReader> Reader;
        std::unique_ptr<TTextPacking> Packing;
    };
    // Waits for the end; raises what the work raised.
    TResult Take();

private:
    void Run(std::stop_token AStop);

    const std::string FPath;
    const TReadSettings FSettings;
    std::atomic<std::int32_t> FLinesCount{-1};
    std::atomic<std::int32_t> FLinesDone{0};
    TResult FResult;
    std::promise<void> FEnded;
    std::shared_future<void> FEnd = FEnded.get_future().share();
    std::jthread FWorker; // started last, stopped and joined first
};

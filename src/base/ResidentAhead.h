#pragma once
// Makes the pages of a growing array resident on a thread of its own, ahead of the writer that
// fills them in order (TBigArray::SetResidentAhead). Fresh memory costs most of its time when
// it is first touched; done here, that time is spent beside the writer's work instead of in
// it. The writer never waits for it: a page it reaches first it touches itself.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

class TResidentAhead {
public:
    // Raises std::system_error when no thread can be started.
    TResidentAhead();
    // Stops the thread where it is.
    ~TResidentAhead();
    TResidentAhead(const TResidentAhead&) = delete;
    TResidentAhead& operator=(const TResidentAhead&) = delete;

    // Makes the bytes of the mapping at Data up to To resident, after those asked for before
    // (a new Data starts at From).
    void Extend(void* Data, std::size_t From, std::size_t To);
    // Stops the work on the mapping, which may then move or go, and returns how far its pages
    // were made resident (from the start of the requests).
    std::size_t Stop();

private:
    void Run();

    static constexpr std::size_t StepBytes = 2u << 20; // made resident at a time

    std::mutex FMutex;
    std::condition_variable FWork; // a request came, or the thread must end
    std::condition_variable FIdle; // the thread is between steps
    char* FData = nullptr;
    std::size_t FDone = 0; // bytes made resident
    std::size_t FEnd = 0;  // bytes asked for
    bool FBusy = false;    // a step is under way
    bool FQuit = false;
    std::thread FWorker; // last: it starts once everything above is set
};

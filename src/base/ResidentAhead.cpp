/*
 * Passes ranges from the caller to one worker thread through fields guarded by FMutex. Extend
 * widens the range and wakes Run, which populates it in steps with the mutex released; Stop waits
 * out the current step, then clears the request.
 */
#include "ResidentAhead.h"

#include "BigMemory.h"

#include <algorithm>

TResidentAhead::TResidentAhead() : FWorker([this] { Run(); }) {}

TResidentAhead::~TResidentAhead() {
    {
        const std::lock_guard<std::mutex> Lock(FMutex);
        FQuit = true;
    }
    FWork.notify_one();
    FWorker.join();
}

void TResidentAhead::Extend(void* Data, std::size_t From, std::size_t To) {
    {
        const std::lock_guard<std::mutex> Lock(FMutex);
        if (static_cast<char*>(Data) != FData) {
            FData = static_cast<char*>(Data);
            FDone = From;
        }
        // Keeps FEnd from falling below FDone, where the unsigned FEnd - FDone would wrap.
        FEnd = std::max(To, FDone);
    }
    FWork.notify_one();
}

std::size_t TResidentAhead::Stop() {
    std::unique_lock<std::mutex> Lock(FMutex);
    FIdle.wait(Lock, [this] { return !FBusy; });
    FData = nullptr;
    FEnd = FDone;
    return FDone;
}

void TResidentAhead::Run() {
    std::unique_lock<std::mutex> Lock(FMutex);
    for (;;) {
        FWork.wait(Lock, [this] { return FQuit || (FData && FDone < FEnd); });
        if (FQuit)
            return;
        char* const Data = FData;
        const std::size_t From = FDone;
        const std::size_t Bytes = std::min(StepBytes, FEnd - FDone);
        FBusy = true;
        Lock.unlock();
        BigMemory::Populate(Data, From, Bytes);
        Lock.lock();
        FBusy = false;
        // Extend may have switched mappings during the step; the new FDone must then stand.
        if (FData == Data && FDone == From)
            FDone = From + Bytes;
        FIdle.notify_all();
    }
}

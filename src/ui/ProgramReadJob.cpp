#include "ProgramReadJob.h"

#include "Dialect.h"
#include "gCodeReader.h"

TTextPacking::TTextPacking(const TTextLines& ALines) {
    std::promise<std::unique_ptr<TProgramText>> Promise;
    FResult = Promise.get_future();
    FWorker = std::jthread([&ALines, Promise = std::move(Promise)](std::stop_token AStop) mutable {
        try {
            Promise.set_value(TProgramText::Pack(ALines, AStop));
        } catch (...) {
            Promise.set_exception(std::current_exception());
        }
    });
}

std::unique_ptr<TProgramText> TTextPacking::Take(const std::function<void()>& AWaiting) {
    constexpr std::chrono::milliseconds WaitTick(20);
    while (AWaiting && FResult.wait_for(WaitTick) != std::future_status::ready)
        AWaiting();
    try {
        return FResult.get();
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool TTextPacking::Ended() const {
    return FResult.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

TReadJob::TReadJob(std::string Path, const TReadSettings& Settings)
    : FPath(std::move(Path)), FSettings(Settings),
      FWorker([this](std::stop_token AStop) { Run(AStop); }) {}

TReadJob::~TReadJob() {
    Cancel();
}

bool TReadJob::WaitFor(std::chrono::milliseconds ATimeout) const {
    return FEnd.wait_for(ATimeout) == std::future_status::ready;
}

TReadJob::TResult TReadJob::Take() {
    FEnd.get();
    return std::move(FResult);
}

void TReadJob::Run(std::stop_token AStop) {
    const auto StopHere = [&AStop] {
        if (AStop.stop_requested())
            throw ELoadCancelled();
    };
    try {
        auto Reader = std::make_unique<TgCodeReader>();
        Reader->LoadFormFile(FPath, TFileKinds::RegularOnly, StopHere);
        StopHere();
        FLinesCount.store(Reader->LinesCount(), std::memory_order_release);
        Reader->SetArcSegmentSize(FSettings.ArcSegmentSize);
        Reader->SetSmoothSmallArcs(FSettings.SmoothSmallArcs);
        Reader->SetMotionSettings(FSettings.Motion);
        // The point list's fresh memory is made resident on the other core, which has room
        // beside the packing of the text.
        Reader->SetResidentAhead(true);
        UseDialect(*Reader, FSettings.ExtendedDialect ? TDialect::Extended : TDialect::Base);
        // The reader's lines become the program text: the list shows exactly the lines that
        // were interpreted, and the file is not read a second time. They are packed on the
        // other core while the interpreter walks them; a failure stops the packing before the
        // reader goes.
        auto Packing = std::make_unique<TTextPacking>(Reader->Lines());
        Reader->Recognize([&](std::string_view, std::int32_t Num) {
            StopHere();
            FLinesDone.store(Num + 1, std::memory_order_release);
        });
        FResult = {std::move(Reader), std::move(Packing)};
        FEnded.set_value();
    } catch (...) {
        FEnded.set_exception(std::current_exception());
    }
}

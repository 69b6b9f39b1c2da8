#include "ProgramDocument.h"

#include "Dialect.h"
#include "LineEntries.h"
#include "gCodeReader.h"

#include <chrono>
#include <exception>
#include <future>
#include <thread>

// Packs a text on a thread of its own; the text must stay unchanged until the packing is
// taken or dropped (dropping it stops and waits for the thread).
class TTextPacking {
public:
    explicit TTextPacking(const TTextLines& ALines) {
        std::promise<std::unique_ptr<TProgramText>> Promise;
        FResult = Promise.get_future();
        FWorker =
            std::jthread([&ALines, Promise = std::move(Promise)](std::stop_token AStop) mutable {
                try {
                    Promise.set_value(TProgramText::Pack(ALines, AStop));
                } catch (...) {
                    Promise.set_exception(std::current_exception());
                }
            });
    }
    // The packed text, or nullptr when packing failed; AWaiting is called every WaitTick
    // while the packing is still at work.
    std::unique_ptr<TProgramText> Take(const std::function<void()>& AWaiting) {
        constexpr std::chrono::milliseconds WaitTick(20);
        while (AWaiting && FResult.wait_for(WaitTick) != std::future_status::ready)
            AWaiting();
        try {
            return FResult.get();
        } catch (const std::exception&) {
            return nullptr;
        }
    }

private:
    std::future<std::unique_ptr<TProgramText>> FResult;
    std::jthread FWorker; // destroyed first: stops and joins
};

TProgramDocument::TProgramDocument()
    : FReader(std::make_unique<TgCodeReader>()), FText(std::make_unique<TProgramText>()) {}

TProgramDocument::~TProgramDocument() = default;

void TProgramDocument::Read(const std::string& LocalPath, const TReadSettings& Settings,
                            const TReadProgress& Progress) {
    // A program read before and never taken goes first: its memory is the new one's.
    FPacking.reset();
    FReadReader.reset();
    auto Reader = std::make_unique<TgCodeReader>();
    Reader->LoadFormFile(LocalPath, TFileKinds::RegularOnly, Progress.Reading);
    const std::int32_t Lines = Reader->LinesCount();
    if (Progress.LinesRead)
        Progress.LinesRead(Lines);
    Reader->SetArcSegmentSize(Settings.ArcSegmentSize);
    Reader->SetSmoothSmallArcs(Settings.SmoothSmallArcs);
    Reader->SetMotionSettings(Settings.Motion);
    UseDialect(*Reader, Settings.ExtendedDialect ? TDialect::Extended : TDialect::Base);
    TParseStrCallback LineDone;
    if (Progress.LineDone)
        LineDone = [&Progress, Lines](std::string_view, std::int32_t Num) {
            Progress.LineDone(Num, Lines);
        };
    // The reader's lines become the program text: the list shows exactly the lines that were
    // interpreted, and the file is not read a second time. They are packed on the other core
    // while the interpreter walks them; a failure stops the packing before the reader goes.
    auto Packing = std::make_unique<TTextPacking>(Reader->Lines());
    Reader->Recognize(LineDone);
    FReadReader = std::move(Reader);
    FPacking = std::move(Packing);
}

void TProgramDocument::Retime(const TMotionSettings& Settings, const TReplayTick& Tick) {
    FReader->Retime(Settings, Tick);
}

void TProgramDocument::TakePoints() {
    if (!FReadReader)
        return;
    FLineEntries.reset();
    FReader = std::move(FReadReader);
}

const TLineEntries& TProgramDocument::LineEntries() const {
    if (!FLineEntries)
        FLineEntries = std::make_unique<TLineEntries>(FReader->Points(), FReader->LinesCount());
    return *FLineEntries;
}

std::unique_ptr<TProgramText> TProgramDocument::TakeText(const std::function<void()>& AWaiting) {
    if (!FPacking)
        return nullptr;
    std::unique_ptr<TProgramText> Text = FPacking->Take(AWaiting);
    FPacking.reset();
    // The lines are still the reader's, whether or not it has handed over its points.
    TTextLines Lines = (FReadReader ? *FReadReader : *FReader).TakeLines();
    if (!Text)
        Text = TProgramText::Plain(std::move(Lines));
    std::unique_ptr<TProgramText> Before = std::move(FText);
    FText = std::move(Text);
    return Before;
}

#include "ProgramDocument.h"

#include "gCodeReader.h"

TProgramDocument::TProgramDocument()
    : FReader(std::make_unique<TgCodeReader>()), FText(std::make_unique<TTextLines>()) {}

TProgramDocument::~TProgramDocument() = default;

void TProgramDocument::Read(const std::string& LocalPath, const TReadSettings& Settings,
                            const TReadProgress& Progress) {
    // A program read before and never taken goes first: its memory is the new one's.
    FReadReader.reset();
    FReadText.reset();
    auto Reader = std::make_unique<TgCodeReader>();
    Reader->LoadFormFile(LocalPath, TFileKinds::RegularOnly);
    const std::int32_t Lines = Reader->LinesCount();
    if (Progress.LinesRead)
        Progress.LinesRead(Lines);
    Reader->SetArcSegmentSize(Settings.ArcSegmentSize);
    Reader->SetSmoothSmallArcs(Settings.SmoothSmallArcs);
    Reader->SetMotionSettings(Settings.Motion);
    TParseStrCallback LineDone;
    if (Progress.LineDone)
        LineDone = [&Progress, Lines](std::string_view, std::int32_t Num) {
            Progress.LineDone(Num, Lines);
        };
    Reader->Recognize(LineDone);
    // The reader's lines become the program text: the list shows exactly the lines that were
    // interpreted, and the file is not read a second time.
    FReadText = std::make_unique<TTextLines>(Reader->TakeLines());
    FReadReader = std::move(Reader);
}

void TProgramDocument::TakePoints() {
    if (FReadReader)
        FReader = std::move(FReadReader);
}

std::unique_ptr<TTextLines> TProgramDocument::TakeText() {
    if (!FReadText)
        return nullptr;
    std::unique_ptr<TTextLines> Before = std::move(FText);
    FText = std::move(FReadText);
    return Before;
}

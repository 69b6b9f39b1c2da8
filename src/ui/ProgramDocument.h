#pragma once
// The program on screen: the reader with its point list, the program text, the file it came
// from and the figures of the path built from it. A load reads the new program aside and the
// document takes it step by step as the window shows it (its points for the scene, then its
// text for the list); a program that fails to read never reaches the document.
#include "Geometry.h"
#include "MotionPlanner.h"
#include "MotionRecord.h"
#include "ProgramText.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

class TLineEntries;
class TReadJob;
class TgCodeReader;
class TTextPacking;

// The interpreter's options a load uses.
struct TReadSettings {
    double ArcSegmentSize = 0.5;
    bool SmoothSmallArcs = false;
    TMotionSettings Motion;
    bool ExtendedDialect = false; // RS274/NGC in place of the viewer's own dialect
};

// What a load reports while a worker reads and interprets the program; every member is called
// on the thread that called Read, and may be empty.
struct TReadProgress {
    // Called at once and then every few milliseconds until the work ends.
    std::function<void()> Waiting;
    std::function<void(std::int32_t LinesCount)> LinesRead; // the file is read, not interpreted
    // Lines From .. To - 1 (0-based) are interpreted: each line is in one call, in order.
    std::function<void(std::int32_t From, std::int32_t To, std::int32_t LinesCount)> LinesDone;
};

// A load cancelled by TProgramDocument::CancelRead.
class ELoadCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "load cancelled"; }
};

// The figures of the path on screen (the File and Bounds tabs).
struct TToolpathFigures {
    std::int32_t PointsCount = 0;   // coordinate entries drawn
    std::int32_t PointsPerLine = 0; // the largest node count of a line object
    TBounds Bounds;
};

class TProgramDocument {
public:
    TProgramDocument();
    ~TProgramDocument();
    TProgramDocument(const TProgramDocument&) = delete;
    TProgramDocument& operator=(const TProgramDocument&) = delete;

    // Reads and interprets the file LocalPath aside, on a worker thread, and returns when it
    // is done; the document keeps its program. Its text is packed for the list on another
    // thread meanwhile. Raises what reading or interpreting raises (ELoadCancelled after
    // CancelRead), and then nothing is left to take.
    void Read(const std::string& LocalPath, const TReadSettings& Settings,
              const TReadProgress& Progress = {});
    // Stops the read under way, from one of its progress calls: Read raises ELoadCancelled.
    void CancelRead();
    // The reader of the program read last, with its points, becomes the document's; the
    // points before go. Does nothing when nothing has been read.
    void TakePoints();
    // Its text becomes the document's, once packed (or as it is, when packing failed);
    // AWaiting is called now and then while the packing is still at work. The text before is
    // handed back: the caller frees it once nothing shows it any more.
    std::unique_ptr<TProgramText> TakeText(const std::function<void()>& AWaiting = {});
    // Whether a text read is waiting to be taken and its packing has ended.
    bool TextPacked() const;

    const TgCodeReader& Reader() const { return *FReader; }
    // Where each line's entries stand in the reader's points, indexed at the first call after
    // the points were taken.
    const TLineEntries& LineEntries() const;
    // Times the program on screen again with Settings (TgCodeReader::Retime).
    void Retime(const TMotionSettings& Settings, const TReplayTick& Tick = {});
    const TProgramText& Text() const { return *FText; }
    // The loaded program's path (UTF-8); empty while none is loaded, during a load and after
    // a failed one.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(std::string FileName) { FFileName = std::move(FileName); }
    bool Loaded() const { return !FFileName.empty(); }

    TToolpathFigures& Figures() { return FFigures; }
    const TToolpathFigures& Figures() const { return FFigures; }

private:
    std::unique_ptr<TgCodeReader> FReader;
    std::unique_ptr<TProgramText> FText;
    mutable std::unique_ptr<TLineEntries> FLineEntries;
    std::string FFileName;
    TToolpathFigures FFigures;
    // A program read but not yet taken, and the packing of its text, which reads the lines
    // the reader still holds (it stops before they go).
    std::unique_ptr<TgCodeReader> FReadReader;
    std::unique_ptr<TTextPacking> FPacking;
    TReadJob* FReading = nullptr; // the read under way
};

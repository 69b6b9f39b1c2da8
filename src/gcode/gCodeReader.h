#pragma once
// The toolpath point list and the interpreter that fills it from a program file.
#include "DialectInterpreter.h"
#include "IgnoredWords.h"
#include "LineWords.h"
#include "MotionPlanner.h"
#include "MotionRecord.h"
#include "PathWriter.h"
#include "RunTime.h"
#include "TextLines.h"
#include "gCodeUtils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TLineReadAhead;

class TgCodeReader {
public:
    TgCodeReader();

    // Replaces the program with the lines of the file; on failure nothing changes. ATick is
    // called now and then while the file is read (TTextLines::LoadFromFile).
    void LoadFormFile(const std::string& AFileName, TFileKinds Kinds = TFileKinds::Any,
                      const std::function<void()>& ATick = {});
    // Replaces the program with text already in memory, read by the same rules; FileName
    // becomes empty.
    void LoadFromBytes(std::string_view Bytes);
    // Interprets every line into Points(), which it empties first (or replaces by a fresh list
    // while SharedPoints are held); a failure leaves the entries made so far, and the
    // callback has then been called for every line before the failing one.
    // Arcs: an ArcSegmentSize that is zero, negative or not a number is taken as 0.5; one arc
    // is cut into at most MaxArcSegments (1,000,000) segments; an arc of infinite or undefined
    // length makes no entry. A malformed coordinate number reads its valid leading part, one
    // beyond the range of a 64-bit float an infinity (NumberTextToReal). Memory running out,
    // or a program that would make more entries than EntryLimit allows (EntryLimit.h), raises
    // EOutOfMemory "Out of memory".
    void Recognize(const TParseStrCallback& ACallback = {});
    // Reads and interprets the file in one pass, as LoadFormFile and Recognize would, the
    // file's text read in chunks (on a second thread with ReadAhead) and never held whole: for a
    // caller that needs neither the text nor a callback (the command line). Lines() stays
    // empty. Returns false when it cannot stand for them: the interpreter of another dialect in
    // use, a file that is not a regular file of plain UTF-8 text (TFileLineSource), a read that
    // fails, or a program that raises; the caller then loads and recognizes the file (a new
    // reader and a new taker of its entry blocks, as those have had some), which gives the same
    // figures or raises the error.
    bool RecognizeFile(const std::string& AFileName);
    // For a caller that needs the figures of the path but not the point list (the command
    // line's --info and --check): while Blocks is set, Recognize hands the entries to it block
    // by block as they are made (PathWriter.h), and Points() keeps none of them. An empty
    // Blocks (the default) keeps them all.
    void SetEntryBlocks(TEntryBlocks Blocks) { FEntryBlocks = std::move(Blocks); }
    // The entries the last Recognize made, those handed on to the entry blocks included.
    std::int32_t EntriesCount() const { return FEntriesCount; }
    // Drops the program text and gives its memory back; Points, LinesCount and FileName stay.
    void Clear();
    // The coordinates file: "%.4f %.4f %.4f %d" per coordinate entry with the locale's decimal
    // separator, CR LF after every line; a value that rounds to zero is written without a
    // minus sign. Written safely (temporary file and rename): raises EFileError
    // "Cannot create file "%s". %s" and leaves an existing file as it was.
    void SaveToFile(const std::string& AFileName) const;
    // The same with the given decimal separator.
    void SaveToFile(const std::string& AFileName, char DecimalSeparator) const;

    const std::string& FileName() const { return FFileName; }
    std::int32_t LinesCount() const { return FLinesCount; }
    const TTextLines& Lines() const { return FSrc; }
    // Hands the program's lines over, leaving the reader without text (as Clear does).
    TTextLines TakeLines();
    const TPointsStorage& Points() const { return *FPoints; }
    TPointsStorage& Points() { return *FPoints; }
    // The entries for a reader that keeps them beyond the next Recognize, as a scene that
    // borrows their coordinates does: while it holds them, Recognize fills a fresh list.
    std::shared_ptr<const TPointsStorage> SharedPoints() const { return FPoints; }

    // The interpreter of the dialect in use: nullptr (the default) for the reader's own,
    // another one (DialectInterpreter.h) for Recognize to run in its place.
    const std::shared_ptr<TDialectInterpreter>& Interpreter() const { return FInterpreter; }
    void SetInterpreter(std::shared_ptr<TDialectInterpreter> V) { FInterpreter = std::move(V); }

    // Whether Recognize reads the lines' words (LineWords.h) on a second thread ahead of the
    // interpreter: the same result from both processor cores, for a caller that leaves the
    // second one free. Off by default; the interpreter of another dialect reads on its own.
    bool ReadAhead() const { return FReadAhead; }
    void SetReadAhead(bool V) { FReadAhead = V; }
    // Whether Recognize makes the memory of the point list resident on a second thread ahead
    // of the interpreter (ResidentAhead.h): first touching fresh memory is a large share of
    // the work on a program of millions of entries. Off by default.
    bool ResidentAhead() const { return FResidentAhead; }
    void SetResidentAhead(bool V) { FResidentAhead = V; }

    double ArcSegmentSize() const { return FArcSegmentSize; }
    void SetArcSegmentSize(double V) { FArcSegmentSize = V; }
    bool SmoothSmallArcs() const { return FSmoothSmallArcs; }
    void SetSmoothSmallArcs(bool V) { FSmoothSmallArcs = V; }

    // The machining time of the last Recognize, worked out in the same pass: cutting moves at
    // the feed rate in force (the last F read on this line or an earlier one of the program,
    // in program units per minute), rapid moves at MotionSettings().RapidSpeed, each segment
    // of the path as it is drawn. Cutting moves before any usable F are not timed.
    const TRunTime& RunTime() const { return FRunTime; }
    // The lines of the last Recognize with something that the interpreter ignored although it
    // changes where the tool goes or how the path looks (IgnoredWords.h), found in the same
    // pass; a failure leaves the lines found before the failing one.
    const TIgnoredLines& IgnoredLines() const { return FIgnored; }
    const TMotionSettings& MotionSettings() const { return FMotionSettings; }
    void SetMotionSettings(const TMotionSettings& V) { FMotionSettings = V; }
    // Times the program of the last Recognize again with Settings, which become the motion
    // settings: RunTime() then holds exactly what a new Recognize with them would give, worked
    // out from the points and what the interpreter kept of its moves (MotionRecord.h), without
    // the program text. ATick is called now and then. Memory running out raises EOutOfMemory
    // and leaves RunTime() and the settings as they were. After a failed Recognize RunTime()
    // stays empty, as a new one would leave it.
    void Retime(const TMotionSettings& Settings, const TReplayTick& ATick = {});
    const TMotionRecord& MotionRecord() const { return FMotionRecord; }

private:
    // Starts a program of LinesCount lines (more may come), runs Interpret and finishes it.
    void Run(std::int32_t LinesCount, const std::function<void()>& Interpret);
    void InterpretLines(const TParseStrCallback& ACallback);
    // Interprets the lines of Source (a TLineSource), read ahead on a second thread when so set.
    template <class TSource>
    void InterpretSource(TSource& Source, const TParseStrCallback& ACallback);
    void InterpretAhead(TLineReadAhead& Ahead, const TParseStrCallback& ACallback);
    // Interprets line FCurStr.
    // (TWords: TLineWords or TPreparedLine)
    template <class TWords> void InterpretWords(const TWords& Words);
    // Returns the G code used (the modal motion code without a G word), -1 for a line
    // without G, X, Y and Z.
    template <class TWords> std::int32_t InterpretLine(const TWords& Words);
    void ScanIgnored(std::string_view Line, TLetterSet Letters, std::int32_t Code, double ZBefore);
    void InterpretMWord(std::string_view MText, std::string_view SText, std::string_view TText);
    void ReadFeed(double F, double UnitFactor);
    void StraightMove(const TFloatPoint& Target);
    void ArcMove(const TFloatPoint& Target, double I, double J, bool Clockwise);
    double UnitFactor() const { return FIncMode ? 25.4 : 1.0; }

    std::string FFileName;
    TTextLines FSrc;
    std::int32_t FLinesCount = 0;
    std::int32_t FCurStr = 0;
    std::shared_ptr<TPointsStorage> FPoints = std::make_shared<TPointsStorage>();
    std::uint8_t FMoveCode = 0;
    std::int8_t FMCode = 0;
    std::int32_t FSpeed = 0;
    std::uint8_t FTool = 0;
    bool FAbsMode = false;
    bool FIncMode = false; // inch units (G20), not incremental
    double FArcSegmentSize = 0.5;
    bool FSmoothSmallArcs = false;
    bool FReadAhead = false;
    bool FResidentAhead = false;
    double FFeedSpeed = 0; // mm/s; 0 until a usable F is read
    TMotionSettings FMotionSettings;
    TMotionPlanner FPlanner;
    TPathWriter FWriter;
    TEntryBlocks FEntryBlocks;
    std::int32_t FEntriesCount = 0;
    std::shared_ptr<TDialectInterpreter> FInterpreter;
    TMotionRecord FMotionRecord;
    TRunTime FRunTime;
    TIgnoredWordScanner FScanner;
    TIgnoredLines FIgnored;
};

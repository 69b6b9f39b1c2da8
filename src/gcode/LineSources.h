#pragma once
// Where the lines read ahead of the interpreter come from (LineReadAhead.h): a text in memory,
// or a file read in chunks as it goes, whose text is never held whole.
#include "TextLines.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class TLineSource {
public:
    virtual ~TLineSource() = default;
    // The next line without its line break, valid until the next call; false after the last.
    virtual bool Next(std::string_view& Line) = 0;
    // Whether 16 bytes after each line may be read.
    virtual bool Padded() const { return false; }
};

// The lines of a text in memory, which must outlive the source unchanged.
class TTextLineSource final : public TLineSource {
public:
    explicit TTextLineSource(const TTextLines& Lines) : FLines(Lines) {}
    bool Next(std::string_view& Line) override {
        if (FNext >= FLines.Count())
            return false;
        Line = FLines[FNext++];
        return true;
    }

private:
    const TTextLines& FLines;
    std::int32_t FNext = 0;
};

// A file that TTextLines would read as plain UTF-8 (the common case of programs), read in
// chunks: its lines are those TTextLines::LoadFromFile gives. A file it cannot read that way
// (see Open) raises ENotStreamed, and so does a read that fails, so that the caller can read it
// the usual way, which decides how it is decoded or what error it raises.
class ENotStreamed : public std::runtime_error {
public:
    ENotStreamed() : std::runtime_error("not streamed") {}
};

class TFileLineSource final : public TLineSource {
public:
    // Opens a regular file: raises ENotStreamed for anything else, and later for a text that is
    // not valid UTF-8, holds a NUL, starts with a UTF-8 byte-order mark, or is too large for
    // TTextLines.
    explicit TFileLineSource(const std::string& FileName);
    ~TFileLineSource() override;
    TFileLineSource(const TFileLineSource&) = delete;
    TFileLineSource& operator=(const TFileLineSource&) = delete;

    bool Next(std::string_view& Line) override;
    bool Padded() const override { return true; }
    // The lines handed out so far.
    std::int64_t Count() const { return FCount; }

private:
    // Reads more of the file after the unread bytes, which move to the front (FEnd at its end).
    void Fill();
    bool Counted();
    // Checks the bytes from FChecked up to End (just after a line break, or the end of the file).
    void Check(std::size_t End);

    int FFd = -1;
    std::unique_ptr<char[]> FBuffer; // FCapacity bytes and 16 more, which are never read into
    std::size_t FCapacity = 0;
    std::size_t FPos = 0;     // the first unread byte
    std::size_t FHave = 0;    // the bytes in the buffer
    std::size_t FChecked = 0; // bytes before this are valid UTF-8 without a NUL
    std::uint64_t FRead = 0;  // bytes read from the file
    bool FEnd = false;        // the file is read to its end
    std::int64_t FCount = 0;
};

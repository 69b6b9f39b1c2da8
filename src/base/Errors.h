#pragma once
// The error kinds of the core. Every message is UTF-8 text meant for the user, shown as is
// by the application's one error display.
#include <cstdint>
#include <stdexcept>
#include <string>

// An error that may arise while a program is interpreted. The interpreter names the program
// line (counted from 0) where it arose; the text stays as it is, and whoever shows the error
// adds the line.
class EProgramError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // -1 while no line is known.
    std::int32_t Line() const { return FLine; }
    void SetLine(std::int32_t ALine) { FLine = ALine; }
    // Names ALine unless a line is named already.
    void SetLineOnce(std::int32_t ALine) {
        if (FLine < 0)
            FLine = ALine;
    }

private:
    std::int32_t FLine = -1;
};

// A fault in the program text that the line preparation finds (unbalanced parentheses).
class EgCodeError : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// A text that is no integer where an integer is required: "'%s' is not a valid integer value".
class EConvertError : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// A number that does not fit the field it is stored into: "Range check error".
class ERangeError : public EProgramError {
public:
    ERangeError() : EProgramError("Range check error") {}
};

// An index outside a list: "List index out of bounds (%d)".
class EListError : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// A file or folder that cannot be opened, created or written:
// "Cannot open file "%s". %s" / "Cannot create file "%s". %s" /
// "Cannot create folder "%s". %s" / "Cannot write to standard output. %s".
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Memory ran out while a program was interpreted: "Out of memory".
class EOutOfMemory : public EProgramError {
public:
    EOutOfMemory() : EProgramError("Out of memory") {}
};

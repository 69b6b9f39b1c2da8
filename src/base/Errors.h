#pragma once
// The error kinds of the core. Every message is UTF-8 text meant for the user, shown as is
// by the application's one error display.
#include <stdexcept>
#include <string>

// A fault in the program text that the line preparation finds (unbalanced parentheses).
class EgCodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is no integer where an integer is required: "'%s' is not a valid integer value".
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number that does not fit the field it is stored into: "Range check error".
class ERangeError : public std::runtime_error {
public:
    ERangeError() : std::runtime_error("Range check error") {}
};

// An index outside a list: "List index out of bounds (%d)".
class EListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file or folder that cannot be opened, created or written:
// "Cannot open file "%s". %s" / "Cannot create file "%s". %s" /
// "Cannot create folder "%s". %s" / "Cannot write to standard output. %s".
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Memory ran out while a program was interpreted: "Out of memory".
class EOutOfMemory : public std::runtime_error {
public:
    EOutOfMemory() : std::runtime_error("Out of memory") {}
};

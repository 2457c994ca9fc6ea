#pragma once

#include <stdexcept>
#include <string>

// The three kinds of failure that end a command. Each carries the German
// message that the error display shows; nothing in the program catches them
// except that display.

// A text in an edit box that is not a valid number.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A result too large for a double.
class EOverflow : public std::runtime_error {
public:
    EOverflow();
};

// A pixel position beyond the signed 64-bit range.
class EInvalidOp : public std::runtime_error {
public:
    EInvalidOp();
};

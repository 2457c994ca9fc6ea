// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

// The three kinds of failure that end a command. Each carries the German
// message that the error display shows; nothing in the program catches them
// except that display.

// A text in an edit box that is not a valid number. The message quotes the
// text whole, even a text with a NUL character in it, which what() would cut.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message), message_(message) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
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

#pragma once
// The exceptions of the runtime layer. Every failure is an exception; nothing returns error codes.

#include <stdexcept>
#include <string>

namespace platform {

// Base of every error the programs raise; the message is UTF-8 text.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input/output error with a Windows-style code (2 "File not found", 5 "File access denied", ...).
class IoError : public Error {
public:
    explicit IoError(int code);
    int code() const { return code_; }

private:
    int code_;
};

// Raised by the integer conversion: "'%s' is not a valid integer value".
class ConvertError : public Error {
public:
    using Error::Error;
};

// Codes used by the layer.
enum IoCode : int {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidHandle = 6,
    kReadBeyondEof = 100,
    kDiskFull = 101,
    kInvalidNumericInput = 106,
    kNegativeSeek = 131,
    kAlreadyExists = 183,
};

// Message of the platform's table for an I/O code.
std::string IoErrorMessage(int code);

// Maps errno of a failed call on `path` to an I/O code (ENOENT is 3 when a folder of the path is missing).
int IoCodeFromErrno(int err, const std::string& path);

// Raises the IoError for errno of a failed call on `path`.
[[noreturn]] void ThrowIoFromErrno(int err, const std::string& path);

}  // namespace platform

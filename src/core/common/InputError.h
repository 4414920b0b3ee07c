#pragma once

#include <stdexcept>

namespace kam {

// A text a user gave (an option, a field of a file) that cannot be read; the message names
// where it is and what is wrong.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The content of a file a user gave cannot be read; the message names the file and the place
// in it. Not a mistake of the command line that named the file.
class FileContentError : public InputError {
public:
    using InputError::InputError;
};

} // namespace kam

#pragma once

#include <stdexcept>

namespace kam {

// A text a user gave (an option, a field of a file) that cannot be read; the message names
// where it is and what is wrong.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kam

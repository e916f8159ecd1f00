#ifndef EXCEPTION_H
#define EXCEPTION_H

#include <exception>
#include <stdexcept>
#include <string>

// The failure type of the program and of the layer: a message a person can read (UTF-8).
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string &message) : std::runtime_error(message) { }
};

// The text of a failure, for the error message shown to the user.
std::string ExceptionMessage(const std::exception_ptr &failure);

#endif // EXCEPTION_H

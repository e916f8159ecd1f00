#ifndef EXCEPTION_H
#define EXCEPTION_H

#include <QString>

#include <exception>
#include <stdexcept>

// The failure type of the program and of the layer: a message a person can read.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message) : std::runtime_error(message.toStdString()) { }
};

// The text of a failure, for the error message shown to the user.
QString ExceptionMessage(const std::exception_ptr &failure);

#endif // EXCEPTION_H

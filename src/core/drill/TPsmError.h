#pragma once

#include <QString>

#include <stdexcept>

// Raised by the base classes of rules and questions when a descendant misses an operation.
class EPsmError : public std::runtime_error
{
public:
    explicit EPsmError(const QString &AMessage)
        : std::runtime_error(AMessage.toStdString())
        , Message(AMessage)
    { }
    QString Message;
};

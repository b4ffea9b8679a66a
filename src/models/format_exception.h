#pragma once

#include <QString>

#include <stdexcept>

/** Data in the wrong form: undecodable text, unreadable JSON, an invalid stored value. */
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const QString &message)
        : std::runtime_error(("FormatException: " + message).toStdString()), message(message) {}
    QString message;
};

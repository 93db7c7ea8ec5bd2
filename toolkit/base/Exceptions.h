#pragma once
// Errors that the toolkit raises. Each carries the text shown by the standard error report.

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that cannot be read as a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The platform refused a resource (a timer, for example).
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

// Picture data that cannot be read as an image.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

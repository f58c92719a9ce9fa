#pragma once

#include <QString>
#include <exception>

// The one exception class of the database layer. Engine failures carry the class name
// "EIBNativeException" (the name callers test for the transliteration failure); failures
// found by the layer itself carry "EDatabaseError".
class EDbError : public std::exception
{
public:
    explicit EDbError(const QString &AMessage, const QString &AClassName = QStringLiteral("EDatabaseError"))
        : FMessage(AMessage)
        , FClassName(AClassName)
        , FUtf8(AMessage.toUtf8())
    { }

    const QString &Message() const { return FMessage; }
    const QString &ClassName() const { return FClassName; }
    const char *what() const noexcept override { return FUtf8.constData(); }

    static QString NativeClassName() { return QStringLiteral("EIBNativeException"); }

private:
    QString FMessage;
    QString FClassName;
    QByteArray FUtf8;
};

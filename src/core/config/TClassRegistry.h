#pragma once

#include <QMetaObject>
#include <QString>

// Classes registered by name at load time, found again by name (without regard to case),
// and created through their invocable constructor.
class TClassRegistry
{
public:
    static bool Register(const QMetaObject *AClass);
    // Registers under an extra name as well (forms are found both as "TFormX" and "FormX").
    static bool RegisterAs(const QString &AName, const QMetaObject *AClass);
    static const QMetaObject *Find(const QString &AName);
    // An instance of AClass or of one of its descendants.
    static bool InheritsFrom(const QMetaObject *AClass, const QMetaObject *ABase);
};

// Registers a QObject class with a Q_INVOKABLE constructor when the library loads.
#define MINIAPPS_REGISTER_CLASS(Class)                                                                                 \
    static const bool Class##_registered = TClassRegistry::Register(&Class::staticMetaObject)

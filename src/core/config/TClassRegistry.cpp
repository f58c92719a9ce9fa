/*
 * Maps lower-cased names to meta-objects in one table shared by registration and lookup.
 */
#include "core/config/TClassRegistry.h"

#include <QHash>

namespace {
QHash<QString, const QMetaObject *> &registry()
{
    // Classes register from static initialisers in other source files, whose order is not fixed,
    // so the table must be built on first use.
    static QHash<QString, const QMetaObject *> classes;
    return classes;
}
} // namespace

bool TClassRegistry::Register(const QMetaObject *AClass)
{
    return RegisterAs(QString::fromLatin1(AClass->className()), AClass);
}

bool TClassRegistry::RegisterAs(const QString &AName, const QMetaObject *AClass)
{
    // Registering a name again replaces its earlier class.
    registry().insert(AName.toLower(), AClass);
    return true;
}

const QMetaObject *TClassRegistry::Find(const QString &AName)
{
    return registry().value(AName.trimmed().toLower(), nullptr);
}

bool TClassRegistry::InheritsFrom(const QMetaObject *AClass, const QMetaObject *ABase)
{
    return AClass && ABase && AClass->inherits(ABase);
}

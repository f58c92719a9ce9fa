/*
 * Creates the running mini-app's hook object from its class name, with a do-nothing object as the
 * fallback, so callers get a usable instance.
 */
#include "core/config/TMiniAppInterface.h"

#include "core/config/TClassRegistry.h"
#include "core/config/TMiniAppConfig.h"

TMiniAppInterface *MiniAppInterface = nullptr;

MINIAPPS_REGISTER_CLASS(TMiniAppInterface_None);

TMiniAppInterface *TMiniAppInterfaceFactory::CreateByClassName(const QString &AClassName)
{
    const QMetaObject *meta = TClassRegistry::Find(AClassName);
    if (meta && TClassRegistry::InheritsFrom(meta, &TMiniAppInterface::staticMetaObject)) {
        // newInstance gives null when the class has no matching invokable constructor; control
        // then reaches the fallback below.
        if (QObject *object = meta->newInstance())
            return static_cast<TMiniAppInterface *>(object);
    }
    return new TMiniAppInterface_None;
}

TMiniAppInterface *TMiniAppInterfaceFactory::CreateOneInstance()
{
    // Without a current configuration the name is empty and goes through the same lookup.
    const QString name
        = CurrentAppConfig ? QStringLiteral("TMiniAppInterface_%1").arg(CurrentAppConfig->AppID_AppName()) : QString();
    return CreateByClassName(name);
}

/*
 * Makes Chinese the default locale, then loads Qt's matching translations into the application.
 */
#include "core/util/TChineseLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool TChineseLocale::Install()
{
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    QLocale::setDefault(chinese);
    // Translators need the application object as parent and target; without it the default locale
    // is still set, yet the result is false.
    if (!QCoreApplication::instance())
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool loaded = false;
    // "qt" gathers the catalogues of the modules; the web engine's is separate.
    for (const char *catalogue : { "qt", "qtwebengine" }) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        // Looks for names such as qt_zh_CN in the folder. An installed translator lives as long as
        // the application; one that found nothing is deleted at once.
        if (translator->load(chinese, QLatin1String(catalogue), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            loaded = true;
        } else {
            delete translator;
        }
    }
    // One catalogue out of the two is enough for true.
    return loaded;
}

#pragma once

#include "gui/app/TWebEngineStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <unistd.h>

// main() of a widget test that may make web views: the web engine is prepared as the program
// prepares it, before the application object exists.
// The headless screen is given a size and a density (dots per inch, without toolkit scaling)
// so that work-area rules and tab sizes can be checked.
// Returns the screen file to remove once the application object has read it.
inline QString miniappsPrepareGuiTest(int AScreenWidth, int AScreenHeight, int ADpi)
{
    TWebEngineStart::PrepareBeforeApplication();
    if (AScreenWidth <= 0)
        return QString();
    const QString path = QDir::temp().filePath(QStringLiteral("miniapps_screen_%1_%2x%3_%4.json")
                                                   .arg(getpid())
                                                   .arg(AScreenWidth)
                                                   .arg(AScreenHeight)
                                                   .arg(ADpi));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(
            QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"Screen1\", \"x\": 0, "
                           "\"y\": 0, \"width\": %1, \"height\": %2, \"logicalDpi\": %3, \"logicalBaseDpi\": 96, "
                           "\"dpr\": 1}]}")
                .arg(AScreenWidth)
                .arg(AScreenHeight)
                .arg(ADpi)
                .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    return path;
}

#define MINIAPPS_GUI_TEST_MAIN_SCREEN(TestClass, AWidth, AHeight, ADpi)                                                \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        const QString screenFile = miniappsPrepareGuiTest(AWidth, AHeight, ADpi);                                      \
        QApplication app(argc, argv);                                                                                  \
        if (!screenFile.isEmpty())                                                                                     \
            QFile::remove(screenFile);                                                                                 \
        TestClass tc;                                                                                                  \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

#define MINIAPPS_GUI_TEST_MAIN(TestClass) MINIAPPS_GUI_TEST_MAIN_SCREEN(TestClass, 0, 0, 96)

#pragma once

#include <QApplication>
#include <QtTest>

#include <unistd.h>

// main() of a widget test that makes web views: the web engine's sandbox refuses to run as
// root, so only then it is switched off, before the application object exists.
#define MINIAPPS_MENU_TEST_MAIN(TestClass)                              \
    int main(int argc, char *argv[])                                    \
    {                                                                   \
        if (geteuid() == 0)                                             \
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);     \
        QApplication app(argc, argv);                                   \
        TestClass tc;                                                   \
        return QTest::qExec(&tc, argc, argv);                           \
    }

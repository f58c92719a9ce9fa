#pragma once

#include "gui/app/TWebEngineStart.h"

#include <QApplication>
#include <QtTest>

// main() of a widget test that makes web views: the web engine is prepared as the program
// prepares it, before the application object exists.
#define MINIAPPS_MENU_TEST_MAIN(TestClass)                                                                             \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TWebEngineStart::PrepareBeforeApplication();                                                                   \
        QApplication app(argc, argv);                                                                                  \
        TestClass tc;                                                                                                  \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

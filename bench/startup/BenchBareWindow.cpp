// The baseline of the cold start: a bare window of the main window's default size, shown by
// a program that links Qt Widgets alone, until its first paint.
#include "TFirstPaintWatch.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TFirstPaintWatch watch("QWidget");
    QWidget window;
    window.resize(1200, 680);
    window.show();
    return app.exec();
}

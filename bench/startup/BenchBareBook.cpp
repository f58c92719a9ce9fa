// The fair baseline of the cold start: what any program showing this book must do at least.
// A bare window of the main window's size, the book attached, and every value of the rows the
// first module shows read (the friends, whose names the records list shows, and this year's
// records), then the first paint.
#include "TFirstPaintWatch.h"

#include "core/db/TDbConnection.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QVariant>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {
qint64 readAll(QSqlQuery &AQuery)
{
    qint64 values = 0;
    while (AQuery.next()) {
        for (int i = 0; i < 7; ++i)
            values += AQuery.value(i).isValid() ? 1 : 0;
    }
    return values;
}
} // namespace

int main(int argc, char *argv[])
{
    TDbConnection::UseUtf8FileNames();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TFirstPaintWatch watch("QWidget");

    TDbConnection connection;
    connection.SetParam(QStringLiteral("DriverID"), QStringLiteral("FB"));
    connection.SetParam(QStringLiteral("Database"),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mini006.fdb")));
    connection.SetParam(QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
    connection.SetParam(QStringLiteral("CharacterSet"), QStringLiteral("UTF8"));
    try {
        connection.Open();
    } catch (...) {
        std::printf("no book\n");
        std::fflush(stdout);
        _exit(1);
    }
    QSqlQuery friends(connection.Database());
    friends.setForwardOnly(true);
    friends.exec(QStringLiteral("select * from t_006_RedPacket_Friend order by FriendID"));
    readAll(friends);
    const int year = QDate::currentDate().year();
    QSqlQuery records(connection.Database());
    records.setForwardOnly(true);
    records.prepare(QStringLiteral("select * from t_006_RedPacket_InOut where BusinessDateTime>=? and "
                                   "BusinessDateTime<? order by BusinessDateTime, InOutID"));
    records.addBindValue(QDateTime(QDate(year, 1, 1), QTime(0, 0)));
    records.addBindValue(QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)));
    records.exec();
    readAll(records);

    QWidget window;
    window.resize(1200, 680);
    window.show();
    return app.exec();
}

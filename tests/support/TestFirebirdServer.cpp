/*
 * Runs a private Firebird server for a test: the constructor prepares a temporary root folder,
 * picks a port, creates the security database and starts the process, and the destructor stops it.
 * The configuration is rewritten for each attempted port, while the security database is made just
 * once. SQL goes through the isql program, either with the embedded engine on a file or over TCP
 * to the running server. The root folder, port and password are shared by these steps, and the
 * security database has to exist before the start.
 */
#include "TestFirebirdServer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
const QString InstalledRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString ServerProgram = QStringLiteral("/usr/sbin/firebird");

// Listening on port 0 lets the system choose an unused port, which is released again when the
// probe goes out of scope. Returns 0 when no port could be bound.
int FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// True when a TCP connection is made within half a second; nothing of the Firebird protocol is
// spoken.
bool Accepts(int APort)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(APort));
    return socket.waitForConnected(500);
}

// Prefers isql-fb and falls back to isql-fb3; empty when neither is in the PATH.
QString IsqlProgram()
{
    QString p = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    return p.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("isql-fb3")) : p;
}
} // namespace

TestFirebirdServer::TestFirebirdServer()
{
    // Eight hex digits padded with zeros after a "t", so 0x2a gives t0000002a. It holds no quote
    // that could end the SQL literals it is put into.
    FPassword = QStringLiteral("t%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    if (!FRoot.isValid()) {
        FError = QStringLiteral("no temporary folder");
        return;
    }
    if (!QFile::exists(ServerProgram)) {
        FError = ServerProgram + QStringLiteral(" is not installed");
        return;
    }
    // A free port can be taken by another process between the look and the start: try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        FPort = FreePort();
        // The configuration comes before the security database, since isql reads it from the root.
        // A failure here ends the attempts; if FError is still empty, the general text below fills
        // it.
        if (FPort == 0 || !WriteRoot())
            break;
        // Made in the first round only: the file does not depend on the port, and "create
        // database" fails on a file that exists.
        if (attempt == 0 && !MakeSecurityDatabase())
            return;
        if (Start())
            return;
    }
    if (FError.isEmpty())
        FError = QStringLiteral("the server did not start");
}

TestFirebirdServer::~TestFirebirdServer()
{
    Stop();
}

// Runs again for each port: links already there are kept, and both configuration files are written
// anew with the current FPort.
bool TestFirebirdServer::WriteRoot()
{
    QDir root(FRoot.path());
    for (const char *name : { "plugins", "intl", "UDF", "lib", "firebird.msg", "plugins.conf" }) {
        const QString link = root.filePath(QLatin1String(name));
        // isSymLink looks at the link itself, not at its target. Without this check the second
        // attempt would fail, because QFile::link does not replace an existing name.
        if (!QFileInfo(link).isSymLink()
            && !QFile::link(InstalledRoot + QLatin1Char('/') + QLatin1String(name), link)) {
            FError = QStringLiteral("cannot link %1").arg(link);
            return false;
        }
    }
    root.mkpath(QStringLiteral("lock"));
    root.mkpath(QStringLiteral("data"));
    const QString security = root.filePath(QStringLiteral("security3.fdb"));
    QFile conf(root.filePath(QStringLiteral("firebird.conf")));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Srp is set for both logging in and managing users, matching the "using plugin Srp" of the
    // statements that create users here.
    conf.write(QStringLiteral("RemoteServicePort = %1\n"
                              "RemoteBindAddress = 127.0.0.1\n"
                              "SecurityDatabase = %2\n"
                              "AuthServer = Srp\n"
                              "UserManager = Srp\n"
                              "WireCrypt = Enabled\n")
                   .arg(FPort)
                   .arg(security)
                   .toUtf8());
    conf.close();
    QFile aliases(root.filePath(QStringLiteral("databases.conf")));
    if (!aliases.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    aliases.write(QStringLiteral("security.db = %1\n").arg(security).toUtf8());
    return true;
}

// Feeds the script through standard input and returns standard output and error merged. AOwnRoot
// points the embedded engine to this root; otherwise FIREBIRD is removed, so that an inherited
// value does not choose the client's configuration. *AOk becomes true only after a normal exit
// with code 0, and each early return leaves it false.
QString TestFirebirdServer::RunIsql(const QStringList &AArgs, const QString &AScript, bool AOwnRoot, bool *AOk) const
{
    if (AOk)
        *AOk = false;
    const QString isql = IsqlProgram();
    if (isql.isEmpty())
        return QStringLiteral("isql-fb is not installed");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (AOwnRoot) {
        // The embedded engine with this server's configuration (its security database).
        env.insert(QStringLiteral("FIREBIRD"), FRoot.path());
        env.insert(QStringLiteral("FIREBIRD_LOCK"), FRoot.filePath(QStringLiteral("lock")));
    } else {
        env.remove(QStringLiteral("FIREBIRD"));
    }
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With -bail isql stops at the first error and exits with a nonzero code, on which AOk relies.
    p.start(isql, QStringList { QStringLiteral("-q"), QStringLiteral("-bail") } + AArgs);
    if (!p.waitForStarted(10000))
        return QStringLiteral("isql-fb did not start");
    p.write(AScript.toUtf8());
    // The end of the input makes isql quit; without it the wait below would run into its timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        return QStringLiteral("isql-fb did not finish");
    }
    const QString out = QString::fromUtf8(p.readAll());
    if (AOk)
        *AOk = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return out;
}

// Uses two isql runs through the embedded engine, which needs no password, because the server
// cannot start without this file. The first creates the database, the second the administrator
// with FPassword, with which clients later log in over TCP.
bool TestFirebirdServer::MakeSecurityDatabase()
{
    const QString security = FRoot.filePath(QStringLiteral("security3.fdb"));
    bool ok = false;
    QString out = RunIsql(
        { QStringLiteral("-user"), AdminUser() }, QStringLiteral("create database '%1';\n").arg(security), true, &ok);
    if (ok) {
        // The user manager makes its own tables in the new security database.
        out = RunIsql({ QStringLiteral("-user"), AdminUser(), security },
            QStringLiteral("create user %1 password '%2' using plugin Srp;\ncommit;\n").arg(AdminUser(), FPassword),
            true, &ok);
    }
    if (!ok)
        FError = QStringLiteral("cannot make the security database: ") + out;
    return ok;
}

// Returns true at once when the process already runs; otherwise success means that the port took a
// connection. FPort and the files of the root must be in place before the call.
bool TestFirebirdServer::Start()
{
    if (IsRunning())
        return true;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), FRoot.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), FRoot.filePath(QStringLiteral("lock")));
    FProcess.setProcessEnvironment(env);
    FProcess.setWorkingDirectory(FRoot.path());
    // Its output goes to a file of its root: a server outliving a crashed test must not hold
    // the test's output open.
    FProcess.setStandardOutputFile(FRoot.filePath(QStringLiteral("server.log")), QIODevice::Append);
    FProcess.setStandardErrorFile(FRoot.filePath(QStringLiteral("server.log")), QIODevice::Append);
    // A process group of its own, so that stopping reaches whatever it starts; and it ends
    // with the test, also when the test crashes.
    FProcess.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    FProcess.start(ServerProgram, {});
    if (!FProcess.waitForStarted(10000)) {
        FError = QStringLiteral("cannot run ") + ServerProgram;
        return false;
    }
    // The wait also ends when the process dies, for example because its port was taken meanwhile.
    // The last IsRunning tells that case apart, even if another process answers on the port.
    const bool up = QTest::qWaitFor([&] { return !IsRunning() || Accepts(FPort); }, 30000) && IsRunning();
    if (!up) {
        // Ends a process that hangs, so that the next attempt can start the same FProcess with
        // another port.
        Stop();
        FError = QStringLiteral("the server does not accept connections on port %1").arg(FPort);
        return false;
    }
    FError.clear();
    return true;
}

void TestFirebirdServer::Stop()
{
    if (FProcess.state() == QProcess::NotRunning)
        return;
    // The id is read while the process still runs. A negative id in kill() addresses the whole
    // process group, which Start made with setpgid.
    const qint64 pid = FProcess.processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGTERM);
    // SIGTERM leaves the server ten seconds to shut down in order; after that the group is killed.
    if (!FProcess.waitForFinished(10000)) {
        if (pid > 0)
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
        FProcess.waitForFinished(5000);
    }
}

QString TestFirebirdServer::CreateDatabase(const QString &AFileName)
{
    const QString path = QDir(DataDir()).filePath(AFileName);
    bool ok = false;
    const QString out = RunIsql({},
        QStringLiteral("create database '%1/%2:%3' user '%4' password '%5' page_size 16384 "
                       "default character set UTF8;\ncommit;\n")
            .arg(Host())
            .arg(FPort)
            .arg(path, AdminUser(), FPassword),
        false, &ok);
    if (!ok) {
        qWarning() << "cannot create" << path << out;
        return QString();
    }
    // A test's database need not survive a power cut: without a disk flush at every commit
    // the tests run several times faster on a shared machine.
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"),
        { QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"), AdminUser(),
            QStringLiteral("-password"), FPassword, QStringLiteral("%1/%2:%3").arg(Host()).arg(FPort).arg(path) });
    // The database is usable with forced writes too, only slower, so a failure gives a warning and
    // the path is still returned.
    if (!gfix.waitForFinished(60000) || gfix.exitCode() != 0)
        qWarning() << "cannot switch off forced writes of" << path << gfix.readAll();
    return path;
}

// Needs the running server: it connects over TCP to the security database by its path and creates
// the user there. Both texts go into the statement as given, so the password must not contain a
// single quote.
bool TestFirebirdServer::AddUser(const QString &AUserName, const QString &APassword)
{
    bool ok = false;
    const QString out = Isql(QFileInfo(FRoot.filePath(QStringLiteral("security3.fdb"))).filePath(),
        QStringLiteral("create user %1 password '%2' using plugin Srp;\ncommit;\n").arg(AUserName, APassword), &ok);
    if (!ok)
        qWarning() << "cannot add the user" << AUserName << out;
    return ok;
}

QString TestFirebirdServer::Isql(const QString &ADatabasePath, const QString &AScript, bool *AOk) const
{
    return RunIsql({ QStringLiteral("-user"), AdminUser(), QStringLiteral("-password"), FPassword,
                       QStringLiteral("%1/%2:%3").arg(Host()).arg(FPort).arg(ADatabasePath) },
        AScript, false, AOk);
}

// Works without a server object, and gives no password because the embedded engine does not check
// one. FIREBIRD is removed so that an inherited root is not used. The output is returned also when
// the script failed, so callers have to look at *AOk.
QString TestFirebirdServer::LocalIsql(const QString &AFilePath, const QString &AScript, bool *AOk)
{
    if (AOk)
        *AOk = false;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(IsqlProgram(),
        { QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"), AdminUser(), AFilePath });
    if (!p.waitForStarted(10000))
        return QStringLiteral("isql-fb did not start");
    p.write(AScript.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished(5000);
        return QStringLiteral("isql-fb did not finish");
    }
    if (AOk)
        *AOk = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAll());
}

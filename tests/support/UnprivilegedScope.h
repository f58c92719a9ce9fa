#pragma once

#include <QDirIterator>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

// While alive, files are accessed as an ordinary user, so that permission bits count even when
// the tests run as root: the folder is handed to "nobody" and the process acts as "nobody".
class UnprivilegedScope
{
public:
    explicit UnprivilegedScope(const QString &AFolder)
    {
        if (geteuid() != 0)
            return;
        chownTree(AFolder);
        FActive = setresuid(Nobody, Nobody, 0) == 0;
    }
    ~UnprivilegedScope()
    {
        if (FActive)
            (void)setresuid(0, 0, 0);
    }
    UnprivilegedScope(const UnprivilegedScope &) = delete;
    UnprivilegedScope &operator=(const UnprivilegedScope &) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    static void chownTree(const QString &AFolder)
    {
        (void)chown(QFile::encodeName(AFolder).constData(), Nobody, gid_t(-1));
        QDirIterator it(AFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            (void)chown(QFile::encodeName(it.next()).constData(), Nobody, gid_t(-1));
    }
    bool FActive = false;
};

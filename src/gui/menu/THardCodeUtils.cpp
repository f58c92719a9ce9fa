/*
 * Derives an identifier for this computer from values that Linux exposes under /sys and /proc, the
 * network interfaces and the computer name. ReadMachineValues collects them, MakeHardwareCode cuts
 * digest pieces from them and joins the result. The same values give the same code, so a change to
 * a reader, a tag or a cut range changes the identifier of existing machines.
 */
#include "gui/menu/THardCodeUtils.h"

#include "core/config/TApp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QStringList>

namespace {
// An unreadable file gives an empty string. Trimming drops the line break that ends such files,
// which would otherwise enter the digest.
QString readSmallFile(const QString &APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(4096)).trimmed();
}
} // namespace

QString THardCodeUtils::GetHardwareCode_Mini()
{
    return MakeHardwareCode(ReadMachineValues());
}

// The pieces have 4, 4, 8 and 8 characters, 24 in all. The name is cut to 128 characters before
// trimming. Passing all values to one arg call keeps a "%1" inside the name from being replaced.
QString THardCodeUtils::MakeHardwareCode(const TMachineValues &AValues)
{
    const QString p1 = DigestPiece(AValues.SystemBiosDate, TagSystemBiosDate, 6, 9);
    const QString p2 = DigestPiece(AValues.VideoBiosDate, TagVideoBiosDate, 12, 15);
    const QString p3 = DigestPiece(AValues.MacAddress, TagMacAddress, 10, 17);
    const QString p4 = DigestPiece(AValues.ProcessorId, TagProcessorId, 12, 19);
    const QString name = AValues.ComputerName.left(128).trimmed();
    return QStringLiteral("{Mini}") + QStringLiteral("{%1%2%3%4}{%5}").arg(p1, p2, p3, p4, name);
}

THardCodeUtils::TMachineValues THardCodeUtils::ReadMachineValues()
{
    TMachineValues values;
    values.SystemBiosDate = ReadBiosDate();
    // There is no separate video BIOS date to read here: the piece is the tag's digest.
    values.MacAddress = ReadFirstPhysicalMac();
    values.ProcessorId = ReadProcessorId();
    values.ComputerName = TApp::ReadComputerName();
    return values;
}

// The digest has 32 hexadecimal characters, so the range must lie in 1..32. For 6 and 9 this is
// mid(5, 4), the characters 6, 7, 8 and 9.
QString THardCodeUtils::DigestPiece(const QString &AValue, const QString &ATag, int AFrom, int ATo)
{
    const QByteArray digest = QCryptographicHash::hash((AValue + ATag).toUtf8(), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex().toUpper()).mid(AFrom - 1, ATo - AFrom + 1);
}

QString THardCodeUtils::ReadBiosDate()
{
    return readSmallFile(QStringLiteral("/sys/class/dmi/id/bios_date"));
}

QString THardCodeUtils::ReadFirstPhysicalMac()
{
    // Physical adapters have a device link under /sys/class/net; bridges, tunnels and
    // loopback do not. Sorted by name so the choice does not depend on enumeration order.
    QStringList names;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &item : interfaces) {
        if (item.flags().testFlag(QNetworkInterface::IsLoopBack) || item.hardwareAddress().isEmpty())
            continue;
        if (!QFileInfo::exists(QStringLiteral("/sys/class/net/%1/device").arg(item.name())))
            continue;
        names << item.name();
    }
    // The order is by text, so "eth10" comes before "eth2". Adding an adapter with an earlier name
    // changes the chosen address.
    names.sort();
    if (names.isEmpty())
        return QString();
    return QNetworkInterface::interfaceFromName(names.first()).hardwareAddress().toUpper();
}

QString THardCodeUtils::ReadProcessorId()
{
    // The identification of the first processor: vendor, family, model and stepping.
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // The first four keys appear on x86 processors, the "CPU ..." keys on ARM.
    const QStringList keys { QStringLiteral("vendor_id"), QStringLiteral("cpu family"), QStringLiteral("model"),
        QStringLiteral("stepping"), QStringLiteral("CPU implementer"), QStringLiteral("CPU part"),
        QStringLiteral("CPU variant"), QStringLiteral("CPU revision") };
    QStringList found;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        // A blank line ends the block of one processor. Blank lines before the first known key are
        // skipped, so the result comes from a single block.
        if (line.trimmed().isEmpty()) {
            if (!found.isEmpty())
                break;
            continue;
        }
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        // The whole key is compared, so "model name" is not taken for "model". A line "model : 85"
        // adds "model=85", in the order of the file.
        const QString key = line.left(colon).trimmed();
        if (keys.contains(key))
            found << key + QLatin1Char('=') + line.mid(colon + 1).trimmed();
    }
    return found.join(QLatin1Char(';'));
}

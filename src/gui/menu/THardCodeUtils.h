#pragma once

#include <QString>

// The hardware identifier the web banner sends to the client site: "{Mini}{24 hex}{name}".
// Each of the four hexadecimal pieces is cut from the MD5 digest of a machine value with a
// tag of its own appended, so an unreadable value still gives a piece (the tag's digest).
class THardCodeUtils
{
public:
    struct TMachineValues
    {
        QString SystemBiosDate;
        QString VideoBiosDate;
        QString MacAddress;
        QString ProcessorId;
        QString ComputerName;
    };

    static inline const QString TagSystemBiosDate = QStringLiteral("Kbd");
    static inline const QString TagVideoBiosDate = QStringLiteral("Kvd");
    static inline const QString TagMacAddress = QStringLiteral("Kma");
    static inline const QString TagProcessorId = QStringLiteral("Kcp");

    static QString GetHardwareCode_Mini();
    static QString MakeHardwareCode(const TMachineValues &AValues);
    // What this computer tells; every value it cannot read is empty.
    static TMachineValues ReadMachineValues();

    // Characters AFrom..ATo (1-based) of the upper-case MD5 digest of the UTF-8 text AValue + ATag.
    static QString DigestPiece(const QString &AValue, const QString &ATag, int AFrom, int ATo);

    static QString ReadBiosDate();
    static QString ReadFirstPhysicalMac();
    static QString ReadProcessorId();
};

/*
 * Lays out a compound file around a single stream and writes it front to back without seeking. All
 * sizes and sector numbers are therefore worked out first, and the header and tables are filled
 * from them. The order of the writes must match that numbering: header, stream, directory, FAT,
 * DIFAT. Any short write ends the job with false, leaving what was already written in the device.
 */
#include "gui/grid/export/TxCompoundFile.h"

#include <QIODevice>
#include <QtEndian>
#include <vector>

namespace {
// Reserved values in the allocation table: a free sector, the end of a chain, and sectors holding
// the FAT or the DIFAT itself. NoStream marks a missing link between directory entries.
constexpr quint32 FreeSect = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSect = 0xFFFFFFFD;
constexpr quint32 DifSect = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr int SectorSize = 512;
constexpr int EntriesPerSector = SectorSize / 4;
constexpr int HeaderDifatEntries = 109;
constexpr int MiniStreamCutoff = 4096;

void put16(char *p, quint16 v)
{
    qToLittleEndian(v, p);
}
void put32(char *p, quint32 v)
{
    qToLittleEndian(v, p);
}

// Fills one 128-byte directory entry. The name takes up to 31 UTF-16 units plus a terminator, and
// its length is stored in bytes with the terminator included: 8 characters give 18. An empty name
// gives 0, as an unused entry needs.
void writeDirEntry(char *e, const QString &AName, quint8 AType, quint32 AChild, quint32 AStart, quint32 ASize)
{
    memset(e, 0, 128);
    const int len = std::min<int>(int(AName.size()), 31);
    for (int i = 0; i < len; ++i)
        put16(e + 2 * i, AName.at(i).unicode());
    put16(e + 64, quint16(len ? (len + 1) * 2 : 0));
    e[66] = char(AType);
    e[67] = 1; // black
    put32(e + 68, NoStream);
    put32(e + 72, NoStream);
    put32(e + 76, AChild);
    put32(e + 116, AStart);
    put32(e + 120, ASize);
}
} // namespace

bool TxCompoundFile::WriteSingleStream(QIODevice *AOut, const QString &AStreamName, QByteArray AStream)
{
    if (AStream.size() < MiniStreamCutoff)
        AStream.append(QByteArray(MiniStreamCutoff - AStream.size(), '\0'));
    const quint32 streamSize = quint32(AStream.size());
    const quint32 nStream = (streamSize + SectorSize - 1) / SectorSize;

    // Sectors: the stream, one directory sector, the FAT sectors, the DIFAT sectors.
    quint32 nFat = 1, nDifat = 0;
    // The FAT also has to describe its own sectors and the DIFAT's, so the counts are repeated
    // until they settle. For 10,000,000 bytes the stream takes 19532 sectors: the first pass finds
    // 153 FAT and 1 DIFAT sectors, the second 154 and 1, and the third confirms them.
    for (;;) {
        const quint32 total = nStream + 1 + nFat + nDifat;
        const quint32 needFat = (total + EntriesPerSector - 1) / EntriesPerSector;
        const quint32 needDifat = needFat > HeaderDifatEntries
            ? (needFat - HeaderDifatEntries + EntriesPerSector - 2) / (EntriesPerSector - 1)
            : 0;
        if (needFat == nFat && needDifat == nDifat)
            break;
        nFat = needFat;
        nDifat = needDifat;
    }
    const quint32 dirSector = nStream;
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + nFat;

    std::vector<quint32> fat(size_t(nFat) * EntriesPerSector, FreeSect);
    // The stream lies in consecutive sectors, so each entry names the next one and the last ends
    // the chain.
    for (quint32 i = 0; i < nStream; ++i)
        fat[i] = i + 1 == nStream ? EndOfChain : i + 1;
    fat[dirSector] = EndOfChain;
    for (quint32 i = 0; i < nFat; ++i)
        fat[firstFat + i] = FatSect;
    for (quint32 i = 0; i < nDifat; ++i)
        fat[firstDifat + i] = DifSect;

    QByteArray header(SectorSize, '\0');
    char *h = header.data();
    static const unsigned char sig[8] = { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };
    memcpy(h, sig, 8);
    put16(h + 24, 0x003E);
    put16(h + 26, 0x0003);
    put16(h + 28, 0xFFFE);
    // Sector sizes are stored as powers of two: 9 for 512 bytes, 6 for mini sectors of 64.
    put16(h + 30, 9);
    put16(h + 32, 6);
    put32(h + 44, nFat);
    put32(h + 48, dirSector);
    put32(h + 56, MiniStreamCutoff);
    put32(h + 60, EndOfChain);
    put32(h + 64, 0);
    put32(h + 68, nDifat ? firstDifat : EndOfChain);
    put32(h + 72, nDifat);
    for (int i = 0; i < HeaderDifatEntries; ++i)
        put32(h + 76 + 4 * i, quint32(i) < nFat ? firstFat + quint32(i) : FreeSect);

    if (AOut->write(header) != header.size())
        return false;
    if (AOut->write(AStream) != AStream.size())
        return false;
    // Fills the last stream sector, since the directory must begin on a sector boundary.
    const int tail = int(nStream * SectorSize - streamSize);
    if (tail > 0 && AOut->write(QByteArray(tail, '\0')) != tail)
        return false;

    QByteArray dir(SectorSize, '\0');
    // The root's child is entry 1, the stream, which starts at sector 0. The sector holds four
    // entries, so the two unused ones are written out as well.
    writeDirEntry(dir.data(), QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    writeDirEntry(dir.data() + 128, AStreamName, 2, NoStream, 0, streamSize);
    writeDirEntry(dir.data() + 256, QString(), 0, NoStream, 0, 0);
    writeDirEntry(dir.data() + 384, QString(), 0, NoStream, 0, 0);
    if (AOut->write(dir) != dir.size())
        return false;

    QByteArray fatBytes(int(fat.size() * 4), '\0');
    for (size_t i = 0; i < fat.size(); ++i)
        put32(fatBytes.data() + 4 * i, fat[i]);
    if (AOut->write(fatBytes) != fatBytes.size())
        return false;

    // FAT sectors beyond the 109 named in the header are listed in DIFAT sectors, 127 a sector
    // followed by the next DIFAT sector.
    for (quint32 d = 0; d < nDifat; ++d) {
        QByteArray sector(SectorSize, '\0');
        for (int i = 0; i < EntriesPerSector - 1; ++i) {
            // The first DIFAT sector continues at FAT sector 109. With 154 FAT sectors it fills 45
            // slots and marks the other 82 free.
            const quint32 fatIndex = HeaderDifatEntries + d * (EntriesPerSector - 1) + quint32(i);
            put32(sector.data() + 4 * i, fatIndex < nFat ? firstFat + fatIndex : FreeSect);
        }
        put32(sector.data() + SectorSize - 4, d + 1 < nDifat ? firstDifat + d + 1 : EndOfChain);
        if (AOut->write(sector) != sector.size())
            return false;
    }
    return true;
}

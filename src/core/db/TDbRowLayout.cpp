/*
 * Packs a row of variants into one block and reads single columns back out. Build must run first,
 * as it fixes where each column's slot lies; Encode and Decode both rely on it, so a block is
 * readable only with the layout that wrote it. Fixed-size values sit in their slots, while the
 * slot of a text or byte column holds the offset where its data end, its start being the end of
 * the column before it in FVarOrder. The caller owns the block and releases it with Free.
 */
#include "core/db/TDbRowLayout.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVarLengthArray>
#include <cstdlib>
#include <cstring>

namespace {
enum class Storage { Int32, Int64, Double, DateTime, Text, Bytes };

// Encode picks how to write from this mapping while Decode switches mostly on the field type, so a
// change here needs the matching change there.
Storage StorageOf(TFieldType t)
{
    switch (t) {
    case TFieldType::ftLargeint:
        return Storage::Int64;
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return Storage::Double;
    case TFieldType::ftDateTime:
        return Storage::DateTime;
    case TFieldType::ftString:
    case TFieldType::ftUnknown:
        return Storage::Text;
    case TFieldType::ftMemo:
    case TFieldType::ftBlob:
        return Storage::Bytes;
    default:
        return Storage::Int32; // small integer, integer, Boolean, date (day number), time (ms)
    }
}

uint32_t SlotSize(Storage s)
{
    switch (s) {
    case Storage::Int64:
    case Storage::Double:
    case Storage::DateTime:
        return 8;
    default:
        return 4;
    }
}

// Slots follow the NULL bits without padding and may be unaligned, so values are copied with
// memcpy rather than read through a cast pointer.
template <class T> inline T Load(const uint8_t *p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

template <class T> inline void Store(uint8_t *p, T v)
{
    std::memcpy(p, &v, sizeof(T));
}
}

void TDbRowLayout::Build(const QList<TFieldType> &ATypes)
{
    FCols.clear();
    FVarOrder.clear();
    // One bit per column, rounded up to whole bytes: 9 columns need 2.
    const uint32_t nullBytes = uint32_t((ATypes.size() + 7) / 8);
    uint32_t offset = 4 + nullBytes;
    for (TFieldType t : ATypes) {
        Col c;
        c.type = t;
        c.slot = offset;
        offset += SlotSize(StorageOf(t));
        FCols.append(c);
    }
    // Texts first, so that UTF-16 data start at an even offset; byte values after them.
    if (offset & 1)
        ++offset;
    // For Integer, String, Largeint there is one NULL byte, the slots lie at 5, 9 and 13, and the
    // end at 21 is rounded up to 22.
    FFixedSize = offset;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < FCols.size(); ++i) {
            const Storage s = StorageOf(FCols.at(i).type);
            if ((pass == 0 && s == Storage::Text) || (pass == 1 && s == Storage::Bytes)) {
                // Links each variable column to its predecessor in storage order, not column
                // order; Decode takes that one's end as this one's start.
                FCols[i].varPrev = FVarOrder.isEmpty() ? -1 : FVarOrder.last();
                FVarOrder.append(i);
            }
        }
    }
}

uint8_t *TDbRowLayout::Encode(const QVariant *AValues) const
{
    const int n = int(FCols.size());
    // Sizes of the variable parts first, so the block is allocated once.
    QVarLengthArray<QString, 16> texts(n);
    QVarLengthArray<QByteArray, 4> bytes(n);
    uint32_t total = FFixedSize;
    for (int i : FVarOrder) {
        const QVariant &v = AValues[i];
        if (v.isNull())
            continue;
        if (StorageOf(FCols.at(i).type) == Storage::Text) {
            texts[i] = v.toString();
            total += uint32_t(texts[i].size()) * 2;
        } else {
            // A byte array given for a memo is stored as it is, so it must already be UTF-8 for
            // Decode to read it back.
            if (v.metaType().id() == QMetaType::QByteArray)
                bytes[i] = v.toByteArray();
            else
                bytes[i] = v.toString().toUtf8();
            total += uint32_t(bytes[i].size());
        }
    }
    auto *b = static_cast<uint8_t *>(std::malloc(total));
    if (!b)
        throw std::bad_alloc();
    // malloc leaves the NULL bits and slots undefined, so they are cleared here; a NULL number's
    // slot stays zero. The variable part is overwritten in full below.
    std::memset(b, 0, FFixedSize);
    Store<uint32_t>(b, total);
    uint32_t varPos = FFixedSize;
    for (int i = 0; i < n; ++i) {
        const Col &c = FCols.at(i);
        const QVariant &v = AValues[i];
        const bool isNull = v.isNull() || !v.isValid();
        const Storage s = StorageOf(c.type);
        // Column 10 sets bit 2 of byte 5.
        if (isNull)
            b[4 + (i >> 3)] |= uint8_t(1u << (i & 7));
        switch (s) {
        case Storage::Int32:
            if (!isNull) {
                qint32 x = 0;
                if (c.type == TFieldType::ftDate)
                    x = qint32(v.toDate().toJulianDay());
                else if (c.type == TFieldType::ftTime)
                    x = v.toTime().msecsSinceStartOfDay();
                else if (c.type == TFieldType::ftBoolean)
                    x = v.toBool() ? 1 : 0;
                else
                    x = v.toInt();
                Store<qint32>(b + c.slot, x);
            }
            break;
        case Storage::Int64:
            if (!isNull)
                Store<qint64>(b + c.slot, v.toLongLong());
            break;
        case Storage::Double:
            if (!isNull)
                Store<double>(b + c.slot, v.toDouble());
            break;
        case Storage::DateTime:
            if (!isNull) {
                const QDateTime dt = v.toDateTime();
                // Day and milliseconds share the 8-byte slot as two 32-bit halves. No time zone is
                // stored, and Decode builds a local time from them.
                Store<qint32>(b + c.slot, qint32(dt.date().toJulianDay()));
                Store<qint32>(b + c.slot + 4, dt.time().msecsSinceStartOfDay());
            }
            break;
        case Storage::Text:
        case Storage::Bytes:
            break;
        }
    }
    for (int i : FVarOrder) {
        const Col &c = FCols.at(i);
        if (StorageOf(c.type) == Storage::Text) {
            const uint32_t len = uint32_t(texts[i].size()) * 2;
            if (len)
                std::memcpy(b + varPos, texts[i].constData(), len);
            varPos += len;
        } else {
            const uint32_t len = uint32_t(bytes[i].size());
            if (len)
                std::memcpy(b + varPos, bytes[i].constData(), len);
            varPos += len;
        }
        // Written for NULL columns too, with length zero, because the next column's start is read
        // from here. With a fixed size of 22, "ab" ends at 26 and a NULL text after it also ends
        // at 26.
        Store<uint32_t>(b + c.slot, varPos);
    }
    return b;
}

namespace {
// Making a local date-time costs a time-zone lookup each time, which dominated reading whole
// columns (exports, sorts). Rows share few distinct moments (days are stored at 00:00), so
// the last ones made are kept in a small table by day and time.
QDateTime CachedDateTime(qint32 AJulianDay, qint32 AMSecs)
{
    struct Entry
    {
        qint32 day = 0;
        // No stored time is negative, so an unused entry cannot match.
        qint32 msecs = -1;
        QDateTime value;
    };
    thread_local Entry cache[256];
    // Consecutive days at the same time land 31 entries apart, modulo 256; a colliding moment
    // replaces the entry.
    Entry &e = cache[(quint32(AJulianDay) * 31u + quint32(AMSecs)) & 255u];
    if (e.day != AJulianDay || e.msecs != AMSecs) {
        e.day = AJulianDay;
        e.msecs = AMSecs;
        e.value = QDateTime(QDate::fromJulianDay(AJulianDay), QTime::fromMSecsSinceStartOfDay(AMSecs));
    }
    return e.value;
}
} // namespace

QVariant TDbRowLayout::Decode(const uint8_t *ABlock, int AColumn) const
{
    const Col &c = FCols.at(AColumn);
    // The NULL bit has to decide this, since an empty text has the same zero length as a NULL one.
    if (IsNull(ABlock, AColumn))
        return QVariant();
    const uint8_t *p = ABlock + c.slot;
    switch (c.type) {
    case TFieldType::ftBoolean:
        return QVariant(Load<qint32>(p) != 0);
    case TFieldType::ftDate:
        return QVariant(QDate::fromJulianDay(Load<qint32>(p)));
    case TFieldType::ftTime:
        return QVariant(QTime::fromMSecsSinceStartOfDay(Load<qint32>(p)));
    case TFieldType::ftLargeint:
        return QVariant(Load<qint64>(p));
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return QVariant(Load<double>(p));
    case TFieldType::ftDateTime:
        return QVariant(CachedDateTime(Load<qint32>(p), Load<qint32>(p + 4)));
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        return QVariant(Load<qint32>(p));
    default:
        break;
    }
    const uint32_t end = Load<uint32_t>(p);
    const uint32_t start = c.varPrev < 0 ? FFixedSize : Load<uint32_t>(ABlock + FCols.at(c.varPrev).slot);
    const uint32_t len = end - start;
    if (StorageOf(c.type) == Storage::Text) {
        QString s(qsizetype(len / 2), Qt::Uninitialized);
        if (len)
            std::memcpy(s.data(), ABlock + start, len);
        return QVariant(s);
    }
    QByteArray a(reinterpret_cast<const char *>(ABlock + start), qsizetype(len));
    if (c.type == TFieldType::ftMemo)
        return QVariant(QString::fromUtf8(a));
    return QVariant(a);
}

uint32_t TDbRowLayout::BlockSize(const uint8_t *ABlock)
{
    return Load<uint32_t>(ABlock);
}

void TDbRowLayout::Free(uint8_t *ABlock)
{
    std::free(ABlock);
}

/*
 * Holds the result of a SQL statement in memory as an editable table. Rows are encoded blocks in
 * FRows, and the rest of the code refers to them by storage index: FNatural lists the indices in
 * unsorted order, FView is the filtered and sorted list that callers see, and FCur is a position
 * in FView. Opening runs Load(), BuildFields() and RebuildView() in that order. Field reads go
 * through ActiveSource() and SourceValue(), which pick a stored row, the edit buffer or a
 * calculated value. Edits collect in FBuffer until Post(), which writes to the database first,
 * unless FMemoryOnly is set, and then to the rows.
 */
#include "core/db/TDbDataSet.h"

#include "core/db/EDbError.h"
#include "core/db/TDbColumnInfo.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSetWriter.h"
#include "core/db/TDbStatement.h"
#include "core/db/TDbTextOrder.h"

#include <QCollator>
#include <QRegularExpression>
#include <QSqlError>
#include <algorithm>

namespace {
// Splits key lists and sort lists alike: "A; B,,C" gives A, B and C. Blank parts are dropped, so a
// blank text gives an empty list.
QStringList SplitFieldList(const QString &AText)
{
    QStringList out;
    for (QString s : AText.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        s = s.trimmed();
        if (!s.isEmpty())
            out.append(s);
    }
    return out;
}

// Fields are declared on a closed dataset, each name once.
void CheckNewFieldName(const TDbDataSet *ADataSet, const QString &AName)
{
    if (ADataSet->Active())
        throw EDbError(QStringLiteral("数据集打开时不能增加字段 %1").arg(AName));
    if (ADataSet->FindField(AName))
        throw EDbError(QStringLiteral("字段 %1 已经存在").arg(AName));
}

// Gives -1, 0 or 1 for dates, times and numbers, and the sign of the collator's result for text. A
// null is less than a value and equal to another null, so nulls come first in ascending order and
// last in descending order, where SortView() flips the sign. Types other than text, date and time
// are compared as doubles.
int CompareValues(const QVariant &A, const QVariant &B, TFieldType AType, const QCollator &ACollator)
{
    const bool an = A.isNull(), bn = B.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (IsTextFieldType(AType))
        return ACollator.compare(A.toString(), B.toString());
    if (AType == TFieldType::ftDateTime) {
        const QDateTime a = A.toDateTime(), b = B.toDateTime();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    if (AType == TFieldType::ftDate) {
        const QDate a = A.toDate(), b = B.toDate();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    if (AType == TFieldType::ftTime) {
        const QTime a = A.toTime(), b = B.toTime();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    const double a = A.toDouble(), b = B.toDouble();
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Tests one field of one row for Locate(). A null key matches only a null value. Text is compared
// directly rather than by collation, so with loPartialKey and loCaseInsensitive the key "ab" finds
// "ABC", while without options it finds only "ab".
bool LocateMatch(const QVariant &AValue, const QVariant &AKey, const TDbField *AField, int AOptions)
{
    if (AKey.isNull() || !AKey.isValid())
        return AValue.isNull();
    if (AValue.isNull())
        return false;
    if (IsTextFieldType(AField->DataType())) {
        const Qt::CaseSensitivity cs = (AOptions & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString v = AValue.toString(), k = AKey.toString();
        return (AOptions & loPartialKey) ? v.startsWith(k, cs) : v.compare(k, cs) == 0;
    }
    // The key is brought to the field's own type first, so that both sides compare alike. A key
    // that cannot be converted means "no match" here, not an error for the caller of Locate().
    QVariant key;
    try {
        key = AField->ConvertValue(AKey);
    } catch (const EDbError &) {
        return false;
    }
    // Text has been dealt with above, so the collator only fills the parameter and does not affect
    // the result.
    static const QCollator collator;
    return CompareValues(AValue, key, AField->DataType(), collator) == 0;
}
}

TDbDataSet::TDbDataSet(QObject *AParent)
    : QObject(AParent)
{ }

TDbDataSet::~TDbDataSet()
{
    FreeRows();
    qDeleteAll(FFields);
}

// ---- fields ----

TDbField *TDbDataSet::AddField(const QString &AName, TFieldType AType, int ASize)
{
    CheckNewFieldName(this, AName);
    auto *f = new TDbField(this, AName, AType, ASize, TFieldKind::fkData);
    f->FDeclared = true;
    FFields.append(f);
    return f;
}

TDbField *TDbDataSet::AddCalcField(const QString &AName, TFieldType AType, int ASize)
{
    CheckNewFieldName(this, AName);
    auto *f = new TDbField(this, AName, AType, ASize, TFieldKind::fkCalculated);
    f->FDeclared = true;
    // For a calculated field FColumn is an index into FCalcValues, not into the row block. It is
    // taken before the field joins FCalcFields, so the first one gets 0.
    f->FColumn = int(FCalcFields.size());
    FFields.append(f);
    FCalcFields.append(f);
    return f;
}

TDbField *TDbDataSet::FindField(const QString &AName) const
{
    const QString name = AName.trimmed();
    for (TDbField *f : FFields) {
        if (f->FFieldName.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

TDbField *TDbDataSet::FieldByName(const QString &AName) const
{
    TDbField *f = FindField(AName);
    if (!f)
        throw EDbError(QStringLiteral("Field '%1' not found").arg(AName));
    return f;
}

void TDbDataSet::NotifyFieldsChanged()
{
    if (Signals())
        emit FieldsChanged();
}

// Matches the statement's columns to the existing fields, so that field objects survive a
// reopening with their settings. Afterwards FDataFields is in column order, and a data field's
// FColumn is its index in the statement, in FBuffer and in the row layout alike.
void TDbDataSet::BuildFields(const QList<TDbColumnInfo> &AColumns)
{
    // Fields of the last opening and declared fields keep their settings; data fields
    // that the statement no longer gives are dropped unless declared.
    QList<TDbField *> kept;
    QList<TDbField *> added;
    QList<TDbField *> data;
    QList<TFieldType> types;
    // Marks columns already claimed by a field. With two columns named ID, the first ID field
    // takes the first column and the second field the second, instead of both taking the first.
    QList<bool> used(AColumns.size(), false);
    for (TDbField *f : FFields) {
        if (f->IsCalculated()) {
            kept.append(f);
            continue;
        }
        int at = -1;
        for (int i = 0; i < AColumns.size(); ++i) {
            if (!used.at(i) && AColumns.at(i).Name.compare(f->FFieldName, Qt::CaseInsensitive) == 0) {
                at = i;
                break;
            }
        }
        if (at < 0) {
            if (f->FDeclared)
                throw EDbError(QStringLiteral("Field '%1' not found").arg(f->FFieldName));
            delete f;
            continue;
        }
        used[at] = true;
        kept.append(f);
    }
    for (int i = 0; i < AColumns.size(); ++i) {
        if (!used.at(i))
            added.append(
                new TDbField(this, AColumns.at(i).Name, AColumns.at(i).Type, AColumns.at(i).Size, TFieldKind::fkData));
    }
    FFields = kept + added;
    for (const TDbColumnInfo &c : AColumns) {
        TDbField *f = FindField(c.Name);
        // FindField() returns the first field of that name, which may be a calculated one or one
        // already given to an earlier column of the same name. This search replaces it with a data
        // field that is still free.
        for (TDbField *g : FFields) {
            if (!g->IsCalculated() && g->FFieldName.compare(c.Name, Qt::CaseInsensitive) == 0 && !data.contains(g)) {
                f = g;
                break;
            }
        }
        f->FFieldName = c.Name;
        f->FDataType = c.Type;
        f->FSize = c.Size;
        // A requirement already set on the field stays, even when the column itself allows nulls.
        f->FRequired = f->FRequired || c.Required;
        f->FOriginTable = c.OriginTable;
        f->FOriginName = c.Name;
        f->FColumn = int(data.size());
        data.append(f);
        types.append(c.Type);
    }
    FDataFields = data;
    // The layout has to be built from the same column order as FDataFields, as Encode() and
    // Decode() work by column index.
    FLayout.Build(types);
    FCalcValues = QList<QVariant>(FCalcFields.size());
}

// ---- open and close ----

void TDbDataSet::CheckActive() const
{
    if (!Active())
        throw EDbError(QStringLiteral("数据集没有打开，不能进行此操作"));
}

// Posts a pending edit. Navigation, Locate(), sorting, filtering and Refresh() all pass through
// here, so each of them can write to the database and can raise what Post() raises.
void TDbDataSet::CheckBrowseMode()
{
    CheckActive();
    if (IsEditing())
        Post();
}

// Drops the rows with both index lists, which would otherwise point at freed blocks. The fields
// stay, so they can be matched again at the next opening.
void TDbDataSet::FreeRows()
{
    for (uint8_t *b : FRows)
        TDbRowLayout::Free(b);
    FRows.clear();
    FRows.shrink_to_fit();
    FNatural.clear();
    FNatural.shrink_to_fit();
    FView.clear();
    FView.shrink_to_fit();
    FCur = -1;
    InvalidateCalc();
}

// Runs the statement and appends its rows to FRows. It does not clear old rows itself: callers
// must start with none and must clean up when it raises, as Open() and Refresh() do.
void TDbDataSet::Load()
{
    if (!FConnection)
        throw EDbError(QStringLiteral("数据集没有连接数据库"));
    TDbStatement st(FConnection);
    st.Prepare(FSQLText);
    st.Bind(FParams);
    st.Open();
    const QList<TDbColumnInfo> columns = TDbColumnInfo::FromRecord(st.Record(), FConnection->BytesPerChar());
    BuildFields(columns);
    const int n = int(columns.size());
    QList<int> fixedChars;
    for (int i = 0; i < n; ++i) {
        if (columns.at(i).FixedChar && FConnection->StrsTrim2Len)
            fixedChars.append(i);
    }
    QVarLengthArray<QVariant, 32> values(n);
    QSqlQuery &q = st.Query();
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            values[i] = q.value(i);
        for (int i : fixedChars) {
            // Fixed-length text comes padded with blanks to the byte length.
            QString s = values[i].toString();
            // Cut to the declared length before the blanks go: with Size 3, "AB" followed by ten
            // blanks becomes "AB " and then "AB".
            if (columns.at(i).Size > 0 && s.size() > columns.at(i).Size)
                s.truncate(columns.at(i).Size);
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            values[i] = s;
        }
        FRows.push_back(FLayout.Encode(values.constData()));
    }
    // next() returns false at the end of the rows and also on a failure. Without this check a
    // fetch that broke halfway would pass for a complete result.
    if (q.lastError().isValid()) {
        const QString message
            = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
        FreeRows();
        throw EDbError(message, EDbError::NativeClassName());
    }
    // At first the natural order is simply the fetch order: 0, 1, 2 and so on. Inserts and deletes
    // change this list later.
    FNatural.resize(FRows.size());
    for (size_t i = 0; i < FRows.size(); ++i)
        FNatural[i] = uint32_t(i);
}

// Does nothing on an open dataset, so a changed statement takes effect only after Close() or
// through Refresh(). If loading fails, the rows fetched so far are freed and the dataset stays
// closed.
void TDbDataSet::Open()
{
    if (Active())
        return;
    try {
        Load();
    } catch (...) {
        FreeRows();
        throw;
    }
    // The state has to change before RebuildView(): SourceValue() gives empty values on an
    // inactive dataset, so a filter or sort would see no data.
    FState = TDataSetState::dsBrowse;
    FKeysDetected = false;
    RebuildView(NoRow);
    FCur = FView.empty() ? -1 : 0;
    // FBof is set although the cursor stands on the first row, while FEof is set only for an empty
    // view. A loop that runs until FEof therefore starts with the first row.
    FBof = true;
    FEof = FView.empty();
    if (Signals()) {
        emit StateChanged();
        emit DataReset();
    }
    DoNotify(AfterOpen);
    DoNotify(AfterScroll);
    if (Signals())
        emit CurrentRowChanged(FCur);
}

// Pending edits are thrown away here, not posted.
void TDbDataSet::Close()
{
    if (!Active())
        return;
    if (IsEditing()) {
        FBuffer.clear();
        FBufferChanged.clear();
        FModified = false;
    }
    FreeRows();
    FState = TDataSetState::dsInactive;
    FBof = FEof = true;
    if (Signals()) {
        emit StateChanged();
        emit DataReset();
    }
    DoNotify(AfterClose);
}

// Posts a pending edit, reloads the rows and looks for the former record by its key values, since
// storage indices change with a reload.
void TDbDataSet::Refresh()
{
    CheckBrowseMode();
    QList<TDbField *> keys;
    // Key fields may be impossible to determine. The error is swallowed, and the cursor is then
    // restored by position only.
    try {
        keys = KeyFieldList();
    } catch (const EDbError &) { }
    QVariantList keyValues;
    for (TDbField *f : keys)
        keyValues.append(f->Value());
    const int oldCur = FCur;
    FreeRows();
    try {
        Load();
    } catch (...) {
        Close(); // a failed reload leaves the dataset closed
        throw;
    }
    RebuildView(NoRow);
    int pos = -1;
    if (!keys.isEmpty() && oldCur >= 0) {
        for (int r = 0; r < int(FView.size()) && pos < 0; ++r) {
            bool same = true;
            for (int k = 0; k < keys.size() && same; ++k)
                same = StoredValue(FView[size_t(r)], keys.at(k)) == keyValues.at(k);
            if (same)
                pos = r;
        }
    }
    // Without a key match the old position is used, limited to the new view: position 7 with 5
    // rows left becomes 4.
    if (pos < 0)
        pos = FView.empty() ? -1 : qBound(0, oldCur, int(FView.size()) - 1);
    FCur = pos;
    FBof = FCur <= 0;
    FEof = FView.empty();
    if (Signals())
        emit DataReset();
    DoNotify(AfterRefresh);
    DoNotify(AfterScroll);
    if (Signals())
        emit CurrentRowChanged(FCur);
}

// ---- values ----

qint64 TDbDataSet::ActiveSource() const
{
    if (FContext != NoRow)
        return FContext;
    if (IsEditing())
        return BufferRow;
    if (FCur >= 0 && FCur < int(FView.size()))
        return FView[size_t(FCur)];
    return NoRow;
}

QVariant TDbDataSet::StoredValue(qint64 AStorageRow, const TDbField *AField) const
{
    return SourceValue(AStorageRow, AField);
}

QVariant TDbDataSet::SourceValue(qint64 ASource, const TDbField *AField) const
{
    if (ASource == NoRow || !Active())
        return QVariant();
    if (AField->IsCalculated()) {
        EnsureCalc(ASource);
        return FCalcValues.value(AField->FColumn);
    }
    // A data field not yet bound to a column reads as null.
    if (AField->FColumn < 0)
        return QVariant();
    if (ASource == BufferRow)
        return FBuffer.value(AField->FColumn);
    return FLayout.Decode(FRows[size_t(ASource)], AField->FColumn);
}

// Fills FCalcValues for one source. Only the last source is kept, so reading row by row costs one
// calculation per row, while jumping between rows recalculates each time.
void TDbDataSet::EnsureCalc(qint64 ASource) const
{
    // While the handler runs, reading a calculated field returns what has been assigned so far.
    // Without this return such a read would call the handler again without end.
    if (FInCalc)
        return;
    // The edit buffer is never served from the cache, as its contents can change between two
    // reads.
    if (ASource == FCalcSource && ASource != BufferRow)
        return;
    for (QVariant &v : FCalcValues)
        v = QVariant();
    FCalcSource = ASource;
    if (!OnCalcFields)
        return;
    const qint64 oldContext = FContext;
    FInCalc = true;
    FContext = ASource;
    // The context must be restored on an exception too, or later field reads would stay on this
    // row.
    try {
        OnCalcFields(const_cast<TDbDataSet *>(this));
    } catch (...) {
        FInCalc = false;
        FContext = oldContext;
        throw;
    }
    FInCalc = false;
    FContext = oldContext;
}

QVariant TDbDataSet::ActiveValue(const TDbField *AField) const
{
    return SourceValue(ActiveSource(), AField);
}

void TDbDataSet::SetActiveValue(TDbField *AField, const QVariant &AValue)
{
    // Calculated values can be assigned only from within OnCalcFields, and they go into the cache,
    // not the edit buffer.
    if (AField->IsCalculated()) {
        if (!FInCalc)
            throw EDbError(QStringLiteral("计算字段 %1 只能在计算时赋值").arg(AField->FFieldName));
        FCalcValues[AField->FColumn] = AValue;
        return;
    }
    // A context is set while a filter or calculation handler runs, so such a handler cannot change
    // data fields even during an edit.
    if (!IsEditing() || FContext != NoRow)
        throw EDbError(QStringLiteral("数据集不在编辑状态，不能修改字段 %1").arg(AField->FFieldName));
    if (AField->FReadOnly)
        throw EDbError(QStringLiteral("字段 %1 是只读的，不能修改").arg(AField->FFieldName));
    FBuffer[AField->FColumn] = AValue;
    FBufferChanged[AField->FColumn] = true;
    FModified = true;
    // Calculated fields may depend on the value just changed.
    InvalidateCalc();
    if (Signals())
        emit FieldValueChanged(AField);
}

QVariant TDbDataSet::RowValue(int ARow, const TDbField *AField) const
{
    if (!Active() || ARow < 0 || ARow >= int(FView.size()) || !AField)
        return QVariant();
    // During an edit the current row shows the unsaved values. In an insert the buffer has no row
    // in the view yet, so FCur still shows the stored record there.
    if (ARow == FCur && FState == TDataSetState::dsEdit)
        return SourceValue(BufferRow, AField);
    return SourceValue(FView[size_t(ARow)], AField);
}

QString TDbDataSet::RowDisplayText(int ARow, const TDbField *AField) const
{
    return AField ? AField->FormatValue(RowValue(ARow, AField)) : QString();
}

// Adds up the rows of the view without moving the cursor. Filtered-out rows do not count, unsaved
// changes of an edited row do, nulls are skipped, and an empty view gives 0.
double TDbDataSet::Sum(const QString &AFieldName) const
{
    const TDbField *f = FieldByName(AFieldName);
    double sum = 0;
    for (int r = 0; r < int(FView.size()); ++r) {
        const QVariant v = RowValue(r, f);
        if (!v.isNull())
            sum += v.toDouble();
    }
    return sum;
}

// ---- navigation ----

void TDbDataSet::MoveTo(int APos, bool AForceScrollEvent)
{
    // Posting can re-sort or shrink the view, so the target is limited only afterwards. FBof and
    // FEof are left to the callers.
    CheckBrowseMode();
    const int pos = FView.empty() ? -1 : qBound(0, APos, int(FView.size()) - 1);
    const bool moved = pos != FCur;
    FCur = pos;
    if (moved || AForceScrollEvent) {
        if (Signals())
            emit CurrentRowChanged(FCur);
        DoNotify(AfterScroll);
    }
}

void TDbDataSet::First()
{
    CheckActive();
    MoveTo(0, true);
    FBof = true;
    FEof = FView.empty();
}

void TDbDataSet::Last()
{
    CheckActive();
    MoveTo(int(FView.size()) - 1, true);
    FEof = true;
    FBof = FView.empty();
}

// Reaching the last row does not set FEof; only a further call does. With 3 rows, two calls from
// the first lead to FCur 2, and the third leaves FCur there and sets FEof, so a loop until FEof
// sees the last row too.
void TDbDataSet::Next()
{
    CheckActive();
    if (FCur + 1 < int(FView.size())) {
        MoveTo(FCur + 1, false);
        FBof = false;
        FEof = false;
    } else {
        // Even without a move a pending edit is posted, as it would be by a real step.
        CheckBrowseMode();
        FEof = true;
    }
}

void TDbDataSet::Prior()
{
    CheckActive();
    if (FCur > 0) {
        MoveTo(FCur - 1, false);
        FBof = false;
        FEof = false;
    } else {
        CheckBrowseMode();
        FBof = true;
    }
}

// Steps with Next() or Prior() until the distance is used up or an end is flagged, and returns the
// distance really covered: MoveBy(5) from position 1 of 4 rows returns 2.
int TDbDataSet::MoveBy(int ADistance)
{
    CheckActive();
    const int old = FCur;
    if (ADistance > 0) {
        for (int i = 0; i < ADistance && !FEof; ++i)
            Next();
    } else {
        for (int i = 0; i < -ADistance && !FBof; ++i)
            Prior();
    }
    return FCur - old;
}

// Record numbers start at 1. Numbers out of range go to the nearest row.
void TDbDataSet::SetRecNo(int ARecNo)
{
    CheckActive();
    MoveTo(ARecNo - 1, false);
    FBof = FCur <= 0;
    FEof = FView.empty();
}

// Searches the visible rows from the top and moves to the first match; without one the cursor
// stays. A single field takes its key value directly, several fields take a list with one value
// each, and a differing count gives false.
bool TDbDataSet::Locate(const QString &AKeyFields, const QVariant &AKeyValues, int AOptions)
{
    CheckBrowseMode();
    QList<TDbField *> fields;
    for (const QString &name : SplitFieldList(AKeyFields))
        fields.append(FieldByName(name));
    if (fields.isEmpty())
        return false;
    QVariantList keys;
    if (fields.size() == 1)
        keys.append(AKeyValues);
    else
        keys = AKeyValues.toList();
    if (keys.size() != fields.size())
        return false;
    for (int r = 0; r < int(FView.size()); ++r) {
        bool match = true;
        for (int k = 0; k < fields.size() && match; ++k)
            match = LocateMatch(SourceValue(FView[size_t(r)], fields.at(k)), keys.at(k), fields.at(k), AOptions);
        if (match) {
            MoveTo(r, false);
            FBof = FEof = false;
            return true;
        }
    }
    return false;
}

// A bookmark is the storage index, so it survives sorting, filtering and the deletion of other
// rows. It does not survive Refresh(), which numbers the rows anew.
TBookmark TDbDataSet::GetBookmark() const
{
    if (!Active() || FCur < 0)
        return -1;
    return TBookmark(FView[size_t(FCur)]);
}

// The row must still exist and also be visible: a deleted row leaves a null slot in FRows, and a
// filtered-out row is absent from FView.
bool TDbDataSet::BookmarkValid(TBookmark ABookmark) const
{
    if (!Active() || ABookmark < 0 || ABookmark >= TBookmark(FRows.size()) || !FRows[size_t(ABookmark)])
        return false;
    return std::find(FView.begin(), FView.end(), uint32_t(ABookmark)) != FView.end();
}

void TDbDataSet::GotoBookmark(TBookmark ABookmark)
{
    CheckActive();
    // Negative bookmarks are ruled out before the cast, which would turn them into large unsigned
    // indices.
    const auto it = ABookmark < 0 ? FView.end() : std::find(FView.begin(), FView.end(), uint32_t(ABookmark));
    if (it == FView.end())
        throw EDbError(QStringLiteral("Record not found"));
    MoveTo(int(it - FView.begin()), false);
    FBof = FEof = false;
}

void TDbDataSet::EnableControls()
{
    if (FDisableCount == 0)
        return;
    // Calls nest, and only the one that brings the count to zero emits. It then sends the whole
    // set of signals, because single changes made in the meantime may not have been reported.
    if (--FDisableCount == 0) {
        emit FieldsChanged();
        emit DataReset();
        emit StateChanged();
        emit CurrentRowChanged(FCur);
    }
}

// ---- filter and order ----

bool TDbDataSet::PassesFilter(qint64 AStorageRow)
{
    if (!FFiltered || !OnFilterRecord)
        return true;
    const qint64 old = FContext;
    // Makes field reads in the handler refer to the tested row; the former context returns on both
    // ways out.
    FContext = AStorageRow;
    bool ok = false;
    try {
        ok = OnFilterRecord(this);
    } catch (...) {
        FContext = old;
        throw;
    }
    FContext = old;
    return ok;
}

// Sorts FView by FIndexFieldNames, for example "NAME:D;AGE" for NAME descending, then AGE
// ascending. An option containing a D in either case means descending, and names that match no
// field are skipped.
void TDbDataSet::SortView()
{
    struct Key
    {
        TDbField *field;
        bool descending;
    };
    QList<Key> keys;
    for (const QString &part : SplitFieldList(FIndexFieldNames)) {
        const QString name = part.section(QLatin1Char(':'), 0, 0).trimmed();
        const QString opt = part.section(QLatin1Char(':'), 1).trimmed().toUpper();
        if (TDbField *f = FindField(name))
            keys.append({ f, opt.contains(QLatin1Char('D')) });
    }
    if (keys.isEmpty())
        return;
    const QCollator &collator = TDbTextOrder::Collator();
    // Values are decoded once per row, then the positions are ordered.
    std::vector<QVariantList> values(FView.size());
    for (size_t i = 0; i < FView.size(); ++i) {
        for (const Key &k : keys)
            values[i].append(SourceValue(FView[i], k.field));
    }
    std::vector<uint32_t> order(FView.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = uint32_t(i);
    // Stable, so rows with equal keys keep their natural order. The sort moves positions, not
    // rows, because the decoded values are addressed by the position in the old FView.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        for (int k = 0; k < keys.size(); ++k) {
            int c = CompareValues(values[a].at(k), values[b].at(k), keys.at(k).field->DataType(), collator);
            if (keys.at(k).descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<uint32_t> sorted(FView.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = FView[order[i]];
    FView.swap(sorted);
}

// Builds FView anew and places the cursor on the given storage row. If that row is not given or no
// longer visible, the old position is used within the new limits: position 7 with 3 rows becomes
// 2. FBof and FEof are not touched here.
void TDbDataSet::RebuildView(qint64 AKeepStorageRow)
{
    const int oldCur = FCur;
    if (!FFiltered && FIndexFieldNames.trimmed().isEmpty()) {
        FView = FNatural;
    } else {
        FView.clear();
        FView.reserve(FNatural.size());
        for (uint32_t r : FNatural) {
            if (PassesFilter(r))
                FView.push_back(r);
        }
        SortView();
    }
    InvalidateCalc();
    int pos = -1;
    if (AKeepStorageRow >= 0) {
        const auto it = std::find(FView.begin(), FView.end(), uint32_t(AKeepStorageRow));
        if (it != FView.end())
            pos = int(it - FView.begin());
    }
    if (pos < 0 && !FView.empty())
        pos = qBound(0, oldCur, int(FView.size()) - 1);
    FCur = pos;
}

void TDbDataSet::SetFiltered(bool AValue)
{
    if (FFiltered == AValue)
        return;
    FFiltered = AValue;
    if (!Active())
        return;
    CheckBrowseMode();
    // The bookmark is taken after the post above, so that a record just inserted is the one kept.
    RebuildView(GetBookmark());
    FBof = FCur <= 0;
    FEof = FView.empty();
    if (Signals()) {
        emit DataReset();
        emit CurrentRowChanged(FCur);
    }
    DoNotify(AfterScroll);
}

void TDbDataSet::SetIndexFieldNames(const QString &AValue)
{
    if (FIndexFieldNames == AValue)
        return;
    FIndexFieldNames = AValue;
    if (!Active())
        return;
    CheckBrowseMode();
    RebuildView(GetBookmark());
    if (Signals()) {
        emit DataReset();
        emit CurrentRowChanged(FCur);
    }
    DoNotify(AfterScroll);
}

// ---- editing ----

void TDbDataSet::Append()
{
    CheckBrowseMode();
    FBuffer = QList<QVariant>(FDataFields.size());
    FBufferChanged = QList<bool>(FDataFields.size(), false);
    FModified = false;
    FEditRow = NoRow;
    // Only a place in FNatural is noted; no row exists until Post(), and Cancel() has nothing to
    // remove.
    FInsertNatural = int(FNatural.size());
    // The insert state must be set before OnNewRecord, as SetActiveValue() refuses the handler's
    // default values outside an edit.
    FState = TDataSetState::dsInsert;
    InvalidateCalc();
    DoNotify(OnNewRecord);
    if (Signals())
        emit StateChanged();
    DoNotify(AfterInsert);
}

void TDbDataSet::Insert()
{
    CheckBrowseMode();
    int natural = int(FNatural.size());
    if (FCur >= 0) {
        const auto it = std::find(FNatural.begin(), FNatural.end(), FView[size_t(FCur)]);
        if (it != FNatural.end())
            natural = int(it - FNatural.begin());
    }
    Append();
    // Set after Append(), which has just put the end of the list here. With natural order 0, 1, 2
    // and row 1 current, the new row 3 gives 0, 3, 1, 2 when posted.
    FInsertNatural = natural;
}

void TDbDataSet::Edit()
{
    CheckActive();
    if (IsEditing())
        return;
    // With no row to edit, a new record is begun instead.
    if (FView.empty()) {
        Append();
        return;
    }
    const qint64 row = FView[size_t(FCur)];
    FBuffer = QList<QVariant>(FDataFields.size());
    for (int i = 0; i < FDataFields.size(); ++i)
        FBuffer[i] = FLayout.Decode(FRows[size_t(row)], i);
    FBufferChanged = QList<bool>(FDataFields.size(), false);
    FModified = false;
    FEditRow = row;
    FState = TDataSetState::dsEdit;
    InvalidateCalc();
    if (Signals())
        emit StateChanged();
    DoNotify(AfterEdit);
}

void TDbDataSet::Cancel()
{
    if (!IsEditing())
        return;
    FBuffer.clear();
    FBufferChanged.clear();
    FModified = false;
    FEditRow = NoRow;
    FState = TDataSetState::dsBrowse;
    InvalidateCalc();
    if (Signals()) {
        // FCur did not move during the edit, so announcing that row is enough for views to show
        // the stored values again.
        emit StateChanged();
        if (FCur >= 0)
            emit RowChanged(FCur);
    }
    DoNotify(AfterCancel);
}

void TDbDataSet::Post()
{
    CheckActive();
    if (!IsEditing())
        return;
    // Runs before the required check, so the handler can still fill in missing values.
    DoNotify(BeforePost);
    for (TDbField *f : FDataFields) {
        if (f->FRequired && FBuffer.value(f->FColumn).isNull())
            throw EDbError(QStringLiteral("字段 %1 必须有值").arg(f->FFieldName));
    }
    const bool inserting = FState == TDataSetState::dsInsert;
    // The database comes first: if the writer raises, rows and buffer are untouched and the
    // dataset stays in its edit state. An edit without changes writes nothing, while an insert is
    // written even if no field was set.
    if (!FMemoryOnly) {
        TDbDataSetWriter writer(this);
        if (inserting)
            writer.Insert();
        else if (FModified)
            writer.Update(FEditRow);
    }
    uint8_t *block = FLayout.Encode(FBuffer.constData());
    qint64 row;
    if (inserting) {
        FRows.push_back(block);
        row = qint64(FRows.size() - 1);
        const int at = qBound(0, FInsertNatural, int(FNatural.size()));
        FNatural.insert(FNatural.begin() + at, uint32_t(row));
    } else {
        row = FEditRow;
        // The new block takes the old slot, so the indices in FNatural, FView and bookmarks remain
        // valid.
        TDbRowLayout::Free(FRows[size_t(row)]);
        FRows[size_t(row)] = block;
    }
    FBuffer.clear();
    FBufferChanged.clear();
    FModified = false;
    FEditRow = NoRow;
    FState = TDataSetState::dsBrowse;
    const bool plain = !FFiltered && FIndexFieldNames.trimmed().isEmpty();
    // Without filter and order FView equals FNatural, so the same position serves both lists and
    // no rebuild is needed.
    if (plain && inserting) {
        const int at = qBound(0, FInsertNatural, int(FView.size()));
        FView.insert(FView.begin() + at, uint32_t(row));
        FCur = at;
        InvalidateCalc();
    } else if (!plain) {
        // The new values may move the row or hide it, so the whole view is rebuilt and reported as
        // a reset below, not as a single row change.
        RebuildView(row);
    } else {
        InvalidateCalc();
    }
    FBof = FCur <= 0;
    FEof = false;
    if (Signals()) {
        emit StateChanged();
        if (inserting && plain)
            emit RowInserted(FCur);
        else if (plain)
            emit RowChanged(FCur);
        else
            emit DataReset();
        emit CurrentRowChanged(FCur);
    }
    DoNotify(AfterPost);
}

void TDbDataSet::Delete()
{
    CheckActive();
    // A record not yet posted is merely discarded. In an edit, by contrast, the changes are
    // dropped and the stored row is then deleted.
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (FState == TDataSetState::dsEdit)
        Cancel();
    if (FView.empty())
        throw EDbError(QStringLiteral("数据集是空的，不能删除记录"));
    DoNotify(BeforeDelete);
    const int pos = FCur;
    const uint32_t row = FView[size_t(pos)];
    // If the database refuses the deletion, the exception leaves the rows in memory as they were.
    if (!FMemoryOnly)
        TDbDataSetWriter(this).Delete(row);
    TDbRowLayout::Free(FRows[row]);
    // The slot is kept as null, not erased; removing it would shift the storage indices of all
    // later rows.
    FRows[row] = nullptr;
    FNatural.erase(std::find(FNatural.begin(), FNatural.end(), row));
    FView.erase(FView.begin() + pos);
    InvalidateCalc();
    // The following row moves up into the freed position. After deleting the last of 3 rows,
    // position 2, the cursor goes to 1.
    FCur = FView.empty() ? -1 : qMin(pos, int(FView.size()) - 1);
    FBof = FCur <= 0;
    FEof = FView.empty();
    if (Signals()) {
        emit RowRemoved(pos);
        emit CurrentRowChanged(FCur);
    }
    DoNotify(AfterDelete);
    DoNotify(AfterScroll);
}

QList<TDbField *> TDbDataSet::KeyFieldList()
{
    return TDbDataSetWriter(this).KeyFields();
}

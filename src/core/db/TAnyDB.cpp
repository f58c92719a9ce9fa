/*
 * Collects a pending SQL statement as text lines plus a list of named parameters, and prepares
 * both for a class that runs it. The base operations reach no database: they reset the results or
 * return neutral values until a concrete class overrides them. Callers add text and parameters,
 * CompleteWhereClause may append the condition, and AssignParamValues turns the parameters into
 * values to bind. Lines and parameters stay until they are cleared, so leftovers would join the
 * next statement.
 */
#include "core/db/TAnyDB.h"

#include "core/db/TDbDataSet.h"
#include "core/db/TDbDateTime.h"
#include "core/db/TDbParams.h"
#include "core/db/TKorBaseEntityInfo.h"
#include "core/db/TMemberExpression.h"
#include "core/util/TProcedure.h"

#include <QRegularExpression>

namespace {
const QString CrLf = QStringLiteral("\r\n");

// Walks the format once and takes the arguments in order. "%%" uses up none, and a missing
// argument counts as an invalid QVariant, which gives an empty text for %s, 0 for %d and 0.00 for
// %f. For example, "ID=%d or N=%s" with 7 and "a" gives "ID=7 or N=a".
QString FormatSql(const QString &AFormat, const QVariantList &AArgs)
{
    QString out;
    int arg = 0;
    for (int i = 0; i < AFormat.size(); ++i) {
        const QChar c = AFormat.at(i);
        // A "%" that ends the text has no letter after it and is copied as it is.
        if (c != QLatin1Char('%') || i + 1 >= AFormat.size()) {
            out += c;
            continue;
        }
        const QChar k = AFormat.at(i + 1).toLower();
        if (k == QLatin1Char('%')) {
            out += QLatin1Char('%');
        } else if (k == QLatin1Char('s') || k == QLatin1Char('d') || k == QLatin1Char('f')) {
            const QVariant v = AArgs.value(arg++);
            if (k == QLatin1Char('d'))
                out += QString::number(v.toLongLong());
            else if (k == QLatin1Char('f'))
                out += QString::number(v.toDouble(), 'f', 2);
            else
                out += v.toString();
        } else {
            // Only the sign is copied here; the next pass handles the character after it, so "%x"
            // stays "%x" and uses no argument.
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

bool StartsWithWord(const QString &AText, const char *AWord)
{
    int i = 0;
    while (i < AText.size() && AText.at(i).isSpace())
        ++i;
    return QStringView(AText).mid(i).startsWith(QLatin1String(AWord), Qt::CaseInsensitive);
}

// "where" as a word after any white space (a blank, a tab, CR LF or a bare LF) and before one.
bool HasWhere(const QString &ASqlText)
{
    // Static, so the pattern is compiled once. A name that merely ends in the word, such as
    // "MyWhere", does not match.
    static const QRegularExpression where(QStringLiteral("(^|\\s)where\\s"), QRegularExpression::CaseInsensitiveOption);
    return where.match(ASqlText).hasMatch();
}

// A new parameter appended to the list, whatever it holds already.
TAnyFieldParam *AppendParam(TAnyFieldParamList *AList, TAnyParamDirection ADirection, const QString &AFieldName,
    const QString &AParamName, TAnyParamValueType AValueType)
{
    TAnyFieldParam *p = AList->Add();
    p->FieldName = AFieldName;
    p->ParamName = AParamName;
    p->ParamDirection = ADirection;
    p->ParamValueType = AValueType;
    return p;
}

// AAdd(name, value) for each member of AClass the expression selects; their names, comma-separated.
template <class TAdd>
QString AddMemberParams(
    const TKorBaseEntityInfo *AObject, const TEntityClassInfo *AClass, const QString &AMemberExpression, TAdd AAdd)
{
    if (!AObject || !AClass)
        return QString();
    QStringList names;
    for (const TEntityMember &m : AClass->Members()) {
        if (!TMemberExpression::IsSelected(m.Name, AMemberExpression))
            continue;
        // The value is read now, so later changes to the object do not reach the parameter.
        AAdd(m.Name, m.Get(AObject));
        names.append(m.Name);
    }
    return names.join(QLatin1Char(','));
}
}

TAnyDB::TAnyDB()
    : FAnyFieldParamList(new TAnyFieldParamList)
    , FVarcharFieldList(new TVarcharFieldList)
{ }

TAnyDB::~TAnyDB()
{
    // Both lists belong to this object, so pointers obtained from Params() or VarcharFieldList()
    // end with it.
    delete FAnyFieldParamList;
    delete FVarcharFieldList;
}

// ---- base operations ----

void TAnyDB::ResetResults()
{
    // -1 means no count is known, so a number from an earlier statement cannot pass for this
    // one's.
    LastInsertRowCount = -1;
    LastUpdateRowCount = -1;
    LastDeleteRowCount = -1;
    LastExceptionMessage.clear();
}

int TAnyDB::ExecuteSql(bool)
{
    ResetResults();
    return -1;
}

QVariant TAnyDB::SelectScalar(bool)
{
    ResetResults();
    // A zero of byte type rather than an invalid QVariant, so a caller can still convert it to a
    // number.
    return QVariant::fromValue<quint8>(0);
}

TDbDataSet *TAnyDB::SelectDataSet(bool)
{
    ResetResults();
    return nullptr;
}

bool TAnyDB::GetIsConnected()
{
    return false;
}
bool TAnyDB::OpenConnection(bool)
{
    return false;
}
bool TAnyDB::CloseConnection()
{
    return false;
}
void TAnyDB::BeginTrans() { }
void TAnyDB::CommitTrans() { }
void TAnyDB::RollbackTrans() { }
int TAnyDB::GetNextKeyID(const QString &, const QString &)
{
    return 0;
}
int TAnyDB::GetNextKeyID(const QString &, const QString &, const QString &, qint32)
{
    return 0;
}
QString TAnyDB::GetNextKeyNo(const QString &, const QString &, const QDateTime &, const QString &)
{
    return QString();
}
QString TAnyDB::GetNextNo(const QString &, const QString &, const QString &, const QDateTime &)
{
    return QString();
}
bool TAnyDB::OpenDataSet(TDbDataSet *)
{
    return false;
}
bool TAnyDB::FreshScalar(const QString &, const TDbParams &, QVariant *)
{
    return false;
}

// ---- SQL text ----

QString TAnyDB::SqlText() const
{
    QString s;
    // The last line gets its CR LF too, which lets HasWhere find a "where" standing at the very
    // end of the text.
    for (const QString &line : FSqlLines)
        s += line + CrLf;
    return s;
}

void TAnyDB::SetSqlText(const QString &ASQL)
{
    FSqlLines.clear();
    // Splitting an empty text would give one empty line instead of none.
    if (ASQL.isEmpty())
        return;
    QString text = ASQL;
    text.replace(CrLf, QStringLiteral("\n"));
    // One final line break is dropped, because the split would make an extra empty line of it:
    // "a\r\nb\r\n" gives the two lines "a" and "b", and SqlText puts both breaks back.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    FSqlLines = text.split(QLatin1Char('\n'));
}

void TAnyDB::AddSqlText(const QString &ASQL)
{
    FSqlLines.append(ASQL);
}

void TAnyDB::AddSqlText(const QString &AFormat, const QVariantList &AArgs)
{
    FSqlLines.append(FormatSql(AFormat, AArgs));
}

void TAnyDB::SetSqlNewLine(const QString &AValue)
{
    QString s = AValue;
    s.replace(QStringLiteral("#39"), QStringLiteral("'"));
    FSqlLines.append(s);
}

void TAnyDB::SetNewSqlLineWithBracket(const QString &AValue)
{
    if (!AValue.isEmpty())
        SetSqlNewLine(QStringLiteral("(%1)").arg(AValue));
}

void TAnyDB::ClearSqlTextAndParams()
{
    FSqlLines.clear();
    FAnyFieldParamList->Clear();
}

void TAnyDB::ClearAll()
{
    ClearSqlTextAndParams();
    // The varchar field lengths survive even this, so they still serve later LIKE searches.
    FMemberList.clear();
}

bool TAnyDB::ExistWhereSQL() const
{
    return HasWhere(SqlText());
}

bool TAnyDB::ExistDeleteSQL() const
{
    return StartsWithWord(SqlText(), "delete");
}
bool TAnyDB::ExistInsertSQL() const
{
    return StartsWithWord(SqlText(), "insert");
}
bool TAnyDB::ExistUpdateSQL() const
{
    return StartsWithWord(SqlText(), "update");
}

bool TAnyDB::CheckSQL_UpdateDeleteExistWhere(bool AShowErrorBox)
{
    // With AShowErrorBox false nothing is examined and every statement passes.
    if (!AShowErrorBox)
        return true;
    const QString s = SqlText();
    if (HasWhere(s))
        return true;
    // Leading blanks do not hide the statement's kind from the check.
    QString message;
    if (StartsWithWord(s, "update"))
        message = QStringLiteral("Update语句中Where条件不能为空");
    else if (StartsWithWord(s, "delete"))
        message = QStringLiteral("Delete语句中Where条件不能为空");
    // No message means the statement is neither an update nor a delete, so a missing where is
    // acceptable, as for an insert.
    if (message.isEmpty())
        return true;
    TProcedure::MsgBox(nullptr, message, MB_ERROR, QString());
    return false;
}

void TAnyDB::CompleteWhereClause()
{
    // A clause already in the text wins, since a second where would be invalid SQL; the where
    // parameters then only supply values by name.
    if (ExistWhereSQL())
        return;
    const QString where = FAnyFieldParamList->GetWhereSqlText();
    if (!where.isEmpty())
        FSqlLines.append(where);
}

// ---- parameters ----

TAnyFieldParam *TAnyDB::AddParam(
    TAnyParamDirection ADirection, const QString &AFieldName, const QVariant &AVariantValue, const QString &AParamName)
{
    // Looks for the same name and direction first, so setting an in-parameter twice overwrites it.
    // The memo, stream and where variants append a new entry each time instead.
    TAnyFieldParam *p = FAnyFieldParamList->FindParam(AParamName, ADirection);
    if (!p)
        p = FAnyFieldParamList->Add();
    p->FieldName = AFieldName;
    p->ParamName = AParamName;
    p->ParamDirection = ADirection;
    p->ParamValueType = vtVariant;
    p->VariantValue = AVariantValue;
    return p;
}

void TAnyDB::AddInParam(const QString &AFieldName, const QVariant &AVariantValue)
{
    AddParam(pdIn, AFieldName, AVariantValue, AFieldName);
}

void TAnyDB::AddInParam(const QString &AFieldName, const QString &S, int ALimitedLength)
{
    // The limit counts UTF-16 units: "abcdef" with a limit of 4 is kept as "abcd". The QVariant
    // wrapper selects the two-argument overload.
    AddInParam(AFieldName, QVariant(S.size() > ALimitedLength ? S.left(ALimitedLength) : S));
}

void TAnyDB::AddInParam_Memo(const QString &AFieldName, const QString &S)
{
    AppendParam(FAnyFieldParamList, pdIn, AFieldName, AFieldName, vtMemo)->MemoValue = S;
}

void TAnyDB::AddInParam_Stream(const QString &AFieldName, TzBlobStream *ABlobStream)
{
    // Only the pointer is kept and its data is read in AssignParamValues, so the stream must stay
    // alive until then.
    AppendParam(FAnyFieldParamList, pdIn, AFieldName, AFieldName, vtStream)->StreamValue = ABlobStream;
}

void TAnyDB::AddWhereParam(const QString &AFieldName, const QVariant &AVariantValue)
{
    // The field name doubles as the parameter name. Two conditions on one field, such as a range,
    // need the other overload with distinct names, because values are bound by name.
    AddWhereParam(AFieldName, AFieldName, AVariantValue);
}

void TAnyDB::AddWhereParam(const QString &AFieldName, const QString &AParamName, const QVariant &AVariantValue)
{
    AppendParam(FAnyFieldParamList, pdWhere, AFieldName, AParamName, vtVariant)->VariantValue = AVariantValue;
}

bool TAnyDB::DeleteParam(const QString &AParamName)
{
    return FAnyFieldParamList->DeleteParam(AParamName);
}

QString TAnyDB::AddInParams_ByClass(
    const TKorBaseEntityInfo *AMyObject, const TEntityClassInfo *AMyClass, const QString &AMemberExpression)
{
    return AddMemberParams(AMyObject, AMyClass, AMemberExpression,
        [this](const QString &AName, const QVariant &AValue) { AddInParam(AName, AValue); });
}

QString TAnyDB::AddInParams_FromEntifyInfo(const TKorBaseEntityInfo *AInfo, const QString &AMemberExpression)
{
    // Members come from GetEntityInfoClass here but from ClassInfo in AddInParams_FromObject, so
    // the two may add different parameters for one object.
    return AInfo ? AddInParams_ByClass(AInfo, AInfo->GetEntityInfoClass(), AMemberExpression) : QString();
}

QString TAnyDB::AddInParams_FromObject(const TKorBaseEntityInfo *AObject, const QString &AMemberExpression)
{
    return AObject ? AddInParams_ByClass(AObject, AObject->ClassInfo(), AMemberExpression) : QString();
}

QString TAnyDB::AddWhereParams_ByClass(
    const TKorBaseEntityInfo *AMyObject, const TEntityClassInfo *AMyClass, const QString &AMemberExpression)
{
    return AddMemberParams(AMyObject, AMyClass, AMemberExpression,
        [this](const QString &AName, const QVariant &AValue) { AddWhereParam(AName, AValue); });
}

QString TAnyDB::AddWhereParams_FromEntityInfo(const TKorBaseEntityInfo *AInfo, const QString &AMemberExpression)
{
    return AInfo ? AddWhereParams_ByClass(AInfo, AInfo->GetEntityInfoClass(), AMemberExpression) : QString();
}

QString TAnyDB::AddWhereParams_FromObject(const TKorBaseEntityInfo *AObject, const QString &AMemberExpression)
{
    return AObject ? AddWhereParams_ByClass(AObject, AObject->ClassInfo(), AMemberExpression) : QString();
}

void TAnyDB::AssignParamValues(TDbParams &AParams) const
{
    // Direction plays no part here: in-parameters and where-parameters go by name into the same
    // set of values.
    for (int i = 0; i < FAnyFieldParamList->Count(); ++i) {
        const TAnyFieldParam *p = FAnyFieldParamList->Items(i);
        switch (p->ParamValueType) {
        // An empty memo is passed over, so this method sets no value for its parameter.
        case vtMemo:
            // Texts go as UTF-8 into the text BLOB, so no character is lost to a code page.
            if (!p->MemoValue.isEmpty())
                AParams.SetValue(p->ParamName, p->MemoValue);
            break;
        case vtStream:
            // A null stream pointer still sets the parameter, to an empty QVariant.
            AParams.SetValue(p->ParamName, p->StreamValue ? QVariant(p->StreamValue->Data) : QVariant());
            break;
        case vtVariant: {
            const QVariant &v = p->VariantValue;
            const int type = v.metaType().id();
            // The field name, not the parameter name, marks a double as a day serial; counted from
            // 1899-12-30, 1.5 is noon on 1899-12-31. Below, a null QString becomes an empty text
            // so that it does not pass for a null value, and the one-byte types are widened to int
            // so that they are bound as numbers.
            if (type == QMetaType::Double && p->FieldName.endsWith(QLatin1String("DateTime"), Qt::CaseInsensitive))
                AParams.SetValue(p->ParamName, TDbDateTime::FromSerial(v.toDouble()));
            else if (type == QMetaType::QString && v.toString().isNull())
                AParams.SetValue(p->ParamName, QStringLiteral(""));
            else if (type == QMetaType::UChar || type == QMetaType::Char || type == QMetaType::SChar)
                AParams.SetValue(p->ParamName, v.toInt());
            else
                AParams.SetValue(p->ParamName, v);
            break;
        }
        }
    }
}

// ---- LIKE search ----

void TAnyDB::AddSQLText_Likes(const QString &APre, const QString &AFieldNames, const QString &AKey)
{
    // One "%" is taken off each end because the pattern gets its own, and the second trim removes
    // blanks that stood inside them: " % ab% " becomes "AB". Upper case matches the Upper() around
    // each field. An empty key ends up as "%%", which matches every value that is not null.
    QString key = AKey.trimmed();
    if (key.startsWith(QLatin1Char('%')))
        key.remove(0, 1);
    if (key.endsWith(QLatin1Char('%')))
        key.chop(1);
    key = key.trimmed().toUpper();

    QStringList fields;
    // Fields may be separated by commas or bars, and repeats are dropped whatever their case:
    // "Name, Memo|name" gives Name and Memo.
    for (QString f : AFieldNames.split(QRegularExpression(QStringLiteral("[,|]")))) {
        f = f.trimmed();
        if (!f.isEmpty() && !fields.contains(f, Qt::CaseInsensitive))
            fields.append(f);
    }
    // Without a field nothing is added, not even APre, so the statement stays valid.
    if (fields.isEmpty())
        return;

    // With APre "and", the fields Name and Memo give " and ((Upper(Name) Like :Key0) or
    // (Upper(Memo) Like :Key1))". The numbering restarts at Key0 with each call.
    QStringList conditions;
    for (int i = 0; i < fields.size(); ++i)
        conditions.append(QStringLiteral("(Upper(%1) Like :%2)").arg(fields.at(i), QStringLiteral("Key%1").arg(i)));
    // The outer brackets hold the or-chain together, so an "and" before it applies to the whole
    // group.
    QString line = QLatin1Char('(') + conditions.join(QStringLiteral(" or ")) + QLatin1Char(')');
    if (!APre.isEmpty())
        line = QLatin1Char(' ') + APre + QLatin1Char(' ') + line;
    SetSqlNewLine(line);

    for (int i = 0; i < fields.size(); ++i) {
        QString value = QLatin1Char('%') + key + QLatin1Char('%');
        const int length = FVarcharFieldList->GetFieldLength(fields.at(i));
        // Two characters are reserved for the "%" signs so that the pattern fits the column: with
        // length 10, a key of 12 characters is cut to 8. qMax keeps the count from going negative
        // at length 1, and a length of 0 or less leaves the key uncut.
        if (length > 0 && key.size() > length - 2)
            value = QLatin1Char('%') + key.left(qMax(0, length - 2)) + QLatin1Char('%');
        // The condition is already in the line above, so this entry serves to carry the value for
        // its KeyN name.
        AddWhereParam(QStringLiteral("Key%1").arg(i), value);
    }
}

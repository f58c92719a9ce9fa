/*
 * Turns ini text into rule objects and answers lookups over them by grade, group and rule number.
 * Loading goes from resource name to text to one rule per numbered line, while the section heading
 * supplies section number, grade and group. Loading appends to what is there, so a caller that
 * wants a fresh list calls Clear first. The lookups scan the one list in order, and the pointers
 * they hand out belong to the list and end with Clear or the destructor.
 */
#include "core/drill/TPsmRuleList.h"

#include "core/drill/TPsmRule.h"
#include "core/drill/TRuleUtils.h"
#include "core/update/TMemIniText.h"
#include "core/util/TxRes.h"

TPsmRuleList *PsmRuleList = nullptr;

namespace {
// Tests a prefix, not a whole key, so "minvalue=3" and "MinValueX=3" both match "MinValue".
bool startsWithKey(const QString &ALine, const char *AKey)
{
    return ALine.startsWith(QLatin1String(AKey), Qt::CaseInsensitive);
}

int readInt(const TMemIniText &AIni, const QString &ASection, const QString &AKey)
{
    bool ok = false;
    // The empty default makes a missing key fail the conversion just as text that is no number
    // does, and both come back as 0.
    const int value = AIni.ReadString(ASection, AKey, QString()).trimmed().toInt(&ok);
    return ok ? value : 0;
}
} // namespace

TPsmRuleList::~TPsmRuleList()
{
    Clear();
}

void TPsmRuleList::Clear()
{
    // This frees the objects but leaves their pointers in the list, so the list has to be emptied
    // right after.
    qDeleteAll(FItems);
    FItems.clear();
}

void TPsmRuleList::LoadFromRes_All()
{
    LoadFromRes_801(QStringLiteral("PsmRules_801_ini"));
}

void TPsmRuleList::LoadFromRes_801(const QString &AResName)
{
    LoadFromText_801(TxRes::LoadText(AResName));
}

void TPsmRuleList::LoadFromText_801(const QString &AText)
{
    const TMemIniText ini(AText);
    for (const QString &section : ini.SectionNames()) {
        // A heading "3_2_Add_Sub" gives section 3, grade 2 and group "Add_Sub": all parts from the
        // third on are joined again. The value() calls give empty text for absent parts, so a
        // short heading ends as 0 or an empty group instead of an index out of range.
        const QStringList nameParts = section.split(QLatin1Char('_'));
        const int sectionID = nameParts.value(0).trimmed().toInt();
        const int gradeID = nameParts.value(1).trimmed().toInt();
        const QString groupName = nameParts.mid(2).join(QLatin1Char('_')).trimmed();
        if (sectionID < 1 || groupName.isEmpty())
            continue;
        const QString xx = ini.ReadString(section, QStringLiteral("xx"), QString());
        const QString yy = ini.ReadString(section, QStringLiteral("yy"), QString());
        const int minValue = readInt(ini, section, QStringLiteral("MinValue"));
        const int maxValue = readInt(ini, section, QStringLiteral("MaxValue"));
        // Equal bounds are refused too, which also drops a section that has neither key, since
        // both then read as 0.
        if (minValue >= maxValue)
            continue;
        for (const QString &line : ini.SectionLines(section)) {
            if (startsWithKey(line, "xx") || startsWithKey(line, "yy") || startsWithKey(line, "MinValue")
                || startsWithKey(line, "MaxValue"))
                continue;
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            bool ok = false;
            const int detailID = line.left(eq).trimmed().toInt(&ok);
            if (!ok || detailID < 1)
                continue;
            QString value = line.mid(eq + 1);
            // The section's texts go in before the split below, so xx and yy may themselves bring
            // in "@" separators. As yy is replaced second, a "yy" inside the text of xx is filled
            // as well.
            value.replace(QLatin1String("xx"), xx);
            value.replace(QLatin1String("yy"), yy);
            if (value.trimmed().isEmpty())
                continue;
            // For "12=?A@+@Mix" this yields name "A", operators "+" and flags "Mix". Question
            // marks are dropped wherever they stand, and parts left out at the end become empty.
            const QStringList parts = value.remove(QLatin1Char('?')).split(QLatin1Char('@'));
            auto *rule = new TPsmRule_801;
            // Section 3 and detail 12 give 801003012. TRuleUtils reads both back correctly only
            // while each stays below 1000.
            rule->RuleID = TRuleUtils::MakeRuleID(801, sectionID, detailID);
            rule->GradeID = gradeID;
            rule->GroupName = groupName;
            rule->MinValue = minValue;
            rule->MaxValue = maxValue;
            rule->RuleName = parts.value(0).trimmed();
            rule->Operators = parts.value(1).trimmed();
            rule->Flags = parts.value(2).trimmed();
            // The endings become part of the stored name, so name lookups return them too; a rule
            // with both flags carries both, this one first.
            if (rule->HasFlag(QStringLiteral("Middle")))
                rule->RuleName += QStringLiteral("(中间填空)");
            if (rule->HasFlag(QStringLiteral("Mix")))
                rule->RuleName += QStringLiteral("(综合)");
            FItems.append(rule);
        }
    }
}

// The duplicate test also covers names the caller already had in AGroupList.
void TPsmRuleList::PickGroupNames(int AGradeID, QStringList &AGroupList) const
{
    for (const TPsmRule *rule : FItems)
        if (rule->GradeID == AGradeID && !AGroupList.contains(rule->GroupName))
            AGroupList.append(rule->GroupName);
}

QList<TPsmRule *> TPsmRuleList::Rules_ByGrade(int AGradeID, const QString &AGroupName) const
{
    QList<TPsmRule *> rules;
    for (TPsmRule *rule : FItems)
        if (rule->GradeID == AGradeID && (AGroupName.isEmpty() || rule->GroupName == AGroupName))
            rules.append(rule);
    return rules;
}

// The first match wins if a number occurs twice, for instance after the same text was loaded two
// times.
TPsmRule *TPsmRuleList::Find_ByRuleID(int ARuleID) const
{
    for (TPsmRule *rule : FItems)
        if (rule->RuleID == ARuleID)
            return rule;
    return nullptr;
}

int TPsmRuleList::GetGrade_ByRuleID(int ARuleID) const
{
    const TPsmRule *rule = Find_ByRuleID(ARuleID);
    return rule ? rule->GradeID : 0;
}

QString TPsmRuleList::GetRuleName_ByRuleID(int ARuleID) const
{
    const TPsmRule *rule = Find_ByRuleID(ARuleID);
    return rule ? rule->RuleName : QString();
}

/*
 * Sorts number lines and previews the result before the caller takes it. The source text stays in
 * FOldText; a change of text or order runs Resort, which parses that source afresh and fills the
 * memo, and SortedText reads the memo back. The public UI_Show variants differ only in the
 * starting order they pass to UI_Show, which writes ANewText on OK alone.
 */
#include "apps/sum/TDlgSum1Sort.h"

#include "apps/sum/TSumFonts.h"
#include "core/sum/TNumberList.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

bool TDlgSum1Sort::FLastDescending = false;

TDlgSum1Sort::TDlgSum1Sort(QWidget *AOwner)
    : TBaseDlgOKCancel(AOwner)
{
    setWindowTitle(QStringLiteral("排序"));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(16, 12, 16, 4);
    auto *radios = new QHBoxLayout;
    rbAsc = new QRadioButton(QStringLiteral("从小到大"), ClientArea());
    rbAsc->setObjectName(QStringLiteral("rbAsc"));
    rbDesc = new QRadioButton(QStringLiteral("从大到小"), ClientArea());
    rbDesc->setObjectName(QStringLiteral("rbDesc"));
    radios->addWidget(rbAsc);
    radios->addSpacing(20);
    radios->addWidget(rbDesc);
    radios->addStretch(1);
    layout->addLayout(radios);
    MemoSorted = new QPlainTextEdit(ClientArea());
    MemoSorted->setObjectName(QStringLiteral("MemoSorted"));
    MemoSorted->setReadOnly(true);
    MemoSorted->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoSorted->setFont(TSumFonts::MemoFont());
    layout->addWidget(MemoSorted, 1);
    rbAsc->setChecked(true);
    // The two buttons share a parent and so exclude each other: switching either way toggles
    // rbAsc, and one connection is enough. It is made after setChecked so that building the dialog
    // sorts nothing.
    connect(rbAsc, &QRadioButton::toggled, this, [this] { Resort(); });
    SetClientSize(360, 460);
}

void TDlgSum1Sort::SetOldText(const QString &AText)
{
    FOldText = AText;
    Resort();
}

void TDlgSum1Sort::SetDescending(bool ADescending)
{
    (ADescending ? rbDesc : rbAsc)->setChecked(true);
    // setChecked emits nothing when the button is already on, as with false right after
    // construction, so the sort is also run here.
    Resort();
}

bool TDlgSum1Sort::IsDescending() const
{
    return rbDesc->isChecked();
}

void TDlgSum1Sort::Resort()
{
    TNumberList list;
    list.DoStat_ByMemoText(FOldText);
    if (IsDescending())
        list.Sort_DESC();
    else
        list.Sort_ASC();
    MemoSorted->setPlainText(list.GetLineStringsText());
}

QString TDlgSum1Sort::SortedText() const
{
    return MemoSorted->toPlainText();
}

bool TDlgSum1Sort::UI_Show(QWidget *AOwner, const QString &AOldText, bool ADescending, QString &ANewText)
{
    TDlgSum1Sort dlg(AOwner);
    dlg.SetOldText(AOldText);
    dlg.SetDescending(ADescending);
    const bool ok = dlg.exec() == QDialog::Accepted;
    // Kept after a cancel too: UI_Show_Last opens with the order last looked at, not the one last
    // accepted.
    FLastDescending = dlg.IsDescending();
    if (ok)
        ANewText = dlg.SortedText();
    return ok;
}

bool TDlgSum1Sort::UI_Show_Asc(QWidget *AOwner, const QString &AOldText, QString &ANewText)
{
    return UI_Show(AOwner, AOldText, false, ANewText);
}

bool TDlgSum1Sort::UI_Show_Desc(QWidget *AOwner, const QString &AOldText, QString &ANewText)
{
    return UI_Show(AOwner, AOldText, true, ANewText);
}

bool TDlgSum1Sort::UI_Show_Last(QWidget *AOwner, const QString &AOldText, QString &ANewText)
{
    return UI_Show(AOwner, AOldText, FLastDescending, ANewText);
}

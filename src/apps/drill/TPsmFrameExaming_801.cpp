/*
 * Shows a calculation as three number edits around an operator and an equals sign, one of them
 * left blank for the answer. Display finds the blank one by FMissingField and keeps it in FInput,
 * through which the answer is read, selected and watched for Enter. Enter only emits
 * AnswerEntered; the frame does not judge the answer, so the receiver has to fetch it with
 * InputText.
 */
#include "apps/drill/TPsmFrameExaming_801.h"

#include "core/drill/TPsmQuestion.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QFont bigFont(const QWidget *AWidget)
{
    QFont f = AWidget->font();
    f.setPointSize(40);
    f.setBold(true);
    return f;
}

QLineEdit *makeEdit(QWidget *AParent, const char *AName)
{
    auto *edit = new QLineEdit(AParent);
    edit->setObjectName(QLatin1String(AName));
    edit->setFont(bigFont(AParent));
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedSize(150, 90);
    edit->setMaxLength(4);
    // Together with the length limit this allows whole numbers of up to four digits, without a
    // minus sign. The edit can still be empty when Enter is pressed, as the event filter does not
    // ask the validator.
    edit->setValidator(new QIntValidator(0, 9999, edit));
    return edit;
}
} // namespace

TPsmFrameExaming_801::TPsmFrameExaming_801(QWidget *AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("FrameExaming_801"));
    auto *root = new QVBoxLayout(this);
    root->addStretch();
    auto *row = new QHBoxLayout;
    row->addStretch();
    EditA = makeEdit(this, "EditA");
    lblOpt = new QLabel(this);
    lblOpt->setObjectName(QStringLiteral("lblOpt"));
    lblOpt->setFont(bigFont(this));
    EditB = makeEdit(this, "EditB");
    lblEquals = new QLabel(QStringLiteral("="), this);
    lblEquals->setFont(bigFont(this));
    EditC = makeEdit(this, "EditC");
    for (QWidget *w : { static_cast<QWidget *>(EditA), static_cast<QWidget *>(lblOpt), static_cast<QWidget *>(EditB),
             static_cast<QWidget *>(lblEquals), static_cast<QWidget *>(EditC) })
        row->addWidget(w);
    row->addStretch();
    root->addLayout(row);
    root->addSpacing(30);
    lblHint = new QLabel(QStringLiteral("请用键盘输入答案，按【Enter键】进入下一题"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setAlignment(Qt::AlignCenter);
    QFont hf = lblHint->font();
    hf.setPointSize(hf.pointSize() + 3);
    lblHint->setFont(hf);
    root->addWidget(lblHint);
    root->addStretch();
    // Which edit takes the answer changes from question to question, so the filter is installed on
    // all three once and compares with FInput later.
    for (QLineEdit *edit : { EditA, EditB, EditC })
        edit->installEventFilter(this);
}

void TPsmFrameExaming_801::Display(const TPsmQuestion_801 *AQuestion)
{
    // A null question leaves the previous one on screen, including its input edit.
    if (!AQuestion)
        return;
    lblOpt->setText(AQuestion->Opt);
    const struct
    {
        QLineEdit *Edit;
        const char *Field;
        int Value;
    } parts[] = { { EditA, "A", AQuestion->A }, { EditB, "B", AQuestion->B }, { EditC, "C", AQuestion->C } };
    // Reset first, so that a question whose FMissingField is none of the three names does not keep
    // the input edit of the question before.
    FInput = nullptr;
    for (const auto &p : parts) {
        // For 3 + 4 = 7 with "B" missing, EditA and EditC show 3 and 7 on grey and are locked,
        // while EditB is blank, white and editable and becomes FInput.
        const bool missing = AQuestion->FMissingField == QLatin1String(p.Field);
        p.Edit->setReadOnly(!missing);
        // A disabled edit takes no focus, so Tab cannot move the typing into one of the given
        // numbers.
        p.Edit->setEnabled(missing);
        p.Edit->setText(missing ? QString() : QString::number(p.Value));
        p.Edit->setStyleSheet(missing ? QStringLiteral("QLineEdit{background:white;color:black;}")
                                      : QStringLiteral("QLineEdit{background:#ECE9D8;color:black;border:none;}"));
        if (missing)
            FInput = p.Edit;
    }
    if (FInput)
        FInput->setFocus();
}

QString TPsmFrameExaming_801::InputText() const
{
    return FInput ? FInput->text() : QString();
}

void TPsmFrameExaming_801::SelectInput()
{
    if (!FInput)
        return;
    FInput->setFocus();
    // With the whole text selected, the next digit typed replaces the old answer instead of being
    // added to it.
    FInput->selectAll();
}

bool TPsmFrameExaming_801::eventFilter(QObject *AObject, QEvent *AEvent)
{
    if (AObject == FInput && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter.
        // Returning true ends the event here, so it does not travel on to a surrounding dialog and
        // press its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit AnswerEntered();
            return true;
        }
    }
    return QWidget::eventFilter(AObject, AEvent);
}

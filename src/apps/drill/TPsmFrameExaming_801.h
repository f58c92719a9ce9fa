#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class TPsmQuestion_801;

// A question of the resource 801 on screen: A, the operator, B, "=", C in large edits; the
// missing number's edit takes the answer, Enter hands it in.
class TPsmFrameExaming_801 : public QWidget
{
    Q_OBJECT
public:
    explicit TPsmFrameExaming_801(QWidget *AParent = nullptr);

    void Display(const TPsmQuestion_801 *AQuestion);
    // The edit of the missing number.
    QLineEdit *InputEdit() const { return FInput; }
    QString InputText() const;
    void SelectInput();

    QLineEdit *EditA = nullptr;
    QLabel *lblOpt = nullptr;
    QLineEdit *EditB = nullptr;
    QLabel *lblEquals = nullptr;
    QLineEdit *EditC = nullptr;
    QLabel *lblHint = nullptr;

signals:
    void AnswerEntered();

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override;

private:
    QLineEdit *FInput = nullptr;
};

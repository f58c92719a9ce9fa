#pragma once

#include <QLineEdit>

// A one-line edit that refuses input going beyond its maximum length as a whole (a pasted,
// dropped or composed text is not cut to fit) and names the limit in a hint; typing at the
// limit is refused with the same hint.
class TLimitedLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TLimitedLineEdit(QWidget *AParent = nullptr);

protected:
    bool event(QEvent *AEvent) override;

private:
    int FDepth = 0;
    bool FRejected = false;
};

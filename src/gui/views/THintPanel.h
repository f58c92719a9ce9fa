#pragma once

#include <QFrame>
#include <QString>

class QWidget;

// A short notice in a sky-blue panel centred over a control, gone after the given time.
// The icon follows the message box flags: 16 stop, 48 warning, 64 information, 0 none.
class THintPanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 400;

    static THintPanel *Show(QWidget *AControl, const QString &AText, int AMilliSeconds = 1500, int AIconFlag = 64);

    QString Text() const { return FText; }
    int IconFlag() const { return FIconFlag; }

private:
    THintPanel(QWidget *AParent, const QString &AText, int AIconFlag);

    QString FText;
    int FIconFlag;
};

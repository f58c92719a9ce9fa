#pragma once

#include "core/dbserver/TBookLocation.h"
#include "gui/views/TBaseDlgOKCancel.h"

class QLineEdit;
class QRadioButton;
class QSpinBox;
class QPushButton;

// "数据库位置": the book in the local file (the default) or on a Firebird server. The
// location goes to Options.ini, the password to the system keyring.
class TDlgDatabaseLocation : public TBaseDlgOKCancel
{
    Q_OBJECT

public:
    explicit TDlgDatabaseLocation(QWidget *AParent = nullptr);

    // What the controls hold.
    TBookLocation Location() const;
    QString Password() const;

    QRadioButton *rbLocal = nullptr;
    QRadioButton *rbServer = nullptr;
    QLineEdit *edtHost = nullptr;
    QSpinBox *edtPort = nullptr;
    QLineEdit *edtDatabase = nullptr;
    QLineEdit *edtUser = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *btnTest = nullptr;

    // Connects once to the server of the controls; the box tells how it went.
    bool TestConnection();

protected:
    void btnOKClick() override;

private:
    void Sub_CreateControls();
    void UpdateEnabled();
};

class TDlgDatabaseLocation_UI
{
public:
    static bool Show(QWidget *AOwner);
};

#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

// Helpers for driving real dialogs: the modal dialog opened next is handled by a callback.
namespace GiftbookUi {

// Runs AHandler on the next modal dialog that opens (polled, so nested dialogs work).
inline void OnNextModal(std::function<void(QDialog *)> AHandler, QWidget *ANotThis = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, AHandler, ANotThis] {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dlg || dlg == ANotThis || !dlg->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        AHandler(dlg);
    });
    timer->start();
}

// Types a text into an edit, replacing what it held: Latin text key by key, Chinese text the
// way an input method commits it.
inline void TypeInto(QLineEdit *AEdit, const QString &AText)
{
    AEdit->setFocus();
    AEdit->selectAll();
    QTest::keyClick(AEdit, Qt::Key_Backspace);
    bool latin = true;
    for (const QChar c : AText)
        latin = latin && c.unicode() < 0x80;
    if (latin) {
        QTest::keyClicks(AEdit, AText);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(AText);
    QApplication::sendEvent(AEdit, &commit);
}

inline void TypeInto(QComboBox *ACombo, const QString &AText)
{
    ACombo->setFocus();
    TypeInto(ACombo->lineEdit(), AText);
}

// Picks an item of a list the way a user does (the list's "activated").
inline void Pick(QComboBox *ACombo, int AIndex)
{
    ACombo->setFocus();
    ACombo->setCurrentIndex(AIndex);
    emit ACombo->activated(AIndex);
}

} // namespace GiftbookUi

/*
 * Builds a widget from its meta-object and fits it into a parent control. The public overloads go
 * through Create, which makes, names and places the frame, and then show or hide it; a null result
 * is passed on to the caller. The parent owns the frame and deletes it with itself.
 */
#include "gui/views/TFrameFactory.h"

#include "core/util/TClock.h"

#include <QBoxLayout>
#include <QMetaObject>
#include <QRandomGenerator>
#include <QWidget>

QString TFrameFactory::MakeFrameName(const QMetaObject *AFrameClass)
{
    return QStringLiteral("frm_%1_%2_%3")
        .arg(QString::fromLatin1(AFrameClass->className()))
        .arg(qAbs(TClock::TickCount()))
        .arg(QRandomGenerator::global()->bounded(10000000));
}

QWidget *TFrameFactory::Create(const QMetaObject *AFrameClass, QWidget *AParentControl, TAlign AAlign)
{
    if (!AFrameClass || !AParentControl || !AParentControl->window())
        return nullptr;
    // newInstance finds just constructors marked Q_INVOKABLE whose parameters match, and gives
    // null otherwise.
    QObject *object = AFrameClass->newInstance(Q_ARG(QWidget *, AParentControl));
    auto *frame = qobject_cast<QWidget *>(object);
    if (!frame) {
        // The class may have produced an object that is not a widget, which must be freed here;
        // deleting null does nothing.
        delete object;
        return nullptr;
    }
    frame->setParent(AParentControl);
    frame->setObjectName(MakeFrameName(AFrameClass));
    frame->setFont(AParentControl->font());
    if (AAlign == TAlign::alNone)
        return frame;
    // The first aligned frame gives a bare parent its layout, and later frames join it.
    if (!AParentControl->layout())
        new TAlignLayout(AParentControl);
    // In a box layout alClient gets stretch 1 and takes the spare room, while other alignments get
    // 0. With another kind of layout the frame stays a child without a managed place.
    if (auto *align = qobject_cast<TAlignLayout *>(AParentControl->layout()))
        align->AddWidget(frame, AAlign); // a new top frame lines up below the ones already there
    else if (auto *box = qobject_cast<QBoxLayout *>(AParentControl->layout()))
        box->addWidget(frame, AAlign == TAlign::alClient ? 1 : 0);
    return frame;
}

QWidget *TFrameFactory::CreateAndShow(const QMetaObject *AFrameClass, QWidget *AParentControl, TAlign AAlign)
{
    QWidget *frame = Create(AFrameClass, AParentControl, AAlign);
    if (frame)
        frame->show();
    return frame;
}

QWidget *TFrameFactory::CreateAndHide(const QMetaObject *AFrameClass, QWidget *AParentControl, TAlign AAlign)
{
    QWidget *frame = Create(AFrameClass, AParentControl, AAlign);
    // An explicit hide keeps the frame hidden when its parent is shown later.
    if (frame)
        frame->hide();
    return frame;
}

QWidget *TFrameFactory::CreateAndShow(const QMetaObject *AFrameClass, QWidget *AParentControl, int ATop, int ALeft)
{
    QWidget *frame = Create(AFrameClass, AParentControl, TAlign::alNone);
    if (frame) {
        // The parameters come as top, left, but move() takes x first.
        frame->move(ALeft, ATop);
        frame->show();
    }
    return frame;
}

QWidget *TFrameFactory::CreateAndShow(
    const QMetaObject *AFrameClass, QWidget *AParentControl, int AHeight, int AWidth, int ATop, int ALeft)
{
    QWidget *frame = Create(AFrameClass, AParentControl, TAlign::alNone);
    if (frame) {
        // Height 40, width 200, top 10 and left 5 become the rectangle 5, 10, 200, 40; mind the
        // reversed order when calling.
        frame->setGeometry(ALeft, ATop, AWidth, AHeight);
        frame->show();
    }
    return frame;
}

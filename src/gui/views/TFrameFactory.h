#pragma once

#include "gui/views/TAlignLayout.h"

#include <QString>

class QMetaObject;
class QWidget;

// Creates frames inside a parent control. A frame class is a QWidget descendant with a
// Q_INVOKABLE constructor taking its parent (QWidget *). Every frame gets a unique name
// "frm_<class>_<tick count>_<random>", its parent's font and the given alignment.
// The result is nothing when AParentControl is nothing or the class cannot be made.
class TFrameFactory
{
public:
    static QWidget *CreateAndShow(const QMetaObject *AFrameClass, QWidget *AParentControl, TAlign AAlign);
    static QWidget *CreateAndHide(const QMetaObject *AFrameClass, QWidget *AParentControl, TAlign AAlign);
    // At that point, without alignment.
    static QWidget *CreateAndShow(const QMetaObject *AFrameClass, QWidget *AParentControl, int ATop, int ALeft);
    // At that point and of that size, without alignment.
    static QWidget *CreateAndShow(
        const QMetaObject *AFrameClass, QWidget *AParentControl, int AHeight, int AWidth, int ATop, int ALeft);

    template <class T> static T *CreateAndShow(QWidget *AParentControl, TAlign AAlign)
    {
        return static_cast<T *>(CreateAndShow(&T::staticMetaObject, AParentControl, AAlign));
    }
    template <class T> static T *CreateAndHide(QWidget *AParentControl, TAlign AAlign)
    {
        return static_cast<T *>(CreateAndHide(&T::staticMetaObject, AParentControl, AAlign));
    }

    static QString MakeFrameName(const QMetaObject *AFrameClass);

private:
    static QWidget *Create(const QMetaObject *AFrameClass, QWidget *AParentControl, TAlign AAlign);
};

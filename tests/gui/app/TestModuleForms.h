#pragma once

#include "gui/app/TBaseChildForm.h"

// Module windows the tests name in Tabs lines (registered by name in TestModuleForms.cpp).
class TTestFormA : public TBaseChildForm
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestFormA(QWidget *parent = nullptr)
        : TBaseChildForm(parent)
    { }
};

class TTestFormB : public TBaseChildForm
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestFormB(QWidget *parent = nullptr)
        : TBaseChildForm(parent)
    { }
};

class TTestFormC : public TBaseChildForm
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestFormC(QWidget *parent = nullptr)
        : TBaseChildForm(parent)
    { }
};

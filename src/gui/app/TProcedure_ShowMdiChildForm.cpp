#include "core/util/TProcedure.h"

#include "core/config/TApp.h"
#include "core/config/TClassRegistry.h"
#include "gui/app/TBaseChildForm.h"
#include "gui/views/TMainFormInstance.h"

#include <QStackedWidget>

QWidget *TProcedure::ShowMdiChildForm(const QMetaObject *AFormClass)
{
    if (!AFormClass || !MainFormInstance || !MainFormInstance->MdiArea)
        return nullptr;
    QStackedWidget *area = MainFormInstance->MdiArea;

    // One window per class: the first child window of that class (or a descendant) serves
    // every tab that names it.
    QWidget *form = nullptr;
    for (int i = 0; i < area->count(); ++i) {
        QWidget *child = area->widget(i);
        if (TClassRegistry::InheritsFrom(child->metaObject(), AFormClass)) {
            form = child;
            break;
        }
    }

    MainFormInstance->SetFormRedraw(false);
    if (!form) {
        QObject *object = AFormClass->newInstance(Q_ARG(QWidget *, area));
        form = qobject_cast<QWidget *>(object);
        if (!form) {
            delete object;
            MainFormInstance->SetFormRedraw(true);
            return nullptr;
        }
        area->addWidget(form);
    } else if (form->parentWidget() != area) {
        area->addWidget(form);
    }
    form->setWindowTitle(QString());
    area->setCurrentWidget(form);
    form->show();
    form->raise();
    MainFormInstance->SetFormRedraw(true);

    if (App)
        App->LastModuleForm = form;
    if (auto *child = qobject_cast<TBaseChildForm *>(form))
        child->FormActivate();
    return form;
}

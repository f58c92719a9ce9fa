/*
 * Turns the configured tab lines into module records and answers lookups on them. Init_TabModules
 * empties the list, then hands each line to a built-in maker or to AddOne_ConfigLine, which
 * resolves the window class through FindFormClass; accepted modules end in Append and keep the
 * order of the lines. The list owns its modules, so a pointer it has handed out dangles after
 * Clear, a rebuild or FreeGlobal.
 */
#include "gui/app/TTabModuleList.h"

#include "core/config/TApp.h"
#include "core/config/TClassRegistry.h"
#include "core/config/TMiniAppConfig.h"
#include "core/util/TProcedure.h"
#include "gui/app/TBaseChildForm.h"
#include "gui/app/TFormAbout.h"
#include "gui/app/TFormHome.h"
#include "gui/views/TMainFormInstance.h"

// Made when the program loads, before start-up runs.
TTabModuleList *TabModuleList = new TTabModuleList;

TTabModuleList *TTabModuleList::Global()
{
    return TabModuleList;
}

void TTabModuleList::FreeGlobal()
{
    delete TabModuleList;
    // Global() returns null from here on; a second call deletes a null pointer, which does
    // nothing.
    TabModuleList = nullptr;
}

void TTabModuleList::Clear()
{
    FItems.clear();
}

void TTabModuleList::Init_TabModules()
{
    Init_TabModules(CurrentAppConfig ? CurrentAppConfig->FTabStrings : QStringList());
}

void TTabModuleList::Init_TabModules(const QStringList &ALines)
{
    Clear();
    for (const QString &raw : ALines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.compare(QLatin1String("Home"), Qt::CaseInsensitive) == 0)
            AddOne_801_Home();
        else if (line.compare(QLatin1String("About"), Qt::CaseInsensitive) == 0)
            AddOne_809_About();
        else
            AddOne_ConfigLine(line);
    }
}

TTabModule *TTabModuleList::Append(std::unique_ptr<TTabModule> AModule)
{
    // Taken before the move, which empties AModule. The address stays good when the vector grows,
    // since only the owning pointers are moved.
    TTabModule *p = AModule.get();
    FItems.push_back(std::move(AModule));
    return p;
}

TTabModule *TTabModuleList::AddOne_801_Home()
{
    auto module = std::make_unique<TTabModule>();
    module->ModuleID = TTabModule::HomeModuleID;
    module->TabCaption = QStringLiteral("首页");
    module->ChildFormClass = &TFormHome::staticMetaObject;
    return Append(std::move(module));
}

TTabModule *TTabModuleList::AddOne_809_About()
{
    auto module = std::make_unique<TTabModule>();
    module->ModuleID = TTabModule::AboutModuleID;
    module->TabCaption = QStringLiteral("关于");
    module->ChildFormClass = &TFormAbout::staticMetaObject;
    return Append(std::move(module));
}

const QMetaObject *TTabModuleList::FindFormClass(const QString &AClassName)
{
    const QMetaObject *meta = TClassRegistry::Find(AClassName);
    if (!meta)
        meta = TClassRegistry::Find(QLatin1Char('T') + AClassName.trimmed());
    // Only window classes of the module base can be shown under a tab.
    if (meta && !TClassRegistry::InheritsFrom(meta, &TBaseChildForm::staticMetaObject))
        return nullptr;
    return meta;
}

TTabModule *TTabModuleList::AddOne_ConfigLine(const QString &ALine)
{
    const QStringList items = ALine.split(QLatin1Char(','));
    if (items.size() < 3)
        return nullptr;
    bool isNumber = false;
    const qint32 moduleID = items.at(0).trimmed().toInt(&isNumber, 10);
    const QString caption = items.at(1);
    const QString className = items.at(2).trimmed();
    // A blank caption is refused, but an accepted one is stored with its outer spaces, unlike the
    // ID and the class name.
    if (!isNumber || moduleID <= 0 || caption.trimmed().isEmpty() || className.size() < 5)
        return nullptr;

    bool visible = true;
    bool leftPanelVisible = false;
    // Options may come in any order. A field without "=", such as the empty one after a trailing
    // comma, is skipped; an unknown name or a value other than 0 or 1 changes nothing, and of
    // repeated options the last valid one wins.
    for (qsizetype i = 3; i < items.size(); ++i) {
        const QString item = items.at(i).trimmed();
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = item.left(eq).trimmed();
        const QString value = item.mid(eq + 1).trimmed();
        bool *target = name.compare(QLatin1String("Visible"), Qt::CaseInsensitive) == 0 ? &visible
            : name.compare(QLatin1String("LeftPanelVisible"), Qt::CaseInsensitive) == 0 ? &leftPanelVisible
                                                                                        : nullptr;
        if (target && value == QLatin1String("1"))
            *target = true;
        else if (target && value == QLatin1String("0"))
            *target = false;
    }

    const QMetaObject *formClass = FindFormClass(className);
    if (!formClass) {
        // Outside developer mode the line is dropped without a message, and the lines after it are
        // still read.
        if (App && App->IsDevMode()) {
            TProcedure::MsgBox(MainFormInstance ? MainFormInstance->Form : nullptr,
                QStringLiteral("执行TFrameTabs.AddModule_ConfigLine()时，发现未知的窗口#13#10#13#10"
                               "窗口名称：%1#13#10#13#10配置参数：Tabs=%2#13#10#13#10解决方法：#13#10"
                               "1、检查窗口名称是否正确#13#10"
                               "2、在程序加载时用MINIAPPS_REGISTER_CLASS按名称注册该窗口类")
                    .arg(className, ALine),
                MB_ERROR, QStringLiteral("DEV模式"));
        }
        return nullptr;
    }

    auto module = std::make_unique<TTabModule>();
    module->ModuleID = moduleID;
    module->TabCaption = caption;
    module->ChildFormClass = formClass;
    module->Visible = visible;
    module->LeftPanelVisible = leftPanelVisible;
    // This flag has no option of its own: Visible=0 clears it too.
    module->AllowCloseDblClick = visible;
    return Append(std::move(module));
}

TTabModule *TTabModuleList::Find_ByModuleID(qint32 AModuleID) const
{
    // Nothing stops two lines from using one ID; the earlier line is then the one found.
    for (const auto &m : FItems) {
        if (m->ModuleID == AModuleID)
            return m.get();
    }
    return nullptr;
}

qint32 TTabModuleList::GetFirstBusinessModuleID() const
{
    if (FItems.empty())
        return 0;
    const qint32 first = FItems.front()->ModuleID;
    // A lone home page gives 1, which is not the ID of a listed module, while an empty list gives
    // 0.
    if (FItems.size() == 1)
        return first == TTabModule::HomeModuleID ? 1 : first;
    // Home is passed over only in first place: 801, 12, 809 gives 12, and 801, 809 gives 809, the
    // about page.
    return first == TTabModule::HomeModuleID ? FItems.at(1)->ModuleID : first;
}

qint32 TTabModuleList::GetHomeOrFirstModuleID() const
{
    return FItems.empty() ? 0 : FItems.front()->ModuleID;
}

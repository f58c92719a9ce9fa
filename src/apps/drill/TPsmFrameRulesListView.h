#pragma once

#include <QList>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class TPsmRule;

// The rule list: each rule with the pupil's summary of it (times, questions, rate, last
// time), an empty line between the sections of the rules file.
class TPsmFrameRulesListView : public QWidget
{
    Q_OBJECT
public:
    explicit TPsmFrameRulesListView(QWidget *AParent = nullptr);
    ~TPsmFrameRulesListView() override;

    void LoadRules(const QList<TPsmRule *> &ARules);
    // The line of the rule again from the summary.
    void RefreshRule(int ARuleID);
    TPsmRule *CurrentRule() const;
    bool SelectRule(int ARuleID);

    QTreeWidget *ListView = nullptr;

signals:
    void RuleActivated();

private:
    void FillItem(QTreeWidgetItem *AItem, const TPsmRule *ARule);
};

// The rule lists that are open, refreshed after an exercise.
class TPsmFrameRulesListViewList
{
public:
    static QList<TPsmFrameRulesListView *> &Items();
    static void RefreshRule(int ARuleID);
};

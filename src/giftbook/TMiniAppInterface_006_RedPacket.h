#pragma once

#include "core/config/TMiniAppInterface.h"

// The hooks of the gift-money book: its tables are made when missing, and its friends are
// loaded into the global friend list.
class TMiniAppInterface_006_RedPacket : public TMiniAppInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE TMiniAppInterface_006_RedPacket() = default;

    void InitGlobalData() override;
    bool TryUpdateDatabaseStruct() override;
    QString DatabaseStructFailure() const override { return FStructFailure; }
    void Sub_ImportData(QWidget *AOwner) override;
    bool CanImportSheet() const override { return true; }
    void Sub_ImportSheet(QWidget *AOwner) override;

    // Indexes a large book needs: the largest keys read for every new friend and record,
    // the records of one friend and of a period. True when one was made.
    static bool EnsureIndexes();
    // The book's own tables, all of which a book has.
    static QString BookTableNames();

private:
    QString FStructFailure;
};

#pragma once

#include "core/print/TGiftBookPrintLayout.h"

#include <QPageLayout>

class QPagedPaintDevice;

enum class TGiftBookPrintKind {
    Register, // the customary register: title page, then guests in columns right to left
    Table, // 姓名, 事项, 金额大写, 金额, 日期, 备注 with page totals and the grand total
};

struct TGiftBookPrintJob
{
    TGiftBookPrintKind Kind = TGiftBookPrintKind::Register;
    QString Title;
    QString DateText;
    QList<TGiftBookPrintEntry> Entries;
};

// Paints a gift book on a printer or a PDF writer, the pages as TGiftBookPrintLayout places
// them. Sizes are in millimetres of the A4 page, so preview, print and PDF look the same.
class TGiftBookPainter
{
public:
    // A4, landscape for the register and portrait for the table, no device margins (the
    // pages keep margins of their own).
    static QPageLayout PageLayout(TGiftBookPrintKind AKind);
    // Paints every page on ADevice, whose page layout is PageLayout(AJob.Kind); false when no
    // painter could be started on it.
    static bool Paint(QPagedPaintDevice *ADevice, const TGiftBookPrintJob &AJob);
};

/*
 * Lets the user name a gift book, choose its direction and style, and send it to a print preview
 * or a PDF file. The combo box index decides which gift list is in use, and each change of it
 * refills the title, date, summary and button states. Both outputs first pass CheckReady, then
 * take a snapshot of the fields through Job and hand it to TGiftBookPainter. The PDF goes through
 * a QSaveFile, so an existing file is replaced only after the whole book has been painted.
 */
#include "giftbook/print/TDlgPrintGiftBook.h"

#include "core/util/TProcedure.h"
#include "core/util/TxAtomicFile.h"
#include "gui/grid/TxSaveDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {
// The title the book gets before the user types one: the occasion when all gifts share it.
QString proposedTitle(const QList<TGiftBookPrintEntry> &AEntries)
{
    // One blank or differing occasion is enough to fall back to the plain title. Two gifts with
    // "婚礼" and " 婚礼 " still agree, since the text is trimmed, and give "婚礼礼簿". The result is cut
    // to MaxTitleLength to match the limit of edtTitle.
    QString reason;
    for (const TGiftBookPrintEntry &e : AEntries) {
        if (e.Reason.trimmed().isEmpty() || (!reason.isEmpty() && e.Reason.trimmed() != reason))
            return QStringLiteral("礼簿");
        reason = e.Reason.trimmed();
    }
    return reason.isEmpty() ? QStringLiteral("礼簿")
                            : (reason + QStringLiteral("礼簿")).left(TDlgPrintGiftBook::MaxTitleLength);
}
} // namespace

TDlgPrintGiftBook::TDlgPrintGiftBook(
    QWidget *AOwner, const QList<TGiftBookPrintEntry> &AReceived, const QList<TGiftBookPrintEntry> &AGiven)
    : QDialog(AOwner)
    , FReceived(AReceived)
    , FGiven(AGiven)
{
    setObjectName(QStringLiteral("TDlgPrintGiftBook"));
    setWindowTitle(QStringLiteral("打印礼簿"));
    setModal(true);

    auto *form = new QFormLayout;
    edtTitle = new QLineEdit(this);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtTitle->setMaxLength(MaxTitleLength);
    edtTitle->setPlaceholderText(QStringLiteral("例如：张府婚礼礼簿"));
    form->addRow(QStringLiteral("标题："), edtTitle);
    edtDate = new QLineEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->setMaxLength(MaxDateLength);
    form->addRow(QStringLiteral("日期："), edtDate);
    cboDirection = new QComboBox(this);
    cboDirection->setObjectName(QStringLiteral("cboDirection"));
    cboDirection->addItem(QStringLiteral("收红包（%1 笔）").arg(FReceived.size()));
    cboDirection->addItem(QStringLiteral("发红包（%1 笔）").arg(FGiven.size()));
    form->addRow(QStringLiteral("内容："), cboDirection);
    rbRegister = new QRadioButton(QStringLiteral("传统礼簿（竖写，从右到左）"), this);
    rbRegister->setObjectName(QStringLiteral("rbRegister"));
    rbTable = new QRadioButton(QStringLiteral("表格（含每页小计和总计）"), this);
    rbTable->setObjectName(QStringLiteral("rbTable"));
    // The two radio buttons share this dialog as parent, so Qt keeps them exclusive and Job needs
    // to test only rbTable.
    rbRegister->setChecked(true);
    auto *styles = new QVBoxLayout;
    styles->addWidget(rbRegister);
    styles->addWidget(rbTable);
    form->addRow(QStringLiteral("样式："), styles);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    form->addRow(QString(), lblSummary);

    btnPreview = new QPushButton(QStringLiteral("打印预览..."), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnExportPdf = new QPushButton(QStringLiteral("导出PDF..."), this);
    btnExportPdf->setObjectName(QStringLiteral("btnExportPdf"));
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the title or date
    // field would then press one of them.
    btnPreview->setAutoDefault(false);
    btnExportPdf->setAutoDefault(false);
    btnClose->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnExportPdf);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(btnPreview, &QPushButton::clicked, this, &TDlgPrintGiftBook::btnPreviewClick);
    connect(btnExportPdf, &QPushButton::clicked, this, [this] { btnExportPdfClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cboDirection, &QComboBox::currentIndexChanged, this, &TDlgPrintGiftBook::DirectionChanged);

    // The direction with gifts first, received before given.
    cboDirection->setCurrentIndex(FReceived.isEmpty() && !FGiven.isEmpty() ? 1 : 0);
    // Called directly because setCurrentIndex(0) changes nothing on a combo box already at 0 and
    // emits no signal, which would leave the fields empty. With index 1 the refill simply runs
    // twice.
    DirectionChanged();
}

const QList<TGiftBookPrintEntry> &TDlgPrintGiftBook::CurrentEntries() const
{
    // Returns a reference into the dialog's own lists, valid as long as the dialog lives. Any
    // index other than 1 counts as received.
    return cboDirection->currentIndex() == 1 ? FGiven : FReceived;
}

void TDlgPrintGiftBook::DirectionChanged()
{
    const QList<TGiftBookPrintEntry> &entries = CurrentEntries();
    // Title and date follow the direction, so text the user typed is replaced when the direction
    // changes.
    edtTitle->setText(proposedTitle(entries));
    edtDate->setText(TGiftBookPrintLayout::DateRangeText(entries));
    const qint64 total = TGiftBookPrintLayout::GrandTotal(entries);
    lblSummary->setText(entries.isEmpty()
            ? QStringLiteral("列表中没有这一类的红包记录。")
            : QStringLiteral("共 %1 笔，合计 %2（%3）")
                  .arg(entries.size())
                  .arg(TGiftBookPrintLayout::MoneyInCapitals(total), TGiftBookPrintLayout::MoneyInDigits(total)));
    btnPreview->setEnabled(!entries.isEmpty());
    btnExportPdf->setEnabled(!entries.isEmpty());
}

TGiftBookPrintJob TDlgPrintGiftBook::Job() const
{
    TGiftBookPrintJob job;
    job.Kind = rbTable->isChecked() ? TGiftBookPrintKind::Table : TGiftBookPrintKind::Register;
    // simplified() trims the ends and turns inner runs of white space into one space. CheckReady
    // applies the same call, so a title of blanks counts as missing there too.
    job.Title = edtTitle->text().simplified();
    job.DateText = edtDate->text().simplified();
    job.Entries = CurrentEntries();
    return job;
}

bool TDlgPrintGiftBook::CheckReady()
{
    // The buttons are disabled for an empty list, but the click methods are public and can be
    // called without them.
    if (CurrentEntries().isEmpty()) {
        TProcedure::MsgBox(this, QStringLiteral("列表中没有这一类的红包记录，无法打印礼簿。"), MB_WARNING);
        return false;
    }
    if (edtTitle->text().simplified().isEmpty()) {
        TProcedure::MsgBox(this, QStringLiteral("请输入礼簿的标题，例如“张府婚礼礼簿”。"), MB_WARNING);
        edtTitle->setFocus();
        return false;
    }
    return true;
}

void TDlgPrintGiftBook::btnPreviewClick()
{
    if (!CheckReady())
        return;
    const TGiftBookPrintJob job = Job();
    QPrinter printer(QPrinter::HighResolution);
    // The layout must be set before the preview asks for pages, because the painter places
    // everything in millimetres of exactly this page.
    printer.setPageLayout(TGiftBookPainter::PageLayout(job.Kind));
    printer.setDocName(job.Title);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("打印预览 - %1").arg(job.Title));
    // The preview may ask for the pages more than once, and each request paints the whole book
    // again. Capturing job by reference works because exec() blocks here, so job outlives the
    // preview; edits to the fields cannot reach it meanwhile.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
        [&job](QPrinter *APrinter) { TGiftBookPainter::Paint(APrinter, job); });
    preview.resize(1000, 760);
    preview.exec();
}

bool TDlgPrintGiftBook::btnExportPdfClick()
{
    if (!CheckReady())
        return false;
    // The title as the file's name, without what a file name cannot hold.
    QString name = edtTitle->text().simplified();
    // Each path separator, wildcard, quote, angle bracket, bar or control character becomes an
    // underscore: "张/李婚礼" is proposed as "张_李婚礼.pdf". The title printed in the book keeps its
    // characters.
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    TSaveDialogRequest request;
    request.Owner = this;
    request.Title = QStringLiteral("导出PDF");
    request.Filter = QStringLiteral("PDF 文件 (*.pdf)|*.pdf");
    request.DefaultExt = QStringLiteral("pdf");
    request.FileName = name + QStringLiteral(".pdf");
    const TSaveDialogResult result = TxSaveDialog::Execute(request);
    if (!result.Accepted || result.FileName.trimmed().isEmpty())
        return false;
    QString fileName = result.FileName;
    // Only a name with no suffix at all gets one: "book" becomes "book.pdf", while "book.2024"
    // stays, since "2024" counts as its suffix.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    // ExportPdf has already shown its own message on failure.
    if (!ExportPdf(fileName))
        return false;
    TProcedure::MsgBox(this, QStringLiteral("礼簿已导出到：\n%1").arg(fileName), MB_INFORMATION);
    return true;
}

bool TDlgPrintGiftBook::ExportPdf(const QString &AFileName)
{
    const TGiftBookPrintJob job = Job();
    // QSaveFile writes to a temporary file beside the target until it is committed, which is what
    // lets the failure message below say the old file is unchanged.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        TProcedure::MsgBox(
            this, QStringLiteral("无法创建文件：\n%1\n\n%2").arg(AFileName, file.errorString()), MB_ERROR);
        return false;
    }
    bool painted = false;
    {
        // Some seconds for a book of thousands of gifts.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor on leaving the block, so the message boxes after it appear
        // with the normal one. The writer, declared later, is destroyed first and is gone before
        // the file is committed.
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        QPdfWriter writer(&file);
        writer.setPageLayout(TGiftBookPainter::PageLayout(job.Kind));
        // Set before painting, since the canvas reads the device's dpi once when it is built. At
        // 300 dpi a page side of 297 mm is about 3508 pixels.
        writer.setResolution(300);
        writer.setTitle(job.Title);
        writer.setCreator(QStringLiteral("红包礼金管理"));
        painted = TGiftBookPainter::Paint(&writer, job);
    }
    QString why;
    if (!painted) {
        // Discards the temporary file, so a half-painted book never reaches the target name.
        file.cancelWriting();
        why = QStringLiteral("无法在文件中绘制页面。");
    } else if (TxAtomicFile::Commit(file, &why)) {
        return true;
    }
    TProcedure::MsgBox(
        this, QStringLiteral("PDF 文件没有写成（原有的文件保持不变）：\n%1\n\n%2").arg(AFileName, why), MB_ERROR);
    return false;
}

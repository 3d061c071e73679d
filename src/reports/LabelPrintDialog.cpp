/*
 * Gathers a printer and a copy count, and records in mIsCancelled how the dialog was closed. The
 * copies box switches OK on and off as its text changes. The Properties button works through
 * mVSPrinter, copies that dialog's answer into the visible controls and then accepts by the same
 * route as OK. Cancel, Esc and the close box meet in CancelCmd_Click.
 */
#include "reports/LabelPrintDialog.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "platform/ControlPlacement.h"
#include "platform/HandlerGuard.h"
#include "platform/ReportCanvas.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"
#include "reports/CopiesBox.h"
#include "reports/EnumPrintersClass.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kLabelPrintModule = QStringLiteral("LabelPrintDialog");

// A control of the dialog, named and placed by its twips.
template <class Widget>
Widget* PlacedAt(Widget* widget, const char* name, double left, double top, double width, double height)
{
    widget->setObjectName(QString::fromLatin1(name));
    ControlPlacement::Move(widget, left, top, width, height);
    // Handing the widget back in its own type lets the initializer list create, name, place and
    // store a control in one expression.
    return widget;
}

}  // namespace

LabelPrintDialog::LabelPrintDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , mPrinterCaption(PlacedAt(new QLabel(QStringLiteral("Printer:"), this), "PrinterCaption", 48, 144, 732, 228))
    , mPrinterName(PlacedAt(new QComboBox(this), "PrinterName", 816, 96, 3972, 315))
    , mPrinterPropertiesCmd(
          PlacedAt(new QPushButton(QStringLiteral("Properties"), this), "PrinterPropertiesCmd", 4824, 96, 1155, 315))
    , mCopiesCaption(
          PlacedAt(new QLabel(QStringLiteral("Number of Copies:"), this), "CopiesCaption", 1248, 864, 2484, 228))
    , mCopies(PlacedAt(new CopiesBox(this), "Copies", 3792, 816, 600, 285))
    , mOKCmd(PlacedAt(new QPushButton(QStringLiteral("OK"), this), "OKCmd", 4992, 816, 945, 330))
    , mCancelCmd(PlacedAt(new QPushButton(QStringLiteral("Cancel"), this), "CancelCmd", 4992, 1200, 945, 330))
    , mVSPrinter(std::make_unique<ReportCanvas>())
{
    setObjectName(QStringLiteral("LabelPrintDialog"));
    setWindowTitle(QStringLiteral("Print"));
    setModal(true);
    setFixedSize(Twips::SizeToPixels(6225), Twips::SizeToPixels(1800));
    mCopiesCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mCopies->setToolTip(QStringLiteral("Set number of copies required."));
    mOKCmd->setDefault(true);
    mOKCmd->setAutoDefault(true);
    // Tab goes from the copies box to OK, Cancel, the printer list and Properties. Without this
    // chain it would follow the order of creation, with the printer list first.
    setTabOrder(mCopies, mOKCmd);
    setTabOrder(mOKCmd, mCancelCmd);
    setTabOrder(mCancelCmd, mPrinterName);
    setTabOrder(mPrinterName, mPrinterPropertiesCmd);
    // The connections below capture this lambda by value, because it is a local of the constructor
    // and the signals arrive after the constructor has returned.
    const auto run = [](const char* routine, auto body) {
        HandlerGuard::Run(kLabelPrintModule, QString::fromLatin1(routine), body);
    };
    connect(mCopies, &QLineEdit::textChanged, this, [this, run] { run("Copies_Change", [this] { Copies_Change(); }); });
    connect(mOKCmd, &QPushButton::clicked, this, [this, run] { run("OKCmd_Click", [this] { OKCmd_Click(); }); });
    connect(mCancelCmd, &QPushButton::clicked, this,
            [this, run] { run("CancelCmd_Click", [this] { CancelCmd_Click(); }); });
    connect(mPrinterPropertiesCmd, &QPushButton::clicked, this,
            [this, run] { run("PrinterPropertiesCmd_Click", [this] { PrinterPropertiesCmd_Click(); }); });
    // Comes after the connections, so a change of the copies text made while loading already
    // passes through Copies_Change.
    run("Form_Load", [this] { Form_Load(); });
}

// Defined here because the header only declares ReportCanvas, and the unique_ptr needs the
// complete type to delete it.
LabelPrintDialog::~LabelPrintDialog() = default;

void LabelPrintDialog::Form_Load()
{
    DebugMod::Proc trace(23116001);
    GlobalX::ApplyFormStyle(this);
    mCopies->setText(QStringLiteral("1"));
    mIsCancelled = true;
    mCopies->setFocus();
    GlobalX::HighlightText(mCopies);
    mPrinterName->clear();
    const EnumPrintersClass printers;
    for (int32_t i = 0; i < printers.Count(); ++i) {
        const QString name = printers.PrinterName(i);
        // Blank names are left out, so a position in the box need not equal i: the names "A", ""
        // and "B" end up as entries 0 and 1.
        if (!name.isEmpty())
            mPrinterName->addItem(name);
    }
    mPrinterName->setCurrentIndex(mPrinterName->count() > 0 ? 0 : -1);
}

void LabelPrintDialog::SetPrinter(const QString& name)
{
    const int index = mPrinterName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        mPrinterName->setCurrentIndex(index);
}

// Reads the box afresh at each call, so it also sees a count written by the printer's properties.
// It applies no range of its own; Copies_Change does that by disabling OK.
int32_t LabelPrintDialog::NumCopies() const
{
    int32_t copies = 0;
    return CopiesBox::ToWholeNumber(mCopies->text(), copies) ? copies : 1;
}

void LabelPrintDialog::DisableUI() { ::DisableUI(this); }

void LabelPrintDialog::Copies_Change() { mOKCmd->setEnabled(CopiesBox::IsValidCount(mCopies->text())); }

void LabelPrintDialog::OKCmd_Click()
{
    // Set before the dialog closes, because done() emits the closing signals and a slot on them
    // may already ask IsCancelled().
    mIsCancelled = false;
    hide();
    done(QDialog::Accepted);
}

void LabelPrintDialog::CancelCmd_Click()
{
    mIsCancelled = true;
    hide();
    done(QDialog::Rejected);
}

// CancelCmd_Click ends in done() and not in reject(), so it does not come back into this override.
void LabelPrintDialog::reject()
{
    // Esc and the close box count as Cancel.
    HandlerGuard::Run(kLabelPrintModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); });
}

void LabelPrintDialog::PrinterPropertiesCmd_Click()
{
    DebugMod::Proc trace(23116002);
    try {
        // A KvError from selecting the printer is shown to the user, and the dialog stays open
        // with its choices unchanged.
        mVSPrinter->SetDevice(mPrinterName->currentText());
    } catch (const KvError& error) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to show printer properties:"),
                                     QStringLiteral("Printer Properties"), error.Description());
        return;
    }
    // The copies and the printer the dialog offers are the ones printed, at
    // once: its button is Print.
    if (!mVSPrinter->ShowPrinterDialog(ReportCanvas::PrinterSetupDialog, this))
        return;
    // Must come before the test of OK below: a changed text runs Copies_Change at once, which sets
    // OK's state for the new count. With 3 copies OK is enabled and the dialog closes as accepted;
    // a count IsValidCount refuses leaves it open for correction.
    mCopies->setText(QString::number(mVSPrinter->Copies()));
    SetPrinter(mVSPrinter->Device());
    if (mOKCmd->isEnabled())
        OKCmd_Click();
}

QString LabelPrintDialog::PrintFile() const { return mVSPrinter->PrintFile(); }

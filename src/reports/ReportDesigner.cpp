#include "reports/ReportDesigner.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "reports/CopiesBox.h"
#include "reports/EnumPrintersClass.h"
#include "reports/ReportSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kDesignerPrinting = QStringLiteral("Printing");

}  // namespace

ReportDesigner::ReportDesigner(QWidget* parent)
    : UserControl(QStringLiteral("ReportDesigner"), parent)
    , mPrinterCaption(new QLabel(QStringLiteral("Printer:"), this))
    , mPrinterName(new QComboBox(this))
    , mPrinterPropertiesCmd(new QPushButton(QStringLiteral("Properties"), this))
    , mCopiesCaption(new QLabel(QStringLiteral("Number of Copies:"), this))
    , mCopies(new CopiesBox(this))
    , mCollate(new QCheckBox(QStringLiteral("Co&llate"), this))
    , mVSPrinter(std::make_unique<ReportCanvas>())
{
    setObjectName(QStringLiteral("ReportDesigner"));
    mPrinterName->setObjectName(QStringLiteral("PrinterName"));
    mPrinterPropertiesCmd->setObjectName(QStringLiteral("PrinterPropertiesCmd"));
    mCopies->setObjectName(QStringLiteral("Copies"));
    mCopies->setToolTip(QStringLiteral("Set number of copies required."));
    mCollate->setObjectName(QStringLiteral("Collate"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(mPrinterCaption, 0, 0);
    layout->addWidget(mPrinterName, 0, 1, 1, 2);
    layout->addWidget(mPrinterPropertiesCmd, 0, 3);
    layout->addWidget(mCopiesCaption, 1, 0);
    layout->addWidget(mCopies, 1, 1);
    layout->addWidget(mCollate, 1, 2);
    layout->setColumnStretch(2, 1);
    connect(mPrinterName, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT Changed(); });
    connect(mPrinterPropertiesCmd, &QPushButton::clicked, this,
            [this] { Handle("PrinterPropertiesCmd_Click", [this] { PrinterPropertiesCmd_Click(); }); });
}

ReportDesigner::~ReportDesigner() = default;

QString ReportDesigner::PrinterSection() const { return mRegKey.isEmpty() ? kDesignerPrinting : mRegKey; }

void ReportDesigner::SetDoc(KalorvaneCC1* window)
{
    DebugMod::Proc trace(20160001);
    mDoc = window ? window->DocC() : nullptr;
    mPrinterName->clear();
    const QString saved = Win32API::GetSetting(PrinterSection(), QStringLiteral("DeviceName"),
                                               Printers::DefaultPrinter(), Win32API::VarType::String);
    const EnumPrintersClass printers;
    for (int32_t i = 0; i < printers.Count(); ++i) {
        const QString name = printers.PrinterName(i);
        if (name.isEmpty())
            continue;
        mPrinterName->addItem(name);
        if (name == saved)
            mPrinterName->setCurrentIndex(mPrinterName->count() - 1);
    }
    if (mPrinterName->currentText() != saved)
        mPrinterName->setCurrentIndex(-1);
    mCollate->setChecked(GetPrintSetting(QString(), QStringLiteral("Collate"), QStringLiteral("False"), Win32API::VarType::Boolean) ==
                         QLatin1String("True"));
    mCopies->setText(QStringLiteral("1"));
}

bool ReportDesigner::IsPrinterSelected() const { return !mPrinterName->currentText().isEmpty(); }

void ReportDesigner::SaveSettings(bool unused)
{
    DebugMod::Proc trace(20160002);
    Q_UNUSED(unused);
    Win32API::SaveSetting(PrinterSection(), QStringLiteral("DeviceName"), mPrinterName->currentText());
    SavePrintSetting(QString(), QStringLiteral("Analyses"), QStringLiteral("True"));
    SavePrintSetting(QString(), QStringLiteral("Collate"), mCollate->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    const QString copies = mCopies->text().trimmed();
    if (copies.isEmpty() || copies == QLatin1String("0"))
        mCopies->setText(QStringLiteral("1"));
    SavePrintSetting(QString(), QStringLiteral("Copies"), mCopies->text());
}

void ReportDesigner::PrinterPropertiesCmd_Click()
{
    const QString name = mPrinterName->currentText();
    try {
        mVSPrinter->SetDevice(name);
    } catch (const KvError&) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to display properties for ") + name, QString(),
                                     QStringLiteral("Device not found."));
        return;
    }
    mVSPrinter->ShowPrinterDialog(ReportCanvas::PrinterSetupDialog, this);
    SetPrinterNameText(mVSPrinter->Device());
}

void ReportDesigner::SetPrinterNameText(const QString& name)
{
    const int index = mPrinterName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        mPrinterName->setCurrentIndex(index);
}

QString ReportDesigner::GetPrintSetting(const QString& group, const QString& key, const QString& Default, int type) const
{
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP9384983"));
    auto* dbcc = dynamic_cast<DBCC*>(mDoc->DB());
    WER::Assert(dbcc != nullptr, QStringLiteral("KVP9384984"));
    return ReportSettings::Get(*dbcc, mRegKey, mDoc->BasedOnTemplateID(), group, key, Default, type);
}

void ReportDesigner::SavePrintSetting(const QString& group, const QString& key, const QString& value) const
{
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP9384983"));
    auto* dbcc = dynamic_cast<DBCC*>(mDoc->DB());
    WER::Assert(dbcc != nullptr, QStringLiteral("KVP9384984"));
    ReportSettings::Save(*dbcc, mRegKey, mDoc->BasedOnTemplateID(), group, key, value);
}

// The printer the user prints on (per user), and the page set-up and report
// options of each template (per database and user): their readers and
// writers, and applying them to a report canvas.

#include "reports/KVPrinter.h"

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
#include "reports/ReportSettings.h"

#include <functional>

namespace {

const QString kDeviceNameKey = QStringLiteral("DeviceName");
// The error a device that does not exist raises.
constexpr int kNoSuchDevice = 380;

// One page value: its key, how it is read, and how the canvas takes it.
struct PageValue {
    const char* key;
    int type;
    const char* warning;
    std::function<double(const ReportCanvas&)> get;
    std::function<void(ReportCanvas&, const QString&)> set;
};

const std::vector<PageValue>& PageValues()
{
    static const std::vector<PageValue> values{
        {"MarginBottom", Win32API::VarType::Long, "Unable to set bottom margin.", [](const ReportCanvas& c) { return c.MarginBottom(); },
         [](ReportCanvas& c, const QString& v) { c.SetMarginBottom(v.toDouble()); }},
        {"MarginLeft", Win32API::VarType::Long, "Unable to set left margin.", [](const ReportCanvas& c) { return c.MarginLeft(); },
         [](ReportCanvas& c, const QString& v) { c.SetMarginLeft(v.toDouble()); }},
        {"MarginRight", Win32API::VarType::Long, "Unable to set right margin.", [](const ReportCanvas& c) { return c.MarginRight(); },
         [](ReportCanvas& c, const QString& v) { c.SetMarginRight(v.toDouble()); }},
        {"MarginTop", Win32API::VarType::Long, "Unable to set top margin.", [](const ReportCanvas& c) { return c.MarginTop(); },
         [](ReportCanvas& c, const QString& v) { c.SetMarginTop(v.toDouble()); }},
        {"Orientation", Win32API::VarType::Long, "Unable to set orientation.",
         [](const ReportCanvas& c) { return c.PageOrientation(); },
         [](ReportCanvas& c, const QString& v) { c.SetPageOrientation(v.toInt()); }},
        {"PaperSize", Win32API::VarType::Integer, "Unable to set paper size.", [](const ReportCanvas& c) { return c.PaperSize(); },
         [](ReportCanvas& c, const QString& v) { c.SetPaperSize(v.toInt()); }},
        {"PaperBin", Win32API::VarType::Integer, "Unable to set paper bin.", [](const ReportCanvas& c) { return c.PaperBin(); },
         [](ReportCanvas& c, const QString& v) { c.SetPaperBin(v.toInt()); }},
    };
    return values;
}

// A value as the settings store it: whole numbers without decimals.
QString StoredNumber(double value) { return QString::number(value, 'g', 15); }

const QString kPaperSizeKey = QStringLiteral("PaperSize");

// A paper size is stored only as a code that names a paper: a size of the
// user's own (the canvas's custom code) or one no paper has cannot be read
// back, and stands for the default paper.
bool IsPaperOfItsOwn(const QString& key, const QString& text)
{
    return key == kPaperSizeKey && !Printers::PageSizeOfPaper(text.toInt()).isValid();
}

}  // namespace

// ---- Report settings ------------------------------------------------------------------------------

QString KVPrinter::GetReportSetting(const QString& group, const QString& key, const QString& Default, int type) const
{
    DebugMod::Proc trace(20110001);
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP9384983"));
    DBCC* dbcc = mDoc->GetDBCC();
    WER::Assert(dbcc != nullptr, QStringLiteral("KVP9384984"));
    return ReportSettings::Get(*dbcc, mRegKey, mDoc->DocC()->BasedOnTemplateID(), group, key, Default, type);
}

void KVPrinter::SaveReportSetting(const QString& group, const QString& key, const QString& value) const
{
    DebugMod::Proc trace(20110002);
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP9384983"));
    DBCC* dbcc = mDoc->GetDBCC();
    WER::Assert(dbcc != nullptr, QStringLiteral("KVP9384984"));
    ReportSettings::Save(*dbcc, mRegKey, mDoc->DocC()->BasedOnTemplateID(), group, key, value);
}

// ---- Printer settings -----------------------------------------------------------------------------

QString KVPrinter::GetPrinterSetting(const QString& group, const QString& key, const QString& Default, int type) const
{
    return ReportSettings::GetPrinter(mRegKey, group, key, Default, type);
}

void KVPrinter::SavePrinterSetting(const QString& group, const QString& key, const QString& value) const
{
    ReportSettings::SavePrinter(mRegKey, group, key, value);
}

QString KVPrinter::GetSavedDeviceName() const
{
    return GetPrinterSetting(QString(), kDeviceNameKey, QString(), Win32API::VarType::String);
}

void KVPrinter::SaveDeviceName(const QString& name) const { SavePrinterSetting(QString(), kDeviceNameKey, name); }

void KVPrinter::ApplyPrinterSettings(ReportCanvas& vp)
{
    DebugMod::Proc trace(20103001);
    WER::Assert(Printers::PrinterInstalled(), QStringLiteral("KVP834737"));
    SetVsPrinterDevice(vp, GetSavedDeviceName());
    for (const PageValue& value : PageValues()) {
        const QString key = QString::fromLatin1(value.key);
        const QString current = StoredNumber(value.get(vp));
        const QString text = GetReportSetting(QString(), key, current, value.type);
        // Nothing stored (an empty text too, as the settings of no open
        // database read), or what the canvas has already: nothing to set.
        // A paper size that names no paper leaves the default paper, as
        // nothing stored does: there is nothing the user could mend.
        if (text.isEmpty() || text == current || IsPaperOfItsOwn(key, text))
            continue;
        try {
            value.set(vp, text);
        } catch (const KvError&) {
            // The canvas keeps its value; the user learns which one.
            GlobalX::ShowWarning(QString::fromLatin1(value.warning));
        }
    }
}

void KVPrinter::SavePrinterSettings(const ReportCanvas* vp) const
{
    DebugMod::Proc trace(20103002);
    WER::Assert(vp != nullptr, QStringLiteral("KVP83748478"));
    SavePrinterSetting(QString(), kDeviceNameKey, vp->Device());
    for (const PageValue& value : PageValues()) {
        const QString key = QString::fromLatin1(value.key);
        const QString text = StoredNumber(value.get(*vp));
        SaveReportSetting(QString(), key, IsPaperOfItsOwn(key, text) ? QString() : text);
    }
}

void KVPrinter::SetVsPrinterDevice(ReportCanvas& VsPrint, const QString& PrinterName)
{
    DebugMod::Proc trace(20103003);
    if (!Printers::PrinterInstalled())
        return;
    int number = 0;
    QString description;
    const auto select = [&] {
        try {
            VsPrint.SetDevice(PrinterName);
            number = 0;
            description.clear();
        } catch (const KvError& error) {
            number = error.Number();
            description = error.Description();
        }
    };
    select();
    if (number == 0 && !PrinterName.isEmpty() && VsPrint.Device().compare(PrinterName, Qt::CaseInsensitive) != 0) {
        // A second try with the first printer as the program's default; the
        // system's default printer is never changed.
        const QString previous = Printers::DefaultPrinter();
        Printers::SetDefaultPrinter(Printers::Names().value(0));
        select();
        Printers::SetDefaultPrinter(previous);
    }
    const QString used = VsPrint.Device();
    if (!PrinterName.isEmpty() && (number != 0 || used.compare(PrinterName, Qt::CaseInsensitive) != 0))
        WarnOfOtherPrinter(PrinterName, used, number, description);
}

void KVPrinter::WarnOfOtherPrinter(const QString& saved, const QString& used, int number,
                                   const QString& description) const
{
    QString reason = QStringLiteral("Unknown error");
    if (number == kNoSuchDevice)
        reason = QStringLiteral("This device does not exist or is unavailable");
    else if (number != 0)
        reason = description;
    // The running product names itself.
    const QString notice = QStringLiteral("Unable to use printer '@'. Kalorvane will use '@' instead.")
                               .replace(QStringLiteral("Kalorvane"), GlobalX::GetAppTitle());
    GlobalX::ShowWarning(GlobalX::FormatAt(notice, saved, used) + QStringLiteral("\n\n") + reason);
}

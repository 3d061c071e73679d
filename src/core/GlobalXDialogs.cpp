// The filters of the open and save dialogs, and the shared wizard frame.

#include "core/GlobalX.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/WizardFrame.h"

#include <QPointer>

namespace GlobalX {

namespace {

// An entry is a finished "description|patterns|" pair, so chosen entries can be strung together
// without further separators. Keep the closing bar on a new one, since GetFileDialogFilter asserts
// it.
struct FilterEntry {
    int32_t kind;
    bool mainProductOnly;
    const char* entry;
    const char* devEnvEntry;  // with -devenv, where it differs
};

// The order entries appear in, whatever the order of the bits.
const FilterEntry kFilterEntries[] = {
    {FileKind::AllDatabases, true, "All Databases (*.kvb;*.mvb)|*.kvb;*.mvb|",
     "All Databases (*.kvb;*.mvb;*.mdb)|*.kvb;*.mvb;*.mdb|"},
    {FileKind::KalorvaneDatabase, true, "Kalorvane Database (*.kvb)|*.kvb|",
     "Kalorvane Database (*.kvb;*.mdb)|*.kvb;*.mdb|"},
    {FileKind::MenuvaleDatabase, false, "Menuvale Database (*.mvb)|*.mvb|", nullptr},
    {FileKind::MenuvaleTemplate, true, "Menuvale Template (*.mvbt)|*.mvbt|", nullptr},
    {FileKind::AllTemplates, true, "All Templates (*.kvt;*.mvbt)|*.kvt;*.mvbt|", nullptr},
    {FileKind::KalorvaneTemplate, true, "Kalorvane Template (*.kvt)|*.kvt|", nullptr},
    {FileKind::KalorvaneCabinet, true, "Kalorvane Cabinet File (*.kvc)|*.kvc|", nullptr},
    {FileKind::AccessDatabase, false, "Microsoft Access (*.mdb)|*.mdb|", nullptr},
    {FileKind::AllFiles, true, "All Files (*.*)|*.*|", nullptr},
};

// An entry is added when its kind shares a bit with the mask and the running product may offer it,
// so a mask can end up adding nothing at all.
void AppendFilterEntries(QString& filter, int32_t kinds)
{
    const bool mainProduct = MainModule::IsKalorvane();
    for (const FilterEntry& e : kFilterEntries) {
        if (!(kinds & e.kind) || (e.mainProductOnly && !mainProduct))
            continue;
        filter += QString::fromLatin1(DevEnvSwitch() && e.devEnvEntry ? e.devEnvEntry : e.entry);
    }
}

WizardFactory g_wizardFactory = nullptr;
// A QPointer turns null when the frame is destroyed elsewhere, so ShowWizard then throws its error
// instead of using a dead object.
QPointer<WizardFrame> g_wizard;

}  // namespace

// The masks are worked through in argument order, and the table's order holds only within one of
// them. A caller can thus put its preferred kind first; a kind given in two masks is listed twice.
QString GetFileDialogFilter(int32_t kinds1, int32_t kinds2, int32_t kinds3, int32_t kinds4, int32_t kinds5,
                            int32_t kinds6)
{
    DebugMod::Proc trace(1191000);
    QString filter;
    for (int32_t kinds : {kinds1, kinds2, kinds3, kinds4, kinds5, kinds6}) {
        if (kinds != 0)
            AppendFilterEntries(filter, kinds);
    }
    if (!filter.isEmpty()) {
        WER::Assert(filter.endsWith(QLatin1Char('|')), QStringLiteral("GX83827387"));
        // The bar that ends the last entry goes: "All Files (*.*)|*.*|" becomes "All Files
        // (*.*)|*.*".
        filter.chop(1);
    }
    return filter;
}

void SetWizardFactory(WizardFactory factory) { g_wizardFactory = factory; }

// Needs a factory from SetWizardFactory and no window named "Wizard" still loaded. The page is
// assigned only once Init has returned, so a throw leaves the caller's pointer as it was.
void LoadWizard(QWidget*& page, const QString& pageName)
{
    DebugMod::Proc trace(1191100);
    WER::Assert(!IsFormLoaded(QStringLiteral("Wizard")), QStringLiteral("GX137326"));
    if (!g_wizardFactory)
        throw KvError(ErrNo::InvalidCall, QStringLiteral("GlobalX"),
                      QStringLiteral("No wizard frame is available to load the page ") + pageName + QLatin1Char('.'));
    g_wizard = g_wizardFactory();
    DebugMod::MarkLine(1191101);
    page = g_wizard->Init(pageName);
}

void ShowWizard()
{
    DebugMod::Proc trace(1191200);
    if (!g_wizard)
        throw KvError(ErrNo::InvalidCall, QStringLiteral("GlobalX"), QStringLiteral("No wizard frame is loaded."));
    g_wizard->setWindowModality(Qt::ApplicationModal);
    g_wizard->exec();
}

void UnloadWizard()
{
    DebugMod::Proc trace(1191300);
    // Deleting null does nothing, so this may be called with no frame loaded.
    delete g_wizard.data();
    g_wizard = nullptr;
}

}  // namespace GlobalX

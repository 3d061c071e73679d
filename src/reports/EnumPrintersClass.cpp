/*
 * Gathers printer names from several sources into one dictionary whose keys are the list. The
 * constructor fills it through EnumerateAll, and EnumerateLocalPrinters later replaces it with
 * local queues alone. Both use AddSpoolerPrinters, which skips empty and already listed names.
 */
#include "reports/EnumPrintersClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "platform/Printers.h"

namespace {

const QString kEnumPrintersSource = QStringLiteral("EnumPrintersClass");
// The spooler's printer records at these levels carry the printer's name.
constexpr int32_t kLevelNames = 4;
constexpr int32_t kLevelInfo = 1;

}  // namespace

EnumPrintersClass::EnumPrintersClass()
{
    DebugMod::Proc trace(20172001);
    EnumerateAll();
}

int32_t EnumPrintersClass::Count() const { return mPrinters.Count(); }

// The position is checked before the keys are indexed, so -1 or Count() raises the error.
QString EnumPrintersClass::PrinterName(int32_t index) const
{
    if (index < 0 || index >= mPrinters.Count())
        Err::Raise(ErrNo::SubscriptOutOfRange, kEnumPrintersSource, QStringLiteral("Subscript out of range"));
    return mPrinters.Keys()[index];
}

// The order of the three steps sets the order of the list. Only the keys are read back, so the
// differing item values do not matter.
void EnumPrintersClass::EnumerateAll()
{
    DebugMod::Proc trace(20172002);
    mPrinters = TextDictionary(TextDictionary::Compare::Binary);
    for (const QString& name : Printers::Names()) {
        if (!name.isEmpty() && !mPrinters.Exists(name))
            mPrinters.Add(name, name);
    }
    AddSpoolerPrinters(mPrinters, kLevelNames, kConnections);
    AddSpoolerPrinters(mPrinters, kLevelNames, kLocal);
}

// Any flags value other than kConnections means the local queues. The spooler is asked before the
// level is checked, so its failure is reported even for a level that adds nothing. An empty answer
// is no failure and gives no message.
void EnumPrintersClass::AddSpoolerPrinters(TextDictionary& printers, int32_t level, int32_t flags)
{
    DebugMod::Proc trace(20172003);
    const std::optional<QStringList> names = flags == kConnections ? Printers::Connections() : Printers::LocalQueues();
    if (!names) {
        GlobalX::ShowInfo(QStringLiteral("Cannot retrieve printer information"));
        return;
    }
    if (level != kLevelNames && level != kLevelInfo)
        return;
    for (const QString& name : *names) {
        if (!name.isEmpty() && !printers.Exists(name))
            printers.Add(name, QString());
    }
}

// Starts from an empty dictionary, so positions obtained earlier no longer apply.
void EnumPrintersClass::EnumerateLocalPrinters(int32_t level)
{
    DebugMod::Proc trace(20172004);
    mPrinters = TextDictionary(TextDictionary::Compare::Binary);
    AddSpoolerPrinters(mPrinters, level, kLocal);
}

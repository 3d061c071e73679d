/*
 * Answers single lookups by moving one shared cursor, m_rs, over the extract. Init has to run
 * first, because it opens the recordset that Find searches. Exists and ProductName both go through
 * Find, and ProductName then reads the row the cursor was left on.
 */
#include "imaging/GS1LookupClass.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "db/AccessFileConverter.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

namespace {

// The GTIN as the extract's gtin2 number; nullopt for a text that is no number.
std::optional<double> GtinNumber(const QString& gtin0)
{
    bool ok = false;
    const double value = gtin0.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

GS1LookupClass::~GS1LookupClass()
{
    // Both pointers are null when Init was never called; the recordset closes before its database.
    if (m_rs)
        m_rs->CloseRS();
    if (m_db)
        m_db->CloseDB();
}

void GS1LookupClass::Init(const QString& refdatapath)
{
    const QString path = GlobalX::BuildFilePath(refdatapath, QStringLiteral("gs1data"), QStringLiteral("mdb"));
    m_db = DAODBEngine::OpenDatabase(AccessFileConverter::OpenablePath(path), false, false, false, true, true);
    m_rs = m_db->OpenRecordset(QStringLiteral("select gtin2, productname from gs1info"), DAOConst::dbOpenDynaset);
}

bool GS1LookupClass::Find(const QString& gtin0)
{
    const std::optional<double> number = GtinNumber(gtin0);
    if (!number)
        return false;
    // Seventeen significant digits write a 14-digit GTIN in full; the default of six would turn
    // 9312345678901 into 9.31235e+12, a different number.
    m_rs->FindFirst(QStringLiteral("gtin2=") + QString::number(*number, 'g', 17) + QLatin1Char(' '));
    return !m_rs->NoMatch();
}

bool GS1LookupClass::Exists(const QString& gtin0)
{
    if (!GtinNumber(gtin0))
        return false;
    // BOF and EOF together mean an empty extract, which has no first row to move to.
    if (!(m_rs->IsBOF() && m_rs->IsEOF()))
        m_rs->MoveFirst();
    return Find(gtin0);
}

QString GS1LookupClass::ProductName(const QString& gtin0)
{
    if (!GtinNumber(gtin0))
        return QString();
    const bool found = Find(gtin0);
    WER::Assert(found, QStringLiteral("GS187877"));
    return m_rs->Fields()[QStringLiteral("productname")].value().toString();
}

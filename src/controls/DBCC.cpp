#include "controls/DBCC.h"

#include "core/DebugMod.h"
#include "data/DBClass.h"
#include "nutrition/Nutrients.h"

DBCC::DBCC(QObject* parent)
    : NonVisualControl(parent)
{
    setObjectName(QStringLiteral("DBCC"));
}

DBCC::~DBCC() = default;

void DBCC::SetDBClass(std::shared_ptr<::DBClass> db)
{
    DebugMod::Proc trace(15000001);
    m_db = std::move(db);
}

std::shared_ptr<::Nutrients> DBCC::Nutrients() const
{
    DebugMod::Proc trace(15000002);
    // A database object whose file has been closed has no catalogue either.
    return m_db ? m_db->Nutrients() : nullptr;
}

int32_t DBCC::templatesfolderid() const
{
    return m_db ? m_db->templatesfolderid() : -1;
}

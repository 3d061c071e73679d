#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/WER.h"

DocumentClass::DocumentClass(QObject* parent)
    : QObject(parent)
{
}

DocumentClass::~DocumentClass() = default;

void DocumentClass::SetDB(DBCC* db)
{
    DebugMod::Proc trace(8101001);
    m_dbcc = db;
}

void DocumentClass::FindQty(int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success)
{
    DebugMod::Proc trace(8114001);
    success = false;
    bool IsProcessed = false;
    Q_EMIT RequestFindQty(nutid, NutVal, IngredRowNum, success, IsProcessed);
    WER::Assert(IsProcessed, QStringLiteral("DOC837484737"));
}

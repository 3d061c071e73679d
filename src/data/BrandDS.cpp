#include "data/BrandDS.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"

#include <QFile>

void BrandDS::Init(const QString& path, bool isNew, bool preloadIndexes)
{
    DebugMod::Proc trace(7140101);
    m_path = path;
    m_bytes.clear();
    m_open = false;
    m_indexesLoaded = false;
    if (isNew)
        return;
    QFile file(GlobalX::FileSystemPath(path));
    if (!GlobalX::FileExists(path) || !file.open(QIODevice::ReadOnly)) {
        GlobalX::ShowError(QStringLiteral("Cannot find brands database"));
        return;
    }
    m_bytes = file.readAll();
    m_open = true;
    m_indexesLoaded = preloadIndexes;
}

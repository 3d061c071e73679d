#include "data/BrandDS.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"

#include <QFile>

#include <algorithm>

void BrandDS::Init(const QString& path, bool isNew, bool preloadIndexes)
{
    DebugMod::Proc trace(7140101);
    m_path = path;
    m_bytes.clear();
    m_open = false;
    m_indexesLoaded = false;
    Alloc(0);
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

void BrandDS::Alloc(int32_t n)
{
    const int32_t size = std::max(0, n) + 1;
    m_names = QStringList(size, QString());
    m_ids = QList<int32_t>(size, 0);
}

void BrandDS::Add(int32_t index, const QString& name, int32_t id)
{
    if (index < 0 || index > Count())
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    m_names[index] = name;
    m_ids[index] = id;
}

QString BrandDS::BrandNames(int32_t index) const
{
    if (index < 0 || index > Count())
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    return m_names.at(index);
}

bool BrandDS::BrandExists(const QString& name) const
{
    for (int32_t index = 1; index <= Count(); ++index)
        if (m_names.at(index).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

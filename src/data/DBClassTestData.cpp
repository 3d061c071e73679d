// Test data files of a database.

#include "data/DBClass.h"
#include "data/DatabaseTools.h"
#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"

#include <QTextStream>

QString DBClass::TestDataPath(const QString& path)
{
    // The root folder's part ends with its separator already.
    QString folder = GlobalX::GetFolderPart(path);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + GlobalX::GetFileTitle(path) + QStringLiteral(".kvs");
}

void DBClass::GenerateTestData()
{
    DebugMod::Proc trace(6203001);
    std::unique_ptr<DatabaseTools::DataPublisher> publisher = DatabaseTools::DataPublisherOpener::Open();
    if (!publisher) {
        DatabaseTools::ShowNotAvailable(QStringLiteral("The data publisher"));
        return;
    }
    const QString path = TestDataPath(Path());
    if (GlobalX::FileExists(path))
        GlobalX::DeleteFile(path);
    m_nutrientDataCache.reset();
    publisher->BuildKVS(*this, m_nutrientDataCache);
    publisher.reset();
    if (m_nutrientDataCache)
        m_nutrientDataCache->WriteFile(path);
    if (!GlobalX::FileExists(path))
        Err::Raise(ErrNo::FileNotFound, QStringLiteral("DBClass"), QStringLiteral("File not found: ") + path);
}

void DBClass::GenerateKV3TestData(const QString& path, bool& succeeded)
{
    DebugMod::Proc trace(6203002);
    Q_UNUSED(path);
    // The older major version of the program that worked out these results
    // is not installed with this one: there is nothing to start or wait for.
    succeeded = false;
}

void DBClass::WriteLogLine(QTextStream& stream, const QString& text)
{
    stream << text << '\n';
}

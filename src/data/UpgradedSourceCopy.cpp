#include "data/UpgradedSourceCopy.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"

#include <QFile>
#include <QFileInfo>

UpgradedSourceCopy::UpgradedSourceCopy(const QString& source, int32_t targetEdition)
{
    DebugMod::Proc trace(30111101);
    Make(source, targetEdition);
}

void UpgradedSourceCopy::Make(const QString& source, int32_t targetEdition)
{
    const QString title = GlobalX::GetFileTitle(source);
    if (!m_folder.isValid()) {
        GlobalX::ShowError(GlobalX::FormatAt(QStringLiteral("Unable to upgrade a copy of '@'.\r\n\r\nThe temporary "
                                                            "folder cannot be written: @"),
                                             title, m_folder.errorString()));
        return;
    }
    // The engine reads the file as a whole, however another program holds it.
    const QString copy = m_folder.filePath(QFileInfo(source).fileName());
    DAODBEngine::CompactDatabase(source, copy);
    if (DAODBEngine::LastErrorNumber() != 0) {
        GlobalX::ShowError(GlobalX::FormatAt(QStringLiteral("Unable to upgrade a copy of '@'.\r\n\r\n@"), title,
                                             DAODBEngine::LastErrorDescription()));
        return;
    }
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    bool upgraded = false;
    // A step the copy fails is told, never the end of the program: the
    // copy is all it could have changed.
    if (!Err::Trap([&] { upgraded = Upgrade(copy, targetEdition); })) {
        GlobalX::ShowError(GlobalX::FormatAt(QStringLiteral("Unable to upgrade a copy of '@'.\r\n\r\n@"), title,
                                             Err::Current().description));
        return;
    }
    if (upgraded)
        m_path = copy;
}

bool UpgradedSourceCopy::Upgrade(const QString& copy, int32_t targetEdition)
{
    DBClass upgrader;
    upgrader.SetUpgradeAgreed(true);
    bool opened = false;
    upgrader.OpenConnection(copy, opened, false, false);
    if (!opened)
        return false;
    bool upgraded = true;
    int32_t fromVersion = 0;
    // A file older than the kinds has nowhere to record one: the upgrade
    // gives it its kind, and the labelling kind follows, with its own step.
    if (upgrader.IsBelowVersion6())
        upgrader.UpgradeDatabase(copy, upgraded, fromVersion);
    if (upgraded && targetEdition == DBClass::LabellingEdition &&
        upgrader.DatabaseApplicationEdition() != DBClass::LabellingEdition)
        upgrader.SetDatabaseApplicationEdition(DBClass::LabellingEdition);
    if (upgraded && !upgrader.IsCurrentSchemaVersion())
        upgrader.UpgradeDatabase(copy, upgraded, fromVersion);
    upgrader.CloseDB();
    return upgraded;
}

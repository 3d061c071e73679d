#include "dbtools/IDEHelper.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "data/DBClass.h"

#include <QDir>

namespace IDEHelper {

void UpgradeDatabaseTemplates()
{
    DebugMod::Proc trace(13901001);
    // A development aid: a user never reaches it by accident and loses
    // nothing when it is asked for outside the development environment.
    if (!IDESwitch()) {
        GlobalX::ShowInfo(QStringLiteral("The database templates are fixed only when the program runs under the "
                                         "development environment (-ide)."));
        return;
    }
    if (!GlobalX::AskQuestion(QStringLiteral("FIX DB TEMPLATES")))
        return;
    const QDir folder(GlobalX::GetTemplatesFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.kvt"), QStringLiteral("*.kvbt")},
                                                QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString path = folder.filePath(name);
        if (!GlobalX::AskQuestion(path))
            continue;
        DBClass db;
        if (db.OpenDB2(path))
            db.CloseDB();
        db.CompactDB(path, DBClass::kNoCompactOptions);
    }
}

}  // namespace IDEHelper

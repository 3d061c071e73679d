// Autosave bookkeeping: the two alternating autosave files of the open
// database and the recovery record kept in the program's settings.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "core/Win32API.h"

namespace {

const QString kSection = QStringLiteral("AutoSave");

// The database path as one file name: separators of either kind, dots,
// drive colons and blanks removed, so that the name never reaches into a
// folder of its own.
QString ReducedPath(const QString& path)
{
    QString reduced = path;
    for (QChar removed : {u'\\', u'/', u'.', u':', u' '})
        reduced.remove(removed);
    return reduced;
}

}  // namespace

QString DBClass::AutoSaveFileName()
{
    DebugMod::Proc trace(6231001);
    // Two files in turn: a crash while one is written leaves the other whole.
    m_autoSaveCounter = m_autoSaveCounter % 2 + 1;
    return GlobalX::GetAutoSaveFolder() + QLatin1Char('/') + ReducedPath(Path()) +
           QString::number(m_autoSaveCounter) + QStringLiteral(".KVA");
}

bool DBClass::AutoSaveIsRecoveryRequired() const
{
    return false;
}

int32_t DBClass::AutoSaveTemplateId()
{
    DebugMod::Proc trace(6231003);
    const QString text =
        Win32API::GetSetting(kSection, QStringLiteral("TemplateId"), QString::number(StartUpTemplateID()));
    return VariantConvert::ToLong(text);
}

bool DBClass::AutoSaveisNew()
{
    DebugMod::Proc trace(6231004);
    return VariantConvert::ToBoolean(Win32API::GetSetting(kSection, QStringLiteral("IsNew"), QStringLiteral("True")));
}

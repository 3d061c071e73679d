/*
 * Offers a developer the regeneration of the built-in nutrient rows when the definitions file's
 * time no longer matches the one remembered in the settings. RunAtStartup is the guarded entry: it
 * passes the program's own definitions path to CheckNutrientDefinitions, which compares, asks,
 * generates and then stores the time. The settings value is the only state carried from one run to
 * the next, so storing it must stay the last step before the closing message.
 */
#include "shell/DevelopmentChecks.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// A section of the program's own settings outside its versioned key: a
// developer's generation date is the same for every version and product.
const QString kApplicationSettingsKey = QStringLiteral("SOFTWARE\\Tarvo Software\\Kalorvane\\Development");
const QString kDateValueName = QStringLiteral("NutLastModifiedDate");
const QString kNoDateStored = QStringLiteral("0");

const QString kGenerateQuestion = QStringLiteral("generate new LoadNutrients function");
const QString kRestartMessage = QStringLiteral("exit and restart vb");

}  // namespace

namespace DevelopmentChecks {

QString DefinitionsFileTime(const QString& definitionsPath)
{
    DebugMod::Proc trace(13090001);
    const QFileInfo file(definitionsPath);
    if (!file.isFile())
        throw KvError(ErrNo::FileNotFound, QStringLiteral("DevelopmentChecks"),
                      QStringLiteral("The nutrient definitions database %1 was not found.").arg(definitionsPath));
    return Win32API::SettingText(file.lastModified());
}

QString StoredDefinitionsTime()
{
    DebugMod::Proc trace(13090002);
    QVariant value;
    // Any failure to read counts as nothing stored, so it leads to the question and not to an
    // error.
    if (Win32API::RegQueryValue(Win32API::RegRoot::CurrentUser, kApplicationSettingsKey, kDateValueName, value)
        != Win32API::RegSuccess)
        return kNoDateStored;
    return value.toString();
}

void StoreDefinitionsTime(const QString& fileTime)
{
    DebugMod::Proc trace(13090005);
    if (Win32API::RegSetValue(kApplicationSettingsKey, kDateValueName, fileTime) != Win32API::RegSuccess)
        throw KvError(ErrNo::PathFileAccess, QStringLiteral("DevelopmentChecks"),
                      QStringLiteral("The nutrient definitions time could not be stored in the settings (%1).")
                          .arg(kApplicationSettingsKey));
}

bool CheckNutrientDefinitions(const QString& definitionsPath, const QString& rowsFolder)
{
    DebugMod::Proc trace(13090003);
    // Read once, before the question: if the file changes while the rows are being written, the
    // older time is stored and the next start asks again.
    const QString fileTime = DefinitionsFileTime(definitionsPath);
    // The texts are compared for equality, not for which is later, so putting back an older file
    // also brings the question.
    if (fileTime == StoredDefinitionsTime())
        return false;
    // Shown word for word, without the full stop other messages get.
    if (GlobalX::ShowMessageBox(kGenerateQuestion, GlobalX::MsgStyle::Question + GlobalX::MsgStyle::YesNo, QString(),
                                QString())
        != GlobalX::MsgResult::Yes)
        return false;

    DebugMod::MarkLine(1);
    Nutrients catalogue;
    bool quickload = true;
    catalogue.Init(definitionsPath, quickload);
    if (rowsFolder.isEmpty())
        catalogue.GenerateCode();
    else
        catalogue.GenerateCode(rowsFolder);

    DebugMod::MarkLine(2);
    // Reached only when generation raised no error. After a No or a failure the old time stays,
    // and the next start asks again.
    StoreDefinitionsTime(fileTime);
    GlobalX::ShowMessageBox(kRestartMessage, GlobalX::MsgStyle::Information, QString(), QString());
    return true;
}

bool RunAtStartup()
{
    DebugMod::Proc trace(13090004);
    if (!IDESwitch())
        return false;
    try {
        return CheckNutrientDefinitions(NutrientDefinitions::Path(), QString());
    } catch (const KvError&) {
        // A KvError, such as a missing definitions file, ends here and the result is false, so the
        // program starts as usual.
        WER::ReportError(QStringLiteral("DevelopmentChecks"), QStringLiteral("RunAtStartup"));
    }
    return false;
}

}  // namespace DevelopmentChecks

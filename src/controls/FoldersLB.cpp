#include "controls/FoldersLB.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"

const QString FoldersLB::kSettingsSection = QStringLiteral("XMLPublisher");

FoldersLB::FoldersLB(QWidget* parent) : kvObjectsSelListBox(QStringLiteral("FoldersLB"), parent)
{
    SetObjectType(KVListModule::kFilingFolders);
}

void FoldersLB::CheckSettingsKey() const
{
    WER::Assert(!m_regKey.isEmpty(), QStringLiteral("OSLB23783784"));
    if (!Database())
        Err::Raise(ErrNo::ObjectNotSet, Module(), QStringLiteral("No database is open."));
}

void FoldersLB::SaveSettings()
{
    DebugMod::Proc trace(12112201);
    CheckSettingsKey();
    QStringList ids;
    for (int16_t i = 0; i < ListCount(); ++i) {
        if (Selected(i))
            ids.append(ItemData(i));
    }
    Database()->SaveUserSetting(kSettingsSection, m_regKey, ids.join(QLatin1Char('|')));
}

void FoldersLB::GetSettings()
{
    DebugMod::Proc trace(12112202);
    CheckSettingsKey();
    const QString stored = Database()->GetUserSetting(kSettingsSection, m_regKey, QString());
    for (const QString& part : stored.split(QLatin1Char('|'))) {
        bool isNumber = false;
        const int32_t id = part.trimmed().toInt(&isNumber);
        if (!isNumber)
            continue;
        for (int16_t i = 0; i < ListCount(); ++i) {
            if (ItemData(i).toInt() == id)
                SetSelected(i, true);
        }
    }
    SetListIndex(-1);
}

void FoldersLB::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        ReadLook(bag);
        SetFont(DesignFont(bag));
        Refill();
    });
}

void FoldersLB::WriteProperties(QVariantMap& bag) const { WriteLook(bag, Font()); }

// The label object: binding to a document, Refresh and the copies it takes.

#include "labelmodel/LabelSpec.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"

LabelSpec::LabelSpec(QObject* parent) : QObject(parent) {}

LabelSpec::~LabelSpec()
{
    // A destructor is noexcept by default, so an error leaving it would end the program.
    try {
        CloseLabelProperties();
    } catch (...) {
        WER::ReportError(QStringLiteral("LabelSpec"), QStringLiteral("Class_Terminate"));
    }
}

DocumentClass* LabelSpec::Doc() const
{
    return mDoc;
}

void LabelSpec::SetDoc(DocumentClass* doc)
{
    DebugMod::Proc trace(22110001);
    // A document of the database whose settings are open keeps them open:
    // Refresh reads them again.
    if (!doc || !mSettings || mSettingsDb.lock() != doc->db2())
        CloseLabelProperties();
    mDoc = doc;
    Refresh();
}

bool LabelSpec::RequeryLabelProperties()
{
    const std::shared_ptr<DBClass> db = mDoc->db2();
    // The weak pointer locks to null once its database is gone, so a new database is not mistaken
    // for the old one. The caller has already checked mDoc.
    if (!mSettings || !db || mSettingsDb.lock() != db)
        return false;
    return Err::Trap([this] {
        mSettings->Requery();
        // A settings table left without rows is raised as an error, so that it ends like any other
        // failed read and Refresh opens the row afresh.
        if (mSettings->IsEOF())
            Err::Raise(3021, QStringLiteral("DAO.Recordset"), QStringLiteral("No current record."));
        mSettings->MoveFirst();
    });
}

void LabelSpec::Refresh()
{
    DebugMod::Proc trace(22110002);
    if (!mDoc) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("do mdoc is nothing things...."), QString(), QString());
        return;
    }
    if (!RequeryLabelProperties()) {
        // Opened before the old row is closed: if opening raises, mSettings, mSettingsDb and the
        // copies all stay as they were.
        std::shared_ptr<MyRecordset> opened = OpenLabelProperties();
        CloseLabelProperties();
        mSettings = std::move(opened);
        mSettingsDb = mDoc->db2();
    }
    // The getters read through mSettings, so the copies can be taken only once it is in place. The
    // signal comes last, so its receivers find all of them renewed.
    mIsShowLessThan = IsShowLessThan();
    mIsUseFSANZLessThanValues = IsUseFSANZLessThanValues();
    mIsRoundVerySmallValuesToZero = IsRoundVerySmallValuesToZero();
    mIsShowCalories = IsShowCalories();
    mIsUseRoundingRules = IsUseRoundingRules();
    mIsShowNIPGridlines = IsShowNIPGridlines();
    mIsShowMMOLS = IsShowMMOLS();
    mNutrientCase = NutrientCase();
    mIsExcludeAllergenProductStatements = IsExcludeAllergenProductStatements();
    Q_EMIT Refreshed();
}

DocumentClass& LabelSpec::BoundDoc(const char* tag) const
{
    WER::Assert(!mDoc.isNull(), QString::fromLatin1(tag));
    return *mDoc;
}

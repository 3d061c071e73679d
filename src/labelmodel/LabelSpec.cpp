// The label object: binding to a document, Refresh and the copies it takes.

#include "labelmodel/LabelSpec.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"

LabelSpec::LabelSpec(QObject* parent) : QObject(parent) {}

LabelSpec::~LabelSpec()
{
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
    CloseLabelProperties();
    mDoc = doc;
    Refresh();
}

void LabelSpec::Refresh()
{
    DebugMod::Proc trace(22110002);
    if (!mDoc) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("do mdoc is nothing things...."), QString(), QString());
        return;
    }
    std::shared_ptr<MyRecordset> opened = OpenLabelProperties();
    CloseLabelProperties();
    mSettings = std::move(opened);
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

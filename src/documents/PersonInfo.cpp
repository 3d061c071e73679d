#include "documents/PersonInfo.h"

#include "controls/DBCC.h"

namespace {

QString BoxText(float value)
{
    return value == -1.0f ? QString() : QString::number(static_cast<double>(value));
}

}  // namespace

PersonInfo::PersonInfo(QWidget* parent)
    : CaptionPane(QStringLiteral("PersonInfo"), QStringLiteral("Person details"), parent)
{
}

void PersonInfo::SetDB(DBCC* dbcc)
{
    mDBCC = dbcc;
    update();
}

DBCC* PersonInfo::DatabaseControl() const { return mDBCC.data(); }

void PersonInfo::SetAgeWeightSex(float age, float weight, float height, const QString& gender)
{
    mAge = BoxText(age);
    mWeight = BoxText(weight);
    mHeight = BoxText(height);
    mSexIndex = gender.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ? 0 : 1;
}

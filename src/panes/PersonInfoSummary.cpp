// The person details pane's one-line summary of its person, as reports and
// published documents show it.

#include "panes/PersonInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

QString PersonInfo::PersonDetails() { return Summary(); }

QString PersonInfo::PersonDetails2() { return Summary(); }

QString PersonInfo::Summary()
{
    QString line = mUi.Sex->currentText().trimmed();
    auto add = [&line](const QString& part) {
        if (!line.isEmpty())
            line += QStringLiteral(", ");
        line += part;
    };
    const QString age = mUi.Age->text().trimmed();
    if (age != mUi.Age->text())
        mUi.Age->setText(age);
    if (!age.isEmpty())
        add(age + QStringLiteral("years"));
    if (!mUi.Weight->text().isEmpty())
        add(mUi.Weight->text().trimmed() + QStringLiteral("kg"));
    if (!mUi.PHeight->text().isEmpty())
        add(mUi.PHeight->text().trimmed() + QStringLiteral("cm"));
    const QString pregnancy = mUi.Pregnancy->currentText();
    if (!pregnancy.isEmpty() && pregnancy.compare(QLatin1String("Not Pregnant"), Qt::CaseInsensitive) != 0)
        add(pregnancy.trimmed());
    if (mUi.IsLactating->checkState() != Qt::Unchecked)
        add(QStringLiteral("Lactating"));
    if (!mUi.EENAme->currentText().isEmpty())
        add(mUi.EENAme->currentText() + QStringLiteral(" Activity"));
    if (IsMeasuredRMRMethod())
        add(QStringLiteral(" measured RMR is ") + mUi.RMRBox->currentText() + QStringLiteral(" kJ"));
    return line;
}

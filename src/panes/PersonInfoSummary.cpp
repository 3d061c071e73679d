// The person details pane's one-line summary of its person, as reports and
// published documents show it.

#include "panes/PersonInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// Both names return the same text as Summary, so a change there reaches every caller of either.
QString PersonInfo::PersonDetails() { return Summary(); }

QString PersonInfo::PersonDetails2() { return Summary(); }

// Builds the line in a fixed order and leaves out each empty entry: a sex of Female, an age of 42
// and a weight of 60 with nothing else give "Female, 42years, 60kg".
QString PersonInfo::Summary()
{
    QString line = mUi.Sex->currentText().trimmed();
    // The separator goes in only once the line holds something, so a blank sex leaves no leading
    // comma.
    auto add = [&line](const QString& part) {
        if (!line.isEmpty())
            line += QStringLiteral(", ");
        line += part;
    };
    const QString age = EntryText(mUi.Age).trimmed();
    // The box gets the trimmed age back only when EntryText returned its text unchanged, so asking
    // for the summary can alter the pane.
    if (age != mUi.Age->text() && EntryText(mUi.Age) == mUi.Age->text())
        mUi.Age->setText(age);
    if (!age.isEmpty())
        add(age + QStringLiteral("years"));
    const QString weight = EntryText(mUi.Weight).trimmed();
    if (!weight.isEmpty())
        add(weight + QStringLiteral("kg"));
    const QString height = EntryText(mUi.PHeight).trimmed();
    if (!height.isEmpty())
        add(height + QStringLiteral("cm"));
    const QString pregnancy = mUi.Pregnancy->currentText();
    if (!pregnancy.isEmpty() && pregnancy.compare(QLatin1String("Not Pregnant"), Qt::CaseInsensitive) != 0)
        add(pregnancy.trimmed());
    // A partially checked box counts as lactating too.
    if (mUi.IsLactating->checkState() != Qt::Unchecked)
        add(QStringLiteral("Lactating"));
    if (!mUi.EENAme->currentText().isEmpty())
        add(mUi.EENAme->currentText() + QStringLiteral(" Activity"));
    if (IsMeasuredRMRMethod())
        add(QStringLiteral(" measured RMR is ") + EntryText(mUi.RMRBox) + QStringLiteral(" kJ"));
    return line;
}

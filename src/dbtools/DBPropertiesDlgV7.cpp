#include "dbtools/DBPropertiesDlgV7.h"

#include "core/Switches.h"
#include "data/kvsdrv.h"
#include "db/AccessFormat.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>

DBPropertiesDlgV7::DBPropertiesDlgV7(QWidget* parent)
    : DBPropertiesDlg(parent)
{
    setObjectName(QStringLiteral("DBPropertiesDlgV7"));
    // Binding replaces the caption with the database's name.
    setWindowTitle(QStringLiteral("Form1"));
    CopyFromCmd()->setText(QStringLiteral("Reset..."));
    if (auto* label = findChild<QLabel*>(QStringLiteral("Label22")))
        label->setText(QStringLiteral("Allow food and ingredient selections from the following data sources:"));
}

void DBPropertiesDlgV7::FillShowAvailableNutrients()
{
    QComboBox* list = ShowAvailableNutrients();
    list->clear();
    list->addItem(QStringLiteral("commonly used for labelling"), kShowLabelling);
    list->addItem(QStringLiteral("that are currently selected"), kShowSelected);
    list->addItem(QStringLiteral("all nutrients available in Kalorvane"), kShowAll);
    list->addItem(QStringLiteral("where no foods in the selected datasources have missing values"),
                  kShowNoMissingValues);
    if (IDESwitch()) {
        list->addItem(QStringLiteral("where less than 5% of foods in the selected datasources have missing values"),
                      kShowFewMissingValues);
        list->addItem(QStringLiteral("used in any datasource"), kShowAll);
    }
    list->setCurrentIndex(list->findData(kShowAll));
}

std::pair<QString, QString> DBPropertiesDlgV7::CopyFromPicker() const
{
    return {QStringLiteral("Database Configuration"),
            QStringLiteral("Select the type of database on which to base this database:")};
}

QString DBPropertiesDlgV7::InfoText(kvsdrv& ds) const
{
    QStringList lines{ds.name(), QStringLiteral("ID: ") + QString::number(ds.ID()) + QStringLiteral("  Rev: ") +
                                     QString::number(ds.Revision())};
    const QDateTime released = ds.ReleaseDate();
    if (released.isValid() && released.date() > QDate(1990, 1, 1))
        lines << QStringLiteral("Last published: ") + AccessFormat::Format(released, QStringLiteral("Long Date"));
    lines << QStringLiteral("File: ") + ds.path();
    if (!ds.Description().isEmpty())
        lines << QString() << ds.Description();
    return lines.join(QStringLiteral("\r\n"));
}

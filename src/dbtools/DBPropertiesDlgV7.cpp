#include "dbtools/DBPropertiesDlgV7.h"

#include "core/Switches.h"

#include <QComboBox>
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

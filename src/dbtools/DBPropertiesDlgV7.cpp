/*
 * Reshapes the base dialog after its constructor has run: captions are replaced and a second list
 * widget takes the place of the data-source list. The base class goes on working through its
 * virtual accessors, which are overridden here to read and tick the new list. Ticks and clicks are
 * sent to the base class's own handlers, so change marking and the delayed information text work
 * as before. The entries added to the nutrient choice carry percentages that the base class
 * evaluates.
 */
#include "dbtools/DBPropertiesDlgV7.h"

#include "controls/CountriesDropDownList.h"
#include "controls/DatasourceSelListBox2.h"
#include "controls/KVListModule.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/DebugMod.h"
#include "core/Switches.h"
#include "data/kvsdrv.h"
#include "db/AccessFormat.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

DBPropertiesDlgV7::DBPropertiesDlgV7(QWidget* parent)
    : DBPropertiesDlg(parent)
{
    setObjectName(QStringLiteral("DBPropertiesDlgV7"));
    // Binding replaces the caption with the database's name.
    setWindowTitle(QStringLiteral("Database Properties"));
    CopyFromCmd()->setText(QStringLiteral("Reset..."));
    if (auto* label = findChild<QLabel*>(QStringLiteral("Label22")))
        label->setText(QStringLiteral("Allow food and ingredient selections from the following data sources:"));

    // The installed data sources, each known by its id as text, take the
    // first layout's list's place; that list stays hidden and unbound.
    DatasourceSelListBox2* firstList = DBPropertiesDlg::Profiles();
    // Created under the first list's parent, so that parent's layout can swap the two and Qt
    // deletes the new list along with the parent.
    m_sources = new kvObjectsSelListBox(firstList->parentWidget());
    m_sources->SetObjectType(KVListModule::kDataSources);
    firstList->parentWidget()->layout()->replaceWidget(firstList, m_sources);
    // replaceWidget takes the old list out of the layout but leaves it a child of the same parent,
    // so it would stay visible if it were not hidden.
    firstList->hide();
    // The name is taken from the old list before the new one gets it, so a lookup by "Profiles"
    // cannot find the hidden widget.
    firstList->setObjectName(QString());
    m_sources->setObjectName(QStringLiteral("Profiles"));
    connect(m_sources, &kvObjectsSelListBox::ItemCheck, this,
            [this] { Handle("Profiles_Change", [this] { ProfilesChanged(); }); });
    connect(m_sources, &kvObjectsSelListBox::Click, this,
            [this] { Handle("Profiles_Click", [this] { Profiles_Click(); }); });
}

void DBPropertiesDlgV7::BindProfiles()
{
    m_sources->SetDB(DatabaseControl());
    m_sources->SetCountry(Country()->Country());
}

void DBPropertiesDlgV7::SetProfilesCountry(int32_t country) { m_sources->SetCountry(country); }

int32_t DBPropertiesDlgV7::ProfileCount() const { return m_sources->ListCount(); }

int32_t DBPropertiesDlgV7::ProfileId(int32_t index) const
{
    // Ids are held as text here, so "1001" becomes 1001. The cast is there because this list is
    // indexed with 16-bit numbers, while the accessors use 32-bit ones.
    return m_sources->ItemData(static_cast<int16_t>(index)).toInt();
}

bool DBPropertiesDlgV7::IsProfileSelected(int32_t index) const
{
    return m_sources->Selected(static_cast<int16_t>(index));
}

void DBPropertiesDlgV7::SetProfileSelected(int32_t index, bool selected)
{
    m_sources->SetSelected(static_cast<int16_t>(index), selected);
}

int32_t DBPropertiesDlgV7::CurrentProfile() const { return m_sources->ListIndex(); }

void DBPropertiesDlgV7::CancelCmd_Click()
{
    DBPropertiesDlg::CancelCmd_Click();
    DebugMod::SafeDoEvents();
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
    // The value 95 is the share of foods that must have a value, which is the "less than 5%
    // missing" of the label seen from the other side; the entry above demands 100.
    if (IDESwitch()) {
        list->addItem(QStringLiteral("where less than 5% of foods in the selected datasources have missing values"),
                      kShowFewMissingValues);
        list->addItem(QStringLiteral("used in any datasource"), kShowAll);
    }
    // findData returns the first match, so the third entry is selected even when a later one
    // carries the same data.
    list->setCurrentIndex(list->findData(kShowAll));
}

std::pair<QString, QString> DBPropertiesDlgV7::CopyFromPicker() const
{
    return {QStringLiteral("Database Configuration"),
            QStringLiteral("Select the type of database on which to base this database:")};
}

// Unlike the base text, this one dates a source whatever its ID, and puts the description last,
// after a blank line, only if there is one. A source with neither date nor description gives three
// lines, one with both gives six.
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

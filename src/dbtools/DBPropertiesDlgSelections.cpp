// The change marker, the commands of the "Food Selections" page, the nutrient
// choice of the nutrients page, the data-source information and the
// stress-test step of the database properties dialog.

#include "dbtools/DBPropertiesDlg.h"

#include "controls/CountriesDropDownList.h"
#include "controls/DBCC.h"
#include "controls/DatasourceSelListBox2.h"
#include "controls/KVListModule.h"
#include "controls/kvObjectsComboBox.h"
#include "controls/kvObjectsComboDropDownListBox.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/AccessFormat.h"
#include "dbtools/DBSelectTemplatesDlg.h"
#include "nutrition/NutList.h"
#include "nutrition/NutListCtl.h"
#include "nutrition/Nutrients.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString kInfoLineEnd = QStringLiteral("\r\n");
// Data sources published after this date name their release.
const QDate kFirstPublishedDate(1990, 1, 1);
// Ids up to this one are the program's own data sources.
constexpr int32_t kLastReservedSourceId = 1000;

}  // namespace

// The single place that decides which buttons are live. OK and Apply need both a pending change
// and a writable database, so a call with true on a read-only one still leaves them disabled.
void DBPropertiesDlg::SetChanged(bool changed)
{
    DebugMod::Proc trace(36107001);
    const bool writable = !IsReadOnly();
    m_apply->setEnabled(changed && writable);
    m_ok->setEnabled(changed && writable);
    // The command writes to the database, so a read-only one offers it not.
    const bool canCopy =
        !m_localDocFolder->Text().isEmpty() && m_localDocTemplate->ID() != -1 && writable;
    // The copy command and its check box ignore the change flag: they need a folder, a template
    // whose ID is not -1, and a writable database. They are worked out again on each call, so a
    // handler that edits the folder or the template has to end in SetChanged to keep them right.
    m_createLocalDocsCmd->setEnabled(canCopy);
    m_createLocalDocsCB->setEnabled(canCopy);
}

void DBPropertiesDlg::MarkChanged() { SetChanged(true); }

void DBPropertiesDlg::IncludeDB_Click() { SetChanged(true); }

// Joins the names in list order, whatever order they were ticked in: ticks on the first and third
// of A, B, C give "A, C", and no ticks give an empty string.
QString DBPropertiesDlg::TickedTemplateNames(const kvObjectsSelListBox& list) const
{
    QStringList names;
    for (int16_t i = 0; i < list.ListCount(); ++i) {
        if (list.Selected(i))
            names.append(list.List(i));
    }
    return names.join(QStringLiteral(", "));
}

void DBPropertiesDlg::AdvancedFoodSelectionsCmd_Click()
{
    DebugMod::Proc trace(36107002);
    DBSelectTemplatesDlg dialog(this);
    kvObjectsSelListBox& chooser = *dialog.TemplatesLB();
    // The chooser gets its type and database before the ticks are copied, because the loop below
    // runs over the entries it holds by then.
    chooser.SetObjectType(KVListModule::kDocumentTemplates);
    chooser.SetDB(m_dbcc);
    // Ticks are carried over by position, not by name, so both lists must show the same templates
    // in the same order. The shorter list bounds the loop.
    for (int16_t i = 0; i < chooser.ListCount() && i < m_templatesLB->ListCount(); ++i)
        chooser.SetSelected(i, m_templatesLB->Selected(i));
    dialog.exec();
    if (dialog.IsCancelled())
        return;
    // Reached only after OK, so a cancelled dialog leaves the page's own ticks and text as they
    // were.
    for (int16_t i = 0; i < chooser.ListCount() && i < m_templatesLB->ListCount(); ++i)
        m_templatesLB->SetSelected(i, chooser.Selected(i));
    m_templatesBox->setText(TickedTemplateNames(chooser));
    SetChanged(true);
}

void DBPropertiesDlg::ShowAvailableNutrients_Click()
{
    DebugMod::Proc trace(36107003);
    if (CurrentTab() != NutrientsPage)
        return;
    // The list held was built for the previous choice, so it is dropped before the page is shown
    // again.
    m_availableNutrients.reset();
    RefreshNutrientsPage();
}

int32_t DBPropertiesDlg::ShowNutrientsChoice() const
{
    // With no current entry, currentData() is an invalid variant that converts to 0, and 0 is
    // itself a meaningful choice in BuildAvailableNutrients. The assertion catches that case
    // before it can pass for one.
    WER::Assert(m_showAvailableNutrients->currentIndex() >= 0, QStringLiteral("DBP7823782"));
    return m_showAvailableNutrients->currentData().toInt();
}

// Turns the choice into m_availableNutrients. A null pointer stands for "show everything" and is
// also what remains after ProfilesChanged, while an empty list means that no nutrient qualifies.
void DBPropertiesDlg::BuildAvailableNutrients()
{
    DebugMod::Proc trace(36107004);
    const int32_t choice = ShowNutrientsChoice();
    if (choice == kShowAll) {
        m_availableNutrients.reset();
        return;
    }
    if (choice == kShowLabelling) {
        auto labelling = std::make_shared<::NutList>();
        labelling->ORMerge(m_dbcc->Nutrients()->RecommendedForLabelling());
        m_availableNutrients = labelling;
        return;
    }
    // With the two named choices dealt with, what is left is used as a percentage and may not be
    // negative.
    WER::Assert(choice >= 0, QStringLiteral("DBP348938"));
    GlobalX::SetHourglass(this, true, false);
    // The share of its foods that must have a value, as a percentage: 0 unites
    // the sources' offers, anything else keeps what every source offers.
    DataSources& sources = Server::Instance().DataSources();
    std::shared_ptr<::NutList> working;
    for (int32_t i = 0; i < ProfileCount(); ++i) {
        if (!IsProfileSelected(i))
            continue;
        const std::shared_ptr<kvsdrv> source = sources.Item(ProfileId(i));
        const ::NutList offered =
            source->AvailableNutrients(*m_dbcc->Nutrients(), &sources, static_cast<int16_t>(choice));
        // The first ticked source seeds the result, since intersecting with an empty list would
        // stay empty. If one source offers {1, 2} and the next {2, 3}, choice 0 ends with {1, 2,
        // 3} and choice 100 with {2}.
        if (!working)
            working = std::make_shared<::NutList>(offered);
        else if (choice != 0)
            working->ANDMerge(offered);
        else
            working->ORMerge(offered);
    }
    // With no source ticked the result is an empty list, not null, because null would show all
    // nutrients.
    if (!working)
        working = std::make_shared<::NutList>();
    GlobalX::SetHourglass(this, false, false);
    m_availableNutrients = working;
}

QString DBPropertiesDlg::DataSourceInfoText(kvsdrv& ds)
{
    DebugMod::Proc trace(36107005);
    const QString description = ds.Description();
    QString text = ds.name() + kInfoLineEnd + kInfoLineEnd +
                   (description.isEmpty() ? QStringLiteral("No additional information is available.") : description) +
                   kInfoLineEnd + kInfoLineEnd;
    text += GlobalX::FormatAt(QStringLiteral("ID: @ Rev: @ Loc: @ Count: @"), ds.ID(), ds.Revision(), ds.PathType(),
                              ds.Count()) +
            kInfoLineEnd;
    const QDateTime released = ds.ReleaseDate();
    // All three tests must hold, and both limits are exclusive: a source with ID 1000 gets no
    // publishing line whatever its date, and neither does source 1001 when dated exactly 1 January
    // 1990.
    if (released.isValid() && released.date() > kFirstPublishedDate && ds.ID() > kLastReservedSourceId)
        text += QStringLiteral("Last published: ") + AccessFormat::Format(released, QStringLiteral("Long Date")) +
                kInfoLineEnd;
    text += QStringLiteral("File: ") + ds.path() + kInfoLineEnd;
    return text;
}

void DBPropertiesDlg::InfoTimer_Timer()
{
    DebugMod::Proc trace(36107006);
    // Stopped first, so each start of the timer gives one update.
    m_infoTimer->stop();
    const int32_t current = CurrentProfile();
    if (current == -1)
        return;
    const int32_t id = ProfileId(current);
    DataSources& sources = Server::Instance().DataSources();
    // A source that is listed but no longer exists clears the text, whereas having no current row,
    // above, leaves the old text standing.
    m_dsDescription->setPlainText(sources.Exists(id) ? InfoText(*sources.Item(id)) : QString());
}

void DBPropertiesDlg::TestTimer_Timer()
{
    DebugMod::Proc trace(36107007);
    m_testTimer->stop();
    m_description->setFocus();
    m_description->clear();
    Publics::Sendkeys2(GlobalX::RandomString(500), m_description);
    Publics::Pause(0);
    m_ok->setFocus();
    OKCmd_Click();
    // The timer is started again only if OK left the dialog open, so the cycle ends once the
    // window has closed.
    if (isVisible())
        m_testTimer->start();
}

void DBPropertiesDlg::Profiles_ItemCheck()
{
    ProfilesChanged();
    Profiles_Click();
}

// The nutrients on offer depend on which sources are ticked, so a changed tick also discards the
// list built from the earlier ones.
void DBPropertiesDlg::ProfilesChanged()
{
    SetChanged(true);
    m_availableNutrients.reset();
}

void DBPropertiesDlg::Profiles_Click()
{
    // Starting a running QTimer begins its interval again, so moving quickly through the list
    // fetches information once, for the row where the user stops. Nothing is started while the
    // dialog is loading.
    if (!m_loading)
        m_infoTimer->start();
}

// ---- The data-source list -----------------------------------------------------------
void DBPropertiesDlg::BindProfiles()
{
    m_profiles->SetShowAllDataSources(true);
    m_profiles->SetDB(m_dbcc->DBClass());
    m_profiles->SetCountry(m_country->Country());
}

void DBPropertiesDlg::SetProfilesCountry(int32_t country) { m_profiles->SetCountry(country); }

// BuildAvailableNutrients and InfoTimer_Timer reach the list only through these small accessors,
// which lets a derived dialog put another kind of list in its place by overriding them.
int32_t DBPropertiesDlg::ProfileCount() const { return m_profiles->ListCount(); }

int32_t DBPropertiesDlg::ProfileId(int32_t index) const { return m_profiles->ItemData(index); }

bool DBPropertiesDlg::IsProfileSelected(int32_t index) const { return m_profiles->Selected(index); }

void DBPropertiesDlg::SetProfileSelected(int32_t index, bool selected) { m_profiles->SetSelected(index, selected); }

int32_t DBPropertiesDlg::CurrentProfile() const { return m_profiles->ListIndex(); }

// ---- The country filter -------------------------------------------------------------
int32_t DBPropertiesDlg::ChosenCountry() const { return m_country->Country(); }

void DBPropertiesDlg::ChooseCountry(int32_t code) { m_country->SetCountry(code); }

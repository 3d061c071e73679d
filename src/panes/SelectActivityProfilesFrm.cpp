/*
 * Lets the user pick an activity level from a list while a grid beside it shows an example day for
 * the highlighted level. ShowFrm stores the database and gender, fills the list and runs the
 * window modally. Each change of row leads through List_Click to ShowProfile, which rebuilds the
 * grid from the reference source. The buttons only set mCancelled and hide the window; ShowFrm
 * then reads that flag and the current row to set the caller's level.
 */
#include "panes/SelectActivityProfilesFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "nutrition/ReferenceSource.h"
#include "platform/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

const QString SelectActivityProfilesFrm::kModule = QStringLiteral("ActivityProfilesFrm");

namespace {

const QString kNoActivitiesMessage =
    QStringLiteral("No activities are available: Kalorvane may not be configured properly.");
// %1 is the activity level and %2 the gender, filled in by ShowProfile.
const QString kProfileHeading = QStringLiteral("Example activity profile for %1 (%2)");

// Columns of the example day, and the rows of the activities' own table.
enum Column { ActivityColumn, DurationColumn, DescriptionColumn, ColumnCount };
constexpr double kActivityColumnTwips = 1200.0;
// Room for the example day beside the list.
constexpr int kGridWidthChars = 70;
constexpr int kGridHeightLines = 16;

}  // namespace

SelectActivityProfilesFrm::SelectActivityProfilesFrm(QWidget* parent)
    : QDialog(parent),
      m_label(new QLabel(QStringLiteral("Activity Level"), this)),
      m_list(new QListWidget(this)),
      m_profileLabel(new QLabel(QStringLiteral("..."), this)),
      m_grid(new QTableWidget(0, ColumnCount, this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(19117001);
    setObjectName(QStringLiteral("SelectActivityProfilesFrm"));
    setWindowTitle(QStringLiteral("Select Activity Level"));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_list->setObjectName(QStringLiteral("List"));
    m_profileLabel->setObjectName(QStringLiteral("ProfileLabel"));
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    m_label->setBuddy(m_list);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ok->setDefault(true);
    // With auto-default on, Cancel would take over Enter whenever it had the focus.
    m_cancel->setAutoDefault(false);

    // The example day is read only; its first row carries the headings.
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setWordWrap(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    const QFontMetrics metrics(m_grid->font());
    // The minimum size follows the grid's font: an x 7 pixels wide gives 70 * 7 = 490 pixels.
    m_grid->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('x')) * kGridWidthChars,
                           metrics.lineSpacing() * kGridHeightLines);

    auto* levels = new QVBoxLayout;
    levels->addWidget(m_label);
    levels->addWidget(m_list, 1);
    auto* profile = new QVBoxLayout;
    profile->addWidget(m_profileLabel);
    profile->addWidget(m_grid, 1);
    auto* panes = new QHBoxLayout;
    panes->addLayout(levels);
    panes->addLayout(profile, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    // This signal fires for mouse, keyboard and setCurrentRow alike, so the selection ShowFrm
    // makes also fills the grid.
    connect(m_list, &QListWidget::currentRowChanged, this, &SelectActivityProfilesFrm::List_Click);
    connect(m_ok, &QPushButton::clicked, this, &SelectActivityProfilesFrm::OKCmd_Click);
    connect(m_cancel, &QPushButton::clicked, this, &SelectActivityProfilesFrm::CancelCmd_Click);

    // A failure in styling is reported and the window is still built.
    try {
        GlobalX::ApplyFormStyle(this);
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("Form_Load"));
    }
}

SelectActivityProfilesFrm::~SelectActivityProfilesFrm() = default;

// level works both ways: its incoming text selects the matching row, and on return it holds the
// chosen level, or is empty if the user cancelled or no activities exist. db must not be null.
void SelectActivityProfilesFrm::ShowFrm(const std::shared_ptr<DBClass>& db, const QString& gender, QString& level,
                                        QWidget* owner)
{
    DebugMod::Proc trace(19117002);
    // Stored before the list is filled, because selecting a row there runs ShowProfile, which
    // reads both.
    mDBClass = db;
    mGender = gender;
    WER::Assert(db != nullptr, QStringLiteral("AP983498"));
    const std::shared_ptr<ReferenceSource> source = db->ReferenceSource();
    QStringList names;
    if (source)
        source->EEFactorsList(names);
    // Element 0 of the names is not offered, so a list of one entry has nothing to choose from.
    if (names.size() <= 1) {
        GlobalX::ShowErrorWithDetail(kNoActivitiesMessage, QString(), QString());
        level.clear();
        return;
    }
    m_grid->setRowCount(0);
    m_list->clear();
    // Starting at 1 puts each name one row above its element number: with four names, elements 1
    // to 3 become rows 0 to 2.
    for (qsizetype element = 1; element < names.size(); ++element) {
        m_list->addItem(names[element]);
        if (names[element].compare(level, Qt::CaseInsensitive) == 0)
            m_list->setCurrentRow(static_cast<int>(element - 1));
    }
    // Without a match for the incoming level the first row is selected, so OK has a level to
    // return and the grid has a day to show.
    if (m_list->currentRow() < 0)
        m_list->setCurrentRow(0);
    // Assumed cancelled until OKCmd_Click says otherwise, so any other way of closing yields an
    // empty level.
    mCancelled = true;
    // The form of setParent without flags would clear the window flags and embed the dialog in its
    // owner; these keep it a window of its own.
    if (owner)
        setParent(owner, windowFlags() | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    exec();
    const QListWidgetItem* chosen = m_list->currentItem();
    // The flag decides, not the result of exec, since the buttons hide the window without calling
    // accept or reject.
    level = mCancelled || !chosen ? QString() : chosen->text();
}

// Rebuilds the example day for the current row. The grid is emptied first, so an early return
// leaves no rows from another level.
void SelectActivityProfilesFrm::ShowProfile()
{
    DebugMod::Proc trace(19117003);
    m_grid->setRowCount(0);
    const QListWidgetItem* level = m_list->currentItem();
    const std::shared_ptr<ReferenceSource> source = mDBClass ? mDBClass->ReferenceSource() : nullptr;
    if (!level || !source)
        return;
    const auto activities = source->ActivitiesFor(level->text(), mGender);
    // The data comes by column, one list each for names, durations and descriptions. With fewer
    // than three lists the indexing below would run past the end.
    if (!activities || activities->size() < ColumnCount)
        return;
    const QVariantList& names = (*activities)[ActivityColumn];
    const QVariantList& times = (*activities)[DurationColumn];
    const QVariantList& descriptions = (*activities)[DescriptionColumn];
    // Appends one row at the bottom, so the order of the calls is the order on screen.
    const auto addRow = [this](const QString& activity, const QString& duration, const QString& description) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        for (const auto& [column, text] : {std::pair{ActivityColumn, activity}, std::pair{DurationColumn, duration},
                                           std::pair{DescriptionColumn, description}}) {
            auto* cell = new QTableWidgetItem(text);
            cell->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            cell->setFont(m_grid->font());
            m_grid->setItem(row, column, cell);
        }
    };
    // The heading row must come first: the bold loop below relies on row 0 having an item in each
    // column.
    addRow(QStringLiteral("Activity"), QStringLiteral("Duration"), QStringLiteral("Description"));
    // The names set the number of rows. value() gives an invalid variant where another list is
    // shorter, instead of reading past its end. A duration of 1.5 reads "1.5 hours", and the line
    // break with a space adds an empty line under the description.
    for (qsizetype row = 0; row < names.size(); ++row)
        addRow(GlobalX::NullToEmpty(names.value(row)), GlobalX::NullToEmpty(times.value(row)) + QStringLiteral(" hours"),
               GlobalX::NullToEmpty(descriptions.value(row)) + QStringLiteral("\r\n "));
    // Made bold before FitGrid measures, so the columns are sized for the wider headings.
    for (int column = 0; column < ColumnCount; ++column) {
        QFont bold = m_grid->item(0, column)->font();
        bold.setBold(true);
        m_grid->item(0, column)->setFont(bold);
    }
    FitGrid();
    m_profileLabel->setText(kProfileHeading.arg(level->text(), mGender));
}

void SelectActivityProfilesFrm::FitGrid()
{
    // The names and durations take the room they need, the activity column
    // never less than its usual width; the description wraps in what is left.
    m_grid->resizeColumnToContents(ActivityColumn);
    // The larger width wins: long names widen the column, short ones leave it at the usual width.
    m_grid->setColumnWidth(ActivityColumn, std::max(m_grid->columnWidth(ActivityColumn),
                                                    Twips::SizeToPixels(kActivityColumnTwips)));
    m_grid->resizeColumnToContents(DurationColumn);
    // Row heights come last because the description wraps to the width the other two columns leave
    // it.
    m_grid->resizeRowsToContents();
}

// Each control is disabled in its own right, nested ones included, so enabling the window again
// would not bring them back.
void SelectActivityProfilesFrm::DisableUI()
{
    DebugMod::Proc trace(19117004);
    setEnabled(false);
    for (QWidget* control : findChildren<QWidget*>())
        control->setEnabled(false);
}

void SelectActivityProfilesFrm::List_Click()
{
    // While the program is terminating, this handler and the two button handlers do nothing.
    if (WER::Terminating())
        return;
    // Exceptions are caught here because Qt does not support letting them escape from a slot into
    // its event loop.
    try {
        ShowProfile();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("List_Click"));
    }
}

void SelectActivityProfilesFrm::OKCmd_Click()
{
    if (WER::Terminating())
        return;
    try {
        // The only place that clears the flag. Hiding the dialog ends exec, and ShowFrm goes on
        // from there.
        mCancelled = false;
        hide();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("OKCmd_Click"));
    }
}

void SelectActivityProfilesFrm::CancelCmd_Click()
{
    if (WER::Terminating())
        return;
    try {
        mCancelled = true;
        hide();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("CancelCmd_Click"));
    }
}

// Escape and the title bar's close button arrive here instead of at CancelCmd_Click, and must
// count as cancelling too.
void SelectActivityProfilesFrm::reject()
{
    mCancelled = true;
    QDialog::reject();
}

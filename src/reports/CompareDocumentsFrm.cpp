/*
 * Runs a dialog in which ticking documents in a list drives a side-by-side table of their
 * nutrients. A change of tick reaches ItemChanged, which keeps mTicked in ticking order and calls
 * Recalculate; that refills or empties mComparison, and ShowTable redraws the window from it.
 * Printing and PDF output lay out the same mComparison, so they need no calculation of their own.
 * mFilling keeps ItemChanged quiet while FillList makes the items.
 */
#include "reports/CompareDocumentsFrm.h"

#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "platform/ReportCanvas.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

const QString CompareDocumentsFrm::kNotEnough = QStringLiteral("Tick two or more documents to compare them.");

namespace {

// Where a list item keeps its document's id. The item's text cannot identify the document, since
// it may carry the folder after the name.
constexpr int kIdRole = Qt::UserRole + 1;

}  // namespace

CompareDocumentsFrm::CompareDocumentsFrm(std::shared_ptr<DBClass> db, int32_t openDocument, QWidget* owner)
    : QDialog(owner), mDB(std::move(db))
{
    setWindowTitle(CompareDocuments::kCaption);
    setObjectName(QStringLiteral("CompareDocumentsFrm"));
    // The window deletes itself when closed, so it must be made with new, and no pointer to it may
    // be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* pick = new QLabel(QStringLiteral("&Documents to compare:"), left);
    mFind = new QLineEdit(left);
    mFind->setObjectName(QStringLiteral("Find"));
    mFind->setPlaceholderText(QStringLiteral("Find by name"));
    mFind->setClearButtonEnabled(true);
    mList = new QListWidget(left);
    mList->setObjectName(QStringLiteral("Documents"));
    pick->setBuddy(mList);
    leftLayout->addWidget(pick);
    leftLayout->addWidget(mFind);
    leftLayout->addWidget(mList, 1);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    mServes = new QLabel(right);
    mServes->setObjectName(QStringLiteral("Serves"));
    mTable = new QTableWidget(right);
    mTable->setObjectName(QStringLiteral("Comparison"));
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->verticalHeader()->hide();
    mTable->verticalHeader()->setDefaultSectionSize(mTable->fontMetrics().height() + 8);
    mTable->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    rightLayout->addWidget(mServes);
    rightLayout->addWidget(mTable, 1);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 3);

    auto* buttons = new QDialogButtonBox(this);
    mPrint = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    mSavePdf = buttons->addButton(QStringLiteral("Save as P&DF..."), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    // Push buttons in a dialog are auto-default, so without these calls Enter in the find box
    // could press one of them.
    close->setAutoDefault(false);
    mPrint->setAutoDefault(false);
    mSavePdf->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    connect(mFind, &QLineEdit::textChanged, this, &CompareDocumentsFrm::Filter);
    connect(mList, &QListWidget::itemChanged, this, &CompareDocumentsFrm::ItemChanged);
    connect(mPrint, &QPushButton::clicked, this, &CompareDocumentsFrm::PrintClicked);
    connect(mSavePdf, &QPushButton::clicked, this, &CompareDocumentsFrm::SavePdfClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    resize(1000, 640);
    FillList();
    // This has to follow the connections above: SetTicked only changes the check box, and the id
    // enters mTicked through itemChanged and ItemChanged.
    if (openDocument > 0)
        SetTicked(openDocument, true);
    // Needed even when nothing was ticked, as it puts up kNotEnough and disables the two output
    // buttons.
    Recalculate();
}

CompareDocumentsFrm::~CompareDocumentsFrm() = default;

void CompareDocumentsFrm::FillList()
{
    DebugMod::Proc trace(20511001);
    // Each setData and setCheckState below emits itemChanged, which must not be taken for a tick
    // by the user.
    mFilling = true;
    mList->clear();
    if (mDB) {
        Err::Trap([this] {
            for (const CompareDocuments::Candidate& c : CompareDocuments::Candidates(*mDB)) {
                auto* item = new QListWidgetItem(
                    c.folder.isEmpty() ? c.name : c.name + QStringLiteral("  (") + c.folder + QLatin1Char(')'), mList);
                item->setData(kIdRole, c.id);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                // A list item shows a check box only once it has a check state, so each one is
                // given the unticked state explicitly.
                item->setCheckState(Qt::Unchecked);
            }
        });
    }
    mFilling = false;
}

// Hides the items whose text lacks the wanted words, ignoring case. The text includes the folder,
// so a folder's name matches too. Ticked items stay in view, so whatever is being compared can
// still be unticked; one unticked during a search stays visible until the search text next
// changes. Blank text shows everything.
void CompareDocumentsFrm::Filter(const QString& text)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < mList->count(); ++i) {
        QListWidgetItem* item = mList->item(i);
        item->setHidden(!wanted.isEmpty() && !item->text().contains(wanted, Qt::CaseInsensitive) &&
                        item->checkState() != Qt::Checked);
    }
}

// Changes the check box alone and leaves the rest to ItemChanged, as a click would. An id that is
// not in the list does nothing.
void CompareDocumentsFrm::SetTicked(int32_t id, bool ticked)
{
    for (int i = 0; i < mList->count(); ++i) {
        QListWidgetItem* item = mList->item(i);
        if (item->data(kIdRole).toInt() == id)
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Brings mTicked into line with one item's check box. The signal also comes for changes other than
// ticks, so the table is recalculated only when the id really enters or leaves mTicked. A document
// unticked and ticked again moves to the end of the order.
void CompareDocumentsFrm::ItemChanged(QListWidgetItem* item)
{
    if (mFilling || !item)
        return;
    const int32_t id = item->data(kIdRole).toInt();
    const auto at = std::find(mTicked.begin(), mTicked.end(), id);
    if (item->checkState() == Qt::Checked && at == mTicked.end())
        mTicked.push_back(id);
    else if (item->checkState() != Qt::Checked && at != mTicked.end())
        mTicked.erase(at);
    else
        return;
    Recalculate();
}

// Below two documents the comparison is replaced by an empty one, which ShowTable recognises by
// its lack of columns.
void CompareDocumentsFrm::Recalculate()
{
    DebugMod::Proc trace(20511002);
    if (mDB && mTicked.size() >= CompareDocuments::kLeastDocuments)
        mComparison.Calculate(*mDB, mTicked);
    else
        mComparison = CompareDocuments();
    ShowTable();
}

void CompareDocumentsFrm::ShowTable()
{
    const bool enough = !mComparison.Columns().empty();
    mPrint->setEnabled(enough);
    mSavePdf->setEnabled(enough);
    QStringList lines;
    for (const CompareDocuments::Column& c : mComparison.Columns())
        lines << mComparison.ServeLine(c);
    if (const QString reason = mComparison.EmptyTableReason(); !reason.isEmpty())
        lines << reason;
    mServes->setText(enough ? lines.join(QLatin1Char('\n')) : kNotEnough);

    // A document's name over its basis keeps its two columns narrow.
    QStringList headings{QStringLiteral("Nutrient"), QStringLiteral("Unit")};
    if (enough) {
        // Only the space before the last " per " becomes a line break, so "Soup per 100 g" turns
        // into "Soup" over "per 100 g". Searching from the end leaves a " per " within the
        // document's name alone.
        for (QString heading : mComparison.ValueHeadings())
            headings << heading.replace(heading.lastIndexOf(QStringLiteral(" per ")), 1, QLatin1Char('\n'));
    }
    // Clearing drops the old items and headings but keeps the table's size, so both counts are set
    // anew, and before the labels and items that depend on them.
    mTable->clear();
    mTable->setColumnCount(static_cast<int>(headings.size()));
    mTable->setHorizontalHeaderLabels(headings);
    const auto& rows = mComparison.Rows();
    mTable->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CompareDocuments::Row& row = rows[static_cast<size_t>(r)];
        mTable->setItem(r, 0, new QTableWidgetItem(row.name));
        mTable->setItem(r, 1, new QTableWidgetItem(row.units));
        for (int c = 0; c < row.cells.size(); ++c) {
            auto* cell = new QTableWidgetItem(row.cells.at(c));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Name and unit take columns 0 and 1. With two documents the four cells land in
            // columns 2 to 5. The table owns the items it is given.
            mTable->setItem(r, c + 2, cell);
        }
    }
    mTable->resizeColumnsToContents();
    mTable->horizontalHeader()->setStretchLastSection(false);
}

// The database's file name without its folder and last extension: "my.foods.db" gives "my.foods".
// Empty without a database.
QString CompareDocumentsFrm::DatabaseTitle() const
{
    return mDB ? QFileInfo(mDB->databasepath()).completeBaseName() : QString();
}

void CompareDocumentsFrm::PrintClicked()
{
    DebugMod::Proc trace(20511003);
    ReportCanvas canvas;
    mComparison.Report(canvas, DatabaseTitle());
    canvas.Print(this);
}

void CompareDocumentsFrm::SavePdfClicked()
{
    DebugMod::Proc trace(20511004);
    const QString path =
        FileDialogService::SaveFile(QStringLiteral("Save Comparison as PDF"), QStringLiteral("PDF Files (*.pdf)|*.pdf"),
                                    QString(), CompareDocuments::kCaption + QStringLiteral(".pdf"), QStringLiteral("pdf"));
    // An empty path ends the command with no file written and no message.
    if (!path.isEmpty())
        SavePdf(path);
}

// Lays out the comparison as it stands. On failure it shows the error itself, so a caller need not
// report it again.
bool CompareDocumentsFrm::SavePdf(const QString& path)
{
    ReportCanvas canvas;
    mComparison.Report(canvas, DatabaseTitle());
    QString error;
    if (canvas.Write(path, ReportCanvas::Format::Pdf, error))
        return true;
    GlobalX::ShowError(QStringLiteral("Unable to save the comparison as '") + QDir::toNativeSeparators(path) +
                       QStringLiteral("'.\n\n") + error);
    return false;
}

/*
 * Lets the user pick one entry from a list and keeps the answer in the list's selection.
 * SelectNutrient takes the catalogue, fills and sizes the list and then waits in exec. From there
 * OK and a double-click lead to AcceptChoice, while Cancel, Escape and the close box lead to
 * CancelChoice; both release the catalogue, set mCancelled and close the window. Since each list
 * entry carries its own id, nutid still answers once the catalogue is gone. Register puts the same
 * dialog behind NutrientChooserOpener by way of a small adapter.
 */
#include "grid/window/SelectNutrientDlg.h"

#include "controls/NutrientTabButton.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "nutrition/Nutrients.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

const QString SelectNutrientDlg::kModule = QStringLiteral("SelectNutrientDlg");
const QString SelectNutrientDlg::kSettingsSection = QStringLiteral("SelectNutrientDlg");

namespace {

const QString kNoCatalogueMessage = QStringLiteral("Error 9898");
// FillList stores each entry's id under this role and nutid reads it back; the two must agree.
constexpr int kIdRole = Qt::UserRole;

// Room for a screenful of entries; the width grows to the longest name
// listed, up to half the screen.
constexpr int kListWidthChars = 36;
constexpr int kListHeightLines = 16;

// The dialog as the nutrient tab's chooser, over the active window.
class SelectNutrientChooser : public NutrientChooser
{
public:
    void SelectNutrient(std::shared_ptr<::Nutrients> catalogue, bool flag) override
    {
        m_dialog.SelectNutrient(std::move(catalogue), flag);
    }
    bool Cancelled() const override { return m_dialog.Cancelled(); }
    int32_t nutid() const override { return m_dialog.nutid(); }

private:
    // Held as a member, so the list that nutid reads outlives the modal window and goes only with
    // the chooser.
    SelectNutrientDlg m_dialog{QApplication::activeWindow()};
};

}  // namespace

void SelectNutrientDlg::Register()
{
    // A function is registered, not a dialog: each call builds a new chooser, so the active window
    // is looked up when the dialog is made and no earlier choice is carried over.
    NutrientChooserOpener::Set([] { return std::make_unique<SelectNutrientChooser>(); });
}

SelectNutrientDlg::SelectNutrientDlg(QWidget* parent)
    : QDialog(parent),
      m_label(new QLabel(QStringLiteral("Select nutrient or component:"), this)),
      m_list(new QListWidget(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(19116001);
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Edit Nutrient Profile"));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_list->setObjectName(QStringLiteral("Nutrients"));
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_label->setBuddy(m_list);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Unsorted, so the entries stay in the order in which OfferedEntries gives them.
    m_list->setSortingEnabled(false);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &SelectNutrientDlg::Nutrients_Click);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &SelectNutrientDlg::Nutrients_DblClick);
    connect(m_ok, &QPushButton::clicked, this, &SelectNutrientDlg::OKCmd_Click);
    connect(m_cancel, &QPushButton::clicked, this, &SelectNutrientDlg::CancelButton_Click);

    try {
        GlobalX::ApplyFormStyle(this);
        mCancelled = true;
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("Form_Load"));
    }
    // Sized after the style has set the fonts.
    const QFontMetrics metrics(m_list->font());
    // Counted in characters and lines of the list's own font, so the room grows with the font.
    // FitListToNames may raise the width later but does not go below this one.
    m_list->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('x')) * kListWidthChars,
                           metrics.lineSpacing() * kListHeightLines);
}

SelectNutrientDlg::~SelectNutrientDlg() = default;

std::vector<NutrientRef> SelectNutrientDlg::OfferedEntries(const ::Nutrients& catalogue, bool flag)
{
    DebugMod::Proc trace(19116002);
    std::vector<NutrientRef> offered;
    if (!flag)
        return offered;
    const int16_t count = catalogue.Count();
    for (int16_t index = 0; index < count; ++index) {
        const NutrientRef& entry = catalogue.items(index);
        // An entry must pass all four tests. Of five entries, one an energy ratio and one not
        // enabled for viewing, three are offered, in catalogue order.
        if (!entry->IsEnergyRatio && !entry->IsPMSFatRatio && entry->IsEnabledForView && entry->IsEnabledForDB)
            offered.push_back(entry);
    }
    return offered;
}

void SelectNutrientDlg::SelectNutrient(std::shared_ptr<::Nutrients> catalogue, bool flag)
{
    DebugMod::Proc trace(19116003);
    mNutrients = std::move(catalogue);
    // Leaving here keeps mCancelled as it was, true in a new dialog, so the caller finds no choice
    // made.
    if (!mNutrients) {
        GlobalX::ShowError(kNoCatalogueMessage);
        return;
    }
    setWindowTitle(QStringLiteral("Select Nutrient"));
    FillList(flag);
    // FillList has just left nothing selected, so OK starts disabled; Nutrients_Click enables it
    // with the first pick.
    m_ok->setEnabled(!m_list->selectedItems().isEmpty());
    FitListToNames();
    DebugMod::MarkLine(19116031);
    // Comes after FitListToNames, whose adjustSize would otherwise undo the size the user left.
    // The placement is saved after exec whichever way the window was closed.
    Win32API::RestoreWindowPlacement(this, kSettingsSection, true, -1, -1, -1, -1, true);
    exec();
    Win32API::SaveWindowPlacement(this, kSettingsSection);
}

void SelectNutrientDlg::FillList(bool flag)
{
    DebugMod::Proc trace(19116004);
    m_list->clear();
    for (const NutrientRef& entry : OfferedEntries(*mNutrients, flag)) {
        // Made with the list as its parent, the item adds itself to the list, which then owns and
        // deletes it.
        auto* item = new QListWidgetItem(entry->FullName, m_list);
        item->setData(kIdRole, entry->ID);
    }
    // With neither a current nor a selected entry, nutid gives 0 until the user picks one.
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
}

void SelectNutrientDlg::FitListToNames()
{
    DebugMod::Proc trace(19116013);
    const QFontMetrics metrics(m_list->font());
    int widest = 0;
    for (int row = 0; row < m_list->count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(m_list->item(row)->text()));
    // What the list needs beside the text: its frame on both sides, the scroll bar and two
    // characters to spare.
    const int chrome = 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width() +
                       2 * metrics.horizontalAdvance(QLatin1Char('x'));
    const QScreen* screen = this->screen();
    // Without a screen the limit equals the width wanted, so it holds nothing back.
    const int limit = screen ? screen->availableGeometry().width() / 2 : widest + chrome;
    // With 40 pixels of extras and a limit of 960, a longest name of 300 gives 340 and one of 1000
    // is held to 960. The minimum already set wins over both, even over the limit.
    m_list->setMinimumWidth(std::max(m_list->minimumWidth(), std::min(widest + chrome, limit)));
    // The window opens at the size its contents need (or as the user left it).
    adjustSize();
}

int32_t SelectNutrientDlg::nutid() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(kIdRole).toInt();
}

void SelectNutrientDlg::DisableUI()
{
    DebugMod::Proc trace(19116005);
    setEnabled(false);
    // The controls are disabled one by one as well, so enabling the window alone does not bring
    // them back.
    for (QWidget* control : findChildren<QWidget*>())
        control->setEnabled(false);
}

void SelectNutrientDlg::Nutrients_Click()
{
    DebugMod::Proc trace(19116006);
    if (WER::Terminating())
        return;
    try {
        // Set both ways, because Ctrl and a click can take the selection off again in a
        // single-selection list.
        m_ok->setEnabled(!m_list->selectedItems().isEmpty());
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("Nutrients_Click"));
    }
}

void SelectNutrientDlg::Nutrients_DblClick()
{
    DebugMod::Proc trace(19116007);
    if (WER::Terminating())
        return;
    try {
        // Only a double-click on an entry reaches here, so something is
        // selected and the caller never receives the id 0 of no choice.
        AcceptChoice();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("Nutrients_DblClick"));
    }
}

void SelectNutrientDlg::OKCmd_Click()
{
    DebugMod::Proc trace(19116008);
    if (WER::Terminating())
        return;
    try {
        AcceptChoice();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("OKCmd_Click"));
    }
}

void SelectNutrientDlg::CancelButton_Click()
{
    DebugMod::Proc trace(19116009);
    if (WER::Terminating())
        return;
    try {
        CancelChoice();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("CancelButton_Click"));
    }
}

// Replaces QDialog's own handling, so the list is emptied here too. CancelChoice closes with done,
// which does not call reject, so the two cannot call each other in a circle.
void SelectNutrientDlg::reject()
{
    DebugMod::Proc trace(19116010);
    CancelChoice();
}

void SelectNutrientDlg::AcceptChoice()
{
    DebugMod::Proc trace(19116011);
    // With nothing selected the window stays open, so an accepted dialog has an entry for nutid to
    // return.
    if (m_list->selectedItems().isEmpty())
        return;
    // The id is in the list item, so the dialog need not keep the catalogue alive any longer.
    mNutrients.reset();
    mCancelled = false;
    // Hidden, not emptied: the caller reads nutid afterwards.
    done(QDialog::Accepted);
}

void SelectNutrientDlg::CancelChoice()
{
    DebugMod::Proc trace(19116012);
    mNutrients.reset();
    mCancelled = true;
    // The list goes with the window, so nothing reads as chosen afterwards.
    m_list->clear();
    done(QDialog::Rejected);
}

/*
 * Shows a list of nutrients with check boxes in a modal dialog and applies the user's choice on
 * OK. The model m_model holds the checked state and the list widget only mirrors it: a click goes
 * to the model first, and ShowChecks then copies the model's answer back to the list. Both sides
 * share row numbers, so list row i must stay the model's row i. Edit loads the model and runs the
 * dialog, OK applies the model, and closing by either button releases it.
 */
#include "nutrition/EditSummaryDlg.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Win32API.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

const QString EditSummaryDlg::kModule = QStringLiteral("EditSummaryDlg");
const QString EditSummaryDlg::kPlacementSection = QStringLiteral("EditSummaryDlg");

namespace {

// The text Edit shows when it is handed no nutrients.
const QString kMissingCatalogue = QStringLiteral("Error 9898");

}  // namespace

EditSummaryDlg::EditSummaryDlg(QWidget* parent)
    : QDialog(parent),
      m_caption(new QLabel(QStringLiteral("Nutrients/Components to include in the Nutrient Profile analysis:"), this)),
      m_nutrients(new QListWidget(this)),
      m_includeAll(new QCheckBox(QStringLiteral("Include All Nutrients"), this)),
      m_okButton(new QPushButton(QStringLiteral("OK"), this)),
      m_cancelButton(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(3114001);
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Edit Nutrient Profile"));
    setModal(true);
    m_caption->setObjectName(QStringLiteral("Label1"));
    m_caption->setWordWrap(true);
    m_nutrients->setObjectName(QStringLiteral("Nutrients"));
    m_includeAll->setObjectName(QStringLiteral("IncludeAll"));
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    // With auto-default off, Enter presses the default OK button even while Cancel has the focus.
    m_cancelButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_includeAll);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_nutrients, 1);
    layout->addLayout(buttons);

    // A height that shows a useful run of rows; the width leaves the caption
    // on one line where the font allows.
    const QFontMetrics metrics(font());
    // At least 360 pixels wide: a caption of 300 gives 340 and so 360, one of 400 gives 440. A
    // line height of 16 gives a height of 416.
    resize(std::max(metrics.horizontalAdvance(m_caption->text()) + 40, 360), 26 * metrics.height());

    connect(m_okButton, &QPushButton::clicked, this, &EditSummaryDlg::OKButton_Click);
    connect(m_cancelButton, &QPushButton::clicked, this, &EditSummaryDlg::CancelButton_Click);
    // clicked comes only from the user, so setChecked in Form_Load does not run IncludeAll_Click.
    // itemChanged below also reports changes made by code, which is why m_showing exists.
    connect(m_includeAll, &QCheckBox::clicked, this, &EditSummaryDlg::IncludeAll_Click);
    connect(m_nutrients, &QListWidget::currentRowChanged, this, &EditSummaryDlg::Nutrients_Click);
    connect(m_nutrients, &QListWidget::itemChanged, this, &EditSummaryDlg::Nutrients_ItemCheck);

    Form_Load();
}

// Blocks in exec until the dialog is closed. A null pointer gives an error message and the dialog
// never opens.
void EditSummaryDlg::Edit(std::shared_ptr<::Nutrients> nutrients)
{
    DebugMod::Proc trace(3114002);
    if (!nutrients) {
        GlobalX::ShowMessageBox(kMissingCatalogue, GlobalX::MsgStyle::OKOnly | GlobalX::MsgStyle::Critical,
                                QString(), QString());
        return;
    }
    m_model.Load(std::move(nutrients));
    ShowRows();
    exec();
}

void EditSummaryDlg::DisableUI()
{
    DebugMod::Proc trace(3114003);
    setEnabled(false);
    // Disabling each control itself, not just the dialog, keeps it disabled even if the dialog is
    // enabled again. A control with its own invokable DisableUI has that called first, directly,
    // before the next step.
    for (QObject* control : ControlInfo::Controls(this)) {
        if (control->metaObject()->indexOfMethod("DisableUI()") >= 0)
            QMetaObject::invokeMethod(control, "DisableUI", Qt::DirectConnection);
        if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setEnabled(false);
    }
}

// Both accept and reject end here, so the placement is saved and the model released whichever way
// the dialog closes.
void EditSummaryDlg::done(int result)
{
    DebugMod::Proc trace(3114004);
    Win32API::SaveWindowPlacement(this, kPlacementSection);
    m_model.Release();
    QDialog::done(result);
}

// Called last in the constructor, when the controls exist and the default size is set. An
// exception is reported here and does not leave the constructor.
void EditSummaryDlg::Form_Load()
{
    DebugMod::Proc trace(3114005);
    try {
        m_includeAll->setChecked(false);
        GlobalX::ApplyFormStyle(this);
        Win32API::RestoreWindowPlacement(this, kPlacementSection, true, -1, -1, -1, -1, true);
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("Form_Load"));
    }
}

void EditSummaryDlg::OKButton_Click()
{
    DebugMod::Proc trace(3114006);
    try {
        // Must come before accept, which releases the model through done. If Apply throws, accept
        // is skipped and the dialog stays open.
        m_model.Apply();
        accept();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("OKButton_Click"));
    }
}

void EditSummaryDlg::CancelButton_Click()
{
    DebugMod::Proc trace(3114007);
    try {
        reject();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("CancelButton_Click"));
    }
}

void EditSummaryDlg::IncludeAll_Click()
{
    DebugMod::Proc trace(3114008);
    try {
        m_model.IncludeAll(m_includeAll->isChecked());
        // Every row is shown anew from the model: three rows give 0, 1, 2.
        std::vector<int> all(m_model.Rows().size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        ShowChecks(all);
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("IncludeAll_Click"));
    }
}

void EditSummaryDlg::Nutrients_Click()
{
    DebugMod::Proc trace(3114009);
    try {
        // Not held back by m_showing, so it also runs when ShowRows sets the current row. The row
        // is -1 when there is none.
        m_model.SetCurrentRow(m_nutrients->currentRow());
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("Nutrients_Click"));
    }
}

void EditSummaryDlg::Nutrients_ItemCheck(QListWidgetItem* item)
{
    // Skips the changes ShowRows and ShowChecks make themselves.
    if (m_showing || !item)
        return;
    DebugMod::Proc trace(3114010);
    try {
        // The list reports any change of an item's data; only a new check
        // state is the user's.
        const int row = m_nutrients->row(item);
        const bool checked = item->checkState() == Qt::Checked;
        // The row is tested first because -1, an item not in the list, cannot index the model. A
        // state equal to the model's means something other than the check changed.
        if (row < 0 || m_model.Rows()[static_cast<size_t>(row)].checked == checked)
            return;
        // SetChecked returns the rows to refresh, whose state is then read back from the model.
        ShowChecks(m_model.SetChecked(row, checked));
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("Nutrients_ItemCheck"));
    }
}

void EditSummaryDlg::ShowRows()
{
    DebugMod::Proc trace(3114011);
    // An item belongs to the list as soon as it is constructed, so setFlags already reports a
    // change before the check state is set. Without the flag, a row checked in the model would be
    // taken for one the user had just unchecked.
    m_showing = true;
    m_nutrients->clear();
    for (const EditSummaryDlgModel::Row& row : m_model.Rows()) {
        auto* item = new QListWidgetItem(row.text, m_nutrients);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, row.itemData);
    }
    m_showing = false;
    if (m_model.CurrentRow() >= 0)
        m_nutrients->setCurrentRow(m_model.CurrentRow());
}

// Each number must be a valid row of both the model and the list, as neither lookup is checked.
void EditSummaryDlg::ShowChecks(const std::vector<int>& rows)
{
    m_showing = true;
    for (int row : rows) {
        const bool checked = m_model.Rows()[static_cast<size_t>(row)].checked;
        m_nutrients->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    m_showing = false;
}

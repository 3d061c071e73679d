/*
 * Lets the user tick words of an ingredient statement as allergens and redraws a preview after
 * every change. The texts and ticks live in mModel; the list is a view of it, refilled whenever a
 * setter changes a text. A tick travels from the list's itemChanged signal through List_Click into
 * the model, and from there to the printer control. OKCmd_Click and reject record the outcome in
 * mCancelled before the dialog ends.
 */
#include "labelling/AllergenStatementDlg.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "platform/ControlPlacement.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"
#include "platform/Twips.h"
#include "reports/KVPrinter.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

const QString AllergenStatementDlg::kModule = QStringLiteral("AllergenStatementDlg");

namespace Place = ControlPlacement;

#include <algorithm>

namespace {

// The client area, twips.
constexpr double kClientWidth = 8445;
constexpr double kClientHeight = 3675;

}  // namespace

AllergenStatementDlg::AllergenStatementDlg(QWidget* parent)
    : QDialog(parent)
    , mHeading(new QLabel(QStringLiteral("Select Ingredients to declare as allergens"), this))
    , mList(new QListWidget(this))
    , mPreviewCaption(new QLabel(QStringLiteral("Preview"), this))
    , mPreview(new KVPrinter(this))
    , mOKCmd(new QPushButton(QStringLiteral("OK"), this))
    , mCancelCmd(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(23115001);
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Allergen Bolding"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    setFixedSize(Twips::SizeToPixels(kClientWidth), Twips::SizeToPixels(kClientHeight));
    mHeading->setObjectName(QStringLiteral("Heading"));
    ControlInfo::SetTag(mHeading, QStringLiteral("MAININSTRUCTION"));
    mList->setObjectName(QStringLiteral("List"));
    mPreviewCaption->setObjectName(QStringLiteral("PreviewCaption"));
    mPreview->setObjectName(QStringLiteral("KVPrinter"));
    mOKCmd->setObjectName(QStringLiteral("OKCmd"));
    // Enter presses OK from the list as well.
    mOKCmd->setDefault(true);
    mCancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    // Two columns in twips: heading and list from 144, preview and buttons from 3792. FitHeading
    // may later shift the list.
    Place::Move(mHeading, 144, 144, 3480, 288);
    Place::Move(mList, 144, 576, 3384, 2865);
    Place::Move(mPreviewCaption, 3792, 144, 4332, 288);
    mPreview->Move(3792, 576, 4332, 2352);
    Place::Move(mOKCmd, 3792, 3168, 960, 330);
    Place::Move(mCancelCmd, 4848, 3168, 960, 330);
    // The list comes first in the tab order.
    setTabOrder(mList, mOKCmd);
    setTabOrder(mOKCmd, mCancelCmd);
    connect(mOKCmd, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("OKCmd_Click"), [this] { OKCmd_Click(); }); });
    connect(mCancelCmd, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { reject(); }); });
    // Qt emits itemChanged for changes made by code too. Without the mFilling test, FillList would
    // set off List_Click on a row whose tick is not yet set, and that unticked state would
    // overwrite the model's.
    connect(mList, &QListWidget::itemChanged, this, [this] {
        if (!mFilling)
            HandlerGuard::Run(kModule, QStringLiteral("List_Click"), [this] { List_Click(); });
    });
    // Form_Load applies the form style, so it must run before FitHeading measures the heading.
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
    FitHeading();
}

// The window keeps its size: the heading wraps onto the lines its font needs
// and the list starts under it, as much shorter.
void AllergenStatementDlg::FitHeading()
{
    mHeading->setWordWrap(true);
    // The label gives a height for a width only with word wrap on, hence the order of these two
    // lines.
    const int needed = mHeading->heightForWidth(mHeading->width());
    // A heading 19 pixels high that needs 38 gives 19: the list moves down by 19 and loses 19 in
    // height, so its bottom edge stays put. Zero or less means the text already fits.
    const int grow = needed - mHeading->height();
    if (grow <= 0)
        return;
    mHeading->resize(mHeading->width(), needed);
    mList->setGeometry(mList->x(), mList->y() + grow, mList->width(), std::max(0, mList->height() - grow));
}

void AllergenStatementDlg::Form_Load()
{
    GlobalX::ApplyFormStyle(this);
    // Closing by any way other than OK therefore reads as cancelled.
    mCancelled = true;
}

// As in the two setters below, the model is changed first, because FillList reads its words and
// DrawPreview its text. Each setter refreshes everything, so the dialog is up to date after any
// one of them.
void AllergenStatementDlg::SetDeclarationName(const QString& text)
{
    mModel.SetDeclarationName(text);
    FillList();
    DrawPreview();
}

void AllergenStatementDlg::SetAllergenStatementGE5(const QString& text)
{
    mModel.SetStatementGE5(text);
    FillList();
    DrawPreview();
}

void AllergenStatementDlg::SetAllergenStatementLT5(const QString& text)
{
    mModel.SetStatementLT5(text);
    FillList();
    DrawPreview();
}

// Makes one row per model word in the model's order, which List_Click relies on when it uses the
// row number as the word's index. The list owns the items, and clear() deletes the old ones.
void AllergenStatementDlg::FillList()
{
    mFilling = true;
    mList->clear();
    for (const AllergenStatementDlgModel::Word& word : mModel.Words()) {
        auto* item = new QListWidgetItem(word.text, mList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(word.ticked ? Qt::Checked : Qt::Unchecked);
    }
    mFilling = false;
}

void AllergenStatementDlg::List_Click()
{
    // The signal's item is not used; all rows are copied to the model, and rewriting an unchanged
    // tick just stores the same value.
    for (int row = 0; row < mList->count(); ++row)
        mModel.SetTicked(row, mList->item(row)->checkState() == Qt::Checked);
    DrawPreview();
}

void AllergenStatementDlg::DrawPreview()
{
    mPreview->SetIsScreenView(true);
    mPreview->PrintText(mModel.PreviewText());
}

void AllergenStatementDlg::OKCmd_Click()
{
    mCancelled = false;
    QDialog::done(QDialog::Accepted);
}

// Cancel, Escape and the window's close box all arrive here. OK calls QDialog::done directly and
// so does not pass through this method.
void AllergenStatementDlg::reject()
{
    mCancelled = true;
    QDialog::reject();
}

// The leading :: is needed, as the member of the same name would otherwise hide the free function.
void AllergenStatementDlg::DisableUI() { ::DisableUI(this); }

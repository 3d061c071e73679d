/*
 * Runs the brand question as a modal window and hands the answer to the caller. Each change of the
 * filter box goes first to the brand list and then to the FilterChanged hook, through which
 * FindBrandsDlg renames its OK button. Plain up and down arrows pressed in the box are caught by
 * eventFilter and move the list's selection, so the focus stays with the typing. OK, Cancel, Esc
 * and the close box set mCancelled before done ends the modal loop, and ShowFindDlg reads the
 * outcome afterwards.
 */
#include "imaging/FindBrandsDlg2.h"

#include "controls/vsFlexArrayFunctions.h"
#include "core/RegisteredFactory.h"
#include "core/Win32API.h"
#include "grid/recall/InterviewPrompt.h"
#include "imaging/BrandsListBox.h"
#include "platform/GridView.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The window shares its place on the screen with the verbatim response window.
const QString kBrandsPlacementSection = QStringLiteral("VerbatimResponse");

void PlaceBrandControl(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::ToPixels(QRectF(left, top, width, height)));
}

}  // namespace

FindBrandsDlg2::FindBrandsDlg2(QWidget* owner)
    : FindBrandsDlg2(owner, QStringLiteral("FindBrandsDlg2"), QStringLiteral("Which brand is it?"),
                     QStringLiteral("OK"))
{
}

FindBrandsDlg2::FindBrandsDlg2(QWidget* owner, const QString& module, const QString& prompt,
                               const QString& okCaption)
    : QDialog(owner),
      mModule(module),
      mPrompt(new QLabel(prompt, this)),
      mFilter(new QLineEdit(this)),
      mBrands(new BrandsListBox(this)),
      mWordList(new GridView(this)),
      mOK(new QPushButton(okCaption, this)),
      mCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(module);
    setWindowTitle(QStringLiteral("Find Brand"));
    setModal(true);
    mPrompt->setObjectName(QStringLiteral("Prompt"));
    mFilter->setObjectName(QStringLiteral("Filter"));
    mBrands->setObjectName(QStringLiteral("BrandsListBox"));
    mWordList->setObjectName(QStringLiteral("WordList"));
    mOK->setObjectName(QStringLiteral("OKCmd"));
    mCancel->setObjectName(QStringLiteral("CancelCmd"));
    resize(Twips::SizeToPixels(5400), Twips::SizeToPixels(5400));
    PlaceBrandControl(mPrompt, 120, 120, 5100, 300);
    PlaceBrandControl(mFilter, 120, 480, 5100, 330);
    mBrands->Move(120, 900, 5100, 2940);
    PlaceBrandControl(mWordList, 120, 3960, 5100, 480);
    PlaceBrandControl(mOK, 3180, 4500, 960, 375);
    PlaceBrandControl(mCancel, 4260, 4500, 960, 375);
    // One row of words under the fixed row and column.
    mWordList->Grid().SetRows(2);
    mWordList->Grid().SetCols(5);
    vsFlexArrayFunctions::SetEditable(mWordList->Grid(), true);
    // OK is always there: with a brand chosen it gives the brand, else the
    // typed words, and with neither the interview records that the
    // respondent does not know.
    mOK->setDefault(true);

    ApplyInterviewDialogLook(*this, *mPrompt);
    mCancelled = true;
    Win32API::RestoreWindowPlacement(this, kBrandsPlacementSection, true, -1, -1, -1, -1, true);

    // The line edit receives its own key presses, so the window has to watch it to get the arrows
    // first.
    mFilter->installEventFilter(this);
    connect(mFilter, &QLineEdit::textChanged, this, [this] {
        HandlerGuard::Run(mModule, QStringLiteral("Filter_Change"), [this] {
            // The list only starts its 200 ms wait here, so in FilterChanged SelectedBrand still
            // answers from the items shown before the change.
            mBrands->SetFilter(mFilter->text());
            FilterChanged();
        });
    });
    connect(mOK, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(mModule, QStringLiteral("OKCmd_Click"), [this] { OKCmd_Click(); }); });
    connect(mCancel, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(mModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); }); });
}

// Saving here covers each way of closing, since the window outlives its modal loop.
FindBrandsDlg2::~FindBrandsDlg2()
{
    Win32API::SaveWindowPlacement(this, kBrandsPlacementSection);
}

// QLineEdit signals only a real change, so an empty filter on a fresh window starts no search and
// leaves the OK caption as constructed.
void FindBrandsDlg2::Init(const QString& filter, bool isResponseRequired)
{
    SetIsResponseRequired(isResponseRequired);
    mFilter->setText(filter);
    mFilter->setCursorPosition(static_cast<int>(filter.size()));
}

// Disabling the window already disables its children; marking each one as well keeps them disabled
// if the window alone is enabled again.
void FindBrandsDlg2::DisableUI()
{
    setEnabled(false);
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(false);
}

QString FindBrandsDlg2::SelectedBrand() const
{
    return mBrands->Text();
}

QString FindBrandsDlg2::FilterText() const
{
    return mFilter->text();
}

bool FindBrandsDlg2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mFilter && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is left out of the mask, so arrows on the keypad count as plain. Arrows
        // with Shift, Ctrl or Alt go on to the box.
        const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        if (plain && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            HandlerGuard::Run(mModule, QStringLiteral("Filter_KeyDown"), [&] {
                if (key->key() == Qt::Key_Down)
                    mBrands->MoveDown1();
                else
                    mBrands->MoveUp1();
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Accepts even with nothing typed or chosen; the caller then sees an empty name that is not a
// cancellation.
void FindBrandsDlg2::OKCmd_Click()
{
    mCancelled = false;
    mResponseRequired = true;
    hide();
    done(QDialog::Accepted);
}

void FindBrandsDlg2::CancelCmd_Click()
{
    mCancelled = true;
    // Clearing a filled box sends one last change through the list and FilterChanged, and leaves
    // FilterText empty after a cancel.
    mFilter->clear();
    hide();
    done(QDialog::Rejected);
}

// QDialog calls this on Esc. CancelCmd_Click ends in done, which does not call reject, so there is
// no loop.
void FindBrandsDlg2::reject()
{
    HandlerGuard::Run(mModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); });
}

// The close box leaves the window cancelled, its filter as typed.
void FindBrandsDlg2::closeEvent(QCloseEvent* event)
{
    // The base closeEvent would go through reject and so clear the filter; this handler calls done
    // directly instead.
    mCancelled = true;
    event->accept();
    done(QDialog::Rejected);
}

// ---- FindBrandsDlg -----------------------------------------------------------------------------

FindBrandsDlg::FindBrandsDlg(QWidget* owner)
    : FindBrandsDlg2(owner, QStringLiteral("FindBrands2Dlg"), QStringLiteral("Do you know the brand or product name?"),
                     QStringLiteral("Don't Know")),
      mCloseHint(new QLabel(QStringLiteral("Press Ctrl + Enter to close"), this))
{
    mCloseHint->setObjectName(QStringLiteral("CloseHint"));
    PlaceBrandControl(mCloseHint, 120, 4560, 3000, 300);
    connect(WordList(), &GridView::Click, this,
            [this] { HandlerGuard::Run(Module(), QStringLiteral("WordList_Click"), [this] { WordList_Click(); }); });
}

void FindBrandsDlg::FilterChanged()
{
    UpdateOKCaption();
}

void FindBrandsDlg::UpdateOKCaption()
{
    // Tested before the selection, so blanks alone read as nothing typed even while a brand is
    // chosen.
    if (FilterText().trimmed().isEmpty())
        OKCmd()->setText(QStringLiteral("&Don't Know"));
    else if (!SelectedBrand().isEmpty())
        OKCmd()->setText(QStringLiteral("&Close"));
    else
        OKCmd()->setText(QStringLiteral("&Next"));
}

// A word of the grid joins the filter, the caret after it.
void FindBrandsDlg::WordList_Click()
{
    // The cell clicked, which becomes the current one.
    const GridView& grid = *WordList();
    const QString word = grid.MouseRow() >= 0 && grid.MouseCol() >= 0
                             ? grid.Grid().TextMatrix(grid.MouseRow(), grid.MouseCol())
                             : grid.Grid().Text();
    // With "milk" typed, a click on "oat" gives "milk oat "; the closing blank lets typing go on
    // with a new word. Setting the text runs the same path as typing, so the list and the caption
    // follow.
    const QString text = Filter()->text() + QLatin1Char(' ') + word + QLatin1Char(' ');
    Filter()->setText(text);
    Filter()->setCursorPosition(static_cast<int>(text.size()));
    Filter()->setFocus();
}

// ---- ShowBrandsDlg -----------------------------------------------------------------------------

void ShowBrandsDlg::Register()
{
    RegisteredFactory<BrandFinder>::Set([] { return std::make_unique<ShowBrandsDlg>(); });
}

void ShowBrandsDlg::ShowFindDlg(QWidget* owner, const QString& filter)
{
    // A local window: its answer must be copied out before the return destroys it and saves its
    // placement.
    FindBrandsDlg2 window(owner);
    window.Init(filter, true);
    window.exec();
    if (window.IsCancelled()) {
        // Drops the answer of an earlier call, which would otherwise still be read from BrandName.
        mBrandName.clear();
        mIsCancelled = true;
        return;
    }
    mBrandName = window.SelectedBrand();
    if (mBrandName.isEmpty())
        mBrandName = window.FilterText();
    mIsCancelled = false;
}

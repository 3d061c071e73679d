#include "imaging/FindBrandsDlg2.h"

#include "core/RegisteredFactory.h"
#include "core/Win32API.h"
#include "data/BrandDS.h"
#include "data/Server.h"
#include "documents/InterviewPrompt.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

const QString FindBrandsDlg2::kModule = QStringLiteral("FindBrandsDlg2");

namespace {

// The window shares its place on the screen with the verbatim response window.
const QString kBrandsPlacementSection = QStringLiteral("VerbatimResponse");

void PlaceBrandControl(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::ToPixels(QRectF(left, top, width, height)));
}

}  // namespace

FindBrandsDlg2::FindBrandsDlg2(QWidget* owner)
    : QDialog(owner),
      mPrompt(new QLabel(QStringLiteral("Which brand is it?"), this)),
      mFilter(new QLineEdit(this)),
      mBrands(new QListWidget(this)),
      mOK(new QPushButton(QStringLiteral("OK"), this)),
      mCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("FindBrandsDlg2"));
    setWindowTitle(QStringLiteral("Find Brand"));
    setModal(true);
    mPrompt->setObjectName(QStringLiteral("Prompt"));
    mFilter->setObjectName(QStringLiteral("Filter"));
    mBrands->setObjectName(QStringLiteral("BrandsListBox"));
    mOK->setObjectName(QStringLiteral("OKCmd"));
    mCancel->setObjectName(QStringLiteral("CancelCmd"));
    resize(Twips::SizeToPixels(5400), Twips::SizeToPixels(5000));
    PlaceBrandControl(mPrompt, 120, 120, 5100, 300);
    PlaceBrandControl(mFilter, 120, 480, 5100, 330);
    PlaceBrandControl(mBrands, 120, 900, 5100, 3400);
    PlaceBrandControl(mOK, 3180, 4440, 960, 375);
    PlaceBrandControl(mCancel, 4260, 4440, 960, 375);
    // OK is always there: with a brand selected it gives the brand, else the typed words, and
    // with neither the interview records that the respondent does not know.
    mOK->setDefault(true);

    ApplyInterviewDialogLook(*this, *mPrompt);
    mCancelled = true;
    Win32API::RestoreWindowPlacement(this, kBrandsPlacementSection, true, -1, -1, -1, -1, true);

    mFilter->installEventFilter(this);
    connect(mFilter, &QLineEdit::textChanged, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("Filter_Change"), [this] { FillBrands(); }); });
    connect(mOK, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("OKCmd_Click"), [this] { OKCmd_Click(); }); });
    connect(mCancel, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); }); });
    FillBrands();
}

FindBrandsDlg2::~FindBrandsDlg2() { Win32API::SaveWindowPlacement(this, kBrandsPlacementSection); }

void FindBrandsDlg2::Init(const QString& filter, bool isResponseRequired)
{
    SetIsResponseRequired(isResponseRequired);
    mFilter->setText(filter);
    mFilter->setCursorPosition(static_cast<int>(filter.size()));
}

void FindBrandsDlg2::DisableUI()
{
    setEnabled(false);
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(false);
}

QString FindBrandsDlg2::SelectedBrand() const
{
    const QListWidgetItem* item = mBrands->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QString FindBrandsDlg2::FilterText() const { return mFilter->text(); }

// The brands whose names hold every typed word; a missing brand file leaves the list empty.
void FindBrandsDlg2::FillBrands()
{
    mBrands->clear();
    const std::shared_ptr<BrandDS> brands = Server::Instance().BrandsDS();
    if (!brands)
        return;
    const QStringList words = mFilter->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int32_t index = 1; index <= brands->Count(); ++index) {
        const QString name = brands->BrandNames(index);
        bool all = !name.isEmpty();
        for (const QString& word : words)
            all = all && name.contains(word, Qt::CaseInsensitive);
        if (all)
            mBrands->addItem(name);
    }
}

bool FindBrandsDlg2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mFilter && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        if (plain && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            const int count = mBrands->count();
            if (count > 0) {
                const int now = mBrands->currentRow();
                const int next = key->key() == Qt::Key_Down ? std::min(now + 1, count - 1) : std::max(now - 1, 0);
                mBrands->setCurrentRow(next);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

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
    mFilter->clear();
    hide();
    done(QDialog::Rejected);
}

void FindBrandsDlg2::reject()
{
    HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); });
}

// ---- ShowBrandsDlg -----------------------------------------------------------------------------

void ShowBrandsDlg::Register()
{
    RegisteredFactory<BrandFinder>::Set([] { return std::make_unique<ShowBrandsDlg>(); });
}

void ShowBrandsDlg::ShowFindDlg(QWidget* owner, const QString& filter)
{
    FindBrandsDlg2 window(owner);
    window.Init(filter, true);
    window.exec();
    if (window.IsCancelled()) {
        mBrandName.clear();
        mIsCancelled = true;
        return;
    }
    mBrandName = window.SelectedBrand();
    if (mBrandName.isEmpty())
        mBrandName = window.FilterText();
    mIsCancelled = false;
}

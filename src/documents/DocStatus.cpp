#include "documents/DocStatus.h"

#include "controls/DocumentControl.h"
#include "core/AppEvents.h"
#include "core/WER.h"
#include "docmodel/DocumentClass.h"
#include "platform/ControlPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace Place = ControlPlacement;

namespace {

// The statuses a user can choose, numbered from 1 as the document keeps them.
const QStringList kStatusNames = {QStringLiteral("Under Development"), QStringLiteral("Pending Approval"),
                                  QStringLiteral("Approved"), QStringLiteral("Suspended")};

QLineEdit* ReadOnlyBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

}  // namespace

DocStatus::DocStatus(QWidget* parent) : CaptionPane(QStringLiteral("DocStatus"), QStringLiteral("Document status"), parent)
{
    mLabel = new QLabel(QStringLiteral("Status"), this);
    mLabel->setObjectName(QStringLiteral("Label2"));
    mStatusBox = ReadOnlyBox(QStringLiteral("StatusBox"), this);
    mChangeStatusCmd = new QPushButton(QStringLiteral("Change To"), this);
    mChangeStatusCmd->setObjectName(QStringLiteral("ChangeStatusCmd"));
    mChangedByBox = ReadOnlyBox(QStringLiteral("ChangedByBox"), this);
    mChangedByBox->setFrame(false);
    mChangeMenu = new QMenu(this);
    mChangeMenu->setObjectName(QStringLiteral("ChangeMenu"));
    for (int32_t n = 1; n <= static_cast<int32_t>(kStatusNames.size()); ++n) {
        QAction* item = mChangeMenu->addAction(kStatusNames.at(n - 1));
        item->setObjectName(QStringLiteral("StatusCmd") + QString::number(n));
        connect(item, &QAction::triggered, this, [this, n] { StatusCmd_Click(n); });
    }
    Place::Move(mLabel, 90, 0, 1365, 330);
    Place::Move(mStatusBox, 1485, 0, 2400, 330);
    Place::Move(mChangeStatusCmd, 3960, 0, 1050, 330);
    Place::Move(mChangedByBox, 1485, 405, 3525, 240);
    mChangeStatusCmd->setEnabled(false);
    connect(mChangeStatusCmd, &QPushButton::clicked, this,
            [this] { Handle("ChangeStatusCmd_Click", [this] { ChangeStatusCmd_Click(); }); });
    connect(&AppEvents::Instance(), &AppEvents::DocumentChanged, this,
            [this](const QString&, int32_t) { Handle("mAppevents_DocumentChanged", [this] { Refresh(); }); });
}

void DocStatus::Update(QObject* host, bool toDocument, bool force)
{
    (void)force;
    if (toDocument)
        return;
    if (auto* control = qobject_cast<DocumentControl*>(host))
        SetDocument(control->Doc());
}

void DocStatus::SetDocument(DocumentClass* doc)
{
    mDoc = doc;
    Refresh();
}

void DocStatus::Refresh()
{
    if (!mDoc)
        return;
    if (mDoc->isnew()) {
        mStatusBox->clear();
        mChangedByBox->clear();
        mChangeStatusCmd->setEnabled(false);
        return;
    }
    mStatusBox->setText(mDoc->CurrentStatusStr());
    mChangeStatusCmd->setEnabled(true);
    mChangedByBox->setText(mDoc->CurrentStatusInfoMsg());
}

void DocStatus::ChangeStatusCmd_Click()
{
    const QRect button = mChangeStatusCmd->geometry();
    mChangeMenu->popup(mapToGlobal(QPoint(button.x() + button.width(), button.y())));
}

void DocStatus::StatusCmd_Click(int32_t n)
{
    if (!mDoc)
        WER::FatalError(QStringLiteral("DS9273928398"), true);
    if (n < 1 || n > static_cast<int32_t>(kStatusNames.size()))
        WER::FatalError(QStringLiteral("DS9384983498"), true);
    // The document announces the change; the refresh follows from that.
    if (mDoc)
        mDoc->SetCurrentStatus(n);
}

void DocStatus::UserControl_Resize()
{
    const double boxLeft = Place::Left(mStatusBox);
    const double boxWidth =
        std::clamp(ScaleWidth() - Place::Width(mChangeStatusCmd) - boxLeft, 0.0, kMaxStatusWidth);
    Place::Move(mStatusBox, boxLeft, 0, boxWidth, Place::Height(mStatusBox));
    Place::Move(mChangeStatusCmd, boxLeft + boxWidth, 0, Place::Width(mChangeStatusCmd),
                Place::Height(mChangeStatusCmd));
    Place::SetWidth(mChangedByBox, std::max(0.0, ScaleWidth() - Place::Left(mChangedByBox)));
    SetHeight(Place::Top(mChangedByBox) + Place::Height(mChangedByBox));
}

void DocStatus::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}

void DocStatus::paintEvent(QPaintEvent* event)
{
    UserControl::paintEvent(event);
}

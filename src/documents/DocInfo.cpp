#include "documents/DocInfo.h"

#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "db/DaoTypes.h"
#include "docmodel/DocumentClass.h"
#include "platform/ControlPlacement.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace Place = ControlPlacement;

namespace {

constexpr int32_t kWhite = 0xFFFFFF;

// A date whose day number rounds to 0 (within half a day of the zero date)
// stands for no date.
bool IsNoDate(const QDateTime& moment)
{
    return !moment.isValid() || std::round(DaoType::DayNumber(moment)) == 0;
}

QLineEdit* DateBox(const QString& name, const QString& tip, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setReadOnly(true);
    box->setFrame(false);
    return box;
}

}  // namespace

DocInfo::DocInfo(QWidget* parent) : CaptionPane(QStringLiteral("DocInfo"), QStringLiteral("Document information"), parent)
{
    mCreatedLabel = new QLabel(QStringLiteral("Created:"), this);
    mCreatedLabel->setObjectName(QStringLiteral("CreatedLabel"));
    mDateCreated = DateBox(QStringLiteral("DateCreated"), QStringLiteral("Date this document was created."), this);
    mModifiedLabel = new QLabel(QStringLiteral("Modified:"), this);
    mModifiedLabel->setObjectName(QStringLiteral("ModifiedLabel"));
    mDateLastModified =
        DateBox(QStringLiteral("DateLastModified"), QStringLiteral("Date this document was last modified."), this);
    Place::Move(mCreatedLabel, 100, 144, 1050, 192);
    Place::Move(mDateCreated, 1200, 144, 6144, 192);
    Place::Move(mModifiedLabel, 100, 432, 1050, 192);
    Place::Move(mDateLastModified, 1200, 432, 6192, 192);
    SetBackColor(kWhite);
}

QString DocInfo::DateTimeText(const QDateTime& moment)
{
    const QLocale locale;
    return locale.toString(moment.date(), QLocale::LongFormat) + QStringLiteral(", ") +
           locale.toString(moment.time(), QStringLiteral("hh:mm AP"));
}

void DocInfo::Update(QObject* host, bool toDocument, bool force)
{
    (void)force;
    if (toDocument)
        return;
    const auto* control = qobject_cast<DocumentControl*>(host);
    if (control && control->Doc())
        Load(*control->Doc());
}

void DocInfo::Update(DocumentControl* doc)
{
    Update(static_cast<QObject*>(doc), false, false);
}

void DocInfo::Load(const DocumentClass& doc)
{
    if (doc.isnew()) {
        mDateCreated->clear();
        mDateLastModified->clear();
    } else {
        const QDateTime created = doc.DateCreated();
        const QDateTime modified = doc.DateLastModified();
        // The first save stamps both: the document was modified as it was made.
        QString modifiedText;
        if (!IsNoDate(modified))
            modifiedText = DateTimeText(modified);
        const QString user = doc.UserName();
        if (!modifiedText.isEmpty() && !user.isEmpty())
            modifiedText += QStringLiteral(" by ") + user;
        mDateLastModified->setText(modifiedText);
        mDateCreated->setText(IsNoDate(created) ? QString() : DateTimeText(created));
    }
    const bool shown = !Is24HourRecallMode();
    for (QWidget* control : {static_cast<QWidget*>(mCreatedLabel), static_cast<QWidget*>(mDateCreated),
                             static_cast<QWidget*>(mModifiedLabel), static_cast<QWidget*>(mDateLastModified)})
        control->setVisible(shown);
}

void DocInfo::UserControl_Resize()
{
    const double width = std::max(0.0, ScaleWidth() - Place::Left(mDateCreated));
    Place::SetWidth(mDateCreated, width);
    Place::SetWidth(mDateLastModified, width);
}

void DocInfo::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
    const QColor background = GlobalX::ToQColor(AmbientBackColor());
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Base, background);
        control->setPalette(palette);
    }
    SetBackColor(AmbientBackColor());
}

void DocInfo::paintEvent(QPaintEvent* event)
{
    UserControl::paintEvent(event);
}

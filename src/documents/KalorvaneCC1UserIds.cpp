// The user identification fields on the General pane: up to four
// identifiers under the document name, titled by the document's
// "UserIdConfig" (titles separated by ";"), with the food group field after
// them on the same line. Titles are edited on templates only, with Ctrl
// held while pressing a title.

#include "documents/KalorvaneCC1.h"

#include "controls/DocumentControl.h"
#include "core/AppEvents.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "platform/ControlPlacement.h"

#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

const QString kTitlesValue = QStringLiteral("UserIdConfig");
const QString kTitleSeparator = QStringLiteral(";");
// The identifier an interview's record is filed under in the study.
const QString kStudyIdTitle = QStringLiteral("Survey ID");
const QString kCaseIdTitle = QStringLiteral("Case ID");
const QString kIdTitle = QStringLiteral("Id");
const QString kAltIdTitle = QStringLiteral("Alt.Id");
// The shortest first identifier a user may type.
constexpr int kFirstIdLength = 50;
// Twips between a shown field and the next, between a title and its box,
// and between the food group title and its box.
constexpr double kFieldGap = 100;
constexpr double kTitleGap = 40;
constexpr double kFoodGroupGap = 20;
constexpr int32_t kFoodDocument = 1;

namespace Place = ControlPlacement;

// Relays the focus of the user-id boxes and the mouse presses on their
// titles, which plain boxes and labels do not signal.
class FieldEvents : public QObject
{
public:
    FieldEvents(QObject* parent, std::function<void(QObject*, QEvent*)> relay)
        : QObject(parent), mRelay(std::move(relay))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
            mRelay(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> mRelay;
};

// A new limit without losing the selection, which the box drops when its
// limit is set.
void SetMaxLength(QLineEdit* box, int length)
{
    if (box->maxLength() == length)
        return;
    const int start = box->selectionStart();
    const int selected = static_cast<int>(box->selectedText().size());
    box->setMaxLength(length);
    if (start >= 0)
        box->setSelection(start, selected);
}

}  // namespace

void KalorvaneCC1::ConnectUserIdFields()
{
    auto* events = new FieldEvents(this, [this](QObject* watched, QEvent* event) {
        for (int i = 0; i < static_cast<int>(mUi.UserIDBox.size()); ++i) {
            if (watched == mUi.UserIDBox[i] && event->type() == QEvent::FocusIn)
                Handle("UserIDBox_GotFocus", [&] { UserIDBox_GotFocus(i); });
            if (watched == mUi.UserIDLabel[i] && event->type() == QEvent::MouseButtonPress) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                Handle("UserIDLabel_MouseDown",
                       [&] { UserIDLabel_MouseDown(i, mouse->buttons(), mouse->modifiers()); });
            }
        }
    });
    for (int i = 0; i < static_cast<int>(mUi.UserIDBox.size()); ++i) {
        mUi.UserIDBox[i]->installEventFilter(events);
        mUi.UserIDLabel[i]->installEventFilter(events);
        // Typing changes the document; a value loaded into the box does not.
        connect(mUi.UserIDBox[i], &QLineEdit::textEdited, this,
                [this, i] { Handle("UserIDBox_Change", [&] { UserIDBox_Change(i); }); });
    }
}

void KalorvaneCC1::UserIDBox_Change(int)
{
    SetDirty(true);
    RefreshInterviewCommand(false);
}

void KalorvaneCC1::UserIDBox_GotFocus(int index)
{
    AppEvents::Instance().SetDynamicHelpTopic(QStringLiteral("General.ID") + QString::number(index));
}

void KalorvaneCC1::UserIDLabel_MouseDown(int, Qt::MouseButtons, Qt::KeyboardModifiers shift)
{
    if (!(shift & Qt::ControlModifier) || !mUi.Doc->Doc())
        return;
    DocumentDatabaseControl* control = mUi.Doc->DB();
    if (!control || mUi.Doc->folderid() != control->templatesfolderid())
        return;
    bool ok = false;
    const QString titles = QInputDialog::getText(
        this, QStringLiteral("User Id Configuration"), QStringLiteral("Set titles for User ID fields (separated by ';')"),
        QLineEdit::Normal, mUi.Doc->DataProperty(kTitlesValue).toString(), &ok);
    // Cancel keeps the titles; OK with no text brings back the defaults.
    if (!ok)
        return;
    mUi.Doc->SetDataProperty(kTitlesValue, titles);
    SetDirty(true);
    Resize();
}

void KalorvaneCC1::ArrangeUserIDFields()
{
    const int fields = static_cast<int>(mUi.UserIDBox.size());
    QStringList titles;
    if (mUi.Doc->Doc())
        titles = mUi.Doc->DataProperty(kTitlesValue).toString().split(kTitleSeparator);
    while (titles.size() < fields)
        titles.append(QString());
    titles = titles.mid(0, fields);
    const bool interview = IsInterviewMode();
    if (titles[0].isEmpty())
        titles[0] = interview ? kStudyIdTitle : kIdTitle;
    if (titles[1].isEmpty())
        titles[1] = interview ? kCaseIdTitle : kAltIdTitle;

    double x = Place::Left(mUi.UserIDLabel[0]);
    const double w = Place::Width(mUi.UserIDBox[0]);
    for (int i = 0; i < fields; ++i) {
        QLabel* label = mUi.UserIDLabel[i];
        QLineEdit* box = mUi.UserIDBox[i];
        const bool shown = !titles[i].isEmpty();
        label->setVisible(shown);
        label->setText(titles[i] + QLatin1Char(':'));
        label->adjustSize();
        box->setVisible(shown);
        if (i == 0) {
            // The first field lines up under the name.
            Place::Move(label, Place::Left(mUi.NLabel), Place::Top(label), Place::Width(label), Place::Height(label));
            Place::Move(box, Place::Left(mUi.NameBox), Place::Top(box), Place::Width(box), Place::Height(box));
        } else {
            Place::Move(label, x, Place::Top(mUi.UserIDLabel[0]), Place::Width(label), Place::Height(label));
            Place::Move(box, x + Place::Width(label) + kTitleGap, Place::Top(mUi.UserIDBox[0]), i == 1 ? w : w / 2, Place::Height(box));
        }
        if (shown)
            x = Place::Left(box) + Place::Width(box) + kFieldGap;
    }

    // The food group field follows the last shown identifier, shown or not.
    DocumentClass* document = mUi.Doc->Doc();
    const bool foodGroup = document && document->doctype() == kFoodDocument;
    mUi.FoodGroupLabel->setVisible(foodGroup);
    mUi.FoodGroupBox->setVisible(foodGroup);
    mUi.FoodGroupLabel->adjustSize();
    Place::Move(mUi.FoodGroupLabel, x, Place::Top(mUi.UserIDLabel[0]), Place::Width(mUi.FoodGroupLabel), Place::Height(mUi.UserIDLabel[0]));
    Place::Move(mUi.FoodGroupBox, x + Place::Width(mUi.FoodGroupLabel) + kFoodGroupGap, Place::Top(mUi.UserIDBox[0]),
              Place::Width(mUi.FoodGroupBox), Place::Height(mUi.UserIDBox[0]));
    mUi.SetFoodGroupCmd->hide();
}

void KalorvaneCC1::SetFieldLengths()
{
    // A stored identifier longer than the usual limit is never cut.
    SetMaxLength(mUi.UserIDBox[0], std::max(kFirstIdLength, static_cast<int>(mUi.UserIDBox[0]->text().size())));
    if (!mUi.Doc->Doc())
        return;
    DocumentDatabaseControl* control = mUi.Doc->DB();
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    const std::shared_ptr<MyDatabase> connection = db ? db->DB() : nullptr;
    if (!connection)
        return;
    const MyFields columns = connection->TableDefs().Item(QStringLiteral("Documents")).Fields();
    // Older databases lack some columns; their boxes keep the length they have.
    const auto limit = [&](QLineEdit* box, const char* column) {
        const QString name = QString::fromLatin1(column);
        if (!columns.Exists(name))
            return;
        const int size = columns.Item(name).Size();
        if (size > 0)
            SetMaxLength(box, size);
    };
    limit(mUi.NameBox, "Name");
    limit(mUi.UserIDBox[1], "SourceID2");
    limit(mUi.UserIDBox[2], "SourceID3");
    limit(mUi.UserIDBox[3], "SourceID4");
    limit(mUi.FoodGroupBox, "FoodGroup");
}

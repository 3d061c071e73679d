/*
 * Runs one modal dialog in two modes, with mOpenMode deciding what the OK button demands. The
 * views must be bound through SetDB or SetDataSource first, since the Show methods only keep the
 * control's pointer. They then set captions and a starting folder and hand over to ShowModalOver,
 * or in a stress test of Save As to TypeRandomNameAndAccept. While the dialog is up, the tree is
 * the source of the current folder: its handlers pass that folder on to the list, and ApplyOkRule
 * reads the list's selection or the name. The caller reads Cancelled first, then the name, folder
 * and document.
 */
#include "shell/OpenSaveAsDialog.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Publics.h"
#include "core/RegisteredFactory.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

const QString OpenSaveAsDialog::kModule = QStringLiteral("SaveAsDialog");

namespace {

const QString kLastFolderKey = QStringLiteral("LastFolderID");

// The tree and the list share one height; the list is twice as wide.
constexpr int kTreeWidth = 200;
constexpr int kListWidth = 2 * kTreeWidth;
constexpr int kListsHeight = 260;
constexpr int kButtonWidth = 88;

// The stress test waits this long after typing before it accepts.
constexpr int32_t kStressSettleMs = 100;

// A stored folder id as a number; empty and non-numeric text give none.
bool FolderIdFromText(const QString& text, int32_t& id)
{
    bool numeric = false;
    const double value = text.trimmed().toDouble(&numeric);
    if (!numeric || !std::isfinite(value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return false;
    id = Rounding::CLng(value);
    return true;
}

}  // namespace

OpenSaveAsDialog::OpenSaveAsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      mNameBox(new QLineEdit(this)),
      mFolderCaption(new QLabel(QStringLiteral("Save In:"), this)),
      mOKCmd(new QPushButton(QStringLiteral("Save"), this)),
      mCancelCmd(new QPushButton(QStringLiteral("Cancel"), this)),
      mFolders(new FoldersView(this)),
      mDocList(new DocumentsView(this)),
      mLabel2(new QLabel(QStringLiteral("Name:"), this)),
      mAsTemplate(new QCheckBox(QStringLiteral("Save As Template"), this)),
      mDocLabel(new QLabel(QStringLiteral("Documents:"), this))
{
    DebugMod::Proc trace(15150000);
    setObjectName(QStringLiteral("OpenSaveAsDialog"));
    mNameBox->setObjectName(QStringLiteral("NameBox"));
    mFolderCaption->setObjectName(QStringLiteral("FolderCaption"));
    mOKCmd->setObjectName(QStringLiteral("OKCmd"));
    mCancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    mFolders->setObjectName(QStringLiteral("Folders"));
    mDocList->setObjectName(QStringLiteral("DocList"));
    mLabel2->setObjectName(QStringLiteral("Label2"));
    mAsTemplate->setObjectName(QStringLiteral("AsTemplate"));
    mDocLabel->setObjectName(QStringLiteral("DocLabel"));
    mOKCmd->setDefault(true);
    mLabel2->setBuddy(mNameBox);
    // The tree takes the user's choice of the special folders, as the pane's does.
    mFolders->ReadProperties(QVariantMap());
    mFolders->setFixedSize(kTreeWidth, kListsHeight);
    mDocList->setFixedSize(kListWidth, kListsHeight);
    mOKCmd->setFixedWidth(kButtonWidth);
    mCancelCmd->setFixedWidth(kButtonWidth);

    auto* lists = new QGridLayout;
    lists->addWidget(mFolderCaption, 0, 0);
    lists->addWidget(mDocLabel, 0, 1);
    lists->addWidget(mFolders, 1, 0);
    lists->addWidget(mDocList, 1, 1);
    auto* name = new QGridLayout;
    name->addWidget(mLabel2, 0, 0);
    name->addWidget(mNameBox, 0, 1);
    name->addWidget(mOKCmd, 0, 2);
    name->addWidget(mAsTemplate, 1, 1, Qt::AlignTop);
    name->addWidget(mCancelCmd, 1, 2, Qt::AlignTop);
    name->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(name);
    // The window takes its size from the layout's hint and cannot be resized, so it also fits
    // itself when the template box is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each call places its second widget right after its first, so the calls must run in this
    // order to form one chain from the name box to the template box.
    setTabOrder(mNameBox, mOKCmd);
    setTabOrder(mOKCmd, mCancelCmd);
    setTabOrder(mCancelCmd, mFolders);
    setTabOrder(mFolders, mDocList);
    setTabOrder(mDocList, mAsTemplate);
    // Wiring comes after the tree has read its properties, so no handler of this dialog runs
    // during that setup.
    Wire();

    GlobalX::ApplyFormStyle(this);
    mAsTemplate->setVisible(MainModule::IsKalorvane());
}

// The child widgets are deleted in QWidget's destructor, after this body, while Qt drops
// connections to this object only later, in QObject's. A signal from the list's model in between
// would run ApplyOkRule on a deleted mOKCmd.
OpenSaveAsDialog::~OpenSaveAsDialog()
{
    // The list empties its model as it goes, after the buttons have gone.
    mDocList->Docs()->model()->disconnect(this);
    mDocList->Docs()->selectionModel()->disconnect(this);
}

void OpenSaveAsDialog::Wire()
{
    // Wraps a handler so that it runs inside HandlerGuard under the routine's name. The closure
    // keeps the bare pointer to that name, so pass string literals only.
    const auto on = [](const char* routine, auto body) {
        return [routine, body] { HandlerGuard::Run(kModule, QString::fromLatin1(routine), [&] { body(); }); };
    };
    connect(mNameBox, &QLineEdit::textChanged, this, on("NameBox_Change", [this] { NameBox_Change(); }));
    connect(mFolders, &FoldersView::Click, this, on("Folders_Click", [this] { Folders_Click(); }));
    connect(mFolders, &FoldersView::UserAction, this, [this](int16_t&, QString&, QString&) {
        HandlerGuard::Run(kModule, QStringLiteral("Folders_UserAction"), [this] { PointListAtTree(); });
    });
    connect(mDocList, &DocumentsView::Click, this, on("DocList_Click", [this] { DocList_Click(); }));
    connect(mDocList, &DocumentsView::DblClick, this, on("DocList_DblClick", [this] { DocList_DblClick(); }));
    connect(mDocList, &DocumentsView::Change, this, on("DocList_Change", [this] { ApplyOkRule(); }));
    // OK follows the list's selection, also when a reload empties the list:
    // Open never offers OK with no document chosen.
    connect(mDocList->Docs()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            on("DocList_Change", [this] { ApplyOkRule(); }));
    // A model reset clears the selection without emitting selectionChanged, so the connection
    // above would miss it.
    connect(mDocList->Docs()->model(), &QAbstractItemModel::modelReset, this,
            on("DocList_Change", [this] { ApplyOkRule(); }));
    // Unlike clicked, toggled also fires when code calls setChecked, which PrepareTemplateBox
    // relies on. It stays silent when the state does not change.
    connect(mAsTemplate, &QCheckBox::toggled, this, on("AsTemplate_Click", [this] { AsTemplate_Click(); }));
    connect(mOKCmd, &QPushButton::clicked, this, on("OKCmd_Click", [this] { OKCmd_Click(); }));
    connect(mCancelCmd, &QPushButton::clicked, this, on("CancelCmd_Click", [this] { CancelCmd_Click(); }));
}

void OpenSaveAsDialog::Register()
{
    // The dialog is made without a parent; the Show methods attach it to the owner later.
    RegisteredFactory<DocumentDialog>::Set([] { return std::make_unique<OpenSaveAsDialog>(); });
}

// ---- Binding and properties -------------------------------------------------

void OpenSaveAsDialog::SetDataSource(DBCC* db)
{
    mFolders->SetDataSource(db);
    mDocList->SetDataSource(db);
}

void OpenSaveAsDialog::SetDB(DBCC* db)
{
    mDb = db;
    WER::Assert(db != nullptr, QStringLiteral("OSD879"));
    SetDataSource(db);
    mFolders->SetShowDeleteditemsFolder(false);
}

QString OpenSaveAsDialog::DocName() const
{
    return mNameBox->text();
}

void OpenSaveAsDialog::SetDocName(const QString& name)
{
    mNameBox->setText(name);
}

int32_t OpenSaveAsDialog::folderid() const
{
    return mFolders->ID();
}

void OpenSaveAsDialog::Setfolderid(int32_t id)
{
    mFolders->SetID(id);
    PointListAtTree();
    ApplyOkRule();
}

int32_t OpenSaveAsDialog::docid() const
{
    // A null variant would become 0 through toInt and pass for a chosen document in ApplyOkRule,
    // which takes -1 alone as none.
    const QVariant id = mDocList->docid();
    return id.isNull() ? -1 : id.toInt();
}

void OpenSaveAsDialog::EnableFolders(bool enabled)
{
    mFolders->SetEnabled(enabled);
}

void OpenSaveAsDialog::DisableUI()
{
    setEnabled(false);
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // The dialog's layout is among its children too and is no widget.
        if (!control)
            continue;
        // The leading :: is needed: the bare name would find this member function, which takes no
        // argument.
        Err::Trap([control] { ::DisableUI(control); });
        Err::Trap([control] { control->setEnabled(false); });
    }
}

// ---- Showing ----------------------------------------------------------------

void OpenSaveAsDialog::KeepDB(DBCC* db, const char* tag)
{
    // A null control is stored as well, so both Show methods test mDb after this call and return
    // with mCancelled untouched. The tag tells their asserts apart.
    mDb = db;
    WER::Assert(db != nullptr, QString::fromLatin1(tag));
}

void OpenSaveAsDialog::ShowSaveAsDialog(DBCC* db, QWidget* owner)
{
    DebugMod::Proc trace(15150001);
    KeepDB(db, "OSD875");
    if (!mDb)
        return;
    mAsTemplate->setText(QStringLiteral("Save As &Template"));
    // Must precede PrepareTemplateBox, whose SetID rebuilds the tree and so puts the setting into
    // effect.
    mFolders->SetShowDeleteditemsFolder(false);
    PrepareTemplateBox();
    // The template box's steps may already have applied the OK rule under the earlier mode;
    // ApplyOkRule below settles it for this one.
    mOpenMode = false;
    setWindowTitle(QStringLiteral("Save As"));
    mFolderCaption->setText(QStringLiteral("Save In:"));
    mOKCmd->setText(QStringLiteral("&Save"));
    ApplyOkRule();
    ShowFolderCaption();
    if (owner && owner->isMinimized())
        owner->showNormal();
    GlobalX::SelectAllText(mNameBox);
    if (StressTestRunning())
        TypeRandomNameAndAccept(owner);
    else
        ShowModalOver(owner);
}

void OpenSaveAsDialog::PrepareTemplateBox()
{
    // The -1 test keeps a database without a templates folder from matching a tree whose ID is -1
    // too. With templates 7, a tree on 7 gives a ticked, disabled box, and a tree on 12 a clear,
    // enabled one.
    const int32_t templates = mDb->templatesfolderid();
    const bool inTemplates = templates != -1 && mFolders->ID() == templates;
    // Ticking runs the box's own steps, as a click would.
    mAsTemplate->setChecked(inTemplates);
    mAsTemplate->setEnabled(!inTemplates);
    // Repeats what AsTemplate_Click does, because that handler does not run when the box already
    // had the wanted state.
    mFolders->SetShow1Folder(inTemplates);
    // In one-folder mode this loads the folder alone; otherwise it selects
    // it again in the rebuilt tree, which no longer holds the deleted items.
    mFolders->SetID(mFolders->ID());
    PointListAtTree();
}

void OpenSaveAsDialog::ShowOpenDialog(DBCC* db, QWidget* owner)
{
    DebugMod::Proc trace(15150002);
    KeepDB(db, "OSD877");
    if (!mDb)
        return;
    mAsTemplate->setText(QStringLiteral("Show &Templates"));
    // Applied at the tree's next rebuild; until then it shows what it was bound with.
    mFolders->SetShowDeleteditemsFolder(false);
    mOpenMode = true;
    setWindowTitle(QStringLiteral("Open"));
    mFolderCaption->setText(QStringLiteral("Look In:"));
    mOKCmd->setText(QStringLiteral("&Open"));
    ApplyOkRule();
    // The remembered folder may have been deleted since, so it is selected only if the text is a
    // number and the folder still exists. Otherwise the tree stays where it is.
    int32_t last = -1;
    if (FolderIdFromText(mDb->GetUserSetting(QString(), kLastFolderKey, QString()), last) &&
        mDb->FolderExists2(last))
        mFolders->SetID(last);
    // The list shows the folder the caption names, the remembered one or
    // the tree's own choice.
    PointListAtTree();
    ShowFolderCaption();
    GlobalX::SelectAllText(mNameBox);
    ShowModalOver(owner);
}

void OpenSaveAsDialog::ShowModalOver(QWidget* owner)
{
    // The flags are passed on because setParent with the owner alone drops the window type, and
    // the dialog would become a plain child widget inside its owner.
    if (owner)
        setParent(owner, windowFlags());
    mNameBox->setFocus();
    exec();
}

void OpenSaveAsDialog::TypeRandomNameAndAccept(QWidget* owner)
{
    if (owner)
        setParent(owner, windowFlags());
    // Uses show, not exec, because exec would block before the typing below. OKCmd_Click is then
    // called directly, so the name is accepted whatever state the OK button is in.
    show();
    repaint();
    mNameBox->setFocus();
    Publics::Sendkeys2(GlobalX::RandomString(-1), mNameBox);
    DebugMod::SafeDoEvents();
    Publics::Pause(kStressSettleMs);
    OKCmd_Click();
}

// ---- Reactions --------------------------------------------------------------

void OpenSaveAsDialog::ApplyOkRule()
{
    // Open ignores the typed text and asks only for a selected document. Save As ignores the list:
    // "  " trims to nothing and disables OK, while " a " enables it, though DocName still returns
    // it with its blanks.
    mOKCmd->setEnabled(mOpenMode ? docid() != -1 : !mNameBox->text().trimmed().isEmpty());
}

void OpenSaveAsDialog::ShowFolderCaption()
{
    mDocLabel->setText(QStringLiteral("Contents of ") + mFolders->FolderName() + QLatin1Char(':'));
}

void OpenSaveAsDialog::PointListAtTree()
{
    mDocList->Setfolderid(mFolders->ID());
}

void OpenSaveAsDialog::NameBox_Change()
{
    // In Open the typed text searches the list, and this must come before ApplyOkRule, which reads
    // the resulting selection. In Save As typing leaves the list alone.
    if (mOpenMode)
        mDocList->Find(mNameBox->text());
    ApplyOkRule();
}

void OpenSaveAsDialog::Folders_Click()
{
    // The list moves first because in Open the OK rule depends on the document selected there.
    PointListAtTree();
    ApplyOkRule();
    ShowFolderCaption();
}

void OpenSaveAsDialog::DocList_Click()
{
    // The box's change runs even when the name is the one it holds, so that
    // of two documents of one name Open selects the first.
    const QString name = mDocList->DocName();
    // setText emits textChanged only when the text differs, so an equal name needs the direct
    // call; either way NameBox_Change runs once.
    if (mNameBox->text() == name)
        NameBox_Change();
    else
        mNameBox->setText(name);
}

void OpenSaveAsDialog::DocList_DblClick()
{
    // The click's steps come first, so the name is in the box and OK's state is current before it
    // is tested. In Save As a double-click thus accepts under the name of an existing document.
    DocList_Click();
    if (mOKCmd->isEnabled())
        OKCmd_Click();
}

void OpenSaveAsDialog::AsTemplate_Click()
{
    if (!mDb)
        return;
    if (mAsTemplate->isChecked()) {
        // The mode is switched before SetID in both branches, since it is SetID that loads the
        // tree in the new mode.
        mFolders->SetShow1Folder(true);
        // Must be read before the tree moves. With the tree on 12 and templates in 7, ticking
        // keeps 12 and goes to 7; clearing goes back to 12.
        mFolderBeforeTemplates = mFolders->ID();
        mFolders->SetID(mDb->templatesfolderid());
    } else {
        mFolders->SetShow1Folder(false);
        mFolders->SetID(mFolderBeforeTemplates);
    }
    Folders_Click();
}

// Runs for OK and Cancel in both modes, so a folder used in Save As is also where the next Open
// starts, the templates folder included.
void OpenSaveAsDialog::RememberFolder()
{
    if (mDb)
        mDb->SaveUserSetting(QString(), kLastFolderKey, mFolders->ID());
}

void OpenSaveAsDialog::OKCmd_Click()
{
    RememberFolder();
    mIsFile = false;
    // Set before done, which emits its signals at once, so a slot connected to them already sees
    // the right answer.
    mCancelled = false;
    QDialog::done(QDialog::Accepted);
}

void OpenSaveAsDialog::CancelCmd_Click()
{
    RememberFolder();
    mCancelled = true;
    QDialog::done(QDialog::Rejected);
}

void OpenSaveAsDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Esc with reject, which does not remember the folder, so the key goes
    // through the Cancel button instead. While that button is disabled, as after DisableUI, Esc is
    // swallowed and the dialog stays open.
    if (event->matches(QKeySequence::Cancel)) {
        if (mCancelCmd->isEnabled())
            mCancelCmd->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OpenSaveAsDialog::reject()
{
    // The close box: nothing is kept, and the dialog answers Cancelled.
    mCancelled = true;
    QDialog::done(QDialog::Rejected);
}

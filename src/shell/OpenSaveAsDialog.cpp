#include "shell/OpenSaveAsDialog.h"

#include "controls/DBCC.h"
#include "controls/kvObjectsComboBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/RegisteredFactory.h"
#include "core/WER.h"
#include "platform/HandlerGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("SaveAsDialog");
const QString kLastFolderKey = QStringLiteral("LastFolderID");

// Folder-box object types: the ordinary folders with the "_" ones, or all
// folders when the templates folder is to be chosen.
constexpr int32_t kOrdinaryAndUnderscoreFolders = 6;
constexpr int32_t kAllFolders = 5;

}  // namespace

OpenSaveAsDialog::OpenSaveAsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      mFolderCaption(new QLabel(QStringLiteral("Save In:"), this)),
      mFolders(new kvObjectsComboBox(this)),
      mLabel2(new QLabel(QStringLiteral("Name:"), this)),
      mNameBox(new QLineEdit(this)),
      mOKCmd(new QPushButton(QStringLiteral("Save"), this)),
      mCancelCmd(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("OpenSaveAsDialog"));
    mFolderCaption->setObjectName(QStringLiteral("FolderCaption"));
    mFolders->setObjectName(QStringLiteral("Folders"));
    mLabel2->setObjectName(QStringLiteral("Label2"));
    mNameBox->setObjectName(QStringLiteral("NameBox"));
    mOKCmd->setObjectName(QStringLiteral("OKCmd"));
    mCancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    mOKCmd->setDefault(true);
    mFolders->SetObjectType(kOrdinaryAndUnderscoreFolders);
    mLabel2->setBuddy(mNameBox);
    // The folder box places its own parts; the layout only gives it room.
    mFolders->setMinimumHeight(mFolders->Combo()->sizeHint().height());

    auto* layout = new QGridLayout(this);
    layout->addWidget(mFolderCaption, 0, 0, 1, 2);
    layout->addWidget(mFolders, 1, 0, 1, 2);
    layout->addWidget(mLabel2, 2, 0, 1, 2);
    layout->addWidget(mNameBox, 3, 0);
    layout->addWidget(mOKCmd, 3, 1);
    layout->addWidget(mCancelCmd, 4, 1);
    layout->setColumnMinimumWidth(0, 260);
    setTabOrder(mNameBox, mOKCmd);
    setTabOrder(mOKCmd, mCancelCmd);
    setTabOrder(mCancelCmd, mFolders);

    connect(mNameBox, &QLineEdit::textChanged, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("NameBox_Change"), [this] { ApplyOkRule(); }); });
    connect(mFolders, &kvObjectsComboBox::Click, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("Folders_Click"), [this] { ApplyOkRule(); }); });
    connect(mOKCmd, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("OKCmd_Click"), [this] { OKCmd_Click(); }); });
    connect(mCancelCmd, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); }); });
    GlobalX::ApplyFormStyle(this);
}

OpenSaveAsDialog::~OpenSaveAsDialog() = default;

void OpenSaveAsDialog::Register()
{
    RegisteredFactory<DocumentDialog>::Set([] { return std::make_unique<OpenSaveAsDialog>(); });
}

void OpenSaveAsDialog::SetDataSource(DBCC* db)
{
    mDb = db;
    mFolders->SetDB(db);
}

void OpenSaveAsDialog::SetDB(DBCC* db)
{
    WER::Assert(db != nullptr, QStringLiteral("OSD879"));
    SetDataSource(db);
}

QString OpenSaveAsDialog::DocName() const { return mNameBox->text(); }

void OpenSaveAsDialog::SetDocName(const QString& name) { mNameBox->setText(name); }

int32_t OpenSaveAsDialog::folderid() const { return mFolders->ID(); }

void OpenSaveAsDialog::Setfolderid(int32_t id)
{
    // The templates folder is listed only when it is the folder proposed.
    const bool templates = mDb && id != -1 && id == mDb->templatesfolderid();
    mFolders->SetObjectType(templates ? kAllFolders : kOrdinaryAndUnderscoreFolders);
    mFolders->SetID(id);
    ApplyOkRule();
}

int32_t OpenSaveAsDialog::docid() const
{
    const QString name = mNameBox->text().trimmed();
    if (!mDb || !mDb->DBClass() || name.isEmpty() || mFolders->ID() == -1)
        return -1;
    return mDb->docid(name, mFolders->ID());
}

void OpenSaveAsDialog::Prepare(DBCC* db, const char* tag)
{
    WER::Assert(db != nullptr, QString::fromLatin1(tag));
    if (db != mDb)
        SetDataSource(db);
}

void OpenSaveAsDialog::ShowSaveAsDialog(DBCC* db, QWidget* owner)
{
    DebugMod::Proc trace(15150001);
    Prepare(db, "OSD875");
    mOpenMode = false;
    setWindowTitle(QStringLiteral("Save As"));
    mFolderCaption->setText(QStringLiteral("Save In:"));
    mOKCmd->setText(QStringLiteral("&Save"));
    ApplyOkRule();
    ShowModalOver(owner);
}

void OpenSaveAsDialog::ShowOpenDialog(DBCC* db, QWidget* owner)
{
    DebugMod::Proc trace(15150002);
    Prepare(db, "OSD877");
    mOpenMode = true;
    setWindowTitle(QStringLiteral("Open"));
    mFolderCaption->setText(QStringLiteral("Look In:"));
    mOKCmd->setText(QStringLiteral("&Open"));
    ApplyOkRule();
    bool numeric = false;
    const int32_t last = mDb->GetUserSetting(QString(), kLastFolderKey, QString()).toInt(&numeric);
    if (numeric && mDb->FolderExists2(last))
        mFolders->SetID(last);
    ShowModalOver(owner);
}

void OpenSaveAsDialog::ShowModalOver(QWidget* owner)
{
    if (owner) {
        if (owner->isMinimized())
            owner->showNormal();
        setParent(owner, windowFlags());
    }
    mNameBox->setFocus();
    GlobalX::SelectAllText(mNameBox);
    exec();
}

void OpenSaveAsDialog::ApplyOkRule()
{
    mOKCmd->setEnabled(mOpenMode ? docid() != -1 : !mNameBox->text().trimmed().isEmpty());
}

void OpenSaveAsDialog::RememberFolder()
{
    if (mDb)
        mDb->SaveUserSetting(QString(), kLastFolderKey, mFolders->ID());
}

void OpenSaveAsDialog::OKCmd_Click()
{
    if (!mOKCmd->isEnabled())
        return;
    RememberFolder();
    mCancelled = false;
    accept();
}

void OpenSaveAsDialog::CancelCmd_Click()
{
    RememberFolder();
    mCancelled = true;
    reject();
}

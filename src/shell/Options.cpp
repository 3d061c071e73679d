/*
 * Loads the stored settings into the widgets when the dialog is built and writes them back only in
 * OKCmd_Click, so Cancel leaves them as they were. m_shownDefault links the two ends: it records
 * that the folder on display is a stand-by and not the user's choice, which lets OK tell an
 * untouched box from a chosen folder. The reset button works outside this cycle, and Cancel does
 * not bring the cleared list back.
 */
#include "shell/Options.h"

#include "controls/FolderCtl.h"
#include "core/DebugMod.h"
#include "core/FileListClass.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "platform/HandlerGuard.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString Options::kModule = QStringLiteral("Options");

Options::Options(QWidget* owner)
    : QDialog(owner)
    , m_defaultDBFolder(new FolderCtl(this))
    , m_promptForDatabase(new QCheckBox(QStringLiteral("When starting, prompt for the database to open."), this))
    , m_resetRecent(new QPushButton(QStringLiteral("Reset"), this))
{
    DebugMod::Proc trace(13040001);
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Options"));
    m_defaultDBFolder->setObjectName(QStringLiteral("DefaultDBFolder"));
    m_promptForDatabase->setObjectName(QStringLiteral("PromptForDatabaseCheck"));
    m_resetRecent->setObjectName(QStringLiteral("ResetRecentlyUsedFilesCmd"));

    // Without a folder of the user's the box shows the one the database
    // dialogs start in, so the user sees where databases go and changes it.
    const QString stored = GlobalX::GetDefaultFolderPath().trimmed();
    // Stays empty when the user has a folder of their own; OKCmd_Click takes that to mean that
    // whatever the box holds is a choice.
    m_shownDefault = stored.isEmpty() ? Win32API::GetDefaultFolder(this) : QString();
    m_defaultDBFolder->Setpath(stored.isEmpty() ? m_shownDefault : stored);
    // The folder box keeps the height of its path box in the layout.
    m_defaultDBFolder->setFixedHeight(m_defaultDBFolder->height());
    // The stored setting is the negative of the box's text, so it is inverted here and again on
    // OK.
    m_promptForDatabase->setChecked(!GlobalX::GetDoNotShowOpenDBDlgAtStart());

    auto* databases = new QGroupBox(QStringLiteral("Databases"), this);
    auto* databasesLayout = new QVBoxLayout(databases);
    auto* folderLabel = new QLabel(QStringLiteral("Default Database Folder"), databases);
    folderLabel->setBuddy(m_defaultDBFolder);
    databasesLayout->addWidget(folderLabel);
    databasesLayout->addWidget(m_defaultDBFolder);
    auto* folderNote = new QLabel(QStringLiteral("Databases are opened and created from here until one is opened "
                                                 "elsewhere; data sources are looked for here too."),
                                  databases);
    folderNote->setObjectName(QStringLiteral("DefaultDBFolderNote"));
    folderNote->setWordWrap(true);
    databasesLayout->addWidget(folderNote);
    databasesLayout->addWidget(m_promptForDatabase);
    auto* recentRow = new QHBoxLayout;
    recentRow->addWidget(new QLabel(QStringLiteral("Recently used databases"), databases));
    recentRow->addStretch();
    recentRow->addWidget(m_resetRecent);
    databasesLayout->addLayout(recentRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(databases);
    layout->addStretch();
    layout->addWidget(buttons);
    // Comes after the layout is filled, since the height is taken from its size hint.
    resize(480, sizeHint().height());

    connect(m_resetRecent, &QPushButton::clicked, this, [this] {
        HandlerGuard::Run(kModule, QStringLiteral("ResetRecentlyUsedFilesCmd_Click"),
                          [this] { ResetRecentlyUsedFilesCmd_Click(); });
    });
    connect(buttons, &QDialogButtonBox::accepted, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("OKCmd_Click"), [this] { OKCmd_Click(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void Options::ResetRecentlyUsedFilesCmd_Click()
{
    DebugMod::Proc trace(13040002);
    FileListClass recent;
    // The section names the list to work on, so it must be set before ClearAll.
    recent.SetSection(RecentDatabasesCommandList::kSection);
    recent.ClearAll();
}

void Options::OKCmd_Click()
{
    DebugMod::Proc trace(13040003);
    // The folder shown for none stays none: it follows the installation's.
    const QString folder = m_defaultDBFolder->path().trimmed();
    // If the box was filled with C:/Data because nothing was stored, leaving it stores an empty
    // path again, and typing D:/Food stores that. If C:/Data was the user's stored folder,
    // m_shownDefault is empty and C:/Data is stored again, even when it equals the installation's.
    // An emptied box stores none.
    GlobalX::SetDefaultFolderPath(!m_shownDefault.isEmpty() && folder == m_shownDefault ? QString() : folder);
    GlobalX::SetDoNotShowOpenDBDlgAtStart(!m_promptForDatabase->isChecked());
    accept();
}

// The facts of the database file on the "General" page, and the commands that
// work on the database as a whole: compaction, conversion (kept disabled)
// and taking the properties of another database or template.

#include "dbtools/DBPropertiesDlg.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"
#include "dbtools/GetDBDlg.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

void DBPropertiesDlg::RefreshFileInfo()
{
    DebugMod::Proc trace(36111001);
    DBClass& db = Database();
    if (db.IsAccessDatabase()) {
        m_size->setText(DatabaseTools::FileSizeText(QFileInfo(GlobalX::FileSystemPath(m_dbcc->databasepath())).size()));
        m_dbVersion->setText(QString::number(db.AccessVersion()));
    } else {
        m_size->clear();
        m_dbVersion->clear();
    }
    m_convert->setEnabled(false);
}

void DBPropertiesDlg::CompactCmd_Click()
{
    DebugMod::Proc trace(36111002);
    GlobalX::SetHourglass(this, true, false);
    try {
        Database().Compact(false, this);
    } catch (...) {
        GlobalX::SetHourglass(this, false, false);
        throw;
    }
    GlobalX::SetHourglass(this, false, false);
    RefreshFileInfo();
}

void DBPropertiesDlg::ConvertCmd_Click()
{
    DebugMod::Proc trace(36111003);
    if (!GlobalX::AskQuestion(QStringLiteral("IMPORTANT: Converting this database will mean it") +
                              QStringLiteral(" can no longer be opened using a previous") +
                              QStringLiteral(" release of Kalorvane.") + QStringLiteral("\r\n\r\n") +
                              QStringLiteral("Continue?")))
        return;
    if (m_ok->isEnabled()) {
        if (!GlobalX::AskQuestion(QStringLiteral("Save changes?")))
            return;
        SaveDatabaseProperties();
    }
    // The database has no conversion of its own: the pages are read again.
    SetDB(*m_dbcc);
}

std::pair<QString, QString> DBPropertiesDlg::CopyFromPicker() const
{
    return {QStringLiteral("Copy Database Properties"), QStringLiteral("Copy database properties from:")};
}

void DBPropertiesDlg::CopyFromCmd_Click()
{
    DebugMod::Proc trace(36111004);
    QString path;
    {
        GetDBDlg chooser(this);
        const auto [caption, prompt] = CopyFromPicker();
        path = chooser.GetDBTemplate(caption, prompt);
    }
    if (path.isEmpty())
        return;
    // Only read: a template chosen here is never changed by the copy.
    DBClass other;
    if (other.OpenDB2(path, true) && !other.iserror()) {
        const QString description = m_description->toPlainText();
        SaveCountrySetting();
        LoadDatabaseProperties(other);
        m_copied = true;
        // The open database keeps its own description.
        m_description->setPlainText(description);
        // The copied values wait for OK or Apply.
        SetChanged(true);
    }
    other.CloseDB();
}

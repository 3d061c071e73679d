#pragma once
// A main window on a database the user has just made with File > New >
// Kalorvane Database File from one of the shipped templates, and a USDA
// release imported into it with File > Import as the user imports one. The
// program's start-up has run, so the window has the food list, the measure
// picker and the importers the program registers.

#include "shell/GridEntryFixture.h"

#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "controls/KVTabStrip.h"
#include "controls/kvObjectsListBox.h"
#include "dbtools/GetDBDlg.h"
#include "documents/KalorvaneCC1.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/FooditemsArray.h"
#include "panes/Summaries2.h"
#include "platform/GridView.h"
#include "support/ModalWindows.h"
#include "support/ScriptedFileDialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

class NewDatabaseFixture : public GridEntryFixture {
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        // The templates the program ships, where File > New finds them.
        QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
        QDir().mkpath(GlobalX::GetTemplatesFolder());
        for (const char* file : {"Standard.kvt", "Labelling.kvt"})
            ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/Templates/") + QLatin1String(file),
                                    GlobalX::GetTemplatesFolder() + QLatin1Char('/') + QLatin1String(file)));
        // The reference values the program ships beside it.
        QDir().mkpath(GlobalX::GetDataFolder());
        QFile::remove(GlobalX::GetDataFolder() + QStringLiteral("/IOM-DRI.KVX"));
        ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/Data/IOM-DRI.KVX"),
                                GlobalX::GetDataFolder() + QStringLiteral("/IOM-DRI.KVX")));
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
        GridEntryFixture::TearDown();
    }

    void Trigger(const QString& key) { window->Command(key)->trigger(); }
    std::shared_ptr<DBClass> Database() const { return window->DB()->DBClass(); }

    // File > New > Kalorvane Database File: the template's entry clicked in
    // the chooser, OK, the new file's name given; the window then shows the
    // new database.
    void NewDatabase(const QString& templateEntry, const QString& fileName)
    {
        path = TestSupport::TempFolder() + QStringLiteral("/new-databases/") + fileName;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        TestSupport::WhenShown<GetDBDlg>([templateEntry](GetDBDlg& chooser) {
            QListWidget* list = chooser.DBTemplates()->InnerList();
            const QList<QListWidgetItem*> found = list->findItems(templateEntry, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << templateEntry.toStdString();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
            QTest::mouseClick(chooser.OKCmd(), Qt::LeftButton);
        });
        dialogs.Answer(path);
        Trigger(QStringLiteral("NewDBCmd"));
        ASSERT_EQ(window->DB()->databasepath(), path);
        ASSERT_FALSE(window->DB()->iserror());
    }
    // File > Import > USDA Standard Reference, the release's FOOD_DES.txt
    // picked; a question the import asks is answered Yes.
    void ImportRelease(const QString& folder)
    {
        messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
        dialogs.Answer(folder + QStringLiteral("/FOOD_DES.txt"));
        Trigger(QStringLiteral("ImportUSDACmd"));
    }

    // The first value of a query on the open database.
    QVariant Scalar(const QString& sql, const QVariantList& values = {}) const
    {
        const auto rs = Database()->DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->FieldValue(0);
        rs->CloseRS();
        return value;
    }
    // The documents of the templates folder, "id name" each, by id.
    QStringList Templates() const
    {
        QStringList rows;
        const auto rs = Database()->DB()->OpenRecordset(
            QStringLiteral("SELECT ID, Name FROM Documents WHERE FolderID=? ORDER BY ID"), DAOConst::dbOpenSnapshot,
            false, {Database()->templatesfolderid()});
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << rs->FieldValue(0).toString() + QLatin1Char(' ') + rs->FieldValue(1).toString();
        rs->CloseRS();
        return rows;
    }

    ScriptedFileDialogs dialogs;
    QString path;
};

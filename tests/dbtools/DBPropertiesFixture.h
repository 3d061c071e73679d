#pragma once
// What the tests of the database properties dialog share: a copy of the food
// database template bound through a database control, the reference file
// the template names put in the data folder, data sources of the test's own
// with the foods a test asks for, and the dialog bound and shown.

#include "controls/ListsFixture.h"

#include "core/GlobalX.h"
#include "core/Switches.h"
#include "data/kvsdrv.h"
#include "dbtools/DBPropertiesDlg.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <utility>

namespace DBPropertiesTestSupport {

// The reference file the template's Properties row names.
inline const QString kReferenceFile = QStringLiteral("IOM-DRI.KVX");

class DBPropertiesTest : public ListsTestSupport::ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(PlaceFile(GlobalX::GetDataFolder(), kReferenceFile));
    }
    void TearDown() override
    {
        dialog.reset();
        control.Setdatabasepath(QString());
        SetProductString(QString());
        ListsTest::TearDown();
    }

    // Binds a template copy changed by fill and makes the dialog on it.
    void Open(const std::function<void(MyDatabase&)>& fill = {})
    {
        path = TemplateCopy(fill);
        ASSERT_FALSE(path.isEmpty());
        control.Setdatabasepath(path);
        ASSERT_EQ(control.databasepath(), path);
        Bind();
    }
    // A fresh dialog bound to the control.
    void Bind()
    {
        dialog = std::make_unique<DBPropertiesDlg>();
        dialog->SetDB(control);
    }
    // The dialog on screen, as the user sees it.
    void Show()
    {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Clicks the tab of the page with the mouse.
    void ClickTab(int32_t page)
    {
        QTabBar* bar = dialog->Tabs()->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabData(i).toInt() == page) {
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
                return;
            }
        }
        ADD_FAILURE() << "no tab of page " << page;
    }

    // An installed data source with these foods (id, name).
    void InstallFoods(int32_t id, const QString& name, const QList<QPair<int32_t, QString>>& foods)
    {
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(id);
        drv.SetName(name);
        drv.Alloc(static_cast<int32_t>(foods.size()));
        for (int32_t i = 0; i < foods.size(); ++i)
            KvsTestFiles::PutFood(drv, i, foods[i].second, foods[i].first);
        ASSERT_TRUE(drv.WriteFile(TestSupport::TempFolder() + QStringLiteral("/list-sources/shared/") +
                                  QString::number(id) + QStringLiteral(".kvs")));
        Server::Instance().Refresh();
    }

    // What reached the file, as the sqlite3 tool reads it.
    QString Stored(const QString& sql) const { return TestSupport::SqliteCli(path, sql); }

    // The open database refuses every new row of SelectFromDataSources, as a
    // failing engine would.
    void RefuseDataSourceRows()
    {
        RunOnTheFile(QStringLiteral("CREATE TRIGGER RefuseSources BEFORE INSERT ON SelectFromDataSources BEGIN "
                                    "SELECT RAISE(ABORT, 'the test refuses data sources'); END;"));
    }
    // Runs the SQL on the file with the sqlite3 tool, for what the program
    // never does itself: the control lets the file go meanwhile, then opens
    // it again.
    void RunOnTheFile(const QString& sql)
    {
        control.Setdatabasepath(QString());
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {path, sql});
        ASSERT_TRUE(sqlite.waitForFinished(TestSupport::TimeLimitMs(60000)));
        ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
        control.Setdatabasepath(path);
    }

    // The last message shown, on one line.
    std::string Shown() const
    {
        return QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')).toStdString();
    }

    DBCC control;
    QString path;
    std::unique_ptr<DBPropertiesDlg> dialog;
};

}  // namespace DBPropertiesTestSupport

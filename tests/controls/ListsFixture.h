#pragma once
// What the tests of the database-object lists share: copies of the food
// database template bound through a database control, files put into the
// program's own folders for the file types (and taken out again), data
// sources installed in folders of the test's own, a list that records
// what is done to its items, and a list box on a form.

#include "DBCCFixture.h"

#include "controls/KVListItems.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/TempSourceFolders.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <vector>

namespace ListsTestSupport {

// A list box or combo box as plain vectors; counts additions and removals.
class RecordingList : public KVListItems
{
public:
    explicit RecordingList(bool listBox = true) : m_listBox(listBox) {}

    int ListCount() const override { return static_cast<int>(texts.size()); }
    QString List(int index) const override { return texts.at(index); }
    int32_t ItemData(int index) const override { return data.at(index); }
    void SetItemData(int index, int32_t value) override { data[index] = value; }
    void AddItem(const QString& text) override
    {
        texts.append(text);
        data.append(0);
        selected.append(false);
        ++added;
    }
    int NewIndex() const override { return ListCount() - 1; }
    void RemoveItem(int index) override
    {
        texts.removeAt(index);
        data.removeAt(index);
        selected.removeAt(index);
        ++removed;
    }
    void Clear() override
    {
        removed += ListCount();
        texts.clear();
        data.clear();
        selected.clear();
    }
    bool IsListBox() const override { return m_listBox; }
    bool Selected(int index) const override { return selected.at(index); }
    void SetSelected(int index, bool value) override { selected[index] = value; }

    QStringList texts;
    QList<int32_t> data;
    QList<bool> selected;
    int added = 0;
    int removed = 0;

private:
    bool m_listBox;
};

class ListsTest : public DBCCTestSupport::DBCCTest
{
protected:
    void SetUp() override
    {
        DBCCTest::SetUp();
        m_sourcesRoot = TestSupport::TempFolder() + QStringLiteral("/list-sources");
        QDir(m_sourcesRoot).removeRecursively();
        QDir().mkpath(m_sourcesRoot + QStringLiteral("/program"));
        QDir().mkpath(m_sourcesRoot + QStringLiteral("/shared"));
        DataSources::SetFolders(std::make_shared<TestSupport::TempSourceFolders>(m_sourcesRoot));
        Server::Instance().Refresh();
    }
    void TearDown() override
    {
        for (const QString& path : m_placedFiles)
            QFile::remove(path);
        DataSources::SetFolders(nullptr);
        DBCCTest::TearDown();
    }

    // A copy of the food database template with fill's changes; named
    // fileName ("Foods.kvb" when empty: a database, not a template). The
    // template is brought up to the current schema once, by its first open,
    // and the copies are made of that.
    static QString TemplateCopy(const std::function<void(MyDatabase&)>& fill = {}, const QString& fileName = {})
    {
        const QString path = TestSupport::NewFoodDatabasePath(QStringLiteral("lists"), fileName);
        if (!QFile::copy(CurrentTemplate(), path))
            return QString();
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (fill) {
            auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
            fill(*db);
            db->CloseDB();
        }
        return path;
    }

    // An empty file put into one of the program's folders for this test.
    void PlaceFile(const QString& folder, const QString& name)
    {
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        m_placedFiles.append(path);
    }

    // An installed data source of one food, with its id and name, in a file
    // of that title (the id when empty) and of that header revision.
    void InstallSource(int32_t id, const QString& name, const QString& fileTitle = {}, int16_t revision = 0)
    {
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(id);
        drv.SetName(name);
        drv.SetRevision(revision);
        drv.Alloc(1);
        KvsTestFiles::PutFood(drv, 0, QStringLiteral("Milk"), 1);
        const QString title = fileTitle.isEmpty() ? QString::number(id) : fileTitle;
        ASSERT_TRUE(drv.WriteFile(m_sourcesRoot + QStringLiteral("/shared/") + title + QStringLiteral(".kvs")));
        Server::Instance().Refresh();
    }

    static void AddFolder(MyDatabase& db, int32_t id, const QString& name)
    {
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?)"), {id, name});
    }

private:
    static QString CurrentTemplate()
    {
        static QString path;
        if (path.isEmpty()) {
            path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("lists-template"));
            DBClass upgrade;
            EXPECT_TRUE(upgrade.OpenDB2(path));
            upgrade.CloseDB();
        }
        return path;
    }

    QString m_sourcesRoot;
    QStringList m_placedFiles;
};

// A list box of type Box on a form, and a database control to bind.
template <class Box>
class BoundListTest : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        form.resize(300, 200);
        box = new Box(&form);
        box->Move(0, 0, 3000, 2000);
    }

    // Binds the database control to a template copy holding Meals and
    // Snacks with these ids.
    void BindWithFolders(int32_t mealsId, int32_t snacksId)
    {
        control.Setdatabasepath(TemplateCopy([=](MyDatabase& db) {
            AddFolder(db, mealsId, QStringLiteral("Meals"));
            AddFolder(db, snacksId, QStringLiteral("Snacks"));
        }));
    }

    QWidget form;
    Box* box = nullptr;
    DBCC control;
};

}  // namespace ListsTestSupport

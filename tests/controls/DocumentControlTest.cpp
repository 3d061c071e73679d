// The document host: its panes load after an open and store before a save
// in the window's order, its modified flag beside theirs, the label-panel
// flags, the forwarded requests and the recovery copy.

#include "docmodel/DocumentDatabase.h"

#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "core/KvError.h"

#include <QFile>
#include <QFileInfo>

namespace {

using namespace DocModelTest;

// A pane that records what the host asks of it.
class RecordingPane : public QWidget, public BoundPane
{
public:
    // The log is held by reference, so the panes share one list and its entries show the order
    // across panes as well as within one. The list must outlive every call made to a pane.
    RecordingPane(QWidget* parent, const QString& source, const QString& name, QStringList& log)
        : QWidget(parent), m_source(source), m_name(name), m_log(log)
    {
    }
    QString DataSource() const override { return m_source; }
    // An entry is the pane's name plus the direction, such as "first store". The suffix appears
    // only when the caller is not the object named Doc, so a test that expects plain entries also
    // checks that the host passed itself.
    void Update(QObject* host, bool toDocument, bool) override
    {
        m_log.append(m_name + (toDocument ? QStringLiteral(" store") : QStringLiteral(" load")) +
                     (host->objectName() == QStringLiteral("Doc") ? QString() : QStringLiteral(" (other host)")));
    }
    // The call is logged before the answer, so a test can tell a pane that said no from one that
    // was not asked.
    bool Dirty() override
    {
        m_log.append(m_name + QStringLiteral(" dirty"));
        return dirty;
    }
    bool dirty = false;

private:
    QString m_source;
    QString m_name;
    QStringList& m_log;
};

class DocumentControlTest : public DocumentDatabaseTest
{
protected:
    // The window owns the host and the panes as their Qt parent, so the raw pointers are never
    // deleted here. The order of creation is the order the tests expect in the log.
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        host = new DocumentControl(&window);
        host->setObjectName(QStringLiteral("Doc"));
        // The three bound panes spell the source as doc, DOC and Doc, while the host is named Doc.
        // All three are expected to load, so the match must ignore case.
        first = new RecordingPane(&window, QStringLiteral("doc"), QStringLiteral("first"), log);
        // This source is not the host's name, so an entry from this pane would break the exact
        // list comparisons.
        new RecordingPane(&window, QStringLiteral("DB"), QStringLiteral("unbound"), log);
        second = new RecordingPane(&window, QStringLiteral("DOC"), QStringLiteral("second"), log);
        third = new RecordingPane(&window, QStringLiteral("Doc"), QStringLiteral("third"), log);
    }

    // Kept out of SetUp so that a test can look at the host before a database is bound.
    void OpenBound()
    {
        Open();
        host->SetDB(&control);
    }

    QWidget window;
    DocumentControl* host = nullptr;
    RecordingPane* first = nullptr;
    RecordingPane* second = nullptr;
    RecordingPane* third = nullptr;
    QStringList log;
};

TEST_F(DocumentControlTest, AnOpenLoadsEachBoundPaneOnceInTheWindowsOrder)
{
    OpenBound();
    // Set beforehand so that the clean flag after the open proves that the open cleared it.
    host->SetDirty(true);
    bool success = false;
    host->OpenDoc(2, false, success);
    ASSERT_TRUE(success);
    // Compared before Dirty is called, because a clean host asks its panes and that adds entries
    // to the log.
    EXPECT_EQ(log, (QStringList{QStringLiteral("first load"), QStringLiteral("second load"),
                                QStringLiteral("third load")}));
    EXPECT_FALSE(host->Dirty());
    EXPECT_EQ(host->docid(), 2);
    EXPECT_EQ(host->DB(), &control);
}

TEST_F(DocumentControlTest, AFailedOpenLoadsNoPaneAndKeepsTheFlag)
{
    OpenBound();
    host->SetDirty(true);
    // Starts as true, so the failed open has to write false itself.
    bool success = true;
    host->OpenDoc(999, false, success);
    EXPECT_FALSE(success);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(host->Dirty());
    EXPECT_EQ(host->DB(), &control) << "a new, unopened document bound as before";
}

TEST_F(DocumentControlTest, AFailedSaveLeavesTheHostDirtyAfterThePanesStored)
{
    OpenBound();
    // The goal row is there before the open: one written after it would be
    // another user's save, which the save asks about first.
    RawSql(*db->DB(), "CREATE TRIGGER Refuse BEFORE DELETE ON DocGoals BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The trigger fires once per deleted row, so document 2 needs a goal row for the save to be
    // refused.
    Execute(QStringLiteral("INSERT INTO DocGoals (ID, Nutrient) VALUES (2, 203)"));
    bool success = false;
    host->OpenDoc(2, false, success);
    ASSERT_TRUE(success);
    log.clear();
    host->Save(success, true, false);
    EXPECT_FALSE(success);
    // Only the first three entries are compared; what the save logs after the stores is left open.
    EXPECT_EQ(log.mid(0, 3), (QStringList{QStringLiteral("first store"), QStringLiteral("second store"),
                                          QStringLiteral("third store")}));
    EXPECT_TRUE(host->Dirty());

    RawSql(*db->DB(), "DROP TRIGGER Refuse;");
    host->Save(success, true, false);
    EXPECT_TRUE(success);
    EXPECT_FALSE(host->Dirty());
    // The host's own flag is clear by now, so a true answer can come only from this pane.
    third->dirty = true;
    EXPECT_TRUE(host->Dirty()) << "a pane still dirty";
}

TEST_F(DocumentControlTest, TheHostsOwnFlagAsksNoPane)
{
    OpenBound();
    host->SetDirty(true);
    log.clear();
    EXPECT_TRUE(host->Dirty());
    EXPECT_TRUE(host->Dirty2());
    EXPECT_TRUE(log.isEmpty());
    host->SetDirty(false);
    first->dirty = true;
    EXPECT_TRUE(host->Dirty());
    // The first pane is already dirty, yet the other two are asked as well; a loop that stopped at
    // the first yes would log one entry.
    EXPECT_EQ(log, (QStringList{QStringLiteral("first dirty"), QStringLiteral("second dirty"),
                                QStringLiteral("third dirty")}))
        << "every pane is asked";
}

TEST_F(DocumentControlTest, LabelPanelFlags)
{
    EXPECT_FALSE(host->IsShowServesPerPackInNIP()) << "no document";
    EXPECT_FALSE(host->IsLiquid());
    EXPECT_THROW(host->docid(), KvError);
    OpenBound();
    bool success = false;
    host->OpenDoc(2, false, success);
    ASSERT_TRUE(success);
    EXPECT_TRUE(host->IsShowServesPerPackInNIP());
    EXPECT_FALSE(host->IsShowDIInNIP());
    // Reading the flags leaves the document clean, so the dirty state below comes from the setter.
    EXPECT_FALSE(host->Dirty());
    host->SetIsShowPer100mlInNIP(true);
    EXPECT_TRUE(host->Dirty());
    EXPECT_TRUE(host->IsShowPer100mlInNIP());
}

TEST_F(DocumentControlTest, TheDocumentsRequestsGoToTheWindow)
{
    OpenBound();
    bool success = false;
    host->OpenDoc(2, false, success);
    auto analysis = std::make_shared<Composition>();
    QObject::connect(host, &DocumentControl::RequestAnalysis,
                     [analysis](DocumentClass*, CompositionRef& answer) { answer = analysis; });
    // The arguments are references and a lambda connected without a context object runs directly,
    // so the answers are in place when the emit returns.
    QObject::connect(host, &DocumentControl::RequestFindQty,
                     [](int32_t&, float& value, int32_t&, bool& found, bool& handled) {
                         value = 12.5f;
                         found = true;
                         handled = true;
                     });
    EXPECT_EQ(host->Doc()->Analysis(), analysis);
    int32_t nutrient = 1;
    float value = 0;
    int32_t row = 3;
    bool found = false;
    host->Doc()->FindQty(nutrient, value, row, found);
    EXPECT_TRUE(found);
    // 12.5 has an exact binary form, so the floats can be compared for equality.
    EXPECT_EQ(value, 12.5f);
}

TEST_F(DocumentControlTest, AutoSaveWritesTheRecoveryCopyToTwoFilesInTurn)
{
    OpenBound();
    bool success = false;
    host->OpenDoc(2, false, success);
    log.clear();
    host->AutoSave();
    host->AutoSave();
    // Two recovery copies, each storing the pane once.
    EXPECT_EQ(log.count(QStringLiteral("first store")), 2);
    // Each call moves on to the other name, so two calls in a row yield both files. These locals
    // hide the fixture's panes of the same names.
    const QString first = host->AutoSaveFileName();
    const QString second = host->AutoSaveFileName();
    EXPECT_NE(first, second);
    for (const QString& name : {first, second}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // The two literals join into 16 hex digits, so the first eight bytes of each file are
        // compared.
        EXPECT_TRUE(file.readAll().startsWith(QByteArray::fromHex("d36b7700" "02000000")));
        EXPECT_EQ(QFileInfo(name).absolutePath(), GlobalX::GetAutoSaveFolder());
    }
}

TEST_F(DocumentControlTest, TheHostKeepsItsSize)
{
    const QSize fixed = host->size();
    host->resize(400, 300);
    EXPECT_EQ(host->size(), fixed);
}

}  // namespace

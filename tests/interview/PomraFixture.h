#pragma once
// The diet-history interview on a copy of the shipped food database
// template with a checklist of a few nodes, run in the interview mode
// ("-pomra"): a template "Diet History" (600) and its checklist, an
// interview document of it (700), a template without a checklist (601) and
// a template with its own (603, based on 600). The tests drive the trees
// with the mouse and keys.

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/StoredDocumentOpener.h"
#include "grid/window/SuiteDatabase.h"
#include "interview/PomraMealChecklistCtl.h"
#include "interview/PomraTree.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace PomraTest {

constexpr int32_t kDietTemplate = 600;
constexpr int32_t kEmptyTemplate = 601;
constexpr int32_t kOwnTemplate = 603;
constexpr int32_t kInterview = 700;
constexpr int32_t kOtherInterview = 701;

// The checklist of the template 600, in load order: ten nodes, and one
// whose parent never loads.
inline void AddChecklists(MyDatabase& d)
{
    // The template's checklist table, holding the fixture's own templates'
    // checklists in place of the shipped diet templates.
    TestSupport::RemoveDietTemplates(d);
    struct Row {
        int docId, seqNo, nodeId, level, parent;
        const char* name;
    };
    const Row rows[] = {{600, 1, 10, 0, 0, "Bread"},     {600, 2, 11, 1, 10, "Toast"},  {600, 3, 12, 1, 10, "Roll"},
                        {600, 4, 13, 1, 10, "Cake[x]"},  {600, 5, 20, 0, 0, "Cereal"},  {600, 6, 21, 1, 20, "Muesli"},
                        {600, 7, 50, 1, 99, "Orphan"},   {600, 8, 30, 0, 0, "Fruit"},   {600, 9, 31, 1, 30, "Apple"},
                        {600, 10, 32, 1, 30, "Banana"},  {600, 11, 40, 0, 0, "Tea"},    {603, 1, 60, 0, 0, "Porridge"}};
    for (const Row& row : rows)
        d.Execute(QStringLiteral("INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {row.docId, row.seqNo, row.nodeId, row.level, row.level ? QVariant(row.parent) : QVariant(),
                   QString::fromLatin1(row.name)});
    d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Interviews')"));
    struct Document {
        int id;
        const char* name;
        int folder;
        int basedOn;
    };
    const Document documents[] = {{600, "Diet History", 3, 600}, {601, "Empty", 3, 601}, {603, "Own list", 3, 600},
                                  {700, "Jo", 10, 600},          {701, "Sam", 10, 600}};
    for (const Document& document : documents)
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                 "VALUES (?, ?, ?, ?, 1)"),
                  {document.id, QString::fromLatin1(document.name), document.folder, document.basedOn});
}

// A click on the node's text, as the user selects it.
inline void ClickNode(PomraTree* tree, PomraNode* node, Qt::MouseButton button = Qt::LeftButton)
{
    tree->scrollToItem(node);
    const QRect rect = tree->visualItemRect(node);
    QTest::mouseClick(tree->viewport(), button, Qt::NoModifier, QPoint(rect.right() - 4, rect.center().y()));
    QApplication::sendPostedEvents();
}
// A click on the node's check box.
inline void ClickCheckBox(PomraTree* tree, PomraNode* node)
{
    tree->scrollToItem(node);
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(node);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = node->Text();
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    const bool before = node->Checked();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    QApplication::sendPostedEvents();
    ASSERT_NE(node->Checked(), before) << "the check box of " << node->Text().toStdString() << " did not toggle";
}

class PomraTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        SetPomraMode(true);
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("pomra"), AddChecklists);
        ASSERT_FALSE(path.isEmpty());
        database = std::make_shared<DBClass>();
        ASSERT_TRUE(database->OpenDB2(path));
        dbcc = new DBCC;
        dbcc->SetDBClass(database);
        StoredDocumentOpener::Register();
        window = std::make_unique<QWidget>();
        window->resize(900, 600);
        host = new DocumentControl(window.get());
        host->setObjectName(QStringLiteral("Doc"));
        host->SetDB(dbcc);
    }
    void TearDown() override
    {
        window.reset();
        TestSupport::CloseSuiteDatabase(database, dbcc);
        TestSupport::ResetRuntime();
    }

    static void SetPomraMode(bool on)
    {
        SwitchSet switches = SwitchFlags::Current();
        switches.pomra = on;
        SwitchFlags::Set(switches);
    }
    DocumentClass* Open(int32_t docid, bool isnew = false)
    {
        bool ok = false;
        host->OpenDoc(docid, isnew, ok);
        EXPECT_TRUE(ok);
        return host->Doc();
    }
    void ShowWindow()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QString Cli(const QString& sql) const
    {
        return TestSupport::SqliteCli(path, sql, {QStringLiteral("-nullvalue"), QStringLiteral("NULL")});
    }

    // The texts of a tree's nodes in the order they were added, "|"-joined.
    static QString Texts(const PomraTree* tree)
    {
        QStringList texts;
        for (const PomraNode* node : tree->Nodes())
            texts.append(node->Text());
        return texts.join(QLatin1Char('|'));
    }
    static void ClickNode(PomraTree* tree, PomraNode* node, Qt::MouseButton button = Qt::LeftButton)
    {
        PomraTest::ClickNode(tree, node, button);
    }
    static void ClickCheckBox(PomraTree* tree, PomraNode* node) { PomraTest::ClickCheckBox(tree, node); }
    static void TypeKey(PomraTree* tree, char key)
    {
        tree->setFocus();
        QTest::keyClick(tree, key);
        QApplication::sendPostedEvents();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QString path;
    std::shared_ptr<DBClass> database;
    DBCC* dbcc = nullptr;
    std::unique_ptr<QWidget> window;
    DocumentControl* host = nullptr;
};

}  // namespace PomraTest

// The document window's binding, identity and publishing, the change of a
// document's template, the save and new-document hooks and the stress
// test's drivers.

#include "docmodel/DocumentDatabase.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/KVTabStrip.h"
#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "documents/KalorvaneCC1.h"
#include "documents/Word97Publisher.h"
#include "support/FoodDatabaseTemplates.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using namespace DocModelTest;

// Drives the document window against a small database and checks what a user or host would notice:
// messages, menu items, signals and stored properties. The fixture's Start builds the database and
// a window bound to it, and OpenSaved then loads the recipe as an unmodified document, so the two
// run in that order. Scripted answers and signal handlers play the user and the host, and must be
// in place before the click that uses them. Tests without the fixture build a bare window with no
// database.
constexpr int32_t kRecipesFolder = 10;
constexpr int32_t kApplePie = 20;
constexpr int32_t kFoodTemplate = 1;
using TestSupport::kRecipeTemplate;

class KalorvaneCC1BindingTest : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
    }
    void TearDown() override
    {
        // The window goes first, because it was given a pointer to dbcc, and the control then lets
        // go of the database before the base class takes it down.
        window.reset();
        dbcc.SetDBClass(nullptr);
        DocumentDatabaseTest::TearDown();
    }

    // A database with the recipe "Apple pie" in the folder "Recipes", and
    // extra templates as (id, name, ranking), shown in a window.
    void Start(const QList<std::tuple<int32_t, QString, int32_t>>& templates = {})
    {
        Open(3, [&](MyDatabase& f) {
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Recipes')"), QVariantList{kRecipesFolder});
            f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (?, 'Apple pie', ?, ?, 1)"),
                      QVariantList{kApplePie, kRecipesFolder, kRecipeTemplate});
            for (const auto& [id, name, ranking] : templates)
                f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType, TemplateRanking) "
                                         "VALUES (?, ?, ?, 1, ?)"),
                          QVariantList{id, name, kTemplatesFolder, ranking});
        });
        dbcc.SetDBClass(db);
        window = std::make_unique<KalorvaneCC1>();
        window->Move(0, 0, 12000, 8000);
        window->SetDB(&dbcc);
    }

    // Opens the document as stored and unmodified, based on "Recipe".
    void OpenSaved(int32_t id = kApplePie)
    {
        bool success = false;
        host()->OpenDoc(id, false, success);
        ASSERT_TRUE(success);
        // A modified document is refused a template change, so the flag is cleared here to let the
        // tests reach the menu.
        host()->SetDirty(false);
        // Fixes the name shown as the current template; the menu test expects both Recipe and
        // RECIPE to be left out against it.
        window->ui().BasedOnBox->setText(QStringLiteral("Recipe"));
    }

    DocumentControl* host() const { return window->ui().Doc; }

    // The last message as written, without the box's line wrapping.
    QString LastMessage() const { return QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')); }

    // The captions of the template menu's visible items.
    QStringList ListedTemplates() const
    {
        QStringList captions;
        // Surplus items stay in the list, hidden, when a later menu is shorter, so taking every
        // action would report stale captions.
        for (QAction* item : window->TemplateCmd())
            if (item->isVisible())
                captions.append(item->text());
        return captions;
    }

    DBCC dbcc;
    std::unique_ptr<KalorvaneCC1> window;
};

// ---- Changing the template ----------------------------------------------------------

TEST_F(KalorvaneCC1BindingTest, AModifiedDocumentMustBeSavedBeforeItsTemplateChanges)
{
    Start();
    OpenSaved();
    host()->SetDirty(true);
    window->ChangeTemplateCmd_Click();
    EXPECT_EQ(LastMessage(), QStringLiteral("You must save this document before changing the Based On property."));
    EXPECT_FALSE(window->ui().TemplatesMenu->isVisible());
    EXPECT_TRUE(window->TemplateCmd().empty());
}

TEST_F(KalorvaneCC1BindingTest, ANeverSavedDocumentMustBeSavedBeforeItsTemplateChanges)
{
    Start();
    bool success = false;
    host()->OpenDoc(kRecipeTemplate, true, success);
    ASSERT_TRUE(success);
    // Cleared so that the refusal can only come from the document being new: the true passed to
    // OpenDoc makes a new document based on the template.
    host()->SetDirty(false);
    window->ChangeTemplateCmd_Click();
    EXPECT_EQ(LastMessage(), QStringLiteral("You must save this document before changing the Based On property."));
    EXPECT_FALSE(window->ui().TemplatesMenu->isVisible());
}

TEST_F(KalorvaneCC1BindingTest, ASingleTemplateOfTheTypeLeavesNothingToChoose)
{
    Start();
    // With Food moved to type 2, the recipe's own template is the only one left to offer, and the
    // current template is not a choice.
    db->DB()->Execute(QStringLiteral("UPDATE Documents SET DocType=2 WHERE ID=?"), QVariantList{kFoodTemplate});
    OpenSaved();
    window->ChangeTemplateCmd_Click();
    EXPECT_EQ(LastMessage(), QStringLiteral("There are no additional templates available."));
    EXPECT_FALSE(window->ui().TemplatesMenu->isVisible());
}

TEST_F(KalorvaneCC1BindingTest, TheMenuListsTheOtherTemplatesByRankingLeavingOutHiddenOnesAndTheCurrentInAnyCase)
{
    // _Internal drops out for its leading underscore, and RECIPE, though a separate document with
    // id 31, because its name equals the current template's when case is ignored. That leaves
    // Cake, with ranking 0, ahead of Food.
    Start({{30, QStringLiteral("_Internal"), 0}, {31, QStringLiteral("RECIPE"), 3}, {32, QStringLiteral("Cake"), 0}});
    OpenSaved();
    window->ChangeTemplateCmd_Click();
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(ListedTemplates(), (QStringList{QStringLiteral("Cake"), QStringLiteral("Food")}));
    EXPECT_TRUE(window->ui().TemplatesMenu->isVisible());
    window->ui().TemplatesMenu->hide();

    // A shorter list later leaves the surplus items hidden.
    db->DB()->Execute(QStringLiteral("DELETE FROM Documents WHERE ID IN (31, 32)"));
    window->ChangeTemplateCmd_Click();
    EXPECT_EQ(ListedTemplates(), QStringList{QStringLiteral("Food")});
    window->ui().TemplatesMenu->hide();
}

TEST_F(KalorvaneCC1BindingTest, AHostThatCancelsTheSaveLeavesTheTemplateAndTheModifiedStateAsBefore)
{
    Start();
    OpenSaved();
    window->ChangeTemplateCmd_Click();
    window->ui().TemplatesMenu->hide();
    bool reopened = false;
    // The host's answer travels back through the reference arguments, so the handler cancels by
    // writing isCancel. This works because the signal is delivered directly, before the emitting
    // code goes on.
    QObject::connect(window.get(), &KalorvaneCC1::RequestSaveChanges, [](bool& isCancel, bool&) { isCancel = true; });
    QObject::connect(window.get(), &KalorvaneCC1::RequestOpenDocument, [&](QString&, bool&) { reopened = true; });
    messages.Answer(GlobalX::MsgResult::Yes);
    window->TemplateCmd_Click(0);  // "Food"
    EXPECT_EQ(host()->DataProperty(u"BasedOnTemplateID").toInt(), kRecipeTemplate);
    EXPECT_FALSE(host()->Dirty());
    EXPECT_FALSE(reopened);
}

TEST_F(KalorvaneCC1BindingTest, AConfirmedChangeIsSavedByTheHostAndReopened)
{
    Start();
    OpenSaved();
    window->ChangeTemplateCmd_Click();
    window->ui().TemplatesMenu->hide();
    // Starts as true so that the later check for false also fails if the signal is not sent.
    bool promptAsked = true;
    int32_t savedTemplate = 0;
    QString reopened;
    QObject::connect(window.get(), &KalorvaneCC1::RequestSaveChanges, [&](bool&, bool& isPrompt) {
        promptAsked = isPrompt;
        // Read inside the handler to prove that the new template id is already on the document
        // when the host is asked to save, so that save can store it.
        savedTemplate = host()->DataProperty(u"BasedOnTemplateID").toInt();
    });
    QObject::connect(window.get(), &KalorvaneCC1::RequestOpenDocument, [&](QString& document, bool&) { reopened = document; });
    messages.Answer(GlobalX::MsgResult::Yes);
    window->TemplateCmd_Click(0);
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("will result in the loss of information")));
    EXPECT_FALSE(promptAsked);
    EXPECT_EQ(savedTemplate, kFoodTemplate);
    EXPECT_EQ(reopened, QString::number(kApplePie));
}

TEST_F(KalorvaneCC1BindingTest, AnsweringNoToTheQuestionChangesNothing)
{
    Start();
    OpenSaved();
    window->ChangeTemplateCmd_Click();
    window->ui().TemplatesMenu->hide();
    bool asked = false;
    QObject::connect(window.get(), &KalorvaneCC1::RequestSaveChanges, [&](bool&, bool&) { asked = true; });
    messages.Answer(GlobalX::MsgResult::No);
    window->TemplateCmd_Click(0);
    EXPECT_FALSE(asked);
    EXPECT_EQ(host()->DataProperty(u"BasedOnTemplateID").toInt(), kRecipeTemplate);
    EXPECT_FALSE(host()->Dirty());
}

// ---- Identity, accessors and publishing -----------------------------------------------

TEST_F(KalorvaneCC1BindingTest, TheNameIsTheTypedTextTrimmedAndWritingItKeepsTheModifiedState)
{
    Start();
    OpenSaved();
    window->ui().NameBox->setText(QStringLiteral("  Apple tart "));
    EXPECT_EQ(window->DocName(), QStringLiteral("Apple tart"));
    // Cleared again so that a modified state after SetDocName could only come from that call and
    // not from the typed text.
    host()->SetDirty(false);
    window->SetDocName(QStringLiteral(" Plum tart "));
    EXPECT_EQ(window->ui().NameBox->text(), QStringLiteral("Plum tart"));
    EXPECT_FALSE(host()->Dirty());
    EXPECT_EQ(window->docid(), kApplePie);
    EXPECT_FALSE(window->isnew());
}

TEST_F(KalorvaneCC1BindingTest, UpdateRebindsTheWindowToTheDatabaseControl)
{
    Start();
    OpenSaved();
    DBCC other;
    other.SetDBClass(db);
    window->Update(&other);
    EXPECT_EQ(window->GetDBCC(), &other);
    EXPECT_FALSE(window->Dirty());
    other.SetDBClass(nullptr);
}

TEST(KalorvaneCC1Names, AValidNameHasNoBarAndNoDoubleQuote)
{
    EXPECT_TRUE(KalorvaneCC1::IsValidDocName(QStringLiteral("Apple pie (2)")));
    EXPECT_FALSE(KalorvaneCC1::IsValidDocName(QStringLiteral("Apple|pie")));
    EXPECT_FALSE(KalorvaneCC1::IsValidDocName(QStringLiteral("The \"best\" pie")));
}

TEST(KalorvaneCC1Accessors, TheDocumentControlIsNullWhenDocHoldsSomethingElse)
{
    KalorvaneCC1 window;
    EXPECT_EQ(window.GetDocumentControl(), window.ui().Doc);
    // The control is looked up by object name and then checked for its type. Renaming the real one
    // frees the name Doc for the label, so the lookup meets a widget of the wrong type and has to
    // give null.
    window.ui().Doc->setObjectName(QStringLiteral("Doc0"));
    auto* other = new QLabel(&window);
    other->setObjectName(QStringLiteral("Doc"));
    EXPECT_EQ(window.GetDocumentControl(), nullptr);
}

// A tool window whose binding succeeds or fails as told.
class FakeToolWindow : public Word97Publisher::ToolWindow
{
public:
    explicit FakeToolWindow(bool binds) : m_binds(binds) {}
    // The result goes back through ok, which decides whether the tool window is kept or ended; the
    // document and the flag are ignored.
    void SetKVDoc(KalorvaneCC1*, bool, bool& ok) override { ok = m_binds; }
    void CreateTemplate(KalorvaneCC1*, bool& ok) override { ok = m_binds; }
    void OpenTemplate(KalorvaneCC1*, bool& ok) override { ok = m_binds; }
    bool Visible() const override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }
    void SetFocus() override {}

private:
    bool m_binds;
    bool m_visible = false;
};

// Records the codes the window sends to its host, in order. The connection's lambda holds a
// pointer to this object and is not cut when the object dies, so no publishing may happen after
// the recorder is gone.
struct PublisherCodes {
    explicit PublisherCodes(KalorvaneCC1& window)
    {
        QObject::connect(&window, &KalorvaneCC1::Word97PublisherChange,
                         [this](int16_t& code, QVariant&) { codes.append(code); });
    }
    QList<int16_t> codes;
};

TEST(KalorvaneCC1Publishing, AToolWindowThatCannotBindIsEndedAndTheHostHearsCode1)
{
    // The factory is shared by the whole program, so it must be set before publishing and cleared
    // at the end, or the fake would carry over into other tests.
    Word97Publisher::SetFactory([] { return std::make_unique<FakeToolWindow>(false); });
    KalorvaneCC1 window;
    PublisherCodes host(window);
    window.PublishWithMSWord();
    EXPECT_EQ(host.codes, QList<int16_t>{1});
    EXPECT_EQ(Word97Publisher::Loaded(), nullptr);
    Word97Publisher::SetFactory({});
}

TEST(KalorvaneCC1Publishing, ASecondPublishOnlyBringsTheToolWindowForward)
{
    Word97Publisher::SetFactory([] { return std::make_unique<FakeToolWindow>(true); });
    KalorvaneCC1 window;
    PublisherCodes host(window);
    window.PublishWithMSWord();
    ASSERT_NE(Word97Publisher::Loaded(), nullptr);
    // Hidden on purpose, so that being visible after the second publish proves that the call
    // brought it back.
    Word97Publisher::Loaded()->SetVisible(false);
    window.PublishWithMSWord();
    // One code 10 for two calls: the first publish reports the successful binding, the second
    // reuses the loaded tool window and reports nothing.
    EXPECT_EQ(host.codes, QList<int16_t>{10});
    EXPECT_TRUE(Word97Publisher::Loaded()->Visible());
    Word97Publisher::Unload();
    Word97Publisher::SetFactory({});
}

// ---- Hooks and test drivers ---------------------------------------------------------------

TEST_F(KalorvaneCC1BindingTest, TheSaveHookNeverStopsASave)
{
    Start();
    OpenSaved();
    QObject* owner = window.get();
    bool cancelled = true;
    window->CreateMissingDocuments(owner, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(owner, window.get());
}

TEST_F(KalorvaneCC1BindingTest, WritingIsShowPomraMarksTheWindowModifiedAndBringsTheFoodItemsTabForward)
{
    EXPECT_FALSE(KalorvaneCC1().IsShowPomra());
    Start();
    OpenSaved();
    window->SetTabLists(QVariant::fromValue(VariantArray(VariantKind::Text, 0, QVariantList(KalorvaneCC1::kPaneCount, QStringLiteral("Pane")))),
                        QVariant::fromValue(VariantArray(VariantKind::Boolean, 0, QVariantList(KalorvaneCC1::kPaneCount, true))));
    window->SetStyle(1);
    window->ui().TabStrip->SetSelectedTab(0);
    // The value written is the one already there, so it is the write itself, not a change of
    // value, that marks the window modified and moves the selection away from tab 0.
    window->SetIsShowPomra(window->IsShowPomra());
    EXPECT_TRUE(window->Dirty());
    EXPECT_EQ(window->ui().TabStrip->TabKey(window->ui().TabStrip->SelectedTab()), QStringLiteral("1"));
    EXPECT_EQ(window->View(), 1);
}

TEST_F(KalorvaneCC1BindingTest, TheTestDriversEndOnTab1)
{
    Start();
    OpenSaved();
    window->ui().TabStrip->SetTabCount(3);
    // Each driver starts from a tab other than 1, here 2 and later 0, so ending on 1 shows that it
    // moved the selection.
    window->ui().TabStrip->SetSelectedTab(2);
    window->TestModify();
    EXPECT_EQ(window->ui().TabStrip->SelectedTab(), 1);
    window->ui().TabStrip->SetSelectedTab(0);
    window->TestCyleTabs();
    EXPECT_EQ(window->ui().TabStrip->SelectedTab(), 1);

    // A window whose strip has no tabs yet is driven without a failure.
    KalorvaneCC1 bare;
    EXPECT_NO_THROW(bare.TestModify());
    EXPECT_NO_THROW(bare.TestCyleTabs());
}

TEST(KalorvaneCC1ParentForm, TheFormThatHoldsTheWindowAnswersAndAControlWithoutTheQuestionDoesNot)
{
    QWidget form;
    auto* window = new KalorvaneCC1(&form);
    EXPECT_EQ(window->GetParentForm(), &form);
    auto* client = new QWidget(&form);
    // A plain widget between the window and the form is passed over, so the search climbs on to
    // the form.
    EXPECT_EQ((new KalorvaneCC1(client))->GetParentForm(), &form);
    auto* control = new UserControl(QStringLiteral("Holder"), &form);
    // A UserControl as the direct parent ends the search with null, even though the form is
    // further up.
    EXPECT_EQ((new KalorvaneCC1(control))->GetParentForm(), nullptr);
    EXPECT_EQ(KalorvaneCC1().DocC(), nullptr);
}

}  // namespace

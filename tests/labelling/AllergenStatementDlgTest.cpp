// "Allergen Bolding": the words of an ingredient's declaration listed with
// their ticks, the texts given back with the ticked words marked, the
// preview, and the dialog as the ingredient labelling pane opens it.

#include "labelling/AllergenStatementDlg.h"

#include "LabelWindowFixture.h"

#include "controls/DocumentControl.h"
#include "db/MyDatabase.h"
#include "platform/ReportCanvas.h"
#include "reports/KVPrinter.h"
#include "support/ModalWindows.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace LabellingTest {
namespace {

using Words = QList<std::pair<QString, bool>>;

// The model tests feed three texts to a bare AllergenStatementDlgModel through Model() and compare
// the word list, the marked texts or the preview it derives from them. The dialog tests start from
// known texts written into the sample's Apple pie and let the labelling pane open the dialog. That
// call comes back only once the dialog has closed, so the clicks and checks made inside it are
// handed to WhenShown beforehand, and the pane's boxes are compared afterwards. A word wrapped in
// braces is a ticked word throughout, both in the texts going in and in those coming back.
Words WordsOf(const AllergenStatementDlgModel& model)
{
    Words words;
    for (const AllergenStatementDlgModel::Word& w : model.Words())
        words.append({w.text, w.ticked});
    return words;
}

// The name is set last, yet its words are expected first in the list, so the order of the words
// follows the texts' roles and not the order of these calls.
AllergenStatementDlgModel Model(const QString& name, const QString& ge5, const QString& lt5)
{
    AllergenStatementDlgModel model;
    model.SetStatementGE5(ge5);
    model.SetStatementLT5(lt5);
    model.SetDeclarationName(name);
    return model;
}

TEST(AllergenStatementDlgModel, TheWordsOfTheThreeTextsAreListedInOrderTheMarkedOnesTicked)
{
    // A word is ticked only when it carries both marks itself: "{milk} solids" lists milk ticked
    // and without its braces, while "{milk solids}" is cut at the blank into "{milk" and
    // "solids}", each with half a pair, so both stay unticked and keep their brace.
    const struct {
        const char* name;
        const char* declaration;
        const char* ge5;
        const char* lt5;
        Words words;
    } cases[] = {
        {"no marks: no ticks", "Milk  chocolate", "sugar,\r\ncocoa butter (milk)", "",
         {{"Milk", false}, {"chocolate", false}, {"sugar", false}, {"cocoa", false}, {"butter", false}, {"milk", false}}},
        {"a marked word", "Chocolate", "{milk} solids", "",
         {{"Chocolate", false}, {"milk", true}, {"solids", false}}},
        {"a marked phrase is two words still marked", "Chocolate", "{milk solids}", "",
         {{"Chocolate", false}, {"{milk", false}, {"solids}", false}}},
        {"brackets split words", "Sauce", "[soy] (wheat)", "{egg}",
         {{"Sauce", false}, {"soy", false}, {"wheat", false}, {"egg", true}}},
        {"a bare pair of marks is no word", "Sauce", "{} salt", "", {{"Sauce", false}, {"salt", false}}},
    };
    for (const auto& c : cases) {
        const AllergenStatementDlgModel model =
            Model(QLatin1String(c.declaration), QString::fromUtf8(c.ge5), QLatin1String(c.lt5));
        Words expected;
        for (const auto& [text, ticked] : c.words)
            expected.append({text, ticked});
        EXPECT_EQ(WordsOf(model), expected) << c.name;
    }
}

TEST(AllergenStatementDlgModel, TheTextsComeBackWithTheTickedWordsMarkedOncePerOccurrence)
{
    // A tick marks each place where the word's letters occur, whatever their case and even inside
    // a longer word, and writes the entry's own spelling there: with "Milk" ticked, "Milk, milk
    // powder" becomes "{Milk}, {Milk} powder".
    const struct {
        const char* name;
        const char* ge5;
        std::vector<const char*> ticked;
        const char* marked;
    } cases[] = {
        {"no ticks: line breaks as blanks, single blanks", "milk\r\nsugar   cocoa", {}, "milk sugar cocoa"},
        {"a ticked word in any case, in the entry's letters", "Milk, milk powder", {"Milk"}, "{Milk}, {Milk} powder"},
        {"inside a longer word", "milk, buttermilk", {"milk"}, "{milk}, butter{milk}"},
        {"marks of an unticked phrase go", "{milk solids}, sugar", {}, "milk solids, sugar"},
        {"a word ticked twice is marked once", "milk, milk", {"milk", "milk"}, "{milk}, {milk}"},
        {"a word inside another ticked one is not marked again", "buttermilk, milk", {"buttermilk", "milk"},
         "{buttermilk}, {milk}"},
    };
    for (const auto& c : cases) {
        // With the name and the second statement empty, the entries come from the one statement
        // under test.
        AllergenStatementDlgModel model = Model(QString(), QLatin1String(c.ge5), QString());
        for (const char* word : c.ticked) {
            // Ticks the first entry that matches exactly and is still unticked, then stops. A word
            // named twice in a case therefore ticks two entries: for "milk, milk" the first pass
            // takes entry 0 and the second finds it ticked and takes entry 1. Without the check
            // for unticked ones the second pass would tick entry 0 again and the double tick would
            // go untested.
            for (qsizetype i = 0; i < model.Words().size(); ++i)
                if (model.Words()[i].text == QLatin1String(word) && !model.Words()[i].ticked) {
                    model.SetTicked(i, true);
                    break;
                }
        }
        EXPECT_EQ(model.StatementGE5(), QLatin1String(c.marked)) << c.name;
    }
    // "milk powder" with the entry "Milk" ticked, from another text.
    AllergenStatementDlgModel model = Model(QStringLiteral("Milk"), QStringLiteral("milk powder"), QString());
    // Entry 0 is the declaration name's only word. The statement's own "milk" entry stays
    // unticked, but its text is marked all the same and takes the capital M of the ticked entry.
    model.SetTicked(0, true);
    EXPECT_EQ(model.StatementGE5(), QStringLiteral("{Milk} powder"));
    EXPECT_EQ(model.DeclarationName(), QStringLiteral("{Milk}"));
}

TEST(AllergenStatementDlgModel, ThePreviewIsOneLineUnlessThereIsABelowFivePerCentStatement)
{
    AllergenStatementDlgModel model = Model(QStringLiteral("Chocolate"), QStringLiteral("sugar, {milk}"), QString());
    EXPECT_EQ(model.PreviewText(), QStringLiteral("Chocolate (sugar, {milk})"));
    // The new statement carries no marks of its own. Its "milk" still comes out marked in the
    // second half of the preview, because the tick read from "{milk}" in the first statement holds
    // for all the texts.
    model.SetStatementLT5(QStringLiteral("milk solids"));
    EXPECT_EQ(model.PreviewText(), QStringLiteral("Chocolate (sugar, {milk})\r\n--------\r\nChocolate({milk} solids)"));
}

// ---- The dialog, from the ingredient labelling pane --------------------------------------------

class AllergenStatementDlgTest : public LabelWindowFixture
{
protected:
    // The row is changed before the document is opened, so that the pane loads these texts. The
    // second statement has milk marked already and the first has it unmarked, which lets the tests
    // see a tick pass from one text to the other.
    void SetUp() override
    {
        LabelWindowFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would go on with a database or window that may not be there.
        if (HasFatalFailure())
            return;
        db->DB()->Execute(QStringLiteral("UPDATE Documents SET IngredientType = 7, IListName = ?, "
                                         "IlistSubIngredientStatement = ?, IListSubIngredientStatementLT5 = ? "
                                         "WHERE Name = 'Apple pie'"),
                          {QStringLiteral("Pie"), QStringLiteral("apples, pastry (wheat flour, butter (milk))"),
                           QStringLiteral("fruit, {milk}")});
        window->OpenDoc(db->docid(QStringLiteral("Apple pie")));
    }
    // The preview's paragraphs as the report control drew them.
    static QStringList PreviewLines(const AllergenStatementDlg& dialog)
    {
        // Each entry is one drawn run of text on page 1, not a whole line: a bold word is drawn
        // separately and so becomes an entry of its own.
        QStringList lines;
        for (const auto& t : dialog.Preview()->Canvas().PageTexts(1))
            lines << t.text;
        return lines;
    }
};

TEST_F(AllergenStatementDlgTest, OKPutsTheTickedWordsMarksIntoThePanesBoxesAndCancelNothing)
{
    // The rest of the test relies on the pane having loaded the ingredient type written in SetUp,
    // so a mismatch ends it here.
    ASSERT_EQ(Pane().IngredientTypeLB()->currentText(), QStringLiteral("Compound Ingredient (based on overrides)"));
    const QString ge5 = Pane().IngredientStatementBox()->toPlainText();
    // Cancel: the boxes stay as they were.
    TestSupport::WhenShown<AllergenStatementDlg>([](AllergenStatementDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Allergen Bolding"));
        // The dialog counts as cancelled until OK is pressed, so closing it in another way needs
        // no handling of its own.
        EXPECT_TRUE(dialog.IsCancelled());
        QListWidget* list = dialog.List();
        list->setFocus();
        list->setCurrentRow(0);
        // The space key toggles the current row of the focused list, hence the focus and the row
        // set first. The tick has to be really made, or Cancel would have nothing to discard.
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        QTest::mouseClick(dialog.CancelCmd(), Qt::LeftButton);
    });
    // Opens the dialog and waits for it; the function given to WhenShown runs during this call.
    Pane().AllergenStatementHelper();
    EXPECT_EQ(Pane().IngredientStatementBox()->toPlainText(), ge5);
    EXPECT_EQ(Pane().IlistNameBox()->text(), QStringLiteral("Pie"));
    EXPECT_EQ(Pane().IngredientStatementLT5Box()->toPlainText(), QStringLiteral("fruit, {milk}"));

    // Wheat and milk ticked, OK: every occurrence marked, the document written.
    TestSupport::WhenShown<AllergenStatementDlg>([](AllergenStatementDlg& dialog) {
        QListWidget* list = dialog.List();
        QStringList words;
        for (int row = 0; row < list->count(); ++row)
            words << list->item(row)->text() + (list->item(row)->checkState() == Qt::Checked ? "*" : "");
        // One entry per occurrence, so milk is listed twice: row 6 comes from the first statement,
        // unticked, and row 8 from the second, ticked by its braces.
        EXPECT_EQ(words, (QStringList{QStringLiteral("Pie"), QStringLiteral("apples"), QStringLiteral("pastry"),
                                      QStringLiteral("wheat"), QStringLiteral("flour"), QStringLiteral("butter"),
                                      QStringLiteral("milk"), QStringLiteral("fruit"), QStringLiteral("milk*")}));
        const QStringList before = PreviewLines(dialog);
        EXPECT_TRUE(before.contains(QStringLiteral("--------"))) << before.join('|').toStdString();
        // Row 3 is "wheat". Row 8 already has milk ticked, so this is the only click needed.
        ClickCheck(list, 3);
        EXPECT_EQ(list->item(3)->checkState(), Qt::Checked);
        // The list must hold an entry that is exactly "wheat", which a longer run containing the
        // word would not satisfy.
        EXPECT_TRUE(PreviewLines(dialog).contains(QStringLiteral("wheat"))) << "a bold run of its own";
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("AllergenStatementDlg"));
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    Pane().AllergenStatementHelper();
    // The milk in this statement is marked although its own row 6 was never ticked: the tick on
    // row 8 covers it.
    EXPECT_EQ(Pane().IngredientStatementBox()->toPlainText(),
              QStringLiteral("apples, pastry ({wheat} flour, butter ({milk}))"));
    EXPECT_EQ(Pane().IngredientStatementLT5Box()->toPlainText(), QStringLiteral("fruit, {milk}"));
    EXPECT_EQ(Pane().IlistNameBox()->text(), QStringLiteral("Pie"));
    // The box's text alone would not show that the edit reached the document, so the stored
    // property is read as well.
    EXPECT_EQ(window->GetDocumentControl()->DataProperty(u"IListSubIngredientStatement").toString(),
              QStringLiteral("apples, pastry ({wheat} flour, butter ({milk}))"));
}

TEST_F(AllergenStatementDlgTest, AnEmptyBelowFivePerCentStatementGivesAOneLinePreview)
{
    // No pane is involved here: show() returns at once, so the texts can be set and the preview
    // read step by step.
    AllergenStatementDlg dialog;
    dialog.show();
    dialog.SetAllergenStatementGE5(QStringLiteral("apples, {wheat} flour"));
    dialog.SetAllergenStatementLT5(QString());
    dialog.SetDeclarationName(QStringLiteral("Pie"));
    EXPECT_FALSE(PreviewLines(dialog).contains(QStringLiteral("--------")));
    EXPECT_TRUE(dialog.Preview()->Canvas().Html().contains(QStringLiteral("<b>wheat</b>")))
        << dialog.Preview()->Canvas().Html().toStdString();
    // Setting a text on the open dialog redraws the preview straight away, and the separator line
    // comes with the second statement.
    dialog.SetAllergenStatementLT5(QStringLiteral("fruit"));
    EXPECT_TRUE(PreviewLines(dialog).contains(QStringLiteral("--------")));
    dialog.close();
    EXPECT_TRUE(dialog.IsCancelled()) << "the close box reads as Cancel";
}

}  // namespace
}  // namespace LabellingTest

// A paste of nothing into the document window's text boxes: the notes of
// the sample's 24 hour recall and the description of a new recipe in a new
// Standard database, with the clipboard and the X selection cleared (or
// holding no text), by Ctrl+V, Shift+Insert, Ctrl+Shift+Insert and a middle
// click. The program goes on and what was typed stays.

#include "NewDatabaseFixture.h"

#include "controls/KvTextBox.h"
#include "support/PasteGestures.h"

#include <QPlainTextEdit>

namespace {

class MainWinPaste : public NewDatabaseFixture {
protected:
    void ClickTab(const QString& caption)
    {
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                QApplication::processEvents();
                return;
            }
        FAIL() << "no tab " << caption.toStdString();
    }

    // Types into the box, then pastes every clipboard state by every
    // gesture: each leaves the typed text as it was and the box typing on.
    void PasteNothingInto(QPlainTextEdit* box, const QString& typed, const QString& screenshot)
    {
        ASSERT_TRUE(box->isVisible());
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->viewport()->rect().center());
        box->setFocus();
        QTest::keyClicks(box, typed);
        ASSERT_EQ(box->toPlainText(), typed);
        TestSupport::SaveScreenshot(window.get(), screenshot);
        for (const TestSupport::ClipboardState& state : TestSupport::ClipboardStates()) {
            if (state.holdsText)
                continue;
            for (const TestSupport::PasteGesture& gesture : TestSupport::PasteGestures()) {
                SCOPED_TRACE(TestSupport::PasteCaseName(state, gesture));
                TestSupport::FillClipboards(state);
                gesture.paste(*box);
                QApplication::processEvents();
                EXPECT_EQ(box->toPlainText(), typed);
                EXPECT_TRUE(window->isVisible());
            }
        }
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral(" kept"));
        EXPECT_EQ(box->toPlainText(), typed + QStringLiteral(" kept"));
        QGuiApplication::clipboard()->clear();
    }
};

TEST_F(MainWinPaste, TheRecallsNotesKeepWhatWasTyped)
{
    const int32_t recall = window->DB()->docid(QStringLiteral("24 hour recall"),
                                               window->DB()->FolderIdFromName(QStringLiteral("Documents")));
    ASSERT_GT(recall, 0);
    ASSERT_NO_FATAL_FAILURE(Open(recall));
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Notes")));
    ASSERT_NO_FATAL_FAILURE(PasteNothingInto(Doc().ui().NotesBox->InnerBox(), QStringLiteral("Client notes"),
                                             QStringLiteral("MainWinPaste-RecallNotes")));
    EXPECT_TRUE(Doc().ui().NotesBox->Dirty2());
}

TEST_F(MainWinPaste, ANewRecipesDescriptionKeepsWhatWasTyped)
{
    ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Standard"), QStringLiteral("Paste.kvb")));
    QAction* recipe = NewDocumentItem(QStringLiteral("Recipe"));
    ASSERT_NE(recipe, nullptr);
    recipe->trigger();
    ASSERT_TRUE(Doc().isnew());
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("General")));
    ASSERT_NO_FATAL_FAILURE(PasteNothingInto(Doc().ui().DescriptionBox->InnerBox(), QStringLiteral("Sponge base"),
                                             QStringLiteral("MainWinPaste-RecipeDescription")));
}

}  // namespace

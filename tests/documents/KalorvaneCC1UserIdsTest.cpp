// The user identification fields of the document window: their titles from
// the document, their places on the name's line, the title editor of
// templates and the boxes' maximum lengths.

#include "OpenDocumentWindow.h"

#include "support/ModalWindows.h"

#include "core/AppEvents.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using namespace DocModelTest;

class KalorvaneCC1UserIds : public OpenDocumentWindow<InterviewWindow>
{
protected:
    void SetUp() override
    {
        OpenDocumentWindow::SetUp();
        // The document is opened before the window is shown. Showing it is needed because the
        // tests use isVisible(), which is false for each child of an unshown window.
        OpenInWindow(1);
        window->show();
    }
    // Setting the property does not move the fields by itself here, so the arranging is asked for
    // explicitly.
    void Arrange(const QVariant& titles)
    {
        Host().SetDataProperty(QStringLiteral("UserIdConfig"), titles);
        window->ArrangeUserIDFields();
    }
    QLabel& Title(int i) { return *window->ui().UserIDLabel[i]; }
    QLineEdit& Box(int i) { return *window->ui().UserIDBox[i]; }
    // A press on a title, Ctrl held or not.
    void PressTitle(int i, Qt::KeyboardModifiers keys)
    {
        // sendEvent delivers at once and returns only after the handler is done. A title editor
        // therefore opens and closes within this call, and its answer must be prepared beforehand.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, keys);
        QApplication::sendEvent(&Title(i), &press);
    }
};

TEST_F(KalorvaneCC1UserIds, WithoutTitlesTheFirstTwoFieldsShowTheirDefaults)
{
    Arrange(QVariant());
    EXPECT_EQ(Title(0).text(), QStringLiteral("Id:"));
    EXPECT_EQ(Title(1).text(), QStringLiteral("Alt.Id:"));
    EXPECT_TRUE(Box(0).isVisible());
    EXPECT_TRUE(Box(1).isVisible());
    EXPECT_FALSE(Box(2).isVisible());
    EXPECT_FALSE(Title(3).isVisible());
    // The same missing titles give other defaults once the window is an interview: "Survey ID:"
    // and "Case ID:" in place of "Id:" and "Alt.Id:".
    window->interview = true;
    window->ArrangeUserIDFields();
    EXPECT_EQ(Title(1).text(), QStringLiteral("Case ID:"));
    EXPECT_EQ(Title(0).text(), QStringLiteral("Survey ID:"));
}

TEST_F(KalorvaneCC1UserIds, AnEmptyTitleOfTheFirstTwoTakesItsDefaultAndOfTheOthersHidesTheField)
{
    // Splits into "A", an empty title and "C", with no fourth. The empty second falls back on its
    // default, the absent fourth is hidden, and a colon is added to each title shown.
    Arrange(QStringLiteral("A;;C"));
    EXPECT_EQ(Title(0).text(), QStringLiteral("A:"));
    EXPECT_EQ(Title(1).text(), QStringLiteral("Alt.Id:"));
    EXPECT_EQ(Title(2).text(), QStringLiteral("C:"));
    EXPECT_TRUE(Box(2).isVisible());
    // The third box is half as wide as the first two; the tolerance of one pixel allows for
    // rounding.
    EXPECT_NEAR(Box(2).width(), Box(0).width() / 2.0, 1.0);
    EXPECT_EQ(Box(1).width(), Box(0).width());
    EXPECT_FALSE(Box(3).isVisible());
    EXPECT_GT(Title(2).x(), Box(1).x() + Box(1).width()) << "each shown field follows the one before";
    EXPECT_EQ(Title(2).y(), Title(0).y());
    TestSupport::SaveScreenshot(window->ui().General, QStringLiteral("user-id-fields"));
}

TEST_F(KalorvaneCC1UserIds, AHiddenFieldDoesNotAdvanceTheNext)
{
    Arrange(QStringLiteral("A;B;;D"));
    EXPECT_FALSE(Box(2).isVisible());
    // The third field is hidden but its label is still placed, at the spot the fourth then takes
    // over, so no gap is left.
    EXPECT_EQ(Title(3).x(), Title(2).x());
    EXPECT_GT(window->ui().FoodGroupLabel->x(), Box(3).x());
}

TEST_F(KalorvaneCC1UserIds, OnlyFourTitlesAreUsed)
{
    Arrange(QStringLiteral("A;B;C;D;E"));
    EXPECT_EQ(Title(3).text(), QStringLiteral("D:"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Box(i).isVisible()) << i;
}

TEST_F(KalorvaneCC1UserIds, TheFirstBoxNeverCutsAStoredIdentifier)
{
    // Sixty characters exceed the usual limit of 50, so the limit grows to 60. QLineEdit cuts its
    // text when a shorter maximum is set, which would damage the identifier. Once the box is empty
    // the limit returns to 50.
    Box(0).setText(QString(60, QLatin1Char('x')));
    window->SetFieldLengths();
    EXPECT_EQ(Box(0).maxLength(), 60);
    Box(0).clear();
    window->SetFieldLengths();
    EXPECT_EQ(Box(0).maxLength(), 50);
    const MyFields columns = db->DB()->TableDefs().Item(QStringLiteral("Documents")).Fields();
    EXPECT_EQ(window->ui().NameBox->maxLength(), columns.Item(QStringLiteral("Name")).Size());
    EXPECT_EQ(Box(1).maxLength(), columns.Item(QStringLiteral("SourceID2")).Size());
}

TEST_F(KalorvaneCC1UserIds, TheTitleEditorOfATemplateStoresWhatOkGives)
{
    // Registered before the title is pressed, because the press does not return until the dialog
    // is closed.
    TestSupport::WhenShown<QInputDialog>([](QInputDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("User Id Configuration"));
        EXPECT_EQ(dialog.labelText(), QStringLiteral("Set titles for User ID fields (separated by ';')"));
        dialog.setTextValue(QStringLiteral("Case;Visit"));
        dialog.accept();
    });
    PressTitle(0, Qt::ControlModifier);
    EXPECT_EQ(Host().DataProperty(u"UserIdConfig"), QVariant(QStringLiteral("Case;Visit")));
    EXPECT_EQ(Title(1).text(), QStringLiteral("Visit:"));
    EXPECT_TRUE(Host().Dirty());
}

TEST_F(KalorvaneCC1UserIds, CancellingTheTitleEditorKeepsTheTitles)
{
    Arrange(QStringLiteral("Case;Visit"));
    TestSupport::WhenShown<QInputDialog>([](QInputDialog& dialog) {
        EXPECT_EQ(dialog.textValue(), QStringLiteral("Case;Visit"));
        dialog.reject();
    });
    PressTitle(1, Qt::ControlModifier);
    EXPECT_EQ(Host().DataProperty(u"UserIdConfig"), QVariant(QStringLiteral("Case;Visit")));
    // This also shows that setting the titles through the host, as Arrange does, leaves the
    // document clean.
    EXPECT_FALSE(Host().Dirty());
}

TEST_F(KalorvaneCC1UserIds, AnEmptyAnswerBringsBackTheDefaults)
{
    Arrange(QStringLiteral("Case;Visit"));
    TestSupport::WhenShown<QInputDialog>([](QInputDialog& dialog) {
        // An empty text confirmed with OK is an answer, unlike cancelling: it replaces
        // "Case;Visit", and the first title falls back to "Id:".
        dialog.setTextValue(QString());
        dialog.accept();
    });
    PressTitle(0, Qt::ControlModifier);
    EXPECT_EQ(Title(0).text(), QStringLiteral("Id:"));
}

TEST_F(KalorvaneCC1UserIds, OpeningADocumentArrangesTheFieldsAndTheirLengths)
{
    // The row is changed before the document is opened, and no call to Arrange follows: OpenDoc
    // itself has to read the titles and set the lengths.
    Execute(QStringLiteral("UPDATE Documents SET SourceIDConfig='Case;Visit;Site' WHERE ID=1"));
    window->OpenDoc(1, false);
    EXPECT_EQ(Title(2).text(), QStringLiteral("Site:"));
    EXPECT_EQ(Box(0).maxLength(), 50);
}

TEST_F(KalorvaneCC1UserIds, AFocusedBoxNamesItsHelpTopic)
{
    QString topic;
    QObject::connect(&AppEvents::Instance(), &AppEvents::DynamicHelpTopic, window.get(),
                     [&](const QString& t) { topic = t; });
    // The event is sent straight to the box, so it needs no real focus. The topic ends in the
    // box's index counted from 0: box 2 gives "General.ID2".
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&Box(2), &focus);
    EXPECT_EQ(topic, QStringLiteral("General.ID2"));
}

}  // namespace

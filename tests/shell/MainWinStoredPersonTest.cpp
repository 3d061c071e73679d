// The person stored with the sample's food record "Day of eating" (a woman
// of 35 weighing 65 kg) gives her reference values as soon as the record
// opens in the main window, with nothing else done: the reference values
// answer her EAR of protein, the analysis pane's EAR view lists it, and the
// Word publisher's EAR table, published right after opening, shows it.
// Each EAR is the reference file's a x weight + b, read with sqlite3.

#include "shell/MainWinSampleFixture.h"

#include "documents/Word97Publisher.h"
#include "panes/RDIS.h"
#include "panes/Summaries2.h"
#include "platform/DocxSession.h"
#include "publishing/NewPublishedDocumentDlg.h"
#include "publishing/Word97PublisherToolWindow.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

constexpr int32_t kStoredPersonProtein = 3;

class MainWinStoredPersonTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShipReferenceValues());
        MainWinSampleFixture::SetUp();
        Word97PublisherToolWindow::Register();
        folder = TestSupport::NewTestFolder(QStringLiteral("person"));
        day = window->DB()->docid(QStringLiteral("Day of eating"));
        ASSERT_GT(day, 0);
    }
    void TearDown() override
    {
        if (DocxSession* session = DocxSession::Running())
            session->Quit();
        Word97Publisher::Unload();
        Word97Publisher::SetFactory({});
        MainWinSampleFixture::TearDown();
    }
    // The person as stored with the record, and her EAR of protein by hand.
    double HandEAR() const
    {
        const QString person = TestSupport::SqliteCli(sample, QStringLiteral("SELECT Gender||'|'||Age||'|'||Weight FROM "
                                                                             "Documents WHERE ID = %1").arg(day));
        const QStringList parts = person.split(QLatin1Char('|'));
        EXPECT_EQ(parts.size(), 3) << person.toStdString();
        if (parts.size() != 3)
            return 0;
        EXPECT_EQ(parts[0], QStringLiteral("Female"));
        const QString ear = TestSupport::SqliteCli(
            QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX"),
            QStringLiteral("SELECT a * %1 + b FROM NutrientReferenceValues WHERE NRVType = 1 AND Nutrient = %2 AND "
                           "Category = '%3' AND FromAge <= %4 AND ToAge > %4")
                .arg(parts[2], QString::number(kStoredPersonProtein), parts[0], parts[1]));
        EXPECT_FALSE(ear.isEmpty());
        return ear.toDouble();
    }
    Word97PublisherToolWindow* Tool() const { return dynamic_cast<Word97PublisherToolWindow*>(Word97Publisher::Loaded()); }
    QPushButton* Button(const QString& code) const
    {
        for (QPushButton* button : Tool()->C)
            if (button->property("Tag").toString() == code)
                return button;
        return nullptr;
    }

    QString folder;
    int32_t day = -1;
};

TEST_F(MainWinStoredPersonTest, TheStoredPersonsEARsAnswerAsSoonAsTheFoodRecordOpens)
{
    window->resize(1200, 760);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const double hand = HandEAR();
    ASSERT_GT(hand, 0);
    Open(day);
    // Nothing else done: no event has run since the record opened.
    ::RDIS& references = *Doc().RDIS();
    ASSERT_TRUE(references.IsEAR(kStoredPersonProtein)) << "the person's reference values wait for the pane's refresh";
    EXPECT_NEAR(references.EAR(kStoredPersonProtein), hand, 0.005);

    // The analysis pane's EAR view lists protein under its heading (its
    // figure is drawn as a bar against the EAR).
    Summaries2& analysis = *Doc().ui().Summaries;
    analysis.SetView(3);
    int32_t proteinRow = -1;
    bool headed = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            headed = false;
            proteinRow = -1;
            for (int32_t row = 0; row < analysis.Rows(); ++row) {
                const QString caption = analysis.CellText(row, Summaries2::kCaptionCol);
                if (caption.startsWith(QStringLiteral("EAR - ")))
                    headed = true;
                else if (headed && caption.startsWith(QStringLiteral("Protein")) && proteinRow == -1)
                    proteinRow = row;
            }
            return proteinRow >= 0;
        },
        10000))
        << "the EAR view lists protein: " << [&] {
               std::string rows;
               for (int32_t row = 0; row < analysis.Rows(); ++row)
                   rows += analysis.CellText(row, Summaries2::kCaptionCol).toStdString() + "=" +
                           analysis.CellText(row, Summaries2::kValueCol).toStdString() + "; ";
               return rows;
           }();
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinStoredPersonTest, TheEARTablePublishedRightAfterOpeningShowsTheStoredPersonsEARs)
{
    const double hand = HandEAR();
    ASSERT_GT(hand, 0);
    Open(day);
    const QString path = folder + QStringLiteral("/Day of eating.docx");
    TestSupport::WhenShown<NewPublishedDocumentDlg>([path](NewPublishedDocumentDlg& dialog) {
        dialog.FileBox()->setText(path);
        dialog.OKButton()->click();
    });
    window->ToolBar_ButtonClick(QStringLiteral("Publish"));
    ASSERT_NE(Tool(), nullptr);
    QPushButton* analyses = Button(QStringLiteral("ANALYSES"));
    ASSERT_NE(analyses, nullptr);
    QTest::mouseClick(analyses, Qt::LeftButton);
    QMenu* menu = Tool()->Analyses();
    ASSERT_TRUE(menu->isVisible());
    QAction* ears = menu->findChild<QAction*>(QStringLiteral("AEARsTableCmd"));
    ASSERT_NE(ears, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(ears).center());
    ASSERT_EQ(messages.Count(), 0) << QString(messages.Last().text).toStdString();

    DocxDocumentPtr document = DocxSession::Running()->ActiveDocument();
    ASSERT_NE(document, nullptr);
    document->Save();
    const QString xml = TestSupport::RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), document->FullName(),
                                                                       QStringLiteral("word/document.xml")});
    // The table's cell texts in order: protein's row holds its amount, its EAR and the percentage.
    QStringList texts;
    const QRegularExpression text(QStringLiteral("<w:t(?: [^>]*)?>([^<]*)</w:t>"));
    for (auto it = text.globalMatch(xml); it.hasNext();)
        texts << it.next().captured(1).trimmed();
    const QString expected = QString::number(hand, 'f', 2);
    EXPECT_TRUE(texts.contains(expected)) << "no EAR " << expected.toStdString() << " in " << texts.join(QLatin1Char('/')).toStdString();
}

}  // namespace

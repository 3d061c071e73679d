// The labelling publishing page run through the wizard frame's buttons on
// the databases the program ships, in both formats: both templates (whose
// documents differ in the label columns they keep) and the sample, a
// standard-edition database.

#include "labelling/PublishLabellingInfoWizard.h"

#include "controls/kvObjectsSelListBox.h"
#include "docmodel/DocumentClass.h"
#include "labelling/LabelPublishingFixture.h"
#include "labelling/LabellingDialogs.h"
#include "labelling/LabellingRun.h"
#include "labelling/PublishedLabelRows.h"
#include "labelmodel/LabelSpec.h"
#include "support/FakeClock.h"
#include "support/SqliteCli.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <initializer_list>
#include <utility>

namespace LabelPublishingTest {
namespace {

struct ShippedCase {
    const char* name;
    int edition;
    bool tabFiles;
};

// Ticks every folder, chooses the format and runs to the last pane.
template <class Base>
class ShippedRun : public Base {
protected:
    void Publish(bool tabFiles)
    {
        ASSERT_NO_FATAL_FAILURE(this->Open());
        QListWidget* list = this->page->FoldersToPublish()->InnerList();
        for (int i = 0; i < list->count(); ++i)
            this->page->FoldersToPublish()->SetSelected(static_cast<int16_t>(i), true);
        this->Next();
        ASSERT_EQ(this->Pane(), 4);
        QRadioButton* format = tabFiles ? this->page->OptionTabFiles() : this->page->OptionMSAccess();
        QTest::mouseClick(format, Qt::LeftButton, {}, QPoint(8, format->height() / 2));
        ASSERT_TRUE(format->isChecked());
        this->Next(3);
        ASSERT_EQ(this->Pane(), 8);
    }
    QString Folder() const { return QFileInfo(this->path).absolutePath(); }
    // The published label rows: those of the destination database, or the
    // lines of Labels.TAB after its header.
    qsizetype PublishedLabels(bool tabFiles, const QString& baseName)
    {
        if (tabFiles) {
            QList<QByteArray> lines =
                this->FileBytes(Folder() + QLatin1Char('/') + baseName + QStringLiteral(" labels/Labels.TAB"))
                    .split('\n');
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            return lines.size() - 1;
        }
        auto destination = DAODBEngine::OpenDatabase(Folder() + QLatin1Char('/') + baseName +
                                                         QStringLiteral(" labels.MDB"),
                                                     false, true, false, true, false);
        EXPECT_TRUE(destination);
        if (!destination)
            return -1;
        const qsizetype rows =
            this->Column(*destination, QStringLiteral("SELECT * FROM kv_labels"), QStringLiteral("DocID")).size();
        // No document of these databases keeps a country, date marking or
        // net weight: their statements are empty.
        EXPECT_EQ(this->Column(*destination,
                               QStringLiteral("SELECT * FROM kv_labels WHERE CountryOfOriginStatement <> '' OR "
                                              "ShelfLifeWords <> '' OR NetWeightStatement <> ''"),
                               QStringLiteral("DocID")),
                  QStringList());
        destination->CloseDB();
        return rows;
    }
    // The run finished without a message, that many labels published and
    // recorded in the open database.
    void ExpectPublished(bool tabFiles, const QString& baseName, qsizetype labels)
    {
        EXPECT_EQ(this->page->FinishedText()->text(), QStringLiteral("Finished publishing data.")) << this->Shown();
        EXPECT_EQ(this->messages.Count(), 0) << this->Shown();
        EXPECT_EQ(PublishedLabels(tabFiles, baseName), labels);
        EXPECT_EQ(this->Column(*this->db->DB(), QStringLiteral("SELECT * FROM kv_labels"), QStringLiteral("DocID")).size(),
                  labels);
    }
};

class PublishOnTemplatesTest : public ShippedRun<PublishingPageTestBase<PublishLabellingInfoWizard>>,
                               public ::testing::WithParamInterface<ShippedCase> {
protected:
    PublishOnTemplatesTest() { edition = GetParam().edition; }
};

TEST_P(PublishOnTemplatesTest, PublishesEveryProductOfTheTickedFolders)
{
    ASSERT_NO_FATAL_FAILURE(Publish(GetParam().tabFiles));
    Screenshot((std::string("PublishLabellingInfoWizard-") + GetParam().name).c_str());
    // Cheese scone, Apple pie, Milk and Cola.
    ExpectPublished(GetParam().tabFiles, QStringLiteral("Foods"), 4);
}

INSTANTIATE_TEST_SUITE_P(BothTemplates, PublishOnTemplatesTest,
                         ::testing::Values(ShippedCase{"LabellingAccess", 3, false},
                                           ShippedCase{"LabellingTabFiles", 3, true},
                                           ShippedCase{"StandardAccess", 4, false},
                                           ShippedCase{"StandardTabFiles", 4, true}),
                         [](const ::testing::TestParamInfo<ShippedCase>& info) { return std::string(info.param.name); });

// The sample's 123 documents: 113 products in Foods and Recipes beside its
// templates and the documents of "Documents"; the apple pie's label shows its daily intakes for a serve
// of 120 g, as the label window sets them.
class SampleFixture : public PublishingPageTestBase<PublishLabellingInfoWizard> {
protected:
    void Prepare() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        path = TestSupport::NewFoodDatabasePath(QStringLiteral("labelpublishing-sample"), QStringLiteral("Sample.kvb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            auto sample = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
            sample->Execute(QStringLiteral("UPDATE Documents SET ServeType='Weight', ServeValue=120, IsShowDIInNIP=True "
                                           "WHERE Name='Apple pie'"));
            sample->CloseDB();
        }
        ASSERT_TRUE(db->OpenDB2(path));
    }
    // The apple pie's carbohydrate as a percentage of its daily intake, as
    // the run published it: in Labels.TAB's companion LabelNutrients.TAB or
    // in the destination database.
    QString PublishedCarbohydrateDailyIntake(bool tabFiles)
    {
        const QString pie = QString::number(db->docid(QStringLiteral("Apple pie")));
        const QString folder = QFileInfo(path).absolutePath();
        if (tabFiles) {
            for (const QByteArray& line : FileBytes(folder + QStringLiteral("/Sample labels/LabelNutrients.TAB")).split('\n')) {
                const QStringList fields = QString::fromUtf8(line).remove(QLatin1Char('\r')).split(QLatin1Char('\t'));
                if (fields.size() > 8 && fields[0] == pie && fields[3] == QLatin1String("Carbohydrate"))
                    return fields[8];
            }
            return QStringLiteral("<no row>");
        }
        auto destination = DAODBEngine::OpenDatabase(folder + QStringLiteral("/Sample labels.MDB"), false, true, false,
                                                     true, false);
        const QStringList published = Column(*destination,
                                             QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=%1 AND "
                                                            "NutrientName='Carbohydrate'")
                                                 .arg(pie),
                                             QStringLiteral("DailyIntakePercent"));
        destination->CloseDB();
        return published.value(0, QStringLiteral("<no row>"));
    }
};

class PublishTheSampleTest : public ShippedRun<SampleFixture>, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(PublishTheSampleTest, PublishesItsFoodsAndRecipes)
{
    ASSERT_NO_FATAL_FAILURE(Publish(GetParam().tabFiles));
    Screenshot((std::string("PublishLabellingInfoWizard-sample-") + GetParam().name).c_str());
    // Labels.TAB: its header and 113 lines (108 foods, 5 recipes).
    ExpectPublished(GetParam().tabFiles, QStringLiteral("Sample"), 113);
    // Apple pie's panel holds its energy, carbohydrate and sugars.
    const QStringList pie = Column(*db->DB(),
                                   QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=%1")
                                       .arg(db->docid(QStringLiteral("Apple pie"))),
                                   QStringLiteral("NutrientName"));
    EXPECT_EQ(pie, (QStringList{QStringLiteral("Energy"), QStringLiteral("Protein"), QStringLiteral("Fat, Total"),
                                QStringLiteral("  - Saturated"), QStringLiteral("Carbohydrate"),
                                QStringLiteral("  - Sugars"), QStringLiteral("Sodium")}));
    EXPECT_TRUE(db->FolderIsPublishedForLabels(100));
    EXPECT_TRUE(db->FolderIsPublishedForLabels(101));
    // Its carbohydrate (by difference, standing in on the label) has the
    // label's daily intake: 38.6 g of 310 g a serve.
    EXPECT_EQ(PublishedCarbohydrateDailyIntake(GetParam().tabFiles), QStringLiteral("12%"));
}

INSTANTIATE_TEST_SUITE_P(BothFormats, PublishTheSampleTest,
                         ::testing::Values(ShippedCase{"Access", 4, false}, ShippedCase{"TabFiles", 4, true}),
                         [](const ::testing::TestParamInfo<ShippedCase>& info) { return std::string(info.param.name); });

// Stop, pressed once the bar has passed 40 % of the sample's documents, on
// a run towards a label database or a folder of tab files that is not
// there yet: neither is there afterwards, nothing else is left beside the
// database, the record of the last publication is as it was, and the user
// is told that nothing was published.
TEST_P(PublishTheSampleTest, StopAtFortyPerCentTowardsANewDestinationLeavesNone)
{
    const bool tabFiles = GetParam().tabFiles;
    const QString folder = Folder();
    const QString destination =
        folder + (tabFiles ? QStringLiteral("/Sample labels") : QStringLiteral("/Sample labels.MDB"));
    ASSERT_FALSE(QFileInfo::exists(destination));
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString record = TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*) FROM kv_labels"));
    TestSupport::FakeClock clock;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QListWidget* list = page->FoldersToPublish()->InnerList();
    for (int i = 0; i < list->count(); ++i)
        page->FoldersToPublish()->SetSelected(static_cast<int16_t>(i), true);
    Next();
    QRadioButton* format = tabFiles ? page->OptionTabFiles() : page->OptionMSAccess();
    QTest::mouseClick(format, Qt::LeftButton, {}, QPoint(8, format->height() / 2));
    Next(2);
    ASSERT_EQ(Pane(), 6);
    auto* bar = page->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    ASSERT_NE(bar, nullptr);
    int stoppedAt = -1;
    QObject::connect(bar, &QProgressBar::valueChanged, frame.get(), [&](int value) {
        if (stoppedAt >= 0 || bar->maximum() <= 0 || value * 10 < bar->maximum() * 4)
            return;
        stoppedAt = value;
        clock.Advance(1.0);
        QTimer::singleShot(0, frame.get(), [this] { QTest::mouseClick(frame->CancelCmd(), Qt::LeftButton); });
    });
    frame->IsCancel();
    Next();
    ASSERT_GE(stoppedAt, 0) << "the bar never passed 40 %";
    EXPECT_LT(stoppedAt, bar->maximum()) << "stopped before the end";
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*) FROM kv_labels")), record);
    ASSERT_EQ(messages.Count(), 1) << Shown();
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
              (QStringLiteral("Publishing was stopped. ") + LabellingDialogs::EarlierPublicationStands()).simplified());
}

// The sample with two recipes more that hold its others: "Afternoon tea",
// first in name order, holds Apple pie and Fruit salad, which the run meets
// inside it before it meets them whole; "Weekend brunch", last, holds
// Scrambled eggs and Afternoon tea, each met whole before. The wizard's run
// calculates each recipe once for the whole run and reads each label from
// that; every row it publishes equals, column for column, the row of the
// same document opened whole and calculated alone, as a label window shows
// it.
class PublishTheNestedSampleTest : public SampleFixture {
protected:
    void Prepare() override
    {
        SampleFixture::Prepare();
        db->CloseDB();
        {
            auto sample = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
            const auto recipe = [&](int32_t id, const char* name, std::initializer_list<std::pair<int32_t, const char*>> items) {
                sample->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, "
                                               "Icon, ServeType, ServeValue, ServesPerPack, YieldType, CalcMethod) "
                                               "SELECT ?, ?, FolderID, BasedOnTemplateID, DocType, Icon, 'Weight', 150, "
                                               "2, YieldType, CalcMethod FROM Documents WHERE Name='Apple pie'"),
                                {id, QString::fromLatin1(name)});
                int seq = 0;
                for (const auto& [food, qty] : items)
                    sample->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (?, ?, ?, ?)"),
                                    {id, ++seq, food, QString::fromLatin1(qty)});
            };
            const auto idOf = [&](const char* name) {
                const auto rs = sample->OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE Name=?"),
                                                      DAOConst::dbOpenSnapshot, false, {QString::fromLatin1(name)});
                const int32_t id = rs->IsEOF() ? -1 : rs->FieldValue(0).toInt();
                rs->CloseRS();
                return id;
            };
            recipe(900001, "Afternoon tea", {{idOf("Apple pie"), "150 g"}, {idOf("Fruit salad"), "100 g"}});
            recipe(900002, "Weekend brunch", {{idOf("Scrambled eggs"), "120 g"}, {900001, "200 g"}});
            sample->CloseDB();
        }
        ASSERT_TRUE(db->OpenDB2(path));
    }

    // Every document of the selection opened whole and calculated alone,
    // its rows added to a new label database as the run adds them.
    QString RowsOfDocumentsCalculatedAlone()
    {
        const QString file = QFileInfo(path).absolutePath() + QStringLiteral("/alone labels.MDB");
        QFile::remove(file);
        DAODBEngine::CreateDatabase(file);
        auto alone = DAODBEngine::OpenDatabase(file, false, false, false, true, false);
        db->CreateLabelInfoTables(*alone, false);
        const auto labels = alone->OpenRecordset(QStringLiteral("kv_labels"), DAOConst::dbOpenDynaset, false);
        const auto nutrients = alone->OpenRecordset(QStringLiteral("kv_labelnutrients"), DAOConst::dbOpenDynaset, false);
        const PublishedLabelRows::WideColumns wide(*labels, *db->Nutrients());
        const auto selection = db->DB()->OpenRecordset(
            LabellingRun::SelectionSql(LabellingRun::Selection::LabelFolders), DAOConst::dbOpenSnapshot, false,
            {db->templatesfolderid(), db->DeletedItemsFolderID()});
        for (; !selection->IsEOF(); selection->MoveNext()) {
            const PublishedLabelRows::DocumentRow row = PublishedLabelRows::DocumentRow::Read(*selection);
            DocumentClass doc;
            doc.SetDB2(db);
            bool opened = false;
            doc.OpenDoc(row.id, false, true, opened);
            EXPECT_TRUE(opened) << row.id;
            int16_t error = 0;
            doc.Recalc(error);
            LabelSpec label;
            label.SetDoc(&doc);
            const PublishedLabelRows::Document document{row, doc, label};
            PublishedLabelRows::AddLabelRow(*labels, wide, document, QDateTime::currentDateTime());
            PublishedLabelRows::AddNutrientRows(*nutrients, *db->Nutrients(), document, QDateTime::currentDateTime());
        }
        selection->CloseRS();
        labels->CloseRS();
        nutrients->CloseRS();
        alone->CloseDB();
        return file;
    }

    // The rows of both label tables as the sqlite3 tool reads them, in
    // document order, without the date each run stamps.
    static QString Rows(const QString& file)
    {
        QString all;
        for (const auto& [table, order] : {std::pair{"kv_labels", "DocID"}, std::pair{"kv_labelnutrients", "DocID, SeqNo"}}) {
            const QString columns =
                TestSupport::SqliteCli(file, QStringLiteral("SELECT group_concat('\"' || name || '\"', ',') FROM "
                                                            "pragma_table_info('%1') WHERE name <> 'DatePublished'")
                                                 .arg(QLatin1String(table)))
                    .trimmed();
            all += TestSupport::SqliteCli(file, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                     .arg(columns, QLatin1String(table), QLatin1String(order)));
        }
        return all;
    }
};

TEST_F(PublishTheNestedSampleTest, EveryPublishedRowEqualsTheLabelOfItsDocumentCalculatedAlone)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QListWidget* list = page->FoldersToPublish()->InnerList();
    for (int i = 0; i < list->count(); ++i)
        page->FoldersToPublish()->SetSelected(static_cast<int16_t>(i), true);
    Next();
    ASSERT_EQ(Pane(), 4);
    QTest::mouseClick(page->OptionMSAccess(), Qt::LeftButton, {}, QPoint(8, page->OptionMSAccess()->height() / 2));
    Next(3);
    ASSERT_EQ(Pane(), 8);
    EXPECT_EQ(page->FinishedText()->text(), QStringLiteral("Finished publishing data.")) << Shown();
    const QString published = QFileInfo(path).absolutePath() + QStringLiteral("/Sample labels.MDB");
    const QString rows = Rows(published);
    // Labels.TAB's 113 lines and the two recipes'.
    EXPECT_EQ(TestSupport::SqliteCli(published, QStringLiteral("SELECT count(*) FROM kv_labels")).trimmed(),
              QStringLiteral("115"));
    EXPECT_TRUE(rows.contains(QStringLiteral("900001|")) && rows.contains(QStringLiteral("900002|")));
    EXPECT_EQ(rows, Rows(RowsOfDocumentsCalculatedAlone()));
}

}  // namespace
}  // namespace LabelPublishingTest

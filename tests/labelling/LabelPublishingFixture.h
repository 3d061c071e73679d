#pragma once
// A food database with product documents in marked and unmarked
// folders, for the labelling publishers' tests: "Bakery" (marked) holds
// Cheese scone and Apple pie, "Dairy" (marked) holds Milk, "Drinks" (not
// marked) holds Cola; a document lies in the Templates folder, one in
// Deleted Items, and one in Bakery is based on a template of another type.

#include "controls/Wizard.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/NutList.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "support/FakeClock.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace LabelPublishingTest {

constexpr int32_t kBakery = 10;
constexpr int32_t kDairy = 11;
constexpr int32_t kDrinks = 12;
constexpr int32_t kDeletedItems = 2;
constexpr int32_t kTemplates = 3;
constexpr int32_t kDietTemplate = 60;
constexpr int32_t kScone = 100;
constexpr int32_t kPie = 101;
constexpr int32_t kMilk = 102;
constexpr int32_t kCola = 103;
constexpr int32_t kInTemplates = 104;
constexpr int32_t kDeleted = 105;
constexpr int32_t kDietDoc = 106;

class LabelPublishingTestBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            Prepare();
        } catch (const KvError& e) {
            FAIL() << e.Description().toStdString();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        } catch (...) {
            for (const auto& m : messages.Messages()) ADD_FAILURE() << m.text.toStdString();
            FAIL() << "other";
        }
    }
    virtual void Prepare()
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        path = TestSupport::CopyFoodDatabaseTemplate(edition, QStringLiteral("labelpublishing"), [](MyDatabase& d) {
            auto folder = [&](int32_t id, const char* name, bool marked) {
                d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublishedForLabels) VALUES (?, ?, ?)"),
                          {id, QString::fromLatin1(name), marked});
            };
            d.Execute(QStringLiteral("UPDATE Nutrients SET IsEnabledForView=True, IsEnabledForEdit=True"));
            folder(kBakery, "Bakery", true);
            folder(kDairy, "Dairy", true);
            folder(kDrinks, "Drinks", false);
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                                     "VALUES (?, 'Diet', ?, ?, 2, 3)"),
                      {kDietTemplate, kTemplates, kDietTemplate});
            auto doc = [&](int32_t id, const char* name, int32_t folderId, int32_t templateId, const QVariant& sourceId) {
                d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                         "SourceID, SourceID2, ServeValue, ServesPerPack, CalcMethod, VolumeG, VolumeML) "
                                         "VALUES (?, ?, ?, ?, 1, 1, ?, 'B2', 55, 4, 0, 1, 1)"),
                          {id, QString::fromLatin1(name), folderId, templateId, sourceId});
            };
            doc(kScone, "Cheese scone", kBakery, 1, QStringLiteral("S-1"));
            d.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, 3, 5.1234)"), QVariantList{kScone});
            d.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, 8, 12.5)"), QVariantList{kScone});
            doc(kPie, "Apple pie", kBakery, 1, QVariant());
            doc(kMilk, "Milk", kDairy, 1, QStringLiteral("M-1"));
            doc(kCola, "Cola", kDrinks, 1, QStringLiteral("C-1"));
            doc(kInTemplates, "Template product", kTemplates, 1, QVariant());
            doc(kDeleted, "Thrown away", kDeletedItems, 1, QVariant());
            doc(kDietDoc, "Diet plan", kBakery, kDietTemplate, QVariant());
        });
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(db->OpenDB2(path));
        SetPanel({{8, -1, "Fat, total"}, {4, 8, "saturated"}, {3, -1, "Protein"}});
    }

    struct PanelRow {
        int32_t id;
        int32_t parent;
        const char* labelName;
    };

    // The panel's rows: these label nutrients, mandatory, in this order, in g.
    void SetPanel(const std::vector<PanelRow>& rows)
    {
        const auto catalogue = db->Nutrients();
        catalogue->LabelNuts()->RemoveAll();
        for (int16_t i = 0; i < catalogue->Count(); ++i)
            catalogue->items(i)->IsMandatoryNutrient = false;
        for (const PanelRow& r : rows) {
            nutrient& n = *catalogue->Item2(r.id);
            n.LabelParentNutID = r.parent;
            n.LabelName = QString::fromLatin1(r.labelName);
            n.AltNameWhenParentIsVisible.clear();
            n.IsMandatoryNutrient = n.IsEnabledForView = n.IsEnabledForDB = true;
            n.units = QStringLiteral("g");
            n.ANZFALabelDecimalPlaces = 1;
            catalogue->LabelNuts()->Add(r.id);
        }
    }

    // Milk made of 100 g of scone, with the panel's nutrients enabled for
    // the database, so that its panel has known values (fat 12.5 g and
    // protein 5.1234 g per 100 g; saturated fat unknown).
    void GiveMilkKnownValues()
    {
        const auto catalogue = db->Nutrients();
        ASSERT_TRUE(catalogue->Commit(*db));
        catalogue->InitFor(*db);
        SetPanel({{8, -1, "Fat, total"}, {4, 8, "saturated"}, {3, -1, "Protein"}});
        Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (?, 1, ?, '100 G')"),
                {kMilk, kScone});
    }

    void TearDown() override
    {
        db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    void Execute(const QString& sql, const QVariantList& values = {}) { db->DB()->Execute(sql, values); }

    // A new label database beside the food database, with the label tables.
    std::shared_ptr<MyDatabase> NewDestination(const QString& name = QStringLiteral("Foods labels.MDB"))
    {
        const QString file = QFileInfo(path).absolutePath() + QLatin1Char('/') + name;
        DAODBEngine::CreateDatabase(file);
        auto destination = DAODBEngine::OpenDatabase(file, false, false, false, true, false);
        db->CreateLabelInfoTables(*destination, false);
        return destination;
    }

    // The values of one column over a query's rows, as text ("NULL" for Null).
    static QStringList Column(MyDatabase& d, const QString& sql, const QString& column)
    {
        QStringList values;
        const auto rs = d.OpenRecordset(sql, DAOConst::dbOpenSnapshot, false);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QVariant value = rs->FValue(column);
            values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        rs->CloseRS();
        return values;
    }

    static QByteArray FileBytes(const QString& file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    std::shared_ptr<DBClass> db = std::make_shared<DBClass>();
    QString path;
    // The template copied: 3 (labelling, whose documents keep a country of
    // origin, date marking and net weight) or 4 (standard, without them).
    int edition = 3;
};

// A publishing page of the wizard frame (registered under its class name)
// opened on the fixture's database and driven with the frame's buttons.
template <class Page>
class PublishingPageTestBase : public LabelPublishingTestBase {
protected:
    void SetUp() override
    {
        LabelPublishingTestBase::SetUp();
        Page::Register();
    }
    void TearDown() override
    {
        frame.reset();
        Wizard::UnregisterPage(QString::fromLatin1(Page::staticMetaObject.className()));
        LabelPublishingTestBase::TearDown();
    }

    // Opens the page in a frame of its own for the database.
    void Open()
    {
        frame = std::make_unique<Wizard>();
        page = qobject_cast<Page*>(frame->Init(QString::fromLatin1(Page::staticMetaObject.className())));
        ASSERT_NE(page, nullptr);
        page->Init(db.get(), false);
        frame->show();
    }

    void Next(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(frame->NextCmd(), Qt::LeftButton);
    }
    void Back() { QTest::mouseClick(frame->BackCmd(), Qt::LeftButton); }
    int Pane() const { return page->Panes()->currentIndex(); }
    void Screenshot(const char* name) { TestSupport::SaveScreenshot(frame.get(), QString::fromLatin1(name)); }

    void SetText(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Presses Stop once the page's status line first reads text; the frame
    // lets the click through at its next look at the events, which the
    // clock allows at once. stopped tells whether it came to that.
    void StopWhenStatusReads(const QString& text, TestSupport::FakeClock& clock, bool& stopped)
    {
        QObject::connect(page->Msg(), &QLineEdit::textChanged, page, [this, text, &clock, &stopped](const QString& now) {
            if (stopped || now != text)
                return;
            stopped = true;
            clock.Advance(1.0);
            QTimer::singleShot(0, frame.get(), [this] { QTest::mouseClick(frame->CancelCmd(), Qt::LeftButton); });
        });
        // The frame starts its count of time at its first look.
        frame->IsCancel();
    }

    // The texts of the messages shown, for a failure's report.
    std::string Shown() const
    {
        QStringList texts;
        for (const auto& shown : messages.Messages())
            texts << TestSupport::Unwrapped(shown.text);
        return texts.join(QStringLiteral(" | ")).toStdString();
    }

    std::unique_ptr<Wizard> frame;
    Page* page = nullptr;
};

}  // namespace LabelPublishingTest

// The bound text box against a host of document values.

#include "controls/BoundPane.h"
#include "controls/DataPropertyHost.h"
#include "controls/KvTextBox.h"
#include "core/KvError.h"
#include "support/TestEnvironment.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A document host holding named values; a missing one reads Null.
class ValuesHost : public QWidget, public DataPropertyHost
{
public:
    // The box finds its host by this object name. The fixture binds with "doc" while the host is
    // called "Doc", so every test that relies on the binding also relies on a match that ignores
    // case.
    explicit ValuesHost(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Doc")); }
    QVariant DataProperty(QStringView name) const override { return values.value(name.toString()); }
    void SetDataProperty(const QString& name, const QVariant& value) override
    {
        // The throw comes before the insert, so a refused write leaves the stored values as they
        // were. A test that expects the failure looks for this same number, 3027.
        if (failWrites)
            throw KvError(3027, QStringLiteral("DAO.Recordset"), QStringLiteral("read-only"));
        values.insert(name, value);
    }
    QHash<QString, QVariant> values;
    bool failWrites = false;
};

// The form owns host and box as their Qt parent and is itself a member, so both raw pointers stay
// valid for the whole test and must not be deleted by hand. A test fills the host's values first
// and then calls Update, which moves the text between host and box.
class KvTextBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(300, 160);
        host = new ValuesHost(&form);
        box = new KvTextBox(&form);
        box->Move(150, 150, 4000, 2000);
        box->SetDataSource(QStringLiteral("doc"));
    }

    QWidget form;
    ValuesHost* host = nullptr;
    KvTextBox* box = nullptr;
};

TEST_F(KvTextBoxTest, EditsNotesUnlessToldOtherwise)
{
    host->values.insert(QStringLiteral("Notes"), QStringLiteral("Keep cold"));
    host->values.insert(QStringLiteral("Method"), QStringLiteral("Stir"));
    // Property number 1 stands for Notes, and a box has it before anyone sets it. Update with the
    // host alone loads, so the Notes value arrives first and, once the number is 2, the next
    // Update brings Method.
    EXPECT_EQ(box->DataProperty(), 1);
    box->Update(host);
    EXPECT_EQ(box->Text(), QStringLiteral("Keep cold"));
    box->SetDataProperty(2);
    box->Update(host);
    EXPECT_EQ(box->Text(), QStringLiteral("Stir"));
}

TEST_F(KvTextBoxTest, PropertyNames)
{
    EXPECT_EQ(KvTextBox::PropName(0), QStringLiteral("Description"));
    EXPECT_EQ(KvTextBox::PropName(1), QStringLiteral("Notes"));
    EXPECT_EQ(KvTextBox::PropName(2), QStringLiteral("Method"));
    // Three numbers have a name, and 3 is the first past them: it must end in ProcessEnded instead
    // of returning an empty name. The runtime is reset here because this fixture does so in
    // neither SetUp nor a TearDown.
    EXPECT_THROW(KvTextBox::PropName(3), TestSupport::ProcessEnded);
    TestSupport::ResetRuntime();
}

TEST_F(KvTextBoxTest, AMissingValueLoadsEmptyAndClean)
{
    // The earlier text makes the check count: an empty box afterwards shows that loading Null
    // overwrote it and did not just skip the load.
    box->SetText(QStringLiteral("old"));
    box->Update(host);
    EXPECT_EQ(box->Text(), QString());
    EXPECT_FALSE(box->Dirty());
}

TEST_F(KvTextBoxTest, AnEmptyBoxStoresEmptyText)
{
    host->values.insert(QStringLiteral("Notes"), QStringLiteral("Keep cold"));
    box->Update(host);
    box->SetText(QString());
    EXPECT_TRUE(box->Dirty());
    box->Update(host, true, false);
    // A key that is absent would give a null variant here. A value that is not null but reads as
    // empty shows that the box wrote empty text, not Null.
    const QVariant stored = host->values.value(QStringLiteral("Notes"));
    EXPECT_FALSE(stored.isNull());
    EXPECT_EQ(stored.toString(), QString());
    EXPECT_FALSE(box->Dirty());
}

TEST_F(KvTextBoxTest, DirtyAfterEachChangeCleanAfterEachUpdate)
{
    host->values.insert(QStringLiteral("Notes"), QStringLiteral("a\r\nb"));
    box->Update(host);
    EXPECT_FALSE(box->Dirty()) << "after loading";
    EXPECT_EQ(box->Text(), QStringLiteral("a\r\nb")) << "line breaks as the box holds them";
    // The comparison must see both texts with the same line breaks. If the box compared "a\nb"
    // from its editor with "a\r\nb", setting an unchanged text would mark it dirty.
    box->SetText(QStringLiteral("a\r\nb"));
    EXPECT_FALSE(box->Dirty()) << "the same text is no change";
    box->SetText(QStringLiteral("c"));
    EXPECT_TRUE(box->Dirty2());
    box->Update(host, true, true);
    EXPECT_FALSE(box->Dirty()) << "after storing";
    EXPECT_EQ(host->values.value(QStringLiteral("Notes")).toString(), QStringLiteral("c"));
    TestSupport::SaveScreenshot(&form, QStringLiteral("KvTextBox"));
}

TEST_F(KvTextBoxTest, AFailedStoreKeepsDirty)
{
    box->SetText(QStringLiteral("c"));
    host->failWrites = true;
    // The host's error has to pass out of Update to the caller, and the box must stay dirty so
    // that its text still counts as not stored.
    EXPECT_EQ(TestSupport::ErrorOf([&] { box->Update(host, true, false); }), 3027);
    EXPECT_TRUE(box->Dirty());
    // A plain QObject is no DataPropertyHost, so even a load, with the second argument false,
    // fails with 438.
    QObject notAHost;
    EXPECT_EQ(TestSupport::ErrorOf([&] { box->Update(&notAHost, false, false); }), 438);
}

TEST_F(KvTextBoxTest, BindsToItsHostWhateverTheCase)
{
    EXPECT_TRUE(BoundPanes::IsBoundTo(box, host));
    EXPECT_EQ(BoundPanes::Of(host), QList<BoundPane*>{box});
    // The binding follows the current name: after the change the host has no panes, although the
    // box was bound to it in SetUp.
    box->SetDataSource(QStringLiteral("Other"));
    EXPECT_TRUE(BoundPanes::Of(host).isEmpty());
}

TEST_F(KvTextBoxTest, AKeyPressListenerCanSwallowTheCharacter)
{
    // The listener gets the character by reference, and what it leaves there decides what is
    // typed. Of "axb" the x becomes 0 and is dropped, which leaves "ab".
    QObject::connect(box, &KvTextBox::KeyPress, box, [](int16_t& keyAscii) {
        if (keyAscii == 'x')
            keyAscii = 0;
    });
    QTest::keyClicks(box->InnerBox(), QStringLiteral("axb"));
    EXPECT_EQ(box->Text(), QStringLiteral("ab"));
    EXPECT_TRUE(box->Dirty());
}

TEST_F(KvTextBoxTest, DesignPropertiesStoreOnlyWhatDiffers)
{
    QVariantMap bag;
    // SetUp gave the box a data source, so it is emptied first. An empty source, the text "Text1"
    // and property 1 then count as defaults, and none of them is written.
    box->SetDataSource(QString());
    box->SetText(QStringLiteral("Text1"));
    box->WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty());
    KvTextBox other;
    // The bag has no entry for the data property, so reading must fall back to 1.
    other.ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("doc")}, {QStringLiteral("Text"), QStringLiteral("x")}});
    EXPECT_EQ(other.DataSource(), QStringLiteral("doc"));
    EXPECT_EQ(other.DataProperty(), 1);
    EXPECT_EQ(other.Text(), QString()) << "the design's text is not read back";
}

}  // namespace

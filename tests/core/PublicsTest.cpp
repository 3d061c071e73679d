#include "core/KvError.h"
#include "core/NamedControls.h"
#include "core/Publics.h"
#include "core/WER.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// The document host control of a later layer, known here only by its class
// name: a stand-in of that name.
class DocumentControl : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Controls that bear the database control's type name without being it.
namespace fakes {
class DBCC : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
}  // namespace fakes

namespace broken {
class DBCC : public QTimer {
    Q_OBJECT
public:
    using QTimer::QTimer;
};
}  // namespace broken

namespace {
using TestSupport::AddNamed;
}  // namespace

class PublicsTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
    TestSupport::RecordingLauncher launcher;
};

TEST_F(PublicsTest, FindControlByNameAndTypeName)
{
    QWidget form;
    auto* frame = AddNamed<QWidget>(&form, QStringLiteral("Frame1"));
    auto* label = AddNamed<QLabel>(frame, QStringLiteral("FoodName"));
    auto* text = AddNamed<QLineEdit>(&form, QStringLiteral("FoodName"));

    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("FoodName")), label) << "first of that name, any type";
    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("foodname"), QStringLiteral("qlineedit")), text)
        << "names and type names ignore case; another type is passed over";
    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("FoodName"), QStringLiteral("QComboBox")), nullptr);
    EXPECT_EQ(Publics::FindControlByName(&form, QString()), nullptr);
    EXPECT_EQ(Publics::FindControlByName(nullptr, QStringLiteral("FoodName")), nullptr);
}

TEST_F(PublicsTest, IsNamedIgnoresCaseAndNothingHasNoName)
{
    QLabel label;
    label.setObjectName(QStringLiteral("DBCC1"));
    EXPECT_TRUE(Publics::IsNamed(&label, QStringLiteral("dbcc1")));
    EXPECT_FALSE(Publics::IsNamed(&label, QStringLiteral("dbcc2")));
    EXPECT_FALSE(Publics::IsNamed(nullptr, QStringLiteral("dbcc1")));
    EXPECT_TRUE(Publics::IsBrokenCollection(nullptr));
    EXPECT_FALSE(Publics::IsBrokenCollection(&label));
}

TEST_F(PublicsTest, TheDocumentControlIsFoundByTypeAndName)
{
    QWidget form;
    AddNamed<QLineEdit>(&form, QStringLiteral("DocCtl"));
    auto* doc = AddNamed<DocumentControl>(AddNamed<QWidget>(&form, QStringLiteral("Pane")), QStringLiteral("DocCtl"));

    EXPECT_EQ(Publics::FindDocumentControlByName(&form, QStringLiteral("DOCCTL")), doc);
    EXPECT_EQ(Publics::FindDocumentControlByName(&form, QStringLiteral("Pane")), nullptr);
    EXPECT_EQ(Publics::FindDocumentControlByName(&form, QString()), nullptr);
    EXPECT_EQ(Publics::FindDocumentControlByName(nullptr, QStringLiteral("DocCtl")), nullptr);
    EXPECT_EQ(Publics::FindDBCCByName(&form, QStringLiteral("Other")), nullptr);
    EXPECT_EQ(Publics::FindDBCCByName(&form, QString()), nullptr);
}

TEST_F(PublicsTest, AControlOfTheTypeNameThatIsNotOfTheTypeIsAFatalAssertion)
{
    struct Case {
        const char* name;
        std::function<QObject*(QWidget* form)> add;
    };
    const Case cases[] = {
        {"a widget", [](QWidget* form) { return new fakes::DBCC(form); }},
        {"a timer", [](QWidget* form) { return new broken::DBCC(form); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget form;
        c.add(&form)->setObjectName(QStringLiteral("DBCC1"));
        EXPECT_THROW(Publics::FindDBCCByName(&form, QStringLiteral("DBCC1")), TestSupport::ProcessEnded);
        EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-PU878-13:DBCC:DBCC1")))
            << WER::Signature().toStdString();
        TestSupport::ResetRuntime();
    }
}

TEST_F(PublicsTest, InitGlobalArraysLeavesOneEmptyEntryEach)
{
    Publics::FoodNamesList().names = {QString(), QStringLiteral("Apple"), QStringLiteral("Pear")};
    Publics::FoodNamesList().DocStatus = {0, 3329, 3329};
    Publics::FoodNamesList().records = {{}, {QStringLiteral("Apple"), QStringLiteral("61:7"), QString(),
                                             QStringLiteral("NUTTAB"), 3329, 4}};
    Publics::InitGlobalArrays();
    const Publics::FoodNameArrays& a = Publics::FoodNamesList();
    for (const QStringList* list : {&a.names, &a.ids, &a.FolderNames, &a.DSNames})
        EXPECT_EQ(*list, QStringList{QString()});
    EXPECT_EQ(a.DocStatus, QList<int32_t>{0});
    EXPECT_EQ(a.IconIds, QList<int32_t>{0});
    ASSERT_EQ(a.records.size(), 1);
    EXPECT_TRUE(a.records[0].name.isEmpty());
    EXPECT_EQ(a.records[0].DocStatus, 0);
}

TEST_F(PublicsTest, PauseWaitsTheGivenTimeOrARandomTenToTenTenMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    Publics::Pause(250);
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_LT(timer.elapsed(), 1000);

    timer.restart();
    Publics::Pause(0);
    EXPECT_GE(timer.elapsed(), 10);
    EXPECT_LT(timer.elapsed(), 1010 + 500);
}

struct KeysCase {
    const char* keys;
    QList<int> expectedKeys;
    int modifiers;  // of every stroke
    QString text;   // all strokes' texts run together
};

TEST_F(PublicsTest, KeystrokeScripts)
{
    const KeysCase cases[] = {
        {"ab1", {Qt::Key_A, Qt::Key_B, Qt::Key_1}, 0, QStringLiteral("ab1")},
        {"+a", {Qt::Key_A}, Qt::ShiftModifier, QStringLiteral("A")},
        {"^c", {Qt::Key_C}, Qt::ControlModifier, QString()},
        {"%(fx)", {Qt::Key_F, Qt::Key_X}, Qt::AltModifier, QString()},
        {"~", {Qt::Key_Return}, 0, QStringLiteral("\r")},
        {"{TAB 3}", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, 0, QStringLiteral("\t\t\t")},
        {"{down}{F2}", {Qt::Key_Down, Qt::Key_F2}, 0, QString()},
        {"{+}{}}{~}", {Qt::Key_Plus, Qt::Key_BraceRight, Qt::Key_AsciiTilde}, 0, QStringLiteral("+}~")},
    };
    for (const KeysCase& c : cases) {
        const QList<Publics::KeyStroke> strokes = Publics::ParseKeys(QString::fromLatin1(c.keys));
        QList<int> keys;
        QString text;
        for (const Publics::KeyStroke& s : strokes) {
            keys.append(s.key);
            text += s.text;
            EXPECT_EQ(s.modifiers, c.modifiers) << c.keys;
        }
        EXPECT_EQ(keys, c.expectedKeys) << c.keys;
        EXPECT_EQ(text, c.text) << c.keys;
    }
    for (const char* bad : {"{TAB", "}", "(ab", "ab)", "{NOSUCHKEY}", "+", "[x]"}) {
        try {
            Publics::ParseKeys(QString::fromLatin1(bad));
            ADD_FAILURE() << bad << " was accepted";
        } catch (const KvError& e) {
            EXPECT_EQ(e.Number(), ErrNo::InvalidCall) << bad;
        }
    }
}

TEST_F(PublicsTest, SendkeysTypesIntoTheControl)
{
    QWidget form;
    auto* box = AddNamed<QLineEdit>(&form, QStringLiteral("NameBox"));
    form.show();
    Publics::Sendkeys2(QStringLiteral("+apple{BS}e"), box);
    QApplication::processEvents();
    EXPECT_EQ(box->text(), QStringLiteral("Apple"));
    TestSupport::SaveScreenshot(&form, QStringLiteral("Publics_Sendkeys"));
}

TEST_F(PublicsTest, SendkeysToAControlThatCannotTakeTheFocusSendsNothing)
{
    ScriptedMessages messages;
    QWidget form;
    auto* box = AddNamed<QLineEdit>(&form, QStringLiteral("NameBox"));
    Publics::Sendkeys2(QStringLiteral("abc"), box);
    QApplication::processEvents();
    EXPECT_EQ(box->text(), QString());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Unable to set focus to: NameBox in Sendkeys2."));
}

#include "PublicsTest.moc"

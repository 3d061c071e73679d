// The drag payload: its text form, its reading, its byte form in blocks of
// 1000 and the payloads it refuses to carry.

#include "controls/OLEDragDropObject.h"
#include "core/KvError.h"

#include <QByteArray>
#include <QDropEvent>
#include <QMimeData>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// 22 characters long; the lengths worked out in the tests below count on it.
const QString kMarker = QStringLiteral("Kalorvane OLE DragDrop");

// Ids are numbered from 1, so the loop runs up to and including Count.
QStringList Ids(const OLEDragDropObject& payload)
{
    QStringList ids;
    for (int16_t i = 1; i <= payload.Count(); ++i)
        ids << payload.ID(i);
    return ids;
}

TEST(OLEDragDropObjectTest, TextFormOfAPathAndTwoIds)
{
    OLEDragDropObject payload;
    payload.Setdbpath(QStringLiteral("/data/recipes.kvb"));
    ASSERT_EQ(payload.dbpath().size(), 17);
    payload.Add(QStringLiteral("12"));
    payload.Add(QStringLiteral("345"));
    EXPECT_EQ(payload.value(), kMarker + QStringLiteral("\n/data/recipes.kvb\n12\n345\n"));
    // 22 for the marker, 17 for the path, 2 and 3 for the ids, and a line feed after each of the
    // four: 48.
    EXPECT_EQ(payload.value().size(), 48);
    EXPECT_EQ(payload.Count(), 2);
    // Index 0 gives an empty text and raises no error, unlike the other indexes outside the list.
    EXPECT_EQ(payload.ID(0), QString());
    // Filling a payload by hand does not make it valid; validity comes from reading a text that
    // starts with the marker.
    EXPECT_FALSE(payload.IsValid());
}

TEST(OLEDragDropObjectTest, NoIdsWritesMarkerAndPathAndReadsBackValid)
{
    OLEDragDropObject written;
    written.Setdbpath(QStringLiteral("a.kvb"));
    // The path's line feed is written even when no id follows.
    EXPECT_EQ(written.value(), kMarker + QStringLiteral("\na.kvb\n"));
    OLEDragDropObject read;
    read.Setvalue(written.value());
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.dbpath(), QStringLiteral("a.kvb"));
    EXPECT_EQ(read.Count(), 0);
}

// One text to read and what a new payload must hold afterwards. The name becomes part of the
// test's name, where GoogleTest takes letters and digits but no spaces.
struct ReadCase {
    const char* name;
    QString text;
    bool valid;
    QString path;
    QStringList ids;
};

class OLEDragDropObjectRead : public testing::TestWithParam<ReadCase> {};

TEST_P(OLEDragDropObjectRead, ReadsTheTextForm)
{
    // The payload is new in each case, so an empty path and list after an invalid text mean that
    // nothing was stored. That an earlier content survives is tested further down.
    const ReadCase& c = GetParam();
    OLEDragDropObject payload;
    payload.Setvalue(c.text);
    EXPECT_EQ(payload.IsValid(), c.valid);
    EXPECT_EQ(payload.dbpath(), c.path);
    EXPECT_EQ(Ids(payload), c.ids);
}

// The marker has to match the whole first line, in capitals or not. With CR LF a carriage return
// is left at the end of that line, so it no longer matches. An empty line ends the list: of "5",
// "", "7" just the 5 is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, OLEDragDropObjectRead,
    testing::Values(
        ReadCase{"MarkerInCapitalsIsValid", kMarker.toUpper() + QStringLiteral("\np\n1\n"), true, QStringLiteral("p"),
                 {QStringLiteral("1")}},
        ReadCase{"MarkerInMixedCaseIsValid", QStringLiteral("kALORVANE ole dragdrop\np\n"), true, QStringLiteral("p"), {}},
        ReadCase{"CrLfLineEndsAreNotValid", kMarker + QStringLiteral("\r\np\r\n1\r\n"), false, QString(), {}},
        ReadCase{"MarkerAloneIsValidWithEmptyPath", kMarker, true, QString(), {}},
        ReadCase{"EmptyLineEndsTheIds", kMarker + QStringLiteral("\np\n5\n\n7\n"), true, QStringLiteral("p"),
                 {QStringLiteral("5")}},
        ReadCase{"LastIdWithoutLineFeedCounts", kMarker + QStringLiteral("\np\n5\n7"), true, QStringLiteral("p"),
                 {QStringLiteral("5"), QStringLiteral("7")}},
        ReadCase{"OtherTextIsNotValid", QStringLiteral("Something else\np\n5\n"), false, QString(), {}},
        ReadCase{"EmptyTextIsNotValid", QString(), false, QString(), {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(OLEDragDropObjectTest, InvalidTextKeepsTheEarlierPathAndIds)
{
    OLEDragDropObject payload;
    payload.Setvalue(kMarker + QStringLiteral("\nfirst.kvb\n3\n4\n"));
    ASSERT_TRUE(payload.IsValid());
    // The marker is tested before anything is stored; otherwise second.kvb and the 9 would replace
    // the earlier content.
    payload.Setvalue(QStringLiteral("not a payload\nsecond.kvb\n9\n"));
    EXPECT_FALSE(payload.IsValid());
    EXPECT_EQ(payload.dbpath(), QStringLiteral("first.kvb"));
    EXPECT_EQ(Ids(payload), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
}

TEST(OLEDragDropObjectTest, ClearEmptiesPathAndIdsButKeepsValidity)
{
    OLEDragDropObject payload;
    payload.Setvalue(kMarker + QStringLiteral("\np\n3\n"));
    // Validity tells how the last reading went, so emptying the payload leaves it true.
    payload.Clear();
    EXPECT_TRUE(payload.IsValid());
    EXPECT_EQ(payload.dbpath(), QString());
    EXPECT_EQ(payload.Count(), 0);
}

TEST(OLEDragDropObjectTest, IdOutsideTheListIsSubscriptOutOfRange)
{
    OLEDragDropObject payload;
    payload.Add(QStringLiteral("8"));
    EXPECT_EQ(payload.ID(1), QStringLiteral("8"));
    // 2 is just past the one id, and -1 lies before the list. 0 is left out because it answers
    // with an empty text.
    for (int16_t index : {int16_t(2), int16_t(-1)}) {
        try {
            payload.ID(index);
            // Reached when ID returns without raising; without this line a missing error would
            // pass unnoticed.
            ADD_FAILURE() << index;
        } catch (const KvError& error) {
            EXPECT_EQ(error.Number(), 9);
        }
    }
}

// Byte arrays for texts of a length: the path fills the text up to it.
struct SizeCase {
    // Length of the whole text, with marker and line feeds, not of the path alone.
    int characters;
    // Size of the array: whole blocks of 1000 and one byte more.
    int bytes;
};

class OLEDragDropObjectBytes : public testing::TestWithParam<SizeCase> {};

TEST_P(OLEDragDropObjectBytes, GrowInBlocksOfAThousandAndEndInZeros)
{
    const SizeCase& c = GetParam();
    OLEDragDropObject payload;
    // The 2 stands for the line feeds after the marker and the path. For 998 characters the path
    // is 998 - 22 - 2 = 974 letters.
    payload.Setdbpath(QString(c.characters - kMarker.size() - 2, QLatin1Char('p')));
    ASSERT_EQ(payload.value().size(), c.characters);
    QByteArray bytes;
    payload.ToByteArray(bytes);
    ASSERT_EQ(bytes.size(), c.bytes);
    EXPECT_EQ(bytes.left(c.characters), payload.value().toLatin1());
    // Everything after the text must be zero, since a reader takes the first zero byte as the end.
    // 998 characters in 1001 bytes leave three zeros; one character more brings the next block and
    // leaves 1002.
    EXPECT_EQ(bytes.mid(c.characters), QByteArray(c.bytes - c.characters, '\0'));
}

// Pairs on both sides of a step in size: 998 still fits one block and 999 takes two, then 1998 and
// 1999 do the same one block higher.
INSTANTIATE_TEST_SUITE_P(Sizes, OLEDragDropObjectBytes,
                         testing::Values(SizeCase{998, 1001}, SizeCase{999, 2001}, SizeCase{1998, 2001},
                                         SizeCase{1999, 3001}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return "Characters" + std::to_string(info.param.characters);
                         });

TEST(OLEDragDropObjectTest, BytesCarryWindows1252AndReadBack)
{
    OLEDragDropObject written;
    // The euro sign tells the code pages apart: it is 0x80 in Windows-1252 and has no place in
    // Latin-1, while ë and è are the same byte in both.
    written.Setdbpath(QStringLiteral("/home/zoë/Crème €.kvb"));
    written.Add(QStringLiteral("4017"));
    ASSERT_EQ(written.CarryProblem(), QString());
    QByteArray bytes;
    written.ToByteArray(bytes);
    // The length is given so that the closing zero is searched for too: 15 bytes up to the end of
    // .kvb, a line feed, four digits, a line feed and the zero make 22.
    EXPECT_TRUE(bytes.contains(QByteArray("zo\xEB/Cr\xE8me \x80.kvb\n4017\n\0", 22)));

    OLEDragDropObject read;
    read.FromVarByteArray(QVariant(bytes));
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.dbpath(), written.dbpath());
    EXPECT_EQ(Ids(read), QStringList{QStringLiteral("4017")});
}

TEST(OLEDragDropObjectTest, ReaderStopsAtZeroByteOrItsLimit)
{
    OLEDragDropObject read;
    // The literal is split after \0 because "\02" would be read as one octal escape. Eight bytes
    // are written out and the ninth is the literal's own closing zero; the 2 behind the first zero
    // must not turn up as an id.
    read.FromByteArray(kMarker.toLatin1() + QByteArray("\np\n1\n\0" "2\n", 9));
    EXPECT_EQ(Ids(read), QStringList{QStringLiteral("1")});

    // No zero byte at all: the reader takes its limit of characters.
    QByteArray endless = kMarker.toLatin1() + "\np\n";
    endless += QByteArray(40000, '7');
    read.FromByteArray(endless);
    EXPECT_TRUE(read.IsValid());
    ASSERT_EQ(read.Count(), 1);
    // Besides the marker, the line feed, the one-letter path and its line feed take 3 characters
    // of the limit. What is left of it is one long id of sevens.
    EXPECT_EQ(read.ID(1).size(), OLEDragDropObject::kMaxChars - kMarker.size() - 3);
}

TEST(OLEDragDropObjectTest, ValueWithoutBytesReadsInvalid)
{
    OLEDragDropObject read;
    // The text itself would be valid; it is refused because the variant holds a string and not a
    // byte array.
    read.FromVarByteArray(QVariant(QStringLiteral("Kalorvane OLE DragDrop\np\n1\n")));
    EXPECT_FALSE(read.IsValid());
    read.FromVarByteArray(QVariant());
    EXPECT_FALSE(read.IsValid());
}

// A payload and the message it must give; an empty problem means that it can be carried.
struct RefusalCase {
    const char* name;
    QString path;
    QStringList ids;
    QString problem;
};

class OLEDragDropObjectRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(OLEDragDropObjectRefusal, RefusesWhatWouldNotArriveWhole)
{
    const RefusalCase& c = GetParam();
    OLEDragDropObject payload;
    payload.Setdbpath(c.path);
    for (const QString& id : c.ids)
        payload.Add(id);
    EXPECT_EQ(payload.CarryProblem(), c.problem);
}

// An id with a zero character inside.
QString ZeroId()
{
    // Put together from pieces because "\03" inside one literal would be a single octal character,
    // not a zero followed by a 3.
    return QStringLiteral("2") + QChar(u'\0') + QStringLiteral("3");
}

// The first number sets the length of the ids: from 10000 they all have five digits, which makes
// the text's length easy to work out.
QStringList Numbers(int count, int from = 1)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(from + i);
    return ids;
}

// Marker, a one-letter path and their line feeds take 25 characters. 5000 ids of five digits add 6
// each, 30025 in all, and fit; 6000 ids of six digits add 7 each, 42025 in all, and do not. 32767
// ids would be too long as well, but the message about the number of items comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, OLEDragDropObjectRefusal,
    testing::Values(
        RefusalCase{"PlainIdsAreCarried", QStringLiteral("/d/a.kvb"), Numbers(3), QString()},
        RefusalCase{"MostIdsThatFitAreCarried", QStringLiteral("p"), Numbers(5000, 10000), QString()},
        RefusalCase{"MoreIdsThanTheIndexTakes", QStringLiteral("p"), Numbers(32767),
                    QStringLiteral("Cannot drag 32767 items at once: at most 32766 can be dragged together.")},
        RefusalCase{"TextLongerThanAReaderTakes", QStringLiteral("p"), Numbers(6000, 100000),
                    QStringLiteral("Cannot drag 6000 items at once: together they are too long to be dragged. "
                                   "Drag fewer at a time.")},
        RefusalCase{"PathOutsideTheCodePage", QStringLiteral("/d/中.kvb"), Numbers(1),
                    QStringLiteral("Cannot drag from the database \"/d/中.kvb\": its path holds a character that "
                                   "cannot be dragged.")},
        RefusalCase{"PathWithALineFeed", QStringLiteral("/d/a\nb.kvb"), Numbers(1),
                    QStringLiteral("Cannot drag from the database \"/d/a\nb.kvb\": its path holds a character that "
                                   "cannot be dragged.")},
        RefusalCase{"IdWithAZeroCharacter", QStringLiteral("p"), {QStringLiteral("1"), ZeroId()},
                    QStringLiteral("Cannot drag the item \"%1\": it would not arrive as it is (a character that "
                                   "cannot be dragged, a line break or no text at all).")
                        .arg(ZeroId())},
        RefusalCase{"EmptyId", QStringLiteral("p"), {QString(), QStringLiteral("4")},
                    QStringLiteral("Cannot drag the item \"\": it would not arrive as it is (a character that "
                                   "cannot be dragged, a line break or no text at all).")}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(OLEDragDropObjectTest, TravelsInMimeDataUnderOneFormatName)
{
    OLEDragDropObject written;
    written.Setdbpath(QStringLiteral("a.kvb"));
    written.Add(QStringLiteral("7"));
    QMimeData data;
    written.ToMimeData(data);
    EXPECT_EQ(data.formats(), QStringList{QStringLiteral("KalorvaneFoodID")});
    // The text has 31 characters, so one block and its extra byte hold it.
    EXPECT_EQ(data.data(QStringLiteral("KalorvaneFoodID")).size(), 1001);

    OLEDragDropObject read;
    read.FromMimeData(&data);
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(Ids(read), QStringList{QStringLiteral("7")});

    // The same text offered as plain text is no payload: the format name decides, not the content.
    QMimeData other;
    other.setText(written.value());
    EXPECT_FALSE(OLEDragDropObject::HasPayload(&other));
    OLEDragDropObject none;
    none.FromMimeData(&other);
    EXPECT_FALSE(none.IsValid());
    none.FromMimeData(nullptr);
    EXPECT_FALSE(none.IsValid());
}

TEST(OLEDragDropObjectTest, APaneTakesOneDraggedDocumentAsACopy)
{
    OLEDragDropObject one;
    one.Add(QStringLiteral("7"));
    QMimeData single;
    one.ToMimeData(single);
    // A copy with a list of its own: adding the 8 here leaves the first payload with one id.
    OLEDragDropObject two = one;
    two.Add(QStringLiteral("8"));
    QMimeData pair;
    two.ToMimeData(pair);

    EXPECT_TRUE(OLEDragDropObject::CarriesOneDocument(&single, Qt::CopyAction | Qt::MoveAction));
    // A source that allows nothing but a move is refused, because the pane takes a copy.
    EXPECT_FALSE(OLEDragDropObject::CarriesOneDocument(&single, Qt::MoveAction));
    EXPECT_FALSE(OLEDragDropObject::CarriesOneDocument(&pair, Qt::CopyAction));
    // FirstID does not ask how many ids there are; refusing a pair is left to CarriesOneDocument.
    EXPECT_EQ(OLEDragDropObject::FirstID(&pair), QStringLiteral("7"));
    EXPECT_EQ(OLEDragDropObject::FirstID(nullptr), QString());

    // Plays the pane's part: the action it returns is the answer to the drag, and IgnoreAction
    // refuses it.
    const auto over = [](const QMimeData* data, Qt::MouseButtons, Qt::DropActions offered) {
        return OLEDragDropObject::CarriesOneDocument(data, offered) ? Qt::CopyAction : Qt::IgnoreAction;
    };
    QString dropped;
    const auto drop = [&dropped](const QMimeData* data, const QPoint&) { dropped = OLEDragDropObject::FirstID(data); };

    QDragMoveEvent moveOne(QPoint(1, 1), Qt::CopyAction, &single, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(OLEDragDropObject::RelayDragEvent(&moveOne, over, drop));
    EXPECT_TRUE(moveOne.isAccepted());
    EXPECT_EQ(moveOne.dropAction(), Qt::CopyAction);
    QDragMoveEvent moveTwo(QPoint(1, 1), Qt::CopyAction, &pair, Qt::LeftButton, Qt::NoModifier);
    // The result tells that the event was a drag event and has been dealt with, not that it was
    // accepted: for the pair it is true although the event is refused.
    EXPECT_TRUE(OLEDragDropObject::RelayDragEvent(&moveTwo, over, drop));
    EXPECT_FALSE(moveTwo.isAccepted());

    QDropEvent dropOne(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, &single, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(OLEDragDropObject::RelayDragEvent(&dropOne, over, drop));
    // Copy and move were both offered; the drop is settled as a copy, so the source has no reason
    // to remove its item.
    EXPECT_EQ(dropOne.dropAction(), Qt::CopyAction);
    EXPECT_EQ(dropped, QStringLiteral("7"));

    // An event that is no drag gives false, which leaves it to the widget's usual handling.
    QEvent other(QEvent::FocusIn);
    EXPECT_FALSE(OLEDragDropObject::RelayDragEvent(&other, over, drop));
}

}  // namespace

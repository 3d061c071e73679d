// The run of a B-Pix link: every item of the manufacturing database becomes
// a document in the folder of its class, tied to the item by its code in
// SourceID, and every product's bill of materials its food items. The
// folders are made outside any transaction; the items and the bills share
// one.

#include "import/LinkDataForm.h"

#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "import/DocumentOrigins.h"
#include "import/LinkAppClass.h"

#include <QSet>

namespace {

// Items of an empty class are filed together.
const QString kNoClassFolder = QStringLiteral("(No class)");
// Random ids drawn for one new item before the run gives up.
constexpr int kMaxIdDraws = 100;

const QString kNoItemTemplateMessage = QStringLiteral(
    "The Ingredient or recipe template does not exist. It will need to be created before the data can be updated.");

// Null and blank-padded values both come out as plain trimmed text, so a class, code or name that
// is missing can be tested with isEmpty.
QString TrimmedText(const QVariant& value) { return GlobalX::NullToEmpty(value).trimmed(); }

}  // namespace

// The folder step and both item steps get the folder's name from here, so a class always leads to
// the folder that was made for it. A Null or blank class gives the shared folder, and " RM " gives
// "RM".
QString LinkDataForm::ClassFolderName(DBClass& db, const QVariant& itemClass)
{
    const QString name = TrimmedText(itemClass);
    if (name.isEmpty())
        return kNoClassFolder;
    // The name is cut to the size of the column Folders.Name before it is compared or stored; with
    // a size of 4, "RESIN" becomes "RESI", and a second class that starts the same shares that
    // folder. A size of 0 or less leaves the name whole.
    const int size = db.DB()->TableDefs().Item(QStringLiteral("Folders")).Fields().Item(QStringLiteral("Name")).Size();
    return size > 0 ? name.left(size) : name;
}

void LinkDataForm::SynchBPix(DBClass& db, const QString& LinkDatabase, bool IsUpdateAll, bool& IsUpdated)
{
    DebugMod::Proc trace(32103001);
    const std::shared_ptr<MyDatabase> connection = db.DB();
    WER::Assert(connection != nullptr, QStringLiteral("LDF32130"));
    if (!m_appLink)
        m_appLink = std::make_unique<LinkAppClass>();
    const int32_t linkType = m_appLink->LinkApp(&db);
    if (!StartRun(*connection, QStringLiteral("Connecting|Updating Folders|Updating Raw materials && Recipes"),
                  LinkDatabase, linkType)) {
        // The caller's flag is set on this path too, so it has a value even when no step ran.
        IsUpdated = m_isDataChanged;
        return;
    }

    // Both flags are set inside the steps and read after them. New items are announced only when
    // some were added and their transaction was committed, so an error before End leaves committed
    // false.
    bool added = false;
    bool committed = false;
    RunSteps(db, LinkDatabase, linkType, [&] {
        // The folders must exist before the items: the item steps look a folder up by its class
        // and assert that it is there.
        AddFoldersFromItemClasses(db, linkType);
        m_progressP->NextTask();
        StepTransaction items(*this, db);
        // The order matters. The marks must be ready before they are read or written, and
        // documents of earlier runs must be marked before new items are looked for, or those items
        // would get a second document.
        DocumentOrigins::Ensure(*db.DB());
        MarkEarlierDocuments(db, linkType);
        AddNewItems(db, linkType, added);
        // Bills come after all new items, because a component is found through the mark of its
        // document; a bill written earlier would miss components added later in the same run.
        if (!m_isCancelRequested)
            UpdateBillsOfMaterials(db, linkType, IsUpdateAll);
        committed = items.End();
    });

    EndRun(*connection, linkType, added && committed);
    IsUpdated = m_isDataChanged;
}

void LinkDataForm::AddFoldersFromItemClasses(DBClass& db, int32_t linkType)
{
    DebugMod::Proc trace(32103002);
    Q_UNUSED(linkType);
    const QString step = QStringLiteral("Updating Folders");
    const auto classes = db.DB()->OpenRecordset(QStringLiteral("  SELECT ICLAS AS Name FROM Items Group By ICLAS;"),
                                                DAOConst::dbOpenDynaset);
    StartProgress(classes->RecordCount2());
    for (; !classes->IsEOF() && !m_isCancelRequested; classes->MoveNext()) {
        const QString name = ClassFolderName(db, Field(*classes, "Name"));
        // Different classes can give one folder name, for example Null and an empty text, or two
        // that differ only in blanks. The check on each row keeps the second from adding the
        // folder again.
        if (!db.FolderExists(name)) {
            QString stored;
            int32_t id = -1;
            db.FolderAddNew(stored, id, name, true);
            // Set at once and not through a step's commit: these folders stay even when the items
            // are later cancelled or rolled back.
            m_isDataChanged = true;
        }
        StepProgress(step, kEventInterval);
    }
    classes->CloseRS();
    m_progress->setVisible(false);
}

void LinkDataForm::AddNewItems(DBClass& db, int32_t linkType, bool& added)
{
    DebugMod::Proc trace(32103003);
    const QString step = QStringLiteral("Updating Raw materials & Recipes");
    const auto templ = OpenItemTemplate(db, kNoItemTemplateMessage);
    if (!templ)
        return;
    added = false;
    const QString origin = LinkAppClass::Origin(linkType, false);
    // An item is found again by its mark, its code compared trimmed: B-Pix
    // pads codes, the documents and the marks keep them trimmed.
    const auto items = OpenQuery(db, LinkAppClass::kNewIngredients, linkType, false);
    StartProgress(items->RecordCount2());
    QSet<QString> made;
    for (; !items->IsEOF() && !m_isCancelRequested; items->MoveNext()) {
        const QString code = TrimmedText(Field(*items, "IPROD"));
        // Codes that differ only in their blanks are one item.
        if (made.contains(code))
            continue;
        made.insert(code);
        // A folder can be missing after a cancelled folder step, but the loop does not start then,
        // since it tests the same flag. For a run that goes on, -1 is an internal error.
        const int32_t folder = db.FolderIdFromName(ClassFolderName(db, Field(*items, "ICLAS")));
        WER::Assert(folder != -1, QStringLiteral("LDF32131"), 0, TrimmedText(Field(*items, "ICLAS")));
        const QString name = TrimmedText(Field(*items, "Idesc"));
        // A document with the same code does not stop the item, because items are tied to
        // documents by their marks and not by SourceID. Only the first such document is named.
        const auto sharing = db.DB()->OpenRecordset(QStringLiteral("SELECT Name FROM Documents WHERE SourceID=?;"),
                                                    DAOConst::dbOpenSnapshot, false, {code});
        if (!sharing->IsEOF())
            Note(GlobalX::FormatAt(QStringLiteral("The B-Pix item @ \"@\" arrived as a document of its own: the "
                                                  "database's document \"@\" has the same code and was left as it is."),
                                   code, name, GlobalX::NullToEmpty(Field(*sharing, "Name"))));
        sharing->CloseRS();
        const int32_t id = NewLinkedDocumentId(db);
        const auto row = AddLinkedDocument(db, *templ, id, name, folder);
        Set(*row, "SourceID", code);
        Set(*row, "CalcMethod", kMappedCalcMethod);
        // The new row starts as a copy of the template, so a mapping stored there would be carried
        // over; Null leaves the item unmapped until the mapping tool gives it a food.
        Set(*row, "MapTo", QVariant());
        SaveLinkedDocument(db, *row);
        // The mark holds the trimmed code, which the bills step joins to Trim(IPROD). Without it
        // this item's bill would not be written.
        DocumentOrigins::Mark(*db.DB(), id, origin, code);
        m_newIngredients << name;
        added = true;
        StepProgress(step, kEventInterval);
    }
    items->CloseRS();
    templ->CloseRS();
    m_progress->setVisible(false);
}

// Rewrites the food items, measure, name and folder of every marked item that B-Pix still lists,
// whatever IsUpdateAll says.
void LinkDataForm::UpdateBillsOfMaterials(DBClass& db, int32_t linkType, bool IsUpdateAll)
{
    DebugMod::Proc trace(32103004);
    Q_UNUSED(IsUpdateAll);
    const QString step = QStringLiteral("Updating Bills of Materials");
    const QString origin = LinkAppClass::Origin(linkType, false);
    // The documents of the items, by their marks; every code compared trimmed.
    const auto linked = db.DB()->OpenRecordset(
        QStringLiteral("SELECT d.ID AS ID, o.OutsideKey AS CODE, I.* FROM DocumentOrigins AS o, Documents AS d, "
                       "Items AS I WHERE o.Origin = ? AND o.DocID = d.ID AND o.OutsideKey = Trim(I.IPROD);"),
        DAOConst::dbOpenSnapshot, false, {origin});
    StartProgress(linked->RecordCount2());
    // Item rows whose codes differ only in blanks, such as "A1" and "A1 ", join to the same
    // document. The first row is used and the others are passed over, so the bill is written once.
    QSet<int32_t> done;
    for (; !linked->IsEOF() && !m_isCancelRequested; linked->MoveNext()) {
        const int32_t id = linked->FValueLng(QStringLiteral("ID"), 0);
        if (done.contains(id))
            continue;
        done.insert(id);
        // Rewritten whole: only rows that come out different change it.
        const QByteArray before = db.DocumentRowsDigest(id);
        // The old lines go first, so components removed from the bill disappear and numbering can
        // start again at 0. The step's transaction brings them back if it is rolled back.
        db.DB()->Execute(QStringLiteral("DELETE FROM DocFoods WHERE Id=?;"), {id}, DAOConst::dbFailOnError);
        // The origin is tested in the join and not in WHERE, so a line whose component has no mark
        // still comes back, with FOODID Null, and can be reported. Min gives one unit per
        // component even when several item rows trim to the same code, which keeps the line from
        // being doubled.
        const auto components = db.DB()->OpenRecordset(
            QStringLiteral("SELECT Trim(b.BCHLD) AS CHILD, f.ID AS FOODID, b.BQREQ AS AMT, "
                           "(SELECT Min(c.IUMS) FROM Items AS c WHERE Trim(c.IPROD) = Trim(b.BCHLD)) AS MEAS "
                           "FROM (BOM AS b LEFT JOIN DocumentOrigins AS o ON (o.Origin = ? AND "
                           "o.OutsideKey = Trim(b.BCHLD))) LEFT JOIN Documents AS f ON f.ID = o.DocID "
                           "WHERE Trim(b.BPROD) = ?;"),
            DAOConst::dbOpenSnapshot, false, {origin, Field(*linked, "CODE")});
        const auto foods = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Id IS NULL;"),
                                                  DAOConst::dbOpenDynaset);
        // Counts only the lines that are kept: of three components with the second unknown, the
        // others get 0 and 1, without a gap.
        int16_t seqNo = 0;
        for (; !components->IsEOF(); components->MoveNext()) {
            if (Field(*components, "FOODID").isNull()) {
                // A line of the bill whose component B-Pix does not list is named, never dropped unseen.
                Note(GlobalX::FormatAt(QStringLiteral("The bill of materials of \"@\" names the component @, "
                                                      "which is no item of B-Pix: that line was left out."),
                                       TrimmedText(Field(*linked, "Idesc")),
                                       GlobalX::NullToEmpty(Field(*components, "CHILD"))));
                continue;
            }
            const int32_t foodId = components->FValueLng(QStringLiteral("FOODID"), 0);
            AddFoodItem(db, *foods, id, seqNo++, foodId, Field(*components, "AMT"), Field(*components, "MEAS"),
                        db.DocName(foodId));
        }
        foods->CloseRS();
        components->CloseRS();
        // An item in "kg" gets the measure "*kg", the one that bills naming it as a component use
        // for their amounts. An item without a unit gets none.
        const QString unit = GlobalX::NullToEmpty(Field(*linked, "IUMS"));
        if (!unit.isEmpty())
            StoreMeasure(db, id, QStringLiteral("*") + unit, QVariant());
        const auto document = OpenLinkedDocument(db, id, QStringLiteral("LDF32132"));
        const int32_t folder = db.FolderIdFromName(ClassFolderName(db, Field(*linked, "ICLAS")));
        WER::Assert(folder != -1, QStringLiteral("LDF32133"), 0, TrimmedText(Field(*linked, "ICLAS")));
        // The record must be in edit mode before the fields are set. Name and folder follow B-Pix
        // on each run, so a document renamed or moved by hand is set back.
        db.EditRecord(*document);
        SetListed(*document, "Name", TrimmedText(Field(*linked, "Idesc")));
        SetListed(*document, "FolderID", folder);
        Set(*document, "ServeValue", QVariant());
        Set(*document, "ServeType", kServeType);
        SaveLinkedDocument(db, *document);
        // Compared only after the food items, the measure and the document are saved, so a rewrite
        // that gives the same rows does not count as a change here.
        if (db.DocumentRowsDigest(id) != before)
            m_documentsChanged = true;
        StepProgress(step, kEventInterval);
    }
    linked->CloseRS();
    m_progress->setVisible(false);
}

int32_t LinkDataForm::NewLinkedDocumentId(DBClass& db)
{
    DebugMod::Proc trace(32103005);
    // Each taken id is logged and another is drawn. Draws 1 to 99 may fail and go on; a taken id
    // on draw 100 fails the assertion.
    for (int draw = 1;; ++draw) {
        const int32_t id = GlobalX::NewRandomId();
        if (!db.DocExists(id))
            return id;
        DebugMod::WriteLog(QStringLiteral("Warning: A non unique Document ID was generated (") + QString::number(id) +
                               QStringLiteral(")."),
                           false, false);
        WER::Assert(draw < kMaxIdDraws, QStringLiteral("LDF32134"));
    }
}

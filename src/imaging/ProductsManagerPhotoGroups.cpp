// Products from photo groups: the photos grouped into products by the GTIN
// read from them, in the order they were taken; one product per group made
// from its photos' rows; each product's NIP rows taken from one photo.
//
// A group is the run of photos from one whose GTIN differs from the
// current one (case ignored) up to the photo before the next such photo,
// so a photo without a GTIN joins the group before it. Its id is its first
// photo's Id, and so is its product's.

#include "imaging/ProductsManager.h"

#include "core/KvError.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "imaging/ProductsManagerBatch.h"

#include <vector>

namespace {

const QString kPhotosByTime =
    QStringLiteral("SELECT Id, GTIN, ImageGroupID, SeqNo FROM Images WHERE IsDeleted=False ORDER BY ImageNameSeq, Id");
const QString kGroupedPhotos =
    QStringLiteral("SELECT * FROM Images WHERE NOT ImageGroupID IS NULL ORDER BY ImageGroupID, SeqNo");
const QString kGroupedNipRows = QStringLiteral(
    "SELECT NIPs.*, Images.ImageGroupID FROM NIPs INNER JOIN Images ON Images.Id = NIPs.ImageId"
    " WHERE NOT Images.ImageGroupID IS NULL AND Images.IsDeleted=False AND Images.UnusedStatus=False"
    " ORDER BY Images.ImageGroupID, NIPs.ImageId, NIPs.SeqNo");
// The fields of a NIP row that its product's row takes.
constexpr const char* kCopiedNipFields[] = {"SeqNo", "NutrientName", "NutrientValue", "KalorvaneNutrientID",
                                            "DateLastModified"};

// The product fields a photo fills: those Products shares with Images, but
// the Id, which is the group's.
struct SharedField {
    int photo;
    int product;
    int type;
};

std::vector<SharedField> SharedFields(MyRecordset& photos, MyRecordset& products)
{
    std::vector<SharedField> shared;
    for (int i = 0; i < products.FieldCount(); ++i) {
        const MyRecordset::FieldInfo& field = products.FieldAt(i);
        const int photo = photos.FieldIndex(field.name);
        if (photo >= 0 && field.name.compare(QLatin1String("Id"), Qt::CaseInsensitive) != 0)
            shared.push_back({photo, i, field.type});
    }
    return shared;
}

// Copies the photo's values into the product: a Null, an empty text (a
// photo that shows no GTIN) or a false flag leaves the product's field as
// it is. A value the product's field cannot hold is an error naming the
// photo and the field.
void CopyPhoto(MyRecordset& photos, MyRecordset& products, const std::vector<SharedField>& shared)
{
    for (const SharedField& field : shared) {
        const QVariant value = photos.FieldValue(field.photo);
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            continue;
        if (field.type == DaoType::Boolean && !value.toBool())
            continue;
        try {
            products.SetFieldValue(field.product, value);
        } catch (const KvError& error) {
            Err::Raise(error.Number(), ProductsManagerBatch::kManagerSource,
                       QStringLiteral("The photo %1 gives its product's field %2 the value \"%3\": %4")
                           .arg(photos.FValue(QStringLiteral("Id")).toString(), products.FieldAt(field.product).name,
                                value.toString(), error.Description()));
        }
    }
}

}  // namespace

void ProductsManager::UpdatePhotoGroupings()
{
    using namespace ProductsManagerBatch;
    MyDatabase& db = Db();
    Transaction transaction(db, 0);
    db.Execute(QStringLiteral("UPDATE Images SET ImageGroupID=NULL"));
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(kPhotosByTime, DAOConst::dbOpenDynaset, false);
    {
        Progress progress(RowCount(*rs), QStringLiteral("Updating photo groupings"), true);
        QString gtin;
        int32_t group = 0;
        int32_t position = 0;
        bool started = false;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int32_t id = rs->FValueLng(QStringLiteral("Id"), 0);
            const QString photoGtin = rs->FValueStr(QStringLiteral("GTIN"));
            if (!photoGtin.isEmpty() && photoGtin.compare(gtin, Qt::CaseInsensitive) != 0) {
                gtin = photoGtin;
                group = id;
                position = 0;
                started = true;
            }
            if (started) {
                rs->Edit();
                const MyFields fields = rs->Fields();
                GlobalDBFunctions::SetLngField2(fields.Item(QStringLiteral("ImageGroupID")), group);
                GlobalDBFunctions::SetLngField2(fields.Item(QStringLiteral("SeqNo")), position);
                rs->Update();
            }
            ++position;
            progress.Step();
        }
    }
    rs->CloseRS();
    transaction.Commit();
}

void ProductsManager::GenerateProducts()
{
    using namespace ProductsManagerBatch;
    MyDatabase& db = Db();
    const std::shared_ptr<MyRecordset> photos = db.OpenRecordset(kGroupedPhotos, DAOConst::dbOpenDynaset, false);
    {
        Progress progress(RowCount(*photos), QStringLiteral("Generating products"), true);
        Transaction transaction(db, 0);
        db.Execute(QStringLiteral("DELETE * FROM Products"));
        const std::shared_ptr<MyRecordset> products =
            db.OpenRecordset(QStringLiteral("Products"), DAOConst::dbOpenDynaset, false);
        const std::vector<SharedField> shared = SharedFields(*photos, *products);
        bool open = false;
        int32_t current = -1;
        for (; !photos->IsEOF(); photos->MoveNext()) {
            const int32_t group = photos->FValueLng(QStringLiteral("ImageGroupID"), -1);
            if (group != current) {
                if (open)
                    products->Update();
                open = false;
                if (group >= 0) {
                    products->AddNew();
                    GlobalDBFunctions::SetLngField2(products->Fields().Item(QStringLiteral("Id")), group);
                    open = true;
                }
                current = group;
            }
            if (open)
                CopyPhoto(*photos, *products, shared);
            progress.Step();
        }
        if (open)
            products->Update();
        products->CloseRS();
        transaction.Commit();
    }
    photos->CloseRS();
}

void ProductsManager::GenerateProductNips()
{
    using namespace ProductsManagerBatch;
    MyDatabase& db = Db();
    const std::shared_ptr<MyRecordset> rows = db.OpenRecordset(kGroupedNipRows, DAOConst::dbOpenSnapshot, false);
    {
        Progress progress(RowCount(*rows), QStringLiteral("Generating product NIPs"), true);
        Transaction transaction(db, 0);
        db.Execute(QStringLiteral("DELETE * FROM ProductNIPs"));
        const std::shared_ptr<MyRecordset> nips =
            db.OpenRecordset(QStringLiteral("ProductNIPs"), DAOConst::dbOpenDynaset, false);
        // A project whose photos' NIP rows carry no date leaves the products' dates empty.
        std::vector<QString> copied;
        for (const char* field : kCopiedNipFields)
            if (rows->FieldIndex(QString::fromLatin1(field)) >= 0)
                copied.push_back(QString::fromLatin1(field));
        bool grouped = false;
        int32_t current = 0;
        int32_t nipPhoto = 0;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const int32_t photo = rows->FValueLng(QStringLiteral("ImageId"), -1);
            const int32_t group = rows->FValueLng(QStringLiteral("ImageGroupID"), -1);
            if (!grouped || group != current) {
                grouped = true;
                current = group;
                nipPhoto = photo;
            }
            if (photo == nipPhoto) {
                nips->AddNew();
                const MyFields fields = nips->Fields();
                GlobalDBFunctions::SetLngField2(fields.Item(QStringLiteral("ProductId")), group);
                for (const QString& field : copied)
                    fields.Item(field).SetValue(rows->FValue(field));
                nips->Update();
            }
            progress.Step();
        }
        nips->CloseRS();
        transaction.Commit();
    }
    rows->CloseRS();
}

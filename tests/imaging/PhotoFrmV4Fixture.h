#pragma once
// The imaging window on a project of the test's own: the sample project with
// the rows a test puts in, opened for the account "keyer1" with the rights
// the test gives, and the product list loaded as the deferred reload would.

#include "core/Switches.h"
#include "platform/GridView.h"
#include "db/MyRecordset.h"
#include "imaging/PhotoFrmV4.h"
#include "imaging/ProductListModel.h"
#include "support/ImagingProjects.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace ImagingTest {

class PhotoFrmV4Fixture : public ::testing::Test {
protected:
    explicit PhotoFrmV4Fixture(
        TestSupport::ImagingProjectFolder::Panels panels = TestSupport::ImagingProjectFolder::Panels::None)
        : project(QStringLiteral("keyer1"), panels)
    {
    }
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        SetExecutableName(QStringLiteral("kalorvane"));
    }
    void TearDown() override
    {
        SetExecutableName(QStringLiteral("kalorvane"));
        TestSupport::ResetRuntime();
    }

    // The window as keyer1 sees it with these rights for the country.
    std::unique_ptr<PhotoFrmV4> Open(bool administrator, bool canApprove, const QString& country = QStringLiteral("AU"))
    {
        project.Grant(country, QStringLiteral("keyer1"), administrator, canApprove);
        return OpenAsGranted();
    }
    std::unique_ptr<PhotoFrmV4> OpenAsGranted()
    {
        auto frm = std::make_unique<PhotoFrmV4>();
        frm->resize(1400, 1000);
        frm->Init(QString());
        if (frm->LoadProductsLBTimer()->isActive())
            frm->LoadProductsLBTimer_Timer();
        return frm;
    }
    // The deferred reload the last change asked for, run now.
    static void Reload(PhotoFrmV4& frm)
    {
        ASSERT_TRUE(frm.LoadProductsLBTimer()->isActive());
        EXPECT_EQ(frm.LoadProductsLBTimer()->interval(), PhotoFrmV4::kReloadDelayMs);
        frm.LoadProductsLBTimer_Timer();
    }
    static QStringList Names(PhotoFrmV4& frm)
    {
        QStringList names;
        for (int32_t row = 0; row < frm.GetRowCount(); ++row)
            names << frm.ProductsLB()->Rows().Text(row, ProductListModel::kNameCol);
        return names;
    }
    // The widget's pixel point of a cell of a product-panel grid.
    static QPoint CellPoint(GridView* grid, int32_t row, int32_t col)
    {
        return grid->CellRect(row + 1, col + 1).center() - grid->viewport()->geometry().topLeft();
    }
    // Types a value into a cell of a product-panel grid as a keyer does: a
    // click on the cell, F2, the old text replaced, Enter.
    static void KeyCell(GridView* grid, int32_t row, int32_t col, const QString& text)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, row, col));
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit* editor = nullptr;
        for (QLineEdit* box : grid->viewport()->findChildren<QLineEdit*>())
            if (box->isVisible())
                editor = box;
        ASSERT_NE(editor, nullptr) << "no editor opened on the cell";
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::sendPostedEvents();
    }
    // A click on a row of the product list, which shows its product.
    static void ClickRow(PhotoFrmV4& frm, int32_t row)
    {
        QWidget* rows = frm.ProductsLB()->viewport();
        QTest::mouseClick(rows, Qt::LeftButton, {}, frm.ProductsLB()->visualRect(frm.ProductsLB()->model()->index(row, 1)).center());
    }
    // The first column of the query's first row.
    QVariant Stored(const QString& sql, const QVariantList& values = {}) const
    {
        const std::shared_ptr<MyDatabase> db = project.Project();
        const std::shared_ptr<MyRecordset> rs = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->FieldValue(0);
        rs->CloseRS();
        db->CloseDB();
        return value;
    }
    // A photo file of one colour, left half and right half, as a phone app delivers it.
    static void WritePhoto(const QString& path, const QColor& left, const QColor& right = QColor(),
                           const QSize& size = QSize(40, 20))
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage photo(size, QImage::Format_RGB32);
        photo.fill(left);
        if (right.isValid())
            for (int y = 0; y < size.height(); ++y)
                for (int x = size.width() / 2; x < size.width(); ++x)
                    photo.setPixel(x, y, right.rgb());
        ASSERT_TRUE(photo.save(path, "JPG", 95)) << path.toStdString();
    }
    // Products of the test's own in place of the sample's.
    void Products(const std::vector<std::tuple<int, QString, QString, int>>& rows)
    {
        project.RunInProject(QStringLiteral("DELETE FROM Products"));
        for (const auto& [id, name, country, status] : rows)
            project.RunInProject(
                QStringLiteral("INSERT INTO Products (Id, ProductName, Country, Status) VALUES (?, ?, ?, ?)"),
                {id, name, country, status});
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    TestSupport::ImagingProjectFolder project;
};

}  // namespace ImagingTest

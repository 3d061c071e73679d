#pragma once
// "Label Options" over a document window holding the recipe template of a
// fresh food database copy, with helpers that drive the modal dialog from
// inside its own event loop and read the label settings back.

#include "controls/ListBoxEx.h"
#include "documents/OpenDocumentWindow.h"
#include "labelling/CaseCombo.h"
#include "labelling/EditLabelDBPropertiesDlg.h"
#include "labelmodel/LabelSpec.h"
#include "platform/GridView.h"
#include "support/ModalWindows.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace LabellingTest {

class LabelOptionsTest : public DocModelTest::OpenDocumentWindow<>
{
protected:
    static constexpr int32_t kRecipeTemplate = 2;

    void SetUp() override
    {
        DocModelTest::OpenDocumentWindow<>::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenInWindow(kRecipeTemplate));
    }
    void TearDown() override
    {
        dialog.reset();
        EditLabelDBPropertiesDlg::SetFontDialog({});
        DocModelTest::OpenDocumentWindow<>::TearDown();
    }

    // A label bound to the window's document: each read is the stored value.
    std::unique_ptr<LabelSpec> Label()
    {
        auto label = std::make_unique<LabelSpec>();
        label->SetDoc(Host().Doc());
        return label;
    }

    // Opens the dialog modally and runs the step while it is shown; the step
    // closes it.
    void EditWith(const std::function<void(EditLabelDBPropertiesDlg&)>& step)
    {
        if (!dialog)
            dialog = std::make_unique<EditLabelDBPropertiesDlg>();
        TestSupport::WhenShown<EditLabelDBPropertiesDlg>(step);
        dialog->Edit(0, window.get(), nullptr, false);
    }

public:
    // Clicks the section's entry in the list the way the user does.
    static void ClickSection(EditLabelDBPropertiesDlg& d, const QString& text)
    {
        GridView* grid = d.Sections()->Grid();
        QAbstractItemModel* model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex index = model->index(row, col);
                if (model->data(index).toString() != text)
                    continue;
                grid->scrollTo(index);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
                return;
            }
        }
        ADD_FAILURE() << "no section " << text.toStdString();
    }

    // A check box is clicked on its box, the rest in their middle.
    static void Click(QWidget* control)
    {
        if (qobject_cast<QCheckBox*>(control))
            QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(8, control->height() / 2));
        else
            QTest::mouseClick(control, Qt::LeftButton);
    }

protected:
    // The settings table as an older database has it: every column may be
    // Null and none has a default, so a new row stores nothing.
    void MakeLabelPropertiesNullable()
    {
        sqlite3* handle = db->DB()->ThisDAODatabase();
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(handle, "SELECT sql FROM sqlite_master WHERE name='LabelProperties'", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sql.remove(QRegularExpression(QStringLiteral(" NOT NULL")));
        sql.remove(QRegularExpression(QStringLiteral(" DEFAULT ('[^']*'|[^,)]+)")));
        ASSERT_NO_FATAL_FAILURE(RawSql(*db->DB(), "DROP TABLE LabelProperties"));
        ASSERT_NO_FATAL_FAILURE(RawSql(*db->DB(), sql.toUtf8().constData()));
    }

    std::unique_ptr<EditLabelDBPropertiesDlg> dialog;
};

}  // namespace LabellingTest

#pragma once
// "Advanced Label Properties": a small property grid for the layout of a
// label section (font, alignment, capitalisation, borders). It reads and
// stores nothing; only the Debug menu opens it.

#include <QWidget>

#include <cstdint>

class GridView;
class QComboBox;

class LabelLayoutForm : public QWidget
{
    Q_OBJECT
public:
    explicit LabelLayoutForm(QWidget* parent = nullptr);

    void DisableUI();

    QComboBox* Sections() const { return mSections; }
    GridView* PropertiesGrid() const { return mPropertiesGrid; }
    // The editor list the next in-cell edit offers: "..." an ellipsis
    // button, "Yes|No" a drop-down, "" plain text.
    const QString& EditList() const { return mEditList; }
    // Sets the editor list by row before a cell is edited.
    void PropertiesGrid_BeforeEdit(int32_t row, int32_t col);

private:
    void Form_Load();

    QComboBox* mSections;
    GridView* mPropertiesGrid;
    QString mEditList;
};

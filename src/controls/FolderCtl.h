#pragma once
// A folder path box with a "..." button at its right that opens the folder
// browser on the folder the box names; the folder picked replaces the path,
// a cancelled browser leaves it as it was. The path is neither trimmed nor
// checked.

#include "platform/UserControl.h"

class QLineEdit;
class QPushButton;

class FolderCtl : public UserControl
{
    Q_OBJECT
public:
    explicit FolderCtl(QWidget* parent = nullptr);

    QString path() const;
    void Setpath(const QString& path);
    void DisableUI() override;

    QLineEdit* PathBox() const { return m_path; }
    QPushButton* BrowseCmd() const { return m_browse; }

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void BrowseCmd_Click();
    void Arrange();

    QLineEdit* m_path;
    QPushButton* m_browse;
};

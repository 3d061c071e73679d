#pragma once
// A heading: its caption in Segoe UI 10.5 pt, set 3 pixels in from the top
// left corner. It keeps its own font when the host's font changes and takes
// the host's background colour.

#include "platform/UserControl.h"

#include <QVariantMap>

class QLabel;

class VistaLabel : public UserControl {
    Q_OBJECT
public:
    explicit VistaLabel(QWidget* parent = nullptr);

    // Writing does not lay the heading out again.
    QString Caption() const;
    void SetCaption(const QString& caption);

    // The design: "Caption", always stored; a heading never given one shows
    // its name in the host followed by " Label".
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    QLabel* Label() const { return m_label; }

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    QLabel* m_label;
};

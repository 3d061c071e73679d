#pragma once
// A block of information text in a multi-line box on the button-face
// colour, inset by a fixed margin on every side.

#include "platform/UserControl.h"

#include <QVariantMap>

class QPlainTextEdit;

class InfoBox : public UserControl {
    Q_OBJECT
public:
    explicit InfoBox(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    // The design: "Text", default "".
    void ReadProperties(const QVariantMap& bag);

    QPlainTextEdit* Info() const { return m_info; }

Q_SIGNALS:
    void PropertyChanged(const QString& name);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    QPlainTextEdit* m_info;
};

#pragma once
// A multi-line box that edits one text value of the open document: the
// description, the notes or the method. Its host is the document host of
// its window that DataSource names (BoundPane): after an open the host has
// it load the value, before a save it stores the box into the document.
// Any change of the text marks it Dirty; every Update clears the mark.
//
// The box holds line breaks as CR LF, both when it loads a value and when it
// stores one; nothing is trimmed or cut. An empty box stores "", never Null.

#include "controls/BoundPane.h"
#include "platform/InputArgs.h"
#include "platform/UserControl.h"

#include <QVariantMap>

#include <cstdint>

class QPlainTextEdit;

class KvTextBox : public UserControl, public BoundPane
{
    Q_OBJECT
public:
    explicit KvTextBox(QWidget* parent = nullptr);

    // The box's text; writing notifies "Text" and marks the box Dirty when
    // the text changes.
    QString Text() const;
    void SetText(const QString& text);
    // The host's name on the same window, matched without regard to case.
    QString DataSource() const override { return m_dataSource; }
    void SetDataSource(const QString& name);
    // The value edited: 0 "Description", 1 "Notes" (the default), 2 "Method".
    int32_t DataProperty() const { return m_dataProperty; }
    void SetDataProperty(int32_t code);
    bool Dirty() override { return m_dirty; }
    bool Dirty2() const { return m_dirty; }
    void SetDirty(bool dirty) { m_dirty = dirty; }
    // The document value's name of a code; any other code is a fatal report
    // ("TB79869876-KvTextBox") and "" where the program goes on.
    static QString PropName(int16_t code);
    // Loads the box from host's document (toDocument False) or stores it
    // into it, then clears Dirty. host must be a DataPropertyHost (438
    // otherwise); an error of the host leaves Dirty as it was. force is
    // not used.
    void Update(QObject* host, bool toDocument, bool force) override;
    void Update(QObject* host) { Update(host, false, false); }
    void DisableUI() override;

    // The design: "DataSource" and "DataProperty" are read and written,
    // "Text" only written; each stored only when it differs from its
    // default ("", 1, "Text1").
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    QPlainTextEdit* InnerBox() const { return m_box; }

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(KeyArgs& args);
    void KeyPress(int16_t& keyAscii);
    void KeyUp(KeyArgs& args);
    void MouseDown(MouseArgs& args);
    void MouseMove(MouseArgs& args);
    void MouseUp(MouseArgs& args);
    void PropertyChanged(const QString& name);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    QString Name() const;

    QPlainTextEdit* m_box;
    InputRelay* m_input;
    QString m_dataSource;
    int32_t m_dataProperty = 1;
    bool m_dirty = false;
};

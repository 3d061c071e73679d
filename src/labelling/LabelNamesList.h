#pragma once
// A check-box list of names a label treats specially, offered by the
// document's ingredient list and ticked from the document's own choice: the
// base of the label groups and characterising ingredients lists. A tick by
// the user, or a move of the current item, writes the ticked names into the
// document at once (the whole set, in list order) and raises Changed;
// filling the list writes nothing and raises nothing.
//
// Names match without regard to case, and a document name that is an
// offered name followed by "s" ticks the offered name too (the document's
// "Vegetables" ticks the offered "Vegetable"); such a plural is listed on
// its own as well, ticked.

#include "platform/UserControl.h"

#include <QPointer>
#include <QStringList>

class DocumentClass;
class QListWidget;
class QListWidgetItem;
class TextDictionary;

class LabelNamesList : public UserControl
{
    Q_OBJECT
public:
    // Writes the ticked names into the document held since the last fill.
    void UpdateDoc();

    QListWidget* List() const { return m_list; }
    // The items' texts and ticks, in list order.
    QStringList Texts() const;
    QList<bool> Ticks() const;

Q_SIGNALS:
    void Changed();

protected:
    LabelNamesList(const QString& module, QWidget* parent);

    // Stores the ticked names as this list's document value.
    virtual void WriteDoc(DocumentClass& doc, const TextDictionary& ticked) = 0;

    // Whether the document's names hold the name or its plural.
    static bool HoldsName(const QStringList& docNames, const QString& name);
    static bool IsAmong(const QStringList& names, const QString& name);
    void AddName(const QString& text, bool ticked);
    static void SetTicked(QListWidgetItem* item, bool ticked);
    static bool IsTicked(const QListWidgetItem* item);

    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

    QPointer<DocumentClass> m_doc;
    // Set while the list fills itself.
    bool m_filling = false;

private:
    void List_Changed();

    QListWidget* m_list;
};

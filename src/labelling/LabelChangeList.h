#pragma once
// The on-screen form of a label comparison: a list that shows, for each
// document compared, its name and, below it, each changed value as three
// items (the field, the old value, the new value), each carrying the
// document's id. A document found unchanged leaves no item.

#include <QString>

#include <cstdint>

class QListWidget;

class LabelChangeList {
public:
    // list may be null: nothing is shown.
    explicit LabelChangeList(QListWidget* list) : m_list(list) {}

    // The document's name and ":", shown at the top of the list.
    void BeginDocument(const QString& name, int32_t docId);
    void AddChange(const QString& fieldLabel, const QString& oldText, const QString& newText);
    // Takes the document's name off again when nothing of it changed.
    void EndDocument(bool changed);

private:
    QListWidget* m_list;
    int32_t m_docId = 0;
};

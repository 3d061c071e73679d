#pragma once
// The title bar of a document window; a document dropped on it asks to be opened.

#include "controls/CaptionPane.h"

class KvTitle : public CaptionPane
{
    Q_OBJECT
public:
    explicit KvTitle(QWidget* parent = nullptr);

Q_SIGNALS:
    // A document was dropped on the bar; its id is the first of the drop.
    void RequestOpenDocument(int32_t& docId);
};

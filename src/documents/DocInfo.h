#pragma once
// The document information pane: when and by whom the document was made and
// changed. So far it shows its caption.

#include "controls/CaptionPane.h"

class DocumentControl;

class DocInfo : public CaptionPane
{
    Q_OBJECT
public:
    explicit DocInfo(QWidget* parent = nullptr);

    using CaptionPane::Update;
    // Loads the pane from the document host.
    void Update(DocumentControl* doc);
};

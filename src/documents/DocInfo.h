#pragma once
// The document information pane: when and by whom the document was made and changed.

#include "controls/CaptionPane.h"

class DocInfo : public CaptionPane
{
    Q_OBJECT
public:
    explicit DocInfo(QWidget* parent = nullptr);
};

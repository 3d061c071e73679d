#pragma once
// The warnings strip of a document window: what the calculation found doubtful in the document.

#include "controls/CaptionPane.h"

class WarningsCtl : public CaptionPane
{
    Q_OBJECT
public:
    explicit WarningsCtl(QWidget* parent = nullptr);
};

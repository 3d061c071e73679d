#pragma once
// A window ("Form1") whose only control is the picture viewer (ImagesUC),
// kept filling its client area. Nothing in the program opens it yet.

#include <QWidget>

class ImagesUC;

class VDDFrm : public QWidget {
    Q_OBJECT
public:
    explicit VDDFrm(QWidget* parent = nullptr);

    ImagesUC* Images() const { return m_images; }
    // Disables the window and each of its controls; an error of either is
    // ignored.
    void DisableUI();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();

    ImagesUC* m_images;
};

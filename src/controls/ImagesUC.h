#pragma once
// A picture viewer over a folder of test pictures: the current picture
// fills the area above a strip of thumbnails, whose "<" and ">" buttons step
// back and forth; a second strip runs along the bottom edge.
//
// The pictures are read once, at the first step: up to eleven picture files
// of the folder in the order the file system lists them. The index moves
// without bounds, so stepping before the first picture keeps it shown and
// takes as many steps back. The folder is a development folder ("testimages"
// in the user's pictures folder) unless the host names another.

#include "core/TextDictionary.h"
#include "platform/UserControl.h"

#include <QImage>

#include <cstdint>

class QLabel;
class QPushButton;

class ImagesUC : public UserControl {
    Q_OBJECT
public:
    static constexpr int kMaxPictures = 11;

    explicit ImagesUC(QWidget* parent = nullptr);

    QString PictureFolder() const { return m_folder; }
    void SetPictureFolder(const QString& folder) { m_folder = folder; }

    // The index of the picture asked for last; it may lie outside the pictures.
    int32_t CurrentIndex() const { return m_index; }
    // The name of the picture shown; "" before the first.
    QString ShownPicture() const { return m_shown; }
    // The pictures read, by file name; null before the first step.
    const TextDictionary* Pictures() const { return m_pictures.get(); }

    QLabel* CurrentPicture() const { return m_current; }
    QWidget* Thumbnails() const { return m_thumbnails; }
    QWidget* ControlFrame() const { return m_controlFrame; }
    QPushButton* Command1() const { return m_next; }
    QPushButton* Command2() const { return m_previous; }

protected:
    void UserControl_Resize() override;

private:
    void ShowPicture(int32_t index);
    void LoadPictures();
    void Show(const QString& name, const QImage& picture);

    QLabel* m_current;
    QWidget* m_thumbnails;
    QPushButton* m_previous;
    QPushButton* m_next;
    QWidget* m_controlFrame;
    QLabel* m_scratch;
    QString m_folder;
    std::unique_ptr<TextDictionary> m_pictures;
    int32_t m_index = 0;
    QString m_shown;
};

#pragma once
// The upload of a published data-source package (KVZ) to the maker's
// publishing service. Uploading is not available in this version:
// PublishFile tells the user so and returns. Placed on no window.

#include <QDialog>

#include <cstdint>

class InetTransfer;

class PublishFileFrm : public QDialog
{
    Q_OBJECT
public:
    explicit PublishFileFrm(QWidget* parent = nullptr);

    void PublishFile(const QString& fname);
    // The transfer's state: 11 (an error) shows its response text.
    void inet_StateChanged(int16_t State);
    void DisableUI();

    InetTransfer* Inet = nullptr;
};

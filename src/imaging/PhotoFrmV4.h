#pragma once
// The product-imaging window: in imaging mode the program shows this one
// window and nothing else, and closing it ends the program. For now it shows
// its caption only; the project database, the product list and the photo
// panes are not built yet.

#include <QWidget>

class QLabel;

class PhotoFrmV4 : public QWidget {
    Q_OBJECT
public:
    explicit PhotoFrmV4(QWidget* parent = nullptr);

    // Sets the window up for the country (empty: the user or their rights
    // choose it) and sets its caption.
    void Init(const QString& country);
    // Synchronises the product photos; quick passes over the ones already
    // synchronised. Not available yet: says so on the console and in the log.
    void SyncImages(bool quick);

    // "Product Imaging (Version <major.minor.revision>) <country>", with
    // " TEST" when the executable's name holds "test" (any case).
    static QString Caption(const QString& country);
    // The text SyncImages gives while synchronisation is not available.
    static const QString kSyncNotAvailable;

    const QString& SessionCountry() const { return m_sessionCountry; }

Q_SIGNALS:
    // The window closed: the program ends.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_notice;
    QString m_sessionCountry;
};

#pragma once
// The texts a widget paints, as the user reads them on the screen: the
// widget is painted once onto a device that keeps each text drawn (elided
// as it shows, "…" and all) with the point it was drawn at, in the widget's
// pixels. Shapes and pictures are drawn to nowhere.

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QWidget>

#include <climits>

namespace TestSupport {

class PaintedTexts : public QPaintDevice {
public:
    struct Text {
        // The start of the text's base line.
        QPointF at;
        QString text;
    };

    explicit PaintedTexts(QWidget* widget) : mWidget(widget)
    {
        QPainter painter(this);
        widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    PaintedTexts(const PaintedTexts&) = delete;
    PaintedTexts& operator=(const PaintedTexts&) = delete;

    const QList<Text>& Texts() const { return mTexts; }
    // The texts whose base line starts inside the rectangle, in the order painted.
    QStringList Inside(const QRect& rect) const
    {
        QStringList inside;
        for (const Text& text : mTexts)
            if (QRectF(rect).contains(text.at))
                inside << text.text;
        return inside;
    }

    QPaintEngine* paintEngine() const override { return &mEngine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return mWidget->width();
        case PdmHeight:
            return mWidget->height();
        case PdmWidthMM:
            return mWidget->widthMM();
        case PdmHeightMM:
            return mWidget->heightMM();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return mWidget->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return mWidget->logicalDpiY();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PaintedTexts& owner) : QPaintEngine(QPaintEngine::AllFeatures), mOwner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform)
                mTransform = state.transform();
        }
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            mOwner.mTexts.append({mTransform.map(at), item.text()});
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        PaintedTexts& mOwner;
        QTransform mTransform;
    };

    QWidget* mWidget;
    QList<Text> mTexts;
    mutable Engine mEngine{*this};
};

}  // namespace TestSupport
